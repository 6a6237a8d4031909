// The zone escort as the gameplay scene wires it: each zone's survivor walks its path through its
// door and back into the pool, the escorts walk out and home, and a liquidation is heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Scenes.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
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
  harness.StepSeconds(0.2f);
  engine::World& world = harness.world();
  auto* system = world.FindObjectOfType<game::QuarantineSystem>();
  auto* calls = world.FindObjectOfType<game::NPCCalls>();
  ASSERT_NE(system, nullptr);
  ASSERT_NE(calls, nullptr);
  game::NPCQueueManager& queue = *system->npcQueueManager;
  ASSERT_EQ(queue.currentQueue.size(), 3u);

  for (const Zone& zone : {Zone{DestinationZone::Quarantine, "Door_Quarantine", "QuarantineEscort"},
                           Zone{DestinationZone::Liquidation, "Door_Liquidation", "LiquidationEscort"},
                           Zone{DestinationZone::Safe, "Door_SafeZone", nullptr}}) {
    SCOPED_TRACE(zone.door);
    ASSERT_TRUE(StepUntil(
        harness, [&] { return queue.IsNPCReadyForCall(); }, 30.0f));
    calls->OnCallButtonPressed();
    GameObject* npc = queue.currentAtCheckpoint;
    ASSERT_NE(npc, nullptr);
    ASSERT_TRUE(StepUntil(
        harness, [&] { return queue.IsNPCAtCheckpoint(); }, 30.0f));
    game::DoorController* door = DoorNamed(world, zone.door);
    ASSERT_NE(door, nullptr);
    GameObject* escort = zone.escort ? world.Find(zone.escort) : nullptr;
    const engine::Vector3 home = escort ? escort->transform().position() : engine::Vector3{0.0f};

    system->SendNPCToZone(zone.zone);
    EXPECT_EQ(system->escortBusy, escort != nullptr);
    bool doorOpened = false;
    float escortFarthest = 0.0f;
    bool flashed = false;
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
    EXPECT_EQ(flashed, zone.zone == DestinationZone::Liquidation);
    if (escort) {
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
