// Sending the survivor at the checkpoint to a zone: the walk along the zone's path back into the pool,
// the escort's walk out and home, the shots after a liquidation, and the requests that are dropped.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/economy/EscortTrigger.h"
#include "game/economy/NPCCalls.h"
#include "tests/game/economy/EscortFixture.h"

using engine::GameObject;
using engine::LogLevel;
using game::DestinationZone;
using testing_support::AcrossTheGround;
using testing_support::EscortYard;
using testing_support::Harness;
using testing_support::StepUntil;

namespace {

bool LoggedAnyWarning() {
  const auto& lines = engine::LogCapture::Lines();
  // Every level other than Info counts, so errors fail a check on this as well as warnings.
  return std::any_of(lines.begin(), lines.end(),
                     [](const engine::LogLine& line) { return line.level != LogLevel::Info; });
}

// Lines of `level` that contain `text`.
size_t LinesWith(LogLevel level, std::string_view text) {
  const auto& lines = engine::LogCapture::Lines();
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  }));
}

struct ZoneCase {
  DestinationZone zone;
  const char* name;
};

}  // namespace

TEST(QuarantineSystem,
     a_sent_survivor_walks_its_zone_path_into_the_pool_and_only_a_closed_zone_sends_its_escort_out_and_home) {
  for (const ZoneCase& c :
       {ZoneCase{DestinationZone::Quarantine, "quarantine"}, ZoneCase{DestinationZone::Liquidation, "liquidation"},
        ZoneCase{DestinationZone::Safe, "safe"}}) {
    SCOPED_TRACE(c.name);
    // A new scene for each zone, so the resolved count starts at 0 and no escort is still out from
    // the case before.
    Harness harness;
    EscortYard yard(harness.engine());
    GameObject* npc = yard.BringToCheckpoint();
    ASSERT_NE(npc, nullptr);
    const game::QuarantineSystem& system = *yard.system;
    const auto& path = c.zone == DestinationZone::Quarantine    ? system.quarantineWaypoints
                       : c.zone == DestinationZone::Liquidation ? system.liquidationWaypoints
                                                                : system.safeWaypoints;
    // Null for the safe zone, which has no escort. The checks on an escort's walk below are
    // skipped then, while the survivor's own walk is still checked.
    GameObject* escort = c.zone == DestinationZone::Quarantine    ? yard.quarantineEscort
                         : c.zone == DestinationZone::Liquidation ? yard.liquidationEscort
                                                                  : nullptr;

    yard.system->SendNPCToZone(c.zone);
    // Checked before another frame runs: the checkpoint is free and the survivor counted as soon
    // as it is sent, not when its walk ends.
    EXPECT_EQ(yard.line.queue->currentAtCheckpoint, nullptr);
    EXPECT_EQ(yard.line.queue->resolvedNPCCount, 1);
    EXPECT_EQ(system.escortBusy, escort != nullptr);
    if (escort) {
      EXPECT_TRUE(EscortYard::Walking(*escort));
    }

    // The escort's walk reaches the far end of its outward path.
    const auto& outward =
        escort == yard.quarantineEscort ? system.quarantineEscortWaypoints : system.liquidationEscortWaypoints;
    // The escort comes back, so where it ends up says nothing about how far it went. The smallest
    // distance to the far end is kept over all frames instead.
    float nearestToFarEnd = 1e9f;
    engine::Vector3 lastSeen = npc->transform().position();
    ASSERT_TRUE(StepUntil(harness, [&] {
      // The position is taken only while the survivor is active, because once it is hidden in the
      // pool its position no longer tells where the walk ended.
      if (npc->activeSelf()) lastSeen = npc->transform().position();
      if (escort) {
        nearestToFarEnd =
            std::min(nearestToFarEnd, AcrossTheGround(escort->transform().position(), outward.back()->position()));
      }
      // The survivor and the escort finish at different times, so both are awaited. For the safe
      // zone escortBusy was never set, and the pool alone decides.
      return yard.InPool(*npc) && !system.escortBusy;
    }));
    EXPECT_LT(AcrossTheGround(lastSeen, path.back()->position()), 0.3f);

    // Both soldiers are checked in every case, so the one that was not asked for must still be at
    // its home, idle and stopped.
    for (GameObject* soldier : {yard.quarantineEscort, yard.liquidationEscort}) {
      const engine::Transform& home = soldier == yard.quarantineEscort ? *yard.quarantineHome : *yard.liquidationHome;
      EXPECT_LT(AcrossTheGround(soldier->transform().position(), home.position()), 0.05f) << soldier->name();
      EXPECT_FALSE(EscortYard::Walking(*soldier));
      EXPECT_TRUE(soldier->GetComponent<engine::NavMeshAgent>()->isStopped);
    }
    if (escort) {
      EXPECT_LT(nearestToFarEnd, 0.3f);
      // The homes face 90 and 270 degrees, so the escort has to turn back to its home's heading
      // and not just stand on the spot.
      EXPECT_NEAR(escort->transform().eulerAngles().y,
                  (escort == yard.quarantineEscort ? yard.quarantineHome : yard.liquidationHome)->eulerAngles().y,
                  0.5f);
    }
    // An escort that runs out of time is put on its waypoint with a warning. A log without
    // warnings therefore shows that these walks were really walked.
    EXPECT_FALSE(LoggedAnyWarning());
  }
}

