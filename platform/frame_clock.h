#pragma once
#include <atomic>
#include <cstdint>
#include <functional>

union SDL_Event;

// The frame clock: a periodic timer that asks the main thread for one frame
// at a time. A tick posts a frame only when every posted frame has been
// handled and loading is done, so at most one frame is ever waiting and a
// slow frame makes the clock drop ticks instead of piling them up.
namespace platform {

// The state a tick reads. Each value has one writer: the timer raises
// Posted, the main thread raises Done after each frame, the loading routine
// sets LoadingDone once (with release order, so the frame sees its work).
struct FrameGate {
  std::atomic<int32_t>* Posted = nullptr;
  std::atomic<int32_t>* Done = nullptr;
  std::atomic<uint8_t>* LoadingDone = nullptr;
};

// One tick: when Done has caught up with Posted and LoadingDone is set, calls
// Post and, if the post went through, counts it in Posted. True when posted.
bool FrameTimerTick(const FrameGate& gate, const std::function<bool()>& post);

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  FrameClock() = default;
  FrameClock(const FrameClock&) = delete;
  FrameClock& operator=(const FrameClock&) = delete;

  // Starts ticking every PeriodMs over Gate; false when it cannot.
  virtual bool Start(uint32_t periodMs, const FrameGate& gate) = 0;
  // Stops ticking; no tick runs after it returns. Stopping twice is fine.
  virtual void Stop() = 0;
  virtual bool Running() const = 0;

  // What the ticks did so far: all ticks, those that posted, and those
  // refused because a frame was still waiting or running.
  uint64_t TickCount() const { return ticks_.load(); }
  uint64_t PostCount() const { return posts_.load(); }
  uint64_t BusyCount() const { return busy_.load(); }

 protected:
  // Runs the posting rule over the gate and keeps the statistics.
  bool RunTick(const FrameGate& gate, const std::function<bool()>& post);

 private:
  std::atomic<uint64_t> ticks_{0};
  std::atomic<uint64_t> posts_{0};
  std::atomic<uint64_t> busy_{0};
};

// Ticks on SDL's timer thread (SDL_AddTimer) and posts the Frame user event
// into the SDL queue. Needs SDL_INIT_TIMER | SDL_INIT_EVENTS and
// RegisterUserEvents().
class SdlFrameClock final : public FrameClock {
 public:
  ~SdlFrameClock() override { Stop(); }
  bool Start(uint32_t periodMs, const FrameGate& gate) override;
  void Stop() override;
  bool Running() const override { return state_ != nullptr; }

  struct State;

 private:
  static uint32_t TimerCallback(uint32_t interval, void* param);
  State* state_ = nullptr;  // kept alive after Stop (see the source)
  int timerId_ = 0;
};

// Ticks only when told to (tests and headless runs with a stepped clock).
// A post marks one frame event as waiting; the loop takes it.
class ManualFrameClock final : public FrameClock {
 public:
  bool Start(uint32_t periodMs, const FrameGate& gate) override;
  void Stop() override { running_ = false; }
  bool Running() const override { return running_; }
  uint32_t PeriodMs() const { return period_; }

  // One tick of the timer; true when it posted. Nothing while stopped.
  bool Tick();
  // Takes the waiting frame event, if there is one.
  bool TakeFrameEvent();
  int32_t Waiting() const { return waiting_; }

 private:
  FrameGate gate_;
  uint32_t period_ = 0;
  bool running_ = false;
  int32_t waiting_ = 0;
};

// The program's own SDL events: a frame to run, a request to close the main
// window, a flip paced by the vertical blank (never posted by the game), and
// a loading-screen frame drawn off the main thread that waits to be shown.
enum class UserEvent : uint8_t { Frame = 0, Close = 1, Flip = 2, ShowLoadingFrame = 3 };

// Registers the user events with SDL once (SDL_INIT_EVENTS must be up);
// false when SDL has none left.
bool RegisterUserEvents();
// Posts one of them; safe from any thread. False when not registered or the
// queue is full.
bool PostUserEvent(UserEvent kind);
// Which user event an SDL event is; false for any other event.
bool AsUserEvent(const SDL_Event& event, UserEvent& kind);

}  // namespace platform
