// The drop of a dragged piece of furniture: onto a recycling machine it is
// recycled, released where it was pressed it is a click that opens the
// piece's window or starts its action, released on another cell or turned
// it is moved (62/3). The requests the click sends are composed here too.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "actors/actor_context.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/events/star_system.h"
#include "features/housing/atm_deposit_form.h"
#include "features/housing/atm_transfer_form.h"
#include "features/housing/black_board_form.h"
#include "features/housing/brew_forms.h"
#include "features/housing/computer_form.h"
#include "features/housing/cupboard_forms.h"
#include "features/housing/door_plate_form.h"
#include "features/housing/egg_machine_forms.h"
#include "features/housing/exchange_form.h"
#include "features/housing/fnpc_make_form.h"
#include "features/housing/ice_box_form.h"
#include "features/housing/maid_manager.h"
#include "features/housing/use_apron_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/utensil_object_click.h"
#include "features/housing/vending_forms.h"
#include "features/housing/washer_form.h"

#include "features/housing/home_adorn_form.h"
#include "features/housing/music_center.h"
#include "features/housing/piano_form.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/poto_book_form.h"
#include "features/mall/piggy_form.h"
#include "features/travel/car_case_form.h"
#include "features/travel/module_forms.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/input/input_device.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "hud/main_buttons.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/garage_form.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "login/login_windows.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/furniture_use.h"
#include "player/layouts.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "player/usability_checks.h"
#include "sound/music.h"
#include "world/actor_set.h"

namespace {
namespace object_click {

// Turns the end of a furniture drag into a local window, a question box or a request to the
// server. ObjectClick sorts the drop into recycling, a click or a move, then hands over to
// RecycleOnMachine or ClickDispatch, or sends the move itself. Most details of a request travel
// through members of TUtensilManage: the handlers fill PendingNumber, PlaceRecord, ChooserNumber
// and the like, then call Send, and the builders registered at the end read those members to write
// the body. So a member has to be set before its Send, and CurrentObject before ClickDispatch
// runs.
constexpr uint16_t kRecycledOutput = 11031;
constexpr int32_t kRecycleLockAction = 5;
constexpr uint8_t kWallFlag = 4;
constexpr uint16_t kTv = 39051;
constexpr uint16_t kSecondTv = 39113;

bool OneOf(uint16_t id, std::initializer_list<uint16_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Null until there is a local player, and possibly after that too, so callers test the result
// before using it.
TGY_FurnitureMng* Layout() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

bool WallPiece(uint16_t item) {
  // Index 0 means the table has no such item; it counts as no wall piece instead of having record
  // 0 read.
  if (!ItemTable || ItemTable->IndexOf(item) == 0) return false;
  // The flags byte is compared as a whole, not masked: a value of 4 is a wall piece, while 5 or 6
  // is not.
  return ItemTable->Record(ItemTable->IndexOf(item)).U8(tables::item_field::FurnitureFlags) ==
         kWallFlag;
}

// Whether another player in view uses the piece.
bool UsedByOther(uint16_t number) {
  if (!HumManage) return false;
  // Slots count from 1, and HighestSlot itself is included. A slot inside that range may be empty,
  // hence the null test.
  for (int32_t s = 1; s <= HumManage->HighestSlot; ++s) {
    const TPlayers* other = PlayerInSlot(s);
    if (other && other->FurnitureInUse == number) return true;
  }
  return false;
}

// The recycling texts; the question's OK sends 62/6.
std::string RecycleQuestion(uint16_t item) {
  // The order of the tests decides the wording: rank 2 or more with a material is recycled,
  // otherwise an item with a release item is destroyed and released, otherwise it is only
  // destroyed. A rank 3 piece whose material is 0 therefore gets one of the two destroy texts.
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(item));
  if (r.U8(tables::item_field::Rank) >= 2 && r.U16(tables::item_field::Material) != 0)
    return "Item will be #R#Brecycled/#R/#B. Sure?";
  if (ItemTable->GetReleaseItem(item) != 0)
    return "Item will be #R#Bdestoryed/#R/#B and released. Sure?";
  return "Item will be #R#Bdestoryed/#R/#B. Are you sure?";
}

// Upstairs, taking the last opening of an unbroken wall row off its row
// would wall in a player who stands on the other side of it.
bool ClosesPassage(const TFurnitureRec& was, int32_t newRow) {
  const TPlayer& p = *LocalPlayer;
  // The check applies only on floor kinds 5 and 6, to a piece of the 39218 set standing in row 27
  // or 39 that leaves that row. Sliding it along the row, say from Y 27 to Y 27 at another X,
  // keeps the opening in the wall and passes.
  if ((p.FloorKind != 5 && p.FloorKind != 6) || !ItemTable->IsItemSet39218(was.ItemId) ||
      (was.Y != 27 && was.Y != 39) || newRow == was.Y || !PillarManage)
    return false;
  // The floor kind at the piece's old cell picks the wall to examine. Two or more openings, or a
  // gap in that wall, leave another way through, so the move is harmless.
  const uint8_t k = FloorKindAt(was.X, was.Y, was.Floor);
  if (PillarManage->CountWallOpenings(k) >= 2 || PillarManage->HasWallGap(k)) return false;
  const THouseCell at = LocalPlayerCell();
  // With the last opening going, the move is refused only if the player's own cell has a different
  // floor kind from the piece's.
  return FloorKindAt(at.X, at.Y, p.FloorKind) != k;
}

}  // namespace object_click
}  // namespace

