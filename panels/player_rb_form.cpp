/*
 * Runs the popup menu of up to sixteen buttons that opens on players, battles, pets, NPCs and bag
 * items. Open stores the target, menu kind and place; Paint then shows the buttons IsButtonShown
 * allows for that kind and stacks them, or hides the popup once Active is off. ButtonClick carries
 * out the chosen action and closes the popup. Two popups can exist, and InClick marks the one
 * whose action is running, so that called code can find it through PopupInClick. ItemSlot lives
 * only until Hide, so actions must use it before the popup closes.
 */
#include "panels/player_rb_form.h"
#include "features/guild/castle_manage.h"

#include <algorithm>
#include <string>

#include "actors/actor_context.h"
#include "battle/flow/fight_manage.h"
#include "data/item_table.h"
#include "features/crafting/storage/tactics_bag.h"
#include "features/guild/guild_manage.h"
#include "features/guild/join_war_form.h"
#include "features/social/friend_list.h"
#include "features/social/team_manage.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/connect.h"
#include "panels/black_name_list_form.h"
#include "panels/panel_links.h"
#include "panels/trade_rb_form.h"
#include "platform/hook_calls.h"
#include "player/item_use_request.h"
#include "player/player.h"
#include "world/world_players.h"

TPlayerRBForm* PlayerRBForm = nullptr;
TPlayerRBForm* PlayerRBForm2 = nullptr;

namespace {

constexpr const char* kPopupOwner = "panels";
constexpr uint16_t kHardDriveItem = 34440;
constexpr uint16_t kShareCardItem = 34432;
constexpr uint16_t kShareCardItem2 = 34441;
constexpr int32_t kLastBagNumber = 6;
constexpr int32_t kTeamMember = 2;

// Indexed by button number, so entry 0 is a filler. kButtonCount must not go above 16 unless this
// table grows with it.
const char* const kPopupButtonPictures[17] = {"",
                                              "Btn_RiPk",
                                              "Btn_GetFriend",
                                              "Btn_RiInvite",
                                              "Btn_OrgInvite",
                                              "Btn_RiGuest",
                                              "Btn_RiJoin",
                                              "Btn_RiPk",
                                              "Btn_RiPk",
                                              "Btn_RiBlackList",
                                              "btn_trade_1",
                                              "btn_WarList_2",
                                              "Btn_SceneDbExp",
                                              "Btn_FitEquip",
                                              "Btn_ToHDD",
                                              "Btn_AllShareCard",
                                              "btn_Cancel_1"};

uint8_t PopupTeamState() {
  return LocalPlayer ? LocalPlayer->TeamRole : 0;
}

// The first inventory slot 1..50 holding the item; 0 when none.
uint8_t PopupInventorySlotOf(uint16_t item) {
  // Slot 0 is never a hit, which lets callers use 0 as "not in the bag".
  if (!LocalPlayer) return 0;
  for (uint8_t s = 1; s <= 50; ++s)
    if (LocalPlayer->Inventory[s].ItemId == item) return s;
  return 0;
}

void PopupRefuseMissing(uint16_t item) {
  ShowTimedMessage("Don't have " + (ItemTable ? ItemTable->GetName(item) : std::string()), 2000);
}

void BuildHardDriveCard(uint8_t, uint32_t, net::BodyList& out) {
  // The slot is read when the body is built, so this has to run before the popup hides and sets
  // ItemSlot back to 0. Without the popup the slot is sent as 0.
  net::Body body(94, 14);
  out.add(body.u8(PlayerRBForm ? PlayerRBForm->ItemSlot : uint8_t(0)));
}

}  // namespace

TPlayerRBForm::TPlayerRBForm() {
  ClassTag = "TPlayerRBForm";
  Movable = false;
  // Each button starts hidden and gets its real place in Paint. They share one handler, which
  // tells them apart by Tag, so Tag must equal the index in Buttons.
  for (int32_t i = 1; i <= kButtonCount; ++i) {
    auto* button = new TFq_FixedButton(this);
    button->SetPicture(kPopupButtonPictures[i], 0, 30 * i, kButtonWidth, kButtonHeight, false, 0, 0,
                       0, 0);
    button->Tag = i;
    button->OnLeftUpTag = [this](int32_t No) { ButtonClick(No); };
    button->Hide();
    Buttons[size_t(i)] = button;
  }
}

TPlayerRBForm::~TPlayerRBForm() {
  // Either global may point here, so both are checked and only a match is cleared.
  if (PlayerRBForm == this) PlayerRBForm = nullptr;
  if (PlayerRBForm2 == this) PlayerRBForm2 = nullptr;
}

void TPlayerRBForm::SetMenuOrigin(int32_t X, int32_t Y) {
  // Shifts the menu to the right of the given point and slightly above it: (100, 200) becomes
  // (125, 188).
  OriginX = X + 25;
  OriginY = Y - 12;
}

