// The prize machine's two windows: the owner stocks, prices, starts and
// stops the machine; a visitor pays for one game.
#include "features/housing/egg_machine_forms.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"

// The registry at the end of this file gets the addresses of both pointers and the destructors
// reset them, so code outside the windows must test them for null before use.
TZi_SellEggMachineForm* SellEggMachineForm = nullptr;
TZi_BuyEggMachineForm* BuyEggMachineForm = nullptr;

namespace {
namespace egg_machine {

// A bit mask for the item's restrict flags, not a value to compare with: flags of 6 match it,
// flags of 4 do not.
constexpr uint16_t kNoTradeFlag = 2;
// Compared with the piece count inside a prize record. The number of filled positions is a
// separate rule, kept by kPositions, which happens to be 10 too.
constexpr int32_t kLeastPieces = 10;

// The windows hold just the furniture number and look the machine up again on each call, so
// callers must test the result for null, which it is while there is no manager.
const TGdUtensil* Machine(uint16_t number) {
  return UtensilManage ? UtensilManage->At(UtensilManage->IndexOfUtensil(number)) : nullptr;
}

// Slot 0 from the manager means that no slot is free. A missing manager counts as a full bag, so
// callers refuse instead of sending.
bool NoRoomFor(uint16_t item) {
  return !ThingManage || ThingManage->FindFreeGridSlot(item) == 0;
}

// Packs the furniture number in two bytes, then the value in four bytes (wide) or one: a price
// request is 6 bytes, a take-back 3.
std::string Body(uint16_t number, uint32_t value, bool wide) {
  net::Body body(0, 0);
  body.u16(number);
  if (wide)
    body.u32(value);
  else
    body.u8(uint8_t(value));
  // The first two bytes are the place of the major and minor numbers. The registered builders put
  // this text behind a header of their own, so leaving them in would shift the furniture number by
  // two bytes.
  return body.take().substr(2);
}

}  // namespace egg_machine
}  // namespace

// --- Both windows -------------------------------------------------------------

TZi_EggMachineForm::TZi_EggMachineForm(const char* Class) {
  ClassTag = Class;
  // A screen size of 0 falls back to 800 x 600, which puts the window at 288, 161 by integer
  // division.
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_EggMachine_1", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight,
             false, 0, 0, 0, 0);
  SmallClose = NewActionButton(this, "Btn_Close_S_1", 173, 26, 18, 18, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 117, 239, 39, 20, [this] { Hide(); });
  // Index 0 gets an icon as well, made invisible below, so that a position from 1 to 10 indexes
  // the array directly and no entry stays null.
  for (int32_t i = 0; i <= kPositions; ++i) {
    auto* icon = new TZi_EMItemImage(this);
    // Two rows of five, 34 pixels apart: position 1 lands at 25, 135, position 6 at 25, 169 and
    // position 10 at 161, 169. Adding kPositions keeps the remainder from going negative for index
    // 0.
    icon->SetPicture("", 25 + (i + kPositions - 1) % 5 * 34, 135 + (i > 0 ? (i - 1) / 5 : 0) * 34,
                     32, 32, false, 0, 0, 0, 0);
    icon->SetSourceKind(kSlotKind, 0);
    // The tag carries the position, which the owner's right-click handler gets back as its
    // argument.
    icon->Tag = i;
    icon->Draggable = 0;
    icon->Visible = i != 0;
    Icons[size_t(i)] = icon;
  }
  PriceEdit = NewTextField(this, 86, 84, 85, 25, 0);
  PriceEdit->SetInputFilter(1);
  // Seven typed digits reach 9,999,999 at most, which fits the 32-bit price of the request.
  PriceEdit->SetMaxLength(7);
  PriceEdit->Alignment = 2;
  PriceEdit->SetText("0");
  Visible = false;
}

uint8_t TZi_EggMachineForm::ContentAt(int32_t Position) const {
  const TGdUtensil* m = egg_machine::Machine(FurnitureNo);
  return m && Position >= 1 && Position <= kPositions ? m->Contents[size_t(Position)] : uint8_t(0);
}

