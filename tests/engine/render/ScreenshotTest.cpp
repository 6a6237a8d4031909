// The game binary's --screenshot run, in a real window when a display is there.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

using testing_support::RunGame;

namespace {

// PNG stores its integers most significant byte first, so the value is built by shifts and comes
// out the same on any host. For 640 the bytes are 00 00 02 80, which is 2 * 256 + 128. Each byte
// is widened before its shift, so a high top byte cannot land in the sign bit of an int.
uint32_t BigEndian(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

}  // namespace

TEST(Screenshot, saves_the_frame_at_the_asked_game_time_as_a_png_of_the_window_size_and_quits) {
  testing_support::TempFolder folder;
  const auto file = folder.path() / "frame.png";
  const testing_support::ProcessRun run =
      RunGame("--screenshot " + file.string() + " --at 0.5 --width 640 --height 360 --log-level info --data-dir " +
              folder.path().string());
  // This must come before the status check: a headless run refuses a screenshot with status 1, so
  // a missing display would otherwise count as a failure.
  if (run.output.find("running headless") != std::string::npos) GTEST_SKIP() << "no display can be opened here";
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Saved the frame at 0.5"), std::string::npos) << run.output;

  std::ifstream png(file, std::ios::binary);
  // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
  // type, then the width at 16 and the height at 20.
  std::array<unsigned char, 24> head{};
  png.read(reinterpret_cast<char*>(head.data()), head.size());
  // A missing file, or one shorter than 24 bytes, stops the test here, before zeroed bytes are
  // compared.
  ASSERT_TRUE(png.good());
  // The first byte of the signature is 0x89, so the letters start at index 1.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(head.data()) + 1, 3), "PNG");
  EXPECT_EQ(BigEndian(&head[16]), 640u);
  EXPECT_EQ(BigEndian(&head[20]), 360u);
}

TEST(Screenshot, a_headless_run_cannot_take_one_and_says_so) {
  testing_support::TempFolder folder;
  const testing_support::ProcessRun run = RunGame("--headless --screenshot " + (folder.path() / "frame.png").string() +
                                                  " --at 0.1 --data-dir " + folder.path().string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("A screenshot needs a window"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "frame.png"));
}

TEST(Screenshot, a_render_benchmark_run_measures_both_scenes_and_saves_the_last_frame_of_each_beside_the_file) {
  testing_support::TempFolder folder;
  const auto file = folder.path() / "bench.png";
  const testing_support::ProcessRun run =
      RunGame("--bench-render --seconds 0.3 --quality low --width 640 --height 360 --screenshot " + file.string() +
              " --data-dir " + folder.path().string());
  if (run.output.find("needs a window") != std::string::npos) GTEST_SKIP() << "no display can be opened here";
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* scene : {"survivors", "defence"}) {
    SCOPED_TRACE(scene);
    EXPECT_NE(run.output.find(std::string("bench-render ") + scene + " (quality low): "), std::string::npos)
        << run.output;
    // The scene's name goes between stem and extension: bench.png becomes bench-survivors.png and
    // bench-defence.png.
    std::ifstream png(folder.path() / (std::string("bench-") + scene + ".png"), std::ios::binary);
    std::array<unsigned char, 24> head{};
    png.read(reinterpret_cast<char*>(head.data()), head.size());
    ASSERT_TRUE(png.good());
    EXPECT_EQ(BigEndian(&head[16]), 640u);
    EXPECT_EQ(BigEndian(&head[20]), 360u);
  }
  // The path given only serves as a pattern for those names; no frame is written to it.
  EXPECT_FALSE(std::filesystem::exists(file));
}
