/*
 * Two calculators that get their results in different ways, and a small digit dialog. The first
 * keeps two doubles and an operator code, sends them to the server as 78/1 or 78/2, and shows the
 * number once RevResult receives it, so a key press and its result are separate steps. Its fields
 * are the request: the composer callback reads them through RequestFields, so they have to be set
 * before Send. The second computes at once in 32-bit whole numbers, strictly from left to right.
 * The functions at the end connect the forms to the composer, the dispatcher and the window
 * registry.
 */
#include "tools/calculator_forms.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/message_box.h"

TBq_ComputerForm1* Bq_ComputerForm1 = nullptr;
TYb_CalForm* Yb_CalForm = nullptr;
TGy_MiniGameDebugForm* Gy_MiniGameDebugForm = nullptr;

namespace {

constexpr const char* kCalculatorOwner = "calculator";

TFq_Button* CalcKey(TFq_GrBasic* parent, const std::string& caption, int32_t x, int32_t y,
                    int32_t w, int32_t h, TFq_GrBasic::Hook action,
                    const char* picture = "btn_module_1") {
  auto* b = new TFq_Button(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, 56, 20);
  b->SetCaption(caption);
  b->OnLeftUp = std::move(action);
  return b;
}

TFq_Editor* CalcDisplay(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w) {
  auto* e = new TFq_Editor(parent);
  e->SetPicture("editorBG", x, y, w, 20, true, 0, 0, 50, 20);
  e->SetColor(0xFFFFFF);
  // Input comes from the keys; read-only keeps typed text out of a display that TYb_CalForm parses
  // back.
  e->ReadOnly = true;
  e->SetText("0");
  return e;
}

// For a width of 260 the button starts at 237 and is 17 wide, which leaves 6 pixels on the right,
// as at the top. A click hides the form and leaves its calculation state as it is.
void CalcClose(TFq_Form* form, int32_t width) {
  auto* close = new TFq_FixedButton(form);
  close->SetPicture("Btn_Close_s_1", width - 23, 6, 17, 17, true, 0, 0, 17, 17);
  close->CloseSound = true;
  close->OnLeftUp = [form] { form->Hide(); };
}

// An entry begun from " " keeps that space, as in " 7", so it is cut off before showing or
// parsing. Text of spaces alone gives an empty string.
std::string CalcTrimmed(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// The entry's value: a decimal number, or nothing.
std::optional<double> CalcNumberOf(const std::string& text) {
  const std::string t = CalcTrimmed(text);
  if (t.empty() || t == ".") return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // strtod stops at the first character it can't use, so the whole text must be consumed: "5."
  // gives 5, "1.2.3" gives nothing.
  if (end != t.c_str() + t.size()) return std::nullopt;
  return v;
}

// A number as the display writes it: fifteen significant digits at most.
std::string CalcNumberText(double v) {
  char text[32];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3. The longest form, such as
  // -1.23456789012345e-308, has 22 characters and fits the buffer.
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

// A whole number in 32 bits, or nothing.
std::optional<int32_t> CalcWholeNumber(const std::string& text) {
  // Parsed in 64 bits and then narrowed: "2147483648" parses but fails the range test. from_chars
  // accepts a leading "-", but no "+" and no spaces.
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return int32_t(v);
}

}  // namespace

// --- The server's calculator ------------------------------------------------------------

TBq_ComputerForm1::TBq_ComputerForm1() {
  ClassTag = "TBq_ComputerForm1";
  SetPicture("form_module_1", 270, 125, 260, 350, true, 0, 0, 223, 223);
  SetBorders(75, 90, 53, 80);
  CalcClose(this, 260);
  Display = CalcDisplay(this, 30, 40, 200);
  // Key r, c of the grid sits at x0 + c * step, y0 + (r + 1) * step, below the row of special
  // keys: "6" (r 1, c 2) is at 136, 176.
  const int32_t x0 = 40, y0 = 80, step = 48;
  Keys.push_back(CalcKey(this, "Parking", x0, y0, 30, 30, [] {
    if (FConnect) FConnect->Send(23, 94, 0);
  }));
  Keys.push_back(CalcKey(this, "Text", x0 + step, y0, 30, 30, [] {
    // Looked up at the click, so a board that doesn't exist at that moment is skipped.
    if (TFq_Component* board = WindowOfClass("TNoticeBoardForm")) board->Show();
  }));
  Keys.push_back(CalcKey(this, "C", x0 + 2 * step, y0, 30, 30, [this] { Clear(); }));
  const char* rows[4] = {"789/", "456*", "123-", "0.=+"};
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c) {
      const char k = rows[r][c];
      TFq_GrBasic::Hook action;
      if (k >= '0' && k <= '9') action = [this, k] { Digit(k); };
      if (k == '.') action = [this] { Point(); };
      if (k == '=') action = [this] { Equals(); };
      if (k == '+') action = [this] { OperatorKey(1); };
      if (k == '-') action = [this] { OperatorKey(2); };
      if (k == '/') action = [this] { OperatorKey(3); };
      if (k == '*') action = [this] { OperatorKey(4); };
      TFq_Button* b = CalcKey(this, std::string(1, k), x0 + c * step, y0 + (r + 1) * step, 30, 30,
                              std::move(action));
      // Point, Clear and OperatorKey use PointKey without a null test, so the grid must keep its
      // "." key.
      if (k == '.') PointKey = b;
      Keys.push_back(b);
    }
  Visible = false;
}

void TBq_ComputerForm1::ShowEntry(const std::string& Text) {
  Display->SetText(CalcTrimmed(Text));
}

void TBq_ComputerForm1::Digit(char D) {
  EntryText = EntryText == "0" ? std::string(1, D) : EntryText + D;
  // A nonzero LastResult means "=" came before this digit: a new calculation starts and the old
  // result is dropped. After an operator key it is 0, and the result stays as the left operand.
  if (LastResult != 0) {
    Accumulator = 0;
    LastResult = 0;
  }
  ShowEntry(EntryText);
}

void TBq_ComputerForm1::Point() {
  EntryText = EntryText == " " ? "0." : EntryText + ".";
  // One point per entry: the key stays off until Clear or an operator key that runs to its end
  // turns it on again.
  PointKey->Enabled = false;
  ShowEntry(EntryText);
}

void TBq_ComputerForm1::Clear() {
  CurrentOperator = PendingOperator = 0;
  Accumulator = Operand = 0;
  // " " and not "0", so that HasEntry reports no number until a key is pressed.
  EntryText = " ";
  ShowEntry(CalcNumberText(Accumulator));
  PointKey->Enabled = true;
}

// The first number moves to Accumulator without a request. A later operator key sends the step
// before it: in 8 + 2 * 3, "*" sends 8, 2 and code 1 for "+", then waits as the pending operator
// for the 3.
void TBq_ComputerForm1::OperatorKey(uint32_t K) {
  LastResult = 0;
  CurrentOperator = K;
  if (Accumulator != 0 || PendingOperator != 0) {
    // After "=" no operator is pending but the result is still in Accumulator, so this key
    // continues from it.
    if (PendingOperator == 0) PendingOperator = K;
    if (HasEntry()) {
      const std::optional<double> entry = CalcNumberOf(EntryText);
      if (!entry) return;
      if (K == 3 && *entry == 0) {
        Operand = 0;
        platform::ShowMessage("Can't divide 0");
        return;
      }
      Operand = *entry;
      // Minor 2 sends CurrentOperator, which is already K; minor 1 sends PendingOperator, the
      // earlier key. PendingOperator therefore changes after Send, or the request would carry the
      // new operator.
      if (PendingOperator == K) {
        if (FConnect) FConnect->Send(78, 2, 0);
      } else {
        if (FConnect) FConnect->Send(78, 1, 0);
        PendingOperator = K;
      }
      EntryText = " ";
    } else {
      // Two operator keys in a row: the later one replaces the earlier, and nothing is sent.
      PendingOperator = K;
      if (K == 2 || K == 4 || (K == 3 && Operand != 0)) ShowEntry(CalcNumberText(Accumulator));
    }
  } else if (K == 2 && !CalcNumberOf(EntryText)) {
    // A number after "-" is subtracted from 0.
    EntryText = " ";
    PendingOperator = K;
  } else {
    const std::optional<double> entry = CalcNumberOf(EntryText);
    if (!entry) return;
    Accumulator = *entry;
    EntryText = " ";
    PendingOperator = K;
  }
  PointKey->Enabled = true;
}

void TBq_ComputerForm1::Equals() {
  if (HasEntry()) {
    const std::optional<double> entry = CalcNumberOf(EntryText);
    if (!entry) return;
    Operand = *entry;
  }
  // Minor 2 carries the last operator pressed. The request reads its operands from the fields, so
  // the resets below have to follow Send.
  if (Accumulator != 0 && FConnect) FConnect->Send(78, 2, 0);
  // This is the left operand of the finished step, used as a mark for Digit; RevResult doesn't
  // update it.
  LastResult = Accumulator;
  CurrentOperator = PendingOperator = 0;
  Operand = 0;
  EntryText = " ";
}

void TBq_ComputerForm1::RevResult(std::string_view Payload) {
  // Tested first because the reply's kind is read from byte 0.
  if (Payload.empty()) return;
  if (uint8_t(Payload[0]) == 2) {
    platform::ShowMessage("Can't divide 0");
    return;
  }
  if (uint8_t(Payload[0]) != 1) return;
  net::Reader r(Payload);
  const double result = r.f64();
  ShowEntry(CalcNumberText(result));
  // The result becomes the next left operand: after 8 + 2 * the reply 10 is stored here, and 3 =
  // then sends 10, 3 and code 4.
  Accumulator = result;
  Operand = 0;
  EntryText = " ";
}

// The minor isn't written as a field; it picks which operator goes out. The first byte, the major,
// is cut off here and put back by the composer callback.
std::string TBq_ComputerForm1::RequestFields(uint8_t Minor) const {
  net::Body b(78);
  b.f64(Accumulator).f64(Operand).u32(Minor == 1 ? PendingOperator : CurrentOperator);
  return b.str().substr(1);
}

// --- The local calculator -------------------------------------------------------------------

TYb_CalForm::TYb_CalForm() {
  ClassTag = "TYb_CalForm";
  SetPicture("form_module_1", 250, 150, 300, 300, true, 0, 0, 223, 223);
  SetBorders(75, 90, 53, 80);
  CalcClose(this, 300);
  Display = CalcDisplay(this, 40, 45, 220);
  const char* rows[4] = {"123+", "456-", "789*", "C0=/"};
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c) {
      const char k = rows[r][c];
      TFq_GrBasic::Hook action;
      if (k >= '0' && k <= '9')
        action = [this, k] { Digit(k); };
      else if (k == 'C')
        action = [this] { Clear(); };
      else
        action = [this, k] { OperatorKey(k); };
      // "5" (r 1, c 1) lands at 106, 138. The actions capture k by value because they run long
      // after the loop.
      Keys.push_back(
          CalcKey(this, std::string(1, k), 50 + c * 56, 90 + r * 48, 40, 30, std::move(action)));
    }
  Visible = false;
}

