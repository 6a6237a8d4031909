#pragma once
// Stamps the surveillance-screen overlay with the camera's name and the local date and time
// ("03-05-2026 Thu 14:07", the weekday in the player's language). The text holds until the next call.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/DateTimeFormat.h"

namespace engine::ui {
class Text;
}

namespace game {

class CCTVDateTimeDisplay : public engine::Component {
 public:
  static constexpr std::string_view kDateTimePattern = "MM-dd-yyyy ddd HH:mm";

  engine::ui::Text* dateTimeText = nullptr;
  engine::ui::Text* CameraName = nullptr;

  void UpdateDateTimeDisplay(std::string_view CamName);

 private:
  engine::DateTimeFormat format_{kDateTimePattern};
};

}  // namespace game
