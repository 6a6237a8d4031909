/*
 * Plays the part of an advertisement provider on the engine's frame clock. A full-screen slot goes
 * from NotLoaded through Loading, Ready and Showing back to NotLoaded, while a view's slot stays
 * Ready once loaded. Results are not reported from inside the call that caused them: Queue stores
 * them and OnFrameBegin hands them to Deliver in a later frame. Between Show and CloseFullScreen
 * the game's time, sound and input are held, so the two must stay paired.
 */
#include "engine/ads/AdService.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine::ads {
namespace {
constexpr size_t kPendingCapacity = 32;
}

AdService::AdService()
    : placeholder_(PlaceholderCreative()),
      overlay_({[this] { CloseFullScreen(); }, [this](AdFormat format) { Queue(format, EventKind::Clicked); }}) {
  pending_.reserve(kPendingCapacity);
}

void AdService::Initialize() {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  // The format only fills the field; Deliver doesn't use it for this kind. Until delivery,
  // initializing_ keeps a second call from queuing another event.
  Queue(AdFormat::Interstitial, EventKind::Initialized);
}

void AdService::ClearSubscriptions() {
  onInitialized = nullptr;
  // Pending events are kept: a load under way still finishes and changes its slot, but no callback
  // hears of it.
  for (Slot& slot : slots_) slot.events = AdEvents{};
}

void AdService::Load(AdFormat format, std::string_view unitId) {
  Slot& slot = slots_[Index(format)];
  // A request during loading, or once an advertisement is ready or showing, is dropped, even with
  // another unit id.
  if (slot.state != SlotState::NotLoaded) return;
  slot.state = SlotState::Loading;
  slot.unitId = unitId;
  Queue(format, EventKind::LoadDone, config_.loadSeconds);
}

bool AdService::IsReady(AdFormat format, std::string_view unitId) const {
  const Slot& slot = slots_[Index(format)];
  return slot.state == SlotState::Ready && slot.unitId == unitId;
}

void AdService::Show(AdFormat format, std::string_view unitId) {
  Slot& slot = slots_[Index(format)];
  // Tested first, so a second show reports AnotherAdShowing whether or not its own advertisement
  // is ready.
  if (showing_) {
    Queue(format, EventKind::DisplayFailed, 0.0f, AdErrorCode::AnotherAdShowing);
    return;
  }
  if (!IsFullScreen(format) || !IsReady(format, unitId)) {
    Queue(format, EventKind::DisplayFailed, 0.0f, AdErrorCode::AdNotReady);
    return;
  }
  if (config_.displayFails) {
    // The advertisement is used up either way, as a service's would be.
    slot.state = SlotState::NotLoaded;
    Queue(format, EventKind::DisplayFailed, 0.0f, AdErrorCode::DisplayFailed);
    return;
  }
  slot.state = SlotState::Showing;
  showing_ = format;
  secondsLeft_ = config_.CountdownSeconds(format);
  // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time is really over.
  shownSecond_ = static_cast<int>(std::ceil(secondsLeft_));
  rewardEarned_ = false;
  countdownDone_ = false;
  overlay_.ShowFullScreen(format, NextCreative());
  overlay_.SetCountdown(format, shownSecond_);
  HoldGame();
  Queue(format, EventKind::Displayed);
}

void AdService::CreateView(AdFormat format, std::string_view unitId, AdViewPosition position) {
  (void)position;  // each view has its one place: the banner at the bottom centre, the rectangle bottom left
  if (IsFullScreen(format)) {
    Log::Warning("The {} format has no view to create", AdFormatName(format));
    return;
  }
  Slot& slot = slots_[Index(format)];
  slot.viewCreated = true;
  Load(format, unitId);
}

void AdService::SetViewBackgroundColor(AdFormat format, const ui::Color& color) {
  overlay_.SetViewBackground(format, color);
}

void AdService::ShowView(AdFormat format) {
  // The wish is kept even before the view exists or has loaded; FinishLoad calls UpdateView again
  // and the view appears then.
  slots_[Index(format)].viewWanted = true;
  UpdateView(format);
}

void AdService::HideView(AdFormat format) {
  slots_[Index(format)].viewWanted = false;
  UpdateView(format);
}

bool AdService::viewVisible(AdFormat format) const {
  const Slot& slot = slots_[Index(format)];
  return slot.viewCreated && slot.viewWanted && slot.state == SlotState::Ready;
}

void AdService::UpdateView(AdFormat format) {
  if (!slots_[Index(format)].viewCreated) return;
  const bool visible = viewVisible(format);
  // Leaving early when nothing changes also keeps NextCreative from using up a turn.
  if (visible == overlay_.viewShown(format)) return;
  overlay_.SetViewShown(format, visible, visible ? NextCreative() : placeholder_);
}

void AdService::OnFrameBegin() {
  // Runs before the queue, but what it queues is due next frame at the earliest.
  AdvanceCountdown();
  const uint64_t frame = Engine::Current().time().frameCount();
  const double now = Engine::Current().time().unscaledTime();
  // Callbacks may queue more events; those are due in a later frame, so the loop never reaches them.
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].dueFrame > frame || pending_[i].dueTime > now) {
      ++i;
      continue;
    }
    // Copied and erased before delivery, since a callback may add to pending_ and move its
    // elements. The index stays, because the next event slides into this place.
    const PendingEvent event = pending_[i];
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    Deliver(event);
  }
}

