/*
 * Chooses the button that should get the focus, leaving it to the caller to set it. Both searches
 * make one pass over the usable buttons in draw order and keep only the candidates they need, so
 * buttons that appear, vanish or become unusable count from the next call.
 */
#include "engine/ui/FocusNavigation.h"

#include <cfloat>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {
namespace {

// Calls `visit(button, centre)` for every usable button on the screen canvases, in draw order.
template <class Visit>
void ForEachUsableButton(UiSystem& ui, Visit&& visit) {
  for (const Canvas* canvas : ui.canvasesInDrawOrder()) {
    if (canvas->renderMode != RenderMode::ScreenSpace || !canvas->isActiveAndEnabled()) continue;
    VisitInDrawOrder(*canvas, [&](GameObject& object, const RectPlacement& placement) {
      Button* button = object.GetComponent<Button>();
      if (button != nullptr && button->IsInteractable()) visit(*button, placement.InCanvas().center());
    });
  }
}

}  // namespace

Button* FindFocusTarget(UiSystem& ui, const Button* from, const Vector2& direction) {
  Button* best = nullptr;
  if (from == nullptr) {
    ForEachUsableButton(ui, [&](Button& button, const Vector2&) {
      if (best == nullptr) best = &button;
    });
    return best;
  }
  RectPlacement placement;
  // A button under no canvas has no position to measure from, so the search starts over at the
  // first usable one; the nested call has no `from` and goes no deeper.
  if (!ResolvePlacement(from->gameObject(), placement)) return FindFocusTarget(ui, nullptr, direction);
  const Vector2 start = placement.InCanvas().center();
  float bestScore = FLT_MAX;
  ForEachUsableButton(ui, [&](Button& button, const Vector2& centre) {
    if (&button == from) return;
    const Vector2 offset = centre - start;
    // `direction` must have length 1 for this to be a distance. Going right, an offset of (30, 10)
    // is 30 ahead and 10 sideways and scores 50, so a button at (45, 0), scoring 45, wins.
    const float ahead = glm::dot(offset, direction);
    const float sideways = glm::length(offset - direction * ahead);
    // Also drops buttons behind, where `ahead` is negative, and exact diagonals.
    if (ahead <= sideways) return;  // more to the side than that way
    const float score = ahead + 2.0f * sideways;
    // On equal scores the earlier in draw order stays.
    if (score < bestScore) {
      bestScore = score;
      best = &button;
    }
  });
  return best;
}

Button* FindNextInOrder(UiSystem& ui, const Button* from, bool forward) {
  Button* first = nullptr;
  Button* last = nullptr;
  Button* beforeFrom = nullptr;
  Button* afterFrom = nullptr;
  bool passedFrom = false;
  ForEachUsableButton(ui, [&](Button& button, const Vector2&) {
    if (first == nullptr) first = &button;
    if (&button == from) {
      passedFrom = true;
      // `last` is updated at the end of each visit, so here it still holds the button before
      // `from`.
      beforeFrom = last;
    } else if (passedFrom && afterFrom == nullptr) {
      afterFrom = &button;
    }
    last = &button;
  });
  if (!passedFrom) return forward ? first : last;
  // With A, B, C and `from` at C nothing follows, so A is next; a lone button gets itself back.
  if (forward) return afterFrom != nullptr ? afterFrom : first;
  return beforeFrom != nullptr ? beforeFrom : last;
}

}  // namespace engine::ui
