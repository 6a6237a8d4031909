#pragma once
// Feeds pointer drags into the free-look orbit camera on the same object, and ignores drags over the
// interface. The camera reads no input of its own once this has started.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class FreeLookCamera;
}

namespace game {

class FreeLookInput : public engine::Component {
 public:
  engine::FreeLookCamera* freeLookCamera = nullptr;  // the one on this object unless set
  std::string XAxisName = "Mouse X";
  std::string YAxisName = "Mouse Y";

  void Start() override;
  void Update() override;

  // Is the pointer (the one finger down, else the mouse) over an interface element?
  bool IsPointerOverUIObject() const;
};

}  // namespace game