// Handles a drop in a fixed order: refusals that hold for every drop, then a drop onto another
// piece, then click or move. LocalPlayer and ItemTable are tested here once; the helpers and
// ClickDispatch dereference them without testing again.
void TUtensilManage::ObjectClick(TFq_DragItem& Sender, TFq_GrBasic* Target) {
  namespace c = object_click;
  if (!LocalPlayer || !ItemTable) return;
  TPlayer& p = *LocalPlayer;
  if (p.WalkBlocked != 0) return;
  // A maid's talk holds the pieces until it ends.
  if (MaidManager && MaidManager->Busy()) return;
  auto* piece = dynamic_cast<TGdUtensil*>(Sender.Source);
  if (!piece || piece->ItemId == 0) return;
  if (p.Bathing != 0) return ShowTimedMessage("Can't do in bath", 1000);
  // A crafting job run from the queue blocks every piece except those IsItem39008 accepts, so the
  // computer itself can still be clicked.
  if (p.CraftQueueRunning != 0 && !ItemTable->IsItem39008(piece->ItemId) && p.CraftJob != 0 &&
      p.CraftQueueStart == 0)
    return ShowTimedMessage("Can't do while using PC", 1000);
  TGY_FurnitureMng* layout = c::Layout();
  const uint16_t number = piece->FurnitureNo;

  auto* target = dynamic_cast<TGdUtensil*>(Target);
  // The piece under the pointer may be the dragged one itself, as in a plain click; comparing
  // furniture numbers keeps that from being taken for a drop onto another piece.
  if (target && target->ItemId != 0 && target->FurnitureNo != number) {
    // Pieces resting on this one would lose their support, so a loaded piece is refused before the
    // machine test. A drop onto a target that is no recycling machine goes on below as a click or
    // a move.
    if (layout && layout->HasItemsOnTop(number))
      return ShowTimedMessage("Remove stacked items ", 2000);
    if (c::OneOf(target->ItemId, {38055, 38061, 38065, 38066, 38067}))
      return RecycleOnMachine(*piece, *target);
  }

  // Click or move: the cell the drag worked out, or the piece's own.
  const TFurnitureRec* was = layout ? layout->RecordAt(number) : nullptr;
  if (!was) return;
  int32_t x = Sender.TargetCell[0], y = Sender.TargetCell[1], level = Sender.TargetCell[2];
  // All three zero means that the drag worked out no cell. The piece's own cell then stands in, so
  // the drop can still count as a click.
  if (x == 0 && y == 0 && level == 0) {
    x = was->X;
    y = was->Y;
    level = was->Z;
  }
  const bool wall = c::WallPiece(piece->ItemId);
  // Only a wall piece takes its side from the drag. Any other piece keeps its recorded rotation,
  // so for it the cell alone decides between click and move.
  const uint8_t rotation = wall ? Sender.WallSide : was->Rotation;
  // A wall piece dropped on its own cell with WallSide 1 while its record says rotation 0 is a
  // move, not a click.
  const bool click = x == was->X && y == was->Y && level == was->Z && rotation == was->Rotation;
  if (click) {
    const TViewFrame view = CurrentViewFrame();
    // The view offset turns the screen position of the mouse into map coordinates, the form in
    // which PressPoint is compared. The match must be exact: a release one pixel away within the
    // same cell neither clicks nor moves.
    const int32_t mx = (InputDevice ? InputDevice->MouseX : 0) + view.ViewX;
    const int32_t my = (InputDevice ? InputDevice->MouseY : 0) + view.ViewY;
    if (mx != piece->PressPoint.X || my != piece->PressPoint.Y) return;
    // Set before the dispatch because CurrentNumber looks the furniture number up through this
    // slot when 62/54, 65/3, 65/4 and 23/80 are composed.
    CurrentObject = uint16_t(piece->Slot);
    // Reach is measured on each axis separately, so the allowed area is a square around the piece,
    // its edge included.
    const int32_t dx = p.PosX - piece->MapX, dy = p.PosY - piece->MapY;
    if (dx > TGdUtensil::kReach || dx < -TGdUtensil::kReach || dy > TGdUtensil::kReach ||
        dy < -TGdUtensil::kReach)
      return ShowTimedMessage("Too far away", 1500);
    ClickDispatch(*piece);
  } else {
    if (layout && layout->HasItemsOnTop(number))
      return ShowTimedMessage("Remove stacked items ", 2000);
    // A display case is kept in place while it exhibits an item.
    if (TFItem::IsItem39001(piece->ItemId) && UtensilGoods().ExhibitItem.ItemId != 0)
      return ShowTimedMessage("Can't move, items on display", 2000);
    // The copy keeps the remaining fields of the old record, so ValidateMove judges the whole
    // piece with only cell and rotation changed. A refusal from it or from InFloorRect ends the
    // drop without a message.
    TFurnitureRec moved = *was;
    moved.X = x;
    moved.Y = y;
    moved.Z = level;
    moved.Rotation = rotation;
    if (layout->ValidateMove(number, moved) != 0) return;
    if (!layout->InFloorRect(x, y, p.FloorKind)) return;
    if (c::ClosesPassage(*was, y)) return ShowTimedMessage("Keep passage clear", 1000);
    // The 62/3 builder reads the number, cell and rotation from these members, not from Send's
    // argument. The layout's own record is not changed here.
    PendingNumber = number;
    PlaceRecord.ItemId = piece->ItemId;
    PlaceRecord.X = x;
    PlaceRecord.Y = y;
    PlaceRecord.Z = level;
    PlaceRecord.Rotation = rotation;
    if (FConnect) FConnect->Send(62, 3, 0);
  }
  // The drag is over: its source is forgotten, and the wall pieces a wall
  // piece hovered on its way lose their marks (outside decor mode nothing
  // else would clear them).
  Sender.Source = nullptr;
  if (wall) {
    Sender.HoverTile = {0, 0};
    if (PillarManage) PillarManage->ClearHover(p.FloorKind);
  }
}