TEST(QuarantineSystem, a_second_liquidation_while_the_escort_is_out_walks_alone) {
  Harness harness;
  EscortYard yard(harness.engine());
  GameObject* first = yard.BringToCheckpoint();
  ASSERT_NE(first, nullptr);
  yard.system->SendNPCToZone(DestinationZone::Liquidation);
  GameObject* second = yard.BringToCheckpoint();
  ASSERT_NE(second, nullptr);
  // The case only means something while the first escort is still out, so the test stops here if
  // the walk was too short for that.
  ASSERT_TRUE(yard.system->escortBusy) << "the first escort came home before the second survivor was sent";

  yard.system->SendNPCToZone(DestinationZone::Liquidation);
  // The second survivor is sent and counted like the first; only its request for an escort is
  // dropped.
  EXPECT_EQ(yard.line.queue->resolvedNPCCount, 2);
  // escortBusy stays true until the soldier is home again, so this waits for the first walk to
  // end.
  ASSERT_TRUE(StepUntil(harness, [&] { return !yard.system->escortBusy; }));
  // The first walk ended; the dropped request starts no second one.
  harness.StepSeconds(1.0f);
  // Had the second request been kept for later, the escort would have set off again within this
  // second.
  EXPECT_FALSE(yard.system->escortBusy);
  EXPECT_FALSE(EscortYard::Walking(*yard.liquidationEscort));
  EXPECT_LT(AcrossTheGround(yard.liquidationEscort->transform().position(), yard.liquidationHome->position()), 0.05f);
  ASSERT_TRUE(StepUntil(harness, [&] { return yard.InPool(*first) && yard.InPool(*second); }));
}

TEST(QuarantineSystem,
     a_fast_path_of_more_than_one_waypoint_puts_the_survivor_at_its_start_and_one_of_a_single_waypoint_is_ignored) {
  struct Case {
    int fastWaypoints;
    bool moved;
  };
  // One fast waypoint is too few, so the survivor stays at the checkpoint and takes the normal
  // safe path. Three are enough, so it starts at the first of them and follows the fast path.
  for (const Case& c : {Case{1, false}, Case{3, true}}) {
    SCOPED_TRACE(std::to_string(c.fastWaypoints) + " fast waypoints");
    Harness harness;
    EscortYard yard(harness.engine());
    GameObject* npc = yard.BringToCheckpoint();
    ASSERT_NE(npc, nullptr);
    yard.system->useFastStartPathing = true;
    const std::vector<engine::Vector3> fastPoints{{-6.0f, 0, -8.0f}, {-6.0f, 0, -10.0f}, {-7.0f, 0, -12.0f}};
    for (int i = 0; i < c.fastWaypoints; ++i) {
      yard.system->safeFastWaypoints.push_back(
          &yard.line.AddPlace("SafeFast_" + std::to_string(i), fastPoints[static_cast<size_t>(i)], 0.0f));
    }
    // Taken before the survivor is sent, since with a usable fast path the call itself moves it.
    const engine::Vector3 atCheckpoint = npc->transform().position();

    yard.system->SendNPCToZone(DestinationZone::Safe);
    const engine::Vector3 start = c.moved ? fastPoints[0] : atCheckpoint;
    // No frame has run since the call, so the survivor must already stand at its start: the jump
    // is immediate and not a fast walk.
    EXPECT_LT(AcrossTheGround(npc->transform().position(), start), 0.05f);
    EXPECT_TRUE(npc->activeSelf());
    engine::Vector3 lastSeen = npc->transform().position();
    ASSERT_TRUE(StepUntil(harness, [&] {
      if (npc->activeSelf()) lastSeen = npc->transform().position();
      return yard.InPool(*npc);
    }));
    // The two possible ends lie about 4.1 apart, (-3, -11) against (-7, -12), so the 0.3 allowed
    // below cannot confuse one path with the other.
    const engine::Vector3 end = c.moved ? fastPoints[2] : yard.system->safeWaypoints.back()->position();
    EXPECT_LT(AcrossTheGround(lastSeen, end), 0.3f);
  }
}

