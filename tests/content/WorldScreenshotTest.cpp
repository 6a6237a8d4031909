// The gameplay scene drawn by the game binary in a real window (under Xvfb when there is no display):
// the view from the booth is a picture, not one flat colour.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

namespace {

struct StbFree {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

TEST(CheckpointWorldScreenshot, the_view_from_the_booth_at_one_second_is_a_picture_of_many_colours) {
  testing_support::TempFolder folder;
  const auto file = folder.path() / "booth.png";
  const testing_support::ProcessRun run =
      testing_support::RunGame("--scene NewGameplay --screenshot " + file.string() +
                               " --at 1 --width 640 --height 360 --data-dir " + folder.path().string());
  if (run.output.find("running headless") != std::string::npos) GTEST_SKIP() << "no display can be opened here";
  ASSERT_EQ(run.status, 0) << run.output;

  int width = 0;
  int height = 0;
  int channels = 0;
  std::unique_ptr<unsigned char, StbFree> pixels(stbi_load(file.c_str(), &width, &height, &channels, 3));
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 360);

  std::set<uint32_t> colours;
  const unsigned char* p = pixels.get();
  for (int i = 0; i < width * height; ++i, p += 3) {
    colours.insert((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]});
  }
  // Sky, ground, walls, the gate, the tower and the hands, each shaded by the lights.
  EXPECT_GT(colours.size(), 100u);
}
