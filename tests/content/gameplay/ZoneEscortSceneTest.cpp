// The zone escort as the gameplay scene wires it: each zone's survivor walks its path through its
// door and back into the pool, the escorts walk out and home, and a liquidation is heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Scenes.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/economy/DoorController.h"
#include "game/economy/NPCCalls.h"
#include "game/economy/QuarantineSystem.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCPool.h"
#include "game/survivors/NPCQueueManager.h"
#include "tests/game/economy/EscortFixture.h"
#include "tests/support/Harness.h"

using engine::GameObject;
using engine::LogLevel;
using game::DestinationZone;
using testing_support::AcrossTheGround;
using testing_support::Harness;
using testing_support::InPool;
using testing_support::StepUntil;

namespace {

// Matches the whole object name and returns the first such door, or nullptr when there is none, so
// callers check the result before using it.
game::DoorController* DoorNamed(const engine::World& world, const std::string& name) {
  std::vector<game::DoorController*> doors;
  world.FindObjectsOfType(doors);
  const auto found = std::find_if(doors.begin(), doors.end(),
                                  [&](const game::DoorController* door) { return door->gameObject().name() == name; });
  return found == doors.end() ? nullptr : *found;
}

struct Zone {
  DestinationZone zone;
  const char* door;
  const char* escort;  // nullptr: no escort
};

}  // namespace

TEST(ZoneEscortScene, each_zone_takes_its_survivor_through_its_door_into_the_pool_and_the_escorts_come_home) {
  Harness harness;
  content::RegisterScenes(harness.engine().scenes());
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
  // Gives the pools and the line time to fill; the count of three asserted below depends on it.
  harness.StepSeconds(0.2f);
  engine::World& world = harness.world();
  // The escorts alone: the run controller's start sequence stays out of their way.
  world.FindObjectOfType<game::GameManager>()->StopAllSequences();
  auto* system = world.FindObjectOfType<game::QuarantineSystem>();
  auto* calls = world.FindObjectOfType<game::NPCCalls>();
  ASSERT_NE(system, nullptr);
  ASSERT_NE(calls, nullptr);
  system->gameManager->StopAllSequences();  // the test sends the survivors by hand: no intro plays
  game::NPCQueueManager& queue = *system->npcQueueManager;
  ASSERT_EQ(queue.currentQueue.size(), 3u);

  // One survivor of the line for each zone, so the third decision also uses up the wave, which the
  // WaveCompleted check after the loop relies on.
  for (const Zone& zone : {Zone{DestinationZone::Quarantine, "Door_Quarantine", "QuarantineEscort"},
                           Zone{DestinationZone::Liquidation, "Door_Liquidation", "LiquidationEscort"},
                           Zone{DestinationZone::Safe, "Door_SafeZone", nullptr}}) {
    SCOPED_TRACE(zone.door);
    // The next survivor has to walk up before the call can work. The wait is bounded, so a stuck
    // survivor fails the test instead of hanging it.
    ASSERT_TRUE(StepUntil(
        harness, [&] { return queue.IsNPCReadyForCall(); }, 30.0f));
    calls->OnCallButtonPressed();
    // Kept for the whole pass, because the last wait looks for this same survivor in the pool,
    // after the checkpoint has moved on.
    GameObject* npc = queue.currentAtCheckpoint;
    ASSERT_NE(npc, nullptr);
    ASSERT_TRUE(StepUntil(
        harness, [&] { return queue.IsNPCAtCheckpoint(); }, 30.0f));
    game::DoorController* door = DoorNamed(world, zone.door);
    ASSERT_NE(door, nullptr);
    GameObject* escort = zone.escort ? world.Find(zone.escort) : nullptr;
    // Read before the survivor is sent, while the escort still stands at its post; both distance
    // checks below measure from here.
    const engine::Vector3 home = escort ? escort->transform().position() : engine::Vector3{0.0f};

    system->SendNPCToZone(zone.zone);
    // Checked before any further step: the escort is taken at the moment of sending, and a zone
    // without one must not mark it busy.
    EXPECT_EQ(system->escortBusy, escort != nullptr);
    bool doorOpened = false;
    float escortFarthest = 0.0f;
    bool flashed = false;
    // The open door and the muzzle flash are passing states that may be over when the wait ends,
    // so they are gathered with |= on the way, as is the escort's greatest distance. The wait
    // needs both conditions, since a survivor can be back in the pool while the escort is still
    // walking home.
    ASSERT_TRUE(StepUntil(
        harness,
        [&] {
          doorOpened |= door->isOpen;
          flashed |= system->gameManager->muzzleFlashLight->enabled();
          if (escort) escortFarthest = std::max(escortFarthest, AcrossTheGround(escort->transform().position(), home));
          return InPool(*system->npcPool, *npc) && !system->escortBusy;
        },
        60.0f));
    EXPECT_TRUE(doorOpened);
    // Compared both ways: the flash has to appear for Liquidation and must stay dark for the other
    // two zones.
    EXPECT_EQ(flashed, zone.zone == DestinationZone::Liquidation);
    if (escort) {
      // The far distance shows that the escort really left, without which the homecoming check
      // below would pass for one that never moved.
      EXPECT_GT(escortFarthest, 5.0f);  // into the zone, past its door
      EXPECT_LT(AcrossTheGround(escort->transform().position(), home), 0.05f);
    }
  }
  EXPECT_TRUE(system->gameManager->WaveCompleted);
  const auto& lines = engine::LogCapture::Lines();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
    return line.level != LogLevel::Info;
  })) << "the escort logged a warning or an error";
}

