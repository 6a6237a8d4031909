// Frames drawn by the OpenGL renderer in a real window, read back pixel by pixel.

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostEffect.h"
#include "engine/render/ScreenPass.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/WindowFixture.h"

using engine::Color;
using engine::Vector3;
using testing_support::Brightness;

using testing_support::ExpectColorNear;

namespace {

// Adds nothing to the window fixture; the derived type gives these tests a suite name of their
// own.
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

  // With the sun off the box must read black, which holds only while this scene has no ambient
  // light to keep it visible.
  sun.SetEnabled(false);
  frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, left), Color::Black());
}

TEST_F(RenderPixels, the_hands_vanish_while_their_layer_is_culled_and_come_back_when_it_is_drawn_again) {
  engine::Layers::SetName(8, "Hands");
  // The mask is looked up by the name given to layer 8 just above, so the name has to be set
  // first. SetLayer(8) below puts the first box on that same layer.
  const engine::LayerMaskBits hands = engine::Layers::GetMask({"Hands"});
  engine::Camera& camera = AddCamera();
  AddSun();
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), Paint({0.9f, 0.7f, 0.5f}), {-1.0f, 0.0f, -4.0f}).SetLayer(8);
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), Paint({0.2f, 0.6f, 0.2f}), {1.0f, 0.0f, -4.0f});
  // The boxes are 1 m deep and centred at z = -4, so the front faces that the camera sees are at
  // -3.5.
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
  // The 1 is a position in the bones array below, where the hand comes second, and it picks the
  // bind pose too, so both lists must keep the same order. Swapping the bones would tie the box to
  // the hips, which do not move.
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
  // Half of 0.8 in front of z = -6 is -5.6, the front face. After the move the box spans x from
  // 1.1 to 1.9, so it cannot cover both points at once.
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
  // Each layer is its colour × 0.5 plus what is there × 0.5. Blue over black gives (0, 0, 0.5),
  // and red over that gives (0.5, 0, 0.25). Blended in the order of creation, the result would be
  // (0.25, 0, 0.5), so the two orders can be told apart.
  AddMesh(engine::MeshBuilders::Box({2, 2, 0.05f}), glass({0.0f, 0.0f, 1.0f, 0.5f}), {0.0f, 0.0f, -6.0f});

  // Far blue over black, then near red over that.
  ExpectColorNear(SeenAt(DrawFrame(), {0.0f, 0.0f, -4.0f}), {0.5f, 0.0f, 0.25f});
}

TEST_F(RenderPixels, emitted_particles_glow_where_they_are_and_vanish_when_cleared) {
  AddCamera();
  engine::GameObject& emitter = harness.world().CreateObject("Sparks");
  emitter.transform().SetPosition({0.0f, 0.0f, -3.0f});
  auto& particles = emitter.AddComponent<engine::ParticleSystem>();
  // With no speed the particles stay where they are emitted, and the long lifetime leaves Clear as
  // the reason for the black afterwards.
  particles.startSpeed = 0.0f;
  particles.startSize = 0.5f;
  particles.startLifetime = 10.0f;
  particles.Emit(20);

  EXPECT_GT(Brightness(SeenAt(DrawFrame(), {0.0f, 0.0f, -3.0f})), 0.8f);
  particles.Clear();
  ExpectColorNear(SeenAt(DrawFrame(), {0.0f, 0.0f, -3.0f}), Color::Black());
}

// The engine's message, as the log is searched for it; rewording it there means changing it here.
constexpr std::string_view kMissingWarning =
    "No shader program is called 'Test/Missing'; its materials draw with the surface program";

