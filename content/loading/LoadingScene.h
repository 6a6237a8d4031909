#pragma once
// The loading scene's objects: "LOADING" over a progress bar that fills as the Loading component
// counts its time, with a line of the checkpoint's standing orders beneath.

namespace engine {
class World;
}
namespace game {
class Loading;
}

namespace content {

game::Loading& BuildLoadingScene(engine::World& world);

}  // namespace content
