/*
 * Gives controls their focus mark, modal test and click sounds on top of the base object's
 * painting and mouse hooks. A paint pass marks the control under the mouse in the device and reads
 * the focused one back from it. Presses and releases run the base hooks first, then activate the
 * root window where that applies and pick a sound. Handler leads to the window manager, whose
 * modal panel holds back focus marks and activation in other windows.
 */
#include "gui/components/component.h"

#include "gui/base/gui_links.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"

namespace {

// Objects that are not components take no handler, but the walk still passes through them to reach
// components nested below.
void SetHandlerOnTree(TFq_GrBasic& object, TFq_UIHandler* handler) {
  if (TFq_Component* c = object.AsComponent()) c->Handler = handler;
  for (TFq_GrBasic* child : object.Children)
    SetHandlerOnTree(*child, handler);
}

}  // namespace

TFq_Component::TFq_Component(TFq_GrBasic* AParent) : TFq_GrBasic(AParent) {
  ClassTag = "TFq_Component";
}

TFq_Component::~TFq_Component() {
  // A window freed while registered leaves its manager first.
  if (Handler && !Parent) Handler->ForgetWindow(this);
}

void TFq_Component::SetHandler(TFq_UIHandler* AHandler) {
  SetHandlerOnTree(*this, AHandler);
}

bool TFq_Component::IsBlockedByModal() {
  if (!Handler || !Handler->ModalPanel) return false;
  return Root() != static_cast<TFq_GrBasic*>(Handler->ModalPanel);
}

TFq_Component* TFq_Component::FirstFocusable() {
  if (Children.empty()) return this;
  const auto usable = [](TFq_GrBasic* child) -> TFq_Component* {
    TFq_Component* c = child->AsComponent();
    return c && c->Visible && c->Focusable ? c : nullptr;
  };
  // The remembered index is checked against the current child count: with FocusIndex 4 and three
  // children, the scan below runs from 0 and remembers its first match.
  if (FocusIndex >= 0 && size_t(FocusIndex) < Children.size()) {
    if (TFq_Component* c = usable(Children[size_t(FocusIndex)])) return c;
  }
  for (size_t i = 0; i < Children.size(); ++i) {
    if (TFq_Component* c = usable(Children[i])) {
      FocusIndex = int32_t(i);
      return c;
    }
  }
  return this;
}

void TFq_Component::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Set before the children paint, so that a child component under the mouse can replace its
  // parent here.
  if (HitTest(Device.MouseX, Device.MouseY)) Device.FStopObject = this;
  // While blocked the focus mark keeps its last value.
  if (!IsBlockedByModal()) Focused = Device.FFocusedObject == this;
  Paint();
  try {
    PaintChildren(Device);
  } catch (...) {
    // A failing child ends this control's pass over its children.
  }
}

void TFq_Component::DrawHint() {
  if (HintSuppressed) return;
  TFq_GrBasic::DrawHint();
}

void TFq_Component::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_GrBasic::LeftButtonDown(Shift, X, Y);
  // Tested after the base hooks, so a press that hid its own window neither activates it nor plays
  // a sound.
  if (!RootVisible() || !Visible) return;
  if (!IsBlockedByModal()) {
    if (TFq_Component* root = RootComponent()) root->SetActive(true);
  }
  if (ClickSound != 255 && !CloseSound) PlayPressSoundAfterPause();
}

void TFq_Component::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  // Taken before the hooks: a close button's hook hides its window, and the
  // close sound still belongs to that release.
  const bool live = RootVisible() && Visible;
  TFq_GrBasic::LeftButtonUp(Shift, X, Y);
  if (live && CloseSound) PlayCloseSound();
}

void TFq_Component::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_GrBasic::RightButtonDown(Shift, X, Y);
  if (!RootVisible() || !Visible) return;
  if (!IsBlockedByModal()) {
    if (TFq_Component* root = RootComponent()) root->SetActive(true);
  }
  if (RightDownSound && !RightCloseSound) PlayPressSoundAfterPause();
}

void TFq_Component::RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  const bool live = RootVisible() && Visible;
  TFq_GrBasic::RightButtonUp(Shift, X, Y);
  // RightCloseSound silences the press, and the release then sounds only when RightUpSound is set
  // as well.
  if (live && RightUpSound && RightCloseSound) PlayCloseSoundAfterPause();
}
