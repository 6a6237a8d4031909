#pragma once
// The backpack search: lays out one restricted item and up to two food items of the survivor's
// backpack, opens a world-space decision panel above the item the player taps, and carries out each
// decision once: an approved item flies into the backpack, a confiscated one shrinks away where it
// lies. When every item is decided the sergeant speaks, the back control shows and the restricted
// items let through are charged to the wave through the economy.
//
// Each item is decided exactly once: a second approval that arrives while the first one's panel is
// still closing, or for an item already decided, is ignored, so one restricted item costs one penalty.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "game/inspection/FoodSet.h"
#include "game/inspection/ItemCategory.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class EconomyManager;
class VoiceOverManager;

class BackpackExamineManager : public engine::Component {
 public:
  static constexpr int kMaxFoodItems = 2;

  std::vector<ItemCategory> restrictedCategories;
  std::vector<FoodSet> foodSets;

  engine::GameObject* decisionUIPanel = nullptr;  // world-space panel, placed above the tapped item
  engine::ui::Button* approveButton = nullptr;
  engine::ui::Button* disapproveButton = nullptr;
  engine::GameObject* backButton = nullptr;        // shown once every item is decided
  engine::Transform* backpackTransform = nullptr;  // where approved items fly to
  engine::ui::Text* itemNameText = nullptr;
  engine::GameObject* TapIcon = nullptr;           // tap hint, hidden at the first tap
  engine::Animator* decisionUIAnimator = nullptr;  // bool parameter "Show"; optional
  float panelTransitionTime = 0.4f;                // seconds the panel's hide animation takes
  float moveDuration = 1.0f;                       // seconds of the fly-to-backpack and shrink animations
  float panelHeightAboveItem = 2.0f;               // metres straight up from the item to the panel
  engine::Color highlightColor{1.0f, 0.85f, 0.2f, 1.0f};
  float highlightWidth = 4.0f;  // pixels
  engine::AudioClipPtr popSound;
  engine::AudioSource* audioSource = nullptr;  // found on this object at start when not set
  engine::ui::Image* itemIconImage = nullptr;
  EconomyManager* economyManager = nullptr;
  VoiceOverManager* voiceOvers = nullptr;
  int penaltyPerRestrictedItem = 200;  // for the log line; the economy charges its own amount

  // State of the current examination.
  engine::GameObject* selectedItem = nullptr;
  engine::GameObject* lastHighlightedItem = nullptr;
  std::vector<engine::GameObject*> allActiveItems;
  std::vector<engine::GameObject*> processedItems;
  std::vector<engine::GameObject*> restrictedApprovedItems;
  int restrictedApprovedCount = 0;
  bool isPanelBusy = false;
  bool itemTapEnabled = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void InitItems();
  void ActivateExamine() { itemTapEnabled = true; }
  void OnItemTapped(engine::GameObject* item);
  void ShowUIPanel(engine::GameObject* item);
  bool IsRestrictedItem(const engine::GameObject* item) const;
  bool IsPointerOverUI() const;
  bool IsPointerOverItem(bool touch) const;
  void ResetExamine();

  // The decision the panel's buttons start; public so the scene and tests can drive it.
  void Decide(bool isApproved, engine::GameObject* item);

 private:
  engine::Sequence SwitchPanelToNewItem(engine::GameObject* newItem);
  engine::Sequence ClosePanel();
  engine::Sequence HandleItemDecision(bool isApproved, engine::GameObject* item);
  engine::Sequence MoveToBackpack(engine::GameObject* item);
  engine::Sequence ShrinkInPlace(engine::GameObject* item);

  void LayOut(engine::GameObject* item);
  void FinishExamination();
  void HidePanel();
  void SetShow(bool show);
  void SetHighlight(engine::GameObject* item, bool on) const;
  void PlayPop();
  bool IsPanelShown() const;
  bool WasDecided(const engine::GameObject* item) const;
  bool PressBeganThisFrame(bool& touch) const;
  class ItemTapHandler* ItemUnderPointer(bool touch) const;

  std::vector<engine::Vector3> restPositions_;  // where each laid-out item lies, for the reset
  std::vector<engine::GameObject*> foodPicks_;  // the shuffled copy of a food set, kept to avoid allocation
};

}  // namespace game
