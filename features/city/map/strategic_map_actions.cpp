// The strategic map's clicks, its action menus and what their buttons do:
// founding and moving the own city, attacks, defences and visits, troops
// to an occupied block, cancelling marches, retreat, watch, robbery, mail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "battle/flow/fight_manage.h"
#include "data/map_rules.h"
#include "features/city/map/search_village_form.h"
#include "features/city/map/strategic_map.h"
#include "features/city/map/strategic_map_links.h"
#include "features/city/map/strategic_map_registry.h"
#include "features/city/model/struct_manage.h"
#include "features/city/world/map_village.h"
#include "features/city/world/send_soldier_menu.h"
#include "features/city/world/village_card_manage.h"
#include "features/city/world/world_village_manage.h"
#include "features/guild/guild_manage.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/game_sockets.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// Without a message box neither hook runs, so the action behind a question is dropped, never
// carried out unasked. Callers put the real work in the ok hook and not after the call.
void Ask(const std::string& text, TFq_GrBasic::Hook ok, TFq_GrBasic::Hook cancel) {
  if (MsgBox) MsgBox->ShowMessageBox(text, true, std::move(ok), std::move(cancel), false);
}

// Gives 0 when there is no local player. OwnerOfCity can give 0 too, so a plain comparison of the
// two could match by accident; whoever compares them has to rule out 0 as well, as ShowActionMenu
// does for its own-city test.
int32_t ActionLocalId() {
  return LocalPlayer ? int32_t(LocalPlayer->CharId) : 0;
}

// A result of 0 stands for no owner, and the requests that need an owner send nothing then. A
// result other than 0 also proves that WorldVillageManage exists.
int32_t OwnerOfCity(int32_t id) {
  return WorldVillageManage ? WorldVillageManage->OwnerOf(id) : 0;
}

// Membership is read from the guild's name: a manager with an empty name counts as no guild.
bool InGuild() {
  return OrganManage && !OrganManage->GuildName.empty();
}

void ShowSoldierMenu(bool on) {
  if (!SendSoldierMenu) return;
  if (on)
    SendSoldierMenu->Show();
  else
    SendSoldierMenu->Hide();
}

bool SoldierMenuVisible() {
  return SendSoldierMenu && SendSoldierMenu->Visible;
}

std::string FourBytes(int32_t v) {
  return TBasicConnect::EncodeInt(v, 4);
}

}  // namespace

// The last two digits of the server number give the branch: 101 and 2301 pass, 102 gets the
// message. A refusal has already been shown to the player, so callers just return.
bool TVillageStrategicMap::LineRule() const {
  if (ChosenServerNumber % 100 == 1) return true;
  ShowTimedMessage("Go to branch 1 for Guild War", 1000);
  return false;
}

bool TVillageStrategicMap::CityRule() const {
  if (LocalPlayer && IsCityMap(LocalPlayer->SceneNumber)) return true;
  ShowTimedMessage("Dont use in City", 1000);
  return false;
}

// On failure OwnCity keeps its former value, so a caller must stop at false or it would send the
// march from an old city.
bool TVillageStrategicMap::FindOwnCity() {
  const uint16_t own = StrategicMapOwnCityId(ActionLocalId());
  if (own == 0) return false;
  OwnCity = own;
  return true;
}

// Each unit needs 200 usable grain. Callers add 1 for the player when he goes himself: 50 soldiers
// alone need 10000, 50 with the player 10200. Without StructManage the stock counts as 0 and any
// positive number of units is refused.
bool TVillageStrategicMap::FoodFor(int32_t Units) const {
  const int32_t usable = StructManage ? StructManage->UsableGrain() : 0;
  if (usable >= Units * 200) return true;
  ShowTimedMessage("Low food, decrease soldiers", 2000);
  return false;
}

// --- The click ----------------------------------------------------------------------------

