/*
 * Sets up the scene that the camera tests share. A test adds views and perhaps a blender, steps
 * the harness, then reads the result from the main camera. The helpers return references to
 * components living in the harness's world, so they must not be used after the fixture is gone.
 */
#pragma once
// A headless engine with a main camera and helpers to add virtual cameras at known places.

#include <string>

#include "engine/camera/CameraBlender.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/Harness.h"

namespace camera_testing {

using engine::Vector3;

struct CameraRigFixture {
  testing_support::Harness harness;
  // Must stay below the harness: members are initialised in order of declaration, and MakeMain
  // creates its object in the harness's world.
  engine::Camera& main = MakeMain();

  engine::CameraBlender& AddBlender(float blendTime) {
    auto& blender = main.gameObject().AddComponent<engine::CameraBlender>();
    blender.defaultBlendTime = blendTime;
    return blender;
  }

  engine::VirtualCamera& AddView(const std::string& name, const Vector3& position, float fieldOfView = 60.0f,
                                 bool on = true) {
    engine::GameObject& object = harness.world().CreateObject(name);
    object.transform().SetPosition(position);
    // Done before the view is added, so the component joins an object that is already inactive.
    if (!on) object.SetActive(false);
    auto& view = object.AddComponent<engine::VirtualCamera>();
    view.lens.fieldOfView = fieldOfView;
    return view;
  }

  Vector3 mainPosition() const { return main.transform().position(); }

 private:
  engine::Camera& MakeMain() {
    engine::GameObject& object = harness.world().CreateObject("Main Camera");
    object.SetTag("MainCamera");
    return object.AddComponent<engine::Camera>();
  }
};

}  // namespace camera_testing
