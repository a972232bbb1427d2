// The frame clock: one frame waiting at most, nothing before loading is done,
// slow frames drop ticks, and a failing frame still counts as handled.
#include <SDL.h>

#include <stdexcept>

#include "tests/shell/main_window/shell_fixture.h"

namespace {

struct Gate {
  std::atomic<int32_t> posted{0}, done{0};
  std::atomic<uint8_t> loading{0};
  platform::FrameGate Get() { return {&posted, &done, &loading}; }
};

TEST(FrameClock, PostsNothingBeforeLoadingIsDoneThenOneAtATime) {
  Gate g;
  platform::ManualFrameClock clock;
  EXPECT_FALSE(clock.Tick());  // not started
  ASSERT_TRUE(clock.Start(30, g.Get()));
  for (int i = 0; i < 1000; ++i)
    EXPECT_FALSE(clock.Tick());
  EXPECT_EQ(clock.Waiting(), 0);
  EXPECT_EQ(g.posted.load(), 0);
  g.loading.store(1);
  EXPECT_TRUE(clock.Tick());
  for (int i = 0; i < 10; ++i)
    EXPECT_FALSE(clock.Tick());  // the frame is still waiting
  EXPECT_EQ(clock.Waiting(), 1);
  EXPECT_EQ(clock.BusyCount(), 10u);
  EXPECT_TRUE(clock.TakeFrameEvent());
  EXPECT_FALSE(clock.Tick());  // taken but not yet handled
  g.done.fetch_add(1);
  EXPECT_TRUE(clock.Tick());
  EXPECT_EQ(g.posted.load(), 2);
  clock.Stop();
  EXPECT_FALSE(clock.Tick());
}

TEST(FrameClock, PostThatFailsIsNotCounted) {
  Gate g;
  g.loading.store(1);
  EXPECT_FALSE(platform::FrameTimerTick(g.Get(), [] { return false; }));
  EXPECT_EQ(g.posted.load(), 0);
  int posts = 0;
  EXPECT_TRUE(platform::FrameTimerTick(g.Get(), [&] { return ++posts > 0; }));
  EXPECT_EQ(g.posted.load(), 1);
}

class FrameClockShellTest : public ShellTest {};

TEST_F(FrameClockShellTest, SlowFrameDropsTicksAndGetsOnePostAfterIt) {
  Start();
  ASSERT_TRUE(frameClock_.Running());
  ASSERT_TRUE(frameClock_.Tick());
  ASSERT_TRUE(frameClock_.TakeFrameEvent());
  // A frame of 100 ms: the ticks while it runs post nothing.
  int posted = 0;
  SpySelectServer server;
  SelectServerForm = &server;
  form_->LoginScreenShown = 1;
  server.OnDoor = [&] {
    for (int i = 0; i < 3; ++i) {
      clock_.Advance(30);
      posted += frameClock_.Tick() ? 1 : 0;
    }
    clock_.Advance(10);
  };
  form_->WMFrame();
  EXPECT_EQ(posted, 0);
  EXPECT_EQ(frameClock_.Waiting(), 0);
  EXPECT_TRUE(frameClock_.Tick());
  EXPECT_FALSE(frameClock_.Tick());
  EXPECT_EQ(frameClock_.Waiting(), 1);
  SelectServerForm = nullptr;
}

TEST_F(FrameClockShellTest, FailingFrameStillCountsAsHandled) {
  Start();
  SpySelectServer server;
  SelectServerForm = &server;
  form_->LoginScreenShown = 1;
  server.OnDoor = [] { throw std::runtime_error("frame fails"); };
  ASSERT_TRUE(frameClock_.Tick());
  ASSERT_TRUE(frameClock_.TakeFrameEvent());
  form_->WMFrame();
  EXPECT_EQ(FramesDone.load(), FramesPosted.load());
  EXPECT_TRUE(frameClock_.Tick());
  SelectServerForm = nullptr;
}

TEST_F(FrameClockShellTest, TearDownStopsTheClock) {
  Start();
  Destroy();
  EXPECT_FALSE(frameClock_.Running());
  EXPECT_FALSE(form_->TimerRunning);
  EXPECT_FALSE(frameClock_.Tick());
}

// The SDL timer keeps the same rule on its own thread.
TEST(SdlFrameClock, NeverMoreThanOneFrameEventWaiting) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  ASSERT_TRUE(platform::RegisterUserEvents());
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Gate g;
  g.loading.store(1);
  platform::SdlFrameClock clock;
  ASSERT_TRUE(clock.Start(2, g.Get()));
  auto waitForFrame = [] {
    SDL_Event e;
    platform::UserEvent kind;
    for (int i = 0; i < 200; ++i) {
      if (SDL_WaitEventTimeout(&e, 20) && platform::AsUserEvent(e, kind) &&
          kind == platform::UserEvent::Frame) {
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(waitForFrame());
  // Many ticks pass while the frame is not handled: nothing more is posted.
  SDL_Delay(40);
  EXPECT_EQ(g.posted.load(), 1);
  SDL_PumpEvents();
  EXPECT_FALSE(SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT));
  g.done.fetch_add(1);
  ASSERT_TRUE(waitForFrame());
  clock.Stop();
  const int32_t posted = g.posted.load();
  g.done.store(posted);
  SDL_Delay(20);
  EXPECT_EQ(g.posted.load(), posted);  // no tick after Stop
  EXPECT_GE(clock.BusyCount(), 1u);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
}

}  // namespace
