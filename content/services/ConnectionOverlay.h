#pragma once
// The process-wide connectivity check and its interface: the connecting overlay and the retry popup
// (retry, play offline), on a screen canvas drawn over every scene.

#include <string>
#include <vector>

namespace engine {
class World;
}
namespace game {
class CheckConnection;
}

namespace content {

// Probe URLs from the command line (--probe); when given they replace the default list.
void SetProbeUrlsOverride(std::vector<std::string> urls);

// Builds the check once per process: later calls, with the instance alive, return it unchanged.
game::CheckConnection& AddConnectivityCheck(engine::World& world);

}  // namespace content
