/*
 * Offers the order buttons of one city-war unit and keeps track of which units are already
 * retreating. Pressing a button hides the window first and then runs its order, on the slot stored
 * at opening where one is needed. For a unit or army retreat the cell is put into FRetreatRequest,
 * and the builder for 90/15 and 90/16 copies it into the message, so it must be stored before
 * sending. The server's reports set the retreat marks, which later clicks test. Other windows
 * connect through the link record and the shared tactic choice.
 */
#include "battle/ui/soldier_orders.h"

#include <string>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"

THv_SoldierRetreatBtnAry* SoldierRetreatBtnAry = nullptr;

namespace {

constexpr std::string_view kSoldierOrdersOwner = "battle";

TSoldierOrderLinks soldierOrderSlots;

// A null Click makes a button that only hides the window, as Cancel does.
TFq_FixedButton* OrderButton(THv_SoldierRetreatBtnAry* Parent, const char* Picture, int32_t Y,
                             int32_t W, const char* Hint,
                             void (THv_SoldierRetreatBtnAry::*Click)()) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, 0, Y, W, THv_SoldierRetreatBtnAry::kButtonHeight, true, 0, 0, W,
                THv_SoldierRetreatBtnAry::kButtonHeight);
  b->Focusable = false;
  b->Hint = Hint;
  b->ShowHint = true;
  b->OnLeftUp = [Parent, Click] {
    // Hiding comes first, so the window closes even when the order is refused.
    Parent->Hide();
    if (Click) (Parent->*Click)();
  };
  return b;
}

// The unit the buttons act on, while a field exists.
TFightHum* OrderedUnit(uint8_t Slot) {
  TFightField* field = FightField();
  if (!field || Slot < 1 || Slot > 100) return nullptr;
  return field->Fighter(Slot);
}

// The fighter on the cell of a retreat report (slot 0: none).
uint8_t ReportedSlot(const TFightField& Field, std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  return Field.FighterAt(x, y);
}

void SendRetreat(uint8_t Minor, const TFightHum& Unit) {
  if (!SoldierRetreatBtnAry) return;
  SoldierRetreatBtnAry->FRetreatRequest = {char(Unit.FCellX), char(Unit.FCellY)};
  if (FConnect) FConnect->Send(90, Minor, 0);
}

}  // namespace

TTownTacticChoice& TownTactic() {
  static TTownTacticChoice choice;
  return choice;
}

// The result also indexes FArmyRetreating, whose six entries cover 0..5; a new army number would
// need a larger array.
uint8_t ArmyOfUnit(uint32_t UnitId) {
  switch (UnitId) {
    case 11528:
      return 1;
    case 11529:
      return 2;
    case 11530:
      return 3;
    case 11531:
      return 4;
    case 11535:
      return 5;
    default:
      return 0;
  }
}

TSoldierOrderLinks& SoldierOrderLinks() {
  return soldierOrderSlots;
}

THv_SoldierRetreatBtnAry::THv_SoldierRetreatBtnAry() {
  ClassTag = "THv_SoldierRetreatBtnAry";
  SetPosition(0, 0);
  // Five rows of 25 pixels, 125 in all. The hidden retreat button and the tactic button share the
  // row at 50, so only one of them may be visible.
  SetSize(kButtonWidth, 5 * kButtonHeight);
  using T = THv_SoldierRetreatBtnAry;
  FRetreatUnitButton =
      OrderButton(this, "btn_RetreatOne", 0, kButtonWidth, "Retreat", &T::RetreatUnitClick);
  FRetreatArmyButton =
      OrderButton(this, "btn_Retreatarmy", 25, kButtonWidth, "Retreat", &T::RetreatArmyClick);
  FRetreatButton = OrderButton(this, "btn_Retreat", 50, 67, "Retreat", &T::RetreatClick);
  FRetreatButton->Visible = false;
  FCancelButton = OrderButton(this, "Btn_Cancel_6", 100, kButtonWidth, "Cancel", nullptr);
  FTownTargetButton = OrderButton(this, "Btn_SetTownTarget", 75, kButtonWidth, "Private target",
                                  &T::TownTargetClick);
  FTacticButton = OrderButton(this, "Btn_Tactic", 50, kButtonWidth, "", &T::TacticClick);
  FTacticButton->ShowHint = false;
  FUnitSlot = 0;
  ResetRetreats();
  Visible = false;
}

