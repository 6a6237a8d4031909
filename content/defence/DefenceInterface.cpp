/*
 * Builds the defence's screen elements in code and hands pointers to them to the objects that
 * drive them at run time. Small helpers stack up: one places an object, others give it an image or
 * a text, and the end screens are put together from these. The entry function makes the canvas
 * first, since each group of elements is created beneath it, and then stores the results in the
 * safe zone, the pool and the returned struct. No clicks are handled and no values are updated
 * here, so this has to run before the game code uses those fields.
 */
#include "content/defence/DefenceInterface.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/defence/DamageFlash.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/ZombiePoolManager.h"
#include "game/defence/ZombieWaveUI.h"

namespace content {

namespace {

using engine::Vector2;
using engine::ui::TextAnchor;

constexpr engine::ui::Color kPanelColor{0.06f, 0.07f, 0.08f, 0.88f};
constexpr engine::ui::Color kButtonColor{0.85f, 0.68f, 0.16f, 1.0f};
constexpr engine::ui::Color kDarkText{0.08f, 0.08f, 0.08f, 1.0f};
constexpr engine::ui::Color kLightText{0.95f, 0.95f, 0.92f, 1.0f};

// Both anchors are the same point, so the element does not stretch with its parent: size is its
// real size and position is the offset from that point. With a centred pivot, anchor {0, 1},
// position {220, -70} and width 400 span x from 20 to 420, measured from the parent's left edge.
engine::GameObject& Element(engine::World& world, const char* name, engine::Transform& parent, Vector2 anchor,
                            Vector2 position, Vector2 size) {
  engine::GameObject& element = world.CreateObject(name, &parent);
  auto& rect = element.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return element;
}

engine::ui::Image& Fill(engine::GameObject& element, const engine::ui::Color& color) {
  auto& image = element.AddComponent<engine::ui::Image>();
  image.SetColor(color);
  return image;
}

engine::ui::Text& Label(engine::World& world, engine::Transform& parent, const char* name, const char* text, int size,
                        Vector2 position, const engine::ui::Color& color) {
  engine::GameObject& element = Element(world, name, parent, {0.5f, 0.5f}, position, {900.0f, 1.4f * size});
  auto& label = element.AddComponent<engine::ui::Text>();
  label.fontSize = size;
  label.alignment = TextAnchor::MiddleCenter;
  // The captions carry <b> tags, which would show as plain characters without this.
  label.SetRichText(true);
  label.SetColor(color);
  label.SetText(text);
  return label;
}

// The safe zone keeps the panel and its button in separate fields, so both are returned.
struct EndScreen {
  engine::GameObject* panel = nullptr;
  engine::ui::Button* button = nullptr;
};

// The accent colours the top strip and the title; the button keeps the same colour on every
// screen. The texts and the button are children of the panel, so showing the panel is enough to
// show them.
EndScreen MakeEndScreen(engine::World& world, engine::Transform& canvas, const char* name, const char* title,
                        const char* body, const char* action, const engine::ui::Color& accent) {
  engine::GameObject& panel = Element(world, name, canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 520.0f});
  Fill(panel, kPanelColor);
  Fill(Element(world, "Accent", panel.transform(), {0.5f, 1.0f}, {0.0f, -6.0f}, {1000.0f, 12.0f}), accent);
  Label(world, panel.transform(), "Title", title, 72, {0.0f, 140.0f}, accent);
  Label(world, panel.transform(), "Body", body, 34, {0.0f, 20.0f}, kLightText);
  engine::GameObject& button =
      Element(world, "Button", panel.transform(), {0.5f, 0.5f}, {0.0f, -160.0f}, {420.0f, 110.0f});
  Fill(button, kButtonColor);
  Label(world, button.transform(), "Label", action, 40, {0.0f, 0.0f}, kDarkText);
  panel.SetActive(false);
  return {&panel, &button.AddComponent<engine::ui::Button>()};
}

// The safe zone gets the inner fill to show the health, while the caller gets the frame to show or
// hide the whole bar. The frame is not switched off here. The fill is 628 by 32 inside 640 by 44,
// which leaves a border of 6 on every side.
void AddHealthBar(engine::World& world, engine::Transform& canvas, game::SafeZoneManager& safeZone,
                  DefenceInterface& out) {
  engine::GameObject& frame = Element(world, "BarrierHealth", canvas, {0.5f, 1.0f}, {0.0f, -60.0f}, {640.0f, 44.0f});
  Fill(frame, {0.0f, 0.0f, 0.0f, 0.6f});
  Label(world, frame.transform(), "Caption", "<b>BARRIER</b>", 26, {0.0f, 40.0f}, kLightText);
  auto& fill = Fill(Element(world, "Fill", frame.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {628.0f, 32.0f}),
                    {0.25f, 0.8f, 0.3f, 1.0f});
  // A filled image is cut off along its width by its fill amount, so the health can change without
  // resizing the element.
  fill.type = engine::ui::ImageType::Filled;
  fill.fillMethod = engine::ui::FillMethod::Horizontal;
  safeZone.healthBarFill = &fill;
  out.healthBar = &frame;
}

// The component receives the image, but the safe zone's damageEffectImage receives the whole
// object, which starts inactive.
void AddDamageFlash(engine::World& world, engine::Transform& canvas, game::SafeZoneManager& safeZone) {
  engine::GameObject& flash = world.CreateObject("DamageFlash", &canvas);
  auto& image = Fill(flash, {0.8f, 0.0f, 0.0f, 0.45f});
  // The flash must not swallow clicks meant for the buttons.
  image.raycastTarget = false;
  flash.AddComponent<game::DamageFlash>().image = &image;
  flash.SetActive(false);
  safeZone.damageEffectImage = &flash;
}

// Both texts start empty and stay so until the wave display writes to them. The pool and the
// caller receive the same display pointer.
void AddWaveDisplay(engine::World& world, engine::Transform& canvas, game::ZombiePoolManager& pool,
                    DefenceInterface& out) {
  engine::GameObject& display = Element(world, "WaveDisplay", canvas, {0.0f, 1.0f}, {220.0f, -70.0f}, {400.0f, 110.0f});
  Fill(display, {0.0f, 0.0f, 0.0f, 0.5f});
  auto& wave = display.AddComponent<game::ZombieWaveUI>();
  wave.waveText = &Label(world, display.transform(), "Wave", "", 40, {0.0f, 22.0f}, kLightText);
  wave.zombieCountText = &Label(world, display.transform(), "Count", "", 30, {0.0f, -26.0f}, kLightText);
  pool.waveUI = &wave;
  out.waveUI = &wave;

  engine::GameObject& banner = Element(world, "KillBanner", canvas, {0.5f, 0.7f}, {0.0f, 0.0f}, {500.0f, 80.0f});
  Fill(banner, {0.5f, 0.05f, 0.05f, 0.75f});
  Label(world, banner.transform(), "Text", "<b>ZOMBIE KILLED</b>", 40, {0.0f, 0.0f}, kLightText);
  // The pool holds the banner as an object, so showing it means activating it; its text is fixed.
  banner.SetActive(false);
  pool.zombieKillNotificationUI = &banner;
}

// The four panels share the same centred rectangle, so two shown at once would cover each other.
void AddEndScreens(engine::World& world, engine::Transform& canvas, game::SafeZoneManager& safeZone) {
  const engine::ui::Color green{0.35f, 0.85f, 0.4f, 1.0f};
  const engine::ui::Color red{0.9f, 0.2f, 0.15f, 1.0f};
  const engine::ui::Color gold{0.95f, 0.75f, 0.2f, 1.0f};
  const EndScreen secured = MakeEndScreen(world, canvas, "ZoneSecuredScreen", "<b>ZONE SECURED</b>",
                                          "The barrier held. Back to the checkpoint.", "CONTINUE", green);
  const EndScreen completed = MakeEndScreen(world, canvas, "WaveCompletedScreen", "<b>WAVE COMPLETED</b>",
                                            "Every zombie is down.", "NEXT", green);
  const EndScreen unlock = MakeEndScreen(world, canvas, "UnlockScreen", "<b>SCANNING UNLOCKED</b>",
                                         "Checkpoint duty is open: inspect the survivors.", "MENU", gold);
  const EndScreen gameOver = MakeEndScreen(world, canvas, "GameOverScreen", "<b>BARRIER BREACHED</b>",
                                           "The zombies are inside the safe zone.", "TRY AGAIN", red);
  // The title belongs to the canvas and not to the unlock panel, so it must be shown and hidden
  // through its own field. Its lower edge is at 340 - 60 = 280, which is 20 above the panel's top
  // edge at 260.
  engine::GameObject& title = Element(world, "UnlockTitle", canvas, {0.5f, 0.5f}, {0.0f, 340.0f}, {1000.0f, 120.0f});
  Label(world, title.transform(), "Text", "<b>NEW MODE</b>", 80, {0.0f, 0.0f}, gold);
  title.SetActive(false);

  safeZone.zoneSecuredUI = secured.panel;
  safeZone.zoneSecuredButton = secured.button;
  safeZone.waveCompletedUI = completed.panel;
  safeZone.waveCompletedButton = completed.button;
  safeZone.UnlockUI = unlock.panel;
  safeZone.unlockButton = unlock.button;
  safeZone.UnlockTitleUI = &title;
  safeZone.gameOverUI = gameOver.panel;
  safeZone.gameOverButton = gameOver.button;
}

}  // namespace

// A second call would build another canvas and point the safe zone and the pool at the new
// elements, leaving the old ones in the world.
DefenceInterface BuildDefenceInterface(engine::World& world, game::SafeZoneManager& safeZone,
                                       game::ZombiePoolManager& pool) {
  DefenceInterface out;
  engine::GameObject& canvasObject = world.CreateObject("DefenceCanvas");
  // One below the attack alert's canvas, which has to appear over this one.
  canvasObject.AddComponent<engine::ui::Canvas>().sortingOrder = 5;
  out.canvas = &canvasObject;
  engine::Transform& canvas = canvasObject.transform();
  AddDamageFlash(world, canvas, safeZone);
  AddHealthBar(world, canvas, safeZone, out);
  AddWaveDisplay(world, canvas, pool, out);
  AddEndScreens(world, canvas, safeZone);
  return out;
}

}  // namespace content
