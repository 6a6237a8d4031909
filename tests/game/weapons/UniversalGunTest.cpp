// The gun against real physics and the object cache, stepped frame by frame with the fire button
// held or let go: fire modes, spread, the shot frame's effects, the shot sound by distance, bullets
// and cases from the cache, reloads, and what switching the gun off or changing weapons does.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture.h"
#include "game/weapons/UniversalBullet.h"
#include "tests/game/weapons/GunFixture.h"
#include "tests/support/VectorExpectations.h"

using engine::LogLevel;
using engine::Vector3;
using game::BurstMode;
using testing_support::ExpectNear;
using namespace weapons_testing;

namespace {

// The second hold after a release shows that the shot allowance belongs to the hold, not to the
// gun: Single gives one shot again and Burst three again. The count is asserted before front() is
// read, so an empty list stops the run there.
TEST(UniversalGun, fire_modes_release_their_shots_per_hold_and_keep_the_fire_rate) {
  const struct {
    BurstMode mode;
    size_t shotsPerHold;
  } cases[] = {{BurstMode::Single, 1}, {BurstMode::Burst, 3}, {BurstMode::Auto, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GunScene scene({.mode = c.mode});
    for (int hold = 0; hold < 2; ++hold) {
      const std::vector<int> shots = scene.ShotFramesWhileHolding(60);
      // A held Auto trigger fires every 6 or 7 frames. In 60 frames, gaps of 6 put shots at 0, 6
      // up to 54, which is ten, and gaps of 7 put them at 0, 7 up to 56, which is nine. Both
      // counts are therefore accepted.
      if (c.mode == BurstMode::Auto) {
        ASSERT_GE(shots.size(), 9u);
        ASSERT_LE(shots.size(), c.shotsPerHold);
      } else {
        ASSERT_EQ(shots.size(), c.shotsPerHold);
      }
      // The hold's first frame has to fire. On the second pass this works only because the 10
      // released frames outlast the 6 frames of fireRate.
      EXPECT_EQ(shots.front(), 0);
      // Never two shot starts within fireRate (0.1 s, 6 frames), and the next as soon as it has passed.
      for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 6);
        EXPECT_LE(shots[i] - shots[i - 1], 7);
      }
      scene.Release(10);  // a frame off the trigger ends the hold; the next press fires again
    }
  }
}

// Growth is counted in frames with the trigger down, not in shots. Five frames hold a single shot
// at this fire rate, yet Auto and Burst climb by five steps, 0.5 + 5 x 0.03 = 0.65.
TEST(UniversalGun, spread_grows_per_trigger_frame_except_in_single_mode_and_falls_three_steps_after_release) {
  for (const BurstMode mode : {BurstMode::Auto, BurstMode::Burst, BurstMode::Single}) {
    SCOPED_TRACE(static_cast<int>(mode));
    GunScene scene({.mode = mode});
    game::UniversalGun& gun = *scene.gun;
    scene.Hold(5);
    const float grown = mode == BurstMode::Single ? 0.5f : 0.5f + 5 * 0.03f;
    EXPECT_NEAR(gun.inaccuracy, grown, 1e-5f);
    if (mode == BurstMode::Auto) {
      // A hundred more steps would reach 3.65, so this shows the cap. The first released frame
      // then takes three steps off at once, from 2.0 to 1.91.
      scene.Hold(100);
      EXPECT_FLOAT_EQ(gun.inaccuracy, gun.maximumInaccuracy);
      scene.Release();
      EXPECT_NEAR(gun.inaccuracy, 2.0f - 0.09f, 1e-5f);
      // The way from 1.91 down to 0.5 takes 16 frames at 0.09 each, so 30 are plenty.
      scene.Release(30);
    } else {
      scene.Release(1);
      // The fall stops at the base value. Burst goes from 0.65 to 0.56, while Single, already at
      // 0.5, would land on 0.41 and is held at 0.5.
      EXPECT_NEAR(gun.inaccuracy, std::max(grown - 0.09f, 0.5f), 1e-5f);
      scene.Release(3);
    }
    EXPECT_FLOAT_EQ(gun.inaccuracy, gun.baseInaccuracy);
  }
}

