#pragma once
// A screen canvas with an event system on a headless engine, and a quick way to lay out elements.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

namespace ui_testing {

using engine::Vector2;
namespace ui = engine::ui;

struct Layout {
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 position{0.0f};
  Vector2 size{100.0f};
};

// A layout of `size` with its lower-left corner at `corner` of a canvas whose units are pixels.
inline Layout At(Vector2 corner, Vector2 size) { return {Vector2{0.0f}, Vector2{0.0f}, Vector2{0.0f}, corner, size}; }

struct UiFixture {
  testing_support::Harness harness;
  engine::GameObject& canvasObject;
  ui::Canvas& canvas;
  ui::EventSystem& eventSystem;

  // The canvas's reference resolution is the screen's, so its units are screen pixels.
  // With a `backend`, input comes from it (a real device's) instead of the scripted one.
  explicit UiFixture(int width = 1280, int height = 720, std::unique_ptr<engine::InputBackend> backend = nullptr)
      : canvasObject(MakeCanvasObject(width, height, std::move(backend))),
        canvas(canvasObject.AddComponent<ui::Canvas>()),
        eventSystem(harness.world().CreateObject("EventSystem").AddComponent<ui::EventSystem>()) {
    canvas.referenceResolution = {static_cast<float>(width), static_cast<float>(height)};
  }

  engine::GameObject& Element(const std::string& name, const Layout& layout, engine::GameObject* parent = nullptr) {
    engine::GameObject& object =
        harness.world().CreateObject(name, &(parent != nullptr ? *parent : canvasObject).transform());
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(layout.anchorMin, layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetAnchoredPosition(layout.position);
    rect.SetSizeDelta(layout.size);
    return object;
  }
  // An element with an image that stops touches.
  engine::GameObject& Panel(const std::string& name, const Layout& layout, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = Element(name, layout, parent);
    object.AddComponent<ui::Image>();
    return object;
  }
  ui::Button& MakeButton(const std::string& name, const Layout& layout, engine::GameObject* parent = nullptr) {
    return Panel(name, layout, parent).AddComponent<ui::Button>();
  }

  engine::ScriptedInput& input() { return engine::Input::Scripted(); }
  // A finger down in one frame and up in the next, where given.
  void Tap(Vector2 down, Vector2 up) {
    input().TouchBegan(0, down);
    harness.Step();
    input().TouchEnded(0, up);
    harness.Step();
  }
  void Tap(Vector2 at) { Tap(at, at); }

 private:
  engine::GameObject& MakeCanvasObject(int width, int height, std::unique_ptr<engine::InputBackend> backend) {
    if (backend) harness.engine().AddSystem<engine::InputSystem>(std::move(backend));
    engine::Screen::SetSize(width, height);
    return harness.world().CreateObject("Canvas");
  }
};

}  // namespace ui_testing
