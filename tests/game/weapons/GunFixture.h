#pragma once
// A tower player with the gun, for the gun tests: a root with a character controller (or a rigid
// body), the gun as its muzzle with a flash light, a muzzle sprite, a particle effect and a case
// port, the object cache with the bullet and case templates, and a main camera as the listener.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/GunFireUI.h"
#include "game/weapons/UniversalGun.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace weapons_testing {

inline engine::AudioClipPtr SilentClip(const char* name, float seconds) {
  return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000.0f)), 1000);
}

// A bullet carried by a rigid body that does not fall, so its velocity stays as the gun set it.
inline const engine::Prefab& BodyBullet() {
  static const engine::Prefab prefab = MakeTemplate("BodyBullet", [](engine::GameObject& copy) {
    copy.AddComponent<engine::SphereCollider>().SetRadius(0.01f);
    copy.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  });
  return prefab;
}

inline const engine::Prefab& SpentCase() {
  static const engine::Prefab prefab = MakeTemplate("Case", [](engine::GameObject& copy) {
    copy.AddComponent<engine::BoxCollider>().SetSize({0.01f, 0.03f, 0.01f});
    copy.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  });
  return prefab;
}

struct GunOptions {
  const engine::Prefab* bullet = &BodyBullet();
  bool rigidRoot = false;  // the root carries a rigid body instead of a character controller
  game::BurstMode mode = game::BurstMode::Auto;
};

struct GunScene {
  testing_support::Harness harness;
  engine::GameObject* root = nullptr;
  game::UniversalGun* gun = nullptr;
  game::GunFireUI* button = nullptr;
  engine::Light* light = nullptr;
  engine::MeshRenderer* flash = nullptr;
  engine::ParticleSystem* smoke = nullptr;
  engine::Transform* casePort = nullptr;
  engine::Camera* camera = nullptr;
  game::Spawner* spawner = nullptr;

  explicit GunScene(const GunOptions& options = {}) {
    spawner = &AddSpawner(harness, {{options.bullet, 10}, {&SpentCase(), 4}});
    engine::World& world = harness.world();
    world.BeginBuild();
    root = &world.CreateObject("TowerPlayer");
    if (options.rigidRoot) {
      root->AddComponent<engine::BoxCollider>();
      root->AddComponent<engine::Rigidbody>().SetUseGravity(false);
    } else {
      root->AddComponent<engine::CharacterController>();
    }
    engine::GameObject& muzzle = world.CreateObject("Gun", &root->transform());
    muzzle.transform().SetLocalPosition({0.2f, 1.5f, -0.8f});
    muzzle.transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    muzzle.AddComponent<engine::AudioSource>().playOnAwake = false;
    gun = &muzzle.AddComponent<game::UniversalGun>();
    gun->bullet = {options.bullet};
    gun->burstMode = options.mode;
    gun->emptyHull = &SpentCase();
    light = &world.CreateObject("Flash", &muzzle.transform()).AddComponent<engine::Light>();
    gun->lightFlash = light;
    flash = &world.CreateObject("Sprite", &muzzle.transform())
                 .AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>("MuzzleFlash"));
    gun->muzzleFlash = flash;
    engine::GameObject& effect = world.CreateObject("Smoke", &muzzle.transform());
    smoke = &effect.AddComponent<engine::ParticleSystem>();
    smoke->emissionRate = 100.0f;
    gun->particleEffect = &effect;
    casePort = &world.CreateObject("CasePort", &muzzle.transform()).transform();
    gun->throwPos = casePort;
    button = &world.CreateObject("FireButton").AddComponent<game::GunFireUI>();
    button->gun = gun;
    engine::GameObject& eye = world.CreateObject("Camera");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<engine::Camera>();
    world.EndBuild();
    harness.Step();
  }

  void Hold(int frames) {
    button->isFiring = true;
    harness.Step(frames);
  }
  void Release(int frames = 1) {
    button->isFiring = false;
    harness.Step(frames);
  }
  // Holds the trigger for `frames` frames; the frames (counted from 0) in which a shot was released.
  std::vector<int> ShotFramesWhileHolding(int frames) {
    std::vector<int> shots;
    button->isFiring = true;
    for (int frame = 0; frame < frames; ++frame) {
      const int before = gun->bulletsLeft;
      harness.Step();
      if (gun->bulletsLeft < before) shots.push_back(frame);
    }
    return shots;
  }
  int BusyVoices() { return harness.engine().GetOrAddSystem<engine::AudioSystem>().voices().busyCount(); }
};

}  // namespace weapons_testing
