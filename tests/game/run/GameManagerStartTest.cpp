// The run controller's start sequences, timed frame by frame: what each step shows and hides and when,
// and which stored keys the intros and the tutorial leave behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/economy/RankTable.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/defence/CutsceneZombieController.h"
#include "game/defence/SceneCleanupManager.h"
#include "game/economy/RankManager.h"
#include "game/frontend/GameModeManager.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SubtitleManager.h"
#include "game/frontend/SubtitleTrack.h"
#include "game/frontend/UIFader.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "tests/game/survivors/SurvivorLineFixture.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

namespace game {

// Starts one start sequence on its own, as the scene's start would pick it.
struct GameManagerStartSequences {
  // The sequence's steps up to its first wait run inside this call, so whatever it changes at once
  // is already visible when the call returns. The other three work alike.
  static void PlayIntro(GameManager& run) { run.StartSequence(run.PlayIntro()); }
  static void PlayGameNormally(GameManager& run) { run.StartSequence(run.PlayGameNormally()); }
  static void PlayShootingIntro(GameManager& run) { run.StartSequence(run.PlayShootingIntro()); }
  static void PlayShootingNormally(GameManager& run) { run.StartSequence(run.PlayShootingNormally()); }
};

}  // namespace game

namespace {

using Start = game::GameManagerStartSequences;

// A power of two, so every wait of the sequences ends exactly on a frame.
constexpr float kFrame = 1.0f / 128.0f;

// Length in seconds times 22050 gives the sample count, so 0.5 s is 11025 zeros. The length is
// what matters, since the intros time their steps by their clips.
engine::AudioClipPtr Silence(const std::string& name, float seconds) {
  return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 22050.0f), 0.0f), 22050);
}

// Declares the two switches that the intro sets and the probes read, with a single state to stand
// in.
std::shared_ptr<engine::AnimatorController> SoldierController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("Talking", engine::AnimatorParameterType::Bool);
  controller->AddParameter("MoveRight", engine::AnimatorParameterType::Bool);
  controller->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
  return controller;
}

// Everything the start sequences drive, with instant fades so that every step is one frame.
struct StartScene {
  // The whole scene is created between BeginBuild() and EndBuild() and stepped once, so that the
  // objects' own start-up is over before a Timeline takes its first values. The world belongs to
  // the harness, which must outlive the scene.
  explicit StartScene(Harness& harness) : world(harness.world()) {
    world.BeginBuild();
    engine::GameObject& object = world.CreateObject("GameManager");
    run = &object.AddComponent<game::GameManager>();
    // Kept from starting by itself: each test starts the one sequence it times.
    run->SetEnabled(false);
    run->BlackFade = &Fader("BlackFade", 1.0f);  // the scene opens on black
    run->GameLogo = &Fader("GameLogo", 0.0f);
    run->Soldier01 = &Soldier("Soldier01");
    run->Soldier02 = &Soldier("Soldier02");
    run->SoldierWeapon = &world.CreateObject("SoldierWeapon");
    // The posts differ in x, so a glance at x tells whether each soldier stands at its own post
    // and not at the other's.
    run->SoldierPoint01 = &Point("SoldierPoint01", {5.0f, 0.0f, -5.0f});
    run->SoldierPoint02 = &Point("SoldierPoint02", {6.0f, 0.0f, -5.0f});
    // What a sequence is to reveal starts hidden, since a probe reports changes and not states.
    run->SoldierCam = &Hidden("SoldierCam");
    run->HeliDollyCart = &Hidden("HeliDollyCart");
    run->FPSCamera = &Hidden("FPSCamera");
    run->BlackBars = {&Hidden("BarTop"), &Hidden("BarBottom")};
    run->DynamicLight = {&world.CreateObject("Lamp"), &world.CreateObject("StreetLight")};
    run->SubtitleBase = &Hidden("SubtitleBase");
    run->subtitleLable = &run->SubtitleBase->AddComponent<engine::ui::Text>();
    run->subtitleManager = &object.AddComponent<game::SubtitleManager>();
    run->IntroAudio = &Source("IntroAudio");
    run->ShootingIntroAudio = &Source("ShootingIntroAudio");
    // Four lines of 0.5 s and one of 1 s, 3 s in all: a briefing that begins at 4.5 s ends at 7.5
    // s.
    for (const float seconds : {0.5f, 0.5f, 0.5f, 0.5f, 1.0f}) AddClip(run->IntroClips, run->IntroSubs, seconds);
    for (const float seconds : {0.5f, 1.0f}) AddClip(run->ShootingIntroClips, run->ShootingIntroSubs, seconds);
    for (int i = 0; i < 12; ++i) run->TutorialPopup.push_back(&Hidden("TutorialPopup" + std::to_string(i)));
    run->ContinueButton = &Hidden("ContinueButton");
    run->TutorialTitle = &Hidden("TutorialTitle");
    run->SceneCleaner = &object.AddComponent<game::SceneCleanupManager>();
    run->ZombieCutSceneCam = {&Hidden("ZombieCutSceneCam0"), &Hidden("ZombieCutSceneCam1")};
    // Three zombies are shown, but just the first two get a controller and a shot; the third has
    // nothing to play.
    for (int i = 0; i < 3; ++i) run->CutSceneZombies.push_back(&Hidden("CutsceneZombie" + std::to_string(i)));
    for (size_t i = 0; i < 2; ++i) {
      auto& zombie = run->CutSceneZombies[i]->AddComponent<game::CutsceneZombieController>();
      zombie.ShootSource = &run->CutSceneZombies[i]->AddComponent<engine::AudioSource>();
      // Otherwise the shot could sound as soon as the zombie is shown, rather than when the
      // cutscene fires it.
      zombie.ShootSource->playOnAwake = false;
      zombie.ShootSource->clip = Silence("Shot", 0.25f);
      run->DyingZombie.push_back(&zombie);
    }
    run->towerPlayer = &Hidden("TowerPlayer");
    run->towerCamera = &Hidden("TowerCamera");
    // The step after the build must come before any sequence starts, or the first frame of a
    // timeline would mix with the scene's own start.
    world.EndBuild();
    harness.Step();
  }