// Checks whether the piece may go, stores both furniture numbers and asks. Nothing is sent until
// the player answers OK, which is why the numbers live in members and not in locals.
void TUtensilManage::RecycleOnMachine(const TGdUtensil& Piece, const TGdUtensil& Machine) {
  namespace c = object_click;
  TPlayer& p = *LocalPlayer;
  const uint16_t item = Piece.ItemId;
  // A piece being bathed in must stay. In the own house the local player is checked and told;
  // elsewhere it is the house owner, found by id, and the drop ends silently.
  if (OwnHouse()) {
    if (p.Bathing != 0 && p.BathFurniture == Piece.FurnitureNo)
      return ShowTimedMessage("Currently in use", 2000);
  } else if (const TPlayers* owner = PlayerInSlot(PlayerSlotById(OwnerId));
             owner && owner->Bathing != 0 && owner->BathFurniture == Piece.FurnitureNo) {
    return;
  }
  // A nonzero answer from the security lock ends the recycling before anything is stored or asked.
  if (CheckSecurityLock(c::kRecycleLockAction, 0)) return;
  if (c::OneOf(item, {38001, 38018, 38057, 38058, 39111, 39127})) {
    std::string text = ItemTable->GetName(item) + "not allowed";
    // The item name has no fixed length, so the message is cut to the length CutLength allows for
    // 24.
    text.resize(size_t(TFq_SelectText::CutLength(text, 24)));
    return ShowTimedMessage(text, 1500);
  }
  if (p.CraftJob != 0) return ShowTimedMessage("Crafting, can't recycle", 1500);
  PendingNumber = Piece.FurnitureNo;
  RecycleFurniture = Machine.FurnitureNo;
  RecycleCount = 0;
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(item));
  // The same test as in RecycleQuestion: only a piece that will be recycled yields an output, so
  // only then must the bag have a place for it. A destroyed piece needs no room.
  if (r.U8(tables::item_field::Rank) >= 2 && r.U16(tables::item_field::Material) != 0) {
    const TGY_ItemGrid* bag = EquipForm ? EquipForm->Grid.get() : nullptr;
    if (!bag || bag->FindPlace(c::kRecycledOutput) == 0)
      return ShowTimedMessage("Not enough inv space to recycle", 1500);
  }
  if (MsgBox)
    MsgBox->ShowMessageBox(
        c::RecycleQuestion(item), false, [this] { AskCloseShop(); }, [] {}, false);
}

