/*
 * Runs the search of one backpack. InitItems picks items and lays them out, Update turns a press
 * into a tap on an item or the closing of the panel, and the panel's buttons send the item through
 * HandleItemDecision, after which it flies to the backpack or shrinks away. Once as many items are
 * decided as were laid out, FinishExamination shows the back button and charges for approved
 * restricted items. isPanelBusy keeps panel sequences from overlapping. ResetExamine belongs
 * between two searches, because InitItems adds to the lists it finds.
 */
#include "game/inspection/BackpackExamineManager.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyManager.h"
#include "game/frontend/VoiceOverManager.h"
#include "game/inspection/ItemData.h"
#include "game/inspection/ItemTapHandler.h"

namespace game {
namespace {

// Only a starting capacity that saves reallocations; the lists may grow past it.
constexpr int kReservedItems = 8;

bool Contains(const std::vector<engine::GameObject*>& items, const engine::GameObject* item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

void SetColliderOn(engine::GameObject& item, bool on) {
  if (engine::Collider* collider = item.GetComponent<engine::Collider>()) collider->SetEnabled(on);
}

}  // namespace

void BackpackExamineManager::Awake() {
  allActiveItems.reserve(kReservedItems);
  processedItems.reserve(kReservedItems);
  restrictedApprovedItems.reserve(kReservedItems);
  restPositions_.reserve(kReservedItems);
  foodPicks_.reserve(kReservedItems);
}

void BackpackExamineManager::Start() {
  if (audioSource == nullptr) audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (engine::ui::EventSystem::current() == nullptr) {
    engine::Log::Error("No EventSystem found in the scene — UI detection will not work!");
  }
  if (decisionUIPanel == nullptr) return;
  // The panel is active just long enough for its animator to be evaluated once, and ends up
  // hidden.
  decisionUIPanel->SetActive(true);
  if (decisionUIAnimator != nullptr) decisionUIAnimator->Evaluate(0.0f);
  decisionUIPanel->SetActive(false);
}

// Lays out at most one restricted item, then up to kMaxFoodItems from one food set. A chosen
// category without items simply adds none.
void BackpackExamineManager::InitItems() {
  if (!restrictedCategories.empty()) {
    const ItemCategory& category =
        restrictedCategories[engine::Random::Range(0, static_cast<int>(restrictedCategories.size()))];
    if (!category.items.empty()) {
      LayOut(category.items[engine::Random::Range(0, static_cast<int>(category.items.size()))]);
    }
  }
  if (!foodSets.empty()) {
    const FoodSet& set = foodSets[engine::Random::Range(0, static_cast<int>(foodSets.size()))];
    // The shuffle works on a copy, so the set keeps its authored order.
    foodPicks_.assign(set.foodItems.begin(), set.foodItems.end());
    const int count = static_cast<int>(foodPicks_.size());
    // Each place swaps with itself or a later one: with 5 picks, place 3 swaps with 3 or 4.
    for (int i = 0; i < count; ++i) std::swap(foodPicks_[i], foodPicks_[engine::Random::Range(i, count)]);
    // A null or repeated entry uses up one of these places without laying anything out.
    for (int i = 0; i < std::min(kMaxFoodItems, count); ++i) LayOut(foodPicks_[i]);
  }
  // A backpack with nothing in it can be left at once; otherwise the player would be stuck here.
  if (allActiveItems.empty()) {
    engine::Log::Warning("[Backpack] Nothing to lay out in this backpack; the search can be left at once.");
    if (backButton != nullptr) backButton->SetActive(true);
  }
}

void BackpackExamineManager::LayOut(engine::GameObject* item) {
  if (item == nullptr) {
    engine::Log::Warning("[Backpack] An empty entry in the item lists was skipped.");
    return;
  }
  // An item can be decided only once, so listing it twice would leave the decided count short for
  // good: 1 against 2, and the search would never finish.
  if (Contains(allActiveItems, item)) return;
  item->SetActive(true);
  if (auto* handler = item->GetComponent<ItemTapHandler>()) {
    handler->manager = this;
  } else {
    engine::Log::Warning("[Backpack] {} has no ItemTapHandler and cannot be tapped.", item->name());
  }
  // Both lists grow together: restPositions_[i] belongs to allActiveItems[i], and ResetExamine
  // relies on that.
  allActiveItems.push_back(item);
  restPositions_.push_back(item->transform().position());
}

void BackpackExamineManager::Update() {
  if (allActiveItems.empty()) return;  // no search under way: presses belong to the rest of the game
  bool touch = false;
  if (!PressBeganThisFrame(touch)) return;
  // A press on the interface must not also reach an item behind it. A touch is looked up by its
  // finger id, the mouse without one.
  if (IsPointerOverUI() || (!touch && engine::ui::EventSystem::current() != nullptr &&
                            engine::ui::EventSystem::current()->IsPointerOverGameObject())) {
    return;
  }
  if (ItemTapHandler* handler = ItemUnderPointer(touch)) {
    handler->OnTapped();
    return;
  }
  // An empty-space tap while a decision or a switch is under way would race it; it is ignored.
  if (IsPanelShown() && !isPanelBusy) StartSequence(ClosePanel());
}

// Looks at the first touch only and prefers it to the mouse. `touch` tells the caller which of the
// two to read the position from.
bool BackpackExamineManager::PressBeganThisFrame(bool& touch) const {
  if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
    touch = true;
    return true;
  }
  touch = false;
  return engine::Input::GetMouseButtonDown(0);
}

bool BackpackExamineManager::IsPointerOverUI() const {
  if (engine::Input::touchCount() == 0) return false;
  const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  return events != nullptr && events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

bool BackpackExamineManager::IsPointerOverItem(bool touch) const { return ItemUnderPointer(touch) != nullptr; }

ItemTapHandler* BackpackExamineManager::ItemUnderPointer(bool touch) const {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return nullptr;
  // GetTouch(0) below needs at least one touch.
  if (touch && engine::Input::touchCount() == 0) return nullptr;
  const engine::Vector2 pointer = touch ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  const engine::CameraRay ray = camera->ScreenPointToRay(pointer);
  engine::RaycastHit hit;
  // The single collider the ray reports decides: if it carries no ItemTapHandler the result is
  // null, just as with no hit or no camera.
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit)) return nullptr;
  return hit.collider->gameObject().GetComponent<ItemTapHandler>();
}

