/*
 * Each overridden callback passes its name to Write(), so recorders sharing one journal show the
 * order in which their callbacks ran.
 */
#pragma once
// A component that writes each callback it receives into a shared journal, for order tests.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void FixedUpdate() override { Write("FixedUpdate"); }
  void Update() override { Write("Update"); }
  void LateUpdate() override { Write("LateUpdate"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

  // With the label "a", Awake is stored as "a.Awake"; with an empty label, as "Awake".
  void Write(const std::string& event) { journal_.push_back(label_.empty() ? event : label_ + "." + event); }

 private:
  // Held by reference: the journal must outlive the recorder, since OnDestroy still writes to it.
  Journal& journal_;
  std::string label_;
};

}  // namespace testing_support
