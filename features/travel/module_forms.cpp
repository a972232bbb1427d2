/*
 * Implements the developer module bar and the calculator it opens, and registers them together
 * with the NPC list and the global map. A bar button takes its look from a layout table and its
 * action from a list at the same index. The calculator keeps its arithmetic in TComputeState,
 * apart from the widgets: a key press changes the state, then its Entry text is copied to the
 * display. The dissolve button sends a guild request whose body comes from the builder added in
 * RegisterModuleMessages.
 */
#include "features/travel/module_forms.h"

#include <string_view>

#include "actors/map_npc.h"
#include "data/attribute_codes.h"
#include "data/lookups.h"
#include "data/map_rules.h"
#include "features/travel/gps_form.h"
#include "features/travel/module_bar_links.h"
#include "features/travel/new_gps_form.h"
#include "features/travel/stage_aux_forms.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"

TMq_TestForm1* ModuleBar = nullptr;

TModuleBarLinks& ModuleBarLinks() {
  static TModuleBarLinks links;
  return links;
}
TMq_Compute* ComputeForm = nullptr;
TSendtoNpcForm* SendtoNpcForm = nullptr;
TGlobaForm* GlobaForm = nullptr;

namespace module_bar_detail {

// Colours hold red in the low byte and blue in the high one, so kRed is 0x0000FF and not 0xFF0000.
constexpr uint32_t kWhite = 0xFFFFFF, kGreen = 0x00FF00, kRed = 0x0000FF;
constexpr uint8_t kGuildMajor = 43, kDissolveMinor = 3;
// The mouse mode whose next click on a player invites that player's guild.
constexpr uint8_t kAllianceInvite = 21;
constexpr int32_t kTransferLevel = 120, kRefusalMs = 1'500;

struct TBarButton {
  const char* Caption;
  int32_t X, Y;
  uint32_t Colour;
};

// In TMq_TestForm1::TButton order.
constexpr TBarButton kBarButtons[TMq_TestForm1::kButtons] = {
    {"Computer", 20, 40, kWhite},
    {"Teleport", 85, 40, kWhite},
    {"FNpcMK", 20, 80, kWhite},
    {"GPS", 20, 120, kWhite},
    {"Globe", 85, 80, kWhite},
    {"\xBC\xD0\xB0\x4F"
     "Npc",
     85, 120, kWhite},
    {"EventUse", 20, 155, kGreen},
    {"Clear", 20, 185, kRed},
    {"Transfer", 85, 155, kGreen},
    {"Allied", 145, 40, kWhite},
    {"Dissolve", 145, 80, kWhite},
    {"Alliance", 145, 120, kWhite},
    {"Gps", 145, 155, kWhite},
};

TFq_Button* TextButton(TFq_GrBasic* parent, const char* caption, int32_t x, int32_t y, int32_t w,
                       int32_t h, uint32_t colour) {
  auto* b = new TFq_Button(parent);
  b->SetPicture("btn_module_1", x, y, w, h, true, 0, 0, w, h);
  b->Color = colour;
  b->SetCaption(caption);
  return b;
}

void ShowWindow(TFq_Component* w) {
  if (w) w->Show();
}

// The class is looked up at each click, so a window made after the bar is still found; one that
// does not exist is ignored.
void ShowClass(std::string_view cls) {
  ShowWindow(WindowOfClass(cls));
}

// The request carries nothing beyond its major and minor numbers, so the builder's first two
// arguments stay unused.
void SendDissolve(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(kGuildMajor, kDissolveMinor);
  out.add(body);
}

}  // namespace module_bar_detail

// --- Module bar ------------------------------------------------------------------------

TMq_TestForm1::TMq_TestForm1() {
  namespace d = module_bar_detail;
  ClassTag = "TMq_TestForm1";
  SetPicture("form_module_1", 230, 30, 220, 220, false, 0, 0, 0, 0);
  // The button is placed from Width, so it has to be made after SetPicture has been given the
  // form's size.
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", Width - 50, 25, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };
  // Wraps an action so that the right is checked at the click, not when the bar is built. The
  // captures are by value because the button keeps the callback long after the constructor has
  // returned.
  const auto window = [](uint8_t right, auto show) {
    return [right, show] {
      if (Allows(right)) show();
    };
  };
  // The order must follow TButton, since the loop below pairs entry i with row i of kBarButtons.
  // Index 5, kMarkNpc, for instance, takes the row at 85, 120 and asks for kRight, where the other
  // wrapped entries ask for kWindowRight. An entry left out would give the last button an empty
  // function.
  const std::function<void()> actions[kButtons] = {
      window(kWindowRight, [] { d::ShowWindow(ComputeForm); }),
      window(kWindowRight, [] { d::ShowClass("TMq_TransmiForm"); }),
      window(kWindowRight, [] { d::ShowClass("TFNPC_MakeForm"); }),
      window(kWindowRight, [] { d::ShowWindow(GPSForm); }),
      window(kWindowRight, [] { d::ShowWindow(GlobaForm); }),
      window(kRight, [] { d::ShowWindow(SendtoNpcForm); }),
      [this] { ToggleEventUse(); },
      [] {},
      [this] { Transfer(); },
      [] { MouseMode = d::kAllianceInvite; },
      [] {
        if (FConnect) FConnect->Send(d::kGuildMajor, d::kDissolveMinor, 0);
      },
      [] { links::Call(ModuleBarLinks().ShowAllianceInfo); },
      [] { d::ShowWindow(NewGpsForm); },
  };
  for (size_t i = 0; i < Buttons.size(); ++i) {
    const d::TBarButton& layout = d::kBarButtons[i];
    Buttons[i] = d::TextButton(this, layout.Caption, layout.X, layout.Y, 56, 20, layout.Colour);
    Buttons[i]->OnLeftUp = actions[i];
  }
  Visible = false;
}