// A drop in bulletsLeft across one step marks a shot frame, so the effects are compared with what
// the gun spent and not with a fixed timetable. Comparing for equality checks both sides: on in a
// shot frame, off in the frames between.
TEST(UniversalGun, light_muzzle_flash_and_special_effect_show_only_in_shot_frames) {
  GunScene scene;
  scene.button->isFiring = true;
  int shotFrames = 0;
  for (int frame = 0; frame < 30; ++frame) {
    const int before = scene.gun->bulletsLeft;
    scene.harness.Step();
    const bool shot = scene.gun->bulletsLeft < before;
    shotFrames += shot ? 1 : 0;
    EXPECT_EQ(scene.light->enabled(), shot) << frame;
    EXPECT_EQ(scene.flash->enabled(), shot) << frame;
    EXPECT_EQ(scene.smoke->isPlaying(), shot) << frame;
  }
  EXPECT_GE(shotFrames, 4);
  scene.Release();
  EXPECT_EQ(scene.smoke->particleCount(), 0);  // switched off with its particles cleared
}

// The queued values are used up in the order the gun draws them, and the roll is its fifth draw in
// a shot. A new random draw placed earlier in the shot would shift the 90 to another use and break
// this list, as it would the shorter ones in the tests below.
TEST(UniversalGun, muzzle_flash_is_rolled_to_a_random_angle_about_the_forward_axis) {
  GunScene scene;
  scene.harness.QueueRandom({0.0, 0.0, 1.0, 1.0, 90.0});  // bullet stray, case speed and spin, the roll
  scene.Hold(1);
  ExpectNear(scene.flash->transform().localEulerAngles(), Vector3{0.0f, 0.0f, 90.0f}, 1e-3f);
}

// Only one of the two clips is set in each run, so a busy voice tells which one the gun picked. At
// 6.0 m with only the far clip one voice plays, and with only the near clip none does. The pair
// 5.9 and 6.0 pins the comparison as strictly nearer, and a scene without a main camera counts as
// far.
TEST(UniversalGun, shot_sound_is_near_only_when_the_camera_is_nearer_than_the_threshold) {
  const struct {
    float distance;  // metres from the muzzle; below 0 there is no main camera
    bool nearSound;
  } cases[] = {{1.0f, true}, {5.9f, true}, {6.0f, false}, {20.0f, false}, {-1.0f, false}};
  for (const auto& c : cases) {
    for (const bool nearClipOnly : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.distance << (nearClipOnly ? " near clip only" : " far clip only"));
      GunScene scene;
      if (nearClipOnly) {
        scene.gun->shotNearSound = SilentClip("Near", 1.0f);
      } else {
        scene.gun->shotFarSound = SilentClip("Far", 1.0f);
      }
      const Vector3 muzzle = scene.gun->transform().position();
      if (c.distance < 0.0f) {
        scene.camera->gameObject().SetActive(false);
      } else {
        scene.camera->transform().SetPosition(muzzle + Vector3{0.0f, 0.0f, c.distance});
      }
      scene.Hold(1);
      // The comparison binds before the conditional: one voice is expected when the clip that was
      // set is the one this distance calls for.
      EXPECT_EQ(scene.BusyVoices(), nearClipOnly == c.nearSound ? 1 : 0);
    }
  }
}