  game::UIFader& Fader(const char* name, float alpha) {
    engine::GameObject& object = world.CreateObject(name);
    auto& group = object.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(alpha);
    auto& fader = object.AddComponent<game::UIFader>();
    fader.canvasGroup = &group;
    // A fade of no length jumps to its end value, so the timeline holds the sequences' waits
    // without any fade time on top.
    fader.fadeDuration = 0.0f;
    return fader;
  }
  engine::Animator& Soldier(const char* name) {
    auto& animator = world.CreateObject(name).AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(SoldierController());
    return animator;
  }
  engine::Transform& Point(const char* name, const engine::Vector3& at) {
    engine::Transform& point = world.CreateObject(name).transform();
    point.SetPosition(at);
    // Turned by 90 degrees, so a test can tell that a soldier takes over the post's direction as
    // well as its place.
    point.SetEulerAngles({0.0f, 90.0f, 0.0f});
    return point;
  }
  engine::GameObject& Hidden(const std::string& name) {
    engine::GameObject& object = world.CreateObject(name);
    object.SetActive(false);
    return object;
  }
  engine::AudioSource& Source(const char* name) {
    auto& source = world.CreateObject(name).AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    return source;
  }
  // Names the clip after its place in the list, so the first is "Clip0", and gives it one subtitle
  // line that lasts exactly as long as the clip. Clips and subtitles are filled in pairs to keep
  // their indexes matched.
  void AddClip(std::vector<engine::AudioClipPtr>& clips, std::vector<const game::SubtitleTrack*>& subs, float seconds) {
    const std::string name = "Clip" + std::to_string(clips.size());
    clips.push_back(Silence(name, seconds));
    tracks.push_back(std::make_unique<game::SubtitleTrack>());
    tracks.back()->lines.push_back({0.0f, seconds, name});
    // The controller receives a plain pointer. The track lives on the heap and is owned by
    // `tracks`, so it stays where it is when that vector grows.
    subs.push_back(tracks.back().get());
  }

  engine::World& world;
  game::GameManager* run = nullptr;
  // Owns the subtitle tracks that the controller points to, so the scene must stay alive for as
  // long as a sequence may show them.
  std::vector<std::unique_ptr<game::SubtitleTrack>> tracks;
};

// Looks at the object's own switch and not at its parents. A null pointer counts as hidden.
bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }
// With instant fades the alpha is at one end or the other, so half way is a clear dividing line.
bool Covered(const game::UIFader* fader) { return fader->canvasGroup->alpha() > 0.5f; }
// The index of the clip a source holds, or -1.
int ClipIndex(const engine::AudioSource* source, const std::vector<engine::AudioClipPtr>& clips) {
  // Compares pointers, not names. A source that has not been given a clip yet finds no match and
  // yields -1, which is what the "clip" probe starts from.
  const auto found = std::find(clips.begin(), clips.end(), source->clip);
  return found == clips.end() ? -1 : static_cast<int>(found - clips.begin());
}

// One change of one probe: when it was seen, the probe's name and its new value. Yes-or-no probes
// give 1 or 0.
struct Event {
  float time;
  std::string what;
  int value;
  // Times are compared exactly, with no tolerance. That holds because kFrame is a power of two:
  // 4.5 s is frame 576, and 576 / 128 is 4.5 without rounding.
  bool operator==(const Event&) const = default;
};

// Makes a failed comparison readable, as in "logo=0 at 1.5". It has to share the namespace of
// Event for the test library to find it.
std::ostream& operator<<(std::ostream& out, const Event& event) {
  return out << event.what << "=" << event.value << " at " << event.time;
}

