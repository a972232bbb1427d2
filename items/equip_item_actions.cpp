// The status window's own uses of special bag items (the magnet, the
// crafting hourglass of the house, the tactics bags, the divorce paper, the
// battle-only items, the partner summon and cage items and the city items),
// the right-button additions to the item menu, the tactics bag cells and
// the clicks on the figure, with the requests they send.
#include <string>

#include "actors/actor_context.h"
#include "actors/follow_npc.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "items/bag_use.h"
#include "items/equip_cells.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/house_drop_links.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/storage_window_links.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "player/usability_checks.h"

namespace {

constexpr uint16_t kMagnet = 34'021;
constexpr uint16_t kHourglass = 34'168;
constexpr uint16_t kDivorcePaper = 34'196;
constexpr uint16_t kSecondBattleItem = 33'030;
constexpr uint16_t kPartnerSummon = 34'301;
constexpr uint16_t kPartnerCage = 34'413;

// Without a player record the answer is false, the same as for a player whose BattleRole is 0.
bool BattleRoleSet() {
  return LocalPlayer && LocalPlayer->BattleRole != 0;
}

// Only the two codes are passed on. The body comes from the builder registered for that pair in
// RegisterEquipFormRequests, which reads the shared fields (RequestSlot, UseSlot,
// TacticsBagRequest), so a caller has to fill its field before calling this. Without a connection
// nothing is sent.
void SendRequest(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

}  // namespace

// Returns true when the item has been dealt with here, which includes every refusal that shows a
// message, and false when the caller should go on with its ordinary handling. The tests run from
// single item ids to whole item groups, so their order decides which rule wins for an id that fits
// more than one.
bool TFq_EquipForm2::UseSpecialItem(uint8_t Slot, uint16_t Id) {
  if (Id == kMagnet) {
    // The slot is stored before the question opens because MagnetChoice receives only the chosen
    // index, or -1 when the box is cancelled.
    if (ThingManage) ThingManage->UseSlot = Slot;
    if (InfoMsgBox)
      InfoMsgBox->AskChoice(
          "Select: ", "Use Magnet\nInstall Magnet", [this](int32_t i) { MagnetChoice(i); },
          [this] { MagnetChoice(-1); }, false, false);
    return true;
  }
  if (Id == kHourglass) {
    if (BattleRoleSet()) {
      ShowTimedMessage("Can't use here", 1200);
    } else if (!IsHouseMap(LocalPlayer->MapNo)) {
      ShowTimedMessage("For home use", 2000);
    } else if (LocalPlayer->CraftTotal > 0) {
      // The 23/108 builder reads RequestSlot, so the slot has to be in place before the request
      // goes out.
      RequestSlot = Slot;
      SendRequest(23, 108);
    } else {
      ShowTimedMessage("No items in crafting", 2000);
    }
    return true;
  }
  if (links::Ask(ItemWindowLinks().UseMedal, false, Id, Slot)) return true;
  if (TFItem::IsBagItem(Id)) {
    // The player popup, while its flag is set, keeps the bags to itself.
    if (gui::WindowFacade("TPlayerRBForm").Answer != 0) return true;
    // The slot travels as one raw byte and not as digits: slot 7 becomes a string of length 1
    // holding the value 7. The 99/5 builder copies this string into the body, so it is filled
    // before the send and emptied only afterwards.
    TacticsBagRequest = std::string(1, char(Slot));
    SendRequest(99, 5);
    TacticsBagRequest.clear();
    return true;
  }
  if (Id == kDivorcePaper) {
    if (BattleRoleSet()) return true;
    if (LocalPlayer->SpouseId == 0) {
      ShowTimedMessage("Only for married", 2000);
      return true;
    }
    links::Call(ItemWindowLinks().OpenDivorceDialog, uint8_t(Slot));
    return true;
  }
  // Equipment and machine parts go back to the caller here, so an id of those groups never reaches
  // the battle, partner or city rules below.
  if (ItemTable->IsEquipment(Id) || ItemTable->IsMachinePart(Id)) return false;
  if (ItemTable->IsBattleOnly(Id) || Id == kSecondBattleItem) {
    if (!PlayerInBattle()) {
      ShowTimedMessage("For use in battle", 1000);
      return true;
    }
    const bool second = Id == kSecondBattleItem;
    // The two kinds of battle item keep separate slots. Item 33030 uses index 1 and is reported to
    // the fight window as kind 2; any other battle-only item uses index 0 and is reported as kind
    // 1. The confirm handler reads the slot from this array when it runs, and cancelling sets that
    // entry back to 0.
    BattleItemSlot[second ? 1 : 0] = Slot;
    if (InfoMsgBox) {
      const std::string name = ItemTable->GetName(Id);
      InfoMsgBox->ShowMessageBox(
          "Want to use #R" + name + "/#RLeave fight?", true,
          [this, second] {
            gui::WindowFacade("TFightForm1")
                .Record("ConfirmBattleItem", {second ? 2 : 1, BattleItemSlot[second ? 1 : 0]});
          },
          [this, second] { BattleItemSlot[second ? 1 : 0] = 0; }, false);
    }
    return true;
  }
  if (Id == kPartnerSummon) {
    // The refusals are tested from the widest to the narrowest: the castle scene first, then being
    // outside battle, then a partner being shown instead of the player. Only the first one that
    // applies is told.
    if (links::Ask(UsabilityLinks().IsCastleScene, false, LocalPlayer->MapNo)) {
      ShowTimedMessage("Can't use in Guild War", 2000);
    } else if (!PlayerInBattle()) {
      ShowTimedMessage("For use in battle", 1000);
    } else if (ShownMember() == LocalPlayer) {
      links::Call(ItemWindowLinks().OpenPartnerSummon, Slot);
    } else {
      ShowTimedMessage("Partner can't equip", 1000);
    }
    return true;
  }
  if (Id == kPartnerCage) {
    if (BattleRoleSet()) {
      ShowTimedMessage("Can't use here", 1000);
      return true;
    }
    // The cage is armed with its slot before the question, since the confirm handler carries no
    // slot of its own. With no MsgBox the cage is armed but no question follows.
    links::Call(ItemWindowLinks().ArmPartnerCage, Slot);
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Pet Cage disappear after use. Sure?", false,
          [] { links::Call(ItemWindowLinks().ShowPartnerCage); }, nullptr, false);
    return true;
  }
  if (ItemTable->IsSubKind180(Id)) {
    UseCityItem(Slot);
    return true;
  }
  return false;
}

