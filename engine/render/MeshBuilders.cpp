/*
 * Builds simple shapes, and merges existing meshes into one. The shapes gather vertices and
 * indices in a Streams and end with Build, which moves them into a new mesh. Cylinder, Sphere and
 * Capsule share Revolve, each passing a profile that describes its outline from bottom to top;
 * Cylinder then closes its ends with Cap. Merge stands apart: it reads finished meshes twice,
 * first to decide which streams the result can have, then to copy them.
 */
#include "engine/render/MeshBuilders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::MeshBuilders {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Vertices go in through Add, which grows the three vertex arrays together, so one index fits them
// all.
struct Streams {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> triangles;

  uint32_t Add(const Vector3& position, const Vector3& normal, const Vector2& texcoord) {
    positions.push_back(position);
    normals.push_back(normal);
    uv.push_back(texcoord);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  // Two counter-clockwise triangles a-b-c and a-c-d.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

  // Moves the arrays out, so a Streams serves for one mesh.
  MeshPtr Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

// A grid of rings × segments vertices wound around the Y axis; `profile(v)` gives (radius, height,
// normal radial part, normal y part) at v in [0, 1] from bottom to top.
template <class Profile>
void Revolve(Streams& s, int segments, int rings, Profile profile) {
  // Indices count from here, so the grid can follow vertices already in the streams.
  const auto first = static_cast<uint32_t>(s.positions.size());
  for (int ring = 0; ring <= rings; ++ring) {
    const float v = static_cast<float>(ring) / static_cast<float>(rings);
    const Vector4 p = profile(v);
    // The last column repeats the first position with u = 1; sharing the vertex would squeeze the
    // whole texture backwards into the last segment.
    for (int seg = 0; seg <= segments; ++seg) {
      const float u = static_cast<float>(seg) / static_cast<float>(segments);
      const float angle = u * kTau;
      const Vector3 radial(std::sin(angle), 0.0f, std::cos(angle));
      // The profile's normal parts must not both be zero, or normalize divides by zero. They are
      // separate from the radius, so a pole with radius 0 still gets a proper normal.
      s.Add(radial * p.x + Vector3(0.0f, p.y, 0.0f), glm::normalize(radial * p.z + Vector3(0.0f, p.w, 0.0f)), {u, v});
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring) {
    for (uint32_t seg = 0; seg < static_cast<uint32_t>(segments); ++seg) {
      const uint32_t a = first + ring * stride + seg;
      // With 8 segments the stride is 9: ring 1, segment 2 gives a = 11 and the quad 11, 12, 21,
      // 20, counter-clockwise from outside.
      s.Quad(a, a + 1, a + 1 + stride, a + stride);
    }
  }
}

// A fan round a centre vertex. The rim gets vertices of its own because its normals point along Y,
// while those of the side point outwards.
void Cap(Streams& s, float radius, float y, int segments, bool up) {
  const Vector3 normal = up ? kUp : -kUp;
  const uint32_t centre = s.Add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
  const auto first = static_cast<uint32_t>(s.positions.size());
  for (int seg = 0; seg <= segments; ++seg) {
    const float angle = static_cast<float>(seg) / static_cast<float>(segments) * kTau;
    const Vector3 radial(std::sin(angle), 0.0f, std::cos(angle));
    s.Add(radial * radius + Vector3(0.0f, y, 0.0f), normal, {0.5f + radial.x * 0.5f, 0.5f + radial.z * 0.5f});
  }
  for (uint32_t seg = 0; seg < static_cast<uint32_t>(segments); ++seg) {
    const uint32_t a = first + seg, b = first + seg + 1;
    // The angle runs from +Z towards +X, counter-clockwise seen from above; a cap seen from below
    // needs the opposite order.
    if (up) {
      s.triangles.insert(s.triangles.end(), {centre, a, b});
    } else {
      s.triangles.insert(s.triangles.end(), {centre, b, a});
    }
  }
}

}  // namespace

// Each face has its own four vertices, 24 in all, so edges stay hard and every face carries the
// full texture.
MeshPtr Box(const Vector3& size) {
  const Vector3 h = size * 0.5f;
  Streams s;
  // Each face: its normal and two axes spanning it, chosen so that u × v points along the normal.
  const struct {
    Vector3 normal, u, v;
  } faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    // a and b are -1 or 1. For size (2, 4, 6), h is (1, 2, 3) and corner(-1, -1) of the +X face is
    // (1, -1, 1) * h = (1, -2, 3).
    auto corner = [&](float a, float b) { return (f.normal + f.u * a + f.v * b) * h; };
    const uint32_t i0 = s.Add(corner(-1, -1), f.normal, {0, 0});
    const uint32_t i1 = s.Add(corner(1, -1), f.normal, {1, 0});
    const uint32_t i2 = s.Add(corner(1, 1), f.normal, {1, 1});
    const uint32_t i3 = s.Add(corner(-1, 1), f.normal, {0, 1});
    s.Quad(i0, i1, i2, i3);
  }
  return s.Build("Box");
}

MeshPtr Plane(float width, float depth) {
  Streams s;
  const float x = width * 0.5f, z = depth * 0.5f;
  const uint32_t a = s.Add({-x, 0, z}, kUp, {0, 0});
  const uint32_t b = s.Add({x, 0, z}, kUp, {1, 0});
  const uint32_t c = s.Add({x, 0, -z}, kUp, {1, 1});
  const uint32_t d = s.Add({-x, 0, -z}, kUp, {0, 1});
  s.Quad(a, b, c, d);
  return s.Build("Plane");
}

MeshPtr Cylinder(float radius, float height, int segments) {
  // Fewer than three segments would enclose no volume.
  segments = std::max(segments, 3);
  Streams s;
  const float h = height * 0.5f;
  Revolve(s, segments, 1, [&](float v) { return Vector4(radius, -h + v * height, 1.0f, 0.0f); });
  Cap(s, radius, h, segments, true);
  Cap(s, radius, -h, segments, false);
  return s.Build("Cylinder");
}

MeshPtr Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  // With a single ring both rows would be poles of radius 0; two rings add the equator.
  rings = std::max(rings, 2);
  Streams s;
  Revolve(s, segments, rings, [&](float v) {
    const float polar = (1.0f - v) * std::numbers::pi_v<float>;  // pi at the bottom, 0 at the top
    const float r = std::sin(polar), y = std::cos(polar);
    return Vector4(r * radius, y * radius, r, y);
  });
  return s.Build("Sphere");
}

