// Frames drawn by the OpenGL renderer in a real window, read back pixel by pixel.

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/WindowFixture.h"

using engine::Color;
using engine::Vector3;
using testing_support::Brightness;

namespace {

constexpr float kTolerance = 0.03f;

void ExpectColorNear(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, kTolerance);
  EXPECT_NEAR(actual.g, expected.g, kTolerance);
  EXPECT_NEAR(actual.b, expected.b, kTolerance);
}

class RenderPixels : public testing_support::WindowFixture {};

}  // namespace

TEST_F(RenderPixels, a_lit_mesh_appears_where_the_camera_sees_it_and_darkens_when_its_light_goes_out) {
  AddCamera();
  engine::Light& sun = AddSun();  // shines along -Z, onto faces that look at the camera
  const Color paint{0.8f, 0.2f, 0.2f};
  engine::GameObject& box = AddMesh(engine::MeshBuilders::Box({1, 1, 1}), Paint(paint), {1.5f, 0.0f, -6.0f});
  const Vector3 left{-1.5f, 0.0f, -6.0f}, right{1.5f, 0.0f, -6.0f};

  engine::Image frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, right), paint);
  ExpectColorNear(SeenAt(frame, left), Color::Black());

  box.transform().SetPosition(left);
  frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, left), paint);
  ExpectColorNear(SeenAt(frame, right), Color::Black());

  sun.SetEnabled(false);
  frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, left), Color::Black());
}

TEST_F(RenderPixels, the_hands_vanish_while_their_layer_is_culled_and_come_back_when_it_is_drawn_again) {
  engine::Layers::SetName(8, "Hands");
  const engine::LayerMaskBits hands = engine::Layers::GetMask({"Hands"});
  engine::Camera& camera = AddCamera();
  AddSun();
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), Paint({0.9f, 0.7f, 0.5f}), {-1.0f, 0.0f, -4.0f}).SetLayer(8);
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), Paint({0.2f, 0.6f, 0.2f}), {1.0f, 0.0f, -4.0f});
  const Vector3 handsAt{-1.0f, 0.0f, -3.5f}, worldAt{1.0f, 0.0f, -3.5f};

  EXPECT_GT(Brightness(SeenAt(DrawFrame(), handsAt)), 0.5f);
  camera.cullingMask &= ~hands;
  engine::Image frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, handsAt), Color::Black());
  ExpectColorNear(SeenAt(frame, worldAt), {0.2f, 0.6f, 0.2f});
  camera.cullingMask |= hands;
  EXPECT_GT(Brightness(SeenAt(DrawFrame(), handsAt)), 0.5f);
  EXPECT_EQ(camera.cullingMask, engine::kAllLayers);
}

TEST_F(RenderPixels, a_skinned_mesh_follows_its_moved_bone) {
  AddCamera();
  AddSun();
  engine::GameObject& figure = harness.world().CreateObject("Figure");
  figure.transform().SetPosition({0.0f, 0.0f, -6.0f});
  engine::GameObject& hips = harness.world().CreateObject("Hips", &figure.transform());
  engine::GameObject& hand = harness.world().CreateObject("Hand", &figure.transform());

  engine::MeshPtr mesh = engine::MeshBuilders::Box({0.8f, 0.8f, 0.8f});
  std::vector<engine::BoneWeight> weights(mesh->vertexCount());
  for (auto& w : weights) w = {{1, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}};  // all on the hand
  mesh->SetBoneWeights(std::move(weights));
  // Bound where the bones stand now: world-to-bone × mesh-to-world.
  const engine::Matrix4 meshToWorld = figure.transform().localToWorldMatrix();
  mesh->SetBindposes(
      {hips.transform().worldToLocalMatrix() * meshToWorld, hand.transform().worldToLocalMatrix() * meshToWorld});

  auto& skinned = figure.AddComponent<engine::SkinnedMeshRenderer>();
  skinned.SetSharedMesh(mesh);
  engine::Transform* bones[] = {&hips.transform(), &hand.transform()};
  skinned.SetBones(bones);
  skinned.SetRootBone(&hips.transform());
  const Color paint{0.3f, 0.8f, 0.3f};
  skinned.SetSharedMaterial(Paint(paint));
  const Vector3 rest{0.0f, 0.0f, -5.6f}, moved{1.5f, 0.0f, -5.6f};

  engine::Image frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, rest), paint);
  ExpectColorNear(SeenAt(frame, moved), Color::Black());

  hand.transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
  frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, rest), Color::Black());
  ExpectColorNear(SeenAt(frame, moved), paint);
}

TEST_F(RenderPixels, blended_meshes_draw_back_to_front_whatever_order_they_came_in) {
  AddCamera();
  auto glass = [](const Color& color) {
    auto material = Paint(color, engine::Material::kTransparentQueue);
    material->EnableKeyword("_UNLIT");
    return material;
  };
  // The near one first, so that drawing in arrival order would blend the wrong way round.
  AddMesh(engine::MeshBuilders::Box({2, 2, 0.05f}), glass({1.0f, 0.0f, 0.0f, 0.5f}), {0.0f, 0.0f, -4.0f});
  AddMesh(engine::MeshBuilders::Box({2, 2, 0.05f}), glass({0.0f, 0.0f, 1.0f, 0.5f}), {0.0f, 0.0f, -6.0f});

  // Far blue over black, then near red over that.
  ExpectColorNear(SeenAt(DrawFrame(), {0.0f, 0.0f, -4.0f}), {0.5f, 0.0f, 0.25f});
}

TEST_F(RenderPixels, emitted_particles_glow_where_they_are_and_vanish_when_cleared) {
  AddCamera();
  engine::GameObject& emitter = harness.world().CreateObject("Sparks");
  emitter.transform().SetPosition({0.0f, 0.0f, -3.0f});
  auto& particles = emitter.AddComponent<engine::ParticleSystem>();
  particles.startSpeed = 0.0f;
  particles.startSize = 0.5f;
  particles.startLifetime = 10.0f;
  particles.Emit(20);

  EXPECT_GT(Brightness(SeenAt(DrawFrame(), {0.0f, 0.0f, -3.0f})), 0.8f);
  particles.Clear();
  ExpectColorNear(SeenAt(DrawFrame(), {0.0f, 0.0f, -3.0f}), Color::Black());
}