// Climbs the lookup order from the bottom: with nothing set, the declared default; then the global
// value; then the material's own. Three boxes stand side by side, one for each program name, so
// each step also shows which of them must not change.
TEST_F(RenderPixels, a_registered_program_reads_its_material_value_else_the_global_one_else_its_default) {
  AddCamera();
  // Declares _GlowColor with blue as its default and writes it out without lighting. The program
  // registered after it uses the same uniform but lists no values, so it has no default to fall
  // back on.
  engine::ShaderPrograms::Register({"Test/Glow",
                                    engine::ShaderProgramDesc::Kind::Surface,
                                    {},
                                    "uniform vec4 _GlowColor;\nvoid main() { o_Color = _GlowColor; }\n",
                                    {{"_GlowColor", engine::ShaderValueKind::Color, {0.0f, 0.0f, 1.0f, 1.0f}}}});
  // A second program that declares the same value, reusing the engine's lighting on it.
  engine::ShaderPrograms::Register(
      {"Test/LitGlow",
       engine::ShaderProgramDesc::Kind::Surface,
       {},
       "uniform vec4 _GlowColor;\nvoid main() { o_Color = vec4(SurfaceLighting(_GlowColor.rgb), 1.0); }\n",
       {}});
  auto glow = Paint(Color::White());
  glow->SetShader("Test/Glow");
  auto litGlow = Paint(Color::White());
  litGlow->SetShader("Test/LitGlow");
  auto unknown = Paint({0.3f, 0.6f, 0.3f});
  unknown->SetShader("Test/Missing");
  const Vector3 left{-1.5f, 0.0f, -6.0f}, middle{0.0f, 0.0f, -6.0f}, right{1.5f, 0.0f, -6.0f};
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), glow, left);
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), litGlow, middle);
  AddMesh(engine::MeshBuilders::Box({1, 1, 1}), unknown, right);
  // The middle and right boxes need the sun, as their programs apply lighting; the left one writes
  // its colour regardless.
  AddSun();

  engine::Image frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, left), {0.0f, 0.0f, 1.0f});   // the declared default
  ExpectColorNear(SeenAt(frame, middle), Color::Black());     // declared nowhere for it: 0
  ExpectColorNear(SeenAt(frame, right), {0.3f, 0.6f, 0.3f});  // the surface program
  EXPECT_EQ(harness.LoggedCount(engine::LogLevel::Warning, kMissingWarning), 1u);

  // Neither glow material has set the value yet, so the global one reaches both programs, though
  // just one of them lists it.
  engine::Shader::SetGlobalColor("_GlowColor", {0.9f, 0.5f, 0.1f, 1.0f});
  frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, left), {0.9f, 0.5f, 0.1f});
  ExpectColorNear(SeenAt(frame, middle), {0.9f, 0.5f, 0.1f});  // lit head-on by a white sun

  litGlow->SetColor("_GlowColor", {0.2f, 0.8f, 0.2f, 1.0f});
  frame = DrawFrame();
  ExpectColorNear(SeenAt(frame, left), {0.9f, 0.5f, 0.1f});
  ExpectColorNear(SeenAt(frame, middle), {0.2f, 0.8f, 0.2f});
  // Three frames have drawn the unknown name by now and the count is still 1: the warning comes
  // once, not once a frame.
  EXPECT_EQ(harness.LoggedCount(engine::LogLevel::Warning, kMissingWarning), 1u);
}

TEST_F(RenderPixels, the_post_effect_darkens_the_corners_while_on_and_the_frame_comes_back_when_off) {
  engine::Camera& camera = AddCamera();
  camera.backgroundColor = {0.6f, 0.6f, 0.6f};
  auto& post = camera.gameObject().AddComponent<engine::PostEffect>();
  // Off at first, to read the corner and the centre as the camera clears them; the later readings
  // are compared with these.
  post.SetEnabled(false);
  const int width = render().screenWidth(), height = render().screenHeight();

  engine::Image frame = DrawFrame();
  const Color plainCorner = frame.At(2, 2), plainCentre = frame.At(width / 2, height / 2);
  ExpectColorNear(plainCorner, {0.6f, 0.6f, 0.6f});

  post.SetEnabled(true);
  // Neutral tint, contrast and saturation leave the vignette as the one setting here that changes
  // the frame.
  post.tint = Color::White();
  post.contrast = 1.0f;
  post.saturation = 1.0f;
  post.vignetteIntensity = 0.8f;
  frame = DrawFrame();
  EXPECT_LT(Brightness(frame.At(2, 2)), Brightness(plainCorner) - 0.3f);
  EXPECT_LT(Brightness(frame.At(width - 3, height - 3)), Brightness(plainCorner) - 0.3f);
  ExpectColorNear(frame.At(width / 2, height / 2), plainCentre);

  // The grade: a warm tint takes blue away everywhere.
  post.tint = {1.0f, 1.0f, 0.5f, 1.0f};
  frame = DrawFrame();
  // 0.6 of blue × 0.5 of tint = 0.3, read at the centre, where the vignette takes nothing away.
  EXPECT_NEAR(frame.At(width / 2, height / 2).b, 0.3f, 0.03f);

  post.SetEnabled(false);
  frame = DrawFrame();
  ExpectColorNear(frame.At(2, 2), plainCorner);
  ExpectColorNear(frame.At(width / 2, height / 2), plainCentre);
}

