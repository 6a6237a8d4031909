// The tower rifle and its controls as the scene builds them: a finger on the fire button shoots
// bullets and cases from the scene's cache, the ammo count follows, R reloads, the aim button
// narrows the crosshair, and a spent case bounces on the ground before it settles.

#include <gtest/gtest.h>

#include "content/sound/SoundEffects.h"
#include "content/weapons/TowerGun.h"
#include "content/weapons/WeaponEffects.h"
#include "engine/animation/Animation.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/weapons/DynamicCrosshair.h"
#include "game/weapons/GunFireUI.h"
#include "game/weapons/MouseGunInput.h"
#include "game/weapons/Spawner.h"
#include "game/weapons/UniversalGun.h"
#include "tests/game/weapons/WeaponsFixture.h"

using testing_support::Harness;
using namespace weapons_testing;

namespace {

// Builds the rifle, its on-screen controls and the weapon caches with the same content functions
// for most tests, then drives them through scripted input. Tower does the setup: caches, ground,
// camera, rifle, canvas and event system, then a frame before the weapon and controls are switched
// on. Touch, mouse, keys and gamepad all end in the same UniversalGun, so the tests read its
// bullet count and its busy and scope flags. The last test needs neither gun nor controls and
// drops a single case on the ground. The sounds are made once and shared by every Tower.
const content::sound::SoundEffects& Sounds() {
  static const content::sound::SoundEffects sounds = content::sound::SoundEffects::Make();
  return sounds;
}

struct Tower {
  // Declared first and so destroyed last: the pointers held by the members below lead into this
  // harness's world.
  Harness harness;
  game::Spawner* spawner = nullptr;
  content::TowerGun rifle;
  content::GunControls controls;

