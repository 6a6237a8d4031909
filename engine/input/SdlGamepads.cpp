/*
 * Translates SDL's game controller events into the engine's key events and into one shared set of
 * stick and trigger values. Open and Close keep a slot for each pad, found again by its SDL
 * instance id. Buttons, stick directions and triggers all end in SetHeld, which counts the holders
 * of each key over all pads, so that a key goes down with its first holder and up with its last.
 * Axis events also publish the analogue values.
 */
#include "engine/input/SdlGamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Buttons without a key here, such as a press on a stick, give None, which SetHeld does not
// report.
KeyCode KeyOf(int source) {
  switch (source) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::RightArrow;
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::Return;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_X:
      return KeyCode::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyCode::GamepadY;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return KeyCode::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return KeyCode::GamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
      return KeyCode::GamepadBack;
    default:
      return KeyCode::None;
  }
}

// The raw range is -32768 to 32767, so the lowest value divides to slightly under -1 and needs the
// clamp.
float Unit(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// A stick's position with the dead zone taken out: 0 inside it, then rising from 0 to 1 at the rim.
Vector2 Stick(float x, float y) {
  const Vector2 value{x, -y};  // SDL's y grows downwards
  const float length = glm::length(value);
  // This return also keeps a centred stick, whose length is 0, from reaching the division below.
  if (length <= SdlGamepads::kDeadZone) return Vector2{0.0f};
  // With a dead zone of 0.2, for example, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, with
  // the direction unchanged. The min holds corner positions, whose length can exceed 1, to the
  // rim.
  const float scaled = std::min(1.0f, (length - SdlGamepads::kDeadZone) / (1.0f - SdlGamepads::kDeadZone));
  return value * (scaled / length);
}

}  // namespace

SdlGamepads::SdlGamepads(std::vector<InputEvent>& events, GamepadSticks& sticks) : events_(events), sticks_(sticks) {
  // SDL reports the pads already plugged in as arrivals once the subsystem is up.
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!ready_) Log::Warning("Input: gamepads are not available ({})", SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
  // The controllers are closed while the subsystem is still up. No key releases are queued here.
  for (Pad& pad : pads_) {
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
  }
  // SDL counts the starts of a subsystem, so only a successful start may be paired with a quit.
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returns true for every event type handled here, even when the pad is unknown, and false for
// those that belong to someone else.
bool SdlGamepads::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an arrival `which` is a device index, but for a removal it is an instance id, so the
      // two cannot be swapped.
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The button number becomes an index into the pad's held sources, so it is checked against
      // SDL's own limit first.
      if (Pad* pad = Find(event.cbutton.which); pad != nullptr && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
        SetHeld(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = Find(event.caxis.which); pad != nullptr && event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        FollowAxis(*pad, static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value);
      }
      return true;
    default:
      return false;
  }
}

void SdlGamepads::ReleaseAll() {
  for (Pad& pad : pads_) {
    // SetHeld skips sources that are not held, so only keys really down get a release. The axes
    // are zeroed too, or the next axis event would press a direction again from an old value.
    for (int source = 0; source < kSourceCount; ++source) SetHeld(pad, source, false);
    pad.axes = {};
  }
  ClearSticks();
}

int SdlGamepads::connectedCount() const {
  return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& pad) { return pad.controller; }));
}

void SdlGamepads::Open(int deviceIndex) {
  if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) return;  // announced twice
  const auto free = std::find_if(pads_.begin(), pads_.end(), [](const Pad& pad) { return !pad.controller; });
  // The slot is secured before the device is opened, so no controller handle is left without an
  // owner.
  if (free == pads_.end()) {
    Log::Warning("Input: {} gamepads are in use already; another one is ignored", kMaxPads);
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::Warning("Input: a gamepad could not be opened ({})", SDL_GetError());
    return;
  }
  *free = Pad{};
  free->controller = controller;
  // Later events name the pad by this id; the device index can change as pads come and go.
  free->instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  sticks_.connected = true;
  const char* name = SDL_GameControllerName(controller);
  Log::Info("Input: gamepad \"{}\" connected", name != nullptr ? name : "unnamed");
}

void SdlGamepads::Close(SDL_JoystickID instance) {
  Pad* pad = Find(instance);
  if (pad == nullptr) return;
  // Must come before the slot is reset: otherwise the key's holder count would stay raised and the
  // key would never go up.
  for (int source = 0; source < kSourceCount; ++source) SetHeld(*pad, source, false);
  SDL_GameControllerClose(pad->controller);
  *pad = Pad{};
  // The sticks go to rest whichever pad wrote them last; the next axis event of a remaining pad
  // publishes its values again.
  ClearSticks();
  // Counted after the slot is emptied, so the pad that left is not included.
  sticks_.connected = connectedCount() > 0;
  Log::Info("Input: a gamepad was disconnected");
}

