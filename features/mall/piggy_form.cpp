// The piggy bank and the purse: the client checks the amounts and sends the
// request; the server moves the silver and tells the new balance (the piggy
// bank by 23/240, the purse through its bag item).
#include "features/mall/piggy_form.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

TPiggyForm* PiggyForm = nullptr;
TPurseForm* PurseForm = nullptr;

namespace {
namespace piggy_form {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kAmountDigits = 6;
constexpr int32_t kSilverPerStack = 50;
constexpr int32_t kBagSlots = 50;

// The read-only fields start without text and are filled by Paint. Only the editable ones get the
// digit limit and a starting "0".
TFq_Editor* NewAmountField(TFq_GrBasic* parent, int32_t x, int32_t y, bool readOnly) {
  TFq_Editor* e = NewTextField(parent, x, y, 60, 20, kWhite);
  e->SetAlignment(2);
  e->SetInputFilter(1);
  e->ReadOnly = readOnly;
  if (!readOnly) {
    e->SetMaxLength(kAmountDigits);
    e->SetText("0");
  }
  return e;
}

TFq_ScrollButton* NewAmountBar(TFq_GrBasic* parent, int32_t x) {
  auto* bar = new TFq_ScrollButton(parent);
  bar->SetPicture("rail_w4", x, 154, 96, 4, true, 0, 0, 96, 4);
  bar->SetVertical(false);
  bar->SetThumbPicture("bar_w3", 0, 0, 8, 16);
  // A thumb of one position in thousands would be too thin to see or grip.
  bar->SetThumbMargins(4, 2);
  bar->SetRange(1, 1);
  return bar;
}

TFq_FixedButton* NewButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                           int32_t w, int32_t h, TFq_GrBasic::Hook click) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(click);
  return b;
}

// The number an editor holds; text that is no number counts as 0.
int32_t ValueOf(const TFq_Editor* e) {
  if (!e) return 0;
  int64_t v = 0;
  const char* first = e->Text.data();
  // Reading stops at the first character that is no digit, so "12a" gives 12. With no leading
  // number, or one too long for 64 bits, v stays 0; a value between the 32-bit and 64-bit ranges
  // is clamped below.
  std::from_chars(first, first + e->Text.size(), v);
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// Paint calls this each time, so text that already matches is left alone.
void SetValue(TFq_Editor* e, int64_t v) {
  const std::string text = std::to_string(v);
  if (e->Text != text) e->SetText(text);
}

// A bar of positions 0..most; a balance at the top of the 32-bit range keeps
// its last position.
void SetBarMost(TFq_ScrollButton* bar, int32_t most) {
  // Positions start at 0, so a balance of 300 needs a total of 301. The sum is made in 64 bits so
  // that the largest balance does not overflow before it is cut.
  bar->SetTotal(int32_t(std::min<int64_t>(int64_t(most) + 1, std::numeric_limits<int32_t>::max())));
}

// While the thumb is dragged the editor follows the bar; otherwise the
// amount is cut to its most and the bar follows the editor.
void KeepAmount(TFq_Editor* amount, TFq_ScrollButton* bar, int32_t most) {
  if (bar->Dragging) {
    SetValue(amount, bar->Position);
    return;
  }
  // For example, 500 typed with a most of 120 becomes 120 in the editor, and the bar moves to 120.
  int32_t v = ValueOf(amount);
  if (v > most) {
    v = most;
    SetValue(amount, v);
  }
  bar->SetPosition(v);
}

void Step(TFq_Editor* amount, TFq_ScrollButton* bar, bool up) {
  // The last position is the total less one page. It is raised to 0 if negative, since std::clamp
  // needs its upper bound no lower than its lower one.
  const int32_t last = bar->Total - bar->PageSize;
  const int32_t v = std::clamp(bar->Position + (up ? 1 : -1), 0, std::max(last, 0));
  bar->SetPosition(v);
  SetValue(amount, v);
}

void Say(const char* text, int32_t ms = TSilverStoreForm::kMessageMs) {
  ShowTimedMessage(text, ms);
}

void DrawIcon(int32_t index, int32_t x, int32_t y) {
  // An index of -1, from a missing item table, draws nothing.
  if (PicDB && index >= 0) PicDB->Draw(index, x, y, true, 0);
}

int32_t IconOf(uint16_t item) {
  return ItemTable ? ItemTable->GetPictureIndex(item) : -1;
}

}  // namespace piggy_form
}  // namespace

