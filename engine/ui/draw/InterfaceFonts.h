#pragma once
// The interface's two faces, regular and bold, loaded into an ImGui font atlas from the system's
// DejaVu fonts; ImGui's built-in font stands in for a missing file (logged once). While loaded, the
// interface model measures its texts with them.

#include <imgui.h>

namespace engine::ui {

struct InterfaceFonts {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;

  // Adds the faces to the current ImGui context's atlas and builds it.
  void Load();
  // Hands Text its measure (Load first) or back to the stand-in.
  void InstallMeasure();
  static void UninstallMeasure();

  const ImFont* Face(bool wantBold) const { return wantBold ? bold : regular; }
};

}  // namespace engine::ui
