/*
 * Checks the mesh builders on their vertex, index and stream data alone, without drawing anything.
 * One table pairs closed shapes with the half-size expected of them, and a single loop tests
 * streams, bounds and winding on them all. The plane, the raising of low segment counts and the
 * merging of parts have tests of their own, as they need other checks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/MeshBuilders.h"

namespace MB = engine::MeshBuilders;
using engine::Vector3;

namespace {

struct BuiltShape {
  const char* name;
  std::function<engine::MeshPtr()> build;
  Vector3 halfSize;
};

// Box takes full edge lengths and halfSize holds half of them, so 2 × 1 × 0.5 gives 1, 0.5, 0.25.
// The capsule's 1.8 is its whole height, caps included, hence 0.9.
const BuiltShape kShapes[] = {
    {"box",
     [] {
       return MB::Box({2.0f, 1.0f, 0.5f});
     },
     {1.0f, 0.5f, 0.25f}},
    {"cylinder", [] { return MB::Cylinder(0.5f, 2.0f, 12); }, {0.5f, 1.0f, 0.5f}},
    {"sphere", [] { return MB::Sphere(1.0f, 12, 8); }, {1.0f, 1.0f, 1.0f}},
    {"capsule", [] { return MB::Capsule(0.3f, 1.8f, 12, 6); }, {0.3f, 0.9f, 0.3f}},
};

}  // namespace

// Back faces are culled, so a triangle wound the wrong way is a hole in the drawn shape.
TEST(MeshBuilders, closed_shapes_are_valid_fill_their_size_and_wind_every_triangle_to_face_outwards) {
  for (const BuiltShape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const engine::MeshPtr mesh = shape.build();
    ASSERT_TRUE(mesh->IsValid());
    ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
    ASSERT_EQ(mesh->uv().size(), mesh->vertexCount());
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh->bounds().extents[axis], shape.halfSize[axis], 1e-4f);
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-4f);

    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // A triangle without area has a zero cross product, which faces nowhere, and the strict
      // comparisons below would fail on it.
      if (glm::length(face) < 1e-7f) continue;  // the sliver at a sphere's pole
      // The shapes are convex and centred on the origin, as the bounds check above requires, so
      // the way from the origin to a triangle's middle leads outwards. A hollow or off-centre
      // shape would need another test.
      const Vector3 middle = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
      EXPECT_GT(glm::dot(face, middle), 0.0f) << "triangle " << i / 3;
      EXPECT_GT(glm::dot(face, mesh->normals()[t[i]]), 0.0f) << "triangle " << i / 3;
    }
  }
}

TEST(MeshBuilders, the_plane_faces_up_and_segment_counts_below_the_minimum_are_raised) {
  const engine::MeshPtr plane = MB::Plane(4.0f, 2.0f);
  const auto& v = plane->vertices();
  const auto& t = plane->triangles();
  EXPECT_GT(glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).y, 0.0f);
  EXPECT_NEAR(plane->bounds().extents.x, 2.0f, 1e-5f);
  EXPECT_NEAR(plane->bounds().extents.z, 1.0f, 1e-5f);

  EXPECT_TRUE(MB::Cylinder(1.0f, 1.0f, 0)->IsValid());
  EXPECT_EQ(MB::Sphere(1.0f, 1, 1)->vertexCount(), MB::Sphere(1.0f, 3, 2)->vertexCount());
}

TEST(MeshBuilders, merging_places_each_part_and_keeps_streams_only_every_part_has) {
  const engine::MeshPtr box = MB::Box({1, 1, 1});
  engine::Mesh bare;
  bare.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  bare.SetTriangles({0, 1, 2});

  const MB::MergePart parts[] = {
      {box.get(), glm::translate(engine::Matrix4(1.0f), Vector3(10, 0, 0)), engine::Color(1, 0, 0)},
      {nullptr, engine::Matrix4(1.0f), engine::Color::White()},
      {&bare, engine::Matrix4(1.0f), engine::Color::White()},
  };
  // The null entry is skipped and is no error, so the totals below count just the box and the
  // three bare vertices.
  const engine::MeshPtr merged = MB::Merge(parts);
  ASSERT_TRUE(merged->IsValid());
  EXPECT_EQ(merged->vertexCount(), box->vertexCount() + 3);
  EXPECT_EQ(merged->triangles().size(), box->triangles().size() + 3);
  EXPECT_FLOAT_EQ(merged->vertices().front().x, box->vertices().front().x + 10.0f);
  // The bare part's indices now point past the box's vertices.
  EXPECT_EQ(merged->triangles()[box->triangles().size()], box->vertexCount());
  EXPECT_TRUE(merged->uv().empty());  // the bare part has none
  // Colours stay although the bare part brings none: merging writes each part's own colour to its
  // vertices, in the order of the parts.
  ASSERT_EQ(merged->colors().size(), merged->vertexCount());
  EXPECT_EQ(merged->colors().front(), engine::Color(1, 0, 0));
  EXPECT_EQ(merged->colors().back(), engine::Color::White());
}