TEST(UniversalGun, a_shot_takes_its_bullet_from_the_cache_along_the_muzzle_with_the_carrier_velocity) {
  for (const bool rigidRoot : {false, true}) {
    SCOPED_TRACE(rigidRoot ? "rigid body root" : "character controller root");
    GunScene scene({.rigidRoot = rigidRoot});
    const Vector3 carrier = rigidRoot ? Vector3{1.5f, 0.0f, 0.0f} : Vector3{0.0f};
    if (rigidRoot) scene.root->GetComponent<engine::Rigidbody>()->SetVelocity(carrier);
    scene.harness.QueueRandom({0.0, 0.0});  // no stray
    const engine::Transform& muzzle = scene.gun->transform();
    // Position and direction are copied before the shot because muzzle is a live reference: the
    // moving root carries it along during the step.
    const Vector3 muzzlePosition = muzzle.position();
    const Vector3 forward = muzzle.forward();
    scene.Hold(1);

    engine::GameObject* copy = FindCopy(*scene.spawner, "BodyBullet_0");
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(ActiveCopies(*scene.spawner, 0), 1);
    auto* body = copy->GetComponent<engine::Rigidbody>();
    ExpectNear(body->velocity(), carrier + forward * scene.gun->bulletSpeed, 1e-3f);
    // It started at the muzzle: where it is now lies on the muzzle's line, just ahead of it.
    const Vector3 travelled = copy->transform().position() - muzzlePosition;
    // Taking away the part along the muzzle's line, and the carrier's drift over one frame (1.5 /
    // 60 = 0.025 m), leaves only the sideways error, which must stay under 5 cm.
    EXPECT_LT(glm::length(travelled - forward * glm::dot(travelled, forward) - carrier * (1.0f / 60.0f)), 0.05f);
    // The pair is set to ignore each other, so a bullet that starts at the muzzle cannot strike
    // the one who fired it.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*copy->GetComponent<engine::Collider>(),
                                                    *scene.root->GetComponent<engine::Collider>()));
  }
}

TEST(UniversalGun, strays_turn_each_bullet_and_the_muzzle_returns_to_rest_after_it) {
  GunScene scene;
  // 2.0 is also the maximum inaccuracy, so the trigger frame cannot widen the spread, and the
  // raised base keeps it from falling below that.
  scene.gun->inaccuracy = scene.gun->baseInaccuracy = 2.0f;
  const engine::Quaternion rest = scene.gun->transform().localRotation();
  const Vector3 forward = scene.gun->transform().forward();
  scene.harness.QueueRandom({0.5, -0.5});  // +1 degree about x, -1 about y
  scene.Hold(1);
  const Vector3 velocity = FindCopy(*scene.spawner, "BodyBullet_0")->GetComponent<engine::Rigidbody>()->velocity();
  // The clamp keeps rounding from pushing the dot product just past 1, where acos would return
  // NaN.
  const float degrees = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(velocity), forward), -1.0f, 1.0f)));
  EXPECT_NEAR(degrees, std::sqrt(2.0f), 0.05f);
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(scene.gun->transform().localRotation(), rest)), 1.0f, 1e-6f);
}

// With no body to receive a velocity, the gun leaves the pace to the bullet's own component: 500
// along the muzzle, whatever the gun's bulletSpeed is.
TEST(UniversalGun, a_bullet_without_a_rigid_body_keeps_its_own_speed) {
  // The scene is handed a pointer to this template, so it is static and outlives the scene and its
  // cache.
  static const engine::Prefab flyer = MakeTemplate(
      "Flyer", [](engine::GameObject& copy) { copy.AddComponent<game::UniversalBullet>().speed = 500.0f; });
  GunScene scene({.bullet = &flyer});
  scene.harness.QueueRandom({0.0, 0.0});
  const Vector3 forward = scene.gun->transform().forward();
  scene.Hold(1);
  auto* flight = FindCopy(*scene.spawner, "Flyer_0")->GetComponent<game::UniversalBullet>();
  ExpectNear(flight->velocity, forward * 500.0f, 1e-2f);
}