TMq_TestForm1::~TMq_TestForm1() {
  // The global is cleared only if it still points to this window, so destroying an old bar cannot
  // wipe the pointer to a newer one.
  if (ModuleBar == this) ModuleBar = nullptr;
}

bool TMq_TestForm1::Allows(uint8_t Type) {
  // Without a local player there is no account to ask about, and everything is refused.
  return LocalPlayer && AccountAllows(int32_t(LocalPlayer->CharId), Type);
}

void TMq_TestForm1::Show() {
  if (Allows(kRight)) TFq_Form::Show();
}

// The stage test panel sends developer requests: the right is asked again
// here, whatever opened the bar.
void TMq_TestForm1::ToggleEventUse() {
  if (!StageTestPanel || !Allows(kRight)) return;
  if (StageTestPanel->Visible)
    StageTestPanel->Hide();
  else
    StageTestPanel->Show();
}

void TMq_TestForm1::Transfer() {
  namespace d = module_bar_detail;
  if (!LocalPlayer) return;
  // The job is tested before the level, so a player whose job already matches reads "Applied" even
  // below level 120. For the others, level 119 is refused and level 120 opens the job change.
  if (IsValue7To10(LocalPlayer->GetAttribute(attr::kJob)))
    return ShowTimedMessage("Applied", d::kRefusalMs);
  if (LocalPlayer->GetAttribute(attr::kEffectiveLevel) < d::kTransferLevel)
    return ShowTimedMessage("Have to be LV120", d::kRefusalMs);
  LocalPlayer->OpenJobChange(0);
}

// --- Keypad ------------------------------------------------------------------------------

namespace module_bar_detail {

int32_t Wrap(int64_t v) {
  // Going through unsigned types keeps the low 32 bits: 2147483647 + 1 becomes -2147483648.
  return int32_t(uint32_t(uint64_t(v)));
}

// The value of a digit string, wrapping past 32 bits as the arithmetic does.
int32_t EntryValue(std::string_view text) {
  // The sum is unsigned because signed overflow would be undefined. "4294967297" is 2 to the power
  // 32 plus 1 and yields 1.
  uint32_t v = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') v = v * 10u + uint32_t(c - '0');
  return int32_t(v);
}

}  // namespace module_bar_detail

void TComputeState::PressDigit(uint8_t Digit) {
  const char c = char('0' + Digit % 10);
  // While Typing is false, Entry shows a result or the initial 0, and the first digit replaces it.
  // After 12 and +, pressing 3 and 4 gives "3" and then "34".
  if (Typing) {
    Entry += c;
  } else {
    Entry = std::string(1, c);
    Typing = true;
  }
  Operand = module_bar_detail::EntryValue(Entry);
}

// Folds Operand into Accumulator with the operator pressed earlier, so a chain runs left to right
// without precedence. For 2 + 3 * 4 =, the + stores 2, the * computes 2 + 3 = 5, and the =
// computes 5 * 4 = 20.
void TComputeState::ApplyOperator() {
  namespace d = module_bar_detail;
  if (AccumulatorSet) {
    // In 64 bits no product of two 32-bit values overflows, and neither does -2147483648 / -1,
    // which would be undefined in 32 bits.
    const int64_t a = Accumulator, b = Operand;
    switch (Operator) {
      case 0:
        Accumulator = d::Wrap(a + b);
        break;
      case 1:
        Accumulator = d::Wrap(a - b);
        break;
      case 2:
        Accumulator = d::Wrap(a * b);
        break;
      default:
        // Nothing divides by 0: the accumulator stays and is shown.
        if (b != 0) Accumulator = d::Wrap(a / b);
        break;
    }
  } else {
    Accumulator = Operand;
    AccumulatorSet = true;
  }
  Operand = 0;
  Entry = std::to_string(Accumulator);
  Typing = false;
}

