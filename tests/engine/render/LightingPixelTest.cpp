// The sun's shadow, the sky, the haze, contact shading, render scale and tone mapping, drawn by the
// OpenGL renderer in a real window and read back.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PostEffect.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/WindowFixture.h"

using engine::Color;
using engine::Vector3;
using testing_support::Brightness;
using testing_support::ExpectColorNear;

namespace {

class LightingPixels : public testing_support::WindowFixture {
 protected:
  // A grey floor round the origin, seen from above and in front, under a sun straight overhead.
  void BuildFloorScene() {
    engine::Camera& camera = AddCamera({0.0f, 6.0f, 6.0f});
    camera.transform().SetEulerAngles({-45.0f, 0.0f, 0.0f});
    sun = &AddSun({-90.0f, 0.0f, 0.0f});  // shining straight down
    sun->shadows = true;
    render().ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    AddMesh(engine::MeshBuilders::Plane(20.0f, 20.0f), Paint({0.6f, 0.6f, 0.6f}), {0.0f, 0.0f, 0.0f});
  }

  engine::Light* sun = nullptr;
};

}  // namespace

TEST_F(LightingPixels, a_block_over_the_floor_shades_it_from_the_sun_while_the_quality_has_shadows) {
  BuildFloorScene();
  // A slab held 1.5 m up: its shadow falls straight down, beside where the camera sees the slab itself.
  AddMesh(engine::MeshBuilders::Box({1.2f, 0.1f, 1.2f}), Paint({0.6f, 0.6f, 0.6f}), {0.0f, 1.5f, -1.0f});
  const Vector3 shaded{0.0f, 0.0f, -1.0f}, lit{2.5f, 0.0f, -1.0f};

  for (engine::QualityPreset preset : {engine::QualityPreset::Medium, engine::QualityPreset::High}) {
    SCOPED_TRACE(std::string(engine::NameOf(preset)));
    render().quality = engine::QualityOf(preset);
    render().quality.renderScale = 1.0f;
    render().quality.postEffects = false;
    const engine::Image frame = DrawFrame();
    ExpectColorNear(SeenAt(frame, lit), {0.72f, 0.72f, 0.72f}, 0.04f);     // (0.2 ambient + 1 sun) × 0.6
    ExpectColorNear(SeenAt(frame, shaded), {0.12f, 0.12f, 0.12f}, 0.04f);  // ambient alone
  }

  render().quality = engine::QualityOf(engine::QualityPreset::Low);
  render().quality.renderScale = 1.0f;
  const engine::Image unshadowed = DrawFrame();
  ExpectColorNear(SeenAt(unshadowed, shaded), SeenAt(unshadowed, lit), 0.02f);

  // A light without shadows throws none, whatever the quality.
  render().quality = engine::QualityOf(engine::QualityPreset::High);
  render().quality.postEffects = false;
  sun->shadows = false;
  const engine::Image off = DrawFrame();
  ExpectColorNear(SeenAt(off, shaded), SeenAt(off, lit), 0.02f);
}

TEST_F(LightingPixels, the_sky_runs_from_the_horizon_up_to_the_zenith_with_the_sun_where_its_light_comes_from) {
  engine::Camera& camera = AddCamera();
  camera.clearFlags = engine::Camera::ClearFlags::Sky;
  camera.fieldOfView = 90.0f;
  camera.transform().SetEulerAngles({30.0f, 0.0f, 0.0f});  // from just under the horizon to high up
  engine::Environment& sky = render().environment;
  sky.skyHorizon = {0.9f, 0.6f, 0.3f, 1.0f};
  sky.skyZenith = {0.1f, 0.2f, 0.6f, 1.0f};
  sky.sunGlow = 0.0f;
  // The sun stands ahead, 30 degrees up.
  engine::Light& sunLight = AddSun({-30.0f, 180.0f, 0.0f});
  sunLight.color = Color::White();

  const engine::Image frame = DrawFrame();
  // A quarter of the way up the frame looks 3 degrees over the horizon; the top, 75 degrees.
  const Color nearHorizon = frame.At(frame.width / 4, frame.height / 4);
  const Color high = frame.At(frame.width / 4, frame.height - 2);
  EXPECT_GT(nearHorizon.r, high.r + 0.3f);
  EXPECT_GT(high.b, high.r);
  ExpectColorNear(frame.At(frame.width / 2, frame.height / 2), Color::White(), 0.05f);  // the disc, clamped white

  // A drawn mesh covers the sky.
  render().ambientLight = {0.5f, 0.5f, 0.5f, 1.0f};
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), Paint({0.2f, 0.8f, 0.0f}), {0.0f, 3.0f, -5.0f});
  const engine::Image covered = DrawFrame();
  EXPECT_GT(covered.At(covered.width / 2, covered.height / 2).g, 0.1f);
  EXPECT_LT(covered.At(covered.width / 2, covered.height / 2).b, 0.1f);
}

