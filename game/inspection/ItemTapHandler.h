#pragma once
// Sits on a backpack item beside its collider and hands a tap on the item to the backpack search
// that laid it out. The search finds the item under a touch with one ray cast and calls OnTapped.

#include "engine/core/Component.h"

namespace game {

class BackpackExamineManager;

class ItemTapHandler : public engine::Component {
 public:
  BackpackExamineManager* manager = nullptr;  // set when the item is laid out

  void OnTapped();
};

}  // namespace game