void TVillageStrategicMap::Click() {
  // While a card waits for its target the map takes no click of its own, so no city is founded or
  // moved and no march is cancelled by the same press.
  if (VillageCardManage && VillageCardManage->Targeting == 1) {
    ShowTimedMessage("Select target", 2000);
    return;
  }
  if (!MouseInfo) return;
  const int32_t qx = MouseInfo->x, qy = MouseInfo->y;
  // In the obstacle editor a click outside the view ends here. One inside it flips a block and
  // then goes on as an ordinary click.
  if (EditBarriers && !ToggleBarrierAt(qx, qy)) return;
  const TPoint s = ViewScreenCorner();
  const TPoint v = ViewWorldOrigin();
  const TPoint t = ThumbScreenCorner();
  // The left and top edges belong to each area, the right and bottom ones do not, so a view at s.X
  // covers the columns s.X to s.X + kViewWidth - 1.
  const bool inView = qx >= s.X && qy >= s.Y && qx < s.X + kViewWidth && qy < s.Y + kViewHeight;
  const bool inThumb = qx >= t.X && qy >= t.Y && qx < t.X + kThumbWidth && qy < t.Y + kThumbHeight;
  const auto pick = [&] {
    // Mouse to view, view to world, world to block. Blocks count from 1, hence the + 1: world
    // pixel 0 is in column 1 and world pixel kBlockWidth is the first of column 2. Nothing is
    // clamped here; a pick past the last block is caught later by IsBlocked, which reports it as
    // an obstacle.
    PickX = uint16_t((qx - s.X + v.X) / kBlockWidth + 1);
    PickY = uint16_t((qy - s.Y + v.Y) / kBlockHeight + 1);
  };
  if (AddCityMode) {
    if (!inView) {
      if (!inThumb) ShowTimedMessage("Select place for City on Strategic Map", 2000);
      return;
    }
    pick();
    // On false the player has already had a message or the paid question, so the free question
    // must not follow.
    if (!CheckFoundPlace(PickX, PickY)) return;
    Ask(
        "At coord (" + std::to_string(PickX) + "," + std::to_string(PickY) + ") " + "Build city?",
        [this] { ConfirmFoundCity(); }, [this] { CloseMenuCallback(); });
  }
  if (MoveCityMode) {
    // Move mode lasts for one click. It is cleared before the checks, so a refusal, or a click on
    // the thumbnail, also ends it and it has to be switched on again.
    MoveCityMode = false;
    const TStructManage* city = StructManage;
    if (!city || !city->CheckFortLv2(false)) return ShowTimedMessage("Upgrade Fort to LV2", 2000);
    if (city->Fighting) return ShowTimedMessage("Can't do while in battle", 2000);
    if (city->Attacking) return ShowTimedMessage("First cancel attack", 2000);
    if (OwnCityUnderAttack) {
      ShowTimedMessage("City is about to be attacked", 2000);
      if (BtnMove) BtnMove->Visible = false;
      return;
    }
    if (!inView) {
      if (!inThumb) ShowTimedMessage("Select place for City on Strategic Map", 2000);
      return;
    }
    pick();
    // IsBlocked also turns down picks outside the block range, so CellTaken is asked only about
    // blocks from 1 to kBlocks.
    if (IsBlocked(PickX, PickY)) return ShowTimedMessage("Can't build on obstacle", 2000);
    if (WorldVillageManage && WorldVillageManage->CellTaken(PickX, PickY))
      return ShowTimedMessage("Taken by another City", 2000);
    int32_t x = 0, y = 0;
    StrategicMapCityBlock(SelectedCity, x, y);
    // The distance is counted along the axes, not diagonally, and the price shown is that plus 30.
    // From (10,10) to (13,6) it is 3 + 4 = 7, so the question names 37 points.
    const int32_t d = std::abs(x - PickX) + std::abs(y - PickY);
    const std::string where =
        "Move City to (" + std::to_string(PickX) + "," + std::to_string(PickY) + ") ";
    // An ItemSlot of 0 means that no item pays for the move, so mall points do. Otherwise the
    // item's own request is used and the question names no price.
    if (city->ItemSlot == 0)
      Ask(
          where + "Takes Mall Point" + std::to_string(d + 30) + "Points. Sure?",
          [this] { ConfirmMoveCity(); }, [this] { CloseMenuCallback(); });
    else
      Ask(
          where + "Points. Sure?", [this] { ConfirmMoveCityByItem(); },
          [this] { CloseMenuCallback(); });
  }
  // An own march's figure under the mouse, as it was last drawn.
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    if (MarchFigures[slot].MouseOver == 0) continue;
    ClickedSlot = slot;
    FigureClick();
  }
}

// True means that the free founding question may be asked. A blocked place asks its own paid
// question here and still gives false, so that the caller does not ask a second one. The text
// takes PickX and PickY, not the arguments, so the pick must be stored before the call.
bool TVillageStrategicMap::CheckFoundPlace(uint16_t X, uint16_t Y) {
  if (IsBlocked(X, Y)) {
    Ask(
        "Obstacle (" + std::to_string(PickX) + "," + std::to_string(PickY) + ") " +
            "City takes Mall Points" + "3" + "pts" + " , are you sure?",
        [this] { ConfirmFoundCityPaid(); }, [this] { CloseMenuCallback(); });
    return false;
  }
  const TWorldVillageManage* w = WorldVillageManage;
  if (w && w->CellTaken(X, Y)) {
    ShowTimedMessage("Taken by another City", 2000);
    return false;
  }
  // With a reserved site the city may stand on that block alone: with the site at (20,15), a pick
  // of (20,15) passes and (21,15) is refused.
  if (w && w->OwnSiteOn && (w->OwnSiteX != X || w->OwnSiteY != Y)) {
    ShowTimedMessage("Reserve space for Fort LV up", 2000);
    return false;
  }
  return true;
}

