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

#include "app/autoplay/AutoplayPolicy.h"

namespace app::autoplay {

std::unique_ptr<AutoplayPolicy> MakeCheckpointPolicy(AutoplayPolicyKind kind, uint32_t seed);

}  // namespace app::autoplay
