// The sally window.
#include "features/city/windows/simulate_form.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "features/city/model/struct_manage.h"
#include "features/city/windows/city_window_helpers.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"

// The destructor clears this pointer only while it names the dying window, so destroying another
// instance leaves it alone.
TSimulateForm* SimulateForm = nullptr;

namespace {

constexpr int32_t kSallyTextMs = 1200;

}  // namespace

TSimulateForm::TSimulateForm() {
  ClassTag = "TSimulateForm";
  SetPicture("SimulateForm", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  SallyButton = NewActionButton(this, "Btn_Sally", 34, 66, 67, 25, [this] { SallyClick(); });
  CancelButton = NewActionButton(this, "btn_Cancel_s", 109, 66, 67, 25, [this] { Hide(); });
  CancelButton->CloseSound = true;
  LessButton = NewActionButton(this, "Btn_ArrowL_12", 42, 33, 17, 17, [this] { Decrease(); });
  MoreButton = NewActionButton(this, "Btn_ArrowR_12", 150, 33, 17, 17, [this] { Increase(); });
  CountEditor = NewTextField(this, 100, 29, 45, 24, 0xFFFFFF);
  CountEditor->SetInputFilter(1);
  CountEditor->SetMaxLength(2);
  CountEditor->SetAlignment(2);
  CountEditor->Relayout();
}

TSimulateForm::~TSimulateForm() {
  if (SimulateForm == this) SimulateForm = nullptr;
}

// Only plain digits pass, so a sign, a space or an empty text gives none. The limit of nine
// characters keeps the sum at 999999999 or less, which fits int32_t; "12" runs 1, then 1 * 10 + 2
// = 12.
std::optional<int32_t> TSimulateForm::Count() const {
  const std::string& t = CountEditor->Text;
  if (t.empty() || t.size() > 9) return std::nullopt;
  int32_t v = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

void TSimulateForm::SetCount(int32_t n) {
  CountEditor->SetText(std::to_string(n));
}

void TSimulateForm::Show() {
  SetCount(1);
  TFq_FixedForm::Show();
}

void TSimulateForm::Increase() {
  // Count gives none for an empty text, so the field is filled with 0 first and the press then
  // gives 1.
  if (CountEditor->Text.empty()) SetCount(0);
  const std::optional<int32_t> n = Count();
  if (!n) return;
  // From 5 the test is 6 < 7 and 6 is stored; from 6 it is 7 < 7, so the count stays at 6 and the
  // box appears.
  if (*n + 1 < kMaxCount + 1) {
    SetCount(*n + 1);
    return;
  }
  SetCount(kMaxCount);
  CityTimedBox("Max soldiers is " + std::to_string(kMaxCount), kSallyTextMs);
}

void TSimulateForm::Decrease() {
  if (CountEditor->Text.empty()) SetCount(0);
  const std::optional<int32_t> n = Count();
  if (!n) return;
  // The floor is 1: from 1 the result 0 is not above 0, so 1 is written back.
  SetCount(*n - 1 > 0 ? *n - 1 : 1);
}

void TSimulateForm::SallyClick() {
  const std::optional<int32_t> n = Count();
  // The range is tested again here because Paint corrects the text only when the window is drawn.
  if (!n || *n < 1 || *n > kMaxCount || !StructManage) return;
  // The count goes out as one raw byte: 3 is the byte 3, not the digit '3'.
  StructManage->CityRequest = std::string(1, char(*n));
  if (FConnect) FConnect->Send(92, 38, 0);
}

void TSimulateForm::Paint() {
  try {
    TFq_FixedForm::Paint();
    // A typed 9 turns into 6 without a message, while 0 turns into 1 with one.
    if (CountEditor->Text.empty()) SetCount(1);
    const std::optional<int32_t> n = Count();
    if (!n) return;
    if (*n > kMaxCount) {
      SetCount(kMaxCount);
    } else if (*n <= 0) {
      SetCount(1);
      CityTimedBox("Min soldiers 1 ", kSallyTextMs);
    }
  } catch (const std::exception&) {
    // A paint that fails leaves the window as it was drawn so far.
  }
}

void TSimulateForm::PaintTree(TFq_HInputDevice& Device) {
  if (!CityWindowsWanted()) {
    Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
}

void RegisterWindowClasses_simulateForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSimulateForm",
                      registration::WindowClass<TSimulateForm>("features/city", {&SimulateForm}));
}
