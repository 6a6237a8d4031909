// Bullets in flight against real Bullet physics: the sweep, impacts by surface, ricochets, damage to
// zombies, pushes, rigid-body bullets and the life and trail timers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/weapons/HitmarkerManager.h"
#include "game/weapons/UniversalBullet.h"
#include "tests/game/weapons/WeaponsFixture.h"
#include "tests/support/VectorExpectations.h"

using engine::LogLevel;
using engine::Vector3;
using game::Spawner;
using game::UniversalBullet;
using testing_support::ExpectNear;
using testing_support::Harness;
using namespace weapons_testing;

namespace {

// Receives what a bullet sends to the object it is on.
struct MessageRecorder : engine::Component {
  // A list rather than a sum, so damage sent twice shows as two entries and cannot pass for one
  // larger hit.
  std::vector<float> damageTaken;
  int playAudio = 0;
  // Handlers are registered in the constructor, so the component listens for both messages as soon
  // as it has been added.
  MessageRecorder() {
    ListenForMessage("TakeDamage", &MessageRecorder::TakeDamage);
    ListenForMessage("PlayAudio", &MessageRecorder::PlayAudio);
  }
  void TakeDamage(float damage) { damageTaken.push_back(damage); }
  void PlayAudio() { ++playAudio; }
};

// Impact, Blood, Hole and Explosion are separate templates with one fixed address each. Each gets
// its own cache, which lets a test tell which effect a hit produced just by counting active copies
// per cache.
const engine::Prefab& Impact() {
  static const engine::Prefab prefab = MakeTemplate("Impact");
  return prefab;
}
const engine::Prefab& Blood() {
  static const engine::Prefab prefab = MakeTemplate("Blood");
  return prefab;
}
const engine::Prefab& Hole() {
  static const engine::Prefab prefab = MakeTemplate("Hole");
  return prefab;
}
const engine::Prefab& Explosion() {
  static const engine::Prefab prefab = MakeTemplate("Explosion");
  return prefab;
}

// The bullet template of these tests; `setup` tunes it before it wakes.
engine::Prefab BulletTemplate(std::function<void(engine::GameObject&, UniversalBullet&)> setup = {}) {
  // The lambda keeps its own copy of setup, so building copies does not depend on the parameter
  // still being alive.
  return MakeTemplate("Bullet", [setup](engine::GameObject& copy) {
    auto& bullet = copy.AddComponent<UniversalBullet>();
    bullet.bulletMetalImpact = {&Impact()};
    bullet.bulletMetalHole = {&Hole()};
    bullet.bulletFleshImpact = {&Blood()};
    copy.AddComponent<MessageRecorder>();
    // Runs last, so a test can override the default effects set above.
    if (setup) setup(copy, bullet);
  });
}

// The order of this list fixes the cache indices: the bullet is 0 and the effects follow as
// kImpacts to kExplosions. Reordering it without changing those constants would make the tests
// count the wrong effect.
Spawner& AddEffectCaches(Harness& harness, const engine::Prefab& bullet, int bullets = 4) {
  return AddSpawner(harness, {{&bullet, bullets}, {&Impact(), 8}, {&Blood(), 8}, {&Hole(), 8}, {&Explosion(), 4}});
}

engine::GameObject& AddBox(Harness& harness, const char* name, const Vector3& position, const Vector3& size) {
  engine::GameObject& box = harness.world().CreateObject(name);
  box.transform().SetPosition(position);
  box.AddComponent<engine::BoxCollider>().SetSize(size);
  return box;
}

// A wall 5 cm thick whose near face is at z = -9.975.
engine::GameObject& AddThinWall(Harness& harness) { return AddBox(harness, "Wall", {0, 0, -10}, {4, 4, 0.05f}); }

// A long thin wall whose near face is at z = -9.975, for shots along it.
engine::GameObject& AddLongWall(Harness& harness) { return AddBox(harness, "Wall", {0, 0, -10}, {40, 4, 0.05f}); }

// Takes a bullet from the cache, turned so that its forward axis points along direction, which
// need not be a unit vector for the tests that pass one ready made. The template must carry a
// UniversalBullet, as the component is dereferenced unchecked.
UniversalBullet& Fire(const engine::Prefab& bullet, const Vector3& from, const Vector3& direction) {
  return *Spawner::Spawn(bullet, from, engine::LookRotation(direction)).GetComponent<UniversalBullet>();
}

// Finds the one handed-out copy in a cache and returns null when there is none, so callers assert
// before using it. A second active copy fails the test but does not stop it, and the later copy is
// then returned. Empty slots, left by copies destroyed with their parent, are skipped.
engine::GameObject* OnlyActive(const Spawner& spawner, size_t cache) {
  engine::GameObject* found = nullptr;
  for (const auto& copy : spawner.caches[cache].objects) {
    if (!copy || !copy->activeInHierarchy()) continue;
    EXPECT_EQ(found, nullptr) << "more than one copy of cache " << cache << " handed out";
    found = copy.get();
  }
  return found;
}

// Positions in the list that AddEffectCaches passes on; index 0 is the bullet itself.
constexpr size_t kImpacts = 1, kBlood = 2, kHoles = 3, kExplosions = 4;

}  // namespace

