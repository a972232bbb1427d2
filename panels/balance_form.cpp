/*
 * Turns stored SP into stored HP or back at the player's wish. On each Paint, Refresh reads both
 * stores from LocalPlayer, keeps amounts and sliders in step and shows the halved gains. Convert
 * checks the amount, packs RequestBody and calls Send, for which BuildTransfusion copies that body
 * into message 23/169. The stores are not changed by the request itself: RecvStores sets them from
 * the server's 23/174, and the next Paint shows them.
 */
#include "panels/balance_form.h"

#include <algorithm>
#include <charconv>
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
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "player/player.h"

TBalanceForm* BalanceForm = nullptr;

namespace {
namespace balance_form {

// Just enough digits for kBottleStoreMost, 50,000,000. Read-only fields get no such limit.
constexpr int32_t kAmountDigits = 8;
constexpr const char* kOwner = "balance window";

TFq_Editor* NewNumberEditor(TFq_GrBasic* parent, int32_t x, int32_t y, bool editable) {
  TFq_Editor* e = NewTextField(parent, x, y, 80, 20, 0xFFFFFF);
  e->SetAlignment(2);
  e->SetInputFilter(1);
  e->ReadOnly = !editable;
  if (editable) e->SetMaxLength(kAmountDigits);
  e->SetText("0");
  return e;
}

TFq_ScrollButton* NewSlider(TFq_GrBasic* parent, int32_t x) {
  auto* bar = new TFq_ScrollButton(parent);
  bar->SetPicture("rail_w4", x, 154, 96, 4, true, 0, 0, 96, 4);
  bar->SetVertical(false);
  bar->SetThumbPicture("bar_w3", 0, 0, 8, 16);
  bar->SetThumbMargins(10, 12);
  bar->SetRange(20, 1);
  return bar;
}

// A text that is no number counts as 0; eight digits cannot leave 32 bits.
int32_t NumberOf(const TFq_Editor* e) {
  if (!e) return 0;
  int64_t v = 0;
  const char* first = e->Text.data();
  const auto [end, ec] = std::from_chars(first, first + e->Text.size(), v);
  // The whole text must parse: "12a" stops before the end and an empty text gives an error, so
  // both return 0.
  if (ec != std::errc() || end != first + e->Text.size()) return 0;
  return int32_t(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

void ShowNumber(TFq_Editor* e, int64_t v) {
  const std::string text = std::to_string(v);
  if (e->Text != text) e->SetText(text);
}

// Ties one store's field, amount and slider together. While the thumb is dragged the slider leads
// and the amount follows; otherwise the amount leads, is cut to the store and moves the slider.
// With 500 in the store, a typed 700 becomes 500 and the slider goes there too.
void RefreshColumn(int32_t store, TFq_Editor* storeEditor, TFq_Editor* amount,
                   TFq_ScrollButton* bar) {
  // Positions start at 0, so a store of 500 gets a total of 501. The sum is made in 64 bits
  // because the largest 32-bit store plus one would overflow.
  bar->SetTotal(int32_t(
      std::min<int64_t>(int64_t(std::max(store, 0)) + 1, std::numeric_limits<int32_t>::max())));
  ShowNumber(storeEditor, store);
  if (amount->Text.empty()) amount->SetText("0");
  if (bar->Dragging) {
    ShowNumber(amount, bar->Position);
    return;
  }
  if (NumberOf(amount) > store) ShowNumber(amount, std::max(store, 0));
  bar->SetPosition(NumberOf(amount));
}

// The amount text has to follow the slider at once: the next Refresh takes the text as the leader
// and would otherwise undo the step.
void Step(TFq_Editor* amount, TFq_ScrollButton* bar, bool up) {
  if (up && bar->Position < bar->Total) bar->SetPosition(bar->Position + 1);
  if (!up && bar->Position > 0) bar->SetPosition(bar->Position - 1);
  ShowNumber(amount, bar->Position);
}

void DrawItemPicture(uint16_t item, int32_t x, int32_t y) {
  if (!PicDB || !ItemTable) return;
  const int32_t index = ItemTable->GetPictureIndex(item);
  if (index >= 0) PicDB->Draw(index, x, y, true, 0);
}

// Runs for the Send in Convert and must find RequestBody already packed. With no window it adds no
// body.
void BuildTransfusion(uint8_t, uint32_t, net::BodyList& out) {
  if (!BalanceForm) return;
  net::Body body(23, 169);
  body.bytes(BalanceForm->RequestBody);
  out.add(body);
}

}  // namespace balance_form
}  // namespace

// FindItemSlot answers with a bag slot, and 0 means not found.
bool HasBothBottles() {
  return ThingManage && ThingManage->FindItemSlot(kHpBottleItem, true, 1) != 0 &&
         ThingManage->FindItemSlot(kSpBottleItem, true, 1) != 0;
}

TBalanceForm::TBalanceForm() {
  using namespace balance_form;
  ClassTag = "TBalanceForm";
  SetPicture("Form_Balance", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  NewActionButton(this, "Btn_Close_S_1", 337, 23, 17, 17, [this] { Hide(); })->CloseSound = true;
  CloseButton = NewActionButton(this, "Btn_Close_1", 138, 213, 88, 25, [this] { Hide(); });
  CloseButton->CloseSound = true;
  SpStoreEditor = NewNumberEditor(this, 80, 89, false);
  SpAmountEditor = NewNumberEditor(this, 80, 121, true);
  SpSlider = NewSlider(this, 56);
  NewActionButton(this, "btn_Dec_1", 41, 145, 13, 23, [this] { StepSp(false); });
  NewActionButton(this, "btn_Add_1", 154, 145, 13, 23, [this] { StepSp(true); });
  SpGainEditor = NewNumberEditor(this, 80, 167, false);
  HpStoreEditor = NewNumberEditor(this, 240, 89, false);
  HpAmountEditor = NewNumberEditor(this, 240, 121, true);
  HpSlider = NewSlider(this, 218);
  NewActionButton(this, "btn_Dec_1", 203, 145, 13, 23, [this] { StepHp(false); });
  NewActionButton(this, "btn_Add_1", 316, 145, 13, 23, [this] { StepHp(true); });
  HpGainEditor = NewNumberEditor(this, 240, 167, false);
  ToHpButton = NewActionButton(this, "btn_HP", 165, 115, 32, 19, [this] { ConvertToHp(); });
  ToHpButton->SetHint("Convert to HP");
  ToSpButton = NewActionButton(this, "btn_SP", 165, 133, 32, 19, [this] { ConvertToSp(); });
  ToSpButton->SetHint("Convert to SP");
  Visible = false;
}

TBalanceForm::~TBalanceForm() {
  if (BalanceForm == this) BalanceForm = nullptr;
}

// The item mark is set before Show and goes out with each request until Hide or OpenFromFurniture
// clears it. Convert checks the bottles later.
void TBalanceForm::OpenWithItem() {
  OpenedByItem = true;
  RaisedOnce = false;
  Show();
}

void TBalanceForm::OpenFromFurniture() {
  if (!HasBothBottles()) {
    ShowTimedMessage("To transfuse HP and SP Empty Bottles needed", 1'500);
    return;
  }
  OpenedByItem = false;
  Show();
}

void TBalanceForm::Show() {
  TFq_Form::Show();
  SpAmountEditor->SetText("0");
  HpAmountEditor->SetText("0");
}

void TBalanceForm::Hide() {
  TFq_Form::Hide();
  SpAmountEditor->SetText("0");
  HpAmountEditor->SetText("0");
  OpenedByItem = false;
}

void TBalanceForm::Paint() {
  // Comes first so that this frame already shows stores changed by a reply since the last one.
  Refresh();
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  balance_form::DrawItemPicture(kSpBottleItem, at.X + 38, at.Y + 78);
  balance_form::DrawItemPicture(kHpBottleItem, at.X + 195, at.Y + 78);
}

void TBalanceForm::Refresh() {
  using namespace balance_form;
  const int32_t sp = LocalPlayer ? LocalPlayer->SpBottleStore : 0;
  const int32_t hp = LocalPlayer ? LocalPlayer->HpBottleStore : 0;
  RefreshColumn(sp, SpStoreEditor, SpAmountEditor, SpSlider);
  RefreshColumn(hp, HpStoreEditor, HpAmountEditor, HpSlider);
  // Each column's gain shows what the other column's amount would bring.
  ShowNumber(HpGainEditor, NumberOf(SpAmountEditor) / 2);
  // Integer division drops an odd point: an amount of 101 brings 50.
  ShowNumber(SpGainEditor, NumberOf(HpAmountEditor) / 2);
}

void TBalanceForm::StepSp(bool Up) {
  balance_form::Step(SpAmountEditor, SpSlider, Up);
}

void TBalanceForm::StepHp(bool Up) {
  balance_form::Step(HpAmountEditor, HpSlider, Up);
}

void TBalanceForm::ConvertToHp() {
  Convert(1);
}

void TBalanceForm::ConvertToSp() {
  Convert(2);
}

// Direction 1 takes from SP and fills HP, 2 goes the other way. The first test that fails shows
// its message and ends the call, so RequestBody is touched only for an accepted amount.
void TBalanceForm::Convert(uint8_t Direction) {
  if (!LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  const bool toHp = Direction == 1;
  const int32_t amount = balance_form::NumberOf(toHp ? SpAmountEditor : HpAmountEditor);
  const int32_t source = toHp ? p.SpBottleStore : p.HpBottleStore;
  const int32_t target = toHp ? p.HpBottleStore : p.SpBottleStore;
  if (p.BattleRole != 0) return ShowTimedMessage("Can't use in battle", 1'200);
  if (amount <= 1) return ShowTimedMessage("Enter at least 2", 1'200);
  if (!HasBothBottles())
    return ShowTimedMessage("To transfuse HP and SP Empty Bottles needed", 1'500);
  if (source < amount)
    return ShowTimedMessage(toHp ? "No transfusion tool" : "Lack of amount in Red", 1'200);
  // Tests the halved amount against the target's limit: with 49,999,990 there, an amount of 20
  // adds 10 and just fits, while 22 adds 11 and is refused.
  if (int64_t(amount / 2) + target > kBottleStoreMost)
    return ShowTimedMessage("Empty bottle at max", 1'200);
  // Layout: direction, the full amount as four bytes with the lowest first, then the item mark.
  // Taking 1000 SP with the item gives 01 E8 03 00 00 01; the halved gain is not sent.
  RequestBody.assign(6, '\0');
  RequestBody[0] = char(Direction);
  platform::StoreLE32(reinterpret_cast<uint8_t*>(RequestBody.data() + 1), uint32_t(amount));
  RequestBody[5] = char(OpenedByItem ? 1 : 0);
  if (FConnect) FConnect->Send(23, 169, 0);
}

void TBalanceForm::RecvStores(std::string_view Payload) {
  net::Reader in(Payload);
  // HP is read before SP, so a payload that holds a single whole value sets HP and puts SP to 0.
  const uint32_t hp = in.remaining() >= 4 ? in.u32() : 0;
  const uint32_t sp = in.remaining() >= 4 ? in.u32() : 0;
  if (!LocalPlayer) return;
  LocalPlayer->HpBottleStore = int32_t(hp);
  LocalPlayer->SpBottleStore = int32_t(sp);
}

void RegisterBalanceWindow(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TBalanceForm",
                      registration::WindowClass<TBalanceForm>("panels", {&BalanceForm}));
}

void RegisterBalanceMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(23, 169, balance_form::BuildTransfusion, balance_form::kOwner);
  Handlers.on(23, 174, TBalanceForm::RecvStores, balance_form::kOwner);
}
