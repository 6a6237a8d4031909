#include "app/autoplay/Fighting.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/AutoplayPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/RectTransform.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/defence/ZombieController.h"
#include "game/defence/ZombieControllerLegacyAnim.h"
#include "game/defence/ZombiePoolManager.h"
#include "game/weapons/FPSLookTouch.h"
#include "game/weapons/GunFireUI.h"
#include "game/weapons/UniversalGun.h"

namespace app::autoplay {
namespace {

constexpr double kSearchEverySeconds = 0.5;  // real seconds between looks for the scene's director
constexpr float kTurnGain = 0.35f;           // of the remaining turn made in one frame, as a steady hand
constexpr float kMostPixelsPerFrame = 40.0f;
constexpr float kRegripPixels = 220.0f;  // the finger goes back to its place once it has wandered this far
// Where on a zombie of scale 1 it tries to hit, in metres up from its feet: the chest, up to the
// head, then the belly; the first the muzzle sees clearly (over the barrier, past the tower's rails).
constexpr float kAimHeights[] = {1.3f, 1.45f, 1.6f, 0.9f};
constexpr float kSightMargin = 0.12f;  // metres below the point that must be in sight too: the spread's room
// Bursts, as a person fires: the spread grows while the trigger is held and settles between bursts.
constexpr float kBurstSeconds = 0.35f;
constexpr float kBetweenBurstsSeconds = 0.15f;

bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

float Degrees(float radians) { return radians * 57.29578f; }

// Where the aim finger rests: left of the middle, clear of the controls on the right.
engine::Vector2 AimRest() {
  return {0.38f * static_cast<float>(engine::Screen::width()), 0.5f * static_cast<float>(engine::Screen::height())};
}

template <class Zombies, class Visit>
void ForEachLiving(const Zombies& zombies, Visit visit) {
  for (game::ZombieAgent* zombie : zombies) {
    if (zombie != nullptr && !zombie->isDead) visit(*zombie);
  }
}

}  // namespace

Fighter::Fighter(AutoplayPlayer& hand, std::unique_ptr<Fingers> fingers)
    : hand_(hand),
      fingers_(std::move(fingers)),
      sightMask_(engine::Layers::GetMask({"Default", "Environment", "Zombie", "NPC"})) {}

void Fighter::OnAfterUpdate(float) {
  game::ZombieAttackManager* director = FindDirector();
  if (director == nullptr) {
    LetGo();
    return;
  }
  AnswerScreens(*director);
  if (Shown(director->shootingUI) && director->gun != nullptr && director->towerCamera != nullptr) {
    Fight(*director);
  } else {
    LetGo();
  }
}

game::ZombieAttackManager* Fighter::FindDirector() {
  if (game::ZombieAttackManager* director = director_.get()) return director;
  const double now = engine::Time::unscaledTime();
  if (now < nextSearchAt_ || !engine::Engine::HasCurrent()) return nullptr;
  nextSearchAt_ = now + kSearchEverySeconds;
  director_ = engine::Engine::Current().world().FindObjectOfType<game::ZombieAttackManager>();
  return director_.get();
}

// Each screen's button is asked for once while the screen is up.
void Fighter::AnswerScreens(game::ZombieAttackManager& director) {
  const bool alert = director.awaitingEngage() && Shown(director.attackPopupUI);
  if (alert && !askedEngage_) hand_.PressWhenShown("Engage");
  askedEngage_ = alert;
  const game::SafeZoneManager* zone = director.safeZoneManager;
  const bool unlock = zone != nullptr && Shown(zone->UnlockUI);
  if (unlock && !askedMenu_) hand_.PressWhenShown("Menu");
  askedMenu_ = unlock;
  const bool gameOver = zone != nullptr && Shown(zone->gameOverUI);
  if (gameOver && !askedRetry_) hand_.PressWhenShown("Try again");
  askedRetry_ = gameOver;
}

void Fighter::Fight(game::ZombieAttackManager& director) {
  game::UniversalGun& gun = *director.gun;
  // An empty clip is reloaded at once; a half-empty one while nothing is in sight.
  const bool lowAndIdle = !inSight_ && gun.bulletsLeft < gun.bulletsPerClip / 2;
  const bool reloadDue = (gun.bulletsLeft <= 0 || lowAndIdle) && gun.clips > 0 && !gun.busy;
  if (reloadDue && !askedReload_) {
    HoldFire(director, false);
    hand_.PressWhenShown("ReloadButton");
  }
  askedReload_ = reloadDue;

  // The aim finger goes down first (also after a re-grip lifted both), so it is the look's touch.
  if (!aimDown_) {
    aimAt_ = AimRest();
    fingers_->Down(kAimFinger, aimAt_);
    aimDown_ = true;
    return;
  }
  engine::Vector3 aimPoint{0.0f};
  bool inSight = false;
  game::ZombieAgent* target = ChooseTarget(director, aimPoint, inSight);
  inSight_ = inSight;
  if (target == nullptr) {
    HoldFire(director, false);
    return;
  }
  const engine::Vector2 error = AimError(director, aimPoint);
  const auto* look = director.towerCamera->GetComponent<game::FPSLookTouch>();
  const float speedX = look != nullptr && look->lookSpeedX > 0.0f ? look->lookSpeedX : 0.1f;
  const float speedY = look != nullptr && look->lookSpeedY > 0.0f ? look->lookSpeedY : 0.1f;
  // A drag to the right looks right and a drag up looks up.
  Drag({error.x / speedX * kTurnGain, error.y / speedY * kTurnGain});

  const float off = std::max(std::fabs(error.x), std::fabs(error.y));
  const float now = engine::Time::time();
  // One at the barrier gets the longer burst: its blows cost more than the spread.
  const float burst = target->isAttacking ? 2.0f * kBurstSeconds : kBurstSeconds;
  const bool burstOver = fireDown_ && now - burstStartedAt_ >= burst;
  const bool resting = !fireDown_ && now - burstEndedAt_ < kBetweenBurstsSeconds;
  if (!inSight || off > kOffTargetDegrees || gun.busy || burstOver) {
    HoldFire(director, false);
  } else if (off <= kOnTargetDegrees && gun.bulletsLeft > 0 && !resting) {
    HoldFire(director, true);
  }
}

// The zombie it was shooting while the muzzle still sees it; else the most pressing one the muzzle
// sees: one striking the barrier before one on its way, the nearer before the farther. With none in
// sight, the nearest all the same, so the view turns towards the wave.
game::ZombieAgent* Fighter::ChooseTarget(game::ZombieAttackManager& director, engine::Vector3& aimPoint,
                                         bool& inSight) {
  game::ZombiePoolManager* pool = director.zombiePoolManager;
  if (pool == nullptr) return nullptr;
  game::ZombieAgent* current = target_.get();
  if (current != nullptr && !current->isDead && current->gameObject().activeInHierarchy() &&
      AimPoint(director, *current, aimPoint)) {
    inSight = true;
    return current;
  }
  const engine::Vector3 muzzle = director.gun->transform().position();
  game::ZombieAgent* best = nullptr;
  bool bestSeen = false;
  float bestUrgency = 0.0f;
  engine::Vector3 point{0.0f};
  auto consider = [&](game::ZombieAgent& zombie) {
    const bool seen = AimPoint(director, zombie, point);
    // Lower is more pressing: metres away, and a striking zombie counts as right at the barrier.
    const float urgency = (zombie.isAttacking ? 0.0f : 100.0f) + glm::length(zombie.transform().position() - muzzle);
    if (best == nullptr || (seen && !bestSeen) || (seen == bestSeen && urgency < bestUrgency)) {
      best = &zombie;
      bestSeen = seen;
      bestUrgency = urgency;
      aimPoint = point;
    }
  };
  ForEachLiving(pool->activeAnimatorZombies, consider);
  ForEachLiving(pool->activeLegacyZombies, consider);
  target_ = best;
  inSight = bestSeen;
  return best;
}

bool Fighter::AimPoint(const game::ZombieAttackManager& director, const game::ZombieAgent& zombie,
                       engine::Vector3& point) const {
  const engine::Vector3 muzzle = director.gun->transform().position();
  const engine::Transform& body = zombie.transform();
  auto sees = [&](const engine::Vector3& at) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(muzzle, at - muzzle, hit, glm::length(at - muzzle) + 0.5f, sightMask_)) return false;
    for (const engine::Transform* part = hit.transform; part != nullptr; part = part->parent()) {
      if (part == &body) return true;
    }
    return false;
  };
  for (float height : kAimHeights) {
    point = body.position() + engine::Vector3(0.0f, height * body.lossyScale().y, 0.0f);
    if (sees(point) && sees(point - engine::Vector3(0.0f, kSightMargin, 0.0f))) return true;
  }
  point = body.position() + engine::Vector3(0.0f, kAimHeights[0] * body.lossyScale().y, 0.0f);
  return false;
}

