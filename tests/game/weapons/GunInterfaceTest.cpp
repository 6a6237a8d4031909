// The crosshair that follows the gun and the weapon sway that trails a swipe.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/weapons/DynamicCrosshair.h"
#include "game/weapons/WeaponSway.h"
#include "tests/game/weapons/GunFixture.h"
#include "tests/support/VectorExpectations.h"

using engine::Vector2;
using engine::Vector3;
using testing_support::ExpectNear;
using testing_support::Harness;
using namespace weapons_testing;

namespace {

void ExpectAt(const engine::ui::RectTransform& arm, const Vector2& expected) {
  EXPECT_NEAR(arm.anchoredPosition().x, expected.x, 1e-5f);
  EXPECT_NEAR(arm.anchoredPosition().y, expected.y, 1e-5f);
}

struct Crosshair {
  game::DynamicCrosshair* crosshair = nullptr;
  engine::ui::RectTransform* arms[4] = {};

  explicit Crosshair(GunScene& scene) {
    engine::World& world = scene.harness.world();
    world.BeginBuild();
    engine::GameObject& root = world.CreateObject("Crosshair");
    crosshair = &root.AddComponent<game::DynamicCrosshair>();
    for (auto*& arm : arms)
      arm = &world.CreateObject("Arm", &root.transform()).AddComponent<engine::ui::RectTransform>();
    crosshair->top = arms[0];
    crosshair->bottom = arms[1];
    crosshair->left = arms[2];
    crosshair->right = arms[3];
    crosshair->gunScript = scene.gun;
    world.EndBuild();
  }
};

TEST(DynamicCrosshair, eases_to_the_spread_of_rest_shooting_and_optics_and_places_the_four_arms) {
  GunScene scene;
  Crosshair view(scene);
  game::DynamicCrosshair& crosshair = *view.crosshair;
  scene.harness.Step();
  // From 0 towards the rest spread by dt x 8 of the way each frame.
  const float fraction = Harness::kFrameTime * 8.0f;
  EXPECT_NEAR(crosshair.currentSpread, 10.0f * fraction, 1e-4f);
  scene.Release(120);
  EXPECT_NEAR(crosshair.currentSpread, 10.0f, 1e-3f);

  scene.Hold(1);  // shooting: the same frame already widens
  EXPECT_NEAR(crosshair.currentSpread, 10.0f + 50.0f * fraction, 1e-3f);
  scene.Hold(60);
  EXPECT_GT(crosshair.currentSpread, 55.0f);
  const float s = crosshair.currentSpread;
  ExpectAt(*view.arms[0], Vector2{0.0f, s});
  ExpectAt(*view.arms[1], Vector2{0.0f, -s});
  ExpectAt(*view.arms[2], Vector2{-s, 0.0f});
  ExpectAt(*view.arms[3], Vector2{s, 0.0f});

  const engine::Texture2D scope(4, 4, "Scope");
  scene.gun->scopeTexture = &scope;
  scene.gun->ShowOptics();  // the optics win over shooting
  scene.Hold(120);
  EXPECT_NEAR(crosshair.currentSpread, 5.0f, 1e-2f);

  // A long frame moves it the whole way at once, never past it.
  scene.gun->HideOptics();
  scene.harness.Step(1, 0.5f);
  EXPECT_NEAR(crosshair.currentSpread, 60.0f, 1e-4f);
}

TEST(WeaponSway, a_moving_touch_pushes_the_model_against_the_swipe_within_the_limit_and_it_eases_back) {
  Harness harness;
  harness.world().BeginBuild();
  engine::GameObject& model = harness.world().CreateObject("Rifle");
  model.transform().SetLocalPosition({0.1f, -0.2f, -0.4f});
  auto& sway = model.AddComponent<game::WeaponSway>();
  harness.world().EndBuild();
  harness.Step();
  const Vector3 rest{0.1f, -0.2f, -0.4f};
  ExpectNear(sway.initialPosition, rest, 1e-6f);

  engine::ScriptedInput& input = engine::Input::Scripted();
  input.TouchBegan(0, {100.0f, 100.0f});
  harness.Step();
  ExpectNear(model.transform().localPosition(), rest, 1e-6f);  // a touch that does not move changes nothing
  // 50 pixels right, 500 up: x is pushed left by 50 x 0.02 x 0.01 = 0.01, y down to the 0.03 limit.
  input.TouchMoved(0, {150.0f, 600.0f});
  harness.Step();
  const float fraction = Harness::kFrameTime * 3.0f;
  ExpectNear(model.transform().localPosition(), rest + Vector3{-0.01f, -0.03f, 0.0f} * fraction, 1e-6f);

  input.TouchEnded(0, {150.0f, 600.0f});
  harness.Step(240);
  ExpectNear(model.transform().localPosition(), rest, 1e-4f);
}

}  // namespace