// With the panel hidden, a tap opens it; with the panel on another item, it switches; a tap on the
// item already selected does nothing.
void BackpackExamineManager::OnItemTapped(engine::GameObject* item) {
  if (!itemTapEnabled || isPanelBusy || item == nullptr || WasDecided(item)) return;
  if (IsPanelShown() && selectedItem != item) {
    StartSequence(SwitchPanelToNewItem(item));
  } else if (!IsPanelShown()) {
    ShowUIPanel(item);
  }
}

void BackpackExamineManager::ShowUIPanel(engine::GameObject* item) {
  if (item == nullptr) return;
  selectedItem = item;
  if (lastHighlightedItem != nullptr && lastHighlightedItem != item) SetHighlight(lastHighlightedItem, false);
  SetHighlight(item, true);
  // Kept apart from selectedItem, because a decision clears the selection but leaves this pointer
  // for the next ShowUIPanel to take the outline off.
  lastHighlightedItem = item;

  const ItemData* data = item->GetComponent<ItemData>();
  if (itemNameText != nullptr) itemNameText->SetText(data != nullptr ? data->itemNameOrSpecs : "Unknown Item");
  if (itemIconImage != nullptr) itemIconImage->sprite = data != nullptr ? data->itemIcon : nullptr;

  if (decisionUIPanel != nullptr) {
    decisionUIPanel->SetActive(true);
    decisionUIPanel->transform().SetPosition(item->transform().position() +
                                             engine::Vector3{0.0f, panelHeightAboveItem, 0.0f});
  } else {
    engine::Log::Error("[Backpack] No decision panel is set; the item cannot be decided.");
  }
  SetShow(true);

  if (approveButton != nullptr) {
    // Without this, a press could also decide an item shown earlier and left undecided. It drops
    // listeners added elsewhere too, so others cannot rely on theirs staying on these buttons.
    approveButton->onClick.RemoveAllListeners();
    approveButton->onClick.AddListener([this, item] { Decide(true, item); });
  }
  if (disapproveButton != nullptr) {
    disapproveButton->onClick.RemoveAllListeners();
    disapproveButton->onClick.AddListener([this, item] { Decide(false, item); });
  }
  if (TapIcon != nullptr && TapIcon->activeSelf()) TapIcon->SetActive(false);
}

void BackpackExamineManager::Decide(bool isApproved, engine::GameObject* item) {
  StartSequence(HandleItemDecision(isApproved, item));
}

