/*
 * Checks the two paths through a second window. Pictures go from a display's back surface through
 * Flip to the window, which stretches them where the sizes differ. Events go from the window's
 * input translator, or from SDL's queue, to the handlers set on that window. An in-memory window
 * lets the tests read back frames and present counts, and one test opens a window through SDL
 * itself.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display.h"
#include "platform/secondary_window.h"

namespace {

using platform::SecondaryDisplay;
using platform::VirtualSecondaryWindow;
using platform::WindowBounds;

// Records what the window hands its owner.
struct Recorder : platform::WindowInputSink {
  std::vector<std::string> Seen;
  void MouseDown(uint8_t b, uint8_t s, int32_t x, int32_t y) override {
    Seen.push_back("down" + std::to_string(b) + ":" + std::to_string(s) + "@" + std::to_string(x) +
                   "," + std::to_string(y));
  }
  void MouseUp(uint8_t b, uint8_t, int32_t, int32_t) override {
    Seen.push_back("up" + std::to_string(b));
  }
  void MouseMove(uint8_t, int32_t, int32_t) override { Seen.push_back("move"); }
  void Click() override { Seen.push_back("click"); }
  void DblClick() override { Seen.push_back("dbl"); }
  void Wheel(bool, uint8_t, int32_t, int32_t) override { Seen.push_back("wheel"); }
  void KeyDown(uint16_t k, uint8_t s) override {
    Seen.push_back("key" + std::to_string(k) + ":" + std::to_string(s));
  }
  // Key releases are dropped, so letting go of Ctrl leaves no entry in Seen.
  void KeyUp(uint16_t, uint8_t) override {}
  void Char(uint8_t c) override { Seen.push_back("char" + std::to_string(c)); }
};

// Pixels count 1, 2, 3 and so on, row by row, so a value tells which source pixel it came from and
// 0 can only mean a pixel that was not written. This holds up to 65535 pixels, after which the
// 16-bit values wrap.
std::vector<uint16_t> Ramp(int32_t w, int32_t h) {
  std::vector<uint16_t> v(size_t(w) * size_t(h));
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = uint16_t(i + 1);
  return v;
}

}  // namespace

TEST(PresentRgb565, CopiesRowsWhenSizesAgreeAndStretchesOtherwise) {
  // A 3x2 picture with a pitch of 4 pixels (the fourth column is never read).
  const std::vector<uint16_t> src = {1, 2, 3, 99, 4, 5, 6, 99};
  std::vector<uint16_t> same(6, 0);
  // The pitch is in bytes: 8 is four 16-bit pixels, so the copy steps over the 99 at the end of
  // each row. The target is packed, with no padding.
  platform::PresentRgb565(src.data(), 3, 2, 8, same.data(), 3, 2);
  EXPECT_EQ(same, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));

  std::vector<uint16_t> twice(24, 0);
  platform::PresentRgb565(src.data(), 3, 2, 8, twice.data(), 6, 4);
  EXPECT_EQ(twice, (std::vector<uint16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3,
                                          4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6}));
  std::vector<uint16_t> half(1, 0);
  // The source is sampled at the centre of the target pixel: half of 3 columns is column 1 and
  // half of 2 rows is row 1, which holds 5. Sampling at the corner would give 1.
  platform::PresentRgb565(src.data(), 3, 2, 8, half.data(), 1, 1);
  EXPECT_EQ(half[0], 5);

  // Sizes that cannot be copied leave the target as it was.
  std::vector<uint16_t> untouched(4, 7);
  // The refused cases are a zero width, a negative height, and a pitch of 4 bytes where a row of
  // three pixels needs 6.
  for (auto [w, h, pitch] : {std::tuple{0, 2, 8}, std::tuple{3, -1, 8}, std::tuple{3, 2, 4}})
    platform::PresentRgb565(src.data(), w, h, pitch, untouched.data(), 2, 2);
  EXPECT_EQ(untouched, (std::vector<uint16_t>(4, 7)));
}

TEST(VirtualSecondaryWindow, KeepsTheLastPictureAtItsOwnSize) {
  VirtualSecondaryWindow window;
  window.SetBounds({10, 20, 4, 2});
  SecondaryDisplay display(window, 4, 2);
  platform::SurfaceLock lock;
  ASSERT_TRUE(display.LockBackSurface(lock));
  const std::vector<uint16_t> ramp = Ramp(4, 2);
  // Rows are placed by the surface's own pitch, which need not equal the 8 bytes that four pixels
  // take.
  for (int32_t y = 0; y < 2; ++y)
    std::memcpy(lock.Bits + y * lock.Pitch, ramp.data() + 4 * y, 8);
  display.Flip();
  EXPECT_EQ(window.LastFrame(), ramp);

  // The window grew: the same picture stretched over it.
  window.SetBounds({10, 20, 8, 2});
  // Nothing is drawn again, so the back surface must still hold the picture after the first Flip.
  // The display stays 4x2 while the window is 8x2, so each pixel is doubled sideways only.
  display.Flip();
  EXPECT_EQ(window.FrameWidth(), 8);
  EXPECT_EQ(window.LastFrame(),
            (std::vector<uint16_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
  EXPECT_EQ(window.Presents(), 2);
}

TEST(VirtualSecondaryWindow, DrawingAreaNeverPassesTheFrameBuffer) {
  // A window manager that ignores the maximum size makes a huge window; the
  // display over it stays within 1024 x 768, and so does what is presented.
  VirtualSecondaryWindow window;
  window.SetMaxSize(792, 666);
  // With false as the last argument the limit from SetMaxSize is not applied, so the width of 3000
  // stands.
  window.UserResize(3000, 2000, false);
  EXPECT_EQ(window.Bounds().Width, 3000);
  SecondaryDisplay display(window, 3000 - 8, 2000 - 34);
  EXPECT_EQ(display.Width(), platform::kSecondaryMaxWidth);
  EXPECT_EQ(display.Height(), platform::kSecondaryMaxHeight);
  // Each side is limited by itself: 5000 becomes 1024 while 100 stays.
  display.Resize(5000, 100);
  EXPECT_EQ(display.Width(), 1024);
  EXPECT_EQ(display.Height(), 100);
  display.Flip();
  EXPECT_EQ(window.Presents(), 1);

  // Limits it honours.
  window.SetMinSize(202, 186);
  // SetBounds does apply the limits: 10 is raised to the minimum 202 and 10000 is cut to the
  // maximum 666.
  window.SetBounds({0, 0, 10, 10000});
  EXPECT_EQ(window.Bounds().Width, 202);
  EXPECT_EQ(window.Bounds().Height, 666);
}

TEST(VirtualSecondaryWindow, EventsReachTheOwnersHandlers) {
  VirtualSecondaryWindow window;
  Recorder input;
  int closes = 0;
  int resizes = 0;
  int restores = 0;
  std::vector<bool> focus;
  platform::SecondaryWindowHandlers h;
  h.Input = &input;
  h.Close = [&] { ++closes; };
  h.Resized = [&] { ++resizes; };
  h.Restore = [&] { ++restores; };
  h.ActiveChanged = [&](bool a) { focus.push_back(a); };
  window.SetHandlers(h);

  window.Input().ButtonDown(0, 5, 6, 1);
  window.Input().ButtonUp(0, 5, 6);
  window.Input().ButtonDown(0, 5, 6, 2);
  window.Input().KeyDown(platform::kVkControl);
  // Ctrl+3 gives only the key message, 51 with bit 4; unlike Ctrl with a letter, it types no
  // character.
  window.Input().KeyDown('3');
  EXPECT_EQ(input.Seen, (std::vector<std::string>{"move", "down0:8@5,6", "click", "up0", "dbl",
                                                  "down0:72@5,6", "key17:4", "key51:4"}));
  input.Seen.clear();
  // Ctrl has to be up before the text, because text is dropped while it is held.
  window.Input().KeyUp(platform::kVkControl);
  window.Input().Text("\xE4\xB8\xAD");  // U+4E2D in Big5: A4 A4
  EXPECT_EQ(input.Seen, (std::vector<std::string>{"char164", "char164"}));

  // Only a change of state is reported, so the second SetActive(true) adds nothing to focus.
  window.SetActive(true);
  window.SetActive(true);
  window.SetActive(false);
  window.UserResize(300, 300);
  window.UserClose();
  window.LoseSurfaces();
  EXPECT_EQ(focus, (std::vector<bool>{true, false}));
  EXPECT_EQ(std::tuple(closes, resizes, restores), std::tuple(1, 1, 1));
}

// A real second window under SDL's dummy driver: its events go to it, and
// its close box does not end the program.
TEST(SdlSecondaryWindow, TakesItsOwnEventsOutOfTheQueue) {
  // The last argument 0 keeps a driver already chosen in the environment. The variable must be set
  // before SDL's video part starts, as it is read then.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto window = platform::CreateSdlSecondaryWindow("Chat", 120, 90);
  if (!window) GTEST_SKIP() << "SDL cannot open a window here";
  EXPECT_FALSE(window->Visible());
  window->Show();
  EXPECT_TRUE(window->Visible());
  const std::vector<uint16_t> picture = Ramp(120, 90);
  window->Present(picture.data(), 120, 90, 240);
  // The buffer holds only 120 pixels per row, so reading 2000 columns would run past its end.
  window->Present(picture.data(), 2000, 90, 240);  // wider than allowed: not read

  Recorder input;
  int closes = 0;
  platform::SecondaryWindowHandlers h;
  h.Input = &input;
  h.Close = [&] { ++closes; };
  window->SetHandlers(h);
  int mainSeen = 0;
  // The sink is a plain function pointer, so the lambda captures nothing and reaches the counter
  // through the void pointer.
  platform::SetSdlEventSink([](const SDL_Event&, void* n) { ++*static_cast<int*>(n); }, &mainSeen);
  // This first pump clears out events caused by creating and showing the window. The counter and
  // the log are reset after it, so that only the two events pushed below count.
  EXPECT_TRUE(platform::PumpSdlEvents());
  mainSeen = 0;
  input.Seen.clear();

  uint32_t id = 0;
  // The SDL id is needed to address events to this window, so it is looked up by title. SDL uses 0
  // for "no window", which makes it fit as the not-found value.
  for (uint32_t i = 1; i < 64 && id == 0; ++i) {
    SDL_Window* w = SDL_GetWindowFromID(i);
    if (w && std::string(SDL_GetWindowTitle(w)) == "Chat") id = i;
  }
  ASSERT_NE(id, 0u);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = id;
  key.key.keysym.sym = SDLK_DELETE;
  SDL_PushEvent(&key);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = id;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  EXPECT_TRUE(platform::PumpSdlEvents());
  // mainSeen is a local variable, so the sink must not outlive it.
  platform::SetSdlEventSink(nullptr, nullptr);
  EXPECT_EQ(input.Seen, (std::vector<std::string>{"key46:0"}));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(mainSeen, 0);
}
