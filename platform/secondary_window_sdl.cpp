/*
 * Opens a second desktop window with SDL, draws into it and hands it the events meant for it. An
 * opened window lists itself in g_windows under its SDL id; RouteToSecondaryWindow looks an
 * event's id up there and calls Handle. That turns window events into handler calls and gives the
 * rest to the translator, whose output passes through the window's own sink methods to the owner's
 * Input. Pictures go the other way, from the owner through Present into a texture. The list has no
 * lock, so creation, destruction and routing belong on one thread.
 */
#include <SDL.h>
#include <utility>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/secondary_window.h"

namespace platform {
namespace {

// Declared ahead because g_windows points to the class, while the class's own methods use
// g_windows.
class SdlSecondaryWindow;
// The open second windows by their SDL window id.
std::vector<std::pair<uint32_t, SdlSecondaryWindow*>> g_windows;

// Owns its SDL window, renderer and texture. It is also the translator's sink, by private
// inheritance, so outside code cannot feed it input directly.
class SdlSecondaryWindow : public SecondaryWindow, WindowInputSink {
 public:
  // handlers_ is read afresh on each call, so the owner may set or replace its handlers after the
  // window is made.
  SdlSecondaryWindow() : translator_(*this) {}

  ~SdlSecondaryWindow() override {
    // Leaves the list first, so no event is routed to a window being torn down. The texture must
    // go before its renderer, which would otherwise free it first, and the renderer before its
    // window. Each test allows for an Open that stopped halfway.
    std::erase_if(g_windows, [this](const auto& p) { return p.second == this; });
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const std::string& title, int32_t w, int32_t h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL_InitSubSystem");
    // Set only after success, so the destructor gives back exactly the one subsystem reference
    // taken here.
    videoStarted_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w,
                               h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) return Fail("SDL_CreateWindow");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return Fail("SDL_CreateRenderer");
    // Registered last: a window whose Open failed never enters the list.
    g_windows.emplace_back(SDL_GetWindowID(window_), this);
    return true;
  }

  void Show() override { SDL_ShowWindow(window_); }
  void Hide() override { SDL_HideWindow(window_); }
  void Raise() override { SDL_RaiseWindow(window_); }
  bool Visible() const override { return SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN; }
  bool Active() const override { return SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS; }

  WindowBounds Bounds() const override {
    WindowBounds b;
    SDL_GetWindowPosition(window_, &b.Left, &b.Top);
    SDL_GetWindowSize(window_, &b.Width, &b.Height);
    return b;
  }
  void SetBounds(const WindowBounds& b) override {
    SDL_SetWindowPosition(window_, b.Left, b.Top);
    SDL_SetWindowSize(window_, b.Width, b.Height);
  }
  void SetMinSize(int32_t w, int32_t h) override { SDL_SetWindowMinimumSize(window_, w, h); }
  void SetMaxSize(int32_t w, int32_t h) override { SDL_SetWindowMaximumSize(window_, w, h); }
  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }

  int32_t DesktopWidth() const override {
    SDL_DisplayMode mode{};
    // A failed lookup gives a negative index, which becomes display 0; if the mode cannot be read
    // either, the width is 0.
    const int index = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    return SDL_GetDesktopDisplayMode(index, &mode) == 0 ? mode.w : 0;
  }

  WindowBounds OwnerBounds() const override { return MainSdlWindowBounds(); }

