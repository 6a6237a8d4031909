// The backpack search headless: items laid out from queued random draws, taps delivered through the
// scripted input and real ray casts from the main camera, decisions timed by stepped frames, and the
// penalty reaching a real economy.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyManager.h"
#include "game/inspection/BackpackExamineManager.h"
#include "game/inspection/ItemData.h"
#include "game/inspection/ItemTapHandler.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using game::BackpackExamineManager;
using testing_support::Harness;

constexpr float kPastTransition = 0.45f;  // a little over the panel's 0.4 s
constexpr float kPastAnimation = 1.1f;    // a little over the 1 s fly and shrink

// A camera at the origin looking down -Z at items lying 4 m away: two restricted categories of one
// item each, and one food set of three. An economy receives the penalty.
class Search {
 public:
  // Builds the scene, links each object to the manager's fields and runs one frame, so the tests
  // begin with components that have started. The number of food items can be changed because the
  // shuffle draws once per food item.
  explicit Search(int foodItems = 3) {
    engine::World& world = harness.world();
    world.BeginBuild();
    GameObject& camera = world.CreateObject("MainCamera");
    // TapAt projects through Camera::main(), so this has to be the main camera for taps to land on
    // the items.
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    world.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    GameObject& table = world.CreateObject("Table");
    // The table is 0.1 thick around y = -1, so its top lies at -0.95, the height TapEmptySpace
    // aims at. It gives that ray something to hit that is not an item.
    table.AddComponent<engine::BoxCollider>().SetSize({20.0f, 0.1f, 20.0f});
    table.transform().SetPosition({0.0f, -1.0f, -4.0f});
    economy = &world.CreateObject("Economy").AddComponent<game::EconomyManager>();

    GameObject& managerObject = world.CreateObject("Backpack");
    manager = &managerObject.AddComponent<BackpackExamineManager>();
    manager->economyManager = economy;
    panel = &world.CreateObject("DecisionPanel");
    manager->decisionUIPanel = panel;
    manager->approveButton = &world.CreateObject("Approve").AddComponent<engine::ui::Button>();
    manager->disapproveButton = &world.CreateObject("Confiscate").AddComponent<engine::ui::Button>();
    manager->itemNameText = &world.CreateObject("Name").AddComponent<engine::ui::Text>();
    manager->itemIconImage = &world.CreateObject("Icon").AddComponent<engine::ui::Image>();
    backButton = &world.CreateObject("Back");
    // Off from the start, so finding it on shows that the manager revealed it.
    backButton->SetActive(false);
    manager->backButton = backButton;
    tapIcon = &world.CreateObject("TapIcon");
    manager->TapIcon = tapIcon;
    backpack = &world.CreateObject("BackpackMouth");
    // The pistol lies at x = -1.5, so an approved one has 3.5 m to travel to the right, far enough
    // to measure mid-flight.
    backpack->transform().SetPosition({2.0f, 1.0f, -4.0f});
    manager->backpackTransform = &backpack->transform();

    // Both restricted items share one place. That works because an examination lays out one of
    // them and the other stays inactive.
    pistol = &Item("Pistol", {-1.5f, 0.0f, -4.0f});
    grenade = &Item("Grenade", {-1.5f, 0.0f, -4.0f});
    manager->restrictedCategories.push_back({"Weapons", {pistol}});
    manager->restrictedCategories.push_back({"Explosives", {grenade}});
    game::FoodSet food{"Food", {}};
    for (int i = 0; i < foodItems; ++i) {
      // Centres are 0.9 apart and boxes 0.5 wide, so a 0.4 gap keeps a tap on one item off its
      // neighbour: three items lie at x = -0.5, 0.4 and 1.3.
      food.foodItems.push_back(&Item("Food" + std::to_string(i), {-0.5f + 0.9f * static_cast<float>(i), 0.0f, -4.0f}));
    }
    manager->foodSets.push_back(food);
    world.EndBuild();
    harness.Step();
  }