// Watches named values from the moment a sequence starts and keeps each change with its game time.
class Timeline {
 public:
  using Probe = std::function<int()>;
  // The values read here are the baseline, so a Timeline must be built before its sequence starts.
  // Built afterwards, it would take the first step's changes for the starting state and lose every
  // event at 0.
  explicit Timeline(std::vector<std::pair<std::string, Probe>> probes) : probes_(std::move(probes)) {
    for (const auto& probe : probes_) last_.push_back(probe.second());
  }
  // Call right after starting the sequence (its first step ran inside the call), then it steps.
  std::vector<Event> Run(Harness& harness, float seconds) {
    Sample(0.0f);
    // The time is worked out from the frame number and not summed up, so no error builds up over a
    // long run. At 12.5 s the last frame is number 1600.
    for (int frame = 1; static_cast<float>(frame) * kFrame <= seconds; ++frame) {
      harness.Step(1, kFrame);
      Sample(static_cast<float>(frame) * kFrame);
    }
    return events_;
  }

 private:
  // Notes a probe when its value differs from the one last seen. A value that changes and returns
  // within one frame leaves no trace, and one that equals the baseline from the start gives no
  // event.
  void Sample(float time) {
    for (size_t i = 0; i < probes_.size(); ++i) {
      const int now = probes_[i].second();
      if (now == last_[i]) continue;
      last_[i] = now;
      events_.push_back({time, probes_[i].first, now});
    }
  }
  std::vector<std::pair<std::string, Probe>> probes_;
  // Holds one value for each probe, in the same order as probes_.
  std::vector<int> last_;
  std::vector<Event> events_;
};

// The changes, ordered by time and then by name, for comparing with a listed timeline.
std::vector<Event> Sorted(std::vector<Event> events) {
  // Several things change in the same frame and come out in probe order, which says nothing about
  // the run. Sorting both lists by time and name lets the expected one be written in any order.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.time != b.time ? a.time < b.time : a.what < b.what; });
  return events;
}

// The values shared by the tests of the scanning starts. The probes keep a reference to the
// controller, so the scene must outlive the timeline. Where two objects are joined in one probe,
// it turns 1 when both are shown and falls to 0 as soon as either is hidden.
std::vector<std::pair<std::string, Timeline::Probe>> ScanningProbes(const game::GameManager& run) {
  return {
      {"lights", [&run] { return Shown(run.DynamicLight[0]) && Shown(run.DynamicLight[1]); }},
      {"talking", [&run] { return run.Soldier01->GetBool("Talking"); }},
      {"moveRight", [&run] { return run.Soldier02->GetBool("MoveRight"); }},
      {"weapon", [&run] { return Shown(run.SoldierWeapon); }},
      {"logo", [&run] { return Covered(run.GameLogo); }},
      {"black", [&run] { return Covered(run.BlackFade); }},
      {"heli", [&run] { return Shown(run.HeliDollyCart); }},
      {"bars", [&run] { return Shown(run.BlackBars[0]) && Shown(run.BlackBars[1]); }},
      {"subtitles", [&run] { return Shown(run.SubtitleBase); }},
      {"clip", [&run] { return ClipIndex(run.IntroAudio, run.IntroClips); }},
      {"soldierCam", [&run] { return Shown(run.SoldierCam); }},
      {"fps", [&run] { return Shown(run.FPSCamera); }},
      {"placed",
       [&run] {
         // Exact comparison works here because 5 and 6 are exact as floats; both soldiers have to
         // be at their own posts.
         return run.Soldier01->transform().position().x == 5.0f && run.Soldier02->transform().position().x == 6.0f;
       }},
      {"welcome", [&run] { return Shown(run.TutorialPopup[0]) && Shown(run.ContinueButton); }},
      {"cleaned", [&run] { return run.SceneCleaner->hasCleanedUp; }},
  };
}

// Lets an expected timeline be written as a plain braced list. The vector is built explicitly so
// that the call goes to the other overload and not back to this one.
std::vector<Event> Sorted(std::initializer_list<Event> events) { return Sorted(std::vector<Event>(events)); }

}  // namespace

TEST(GameManagerStart, the_scanning_intro_runs_its_steps_on_the_clips_lengths_then_welcomes_to_the_tutorial) {
  Harness harness;
  StartScene scene(harness);
  Timeline timeline(ScanningProbes(*scene.run));
  Start::PlayIntro(*scene.run);
  const std::vector<Event> events = timeline.Run(harness, 12.5f);

  // Clips of 0.5 s each and a last one of 1 s: the briefing's lines begin at 4.5 s.
  EXPECT_EQ(Sorted(events),
            Sorted({
                {0.0f, "lights", 0},   {0.0f, "talking", 1},   {0.0f, "moveRight", 1},   {0.0f, "weapon", 0},
                {0.0f, "logo", 1},     {0.0f, "heli", 1},      {1.5f, "logo", 0},        {3.0f, "black", 0},
                {3.0f, "bars", 1},     {4.5f, "subtitles", 1}, {4.5f, "clip", 0},        {5.0f, "clip", 1},
                {5.5f, "clip", 2},     {6.0f, "clip", 3},      {6.5f, "soldierCam", 1},  {6.5f, "clip", 4},
                {7.5f, "black", 1},    {7.5f, "subtitles", 0}, {7.5f, "talking", 0},     {7.5f, "moveRight", 0},
                {10.0f, "weapon", 1},  {10.0f, "placed", 1},   {10.0f, "soldierCam", 0}, {10.0f, "bars", 0},
                {10.0f, "heli", 0},    {10.0f, "fps", 1},      {10.0f, "black", 0},      {10.0f, "lights", 1},
                {11.5f, "welcome", 1}, {11.5f, "cleaned", 1},
            }));
  EXPECT_TRUE(scene.run->TutorialActivated);
  EXPECT_TRUE(Shown(scene.run->TutorialTitle));
  // The "placed" probe reads positions alone, so the direction needs its own check.
  EXPECT_FLOAT_EQ(scene.run->Soldier01->transform().eulerAngles().y, 90.0f);  // turned as its post is
}

