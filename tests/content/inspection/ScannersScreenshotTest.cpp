// The scanners drawn in a real window (under Xvfb when there is no display): the visual scanner held on
// a front decal of a survivor, its ring showing the decal under it, and the heart-rate scanner reading
// the survivor, its screen drawing the wave. The frames are saved as PNG files in the test's working
// folder (the build folder) to be looked at.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/WindowedRendering.h"
#include "game/inspection/ScanToolManager.h"
#include "tests/content/inspection/InspectionBooth.h"

namespace {

using engine::Vector3;

class ScannersScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    if (!engine::AttachWindow(harness.engine(), options)) GTEST_SKIP() << "no display can be opened here";
    engine::GameObject& sun = harness.world().CreateObject("Sun");
    sun.transform().SetEulerAngles({-50.0f, 20.0f, 0.0f});
    sun.AddComponent<engine::Light>().intensity = 0.9f;
    booth.emplace(harness);
    booth->camera->GetComponent<engine::Camera>()->backgroundColor = engine::Color{0.45f, 0.5f, 0.55f, 1.0f};
  }

  engine::Image DrawFrame() {
    engine::Image image;
    harness.engine().GetOrAddSystem<engine::RenderSystem>().CaptureNextFrame(&image);
    harness.Step();
    return image;
  }
  static void Save(const engine::Image& frame, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::SavePng(frame, folder / name));
  }
  // Pixels within `radius` of where the camera sees `world` that `wanted` accepts.
  template <class Wanted>
  int CountAround(const engine::Image& frame, const Vector3& world, int radius, Wanted wanted) const {
    const Vector3 screen = booth->camera->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
    int count = 0;
    for (int y = static_cast<int>(screen.y) - radius; y <= static_cast<int>(screen.y) + radius; ++y) {
      for (int x = static_cast<int>(screen.x) - radius; x <= static_cast<int>(screen.x) + radius; ++x) {
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
        count += wanted(frame.At(x, y)) ? 1 : 0;
      }
    }
    return count;
  }
  static bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.25f;
  }

  testing_support::Harness harness;
  std::optional<testing_support::InspectionBooth> booth;
};

TEST_F(ScannersScreenshot, the_ring_shows_the_decal_under_it_and_the_heart_screen_draws_the_wave) {
  game::SymptomDecal* decal = booth->ShowOneFrontDecal();
  ASSERT_NE(decal, nullptr);
  const Vector3 spot = decal->transform().position();
  booth->Look(spot);
  harness.Step(2);
  const engine::Color decalColour =
      engine::Color(decal->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial()->color());
  const auto isDecal = [&](const engine::Color& c) { return Near(c, decalColour); };

  const engine::Image idle = DrawFrame();  // no tool: the scan window is shut, the decal unseen
  booth->scanners.tools->SelectMaskScanner();
  harness.StepSeconds(1.0f);
  const engine::Image scanning = DrawFrame();
  Save(scanning, "scanners-visual.png");
  EXPECT_EQ(CountAround(idle, spot, 12, isDecal), 0);
  EXPECT_GT(CountAround(scanning, spot, 12, isDecal), 10) << "the decal inside the ring";

  booth->LookAtChest();
  booth->scanners.tools->SelectHeartScanner();
  harness.StepSeconds(1.0f);
  const engine::Image reading = DrawFrame();
  Save(reading, "scanners-heart.png");
  engine::Transform* screen = booth->scanners.hands.models[1]->transform().Find("ScreenBezel/Screen");
  ASSERT_NE(screen, nullptr);
  const auto isTrace = [](const engine::Color& c) { return c.g > 0.5f && c.g > c.r + 0.25f && c.g > c.b + 0.2f; };
  EXPECT_GT(CountAround(reading, screen->position(), 25, isTrace), 5) << "the wave on the scanner's screen";
}

}  // namespace