// Counts single silver and the items worth 50 together: 20 singles and 3 fifties make 170.
int32_t CarriedSilver() {
  if (!LocalPlayer) return 0;
  return LocalPlayer->CountItems(kSilverItem) +
         piggy_form::kSilverPerStack * LocalPlayer->CountItems(kSilverOf50Item);
}

int32_t SlotsForSilver(int32_t Amount) {
  using piggy_form::kSilverPerStack;
  if (Amount <= 0) return 0;
  // Fifties are packed 50 to a slot, rounded up, and any remainder takes one slot of singles. For
  // 2620 that is 52 fifties in 2 slots plus 20 singles in 1, so 3. Room in stacks already in the
  // bag is not counted.
  const int32_t fifties = Amount / kSilverPerStack;
  return (Amount % kSilverPerStack != 0 ? 1 : 0) +
         (fifties + kSilverPerStack - 1) / kSilverPerStack;
}

// --- What both windows share ------------------------------------------------------

TSilverStoreForm::TSilverStoreForm(const char* Picture) {
  using namespace piggy_form;
  SetPicture(Picture, (int32_t(ScreenWidth) - kWidth) / 2, (int32_t(ScreenHeight) - kHeight) / 2,
             kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  NewButton(this, "Btn_Close_S_1", 337, 23, 17, 17, [this] { Hide(); });
  NewButton(this, "Btn_Close_1", 138, 187, 88, 25, [this] { Hide(); });
  StoredDisplay = NewAmountField(this, 106, 89, true);
  CarriedDisplay = NewAmountField(this, 266, 89, true);
  TakeAmount = NewAmountField(this, 105, 121, false);
  DepositAmount = NewAmountField(this, 265, 121, false);
  NewButton(this, "btn_Dec_1", 41, 145, 13, 23, [this] { StepTake(false); });
  NewButton(this, "btn_Add_1", 154, 145, 13, 23, [this] { StepTake(true); });
  NewButton(this, "btn_Dec_1", 203, 145, 13, 23, [this] { StepDeposit(false); });
  NewButton(this, "btn_Add_1", 316, 145, 13, 23, [this] { StepDeposit(true); });
  TakeBar = NewAmountBar(this, 56);
  DepositBar = NewAmountBar(this, 218);
  DepositButton = NewButton(this, "btn_ToBank", 165, 115, 32, 19, [this] { DepositClick(); });
  DepositButton->SetHint("Deposit ");
  TakeButton = NewButton(this, "btn_ToPlayer", 165, 133, 32, 19, [this] { TakeClick(); });
  TakeButton->SetHint("Pick up");
  // Looked up once, here, so the item table should be loaded before the window is made; without it
  // the icon is -1 and is not drawn.
  SilverIcon = IconOf(kSilverItem);
  Visible = false;
}

int32_t TSilverStoreForm::TakeValue() const {
  return piggy_form::ValueOf(TakeAmount);
}

int32_t TSilverStoreForm::DepositValue() const {
  return piggy_form::ValueOf(DepositAmount);
}

void TSilverStoreForm::StepTake(bool Up) {
  piggy_form::Step(TakeAmount, TakeBar, Up);
}

void TSilverStoreForm::StepDeposit(bool Up) {
  piggy_form::Step(DepositAmount, DepositBar, Up);
}

// Only the texts are reset; the bars follow at the next paint through KeepAmount.
void TSilverStoreForm::ResetAmounts() {
  TakeAmount->SetText("0");
  DepositAmount->SetText("0");
}

// Six bytes: action, slot, then the amount with its low byte first, so 300 ends in 2C 01 00 00.
// The braced list keeps zero bytes, which building from a C string would cut off.
std::string TSilverStoreForm::AmountRequest(uint8_t Action, uint8_t Slot, int32_t Amount) {
  const auto a = uint32_t(Amount);
  return {char(Action),        char(Slot),           char(a & 0xFF),
          char(a >> 8 & 0xFF), char(a >> 16 & 0xFF), char(a >> 24 & 0xFF)};
}

// Silver and balance are read afresh on each paint, so the window follows the server's changes
// without being told. The bar totals must be set before KeepAmount, which places the thumb within
// them. Balance is the derived window's own, which lets one Paint serve both.
void TSilverStoreForm::Paint() {
  using namespace piggy_form;
  TFq_FixedForm::Paint();
  const int32_t carried = CarriedSilver();
  const int32_t balance = Balance();
  SetBarMost(DepositBar, carried);
  SetBarMost(TakeBar, balance);
  SetValue(CarriedDisplay, carried);
  SetValue(StoredDisplay, balance);
  // An emptied editor gets its "0" back at the next paint.
  if (TakeAmount->Text.empty()) TakeAmount->SetText("0");
  if (DepositAmount->Text.empty()) DepositAmount->SetText("0");
  KeepAmount(TakeAmount, TakeBar, balance);
  KeepAmount(DepositAmount, DepositBar, carried);
  const TPoint at = AbsolutePos();
  DrawIcon(BankIcon, at.X + BankIconX, at.Y + 80);
  DrawIcon(SilverIcon, at.X + 195, at.Y + 80);
}

// --- The piggy bank ---------------------------------------------------------------

TPiggyForm::TPiggyForm() : TSilverStoreForm("Form_Piggy") {
  ClassTag = "TPiggyForm";
  BankIcon = piggy_form::IconOf(kPiggyBankItem);
}

TPiggyForm::~TPiggyForm() {
  if (PiggyForm == this) PiggyForm = nullptr;
}

// Both values are stored before Show: it picks the picture and icon by Kind, and the later
// requests carry Index.
void TPiggyForm::OpenForBank(uint8_t Kind, uint8_t Index) {
  BankKind = Kind;
  FurnitureIndex = Index;
  Show();
}

void TPiggyForm::Show() {
  using namespace piggy_form;
  TFq_FixedForm::Show();
  ResetAmounts();
  // One window serves several banks, so its look is chosen at each opening; a kind other than 1 or
  // 2 gets the purse's picture and icon.
  const char* picture = BankKind == 1 ? "Form_Piggy" : BankKind == 2 ? "Form_Tiger" : "Form_Purse";
  const uint16_t item = BankKind == 1   ? kPiggyBankItem
                        : BankKind == 2 ? kTigerBankItem
                                        : kPurseItem;
  SetPicture(picture, (int32_t(ScreenWidth) - kWidth) / 2, (int32_t(ScreenHeight) - kHeight) / 2,
             kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  BankIcon = IconOf(item);
}

int32_t TPiggyForm::Balance() const {
  return LocalPlayer ? LocalPlayer->PiggyBalance : 0;
}

void TPiggyForm::DepositClick() {
  using namespace piggy_form;
  const int32_t amount = DepositValue();
  if (CarriedSilver() < amount) return Say("Insufficient Silver");
  // Added in 64 bits, since the amount and the balance together could pass the 32-bit range.
  if (int64_t(amount) + Balance() > kMaxBalance) return Say("Can't store more than 40K silver");
  if (amount <= 0) return Say("Amount cant be zero");
  // RequestText has to be in place before Send. The balance is not touched here; it changes when
  // RevBalance brings the new one.
  RequestText = AmountRequest(1, FurnitureIndex, amount);
  if (FConnect) FConnect->Send(23, 133, 0);
}

void TPiggyForm::TakeClick() {
  using namespace piggy_form;
  const int32_t amount = TakeValue();
  if (amount <= 0) return Say("Amount can't be zero");
  // Silver taken out needs bag slots: 120 is two fifties and 20 singles, so 2 slots. Without
  // ThingManage the free count is 0 and every amount is refused.
  const int32_t free = ThingManage ? ThingManage->CountFreeSlots() : 0;
  if (free < SlotsForSilver(amount)) return Say("Not enough space", 1000);
  RequestText = AmountRequest(2, FurnitureIndex, amount);
  if (FConnect) FConnect->Send(23, 133, 0);
}

void TPiggyForm::RevBalance(std::string_view Payload) {
  net::Reader in(Payload);
  // A short body is no balance: the one shown stays.
  in.need(5);
  in.skip(1);
  // The skipped byte and this four-byte number are the five bytes asked for above. The value goes
  // to the player, where Balance reads it at the next paint.
  const int32_t balance = in.i32();
  if (LocalPlayer) LocalPlayer->PiggyBalance = balance;
}

// --- The purse ----------------------------------------------------------------------

TPurseForm::TPurseForm() : TSilverStoreForm("Form_Purse") {
  ClassTag = "TPurseForm";
  BankIcon = piggy_form::IconOf(kPurseItem);
  BankIconX = 30;
}

TPurseForm::~TPurseForm() {
  if (PurseForm == this) PurseForm = nullptr;
}

// The slot is stored first because Balance and both requests depend on it.
void TPurseForm::OpenForSlot(uint8_t Slot) {
  PurseSlot = Slot;
  Show();
}

void TPurseForm::Show() {
  TFq_FixedForm::Show();
  ResetAmounts();
  // Sets the purse level with the top of the equipment window, if there is one.
  if (EquipForm) Top = EquipForm->Top;
  Raised = false;
}

// The purse's silver is the Content of its bag item, read anew each time. A slot outside 1 to 50
// counts as an empty purse, which also keeps the index in range.
int32_t TPurseForm::Balance() const {
  if (!LocalPlayer || PurseSlot < 1 || PurseSlot > piggy_form::kBagSlots) return 0;
  return LocalPlayer->Inventory[PurseSlot].Content;
}

void TPurseForm::DepositClick() {
  using namespace piggy_form;
  const int32_t amount = DepositValue();
  if (amount <= 0) return Say("Amount can't be zero");
  if (CarriedSilver() < amount) return Say("Insufficient Silver");
  if (int64_t(amount) + Balance() > kMaxBalance) return Say("Can't store more than 20,000 silver");
  // The request text lives in ThingManage, so without it nothing can be sent. A deposit here is
  // action 3, where the piggy bank uses 1; taking out is 2 in both.
  if (!ThingManage) return;
  ThingManage->PurseRequest = AmountRequest(3, PurseSlot, amount);
  if (FConnect) FConnect->Send(23, 140, 0);
}

void TPurseForm::TakeClick() {
  using namespace piggy_form;
  const int32_t amount = TakeValue();
  // Paint already cuts the amount to the balance, but the balance may have dropped since the last
  // paint, so it is compared again before the request is made.
  if (amount > Balance()) return Say("Can't take Silver, not space");
  if (amount <= 0) return Say("Amount cant be zero");
  if (!ThingManage) return;
  ThingManage->PurseRequest = AmountRequest(2, PurseSlot, amount);
  if (FConnect) FConnect->Send(23, 140, 0);
}

void RegisterWindowClasses_piggy(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPiggyForm",
                      registration::WindowClass<TPiggyForm>("features/mall", {&PiggyForm}));
  Factories.AddWindow("TPurseForm",
                      registration::WindowClass<TPurseForm>("features/mall", {&PurseForm}));
}
