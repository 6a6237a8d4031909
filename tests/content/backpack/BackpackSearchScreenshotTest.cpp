// The inspection view drawn in a real window (under Xvfb when there is no display): first an
// examination with its decision panel open over the outlined restricted item, then every item of the
// catalogue spread over the mat with one outlined. The frames are saved as PNG files in the test's
// working folder (the build folder) to be looked at.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/WindowedRendering.h"
#include "tests/content/backpack/BackpackSearchFixture.h"

namespace {

using backpack_testing::SearchScene;
using engine::Vector3;

class BackpackSearchScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    if (!engine::AttachWindow(harness.engine(), options)) GTEST_SKIP() << "no display can be opened here";
    engine::GameObject& sun = harness.world().CreateObject("Sun");
    sun.transform().SetEulerAngles({-60.0f, 30.0f, 0.0f});
    sun.AddComponent<engine::Light>().intensity = 0.8f;
    scene.emplace(harness);
    scene->camera->backgroundColor = engine::Color{0.1f, 0.1f, 0.12f, 1.0f};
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
  // Pixels near `color` within `radius` pixels of where the camera sees `world`.
  int NearAround(const engine::Image& frame, const Vector3& world, const engine::Color& color, int radius) const {
    const Vector3 screen = scene->camera->WorldToScreenPoint(world);
    int count = 0;
    for (int y = static_cast<int>(screen.y) - radius; y <= static_cast<int>(screen.y) + radius; ++y) {
      for (int x = static_cast<int>(screen.x) - radius; x <= static_cast<int>(screen.x) + radius; ++x) {
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
        const engine::Color c = frame.At(x, y);
        count += std::abs(c.r - color.r) + std::abs(c.g - color.g) + std::abs(c.b - color.b) < 0.2f ? 1 : 0;
      }
    }
    return count;
  }

  testing_support::Harness harness;
  std::optional<SearchScene> scene;
};

}  // namespace

TEST_F(BackpackSearchScreenshot, the_inspection_view_shows_the_items_the_open_panel_and_the_outline) {
  game::BackpackExamineManager& manager = scene->manager();
  harness.QueueRandom({1, 0, 2, 0, 1, 2});  // the grenade; chocolate and water
  manager.InitItems();
  manager.ActivateExamine();
  engine::GameObject& grenade = *manager.allActiveItems[0];
  manager.OnItemTapped(&grenade);  // the window reads the real mouse, so the tap is handed over directly
  harness.StepSeconds(0.2f);
  const engine::Image search = DrawFrame();
  Save(search, "backpack-search.png");
  EXPECT_GT(NearAround(search, grenade.transform().position(), manager.highlightColor, 60), 40)
      << "the outline round the selected grenade";
  const auto corners =
      scene->search.approveButton->gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
  EXPECT_GT(NearAround(search, (corners[0] + corners[2]) * 0.5f, engine::Color{0.3f, 0.75f, 0.35f, 1.0f}, 10), 100)
      << "the approve button of the world-space panel";

  // Every item of the catalogue on the mat at once, in rows, the pistol outlined.
  manager.ResetExamine();
  const auto& items = scene->search.items;
  for (size_t i = 0; i < items.size(); ++i) {
    const float x = -0.38f + 0.16f * static_cast<float>(i % 5);
    const float z = -0.1f + 0.14f * static_cast<float>(i / 5);
    items[i]->transform().SetLocalPosition({x, 0.012f, z});
    items[i]->SetActive(true);
  }
  manager.itemTapEnabled = true;
  manager.OnItemTapped(items[0]);
  scene->search.decisionPanel->SetActive(false);
  const engine::Image catalogue = DrawFrame();
  Save(catalogue, "backpack-catalogue.png");
  EXPECT_GT(NearAround(catalogue, items[0]->transform().position(), manager.highlightColor, 50), 40);
  EXPECT_EQ(NearAround(catalogue, items[7]->transform().position(), manager.highlightColor, 20), 0)
      << "only the selected item is outlined";
}