// Starts founding a city on behalf of an upgrade. Kind and slot are kept in fields because the
// request goes out much later, after the player has picked a block and confirmed it;
// ConfirmFoundCity and ConfirmFoundCityPaid hand them on. Any kind but 100, or slot 0, does
// nothing.
void TVillageStrategicMap::BeginFoundCity(int32_t Kind, uint8_t Slot) {
  if (Kind != 100 || Slot == 0) return;
  FoundKind = 100;
  FoundSlot = Slot;
  Show();
  ShowTimedMessage("Build a City to upgrade", 2000);
  ShowTimedMessage("Upgrading after creation", 2000);
  ShowTimedMessage("To build City click on Map", 2000);
  NewCityClick();
}

// --- Menus --------------------------------------------------------------------------------

void TVillageStrategicMap::ShowActionMenu(int32_t Kind, int32_t Index) {
  CloseActionMenu();
  // Any kind but 1 (city) and 2 (base) leaves the map with its menu closed. CityButtonClick and
  // BaseButtonClick pass 0 for just that, and the selection made when the menu was opened is not
  // changed by this function.
  if (Kind != 1 && Kind != 2) return;
  const int32_t qx = MouseInfo ? MouseInfo->x : 0, qy = MouseInfo ? MouseInfo->y : 0;
  // Lower on the screen the menu opens upward, its last button ending at the mouse row. For a
  // quiet foreign city that cannot be robbed, a click at y 200 puts the buttons at 100, 125, 150
  // and 175; a click at y 80 puts them at 80, 105, 130 and 155.
  const bool up = qy > 129;
  const auto at = [qx](TFq_Component* b, int32_t top) {
    if (!b) return;
    b->Left = qx;
    b->Top = top;
    b->Visible = true;
  };
  // The buttons are the window's children: their places are relative to it.
  const TPoint w = AbsolutePos();
  const auto place = [&](TFq_Component* b, int32_t top) {
    at(b, top);
    if (b) {
      b->Left -= w.X;
      b->Top -= w.Y;
    }
  };
  if (Kind == 1) {
    if (!TWorldVillageManage::ValidCityId(Index)) return;
    const bool alarm = CityAlarm(Index);
    const int32_t owner = OwnerOfCity(Index);
    const bool mine = owner != 0 && owner == ActionLocalId();
    const bool rob = StructManage && StructManage->CanRobTown(Index);
    // The robbery button takes the first row. Opening downward, it pushes the others down by one
    // row of 25, which is m. Opening upward, it goes on top of the attack button, so the others
    // keep their places and need no m.
    const int32_t m = rob ? 25 : 0;
    if (alarm && mine) {
      place(BtnGuest, qy - 25);
    } else if (alarm) {
      if (rob) place(BtnRobTown, up ? qy - 175 : qy);
      place(BtnAttack, up ? qy - 150 : qy + m);
      place(BtnDefend, up ? qy - 125 : qy + 25 + m);
      place(BtnGuest, up ? qy - 100 : qy + 50 + m);
      place(BtnWatch, up ? qy - 75 : qy + 75 + m);
      place(BtnSendMail, up ? qy - 50 : qy + 100 + m);
      place(BtnCancel, up ? qy - 25 : qy + 125 + m);
    } else if (!mine) {
      if (rob) place(BtnRobTown, up ? qy - 125 : qy);
      place(BtnAttack, up ? qy - 100 : qy + m);
      place(BtnWatch, up ? qy - 75 : qy + 25 + m);
      place(BtnSendMail, up ? qy - 50 : qy + 50 + m);
      place(BtnCancel, up ? qy - 25 : qy + 75 + m);
    } else if (StructManage && StructManage->CheckFortLv2(false)) {
      place(BtnMove, up ? qy - 50 : qy);
      place(BtnCancel, up ? qy - 25 : qy + 25);
    }
    // One selection replaces the other: a city clears the base and the reverse, and the block is
    // cleared for both. SallyFromSoldierMenu relies on this, since it takes a SelectedCity other
    // than 0 as the target before it considers the block. An index out of range returns earlier
    // and leaves the former selection.
    SelectedCity = uint16_t(Index);
    SelectedBase = 0;
  } else {
    if (Index < 1 || Index > kBases) return;
    if (BaseAlarm(Index)) {
      place(BtnBaseAttack, up ? qy - 75 : qy);
      place(BtnBaseGuest, up ? qy - 50 : qy + 25);
      place(BtnBaseCancel, up ? qy - 25 : qy + 50);
    } else {
      place(BtnBaseAttack, qy - 50);
      place(BtnBaseCancel, qy - 25);
    }
    SelectedBase = uint16_t(Index);
    SelectedCity = 0;
  }
  BlockX = 0;
  BlockY = 0;
  ShowSoldierMenu(false);
}

