// The attack's alert on a canvas of its own, above the defence interface: the red overlay that pulses
// while the alarm sounds, the alert popup with its engage button, and the popup that tells the player
// to protect the zone, which comes in when shown and goes out when its animator's "Active" falls.

#include <memory>

#include "content/defence/ZombieDefence.h"
#include "content/presentation/UiElements.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Color;
using engine::ui::TextAnchor;
using ui_elements::At;
using ui_elements::Fill;

constexpr int kAlertSortingOrder = 6;  // over the defence interface (5), under the black fade
constexpr Color kAlertRed{0.85f, 0.05f, 0.03f, 1.0f};
constexpr Color kPanelColor{0.06f, 0.07f, 0.08f, 0.92f};
constexpr Color kLightText{0.95f, 0.95f, 0.92f, 1.0f};
constexpr Color kDarkText{0.08f, 0.08f, 0.08f, 1.0f};
// These lengths are both the clip lengths and the times of their last keys, so a change here
// retimes the whole fade and zoom.
constexpr float kPopupInSeconds = 0.35f;
constexpr float kPopupOutSeconds = 0.4f;

// The colour itself is opaque, so the strength of the red has to come from the alpha of the
// returned group. The caller keeps that group and also has to switch the object on, as it is left
// inactive.
engine::ui::CanvasGroup& BuildRedOverlay(engine::Transform& canvas) {
  engine::ui::Image& red = ui_elements::Panel("RedAlert", canvas, Fill(), kAlertRed);
  auto& group = red.gameObject().AddComponent<engine::ui::CanvasGroup>();
  group.blocksRaycasts = false;  // the alert popup and the look stay usable under the pulse
  red.gameObject().SetActive(false);
  return group;
}

// Every piece hangs from the panel, so switching that one object shows or hides the whole popup.
// The button gets no click action here; whoever receives the struct attaches it through
// engageButton.
void BuildAttackPopup(engine::Transform& canvas, AttackAlert& out) {
  engine::ui::Image& panel =
      ui_elements::Panel("AttackPopup", canvas, At({0.5f, 0.5f}, {0, 0}, {1100, 560}), kPanelColor);
  engine::Transform& p = panel.transform();
  // The offset of -8 is half the height of 16, so with a centred pivot the strip lies flush under
  // the panel's top edge.
  ui_elements::Panel("Accent", p, At({0.5f, 1.0f}, {0, -8}, {1100, 16}), kAlertRed);
  ui_elements::Label("Title", p, At({0.5f, 0.5f}, {0, 160}, {1000, 110}), "<b>ZOMBIE ATTACK</b>", 80,
                     TextAnchor::MiddleCenter, kAlertRed)
      .SetRichText(true);
  ui_elements::Label("Body", p, At({0.5f, 0.5f}, {0, 30}, {1000, 110}),
                     "The dead are at the barrier. Get up the tower and hold the safe zone.", 36,
                     TextAnchor::MiddleCenter, kLightText);
  engine::ui::Image& face = ui_elements::Panel("EngageButton", p, At({0.5f, 0.5f}, {0, -160}, {460, 120}), kAlertRed);
  // The face must catch the pointer, or clicks would not reach the Button on the same object.
  face.raycastTarget = true;
  ui_elements::Label("Label", face.transform(), Fill(), "ENGAGE", 46, TextAnchor::MiddleCenter, kDarkText);
  out.engageButton = &face.gameObject().AddComponent<engine::ui::Button>();
  panel.gameObject().SetActive(false);
  out.attackPopup = &panel.gameObject();
}

// The empty path aims the keys at the animated object itself, so the CanvasGroup and the Animator
// must sit on the same object. Each property gets just a start and an end key; z scale is left
// alone.
engine::ClipPtr PopupClip(const char* name, float seconds, float fromAlpha, float toAlpha, float fromScale,
                          float toScale) {
  auto clip = std::make_shared<engine::AnimationClip>(name, seconds, false);
  clip->AddFloatKey("", "CanvasGroup", "alpha", 0.0f, fromAlpha);
  clip->AddFloatKey("", "CanvasGroup", "alpha", seconds, toAlpha);
  for (const char* axis : {"localScale.x", "localScale.y"}) {
    clip->AddFloatKey("", "RectTransform", axis, 0.0f, fromScale);
    clip->AddFloatKey("", "RectTransform", axis, seconds, toScale);
  }
  return clip;
}

// "In" when the popup is switched on (and whenever "Active" rises), "Out" when "Active" falls.
std::shared_ptr<engine::AnimatorController> ProtectPopupController() {
  using engine::AnimatorConditionMode;
  auto controller = std::make_shared<engine::AnimatorController>();
  // Active starts as true. If it started false, In would leave for Out as soon as the popup was
  // switched on.
  controller->AddParameter("Active", engine::AnimatorParameterType::Bool, 1.0f);
  controller->AddState("In", PopupClip("ProtectIn", kPopupInSeconds, 0.0f, 1.0f, 0.8f, 1.0f));
  controller->AddState("Out", PopupClip("ProtectOut", kPopupOutSeconds, 1.0f, 0.0f, 1.0f, 1.1f));
  // The cuts need no blend because the clips meet: In ends and Out begins at alpha 1 and scale 1.
  // On the way back the scale jumps from 1.1 to 0.8, but alpha is 0 at that moment.
  controller->AddTransition("In", "Out").When("Active", AnimatorConditionMode::IfNot).Duration(0.0f);
  controller->AddTransition("Out", "In").When("Active", AnimatorConditionMode::If).Duration(0.0f);
  return controller;
}

void BuildProtectPopup(engine::Transform& canvas, AttackAlert& out) {
  engine::ui::Image& panel =
      ui_elements::Panel("ProtectPopup", canvas, At({0.5f, 0.5f}, {0, 180}, {1000, 200}), kPanelColor);
  ui_elements::Label("Title", panel.transform(), Fill(), "<b>PROTECT THE SAFE ZONE</b>", 64, TextAnchor::MiddleCenter,
                     kLightText)
      .SetRichText(true);
  // The clips write to this group's alpha, so it is needed even apart from letting clicks through.
  panel.gameObject().AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;
  panel.gameObject().AddComponent<engine::Animator>().SetRuntimeAnimatorController(ProtectPopupController());
  // Out only fades the popup and does not deactivate it, so hiding it for good takes another
  // SetActive call.
  panel.gameObject().SetActive(false);
  out.protectPopup = &panel.gameObject();
}

}  // namespace

// All three parts start inactive, so building shows nothing. The struct holds plain pointers to
// objects made in the world and must not be used after those are destroyed.
AttackAlert BuildAttackAlert(engine::World& world) {
  AttackAlert out;
  engine::GameObject& canvasObject = world.CreateObject("AttackCanvas");
  canvasObject.AddComponent<engine::ui::Canvas>().sortingOrder = kAlertSortingOrder;
  engine::Transform& canvas = canvasObject.transform();
  out.canvas = &canvasObject;
  out.redAlert = &BuildRedOverlay(canvas);
  BuildProtectPopup(canvas, out);
  BuildAttackPopup(canvas, out);
  return out;
}

}  // namespace content
