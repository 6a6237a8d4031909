#pragma once
// Gamepads through SDL's game controller API, plugged in and out while the game runs. The window code
// hands every polled event to the input backend, which passes the controller events on here.
//
// The menu buttons read as the keys the interface already answers: the d-pad and the left stick
// (pushed past half way) as the arrow keys, A as Return, B and Start as Escape (back, or pause). The
// others are keys of their own (KeyCode::GamepadX, ...; a trigger counts as pressed past half way),
// and the sticks and triggers are also read as values (GamepadSticks). A key held by several pads or
// buttons is let go when the last of them is.

#include <SDL2/SDL_events.h>

#include <array>
#include <bitset>
#include <vector>

#include "engine/input/GamepadSticks.h"
#include "engine/input/InputEvent.h"

typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class SdlGamepads {
 public:
  static constexpr float kDeadZone = 0.2f;       // of a stick's travel, ignored around the centre
  static constexpr float kPressAt = 0.5f;        // a stick direction or trigger reads as a button from here
  static constexpr float kReleaseBelow = 0.35f;  // ... until it falls back below this
  static constexpr int kMaxPads = 4;

  SdlGamepads(std::vector<InputEvent>& events, GamepadSticks& sticks);
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // True when the event was a controller's.
  bool HandleEvent(const SDL_Event& event);
  // Lets go of everything the pads hold (the window lost the focus and will not hear the releases).
  void ReleaseAll();

  int connectedCount() const;

 private:
  // What a pad can hold: SDL's buttons, then four stick directions and two triggers.
  enum Source {
    kStickLeft = SDL_CONTROLLER_BUTTON_MAX,
    kStickRight,
    kStickUp,
    kStickDown,
    kLeftTrigger,
    kRightTrigger,
    kSourceCount
  };

  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    std::bitset<kSourceCount> held;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
  };

  void Open(int deviceIndex);
  void Close(SDL_JoystickID instance);
  Pad* Find(SDL_JoystickID instance);
  void SetHeld(Pad& pad, int source, bool held);
  void FollowAxis(Pad& pad, SDL_GameControllerAxis axis, int16_t raw);
  void FollowThreshold(Pad& pad, int source, float value);
  void PublishSticks(const Pad& pad);
  void ClearSticks();

  std::vector<InputEvent>& events_;
  GamepadSticks& sticks_;
  bool ready_ = false;
  std::array<Pad, kMaxPads> pads_{};
  std::array<int, kKeyCodeCount> keyHolders_{};  // how many pads and buttons hold each key
};

}  // namespace engine
