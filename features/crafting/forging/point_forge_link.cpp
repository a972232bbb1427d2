// The point forging window is its window-table row's stand-in until it
// lands: it is never running, and opening it is recorded on its facade.
#include "features/crafting/forging/point_forge_link.h"

#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"

namespace {

constexpr const char* kPointForge = "THv_UsePointEncForm";

}  // namespace

bool PointForgeWindowVisible() {
  const TFq_Component* w = WindowOfClass(kPointForge);
  return w && w->Visible;
}

bool PointForgeRunning() {
  return false;
}

void HidePointForgeWindow() {
  if (TFq_Component* w = WindowOfClass(kPointForge)) w->Hide();
}

void OpenPointForgeWindow(uint8_t Owner, bool FromInventory, uint8_t Position) {
  gui::WindowFacade(kPointForge).Record("Open", {Owner, 1, FromInventory ? 1 : 0, Position});
  if (TFq_Component* w = WindowOfClass(kPointForge)) w->Show();
}