TEST(UniversalGun, a_spent_case_flies_out_of_the_port_with_a_random_speed_and_spin) {
  GunScene scene;
  // The first two draws are the bullet's strays, set to zero. The third scales the case's speed,
  // 3.0 x 1.25 = 3.75 m/s, and the fourth scales its torque.
  scene.harness.QueueRandom({0.0, 0.0, 1.25, 2.0});
  const Vector3 portForward = scene.casePort->forward();
  scene.Hold(1);
  engine::GameObject* spent = FindCopy(*scene.spawner, "Case_0");
  ASSERT_NE(spent, nullptr);
  ASSERT_TRUE(spent->activeInHierarchy());
  auto* body = spent->GetComponent<engine::Rigidbody>();
  ExpectNear(body->velocity(), portForward * (3.0f * 1.25f), 1e-3f);
  EXPECT_FLOAT_EQ(body->maxAngularVelocity(), 30.0f);
  scene.Release(2);  // the torque acts over the next physics step: -15 x 2 about the case's own y
  const Vector3 spin = body->angularVelocity();
  // The exact spin depends on the body's inertia, so only a lower bound, the cap of 30 and the
  // direction are checked. The torque about y is negative, so the spin must point against the
  // case's own up axis.
  EXPECT_GT(glm::length(spin), 1.0f);
  EXPECT_LE(glm::length(spin), 30.0f + 1e-3f);
  EXPECT_LT(glm::dot(spin, spent->transform().up()), 0.0f);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*spent->GetComponent<engine::Collider>(),
                                                  *scene.root->GetComponent<engine::Collider>()));
}

// A trigger frame on an empty clip has two outcomes. Inside the window after the last shot the
// reload is put off by shotTime + 0.3 s, and beyond it the reload starts in that same frame. Both
// then have to take reloadTime and cost one clip.
TEST(UniversalGun, emptying_the_clip_reloads_after_the_shot_window_or_at_once) {
  for (const bool afterAPause : {false, true}) {
    SCOPED_TRACE(afterAPause ? "trigger pressed long after the last shot" : "trigger held through the last shot");
    GunScene scene;
    game::UniversalGun& gun = *scene.gun;
    gun.emptySound = SilentClip("Click", 0.3f);
    gun.bulletsLeft = 1;
    scene.Hold(1);  // the last round, and the click in the same frame
    ASSERT_EQ(gun.bulletsLeft, 0);
    EXPECT_EQ(scene.BusyVoices(), 1);
    // Thirty frames are 0.5 s, longer than both the 0.3 s click and the 0.2 s shot window.
    if (afterAPause) scene.Release(30);
    scene.Hold(1);  // one trigger frame, then let go
    const float pressed = engine::Time::time();
    EXPECT_EQ(scene.harness.LoggedCount(LogLevel::Info, "Reload Started"), afterAPause ? 1u : 0u);
    EXPECT_EQ(scene.BusyVoices(),
              afterAPause ? 0 : 1);  // after the pause the click had ended and the reload ran at once

    // In the paused case the gun is already busy when the loop begins, so the loop never sees it
    // turn busy and the start has to be filled in here. Otherwise -1 stands for not seen yet.
    float started = afterAPause ? pressed : -1.0f;
    float ended = -1.0f;
    for (int frame = 0; frame < 300 && ended < 0.0f; ++frame) {
      // Busy is read on both sides of the step to catch the frame where it changes. The 300 frames
      // (5 s) only bound the wait, since the longer case needs about 2.4 s.
      const bool wasBusy = gun.busy;
      scene.Release(1);
      if (!wasBusy && gun.busy) started = engine::Time::time();
      if (wasBusy && !gun.busy) ended = engine::Time::time();
    }
    // The tolerance of 0.02 s is just over one frame of 1/60 s.
    EXPECT_NEAR(started - pressed, afterAPause ? 0.0f : gun.shotTime + 0.3f, 0.02f);
    EXPECT_NEAR(ended - started, gun.reloadTime, 0.02f);
    EXPECT_EQ(scene.harness.LoggedCount(LogLevel::Info, "Reload Started"), 1u);  // the other delayed ones found it busy
    EXPECT_TRUE(scene.harness.Logged(LogLevel::Info, "Reloading"));
    EXPECT_TRUE(scene.harness.Logged(LogLevel::Info, "Reload Complete"));
    EXPECT_EQ(gun.bulletsLeft, 30);
    EXPECT_EQ(gun.clips, 19);
  }
}

