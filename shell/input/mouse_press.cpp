// The press on the main window: the screens and windows that take it first,
// then what a press on the world does (walking, facing, battle commands,
// actor clicks, editing, the click arrow). Each "return" ends the handler.
#include <cstdlib>

#include "battle/ui/battle_judge_forms.h"
#include "features/city/model/struct_manage.h"
#include "features/events/avg_manage.h"
#include "features/events/event_manage.h"
#include "features/events/star_system.h"
#include "features/guild/castle_manage.h"
#include "features/guild/fort_editor.h"
#include "features/housing/fnpc_make_form.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/utensil_manage.h"
#include "features/mall/exp_card_form.h"
#include "features/mall/shopping_form.h"
#include "features/skills/skill_form.h"
#include "features/social/partner_menus.h"
#include "features/trade/buy_vender_menu.h"
#include "features/travel/waymark_form.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/refill_form.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "items/ground_items.h"
#include "items/item_menu.h"
#include "items/place_item_use.h"
#include "minigames/sport_manage.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "player/usability_checks.h"
#include "shell/input/battle_input.h"
#include "shell/input/input_common.h"
#include "shell/input/main_mouse.h"
#include "tools/module_menu.h"
#include "world/actor_set.h"
#include "world/camp_manage.h"
#include "world/map.h"

namespace {

// The top-up window holds the mouse off the map.
bool RefillShown() {
  return ReFillForm && ReFillForm->Visible;
}

using namespace shell::input;
using shell::TInputLinks;

constexpr uint16_t kNoWalkMap = 10136;
constexpr uint8_t kMenuKindChat = 4;
constexpr int32_t kFishingReach = 6;
constexpr uint8_t kFishingWater = 2;
constexpr uint16_t kTurningFurniture = 39116;

bool RouterDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  return InputDevice && InputDevice->InputMouseDown(TMouseButton(button), shift, x, y);
}

uint8_t StateByte() {
  return LocalPlayer ? LocalPlayer->StateByte : 0;
}

// The player uses a placed furniture piece, other than the one kind that
// lets it turn.
bool FurnitureBlocksFacing() {
  if (!LocalPlayer || LocalPlayer->FurnitureInUse == 0 || !UtensilManage) return false;
  const TGdUtensil* used =
      UtensilManage->At(UtensilManage->IndexOfUtensil(LocalPlayer->FurnitureInUse));
  return used && used->ItemId != kTurningFurniture;
}

bool Locked() {
  return Ask(shell::InputLinks().PlayerLocked, false);
}

bool ActorHovered() {
  return HumManage && HumManage->HoverTarget.Active != 0;
}

// Only a skill waiting for its target is dropped: the cancel restores the
// normal pointer, which would end any other pick mode (the watch pick whose
// battle-list button the press may be on).
void CancelSkillTarget() {
  if (SkillForm && SkillForm->SkillPending()) SkillForm->CancelSkillTarget();
}

// The bag's button pop-ups close on a press; with `unlessPressed` (a control
// took the press), not while one of their buttons shows pressed.
void HideButtonWindows(bool unlessPressed) {
  if (ReplenishMenu && ReplenishMenu->Visible) {
    const bool pressed = ReplenishMenu->ReplenishButton->Look == 2 ||
                         ReplenishMenu->CancelButton->Look == 2 ||
                         ReplenishMenu->ShareButton->Look == 2;
    if (!unlessPressed || !pressed) ReplenishMenu->Hide();
  }
  if (ShareCardBtnForm) ShareCardBtnForm->HideOnPress(unlessPressed);
  if (Ly_BtnForm) Ly_BtnForm->HideOnPress(unlessPressed);
}

// The modes that keep the actor clicks working while riding along.
bool ModeKeepsActorClicks() {
  switch (MouseMode) {
    case 5:
    case 9:
    case 10:
    case 15:
    case 19:
      return true;
    default:
      return false;
  }
}

// The owner of the house on view (the local player's id from world entry
// until a house content names another); 0 outside the world.
uint32_t FurnitureOwnerId() {
  if (!InWorld() || !LocalPlayer) return 0;
  return UtensilManage ? UtensilManage->OwnerId : LocalPlayer->Id;
}

void ClearSelection() {
  if (HumManage) HumManage->SetSelectedTarget(-1);
  ClearMapNpcHighlights();
  ClearVehicleAndCampHighlights();
}

// The player turns toward the clicked point of the map.
void FaceMousePoint(int32_t x, int32_t y) {
  if (!LocalPlayer) return;
  const int32_t viewX = SceneMap ? SceneMap->ViewX : 0;
  const int32_t viewY = SceneMap ? SceneMap->ViewY : 0;
  LocalPlayer->FacePoint(x + viewX, y + viewY);
}