// A content byte above kEggPrizes falls back to record 0 instead of indexing past the table. Such
// a position has a nonzero content but no item, so Paint tests both.
const TUtensilGoods::TEggPrize& TZi_EggMachineForm::PrizeAt(int32_t Position) const {
  const uint8_t b = ContentAt(Position);
  const auto& prizes = UtensilGoods().EggPrizes;
  return prizes[b <= TUtensilGoods::kEggPrizes ? b : 0];
}

// 0 stands for a stopped machine as well as for none: Stop sends 0, SetPrice wants 0 before it
// starts a trade, and Play refuses at 0.
int32_t TZi_EggMachineForm::MachinePrice() const {
  const TGdUtensil* m = egg_machine::Machine(FurnitureNo);
  return m ? m->EggPrice : 0;
}

int64_t TZi_EggMachineForm::EditedPrice() const {
  const std::string& t = PriceEdit->Text;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The number must use up the whole text: "15x" gives 0, not 15, and a value too large for 64
  // bits gives 0 too. A minus sign does parse, so callers compare with 0 instead of testing for
  // nonzero.
  if (ec != std::errc() || end != t.data() + t.size()) return 0;
  return value;
}

void TZi_EggMachineForm::Paint() {
  // The player's place is tested on each paint, so walking off the furniture floor closes the
  // window without any event.
  if (!LocalPlayer || !IsHouseMap(LocalPlayer->MapNo) || !IsKind0156(LocalPlayer->FloorKind))
    return Hide();
  TFq_FixedForm::Paint();
  const TGdUtensil* m = egg_machine::Machine(FurnitureNo);
  const TPoint o = AbsolutePos();
  // A stopped machine shows 0 here even if its count is not 0.
  const std::string counter = m && m->EggPrice != 0 ? std::to_string(m->EggCount) : "0";
  Tju_Chinese::DrawText(o.X + 126, o.Y + 215, 0, 0, 0, 200, 16, counter);
  for (int32_t i = 1; i <= kPositions; ++i) {
    TZi_EMItemImage& icon = *Icons[size_t(i)];
    const TUtensilGoods::TEggPrize& prize = PrizeAt(i);
    // The icons are refilled from the manager on each paint, so a changed content needs no notice.
    // An emptied position must be reset here, or it would go on showing its last prize.
    icon.PictureName.clear();
    if (ContentAt(i) != 0 && prize.ItemId != 0) {
      icon.ItemId = prize.ItemId;
      icon.Count = prize.Count;
      icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(prize.ItemId) : -1;
    } else {
      icon.ItemId = 0;
      icon.Count = 0;
      icon.PictureIndex = -1;
    }
  }
}

// --- The owner's window ---------------------------------------------------------

TZi_SellEggMachineForm::TZi_SellEggMachineForm() : TZi_EggMachineForm("TZi_SellEggMachineForm") {
  SetupButton = NewActionButton(this, "Btn_setup_1", 158, 110, 39, 20, [this] { SetPrice(); });
  StopButton = NewActionButton(this, "Btn_Stop_2", 68, 239, 39, 20, [this] { Stop(); });
  PriceEdit->SetPicture("Panel27", 86, 84, 85, 25, true, 0, 0, 85, 22);
  PriceEdit->SetColor(0);
  // One handler serves the ten icons, because the tag passed in is the position.
  for (int32_t i = 1; i <= kPositions; ++i)
    Icons[size_t(i)]->OnRightDownTag = [this](int32_t tag) { TakeBack(tag); };
}

TZi_SellEggMachineForm::~TZi_SellEggMachineForm() {
  // The pointer is cleared only if it still names this window, so destroying an older one leaves a
  // newer one registered.
  if (SellEggMachineForm == this) SellEggMachineForm = nullptr;
}

void TZi_SellEggMachineForm::Show() {
  TFq_FixedForm::Show();
  // Replaces anything typed before. For a running machine the editor thus starts above 0, which
  // TakeBack relies on to refuse.
  PriceEdit->SetText(std::to_string(MachinePrice()));
}