// Runs on the OK of the recycling question; the 62/6 body takes the piece and the machine from
// PendingNumber and RecycleFurniture.
void TUtensilManage::AskCloseShop() {
  if (FConnect) FConnect->Send(62, 6, 0);
}

// Works in two parts. The first rows each handle a piece completely and return; from the chain on,
// the rows are tested one after another and a piece may match several, ending at the recipe tree.
// A new row that must not open the tree has to return.
void TUtensilManage::ClickDispatch(TGdUtensil& Piece) {
  namespace c = object_click;
  TPlayer& p = *LocalPlayer;
  const TFItem& t = *ItemTable;
  const uint16_t item = Piece.ItemId;
  const uint16_t number = Piece.FurnitureNo;
  const bool own = OwnHouse();
  // The pieces with a window of their own and nothing more.
  if (item == 39030) {
    if (GarageForm) {
      GarageForm->FurnitureNumber = number;
      GarageForm->Show();
    }
    return;
  }
  // The adornment tool: decor mode, its changes sent under this number.
  if (item == 39065) {
    if (HomeAdornForm) {
      HomeAdornForm->AdornToolNumber = number;
      HomeAdornForm->EnterDecorMode();
    }
    return;
  }
  if (item == 39052) {
    if (!MsgBox) return;
    // HouseAccess 0 means open to visitors, so OK sends 65/4 to forbid visits; any other value
    // offers to allow them and sends 65/3.
    if (p.HouseAccess == 0)
      MsgBox->ShowMessageBox(
          "House is #Ropen to visit/#R. Want to #Rforbid it/#R?", false,
          [this] { SendGarageOut(); }, [] {}, false);
    else
      MsgBox->ShowMessageBox(
          "House is #Rforbidden to visit/#R. Want to #Rallow it/#R?", false,
          [this] { SendGarageIn(); }, [] {}, false);
    return;
  }
  if (item == 39023 || item == 39219) {
    if (IceBoxForm) {
      IceBoxForm->FurnitureNo = number;
      IceBoxForm->Show();
    }
    return;
  }
  // While the player is in a team this row is skipped and the piece goes on to the rows below,
  // instead of ending here.
  if (t.GetListNumber39096(item) != 0 && p.TeamLeaderId == 0) {
    if (MaidManager) MaidManager->Start(number);
    return;
  }
  if (TFItem::IsItem39057(item)) {
    // The owner gets the selling window. A visitor gets the buying window, and only if the machine
    // has both a price and eggs left.
    if (own) {
      if (SellEggMachineForm) {
        SellEggMachineForm->FurnitureNo = number;
        SellEggMachineForm->Show();
      }
      return;
    }
    // In a team only the leader may buy; for the other members the click does nothing.
    if (p.TeamLeaderId != 0 && p.TeamLeaderId != p.Id) return;
    if (Piece.EggPrice != 0 && Piece.EggCount > 0) {
      if (BuyEggMachineForm) {
        BuyEggMachineForm->FurnitureNo = number;
        BuyEggMachineForm->Show();
      }
      return;
    }
    return ShowTimedMessage("Egg machine is off", 2000);
  }

  // The chain: several rows may act on one piece.
  if (t.GetParam45Of39073(item) != 0) {
    if (BlackBoardForm) BlackBoardForm->Show();
    if (FConnect) FConnect->Send(72, 1, 0);
  }
  if (t.IsSubKind111(item) != 0 && VendingMachineForm) {
    VendingMachineForm->Show();
    VendingMachineForm->FurnitureNo = number;
  }
  if (TFItem::IsItem39069(item) && UseCarCaseForm) UseCarCaseForm->Open(number);
  if (TFItem::IsItem39001(item)) {
    // The number goes into the window before the Send, as the 62/55 builder reads it from there.
    if (DisplayCaseWindow) DisplayCaseWindow->FurnitureNo = number;
    if (FConnect) FConnect->Send(62, 55, 0);
  }
  if (TFItem::IsItem39099(item) && FConnect) FConnect->Send(62, 56, 0);
  if (const uint8_t k = t.GetSubKind109Param(item); k != 0 && UseCupboardForm) {
    UseCupboardForm->Capacity = k;
    // Unlike the other windows, this one gets what NthOfKind returns for the item rather than the
    // piece's furniture number.
    UseCupboardForm->FurnitureNo = NthOfKind(item, 1);
    UseCupboardForm->Show();
  }
  if (item == 39179 && WasherForm) {
    WasherForm->FurnitureNo = uint8_t(number);
    WasherForm->Mode = 1;
    WasherForm->Show();
  }
  if (item == 39002 && BeerForm) {
    BeerForm->FurnitureNo = uint8_t(number);
    BeerForm->Show();
  }
  // Returns at once, so the photo book is not covered by the recipe tree that ends the chain.
  if (item == 39408) {
    if (EquipForm) EquipForm->Hide();
    ShowGameUi(2, false);
    if (PhotoBook) PhotoBook->OpenFromUse();
    return;
  }
  if (item == 39125 && OvenWindow) {
    OvenWindow->FurnitureNo = uint8_t(number);
    OvenWindow->Show();
  }
  // The bank's requests name it by its furniture number: the object slot
  // is the client's own.
  if (PiggyForm && item == kPiggyBankItem) PiggyForm->OpenForBank(1, uint8_t(number));
  if (PiggyForm && item == kTigerBankItem) PiggyForm->OpenForBank(2, uint8_t(number));
  if (item == kTransfusionFurniture) {
    // Both bottle kinds must be in the bag; one of them alone is refused.
    const bool bottles = ThingManage && ThingManage->FindItemSlot(34284, false, 0) != 0 &&
                         ThingManage->FindItemSlot(34286, false, 0) != 0;
    if (!bottles) return ShowTimedMessage("To transfuse HP and SP Empty Bottles needed", 1500);
    links::Call(UtensilLinks().OpenBalance);
  }
  // The bath refuses in turn for open stalls, a vehicle, and a crafting job outside the queue
  // start. In someone else's house the row is skipped, and the check before the recipe tree then
  // ends the click.
  if (own && t.IsSubKind112(item) != 0) {
    if (p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0)
      return ShowTimedMessage("Can't shower now", 2000);
    if (p.VehicleState == 2) return ShowTimedMessage("Can't bath using vehicle", 1500);
    if (p.CraftJob != 0 && p.CraftQueueStart == 0) {
      return ShowTimedMessage(
          p.CraftQueueRunning != 0 ? "Can't do while using PC" : "Crafting, can't bath!", 1500);
    }
    ClickState = 0;
    // Into the bath off the pet the player rides.
    if (p.RidingPet != 0) {
      ClickState = p.RidePetSlot;
      // The slot is tested against 10 before it indexes Pets. With a larger slot or an empty
      // entry, the call goes out with list order 0.
      const TFollowNpc* pet = p.RidePetSlot <= 10 ? p.Pets[size_t(p.RidePetSlot)].get() : nullptr;
      links::Call(PlayerFrameLinks().SetPetState, p.RidePetSlot, pet ? pet->ListOrder : uint8_t(0),
                  uint8_t(0));
    }
    if (p.TransformState != 0) return ShowTimedMessage("Can't use", 1500);
    if (FConnect) FConnect->Send(23, 55, number);
  }
  if (t.IsPiano(item)) {
    if (!TPianoForm::SeatsFree(item, number, 2, 3))
      return ShowTimedMessage("Not enough seats", 1500);
    // Someone else at the keys ends the click; a rider, a team member or a
    // walker only skips the seat.
    const bool free =
        p.OnHorse == 0 && p.RidePetSlot == 0 && p.TeamLeaderId == 0 && p.PathCount == 0;
    if (free && c::UsedByOther(number)) return;
    // The playing state, the silence and the request follow only if UseFurniture succeeded in
    // seating the player. When the seat is skipped or refused, the chain still goes on.
    if (free && UseFurniture(p, number, 1)) {
      p.PianoPlaying = 1;
      StopMusic();
      if (FConnect) FConnect->Send(23, 99, number);
      if (PianoWindow) PianoWindow->Show();
    }
  }
  if (own && t.IsItem39008(item) && ComputerForm) ComputerForm->Show();
  if (own && t.IsItem39051(item) && !WebPageAddress.empty()) OpenWebPage(WebPageAddress);
  if (own && t.IsItem39113(item) && SelectServerForm) {
    SelectServerForm->FromFurniture = 1;
    SelectServerForm->AskIntroMovie();
  }
  if (own && t.IsItem39115(item) && MusicCenterForm) MusicCenterForm->Show();
  if (own && t.IsItem39054(item) && UseBookCaseForm) UseBookCaseForm->Show();
  if (own && t.IsItem39020(item) && UseBookDeskForm) UseBookDeskForm->Show();
  if (own && t.IsItem39056Or39488(item) && DoorPlateForm) DoorPlateForm->Show();
  if (own && (t.IsItem39071(item) || t.IsItem39094(item))) {
    TGY_FurnitureMng* layout = c::Layout();
    // The console needs a TV close by. The first TV kind is preferred and the second is looked up
    // only when none of the first was found; 0 means neither.
    int32_t tv = layout ? layout->FindNearby(number, c::kTv, 2) : 0;
    if (tv == 0 && layout) tv = layout->FindNearby(number, c::kSecondTv, 2);
    // Stored before either request, as both 62/54 and 23/80 carry this number.
    ChooserNumber = uint16_t(tv);
    if (tv == 0) {
      ShowTimedMessage("No TV around", 1000);
    } else if (t.IsItem39071(item)) {
      // The argument must be 1, since the 23/80 builder composes nothing for any other value.
      if (FConnect) FConnect->Send(23, 80, 1);
    } else if (MsgBox) {
      MsgBox->SetHideOthers(true);
      MsgBox->AskChoice(
          "Choose to play mini-game",
          "Box\nSlots\nEgg machine\nPoke Poke\nFlip game\nClaw\nGem Slots",
          [this](int32_t choice) { ChooseGame(choice); }, [] {}, false, false);
    }
  }
  if (own && t.IsItem39074Or39097(item)) AskUseHourglass(Piece);
  if (TFItem::IsItem39092(item) && GlobaForm) GlobaForm->Show();
  if (TFItem::IsItem39072(item)) {
    if (MemoryMode == 2) return ShowTimedMessage("Can't display. Hanged", 1000);
    if (StarsAbove(number) && NoteBook) NoteBook->OpenPage(3, true);
  }
  if (own && TFItem::IsItem39229(item)) {
    if (p.FreeInventorySlots() == 0)
      return ShowTimedMessage(std::string("No space") + "1" + " slot, unavailable", 1000);
    // Here the furniture number travels as Send's argument, and the 62/62 builder writes that
    // argument into the body.
    if (FConnect) FConnect->Send(62, 62, number);
  }
  // A bath must not open the recipe tree, and without the tree's window there is nothing left to
  // do.
  if (TFItem::IsItem39057(item) || t.IsSubKind112(item) != 0 || !MakeThingForm) return;
  // Every other piece opens the tree; the fill closes it again when the
  // piece is no machine of any recipe.
  CraftFurniture = number;
  // The window is shown first and filled second, because the fill may close it again; the other
  // way round an empty tree would stay open.
  MakeThingForm->Show();
  const uint16_t ids[] = {0, item};
  MakeThingForm->ShowRecipes(ids);
}

