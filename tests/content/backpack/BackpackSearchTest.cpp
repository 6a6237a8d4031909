// The backpack search as content builds it: a catalogue of recognisable items in several restricted
// categories and food sets, and a whole search played through the controls: the backpack control,
// taps on the items through the inspection view, the world-space panel's buttons and the back control.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/world/GameLayers.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inspection/ItemData.h"
#include "game/inspection/ItemTapHandler.h"
#include "tests/content/backpack/BackpackSearchFixture.h"

namespace {

using backpack_testing::SearchScene;
using engine::GameObject;
using engine::LogLevel;
using testing_support::Harness;

}  // namespace

// Builds the scene without starting an examination, so the items are checked as the content
// builder leaves them: inactive, on the backpack layer, and already carrying the collider, tap
// handler and data that a later tap relies on.
TEST(BackpackSearchContent, every_item_of_the_catalogue_is_a_tappable_named_object_with_its_own_icon) {
  Harness harness;
  SearchScene scene(harness);
  const game::BackpackExamineManager& manager = scene.manager();
  ASSERT_GE(manager.restrictedCategories.size(), 3u);
  ASSERT_GE(manager.foodSets.size(), 3u);
  std::set<std::string> names;
  std::set<std::pair<float, float>> iconCorners;
  for (const GameObject* item : scene.search.items) {
    EXPECT_FALSE(item->activeSelf()) << item->name() << " waits for an examination";
    EXPECT_EQ(item->layer(), content::GameLayers::kBackpackItem);
    EXPECT_GT(item->GetComponent<engine::MeshFilter>()->sharedMesh()->triangles().size(), 30u) << item->name();
    EXPECT_NE(item->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(item->GetComponent<game::ItemTapHandler>(), nullptr);
    const auto* data = item->GetComponent<game::ItemData>();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->itemNameOrSpecs.empty());
    ASSERT_NE(data->itemIcon, nullptr) << item->name();
    names.insert(data->itemNameOrSpecs);
    // Icons are told apart by the corner of their uv rectangle. Two items sharing an atlas cell
    // would insert the same pair, leaving the set smaller than the item list, and the size
    // comparison below would fail.
    iconCorners.insert({data->itemIcon->uv.position.x, data->itemIcon->uv.position.y});
  }
  EXPECT_EQ(names.size(), scene.search.items.size()) << "every item has a name of its own";
  EXPECT_EQ(iconCorners.size(), scene.search.items.size()) << "every item has a cell of the atlas";
  // The two loops put the same question to both kinds of list, so an item placed in a restricted
  // category and in a food set would fail one of them.
  for (const game::ItemCategory& category : manager.restrictedCategories) {
    for (const GameObject* item : category.items) EXPECT_TRUE(manager.IsRestrictedItem(item));
  }
  for (const game::FoodSet& set : manager.foodSets) {
    for (const GameObject* item : set.foodItems) EXPECT_FALSE(manager.IsRestrictedItem(item));
  }
}

TEST(BackpackSearchContent, a_search_played_through_the_controls_charges_the_approved_weapon_and_can_be_left) {
  Harness harness;
  SearchScene scene(harness);
  GameObject& control = harness.world().CreateObject("BackpackButton");
  auto& backpackButton = control.AddComponent<engine::ui::Button>();
  bool someoneThere = false;
  int opened = 0;
  // Both lambdas capture locals by reference, so setting someoneThere later changes the answer
  // without binding the button again.
  content::BindBackpackButton(
      backpackButton, scene.manager(), [&] { return someoneThere; }, [&] { ++opened; });

  backpackButton.Press();
  EXPECT_TRUE(control.activeSelf()) << "with nobody at the checkpoint the control does nothing";
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(
      harness.Logged(LogLevel::Warning, "[Backpack] Nobody is at the checkpoint; there is no backpack to search."));

  someoneThere = true;
  // The values must be queued before the press, because the items are drawn while it is handled:
  // three are already active when Press returns.
  harness.QueueRandom({0, 0, 1, 0, 1, 2});  // weapons: the pistol; fresh food: apple and bread
  backpackButton.Press();
  EXPECT_FALSE(control.activeSelf()) << "hidden when pressed";
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(scene.manager().allActiveItems.size(), 3u);
  scene.manager().ActivateExamine();

  const auto* name = scene.manager().itemNameText;
  // Iterates over a copy, so the loop stays valid even if a decision changes the manager's own
  // list.
  for (GameObject* item : std::vector<GameObject*>(scene.manager().allActiveItems)) {
    scene.TapAt(item->transform().position() + engine::Vector3{0.0f, 0.03f, 0.0f});
    ASSERT_TRUE(scene.search.decisionPanel->activeSelf()) << item->name() << " opens the panel";
    // An active panel alone could be one left open from the previous item; the matching name shows
    // it was filled for this tap.
    EXPECT_EQ(name->text(), item->GetComponent<game::ItemData>()->itemNameOrSpecs);
    EXPECT_FALSE(scene.search.backButton->activeSelf());
    scene.Press(scene.search.approveButton->gameObject());
    harness.StepSeconds(0.5f);
  }
  // All three items are approved, yet the count is 1 and the cost 200: the pistol accounts for the
  // whole charge, and the apple and bread add nothing.
  EXPECT_EQ(scene.economy->restrictedItemCount, 1);
  EXPECT_EQ(scene.economy->totalCost, 200);

  // The back control was hidden while each decision was pending and must have returned once the
  // last item was decided.
  ASSERT_TRUE(scene.search.backButton->activeSelf());
  scene.Press(*scene.search.backButton);
  EXPECT_EQ(scene.backPresses, 1);
}
