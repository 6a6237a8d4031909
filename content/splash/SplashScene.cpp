#include "content/splash/SplashScene.h"

#include "content/menu/MenuWidgets.h"
#include "content/sound/SoundEffects.h"
#include "content/splash/SplashSkip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/PanelAnimator.h"
#include "game/frontend/Splash.h"

namespace content {
namespace {

using ui_elements::At;

// The logo fades in growing to its size over a second and shrinks away as it fades out.
void AnimateLogo(engine::GameObject& logo) {
  auto& animator = logo.AddComponent<engine::ui::PanelAnimator>();
  animator.inDuration = 1.2f;
  animator.outDuration = 0.8f;
  animator.scaleFrom = 0.85f;
}

}  // namespace

game::Splash& BuildSplashScene(engine::World& world) {
  engine::Transform& canvas = menu_widgets::SceneCanvas(world, "SplashCanvas");
  engine::GameObject& logo = menu_widgets::Logo("Torvik", canvas, At({0.5f, 0.5f}, {0.0f, 20.0f}, {1100.0f, 300.0f}));
  AnimateLogo(logo);
  logo.SetActive(false);

  engine::GameObject& sound = world.CreateObject("LogoOutSound");
  auto& outClip = sound.AddComponent<engine::AudioSource>();
  outClip.clip = sound::SoundEffects::Make().Find("GateScan");  // a rising sweep closing on a bright note
  outClip.bus = engine::AudioBus::Interface;
  outClip.playOnAwake = false;

  auto& splash = world.CreateObject("SplashSequence").AddComponent<game::Splash>();
  splash.Torvik = &logo;
  splash.OutClip = &outClip;
  splash.gameObject().AddComponent<SplashSkip>().splash = &splash;
  return splash;
}

}  // namespace content