THv_SoldierRetreatBtnAry::~THv_SoldierRetreatBtnAry() {
  // Clears the shared pointer only if it still names this window, so a window created since is not
  // lost.
  if (SoldierRetreatBtnAry == this) SoldierRetreatBtnAry = nullptr;
}

void THv_SoldierRetreatBtnAry::PopupAt(uint8_t Slot) {
  if (Slot < 1 || Slot > 100) return;
  // The slot is kept for the buttons, which have no other way to know their unit. Without an input
  // device the window opens at its last position.
  FUnitSlot = Slot;
  if (InputDevice) SetPosition(InputDevice->MouseX, InputDevice->MouseY);
  Show();
}

// Marks are kept by slot number, so old ones would refuse orders to whichever unit takes that slot
// in the next battle.
void THv_SoldierRetreatBtnAry::ResetRetreats() {
  FUnitRetreating.fill(0);
  FArmyRetreating.fill(0);
  FAllRetreating = 0;
}

uint8_t THv_SoldierRetreatBtnAry::UnitRetreating(int32_t Slot) const {
  return Slot >= 1 && Slot <= 100 ? FUnitRetreating[size_t(Slot)] : 0;
}

void THv_SoldierRetreatBtnAry::Paint() {
  if (!Visible) return;
  if (!FightField()) {
    Hide();
    return;
  }
  TFq_FixedForm::Paint();
}

void THv_SoldierRetreatBtnAry::RetreatUnitClick() {
  const TFightHum* unit = OrderedUnit(FUnitSlot);
  if (!unit) return;
  // Sending does not set the mark; only a server report does, so a second click before the report
  // sends the order again.
  if (FUnitRetreating[FUnitSlot] != 0) return ShowTimedMessage("This unit retreating", 2000);
  SendRetreat(15, *unit);
}

void THv_SoldierRetreatBtnAry::RetreatArmyClick() {
  const TFightHum* unit = OrderedUnit(FUnitSlot);
  if (!unit) return;
  // Army 5 carries no mark of its own: its order always goes out.
  const uint8_t army = ArmyOfUnit(unit->CharId);
  // Id 11529 is army 2, so entry 2 decides. A unit of no army gives 0 and its order is sent as
  // well.
  if (army >= 1 && army <= 4 && FArmyRetreating[army] != 0)
    return ShowTimedMessage("This army retreating", 2000);
  SendRetreat(16, *unit);
}

void THv_SoldierRetreatBtnAry::RetreatClick() {
  if (FightField() && FConnect) FConnect->Send(90, 14, 0);
}

void THv_SoldierRetreatBtnAry::TacticClick() {
  links::Call(soldierOrderSlots.ShowTownTactics);
}

void THv_SoldierRetreatBtnAry::TownTargetClick() {
  TTownTacticChoice& choice = TownTactic();
  choice.TacticKind = 0;
  choice.SelectedSoldier = FUnitSlot;
  // An earlier target must not stay behind, because the 90/21 builder sends whatever this string
  // holds.
  choice.TargetCommand.clear();
  if (MouseInfo) MouseInfo->SetCursorKind(7);
  links::Call(soldierOrderSlots.StartTownTargetPick);
}

void THv_SoldierRetreatBtnAry::RecvUnitRetreat(std::string_view Payload) {
  const TFightField* field = FightField();
  if (!field) return;
  const uint8_t slot = ReportedSlot(*field, Payload);
  if (slot >= 1 && slot <= 100) FUnitRetreating[slot] = 1;
}

