// The inspection tools' shaders drawn by the OpenGL renderer in a real window: the scan ring and the
// masked decals inside its window, see-through clothing, and the heart-rate wave screen.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Shader.h"
#include "game/inspection/ScanRingPass.h"
#include "game/inspection/ScannerShaders.h"
#include "tests/engine/render/WindowFixture.h"

using engine::Color;
using engine::Vector3;
namespace shaders = game::ScannerShaders;

using testing_support::ExpectColorNear;

namespace {

class ScannerShaderPixels : public testing_support::WindowFixture {
 protected:
  engine::MaterialPtr Painted(const Color& color, std::string_view program, int queue) {
    auto material = Paint(color, queue);
    material->SetShader(program);
    return material;
  }
};

}  // namespace

TEST_F(ScannerShaderPixels, a_masked_decal_shows_inside_the_scan_ring_only_and_the_ring_glows_on_its_edge) {
  engine::Camera& camera = AddCamera();
  shaders::AddRing(camera.gameObject());
  AddSun();
  const Color wall{0.5f, 0.5f, 0.5f}, decal{0.9f, 0.1f, 0.1f};
  AddMesh(engine::MeshBuilders::Box({20, 20, 0.1f}), Paint(wall), {0.0f, 0.0f, -5.0f});
  const auto decalMaterial = Painted(decal, shaders::MaskedDecalProgram(), shaders::kMaskedQueue);
  const Vector3 leftDecal{-1.0f, 0.0f, -4.9f}, rightDecal{1.0f, 0.0f, -4.9f};
  AddMesh(engine::MeshBuilders::Box({0.4f, 0.4f, 0.02f}), decalMaterial, leftDecal);
  AddMesh(engine::MeshBuilders::Box({0.4f, 0.4f, 0.02f}), decalMaterial, rightDecal);

  // The scanner idle: no window, no decals, no ring.
  engine::Shader::SetGlobalFloat("_ScanRadius", 0.0f);
  engine::Image frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, leftDecal), wall);
  ExpectColorNear(SeenAt(frame, rightDecal), wall);

  // The window around the left decal: the radius is a fraction of the screen height.
  const Vector3 centre = engine::Camera::main()->WorldToScreenPoint(leftDecal);
  const float width = static_cast<float>(render().screenWidth()), height = static_cast<float>(render().screenHeight());
  const float radius = 0.1f;
  engine::Shader::SetGlobalVector("_ScanCenter", {centre.x / width, centre.y / height, 0.0f, 0.0f});
  engine::Shader::SetGlobalFloat("_ScanRadius", radius);
  engine::Shader::SetGlobalFloat("_RingWidth", 0.015f);
  engine::Shader::SetGlobalFloat("_RingIntensity", 1.0f);
  engine::Shader::SetGlobalColor("_RingColor", {0.0f, 1.0f, 1.0f, 1.0f});
  frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, leftDecal), decal);
  ExpectColorNear(SeenAt(frame, rightDecal), wall);

  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  const int ringPixels = static_cast<int>(radius * height);
  const Color onRing = frame.At(cx, cy + ringPixels), besideRing = frame.At(cx, cy + ringPixels / 2);
  EXPECT_GT(onRing.g, wall.g + 0.3f);
  EXPECT_GT(onRing.b, wall.b + 0.3f);
  ExpectColorNear(besideRing, wall);
  // Round on screen: as far to the side as up.
  EXPECT_GT(frame.At(cx + ringPixels, cy).b, wall.b + 0.3f);

  // The ring's pass switched off: the window still masks, but nothing glows.
  camera.gameObject().GetComponent<game::ScanRingPass>()->SetEnabled(false);
  frame = DrawFrame();
  ExpectColorNear(frame.At(cx, cy + ringPixels), wall);
  ExpectColorNear(SeenAt(frame, leftDecal), decal);
}