void TVillageStrategicMap::ShowBlockMenu(int32_t X, int32_t Y) {
  CloseActionMenu();
  // Cleared before the checks, so a block that is refused leaves nothing selected for a later
  // action to fall back on.
  BlockX = BlockY = 0;
  SelectedCity = SelectedBase = 0;
  const TWorldVillageManage* w = WorldVillageManage;
  if (!w || !TWorldVillageManage::CellInWorld(X, Y) || !StructManage || !StructManage->FortLv2)
    return;
  const TOccupyRec& cell = w->OccupyCells[size_t(X)][size_t(Y)];
  if (cell.OwnerId == 0 || cell.Kind != 2) return;
  BlockX = uint8_t(X);
  BlockY = uint8_t(Y);
  // The player's own block is remembered in BlockX and BlockY but gets no buttons, as there is
  // nothing to attack.
  if (cell.OwnerId == ActionLocalId()) return;
  const int32_t qx = MouseInfo ? MouseInfo->x : 0, qy = MouseInfo ? MouseInfo->y : 0;
  const TPoint p = AbsolutePos();
  for (auto [b, top] : {std::pair{BtnAttack, qy}, std::pair{BtnCancel, qy + 25}}) {
    b->Left = qx - p.X;
    b->Top = top - p.Y;
    b->Visible = true;
  }
}

// --- The menu's own requests --------------------------------------------------------------

void TVillageStrategicMap::RetreatFromCity() {
  const int32_t owner = OwnerOfCity(SelectedCity);
  if (owner == 0) return;
  // No null check is needed here: OwnerOfCity gives 0 without WorldVillageManage. The payload is
  // filled before Send, whose arguments do not carry the owner.
  WorldVillageManage->RequestPayload = FourBytes(owner);
  if (FConnect) FConnect->Send(90, 101, 0);
  CloseMenuCallback();
}

void TVillageStrategicMap::RetreatFromBase() {
  if (SelectedBase == 0 || !WorldVillageManage) return;
  // The base number goes out in two bytes here, while VisitBase sends it in four; the widths
  // belong to the two requests and are not interchangeable.
  WorldVillageManage->RequestPayload = TBasicConnect::EncodeInt(SelectedBase, 2);
  if (FConnect) FConnect->Send(90, 102, 0);
  CloseMenuCallback();
}

void TVillageStrategicMap::WatchCity() {
  const int32_t owner = OwnerOfCity(SelectedCity);
  if (owner == 0 || !StructManage) return;
  // The owner's id is left in StructManage's CityRequest, not in the RequestPayload that the
  // retreat requests use.
  StructManage->CityRequest = FourBytes(owner);
  if (FConnect) FConnect->Send(92, 35, 0);
  CloseMenuCallback();
  RecentreOnShow = false;
}

void TVillageStrategicMap::RobTown() {
  if (ChosenServerNumber % 100 != 1) return ShowTimedMessage("Go to branch 1 for Guild War", 1000);
  TStructManage* city = StructManage;
  if (!city || !city->FortBuilt) return ShowTimedMessage("No Fort to upgrade", 1000);
  // A fort already at LV2 ends the attempt without a message.
  if (city->FortLv2) return;
  // Exactly 30 is enough; 29 is refused.
  if (city->Counters[5] < 30) return ShowTimedMessage("Prosper below 30", 1000);
  if (!city->CanAfford(100, 1, true, true, 1, true)) return;
  const int32_t owner = OwnerOfCity(SelectedCity);
  if (owner == 0 || !FightManage) return;
  // The target is written before the request is sent, and only after the checks above, so a
  // refused robbery leaves FightManage's target as it was.
  FightManage->FTargetId = uint32_t(owner);
  FightManage->FTargetIndex = 1;
  FightManage->FRequestKind = 9;
  if (FConnect) FConnect->Send(11, 2, 0);
  CloseMenuCallback();
}