  // Creates a tappable box with a mesh, a collider and its data, and leaves it inactive until the
  // manager lays it out. The handler's manager is not set here, because InitItems is expected to
  // link it.
  GameObject& Item(const std::string& name, const Vector3& position) {
    GameObject& item = harness.world().CreateObject(name);
    item.transform().SetPosition(position);
    item.AddComponent<engine::MeshFilter>(engine::MeshBuilders::Box({0.5f, 0.5f, 0.5f}));
    item.AddComponent<engine::MeshRenderer>();
    item.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    item.AddComponent<game::ItemData>().itemNameOrSpecs = name + " specs";
    item.AddComponent<game::ItemTapHandler>();
    item.SetActive(false);
    return item;
  }

  // Restricted category 0 (the pistol), food in its listed order, taps on.
  void LayOutPistolAndFood() {
    // Category 0, item 0 and food set 0, then shuffle draws 0, 1 and 2. Each of these swaps an
    // entry with itself, so the food keeps its order and Food0 and Food1 are laid out.
    harness.QueueRandom({0, 0, 0, 0, 1, 2});
    manager->InitItems();
    manager->ActivateExamine();
  }

  // Projects the world point to the screen and taps there, so the tap takes the same route as a
  // player's: input, ray cast, item. Something nearer on that ray would take the tap instead.
  void TapAt(const Vector3& world) {
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Input::Scripted().Tap(0, {screen.x, screen.y});
    harness.Step(2);  // down in the first frame, up in the second
  }
  void Tap(GameObject& item) { TapAt(item.transform().position()); }
  void TapEmptySpace() { TapAt({0.0f, -0.95f, -4.0f}); }

  // Fires the click event directly instead of tapping the button, so a decision can be sent even
  // while the panel is closing or closed. The repeated approvals rely on this.
  void Approve() { manager->approveButton->onClick.Invoke(); }
  void Confiscate() { manager->disapproveButton->onClick.Invoke(); }
  // One complete decision: tap, choose, and wait out the closing panel. Call it with the panel
  // closed; with another item selected the tap would only start the 0.4 s switch, and the choice
  // would come before this item is selected.
  void Decide(GameObject& item, bool approve) {
    Tap(item);
    approve ? Approve() : Confiscate();
    harness.StepSeconds(kPastTransition);
  }

  static bool Outlined(const GameObject& item) { return item.GetComponent<engine::MeshRenderer>()->outline().on; }

  // Holds the world with all the objects pointed to below, so none of those pointers may be used
  // after it is gone.
  Harness harness;
  game::EconomyManager* economy = nullptr;
  BackpackExamineManager* manager = nullptr;
  GameObject* panel = nullptr;
  GameObject* backButton = nullptr;
  GameObject* tapIcon = nullptr;
  GameObject* backpack = nullptr;
  GameObject* pistol = nullptr;
  GameObject* grenade = nullptr;
};

std::vector<std::string> Names(const std::vector<GameObject*>& items) {
  std::vector<std::string> names;
  for (const GameObject* item : items) names.push_back(item->name());
  return names;
}

}  // namespace

TEST(BackpackExamine, an_examination_lays_out_the_drawn_restricted_item_and_at_most_two_shuffled_food_items) {
  struct Case {
    int foodItems;
    std::initializer_list<double> draws;  // category, item, food set, then one shuffle draw per food item
    std::vector<std::string> laidOut;
  };
  // In the first row category 1 gives the grenade, and shuffle draws equal to their own index keep
  // the food in order, so Food2 is dropped by the limit of two. The second row has a single food
  // item and therefore a single shuffle draw.
  const Case cases[] = {
      {3, {1, 0, 0, 0, 1, 2}, {"Grenade", "Food0", "Food1"}},
      {1, {0, 0, 0, 0}, {"Pistol", "Food0"}},
      // Five items: entry 0 swaps with 3, entry 1 with 4, so Food3 and Food4 come first.
      {5, {0, 0, 0, 3, 4, 2, 3, 4}, {"Pistol", "Food3", "Food4"}},
  };
  for (const Case& c : cases) {
    Search search(c.foodItems);
    search.harness.QueueRandom(c.draws);
    search.manager->InitItems();
    EXPECT_EQ(Names(search.manager->allActiveItems), c.laidOut) << c.foodItems << " food items";
    for (GameObject* item : search.manager->allActiveItems) {
      EXPECT_TRUE(item->activeSelf());
      // Item() leaves this link unset, so finding it here shows that InitItems made it.
      EXPECT_EQ(item->GetComponent<game::ItemTapHandler>()->manager, search.manager);
    }
    EXPECT_FALSE(search.backButton->activeSelf()) << "the back control waits for the decisions";
  }
}

