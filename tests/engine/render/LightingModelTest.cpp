// The parts of lighting that need no window: the quality presets, the sun's shadow view and where
// characters' contact shading goes.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ContactShadows.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SunShadowView.h"
#include "tests/support/Harness.h"

using engine::QualityPreset;
using engine::Vector3;

// Low must do without a shadow map and post effects altogether. The render scales may be equal
// between neighbouring presets, while shadow size and filter taps have to grow from medium to
// high.
TEST(RenderQuality, presets_spend_more_from_low_to_high) {
  const engine::RenderQuality low = engine::QualityOf(QualityPreset::Low);
  const engine::RenderQuality medium = engine::QualityOf(QualityPreset::Medium);
  const engine::RenderQuality high = engine::QualityOf(QualityPreset::High);
  EXPECT_EQ(low.shadowMapSize, 0);
  EXPECT_FALSE(low.postEffects);
  EXPECT_GT(high.shadowMapSize, medium.shadowMapSize);
  EXPECT_GT(high.shadowFilterTaps, medium.shadowFilterTaps);
  EXPECT_LE(low.renderScale, medium.renderScale);
  EXPECT_LE(medium.renderScale, high.renderScale);
}

TEST(RenderQuality, the_best_preset_that_holds_the_goal_is_chosen_and_low_when_none_does) {
  struct Case {
    std::vector<double> fps;  // low, medium, high
    QualityPreset chosen;
  };
  // With a goal of 60, rates of 200, 120 and 50 give Medium, as High misses it. A rate of exactly
  // 60 holds the goal. A shorter list limits the choice to the presets it covers, so two good
  // rates give Medium, and an empty one falls back to Low.
  const Case cases[] = {{{200, 120, 70}, QualityPreset::High}, {{200, 120, 50}, QualityPreset::Medium},
                        {{90, 40, 20}, QualityPreset::Low},    {{30, 20, 10}, QualityPreset::Low},
                        {{200, 120}, QualityPreset::Medium},   {{}, QualityPreset::Low},
                        {{200, 60, 60}, QualityPreset::High}};
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ChooseQualityPreset(c.fps, 60.0), c.chosen) << c.fps.size();
  }
}

namespace {

// A camera 1.7 m up that looks along -Z and slightly down, with the sun high behind it to the
// right. The vertical field of view keeps its default, so tests must read it from the request.
engine::SunShadowRequest BoothView() {
  engine::SunShadowRequest request;
  request.eye = {0.0f, 1.7f, 1.3f};
  request.forward = glm::normalize(Vector3{0.0f, -0.1f, -1.0f});
  request.towardsSun = glm::normalize(Vector3{0.4f, 0.8f, 0.5f});
  request.aspect = 16.0f / 9.0f;
  request.distance = 40.0f;
  request.mapSize = 1024;
  return request;
}

// Takes a world point to map coordinates, where x and y run from 0 to 1 across the map and z is
// the depth from the sun. The division by w keeps this right for any projection.
Vector3 OnMap(const engine::SunShadowView& view, const Vector3& world) {
  const engine::Vector4 p = view.toMap * engine::Vector4(world, 1.0f);
  return Vector3(p) / p.w;
}

bool Inside(const Vector3& p) {
  return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f && p.z >= 0.0f && p.z <= 1.0f;
}

}  // namespace

TEST(SunShadowView, everything_the_camera_sees_nearer_than_the_distance_is_on_the_map_and_casters_above_it_too) {
  const engine::SunShadowRequest request = BoothView();
  const engine::SunShadowView view = engine::ComputeSunShadowView(request);
  // Half the height and half the width of the view at 1 m ahead; both grow in proportion to the
  // distance.
  const float ty = std::tan(glm::radians(request.verticalFieldOfView) * 0.5f), tx = ty * request.aspect;
  const Vector3 right = glm::normalize(glm::cross(request.forward, engine::kUp));
  // The cross product of two perpendicular unit vectors already has length 1, so it needs no
  // normalising.
  const Vector3 up = glm::cross(right, request.forward);
  // The last distance stays just inside the 40 m of the request. It is measured along the view
  // direction, so the corners themselves lie farther from the eye.
  for (float d : {0.5f, 10.0f, 39.0f}) {
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        const Vector3 corner = request.eye + (request.forward + right * (sx * tx) + up * (sy * ty)) * d;
        EXPECT_TRUE(Inside(OnMap(view, corner))) << d << " " << sx << " " << sy;
      }
    }
  }
  // A tower top 20 m towards the sun from the view still throws its shadow into it.
  EXPECT_TRUE(Inside(OnMap(view, request.eye + request.forward * 10.0f + request.towardsSun * 20.0f)));
  // Nearer the sun is nearer on the map.
  EXPECT_LT(OnMap(view, request.eye + request.towardsSun).z, OnMap(view, request.eye).z);
}