void TVillageStrategicMap::MailToOwner() {
  // SelectedCity is read after this call, so CloseMenuCallback has to leave the selection alone.
  // The confirmed cancels below depend on the same.
  CloseMenuCallback();
  MailFromMap = true;
  const std::string name = WorldVillageManage && TWorldVillageManage::ValidCityId(SelectedCity)
                               ? WorldVillageManage->Names[SelectedCity]
                               : std::string();
  // The mailbox takes the name and shows itself.
  links::Call(StrategicMapLinks().SetHouseMailRecipient, name);
}

// --- Founding and moving ------------------------------------------------------------------

void TVillageStrategicMap::ConfirmFoundCity() {
  // Runs when the player agrees, and works from the pick stored by the click, not from where the
  // mouse is now.
  if (WorldVillageManage) WorldVillageManage->RequestFoundCity(PickX, PickY, FoundKind, FoundSlot);
}

void TVillageStrategicMap::ConfirmFoundCityPaid() {
  if (WorldVillageManage)
    WorldVillageManage->RequestFoundCityPaid(PickX, PickY, FoundKind, FoundSlot);
}

// Even when there is no manager to send the request, the selection and the mode are dropped, so a
// move cannot be confirmed twice for one city.
void TVillageStrategicMap::ConfirmMoveCity() {
  if (WorldVillageManage) WorldVillageManage->RequestMoveCity(PickX, PickY, SelectedCity);
  SelectedCity = 0;
  MoveCityMode = false;
}

void TVillageStrategicMap::ConfirmMoveCityByItem() {
  if (WorldVillageManage && StructManage)
    WorldVillageManage->RequestMoveCityByItem(PickX, PickY, SelectedCity, StructManage->ItemSlot);
  SelectedCity = 0;
  MoveCityMode = false;
  // Cleared only after the request has taken the slot. Back at 0, the next move is priced in mall
  // points again.
  if (StructManage) StructManage->ItemSlot = 0;
}

// --- Cities -------------------------------------------------------------------------------

namespace {

// Defence by a guild member is allowed only for a city of his guild or of
// an ally of every city he owns.
bool AllyOfAllOwnCities(uint16_t selected) {
  // Without a guild the answer is true and no message is shown: CityAction has its own question
  // for that case.
  if (!InGuild() || !WorldVillageManage) return true;
  if (OrganManage->MemberIndexOf(uint32_t(OwnerOfCity(selected))) != 0) return true;
  // One own city without the alliance is enough to refuse. A player who owns cities 3 and 8, with
  // only 3 allied to the target, is turned down at 8. One who owns no city passes.
  for (int32_t id = 1; id <= TWorldVillageManage::kCities; ++id) {
    if (WorldVillageManage->Villages[size_t(id)].OwnerId != ActionLocalId()) continue;
    if (!WorldVillageManage->IsAllyCity(id, selected)) {
      ShowTimedMessage("Have to be ally", 2000);
      return false;
    }
  }
  return true;
}

}  // namespace

// Attack (1) and defence (2) mostly just open the soldier menu; the march itself starts later,
// when SallyFromSoldierMenu passes the menu's Mode to CityAction. Other tags go to CityAction at
// once.
void TVillageStrategicMap::CityButtonClick(int32_t Tag) {
  ShowActionMenu(0, 0);
  TSendSoldierMenu* menu = SendSoldierMenu;
  if (Tag == 1) {
    if (WorldVillageManage && TWorldVillageManage::ValidCityId(SelectedCity) &&
        WorldVillageManage->Protected[SelectedCity])
      return ShowTimedMessage("Target City is protected", 2000);
    if (menu) {
      menu->Mode = 1;
      // BaseMode must be cleared, because SallyFromSoldierMenu looks at it before the selected
      // city: a 1 left by BaseButtonClick would turn this into an attack on a base.
      menu->BaseMode = 0;
    }
    ShowSoldierMenu(true);
    return;
  }
  if (Tag == 2) {
    if (!AllyOfAllOwnCities(SelectedCity)) return;
    // With no unit ready there is nothing to choose in the soldier menu, so the player goes to
    // defend in person.
    if (!StructManage || StructManage->CountReadyUnits(0) == 0) return CityAction(2, false);
    if (menu) {
      menu->Mode = 2;
      menu->BaseMode = 0;
    }
    ShowSoldierMenu(true);
    return;
  }
  CityAction(Tag, false);
}

