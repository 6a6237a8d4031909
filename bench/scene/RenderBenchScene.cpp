/*
 * Fills a world with a fixed scene that exercises the renderer's main paths: a sun with shadows
 * and four lamps, a grid of props sharing a few meshes and materials, skinned figures with masked
 * decals, transparent panes and looping particles. Everything is placed by arithmetic on loop
 * indices, so each build gives the same layout. Once built, the scene's motion comes from the sway
 * component, which turns a bone, and from the particles. The scan ring is set up last, through
 * shader globals. The returned counts are kept by hand beside each object made, so adding an
 * object means adding its increment too.
 */
#include "bench/scene/RenderBenchScene.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/inspection/ScannerShaders.h"

namespace bench {
using namespace engine;

namespace {

constexpr int kRows = 16;
constexpr int kColumns = 18;
constexpr int kFigures = 16;

// Swings a figure's upper bone back and forth so that skinning runs every frame.
class BenchSway : public Component {
 public:
  Transform* upper = nullptr;
  float phase = 0.0f;
  // Swings 25 degrees to either side about z, once in pi seconds. Each figure is given its own
  // index as phase, in radians, so that they do not move in step.
  void Update() override {
    if (upper == nullptr) return;
    upper->SetLocalEulerAngles({0.0f, 0.0f, 25.0f * std::sin(Time::time() * 2.0f + phase)});
  }
};

// A capsule of two bones: vertices below its middle follow the lower bone, the rest the upper one.
MeshPtr TwoBoneFigureMesh() {
  MeshPtr mesh = MeshBuilders::Capsule(0.3f, 1.7f, 12, 6);
  std::vector<BoneWeight> weights(mesh->vertexCount());
  for (size_t i = 0; i < weights.size(); ++i) {
    // Blends the two bones across a band 0.4 high about the mesh's origin: y = -0.2 gives t = 0,
    // all lower bone, y = 0 gives an even half, and y = 0.2 gives 1, all upper bone. The clamp
    // holds the ends, and the two weights add up to 1 at every vertex.
    const float t = std::clamp(mesh->vertices()[i].y / 0.4f + 0.5f, 0.0f, 1.0f);
    weights[i].boneIndex = {0, 1, 0, 0};
    weights[i].weight = {1.0f - t, t, 0.0f, 0.0f};
  }
  // The bind poses that follow take mesh space into each bone's space, in the order of the bone
  // indices above. The lower bone is bound at y = -0.85, half the capsule's height below the
  // origin, and the upper one at the origin itself.
  mesh->SetBoneWeights(std::move(weights));
  // Bones at the figure's feet and middle, bound where they stand.
  mesh->SetBindposes({glm::translate(Matrix4(1.0f), Vector3(0.0f, 0.85f, 0.0f)), Matrix4(1.0f)});
  return mesh;
}

GameObject& AddMesh(World& world, const char* name, const MeshPtr& mesh, const MaterialPtr& material,
                    const Vector3& position) {
  GameObject& object = world.CreateObject(name);
  object.transform().SetPosition(position);
  object.AddComponent<MeshFilter>(mesh);
  object.AddComponent<MeshRenderer>(material);
  return object;
}

// Makes a new material on each call, so objects share one only where the caller keeps the pointer
// and hands it on.
MaterialPtr Colored(const char* name, const Color& color, int queue = Material::kGeometryQueue) {
  auto material = std::make_shared<Material>(name);
  material->SetColor(color);
  material->SetRenderQueue(queue);
  return material;
}

}  // namespace

RenderBenchCounts BuildRenderBenchScene(World& world) {
  RenderBenchCounts counts;
  GameObject& cameraObject = world.CreateObject("Bench Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0.0f, 1.7f, 6.0f});
  cameraObject.transform().SetEulerAngles({-8.0f, 0.0f, 0.0f});
  // Sky and the sun's shadows, as the checkpoint draws them.
  cameraObject.AddComponent<Camera>().clearFlags = Camera::ClearFlags::Sky;

  GameObject& sun = world.CreateObject("Bench Sun");
  sun.transform().SetEulerAngles({-50.0f, 30.0f, 0.0f});
  sun.AddComponent<Light>().shadows = true;
  ++counts.lights;
  // Lamps at x = -12, -4, 4 and 12. They are 8 m apart with a range of 9 m, so neighbouring pools
  // of light overlap and some surfaces are lit by more than one.
  for (int i = 0; i < 4; ++i) {
    GameObject& lamp = world.CreateObject("Bench Lamp");
    lamp.transform().SetPosition({-12.0f + 8.0f * static_cast<float>(i), 3.0f, -10.0f});
    Light& light = lamp.AddComponent<Light>();
    light.type = Light::Type::Point;
    light.color = {1.0f, 0.8f, 0.5f, 1.0f};
    light.range = 9.0f;
    ++counts.lights;
  }

  AddMesh(world, "Bench Ground", MeshBuilders::Plane(80.0f, 80.0f), Colored("Ground", {0.35f, 0.36f, 0.3f}),
          {0.0f, 0.0f, -20.0f});
  ++counts.meshes;
  const MeshPtr shapes[] = {MeshBuilders::Box({1.0f, 1.0f, 1.0f}), MeshBuilders::Cylinder(0.4f, 1.2f),
                            MeshBuilders::Sphere(0.5f), MeshBuilders::Box({2.0f, 0.6f, 0.3f})};
  const MaterialPtr paints[] = {Colored("Crate", {0.55f, 0.4f, 0.25f}), Colored("Barrel", {0.3f, 0.45f, 0.3f}),
                                Colored("Concrete", {0.6f, 0.6f, 0.62f}), Colored("Barrier", {0.8f, 0.7f, 0.1f})};
  // Sixteen rows of eighteen make 288 props out of four meshes and four materials, from x = -17 to
  // 17 and from z = -2 back to -39.5.
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // Steps through the kinds so that neighbours differ along rows and columns: row 0 runs 0, 3,
      // 2, 1 and row 1 starts at 3. The same index picks shape and paint, so there are four
      // pairings and not sixteen.
      const int kind = (row * 7 + column * 3) % 4;
      const Vector3 at(-17.0f + 2.0f * static_cast<float>(column), 0.5f, -2.0f - 2.5f * static_cast<float>(row));
      GameObject& prop = AddMesh(world, "Bench Prop", shapes[kind], paints[kind], at);
      // A repeatable yaw in whole degrees from 0 to 89: row 3, column 5 gives (111 + 55) % 90 =
      // 76.
      prop.transform().SetEulerAngles({0.0f, static_cast<float>((row * 37 + column * 11) % 90), 0.0f});
      ++counts.meshes;
    }
  }

