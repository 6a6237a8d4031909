#pragma once
// The game's own scenes as the render benchmark draws them (edgewatch --bench-render): the gameplay
// scene seen from the booth while the line of survivors walks up and waits, and the same scene seen
// from the tower's shooting position while the largest wave of zombies (the pool's thirty) runs down
// the road at the barrier, the rifle's muzzle flash lighting the deck.

namespace engine {
class Engine;
}

namespace bench {

// Loads the gameplay scene; survivors come up the road from the first frames on.
void LoadSurvivorBenchScene(engine::Engine& engine);
// Loads the gameplay scene, moves the view up to the tower and starts the wave.
void LoadDefenceBenchScene(engine::Engine& engine);

}  // namespace bench
