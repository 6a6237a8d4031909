/*
 * Delivers touches to the engine by one of two routes behind the same interface. The scripted
 * route hands each touch straight to the input backend in pixels, while the window route converts
 * it to an SDL finger event and queues it. Neither keeps track of which fingers are down, so the
 * caller must pair each Down with an Up.
 */
#include "app/autoplay/Fingers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace app::autoplay {
namespace {

class Scripted : public Fingers {
 public:
  void Down(int fingerId, const engine::Vector2& position) override {
    engine::Input::Scripted().TouchBegan(fingerId, position);
  }
  void Up(int fingerId, const engine::Vector2& position) override {
    engine::Input::Scripted().TouchEnded(fingerId, position);
  }
  void Move(int fingerId, const engine::Vector2& position) override {
    engine::Input::Scripted().TouchMoved(fingerId, position);
  }
};

// The touch device id of the player's fingers; real devices count up from 0.
constexpr SDL_TouchID kAutoplayTouchId = 0x6175746f;

class Window : public Fingers {
 public:
  void Down(int fingerId, const engine::Vector2& position) override { Push(SDL_FINGERDOWN, fingerId, position); }
  void Up(int fingerId, const engine::Vector2& position) override { Push(SDL_FINGERUP, fingerId, position); }
  void Move(int fingerId, const engine::Vector2& position) override { Push(SDL_FINGERMOTION, fingerId, position); }

 private:
  // Normalised window coordinates from the top-left, as a touch screen reports them.
  static void Push(Uint32 type, int fingerId, const engine::Vector2& position) {
    // Dividing by size minus one maps the last pixel to exactly 1, and the floor of 1 avoids
    // dividing by zero.
    const float width = static_cast<float>(std::max(engine::Screen::width() - 1, 1));
    const float height = static_cast<float>(std::max(engine::Screen::height() - 1, 1));
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = kAutoplayTouchId;
    event.tfinger.fingerId = fingerId;
    event.tfinger.x = std::clamp(position.x / width, 0.0f, 1.0f);
    // The y axis flips here: at height 720, y 0 becomes 1 and y 719 becomes 0.
    event.tfinger.y = std::clamp(1.0f - position.y / height, 0.0f, 1.0f);
    event.tfinger.pressure = 1.0f;
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&event);
  }
};

}  // namespace

std::unique_ptr<Fingers> ScriptedFingers() { return std::make_unique<Scripted>(); }
std::unique_ptr<Fingers> WindowFingers() { return std::make_unique<Window>(); }

}  // namespace app::autoplay