// Lets the panel animate out over the old item before ShowUIPanel moves it to the new one. During
// the wait the buttons still hold the old item, and isPanelBusy makes HandleItemDecision turn
// their presses down.
engine::Sequence BackpackExamineManager::SwitchPanelToNewItem(engine::GameObject* newItem) {
  isPanelBusy = true;
  SetShow(false);
  co_await engine::WaitForSeconds(panelTransitionTime);
  HidePanel();
  ShowUIPanel(newItem);
  isPanelBusy = false;
}

engine::Sequence BackpackExamineManager::ClosePanel() {
  isPanelBusy = true;
  SetShow(false);
  co_await engine::WaitForSeconds(panelTransitionTime);
  HidePanel();
  // The item loses its outline and selection but stays undecided, so it can be tapped again.
  if (lastHighlightedItem != nullptr) SetHighlight(lastHighlightedItem, false);
  selectedItem = nullptr;
  lastHighlightedItem = nullptr;
  isPanelBusy = false;
}

engine::Sequence BackpackExamineManager::HandleItemDecision(bool isApproved, engine::GameObject* item) {
  if (item == nullptr) {
    engine::Log::Error("HandleItemDecision received null item!");
    co_return;
  }
  // A second press of a decision button while the first decision runs, or on an item already
  // decided, would count the item again and charge it twice.
  if (isPanelBusy || WasDecided(item)) {
    engine::Log::Info("[Backpack] {} is already being decided; the second decision is ignored.", item->name());
    co_return;
  }
  isPanelBusy = true;
  processedItems.push_back(item);  // decided from now on, even before the panel has closed
  SetShow(false);
  co_await engine::WaitForSeconds(panelTransitionTime);
  HidePanel();

  // Keeps the pointer's ray from striking the item while it is animated away.
  SetColliderOn(*item, false);
  if (isApproved) {
    // Started without waiting for it, so the finish check below runs while the item is still
    // moving.
    StartSequence(MoveToBackpack(item));
    // Counted before the finish check, so that an approval of the last item is charged as well.
    if (IsRestrictedItem(item)) {
      ++restrictedApprovedCount;
      restrictedApprovedItems.push_back(item);
    }
  } else {
    StartSequence(ShrinkInPlace(item));
  }
  // Comparing sizes is enough because LayOut refuses duplicates and WasDecided stops a second
  // entry: with 4 items laid out, the fourth decision makes 4 equal 4.
  if (processedItems.size() == allActiveItems.size()) FinishExamination();
  selectedItem = nullptr;
  isPanelBusy = false;
}

void BackpackExamineManager::FinishExamination() {
  if (voiceOvers != nullptr) voiceOvers->PlayVoice(VoiceCategory::Sergeant);
  // Shown ahead of the early returns below, so the player can leave whether or not a penalty
  // follows.
  if (backButton != nullptr) backButton->SetActive(true);
  if (restrictedApprovedCount == 0) {
    engine::Log::Info("No restricted items were wrongly approved. No penalty applied.");
    return;
  }
  engine::Log::Info("{} restricted items approved, deducting total ${} from today's reward.", restrictedApprovedCount,
                    restrictedApprovedCount * penaltyPerRestrictedItem);
  if (economyManager == nullptr) {
    engine::Log::Error("[Backpack] No EconomyManager is set; the restricted items go uncharged.");
    return;
  }
  // Takes the number of items, not an amount; the dollar figure above is worked out for the log.
  economyManager->ApplyRestrictedItemPenalty(restrictedApprovedCount);
}

engine::Sequence BackpackExamineManager::MoveToBackpack(engine::GameObject* item) {
  if (item == nullptr) {
    engine::Log::Error("MoveToBackpack received NULL item!");
    co_return;
  }
  PlayPop();
  engine::Transform& moved = item->transform();
  const engine::Vector3 startPosition = moved.position();
  const engine::Vector3 startScale = moved.localScale();
  // Without a backpack transform the goal is the start, so the item shrinks on the spot.
  const engine::Vector3 goal = backpackTransform != nullptr ? backpackTransform->position() : startPosition;
  for (float elapsed = 0.0f; elapsed < moveDuration; elapsed += engine::Time::deltaTime()) {
    // Halfway through moveDuration t is 0.5: the item is midway to the goal at half its size. A
    // moveDuration of 0 skips the loop and the item vanishes at once.
    const float t = std::clamp(elapsed / moveDuration, 0.0f, 1.0f);
    moved.SetPosition(startPosition + (goal - startPosition) * t);
    moved.SetLocalScale(startScale * (1.0f - t));
    co_await engine::NextFrame();
  }
  // Hidden before its position and scale are restored, so it is not seen jumping back. Its
  // collider stays off until ResetExamine.
  item->SetActive(false);
  moved.SetPosition(startPosition);
  moved.SetLocalScale(startScale);
}