TEST(QuarantineSystem, the_shots_of_a_liquidation_start_when_the_survivor_is_back_in_the_pool) {
  for (const bool kill : {true, false}) {
    SCOPED_TRACE(kill ? "KillNPC" : "no KillNPC");
    Harness harness;
    EscortYard yard(harness.engine());
    yard.system->KillNPC = kill;
    GameObject* npc = yard.BringToCheckpoint();
    ASSERT_NE(npc, nullptr);

    yard.system->SendNPCToZone(DestinationZone::Liquidation);
    bool flashedBeforeReturn = false;
    ASSERT_TRUE(StepUntil(harness, [&] {
      // Looked at in each frame before the return and kept with |=, so even a flash lasting a
      // single frame on the way would be caught.
      if (!yard.InPool(*npc)) flashedBeforeReturn |= yard.muzzleFlash->enabled();
      return yard.InPool(*npc);
    }));
    EXPECT_FALSE(flashedBeforeReturn);
    // The flash is lit in the frame of the return.
    EXPECT_EQ(yard.muzzleFlash->enabled(), kill);
    EXPECT_EQ(yard.gunShot->isPlaying(), kill);
  }
}

TEST(QuarantineSystem, an_escort_without_an_agent_or_an_outward_path_stays_home_and_leaves_the_escort_free) {
  struct Case {
    const char* name;
    bool removeAgent;
    bool error;
  };
  for (const Case& c : {Case{"no agent", true, true}, Case{"no outward path", false, false}}) {
    SCOPED_TRACE(c.name);
    Harness harness;
    EscortYard yard(harness.engine());
    if (c.removeAgent) {
      // The two ways an escort cannot walk: its agent is gone, which is reported as an error, or
      // its outward path is empty, which is not.
      harness.world().Destroy(*yard.quarantineEscort->GetComponent<engine::NavMeshAgent>());
    } else {
      yard.system->quarantineEscortWaypoints.clear();
    }
    GameObject* npc = yard.BringToCheckpoint();
    ASSERT_NE(npc, nullptr);

    yard.system->SendNPCToZone(DestinationZone::Quarantine);
    // Nobody is walking who could clear the flag later, so it must not be left set, or each later
    // request would be dropped as if the escort were out.
    EXPECT_FALSE(yard.system->escortBusy);
    EXPECT_FALSE(EscortYard::Walking(*yard.quarantineEscort));
    EXPECT_EQ(LinesWith(LogLevel::Error, "has no NavMeshAgent") == 1, c.error);
    // The survivor goes on alone, and the other escort can still be asked for.
    yard.system->EscortLiquidation();
    // One flag serves both soldiers, so the liquidation escort can leave only because the failed
    // quarantine request left it clear.
    EXPECT_TRUE(yard.system->escortBusy);
    ASSERT_TRUE(StepUntil(harness, [&] { return yard.InPool(*npc) && !yard.system->escortBusy; }));
  }
}