bool TPlayerRBForm::IsButtonShown(int32_t No) const {
  const TPanelLinks& hooks = PanelLinks();
  const auto guildInvite = [&] { return links::Ask(hooks.FuncBarEightButtons, false); };
  // Each menu kind has a fixed set of buttons, and a few of them also depend on the current state.
  // As Paint asks every frame, a change of team role or castle war alters an open menu at once. An
  // unknown kind shows no button.
  switch (MenuKind) {
    case 1:
      // An ordinary member, role 2, can neither ask to join a team nor invite, so the button goes
      // away; ButtonClick ignores that role too.
      if (No == 3) return PopupTeamState() != kTeamMember;
      if (No == 4) return guildInvite();
      return No == 1 || No == 2 || No == 10;
    case 2:
      if (No == 6) return !TCastleManage::InCastleWar();
      return No == 5 || No == 11 || No == 16;
    case 3:
      return No == 7;
    case 4:
      if (No == 4) return guildInvite();
      return No == 2 || No == 9;
    case 5:
      return No == 8;
    case 6:
      return No == 12 || No == 16;
    case 7:
      return No == 13 || No == 16;
    case 8:
      return No == 14 || No == 16;
    case 9:
      return No == 15 || No == 16;
    default:
      return false;
  }
}

void TPlayerRBForm::Open(uint32_t Target, int32_t Kind, int32_t X, int32_t Y, uint8_t Slot) {
  TargetId = Target;
  SetMenuKind(Kind);
  // Must be set before the popup is painted, since Paint hides a popup that is not active.
  Active = true;
  SetMenuOrigin(X, Y);
  // Only the three item menus carry a bag slot; for other kinds the argument is ignored.
  if (Kind >= 7 && Kind <= 9) ItemSlot = Slot;
  Show();
}

void TPlayerRBForm::Close() {
  Active = false;
  Hide();
}

bool TPlayerRBForm::IsOwnButton(const TFq_GrBasic* Object) const {
  if (!Object) return false;
  for (int32_t i = 1; i <= kButtonCount; ++i)
    if (Buttons[size_t(i)] == Object) return true;
  return false;
}

void TPlayerRBForm::Paint() {
  TFq_FixedForm::Paint();
  const TPanelLinks& hooks = PanelLinks();
  // The menu does not outlast a story stage, a busy player, a scene change or GPS walking: any of
  // them turns Active off, and the popup goes in the same frame.
  if (links::Ask(hooks.StoryStageSet, false) || links::Ask(hooks.PlayerBusy, false) ||
      links::Ask(hooks.SceneTransitionRunning, false) ||
      (LocalPlayer && LocalPlayer->GpsWalking != 0)) {
    Active = false;
  }
  if (!Active) {
    Hide();
    // Its buttons are painted after it in this same frame.
    for (int32_t i = 1; i <= kButtonCount; ++i)
      Buttons[size_t(i)]->Visible = false;
    return;
  }
  // Counts shown buttons only, so the rows close up without gaps. If buttons 1, 2 and 10 are
  // shown, they take rows 0, 1 and 2.
  int32_t row = 0;
  for (int32_t i = 1; i <= kButtonCount; ++i) {
    TFq_FixedButton& button = *Buttons[size_t(i)];
    if (MenuKind != 0 && IsButtonShown(i)) {
      button.Visible = true;
      button.SetPosition(OriginX, OriginY + kButtonHeight * row);
      ++row;
    } else {
      button.Visible = false;
    }
  }
  // Button 3 appears in menu kind 1 alone, so the new picture never has to be changed back. The
  // name test limits the switch to the first such frame.
  if (MenuKind == 1 && Buttons[3]->PictureName != "Btn_RiTeamQuery") {
    Buttons[3]->PictureName = "Btn_RiTeamQuery";
    Buttons[3]->PictureIndex = -1;  // looked up again by the new name
  }
}

void TPlayerRBForm::Hide() {
  // Reset here and not in Close, so that every way of hiding the popup forgets the slot.
  ItemSlot = 0;
  TFq_FixedForm::Hide();
}