// The checks run in order and the first that fails ends the call: ten filled positions, a stopped
// machine, a price above 0, then the prize records one by one. Nothing is sent here; ConfirmPrice
// does that after the question.
void TZi_SellEggMachineForm::SetPrice() {
  for (int32_t i = 1; i <= kPositions; ++i)
    if (ContentAt(i) == 0) return ShowTimedMessage("Rewards are below 10", 1000);
  if (MachinePrice() != 0) return ShowTimedMessage("Close trade to change price", 1000);
  if (EditedPrice() <= 0) return ShowTimedMessage("Incorrect price, try again", 1000);
  for (int32_t i = 1; i <= kPositions; ++i) {
    const TUtensilGoods::TEggPrize& prize = PrizeAt(i);
    if (prize.Count < egg_machine::kLeastPieces)
      return ShowTimedMessage("Number of eggs should be at least 10", 2000);
    // An untradable prize is refused without a word.
    if (ItemTable && (ItemTable->GetRestrictFlags(prize.ItemId) & egg_machine::kNoTradeFlag) != 0)
      return;
  }
  if (!MsgBox) return;
  // Only the first hook sends the price. The other two both lead to the cancel notice and leave
  // the machine as it was.
  MsgBox->AskTimed(
      "For one try next amount will be used " + std::to_string(EditedPrice()), 5000,
      [this] { ConfirmPrice(); }, [this] { SayCancel(); }, [this] { SayCancel(); }, false, false);
}

// The contents come from the manager and may have changed while the question stood open, so they
// are tested again. The piece count test also stops an empty position, since record 0 has a count
// of 0.
void TZi_SellEggMachineForm::ConfirmPrice() {
  for (int32_t i = 1; i <= kPositions; ++i)
    if (PrizeAt(i).Count < egg_machine::kLeastPieces)
      return ShowTimedMessage("Number of eggs should be at least 10", 2000);
  for (int32_t i = 1; i <= kPositions; ++i)
    if (ContentAt(i) == 0) return ShowTimedMessage("Rewards are below 10", 1000);
  Hide();
  // The request text must be in place before the send, as the builder for 62/32 copies it into the
  // packet.
  RequestText = egg_machine::Body(FurnitureNo, uint32_t(EditedPrice()), true);
  if (FConnect) FConnect->Send(62, 32, 0);
  ShowTimedMessage("Machine not set", 1200);
}

void TZi_SellEggMachineForm::SayCancel() {
  ShowTimedMessage("Cancel", 1000);
}

// Stopping is the start request with a price of 0. The editor is left alone here;
// EggMachinePriceChanged updates it.
void TZi_SellEggMachineForm::Stop() {
  RequestText = egg_machine::Body(FurnitureNo, 0, true);
  if (FConnect) FConnect->Send(62, 32, 0);
}

void TZi_SellEggMachineForm::TakeBack(int32_t Position) {
  if (Position < 1 || Position > kPositions) return;
  const TUtensilGoods::TEggPrize& prize = PrizeAt(Position);
  if (prize.ItemId == 0) return;
  if (egg_machine::NoRoomFor(prize.ItemId)) return ShowTimedMessage("Inv. is full", 2000);
  if (ContentAt(Position) == 0) return;
  // This reads the editor, which Show and EggMachinePriceChanged set to the machine's price, so a
  // number typed but not yet sent blocks the take-back as well.
  if (EditedPrice() > 0) return ShowTimedMessage("Close trade before retrieve", 1000);
  RequestText = egg_machine::Body(FurnitureNo, uint32_t(Position), false);
  SendTakeBack();
}

void TZi_SellEggMachineForm::SendTakeBack() {
  if (FConnect) FConnect->Send(62, 35, 0);
}

// Gives the lowest empty position. Positions start at 1, so 0 is free to mean that the machine is
// full.
uint8_t TZi_SellEggMachineForm::FreeSlot() const {
  for (int32_t i = 1; i <= kPositions; ++i)
    if (ContentAt(i) == 0) return uint8_t(i);
  return 0;
}

void TZi_SellEggMachineForm::DropItem(uint8_t BagSlot, int32_t Position) {
  // The range is tested before the cast to a byte, which would turn a position of 257 into 1.
  if (Position < 1 || Position > kPositions) return;
  DropSlot = BagSlot;
  DropPosition = uint8_t(Position);
  SendPut();
}

void TZi_SellEggMachineForm::SendPut() {
  net::Body body(0, 0);
  body.u16(FurnitureNo).u8(DropSlot).u8(DropPosition);
  RequestText = body.take().substr(2);
  if (FConnect) FConnect->Send(62, 31, 0);
}

// --- The visitor's window -------------------------------------------------------

