// A full-screen advertisement drawn in a real window over the game, with its countdown and then its
// close control; the frames are also written as PNG files to look at.

#include <gtest/gtest.h>

#include <filesystem>

#include "content/services/HouseAds.h"
#include "engine/ads/AdService.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/WindowFixture.h"

using engine::ads::AdFormat;
using testing_support::Brightness;

namespace {

class AdOverlayPixels : public testing_support::WindowFixture {
 protected:
  // Lit pixels (brighter than `threshold`) inside an element's rectangle on the screen.
  static int LitPixels(const engine::Image& frame, const engine::GameObject& element, float threshold) {
    const engine::ui::Rect rect = element.GetComponent<engine::ui::RectTransform>()->canvasRect();
    int lit = 0;
    for (int y = static_cast<int>(rect.position.y); y < static_cast<int>(rect.position.y + rect.size.y); ++y) {
      for (int x = static_cast<int>(rect.position.x); x < static_cast<int>(rect.position.x + rect.size.x); ++x) {
        lit += Brightness(frame.At(x, y)) > threshold ? 1 : 0;
      }
    }
    return lit;
  }
  static bool IsGameGreen(const engine::Color& c) { return c.g > 0.6f && c.r < 0.3f && c.b < 0.3f; }

  void Save(const engine::Image& frame, const char* name) {
    const auto file = std::filesystem::path(::testing::TempDir()) / name;
    EXPECT_TRUE(engine::SavePng(frame, file));
    std::printf("ad frame written to %s\n", file.string().c_str());
  }
};

}  // namespace

TEST_F(AdOverlayPixels, an_interstitial_draws_over_the_game_with_its_countdown_then_its_close_control) {
  AddCamera().backgroundColor = {0.1f, 0.8f, 0.2f, 1.0f};  // the game: a green world
  auto& service = harness.engine().GetOrAddSystem<engine::ads::AdService>();
  engine::ads::AdProviderConfig config;
  config.loadSeconds = 0.05f;
  config.interstitialSeconds = 1.0f;
  service.Configure(config);
  service.SetCreatives(content::HouseAds());

  const engine::Image before = DrawFrame();
  const int w = before.width;
  const int h = before.height;
  const engine::Vector3 corner{w * 0.03f, h * 0.5f, 0.0f};  // backdrop, left of the creative
  ASSERT_TRUE(IsGameGreen(before.At(w / 2, h / 2)));

  service.Load(AdFormat::Interstitial, "unit");
  harness.StepSeconds(0.1f);
  service.Show(AdFormat::Interstitial, "unit");
  const engine::Image counting = DrawFrame();
  Save(counting, "ad_interstitial_countdown.png");
  EXPECT_FALSE(IsGameGreen(counting.At(w / 2, h / 2))) << "the creative covers the game";
  EXPECT_LT(Brightness(counting.At(static_cast<int>(corner.x), static_cast<int>(corner.y))), 0.1f)
      << "the backdrop darkens the game around the creative";
  const engine::ui::Text& countdown = *service.overlay().countdownLabel();
  EXPECT_EQ(countdown.text(), "Close in 1");
  EXPECT_GT(LitPixels(counting, countdown.gameObject(), 0.6f), 30) << "the countdown is drawn";
  EXPECT_EQ(service.closeControl(), nullptr);

  harness.StepSeconds(1.1f);
  const engine::Image closable = DrawFrame();
  Save(closable, "ad_interstitial_closable.png");
  ASSERT_NE(service.closeControl(), nullptr);
  const engine::GameObject& close = service.closeControl()->gameObject();
  const engine::ui::Rect closeRect = close.GetComponent<engine::ui::RectTransform>()->canvasRect();
  const int closeArea = static_cast<int>(closeRect.size.x * closeRect.size.y);
  const int light = LitPixels(closable, close, 0.8f);
  EXPECT_GT(light, closeArea / 2) << "the close control's light square";
  EXPECT_LT(light, closeArea) << "with its dark cross";
  EXPECT_EQ(LitPixels(closable, countdown.gameObject(), 0.6f), 0) << "the countdown is gone";

  service.closeControl()->onClick.Invoke();
  harness.Step();
  const engine::Image after = DrawFrame();
  EXPECT_TRUE(IsGameGreen(after.At(w / 2, h / 2))) << "closed, the game shows again";
}

TEST_F(AdOverlayPixels, the_banner_and_the_medium_rectangle_sit_at_the_bottom_and_leave_the_game_above) {
  AddCamera().backgroundColor = {0.1f, 0.8f, 0.2f, 1.0f};
  auto& service = harness.engine().GetOrAddSystem<engine::ads::AdService>();
  engine::ads::AdProviderConfig config;
  config.loadSeconds = 0.05f;
  service.Configure(config);
  service.SetCreatives(content::HouseAds());
  service.CreateView(AdFormat::Banner, "banner", engine::ads::AdViewPosition::BottomCenter);
  service.SetViewBackgroundColor(AdFormat::Banner, {0.04f, 0.04f, 0.05f, 1.0f});
  service.CreateView(AdFormat::MRec, "mrec", engine::ads::AdViewPosition::BottomLeft);
  service.ShowView(AdFormat::Banner);
  service.ShowView(AdFormat::MRec);
  harness.StepSeconds(0.1f);

  const engine::Image frame = DrawFrame();
  Save(frame, "ad_banner_and_mrec.png");
  const int w = frame.width;
  const int h = frame.height;
  EXPECT_FALSE(IsGameGreen(frame.At(w / 2, 10))) << "the banner at the bottom centre";
  EXPECT_FALSE(IsGameGreen(frame.At(w - 10, 10))) << "its background strip runs the whole width";
  EXPECT_FALSE(IsGameGreen(frame.At(20, 150))) << "the medium rectangle at the bottom left";
  EXPECT_TRUE(IsGameGreen(frame.At(w / 2, h / 2))) << "the game above them";
  EXPECT_TRUE(IsGameGreen(frame.At(w - 10, 150)));
}