TEST(BackpackExamine, a_tap_opens_the_panel_above_the_item_with_its_name_icon_and_outline) {
  Search search;
  search.LayOutPistolAndFood();
  search.tapIcon->SetActive(true);
  GameObject& food = *search.manager->allActiveItems[1];
  auto icon = std::make_shared<const engine::ui::Sprite>();
  food.GetComponent<game::ItemData>()->itemIcon = icon;

  search.Tap(food);
  EXPECT_TRUE(search.panel->activeSelf());
  // Selected as soon as the tap's two frames are over: with no panel open there is no transition
  // to wait for.
  EXPECT_EQ(search.manager->selectedItem, &food);
  EXPECT_EQ(search.manager->itemNameText->text(), "Food0 specs");
  EXPECT_EQ(search.manager->itemIconImage->sprite, icon);
  // The panel sits 2 m straight above the item.
  EXPECT_EQ(search.panel->transform().position(), (food.transform().position() + Vector3{0.0f, 2.0f, 0.0f}));
  EXPECT_TRUE(Search::Outlined(food));
  EXPECT_FALSE(search.tapIcon->activeSelf()) << "the tap hint goes at the first tap";

  // Another item: the panel closes, and 0.4 s later opens over the new one; the outline moves.
  search.Tap(*search.pistol);
  // The old selection stays until the transition ends, and isPanelBusy marks the time in between.
  EXPECT_EQ(search.manager->selectedItem, &food);
  EXPECT_TRUE(search.manager->isPanelBusy);
  search.harness.StepSeconds(kPastTransition);
  EXPECT_EQ(search.manager->selectedItem, search.pistol);
  EXPECT_TRUE(Search::Outlined(*search.pistol));
  EXPECT_FALSE(Search::Outlined(food));

  // An item without ItemData is named "Unknown Item" and has no icon.
  GameObject& unnamed = *search.manager->allActiveItems[2];
  // Removes only the data and leaves the collider and tap handler, so the item can still be
  // tapped.
  search.harness.world().Destroy(*unnamed.GetComponent<game::ItemData>());
  search.harness.Step();  // the destroy takes effect at the end of the frame
  search.Tap(unnamed);
  search.harness.StepSeconds(kPastTransition);
  EXPECT_EQ(search.manager->itemNameText->text(), "Unknown Item");
  EXPECT_EQ(search.manager->itemIconImage->sprite, nullptr);

  // Empty space: the panel closes and the outline goes.
  search.TapEmptySpace();
  search.harness.StepSeconds(kPastTransition);
  EXPECT_FALSE(search.panel->activeSelf());
  // Closing on empty space also drops the selection, so a later decision has no item to act on.
  EXPECT_EQ(search.manager->selectedItem, nullptr);
  EXPECT_FALSE(Search::Outlined(unnamed));
}

// Goes through three moments at which a tap must be lost: before ActivateExamine, while the panel
// is switching between items, and after the item's decision while it is still shrinking.
TEST(BackpackExamine, taps_before_taps_are_enabled_during_a_transition_or_on_a_decided_item_are_ignored) {
  Search search;
  search.harness.QueueRandom({0, 0, 0, 0, 1, 2});
  search.manager->InitItems();
  GameObject& food = *search.manager->allActiveItems[1];
  search.Tap(food);
  EXPECT_FALSE(search.panel->activeSelf()) << "taps wait for the inspection view";

  search.manager->ActivateExamine();
  search.Tap(food);
  search.Tap(*search.pistol);  // starts the switch
  // The switch takes 0.4 s, so 0.2 s later the next tap falls in the middle of it.
  search.harness.StepSeconds(0.2f);
  search.Tap(*search.manager->allActiveItems[2]);  // during the 0.4 s transition
  search.harness.StepSeconds(kPastTransition);
  // After a full wait the pistol is selected and not the item tapped in between, so that tap was
  // dropped and not queued.
  EXPECT_EQ(search.manager->selectedItem, search.pistol);

  search.Confiscate();
  // The panel has closed after 0.45 s but the 1 s shrink is still running, so the item is active
  // and already decided.
  search.harness.StepSeconds(kPastTransition);
  search.Tap(*search.pistol);  // shrinking away, not yet gone
  EXPECT_FALSE(search.panel->activeSelf());
  EXPECT_EQ(search.manager->selectedItem, nullptr);
}

