#pragma once
// A decal variant on a survivor's body: what it shows, which side it sits on, and whether the visual
// scanner has recorded it this visit.

#include "engine/core/Component.h"
#include "game/SharedTypes.h"
#include "game/survivors/SymptomData.h"

namespace game {

class SymptomDecal : public engine::Component {
 public:
  const SymptomData* data = nullptr;
  bool isScanned = false;
  SymptomSide side = SymptomSide::Front;
};

}  // namespace game