TEST(QuarantineSystem, an_escort_held_short_of_a_waypoint_is_put_there_with_a_warning_and_still_comes_home) {
  Harness harness;
  EscortYard yard(harness.engine());
  auto* agent = yard.liquidationEscort->GetComponent<engine::NavMeshAgent>();
  // The first waypoint is about 4 units from home, which at this speed takes some 200 seconds.
  agent->speed = 0.02f;  // held: it cannot cover the path in any reasonable time
  const engine::Transform& farEnd = *yard.system->liquidationEscortWaypoints.back();

  yard.system->EscortLiquidation();
  const float timeout = yard.system->escortArrivalTimeout;
  // Half a second before the timeout there is no warning yet. The further second ends half a
  // second after it, when exactly one waypoint has been given up.
  harness.StepSeconds(timeout - 0.5f);
  EXPECT_EQ(LinesWith(LogLevel::Warning, "did not reach"), 0u);
  harness.StepSeconds(1.0f);
  EXPECT_EQ(LinesWith(LogLevel::Warning, "did not reach 'LiquidationEscortWaypoint_0'"), 1u);

  // Every waypoint it cannot reach in time is given to it the same way, so the walk ends at home.
  bool wasAtFarEnd = false;
  ASSERT_TRUE(StepUntil(
      harness,
      [&] {
        // Kept with |=, because the escort stands at the far end only for part of the walk and is
        // home again when the wait ends.
        wasAtFarEnd |= AcrossTheGround(yard.liquidationEscort->transform().position(), farEnd.position()) < 0.3f;
        return !yard.system->escortBusy;
      },
      4.0f * timeout));
  EXPECT_TRUE(wasAtFarEnd);
  // Two outward waypoints and one return waypoint make three. The last leg to the home place adds
  // no warning of this kind.
  EXPECT_EQ(LinesWith(LogLevel::Warning, "did not reach"), 3u);
  EXPECT_LT(AcrossTheGround(yard.liquidationEscort->transform().position(), yard.liquidationHome->position()), 0.05f);
  EXPECT_FALSE(EscortYard::Walking(*yard.liquidationEscort));
}

TEST(QuarantineSystem, the_quarantine_control_sends_only_a_survivor_at_the_checkpoint) {
  Harness harness;
  EscortYard yard(harness.engine());
  auto& calls = harness.world().CreateObject("NPCCalls").AddComponent<game::NPCCalls>();
  calls.npcQueueManager = yard.line.queue;
  calls.quarantineSystem = yard.system;

  yard.line.queue->StartQueueWave();
  // The line is filling but nobody has been called, so the press must neither count a survivor nor
  // send the escort.
  calls.OnQuarantineButtonPressed();  // nobody stands at the checkpoint yet
  EXPECT_EQ(yard.line.queue->resolvedNPCCount, 0);
  EXPECT_FALSE(yard.system->escortBusy);

  ASSERT_TRUE(StepUntil(harness, [&] { return yard.line.queue->IsNPCReadyForCall(); }));
  calls.OnCallButtonPressed();
  GameObject* npc = yard.line.queue->currentAtCheckpoint;
  ASSERT_NE(npc, nullptr);
  // The call fills currentAtCheckpoint at once, while the survivor is still walking up. The button
  // counts on its having arrived, so the test waits for that too.
  ASSERT_TRUE(StepUntil(harness, [&] { return yard.line.queue->IsNPCAtCheckpoint(); }));
  calls.OnQuarantineButtonPressed();
  EXPECT_EQ(yard.line.queue->currentAtCheckpoint, nullptr);
  EXPECT_EQ(yard.line.queue->resolvedNPCCount, 1);
  EXPECT_TRUE(yard.system->escortBusy);
  EXPECT_TRUE(EscortYard::Walking(*yard.quarantineEscort));
}

TEST(QuarantineSystem, an_escort_trigger_entered_by_anything_asks_for_its_escort) {
  Harness harness;
  EscortYard yard(harness.engine());
  engine::World& world = harness.world();
  engine::GameObject& volume = world.CreateObject("LiquidationEscortTrigger");
  // The volume lies 16 units from where the crate starts, so the first step runs with nothing
  // inside and shows that the trigger does not fire by merely existing.
  volume.transform().SetPosition({0.0f, 0.0f, -8.0f});
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({2.0f, 2.0f, 2.0f});
  auto& trigger = volume.AddComponent<game::EscortTrigger>();
  trigger.escortType = game::EscortTrigger::EscortType::Liquidation;
  trigger.quarantineSystem = yard.system;
  engine::GameObject& crate = world.CreateObject("Crate");  // untagged, not a survivor
  crate.transform().SetPosition({0.0f, 0.0f, 8.0f});
  crate.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  harness.Step();
  ASSERT_FALSE(yard.system->escortBusy);

  // Moving the crate into the volume and running one step is enough for the trigger. The crate has
  // no tag and no survivor component, so neither can be a condition for asking.
  crate.transform().SetPosition({0.0f, 0.5f, -8.0f});
  harness.Step();
  EXPECT_TRUE(harness.Logged(LogLevel::Info, "Liquidation Escort"));
  EXPECT_TRUE(yard.system->escortBusy);
  EXPECT_TRUE(EscortYard::Walking(*yard.liquidationEscort));
  // Only the escort named by the trigger's escortType leaves; the other one stays.
  EXPECT_FALSE(EscortYard::Walking(*yard.quarantineEscort));
}