// Four calls to Reload are made here and only the first may start one. The others come during a
// reload, with a full clip, and with no spare clip.
TEST(UniversalGun, reload_refills_a_part_clip_after_the_reload_time_and_is_refused_when_it_cannot_help) {
  GunScene scene;
  game::UniversalGun& gun = *scene.gun;
  gun.bulletsLeft = 5;
  gun.Reload();
  EXPECT_TRUE(gun.busy);
  gun.Reload();  // during a reload
  // 1.9 s and then 0.2 s more bracket the 2 s reload: nothing is refilled early, and the refill is
  // there by 2.1 s.
  scene.harness.StepSeconds(1.9f);
  EXPECT_EQ(gun.bulletsLeft, 5);
  scene.harness.StepSeconds(0.2f);
  EXPECT_EQ(gun.bulletsLeft, 30);  // the five left in the old clip go with it
  EXPECT_EQ(gun.clips, 19);

  gun.Reload();  // full clip
  gun.bulletsLeft = 0;
  gun.clips = 0;
  gun.Reload();  // no spare clip
  EXPECT_FALSE(gun.busy);
  EXPECT_EQ(scene.harness.LoggedCount(LogLevel::Info, "Reload Started"), 1u);

  scene.Hold(3);  // dry without spares: every trigger frame says so
  EXPECT_EQ(scene.harness.LoggedCount(LogLevel::Info, "Empty Gun"), 3u);
}

// The click lasts 1 s, or 60 frames, and both holds with the release between them take 26. The
// first voice is therefore still busy when the second starts, and the number of voices equals the
// number of clicks.
TEST(UniversalGun, a_dry_gun_clicks_once_per_hold) {
  GunScene scene;
  scene.gun->emptySound = SilentClip("Click", 1.0f);
  scene.gun->bulletsLeft = 0;
  scene.gun->clips = 0;
  scene.Hold(20);
  EXPECT_EQ(scene.BusyVoices(), 1);
  scene.Release();
  scene.Hold(5);
  EXPECT_EQ(scene.BusyVoices(), 2);
}

// Holding on frame by frame never lets go of the trigger, so it is the passing of the window
// (fireRate 0.1 + shotTime 0.1) that starts the reload.
TEST(UniversalGun, a_trigger_held_past_the_shot_window_on_an_empty_clip_reloads_at_once) {
  GunScene scene;
  scene.gun->bulletsLeft = 1;
  scene.Hold(1);
  const float lastShot = engine::Time::time();
  while (!scene.gun->busy) scene.Hold(1);
  // Not the held-back reload 0.4 s on: the first trigger frame after the 0.2 s window starts it.
  EXPECT_NEAR(engine::Time::time() - lastShot, scene.gun->fireRate + scene.gun->shotTime, 0.02f);
  EXPECT_EQ(scene.harness.LoggedCount(LogLevel::Info, "Reload Started"), 1u);
}

// The empty check has to accept counts below zero, and the refill sets the clip instead of adding
// to it: -3 becomes 30, not 27.
TEST(UniversalGun, a_clip_at_or_below_zero_reloads_on_the_trigger) {
  GunScene scene;
  scene.gun->bulletsLeft = -3;
  // Waits out the shot window, so the single trigger frame starts the reload at once.
  scene.Release(30);
  scene.Hold(1);
  EXPECT_TRUE(scene.gun->busy);
  scene.Release();
  scene.harness.StepSeconds(2.1f);
  EXPECT_EQ(scene.gun->bulletsLeft, 30);
}

