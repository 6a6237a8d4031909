#pragma once
// The defence yard with the real attack director in charge: the scanning interface, the alert and
// protect popups, the red overlay, the alarm, the voice-over, the warning, the black fader, the
// loudspeaker, the two player rigs with their cameras and the weapon root, and a loading scene to
// go to. The safe zone's end screens report to the director.

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "game/defence/AttackReport.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/frontend/AnnouncementSystem.h"
#include "game/frontend/UIFader.h"
#include "tests/game/defence/DefenceFixture.h"

namespace testing_support {

inline engine::AudioClipPtr SilentClip(const char* name, float seconds) {
  constexpr int kRate = 8000;
  return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f), kRate);
}

inline constexpr float kVoiceClipSeconds = 2.0f;

struct AttackStage {
  explicit AttackStage(ZombieKind kind = ZombieKind::Animator) : yard(kind) {
    engine::World& world = yard.harness.world();
    yard.harness.engine().scenes().Register({"Loading", {}, [](engine::World& w) { w.CreateObject("Loading"); }});
    world.BeginBuild();
    engine::GameObject& director = world.CreateObject("ZombieAttackManager");
    attack = &director.AddComponent<game::ZombieAttackManager>();
    scanningButton = &world.CreateObject("NextNPCButton");
    hiddenPanel = &world.CreateObject("SymptomsMenu");
    hiddenPanel->SetActive(false);
    attack->uiElementsToDisable = {scanningButton, hiddenPanel, nullptr};
    attack->attackPopupUI = &world.CreateObject("AttackPopup");
    attack->shootingUI = yard.zone->shootingUI;
    attack->ProtectpopupUI = &ProtectPopup(world);
    attack->barrierObjects = yard.zone->barrierObjects;
    engine::GameObject& overlay = world.CreateObject("RedAlert");
    attack->redAlertCanvasGroup = &overlay.AddComponent<engine::ui::CanvasGroup>();
    attack->towerPlayer = &world.CreateObject("TowerPlayer");
    attack->WeaponRoot = &world.CreateObject("WeaponRoot");
    attack->towerCamera = &world.CreateObject("TowerCamera");
    attack->groundPlayer = &world.CreateObject("GroundPlayer");
    attack->FPSCamera = &world.CreateObject("FPSCamera");
    attack->voiceOverSource = &Source(world, "Voice", nullptr);
    attack->attackVoiceClip = SilentClip("AttackVoice", kVoiceClipSeconds);
    attack->AttackWarning = &Source(world, "Warning", SilentClip("Warning", 1.0f));
    attack->alarmSoundSource = &Source(world, "Alarm", SilentClip("Alarm", 3.0f));
    attack->alarmSoundSource->loop = true;
    engine::GameObject& black = world.CreateObject("BlackScreen");
    black.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.0f);
    attack->blackScreenFader = &black.AddComponent<game::UIFader>();
    attack->blackScreenFader->fadeDuration = 0.5f;
    engine::GameObject& loudspeaker = world.CreateObject("Loudspeaker");
    announcements = &loudspeaker.AddComponent<game::AnnouncementSystem>();
    announcements->announcementAudio = &Source(world, "Announcement", SilentClip("Announcement", 3.0f));
    attack->announcementSystem = announcements;
    attack->zombiePoolManager = yard.pool;
    yard.zone->attackManager = attack;
    world.EndBuild();
    game::AttackReport::Current().Clear();
    yard.harness.Step();
  }

  static engine::AudioSource& Source(engine::World& world, const char* name, engine::AudioClipPtr clip) {
    auto& source = world.CreateObject(name).AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = std::move(clip);
    return source;
  }

  // A panel whose animator holds the bool "Active", as the protect popup's does.
  static engine::GameObject& ProtectPopup(engine::World& world) {
    engine::GameObject& popup = world.CreateObject("ProtectPopup");
    popup.SetActive(false);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Active", engine::AnimatorParameterType::Bool);
    controller->AddState("Shown", Clip("Shown", 1.0f, true));
    popup.AddComponent<engine::Animator>().SetRuntimeAnimatorController(controller);
    return popup;
  }

  float Now() const { return engine::Time::time(); }
  // Steps until `seconds` of game time have passed since `from`.
  void StepTo(float from, float seconds) {
    while (Now() - from < seconds - 1e-4f) yard.harness.Step();
  }
  bool Shown(const engine::GameObject* object) const { return object && object->activeSelf(); }
  bool ProtectActive() const { return attack->ProtectpopupUI->GetComponent<engine::Animator>()->GetBool("Active"); }

  // Engages and steps until the wave is out: every zombie spawned and the shooting controls up.
  void EngageAndWaitForTheWave() {
    attack->OnEngageButtonClicked();
    yard.StepUntil([this] { return Shown(attack->shootingUI); }, 8.0f);
  }
  // Shoots every zombie down until the wave is over.
  bool KillTheWave() {
    return yard.StepUntil(
        [this] {
          for (game::ZombieAgent* zombie : yard.Active()) {
            if (!zombie->isDead) DefenceYard::Shoot(*zombie, 40.0f);
          }
          return !yard.pool->waveInProgress;
        },
        30.0f);
  }

  DefenceYard yard;
  game::ZombieAttackManager* attack = nullptr;
  game::AnnouncementSystem* announcements = nullptr;
  engine::GameObject* scanningButton = nullptr;  // shown when the attack begins
  engine::GameObject* hiddenPanel = nullptr;     // hidden when it begins
};

}  // namespace testing_support
