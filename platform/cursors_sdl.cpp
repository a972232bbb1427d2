#include <SDL.h>

#include "platform/cursors.h"

namespace platform {
namespace {

// Slots may be loaded on the loading thread, but SDL's video calls belong to
// the main thread: what is shown is applied by the event pump.
class SdlCursorTable : public Cursors {
 public:
  void Pump(uint32_t nowMs) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    uint64_t generation;
    int16_t screen, display;
    std::shared_ptr<const AnimatedCursor> slot;
    {
      std::lock_guard lock(mutex_);
      generation = generation_;
      screen = screen_;
      display = display_;
      const auto found = slots_.find(screen);
      if (screen != 0 && found != slots_.end()) slot = found->second;
    }
    if (generation != applied_) {
      applied_ = generation;
      shown_ = slot;
      step_ = 0;
      stepStart_ = nowMs;
      if (screen == 0 && display == -1) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
      }
      SDL_ShowCursor(SDL_ENABLE);
      SDL_SetCursor(slot ? FrameCursor(slot, slot->Sequence[0]) : SDL_GetDefaultCursor());
      return;
    }
    if (!shown_ || shown_->Sequence.size() < 2) return;
    if (nowMs - stepStart_ < shown_->StepMs[step_]) return;
    step_ = (step_ + 1) % shown_->Sequence.size();
    stepStart_ = nowMs;
    SDL_SetCursor(FrameCursor(shown_, shown_->Sequence[step_]));
  }

  void Clear() override {
    Cursors::Clear();
    shown_.reset();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      made_.clear();
      return;
    }
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_ShowCursor(SDL_ENABLE);
    for (auto& [key, made] : made_)
      for (SDL_Cursor* c : made.Frames)
        if (c) SDL_FreeCursor(c);
    made_.clear();
  }

 private:
  struct Made {
    std::shared_ptr<const AnimatedCursor> Keep;  // the key stays valid
    std::vector<SDL_Cursor*> Frames;
    std::vector<bool> Tried;  // a frame SDL refused is not asked for again
  };

  // The frame's colour cursor, made on first use; the default arrow when SDL
  // cannot make it.
  SDL_Cursor* FrameCursor(const std::shared_ptr<const AnimatedCursor>& cursor, uint32_t frame) {
    Made& made = made_[cursor.get()];
    if (!made.Keep) {
      made.Keep = cursor;
      made.Frames.assign(cursor->Frames.size(), nullptr);
      made.Tried.assign(cursor->Frames.size(), false);
    }
    if (!made.Tried[frame]) {
      made.Tried[frame] = true;
      const CursorFrame& f = cursor->Frames[frame];
      SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(f.Argb.data()), f.Width,
                                             f.Height, 32, f.Width * 4, SDL_PIXELFORMAT_ARGB8888);
      if (s) {
        made.Frames[frame] = SDL_CreateColorCursor(s, f.HotX, f.HotY);
        SDL_FreeSurface(s);
      }
    }
    return made.Frames[frame] ? made.Frames[frame] : SDL_GetDefaultCursor();
  }

  uint64_t applied_ = 0;
  std::shared_ptr<const AnimatedCursor> shown_;
  size_t step_ = 0;
  uint32_t stepStart_ = 0;
  std::map<const AnimatedCursor*, Made> made_;
};

}  // namespace

Cursors& SdlCursors() {
  static SdlCursorTable table;
  return table;
}

}  // namespace platform