TEST_F(ScannerShaderPixels, see_through_clothing_opens_around_the_scanner_world_point_only) {
  AddCamera();
  AddSun();
  const Color body{0.8f, 0.3f, 0.3f}, cloth{0.2f, 0.3f, 0.8f};
  AddMesh(engine::MeshBuilders::Box({3, 3, 0.1f}), Paint(body), {0.0f, 0.0f, -6.0f});
  auto clothing = Painted(cloth, shaders::SeeThroughClothProgram(), engine::Material::kGeometryQueue);
  AddMesh(engine::MeshBuilders::Box({3, 3, 0.1f}), clothing, {0.0f, 0.0f, -5.0f});
  const Vector3 aim{0.0f, 0.0f, -4.95f}, aside{1.0f, 0.0f, -4.95f};

  ExpectColorNear(SeenAt(DrawFrame(), aim), cloth);

  engine::Shader::SetGlobalVector("_ScanWorldPos", {aim.x, aim.y, aim.z, 0.0f});
  engine::Shader::SetGlobalFloat("_ScanRadiusWorld", 0.3f);
  engine::Image frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, aim), body);
  ExpectColorNear(SeenAt(frame, aside), cloth);

  engine::Shader::SetGlobalFloat("_ScanRadiusWorld", 0.0f);
  ExpectColorNear(SeenAt(DrawFrame(), aim), cloth);
}

namespace {

// The screen row of the trace's brightest pixel in each of `columns` columns across the screen quad.
std::vector<int> TraceRows(const engine::Image& frame, int left, int right, int bottom, int top, int columns) {
  std::vector<int> rows;
  for (int i = 0; i < columns; ++i) {
    const int x = left + (right - left) * (2 * i + 1) / (2 * columns);
    int best = bottom;
    float brightest = -1.0f;
    for (int y = bottom; y <= top; ++y) {
      const float green = frame.At(x, y).g;
      if (green > brightest) {
        brightest = green;
        best = y;
      }
    }
    rows.push_back(best);
  }
  return rows;
}

int Spread(const std::vector<int>& rows) {
  const auto [low, high] = std::minmax_element(rows.begin(), rows.end());
  return *high - *low;
}

}  // namespace

TEST_F(ScannerShaderPixels, the_heart_wave_screen_draws_a_moving_wave_while_reading_and_a_flat_line_when_off) {
  AddCamera();
  auto screen = shaders::HeartWaveScreenMaterial();
  // A 4 x 2 m quad facing the camera (the plane faces +Y; tipped forward it faces +Z).
  engine::GameObject& quad = AddMesh(engine::MeshBuilders::Plane(4.0f, 2.0f), screen, {0.0f, 0.0f, -4.0f});
  quad.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  const Vector3 lowLeft = engine::Camera::main()->WorldToScreenPoint({-1.9f, -0.9f, -4.0f});
  const Vector3 highRight = engine::Camera::main()->WorldToScreenPoint({1.9f, 0.9f, -4.0f});
  const int left = static_cast<int>(lowLeft.x), right = static_cast<int>(highRight.x);
  const int bottom = static_cast<int>(lowLeft.y), top = static_cast<int>(highRight.y);
  const int quadHeight = top - bottom;
  ASSERT_GT(quadHeight, 100);

  // Off: no amplitude, no scrolling; only the faint noise bends the line.
  screen->SetFloat("_Amplitude", 0.0f);
  screen->SetFloat("_ScrollSpeed", 0.0f);
  screen->SetFloat("_BeatStrength", 0.0f);
  engine::Image frame = DrawFrame();
  const std::vector<int> flat = TraceRows(frame, left, right, bottom, top, 12);
  EXPECT_LT(Spread(flat), quadHeight / 10);
  EXPECT_NEAR(flat.front(), (bottom + top) / 2, quadHeight / 10);
  // The trace is drawn in its colour over the dark screen.
  EXPECT_GT(frame.At((left + right) / 2, flat[6]).g, 0.6f);
  EXPECT_LT(frame.At((left + right) / 2, top - 2).g, 0.15f);

  // Reading a survivor at 120 beats a minute: t = (120 - 60) / 130.
  const float t = 60.0f / 130.0f;
  screen->SetFloat("_Amplitude", 0.11f);
  screen->SetFloat("_ScrollSpeed", 3.16f);
  screen->SetFloat("_Frequency", 1.0f + 1.88f * t);
  screen->SetFloat("_BeatInterval", 0.5f);
  screen->SetFloat("_BeatStrength", 0.4f + 0.8f * t);
  screen->SetFloat("_CenterBoost", 1.0f + 2.14f * t);
  const std::vector<int> reading = TraceRows(DrawFrame(), left, right, bottom, top, 12);
  EXPECT_GT(Spread(reading), quadHeight / 5);

  // It scrolls: some frames later the trace has moved.
  harness.Step(7);
  const std::vector<int> later = TraceRows(DrawFrame(), left, right, bottom, top, 12);
  EXPECT_NE(later, reading);
}
