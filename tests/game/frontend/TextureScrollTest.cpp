/*
 * Runs a scrolling material through normal, paused and slowed game time and checks the offset it
 * builds up on the renderer's own material, then checks that an object with no renderer reports it
 * once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/frontend/TextureScroll.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

TEST(TextureScroll, slides_its_own_material_on_game_time_without_wrapping) {
  Harness harness;
  auto shared = std::make_shared<engine::Material>("Screen");
  engine::GameObject& screen = harness.world().CreateObject("Screen");
  auto& renderer = screen.AddComponent<engine::MeshRenderer>(shared);
  auto& scroll = screen.AddComponent<game::TextureScroll>();
  scroll.scrollSpeed = {0.5f, -0.25f};

  // Three seconds at (0.5, -0.25) a second give (1.5, -0.75); an x past 1 shows that the offset is
  // not wrapped.
  harness.Step(12, 0.25f);  // three seconds
  EXPECT_FLOAT_EQ(renderer.material()->mainTextureOffset().x, 1.5f);
  EXPECT_FLOAT_EQ(renderer.material()->mainTextureOffset().y, -0.75f);
  EXPECT_EQ(shared->mainTextureOffset(), engine::Vector2(0.0f));  // other users of the material keep still

  engine::Time::SetTimeScale(0.0f);  // paused: it holds
  harness.Step(8, 0.25f);
  EXPECT_FLOAT_EQ(scroll.currentOffset.x, 1.5f);
  engine::Time::SetTimeScale(0.5f);  // slowed: half as far
  // One second of frames at half time is 0.5 s of game time, so x gains 0.25 on the 1.5 it held.
  harness.Step(4, 0.25f);
  EXPECT_FLOAT_EQ(renderer.material()->mainTextureOffset().x, 1.75f);
}

TEST(TextureScroll, without_a_renderer_it_logs_one_error_and_then_nothing) {
  Harness harness;
  engine::GameObject& belt = harness.world().CreateObject("Belt");
  auto& scroll = belt.AddComponent<game::TextureScroll>();
  // Thirty frames, so an error logged per frame would be counted thirty times.
  harness.Step(30);
  EXPECT_EQ(harness.LoggedCount(engine::LogLevel::Error, "TextureScroll on 'Belt' has no renderer"), 1u);
  EXPECT_EQ(scroll.currentOffset, engine::Vector2(0.0f));
}