TEST(GameManagerStart, with_no_intro_the_screen_is_covered_at_once_and_the_welcome_comes_4_seconds_later) {
  Harness harness;
  StartScene scene(harness);
  scene.run->NoIntro = true;
  // Uncovered first, because a screen that is black from the outset would give no event. This has
  // to come before the Timeline takes its baseline.
  scene.run->BlackFade->canvasGroup->SetAlpha(0.0f);
  Timeline timeline(ScanningProbes(*scene.run));
  Start::PlayIntro(*scene.run);
  const std::vector<Event> events = timeline.Run(harness, 5.0f);

  // These are the last steps of the full intro moved 7.5 s earlier: 7.5, 10 and 11.5 s become 0,
  // 2.5 and 4 s. Lights, logo, helicopter, bars and subtitles must not appear, as any change of
  // theirs would be an extra event.
  EXPECT_EQ(Sorted(events), Sorted({
                                {0.0f, "black", 1},
                                {2.5f, "placed", 1},
                                {2.5f, "fps", 1},
                                {2.5f, "black", 0},
                                {4.0f, "welcome", 1},
                                {4.0f, "cleaned", 1},
                            }));
  EXPECT_EQ(scene.run->IntroAudio->clip, nullptr);  // no line of the briefing was spoken
}

TEST(GameManagerStart, a_later_scanning_run_shows_the_logo_and_opens_on_the_checkpoint_after_4_5_seconds) {
  Harness harness;
  StartScene scene(harness);
  // One lamp is put out and one bar shown beforehand, so that the sequence has something to put
  // right. On an untouched scene a start that forgot either would look the same.
  scene.run->DynamicLight[0]->SetActive(false);
  scene.run->BlackBars[0]->SetActive(true);
  Timeline timeline(ScanningProbes(*scene.run));
  Start::PlayGameNormally(*scene.run);
  const std::vector<Event> events = timeline.Run(harness, 6.0f);

  // The soldiers take their posts at 1.5 s, while the screen is still black. It opens at 4.5 s,
  // together with the player's camera.
  EXPECT_EQ(Sorted(events), Sorted({
                                {0.0f, "lights", 1},
                                {1.5f, "logo", 1},
                                {1.5f, "placed", 1},
                                {3.0f, "logo", 0},
                                {4.5f, "black", 0},
                                {4.5f, "fps", 1},
                                {4.5f, "cleaned", 1},
                            }));
  // Checked by itself: the "bars" probe needs both bars, so it read 0 throughout with just one of
  // them shown.
  EXPECT_FALSE(Shown(scene.run->BlackBars[0]));
  EXPECT_FALSE(scene.run->TutorialActivated);
}

