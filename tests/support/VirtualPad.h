#pragma once
// A gamepad made by SDL's virtual joystick driver, mapped by SDL itself (buttons and axes in the game
// controller API's own order), so tests can plug one in, press it and pull it out. Made after the
// SDL input backend, which starts SDL's controller subsystem.

#include <SDL2/SDL.h>

namespace testing_support {

class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex >= 0) joystick_ = SDL_JoystickOpen(deviceIndex);
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool ready() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void Unplug() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

// Hands SDL's pending events to the backend, as the window does at the start of each frame.
template <class Backend>
void PumpSdlEvents(Backend& backend) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) backend.HandleEvent(event);
}

}  // namespace testing_support