void TYb_CalForm::Digit(char D) {
  std::string text = Replace ? std::string() : Display->Text;
  Replace = false;
  text += D;
  Display->SetText(text);
  // A leading zero isn't kept: "0" stays on show and the next digit replaces it, so 0 then 7 reads
  // "7". Text too large for 32 bits isn't equal to 0 and stays.
  if (CalcWholeNumber(text) == 0) {
    Display->SetText("0");
    Replace = true;
  }
  DigitTyped = true;
}

// Each press finishes the step before it: 6 + 3 * 2 = shows 6, then 9, then 18. Without a new
// digit nothing is computed; the operator is just replaced, or continues from the last result.
void TYb_CalForm::OperatorKey(char O) {
  ++Count;
  const std::optional<int32_t> shown = CalcWholeNumber(Display->Text);
  if (!shown) return;
  Current = *shown;
  // First operator of a chain: the typed number is the result so far.
  if (Count < 2 && DigitTyped) Result = Current;
  if (Count > 1 && DigitTyped) {
    // Checked: a result past 32 bits (INT_MIN / -1 too) leaves everything
    // as it was.
    int32_t r = Current;
    bool overflow = false;
    if (Pending == "+") overflow = __builtin_add_overflow(Previous, Current, &r);
    if (Pending == "-") overflow = __builtin_sub_overflow(Previous, Current, &r);
    if (Pending == "*") overflow = __builtin_mul_overflow(Previous, Current, &r);
    if (Pending == "/") {
      // INT_MIN / -1 is undefined in C++, so it is caught before dividing. Division by 0 gives 0,
      // and other quotients are cut toward zero: -7 / 2 is -3.
      overflow = Previous == std::numeric_limits<int32_t>::min() && Current == -1;
      r = Current == 0 || overflow ? 0 : Previous / Current;
    }
    if (overflow) return;
    Result = r;
    // This press also opens the next step, so it counts as the first of the chain.
    Count = 1;
  }
  Pending = std::string(1, O);
  Previous = Result;
  Replace = true;
  Display->SetText(std::to_string(Result));
  DigitTyped = false;
  // Result survives "=", so a following operator continues from it, while a typed digit starts a
  // new chain.
  if (O == '=') {
    Pending.clear();
    Count = 0;
    Previous = 0;
  }
}