TEST(GameManagerStart, the_shooting_intro_shows_its_zombies_shot_and_stores_its_key_only_after_its_last_step) {
  Harness harness;
  StartScene scene(harness);
  game::GameManager& run = *scene.run;
  // The "soldiers" probe is 1 while either soldier is shown, so it falls to 0 when both are gone.
  // "zombies" looks at the first and the third, so the one without a controller is covered as
  // well.
  Timeline timeline({
      {"lights", [&run] { return Shown(run.DynamicLight[0]); }},
      {"soldiers", [&run] { return Shown(&run.Soldier01->gameObject()) || Shown(&run.Soldier02->gameObject()); }},
      {"zombies", [&run] { return Shown(run.CutSceneZombies[0]) && Shown(run.CutSceneZombies[2]); }},
      {"logo", [&run] { return Covered(run.GameLogo); }},
      {"black", [&run] { return Covered(run.BlackFade); }},
      {"bars", [&run] { return Shown(run.BlackBars[0]); }},
      {"cam0", [&run] { return Shown(run.ZombieCutSceneCam[0]); }},
      {"cam1", [&run] { return Shown(run.ZombieCutSceneCam[1]); }},
      {"subtitles", [&run] { return Shown(run.SubtitleBase); }},
      {"clip", [&run] { return ClipIndex(run.ShootingIntroAudio, run.ShootingIntroClips); }},
      {"shot0", [&run] { return run.DyingZombie[0]->ShootSource->isPlaying(); }},
      {"shot1", [&run] { return run.DyingZombie[1]->ShootSource->isPlaying(); }},
      {"tower", [&run] { return Shown(run.towerPlayer) && Shown(run.towerCamera); }},
      {"key", [] { return engine::Settings::HasKey("Shooting"); }},
  });
  Start::PlayShootingIntro(run);
  const std::vector<Event> events = timeline.Run(harness, 12.0f);

  // The first clip starts at 4.5 s and its subtitles go after its 0.5 s; the second waits until 6
  // s and the other camera. When that 1 s line ends at 7 s the first zombie is shot, and the
  // second 0.5 s later, just as the screen goes black. Each shot lasts its 0.25 s clip. The tower
  // is ready at 10 s, but the key waits until 11.5 s, so leaving earlier leaves the intro unseen.
  EXPECT_EQ(Sorted(events),
            Sorted({
                {0.0f, "lights", 0}, {0.0f, "soldiers", 0},  {0.0f, "zombies", 1},   {0.0f, "logo", 1},
                {0.0f, "cam0", 1},   {1.5f, "logo", 0},      {3.0f, "black", 0},     {3.0f, "bars", 1},
                {4.5f, "clip", 0},   {4.5f, "subtitles", 1}, {5.0f, "subtitles", 0}, {6.0f, "cam0", 0},
                {6.0f, "cam1", 1},   {6.0f, "clip", 1},      {6.0f, "subtitles", 1}, {7.0f, "shot0", 1},
                {7.25f, "shot0", 0}, {7.5f, "shot1", 1},     {7.5f, "black", 1},     {7.5f, "subtitles", 0},
                {7.75f, "shot1", 0}, {10.0f, "zombies", 0},  {10.0f, "cam1", 0},     {10.0f, "bars", 0},
                {10.0f, "tower", 1}, {10.0f, "black", 0},    {10.0f, "lights", 1},   {11.5f, "key", 1},
            }));
  EXPECT_EQ(engine::Settings::GetString("Shooting"), "Done");
  harness.RestartAfterCrash();
  EXPECT_TRUE(engine::Settings::HasKey("Shooting"));  // saved at once
}

TEST(GameManagerStart, a_later_shooting_run_goes_to_the_tower_after_4_5_seconds_and_stores_nothing) {
  Harness harness;
  StartScene scene(harness);
  game::GameManager& run = *scene.run;
  // Left showing on purpose, so that its hiding at 0 appears as an event.
  run.CutSceneZombies[0]->SetActive(true);
  Timeline timeline({
      {"soldiers", [&run] { return Shown(&run.Soldier01->gameObject()); }},
      {"zombies", [&run] { return Shown(run.CutSceneZombies[0]); }},
      {"logo", [&run] { return Covered(run.GameLogo); }},
      {"black", [&run] { return Covered(run.BlackFade); }},
      {"tower", [&run] { return Shown(run.towerPlayer) && Shown(run.towerCamera); }},
  });
  Start::PlayShootingNormally(run);
  const std::vector<Event> events = timeline.Run(harness, 6.0f);

  // Here the logo comes up at once and not after 1.5 s as in the scanning start, and the tower
  // view opens at 3 s.
  EXPECT_EQ(Sorted(events), Sorted({
                                {0.0f, "soldiers", 0},
                                {0.0f, "zombies", 0},
                                {0.0f, "logo", 1},
                                {1.5f, "logo", 0},
                                {3.0f, "tower", 1},
                                {3.0f, "black", 0},
                            }));
  EXPECT_FALSE(engine::Settings::HasKey("Shooting"));
}

TEST(GameManagerStart, a_stored_tutorial_key_without_the_intro_key_plays_the_normal_start_and_stores_the_intro_key) {
  Harness harness;
  // Stored before the scene is built, so it is already there for everything that runs at start-up.
  engine::Settings::SetString("TutorialDone", "Done");
  StartScene scene(harness);
  // Called directly, as the disabled controller does not start by itself. It picks the sequence
  // from the stored keys.
  scene.run->ActivateTutorial();

  EXPECT_FALSE(scene.run->TutorialActivated);
  EXPECT_FALSE(Shown(scene.run->TutorialPopup[0]));
  EXPECT_EQ(engine::Settings::GetString(scene.run->IntroPrefString), "Done");
  // Just past the 4.5 s at which the normal start opens on the checkpoint.
  harness.StepSeconds(4.6f, kFrame);  // the normal start's logo, then the checkpoint
  EXPECT_FALSE(Covered(scene.run->BlackFade));
  EXPECT_TRUE(scene.run->SceneCleaner->hasCleanedUp);

  harness.RestartAfterCrash();
  EXPECT_TRUE(engine::Settings::HasKey("ScanningIntro"));  // so the next run skips the briefing
}

