/*
 * Builds a centred title, a progress bar and a hint on one canvas, then creates the Loading
 * component and hands it the bar. Nothing here moves the bar: it is left empty, and the caller
 * gets the component back.
 */
#include "content/loading/LoadingScene.h"

#include "content/menu/MenuWidgets.h"
#include "engine/core/World.h"
#include "game/frontend/Loading.h"

namespace content {
namespace {

namespace ui = engine::ui;
using namespace menu_widgets::palette;
using ui_elements::At;
using ui_elements::Label;
using ui_elements::Panel;

constexpr float kBarWidth = 1200.0f;
constexpr float kBarHeight = 36.0f;

}  // namespace

game::Loading& BuildLoadingScene(engine::World& world) {
  engine::Transform& canvas = menu_widgets::SceneCanvas(world, "LoadingCanvas");
  Label("Title", canvas, At({0.5f, 0.5f}, {0.0f, 90.0f}, {900.0f, 100.0f}), "<b>LOADING</b>", 72,
        ui::TextAnchor::MiddleCenter, kInk)
      .SetRichText(true);

  // The track is 12 units larger than the bar both ways, 1212 by 48 around 1200 by 36, which shows
  // as a border of 6 on each side.
  ui::Image& track =
      Panel("LoadingBarTrack", canvas, At({0.5f, 0.5f}, {0.0f, 0.0f}, {kBarWidth + 12.0f, kBarHeight + 12.0f}),
            {0.2f, 0.22f, 0.21f, 1.0f});
  ui::Image& bar =
      Panel("LoadingBar", track.transform(), At({0.5f, 0.5f}, {0.0f, 0.0f}, {kBarWidth, kBarHeight}), kHazard);
  // The fill amount reveals the bar horizontally, so its rectangle keeps its full size throughout.
  bar.type = ui::ImageType::Filled;
  bar.fillMethod = ui::FillMethod::Horizontal;
  bar.fillOrigin = 0;
  bar.SetFillAmount(0.0f);

  Label("Hint", canvas, At({0.5f, 0.5f}, {0.0f, -90.0f}, {1600.0f, 60.0f}),
        "Standing order: no one crosses the barrier unchecked.", 38, ui::TextAnchor::MiddleCenter, kMuted);

  auto& loading = world.CreateObject("LoadingProgress").AddComponent<game::Loading>();
  loading.loadingBar = &bar;
  return loading;
}

}  // namespace content
