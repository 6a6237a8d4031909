#pragma once
// A view into the scene: perspective projection, clear, and which layers it draws. The main camera is
// the first enabled camera tagged "MainCamera". Screen points are pixels from the bottom-left.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct CameraRay {
  Vector3 origin{0.0f};
  Vector3 direction{kForward};  // unit length
};

class Camera : public Component {
 public:
  // Sky: the render system's sky (Environment) behind everything drawn.
  enum class ClearFlags { SolidColor, DepthOnly, Nothing, Sky };

  float fieldOfView = 60.0f;     // vertical, degrees
  float nearClipPlane = 0.1f;    // metres
  float farClipPlane = 1000.0f;  // metres
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.22f, 0.27f, 1.0f};
  // Layers drawn; ShowHands/HideHands-style code sets and clears single bits.
  LayerMaskBits cullingMask = kAllLayers;
  // Cameras draw in ascending depth; a later one draws over the earlier ones.
  float depth = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

  static Camera* main();

  // Width / height of the screen.
  float aspect() const;
  Matrix4 projectionMatrix() const;
  // World to camera space: the inverse of the object's position and rotation (scale ignored).
  Matrix4 worldToCameraMatrix() const;
  bool DrawsLayer(int layer) const { return (cullingMask & Layers::MaskOf(layer)) != 0; }

  // Pixels from the bottom-left; z is the distance in front of the camera in metres.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The ray from the camera through a screen point in pixels.
  CameraRay ScreenPointToRay(const Vector2& pixels) const;
};

}  // namespace engine
