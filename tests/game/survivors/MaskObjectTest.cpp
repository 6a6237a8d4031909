/*
 * Checks in one scene that a mask object moves to the point where the pointer's ray meets a
 * collider, and that the meshes it is given are drawn in a later queue. The scene is built in one
 * batch, a scripted pointer position is fed in, and two frames are stepped before the results are
 * read.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/survivors/MaskObject.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

TEST(MaskObject, follows_the_point_under_the_pointer_and_puts_its_meshes_in_the_masked_queue) {
  Harness harness;
  engine::World& world = harness.world();
  world.BeginBuild();
  engine::GameObject& eye = world.CreateObject("MainCamera");
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>();
  engine::GameObject& wall = world.CreateObject("Wall");
  // The box is 1 deep and centred at z = -10, so the face towards the camera lies at -10 + 0.5 =
  // -9.5.
  wall.transform().SetPosition({0.0f, 0.0f, -10.0f});
  wall.AddComponent<engine::BoxCollider>().SetSize({20.0f, 20.0f, 1.0f});
  engine::GameObject& body = world.CreateObject("Body");
  const auto skin = std::make_shared<engine::Material>("Skin");
  body.AddComponent<engine::SkinnedMeshRenderer>().SetSharedMaterial(skin);
  auto& mask = world.CreateObject("Mask").AddComponent<game::MaskObject>();
  // The null entry has to be passed over without stopping the work on the body.
  mask.ObjMasked = {&body, nullptr};
  world.EndBuild();

  engine::Input::Scripted().MouseMove({640.0f, 360.0f});  // the middle of the 1280 x 720 screen
  harness.Step(2);
  EXPECT_NEAR(mask.transform().position().z, -9.5f, 1e-3f);  // the wall's near face, straight ahead
  EXPECT_NEAR(mask.transform().position().x, 0.0f, 1e-3f);
  EXPECT_EQ(body.GetComponent<engine::SkinnedMeshRenderer>()->material()->renderQueue(), 3002);
  EXPECT_EQ(skin->renderQueue(), 2000);  // the survivor's own copy changed, not the shared skin
}