TEST(UniversalBullet, a_fast_bullet_stops_at_a_thin_wall_and_leaves_impact_hole_explosion_and_sound_there) {
  Harness harness;
  // 500 silent samples at 1000 a second make a clip of 0.5 s.
  const engine::AudioClipPtr ping = engine::AudioClip::Create("Ping", std::vector<float>(500, 0.0f), 1000);
  const engine::Prefab bullet = BulletTemplate([&](engine::GameObject&, UniversalBullet& b) {
    b.explosion = &Explosion();
    b.bulletMetalSound = {ping};
    b.audioMinDistance = 2.0f;
  });
  Spawner& spawner = AddEffectCaches(harness, bullet);
  engine::GameObject& wall = AddThinWall(harness);

  harness.QueueRandom({0, 0, 0, 0.95});                               // impact, hole, sound, pitch
  UniversalBullet& shot = Fire(bullet, {0, 0, 0}, engine::kForward);  // 500 m/s: 8.3 m a frame
  // The bullet is at 8.3 m after one frame and would be at 16.7 m after two. The 5 cm wall at 10 m
  // lies between these positions, so only sweeping the path between frames can find it.
  harness.Step(3);

  EXPECT_TRUE(shot.hasHit);
  EXPECT_FALSE(shot.gameObject().activeSelf());
  EXPECT_FALSE(spawner.IsHandedOut(shot.gameObject()));

  engine::GameObject* impact = OnlyActive(spawner, kImpacts);
  ASSERT_NE(impact, nullptr);
  ExpectNear(impact->transform().position(), {0, 0, -9.975f}, 1e-3f);
  ExpectNear(impact->transform().up(), {0, 0, 1}, 1e-4f);  // turned onto the wall's normal

  engine::GameObject* hole = OnlyActive(spawner, kHoles);
  ASSERT_NE(hole, nullptr);
  // Parented to what was hit, so the hole moves with the surface.
  EXPECT_EQ(hole->transform().parent(), &wall.transform());
  ExpectNear(hole->transform().position(), {0, 0, -9.975f}, 1e-3f);

  engine::GameObject* explosion = OnlyActive(spawner, kExplosions);
  ASSERT_NE(explosion, nullptr);
  // Half a metre off the wall along its normal: -9.975 + 0.5 = -9.475.
  ExpectNear(explosion->transform().position(), {0, 0, -9.475f}, 1e-3f);

  engine::GameObject* sound = harness.world().Find("One shot audio");
  ASSERT_NE(sound, nullptr);
  ExpectNear(sound->transform().position(), {0, 0, -9.975f}, 1e-3f);
  const auto* source = sound->GetComponent<engine::AudioSource>();
  EXPECT_FLOAT_EQ(source->pitch, 0.95f);
  EXPECT_FLOAT_EQ(source->minDistance, 2.0f);
  EXPECT_TRUE(source->isPlaying());
  // At pitch 0.95 the clip lasts 0.5 / 0.95 = 0.53 s, so 0.6 s is enough for the sound object to
  // have removed itself.
  harness.StepSeconds(0.6f);  // 0.5 s of clip at pitch 0.95
  EXPECT_EQ(harness.world().Find("One shot audio"), nullptr);
}

