#pragma once
// One kind of symptom: its id (the record's panel index) and its name (log lines, warnings).

#include <string>

namespace game {

struct SymptomData {
  int symptomID = 0;
  std::string symptomName;
};

}  // namespace game
