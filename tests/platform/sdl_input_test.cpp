// The desktop's mouse and keys as the main window's messages: their order,
// the shift bits, the key table and typed text in the game's code page.
#include "platform/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::InputTranslator;

// Writes each message as one line of text, so a single vector comparison covers kind, arguments
// and order. The number after "s" is the shift byte in decimal.
struct RecordingSink : platform::WindowInputSink {
  void MouseDown(uint8_t b, uint8_t s, int32_t x, int32_t y) override {
    Add("down " + std::to_string(b) + " s" + std::to_string(s) + " " + Pos(x, y));
  }
  void MouseUp(uint8_t b, uint8_t s, int32_t x, int32_t y) override {
    Add("up " + std::to_string(b) + " s" + std::to_string(s) + " " + Pos(x, y));
  }
  void MouseMove(uint8_t s, int32_t x, int32_t y) override {
    Add("move s" + std::to_string(s) + " " + Pos(x, y));
  }
  void Click() override { Add("click"); }
  void DblClick() override { Add("dblclick"); }
  void Wheel(bool up, uint8_t s, int32_t x, int32_t y) override {
    Add(std::string(up ? "wheelup" : "wheeldown") + " s" + std::to_string(s) + " " + Pos(x, y));
  }
  void KeyDown(uint16_t k, uint8_t s) override {
    Add("keydown " + std::to_string(k) + " s" + std::to_string(s));
  }
  void KeyUp(uint16_t k, uint8_t s) override {
    Add("keyup " + std::to_string(k) + " s" + std::to_string(s));
  }
  // Typed bytes also go to Chars, so text can be compared without the key messages around it.
  void Char(uint8_t c) override {
    Add("char " + std::to_string(c));
    Chars.push_back(char(c));
  }
  void SysChar(uint8_t c) override { Add("syschar " + std::to_string(c)); }

  static std::string Pos(int32_t x, int32_t y) {
    return std::to_string(x) + "," + std::to_string(y);
  }
  void Add(std::string s) { Log.push_back(std::move(s)); }
  std::vector<std::string> Log;
  std::string Chars;
};

using Log = std::vector<std::string>;

TEST(SdlInput, LeftClickIsDownClickUpAfterAMoveThere) {
  RecordingSink sink;
  InputTranslator in(sink, "BIG5");
  // No motion came before, so the press first reports a move to 40,50, still with s0. The left
  // button's bit, 8, is set by the time "down" is sent and cleared again before "up".
  in.ButtonDown(0, 40, 50, 1);
  in.ButtonUp(0, 40, 50);
  EXPECT_EQ(sink.Log, (Log{"move s0 40,50", "down 0 s8 40,50", "click", "up 0 s0 40,50"}));
}

TEST(SdlInput, SecondPressOfADoubleClickIsDblClickThenDownWithTheBitAndNoClick) {
  RecordingSink sink;
  InputTranslator in(sink, "BIG5");
  in.Motion(5, 5);
  in.ButtonDown(0, 5, 5, 1);
  in.ButtonUp(0, 5, 5);
  sink.Log.clear();
  // The last argument is the click count. A count of 2 sends "dblclick" ahead of "down", and 72 is
  // 64 for the double press plus 8 for the left button.
  in.ButtonDown(0, 5, 5, 2);
  in.ButtonUp(0, 5, 5);
  EXPECT_EQ(sink.Log, (Log{"dblclick", "down 0 s72 5,5", "up 0 s0 5,5"}));
  // A third press is a single one again.
  sink.Log.clear();
  in.ButtonDown(0, 5, 5, 3);
  in.ButtonUp(0, 5, 5);
  EXPECT_EQ(sink.Log, (Log{"down 0 s8 5,5", "click", "up 0 s0 5,5"}));
}

TEST(SdlInput, RightAndMiddleButtonsHaveNoClickEvents) {
  RecordingSink sink;
  InputTranslator in(sink, "BIG5");
  in.Motion(1, 2);
  in.ButtonDown(1, 1, 2, 1);
  // The right button's bit is 16 and the middle one's 32, so this press reports 48. Releasing the
  // right button leaves 32, and its later double press gives 64 + 16 = 80 with no "dblclick".
  in.ButtonDown(2, 1, 2, 1);  // middle while right is held
  in.ButtonUp(1, 1, 2);
  in.ButtonUp(2, 1, 2);
  in.ButtonDown(1, 1, 2, 2);
  EXPECT_EQ(sink.Log, (Log{"move s0 1,2", "down 1 s16 1,2", "down 2 s48 1,2", "up 1 s32 1,2",
                           "up 2 s0 1,2", "down 1 s80 1,2"}));
}

