#pragma once
// A headless engine given a real window and the OpenGL renderer (under Xvfb in CI), with helpers to
// build a small scene and read back drawn frames. Tests skip when no display can be opened.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/WindowedRendering.h"
#include "tests/support/Harness.h"

namespace testing_support {

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    if (!engine::AttachWindow(harness.engine(), options)) GTEST_SKIP() << "no display can be opened here";
  }

  engine::RenderSystem& render() { return harness.engine().GetOrAddSystem<engine::RenderSystem>(); }

  // Steps one frame and returns what it drew.
  engine::Image DrawFrame() {
    engine::Image image;
    render().CaptureNextFrame(&image);
    harness.Step();
    return image;
  }

  // A camera at `position` looking down -Z, with a black background and no ambient light.
  engine::Camera& AddCamera(const engine::Vector3& position = {0.0f, 0.0f, 0.0f}) {
    engine::GameObject& object = harness.world().CreateObject("Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition(position);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color::Black();
    render().ambientLight = engine::Color::Black();
    return camera;
  }

  engine::Light& AddSun(const engine::Vector3& eulerDegrees = {0.0f, 0.0f, 0.0f}) {
    engine::GameObject& object = harness.world().CreateObject("Sun");
    object.transform().SetEulerAngles(eulerDegrees);
    return object.AddComponent<engine::Light>();
  }

  static engine::MaterialPtr Paint(const engine::Color& color, int queue = engine::Material::kGeometryQueue) {
    auto material = std::make_shared<engine::Material>("Paint");
    material->SetColor(color);
    material->SetRenderQueue(queue);
    return material;
  }

  engine::GameObject& AddMesh(const engine::MeshPtr& mesh, const engine::MaterialPtr& material,
                              const engine::Vector3& position) {
    engine::GameObject& object = harness.world().CreateObject("Mesh");
    object.transform().SetPosition(position);
    object.AddComponent<engine::MeshFilter>(mesh);
    object.AddComponent<engine::MeshRenderer>(material);
    return object;
  }

  // The drawn pixel where the main camera sees `world`.
  engine::Color SeenAt(const engine::Image& image, const engine::Vector3& world) {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  Harness harness;
};

inline float Brightness(const engine::Color& c) { return (c.r + c.g + c.b) / 3.0f; }

// A read-back pixel matches a colour within what the framebuffer's 8 bits a channel and blending keep.
inline void ExpectColorNear(const engine::Color& actual, const engine::Color& expected, float tolerance = 0.03f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

}  // namespace testing_support
