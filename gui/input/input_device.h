#pragma once

// The input router of a screen. For now only what the frame calls; the
// routing of mouse and keys grows it.
class TFq_HInputDevice {
 public:
  // The control that stopped the last event's way down the window tree;
  // cleared at the start of every frame.
  const void* StopObject = nullptr;
  void ClearStopObject() { StopObject = nullptr; }
};

// The main screen's router and the detachable chat window's.
extern TFq_HInputDevice* InputDevice;
extern TFq_HInputDevice* InputDevice2;
