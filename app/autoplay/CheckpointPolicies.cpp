/*
 * Picks the presses and taps that carry a survivor through the checkpoint, reading both the
 * pressable controls and the scene's managers. Choose tries its steps in a fixed order and returns
 * the first control that applies, so progress is read anew from the scene on each call. Items are
 * opened through ChooseWorldTap, and a later Choose answers the panel that the tap brings up. Only
 * the zone pick, the double-income flag, the random generator and the cached scene handles last
 * between calls. InspectPolicy shares the free functions at the end.
 */
#include "app/autoplay/CheckpointPolicies.h"

#include <algorithm>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handles.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/economy/EconomyManager.h"
#include "game/frontend/MenuManager.h"
#include "game/inspection/BackpackExamineManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"

namespace app::autoplay {
namespace {

constexpr int kZoneCount = 3;

// The components of the gameplay scene the player looks at, found once per scene.
template <typename T>
T* Find(engine::Ref<T>& cached) {
  // A handle that still resolves skips the search. Otherwise the world is searched on every call
  // until a T turns up, so callers must accept null.
  if (T* found = cached.get()) return found;
  if (!engine::Engine::HasCurrent()) return nullptr;
  cached = engine::Engine::Current().world().FindObjectOfType<T>();
  return cached.get();
}

class CheckpointPolicy : public AutoplayPolicy {
 public:
  CheckpointPolicy(AutoplayPolicyKind kind, uint32_t seed) : kind_(kind), random_(seed) {}

  // Kinds other than Random and Wrong take the default branch here, in Approves and in ZoneFor,
  // while the double-income offer tests for Oracle itself.
  std::string_view name() const override {
    switch (kind_) {
      case AutoplayPolicyKind::Random:
        return "random";
      case AutoplayPolicyKind::Wrong:
        return "wrong";
      default:
        return "oracle";
    }
  }

  // The order matters: an open zone menu is answered before DistributionButton is looked for, and
  // null lets the player go on to a world tap or its continue rule.
  const Control* Choose(std::span<const Control> controls) override {
    if (const Control* menu = ChooseScanningMode(controls)) return menu;
    if (const Control* offer = ChooseDoubleIncome(controls)) return offer;
    if (const Control* call = FindByName(controls, "NextNPCButton")) return call;
    if (const Control* backpack = FindByName(controls, "BackpackButton")) return backpack;
    if (const Control* item = ChooseItemDecision(controls)) return item;
    if (const Control* zone = ChooseZone(controls)) return zone;
    return FindByName(controls, "DistributionButton");
  }

  bool ChooseWorldTap(engine::Vector2& screen) override {
    game::BackpackExamineManager* search = Find(search_);
    return search != nullptr && ChooseUndecidedItem(*search, screen);
  }

 private:
  // The oracle's waves are clean, so the earnings screen offers to double them for a rewarded
  // advertisement; it takes the offer once per screen, and continues if no advertisement came.
  const Control* ChooseDoubleIncome(std::span<const Control> controls) {
    if (kind_ != AutoplayPolicyKind::Oracle) return nullptr;
    game::EconomyManager* economy = Find(economy_);
    const engine::GameObject* offer = economy ? economy->doubleIncomeButton : nullptr;
    // Once the offer is hidden the flag clears, so the next earnings screen gets its own single
    // press.
    if (offer == nullptr || !offer->activeInHierarchy()) {
      doubleIncomeTaken_ = false;
      return nullptr;
    }
    if (doubleIncomeTaken_) return nullptr;
    const Control* control = FindByName(controls, offer->name());
    // Marked as taken only when the control could be pressed; an offer that is shown but covered
    // is tried again on a later call.
    doubleIncomeTaken_ = control != nullptr;
    return control;
  }

  // The decision panel over the tapped item, or the back control once every item is decided.
  const Control* ChooseItemDecision(std::span<const Control> controls) {
    game::BackpackExamineManager* search = Find(search_);
    if (search == nullptr) return nullptr;
    if (const Control* back = FindButton(controls, search->backButton)) return back;
    // WasDecided keeps an item that is still selected after its decision from being decided twice.
    if (search->selectedItem == nullptr || search->isPanelBusy || WasDecided(*search, search->selectedItem)) {
      return nullptr;
    }
    const bool approve = Approves(search->IsRestrictedItem(search->selectedItem));
    engine::ui::Button* button = approve ? search->approveButton : search->disapproveButton;
    return button ? FindButton(controls, &button->gameObject()) : nullptr;
  }

  bool Approves(bool restricted) {
    switch (kind_) {
      case AutoplayPolicyKind::Random:
        // Each call draws anew from the generator the zone picks also use, so an extra call here
        // shifts the later picks.
        return std::bernoulli_distribution(0.5)(random_);
      case AutoplayPolicyKind::Wrong:
        return true;
      default:
        return !restricted;
    }
  }