// Looks for a 39055 on the same floor, two levels above the cell next to the piece. With the piece
// at X 10, Y 20, Z 1, rotation 1 searches X 11, Y 20, Z 3, and rotation 0 searches X 10, Y 21, Z
// 3. Any other rotation searches straight above the piece's own cell.
bool TUtensilManage::StarsAbove(uint16_t Number) const {
  const TGY_FurnitureMng* layout = object_click::Layout();
  const TFurnitureRec* rec = layout ? layout->RecordAt(Number) : nullptr;
  if (!rec) return false;
  const int32_t x = rec->X + (rec->Rotation == 1 ? 1 : 0);
  const int32_t y = rec->Y + (rec->Rotation == 0 ? 1 : 0);
  // Records are numbered from 1 to kEntries inclusive.
  for (uint32_t n = 1; n <= uint32_t(TGY_FurnitureMng::kEntries); ++n) {
    const TFurnitureRec& r = layout->Records[n];
    if (r.ItemId == 39055 && r.X == x && r.Y == y && r.Z == rec->Z + 2 && r.Floor == rec->Floor)
      return true;
  }
  return false;
}

void TUtensilManage::SendGarageIn() {
  if (FConnect) FConnect->Send(65, 3, 0);
}

void TUtensilManage::SendGarageOut() {
  if (FConnect) FConnect->Send(65, 4, 0);
}