// Turns an action into a march kind: attack is 9 in person and 28 with soldiers only, defence 26
// and 32, a visit 27. A call that does not come from the soldier menu counts as in person. All
// checks come before the request, and each refusal but the silent ones tells the player why.
void TVillageStrategicMap::CityAction(int32_t Action, bool FromMenu) {
  const TSendSoldierMenu* menu = SendSoldierMenu;
  const bool inPerson = !FromMenu || (menu && menu->InPerson);
  uint8_t slot = 0, kind = 0;
  if (Action == 1) {
    slot = FreeMarchSlot();
    // Slots count from 1 to 3, so 0 can mean that none is free.
    if (slot == 0) return ShowTimedMessage("Offensive schedule is full", 2000);
    kind = inPerson ? 9 : 28;
  } else if (Action == 2) {
    if (!InGuild()) {
      // DefendConfirmed takes no arguments, so where the order came from is kept in a field until
      // the player answers. Refusing opens the soldier menu again.
      FromSoldierMenu = FromMenu ? 1 : 0;
      ShowSoldierMenu(false);
      Ask(
          "Want to defend city?", [this] { DefendConfirmed(); }, [] { ShowSoldierMenu(true); });
      return;
    }
    if (!AllyOfAllOwnCities(SelectedCity)) return;
    slot = FreeMarchSlot();
    if (slot == 0) return ShowTimedMessage("First cancel attack", 2000);
    kind = inPerson ? 26 : 32;
  } else if (Action == 3) {
    kind = 27;
  } else {
    return;
  }
  if (!LineRule() || !CityRule()) return;
  // A visit sends no troops, so it needs no march slot, LV2 fort or grain, only the branch and
  // scene rules.
  if (Action == 3) {
    if (WorldVillageManage) WorldVillageManage->RequestVisit(SelectedCity);
    RecentreOnShow = false;
    return;
  }
  if (!StructManage || !StructManage->CheckFortLv2(true)) return;
  const int32_t total = menu ? menu->SoldierTotal : 0;
  if (kind == 9 || kind == 26) {
    if (!menu || !menu->HasMarchItem())
      return ShowTimedMessage("No Manifesto to enter personally.", 1000);
    // Outside the soldier menu its total may be left over from an earlier choice, so it is ignored
    // and grain is needed for the player alone: 200. From the menu with 30 soldiers it is 31 * 200
    // = 6200.
    const int32_t count = FromMenu ? total : 0;
    if (MarchesBusy()) return ShowTimedMessage("Can't attack other targets during attack", 1000);
    if (!FoodFor(count + 1)) return;
  } else {
    if (total == 0) return ShowTimedMessage("Qty not assigned", 1000);
    if (!FoodFor(total)) return;
  }
  MarchFigures[slot].FrameSet = 12;
  if (!FindOwnCity()) return;
  if (WorldVillageManage)
    WorldVillageManage->RequestAttack(OwnCity, SelectedCity, kind, slot, false);
  if (FromMenu && SoldierMenuVisible()) ShowSoldierMenu(false);
}

void TVillageStrategicMap::DefendConfirmed() {
  // CityAction asked its question before looking for a slot, so the slot is looked for here, along
  // with the branch, scene and grain checks.
  const uint8_t slot = FreeMarchSlot();
  if (slot == 0) return ShowTimedMessage("First cancel attack", 2000);
  const TSendSoldierMenu* menu = SendSoldierMenu;
  // Soldiers go alone in sally mode, or when the order came from the soldier menu without the
  // in-person choice. Otherwise the player goes too, as kind 26.
  const bool soldiersOnly = SallyMode || (FromSoldierMenu && !(menu && menu->InPerson));
  const uint8_t kind = soldiersOnly ? 32 : 26;
  if (!LineRule() || !CityRule()) return;
  const int32_t total = menu ? menu->SoldierTotal : 0;
  if (kind == 26) {
    if (MarchesBusy()) return ShowTimedMessage("Can't attack other targets during attack", 1000);
    if (!FoodFor((FromSoldierMenu ? total : 0) + 1)) return;
  } else {
    if (total == 0) return ShowTimedMessage("Qty not assigned", 1000);
    if (!FoodFor(total)) return;
  }
  MarchFigures[slot].FrameSet = 12;
  if (!FindOwnCity()) return;
  if (WorldVillageManage)
    WorldVillageManage->RequestAttack(OwnCity, SelectedCity, kind, slot, false);
  if (FromSoldierMenu && SoldierMenuVisible()) ShowSoldierMenu(false);
}