TEST(UniversalBullet, ricochets_need_a_grazing_hard_surface_a_lucky_draw_and_fewer_than_four_before) {
  // One shot for each condition of a ricochet, with one condition failing in each losing row.
  // drawsLeft shows how far the decision got: a lucky shot uses both the ricochet and the damping
  // draw, an unlucky one leaves the damping draw, and a shot refused for its angle, surface or
  // count leaves both, because those checks come before any draw.
  struct Case {
    const char* name;
    Vector3 direction;
    const char* wallTag;
    double ricochetDraw;
    int ricochetsBefore;
    bool ricochets;
    size_t drawsLeft;  // of the queued ricochet and damping draws
  };
  // 70 degrees off the wall's reversed normal. A ricochet keeps only a fifth of the speed away from
  // the wall (the world z part), so restarting from behind the wall would meet it again.
  const Vector3 grazing = glm::normalize(Vector3{std::cos(glm::radians(20.0f)), 0, -std::sin(glm::radians(20.0f))});
  const Case cases[] = {
      {"grazing, lucky", grazing, "Untagged", 0.2, 0, true, 0},
      {"grazing, unlucky", grazing, "Untagged", 0.7, 0, false, 1},
      {"grazing, fourth ricochet done", grazing, "Untagged", 0.2, 4, false, 2},
      {"head-on", engine::kForward, "Untagged", 0.2, 0, false, 2},
      {"grazing flesh", grazing, "Flesh", 0.2, 0, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness harness;
    // 60 m/s is 1 m a frame. The grazing shot closes on the wall by sin 20° = 0.34 m a frame, so
    // it covers the gap of 0.975 m in its third frame, well within the six stepped below.
    const engine::Prefab bullet = BulletTemplate([](engine::GameObject&, UniversalBullet& b) { b.speed = 60.0f; });
    Spawner& spawner = AddEffectCaches(harness, bullet);
    // A grazing shot drifts 0.975 / tan 20° = 2.7 m sideways before it meets the wall. That is
    // past the 2 m half-width of the thin wall, hence the long one.
    AddLongWall(harness).SetTag(c.wallTag);

    UniversalBullet& shot = Fire(bullet, {0, 0, -9}, c.direction);
    // Set on the copy after it is handed out and before the first frame, so the hit finds this
    // count.
    shot.ricochetCounter = c.ricochetsBefore;
    // Flesh takes blood and no hole, so one draw fewer comes before the ricochet's, and the queue
    // must be shorter by one to stay aligned.
    const bool flesh = std::string_view(c.wallTag) == "Flesh";
    if (flesh)
      harness.QueueRandom({0, c.ricochetDraw, 0.2});  // blood, then what a ricochet would draw
    else
      harness.QueueRandom({0, 0, c.ricochetDraw, 0.2});  // impact, hole, ricochet, z damping
    // Copied before stepping, because a ricochet overwrites the bullet's velocity.
    const Vector3 before = shot.velocity;
    harness.Step(6);

    EXPECT_EQ(harness.engine().random().queuedCount(), c.drawsLeft);
    EXPECT_EQ(ActiveCopies(spawner, flesh ? kBlood : kImpacts), 1);
    EXPECT_EQ(ActiveCopies(spawner, kHoles), flesh ? 0 : 1);
    EXPECT_EQ(shot.gameObject().activeSelf(), c.ricochets);
    const auto* recorder = shot.gameObject().GetComponent<MessageRecorder>();
    if (c.ricochets) {
      EXPECT_EQ(shot.ricochetCounter, 1);
      // One ricochet halves the damage, from 20 to 10.
      EXPECT_FLOAT_EQ(shot.damage, 10.0f);
      EXPECT_EQ(recorder->playAudio, 1);
      // Speed along the wall is kept; the part into it is reversed and scaled by the drawn 0.2,
      // here from about -20.5 to +4.1 m/s.
      ExpectNear(shot.velocity, {before.x, before.y, -before.z * 0.2f}, 1e-2f);
      // Off the surface and away: no second hit on the same wall.
      harness.Step(30);
      EXPECT_EQ(ActiveCopies(spawner, kImpacts), 1);
      EXPECT_TRUE(shot.gameObject().activeSelf());
      // Greater z is the side the shot came from, so the bullet has not slipped through the wall.
      EXPECT_GT(shot.transform().position().z, -9.975f);
      // Back in the cache and out again, the bullet has its full damage.
      Spawner::Destroy(shot.gameObject());
      EXPECT_FLOAT_EQ(Fire(bullet, {0, 0, -9}, grazing).damage, 20.0f);
    } else {
      EXPECT_TRUE(shot.hasHit);
      EXPECT_EQ(recorder->playAudio, 0);
    }
  }
}

TEST(UniversalBullet, a_hit_on_a_zombie_sends_its_damage_once_flashes_the_marker_and_leaves_blood_facing_the_shot) {
  // The layouts vary where the tag, the rigid body and the receivers sit. Together they show that
  // damage goes to the nearest receiver from the object hit upwards, and that a zombie without one
  // is still a zombie hit.
  enum Layout { TaggedRootBodyWithChildCollider, TaggedChildUnderReceivingRoot, ReceiversOnChildAndRoot, NoReceiver };
  for (Layout layout :
       {TaggedRootBodyWithChildCollider, TaggedChildUnderReceivingRoot, ReceiversOnChildAndRoot, NoReceiver}) {
    SCOPED_TRACE(static_cast<int>(layout));
    Harness harness;
    const engine::Prefab bullet = BulletTemplate();
    Spawner& spawner = AddEffectCaches(harness, bullet);
    engine::GameObject& canvas = harness.world().CreateObject("Hitmarker");
    auto& marker = canvas.AddComponent<game::HitmarkerManager>();
    marker.hitmarkerImage = &canvas.AddComponent<engine::ui::Image>();

    engine::GameObject& zombie = harness.world().CreateObject("Zombie");
    zombie.transform().SetPosition({0, 0, -10});
    engine::GameObject& chest = harness.world().CreateObject("Chest", &zombie.transform());
    chest.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    MessageRecorder* rootReceiver = layout == NoReceiver ? nullptr : &zombie.AddComponent<MessageRecorder>();
    MessageRecorder* chestReceiver = nullptr;
    if (layout == TaggedRootBodyWithChildCollider) {
      zombie.SetTag("Zombie");
      // The body on the root makes the chest's collider part of it, so the hit must find the tag
      // on the root although the collider's own object has none.
      zombie.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    } else {
      chest.SetTag("Zombie");
    }
    if (layout == ReceiversOnChildAndRoot) chestReceiver = &chest.AddComponent<MessageRecorder>();
    harness.Step();  // the hit marker starts

    // The slight tilt separates the direction of the shot from the surface normal: they differ by
    // 0.01, ten times the tolerance used for the blood. Over 9.75 m it shifts the shot by only 0.1
    // m, still inside the chest's half-width of 0.25 m.
    const Vector3 direction = glm::normalize(Vector3{0.01f, 0, -1});
    Fire(bullet, {0, 0, 0}, direction);
    harness.Step(3);

    const std::vector<float> once{20.0f};
    if (layout == ReceiversOnChildAndRoot) {
      EXPECT_EQ(chestReceiver->damageTaken, once);
      // The message stops at the chest; passing it on to the root as well would count one hit
      // twice.
      EXPECT_TRUE(rootReceiver->damageTaken.empty());
    } else if (rootReceiver != nullptr) {
      EXPECT_EQ(rootReceiver->damageTaken, once);
    }
    // Expected in all four layouts, including the one without a receiver: the marker follows the
    // Zombie tag, not the delivery of damage.
    EXPECT_TRUE(harness.Logged(LogLevel::Info, "Showing Hitmarker"));
    EXPECT_EQ(ActiveCopies(spawner, kHoles), 0);
    EXPECT_EQ(ActiveCopies(spawner, kImpacts), 0);
    engine::GameObject* blood = OnlyActive(spawner, kBlood);
    ASSERT_NE(blood, nullptr);
    ExpectNear(blood->transform().forward(), direction, 1e-3f);
    EXPECT_EQ(ActiveCopies(spawner, 0), 0);  // the bullet is back
  }
}

TEST(UniversalBullet, a_flesh_hit_that_is_no_zombie_sends_no_damage_and_shows_no_marker) {
  Harness harness;
  const engine::Prefab bullet = BulletTemplate();
  Spawner& spawner = AddEffectCaches(harness, bullet);
  engine::GameObject& survivor = AddThinWall(harness);
  survivor.SetTag("Flesh");
  // The survivor could take the message, so an empty list means that none was sent.
  auto& receiver = survivor.AddComponent<MessageRecorder>();
  Fire(bullet, {0, 0, 0}, engine::kForward);
  harness.Step(3);
  EXPECT_TRUE(receiver.damageTaken.empty());
  EXPECT_FALSE(harness.Logged(LogLevel::Info, "Showing Hitmarker"));
  EXPECT_EQ(ActiveCopies(spawner, kBlood), 1);
}

TEST(UniversalBullet, a_hit_pushes_a_rigid_body_along_the_shot_unless_force_and_damage_are_off) {
  for (bool applyForceAndDamage : {true, false}) {
    SCOPED_TRACE(applyForceAndDamage);
    Harness harness;
    const engine::Prefab bullet = BulletTemplate([&](engine::GameObject&, UniversalBullet& b) {
      b.applyForceAndDamage = applyForceAndDamage;
      b.impactForce = 6.0f;
    });
    AddEffectCaches(harness, bullet);
    engine::GameObject& crate = AddBox(harness, "Crate", {0, 0, -10}, {1, 1, 1});
    auto& body = crate.AddComponent<engine::Rigidbody>();
    // Without gravity, the impact is the one thing that can change the crate's velocity.
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    UniversalBullet& shot = Fire(bullet, {0, 0, 0}, engine::kForward);
    harness.Step(3);
    // Checked in both rounds, so a crate at rest in the second means a hit without a push and not
    // a miss.
    EXPECT_TRUE(shot.hasHit);
    // An impulse of 6 on a mass of 2 gives 6 / 2 = 3 m/s along the shot.
    ExpectNear(body.velocity(), applyForceAndDamage ? Vector3{0, 0, -3} : Vector3{0, 0, 0}, 1e-2f);
  }
}

TEST(UniversalBullet, a_bullet_carried_by_its_rigid_body_sweeps_in_the_physics_step) {
  Harness harness;
  const engine::Prefab bullet = BulletTemplate(
      [](engine::GameObject& copy, UniversalBullet&) { copy.AddComponent<engine::Rigidbody>().SetUseGravity(false); });
  Spawner& spawner = AddEffectCaches(harness, bullet);
  engine::GameObject& wall = AddThinWall(harness);
  UniversalBullet& shot = Fire(bullet, {0, 0, 0}, engine::kForward);
  // The template adds a Rigidbody but does not assign rb, so the bullet must have found the body
  // itself.
  ASSERT_NE(shot.rb, nullptr);
  shot.rb->SetVelocity({0, 0, -100});  // as the gun does: 2 m a physics step

  harness.Step();
  // The frame moved nothing by the bullet's own speed: only its body carries it.
  EXPECT_GT(shot.transform().position().z, -5.0f);
  // Eleven frames in all are 0.18 s, about 18 m at 100 m/s, so the wall at 10 m is reached with
  // room to spare.
  harness.Step(10);
  EXPECT_TRUE(shot.hasHit);
  engine::GameObject* hole = OnlyActive(spawner, kHoles);
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->transform().parent(), &wall.transform());
  ExpectNear(hole->transform().position(), {0, 0, -9.975f}, 1e-3f);
}

