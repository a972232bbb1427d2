#include <SDL.h>

#include <cstdio>

#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/display.h"
#include "platform/secondary_window.h"

namespace platform {
namespace {

// The window whose minimising and closing speak for the program: the first
// SDL display opened (the main window; a second one is the chat window).
uint32_t g_mainWindowId = 0;
SdlEventSink g_sink = nullptr;
void* g_sinkContext = nullptr;

}  // namespace

uint32_t SdlTextureFormat(int32_t bits) {
  switch (bits) {
    case 15:
      return SDL_PIXELFORMAT_RGB555;
    case 16:
      return SDL_PIXELFORMAT_RGB565;
    case 24:
      return SDL_PIXELFORMAT_BGR24;  // memory B, G, R
    case 32:
      return SDL_PIXELFORMAT_RGB888;  // little-endian memory B, G, R, X
    default:
      return SDL_PIXELFORMAT_UNKNOWN;
  }
}

namespace {

class SdlDisplay : public Display {
 public:
  SdlDisplay(const DisplayOptions& o) : Display(o.Width, o.Height, o.Bits) {}

  ~SdlDisplay() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
      if (SDL_GetWindowID(window_) == g_mainWindowId) g_mainWindowId = 0;
      SDL_DestroyWindow(window_);
    }
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const DisplayOptions& o) {
    const uint32_t format = SdlTextureFormat(o.Bits);
    if (format == SDL_PIXELFORMAT_UNKNOWN || back_.empty()) {
      std::fprintf(stderr, "display: %dx%d at %d bits is not supported\n", o.Width, o.Height,
                   o.Bits);
      return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL_InitSubSystem");
    videoStarted_ = true;

    uint32_t flags = SDL_WINDOW_SHOWN;
    int windowW = Width(), windowH = Height();
    int at = int(SDL_WINDOWPOS_CENTERED);
    if (o.FullScreen) {
      // Without a window manager nobody grows the window to the screen, so
      // it is made the screen's size at its corner; the frame is letterboxed
      // into it by the logical size below.
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
      SDL_DisplayMode desktop{};
      if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        windowW = desktop.w;
        windowH = desktop.h;
        at = 0;
      }
    } else if (o.Borderless) {
      flags |= SDL_WINDOW_BORDERLESS;
    }
    window_ = SDL_CreateWindow(o.Title.c_str(), at, at, windowW, windowH, flags);
    if (!window_) return Fail("SDL_CreateWindow");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return Fail("SDL_CreateRenderer");
    // Scaled full screen keeps hard pixel edges and the picture's proportions.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_RenderSetLogicalSize(renderer_, Width(), Height()) != 0) {
      return Fail("SDL_RenderSetLogicalSize");
    }
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, Width(), Height());
    if (!texture_) return Fail("SDL_CreateTexture");
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    if (g_mainWindowId == 0) g_mainWindowId = SDL_GetWindowID(window_);
    return true;
  }

  // The window and its logical size follow; the texture is made anew.
  void Resize(int32_t width, int32_t height) override {
    Display::Resize(width, height);
    if (!window_ || !renderer_ || back_.empty()) return;
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP))
      SDL_SetWindowSize(window_, Width(), Height());
    SDL_RenderSetLogicalSize(renderer_, Width(), Height());
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SdlTextureFormat(BitCount()),
                                 SDL_TEXTUREACCESS_STREAMING, Width(), Height());
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }

  void Flip() override {
    if (!texture_) return;
    SettleClear();
    if (SDL_UpdateTexture(texture_, nullptr, back_.data(), pitch_) != 0) return;
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

 private:
  static bool Fail(const char* what) {
    std::fprintf(stderr, "display: %s failed: %s\n", what, SDL_GetError());
    return false;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool videoStarted_ = false;
};

}  // namespace

std::unique_ptr<Display> CreateSdlDisplay(const DisplayOptions& options) {
  auto display = std::make_unique<SdlDisplay>(options);
  if (!display->Open(options)) return nullptr;
  return display;
}

bool PumpSdlEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      running = false;
      continue;
    }
    // The chat window's events are its own: its close box never quits.
    if (RouteToSecondaryWindow(e)) continue;
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == g_mainWindowId && g_mainWindowId != 0) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          SetAppMinimised(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetAppMinimised(false);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          running = false;
          break;
        default:
          break;
      }
    }
    if (g_sink) g_sink(e, g_sinkContext);
  }
  // The cursor animates here, so a frame that changes nothing costs nothing.
  CurrentCursors().Pump(GetTickCount());
  return running;
}

WindowBounds MainSdlWindowBounds() {
  WindowBounds b;
  SDL_Window* w = g_mainWindowId != 0 ? SDL_GetWindowFromID(g_mainWindowId) : nullptr;
  if (!w) return b;
  SDL_GetWindowPosition(w, &b.Left, &b.Top);
  SDL_GetWindowSize(w, &b.Width, &b.Height);
  return b;
}

void SetSdlEventSink(SdlEventSink sink, void* context) {
  g_sink = sink;
  g_sinkContext = context;
}

}  // namespace platform
