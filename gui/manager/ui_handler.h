#pragma once

class TFq_HInputDevice;

// The window manager of a screen. For now it holds no windows: the frame's
// calls find nothing to update or draw until the window manager lands.
class TFq_UIHandler {
 public:
  explicit TFq_UIHandler(TFq_HInputDevice* Device) : Device_(Device) {}
  virtual ~TFq_UIHandler() = default;
  TFq_UIHandler(const TFq_UIHandler&) = delete;
  TFq_UIHandler& operator=(const TFq_UIHandler&) = delete;

  virtual void UpdateWindows() {}
  virtual void DrawWindows() {}
  // The chat window's single drawing pass.
  virtual void DrawWindowsSimple() {}
  TFq_HInputDevice* Device() const { return Device_; }

 private:
  TFq_HInputDevice* Device_;
};

// The main screen's manager and the detachable chat window's.
extern TFq_UIHandler* UIHandler;
extern TFq_UIHandler* UIHandler2;