TEST(BackpackExamine, two_quick_approvals_of_the_last_restricted_item_charge_it_once) {
  Search search;
  search.LayOutPistolAndFood();
  // Both food items go first, which makes the pistol the last decision, the one that triggers the
  // charge.
  search.Decide(*search.manager->allActiveItems[1], false);
  search.Decide(*search.manager->allActiveItems[2], false);

  search.Tap(*search.pistol);
  search.Approve();
  // One frame is far less than the 0.4 s closing time, so the second press arrives while the panel
  // is still on its way out.
  search.harness.Step();
  search.Approve();  // a second press while the panel is still closing
  search.harness.StepSeconds(kPastTransition);
  search.Approve();  // and one after the item is decided
  search.harness.StepSeconds(kPastTransition);

  // The manager's count, the economy's count, the cost and the log line must all show a single
  // charge of 200 after three presses.
  EXPECT_EQ(search.manager->restrictedApprovedCount, 1);
  EXPECT_EQ(search.economy->restrictedItemCount, 1);
  EXPECT_EQ(search.economy->totalCost, 200);
  EXPECT_EQ(search.harness.LoggedCount(LogLevel::Info,
                                       "1 restricted items approved, deducting total $200 from today's reward."),
            1u);
}

// Covers the four combinations of approving the restricted item and the food. The charge follows
// the restricted item alone: approving the food adds nothing, and confiscating it takes nothing
// off.
TEST(BackpackExamine, the_last_decision_shows_the_back_control_and_charges_only_approved_restricted_items) {
  struct Case {
    bool approveRestricted;
    bool approveFood;
    int charged;
    const char* line;
  };
  const Case cases[] = {
      {true, true, 200, "1 restricted items approved, deducting total $200 from today's reward."},
      {true, false, 200, "1 restricted items approved, deducting total $200 from today's reward."},
      {false, true, 0, "No restricted items were wrongly approved. No penalty applied."},
      {false, false, 0, "No restricted items were wrongly approved. No penalty applied."},
  };
  for (const Case& c : cases) {
    Search search;
    search.LayOutPistolAndFood();
    search.Decide(*search.pistol, c.approveRestricted);
    search.Decide(*search.manager->allActiveItems[1], c.approveFood);
    // Two of the three items are decided here, so neither the back control nor the charge may come
    // yet.
    EXPECT_FALSE(search.backButton->activeSelf()) << "one item is still to be decided";
    EXPECT_EQ(search.economy->totalCost, 0) << "nothing is charged before the last decision";
    search.Decide(*search.manager->allActiveItems[2], c.approveFood);
    EXPECT_TRUE(search.backButton->activeSelf());
    EXPECT_EQ(search.economy->totalCost, c.charged);
    EXPECT_TRUE(search.harness.Logged(LogLevel::Info, c.line));
  }
}