void AdService::OnAfterUpdate(float deltaTime) {
  (void)deltaTime;
  // On the desktop Escape or Return closes the advertisement once its close control is there. Read
  // here, when the frame's input has surely been taken in.
  const InputState& keys = Input::System().state();  // the game's input is held; the advertisement's is not
  if (closeControl() != nullptr && (keys.keyDown(KeyCode::Escape) || keys.keyDown(KeyCode::Return))) {
    CloseFullScreen();
  }
}

void AdService::Queue(AdFormat format, EventKind kind, float delaySeconds, AdErrorCode error) {
  const TimeState& time = Engine::Current().time();
  // Due one frame later even without a delay, so callers never get a callback before their own
  // call returns. Unscaled time keeps delays running while the game is held at scale 0.
  pending_.push_back({format, kind, error, time.frameCount() + 1, time.unscaledTime() + delaySeconds});
}

void AdService::Deliver(const PendingEvent& event) {
  const AdEvents& events = slots_[Index(event.format)].events;
  auto call = [](const std::function<void()>& callback) {
    if (callback) callback();
  };
  switch (event.kind) {
    case EventKind::Initialized:
      // The flags change before the callback, so it already finds the service initialized.
      initialized_ = true;
      initializing_ = false;
      call(onInitialized);
      break;
    case EventKind::LoadDone:
      FinishLoad(event.format);
      break;
    case EventKind::Displayed:
      call(events.onDisplayed);
      break;
    case EventKind::DisplayFailed:
      if (events.onDisplayFailed) events.onDisplayFailed(event.error);
      break;
    case EventKind::Clicked:
      call(events.onClicked);
      break;
    case EventKind::Hidden:
      call(events.onHidden);
      break;
    case EventKind::RewardReceived:
      call(events.onRewardReceived);
      break;
  }
}

void AdService::FinishLoad(AdFormat format) {
  Slot& slot = slots_[Index(format)];
  if (slot.state != SlotState::Loading) return;
  if (config_.loadFailure) {
    // Set before the callback, so that onLoadFailed can call Load again straight away.
    slot.state = SlotState::NotLoaded;
    if (slot.events.onLoadFailed) slot.events.onLoadFailed(*config_.loadFailure);
    return;
  }
  slot.state = SlotState::Ready;
  // Done before onLoaded, so a wanted view is already on screen when the listener runs.
  UpdateView(format);
  if (slot.events.onLoaded) slot.events.onLoaded();
}

void AdService::AdvanceCountdown() {
  if (!showing_ || countdownDone_) return;
  // HoldGame sets the time scale to 0, so a scaled delta would never count down.
  secondsLeft_ = std::max(0.0f, secondsLeft_ - Engine::Current().time().unscaledDeltaTime());
  const int second = static_cast<int>(std::ceil(secondsLeft_));
  // The label changes only with the whole second: from 4.9 to 4.1 it stays at 5, and at 4.0 it
  // becomes 4.
  if (second != shownSecond_) {
    shownSecond_ = second;
    overlay_.SetCountdown(*showing_, second);
  }
  if (secondsLeft_ > 0.0f) return;
  // Stops later frames from queuing the reward again while the advertisement stays open.
  countdownDone_ = true;
  if (*showing_ == AdFormat::Rewarded) {
    rewardEarned_ = true;
    // Queued ahead of Hidden, so the reward arrives first; with rewardAfterHidden, CloseFullScreen
    // queues it after Hidden instead.
    if (!config_.rewardAfterHidden) Queue(AdFormat::Rewarded, EventKind::RewardReceived);
  }
  if (config_.closeWhenWatched) CloseFullScreen();
}

void AdService::CloseFullScreen() {
  // The button, the keys and the countdown can all lead here; a second call finds nothing showing
  // and must not release the game twice.
  if (!showing_) return;
  const AdFormat format = *showing_;
  showing_.reset();
  slots_[Index(format)].state = SlotState::NotLoaded;
  overlay_.HideFullScreen();
  ReleaseGame();
  Queue(format, EventKind::Hidden);
  if (format == AdFormat::Rewarded && rewardEarned_ && config_.rewardAfterHidden) {
    Queue(format, EventKind::RewardReceived);
  }
}

const AdCreative& AdService::NextCreative() {
  if (creatives_.empty()) return placeholder_;
  // One counter serves all formats. With three creatives, counts 0, 1, 2, 3 give entries 0, 1, 2,
  // 0.
  const AdCreative& creative = creatives_[nextCreative_ % creatives_.size()];
  ++nextCreative_;
  return creative;
}

void AdService::HoldGame() {
  TimeState& time = Engine::Current().time();
  // A second hold without a release would save the scale 0 and leave the game frozen; the showing_
  // test in Show prevents that.
  heldTimeScale_ = time.timeScale();
  time.SetTimeScale(0.0f);
  heldAudioPause_ = AudioListener::pause();
  AudioListener::SetPause(true);
  Input::System().HoldGameInput(true);
}

void AdService::ReleaseGame() {
  Engine::Current().time().SetTimeScale(heldTimeScale_);
  // Goes back to the saved value rather than false, so sound the game had already paused stays
  // paused.
  AudioListener::SetPause(heldAudioPause_);
  Input::System().HoldGameInput(false);
}

}  // namespace engine::ads