int32_t FloorDiv(int64_t a, int32_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return int32_t(q);
}

// While fishing the player turns only toward water near it: a cell of
// attribute 2 with |d + 1| at most 6 on at least one axis, d being the
// mouse cell less the player's cell.
void FishingFace(int32_t x, int32_t y) {
  if (!LocalPlayer || !SceneMap || !InputDevice) return;
  const int64_t mouseX = int64_t(InputDevice->MouseX) + SceneMap->ViewX;
  const int64_t mouseY = int64_t(InputDevice->MouseY) + SceneMap->ViewY;
  const int32_t mouseCellX = FloorDiv(mouseX - SceneMap->ScreenOffsetX, CellSize);
  const int32_t mouseCellY = FloorDiv(mouseY - SceneMap->ScreenOffsetY, CellSize);
  LocalPlayer->CellX = FloorDiv(int64_t(LocalPlayer->X) - SceneMap->ScreenOffsetX, CellSize);
  LocalPlayer->CellY = FloorDiv(int64_t(LocalPlayer->Y) - SceneMap->ScreenOffsetY, CellSize);
  const int64_t dx = std::llabs(int64_t(mouseCellX) - LocalPlayer->CellX + 1);
  const int64_t dy = std::llabs(int64_t(mouseCellY) - LocalPlayer->CellY + 1);
  if (dx > kFishingReach && dy > kFishingReach) return;
  if (SceneMap->CellAt(int32_t(mouseX), int32_t(mouseY)) != kFishingWater) return;
  FaceMousePoint(x, y);
}

// A press on a sender's name in a chat log: the player popup (right) or the
// whisper target (left, middle). True when a log marked the click.
bool ChatLogPress(TTalkMsgForm* log, bool castleWarTest, uint8_t button, int32_t x, int32_t y) {
  if (!log || !log->Visible || !log->ChatList || !log->ChatList->Visible) return false;
  const uint32_t sender = log->ChatList->HoverSenderId;
  if (sender == 0) return false;
  log->LineClicked = true;
  if (castleWarTest && TCastleManage::InCastleWar()) return true;
  if (button == mbRight) {
    if (!LocalPlayer || sender != LocalPlayer->Id) OpenPlayerPopup(sender, x, y, kMenuKindChat);
  } else {
    if (TChatBarRules* bar = ChatInUse().Bar) bar->SetWhisperTarget(sender);
    ClosePlayerPopup();
  }
  return true;
}

bool ChatNamePress(uint8_t button, int32_t x, int32_t y) {
  if (TalkMsgForm) TalkMsgForm->LineClicked = false;
  if (WorldMsgForm) WorldMsgForm->LineClicked = false;
  if (!InWorld() || (InputBar && InputBar->ChannelMenuOpen())) return false;
  const bool main = ChatLogPress(TalkMsgForm, true, button, x, y);
  const bool world = ChatLogPress(WorldMsgForm, false, button, x, y);
  return main || world;
}

bool ChoiceBoxUp() {
  return ChoiceMsgBox && ChoiceMsgBox->Visible;
}

// The walking conditions of a world press; the crafting guard asks them
// without the blocking byte and without the right-press exception.
bool MayWalk(uint8_t button, bool craftGuard) {
  const TInputLinks& h = shell::InputLinks();
  if (!InWorld() || !LocalPlayer || StateByte() == 2 || InBattle()) return false;
  const bool selected = HumManage && HumManage->SelectedTarget.Active != 0;
  if (selected && (craftGuard || button != mbRight)) return false;
  if (!craftGuard && LocalPlayer->WalkBlocked) return false;
  if (VendorBuyShown() || MouseMode != 0) return false;
  if (!Ask(h.WalkGridLoaded, true) || RefillShown()) return false;
  if (Ask(h.BusyState, false) || MiniGameRuns() || ChoiceBoxUp()) return false;
  return true;
}

// The player is held by something that walks nowhere and says nothing: the
// crafter choice among them, while it is open.
bool HeldInPlace() {
  const bool choosingCrafter = FNPC_MakeForm && FNPC_MakeForm->Visible;
  return choosingCrafter || Locked() || LocalPlayer->PhotoBookFlag ||
         LocalPlayer->GuideBookOpen != 0 || CgPresentationOn() || PlayerMap() == kNoWalkMap;
}

