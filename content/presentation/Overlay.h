#pragma once
// The gameplay scene's presentation layer: the surveillance-screen frame with its clock, the
// subtitle band and its label, the news ticker, the loudspeaker with its announcement and the black
// fade over everything. The surveillance frame and the subtitle band start hidden; the run and its
// intros show them. The black fade starts transparent and lets every touch through.

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/frontend/AnnouncementSystem.h"
#include "game/frontend/CCTVDateTimeDisplay.h"
#include "game/frontend/NewsTicker.h"
#include "game/frontend/SubtitleManager.h"
#include "game/frontend/UIFader.h"

namespace content {

struct PresentationOverlay {
  engine::GameObject* canvas = nullptr;
  engine::GameObject* CCTVScreen = nullptr;    // hidden until a zone camera is shown
  engine::GameObject* SubtitleBase = nullptr;  // hidden until someone speaks
  engine::ui::Text* subtitleLable = nullptr;
  game::SubtitleManager* subtitleManager = nullptr;
  game::CCTVDateTimeDisplay* cctvManager = nullptr;
  game::NewsTicker* newsTicker = nullptr;
  game::AnnouncementSystem* announcementSystem = nullptr;
  game::UIFader* BlackFade = nullptr;  // the black screen between camera cuts
};

PresentationOverlay BuildPresentationOverlay(engine::World& world, engine::Transform* parent);

}  // namespace content
