/*
 * Turns SDL events into calls on a WindowInputSink while tracking modifiers, buttons, keys and the
 * pointer. Translate decodes an event and passes it to the matching method, which first offers
 * itself to Hold; if held, it is queued as a closure and changes no key or button state yet.
 * FrameDrawn records where the pointer was and runs the queue through the same methods, so an
 * event can be held again. State is updated before the sink is called, so a press reports its own
 * bit and a release no longer does.
 */
#include "platform/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/clipboard.h"
#include "platform/locale.h"

namespace platform {
namespace {

InputTranslator* mainInput = nullptr;

// Keys other than the three modifiers give 0, which leaves mods_ unchanged when set or cleared.
constexpr uint8_t kVkBitOf(uint16_t key) {
  return key == kVkShift ? kShiftBit : key == kVkControl ? kCtrlBit : key == kVkMenu ? kAltBit : 0;
}

uint8_t ButtonBit(uint8_t button) {
  return button == 0 ? kLeftBit : button == 1 ? kRightBit : button == 2 ? kMiddleBit : 0;
}

uint8_t ModifierBits(uint16_t sdlMod) {
  uint8_t bits = 0;
  if (sdlMod & KMOD_SHIFT) bits |= kShiftBit;
  if (sdlMod & KMOD_ALT) bits |= kAltBit;
  if (sdlMod & KMOD_CTRL) bits |= kCtrlBit;
  return bits;
}

// A wheel event of a fast spin carries several notches; more than this
// is treated as this many.
constexpr int32_t kMaxWheelTurns = 10;

}  // namespace

uint16_t VirtualKeyOf(int32_t k) {
  // SDL letter keycodes are lower-case ASCII while virtual keys use upper case, so SDLK_c (99)
  // becomes 67.
  if (k >= SDLK_a && k <= SDLK_z) return uint16_t('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return uint16_t('0' + (k - SDLK_0));
  // F5 gives 112 + 4 = 116; keys past F12 fall through to 0, which KeyDown and KeyUp ignore.
  if (k >= SDLK_F1 && k <= SDLK_F12) return uint16_t(112 + (k - SDLK_F1));
  switch (k) {
    case SDLK_LEFT:
      return 37;
    case SDLK_UP:
      return 38;
    case SDLK_RIGHT:
      return 39;
    case SDLK_DOWN:
      return 40;
    case SDLK_ESCAPE:
      return kVkEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kVkReturn;
    case SDLK_TAB:
      return kVkTab;
    case SDLK_BACKSPACE:
      return kVkBack;
    case SDLK_DELETE:
      return 46;
    case SDLK_INSERT:
      return 45;
    case SDLK_HOME:
      return 36;
    case SDLK_END:
      return 35;
    case SDLK_PAGEUP:
      return 33;
    case SDLK_PAGEDOWN:
      return 34;
    case SDLK_SPACE:
      return 32;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kVkShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return kVkControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return kVkMenu;
    default:
      return 0;
  }
}

uint8_t ControlCharOf(uint16_t key, uint8_t shift) {
  if (shift & kAltBit) return 0;
  const bool ctrl = (shift & kCtrlBit) != 0;
  switch (key) {
    case kVkBack:
      return ctrl ? 127 : 8;
    case kVkTab:
      return ctrl ? 0 : 9;
    case kVkReturn:
      return ctrl ? 10 : 13;
    case kVkEscape:
      return 27;
    default:
      break;
  }
  // Ctrl+C gives 67 - 65 + 1 = 3.
  if (ctrl && key >= 'A' && key <= 'Z') return uint8_t(key - 'A' + 1);
  return 0;
}

const char* TypingCodePage() {
  // Simplified Chinese locales (zh_CN 0804, zh_SG 1004) type GB2312.
  const uint32_t id = ThreadLocale();
  // The low ten bits are the primary language and the bits above them the sublanguage: 0x0804
  // splits into 4 and 2, whereas 0x0404 has sublanguage 1 and gets BIG5.
  return (id & 0x3FF) == 0x04 && ((id >> 10) == 2 || (id >> 10) == 4) ? "GB2312" : "BIG5";
}

InputTranslator::InputTranslator(WindowInputSink& sink, const char* codePage)
    : sink_(sink), codePage_(codePage) {}

// Before the first FrameDrawn nothing is held. Afterwards, with the last frame at (10,10), a press
// at (50,50) sends the move at once and queues the press; the next frame looks at (50,50), so the
// replayed press goes through.
bool InputTranslator::Hold(std::function<void()> event, bool pointer, int32_t x, int32_t y) {
  if (!framed_) return false;
  // A frame drawn before any position was seen matches no place, so the first pointer event after
  // it waits.
  const bool elsewhere = pointer && (!framePlaced_ || x != frameX_ || y != frameY_);
  if (held_.empty() && !elsewhere) return false;
  // This must run while held_ is still empty: Motion calls Hold itself and would otherwise be
  // queued behind the press.
  if (elsewhere && held_.empty()) FollowMouse(x, y);
  held_.push_back(std::move(event));
  return true;
}

void InputTranslator::FrameDrawn() {
  // The frame's position is recorded before the replay, because the replayed events compare
  // themselves with it.
  framed_ = true;
  frameX_ = x_;
  frameY_ = y_;
  framePlaced_ = placed_;
  // An event may be held again behind a later move; the rest then waits
  // behind it.
  std::vector<std::function<void()>> due = std::move(held_);
  // A moved-from vector has no guaranteed content, and the loop below relies on held_ starting
  // empty.
  held_.clear();
  for (std::function<void()>& event : due) {
    if (!held_.empty()) {
      held_.push_back(std::move(event));
    } else {
      event();
    }
  }
}

void InputTranslator::ButtonDown(uint8_t button, int32_t x, int32_t y, int32_t clicks) {
  const uint8_t bit = ButtonBit(button);
  if (bit == 0) return;
  if (Hold([=, this] { ButtonDown(button, x, y, clicks); }, true, x, y)) return;
  FollowMouse(x, y);
  buttons_ |= bit;
  // Counts 2 and 4 are double, 1 and 3 single.
  const bool dbl = clicks >= 2 && clicks % 2 == 0;
  // Only the left button has a double-click event; the others get the bit.
  if (dbl && button == 0) sink_.DblClick();
  // A plain left press without modifiers reports 8, a double one 8 + 64 = 72.
  sink_.MouseDown(button, uint8_t(mods_ | buttons_ | (dbl ? kDoubleBit : 0)), x, y);
  // The second press of a double click already sent DblClick, so its release must not send Click
  // as well.
  if (button == 0) leftClickPending_ = !dbl;
}

void InputTranslator::ButtonUp(uint8_t button, int32_t x, int32_t y) {
  const uint8_t bit = ButtonBit(button);
  if (bit == 0) return;
  if (Hold([=, this] { ButtonUp(button, x, y); }, true, x, y)) return;
  FollowMouse(x, y);
  buttons_ &= uint8_t(~bit);
  // Click goes out before MouseUp, and only when a single left press was delivered earlier.
  if (button == 0 && leftClickPending_) {
    leftClickPending_ = false;
    sink_.Click();
  }
  sink_.MouseUp(button, uint8_t(mods_ | buttons_), x, y);
}

// A press or release somewhere else is preceded by a move there, as the
// system does, so the router's mouse position follows the mouse.
void InputTranslator::FollowMouse(int32_t x, int32_t y) {
  // The placed_ test makes a first event at (0,0) send a move too, although x_ and y_ already hold
  // zeros.
  if (!placed_ || x != x_ || y != y_) Motion(x, y);
}

void InputTranslator::Motion(int32_t x, int32_t y) {
  if (Hold([=, this] { Motion(x, y); }, false, x, y)) return;
  placed_ = true;
  x_ = x;
  y_ = y;
  sink_.MouseMove(uint8_t(mods_ | buttons_), x, y);
}

void InputTranslator::Wheel(int32_t turns) {
  if (Hold([=, this] { Wheel(turns); }, true, x_, y_)) return;
  // Turns of -25 give ten downward calls, and 0 gives none.
  const int32_t n = std::min(std::abs(turns), kMaxWheelTurns);
  for (int32_t i = 0; i < n; ++i)
    sink_.Wheel(turns > 0, uint8_t(mods_ | buttons_), x_, y_);
}

void InputTranslator::KeyDown(uint16_t key) {
  // The range check guards the index into keys_, which has 256 entries.
  if (key == 0 || key >= keys_.size()) return;
  if (Hold([=, this] { KeyDown(key); }, false, 0, 0)) return;
  keys_[key] = true;
  // This comes before both sink calls, so pressing Shift already reports kShiftBit and
  // ControlCharOf sees the current modifiers.
  mods_ |= kVkBitOf(key);
  sink_.KeyDown(key, mods_);
  const uint8_t c = ControlCharOf(key, mods_);
  if (c != 0) sink_.Char(c);
}

void InputTranslator::KeyUp(uint16_t key) {
  if (key == 0 || key >= keys_.size()) return;
  if (Hold([=, this] { KeyUp(key); }, false, 0, 0)) return;
  keys_[key] = false;
  mods_ &= uint8_t(~kVkBitOf(key));
  sink_.KeyUp(key, mods_);
}

void InputTranslator::Text(std::string_view utf8) {
  // The closure owns a copy of the text, since the view may point into an SDL event that is gone
  // by the next frame.
  if (Hold([this, text = std::string(utf8)] { Text(text); }, false, 0, 0)) return;
  // With Ctrl and Alt both down the text is kept and goes out as system characters.
  if ((mods_ & kCtrlBit) && !(mods_ & kAltBit)) return;
  const bool alt = (mods_ & kAltBit) != 0;
  // A character that takes two bytes in the code page arrives as two messages, lead byte first.
  for (const char c : Utf8ToCodePage(std::string(utf8), codePage_)) {
    if (alt) {
      sink_.SysChar(uint8_t(c));
    } else {
      sink_.Char(uint8_t(c));
    }
  }
}

void InputTranslator::SetModifiers(uint8_t bits) {
  // The mask keeps button bits out of mods_; those live in buttons_ and are joined on each call.
  mods_ = bits & (kShiftBit | kAltBit | kCtrlBit);
}

bool InputTranslator::AnyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](bool down) { return down; });
}