void WalkToMouse() {
  const TInputLinks& h = shell::InputLinks();
  if (HeldInPlace()) return;
  ClosePlayerPopup();
  if (LocalPlayer->GpsActive) LocalPlayer->StopGpsWalk();
  Call(h.ClearFollowTarget);
  const uint16_t map = PlayerMap();
  // The actor set's city-walk switch: hidden city actors take no walk.
  if (IsCityMap(map) && !(HumManage && HumManage->ShowCityActors != 0)) return;
  if (FindCastleScene(map) && !Ask(h.CastleWalkAllowed, false)) return;
  const int32_t mouseX = InputDevice ? InputDevice->MouseX : 0;
  const int32_t mouseY = InputDevice ? InputDevice->MouseY : 0;
  StartClickArrow(mouseX + (SceneMap ? SceneMap->ViewX : 0),
                  mouseY + (SceneMap ? SceneMap->ViewY : 0));
  CancelSkillTarget();
}

// What is left of a world press once no window or editor took it.
void GroundPress(TForm1& form, uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  const uint8_t battle = LocalPlayer ? LocalPlayer->BattleState : 0;
  if (battle != 0 && TownTargetPicking() && FightFieldExists()) {
    if (button == mbLeft) {
      if (MouseInfo) MouseInfo->SetCursorKind(7);
      TownTargetPress();
    } else if (button == mbRight) {
      EndTownTargetPick();
    }
    return;
  }
  if (battle != 0) {
    if (button == mbRight) {
      if (fMouse) {
        fMouse->PressX = x;
        fMouse->PressY = y;
      }
      if (FightFieldExists()) RememberCamera();
    } else if (button == mbLeft && battle != 4) {
      FightMouseDown();
    }
    if (battle == 4 && FightFieldExists()) FightTargetProbe();
  }

  if (MiniGameRuns()) {
    if (SportManage) SportManage->MouseDown(button, shift, x, y);
    return;
  }
  if ((EventManage && EventManage->TakeWorldPress()) || PartnerMenuHoldsMapClicks()) return;

  if (LocalPlayer && LocalPlayer->CraftJob == 0 && UtensilManage &&
      UtensilManage->FindCraftJob() != 0 && MayWalk(button, true)) {
    UtensilManage->AskStopCrafting("Moving will stop crafting");
    return;
  }
  if (MayWalk(button, false)) WalkToMouse();
  if (StateByte() != 2 && !ActorHovered() && !RefillShown() && !InBattle()) {
    if (EventManage) EventManage->ClickDoor();
  }
  if (FindCastleScene(PlayerMap()) && CastleEdit) CastleEdit->MouseDown(button, shift, x, y);
  if (fMouse) {
    fMouse->Held = 1;
    fMouse->LastTime = Now();
  }
  form.HoldWalkActive = 0;
  form.HoldWalkSince = Now();
  if (!ActorHovered()) ResetCursor(form);
}

// A right press at the furniture machine turns the player and ends there.
void FurnitureMachinePress(TForm1& form, int32_t x, int32_t y) {
  if (FurnitureBlocksFacing() || Locked()) return;
  if (LocalPlayer->Fishing) {
    FishingFace(x, y);
  } else {
    FaceMousePoint(x, y);
  }
  ResetCursor(form);
  CancelSkillTarget();
  if (FurnitureOwnerId() == 0) return;
  if (StateByte() == 2 && !ModeKeepsActorClicks()) return;
  if (!InBattle() && !Locked()) {
    ClearSelection();
    if (!ActorHovered()) ClosePlayerPopup();
  }
}

}  // namespace