void TComputeState::PressOperator(uint8_t Op) {
  // The pending operation must be finished before Operator is overwritten, or it would run with
  // the new operator. The mask keeps the code within 0 to 3.
  ApplyOperator();
  Operator = uint8_t(Op & 3);
}

void TComputeState::PressEquals() {
  ApplyOperator();
  // The result becomes the operand of the next calculation: with AccumulatorSet false, the next
  // operator loads it as its left side. After 20, pressing + 1 = gives 21, and a second = just
  // shows 20 again.
  Operand = Accumulator;
  Accumulator = 0;
  AccumulatorSet = false;
}

void TComputeState::PressClear() {
  Accumulator = 0;
  Operand = 0;
  Typing = false;
  // Operator may keep its old value, because it is not read until an accumulator has been loaded
  // again.
  AccumulatorSet = false;
  Entry = "0";
}

TMq_Compute::TMq_Compute() {
  namespace d = module_bar_detail;
  ClassTag = "TMq_Compute";
  SetPicture("form_module_1", 230, 260, 300, 300, false, 0, 0, 0, 0);
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", Width - 50, 25, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };
  Display = new TFq_Editor(this);
  Display->SetPicture("editorBG", 25, 40, 200, 20, true, 0, 0, 200, 20);
  Display->SetColor(d::kWhite);
  Display->SetText("0");
  static constexpr const char* kCaptions[4][4] = {
      {"1", "2", "3", "+"}, {"4", "5", "6", "-"}, {"7", "8", "9", "*"}, {"C", "0", "=", "/"}};
  static constexpr int32_t kRows[4] = {70, 115, 160, 205}, kColumns[4] = {25, 80, 140, 195};
  size_t k = 0;
  for (size_t r = 0; r < 4; ++r)
    for (size_t c = 0; c < 4; ++c) {
      const std::string caption = kCaptions[r][c];
      TFq_Button* b =
          d::TextButton(this, kCaptions[r][c], kColumns[c], kRows[r], 30, 30, d::kWhite);
      const char ch = caption[0];
      if (ch >= '0' && ch <= '9') {
        b->OnLeftUp = [this, ch] { PressDigit(uint8_t(ch - '0')); };
      } else if (ch == 'C') {
        b->OnLeftUp = [this] { PressClear(); };
      } else if (ch == '=') {
        b->OnLeftUp = [this] { PressEquals(); };
      } else {
        // The position in this string is the operator code that ApplyOperator switches on, so "-"
        // gives 1. Reordering the characters would change what the keys compute.
        const uint8_t op = uint8_t(std::string_view("+-*/").find(ch));
        b->OnLeftUp = [this, op] { PressOperator(op); };
      }
      // Keys are stored row by row as laid out, so "1" is at index 0 and "0" at 13. Key() finds
      // them by caption instead.
      Keys[k++] = b;
    }
  Visible = false;
}

TMq_Compute::~TMq_Compute() {
  if (ComputeForm == this) ComputeForm = nullptr;
}

TFq_Button* TMq_Compute::Key(const std::string& Caption) const {
  for (TFq_Button* b : Keys)
    if (b && b->Caption == Caption) return b;
  return nullptr;
}

void TMq_Compute::ShowEntry() {
  Display->SetText(State.Entry);
}

void TMq_Compute::PressDigit(uint8_t Digit) {
  State.PressDigit(Digit);
  ShowEntry();
}

void TMq_Compute::PressOperator(uint8_t Op) {
  State.PressOperator(Op);
  ShowEntry();
}

void TMq_Compute::PressEquals() {
  State.PressEquals();
  ShowEntry();
}

void TMq_Compute::PressClear() {
  State.PressClear();
  ShowEntry();
}

void RegisterWindowClasses_module(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TMq_TestForm1", WindowClass<TMq_TestForm1>("features/travel", {&ModuleBar}));
  Factories.AddWindow("TMq_Compute", WindowClass<TMq_Compute>("features/travel", {&ComputeForm}));
  Factories.AddWindow("TGlobaForm", WindowClass<TGlobaForm>("features/travel", {&GlobaForm}));
  Factories.AddWindow("TSendtoNpcForm",
                      WindowClass<TSendtoNpcForm>("features/travel", {&SendtoNpcForm}));
}

void RegisterModuleMessages(net::Dispatcher&, net::Composer& Builders) {
  namespace d = module_bar_detail;
  // The dissolve button sends with the same two constants, which keeps the request and its builder
  // matched. The dispatcher is unused because the bar handles no incoming message here.
  Builders.on(d::kGuildMajor, d::kDissolveMinor, d::SendDissolve, "features/travel module bar");
}