TEST(SunShadowView, a_small_step_of_the_camera_moves_the_map_by_whole_texels) {
  engine::SunShadowRequest request = BoothView();
  const engine::SunShadowView before = engine::ComputeSunShadowView(request);
  // A move of about a centimetre, chosen uneven in x and z so that it has no reason to match whole
  // texels by itself.
  request.eye += Vector3{0.013f, 0.0f, -0.007f};
  const engine::SunShadowView after = engine::ComputeSunShadowView(request);
  const Vector3 point{1.0f, 0.0f, -6.0f};
  // Map coordinates times 1024 give texels. If the fixed point moved by a fraction of one, shadow
  // edges would shimmer as the camera moves. A shift of zero also passes.
  const Vector3 shift = (OnMap(after, point) - OnMap(before, point)) * static_cast<float>(request.mapSize);
  EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2f);
  EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2f);
  // Whole texel steps keep the shadows still only while a texel covers the same ground before and
  // after.
  EXPECT_FLOAT_EQ(after.metresPerTexel, before.metresPerTexel);
}

TEST(ContactShadows, one_spot_per_skeleton_under_its_root_at_the_feet_and_none_where_the_radius_is_zero) {
  testing_support::Harness harness;
  engine::World& world = harness.world();
  // Several renderers may be given the same root, which is how the parts of one character are tied
  // to one skeleton; a null root leaves the renderer without one.
  auto skinned = [&](engine::GameObject& object, engine::Transform* root) -> engine::SkinnedMeshRenderer& {
    auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.SetSharedMesh(engine::MeshBuilders::Box({0.1f, 0.1f, 0.1f}));
    renderer.SetRootBone(root);
    return renderer;
  };
  engine::GameObject& survivor = world.CreateObject("Survivor");
  survivor.transform().SetPosition({2.0f, 0.5f, -3.0f});
  engine::GameObject& hips = world.CreateObject("Hips", &survivor.transform());
  // The survivor is neither turned nor scaled, so the hips end up at (2.3, 1.5, -2.9) in the
  // world.
  hips.transform().SetLocalPosition({0.3f, 1.0f, 0.1f});
  skinned(world.CreateObject("Body", &survivor.transform()), &hips.transform());
  // Body and coat share the hips, so together they must give one spot, not two.
  skinned(world.CreateObject("Coat", &survivor.transform()), &hips.transform());

  engine::GameObject& boss = world.CreateObject("Boss");
  boss.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  skinned(boss, nullptr);

  engine::GameObject& ghost = world.CreateObject("Ghost");
  skinned(ghost, nullptr).contactShadowRadius = 0.0f;

  std::vector<engine::ContactSpot> spots;
  // Collected without stepping a frame, so the renderers have to be listed as soon as they are
  // added.
  engine::CollectContactSpots(harness.engine().GetOrAddSystem<engine::RenderSystem>().renderers(), spots);
  ASSERT_EQ(spots.size(), 2u);
  EXPECT_FLOAT_EQ(spots[0].centre.x, 2.3f);  // under the hips
  // The height comes from the survivor's own transform at 0.5, not from the hips at 1.5.
  EXPECT_FLOAT_EQ(spots[0].centre.y, 0.5f);  // at the feet
  EXPECT_FLOAT_EQ(spots[0].centre.z, -2.9f);
  // The boss comes second, and its scale of 1.5 widens the default radius of 0.45 to 0.675.
  EXPECT_FLOAT_EQ(spots[1].radius, 0.45f * 1.5f);
}
