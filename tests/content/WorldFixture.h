#pragma once
// The checkpoint's world built into a headless engine, with its navigation mesh, for the world's tests.

#include <gtest/gtest.h>

#include "content/world/CheckpointWorld.h"
#include "content/world/GameLayers.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/support/Harness.h"

namespace testing_support {

class CheckpointWorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    content::NameGameLayers();
    harness.world().BeginBuild();
    built = content::BuildCheckpointWorld(harness.world());
    harness.world().EndBuild();
    ASSERT_TRUE(navigation().Build());
  }

  engine::NavigationSystem& navigation() { return harness.engine().GetOrAddSystem<engine::NavigationSystem>(); }

  Harness harness;
  content::CheckpointWorld built;
};

}  // namespace testing_support