TEST(SdlInput, ModifierKeysAndHeldButtonsMakeTheShiftBits) {
  RecordingSink sink;
  InputTranslator in(sink, "BIG5");
  // The bits add up: Shift 1, Ctrl 4 and the left button 8 make 13. Wheel(-2) becomes two separate
  // messages at the last known position, and releasing Ctrl clears its bit before "keyup" is sent,
  // which leaves 1.
  in.KeyDown(platform::kVkShift);
  in.KeyDown(platform::kVkControl);
  in.Motion(3, 4);
  in.ButtonDown(0, 3, 4, 1);
  in.Motion(6, 4);
  in.Wheel(-2);
  in.KeyUp(platform::kVkControl);
  EXPECT_EQ(sink.Log,
            (Log{"keydown 16 s1", "keydown 17 s5", "move s5 3,4", "down 0 s13 3,4", "move s13 6,4",
                 "wheeldown s13 6,4", "wheeldown s13 6,4", "keyup 17 s1"}));
  // The desktop's own report replaces what the keys tracked.
  in.SetModifiers(platform::kAltBit | platform::kLeftBit);
  // Modifiers() holds key bits only: the left button is still held and its bit was passed in as
  // well, yet it does not show. The Shift bit tracked from the key press is gone too.
  EXPECT_EQ(in.Modifiers(), platform::kAltBit);
}

