#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

// Turns the desktop's mouse and keyboard into the window messages the main
// window handles, in the order a Windows window gets them: down, click, up
// and, for the second press of a double click, double click, down (with the
// double bit), up; key down, its character(s), key up. Typed text arrives as
// UTF-8 and leaves in the game's code page, one byte per character message.
namespace platform {

// Shift-state bits as the handlers take them.
enum : uint8_t {
  kShiftBit = 1,
  kAltBit = 2,
  kCtrlBit = 4,
  kLeftBit = 8,
  kRightBit = 16,
  kMiddleBit = 32,
  kDoubleBit = 64,
};

// Windows virtual-key codes the translation itself needs.
enum : uint16_t {
  kVkBack = 8,
  kVkTab = 9,
  kVkReturn = 13,
  kVkShift = 16,
  kVkControl = 17,
  kVkMenu = 18,  // Alt
  kVkEscape = 27,
};

// The receiver of the translated messages (the main window).
class WindowInputSink {
 public:
  virtual ~WindowInputSink() = default;
  // Button 0 left, 1 right, 2 middle.
  virtual void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) = 0;
  virtual void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) = 0;
  virtual void MouseMove(uint8_t shift, int32_t x, int32_t y) = 0;
  virtual void Click() = 0;
  virtual void DblClick() = 0;
  virtual void Wheel(bool up, uint8_t shift, int32_t x, int32_t y) = 0;
  virtual void KeyDown(uint16_t key, uint8_t shift) = 0;
  virtual void KeyUp(uint16_t key, uint8_t shift) = 0;
  virtual void Char(uint8_t byte) = 0;
  // A character typed with Alt held: its own message, which the window
  // takes so that nothing (a menu, a beep, a typed character) follows.
  virtual void SysChar(uint8_t) {}
};

// The virtual-key code of an SDL keycode; 0 for keys the game has no code for.
uint16_t VirtualKeyOf(int32_t sdlKeycode);

// The control character a key down types (as the system's translation of
// key messages does): Backspace 8, Tab 9, Enter 13, Esc 27, Ctrl+letter
// 1..26; 0 for none. Nothing is typed while Alt is held.
uint8_t ControlCharOf(uint16_t key, uint8_t shift);

// The code page typed text is converted to: "GB2312" on Simplified Chinese
// systems, else "BIG5".
const char* TypingCodePage();

// Keeps the state between events: held buttons and modifier keys, the last
// mouse position, and which keys are down (for the arrow-key walking).
class InputTranslator {
 public:
  explicit InputTranslator(WindowInputSink& sink, const char* codePage = TypingCodePage());

  // Clicks: 1 for a single press, 2 for the second press of a double click
  // (higher counts alternate like Windows: odd single, even double).
  void ButtonDown(uint8_t button, int32_t x, int32_t y, int32_t clicks);
  void ButtonUp(uint8_t button, int32_t x, int32_t y);
  void Motion(int32_t x, int32_t y);
  // Positive turns up, negative down; at the last mouse position.
  void Wheel(int32_t turns);
  void KeyDown(uint16_t key);
  void KeyUp(uint16_t key);
  // UTF-8 text: converted and delivered one byte per character message;
  // with Alt held each byte is a system character instead, and with Ctrl
  // held it is dropped (Ctrl types control characters).
  void Text(std::string_view utf8);
  // The modifier bits as the desktop reports them (Shift, Alt, Ctrl),
  // replacing what the key events tracked.
  void SetModifiers(uint8_t bits);

  // One SDL event; false when it is not an input event.
  bool Translate(const SDL_Event& e);

  // A frame has been drawn: the interface found what lies under the pointer
  // there. From the first call on, a button or wheel event away from that
  // place is held, after the pointer has moved there, together with every
  // event behind it, and delivered after the next frame, so that it lands on
  // what is under the pointer at that moment and the order is kept.
  void FrameDrawn();

  uint8_t Modifiers() const { return mods_; }
  uint8_t Buttons() const { return buttons_; }
  bool IsKeyDown(uint16_t key) const { return key < keys_.size() && keys_[key]; }
  bool AnyKeyDown() const;
  int32_t X() const { return x_; }
  int32_t Y() const { return y_; }

 private:
  void FollowMouse(int32_t x, int32_t y);
  // Holds the event when earlier ones wait or, for a pointer event, when the
  // last frame looked elsewhere; true when held.
  bool Hold(std::function<void()> event, bool pointer, int32_t x, int32_t y);

  WindowInputSink& sink_;
  const char* codePage_;
  uint8_t mods_ = 0;
  uint8_t buttons_ = 0;
  int32_t x_ = 0;
  int32_t y_ = 0;
  bool placed_ = false;            // a position has been seen
  bool leftClickPending_ = false;  // the left press may still end in a click
  std::array<bool, 256> keys_{};
  bool framed_ = false;  // FrameDrawn has been called
  int32_t frameX_ = 0;   // where the last frame looked
  int32_t frameY_ = 0;
  bool framePlaced_ = false;
  std::vector<std::function<void()>> held_;
};

// The translator of the main window, when one is installed: the arrow-key
// walking reads the held keys through it.
void SetMainInput(InputTranslator* translator);
InputTranslator* MainInput();

}  // namespace platform
