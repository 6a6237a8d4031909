// Parses arbitrary bytes as a tuning file and applies every entry to a set of fields of each kind:
// nothing may crash, and a value that is taken must be within its field's range.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/tuning/TuningFields.h"
#include "engine/tuning/TuningFile.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

struct Fields {
  float ratio = 0.5f;
  float speed = 1.0f;
  int count = 3;
  bool flag = false;
  std::string text = "text";
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::TuningFile file = engine::ParseTuning(text, "fuzz.toml");
  Fields values;
  engine::TuningFields fields;
  fields.Add("ratio", values.ratio, 0.0f, 1.0f);
  fields.Add("speed", values.speed);
  fields.Add("count", values.count, 0, 100);
  fields.Add("flag", values.flag);
  fields.Add("text", values.text);
  for (const engine::TuningEntry& entry : file.entries) {
    fuzzing::Check(entry.line > 0, "tuning_file", "an entry without its line");
    for (const engine::TuningFields::Field& field : fields.fields()) {
      const bool taken = !engine::AssignTuning(field, entry.value).has_value();
      (void)engine::DescribeTuningValue(entry.value);
      (void)taken;
    }
    fuzzing::Check(values.ratio >= 0.0f && values.ratio <= 1.0f, "tuning_file", "a ratio outside [0, 1] was taken");
    fuzzing::Check(values.count >= 0 && values.count <= 100, "tuning_file", "a count outside [0, 100] was taken");
    fuzzing::Check(values.speed == values.speed, "tuning_file", "a speed that is not a number was taken");
  }
  return 0;
}