MeshPtr Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  // The height includes both round ends: height 2 and radius 0.5 leave a straight part of 1, with
  // poles at y = -1 and 1. A height below the diameter gives a plain sphere.
  const float straight = std::max(height - 2.0f * radius, 0.0f);
  Streams s;
  // Bottom half sphere, the straight part, top half sphere, as one revolved profile.
  const int total = 2 * rings + 1;
  Revolve(s, segments, total, [&](float v) {
    // step is the ring number: with rings = 4, total is 9, so 0 to 4 form the bottom half and 5 to
    // 9 the top. The formulas meet where they join, so a rounding error in step barely moves a
    // vertex.
    const float step = v * static_cast<float>(total);
    if (step <= static_cast<float>(rings)) {
      const float polar = std::numbers::pi_v<float> * (1.0f - 0.5f * step / static_cast<float>(rings));
      return Vector4(std::sin(polar) * radius, std::cos(polar) * radius - straight * 0.5f, std::sin(polar),
                     std::cos(polar));
    }
    if (step <= static_cast<float>(rings + 1)) {
      return Vector4(radius, -straight * 0.5f + (step - static_cast<float>(rings)) * straight, 1.0f, 0.0f);
    }
    const float polar =
        std::numbers::pi_v<float> * 0.5f * (1.0f - (step - static_cast<float>(rings + 1)) / static_cast<float>(rings));
    return Vector4(std::sin(polar) * radius, std::cos(polar) * radius + straight * 0.5f, std::sin(polar),
                   std::cos(polar));
  });
  return s.Build("Capsule");
}

MeshPtr Merge(std::span<const MergePart> parts, std::string name) {
  // UVs and weights survive only if every part has them for all its vertices, since a stream must
  // cover the whole mesh. Colours are kept as soon as one part needs them, because the part's
  // colour can fill in for the rest.
  bool allUV = true, allWeights = true, anyColor = false;
  size_t vertexTotal = 0, indexTotal = 0;
  for (const MergePart& part : parts) {
    if (part.mesh == nullptr) continue;
    allUV = allUV && part.mesh->uv().size() == part.mesh->vertexCount();
    allWeights = allWeights && part.mesh->boneWeights().size() == part.mesh->vertexCount();
    anyColor = anyColor || !part.mesh->colors().empty() || part.color != Color::White();
    vertexTotal += part.mesh->vertexCount();
    indexTotal += part.mesh->triangles().size();
  }
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<BoneWeight> weights;
  std::vector<uint32_t> triangles;
  positions.reserve(vertexTotal);
  normals.reserve(vertexTotal);
  triangles.reserve(indexTotal);
  for (const MergePart& part : parts) {
    if (part.mesh == nullptr) continue;
    const Mesh& mesh = *part.mesh;
    // Shifts this part's indices past the vertices already copied: after a part with 24 vertices,
    // index 3 becomes 27.
    const auto base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
    // normal (1, 1, 0) becomes (0.5, 1, 0) before normalising. The transform must be invertible,
    // so no axis may have scale 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
      positions.push_back(Vector3(part.transform * Vector4(mesh.vertices()[i], 1.0f)));
      const Vector3 n = i < mesh.normals().size() ? mesh.normals()[i] : kUp;
      normals.push_back(glm::normalize(normalMatrix * n));
      if (allUV) uv.push_back(mesh.uv()[i]);
      // A mesh's own vertex colours win; the part's colour is not multiplied in.
      if (anyColor) colors.push_back(mesh.colors().empty() ? part.color : mesh.colors()[i]);
      // Bone indices are copied unchanged, so the parts must share one bone order. Bind poses are
      // not carried over.
      if (allWeights) weights.push_back(mesh.boneWeights()[i]);
    }
    for (uint32_t index : mesh.triangles()) triangles.push_back(base + index);
  }
  auto merged = std::make_shared<Mesh>(std::move(name));
  merged->SetVertices(std::move(positions));
  merged->SetNormals(std::move(normals));
  if (allUV && vertexTotal > 0) merged->SetUV(std::move(uv));
  if (anyColor) merged->SetColors(std::move(colors));
  if (allWeights && vertexTotal > 0) merged->SetBoneWeights(std::move(weights));
  merged->SetTriangles(std::move(triangles));
  return merged;
}

}  // namespace engine::MeshBuilders
