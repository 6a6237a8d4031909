/*
 * Folds the groups on an object and its ancestors into one answer: opacities multiply, and the two
 * switches combine so that a single false decides. Nothing is cached, so each query walks the
 * parents again; with no working group the answers are 1, true and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

// Calls `visit` with each working group on the object and its parents, nearest first.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
    if (group != nullptr && group->enabled()) visit(*group);
  }
}

}  // namespace

// The comparison is false for NaN, which therefore becomes 0; std::min alone would hand it
// through.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f; }

namespace CanvasGroups {

float Alpha(const GameObject& object) {
  float alpha = 1.0f;
  // Groups at 0.5 and 0.4 give 0.2.
  ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha(); });
  return alpha;
}

bool Interactable(const GameObject& object) {
  bool interactable = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
  return interactable;
}

bool BlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
  return blocks;
}

}  // namespace CanvasGroups
}  // namespace engine::ui