engine::Sequence BackpackExamineManager::ShrinkInPlace(engine::GameObject* item) {
  if (item == nullptr) {
    engine::Log::Error("ShrinkInPlace received NULL item!");
    co_return;
  }
  PlayPop();
  engine::Transform& shrunk = item->transform();
  const engine::Vector3 startScale = shrunk.localScale();
  for (float elapsed = 0.0f; elapsed < moveDuration; elapsed += engine::Time::deltaTime()) {
    const float t = std::clamp(elapsed / moveDuration, 0.0f, 1.0f);
    shrunk.SetLocalScale(startScale * (1.0f - t));
    co_await engine::NextFrame();
  }
  // Hidden first, so that neither the restored size nor the collider comes back on a visible item.
  item->SetActive(false);
  shrunk.SetLocalScale(startScale);
  SetColliderOn(*item, true);
}

// Searches every restricted category, not just the one InitItems drew from, so a food item that is
// also listed there counts as restricted.
bool BackpackExamineManager::IsRestrictedItem(const engine::GameObject* item) const {
  for (const ItemCategory& category : restrictedCategories) {
    if (std::find(category.items.begin(), category.items.end(), item) != category.items.end()) return true;
  }
  return false;
}

void BackpackExamineManager::ResetExamine() {
  // An item still flying or shrinking stops where it is; it is put back at its place below.
  StopAllSequences();
  for (size_t i = 0; i < allActiveItems.size(); ++i) {
    engine::GameObject& item = *allActiveItems[i];
    item.SetActive(false);
    item.transform().SetPosition(restPositions_[i]);
    // Set to 1 rather than to a remembered value, so items are expected to rest at a local scale
    // of 1.
    item.transform().SetLocalScale(engine::Vector3{1.0f});
    SetColliderOn(item, true);
    SetHighlight(&item, false);
  }
  // Cleared only after the loop, which needs both lists. From here on Update ignores presses until
  // items are laid out again.
  allActiveItems.clear();
  restPositions_.clear();
  processedItems.clear();
  restrictedApprovedItems.clear();
  restrictedApprovedCount = 0;
  selectedItem = nullptr;
  lastHighlightedItem = nullptr;

  HidePanel();
  if (backButton != nullptr) backButton->SetActive(false);
  if (itemIconImage != nullptr) itemIconImage->sprite = nullptr;
  if (itemNameText != nullptr) itemNameText->SetText("");
  // A sequence stopped above never reaches its own release of this flag; left set, it would block
  // taps and decisions for good.
  isPanelBusy = false;
  // InitItems does not switch taps back on, so that has to be done separately for the next search.
  itemTapEnabled = false;
  engine::Log::Info("Backpack examine system reset complete.");
}

void BackpackExamineManager::HidePanel() {
  if (decisionUIPanel != nullptr) decisionUIPanel->SetActive(false);
}

void BackpackExamineManager::SetShow(bool show) {
  if (decisionUIAnimator != nullptr) decisionUIAnimator->SetBool("Show", show);
}

void BackpackExamineManager::SetHighlight(engine::GameObject* item, bool on) const {
  // Only the one renderer this lookup returns is outlined; an item without any is passed over.
  if (engine::Renderer* renderer = item->GetComponentInChildren<engine::Renderer>(true)) {
    renderer->SetOutline(on, highlightColor, highlightWidth);
  }
}

void BackpackExamineManager::PlayPop() {
  if (popSound != nullptr && audioSource != nullptr) audioSource->PlayOneShot(popSound);
}

// Stays true while the panel animates out, since it is deactivated only after the wait. Callers
// therefore check isPanelBusy as well.
bool BackpackExamineManager::IsPanelShown() const {
  return decisionUIPanel != nullptr && decisionUIPanel->activeSelf();
}

bool BackpackExamineManager::WasDecided(const engine::GameObject* item) const { return Contains(processedItems, item); }

}  // namespace game
