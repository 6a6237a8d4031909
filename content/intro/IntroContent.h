#pragma once
// What the gameplay scene's start sequences and the guided tutorial show: the two soldiers of the
// briefing with their posts and the weapon they take up, the soldier view and the helicopter camera
// flying in on its track, the game logo, the letterbox bars, the five briefing clips and the two of
// the shooting intro with their subtitle tracks, the shooting intro's zombies and its two views, and
// the tutorial's title and panels with their buttons bound to the run controller.
//
// Everything starts hidden (the views off, the logo and the panels clear) except the soldiers, who
// stand at their briefing places. The subtitle band and its label are the presentation overlay's.

#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {
class CutsceneZombieController;
class GameManager;
class UIFader;
struct SubtitleTrack;
}  // namespace game

namespace content {

struct CheckpointWorld;

// Tutorial panels: TutorialPopup has kTutorialPanelCount entries, by these indices.
enum TutorialPanel : size_t {
  kWelcomePanel = 0,      // the run controller shows it; ContinueButton closes it
  kCallPanel = 1,         // calling the first survivor
  kBackpackPanel = 2,     // searching the backpack
  kItemsPanel = 3,        // confiscating and approving items
  kCloseSearchPanel = 4,  // leaving the search
  kSymptomsPanel = 5,     // the symptom chart; shown by the run controller's OnSymptomsShow
  kScannerPanel = 6,      // the visual scanner; its button calls OnScannerPopupBack
  kRecordPanel = 7,       // what the record collects
  kZoneChoicePanel = 8,   // the zone choice; shown by the run controller's DistributionPopup
  kHeartPanel = 9,        // the heart-rate scanner; its button calls OnHeartPopupBack
  kTempPanel = 10,        // the temperature scanner; its button calls OnTempPopupBack
  kClosingPanel = 11,     // the end; shown by the run controller, its button calls OnEndPopupBack
  kTutorialPanelCount = 12,
};

struct IntroContent {
  // The briefing's soldiers: Soldier01 talks ("Talking"), Soldier02 steps aside ("MoveRight").
  engine::Animator* Soldier01 = nullptr;
  engine::Animator* Soldier02 = nullptr;
  engine::GameObject* SoldierWeapon = nullptr;  // the rifle Soldier02 holds at the post
  engine::Transform* SoldierPoint01 = nullptr;  // the posts by the gate
  engine::Transform* SoldierPoint02 = nullptr;
  engine::GameObject* SoldierCam = nullptr;
  engine::GameObject* HeliDollyCart = nullptr;  // a view carried along the flight's track
  engine::GameObject* heliTrack = nullptr;      // the track itself, a prop the clean-up may take away

  // Presentation.
  game::UIFader* GameLogo = nullptr;
  std::vector<engine::GameObject*> BlackBars;
  std::vector<engine::GameObject*> DynamicLight;  // the booth lamp and the street lights
  engine::AudioSource* IntroAudio = nullptr;
  std::vector<engine::AudioClipPtr> IntroClips;
  std::vector<const game::SubtitleTrack*> IntroSubs;

  // The shooting intro.
  std::vector<engine::GameObject*> CutSceneZombies;
  std::vector<game::CutsceneZombieController*> DyingZombie;  // two of CutSceneZombies
  std::vector<engine::GameObject*> ZombieCutSceneCam;        // the wide view, then the close one
  engine::AudioSource* ShootingIntroAudio = nullptr;
  std::vector<engine::AudioClipPtr> ShootingIntroClips;
  std::vector<const game::SubtitleTrack*> ShootingIntroSubs;

  // The tutorial.
  engine::GameObject* TutorialTitle = nullptr;
  std::vector<engine::GameObject*> TutorialPopup;  // kTutorialPanelCount panels
  engine::GameObject* ContinueButton = nullptr;    // on the welcome panel

  // Props of the intro only, for SceneCleanupManager::extraCutsceneProps.
  std::vector<engine::GameObject*> cutsceneProps;

  // Sets every run controller field above.
  void WireInto(game::GameManager& run) const;
};

// Builds it all under `parent` (the gameplay scene's root), beside the checkpoint's world, and binds
// the tutorial panels' buttons to `run`'s handlers. Fields of `run` are left to WireInto. The clips
// are those of the intro this run plays: the menu's mode's, while `run`'s key for it is not stored
// (so set `run`'s keys first, if the scene changes them); the other intro's lists stay empty.
IntroContent BuildIntroContent(engine::World& world, engine::Transform* parent, const CheckpointWorld& places,
                               game::GameManager& run);

}  // namespace content