TEST(UniversalBullet, its_trail_stops_after_emit_time_it_returns_after_its_life_and_switching_off_cancels_both) {
  const engine::Prefab bullet = BulletTemplate([](engine::GameObject& copy, UniversalBullet& b) {
    // At 1 m/s and with nothing in its way, the bullet can end only through its timers.
    b.speed = 1.0f;
    b.life = 0.5f;
    b.emitTime = 0.25f;
    engine::GameObject& trail = copy.world().CreateObject("Trail", &copy.transform());
    auto& particles = trail.AddComponent<engine::ParticleSystem>();
    // A looping trail does not run out by itself, so when it stops, emitTime has stopped it.
    particles.looping = true;
    particles.emissionRate = 60.0f;
  });
  enum Interruption { None, ReturnedAndReissued, ComponentSwitchedOff };
  for (Interruption interruption : {None, ReturnedAndReissued, ComponentSwitchedOff}) {
    SCOPED_TRACE(static_cast<int>(interruption));
    Harness harness;
    // A cache of one forces the reissue to hand out the very same copy, so timers left over from
    // its first flight would show.
    AddSpawner(harness, {{&bullet, 1}});
    UniversalBullet& shot = Fire(bullet, {0, 0, 0}, engine::kForward);
    ASSERT_NE(shot.emitter, nullptr);
    harness.StepSeconds(0.1f);
    if (interruption == ReturnedAndReissued) {
      Spawner::Destroy(shot.gameObject());
      harness.StepSeconds(0.1f);
      Fire(bullet, {0, 0, 0}, engine::kForward);  // the same copy: timers from now, 0.2 s in
    } else if (interruption == ComponentSwitchedOff) {
      // Only the component is switched off; the object stays active, so neither timer may fire any
      // more and the bullet is not returned.
      shot.SetEnabled(false);
      harness.StepSeconds(0.1f);
    } else {
      harness.StepSeconds(0.1f);
    }
    harness.StepSeconds(0.15f);  // 0.35 s after the first shot
    // Uninterrupted, 0.35 s is past the emitTime of 0.25 s. The reissued bullet is only 0.15 s
    // into its second flight and must still emit; a timer surviving from the first would have
    // stopped it.
    EXPECT_EQ(shot.emitter->isPlaying(), interruption != None);
    EXPECT_TRUE(shot.gameObject().activeSelf());
    harness.StepSeconds(0.25f);  // 0.6 s
    // At 0.6 s the uninterrupted bullet has outlived its 0.5 s, while the reissued one has flown
    // for 0.4 s.
    EXPECT_EQ(shot.gameObject().activeSelf(), interruption != None);
    if (interruption == ReturnedAndReissued) {
      harness.StepSeconds(0.15f);  // 0.75 s: the reissued bullet's own life is over
      EXPECT_FALSE(shot.gameObject().activeSelf());
    }
  }
}