TZi_BuyEggMachineForm::TZi_BuyEggMachineForm() : TZi_EggMachineForm("TZi_BuyEggMachineForm") {
  OkButton = NewActionButton(this, "Btn_OK_2", 68, 239, 39, 20, [this] { Play(); });
  // The visitor sees the price but cannot type one; Play takes it from the machine, not from this
  // editor.
  PriceEdit->ReadOnly = true;
  for (int32_t i = 1; i <= kPositions; ++i)
    Icons[size_t(i)]->ClassTag = "EggItem";
}

TZi_BuyEggMachineForm::~TZi_BuyEggMachineForm() {
  if (BuyEggMachineForm == this) BuyEggMachineForm = nullptr;
}

void TZi_BuyEggMachineForm::Show() {
  TFq_FixedForm::Show();
  PriceEdit->SetText(std::to_string(MachinePrice()));
  net::Body body(0, 0);
  body.u16(FurnitureNo).u32(UtensilManage ? UtensilManage->OwnerId : 0);
  RequestText = body.take().substr(2);
  if (FConnect) FConnect->Send(62, 36, 0);
}

void TZi_BuyEggMachineForm::Play() {
  // The room is checked for the first position's prize only.
  const uint16_t first = PrizeAt(1).ItemId;
  if (egg_machine::NoRoomFor(first)) return ShowTimedMessage("Inv. is full", 2000);
  const int32_t p = MachinePrice();
  if (p <= 0) return ShowTimedMessage("Machine temporarily off", 2000);
  if (!LocalPlayer || LocalPlayer->Gold < p) return ShowTimedMessage("Not enough gold", 0);
  // Keeps the price named in the question. If the machine's price moves from 500 to 800 before the
  // visitor accepts, the request still says 500.
  Price = p;
  if (!MsgBox) return;
  MsgBox->AskTimed(
      "Price per 1 game " + std::to_string(p), 5000, [this] { SendPlay(); },
      [this] { DoNothing(); }, [this] { DoNothing(); }, false, false);
}

// Unlike the other requests, this one does not use RequestText: its builder takes the owner, the
// furniture number and Price directly.
void TZi_BuyEggMachineForm::SendPlay() {
  if (FConnect) FConnect->Send(62, 33, 0);
}

void EggMachinePriceChanged(uint16_t Number, int32_t Price) {
  if (SellEggMachineForm && SellEggMachineForm->Visible &&
      SellEggMachineForm->FurnitureNo == Number)
    SellEggMachineForm->PriceEdit->SetText(std::to_string(Price));
  // Any price change closes the visitor's window, not just a stop, so the visitor has to open it
  // again to play at the new price.
  if (BuyEggMachineForm && BuyEggMachineForm->Visible && BuyEggMachineForm->FurnitureNo == Number) {
    BuyEggMachineForm->PriceEdit->SetText(std::to_string(Price));
    ShowTimedMessage("Machine suspended", 2000);
    BuyEggMachineForm->Hide();
  }
}

void RegisterEggMachineRequests(net::Composer& Builders) {
  // One builder serves three requests, because each sender leaves its finished body in RequestText
  // and the minor number alone tells them apart. Without the window no body is added.
  Builders.on(
      62, {31, 32, 35},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (SellEggMachineForm)
          out.add(net::Body(62, minor).bytes(SellEggMachineForm->RequestText));
      },
      "features/housing prize machine");
  Builders.on(
      62, 36,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (BuyEggMachineForm) out.add(net::Body(62, 36).bytes(BuyEggMachineForm->RequestText));
      },
      "features/housing prize machine");
  Builders.on(
      62, 33,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!BuyEggMachineForm || !UtensilManage) return;
        out.add(net::Body(62, 33)
                    .u32(UtensilManage->OwnerId)
                    .u16(BuyEggMachineForm->FurnitureNo)
                    .u32(uint32_t(BuyEggMachineForm->Price)));
      },
      "features/housing prize machine");
}

void RegisterWindowClasses_eggMachine(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_SellEggMachineForm", registration::WindowClass<TZi_SellEggMachineForm>(
                                                    "features/housing", {&SellEggMachineForm}));
  Factories.AddWindow("TZi_BuyEggMachineForm", registration::WindowClass<TZi_BuyEggMachineForm>(
                                                   "features/housing", {&BuyEggMachineForm}));
}