// The counterpart of CityAction for the block that ShowBlockMenu stored in BlockX and BlockY, with
// kinds 34 in person and 35 with soldiers only. Defence (2) does not exist for a block and returns
// without a word.
void TVillageStrategicMap::BlockAction(int32_t Action, bool FromMenu) {
  const TSendSoldierMenu* menu = SendSoldierMenu;
  const bool inPerson = !FromMenu || (menu && menu->InPerson);
  uint8_t slot = 0, kind = 0;
  if (Action == 1) {
    slot = FreeMarchSlot();
    if (slot == 0) return ShowTimedMessage("Offensive schedule is full", 2000);
    kind = inPerson ? 34 : 35;
  } else if (Action == 3) {
    kind = 36;
  } else {
    return;
  }
  if (!LineRule() || !CityRule() || Action == 3) return;
  if (!StructManage || !StructManage->CheckFortLv2(true)) return;
  const int32_t total = menu ? menu->SoldierTotal : 0;
  if (kind == 34) {
    if (!menu || !menu->HasMarchItem())
      return ShowTimedMessage("No Manifesto to enter personally.", 1000);
    // The player can be in one place only, so a march of kind 34 or 37 in any slot refuses another
    // in person. Kind 35 does not stand in the way.
    for (uint8_t s = 1; s <= 3; ++s)
      if (MarchKind[s] == 34 || MarchKind[s] == 37)
        return ShowTimedMessage("Can't attack other targets during attack", 1000);
    if (!FoodFor((FromMenu ? total : 0) + 1)) return;
  } else {
    if (total == 0) return ShowTimedMessage("Qty not assigned", 1000);
    if (!FoodFor(total)) return;
  }
  MarchFigures[slot].FrameSet = 12;
  if (!FindOwnCity()) return;
  if (WorldVillageManage)
    WorldVillageManage->RequestOccupyTroops(OwnCity, BlockX, BlockY, kind, slot);
  if (FromMenu && SoldierMenuVisible()) ShowSoldierMenu(false);
}

// --- NPC bases ----------------------------------------------------------------------------

void TVillageStrategicMap::BaseButtonClick(int32_t Tag) {
  ShowActionMenu(0, 0);
  if (Tag == 1) {
    // Sends the menu's later order to AttackBase. Mode is left as it is, since AttackBase does not
    // read it.
    if (SendSoldierMenu) SendSoldierMenu->BaseMode = 1;
    ShowSoldierMenu(true);
  } else if (Tag == 3) {
    VisitBase(SelectedBase);
  }
}

void TVillageStrategicMap::VisitBase(int32_t Base) {
  if (!LineRule() || !CityRule() || !WorldVillageManage) return;
  // The range is checked before Base is used as an index into NpcBases.
  if (Base < 1 || Base > kBases) return;
  if (WorldVillageManage->NpcBases[size_t(Base)].Destroyed())
    return ShowTimedMessage("Target destroyed", 1000);
  WorldVillageManage->RequestPayload = FourBytes(Base);
  if (FConnect) FConnect->Send(90, 11, 0);
}

void TVillageStrategicMap::AttackBase(bool FromMenu) {
  if (!LineRule() || !CityRule()) return;
  if (!StructManage || !StructManage->CheckFortLv2(true) || !WorldVillageManage) return;
  if (SelectedBase < 1 || SelectedBase > kBases) return;
  if (WorldVillageManage->NpcBases[SelectedBase].Destroyed())
    return ShowTimedMessage("Target destroyed", 1000);
  const uint8_t slot = FreeMarchSlot();
  if (slot == 0) return ShowTimedMessage("Offensive schedule is full", 2000);
  const TSendSoldierMenu* menu = SendSoldierMenu;
  // The whole condition left of the question mark decides: 9 when the order is not from the menu
  // or the menu says in person, 28 otherwise.
  const uint8_t kind = !FromMenu || (menu && menu->InPerson) ? 9 : 28;
  const int32_t total = menu ? menu->SoldierTotal : 0;
  if (kind == 9) {
    for (uint8_t s = 1; s <= 3; ++s)
      if (MarchKind[s] == 9)
        return ShowTimedMessage("Can't attack other targets during attack", 1000);
    if (!FoodFor((FromMenu ? total : 0) + 1)) return;
  } else {
    if (total == 0) return ShowTimedMessage("Qty not assigned", 1000);
    if (!FoodFor(total)) return;
  }
  ShowSoldierMenu(false);
  // The last own city, unlike the other actions' first.
  for (int32_t id = 1; id <= kCities; ++id)
    if (WorldVillageManage->Villages[size_t(id)].OwnerId == ActionLocalId() && ActionLocalId() != 0)
      OwnCity = uint16_t(id);
  if (OwnCity == 0) return;
  WorldVillageManage->RequestAttack(OwnCity, SelectedBase, kind, slot, true);
}