  // In the zone menu: the zone this policy picks for the survivor, then accept once it is picked.
  const Control* ChooseZone(std::span<const Control> controls) {
    game::DistributionManager* record = Find(record_);
    game::NPCQueueManager* queue = Find(queue_);
    // The size check guards the indexing by zone below, which needs entries 0 to 2.
    if (record == nullptr || queue == nullptr || record->MainButtons.size() < kZoneCount) return nullptr;
    const Control* anyZone = nullptr;
    for (engine::ui::Button* button : record->MainButtons) {
      if (button && (anyZone = FindButton(controls, &button->gameObject()))) break;
    }
    if (anyZone == nullptr) return nullptr;  // the menu is not open
    const int zone = ZoneFor(*queue);
    const Control* accept = FindButton(controls, record->AcceptButton);
    // Picking and accepting take separate calls. With zone 2 and SelectedId 0, MainButtons[2] is
    // pressed; once SelectedId reads 2, accept is returned.
    if (accept != nullptr && record->SelectedId == zone) return accept;
    engine::ui::Button* pick = record->MainButtons[static_cast<size_t>(zone)];
    return pick ? FindButton(controls, &pick->gameObject()) : nullptr;
  }

  // Chosen once per survivor, so a random pick holds between the zone and the accept.
  int ZoneFor(const game::NPCQueueManager& queue) {
    engine::GameObject* survivor = queue.currentAtCheckpoint;
    // The null test stops an empty handle from matching an empty checkpoint and handing back the
    // previous survivor's zone.
    if (survivor == chosenFor_.get() && survivor != nullptr) return chosenZone_;
    chosenFor_ = survivor;
    const auto* truth = survivor ? survivor->GetComponent<game::NPCSymptomSystem>() : nullptr;
    // Without a survivor or its symptom component the expected zone falls back to 0.
    const int expected =
        truth ? static_cast<int>(game::EconomyManager::GetExpectedZoneFromInfectionState(truth->currentState)) : 0;
    switch (kind_) {
      case AutoplayPolicyKind::Random:
        chosenZone_ = std::uniform_int_distribution<int>(0, kZoneCount - 1)(random_);
        break;
      case AutoplayPolicyKind::Wrong:
        // Adding 1 or 2 modulo 3 reaches either other zone but not the expected one: from 2 the
        // sums 3 and 4 give 0 and 1.
        chosenZone_ = (expected + 1 + std::uniform_int_distribution<int>(0, 1)(random_)) % kZoneCount;
        break;
      default:
        chosenZone_ = expected;
    }
    return chosenZone_;
  }

  AutoplayPolicyKind kind_;
  // Seeds 0 and 1 start this engine in the same state, so they give the same run of picks.
  std::minstd_rand random_;
  engine::Ref<game::BackpackExamineManager> search_;
  engine::Ref<game::DistributionManager> record_;
  engine::Ref<game::NPCQueueManager> queue_;
  engine::Ref<game::EconomyManager> economy_;
  bool doubleIncomeTaken_ = false;
  engine::Ref<engine::GameObject> chosenFor_;
  int chosenZone_ = 0;
};

}  // namespace

// Names must match exactly and the first match wins. The result points into the caller's span, so
// it lasts only as long as that storage.
const Control* FindByName(std::span<const Control> controls, std::string_view name) {
  for (const Control& control : controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

const Control* FindButton(std::span<const Control> controls, const engine::GameObject* object) {
  if (object == nullptr) return nullptr;
  for (const Control& control : controls) {
    // Matches by object identity, not by name. The button is dereferenced untested, so every entry
    // must carry one.
    if (&control.button->gameObject() == object) return &control;
  }
  return nullptr;
}

// On the menu: past the connection popup (playing offline), then the scanning mode when it is open
// to this player, else the shooting mode that opens it.
const Control* ChooseScanningMode(std::span<const Control> controls) {
  if (const Control* offline = FindByName(controls, "PlayOfflineButton")) return offline;
  const bool scanningOpen = game::MenuManager::IsSecurityModeUnlocked();
  // Checked from the furthest step back: the mode's play button, then its tab, then PlayButton.
  // Testing the tab first could press it again instead of starting the run.
  if (const Control* play = FindByName(controls, scanningOpen ? "SecurityPlayButton" : "SurvivalPlayButton")) {
    return play;
  }
  if (const Control* tab = FindByName(controls, scanningOpen ? "SecurityMode" : "SurvivalMode")) return tab;
  return FindByName(controls, "PlayButton");
}

bool WasDecided(const game::BackpackExamineManager& search, const engine::GameObject* item) {
  return std::find(search.processedItems.begin(), search.processedItems.end(), item) != search.processedItems.end();
}

bool ChooseUndecidedItem(const game::BackpackExamineManager& search, engine::Vector2& screen) {
  // No tap is offered while a panel is busy or an item is selected, so one item is settled before
  // the next is opened.
  if (!search.itemTapEnabled || search.isPanelBusy || search.selectedItem != nullptr) return false;
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  for (engine::GameObject* item : search.allActiveItems) {
    if (item == nullptr || !item->activeInHierarchy() || WasDecided(search, item)) continue;
    const engine::Vector3 point = camera->WorldToScreenPoint(item->transform().position());
    // An item without positive depth is not in front of the camera, so its projected x and y are
    // no place to tap.
    if (point.z <= 0.0f) continue;
    screen = {point.x, point.y};
    return true;
  }
  return false;
}

std::unique_ptr<AutoplayPolicy> MakeCheckpointPolicy(AutoplayPolicyKind kind, uint32_t seed) {
  return std::make_unique<CheckpointPolicy>(kind, seed);
}

}  // namespace app::autoplay
