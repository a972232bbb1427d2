#include "gui/input/input_device.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "gui/base/gr_basic.h"
#include "gui/base/gui_links.h"
#include "gui/components/component.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/manager/ui_handler.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"

TFq_HInputDevice* InputDevice = nullptr;
TFq_HInputDevice* InputDevice2 = nullptr;
[[maybe_unused]] const bool kTrackedInputDevice =
    platform::TrackSingleton("InputDevice", InputDevice);
[[maybe_unused]] const bool kTrackedInputDevice2 =
    platform::TrackSingleton("InputDevice2", InputDevice2);

namespace {

// Every router alive, so that a freed object can be forgotten by all. The
// chat window's router is made on the loading thread. Both live to the
// very end, so objects freed during the program's exit still find them.
std::vector<TFq_HInputDevice*>& LiveRouters() {
  static auto* routers = new std::vector<TFq_HInputDevice*>();
  return *routers;
}
std::mutex& RoutersMutex() {
  static auto* m = new std::mutex();
  return *m;
}

bool TakesRouterPress(TObjectRole role) {
  return role == TObjectRole::HousePiece || role == TObjectRole::Furniture ||
         role == TObjectRole::CityBuilding;
}

}  // namespace

TFq_HInputDevice::TFq_HInputDevice() {
  const std::lock_guard lock(RoutersMutex());
  LiveRouters().push_back(this);
}

TFq_HInputDevice::~TFq_HInputDevice() {
  const std::lock_guard lock(RoutersMutex());
  std::erase(LiveRouters(), this);
}

bool TFq_HInputDevice::FocusIsTextBox() const {
  return dynamic_cast<const TFq_Editor*>(FFocusedObject) != nullptr ||
         dynamic_cast<const TFq_Memo*>(FFocusedObject) != nullptr;
}

void TFq_HInputDevice::ForgetObject(const TFq_GrBasic* Object) {
  const std::lock_guard lock(RoutersMutex());
  for (TFq_HInputDevice* router : LiveRouters()) {
    if (router->FStopObject == Object) router->FStopObject = nullptr;
    if (router->FFocusedObject == Object) router->FFocusedObject = nullptr;
    if (router->DragObject == Object) router->DragObject = nullptr;
  }
}

void TFq_HInputDevice::InputMouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  MouseX = X;
  MouseY = Y;
  try {
    if (DragObject && DragObject->ObjectRole == TObjectRole::DragItem && DragObject->Grabbed) {
      DragObject->MouseMove(Shift, X, Y);
    }
    // The object the last frame found; not searched again here.
    if (FStopObject) FStopObject->MouseMove(Shift, X, Y);
  } catch (...) {
  }
}

bool TFq_HInputDevice::InputMouseDown(TMouseButton Button, TShiftState Shift, int32_t X,
                                      int32_t Y) {
  // A press on nothing takes the focus away.
  FFocusedObject = FStopObject;
  TFq_GrBasic* const stop = FStopObject;
  const TGuiLinks& s = GuiLinks();
  links::Call(s.PressSeenByPlayerPopup, stop);
  TFq_Component* const control = stop ? stop->AsComponent() : nullptr;
  TFq_Component* const window = control ? control->Root()->AsComponent() : nullptr;
  TFq_UIHandler* const handler = window ? window->Handler : nullptr;
  if (handler) handler->BeginPress((Shift & ssDouble) != 0);

  switch (Button) {
    case mbLeft: {
      if (!stop) return false;
      if (stop->ObjectRole == TObjectRole::VendorItem) {
        stop->LeftButtonDown(Shift, X, Y);
      } else if (control) {
        // A window gives the top place up and takes it back through its own
        // press, so it ends on top unless a modal panel blocks it; what the
        // press opened stays above it.
        control->SetActive(false);
        control->LeftButtonDown(Shift, X, Y);
        if (handler) handler->RaiseOpenedInPress();
      } else if (TakesRouterPress(stop->ObjectRole)) {
        stop->LeftButtonDown(Shift, X, Y);
      }
      // Other map objects get no press, but the interface took it.
      return true;
    }
    case mbRight: {
      if (!stop) return false;
      stop->RightButtonDown(Shift, X, Y);
      if (handler) handler->RaiseOpenedInPress();
      if (stop->ObjectRole == TObjectRole::HousePiece &&
          links::Ask(s.DecorationMode, uint8_t(0)) != 0) {
        links::Call(s.RightPressPiece, *stop, Shift, X, Y);
      }
      if (stop->ObjectRole == TObjectRole::GroundItem) links::Call(s.GroundItemRightClick, *stop);
      return true;
    }
    default:
      return false;
  }
}

void TFq_HInputDevice::InputMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // The drop goes to the dragged object first.
  if (Button == mbLeft && DragObject) DragObject->LeftButtonUp(Shift, X, Y);
  TFq_GrBasic* const stop = FStopObject;
  if (!stop) return;
  if (Button == mbRight) {
    stop->RightButtonUp(Shift, X, Y);
    const TGuiLinks& s = GuiLinks();
    if (stop->ObjectRole == TObjectRole::HousePiece &&
        links::Ask(s.DecorationMode, uint8_t(0)) == 2) {
      stop->LeftButtonDown(Shift, X, Y);
      links::Call(s.CloseAdornWindow);
      links::Call(s.SetDecorationMode, uint8_t(3));
    }
  }
  // The release goes to the object under the mouse, not to the pressed one.
  if (Button == mbLeft) stop->LeftButtonUp(Shift, X, Y);
}

void TFq_HInputDevice::InputClick() {
  if (FStopObject) FStopObject->Click();
}

void TFq_HInputDevice::InputDblClick() {
  if (FStopObject) FStopObject->DblClick();
}

void TFq_HInputDevice::InputKeyDown(uint16_t& Key, TShiftState Shift) {
  if (FFocusedObject) FFocusedObject->KeyDown(Key, Shift);
}

void TFq_HInputDevice::InputKeyUp(uint16_t& Key, TShiftState Shift) {
  if (FFocusedObject) FFocusedObject->KeyUp(Key, Shift);
}

void TFq_HInputDevice::InputKeyChar(uint16_t Char) {
  if (FFocusedObject) FFocusedObject->KeyChar(Char);
}

// The wheel goes to the focused control, not to the one under the mouse.
void TFq_HInputDevice::InputWheelDown(TShiftState Shift, TPoint MousePos, bool& Handled) {
  if (TFq_Component* c = FFocusedObject ? FFocusedObject->AsComponent() : nullptr) {
    c->WheelDown(Shift, MousePos, Handled);
  }
}

void TFq_HInputDevice::InputWheelUp(TShiftState Shift, TPoint MousePos, bool& Handled) {
  if (TFq_Component* c = FFocusedObject ? FFocusedObject->AsComponent() : nullptr) {
    c->WheelUp(Shift, MousePos, Handled);
  }
}
