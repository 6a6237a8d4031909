// The escort soldier in a real window, from the front, its side and its back: most of the figure is
// uniform olive and the top of its head is the helmet, so it reads as a soldier from every side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/escorts/EscortSoldier.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "tests/engine/render/WindowFixture.h"

namespace {

bool Figure(const engine::Color& c) { return std::max({c.r, c.g, c.b}) > 0.03f; }
// Olive: green leads, red close behind, blue well below.
bool Olive(const engine::Color& c) { return c.g > c.r && c.r > c.b && c.g > 1.3f * c.b && c.g > 0.08f; }

struct Coverage {
  int figure = 0;
  int olive = 0;
  int topFigure = 0;  // in the figure's top rows
  int topOlive = 0;
};

// Rows count from the bottom up, so the figure's top is met first walking down from the last row.
Coverage Measure(const engine::Image& image, int topRows) {
  Coverage coverage;
  int firstRow = -1;
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const engine::Color c = image.At(x, y);
      if (!Figure(c)) continue;
      if (firstRow < 0) firstRow = y;
      ++coverage.figure;
      coverage.olive += Olive(c) ? 1 : 0;
      if (y > firstRow - topRows) {
        ++coverage.topFigure;
        coverage.topOlive += Olive(c) ? 1 : 0;
      }
    }
  }
  return coverage;
}

class EscortSoldierScreenshot : public testing_support::WindowFixture {};

TEST_F(EscortSoldierScreenshot, is_mostly_olive_with_a_helmet_on_top_from_every_side) {
  AddCamera({0.0f, 1.1f, 0.0f});  // looks down -Z at the soldier
  AddSun({-30.0f, 20.0f, 0.0f});
  render().ambientLight = engine::Color{0.4f, 0.4f, 0.4f, 1.0f};
  engine::GameObject& home = harness.world().CreateObject("Home");
  home.transform().SetPosition({0.0f, 0.0f, -2.8f});
  engine::GameObject& soldier = content::AddEscortSoldier(harness.world(), nullptr, "Escort", home.transform());
  harness.Step();

  for (const float yaw : {180.0f, 90.0f, 0.0f}) {
    SCOPED_TRACE("yaw " + std::to_string(static_cast<int>(yaw)));
    soldier.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    const engine::Image frame = DrawFrame();
    if (const char* prefix = std::getenv("EDGEWATCH_ESCORT_SHOT")) {
      engine::SavePng(frame, std::string(prefix) + std::to_string(static_cast<int>(yaw)) + ".png");
    }
    const Coverage coverage = Measure(frame, 12);
    ASSERT_GT(coverage.figure, 3000);
    EXPECT_GT(coverage.olive, coverage.figure / 2);
    EXPECT_GT(coverage.topOlive, coverage.topFigure * 3 / 4);
  }
}

}  // namespace
