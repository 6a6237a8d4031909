// The hit marker's flash and fade, and random materials for decals and debris.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/weapons/HitmarkerManager.h"
#include "game/weapons/RandomMaterial.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using testing_support::Harness;

// Each test builds its objects in a fresh Harness and steps frames, so a component's start logic
// has run before anything is checked. The marker tests call ShowHitmarker and then follow the
// image's alpha or the manager's timer frame by frame. The material test queues the random draw in
// advance and compares the renderer's shared material by pointer. Log lines count as results here,
// since a missing image and an unsupported projector are reported there.
TEST(HitmarkerManager, starts_hidden_flashes_in_its_own_colour_and_fades_out_linearly_over_its_display_time) {
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("Hitmarker");
  auto& image = object.AddComponent<engine::ui::Image>();
  image.color = {1.0f, 0.2f, 0.2f, 0.6f};
  auto& marker = object.AddComponent<game::HitmarkerManager>();
  marker.hitmarkerImage = &image;
  // The first step runs the start logic: it sets Instance, hides the image and supplies an
  // AudioSource, which the test itself does not add.
  harness.Step();
  EXPECT_EQ(game::HitmarkerManager::Instance.get(), &marker);
  EXPECT_FLOAT_EQ(image.color.a, 0.0f);
  ASSERT_NE(object.GetComponent<engine::AudioSource>(), nullptr);

  game::HitmarkerManager::Instance->ShowHitmarker();
  EXPECT_TRUE(harness.Logged(LogLevel::Info, "Showing Hitmarker"));
  EXPECT_FLOAT_EQ(image.color.a, 1.0f);  // the start colour with alpha forced to 1
  harness.Step(6);                       // 0.1 s of 0.2
  EXPECT_NEAR(image.color.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(image.color.r, 1.0f);
  EXPECT_FLOAT_EQ(image.color.g, 0.2f);
  harness.Step(6);
  EXPECT_NEAR(image.color.a, 0.0f, 1e-4f);
  // Stepping beyond the 0.2 s must leave alpha at exactly 0 rather than let it run negative.
  harness.Step(6);
  EXPECT_FLOAT_EQ(image.color.a, 0.0f);

  // A new hit restarts the flash in full.
  marker.ShowHitmarker();
  // 3 frames are 0.05 s of 0.2 s, so alpha is 1 - 0.05 / 0.2 = 0.75.
  harness.Step(3);
  EXPECT_NEAR(image.color.a, 0.75f, 0.01f);
}

TEST(HitmarkerManager, without_an_image_it_reports_the_error_and_hits_still_work) {
  Harness harness;
  auto& marker = harness.world().CreateObject("Hitmarker").AddComponent<game::HitmarkerManager>();
  harness.Step();
  EXPECT_TRUE(
      harness.Logged(LogLevel::Error, "HitmarkerManager on 'Hitmarker' has no hitmarkerImage; hits show no marker"));
  marker.ShowHitmarker();
  harness.Step(20);
  // The countdown runs without an image too: 20 frames are 0.33 s, more than the display time.
  EXPECT_LE(marker.timer, 0.0f);
}

TEST(RandomMaterial, gives_the_renderer_the_drawn_material_and_leaves_it_alone_with_an_empty_list_or_a_projector) {
  struct Case {
    const char* name;
    int materials;
    game::MaterialType type;
    int expected;  // index into the list, or -1 for the renderer's own material
  };
  const Case cases[] = {
      {"third of three", 3, game::MaterialType::RendererMaterial, 2},
      {"empty list", 0, game::MaterialType::RendererMaterial, -1},
      {"projector", 3, game::MaterialType::ProjectorMaterial, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness harness;
    auto own = std::make_shared<engine::Material>("Own");
    engine::GameObject& decal = harness.world().CreateObject("Decal");
    auto& renderer = decal.AddComponent<engine::MeshRenderer>(own);
    auto& random = decal.AddComponent<game::RandomMaterial>();
    random.materialType = c.type;
    for (int i = 0; i < c.materials; ++i) random.materials.push_back(std::make_shared<engine::Material>());
    // The draw of 2 picks the last index of a three-entry list; the other two rows must keep the
    // renderer's own material whatever is queued.
    harness.QueueRandom({2});
    harness.Step();
    EXPECT_EQ(renderer.sharedMaterial(), c.expected < 0 ? own : random.materials[static_cast<size_t>(c.expected)]);
    EXPECT_EQ(harness.Logged(LogLevel::Warning,
                             "RandomMaterial on 'Decal' asks for a projector; decals use RendererMaterial"),
              c.type == game::MaterialType::ProjectorMaterial);
  }
}