// The soldier menu's order finds its target in a fixed sequence: a base if BaseMode is set, then a
// selected city, then the block. Without a menu the action is 1, an attack.
void TVillageStrategicMap::SallyFromSoldierMenu() {
  const TSendSoldierMenu* menu = SendSoldierMenu;
  if (menu && menu->BaseMode) return AttackBase(true);
  if (SelectedCity != 0) return CityAction(menu ? menu->Mode : 1, true);
  BlockAction(menu ? menu->Mode : 1, true);
}

// --- Cancelling ---------------------------------------------------------------------------

void TVillageStrategicMap::CancelClick() {
  // Asks only when a march is heading for the selected city, and once even if several are. In all
  // other cases the button merely closes the menu.
  if (ChosenServerNumber % 100 == 1 && SelectedCity != 0)
    for (uint8_t s = 1; s <= 3; ++s)
      if (MarchTarget[s] == SelectedCity)
        return Ask(
            "Cancel this City attack?", [this] { ConfirmCancelCityAttack(); },
            [this] { CloseMenuCallback(); });
  CloseMenuCallback();
}

void TVillageStrategicMap::ConfirmCancelCityAttack() {
  CloseMenuCallback();
  // Every march on the city is called back: with slots 1 and 3 aimed at it, both are cancelled.
  // SelectedCity has to stay until the loop ends, and must not be 0 on entry, since a cleared slot
  // has target 0 as well; CancelClick sees to that.
  for (uint8_t s = 1; s <= 3; ++s) {
    if (MarchTarget[s] != SelectedCity) continue;
    if (WorldVillageManage) WorldVillageManage->RequestCancel(s);
    ResetMarch(s);
  }
  SelectedCity = 0;
  // Comes after the slots are reset, so that the flag is worked out from the marches that remain.
  if (WorldVillageManage) WorldVillageManage->UpdateAttackFlag();
}

void TVillageStrategicMap::BaseCancelClick() {
  if (!LineRule()) return;
  if (SelectedBase != 0)
    for (uint8_t s = 1; s <= 3; ++s)
      if (MarchTarget[s] == SelectedBase)
        return Ask(
            "Cancel this City attack?", [this] { ConfirmCancelBaseAttack(); },
            [this] { CloseMenuCallback(); });
  CloseMenuCallback();
}

void TVillageStrategicMap::ConfirmCancelBaseAttack() {
  CloseMenuCallback();
  for (uint8_t s = 1; s <= 3; ++s) {
    if (MarchTarget[s] != SelectedBase) continue;
    if (WorldVillageManage) WorldVillageManage->RequestCancel(s);
    MarchFigures[s].Idle = 1;
    MarchActive[s] = 0;
    MarchTarget[s] = 0;
    MarchKind[s] = 0;
    MarchFrames[s] = 0;
    MarchToBase[s] = 0;
    MarchForces[s] = 0;
  }
  SelectedBase = 0;
}

void TVillageStrategicMap::FigureClick() {
  // The range is checked here because ClickedSlot indexes MarchActive next.
  if (!LineRule() || ClickedSlot == 0 || ClickedSlot > 3) return;
  if (MarchActive[ClickedSlot])
    Ask(
        "Cancel current attack?", [this] { ConfirmCancelMarch(); },
        [this] { CloseMenuCallback(); });
  else
    CloseMenuCallback();
}

void TVillageStrategicMap::ConfirmCancelMarch() {
  if (!LineRule()) return;
  if (WorldVillageManage) WorldVillageManage->RequestCancel(ClickedSlot);
  CloseMenuCallback();
  if (ClickedSlot != 0) ResetMarch(ClickedSlot);
  // Cleared last: the request and the reset both need the slot, which was remembered while the
  // question was open.
  ClickedSlot = 0;
  if (WorldVillageManage) WorldVillageManage->UpdateAttackFlag();
}

void TVillageStrategicMap::SearchClick() {
  if (!SearchVillageForm) return;
  if (SearchVillageForm->Visible)
    SearchVillageForm->Hide();
  else
    SearchVillageForm->Show();
}

void TVillageStrategicMap::SetSearchHighlight(uint16_t City) {
  // City 0 switches the highlight off but keeps the last city found in SearchCity.
  SearchHighlight = City != 0;
  if (City != 0) SearchCity = City;
}