TEST(BackpackExamine, an_approved_item_flies_into_the_backpack_and_a_confiscated_one_shrinks_where_it_lies) {
  Search search;
  search.LayOutPistolAndFood();
  GameObject& food = *search.manager->allActiveItems[1];
  // Both places are noted before any decision, because the approved item moves and has to return
  // to its place afterwards.
  const Vector3 pistolPlace = search.pistol->transform().position();
  const Vector3 foodPlace = food.transform().position();

  search.Decide(*search.pistol, true);
  search.Decide(food, false);
  // The pistol is half-way (plus the 0.45 s the food's panel took) to the backpack; the food half-shrunk.
  const Vector3 pistolNow = search.pistol->transform().position();
  // More than 1 m of the 3.5 m to the backpack, so the pistol is clearly under way, while the food
  // must not have moved at all.
  EXPECT_GT(pistolNow.x, pistolPlace.x + 1.0f);
  EXPECT_LT(search.pistol->transform().localScale().x, 0.6f);
  EXPECT_EQ(food.transform().position(), foodPlace);
  EXPECT_LT(food.transform().localScale().x, 1.0f);
  // Switched off while it flies, so taps cannot hit it on the way.
  EXPECT_FALSE(search.pistol->GetComponent<engine::Collider>()->enabled());

  search.harness.StepSeconds(kPastAnimation);
  for (GameObject* item : {search.pistol, &food}) {
    // Once an animation ends the item is inactive, at full scale and back in its place, ready for
    // another examination.
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(item->transform().localScale(), Vector3{1.0f});
  }
  EXPECT_EQ(search.pistol->transform().position(), pistolPlace);
  EXPECT_FALSE(search.pistol->GetComponent<engine::Collider>()->enabled()) << "an approved item stays untappable";
  EXPECT_TRUE(food.GetComponent<engine::Collider>()->enabled());
}

TEST(BackpackExamine, two_backpacks_holding_the_same_restricted_item_are_charged_once_each) {
  Search search;
  for (int backpack = 0; backpack < 2; ++backpack) {
    search.LayOutPistolAndFood();
    // Loops over a copy, so the loop does not depend on the manager leaving allActiveItems
    // untouched while decisions are made.
    for (GameObject* item : std::vector<GameObject*>(search.manager->allActiveItems)) search.Decide(*item, true);
    // Lets the last item's animation finish, so this reset does not cut one short; leaving midway
    // is covered separately.
    search.harness.StepSeconds(kPastAnimation);
    search.manager->ResetExamine();
    EXPECT_FALSE(search.backButton->activeSelf());
    EXPECT_FALSE(search.manager->itemTapEnabled);
  }
  // One pistol per backpack gives 2 items and 2 * 200 = 400. If the first approval were carried
  // into the second backpack, that one would charge two items and the total would be 600.
  EXPECT_EQ(search.economy->restrictedItemCount, 2);
  EXPECT_EQ(search.economy->totalCost, 400);
}

TEST(BackpackExamine, leaving_in_the_middle_of_the_animations_puts_every_item_back) {
  Search search;
  search.LayOutPistolAndFood();
  const Vector3 pistolPlace = search.pistol->transform().position();
  // The pistol is less than half a second into its 1 s flight when this returns, and the next tap
  // opens the panel on a food item, so the reset meets both a running animation and an open panel.
  search.Decide(*search.pistol, true);
  search.Tap(*search.manager->allActiveItems[1]);
  search.harness.StepSeconds(0.2f);

  search.manager->ResetExamine();
  // Waits longer than a whole animation, so one that outlived the reset would have time to move or
  // shrink the pistol again.
  search.harness.StepSeconds(kPastAnimation);
  EXPECT_TRUE(search.manager->allActiveItems.empty());
  EXPECT_FALSE(search.panel->activeSelf());
  EXPECT_FALSE(search.pistol->activeSelf());
  EXPECT_EQ(search.pistol->transform().position(), pistolPlace);
  EXPECT_EQ(search.pistol->transform().localScale(), Vector3{1.0f});
  // An approved item stays untappable until the reset, which must switch its collider on again for
  // the next backpack.
  EXPECT_TRUE(search.pistol->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(Search::Outlined(*search.pistol));
  EXPECT_EQ(search.manager->itemNameText->text(), "");
  EXPECT_TRUE(search.harness.Logged(LogLevel::Info, "Backpack examine system reset complete."));
}

TEST(BackpackExamine, a_backpack_with_nothing_to_lay_out_can_be_left_at_once) {
  Search search;
  // A category that exists but has no items, so there is a group to draw from and nothing to lay
  // out.
  search.manager->restrictedCategories = {{"Empty", {}}};
  search.manager->foodSets.clear();
  search.manager->InitItems();
  EXPECT_TRUE(search.manager->allActiveItems.empty());
  // Normally the last decision reveals the back control. With no items there is no decision to
  // come, so InitItems has to reveal it or the player could not leave.
  EXPECT_TRUE(search.backButton->activeSelf());
}