void TYb_CalForm::Clear() {
  Count = Result = Previous = 0;
  Display->SetText("0");
  // The next digit replaces the "0" instead of being appended to it.
  Replace = true;
}

// --- The mini-game dialog ---------------------------------------------------------------------

TGy_MiniGameDebugForm::TGy_MiniGameDebugForm() {
  ClassTag = "TGy_MiniGameDebugForm";
  // The right edge is taken from ScreenWidth once, at construction.
  SetPicture("Form_Module_1", ScreenWidth - 223, 200, 223, 150, true, 0, 0, 223, 150);
  NumberEdit = new TFq_Editor(this);
  NumberEdit->SetPicture("Panel27", 30, 40, 110, 22, true, 0, 0, 110, 22);
  NumberEdit->SetColor(0xFFFFFF);
  NumberEdit->InputFilter = 1;
  NumberEdit->SetText("0");
  OkButton = CalcKey(this, "OK", 150, 40, 56, 20, nullptr, "btn_Module_1");
  auto* hidden = CalcKey(this, "", 150, 80, 56, 20, nullptr, "btn_Module_1");
  hidden->Visible = false;
  Visible = false;
}

// --- Registration -------------------------------------------------------------------------------

void RegisterCalculatorMessages(net::Dispatcher& handlers, net::Composer& builders) {
  for (const uint8_t minor : {uint8_t(1), uint8_t(2)}) {
    builders.on(
        78, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          if (Bq_ComputerForm1)
            out.add(std::string(1, char(78)) + Bq_ComputerForm1->RequestFields(minor));
        },
        kCalculatorOwner);
    // Both replies go to one method, which tells them apart by the payload's first byte. The form
    // is looked up per message, so one that arrives without a form is dropped.
    handlers.on(
        78, minor,
        [](std::string_view payload) {
          if (Bq_ComputerForm1) Bq_ComputerForm1->RevResult(payload);
        },
        kCalculatorOwner);
  }
}

void RegisterWindowClasses_calculators(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TBq_ComputerForm1",
                      registration::WindowClass<TBq_ComputerForm1>("tools", {&Bq_ComputerForm1}));
  Factories.AddWindow("TYb_CalForm",
                      registration::WindowClass<TYb_CalForm>("tools", {&Yb_CalForm}));
  Factories.AddWindow("TGy_MiniGameDebugForm", registration::WindowClass<TGy_MiniGameDebugForm>(
                                                   "tools", {&Gy_MiniGameDebugForm}));
}