void TPlayerRBForm::ButtonClick(int32_t No) {
  // Stays set while the action runs and is cleared on both ways out.
  InClick = true;
  switch (No) {
    case 1:
      MouseMode = 1;
      if (FightManage) FightManage->RequestPKFromMenu();
      break;
    case 2:
      if (PlayingOnInterserver()) {
        ShowTimedMessage("Doesn't work on Interserver", 3000);
      } else {
        MouseMode = 5;
        RequestAddFriendFromPopup(TargetId);
      }
      break;
    case 3: {
      // The role is read at the moment of the click. Role 0, no team, asks to join the target's
      // team; other roles except member invite the target into the player's own.
      const uint8_t team = PopupTeamState();
      if (team == 0) {
        MouseMode = 2;
        if (TeamManage) TeamManage->RequestJoinTeam();
      } else if (team != kTeamMember) {
        MouseMode = 16;
        if (TeamManage) TeamManage->InviteToTeam();
      }
      break;
    }
    case 4: {
      MouseMode = 18;
      // The cast gives null when the target is no longer found or is not a TBasePlayer; the target
      // then counts as not busy.
      const auto* target = dynamic_cast<const TBasePlayer*>(PlayerById(TargetId));
      if (OrganManage && LocalPlayer)
        OrganManage->InviteTarget(MouseMode, TargetId, target && target->Busy != 0,
                                  LocalPlayer->MapNo);
      break;
    }
    case 5:
      MouseMode = 3;
      if (FightManage) FightManage->RequestWatchBattle();
      break;
    case 6:
      MouseMode = 4;
      if (FightManage) FightManage->RequestJoinBattle();
      break;
    case 7:
      MouseMode = 1;
      if (FightManage) FightManage->RequestOwnPetFight();
      break;
    case 8:
      MouseMode = 1;
      if (FightManage) FightManage->RequestNpcFight();
      break;
    case 9: {
      const std::string name = WHumManage ? WHumManage->NameById(TargetId) : std::string();
      if (BlackNameListForm && BlackNameListForm->IsBlocked(TargetId, name, true)) {
        ShowTimedMessage("Can't add, player exists", 1200);
      } else {
        if (BlackNameListForm) BlackNameListForm->AskAdd(TargetId, name);
      }
      break;
    }
    case 10:
      // The trade kinds open at the trade button's height; this popup stays.
      if (TradeRBForm) {
        const TFq_FixedButton& trade = *Buttons[10];
        TradeRBForm->SetOrigin(trade.Left + kButtonWidth, trade.Top + Top);
        TradeRBForm->Show();
      }
      // Returns before the common ending, because Close would hide the button beside which the
      // trade menu has just opened.
      InClick = false;
      return;
    case 11:
      if (JoinWarForm) JoinWarForm->Show();
      break;
    case 12:
      if (TFq_Component* list = WindowOfClass("TOq_SceneExpForm")) list->Show();
      break;
    case 13: {
      // A bag number outside the seven bag windows fits nothing.
      const int32_t bag = TThingManage::ItemBagNumber(ItemSlot);
      // The bag's own window is hidden before the double-click on its slot fits it.
      if (bag >= 0 && bag <= kLastBagNumber) {
        if (TacticsBagManage) TacticsBagManage->HideBag(bag);
        // The inventory reads this popup's slot and fits the bag.
        if (EquipForm) EquipForm->IconDblClick(ItemSlot);
      }
      break;
    }
    case 14:
      // The card may lie anywhere in slots 1 to 50, but the slot sent is ItemSlot, the item the
      // menu was opened on.
      if (PopupInventorySlotOf(kHardDriveItem) != 0) {
        if (FConnect) FConnect->Send(94, 14, 0);
      } else {
        PopupRefuseMissing(kHardDriveItem);
      }
      break;
    case 15:
      // Either of the two cards will do; if both are missing, the message names the first.
      if (PopupInventorySlotOf(kShareCardItem) != 0 || PopupInventorySlotOf(kShareCardItem2) != 0) {
        const bool inBag = ItemSlot >= 1 && ItemSlot <= 50 && LocalPlayer;
        // A slot outside 1 to 50 gives a count of 0. A stack of 300 is sent as 255; a plain cast
        // to a byte would turn it into 44.
        const uint16_t count = inBag ? LocalPlayer->Inventory[ItemSlot].Count : uint16_t(0);
        // The amount is one byte on the wire.
        ItemUseRequest = {ItemSlot, uint8_t(std::min<uint16_t>(count, 255)), 0, 0};
        if (FConnect) FConnect->Send(23, 15, 0);
      } else {
        PopupRefuseMissing(kShareCardItem);
      }
      break;
    default:
      break;
  }
  // The mouse mode set by an action holds only during its call. Close comes after the action
  // because it clears ItemSlot.
  MouseMode = 0;
  Close();
  InClick = false;
}

TPlayerRBForm* PopupInClick() {
  // Null outside a click. PlayerRBForm is asked first.
  if (PlayerRBForm && PlayerRBForm->InClick) return PlayerRBForm;
  if (PlayerRBForm2 && PlayerRBForm2->InClick) return PlayerRBForm2;
  return nullptr;
}

bool PopupKeptByPress(const TFq_GrBasic* Object) {
  if (!Object) return false;
  // True when the pressed object is a button of this popup or of the trade menu, or the scene
  // experience icon. PlayerRBForm2 is not asked.
  return (PlayerRBForm && PlayerRBForm->IsOwnButton(Object)) ||
         (TradeRBForm && TradeRBForm->IsOwnButton(Object)) ||
         links::Ask(PanelLinks().IsSceneExpIcon, false, Object);
}

void OpenChatSenderPopup(TPlayerRBForm& Popup, uint32_t Sender, int32_t X, int32_t Y) {
  // No menu opens for sender 0 or for the player's own messages, nor for anyone during a castle
  // war.
  if (Sender == 0 || (LocalPlayer && Sender == LocalPlayer->CharId)) return;
  if (TCastleManage::InCastleWar()) return;
  // Kind 4 offers adding a friend, the black list and, if its hook allows, the guild invitation.
  Popup.Open(Sender, 4, X, Y);
}

void RegisterPanelRequests(net::Composer& Builders) {
  Builders.on(94, 14, BuildHardDriveCard, kPopupOwner);
}