  void Present(const uint16_t* Buffer, int32_t w, int32_t h, int32_t Pitch) override {
    w = std::min(w, kSecondaryMaxWidth);
    h = std::min(h, kSecondaryMaxHeight);
    // The sizes are cut before the pitch is tested: rows of 1200 pixels with Pitch 2400 pass (2400
    // >= 2048) and show their left 1024 pixels. Pitch itself stays uncut, since it still has to
    // step over the whole source row.
    if (!Buffer || w <= 0 || h <= 0 || Pitch < 2 * w) return;
    // The texture is kept while the picture size stays the same. A null texture_, after Restore or
    // a failed creation, forces a new attempt whatever texW_ and texH_ say.
    if (!texture_ || w != texW_ || h != texH_) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (!texture_) return;
      SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
      // A window larger than the picture shows it stretched, and its mouse
      // positions arrive in picture pixels.
      SDL_RenderSetLogicalSize(renderer_, w, h);
      texW_ = w;
      texH_ = h;
    }
    if (SDL_UpdateTexture(texture_, nullptr, Buffer, Pitch) != 0) return;
    // SDL leaves the back buffer's content undefined after a present, so every frame starts with a
    // clear.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void Handle(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          // Nothing is closed or hidden here; without a Close handler the close box has no effect.
          if (handlers_.Close) handlers_.Close();
          break;
        // SDL sends this for sizes set by the program as well as by the user, so a SetBounds that
        // changes the size also leads to Resized.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (handlers_.Resized) handlers_.Resized();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (handlers_.ActiveChanged) handlers_.ActiveChanged(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (handlers_.ActiveChanged) handlers_.ActiveChanged(false);
          break;
        default:
          break;
      }
      return;
    }
    translator_.Translate(e);
  }

  void Restore() {
    // The textures went with the device; the next Present makes them anew.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // Called after texture_ is cleared, so a handler that calls Present at once gets a new
    // texture.
    if (handlers_.Restore) handlers_.Restore();
  }

 private:
  static bool Fail(const char* what) {
    // SDL_GetError holds the latest error, so it is read before the destructor makes further SDL
    // calls.
    std::fprintf(stderr, "chat window: %s failed: %s\n", what, SDL_GetError());
    return false;
  }

  // The translated input goes to the owner's sink.
  void MouseDown(uint8_t b, uint8_t s, int32_t x, int32_t y) override {
    // Without a sink the input is dropped, yet the event still counts as taken and
    // RouteToSecondaryWindow answers true.
    if (handlers_.Input) handlers_.Input->MouseDown(b, s, x, y);
  }
  void MouseUp(uint8_t b, uint8_t s, int32_t x, int32_t y) override {
    if (handlers_.Input) handlers_.Input->MouseUp(b, s, x, y);
  }
  void MouseMove(uint8_t s, int32_t x, int32_t y) override {
    if (handlers_.Input) handlers_.Input->MouseMove(s, x, y);
  }
  void Click() override {
    if (handlers_.Input) handlers_.Input->Click();
  }
  void DblClick() override {
    if (handlers_.Input) handlers_.Input->DblClick();
  }
  void Wheel(bool up, uint8_t s, int32_t x, int32_t y) override {
    if (handlers_.Input) handlers_.Input->Wheel(up, s, x, y);
  }
  void KeyDown(uint16_t k, uint8_t s) override {
    if (handlers_.Input) handlers_.Input->KeyDown(k, s);
  }
  void KeyUp(uint16_t k, uint8_t s) override {
    if (handlers_.Input) handlers_.Input->KeyUp(k, s);
  }
  void Char(uint8_t c) override {
    if (handlers_.Input) handlers_.Input->Char(c);
  }
  void SysChar(uint8_t c) override {
    if (handlers_.Input) handlers_.Input->SysChar(c);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // Size of the current texture_; meaningless while that is null.
  int32_t texW_ = 0, texH_ = 0;
  bool videoStarted_ = false;
  InputTranslator translator_;
};

// The window an input or window event names; 0 for events without one.
uint32_t WindowIdOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e.key.windowID;
    case SDL_TEXTINPUT:
      return e.text.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEWHEEL:
      return e.wheel.windowID;
    default:
      // SDL window ids start at 1, so 0 can stand for "no window"; such events are left to the
      // caller.
      return 0;
  }
}

}  // namespace

std::unique_ptr<SecondaryWindow> CreateSdlSecondaryWindow(const std::string& title, int32_t w,
                                                          int32_t h) {
  auto window = std::make_unique<SdlSecondaryWindow>();
  // On failure the unique_ptr destroys the half-opened window, which releases whatever Open had
  // obtained.
  if (!window->Open(title, w, h)) return nullptr;
  return window;
}

bool RouteToSecondaryWindow(const SDL_Event& e) {
  if (g_windows.empty()) return false;
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
    // Every renderer lost its targets; the main window hears of it too.
    for (const auto& [id, w] : std::vector(g_windows))
      w->Restore();
    return false;
  }
  const uint32_t id = WindowIdOf(e);
  if (id == 0) return false;
  for (const auto& [wid, w] : g_windows) {
    if (wid != id) continue;
    w->Handle(e);
    // Returns straight after Handle, without touching the list again, as a handler may have
    // changed it.
    return true;
  }
  return false;
}

}  // namespace platform