  const MeshPtr figureMesh = TwoBoneFigureMesh();
  const MaterialPtr skin = Colored("Skin", {0.85f, 0.65f, 0.5f});
  for (int i = 0; i < kFigures; ++i) {
    GameObject& figure = world.CreateObject("Bench Figure");
    figure.transform().SetPosition({-6.0f + 0.8f * static_cast<float>(i), 0.0f, -1.0f});
    GameObject& lower = world.CreateObject("Hips", &figure.transform());
    GameObject& upper = world.CreateObject("Chest", &lower.transform());
    // Must match the distance between the two bones in the bind poses. With the hips at the
    // figure's origin, the capsule's bottom then rests on the ground and the mesh is undistorted
    // until the sway turns the chest.
    upper.transform().SetLocalPosition({0.0f, 0.85f, 0.0f});
    auto& renderer = figure.AddComponent<SkinnedMeshRenderer>();
    renderer.SetSharedMesh(figureMesh);
    // The order is what the vertex weights refer to: index 0 is the lower bone and 1 the upper.
    // Swapping them would bend the figure the wrong way round.
    Transform* bones[] = {&lower.transform(), &upper.transform()};
    renderer.SetBones(bones);
    renderer.SetRootBone(&lower.transform());
    renderer.SetSharedMaterial(skin);
    auto& sway = figure.AddComponent<BenchSway>();
    sway.upper = &upper.transform();
    sway.phase = static_cast<float>(i);
    ++counts.skinnedMeshes;

    // A symptom-style decal on each figure's chest, seen only inside the scan ring.
    const MaterialPtr decalPaint = Colored("Decal", {0.6f, 0.1f, 0.1f}, game::ScannerShaders::kMaskedQueue);
    // Each decal has its own material and plane mesh, unlike the props, so the sixteen of them
    // share nothing but the shader program.
    decalPaint->SetShader(game::ScannerShaders::MaskedDecalProgram());
    GameObject& decal = AddMesh(world, "Bench Decal", MeshBuilders::Plane(0.2f, 0.2f), decalPaint, {});
    decal.transform().SetParent(&upper.transform(), false);
    // The capsule's radius is 0.3, so 0.31 holds the decal just clear of the chest. The quarter
    // turn below stands the flat plane up to face the camera, and as a child of the upper bone it
    // swings with the figure.
    decal.transform().SetLocalPosition({0.0f, 0.3f, 0.31f});
    decal.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    ++counts.meshes;
  }

  const MaterialPtr glass = Colored("Glass", {0.6f, 0.8f, 1.0f, 0.3f}, Material::kTransparentQueue);
  // Eight panes at z = 1, between the camera at z = 6 and the figures at z = -1, so that blending
  // has something behind it to work on.
  for (int i = 0; i < 8; ++i) {
    AddMesh(world, "Bench Glass", MeshBuilders::Box({1.5f, 1.2f, 0.05f}), glass,
            {-7.0f + 2.0f * static_cast<float>(i), 1.2f, 1.0f});
    ++counts.meshes;
  }

  // Three emitters of 120 particles a second. The settings are in place before Play starts each
  // one.
  for (int i = 0; i < 3; ++i) {
    GameObject& emitter = world.CreateObject("Bench Sparks");
    emitter.transform().SetPosition({-4.0f + 4.0f * static_cast<float>(i), 1.0f, -4.0f});
    emitter.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& particles = emitter.AddComponent<ParticleSystem>();
    particles.looping = true;
    particles.emissionRate = 120.0f;
    particles.gravityModifier = 0.5f;
    particles.startColor = {1.0f, 0.7f, 0.3f, 1.0f};
    particles.Play();
    ++counts.particleSystems;
  }

  // The scanner's ring open in the middle of the screen.
  game::ScannerShaders::AddRing(cameraObject);
  // These are globals and not settings of one material, so the ring and the decals' mask can read
  // the same values. Nothing in this scene changes them afterwards, which keeps the ring open at
  // one size in every frame.
  Shader::SetGlobalVector("_ScanCenter", {0.5f, 0.5f, 0.0f, 0.0f});
  Shader::SetGlobalFloat("_ScanRadius", 0.07f);
  Shader::SetGlobalFloat("_RingWidth", 0.015f);
  Shader::SetGlobalFloat("_RingIntensity", 1.0f);
  Shader::SetGlobalColor("_RingColor", {0.0f, 1.0f, 1.0f, 1.0f});
  return counts;
}

}  // namespace bench
