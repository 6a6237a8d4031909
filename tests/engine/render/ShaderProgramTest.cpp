// The shader program registry and the choice of lights, headless.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/LightChoice.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderProperty.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

TEST(ShaderPrograms, a_material_names_a_registered_program_and_an_unknown_name_falls_back_warning_once) {
  Harness harness;
  engine::ShaderPrograms::Register({"Test/Tinted",
                                    engine::ShaderProgramDesc::Kind::Surface,
                                    {},
                                    "uniform vec4 _Tint;\nvoid main() { o_Color = _Tint; }\n",
                                    {{"_Tint", engine::ShaderValueKind::Color, {1.0f, 0.5f, 0.0f, 1.0f}}}});
  engine::Material material;
  // A material that was never given a shader has the id -1, and Resolve answers that with the
  // surface program, so it needs no check before drawing.
  EXPECT_EQ(material.shaderId(), -1);
  EXPECT_EQ(engine::ShaderPrograms::Resolve(material.shaderId()).name, engine::ShaderPrograms::kSurface);

  material.SetShader("Test/Tinted");
  EXPECT_EQ(material.shader(), "Test/Tinted");
  const engine::ShaderProgramDesc& tinted = engine::ShaderPrograms::Resolve(material.shaderId());
  EXPECT_EQ(tinted.name, "Test/Tinted");
  EXPECT_EQ(tinted.DefaultOf(engine::PropertyToID("_Tint")), engine::Vector4(1.0f, 0.5f, 0.0f, 1.0f));
  // A property the program does not declare yields a zero vector instead of an error.
  EXPECT_EQ(tinted.DefaultOf(engine::PropertyToID("_Undeclared")), engine::Vector4(0.0f));

  material.SetShader("Test/NoSuchProgram");
  // Resolving again stands for a material drawn over several frames: the fallback must be given
  // each time, while the count below allows one warning in total.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(engine::ShaderPrograms::Resolve(material.shaderId()).name, engine::ShaderPrograms::kSurface);
  }
  EXPECT_EQ(harness.LoggedCount(
                engine::LogLevel::Warning,
                "No shader program is called 'Test/NoSuchProgram'; its materials draw with the surface program"),
            1u);

  // A program without its fragment is refused, and the name stays unknown.
  engine::ShaderPrograms::Register({"Test/Empty", engine::ShaderProgramDesc::Kind::Surface, {}, {}, {}});
  EXPECT_FALSE(engine::ShaderPrograms::IsRegistered("Test/Empty"));
  EXPECT_TRUE(
      harness.Logged(engine::LogLevel::Warning,
                     "The shader program 'Test/Empty' has no name or no fragment source; it is not registered"));
}

namespace {

// The indices in `expected` count the directional light too. Switched on after 2 points it has
// index 2, and points added later move up by one.
struct LightCase {
  const char* what;
  std::vector<engine::Vector3> points;  // point lights, switched on in this order
  int directionalAfter;                 // a directional light switched on after this many points (-1: none)
  size_t slots;
  std::vector<int> expected;  // indices of the switched-on lights, most relevant first
};

}  // namespace

TEST(LightChoice, directional_lights_first_then_the_point_lights_nearest_the_camera) {
  // In the flash case the distances are 10, 11, 12 and 0.5. With three slots the order is 3, 0, 1,
  // and the light at 12 is left out although it was switched on before the flash. In the second
  // case the directional light takes one of the two slots, so only the nearer point light still
  // fits.
  const LightCase cases[] = {
      {"fewer lights than slots keep their order of relevance", {{0, 0, -9}, {0, 0, -1}}, -1, 8, {1, 0}},
      {"a directional light switched on last still comes first", {{0, 0, -1}, {0, 0, -2}}, 2, 2, {2, 0}},
      {"a near flash switched on last is kept, the farthest is dropped",
       {{0, 0, -10}, {0, 0, -11}, {0, 0, -12}, {0, 0, -0.5f}},
       -1,
       3,
       {3, 0, 1}},
      {"equal distances keep the order they were switched on", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}}, -1, 2, {0, 1}},
      {"no slots, no lights", {{0, 0, -1}}, 0, 0, {}},
  };
  for (const LightCase& c : cases) {
    // Each case gets its own world, so lights of an earlier case cannot take part.
    Harness harness;
    std::vector<engine::Light*> lights;
    auto add = [&](engine::Light::Type type, const engine::Vector3& at) {
      engine::GameObject& object = harness.world().CreateObject("Light");
      object.transform().SetPosition(at);
      auto& light = object.AddComponent<engine::Light>();
      light.type = type;
      lights.push_back(&light);
    };
    for (size_t i = 0; i < c.points.size(); ++i) {
      // Checked before point i is added, so the directional light takes index i and that point the
      // next one.
      if (c.directionalAfter == static_cast<int>(i)) add(engine::Light::Type::Directional, {});
      add(engine::Light::Type::Point, c.points[i]);
    }
    // The loop ends before i reaches the number of points, so a directional light that comes after
    // all of them is added here.
    if (c.directionalAfter == static_cast<int>(c.points.size())) add(engine::Light::Type::Directional, {});

    // Eight is the largest slot count in the table. The span below shows only the first c.slots
    // entries, none at all in the last case, where the count must be 0.
    std::array<const engine::Light*, 8> chosen{};
    // The camera stands at the origin, so a light's distance is simply the length of its position.
    const size_t count = engine::ChooseLights(lights, {0.0f, 0.0f, 0.0f}, std::span(chosen.data(), c.slots));
    std::vector<int> got;
    for (size_t i = 0; i < count; ++i) {
      // Pointers are turned back into indices so that they can be compared with the table. A
      // pointer that is not in the list becomes lights.size(), which no case expects.
      got.push_back(static_cast<int>(std::find(lights.begin(), lights.end(), chosen[i]) - lights.begin()));
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}
