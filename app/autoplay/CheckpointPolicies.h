#pragma once
// The players of the scanning run: each calls the next survivor, searches the backpack (tapping every
// item and then approving or confiscating it), opens the zone choice, picks a zone and accepts. They
// differ only in what they decide:
//   oracle: the zone the survivor's hidden state belongs in, and confiscates exactly the restricted items;
//   random: any zone, and approves or confiscates each item at random;
//   wrong:  a zone the state does not belong in, and lets every item through.
// Every press goes through a control on the screen (or a tap on an item in the world); the policy
// only reads the scene to know what a person would know, and the oracle the truth behind it.

#include <memory>
#include <span>
#include <string_view>

#include "app/autoplay/AutoplayPolicy.h"

namespace engine {
class GameObject;
}
namespace game {
class BackpackExamineManager;
}

namespace app::autoplay {

// What every player of the scanning run does alike.
const Control* FindByName(std::span<const Control> controls, std::string_view name);
// The control on `object`, when it is among `controls`.
const Control* FindButton(std::span<const Control> controls, const engine::GameObject* object);
// The way through the menu into the scanning run.
const Control* ChooseScanningMode(std::span<const Control> controls);
bool WasDecided(const game::BackpackExamineManager& search, const engine::GameObject* item);
// The next undecided item laid out for the search, at its place on the screen, while a tap is taken.
bool ChooseUndecidedItem(const game::BackpackExamineManager& search, engine::Vector2& screen);

std::unique_ptr<AutoplayPolicy> MakeCheckpointPolicy(AutoplayPolicyKind kind, uint32_t seed);

}  // namespace app::autoplay
