// A click on a placed piece: seats and the piano are taken, machines are
// started, doors and wall pieces ask the server, a few pieces open their
// windows. Every request names the piece through the manager's
// PendingNumber.
#include <cstdint>
#include <string>

#include "actors/box_speaker.h"
#include "actors/players_array.h"
#include "data/item_table.h"
#include "features/housing/bed_form.h"
#include "features/housing/fish_box_form.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/gd_utensil_click.h"
#include "features/housing/house_mail_forms.h"
#include "features/housing/maid_manager.h"
#include "features/housing/piano_form.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/vending_forms.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "player/furniture_use.h"
#include "player/layouts.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"

namespace {
namespace gd_utensil_click {

constexpr int32_t kRefusalMs = 1500;
constexpr int32_t kBusyMs = 2000;
// The upper floors' door row and the back row of floor 5.
constexpr int32_t kDoorRow = 39;
constexpr int32_t kBackRow = 15;

void Send(uint8_t major, uint8_t minor, uint32_t arg = 0) {
  if (FConnect) FConnect->Send(major, minor, arg);
}

void Select(uint16_t number) {
  if (UtensilManage) UtensilManage->PendingNumber = number;
}

bool IsSeat(uint16_t item) {
  if (!ItemTable) return false;
  switch (item) {
    case 39046:
    case 39060:
    case 39190:
    case 39427:
    case 39477:
    case 39480:
    case 39133:
    case 39487:
    case 39568:
      return true;
    default:
      return TFItem::IsItemSet39116(item) || ItemTable->IsItemSet39166(item) ||
             ItemTable->IsContainerFurniture(item) != 0;
  }
}

bool TwoSeats(uint16_t item) {
  return item == 39480 || item == 39133 || item == 39568;
}

// Whether another player in view sits on that seat of the piece (0: on any).
bool SeatTaken(uint16_t number, uint8_t seat) {
  if (!HumManage) return false;
  for (int32_t s = 1; s <= HumManage->HighestSlot; ++s) {
    const TPlayers* p = PlayerInSlot(s);
    if (p && p->FurnitureInUse == number && (seat == 0 || p->FurnitureSeat == seat)) return true;
  }
  return false;
}

bool TakeSeat(uint16_t number, uint8_t seat) {
  if (!LocalPlayer || !UseFurniture(*LocalPlayer, number, seat)) return false;
  Send(23, 71);
  return true;
}

// The checks before a machine's request; false ends the click (with the
// refusal shown).
bool MachineFree(bool needsNoUse) {
  const TPlayer& p = *LocalPlayer;
  if (p.Bathing != 0) return false;
  if (p.TeamLeaderId != 0) {
    ShowTimedMessage("Cant do in team", kBusyMs);
    return false;
  }
  if (needsNoUse && (p.FurnitureInUse != 0 || p.CraftJob != 0)) {
    ShowTimedMessage("Busy, can't use", kBusyMs);
    return false;
  }
  return true;
}

// The piece's cell row, or -1 without its record.
int32_t RowOf(uint16_t number) {
  TUtensilRecordView r;
  return UtensilRecordOf(number, r) ? r.Y : -1;
}

// A visitor may not pass a door or opening with a guard piece beside it.
bool AccessForbidden(uint16_t number, bool own) {
  if (own || !LocalPlayer->HomeLayout || !LocalPlayer->HomeLayout->HasItem39367Beside(number))
    return false;
  ShowTimedMessage("House access forbidden", kRefusalMs);
  return true;
}

// The ground floors' doors open anywhere; upstairs only the door on row 39,
// from the front room of floor 5 or from floor 6.
void UseDoor(const TGdUtensil& door, bool own) {
  const uint8_t floor = LocalPlayer->FloorKind;
  if (floor != 0 && floor != 1) {
    if (RowOf(door.FurnitureNo) != kDoorRow) return;
    if (floor == 5) {
      const THouseCell at = LocalPlayerCell();
      if (FloorKindAt(at.X, at.Y, 5) != 4) return;
    } else if (floor != 6) {
      return;
    }
    if (AccessForbidden(door.FurnitureNo, own)) return;
  }
  Select(door.FurnitureNo);
  Send(62, 14);
}

// A wall piece that opens space works only on floor 5, unturned; anywhere
// else its owner is told where it belongs.
void UseWallOpening(const TGdUtensil& piece, bool own) {
  TUtensilRecordView r;
  if (LocalPlayer->FloorKind == 5 && UtensilRecordOf(piece.FurnitureNo, r) && r.Rotation != 1) {
    if (r.Y == kBackRow && own) {
      ShowTimedMessage("Max house space opened", kRefusalMs);
      return;
    }
    if (AccessForbidden(piece.FurnitureNo, own)) return;
    PlaySoundByName("Sound\\SEB0048.Wav");
    Select(piece.FurnitureNo);
    Send(62, 14);
    return;
  }
  if (!own) return;
  // "Will" in the players' script, then the name; the pair is cut whole.
  std::string head = "\xB1\x4E" + ItemTable->GetName(piece.ItemId);
  head.resize(size_t(TFq_SelectText::CutLength(head, 16)));
  ShowTimedMessage(head + "Place on House wall to open more space.", kRefusalMs);
}

}  // namespace gd_utensil_click
}  // namespace