void TUtensilManage::ChooseGame(int32_t Choice) {
  static constexpr uint8_t kTypes[] = {9, 8, 6, 14, 16, 7, 19, 37};
  // Translates the position in the list into the game's type: choice 0 gives 9, choice 3 gives 14.
  // A position outside the table gives 0, and then no request goes out. The type is kept in
  // GameChoice for the 62/54 builder.
  GameChoice = Choice >= 0 && Choice < 8 ? kTypes[Choice] : uint8_t(0);
  if (GameChoice == 0) return;
  Sleep(50);
  if (FConnect) FConnect->Send(62, 54, 0);
}

void TUtensilManage::ChooseAtmService(int32_t Choice) {
  // All three service windows are hidden first, so switching service does not leave the previous
  // one open. Choice 2 opens nothing here but sends 62/60.
  for (const char* cls : {"TATMDepositForm", "TATMTransferForm", "TExchange"})
    if (TFq_Component* w = WindowOfClass(cls)) w->Hide();
  if (Choice == 0 && AtmDepositForm) AtmDepositForm->Show();
  if (Choice == 1 && AtmTransferForm) AtmTransferForm->Show();
  if (Choice == 2 && FConnect) FConnect->Send(62, 60, 0);
}

// Slots count from 1, so 0 means nothing selected. Both 0 and an index past kSlots give furniture
// number 0 instead of reading outside the valid slots.
uint16_t TUtensilManage::CurrentNumber() const {
  return CurrentObject >= 1 && CurrentObject <= kSlots ? Objects[CurrentObject].FurnitureNo
                                                       : uint16_t(0);
}

