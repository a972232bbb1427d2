#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/sdl_input.h"

union SDL_Event;

namespace platform {

// The largest picture a second window shows: the game's frame buffer.
constexpr int32_t kSecondaryMaxWidth = 1024;
constexpr int32_t kSecondaryMaxHeight = 768;

// Left, top, width and height of a window on the desktop.
struct WindowBounds {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// What a second window tells its owner. Input arrives as the main window's
// does (down, click, up, double click; key down with its modifiers; typed
// text as code-page characters).
struct SecondaryWindowHandlers {
  WindowInputSink* Input = nullptr;
  std::function<void()> Close;  // the close box: the owner decides, the program goes on
  std::function<void()> Resized;
  std::function<void()> Restore;  // the drawing surfaces were lost
  std::function<void(bool Active)> ActiveChanged;
};

// A second top-level window beside the main one (the detached chat). It is
// made hidden. Sizes are the window's outer size as the owner handles it;
// Present shows an RGB565 picture stretched over the whole window.
class SecondaryWindow {
 public:
  virtual ~SecondaryWindow() = default;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Raise() = 0;
  virtual bool Visible() const = 0;
  virtual bool Active() const = 0;  // it has the keyboard focus

  virtual WindowBounds Bounds() const = 0;
  virtual void SetBounds(const WindowBounds& b) = 0;
  virtual void SetMinSize(int32_t w, int32_t h) = 0;
  virtual void SetMaxSize(int32_t w, int32_t h) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual int32_t DesktopWidth() const = 0;
  // The main window it sits beside.
  virtual WindowBounds OwnerBounds() const = 0;

  // Buffer holds h rows of w RGB565 pixels, Pitch bytes apart. Nothing is
  // read beyond the frame buffer's size, whatever w and h say.
  virtual void Present(const uint16_t* Buffer, int32_t w, int32_t h, int32_t Pitch) = 0;

  void SetHandlers(SecondaryWindowHandlers h) { handlers_ = std::move(h); }
  const SecondaryWindowHandlers& Handlers() const { return handlers_; }

 protected:
  SecondaryWindowHandlers handlers_;
};

// The headless window: tests set its size, place and focus, read the last
// presented picture (at the window's size) and inject its events.
class VirtualSecondaryWindow : public SecondaryWindow {
 public:
  VirtualSecondaryWindow();

  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  void Raise() override { ++raised_; }
  bool Visible() const override { return visible_; }
  bool Active() const override { return active_; }
  WindowBounds Bounds() const override { return bounds_; }
  void SetBounds(const WindowBounds& b) override;
  void SetMinSize(int32_t w, int32_t h) override;
  void SetMaxSize(int32_t w, int32_t h) override;
  void SetTitle(const std::string& title) override { title_ = title; }
  int32_t DesktopWidth() const override { return desktopWidth_; }
  WindowBounds OwnerBounds() const override { return owner_; }
  void Present(const uint16_t* Buffer, int32_t w, int32_t h, int32_t Pitch) override;

  // --- Test side ---------------------------------------------------------------
  void SetDesktopWidth(int32_t w) { desktopWidth_ = w; }
  void SetOwnerBounds(const WindowBounds& b) { owner_ = b; }
  // The focus moves; the owner hears of it.
  void SetActive(bool active);
  // The user drags the frame to this size: the window manager may ignore
  // the limits (Honour false), as some do.
  void UserResize(int32_t w, int32_t h, bool HonourLimits = true);
  void UserClose();
  void LoseSurfaces();
  // Mouse and keys as the desktop gives them.
  InputTranslator& Input() { return translator_; }

  const std::vector<uint16_t>& LastFrame() const { return frame_; }
  int32_t FrameWidth() const { return frameW_; }
  int32_t FrameHeight() const { return frameH_; }
  int32_t Presents() const { return presents_; }
  int32_t Raises() const { return raised_; }
  const std::string& Title() const { return title_; }

 private:
  struct Forward : WindowInputSink {
    explicit Forward(VirtualSecondaryWindow& w) : Owner(w) {}
    VirtualSecondaryWindow& Owner;
    WindowInputSink* Sink() const { return Owner.handlers_.Input; }
    void MouseDown(uint8_t b, uint8_t s, int32_t x, int32_t y) override;
    void MouseUp(uint8_t b, uint8_t s, int32_t x, int32_t y) override;
    void MouseMove(uint8_t s, int32_t x, int32_t y) override;
    void Click() override;
    void DblClick() override;
    void Wheel(bool up, uint8_t s, int32_t x, int32_t y) override;
    void KeyDown(uint16_t k, uint8_t s) override;
    void KeyUp(uint16_t k, uint8_t s) override;
    void Char(uint8_t c) override;
    void SysChar(uint8_t c) override;
  };

  bool visible_ = false;
  bool active_ = false;
  int32_t raised_ = 0;
  WindowBounds bounds_;
  WindowBounds owner_{0, 0, 800, 600};
  int32_t minW_ = 0, minH_ = 0, maxW_ = 1 << 16, maxH_ = 1 << 16;
  int32_t desktopWidth_ = 1280;
  std::string title_;
  std::vector<uint16_t> frame_;
  int32_t frameW_ = 0, frameH_ = 0;
  int32_t presents_ = 0;
  Forward forward_;
  InputTranslator translator_;
};

// A real window (SDL) with its own renderer and RGB565 streaming texture;
// nothing when SDL cannot make one. Its events are taken out of the SDL
// queue by PumpSdlEvents and given to its handlers.
std::unique_ptr<SecondaryWindow> CreateSdlSecondaryWindow(const std::string& title, int32_t w,
                                                          int32_t h);

// Copies an RGB565 picture of w x h (pitch in bytes) onto a picture of
// dw x dh: rows one by one when the sizes agree, else stretched (nearest
// pixel at pixel centres). Empty or negative sizes copy nothing.
void PresentRgb565(const uint16_t* src, int32_t w, int32_t h, int32_t pitch, uint16_t* dst,
                   int32_t dw, int32_t dh);

// A display whose Flip shows its back surface in a second window: the
// drawing area of that window, never larger than the frame buffer.
class SecondaryDisplay : public Display {
 public:
  SecondaryDisplay(SecondaryWindow& window, int32_t width, int32_t height);
  void Flip() override;
  void Resize(int32_t width, int32_t height) override;
  int FlipCount() const { return flips_; }

 private:
  SecondaryWindow& window_;
  int flips_ = 0;
};

// Where the program's main SDL window is (all 0 without one).
WindowBounds MainSdlWindowBounds();

// The SDL side of the routing (display_sdl.cpp asks it first): true when the
// event belonged to a registered second window and went to it.
bool RouteToSecondaryWindow(const SDL_Event& e);

}  // namespace platform
