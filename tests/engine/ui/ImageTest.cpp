/*
 * Checks two pieces of arithmetic behind drawn images: which part of a filled image is visible for
 * a given amount, method and origin, and how a pixel rectangle in an atlas becomes texture
 * coordinates. The tests read the computed shapes and regions, not drawn pixels. The fill cases
 * share one image, each overwriting the method, origin and direction of the one before.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui = engine::ui;

TEST(Image, fill_amount_is_kept_between_zero_and_one) {
  ui_testing::UiFixture scene;
  auto& bar = *scene.Panel("Bar", ui_testing::At({0, 0}, {100, 10})).GetComponent<ui::Image>();
  // NaN fails both range comparisons, so a plain clamp would pass it through. Here it must come
  // out as 0, while infinity is cut to 1 like other large values.
  const float cases[][2] = {{0.25f, 0.25f},
                            {1.7f, 1.0f},
                            {-3.0f, 0.0f},
                            {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                            {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const auto& c : cases) {
    bar.SetFillAmount(c[0]);
    EXPECT_FLOAT_EQ(bar.fillAmount(), c[1]) << "set " << c[0];
  }
}

TEST(Image, a_filled_image_shows_the_part_its_method_and_origin_name) {
  struct Case {
    ui::FillMethod method;
    int origin;
    bool clockwise;
    ui::Rect visible;
    float start;
    float sweep;
  };
  const ui::Rect whole{{0.0f, 0.0f}, {1.0f, 1.0f}};
  // With a fill of 0.25 the right origin shows x from 1 - 0.25 = 0.75, and a radial fill sweeps
  // 360 × 0.25 = 90 degrees, negative when clockwise. Start angles count counter-clockwise from
  // the right, so top is 90, left 180 and bottom 270. A radial origin of -1 falls back to the
  // bottom.
  const Case cases[] = {
      {ui::FillMethod::Horizontal, ui::FillOrigin::kLeft, true, {{0.0f, 0.0f}, {0.25f, 1.0f}}, 0, 0},
      {ui::FillMethod::Horizontal, ui::FillOrigin::kRight, true, {{0.75f, 0.0f}, {0.25f, 1.0f}}, 0, 0},
      {ui::FillMethod::Horizontal, 7, true, {{0.0f, 0.0f}, {0.25f, 1.0f}}, 0, 0},  // out of range: left
      {ui::FillMethod::Vertical, ui::FillOrigin::kBottom, true, {{0.0f, 0.0f}, {1.0f, 0.25f}}, 0, 0},
      {ui::FillMethod::Vertical, ui::FillOrigin::kTop, true, {{0.0f, 0.75f}, {1.0f, 0.25f}}, 0, 0},
      {ui::FillMethod::Radial360, ui::FillOrigin::kRadialTop, true, whole, 90.0f, -90.0f},
      {ui::FillMethod::Radial360, ui::FillOrigin::kRadialBottom, false, whole, 270.0f, 90.0f},
      {ui::FillMethod::Radial360, ui::FillOrigin::kRadialLeft, true, whole, 180.0f, -90.0f},
      {ui::FillMethod::Radial360, -1, true, whole, 270.0f, -90.0f},
  };
  ui_testing::UiFixture scene;
  auto& image = *scene.Panel("Timer", ui_testing::At({0, 0}, {100, 100})).GetComponent<ui::Image>();
  image.type = ui::ImageType::Filled;
  image.SetFillAmount(0.25f);
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    const ui::FillShape shape = image.fillShape();
    // The stream operator returns a reference to the temporary message, and plain auto copies it.
    // Binding a reference here would leave it dangling.
    const auto label = ::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin;
    EXPECT_EQ(shape.radial, c.method == ui::FillMethod::Radial360) << label;
    EXPECT_FLOAT_EQ(shape.visible.position.x, c.visible.position.x) << label;
    EXPECT_FLOAT_EQ(shape.visible.position.y, c.visible.position.y) << label;
    EXPECT_FLOAT_EQ(shape.visible.size.x, c.visible.size.x) << label;
    EXPECT_FLOAT_EQ(shape.visible.size.y, c.visible.size.y) << label;
    EXPECT_FLOAT_EQ(shape.startDegrees, c.start) << label;
    EXPECT_FLOAT_EQ(shape.sweepDegrees, c.sweep) << label;
  }

  // The image still holds the radial method and the 0.25 fill from the last case, so these checks
  // show that the type alone turns the fill off.
  image.type = ui::ImageType::Simple;  // the fill amount matters only to a filled image
  EXPECT_FLOAT_EQ(image.fillShape().visible.size.x, 1.0f);
  EXPECT_FALSE(image.fillShape().radial);
}

TEST(Sprite, a_region_of_an_atlas_is_kept_inside_the_atlas_and_bad_regions_are_logged) {
  testing_support::Harness harness;
  auto atlas = std::make_shared<engine::Texture2D>(256, 128, "Icons");
  struct Case {
    ui::Rect pixels;
    ui::Rect uv;
    engine::Vector2 size;
    bool warned;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Coordinates are pixels divided by the 256 x 128 atlas: 128/256 = 0.5 and 32/128 = 0.25. The
  // region from x 192 to 320 is cut at 256, which leaves 64 pixels, so its width becomes 0.25 and
  // its size 64 x 64.
  const Case cases[] = {
      {{{128, 64}, {64, 32}}, {{0.5f, 0.5f}, {0.25f, 0.25f}}, {64, 32}, false},
      {{{192, 0}, {128, 64}}, {{0.75f, 0.0f}, {0.25f, 0.5f}}, {64, 64}, true},  // past the right edge: cut
      {{{300, 0}, {10, 10}}, {{0.0f, 0.0f}, {1.0f, 1.0f}}, {256, 128}, true},   // wholly outside: the whole
      {{{0, 0}, {0, 10}}, {{0.0f, 0.0f}, {1.0f, 1.0f}}, {256, 128}, true},      // empty
      {{{nan, 0}, {10, 10}}, {{0.0f, 0.0f}, {1.0f, 1.0f}}, {256, 128}, true},
  };
  // The two counts are added, so a case proves that a warning came but not which one. They run on
  // over the cases, hence the comparison with the count taken before each.
  const auto warnings = [&] {
    return harness.LoggedCount(engine::LogLevel::Warning,
                               "Sprite 'Medkit' names a region outside its texture; the whole texture is shown") +
           harness.LoggedCount(engine::LogLevel::Warning,
                               "Sprite 'Medkit' names a region reaching outside its texture; it is cut to the texture");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels.position.x << "," << c.pixels.size.x);
    const size_t warningsBefore = warnings();
    const ui::Sprite sprite = ui::Sprite::PixelRegion("Medkit", atlas, c.pixels);
    EXPECT_EQ(sprite.uv.position, c.uv.position);
    EXPECT_EQ(sprite.uv.size, c.uv.size);
    EXPECT_EQ(sprite.size, c.size);
    EXPECT_EQ(warnings() > warningsBefore, c.warned);
  }
  // A point of the image maps into its region.
  const ui::Sprite medkit = ui::Sprite::PixelRegion("Medkit", atlas, {{128, 64}, {64, 32}});
  // Across, 0.5 + 0.5 × 0.25 = 0.625; up, 0.5 + 1 × 0.25 = 0.75.
  EXPECT_EQ(medkit.UvAt({0.5f, 1.0f}), (engine::Vector2{0.625f, 0.75f}));
}
