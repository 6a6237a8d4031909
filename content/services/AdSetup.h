#pragma once
// The process-wide ad component as every scene carries it: the first scene's copy becomes the
// game's, later copies remove themselves. The house advertisements are handed to the provider.

namespace engine {
class World;
}

namespace content {

void AddAdManager(engine::World& world);

}  // namespace content
