/*
 * Passes a tap on its own object to the backpack search held in manager, or logs a warning when
 * none is set.
 */
#include "game/inspection/ItemTapHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/inspection/BackpackExamineManager.h"

namespace game {

void ItemTapHandler::OnTapped() {
  if (manager == nullptr) {
    engine::Log::Warning("[Backpack] {} was tapped but no backpack search laid it out.", gameObject().name());
    return;
  }
  manager->OnItemTapped(&gameObject());
}

}  // namespace game