// Checks the slot the user picked and stores it in UseSlot; SendCityItem then works from that
// field alone. A refusal here leaves UseSlot as it was.
void TFq_EquipForm2::UseCityItem(uint8_t Slot) {
  if (Slot < 1 || Slot > kSlots || !ThingManage) return;
  if (BattleRoleSet()) {
    ShowTimedMessage("Can't use here", 1000);
    return;
  }
  if (ThingManage->SlotBusyState(Slot, false, 1) != 0) return;
  if (!ThingManage->CanUseSlot(Slot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return;
  }
  ThingManage->UseSlot = Slot;
  SendCityItem();
}

// Takes its slot from UseSlot and repeats the role, busy and lock tests, so the request depends on
// the state at the moment of sending. It also checks that the slot still holds a city item, and
// ends silently when it does not.
void TFq_EquipForm2::SendCityItem() {
  if (!ThingManage || !LocalPlayer || !ItemTable) return;
  const uint8_t s = ThingManage->UseSlot;
  if (s < 1 || s > kSlots || !ItemTable->IsSubKind180(LocalPlayer->Inventory[s].ItemId)) return;
  // No city-change lock is kept by the player record yet: it counts as open.
  if (BattleRoleSet()) {
    ShowTimedMessage("Can't use here", 1000);
  } else if (ThingManage->SlotBusyState(s, false, 1) != 0) {
    return;
  } else if (ThingManage->CanUseSlot(s)) {
    SendRequest(90, 50);
    // Cleared only after the send, because the 90/50 builder reads UseSlot for the body. A refusal
    // leaves the slot set.
    ThingManage->UseSlot = 0;
  } else {
    ShowTimedMessage("Locked, can't use item", 2000);
  }
}

// --- Item menu additions --------------------------------------------------------------------

void TFq_EquipForm2::ShowItemMenu(int32_t Slot) {
  // The inherited menu handling runs first and for any slot; the range and item tests below guard
  // only the additions.
  TGy_ItemGridForm::ShowItemMenu(Slot);
  if (Slot < 1 || Slot > kSlots || !LocalPlayer || !ItemTable) return;
  const uint16_t id = LocalPlayer->Inventory[size_t(Slot)].ItemId;
  if (id == 0) return;
  // The vehicle the player sits in stops only on open ground.
  if (bag_use::InVehicle() && LocalPlayer->VehicleSlot == Slot) {
    const uint8_t cell = SceneCellAt(LocalPlayer->PosX, LocalPlayer->PosY);
    // Cell values 0 and 8 let the vehicle stop. Any other value, 3 for instance, shows the message
    // and skips the vehicle and camp steps below.
    if (cell != 0 && cell != 8) {
      ShowTimedMessage("Unable to stop here", 2000);
      return;
    }
  }
  if (ItemTable->IsVehicle(id)) {
    UseVehicleItem(uint8_t(Slot));
    return;
  }
  if (ItemTable->IsKind27(id)) RecoverCamp(uint8_t(Slot), id);
}

// Acts only on items 36002 and 36003, and only while the player's own camp of that id stands. With
// HouseKind 0 the camp is taken back at once; otherwise the crafting question comes first and its
// answer decides.
void TFq_EquipForm2::RecoverCamp(uint8_t Slot, uint16_t Id) {
  if (Id != 36002 && Id != 36003) return;
  if (!links::Ask(ItemWindowLinks().OwnCampStands, false, Id)) return;
  if (CampRecoveryRefused(Id)) return;
  if (LocalPlayer->HouseKind == 0) {
    links::Call(ItemWindowLinks().TakeBackCamp, Slot);
    return;
  }
  AskCampCraftStop();
}

// True means the recovery is refused and the player has been told. A positive Cut passes the text
// through CutPieces with that value; otherwise the whole text is shown.
bool TFq_EquipForm2::CampRecoveryRefused(uint16_t Id, int32_t Cut) {
  if (!links::Ask(HouseDropLinks().OwnHouse, false)) return false;
  const std::string text = "Can't recover " + (ItemTable ? ItemTable->GetName(Id) : std::string());
  ShowTimedMessage(Cut > 0 ? bag_use::CutPieces({{text, Cut}}) : text, 2000);
  return true;
}

void TFq_EquipForm2::AskCampCraftStop() {
  // A question of the furniture manager already open keeps its place.
  if (links::Ask(ItemWindowLinks().FurnitureBusy, false) || !MsgBox) return;
  links::Call(ItemWindowLinks().PickCraftJob);
  // Builds one handler for each of the four buttons. The number is captured by value, because the
  // handler runs after this function has returned.
  const auto answer = [](uint8_t a) {
    return [a] { links::Call(ItemWindowLinks().AnswerCraftStop, a); };
  };
  MsgBox->AskFour("Taking house back will stop crafting", true, answer(1), answer(2), answer(3),
                  answer(4), false);
  // The close button gets its new picture after the box is set up, and keeps its own position and
  // size.
  TFq_Button& abort = *MsgBox->CloseButton;
  abort.SetPicture("btn_Abort_1", abort.Left, abort.Top, abort.Width, abort.Height, true, 0, 0,
                   abort.Width, abort.Height);
}

// Reacts only to a vehicle item whose icon has a nonzero VehicleState, and then stops it; in state
// 0 the call does nothing.
void TFq_EquipForm2::UseVehicleItem(uint8_t Slot) {
  if (Slot < 1 || Slot > kSlots || !LocalPlayer || !ItemTable) return;
  const TThing& thing = LocalPlayer->Inventory[Slot];
  if (!ItemTable->IsVehicle(thing.ItemId) || Icons[Slot]->VehicleState == 0) return;
  StopVehicleItem(Slot);
}

// --- Tactics bags on the row cells ------------------------------------------------------------

void TFq_EquipForm2::RowIconLeftUp(int32_t N) {
  using namespace equip_cells;
  if (N < kFirstRowIcon || N > kMechIcon || !ShownMember()) return;
  const TWk_EquipImage& icon = *EquipIcons[size_t(N)];
  const uint8_t sub = icon.SourceSubKind;
  // CostumeLooks is read with this number on the next line, and 12 is the mech's part slot, the
  // highest one used here.
  if (sub > 12) return;
  const TEquip& part = Member->CostumeLooks[sub];
  // The icon and the worn part must both be bags, so an icon that no longer matches the worn item
  // opens nothing.
  if (!TFItem::IsBagItem(icon.ItemId) || !TFItem::IsBagItem(part.ItemId)) return;
  // A bag number past the seven tactics bags is the data's fault.
  if (part.BagNumber > 6) return;
  links::Call(StorageWindowLinks().OpenFittedTacticsBag, int32_t(part.BagNumber), N);
}

// --- Clicks on the window ------------------------------------------------------------------------

void TFq_EquipForm2::Click() {
  TGy_ItemGridForm::Click();
  // A pending hot key is used on the figure only while the mouse is over it and the mouse kind is
  // 15; the figure's kind then selects the player or the pet handler.
  if (Figure->MouseOver == 0 || !MouseInfo || MouseInfo->NormalKind != 15) return;
  if (Figure->Kind == 1) {
    links::Call(ItemWindowLinks().UsePendingHotKeyOnPlayer);
  } else if (Figure->Kind == 4 && LocalPlayer) {
    const uint8_t slot = LocalPlayer->PetSlotById(Figure->CharId);
    links::Call(ItemWindowLinks().UsePendingHotKeyOnPet, slot);
  }
}

void TFq_EquipForm2::DblClick() {
  TGy_ItemGridForm::DblClick();
  // The ridden mech goes back to the bag when there is room for it.
  if (!ShownMember() || !LocalPlayer || !ThingManage) return;
  const uint16_t mech = Member->CostumeLooks[12].ItemId;
  const TFollowNpc* pet = LocalPlayer->CurrentPet();
  // The request has no body fields, so the conditions are all checked here: a mech in part slot
  // 12, a free bag place large enough to be found for it, and a current pet that is being carried.
  if (mech != 0 && ThingManage->FindFreeGridSlot(mech) != 0 && pet && pet->Carried != 0)
    SendRequest(15, 18);
}

void TFq_EquipForm2::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TGy_ItemGridForm::RightButtonDown(Shift, X, Y);
  if (!ShownMember() || !ThingManage || !EquipManage) return;
  const uint16_t mech = Member->CostumeLooks[12].ItemId;
  if (mech == 0) return;
  // The part slot of the mech is never emptied by this request.
  if (const uint8_t place = ThingManage->FindFreeGridSlot(mech))
    EquipManage->TakeOffPart(12, place);
}

// --- Requests ---------------------------------------------------------------------------------

void RegisterEquipFormRequests(net::Composer& builders) {
  constexpr std::string_view kOwner = "status window items";
  const auto slotOf = [](uint8_t major, uint8_t minor) {
    return [major, minor](uint8_t, uint32_t, net::BodyList& out) {
      out.add(net::Body(major, minor).u8(EquipForm ? EquipForm->RequestSlot : 0).take());
    };
  };
  builders.on(23, 108, slotOf(23, 108), kOwner);
  // The costume page again (15/17) and the mech back to the bag (15/18):
  // the codes alone.
  builders.on(
      15, {17, 18},
      [](uint8_t minor, uint32_t, net::BodyList& out) { out.add(net::Body(15, minor).take()); },
      kOwner);
  builders.on(
      90, 50,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(90, 50).u8(ThingManage ? ThingManage->UseSlot : 0).take());
      },
      kOwner);
  builders.on(
      99, 5,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(99, 5).bytes(EquipForm ? EquipForm->TacticsBagRequest : "").take());
      },
      kOwner);
}
