#include "platform/frame_clock.h"

#include <SDL.h>
#include <utility>

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

bool FrameTimerTick(const FrameGate& gate, const std::function<bool()>& post) {
  if (!gate.Posted || !gate.Done || !gate.LoadingDone) return false;
  // A frame still waiting or running: skip this tick.
  if (gate.Done->load(std::memory_order_acquire) < gate.Posted->load(std::memory_order_relaxed)) {
    return false;
  }
  if (gate.LoadingDone->load(std::memory_order_acquire) == 0) return false;
  // A post that did not go through is not counted, or the clock would wait
  // forever for a frame that never comes.
  if (!post()) return false;
  gate.Posted->fetch_add(1, std::memory_order_release);
  return true;
}

bool FrameClock::RunTick(const FrameGate& gate, const std::function<bool()>& post) {
  ticks_.fetch_add(1, std::memory_order_relaxed);
  const bool waiting =
      gate.Done && gate.Posted &&
      gate.Done->load(std::memory_order_acquire) < gate.Posted->load(std::memory_order_relaxed);
  const bool posted = FrameTimerTick(gate, post);
  if (posted) {
    posts_.fetch_add(1, std::memory_order_relaxed);
  } else if (waiting) {
    busy_.fetch_add(1, std::memory_order_relaxed);
  }
  return posted;
}

// --- SDL timer ---------------------------------------------------------------

// SDL may still be inside the callback when SDL_RemoveTimer returns, so the
// callback's state is never freed while the program runs: a stopped state
// stays in a list and the callback leaves a stopped state alone. Stop waits
// for a callback already past that test (Dekker-style, sequentially
// consistent flags).
struct SdlFrameClock::State {
  SdlFrameClock* Owner = nullptr;
  FrameGate Gate;
  uint32_t Period = 30;
  std::atomic<bool> Stopping{false};
  std::atomic<int32_t> InCallback{0};
};

namespace {

std::mutex g_statesMutex;
std::vector<std::unique_ptr<SdlFrameClock::State>>& States() {
  static std::vector<std::unique_ptr<SdlFrameClock::State>> states;
  return states;
}

// 0: not registered (SDL never hands out 0). Read on the timer thread.
std::atomic<uint32_t> g_userEventBase{0};

}  // namespace

bool SdlFrameClock::Start(uint32_t periodMs, const FrameGate& gate) {
  if (state_ || g_userEventBase.load() == 0 || SDL_WasInit(SDL_INIT_TIMER) == 0) return false;
  auto state = std::make_unique<State>();
  state->Owner = this;
  state->Gate = gate;
  state->Period = periodMs == 0 ? 1 : periodMs;
  State* raw = state.get();
  {
    std::lock_guard<std::mutex> lock(g_statesMutex);
    States().push_back(std::move(state));
  }
  timerId_ = SDL_AddTimer(raw->Period, TimerCallback, raw);
  if (timerId_ == 0) return false;
  state_ = raw;
  return true;
}

void SdlFrameClock::Stop() {
  if (!state_) return;
  state_->Stopping.store(true);
  SDL_RemoveTimer(timerId_);
  while (state_->InCallback.load() != 0)
    SDL_Delay(1);
  state_ = nullptr;
  timerId_ = 0;
}

uint32_t SdlFrameClock::TimerCallback(uint32_t interval, void* param) {
  auto* state = static_cast<State*>(param);
  state->InCallback.fetch_add(1);
  if (state->Stopping.load()) {
    state->InCallback.fetch_sub(1);
    return 0;
  }
  state->Owner->RunTick(state->Gate, [] { return PostUserEvent(UserEvent::Frame); });
  state->InCallback.fetch_sub(1);
  return interval;
}

// --- Manual clock --------------------------------------------------------------

bool ManualFrameClock::Start(uint32_t periodMs, const FrameGate& gate) {
  gate_ = gate;
  period_ = periodMs;
  running_ = true;
  return true;
}

bool ManualFrameClock::Tick() {
  if (!running_) return false;
  return RunTick(gate_, [this] {
    ++waiting_;
    return true;
  });
}

bool ManualFrameClock::TakeFrameEvent() {
  if (waiting_ == 0) return false;
  --waiting_;
  return true;
}

// --- User events -------------------------------------------------------------

bool RegisterUserEvents() {
  if (g_userEventBase.load() != 0) return true;
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  const uint32_t base = SDL_RegisterEvents(4);
  if (base == uint32_t(-1)) return false;
  g_userEventBase.store(base);
  return true;
}

bool PostUserEvent(UserEvent kind) {
  const uint32_t base = g_userEventBase.load();
  if (base == 0) return false;
  SDL_Event e{};
  e.type = base + uint32_t(kind);
  return SDL_PushEvent(&e) == 1;
}

bool AsUserEvent(const SDL_Event& event, UserEvent& kind) {
  const uint32_t base = g_userEventBase.load();
  if (base == 0 || event.type < base || event.type >= base + 4) return false;
  kind = UserEvent(event.type - base);
  return true;
}

}  // namespace platform