TEST(GameManagerStart, leaving_before_the_closing_panel_stores_no_key) {
  Harness harness;
  {
    // The scene sits in its own block so that it is gone before the restart below.
    StartScene scene(harness);
    scene.run->NoIntro = true;
    Start::PlayIntro(*scene.run);
    // Without the intro the welcome comes at 4 s, so it has just appeared.
    harness.StepSeconds(4.1f, kFrame);
    ASSERT_TRUE(Shown(scene.run->TutorialPopup[0]));
    scene.run->OnContinue();
    EXPECT_FALSE(Shown(scene.run->TutorialPopup[0]));
    EXPECT_FALSE(Shown(scene.run->ContinueButton));
    harness.StepSeconds(2.0f, kFrame);
  }
  // A clean exit saves whatever was set, so a missing key afterwards means it was not set at all,
  // rather than set and lost.
  harness.RestartCleanly();  // the player quits mid-tutorial; everything is saved
  EXPECT_FALSE(engine::Settings::HasKey("TutorialDone"));
  EXPECT_FALSE(engine::Settings::HasKey("ScanningIntro"));
}

TEST(GameManagerStart, the_closing_panel_ends_the_tutorial_once_with_50_xp_both_keys_saved_and_a_reload) {
  Harness harness;
  // An empty scene under the name the controller loads, so that the reload can really take place.
  harness.engine().scenes().Register({"Loading", {}, [](engine::World&) {}});
  // A shared value that other tests may have left behind. It is set to something else, so the
  // "NewGameplay" read at the end must come from this run.
  game::Loading::Level = "Menu";
  StartScene scene(harness);
  harness.world().BeginBuild();
  auto& rank = harness.world().CreateObject("RankManager").AddComponent<game::RankManager>();
  rank.rankDatabase = &content::CheckpointRankTable();
  // Hidden at first, so that its being shown is the work of the XP award.
  rank.xpUI = &scene.Hidden("XPPanel");
  harness.world().EndBuild();
  harness.Step();
  game::GameManager& run = *scene.run;
  run.rankManager = &rank;

  run.OnEndPopupBack();
  harness.StepSeconds(0.25f, kFrame);
  run.OnEndPopupBack();  // a second press while the first is under way changes nothing
  harness.StepSeconds(0.2f, kFrame);
  // At 0.45 s nothing is stored yet. At 0.55 s both keys are there, which fits the first press;
  // had the second one, at 0.25 s, begun the wait afresh, they would be due at 0.75 s.
  EXPECT_FALSE(engine::Settings::HasKey("TutorialDone"));
  harness.StepSeconds(0.1f, kFrame);  // 0.5 s after the press
  EXPECT_EQ(engine::Settings::GetString("TutorialDone"), "Done");
  EXPECT_EQ(engine::Settings::GetString("ScanningIntro"), "Done");
  // 50 and not 100: the second press brought no second award.
  EXPECT_EQ(rank.currentXP, 50);
  EXPECT_TRUE(Shown(rank.xpUI));

  harness.StepSeconds(3.5f, kFrame);  // the rank screen's 3.5 s
  EXPECT_FALSE(Shown(rank.xpUI));
  EXPECT_TRUE(Covered(run.BlackFade));
  // At about 4.05 s the rank screen is gone and the view covered, but no scene has been loaded
  // yet.
  EXPECT_EQ(engine::Scenes::activeSceneName(), "");
  harness.StepSeconds(2.05f, kFrame);
  EXPECT_EQ(game::Loading::Level, "NewGameplay");
  EXPECT_EQ(engine::Scenes::activeSceneName(), "Loading");

  harness.RestartAfterCrash();  // stored at once: a crash on the rank screen keeps the finished tutorial
  EXPECT_TRUE(engine::Settings::HasKey("TutorialDone"));
  EXPECT_TRUE(engine::Settings::HasKey("ScanningIntro"));
  EXPECT_EQ(engine::Settings::GetInt("XP"), 50);
}

namespace {

using testing_support::SurvivorLine;
using testing_support::SurvivorLineOptions;

// A line of survivors filled by the queue's own start, as before the tutorial; each survivor carries
// the fixed-configuration record content gives it, unless `without` names its place.
struct TutorialLine {
  // The line is built first and then stepped for 0.2 s, because the survivors are not in the queue
  // until its start has run. Only then can records be put on them. Each record begins with its
  // fixed case switched off, and SetTutNPCs() is what turns it on.
  explicit TutorialLine(Harness& harness, int poolSize = 3, int without = -1)
      : line(harness.engine(), Options(poolSize)) {
    harness.StepSeconds(0.2f);
    for (int i = 0; i < static_cast<int>(line.queue->currentQueue.size()); ++i) {
      if (i != without) Symptoms(i)->fixedConfig.emplace();
    }
  }
  // Static, because it is called while the `line` member is still being built.
  static SurvivorLineOptions Options(int poolSize) {
    SurvivorLineOptions options;
    options.withSymptoms = true;
    options.tutorialDone = false;
    // Takes the pool size by value, since the function is called after Options() has returned. The
    // single entry makes the pool size the number of survivors.
    options.entries = [poolSize](const SurvivorLine& line) {
      return std::vector<game::NPCPrefabEntry>{{game::NPCType::Male, &line.maleTemplate.prefab(), poolSize}};
    };
    return options;
  }
  // The index is a place in the queue, 0 being the front, and that place must be occupied.
  game::NPCSymptomSystem* Symptoms(int index) const {
    return line.queue->GetQueueNPC(index)->GetComponent<game::NPCSymptomSystem>();
  }
  SurvivorLine line;
};

}  // namespace

