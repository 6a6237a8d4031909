// --tuning and the data folder's tuning.toml, laid over the real gameplay scene.

#include <gtest/gtest.h>

#include <fstream>

#include "app/Options.h"
#include "app/RunSetup.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "game/weapons/FPSLookTouch.h"
#include "tests/support/Harness.h"

// Lays two tuning files over the gameplay scene and reads the resulting values from the live
// component. The files overlap on purpose: lookSpeedX is in both and shows which one wins, while
// lookSpeedY is only in the data folder's file and shows that it still applies. The refused
// maxPitch must leave the value at 60 and log a warning that names the file and line.
TEST(TuningOption, the_data_folders_file_then_the_command_lines_set_the_gameplay_scenes_components) {
  testing_support::Harness harness;
  testing_support::TempFolder elsewhere;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the tuning is read.
  std::ofstream(harness.dataDirectory() / "tuning.toml") << "[NewGameplay.CameraRoot]\n"
                                                            "lookSpeedX = 0.3\n"
                                                            "lookSpeedY = 0.2\n";
  app::Options options;
  options.dataDirectory = harness.dataDirectory();
  options.tuning = elsewhere.path() / "mine.toml";
  std::ofstream(options.tuning) << "[NewGameplay.CameraRoot]\n"
                                   "lookSpeedX = 0.25\n"
                                   "maxPitch = 200.0\n";
  content::RegisterScenes(harness.engine().scenes());
  // The tuning is installed before the scene loads, and the component is looked up only
  // afterwards.
  app::InstallTuning(options, harness.engine());
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));

  const auto* look = harness.world().FindObjectOfType<game::FPSLookTouch>(true);
  ASSERT_NE(look, nullptr);
  ASSERT_EQ(look->gameObject().name(), "CameraRoot");
  EXPECT_FLOAT_EQ(look->lookSpeedX, 0.25f) << "the command line's file wins";
  EXPECT_FLOAT_EQ(look->lookSpeedY, 0.2f);
  EXPECT_FLOAT_EQ(look->maxPitch, 60.0f) << "a value out of range is ignored";
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning,
                             "Tuning file '" + options.tuning.string() +
                                 "' line 3: NewGameplay.CameraRoot.maxPitch = 200: 200 is out of range [-90, 90]; "
                                 "ignored"));
}
