#pragma once
// The pieces BuildIntroContent puts together, one file each.

#include <memory>

#include "content/intro/IntroContent.h"

namespace engine {
class AnimatorController;
}

namespace content::intro {

inline constexpr const char* kTalkingParameter = "Talking";
inline constexpr const char* kMoveRightParameter = "MoveRight";

// The soldiers' machine: "Idle", "Talk" while "Talking" is set, "StepRight" while "MoveRight" is set.
std::shared_ptr<const engine::AnimatorController> BriefingSoldierController();

// The two soldiers at their briefing places, their posts, the rifle and the view of them.
void BuildBriefingSoldiers(engine::World& world, engine::Transform* parent, IntroContent& out);
// The helicopter's flight in along the road, and the view it carries.
void BuildIntroFlight(engine::World& world, engine::Transform* parent, IntroContent& out);
// The zombies on the road and the two views of them.
void BuildShootingCutscene(engine::World& world, engine::Transform* parent, IntroContent& out);
// The logo and the letterbox bars, on a canvas of their own.
void BuildIntroScreens(engine::World& world, engine::Transform* parent, IntroContent& out);
// The tutorial's title and panels, on a canvas of their own, their buttons bound to `run`.
void BuildTutorialPanels(engine::World& world, engine::Transform* parent, game::GameManager& run, IntroContent& out);
// The intros' voice sources, and the clips and subtitle tracks of the intro `run` will play.
void AddIntroVoices(engine::World& world, engine::Transform* parent, const game::GameManager& run, IntroContent& out);

}  // namespace content::intro