TEST(GameManagerStart, the_tutorial_gives_the_three_waiting_survivors_their_fixed_cases) {
  Harness harness;
  TutorialLine tutorial(harness);
  ASSERT_EQ(tutorial.line.queue->currentQueue.size(), 3u);
  // SetTutNPCs() finds the survivors through this queue, so it has to be set first.
  tutorial.line.gameManager->npcQueueManager = tutorial.line.queue;
  tutorial.line.gameManager->SetTutNPCs();

  struct Expected {
    game::InfectionState state;
    // A pointer to a member: it names the symptom group, and each survivor's own copy of that
    // group is looked up through it. Null means that no symptom may be applied.
    game::SymptomGroup game::NPCSymptomSystem::*symptom;  // the one shown, or none
    float temperature;
    int heartRate;
  };
  const Expected cases[] = {
      {game::InfectionState::Quarantine, &game::NPCSymptomSystem::skinCuts, 36.2f, 81},
      {game::InfectionState::Liquidation, &game::NPCSymptomSystem::biteMarks, 36.5f, 190},
      {game::InfectionState::NotInfected, nullptr, 36.2f, 81},
  };
  for (int i = 0; i < 3; ++i) {
    const game::NPCSymptomSystem& symptoms = *tutorial.Symptoms(i);
    const Expected& expected = cases[i];
    EXPECT_EQ(symptoms.currentState, expected.state) << i;
    EXPECT_FLOAT_EQ(symptoms.bodyTemperature, expected.temperature) << i;
    EXPECT_EQ(symptoms.heartRate, expected.heartRate) << i;
    EXPECT_TRUE(symptoms.fixedConfig->useFixedConfiguration) << i;
    if (expected.symptom) {
      ASSERT_EQ(symptoms.GetAppliedSymptomCount(), 1) << i;
      // The first variant of the group is expected, so the choice of decal is fixed too and not
      // drawn at random.
      EXPECT_EQ(symptoms.activeSymptoms[0], (symptoms.*expected.symptom).decalVariants[0]) << i;
    } else {
      EXPECT_EQ(symptoms.GetAppliedSymptomCount(), 0) << i;
    }
  }
}