void TForm1::DXDraw1MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (DeferredAction != 0) return;
  const TInputLinks& h = shell::InputLinks();
  LastInputTick = GetTickCount();
  ReplayLoginMusic();

  const bool world = InWorld();
  if (world) {
    if (StarSkyActive()) {
      RouterDown(Button, Shift, X, Y);
      return;
    }
    if (MallHoldsInput() || MapClicksBlocked()) {
      if (fMouse) fMouse->Shift = Shift;
      RouterDown(Button, Shift, X, Y);
      return;
    }
    if (RobotStyleSelecting()) return;
  }

  if (ChatNamePress(Button, X, Y)) return;

  if (world && Button == mbLeft && InputBar) InputBar->EmoticonMouseDown(X, Y);
  if (QuizWindowShown()) {
    RouterDown(Button, Shift, X, Y);
    return;
  }
  // A press on the battle slides the condition banners out.
  if (FightFieldExists() && BattleJudgeCdnForm) BattleJudgeCdnForm->StartFade(2);

  if (MouseInfo) {
    MouseInfo->x = X;
    MouseInfo->y = Y;
    MouseInfo->Shift = Shift;
    MouseInfo->ButtonDown = true;
    MouseInfo->PressTime = Now();
  }
  if (world && ChoiceMsgBox2 && ChoiceMsgBox2->Visible) ChoiceMsgBox2->CheckClick(X, Y);
  if (ChoiceMsgBox && ChoiceMsgBox->Visible) ChoiceMsgBox->CheckClick(X, Y);

  if (FCtrl && FCtrl->DispatchPause != 0) {
    if (!FightFieldExists()) CancelSkillTarget();
    return;
  }
  if (LoadingDone.load() == 0) return;
  if (FCtrl && FCtrl->IsViewModeActive()) {
    CancelSkillTarget();
    RouterDown(Button, Shift, X, Y);
    return;
  }

  if (LocalPlayer && Button == mbRight && !InBattle()) {
    // Dismounting: the router may take the press first.
    if (LocalPlayer->OnHorse != 0) {
      if (!RouterDown(Button, Shift, X, Y) && FConnect) FConnect->Send(15, 5, 0);
      return;
    }
    const bool overControl = InputDevice && InputDevice->StopObject();
    if (LocalPlayer->VehicleState == 2 && StateByte() != 2 && !overControl) {
      const uint8_t cell = SceneMap ? SceneMap->CellAt(LocalPlayer->X, LocalPlayer->Y) : 0;
      CancelSkillTarget();
      if (cell != 0 && cell != 8) {
        if (TimedMsgBox) TimedMsgBox->ShowMessage("Unable to stop here", 2'000, false, false);
      } else {
        if (TrafficManage) TrafficManage->RequestPark(*LocalPlayer);
      }
      return;
    }
  }

  if (Button == mbRight && HumManage && HumManage->HoverTarget.Active &&
      HumManage->HoverTarget.Kind == kDepthCamp &&
      (CampManage && CampManage->TakeBackByClick(HumManage->HoverTarget.Index))) {
    return;
  }

  if (fMouse) {
    fMouse->X = X;
    fMouse->Y = Y;
    fMouse->Shift = Shift;
  }
  if (GdThingManage) GdThingManage->GroundItemClicked = false;

  if (RouterDown(Button, Shift, X, Y)) {
    HideButtonWindows(true);
    if (!PlayerPopupKept()) ClosePlayerPopup();
    CancelSkillTarget();
    if (!GdThingManage || !GdThingManage->GroundItemClicked) return;
  } else {
    HideButtonWindows(false);
    ClosePlayerPopup();
  }

  if ((LocalPlayer && LocalPlayer->PhotoBookFlag) ||
      (AvgManage && AvgManage->ClickHelpTrigger(Button, X, Y)))
    return;

  if (world && !InBattle() && HouseEditState() && PillarManage && PillarManage->DecorMode != 0) {
    if (Button == mbLeft) {
      PillarManage->BeginAdding();
      return;
    }
    if (Button == mbRight) {
      if (!HousePieceUnderMouse()) PillarManage->EndDecorMode();
      return;
    }
  }
  if (IsCityMap(PlayerMap()) && !InBattle() && StructManage &&
      StructManage->CityPress(Button, X, Y))
    return;
  if (CgSceneActive() && !InBattle()) {
    AvgManage->ClickScene(X, Y);
    return;
  }

  if (LocalPlayer && Button == mbRight && !InBattle()) {
    if (LocalPlayer->AtFurnitureMachine()) {
      FurnitureMachinePress(*this, X, Y);
      return;
    }
    const bool crafting = LocalPlayer->CraftJob == 0 && LocalPlayer->CraftMachine() != 0;
    if (crafting || (Ask(h.GatheringState, false) && !LocalPlayer->Fishing)) {
      FaceMousePoint(X, Y);
      ResetCursor(*this);
      CancelSkillTarget();
      return;
    }
  }

  // The general world press.
  if (HouseEditState() && !MiniGameRuns() && WaymarkForm) WaymarkForm->WorldClick(X, Y);
  if (FurnitureOwnerId() != 0 && !(StateByte() == 2 && !ModeKeepsActorClicks()) && !InBattle() &&
      !Locked()) {
    if (Button == mbLeft && HumManage) {
      HumManage->ClickHovered();
    } else if (Button == mbRight) {
      ClearSelection();
      if (HumManage) HumManage->RightClickActor();
      if (ActorHovered() && PlayerPopupOpen()) return;
    }
  }
  ClosePlayerPopup();
  if (Button == mbLeft && !InBattle() && (MouseMode == 20 || MouseMode == 22) && InputDevice)
    UsePlaceItem(InputDevice->MouseX + (SceneMap ? SceneMap->ViewX : 0),
                 InputDevice->MouseY + (SceneMap ? SceneMap->ViewY : 0));
  if (Ask(h.CharacterViewerVisible, false)) return;
  if (!world && CheckBrowser(X, Y)) WebBtnState = 2;
  if (FCtrl && !FCtrl->ConnectionLost && !FCtrl->BattleStarting)
    GroundPress(*this, Button, Shift, X, Y);
}