void RegisterHousePieceRequests(net::Composer& Builders) {
  constexpr const char* kOwner = "placed furniture";
  // The seat the local player took: its furniture in use and seat.
  Builders.on(
      23, 71,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!LocalPlayer) return;
        out.add(net::Body(23, 71)
                    .u16(LocalPlayer->FurnitureInUse)
                    .u8(LocalPlayer->FurnitureSeat)
                    .take());
      },
      kOwner);
  Builders.on(
      23, 99,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        out.add(net::Body(23, 99).u16(uint16_t(arg)).take());
      },
      kOwner);
  Builders.on(
      23, 100, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(23, 100).take()); },
      kOwner);
  // A door, wall opening or release piece used: the selected piece.
  for (const uint8_t minor : {14, 63, 64})
    Builders.on(
        62, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          if (UtensilManage) out.add(net::Body(62, minor).u16(UtensilManage->PendingNumber).take());
        },
        kOwner);
}

void TGdUtensil::Click() {
  namespace c = gd_utensil_click;
  if (ItemId == 0 || !LocalPlayer || !ItemTable) return;
  TPlayer& p = *LocalPlayer;
  const bool own = OwnHouse();
  if (p.CraftQueueRunning != 0 && p.CraftJob == 0) return;
  if (!own) {
    const TFItem& t = *ItemTable;
    const bool visitorPiece =
        TFItem::IsItem39057(ItemId) || t.IsSubKind111(ItemId) != 0 || t.IsItem39046(ItemId) ||
        t.IsItem39060(ItemId) || t.IsItem39190Or39427(ItemId) || t.IsItemSet39224(ItemId) ||
        t.IsItemSet39218(ItemId) || t.GetParam45Of39073(ItemId) != 0 ||
        TFItem::IsItem39099(ItemId) || t.GetReleaseItem(ItemId) != 0 || t.IsPiano(ItemId) ||
        t.IsItem39114(ItemId) || TFItem::IsItemSet39116(ItemId) || ItemId == 39487;
    if (!visitorPiece) return;
  } else if (p.Bathing != 0 && p.BathFurniture == FurnitureNo) {
    return;
  }
  TFq_itemObject::Click();
  const int32_t dx = p.PosX - MapX, dy = p.PosY - MapY;
  if (dx > kReach || dx < -kReach || dy > kReach || dy < -kReach) return;

  if (ItemId == 39477 && own) c::Select(FurnitureNo);
  // A bed of the own house opens its window here: lying down centres the
  // view, so the release that follows never counts as a click in place, and
  // a bed in use takes no press at all.
  if (own && ItemTable->IsContainerFurniture(ItemId) != 0 && UseBedForm) {
    UseBedForm->FurnitureNo = FurnitureNo;
    UseBedForm->BedMode = 0;
    UseBedForm->Show();
  }
  if (c::IsSeat(ItemId)) {
    uint8_t seat = 1;
    if (c::TwoSeats(ItemId)) {
      const bool first = c::SeatTaken(FurnitureNo, 1), second = c::SeatTaken(FurnitureNo, 2);
      if (first && second) return;
      seat = first ? 2 : 1;
      if (p.FurnitureInUse == FurnitureNo && p.FurnitureSeat == 1 && !second) seat = 2;
      if (p.FurnitureInUse == FurnitureNo && p.FurnitureSeat == 2 && !first) seat = 1;
    } else if (c::SeatTaken(FurnitureNo, 0)) {
      return;
    }
    c::TakeSeat(FurnitureNo, seat);
    return;
  }
  // At the piano already: the piano shows its keyboard again, anything else
  // ends the playing.
  if (p.PianoPlaying != 0) {
    if (ItemTable->IsPiano(ItemId)) {
      StopMusic();
      if (PianoWindow) PianoWindow->Show();
    } else {
      p.PianoPlaying = 0;
      if (PianoWindow) PianoWindow->Hide();
    }
  }
  if (ItemTable->IsPiano(ItemId) && !own) {
    if (p.OnHorse != 0 || p.RidePetSlot != 0) {
      ShowTimedMessage("Can't use piano mounted", c::kRefusalMs);
      return;
    }
    if (!TPianoForm::SeatsFree(ItemId, FurnitureNo, 2, 3)) {
      ShowTimedMessage("Not enough seats", c::kRefusalMs);
      return;
    }
    if (p.TeamLeaderId != 0 || p.PathCount > 0 || c::SeatTaken(FurnitureNo, 0)) return;
    if (!c::TakeSeat(FurnitureNo, 1)) return;
    p.PianoPlaying = 1;
    StopMusic();
    c::Send(23, 99, FurnitureNo);
    if (PianoWindow) PianoWindow->Show();
    return;
  }
  if (ItemId == 39105 || ItemId == 39100) {
    if (c::SeatTaken(FurnitureNo, 0)) return;
    c::TakeSeat(FurnitureNo, 1);
    c::Send(23, 100);
    return;
  }
  if (ItemTable->IsSubKind111(ItemId) != 0) {
    if (VendingMachineForm) {
      VendingMachineForm->Show();
      VendingMachineForm->FurnitureNo = FurnitureNo;
    }
    return;
  }
  if (ItemId == 39349 && own) {
    ShowTimedMessage("Replenish is on. Open stall to see options", c::kRefusalMs);
    return;
  }
  if (ItemTable->IsItemSet39224(ItemId)) {
    // A door ends a maid's talk that was left open.
    if (ChoiceMsgBox2 && ChoiceMsgBox2->Visible) ChoiceMsgBox2->Hide();
    if (MaidManager) MaidManager->Talking = 0;
    c::UseDoor(*this, own);
    return;
  }
  if (ItemTable->IsItemSet39218(ItemId)) {
    c::UseWallOpening(*this, own);
    return;
  }
  if (ItemTable->GetReleaseItem(ItemId) != 0 || ItemId == 38070) {
    c::Select(FurnitureNo);
    c::Send(62, 14);
    return;
  }
  if (ItemId == 39084) {
    if (ComposeMailbox) ComposeMailbox->OpenMailbox(0);
    return;
  }
  // The tank opens with its food emptied; the fish keep their places.
  if (TFItem::IsItem39099(ItemId)) {
    if (FishBox) FishBox->OpenTank();
    return;
  }
  // The ATM: the owner picks a service; a visitor asks for the exchange.
  if (ItemTable->IsItem39114(ItemId)) {
    if (!own) {
      c::Send(62, 60);
    } else if (MsgBox && UtensilManage) {
      MsgBox->SetHideOthers(true);
      SetBoxSpeaker(*MsgBox, LocalPlayer, 0, true);
      MsgBox->AskChoice(
          "What to use?", "Keep\nTransfer\nExchange",
          [](int32_t choice) {
            if (UtensilManage) UtensilManage->ChooseAtmService(choice);
          },
          [] {}, false, false);
    }
    return;
  }
  switch (ItemId) {
    case 39176:
      if (MachineState != 0 || !c::MachineFree(true)) return;
      PlaySoundByName("sound\\wav1510.wav");
      MachineState = 1;
      c::Select(FurnitureNo);
      c::Send(62, 63);
      return;
    case 39449:
    case 39503:
      if (MachineState != (ItemId == 39449 ? 3 : 0) || !c::MachineFree(true)) return;
      PlaySoundByName("sound\\SEB0017.wav");
      MachineState = 4;
      c::Select(FurnitureNo);
      c::Send(62, 64);
      return;
    case 39486:
    case 39509: {
      TUtensilRecordView record;
      UtensilRecordOf(FurnitureNo, record);
      if (ItemId == 39509 && record.Switch == 1) return;
      if (!c::MachineFree(ItemId != 39509)) return;
      c::Select(FurnitureNo);
      c::Send(62, 66);
      return;
    }
    case 39484:
      Sleep(50);
      PlaySoundByName("sound\\wav1512.wav");
      return;
    default:
      return;
  }
}