TEST_F(LightingPixels, far_surfaces_fade_into_the_haze_and_near_ones_keep_their_colour) {
  AddCamera();
  AddSun();
  const Color paint{0.8f, 0.1f, 0.1f};
  const Vector3 nearAt{-1.0f, 0.0f, -4.0f}, farAt{30.0f, 0.0f, -120.0f};
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), Paint(paint), nearAt + Vector3{0, 0, -0.5f});
  AddMesh(engine::MeshBuilders::Box({20, 20, 1}), Paint(paint), farAt + Vector3{0, 0, -0.5f});
  render().environment.fogColor = {0.3f, 0.5f, 0.9f, 1.0f};

  const engine::Image clear = DrawFrame();
  ExpectColorNear(SeenAt(clear, farAt), paint);

  render().environment.fogDensity = 0.02f;  // 120 m: 2.4 densities, all but 0.3 % haze
  const engine::Image hazy = DrawFrame();
  ExpectColorNear(SeenAt(hazy, farAt), {0.3f, 0.5f, 0.9f}, 0.03f);
  ExpectColorNear(SeenAt(hazy, nearAt), paint, 0.04f);
}

TEST_F(LightingPixels, a_character_darkens_the_ground_under_it_once_whatever_it_wears) {
  engine::Camera& camera = AddCamera({0.0f, 4.0f, 3.0f});
  camera.transform().SetEulerAngles({-50.0f, 0.0f, 0.0f});
  AddSun({-90.0f, 0.0f, 0.0f});
  render().ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
  AddMesh(engine::MeshBuilders::Plane(20.0f, 20.0f), Paint({0.6f, 0.6f, 0.6f}), {0.0f, 0.0f, 0.0f});

  // A body and its shirt: two skinned renderers on one skeleton, drawn off to the side so the ground
  // under the root bone shows.
  engine::GameObject& figure = harness.world().CreateObject("Figure");
  engine::GameObject& hips = harness.world().CreateObject("Hips", &figure.transform());
  hips.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  std::vector<engine::SkinnedMeshRenderer*> parts;
  for (const char* name : {"Body", "Shirt"}) {
    engine::GameObject& part = harness.world().CreateObject(name, &figure.transform());
    auto& skinned = part.AddComponent<engine::SkinnedMeshRenderer>();
    skinned.SetSharedMesh(engine::MeshBuilders::Box({0.1f, 0.1f, 0.1f}));
    skinned.SetRootBone(&hips.transform());
    skinned.SetSharedMaterial(Paint({0.1f, 0.1f, 0.9f}));
    parts.push_back(&skinned);
  }
  figure.transform().SetPosition({0.0f, 0.0f, -1.0f});
  const Vector3 under{0.12f, 0.0f, -1.12f}, away{2.5f, 0.0f, -1.12f};

  const engine::Image frame = DrawFrame();
  const float shadedUnder = Brightness(SeenAt(frame, under)), open = Brightness(SeenAt(frame, away));
  EXPECT_LT(shadedUnder, open * 0.8f);
  EXPECT_GT(shadedUnder, open * 0.45f);  // one patch (about 0.56 here), not two multiplied (0.31)

  for (engine::SkinnedMeshRenderer* part : parts) part->contactShadowRadius = 0.0f;
  const engine::Image without = DrawFrame();
  EXPECT_NEAR(Brightness(SeenAt(without, under)), open, 0.02f);
}

TEST_F(LightingPixels, a_smaller_render_scale_draws_the_same_picture_at_the_screens_full_size) {
  AddCamera();
  AddSun();
  const Color paint{0.8f, 0.2f, 0.2f};
  const Vector3 at{1.0f, 0.0f, -6.0f};
  AddMesh(engine::MeshBuilders::Box({2, 2, 1}), Paint(paint), at + Vector3{0, 0, -0.5f});
  const engine::Image full = DrawFrame();
  render().quality.renderScale = 0.5f;
  const engine::Image half = DrawFrame();
  EXPECT_EQ(half.width, full.width);
  EXPECT_EQ(half.height, full.height);
  ExpectColorNear(SeenAt(half, at), paint);
  ExpectColorNear(SeenAt(half, {-2.5f, 0.0f, -6.0f}), Color::Black());
}

TEST_F(LightingPixels, tone_mapping_rolls_colours_above_white_off_instead_of_clipping_them) {
  AddCamera();
  auto emissive = [](float level) {
    auto material = Paint(Color::Black());
    material->EnableKeyword("_EMISSION");
    material->SetColor("_EmissionColor", {level, level * 0.5f, level * 0.25f, 1.0f});
    return material;
  };
  const Vector3 dim{-1.5f, 0.0f, -6.0f}, bright{1.5f, 0.0f, -6.0f};
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), emissive(1.2f), dim + Vector3{0, 0, -0.5f});
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), emissive(3.0f), bright + Vector3{0, 0, -0.5f});
  auto& post = engine::Camera::main()->gameObject().AddComponent<engine::PostEffect>();
  post.contrast = 1.0f;
  post.saturation = 1.0f;
  post.tint = Color::White();
  post.vignetteIntensity = 0.0f;

  const engine::Image clipped = DrawFrame();
  EXPECT_NEAR(SeenAt(clipped, dim).r, SeenAt(clipped, bright).r, 0.01f);  // both burnt out to full red

  post.toneMapping = 1.0f;
  const engine::Image mapped = DrawFrame();
  EXPECT_LT(SeenAt(mapped, dim).r, SeenAt(mapped, bright).r - 0.05f);
  EXPECT_LT(SeenAt(mapped, bright).r, 0.99f);
}