TEST(GameManagerStart, a_tutorial_survivor_missing_or_without_its_record_stops_the_setup_and_keeps_the_rest_random) {
  struct Case {
    // In the first case -1 matches no place, so both survivors have records, places 0 and 1 are
    // pinned, and the setup stops at the missing place 2. In the second, place 0 is pinned and the
    // setup stops at place 1, leaving place 2 alone although it does have a record.
    const char* name;
    int poolSize;
    int without;  // the place whose survivor has no fixed configuration
    int pinned;   // survivors given their fixed case before the setup stops
    const char* error;
  };
  const Case cases[] = {
      {"two survivors waiting", 2, -1, 2,
       "GameManager: no survivor with symptoms waits at queue place 2, skipping tutorial setup."},
      {"the second without a record", 3, 1, 1,
       "GameManager: SurvivorMale(Clone) has no fixed configuration, skipping tutorial setup."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness harness;
    TutorialLine tutorial(harness, c.poolSize, c.without);
    tutorial.line.gameManager->npcQueueManager = tutorial.line.queue;
    tutorial.line.gameManager->SetTutNPCs();

    EXPECT_TRUE(harness.Logged(engine::LogLevel::Error, c.error));
    // The queue holds two survivors in one case and three in the other, so its own size sets the
    // range.
    for (int i = 0; i < static_cast<int>(tutorial.line.queue->currentQueue.size()); ++i) {
      const game::NPCSymptomSystem& symptoms = *tutorial.Symptoms(i);
      // The record may be absent, so it is tested before it is read. A survivor with a record that
      // is switched off counts as not pinned.
      const bool pinned = symptoms.fixedConfig && symptoms.fixedConfig->useFixedConfiguration;
      EXPECT_EQ(pinned, i < c.pinned) << i;
    }
  }
}

namespace {

// Every probe's value now, by name, but the clip the source last held (a skip silences it instead).
std::vector<std::pair<std::string, int>> Snapshot(const std::vector<std::pair<std::string, Timeline::Probe>>& probes) {
  std::vector<std::pair<std::string, int>> values;
  for (const auto& [name, probe] : probes) {
    // After a full play the source holds the fifth clip and after a skip whichever was cut off, so
    // comparing it would fail for no good reason.
    if (name != "clip") values.emplace_back(name, probe());
  }
  return values;
}

// Starts the run as its scene does, in `mode`, with its frame-by-frame update.
void StartRun(Harness& harness, StartScene& scene, game::GameplayMode mode) {
  // The start picks its sequence by this mode, so it has to be set before the controller is
  // enabled.
  game::GameModeManager::SelectedMode = mode;
  // Undoes the switch-off in StartScene, so this run goes through the controller's own start and
  // update instead of a single sequence started by hand.
  scene.run->SetEnabled(true);
  harness.Step(1, kFrame);
}

void HoldEscape(Harness& harness, float seconds) {
  engine::Input::Scripted().KeyDown(engine::KeyCode::Escape);
  harness.StepSeconds(seconds, kFrame);
  // The frame after the release lets the controller see the key go up, which is when a short press
  // takes effect as a pause.
  engine::Input::Scripted().KeyUp(engine::KeyCode::Escape);
  harness.Step(1, kFrame);
}

}  // namespace

TEST(GameManagerStart, holding_escape_a_second_skips_the_scanning_intro_to_its_end_state_and_stops_at_the_welcome) {
  std::vector<std::pair<std::string, int>> played;
  {
    Harness harness;
    StartScene scene(harness);
    StartRun(harness, scene, game::GameplayMode::Scanning);
    harness.StepSeconds(12.5f, kFrame);
    played = Snapshot(ScanningProbes(*scene.run));
  }
  Harness harness;
  StartScene scene(harness);
  StartRun(harness, scene, game::GameplayMode::Scanning);
  harness.StepSeconds(5.0f, kFrame);  // in the middle of the briefing
  ASSERT_EQ(ClipIndex(scene.run->IntroAudio, scene.run->IntroClips), 1);

  // A hold of 0.9 s falls short of the second needed, so it must act as an ordinary press.
  HoldEscape(harness, 0.9f);  // not yet
  EXPECT_FALSE(Shown(scene.run->TutorialPopup[0]));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // let go early: that press paused
  engine::Input::Scripted().KeyPress(engine::KeyCode::Escape);
  harness.Step(1, kFrame);
  // The game has to be running again before the long hold, or that hold would be tried on a paused
  // run.
  ASSERT_EQ(engine::Time::timeScale(), 1.0f);

  HoldEscape(harness, 1.05f);
  // Every probe but the clip must match the run that was played through, so a step added to the
  // intro has to be reflected in the skip as well.
  EXPECT_EQ(Snapshot(ScanningProbes(*scene.run)), played);
  EXPECT_FALSE(scene.run->IntroAudio->isPlaying());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);                          // the long hold did not pause
  EXPECT_FALSE(engine::Settings::HasKey(scene.run->IntroPrefString));  // the tutorial is still to come

  // Nothing of the stopped sequence comes back later, and the welcome waits for the player.
  harness.StepSeconds(10.0f, kFrame);
  // Ten more seconds is longer than what was left of the intro, so a leftover step that still
  // fired would show here.
  EXPECT_EQ(Snapshot(ScanningProbes(*scene.run)), played);
}

TEST(GameManagerStart, holding_escape_skips_the_shooting_intro_to_the_tower_with_its_key_stored) {
  struct ModeBack {  // other tests start in the default mode
    // Done in a destructor so that the mode is put back even when a failed ASSERT leaves the test
    // early. The mode is shared by all tests of the program.
    ~ModeBack() { game::GameModeManager::SelectedMode = game::GameplayMode::Scanning; }
  } modeBack;
  Harness harness;
  StartScene scene(harness);
  game::GameManager& run = *scene.run;
  StartRun(harness, scene, game::GameplayMode::Shooting);
  harness.StepSeconds(6.5f, kFrame);  // the second view of the cutscene
  // The second view begins at 6 s and the first shot falls at 7 s, so the skip interrupts the
  // cutscene before either zombie is shot.
  ASSERT_TRUE(Shown(run.ZombieCutSceneCam[1]));

  HoldEscape(harness, 1.05f);
  EXPECT_TRUE(Shown(run.towerPlayer) && Shown(run.towerCamera));
  // The same state that the uncut intro reaches at 10 s. The second camera was on when the skip
  // came, so it has to be switched off by the skip itself.
  EXPECT_FALSE(Shown(run.ZombieCutSceneCam[0]) || Shown(run.ZombieCutSceneCam[1]));
  EXPECT_FALSE(Shown(run.CutSceneZombies[0]) || Shown(run.BlackBars[0]) || Shown(run.SubtitleBase));
  EXPECT_FALSE(Covered(run.BlackFade) || Covered(run.GameLogo));
  EXPECT_TRUE(Shown(run.DynamicLight[0]));
  // The second line was being spoken when the hold began, so the skip must silence it.
  EXPECT_FALSE(run.ShootingIntroAudio->isPlaying());
  EXPECT_EQ(engine::Settings::GetString("Shooting"), "Done");
  harness.RestartAfterCrash();
  EXPECT_TRUE(engine::Settings::HasKey("Shooting"));  // saved at once, as at the intro's own end
}