engine::Vector2 Fighter::AimError(const game::ZombieAttackManager& director, const engine::Vector3& aimPoint) const {
  const engine::Transform& muzzle = director.gun->transform();
  const engine::Vector3 local = muzzle.InverseTransformDirection(aimPoint - muzzle.position());
  const float ahead = -local.z;  // the muzzle looks down its -z
  const float right = Degrees(std::atan2(local.x, ahead));
  const float up = Degrees(std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)));
  return {right, up};
}

void Fighter::Drag(const engine::Vector2& pixels) {
  const engine::Vector2 step{std::clamp(pixels.x, -kMostPixelsPerFrame, kMostPixelsPerFrame),
                             std::clamp(pixels.y, -kMostPixelsPerFrame, kMostPixelsPerFrame)};
  if (std::fabs(step.x) < 0.5f && std::fabs(step.y) < 0.5f) return;
  const engine::Vector2 next = aimAt_ + step;
  if (glm::length(next - AimRest()) > kRegripPixels) {
    // Out of reach: lift both fingers; the aim finger goes back to its place next frame.
    fingers_->Up(kAimFinger, aimAt_);
    aimDown_ = false;
    if (fireDown_) fingers_->Up(kFireFinger, {0.0f, 0.0f});
    fireDown_ = false;
    return;
  }
  aimAt_ = next;
  fingers_->Move(kAimFinger, aimAt_);
  ++dragFrames_;
}

void Fighter::HoldFire(const game::ZombieAttackManager& director, bool hold) {
  if (hold == fireDown_) return;
  const auto* fire = director.shootingUI ? director.shootingUI->GetComponentInChildren<game::GunFireUI>() : nullptr;
  const auto* rect = fire ? fire->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (rect == nullptr) return;
  const engine::Vector2 button = rect->canvasRect().center();
  if (hold) {
    fingers_->Down(kFireFinger, button);
    burstStartedAt_ = engine::Time::time();
  } else {
    fingers_->Up(kFireFinger, button);
    burstEndedAt_ = engine::Time::time();
  }
  fireDown_ = hold;
}

void Fighter::LetGo() {
  if (fireDown_) fingers_->Up(kFireFinger, {0.0f, 0.0f});
  if (aimDown_) fingers_->Up(kAimFinger, aimAt_);
  fireDown_ = aimDown_ = false;
  target_.Reset();
}

}  // namespace app::autoplay
