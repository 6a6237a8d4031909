// The intros' moving and fixed views: the helicopter flying in along the road towards the booth, and
// the shooting intro's zombies on the road with the wide view of them and the close one on the two
// the soldiers shoot.

#include <glm/glm.hpp>

#include "content/defence/ZombieTemplates.h"
#include "content/intro/IntroParts.h"
#include "engine/camera/CameraTrack.h"
#include "engine/camera/TrackCarrier.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/defence/CutsceneZombieController.h"

namespace content::intro {

namespace {

using engine::Vector3;

// The flight: in low over the infected road, slowing its descent as it nears the checkpoint, and
// ending above the road just short of the gate, looking down at the booth and the soldiers in front
// of it. It lasts about as long as the logo, the black and the first four briefing clips.
const std::vector<Vector3> kFlightPath{
    {9.0f, 16.0f, -46.0f}, {6.0f, 12.0f, -32.0f}, {3.5f, 8.0f, -20.0f}, {2.0f, 5.5f, -12.0f}, {1.2f, 4.2f, -8.5f}};
constexpr float kFlightSpeed = 1.9f;  // metres per second
constexpr float kFlightFieldOfView = 55.0f;

// The shooting intro: zombies shambling up the road towards the barrier.
constexpr Vector3 kDyingZombies[] = {{-0.8f, 0.0f, -19.0f}, {1.1f, 0.0f, -20.2f}};
constexpr Vector3 kOtherZombies[] = {{-2.4f, 0.0f, -23.0f}, {2.6f, 0.0f, -24.5f}, {0.3f, 0.0f, -26.0f}};
constexpr Vector3 kWideViewPosition{4.5f, 6.5f, -9.0f};
constexpr Vector3 kWideViewTarget{0.0f, 1.0f, -22.0f};
constexpr Vector3 kCloseViewPosition{1.8f, 1.7f, -15.2f};
constexpr Vector3 kCloseViewTarget{0.1f, 1.2f, -19.6f};
constexpr float kCutsceneFieldOfView = 50.0f;

engine::GameObject& AddView(engine::World& world, engine::Transform* parent, const char* name, const Vector3& at,
                            const Vector3& lookAt, float fieldOfView) {
  engine::GameObject& view = world.CreateObject(name, parent);
  view.transform().SetPositionAndRotation(at, engine::LookRotation(glm::normalize(lookAt - at)));
  view.AddComponent<engine::VirtualCamera>().lens.fieldOfView = fieldOfView;
  view.SetActive(false);
  return view;
}

engine::GameObject& AddCutsceneZombie(engine::World& world, engine::Transform* parent, const Vector3& at) {
  // Towards the barrier and the checkpoint behind it.
  const engine::Quaternion facing = engine::LookRotation({0.0f, 0.0f, 1.0f});
  return world.Instantiate(CutsceneZombiePrefab(), at, facing, parent);
}

}  // namespace

void BuildIntroFlight(engine::World& world, engine::Transform* parent, IntroContent& out) {
  engine::GameObject& trackObject = world.CreateObject("HeliTrack", parent);
  auto& track = trackObject.AddComponent<engine::CameraTrack>();
  track.SetWaypoints(kFlightPath);
  out.heliTrack = &trackObject;

  engine::GameObject& cart = world.CreateObject("HeliDollyCart", parent);
  auto& carrier = cart.AddComponent<engine::TrackCarrier>();
  carrier.track = &track;
  carrier.speed = kFlightSpeed;
  cart.transform().SetPositionAndRotation(track.EvaluatePosition(0.0f),
                                          engine::LookRotation(track.EvaluateTangent(0.0f)));
  cart.AddComponent<engine::VirtualCamera>().lens.fieldOfView = kFlightFieldOfView;
  cart.SetActive(false);
  out.HeliDollyCart = &cart;
}

void BuildShootingCutscene(engine::World& world, engine::Transform* parent, IntroContent& out) {
  for (const Vector3& at : kDyingZombies) {
    engine::GameObject& zombie = AddCutsceneZombie(world, parent, at);
    out.CutSceneZombies.push_back(&zombie);
    out.DyingZombie.push_back(zombie.GetComponent<game::CutsceneZombieController>());
  }
  for (const Vector3& at : kOtherZombies) out.CutSceneZombies.push_back(&AddCutsceneZombie(world, parent, at));
  for (engine::GameObject* zombie : out.CutSceneZombies) zombie->SetActive(false);

  out.ZombieCutSceneCam = {
      &AddView(world, parent, "ZombieCutSceneCam0", kWideViewPosition, kWideViewTarget, kCutsceneFieldOfView),
      &AddView(world, parent, "ZombieCutSceneCam1", kCloseViewPosition, kCloseViewTarget, kCutsceneFieldOfView),
  };
}

}  // namespace content::intro
