// The presentation overlay drawn in a real window (under Xvfb when there is no display): the news
// ticker crawling under its mask and the surveillance frame with its clock. The frames are saved as
// PNG files in the test's working folder (the build folder) to be looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/presentation/Overlay.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/WindowFixture.h"

using testing_support::Brightness;

namespace {

class OverlayScreenshot : public testing_support::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    AddCamera();
    harness.world().BeginBuild();
    overlay = content::BuildPresentationOverlay(harness.world(), nullptr);
    harness.world().EndBuild();
    harness.Step();
  }

  static std::filesystem::path Saved(const engine::Image& frame, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / name;
    EXPECT_TRUE(engine::SavePng(frame, file));
    return file;
  }

  // Pixels brighter than a half inside a rectangle of the frame (pixels from the bottom-left).
  static int Ink(const engine::Image& frame, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) lit += Brightness(frame.At(x, y)) > 0.5f ? 1 : 0;
    }
    return lit;
  }
  static bool Same(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (a.At(x, y) != b.At(x, y)) return false;
      }
    }
    return true;
  }
  float HeadlineX() const { return overlay.newsTicker->textRect->anchoredPosition().x; }

  content::PresentationOverlay overlay;
};

}  // namespace

TEST_F(OverlayScreenshot, the_ticker_crawls_under_its_mask_and_never_over_its_tag) {
  // At 1280 x 720 a reference pixel is two thirds of a screen pixel: the strip is 43 pixels tall and
  // its "NEWS" tag 127 pixels wide; the mask begins at 137.
  constexpr int kStripTop = 42;
  constexpr int kTagRight = 126;
  while (HeadlineX() > 900.0f) harness.Step();
  const engine::Image early = DrawFrame();
  harness.StepSeconds(1.0f);
  const engine::Image later = DrawFrame();
  Saved(later, "ticker.png");
  EXPECT_GT(Ink(early, 140, 0, 1280, kStripTop), 200) << "the headline is drawn in the strip";
  EXPECT_FALSE(Same(early, later, 140, 0, 1280, kStripTop)) << "a second later it has moved";

  // Crossing the mask's left edge (sooner at a faster crawl), the headline is cut off there: the tag looks as it did.
  overlay.newsTicker->scrollSpeed = 600.0f;
  while (HeadlineX() > -200.0f) harness.Step();
  const engine::Image crossing = DrawFrame();
  Saved(crossing, "ticker-at-the-mask-edge.png");
  EXPECT_GT(Ink(crossing, 140, 0, 400, kStripTop), 50) << "the headline is under the mask's left edge";
  EXPECT_TRUE(Same(early, crossing, 0, 0, kTagRight, kStripTop)) << "nothing of it is drawn over the tag";
}

TEST_F(OverlayScreenshot, the_surveillance_frame_shows_its_camera_and_clock) {
  overlay.CCTVScreen->SetActive(true);
  overlay.cctvManager->UpdateDateTimeDisplay("Camera 01 - Quarantine");
  overlay.SubtitleBase->SetActive(true);
  overlay.subtitleLable->SetText("Inspector, the line is moving. Check every one of them.");
  harness.Step();
  const engine::Image frame = DrawFrame();
  Saved(frame, "surveillance-overlay.png");
  EXPECT_GT(Ink(frame, 800, 620, 1240, 680), 150) << "the clock in the upper right";
  EXPECT_GT(Ink(frame, 40, 580, 660, 640), 150) << "the camera's name in the upper left";
  EXPECT_GT(Ink(frame, 200, 90, 1080, 150), 150) << "the subtitle above the ticker";
  EXPECT_GT(frame.At(68, 652).r, 0.6f) << "the red recording mark";
  EXPECT_LT(frame.At(68, 652).g, 0.3f);
}
