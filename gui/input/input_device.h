#pragma once
#include <cstdint>

#include "gui/base/gui_types.h"

class TFq_GrBasic;

// The input router of a screen: turns the window's mouse and key events into
// calls on the object under the mouse (as the last drawn frame found it) or
// on the keyboard focus.
class TFq_HInputDevice {
 public:
  TFq_HInputDevice();
  ~TFq_HInputDevice();
  TFq_HInputDevice(const TFq_HInputDevice&) = delete;
  TFq_HInputDevice& operator=(const TFq_HInputDevice&) = delete;

  int32_t MouseX = 0;
  int32_t MouseY = 0;
  // The object under the mouse: every object hit while drawing overwrites
  // it, so the last one hit in drawing order wins; cleared every frame.
  TFq_GrBasic* FStopObject = nullptr;
  // The dragged object that other subsystems store here.
  TFq_GrBasic* DragObject = nullptr;
  // The keyboard focus: keys, typed characters and the wheel go here.
  TFq_GrBasic* FFocusedObject = nullptr;

  TFq_GrBasic* StopObject() const { return FStopObject; }
  void ClearStopObject() { FStopObject = nullptr; }
  void SetFocusObject(TFq_GrBasic* Control) {
    FStopObject = Control;
    FFocusedObject = Control;
  }
  void SetMousePos(int32_t X, int32_t Y) {
    MouseX = X;
    MouseY = Y;
  }
  TPoint GetMousePos() const { return {MouseX, MouseY}; }
  // The keyboard focus is an editor or a memo: keys are typing there.
  bool FocusIsTextBox() const;

  void InputMouseMove(TShiftState Shift, int32_t X, int32_t Y);
  // True when the interface took the press; false leaves it to the world.
  bool InputMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void InputMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void InputClick();
  void InputDblClick();
  // A control may change Key; the caller sees the new value.
  void InputKeyDown(uint16_t& Key, TShiftState Shift);
  void InputKeyUp(uint16_t& Key, TShiftState Shift);
  void InputKeyChar(uint16_t Char);
  void InputWheelDown(TShiftState Shift, TPoint MousePos, bool& Handled);
  void InputWheelUp(TShiftState Shift, TPoint MousePos, bool& Handled);

  // Drops every router's references to an object that is being freed.
  static void ForgetObject(const TFq_GrBasic* Object);
};

// The main screen's router and the detachable chat window's.
extern TFq_HInputDevice* InputDevice;
extern TFq_HInputDevice* InputDevice2;