// Registers one builder for each request the handlers above send, except 23/55 and 23/99. The
// order and width of the fields written form the message layout and have to stay as they are for
// the receiver.
void RegisterFurnitureClickRequests(net::Composer& Builders) {
  constexpr const char* kOwner = "furniture clicks";
  const auto with = [](uint8_t minor, auto fill) {
    // Minor and fill are captured by value because the builder runs long after this function has
    // returned. It adds exactly one body, or none when UtensilManage is gone.
    return [minor, fill](uint8_t, uint32_t arg, net::BodyList& out) {
      if (!UtensilManage) return;
      net::Body body(62, minor);
      fill(*UtensilManage, body, arg);
      out.add(body.take());
    };
  };
  Builders.on(62, 3,
              with(3,
                   [](const TUtensilManage& m, net::Body& b, uint32_t) {
                     // The number takes 2 bytes, the three coordinates 4 each and the rotation 1,
                     // which makes 15 bytes of fields. PlaceRecord.ItemId is not sent.
                     b.u16(m.PendingNumber)
                         .u32(uint32_t(m.PlaceRecord.X))
                         .u32(uint32_t(m.PlaceRecord.Y))
                         .u32(uint32_t(m.PlaceRecord.Z))
                         .u8(m.PlaceRecord.Rotation);
                   }),
              kOwner);
  Builders.on(62, 6,
              with(6, [](const TUtensilManage& m, net::Body& b,
                         uint32_t) { b.u16(m.PendingNumber).u16(m.RecycleFurniture); }),
              kOwner);
  // A selected object outside the 130 slots names no piece: nothing goes.
  Builders.on(
      62, 54,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Slot 0 passes this test and is sent as furniture number 0; only an index past the slots
        // stops the request.
        if (!UtensilManage || UtensilManage->CurrentObject > TUtensilManage::kSlots) return;
        const TUtensilManage& m = *UtensilManage;
        out.add(net::Body(62, 54)
                    .u8(uint8_t(m.CurrentNumber()))
                    .u16(object_click::kTv)
                    .u8(uint8_t(m.ChooserNumber))
                    .u8(m.GameChoice)
                    .take());
      },
      kOwner);
  Builders.on(62, 55,
              with(55,
                   [](const TUtensilManage&, net::Body& b, uint32_t) {
                     // Without the window the request still goes out, with number 0.
                     b.u16(DisplayCaseWindow ? DisplayCaseWindow->FurnitureNo : uint16_t(0));
                   }),
              kOwner);
  Builders.on(62, 56, with(56, [](const TUtensilManage&, net::Body&, uint32_t) {}), kOwner);
  Builders.on(62, 60, with(60, [](const TUtensilManage&, net::Body&, uint32_t) {}), kOwner);
  Builders.on(
      62, 62,
      with(62, [](const TUtensilManage&, net::Body& b, uint32_t arg) { b.u16(uint16_t(arg)); }),
      kOwner);
  // Allowing and forbidding visits share one body, the selected piece's number; the minor alone
  // tells them apart.
  for (const uint8_t minor : {3, 4})
    Builders.on(
        65, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          // An object index past the slots names no piece: nothing is sent.
          if (!UtensilManage || UtensilManage->CurrentObject > TUtensilManage::kSlots) return;
          out.add(net::Body(65, minor).u16(UtensilManage->CurrentNumber()).take());
        },
        kOwner);
  // The owner id names the house (as the bath's 23/55 does).
  Builders.on(
      72, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (UtensilManage) out.add(net::Body(72, 1).u32(UtensilManage->OwnerId).take());
      },
      kOwner);
  // Only the console's argument 1 composes.
  Builders.on(
      23, 80,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        if (!UtensilManage || arg != 1) return;
        out.add(net::Body(23, 80)
                    .u8(uint8_t(UtensilManage->CurrentNumber()))
                    .u16(object_click::kTv)
                    .u8(uint8_t(UtensilManage->ChooserNumber))
                    .take());
      },
      kOwner);
}