TEST(ZoneEscortScene, each_zone_view_shows_its_door_and_the_walk_up_to_it) {
  Harness harness;
  content::RegisterScenes(harness.engine().scenes());
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
  harness.Step();
  engine::World& world = harness.world();
  auto* system = world.FindObjectOfType<game::QuarantineSystem>();
  ASSERT_NE(system, nullptr);
  // Ties a zone's virtual camera to the door and the path it should show. The path is a pointer
  // into the QuarantineSystem of the loaded scene, so it is valid only while that scene lives.
  struct View {
    const char* camera;
    const char* door;
    const game::QuarantineSystem::Path* path;
  };
  for (const View& view : {View{"QuarantineCam", "Door_Quarantine", &system->quarantineWaypoints},
                           View{"LiquidationCam", "Door_Liquidation", &system->liquidationWaypoints},
                           View{"SafeZoneCam", "Door_SafeZone", &system->safeWaypoints}}) {
    SCOPED_TRACE(view.camera);
    // Find skips switched-off objects, so nullptr means the view is off. It holds in later passes
    // too, because each pass switches off only the view it turned on.
    ASSERT_EQ(world.Find(view.camera), nullptr) << "a zone view is on before a decision";
    GameObject* door = world.Find(view.door);
    ASSERT_NE(door, nullptr);
    // Switched-off objects are not found by name: the scene root holds the views.
    std::vector<engine::VirtualCamera*> views;
    world.FindObjectsOfType(views, true);
    const auto found = std::find_if(views.begin(), views.end(), [&](const engine::VirtualCamera* camera) {
      return camera->gameObject().name() == view.camera;
    });
    ASSERT_NE(found, views.end());
    (*found)->gameObject().SetActive(true);
    // The main camera takes over the virtual camera's place during a step; without it the checks
    // below would measure the previous view.
    harness.Step();

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(glm::distance(camera->transform().position(), (*found)->transform().position()), 0.01f);
    const engine::Vector3 eye = camera->transform().position();
    const engine::Vector3 doorway = door->transform().position() + engine::Vector3{0, 1.0f, 0};
    // The path's second waypoint, raised to about chest height so that the ray further down does
    // not run into the ground.
    const engine::Vector3 beforeDoor = (*view.path)[1]->position() + engine::Vector3{0, 1.2f, 0};
    for (const engine::Vector3& point : {doorway, beforeDoor}) {
      const engine::Vector3 screen = camera->WorldToScreenPoint(point);
      // Depth comes first, because a point behind the camera can still project to coordinates
      // inside the screen.
      EXPECT_GT(screen.z, camera->nearClipPlane);
      // Both points must lie in the middle 80 percent of each axis; on a screen 1280 wide that is
      // x between 128 and 1152.
      EXPECT_GT(screen.x, 0.1f * static_cast<float>(engine::Screen::width()));
      EXPECT_LT(screen.x, 0.9f * static_cast<float>(engine::Screen::width()));
      EXPECT_GT(screen.y, 0.1f * static_cast<float>(engine::Screen::height()));
      EXPECT_LT(screen.y, 0.9f * static_cast<float>(engine::Screen::height()));
    }
    // The direction is normalized and the length is the exact distance to the point, so only
    // solids between the eye and the walk count, not those behind it.
    EXPECT_FALSE(engine::Physics::Raycast(eye, glm::normalize(beforeDoor - eye), glm::distance(eye, beforeDoor)))
        << "something solid hides the walk up to the door";
    (*found)->gameObject().SetActive(false);
  }
}
