// The earnings screen and the cashback offer drawn in a real window (under Xvfb when there is no
// display) at 1280 x 720 and 1920 x 1080: every text fits its place with the drawn font, and the
// frames are saved as PNG files in the test's working folder (the build folder) to be looked at.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/economy/EarningsScreen.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/window/WindowedRendering.h"
#include "game/economy/EconomyManager.h"
#include "tests/support/Harness.h"

namespace {

using game::DestinationZone;

struct Size {
  int width, height;
};

class EarningsScreenshot : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    engine::WindowOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    options.hidden = true;
    options.vsync = false;
    if (!engine::AttachWindow(harness.engine(), options)) GTEST_SKIP() << "no display can be opened here";
    engine::GameObject& camera = harness.world().CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().backgroundColor = engine::Color{0.2f, 0.3f, 0.4f, 1.0f};
    harness.world().BeginBuild();
    economy = &harness.world().CreateObject("EconomyManager").AddComponent<game::EconomyManager>();
    screen = content::BuildEarningsScreen(harness.world(), *economy);
    harness.world().EndBuild();
    harness.Step();
  }

  engine::Image DrawFrame() {
    engine::Image image;
    harness.engine().GetOrAddSystem<engine::RenderSystem>().CaptureNextFrame(&image);
    harness.Step();
    return image;
  }
  std::string Name(const char* what) const {
    return std::string(what) + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) +
           ".png";
  }
  static void Save(const engine::Image& frame, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::SavePng(frame, folder / name));
  }

  // Every shown text is no wider than its place, measured with the window's font, and at least
  // `minPixels` tall on the screen.
  void ExpectEveryTextFits(int minPixels) {
    std::vector<engine::ui::Text*> texts;
    harness.world().FindObjectsOfType(texts);
    ASSERT_GT(texts.size(), 5u);
    for (const engine::ui::Text* text : texts) {
      if (text->text().empty()) continue;
      const engine::ui::Rect place = text->gameObject().GetComponent<engine::ui::RectTransform>()->rect();
      const float placeWidth = place.width();
      EXPECT_LE(text->preferredWidth(), placeWidth) << "'" << text->text() << "' is cut off";
      const float onScreen = text->canvasRect().height() * static_cast<float>(text->fontSize) / place.height();
      EXPECT_GE(onScreen, static_cast<float>(minPixels)) << "'" << text->text() << "' is too small to read";
    }
  }

  // No shown text lies over another, nor over a button it is not the label of.
  void ExpectNothingOverlaps() {
    std::vector<engine::ui::Text*> texts;
    std::vector<engine::ui::Button*> buttons;
    harness.world().FindObjectsOfType(texts);
    harness.world().FindObjectsOfType(buttons);
    auto overlap = [](const engine::ui::Rect& a, const engine::ui::Rect& b) {
      const engine::ui::Rect both = engine::ui::Rect::Intersection(a, b);
      return both.width() * both.height() > 1.0f;
    };
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(overlap(texts[i]->canvasRect(), texts[j]->canvasRect()))
            << "'" << texts[i]->text() << "' and '" << texts[j]->text() << "'";
      }
      for (const engine::ui::Button* button : buttons) {
        if (texts[i]->transform().parent() == &button->transform()) continue;
        const engine::ui::Rect face = button->gameObject().GetComponent<engine::ui::RectTransform>()->canvasRect();
        EXPECT_FALSE(overlap(texts[i]->canvasRect(), face))
            << "'" << texts[i]->text() << "' under " << button->gameObject().name();
      }
    }
  }

  // Pixels of the frame whose colour is near `color`, inside a rectangle (pixels from the bottom-left).
  static int Near(const engine::Image& frame, const engine::ui::Color& color, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const engine::Color c = frame.At(x, y);
        const float d = std::abs(c.r - color.r) + std::abs(c.g - color.g) + std::abs(c.b - color.b);
        count += d < 0.25f ? 1 : 0;
      }
    }
    return count;
  }

  testing_support::Harness harness;
  game::EconomyManager* economy = nullptr;
  content::EarningsScreen screen;
};

}  // namespace

TEST_P(EarningsScreenshot, the_wave_report_and_the_cashback_offer_are_readable) {
  const int w = GetParam().width;
  const int h = GetParam().height;
  // The widest figures a wave gives: a losing wave with every kind of penalty.
  economy->AddIncomeForProcessedNPC();
  economy->ApplyZonePenalty(DestinationZone::Liquidation, DestinationZone::Safe);
  economy->AddIncomeForProcessedNPC();
  economy->ApplyZonePenalty(DestinationZone::Safe, DestinationZone::Liquidation);
  economy->AddIncomeForProcessedNPC();
  economy->ApplyZonePenalty(DestinationZone::Quarantine, DestinationZone::Quarantine);
  economy->ApplyRestrictedItemPenalty(3);
  economy->ShowRewardMenu();
  harness.StepSeconds(1.1f);
  const engine::Image report = DrawFrame();
  Save(report, Name("earnings"));
  ExpectEveryTextFits(18);
  ExpectNothingOverlaps();
  EXPECT_GT(Near(report, economy->negativeIncomeColor, w / 2, 0, w, h), 100) << "the red net income";
  EXPECT_GT(Near(report, engine::ui::Color{0.85f, 0.62f, 0.12f, 1.0f}, w / 2, 0, w, h / 3), 1000)
      << "the continue button in the lower right of the panel";

  economy->SaveTotalIncome();
  harness.StepSeconds(3.6f);
  const engine::Image offer = DrawFrame();
  Save(offer, Name("cashback-offer"));
  ExpectEveryTextFits(18);
  EXPECT_EQ(economy->cashbackAmountText->text(), "Watch Video and Get Full $100 Cashback Now!");
  EXPECT_GT(Near(offer, engine::ui::Color{0.25f, 0.7f, 0.35f, 1.0f}, 0, 0, w / 2, h / 2), 1000) << "the watch button";
}

INSTANTIATE_TEST_SUITE_P(Resolutions, EarningsScreenshot, ::testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });
