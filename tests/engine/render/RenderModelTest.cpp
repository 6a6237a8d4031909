// The rendering model without a window: the state game code sets and reads.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/Harness.h"

using engine::Vector3;
using testing_support::Harness;

namespace {

// Looks the renderer up by address in the current engine's render system, which is added if it is
// not there yet, so a harness must be alive.
bool Registered(const engine::Renderer& renderer) {
  const auto& list = engine::Engine::Current().GetOrAddSystem<engine::RenderSystem>().renderers();
  return std::find(list.begin(), list.end(), &renderer) != list.end();
}

// Compares element by element with a small tolerance, because products with an inverse matrix
// round. glm stores columns first, so the first index is the column.
void ExpectMatrixNear(const engine::Matrix4& actual, const engine::Matrix4& expected) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "column " << c << " row " << r;
  }
}

}  // namespace

TEST(RenderModel, material_gives_a_renderer_its_own_copy_while_shared_material_stays_shared) {
  Harness harness;
  auto skin = std::make_shared<engine::Material>("Skin");
  skin->SetColor({0.9f, 0.8f, 0.7f});
  skin->SetFloat("_Glossiness", 0.25f);
  skin->EnableKeyword("_EMISSION");
  engine::GameObject& a = harness.world().CreateObject("A");
  engine::GameObject& b = harness.world().CreateObject("B");
  auto& first = a.AddComponent<engine::MeshRenderer>(skin);
  auto& second = b.AddComponent<engine::MeshRenderer>(skin);

  // The first call to material() clones the shared material and puts the clone in this renderer's
  // slot, so sharedMaterial() returns it from then on. Values and keywords set before the call are
  // carried over; changes made after it do not cross in either direction.
  engine::Material* own = first.material();
  ASSERT_NE(own, skin.get());
  EXPECT_EQ(first.material(), own);  // made once
  EXPECT_EQ(own->GetFloat("_Glossiness"), 0.25f);
  EXPECT_TRUE(own->IsKeywordEnabled("_EMISSION"));
  own->SetColor({1.0f, 0.6f, 0.6f});
  own->SetRenderQueue(engine::Material::kTransparentQueue + 2);

  EXPECT_EQ(skin->color(), engine::Color(0.9f, 0.8f, 0.7f));
  EXPECT_EQ(skin->renderQueue(), engine::Material::kGeometryQueue);
  EXPECT_EQ(second.sharedMaterial(), skin);
  EXPECT_EQ(first.sharedMaterial().get(), own);

  // A change through sharedMaterial() reaches the common object, since nothing is cloned there.
  // The clone was made earlier and still reads the unset colour as clear.
  second.sharedMaterial()->SetColor("_EmissionColor", {0.0f, 1.0f, 0.0f});
  EXPECT_EQ(skin->GetColor("_EmissionColor"), engine::Color(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(own->GetColor("_EmissionColor"), engine::Color::Clear());
}

TEST(RenderModel, renderers_cameras_and_lights_take_part_only_while_enabled_on_an_active_object) {
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("Prop");
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  EXPECT_TRUE(Registered(renderer));
  // The component's own switch and the object's activity are separate, and turning off either one
  // takes the renderer off the list.
  renderer.SetEnabled(false);
  EXPECT_FALSE(Registered(renderer));
  renderer.SetEnabled(true);
  object.SetActive(false);
  EXPECT_FALSE(Registered(renderer));
  object.SetActive(true);
  EXPECT_TRUE(Registered(renderer));

  EXPECT_EQ(engine::Camera::main(), nullptr);
  engine::GameObject& untagged = harness.world().CreateObject("Overlay Camera");
  // Created first and left untagged, so a lookup that took the first camera it found would fail
  // the check below.
  untagged.AddComponent<engine::Camera>();
  engine::GameObject& tagged = harness.world().CreateObject("Main Camera");
  tagged.SetTag("MainCamera");
  auto& camera = tagged.AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), &camera);
  tagged.SetActive(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST(RenderModel, global_shader_values_keep_what_was_set_by_name_or_id) {
  Harness harness;
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_GlowRadius"), 0.0f);  // never set
  engine::Shader::SetGlobalFloat("_GlowRadius", 0.07f);
  engine::Shader::SetGlobalVector("_GlowCenter", {0.5f, 0.25f, 0.0f, 0.0f});
  // Set by id here and read by name below: both must lead to the same value.
  engine::Shader::SetGlobalColor(engine::Shader::PropertyToID("_GlowColor"), {0.0f, 1.0f, 1.0f, 1.0f});
  EXPECT_EQ(engine::Shader::PropertyToID("_GlowRadius"), engine::Shader::PropertyToID("_GlowRadius"));
  EXPECT_NE(engine::Shader::PropertyToID("_GlowRadius"), engine::Shader::PropertyToID("_GlowRadiusWorld"));
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_GlowRadius"), 0.07f);
  EXPECT_EQ(engine::Shader::GetGlobalVector("_GlowCenter"), engine::Vector4(0.5f, 0.25f, 0.0f, 0.0f));
  EXPECT_EQ(engine::Shader::GetGlobalColor("_GlowColor"), engine::Color(0.0f, 1.0f, 1.0f, 1.0f));

  // Each engine starts with its own values.
  harness.RestartCleanly();
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_GlowRadius"), 0.0f);
}

TEST(RenderModel, the_camera_maps_world_points_to_screen_pixels_and_back_along_rays) {
  Harness harness;
  engine::Screen::SetSize(1080, 1920);
  engine::GameObject& object = harness.world().CreateObject("Camera");
  object.transform().SetPosition({1.0f, 2.0f, 3.0f});
  object.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // turned to look down -X
  auto& camera = object.AddComponent<engine::Camera>();
  EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);

  // The point lies 5 m down the view direction at the camera's own height, so it lands in the
  // centre of 1080 × 1920, at 540, 960. The z returned is the depth in world units, not a value
  // from 0 to 1.
  const Vector3 ahead = camera.WorldToScreenPoint({-4.0f, 2.0f, 3.0f});
  EXPECT_NEAR(ahead.x, 540.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 960.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
  // Higher in the world is higher on the screen: y grows upwards from the bottom.
  EXPECT_GT(camera.WorldToScreenPoint({-4.0f, 3.0f, 3.0f}).y, 960.0f);

  const Vector3 target{-6.0f, 1.0f, 4.5f};
  const Vector3 screen = camera.WorldToScreenPoint(target);
  const engine::CameraRay ray = camera.ScreenPointToRay({screen.x, screen.y});
  // The straight distance serves as the ray parameter, which is right only for a direction of unit
  // length, so the check covers the direction's length as well as where it points.
  const Vector3 along = ray.origin + ray.direction * glm::length(target - ray.origin);
  EXPECT_NEAR(glm::length(along - target), 0.0f, 1e-3f);
}

TEST(RenderModel, skin_matrices_follow_the_bones_and_fall_back_to_the_renderer_for_empty_entries) {
  Harness harness;
  engine::GameObject& figure = harness.world().CreateObject("Figure");
  figure.transform().SetPosition({0.0f, 0.0f, -5.0f});
  engine::GameObject& arm = harness.world().CreateObject("Arm", &figure.transform());
  engine::GameObject& lost = harness.world().CreateObject("Lost", &figure.transform());
  arm.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto mesh = engine::MeshBuilders::Box({1, 1, 1});
  const engine::Matrix4 meshToWorld = figure.transform().localToWorldMatrix();
  // A skin matrix is bone-to-world × bind pose. With world-to-bone × mesh-to-world as the bind
  // pose, the bone's transform cancels out at rest and mesh-to-world is left. Two poses stand
  // against three bones, so the last entry has no pose either.
  mesh->SetBindposes({arm.transform().worldToLocalMatrix() * meshToWorld, engine::Matrix4(1.0f)});

  auto& skinned = figure.AddComponent<engine::SkinnedMeshRenderer>();
  skinned.SetSharedMesh(mesh);
  engine::Transform* bones[] = {&arm.transform(), &lost.transform(), nullptr};
  skinned.SetBones(bones);
  std::vector<engine::Matrix4> skin;
  skinned.ComputeSkinMatrices(skin);
  // There is one matrix for each bone entry, even an empty one, so the bone indices stored in the
  // vertices keep their meaning.
  ASSERT_EQ(skin.size(), 3u);
  ExpectMatrixNear(skin[0], meshToWorld);  // at the bind pose the mesh stays where it was bound
  ExpectMatrixNear(skin[2], meshToWorld);  // an empty entry follows the renderer

  arm.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  harness.world().Destroy(lost);
  skinned.ComputeSkinMatrices(skin);
  // The arm rose from y = 1 to y = 3, so the mesh is carried up by the difference, 2, and not by
  // the arm's full height.
  ExpectMatrixNear(skin[0], glm::translate(engine::Matrix4(1.0f), Vector3(0.0f, 2.0f, 0.0f)) * meshToWorld);
  EXPECT_EQ(skinned.bone(1), nullptr);
  ExpectMatrixNear(skin[1], meshToWorld);  // a destroyed bone reads as empty at once
}
