/*
 * Registers a getter and a setter for the interface floats that animation clips drive, keyed by
 * component and property name. Registration happens on the first call and covers canvas groups,
 * rectangles, images and texts. Values go in through the components' own setters, except colours,
 * which are written straight to the field.
 */
#include "engine/ui/UiAnimatableProperties.h"

#include "engine/animation/AnimatableProperties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// T needs a public `color` with r, g, b and a.
template <class T>
void ExposeColor(const char* component) {
  using engine::AnimatableProperties::Expose;
  Expose<T>(
      component, "color.r", [](const T& g) { return g.color.r; }, [](T& g, float v) { g.color.r = v; });
  Expose<T>(
      component, "color.g", [](const T& g) { return g.color.g; }, [](T& g, float v) { g.color.g = v; });
  Expose<T>(
      component, "color.b", [](const T& g) { return g.color.b; }, [](T& g, float v) { g.color.b = v; });
  Expose<T>(
      component, "color.a", [](const T& g) { return g.color.a; }, [](T& g, float v) { g.color.a = v; });
}

}  // namespace

void ExposeAnimatableProperties() {
  static bool exposed = false;
  if (exposed) return;
  // Raised before the first Expose; later calls return at once, so a caller need not know whether
  // another came first.
  exposed = true;
  using engine::AnimatableProperties::Expose;

  Expose<CanvasGroup>(
      "CanvasGroup", "alpha", [](const CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, float alpha) { g.SetAlpha(alpha); });

  Expose<RectTransform>(
      "RectTransform", "anchoredPosition.x", [](const RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float x) {
        // Keeps the other axis as it stands now, so curves on x and y do not undo each other.
        r.SetAnchoredPosition({x, r.anchoredPosition().y});
      });
  Expose<RectTransform>(
      "RectTransform", "anchoredPosition.y", [](const RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float y) {
        r.SetAnchoredPosition({r.anchoredPosition().x, y});
      });
  Expose<RectTransform>(
      "RectTransform", "sizeDelta.x", [](const RectTransform& r) { return r.sizeDelta().x; },
      [](RectTransform& r, float x) {
        r.SetSizeDelta({x, r.sizeDelta().y});
      });
  Expose<RectTransform>(
      "RectTransform", "sizeDelta.y", [](const RectTransform& r) { return r.sizeDelta().y; },
      [](RectTransform& r, float y) {
        r.SetSizeDelta({r.sizeDelta().x, y});
      });
  for (int axis = 0; axis < 3; ++axis) {
    // The array is local, but the literals it points to last as long as the program.
    const char* names[] = {"localScale.x", "localScale.y", "localScale.z"};
    // Capturing `axis` by value gives each pair of functions its own 0, 1 or 2 after the loop has
    // moved on.
    Expose<RectTransform>(
        "RectTransform", names[axis], [axis](const RectTransform& r) { return r.localScale()[axis]; },
        [axis](RectTransform& r, float value) {
          Vector3 scale = r.localScale();
          scale[axis] = value;
          r.SetLocalScale(scale);
        });
  }

  Expose<Image>(
      "Image", "fillAmount", [](const Image& i) { return i.fillAmount(); },
      [](Image& i, float amount) { i.SetFillAmount(amount); });
  ExposeColor<Image>("Image");
  ExposeColor<Text>("Text");
}

}  // namespace engine::ui
