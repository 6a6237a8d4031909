#pragma once
// The keys the game can ask about, whatever backend reports them.

#include <cstdint>

namespace engine {

// clang-format off
enum class KeyCode : uint8_t {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // A gamepad's own buttons. Its menu buttons read as keys: the d-pad and the left stick as the
  // arrows, A as Return, B and Start as Escape (see SdlGamepads).
  GamepadX, GamepadY, GamepadLeftShoulder, GamepadRightShoulder, GamepadBack,
  GamepadLeftTrigger, GamepadRightTrigger,  // pulled past half way
  Count  // not a key: the number of codes
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

}  // namespace engine