void THv_SoldierRetreatBtnAry::RecvArmyRetreat(std::string_view Payload) {
  const TFightField* field = FightField();
  if (!field) return;
  const uint8_t slot = ReportedSlot(*field, Payload);
  const TFightHum* unit = slot >= 1 && slot <= 100 ? field->Fighter(slot) : nullptr;
  if (!unit) return;
  if (const uint8_t army = ArmyOfUnit(unit->CharId)) FArmyRetreating[army] = 1;
  // The members are marked one by one as well: if the reported unit is 11530, army 3 is marked and
  // then each fighter with the same id, side and owner. The single-unit order tests these marks.
  for (int32_t s = 1; s <= 100; ++s) {
    const TFightHum* f = field->Fighter(s);
    if (f && f->CharId == unit->CharId && f->FSide == unit->FSide && f->FOwnerId == unit->FOwnerId)
      FUnitRetreating[size_t(s)] = 1;
  }
}

void THv_SoldierRetreatBtnAry::RecvAllRetreat(std::string_view) {
  const TFightField* field = FightField();
  if (!field || !LocalPlayer) return;
  FAllRetreating = 1;
  // No cell is read from this report: it covers the local player's units, which are found by
  // owner.
  for (int32_t s = 1; s <= 100; ++s)
    if (const TFightHum* f = field->ShownCandidate(s);
        f && f->CharId != 0 && f->FOwnerId == LocalPlayer->Id)
      FUnitRetreating[size_t(s)] = 1;
}

void OpenSoldierOrders(int32_t Slot) {
  // The range is tested before the cast, since 257 would become slot 1.
  if (SoldierRetreatBtnAry && Slot >= 1 && Slot <= 100)
    SoldierRetreatBtnAry->PopupAt(uint8_t(Slot));
}

uint8_t SoldierRetreatFlag(int32_t Entry) {
  // The overlay counts its entries from 0 for slot 1.
  return SoldierRetreatBtnAry ? SoldierRetreatBtnAry->UnitRetreating(Entry + 1) : 0;
}

void HideSoldierOrders() {
  if (SoldierRetreatBtnAry && SoldierRetreatBtnAry->Visible) SoldierRetreatBtnAry->Hide();
}

void CloseSoldierOrders() {
  if (!SoldierRetreatBtnAry) return;
  HideSoldierOrders();
  SoldierRetreatBtnAry->ResetRetreats();
}

void RegisterSoldierOrderMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  using Recv = void (THv_SoldierRetreatBtnAry::*)(std::string_view);
  const auto toWindow = [](Recv Handler) {
    return [Handler](std::string_view Payload) {
      // The window is looked up when a message arrives, not at registration, so the handlers
      // outlast a closed window and serve a new one. Without a window the report is dropped.
      if (SoldierRetreatBtnAry) (SoldierRetreatBtnAry->*Handler)(Payload);
    };
  };
  Handlers.on(90, 26, toWindow(&THv_SoldierRetreatBtnAry::RecvUnitRetreat), kSoldierOrdersOwner);
  Handlers.on(90, 27, toWindow(&THv_SoldierRetreatBtnAry::RecvArmyRetreat), kSoldierOrdersOwner);
  Handlers.on(90, 28, toWindow(&THv_SoldierRetreatBtnAry::RecvAllRetreat), kSoldierOrdersOwner);

  Builders.on(
      90, 14, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(90, 14).take()); },
      kSoldierOrdersOwner);
  Builders.on(
      90, {15, 16},
      [](uint8_t Minor, uint32_t, net::BodyList& out) {
        net::Body body(90, Minor);
        // One builder serves both retreats and takes the minor from its caller. Without a window
        // the body carries its codes alone.
        if (SoldierRetreatBtnAry) body.bytes(SoldierRetreatBtnAry->FRetreatRequest);
        out.add(body.take());
      },
      kSoldierOrdersOwner);
  Builders.on(
      90, 21,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(90, 21).bytes(TownTactic().TargetCommand).take());
      },
      kSoldierOrdersOwner);
}

void RegisterWindowClasses_soldierOrders(registration::WindowRegistry& Factories) {
  Factories.AddWindow(
      "THv_SoldierRetreatBtnAry",
      registration::WindowClass<THv_SoldierRetreatBtnAry>("battle", {&SoldierRetreatBtnAry}));
}
