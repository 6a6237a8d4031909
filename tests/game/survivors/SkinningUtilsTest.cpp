/*
 * Checks the helpers that put a skinned mesh onto another skeleton, which differ in what they
 * keep. Rebinding copies the mesh with new bind poses for the given bones, mapping by name keeps
 * the mesh and looks up its bones in the object's own skeleton, and attaching gives a spawned copy
 * the body's bones as they are. The last two are components whose results are read after a frame
 * has run, so their tests set the references before EndBuild.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "game/survivors/Utils/AttachMesh.h"
#include "game/survivors/Utils/SkinnedMeshUtils.h"
#include "game/survivors/Utils/resetbonemap.h"
#include "tests/game/survivors/WardrobeFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/VectorExpectations.h"

using engine::LogLevel;
using engine::Vector3;
using testing_support::BuildTestSkeleton;
using testing_support::Harness;

using testing_support::ExpectNear;

namespace {

// glm stores matrices by column, so the fourth column holds the translation.
Vector3 Translation(const engine::Matrix4& m) { return Vector3(m[3]); }

}  // namespace

TEST(SkinnedMeshUtils, rebinding_recomputes_bind_poses_so_the_mesh_follows_the_new_bones) {
  Harness harness;
  engine::World& world = harness.world();
  engine::GameObject& character = world.CreateObject("Character");
  character.transform().SetPosition({3.0f, 0.0f, -2.0f});
  const auto bones = BuildTestSkeleton(world, character.transform(), {"Root", "Hips", "Head"});
  engine::GameObject& cloth = world.CreateObject("Cloth");
  auto& renderer = cloth.AddComponent<engine::SkinnedMeshRenderer>();
  auto original = std::make_shared<engine::Mesh>("Scarf");
  // Identity bind poses do not fit the skeleton's placement, so the checks below hold only if new
  // ones are computed.
  original->SetBindposes({engine::Matrix4(1.0f), engine::Matrix4(1.0f), engine::Matrix4(1.0f)});
  renderer.SetSharedMesh(original);

  game::SkinnedMeshUtils::RebindMeshToBones(&renderer, bones, bones[0]);

  EXPECT_TRUE(harness.Logged(LogLevel::Info, "✅ Rebound Cloth to runtime skeleton (3 bones)."));
  ASSERT_NE(renderer.sharedMesh(), original);
  EXPECT_EQ(renderer.sharedMesh()->name(), "Scarf_Rebound");
  EXPECT_EQ(original->bindposes()[1], engine::Matrix4(1.0f));  // the shared mesh is untouched
  EXPECT_EQ(renderer.bones(), bones);
  EXPECT_EQ(renderer.rootBone(), bones[0]);

  // In the pose of binding, every skin matrix is the root's placement: the mesh sits where it was bound.
  std::vector<engine::Matrix4> skin;
  renderer.ComputeSkinMatrices(skin);
  for (const engine::Matrix4& m : skin) ExpectNear(Translation(m), {3.0f, 0.0f, -2.0f});
  // Moving a bone moves the vertices weighted to it, and those below it, by the same amount.
  bones[1]->SetLocalPosition({0.5f, 1.0f, 0.0f});
  // Hips moves 0.5 along x, which takes its matrix from 3.0 to 3.5. Head hangs below it and
  // follows; Root sits above and stays at 3.0.
  renderer.ComputeSkinMatrices(skin);
  ExpectNear(Translation(skin[0]), {3.0f, 0.0f, -2.0f});
  ExpectNear(Translation(skin[1]), {3.5f, 0.0f, -2.0f});
  ExpectNear(Translation(skin[2]), {3.5f, 0.0f, -2.0f});
}

TEST(SkinnedMeshUtils, a_missing_renderer_mesh_or_root_changes_nothing) {
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("Cloth");
  const auto bones = BuildTestSkeleton(harness.world(), object.transform(), {"Root"});
  game::SkinnedMeshUtils::RebindMeshToBones(nullptr, bones, bones[0]);
  auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
  game::SkinnedMeshUtils::RebindMeshToBones(&renderer, bones, bones[0]);
  // Two calls, one without a renderer and one without a mesh, end in the same warning, hence the
  // count of 2.
  EXPECT_EQ(harness.LoggedCount(LogLevel::Warning, "SkinnedMeshUtils: SkinnedMeshRenderer or sharedMesh is null."), 2u);

  auto mesh = std::make_shared<engine::Mesh>("Scarf");
  renderer.SetSharedMesh(mesh);
  game::SkinnedMeshUtils::RebindMeshToBones(&renderer, bones, nullptr);
  // Without a root neither the mesh nor the bones are replaced, so the renderer is not left half
  // bound.
  EXPECT_EQ(renderer.sharedMesh(), mesh);
  EXPECT_EQ(renderer.boneCount(), 0u);
}

TEST(resetbonemap, takes_the_source_mesh_and_maps_its_bones_onto_its_own_skeleton_by_name) {
  Harness harness;
  engine::World& world = harness.world();
  engine::GameObject& source = world.CreateObject("Source");
  // The order differs from the target skeleton and Tail has no match there, so copying bones by
  // index would give a wrong result.
  const auto sourceBones = BuildTestSkeleton(world, source.transform(), {"Head", "Tail", "", "Root"});
  auto& sourceRenderer = source.AddComponent<engine::SkinnedMeshRenderer>();
  sourceRenderer.SetSharedMesh(std::make_shared<engine::Mesh>("Shirt"));
  sourceRenderer.SetBones(sourceBones);

  world.BeginBuild();
  engine::GameObject& own = world.CreateObject("Own");
  const auto ownBones = BuildTestSkeleton(world, own.transform(), {"Root", "Hips", "Head"});
  own.AddComponent<engine::SkinnedMeshRenderer>().SetBones(ownBones);
  own.AddComponent<game::resetbonemap>().original = &source;
  world.EndBuild();
  harness.Step();

  auto* ownRenderer = own.GetComponent<engine::SkinnedMeshRenderer>();
  EXPECT_EQ(ownRenderer->sharedMesh(), sourceRenderer.sharedMesh());
  // The result follows the source's order, since the mesh's vertices refer to bones by index. Head
  // finds ownBones[2] and Root ownBones[0]; a name without a match leaves null in its slot, so
  // later slots do not move up.
  EXPECT_EQ(ownRenderer->bones(), (std::vector<engine::Transform*>{ownBones[2], nullptr, nullptr, ownBones[0]}));
}

TEST(AttachMesh, the_copy_takes_the_objects_bones_and_becomes_its_child_where_it_stands) {
  Harness harness;
  engine::World& world = harness.world();
  const engine::Prefab shirt{"Shirt", [](engine::GameObject& copy) {
                               copy.AddComponent<engine::SkinnedMeshRenderer>();
                               copy.transform().SetPosition({0.0f, 1.0f, 0.0f});
                             }};
  world.BeginBuild();
  engine::GameObject& body = world.CreateObject("Body");
  body.transform().SetPosition({5.0f, 0.0f, 0.0f});
  const auto bones = BuildTestSkeleton(world, body.transform(), {"Root", "Hips"});
  body.AddComponent<engine::SkinnedMeshRenderer>().SetBones(bones);
  auto& attach = body.AddComponent<game::AttachMesh>();
  attach.shirt = &shirt;
  attach.rootBone = bones[0];
  world.EndBuild();
  harness.Step();

  engine::Transform* copy = body.transform().Find("Shirt(Clone)");
  ASSERT_NE(copy, nullptr);
  auto* renderer = copy->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  EXPECT_EQ(renderer->bones(), bones);
  EXPECT_EQ(renderer->rootBone(), bones[0]);
  // World position is kept on parenting: the copy stays at (0, 1, 0). Had its local position been
  // kept, it would stand at (5, 1, 0).
  ExpectNear(copy->position(), {0.0f, 1.0f, 0.0f});
}