bool InputTranslator::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      Motion(e.motion.x, e.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint8_t b = e.button.button;
      const uint8_t button = b == SDL_BUTTON_LEFT     ? 0
                             : b == SDL_BUTTON_RIGHT  ? 1
                             : b == SDL_BUTTON_MIDDLE ? 2
                                                      : 255;
      // Other buttons count as handled input but deliver nothing.
      if (button == 255) return true;
      // SDL button events carry no modifier state, so it is asked for here; key events bring their
      // own.
      SetModifiers(ModifierBits(uint16_t(SDL_GetModState())));
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        ButtonDown(button, e.button.x, e.button.y, e.button.clicks);
      } else {
        ButtonUp(button, e.button.x, e.button.y);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      int32_t y = e.wheel.y;
      // A flipped wheel reports reversed values, and negating them restores positive as up.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      Wheel(y);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SetModifiers(ModifierBits(e.key.keysym.mod));
      const uint16_t key = VirtualKeyOf(e.key.keysym.sym);
      if (e.type == SDL_KEYDOWN) {
        KeyDown(key);
      } else {
        KeyUp(key);
      }
      return true;
    }
    case SDL_TEXTINPUT:
      Text(e.text.text);
      return true;
    default:
      return false;
  }
}

void SetMainInput(InputTranslator* translator) {
  // Only the pointer is stored, so the translator must stay alive until another one or nullptr is
  // set.
  mainInput = translator;
}

InputTranslator* MainInput() {
  return mainInput;
}

}  // namespace platform