// WeaponChanged has to cancel the pending reload as well as clear busy. A leftover one would
// finish 1 s into the new reload and take a second clip, leaving 18.
TEST(UniversalGun, a_weapon_change_during_a_reload_spends_no_clip) {
  GunScene scene;
  game::UniversalGun& gun = *scene.gun;
  gun.bulletsLeft = 0;
  gun.Reload();
  scene.harness.StepSeconds(1.0f);
  gun.WeaponChanged();
  EXPECT_FALSE(gun.busy);
  gun.Reload();  // the new reload is the only one that counts
  scene.harness.StepSeconds(2.1f);
  EXPECT_EQ(gun.bulletsLeft, 30);
  EXPECT_EQ(gun.clips, 19);
  // Long enough for a stray second completion to show up in the clip count.
  scene.harness.StepSeconds(2.0f);
  EXPECT_EQ(gun.clips, 19);
}

// The checks right after SetActive(false) run without a step, so the cleanup has to happen in the
// deactivation itself and not in a later update.
TEST(UniversalGun, switched_off_it_forgets_the_trigger_the_reload_and_the_shake_and_comes_back_full) {
  GunScene scene;
  game::UniversalGun& gun = *scene.gun;
  engine::GameObject& rig = scene.harness.world().CreateObject("TowerCamera");
  auto& vcam = rig.AddComponent<engine::VirtualCamera>();
  auto& noise = rig.AddComponent<engine::CameraNoise>();
  // The resting amplitude differs from the shake's, so it shows whether the gun puts back what it
  // found.
  noise.amplitudeGain = 0.25f;
  gun.vcam = &vcam;
  gun.noise = &noise;
  // The shake must still be running when the root is hidden.
  gun.shakeDuration = 1.0f;

  scene.Hold(1);
  EXPECT_TRUE(gun.isShaking);
  EXPECT_FLOAT_EQ(noise.amplitudeGain, gun.shakeAmplitude);
  gun.bulletsLeft = 0;
  // A spare clip is needed here, or Reload would refuse and there would be nothing to call off.
  gun.clips = 3;
  gun.Reload();
  ASSERT_TRUE(gun.busy);

  scene.root->SetActive(false);  // the weapon root hidden at the end of an attack
  scene.button->isFiring = false;
  EXPECT_FALSE(gun.busy);
  EXPECT_FALSE(gun.isShaking);
  EXPECT_FLOAT_EQ(noise.amplitudeGain, 0.25f);
  EXPECT_EQ(gun.count, 0);
  EXPECT_FALSE(scene.light->enabled());
  scene.harness.StepSeconds(3.0f);
  EXPECT_EQ(gun.clips, 3);  // the reload was called off, not completed later

  scene.root->SetActive(true);  // handed over at the next attack
  EXPECT_EQ(gun.bulletsLeft, gun.bulletsPerClip);
  // Coming back restores the full stock of 20 clips and not the 3 that were left.
  EXPECT_EQ(gun.clips, 20);
}

// Hiding the button must clear isFiring, because showing it again does not count as a release. The
// 20 frames span about three fireRate periods, so a trigger left down would spend rounds.
TEST(UniversalGun, the_hidden_fire_button_lets_go_of_the_trigger) {
  GunScene scene;
  scene.Hold(1);
  scene.button->gameObject().SetActive(false);
  scene.button->gameObject().SetActive(true);
  EXPECT_FALSE(scene.button->isFiring);
  const int left = scene.gun->bulletsLeft;
  scene.harness.Step(20);
  EXPECT_EQ(scene.gun->bulletsLeft, left);
}

// The same call is made before and after the texture is set, so the texture alone decides whether
// the scope opens.
TEST(UniversalGun, optics_need_a_scope_texture) {
  GunScene scene;
  scene.gun->ShowOptics();
  EXPECT_FALSE(scene.gun->inScope);
  const engine::Texture2D scope(4, 4, "Scope");
  scene.gun->scopeTexture = &scope;
  scene.gun->ShowOptics();
  EXPECT_TRUE(scene.gun->inScope);
  scene.gun->HideOptics();
  EXPECT_FALSE(scene.gun->inScope);
}

}  // namespace
