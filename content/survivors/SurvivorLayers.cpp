/*
 * Gives layers 9 and 10 the names the header pairs them with.
 */
#include "content/survivors/SurvivorLayers.h"

#include "engine/core/Layers.h"

namespace content {

void RegisterSurvivorLayers() {
  engine::Layers::SetName(kSurvivorLayer, kSurvivorLayerName);
  engine::Layers::SetName(kSymptomLayer, kSymptomLayerName);
}

}  // namespace content