// Left and right modifier keys share one code, so SDLK_RSHIFT gives the plain Shift code 16. A key
// without an entry, such as F13 or Caps Lock, gives 0.
TEST(SdlInput, KeyTableGivesWindowsCodes) {
  const struct {
    int32_t sdl;
    uint16_t vk;
  } cases[] = {
      {SDLK_a, 65},     {SDLK_z, 90},        {SDLK_0, 48},      {SDLK_9, 57},
      {SDLK_F1, 112},   {SDLK_F12, 123},     {SDLK_LEFT, 37},   {SDLK_UP, 38},
      {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},     {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13},
      {SDLK_TAB, 9},    {SDLK_BACKSPACE, 8}, {SDLK_DELETE, 46}, {SDLK_INSERT, 45},
      {SDLK_HOME, 36},  {SDLK_END, 35},      {SDLK_PAGEUP, 33}, {SDLK_PAGEDOWN, 34},
      {SDLK_SPACE, 32}, {SDLK_RSHIFT, 16},   {SDLK_LCTRL, 17},  {SDLK_RALT, 18},
      {SDLK_F13, 0},    {SDLK_CAPSLOCK, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::VirtualKeyOf(c.sdl), c.vk) << c.sdl;
}

TEST(SdlInput, KeyDownTypesControlCharactersBeforeItsKeyUp) {
  RecordingSink sink;
  InputTranslator in(sink, "BIG5");
  // Five keys go in but only four characters come out: a plain letter's key press types nothing,
  // as letters arrive through Text.
  for (uint16_t k : {uint16_t(8), uint16_t(9), uint16_t(13), uint16_t(27), uint16_t('A')}) {
    in.KeyDown(k);
    in.KeyUp(k);
  }
  EXPECT_EQ(sink.Chars, std::string("\x08\x09\x0d\x1b"));
  EXPECT_EQ(sink.Log[0], "keydown 8 s0");
  EXPECT_EQ(sink.Log[1], "char 8");
  EXPECT_EQ(sink.Log[2], "keyup 8 s0");

  // Ctrl+letter types 1..26 and drops the desktop's own text for the key.
  sink.Chars.clear();
  in.KeyDown(platform::kVkControl);
  // Ctrl+letter types the letter's code less 64: 'V' is 86 and gives 22 (0x16), 'A' gives 1 and
  // 'Z' gives 26 (0x1a). The Text("v") that follows must add nothing, or the character would
  // arrive twice.
  in.KeyDown('V');
  in.Text("v");
  in.KeyDown('A');
  in.KeyDown('Z');
  EXPECT_EQ(sink.Chars, std::string("\x16\x01\x1a"));
}

TEST(SdlInput, AltHeldTypesNothing) {
  RecordingSink sink;
  InputTranslator in(sink, "BIG5");
  in.KeyDown(platform::kVkMenu);
  in.KeyDown('P');
  in.Text("p");
  // Alt also holds back the character 13 that Return would otherwise type. Text types again as
  // soon as Alt is up.
  in.KeyDown(platform::kVkReturn);
  EXPECT_TRUE(sink.Chars.empty());
  in.KeyUp(platform::kVkMenu);
  in.Text("p");
  EXPECT_EQ(sink.Chars, "p");
}

// Alt+character is the window's system character, never a typed one; with
// Ctrl as well it is still a system character.
TEST(SdlInput, AltCharactersAreSystemCharacters) {
  RecordingSink sink;
  InputTranslator in(sink, "BIG5");
  in.KeyDown(platform::kVkMenu);
  sink.Log.clear();
  in.Text(" ");
  in.Text("a");
  // Alt's bit is 2 and Ctrl's is 4, hence s6.
  in.KeyDown(platform::kVkControl);
  in.Text("b");
  EXPECT_EQ(sink.Log, (Log{"syschar 32", "syschar 97", "keydown 17 s6", "syschar 98"}));
  EXPECT_TRUE(sink.Chars.empty());
  in.KeyUp(platform::kVkMenu);
  in.Text("c");  // Ctrl alone: nothing typed
  EXPECT_TRUE(sink.Chars.empty());
}

TEST(SdlInput, TypedTextArrivesInTheCodePageOneBytePerCharacter) {
  const struct {
    const char* codePage;
    const char* utf8;
    std::string bytes;
  } cases[] = {
      {"BIG5", "a\xe4\xb8\xad", std::string("a\xa4\xa4")},  // a, 中
      {"GB2312", "\xe4\xb8\xad", std::string("\xd6\xd0")},  // 中
      {"BIG5", "\xf0\x9f\x98\x80x", std::string("x")},      // no counterpart: dropped
      {"BIG5", "\xff\xfe", std::string()},                  // not UTF-8
  };
  for (const auto& c : cases) {
    RecordingSink sink;
    // The code page is given to the constructor, so each case has its own translator.
    InputTranslator in(sink, c.codePage);
    in.Text(c.utf8);
    EXPECT_EQ(sink.Chars, c.bytes) << c.codePage << " " << c.utf8;
    // One Char message is sent per byte, so the two-byte 中 makes two. The log size also shows that
    // a dropped character leaves no message of any kind.
    EXPECT_EQ(sink.Log.size(), c.bytes.size());
  }
}

TEST(SdlInput, HeldKeysAreTrackedForPolling) {
  RecordingSink sink;
  InputTranslator in(sink, "BIG5");
  EXPECT_FALSE(in.AnyKeyDown());
  in.KeyDown(37);
  in.KeyDown(38);
  EXPECT_TRUE(in.IsKeyDown(37));
  EXPECT_TRUE(in.IsKeyDown(38));
  in.KeyUp(37);
  EXPECT_FALSE(in.IsKeyDown(37));
  // 300 lies above the one-byte range of Windows key codes; the answer must simply be false.
  EXPECT_FALSE(in.IsKeyDown(300));
  in.KeyUp(38);
  EXPECT_FALSE(in.AnyKeyDown());
}

TEST(SdlInput, TranslatesSdlEvents) {
  RecordingSink sink;
  InputTranslator in(sink, "BIG5");
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_v;
  // No key press for Ctrl is sent: the shift state comes from the event's own mod field.
  // KMOD_LCTRL gives s4 and turns V into character 86 - 64 = 22, and KMOD_NONE on the release
  // brings back s0.
  e.key.keysym.mod = KMOD_LCTRL;
  EXPECT_TRUE(in.Translate(e));
  e.type = SDL_KEYUP;
  e.key.keysym.mod = KMOD_NONE;
  EXPECT_TRUE(in.Translate(e));
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = 1;
  // The flipped direction reverses the sign, so y = 1 arrives as "wheeldown". Its position is 0,0
  // because no motion has been seen yet.
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_TRUE(in.Translate(w));
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  SDL_strlcpy(t.text.text, "q", sizeof t.text.text);
  EXPECT_TRUE(in.Translate(t));
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  // The result tells whether the event was an input event the translator took; a window event is
  // refused and logs nothing.
  EXPECT_FALSE(in.Translate(other));
  EXPECT_EQ(sink.Log,
            (Log{"keydown 86 s4", "char 22", "keyup 86 s0", "wheeldown s0 0,0", "char 113"}));
}

}  // namespace
