#pragma once
// The gameplay scene's presentation layer: the surveillance-screen frame with its clock, the
// subtitle band and its label, the news ticker and the loudspeaker with its announcement. The
// surveillance frame and the subtitle band start hidden; the run and its intros show them.

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/frontend/AnnouncementSystem.h"
#include "game/frontend/CCTVDateTimeDisplay.h"
#include "game/frontend/NewsTicker.h"
#include "game/frontend/SubtitleManager.h"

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
};

PresentationOverlay BuildPresentationOverlay(engine::World& world, engine::Transform* parent);

}  // namespace content
