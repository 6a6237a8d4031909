/*
 * Fills both labels from a single call, the time being the application's current one at that
 * moment.
 */
#include "game/frontend/CCTVDateTimeDisplay.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace game {

void CCTVDateTimeDisplay::UpdateDateTimeDisplay(std::string_view CamName) {
  if (!CameraName || !dateTimeText) {
    engine::Log::Error("CCTVDateTimeDisplay on '{}' is missing its CameraName or dateTimeText label",
                       gameObject().name());
  }
  // Each label is checked again by itself, so one missing label still lets the other update.
  if (CameraName) CameraName->SetText(CamName);
  if (dateTimeText) dateTimeText->SetText(format_.Format(engine::Application::Now()));
}

}  // namespace game