TEST_F(RenderPixels, an_outline_draws_a_coloured_rim_around_the_silhouette_only_while_on) {
  AddCamera();
  AddSun();
  const Color paint{0.5f, 0.5f, 0.5f}, rim{1.0f, 0.8f, 0.0f};
  engine::GameObject& box = AddMesh(engine::MeshBuilders::Box({1, 1, 1}), Paint(paint), {0.0f, 0.0f, -5.0f});
  auto& renderer = *box.GetComponent<engine::MeshRenderer>();
  // The silhouette's right edge on screen, at the box's middle height.
  const Vector3 edge = engine::Camera::main()->WorldToScreenPoint({0.5f, 0.0f, -4.5f});
  // The front face is nearest and so projects widest, which makes its right edge the silhouette's.
  // The cast cuts the position to a whole pixel, so the samples below keep a few pixels away from
  // the edge.
  const int x = static_cast<int>(edge.x), y = static_cast<int>(edge.y);

  engine::Image frame = DrawFrame();
  ExpectColorNear(frame.At(x + 3, y), Color::Black());

  // For a rim 6 pixels wide, 3 pixels out lies within it and 12 lies beyond it, with room for
  // rounding on both sides.
  renderer.SetOutline(true, rim, 6.0f);
  frame = DrawFrame();
  ExpectColorNear(frame.At(x + 3, y), rim);              // just outside the silhouette
  ExpectColorNear(frame.At(x - 4, y), paint);            // the object itself is not covered
  ExpectColorNear(frame.At(x + 12, y), Color::Black());  // and the rim is only as wide as asked
  ExpectColorNear(SeenAt(frame, {0.0f, 0.0f, -4.5f}), paint);

  renderer.SetOutline(false);
  ExpectColorNear(DrawFrame().At(x + 3, y), Color::Black());
}

TEST_F(RenderPixels, with_more_than_eight_lights_a_flash_switched_on_last_beside_the_camera_still_lights) {
  AddCamera();
  const Color paint{0.8f, 0.8f, 0.8f};
  AddMesh(engine::MeshBuilders::Box({6, 6, 0.1f}), Paint(paint), {0.0f, 0.0f, -3.0f});
  // Eight faint red lamps far behind the camera, then a green flash right in front of the wall.
  for (int i = 0; i < 8; ++i) {
    // The lamps are about 33 m from the wall and have a range of 40 m, so each one reaches it and
    // range alone rules none out. Their light is pure red, which leaves the green channel to the
    // flash.
    engine::GameObject& lamp = harness.world().CreateObject("Lamp");
    lamp.transform().SetPosition({static_cast<float>(i) - 4.0f, 0.0f, 30.0f});
    auto& light = lamp.AddComponent<engine::Light>();
    light.type = engine::Light::Type::Point;
    light.color = {1.0f, 0.0f, 0.0f};
    light.range = 40.0f;
    light.intensity = 0.2f;
  }
  engine::GameObject& flash = harness.world().CreateObject("Muzzle Flash");
  flash.transform().SetPosition({0.0f, 0.0f, -2.0f});
  auto& light = flash.AddComponent<engine::Light>();
  light.type = engine::Light::Type::Point;
  light.color = {0.0f, 1.0f, 0.0f};
  light.range = 4.0f;

  // The flash is the ninth light created and stands 0.95 m from the wall's front face at z =
  // -2.95. If the first eight were kept in order of creation, there would be no green here.
  EXPECT_GT(SeenAt(DrawFrame(), {0.0f, 0.0f, -2.95f}).g, 0.5f);
}

TEST_F(RenderPixels, screen_passes_draw_over_the_frame_by_order_within_their_region_while_enabled) {
  AddCamera();
  engine::ShaderPrograms::Register({"Test/Fill",
                                    engine::ShaderProgramDesc::Kind::Screen,
                                    {},
                                    "uniform vec4 _Fill;\nvoid main() { o_Color = _Fill; }\n",
                                    {}});
  auto addPass = [&](const Color& fill, int order) -> engine::ScreenPass& {
    auto& pass = harness.world().CreateObject("Pass").AddComponent<engine::ScreenPass>();
    pass.material = std::make_shared<engine::Material>("Fill");
    pass.material->SetShader("Test/Fill");
    pass.material->SetColor("_Fill", fill);
    // Replace writes the fill straight over what is there, so each expected colour is the pass's
    // own and not a mix.
    pass.blend = engine::ScreenPass::Blend::Replace;
    pass.order = order;
    return pass;
  };
  // Switched on first but ordered last: it covers the left half whatever came before.
  engine::ScreenPass& red = addPass({1.0f, 0.0f, 0.0f}, 10);
  red.region = {0.0f, 0.0f, 0.5f, 1.0f};
  // Keeps the default region, which spans the whole screen, and has order 0, so it is drawn before
  // red although it was created after it.
  engine::ScreenPass& blue = addPass({0.0f, 0.0f, 1.0f}, 0);
  const int width = render().screenWidth(), height = render().screenHeight();

  engine::Image frame = DrawFrame();
  ExpectColorNear(frame.At(width / 4, height / 2), {1.0f, 0.0f, 0.0f});
  ExpectColorNear(frame.At(3 * width / 4, height / 2), {0.0f, 0.0f, 1.0f});

  red.SetEnabled(false);
  ExpectColorNear(DrawFrame().At(width / 4, height / 2), {0.0f, 0.0f, 1.0f});
  blue.region = {0.0f, 0.0f, 0.0f, 0.0f};  // empty: not drawn
  // Red is still off, so with blue's region empty nothing is left over the camera's black
  // background.
  ExpectColorNear(DrawFrame().At(width / 4, height / 2), Color::Black());
}