  Tower() {
    spawner = &content::AddWeaponCaches(harness.world());
    engine::World& world = harness.world();
    world.BeginBuild();
    engine::GameObject& ground = world.CreateObject("Ground");
    // A box 0.2 thick centred at y = -0.1 puts the walking surface at exactly y = 0.
    ground.AddComponent<engine::BoxCollider>().SetSize({20.0f, 0.2f, 20.0f});
    ground.transform().SetPosition({0.0f, -0.1f, 0.0f});
    engine::GameObject& eye = world.CreateObject("TowerCamera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 1.6f, 0.0f});
    eye.AddComponent<engine::Camera>();
    rifle = content::BuildTowerGun(world, eye.transform(), Sounds(), nullptr);
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    controls = content::BuildGunControls(canvas.transform(), *rifle.gun);
    world.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    world.EndBuild();
    // One frame passes with everything built before the weapon and controls are switched on, and
    // another afterwards, so the tests begin with a gun that is already in hand.
    harness.Step();
    // Handed over as at an attack.
    rifle.weaponRoot->SetActive(true);
    controls.root->SetActive(true);
    harness.Step();
  }

  // Gives the middle of a control's rectangle on the canvas, which the tests use as the position
  // of a touch or click. The element must have a RectTransform, as the result of GetComponent is
  // used unchecked, and the canvas must have been laid out, which the steps in the constructor see
  // to.
  engine::Vector2 Centre(const engine::Component& element) {
    return element.gameObject().GetComponent<engine::ui::RectTransform>()->canvasRect().center();
  }
};

TEST(TowerGunContent, a_finger_on_the_fire_button_shoots_bullets_and_cases_from_the_cache) {
  Tower tower;
  game::UniversalGun& gun = *tower.rifle.gun;
  EXPECT_EQ(gun.bulletsLeft, 30);
  engine::ScriptedInput& input = engine::Input::Scripted();
  const engine::Vector2 fire = tower.Centre(*tower.controls.fireButton);
  input.TouchBegan(0, fire);
  tower.harness.Step(30);  // half a second of automatic fire
  input.TouchEnded(0, fire);
  tower.harness.Step();
  const int fired = 30 - gun.bulletsLeft;
  // A range rather than one number, since the count depends on how the firing interval falls on
  // the 30 frames.
  EXPECT_GE(fired, 4);
  EXPECT_LE(fired, 5);
  EXPECT_EQ(tower.controls.ammo->text(), std::to_string(gun.bulletsLeft));
  EXPECT_GE(ActiveCopies(*tower.spawner, 0), 1);      // bullets still in flight
  // Cache 0 holds the bullets and cache 1 the cases, in the order AddWeaponCaches sets them up.
  // Cases outlive the burst, so their number still equals the shots; bullets may already have gone
  // back, hence only a lower bound above.
  EXPECT_EQ(ActiveCopies(*tower.spawner, 1), fired);  // a case for each shot
  EXPECT_GT(tower.controls.crosshair->currentSpread, tower.controls.crosshair->minSpread);
}

TEST(TowerGunContent, the_r_key_reloads_and_the_aim_button_shows_the_optics) {
  Tower tower;
  game::UniversalGun& gun = *tower.rifle.gun;
  gun.bulletsLeft = 3;
  engine::ScriptedInput& input = engine::Input::Scripted();
  input.KeyDown(engine::KeyCode::R);
  tower.harness.Step();
  input.KeyUp(engine::KeyCode::R);
  EXPECT_TRUE(gun.busy);
  EXPECT_TRUE(tower.rifle.animation->IsPlaying("Reload"));
  tower.harness.StepSeconds(2.1f);
  // The magazine is set to 30, not topped up by 30: the 3 rounds left in it do not make 33.
  EXPECT_EQ(gun.bulletsLeft, 30);
  EXPECT_EQ(gun.clips, 19);

  input.Tap(0, tower.Centre(*tower.controls.aimButton));
  // The crosshair covers 8/60 of the remaining gap each frame, so after about 60 frames roughly
  // 0.0002 of it is left, well inside the 0.1 tolerance.
  tower.harness.StepSeconds(1.0f);
  EXPECT_TRUE(gun.inScope);
  EXPECT_TRUE(tower.controls.optics->gameObject().activeSelf());
  EXPECT_NEAR(tower.controls.crosshair->currentSpread, tower.controls.crosshair->aimSpread, 0.1f);
}

TEST(TowerGunContent, the_left_mouse_button_fires_over_the_world_and_the_right_one_aims_while_held) {
  Tower tower;
  game::UniversalGun& gun = *tower.rifle.gun;
  engine::ScriptedInput& input = engine::Input::Scripted();
  const engine::Vector2 world{300.0f, 300.0f};  // open view, no control there
  input.MouseDown(0, world);
  tower.harness.Step(13);
  input.MouseUp(0, world);
  // As many frames again with the button up: a gun that kept firing after the release would go
  // past two shots.
  tower.harness.Step(13);
  EXPECT_EQ(30 - gun.bulletsLeft, 2);

  // A press on a control is the control's: the gun does not fire.
  gun.bulletsLeft = 10;
  const engine::Vector2 reload = tower.Centre(*tower.controls.reloadButton);
  input.MouseDown(0, reload);
  tower.harness.Step(13);
  input.MouseUp(0, reload);
  tower.harness.Step();
  // 10 rules out both a shot, which would leave fewer, and a magazine already refilled to 30.
  EXPECT_EQ(gun.bulletsLeft, 10);

  input.MouseDown(1, world);
  tower.harness.Step();
  EXPECT_TRUE(gun.inScope);
  EXPECT_TRUE(tower.controls.optics->gameObject().activeSelf());
  // Aiming with the mouse lasts as long as the hold, so the release alone must leave the scope,
  // unlike the tap on the aim button.
  input.MouseUp(1, world);
  tower.harness.Step();
  EXPECT_FALSE(gun.inScope);
  EXPECT_FALSE(tower.controls.optics->gameObject().activeSelf());
}

TEST(TowerGunContent, a_gamepad_fires_on_the_right_trigger_aims_on_the_left_and_reloads_on_x) {
  Tower tower;
  game::UniversalGun& gun = *tower.rifle.gun;
  engine::ScriptedInput& input = engine::Input::Scripted();
  input.KeyDown(engine::KeyCode::GamepadRightTrigger);
  tower.harness.Step(13);
  input.KeyUp(engine::KeyCode::GamepadRightTrigger);
  tower.harness.Step(13);
  EXPECT_EQ(30 - gun.bulletsLeft, 2);  // as long a hold as the mouse's: as many shots

  input.KeyDown(engine::KeyCode::GamepadLeftTrigger);
  tower.harness.Step();
  EXPECT_TRUE(gun.inScope);
  EXPECT_TRUE(tower.controls.optics->gameObject().activeSelf());
  input.KeyUp(engine::KeyCode::GamepadLeftTrigger);
  tower.harness.Step();
  EXPECT_FALSE(gun.inScope);

  input.KeyPress(engine::KeyCode::GamepadX);
  tower.harness.Step();
  EXPECT_TRUE(gun.busy);
  tower.harness.StepSeconds(2.1f);
  // Two shots were fired above, so the reload fills the magazine from 28 back to 30.
  EXPECT_EQ(gun.bulletsLeft, 30);
}

TEST(TowerGunContent, a_spent_case_bounces_on_the_ground_before_it_settles) {
  Harness harness;
  content::AddWeaponCaches(harness.world());
  harness.world().BeginBuild();
  engine::GameObject& ground = harness.world().CreateObject("Ground");
  ground.AddComponent<engine::BoxCollider>().SetSize({20.0f, 0.2f, 20.0f});
  ground.transform().SetPosition({0.0f, -0.1f, 0.0f});
  harness.world().EndBuild();
  harness.Step();
  engine::GameObject& spent =
      game::Spawner::Spawn(content::BulletCasePrefab(), {0.0f, 1.0f, 0.0f}, engine::Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
  auto* body = spent.GetComponent<engine::Rigidbody>();
  bool fellOnce = false;
  bool roseAfterFalling = false;
  // Waits at most 90 frames, 1.5 s, and stops at the first bounce so that later, smaller ones do
  // not matter.
  for (int frame = 0; frame < 90 && !roseAfterFalling; ++frame) {
    harness.Step();
    // Upward speed counts only after a real fall faster than 1 m/s, so a kick at spawning is not
    // taken for a bounce. The 0.3 m/s below keeps out the small jitter of a resting body.
    if (body->velocity().y < -1.0f) fellOnce = true;
    if (fellOnce && body->velocity().y > 0.3f) roseAfterFalling = true;
  }
  EXPECT_TRUE(roseAfterFalling);
}

}  // namespace
