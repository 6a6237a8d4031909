/*
 * Assembles what the two intros and the tutorial show, then hands it to the run controller.
 * BuildIntroContent creates one "Intro" object and lets each part builder fill its own fields of a
 * shared IntroContent. The voice lists depend on the selected mode and on the run controller's
 * stored keys, so those must be settled before the build. The run controller's fields change only
 * when WireInto is called on the result.
 */
#include "content/intro/IntroContent.h"

#include <span>
#include <string>
#include <vector>

#include "content/intro/IntroParts.h"
#include "content/presentation/SubtitleTracks.h"
#include "content/sound/VoiceCatalogue.h"
#include "content/world/CheckpointWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/settings/SettingsStore.h"
#include "game/frontend/GameModeManager.h"
#include "game/run/GameManager.h"

namespace content {

namespace intro {

namespace {

// Gives one track per clip in the clips' order, which lets clips and subtitles be matched by index
// later.
std::vector<game::SubtitleTrack> TracksOf(std::span<const sound::VoiceClip> clips) {
  std::vector<game::SubtitleTrack> tracks;
  for (const sound::VoiceClip& clip : clips) tracks.push_back(SubtitleTrackOf(clip));
  return tracks;
}

// Made once per process like the clips themselves, so the run controller's pointers stay good in
// every scene.
const std::vector<game::SubtitleTrack>& ScanningIntroTracks() {
  // Filled on the first call and const from then on, so no reallocation can move the elements
  // whose addresses Collect hands out.
  static const std::vector<game::SubtitleTrack> tracks = TracksOf(sound::VoiceCatalogue::ScanningIntroOnDemand());
  return tracks;
}

const std::vector<game::SubtitleTrack>& ShootingIntroTracks() {
  static const std::vector<game::SubtitleTrack> tracks = TracksOf(sound::VoiceCatalogue::ShootingIntroOnDemand());
  return tracks;
}

engine::AudioSource& AddVoiceSource(engine::World& world, engine::Transform* parent, const char* name) {
  auto& source = world.CreateObject(name, parent).AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.bus = engine::AudioBus::Voice;
  return source;
}

// Appends clips and tracks as parallel lists: with five of each, entry 2 of one belongs to entry 2
// of the other. Clip pointers are copied, but tracks are stored by address, so `tracks` must view
// storage that outlives the result; a temporary vector would leave dangling pointers.
void Collect(std::span<const sound::VoiceClip> clips, std::span<const game::SubtitleTrack> tracks,
             std::vector<engine::AudioClipPtr>& clipsOut, std::vector<const game::SubtitleTrack*>& tracksOut) {
  for (const sound::VoiceClip& clip : clips) clipsOut.push_back(clip.clip);
  for (const game::SubtitleTrack& track : tracks) tracksOut.push_back(&track);
}

}  // namespace

// Both sources are created in every case, while at most one pair of lists is filled. If the
// selected mode's key is already stored, all four lists stay empty.
void AddIntroVoices(engine::World& world, engine::Transform* parent, const game::GameManager& run, IntroContent& out) {
  // Heard the same everywhere: the briefing comes over the radio and from the sergeant at the camera.
  out.IntroAudio = &AddVoiceSource(world, parent, "IntroVoice");
  out.ShootingIntroAudio = &AddVoiceSource(world, parent, "ShootingIntroVoice");
  // Speaking a clip costs the load a dozen milliseconds, so only the intro this run will play is
  // spoken: the mode's, while its key is not stored yet.
  const bool scanning = game::GameModeManager::SelectedMode == game::GameplayMode::Scanning;
  if (scanning && !engine::Settings::HasKey(run.IntroPrefString)) {
    Collect(sound::VoiceCatalogue::ScanningIntroOnDemand(), ScanningIntroTracks(), out.IntroClips, out.IntroSubs);
  }
  // Any mode other than Scanning counts as the shooting one here.
  if (!scanning && !engine::Settings::HasKey(run.ShootingIntroPrefString)) {
    Collect(sound::VoiceCatalogue::ShootingIntroOnDemand(), ShootingIntroTracks(), out.ShootingIntroClips,
            out.ShootingIntroSubs);
  }
}

}  // namespace intro

IntroContent BuildIntroContent(engine::World& world, engine::Transform* parent, const CheckpointWorld& places,
                               game::GameManager& run) {
  IntroContent out;
  engine::GameObject& root = world.CreateObject("Intro", parent);
  engine::Transform* intro = &root.transform();
  intro::BuildBriefingSoldiers(world, intro, out);
  intro::BuildIntroFlight(world, intro, out);
  intro::BuildShootingCutscene(world, intro, out);
  intro::AddIntroVoices(world, intro, run, out);
  intro::BuildIntroScreens(world, intro, out);
  intro::BuildTutorialPanels(world, intro, run, out);

  // The lights the cutscenes switch off: the booth's lamp and the street lights (the sun stays).
  if (places.boothLamp) out.DynamicLight.push_back(&places.boothLamp->gameObject());
  // Null entries are skipped, so whoever switches these objects off needs no check of its own.
  for (engine::Light* light : places.streetLights) {
    if (light) out.DynamicLight.push_back(&light->gameObject());
  }
  // Has to follow BuildIntroFlight, which sets heliTrack; earlier, the list would hold a null
  // pointer.
  out.cutsceneProps = {out.heliTrack};
  return out;
}

// Lists are assigned rather than appended, so a second call does not double them. The objects
// themselves stay shared with this struct. heliTrack and cutsceneProps are not passed on here.
void IntroContent::WireInto(game::GameManager& run) const {
  run.Soldier01 = Soldier01;
  run.Soldier02 = Soldier02;
  run.SoldierWeapon = SoldierWeapon;
  run.SoldierPoint01 = SoldierPoint01;
  run.SoldierPoint02 = SoldierPoint02;
  run.SoldierCam = SoldierCam;
  run.HeliDollyCart = HeliDollyCart;
  run.GameLogo = GameLogo;
  run.BlackBars = BlackBars;
  run.DynamicLight = DynamicLight;
  run.IntroAudio = IntroAudio;
  run.IntroClips = IntroClips;
  run.IntroSubs = IntroSubs;
  run.CutSceneZombies = CutSceneZombies;
  run.DyingZombie = DyingZombie;
  run.ZombieCutSceneCam = ZombieCutSceneCam;
  run.ShootingIntroAudio = ShootingIntroAudio;
  run.ShootingIntroClips = ShootingIntroClips;
  run.ShootingIntroSubs = ShootingIntroSubs;
  run.TutorialTitle = TutorialTitle;
  run.TutorialPopup = TutorialPopup;
  run.ContinueButton = ContinueButton;
}

}  // namespace content
