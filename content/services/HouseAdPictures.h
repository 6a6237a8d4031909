#pragma once
// The pictures of the house advertisements, painted pixel by pixel.

#include "engine/render/Texture.h"

namespace content {

engine::TexturePtr HazardStripesPicture();  // barrier fencing: yellow and black diagonal bands
engine::TexturePtr RationTinPicture();      // a tin of rations with its label
engine::TexturePtr FeverScanPicture();      // a pulse line on a scanner's screen
engine::TexturePtr SafeHousePicture();      // a house behind a wall under a green sky

}  // namespace content
