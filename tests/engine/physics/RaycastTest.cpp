#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/Harness.h"

using testing_support::Harness;
using namespace physics_fixtures;

namespace {
constexpr int kNpcLayer = 8;
constexpr int kSymptomLayer = 9;
const engine::Vector3 kOrigin{0.0f, 0.0f, 0.0f};
const engine::Vector3 kAhead{0.0f, 0.0f, -1.0f};
}  // namespace

TEST(PhysicsRaycast, hits_the_nearest_collider_on_a_masked_layer_and_skips_other_layers_and_triggers) {
  Harness harness;
  engine::World& world = harness.world();
  MakeTrigger(world, "Door volume", {0, 0, -2});                              // nearest, but a trigger
  MakeBox(world, "Decal", {0, 0, -4}, engine::Vector3{1.0f}, kSymptomLayer);  // near face at z = -3.5
  engine::BoxCollider& body = MakeBox(world, "Body", {0, 0, -6}, engine::Vector3{1.0f}, kNpcLayer);
  MakeBox(world, "Far body", {0, 0, -9}, engine::Vector3{1.0f}, kNpcLayer);

  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(kOrigin, kAhead, hit, 10.0f, engine::Layers::MaskOf(kNpcLayer)));
  EXPECT_EQ(hit.collider, &body);
  EXPECT_EQ(hit.transform, &body.transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  ExpectNear(hit.point, {0, 0, -5.5f});
  ExpectNear(hit.normal, {0, 0, 1});

  ASSERT_TRUE(engine::Physics::Raycast(kOrigin, kAhead, hit, 10.0f, engine::kAllLayers));
  EXPECT_EQ(hit.collider->gameObject().name(), "Decal");
  // Too short to reach the body, and a mask with nothing in the way.
  EXPECT_FALSE(engine::Physics::Raycast(kOrigin, kAhead, hit, 5.0f, engine::Layers::MaskOf(kNpcLayer)));
  EXPECT_FALSE(engine::Physics::Raycast(kOrigin, kAhead, 100.0f, engine::Layers::MaskOf(3)));
  // A zero direction meets nothing; an unnormalised one is the same ray.
  EXPECT_FALSE(engine::Physics::Raycast(kOrigin, engine::Vector3{0.0f}, hit));
  ASSERT_TRUE(engine::Physics::Raycast(kOrigin, kAhead * 7.0f, hit, 10.0f, engine::Layers::MaskOf(kNpcLayer)));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST(PhysicsRaycast, meets_every_shape_at_its_surface_with_the_object_scale) {
  // Each shape sits at z = -10 at scale 2 with its near surface 1 m closer.
  for (const std::string shape : {"box", "sphere", "capsule", "mesh", "convex mesh"}) {
    SCOPED_TRACE(shape);
    Harness harness;
    engine::GameObject& object = MakeObject(harness.world(), shape, {0, 0, -10});
    object.transform().SetLocalScale(engine::Vector3{2.0f});
    if (shape == "box") {
      object.AddComponent<engine::BoxCollider>();  // 1 m cube, 2 m scaled
    } else if (shape == "sphere") {
      object.AddComponent<engine::SphereCollider>();  // radius 0.5, 1 m scaled
    } else if (shape == "capsule") {
      object.AddComponent<engine::CapsuleCollider>().SetDirection(engine::CapsuleAxis::Z);  // 2 m long, 4 scaled
      object.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    } else {
      // A quad facing +Z at the object's local z = 0.5.
      auto& mesh = object.AddComponent<engine::MeshCollider>();
      mesh.SetMesh({{-1, -1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}, {-1, 1, 0.5f}, {0, 0, -0.5f}}, {0, 1, 2, 0, 2, 3});
      mesh.SetConvex(shape == "convex mesh");
    }
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(kOrigin, kAhead, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 0.05f);
    EXPECT_EQ(&hit.gameObject(), &object);
  }
}

TEST(PhysicsRaycast, follows_moved_objects_and_reports_the_rigid_body_of_a_child_collider) {
  Harness harness;
  engine::World& world = harness.world();
  engine::GameObject& zombie = MakeObject(world, "Zombie", {5, 0, 0});
  auto& body = zombie.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  engine::GameObject& head = world.CreateObject("Head", &zombie.transform());
  auto& headCollider = head.AddComponent<engine::SphereCollider>();

  engine::RaycastHit hit;
  EXPECT_FALSE(engine::Physics::Raycast(kOrigin, kAhead, hit, 20.0f));
  zombie.transform().SetPosition({0, 0, -3});  // moved by game code between two casts of one frame
  ASSERT_TRUE(engine::Physics::Raycast(kOrigin, kAhead, hit, 20.0f));
  EXPECT_EQ(hit.collider, &headCollider);
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_EQ(&hit.gameObject(), &zombie);  // the body's object, not the collider's
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST(PhysicsRaycast, objects_switched_off_or_destroyed_leave_the_casts_and_return_when_switched_on) {
  Harness harness;
  engine::World& world = harness.world();
  engine::BoxCollider& near = MakeBox(world, "Near", {0, 0, -2});
  MakeBox(world, "Far", {0, 0, -6});
  auto nearest = [] {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(kOrigin, kAhead, hit, 20.0f) ? hit.collider->gameObject().name() : "nothing";
  };
  ASSERT_EQ(nearest(), "Near");

  near.gameObject().SetActive(false);
  EXPECT_EQ(nearest(), "Far");
  near.gameObject().SetActive(true);
  EXPECT_EQ(nearest(), "Near");

  near.SetEnabled(false);  // the collider alone, as the backpack search does with decided items
  EXPECT_EQ(nearest(), "Far");
  near.SetEnabled(true);
  EXPECT_EQ(nearest(), "Near");

  // A destroy takes the collider out of the casts at once, though the object lasts to the frame's end.
  world.Destroy(near.gameObject());
  EXPECT_EQ(nearest(), "Far");
  harness.Step();
  EXPECT_EQ(nearest(), "Far");
}