SdlGamepads::Pad* SdlGamepads::Find(SDL_JoystickID instance) {
  for (Pad& pad : pads_) {
    if (pad.controller != nullptr && pad.instance == instance) return &pad;
  }
  return nullptr;
}

void SdlGamepads::SetHeld(Pad& pad, int source, bool held) {
  // Each source counts once per key, so a repeated report must not reach the holder count.
  if (pad.held[static_cast<size_t>(source)] == held) return;
  pad.held[static_cast<size_t>(source)] = held;
  KeyCode key = KeyCode::None;
  switch (source) {
    case kStickLeft:
      key = KeyCode::LeftArrow;
      break;
    case kStickRight:
      key = KeyCode::RightArrow;
      break;
    case kStickUp:
      key = KeyCode::UpArrow;
      break;
    case kStickDown:
      key = KeyCode::DownArrow;
      break;
    case kLeftTrigger:
      key = KeyCode::GamepadLeftTrigger;
      break;
    case kRightTrigger:
      key = KeyCode::GamepadRightTrigger;
      break;
    default:
      key = KeyOf(source);
      break;
  }
  if (key == KeyCode::None) return;
  // D-pad up and stick up both hold UpArrow: the first takes the count from 0 to 1 and sends
  // KeyDown, the second to 2 and sends nothing. Letting go of one sends nothing, and the other
  // brings it to 0 and sends KeyUp.
  int& holders = keyHolders_[static_cast<size_t>(key)];
  holders = std::max(0, holders + (held ? 1 : -1));
  const bool changed = held ? holders == 1 : holders == 0;
  if (changed) events_.push_back(InputEvent::Key(held ? InputEventType::KeyDown : InputEventType::KeyUp, key));
}

void SdlGamepads::FollowAxis(Pad& pad, SDL_GameControllerAxis axis, int16_t raw) {
  // The pad keeps every axis because an event carries just one, while the dead zone needs x and y
  // together. A change in x alone can thus shift the y result, so all four directions are tested
  // again.
  pad.axes[static_cast<size_t>(axis)] = Unit(raw);
  const Vector2 left = Stick(pad.axes[SDL_CONTROLLER_AXIS_LEFTX], pad.axes[SDL_CONTROLLER_AXIS_LEFTY]);
  // One signed value feeds two opposite sources: an x of -0.8 gives 0.8 to the left one and -0.8
  // to the right one.
  FollowThreshold(pad, kStickLeft, -left.x);
  FollowThreshold(pad, kStickRight, left.x);
  FollowThreshold(pad, kStickUp, left.y);
  FollowThreshold(pad, kStickDown, -left.y);
  FollowThreshold(pad, kLeftTrigger, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
  FollowThreshold(pad, kRightTrigger, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
  PublishSticks(pad);  // the pad moved last speaks for the sticks
}

// Pressing and releasing have separate limits. A value at or above kReleaseBelow but under
// kPressAt leaves the source as it was, so small jitter around the press limit does not send a
// stream of key events.
void SdlGamepads::FollowThreshold(Pad& pad, int source, float value) {
  const bool held = pad.held[static_cast<size_t>(source)];
  if (!held && value >= kPressAt) SetHeld(pad, source, true);
  if (held && value < kReleaseBelow) SetHeld(pad, source, false);
}

void SdlGamepads::PublishSticks(const Pad& pad) {
  sticks_.left = Stick(pad.axes[SDL_CONTROLLER_AXIS_LEFTX], pad.axes[SDL_CONTROLLER_AXIS_LEFTY]);
  sticks_.right = Stick(pad.axes[SDL_CONTROLLER_AXIS_RIGHTX], pad.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
  // Triggers get no dead zone, only a floor at 0 that keeps them within 0 to 1.
  sticks_.leftTrigger = std::max(0.0f, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
  sticks_.rightTrigger = std::max(0.0f, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
}

// Leaves `connected` alone, since ReleaseAll also calls this while pads stay plugged in.
void SdlGamepads::ClearSticks() {
  sticks_.left = sticks_.right = Vector2{0.0f};
  sticks_.leftTrigger = sticks_.rightTrigger = 0.0f;
}

}  // namespace engine
