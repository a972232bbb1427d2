#include <functional>
#include <string>
#include <utility>

#include "actors/base_player.h"
#include "actors/light.h"
#include "actors/role_draw.h"
#include "app/links.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/hover_fighter_info.h"
#include "battle/presentation/battle_ground.h"
#include "battle/ui/battle_main_form.h"
#include "features/skills/skill_usability.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "panels/panel_links.h"
#include "platform/hook_calls.h"
#include "player/own_state_messages.h"
#include "player/player.h"
#include "shell/frame/in_game_links.h"
#include "shell/input/input_links.h"
#include "shell/main_form.h"
#include "world/actor_click.h"

namespace {

// A request of the battle manager, for a slot with or without the actor
// clicked: the manager reads the selection itself.
template <typename... Actor>
std::function<void(Actor&...)> Request(void (TFightManage::*request)()) {
  return [request](Actor&...) {
    if (FightManage) (FightManage->*request)();
  };
}

}  // namespace

// The battle manager's requests as the clicks on actors and the player popup
// reach them, its hovered fighter as the drawing and the frame set it, and
// the flags the field and the fighters read.
void WireBattleLinks() {
  TActorClickLinks& click = ActorClickLinks();
  click.RequestNpcFight = Request<TMapNpc>(&TFightManage::RequestNpcFight);
  click.RequestJoinNpcBattle = Request<TMapNpc>(&TFightManage::RequestJoinNpcBattle);
  click.RequestOwnPetFight = Request<THuman>(&TFightManage::RequestOwnPetFight);
  click.RequestPKFromMenu = Request<TPlayers>(&TFightManage::RequestPKFromMenu);
  click.RequestJoinBattle = Request<>(&TFightManage::RequestJoinBattle);
  click.RequestWatchBattle = Request<>(&TFightManage::RequestWatchBattle);

  TPanelLinks& popup = PanelLinks();
  popup.RequestPKFromMenu = Request<>(&TFightManage::RequestPKFromMenu);
  popup.RequestWatchBattle = Request<>(&TFightManage::RequestWatchBattle);
  popup.RequestJoinBattle = Request<>(&TFightManage::RequestJoinBattle);
  popup.RequestOwnPetFight = Request<>(&TFightManage::RequestOwnPetFight);
  popup.RequestNpcFight = Request<>(&TFightManage::RequestNpcFight);

  PlayerTypeLinks().RequestPK = Request<TPlayers>(&TFightManage::RequestPK);

  const auto hover = [](int32_t slot) {
    if (FightManage) FightManage->SetHoverFighter(slot);
  };
  RoleDrawLinks().SetHoverFighter = hover;
  shell::InGameLinks().SetHoverFighter = hover;
  // The field's overlays over the world view, then the hovered fighter's
  // status bar.
  shell::InGameLinks().DrawBattleOverlays = [] {
    if (TFightField* f = FightField()) {
      f->DrawFighterOverlays();
      f->DrawRoundInfo();
      f->DrawAttackHint();
      f->DrawSelectTargetHint();
      f->DrawNameLine();
    }
    DrawHoverFighterInfo();
  };

  // What the field and its fighters read and clear of the manager.
  FightFieldLinks().PickingTarget = [] {
    return FightManage && (FightManage->FPickingMoveTarget || FightManage->FPickingTownTarget);
  };
  FightHumLinks().LeaveTransitionKind = [] {
    return FightManage ? FightManage->FLeaveTransition : uint8_t(2);
  };
  OwnStateLinks().RoundEffectChanged = OnAutoPlayGranted;
  FightHumLinks().ClearPartyDown = [] {
    if (FightManage) FightManage->FPartyDown = 0;
  };

  TFightFieldLinks& field = FightFieldLinks();
  field.StartTransition = [](int32_t kind, std::function<void()> done) {
    if (!Form1) return;
    Form1->StartTransition(static_cast<uint8_t>(kind));
    Form1->OnTransitionDone = std::move(done);
  };
  field.ClearTransitionHandler = [] {
    if (Form1) Form1->OnTransitionDone = nullptr;
  };

  // A leaving fighter's transition, and the leave of the battle scene run
  // once it is over.
  FightHumLinks().StartTransition = [](uint8_t kind) {
    if (Form1) Form1->StartTransition(kind);
  };
  FightHumLinks().DeferLeaveBattleScene = [] {
    if (Form1) Form1->OnTransitionDone = [] { links::Call(shell::InGameLinks().LeaveBattleScene); };
  };

  // The ground asks the running field; its view origin is the field's
  // camera. The field keeps no scroll or scene flag yet: both answer off.
  TBattleGroundLinks& ground = BattleGroundLinks();
  ground.Field = [] {
    TBattleFieldView view;
    const TFightField* f = FightField();
    if (!f) return view;
    view.Exists = true;
    view.Shaking = f->ShakeActive != 0;
    view.Shake = {f->ShakeOffsetX, f->ShakeOffsetY};
    view.Origin = {f->CameraX, f->CameraY};
    return view;
  };
  ground.FieldMusic = [] {
    const TFightField* f = FightField();
    return f ? f->BattleMusic : std::string();
  };
  ground.DrawChip = [](int32_t x, int32_t y) {
    TFightField* f = FightField();
    if (f && f->HoverChip) f->HoverChip->DrawBlankChip(x, y);
  };

  shell::TInGameLinks& frame = shell::InGameLinks();
  frame.BattleGroundState = [] {
    return BattleGround ? uint8_t(BattleGround->Mode()) : uint8_t(0);
  };
  frame.BattleGroundUpdate = [] {
    if (BattleGround) BattleGround->Update();
  };
  frame.FightFieldUpdate = [] {
    if (TFightField* f = FightField()) f->Update();
  };
  // The field is whole once made.
  frame.FightFieldReady = [] { return FightField() != nullptr; };
  frame.FightFieldDraw = [] {
    if (TFightField* f = FightField()) f->Draw();
  };

  // Lights drawn on the battle field move with its shake.
  LightLinks().BattleShake = [](TLightPoint& shake) {
    const TFightField* f = FightField();
    if (!f) return false;
    const TPoint now = f->ShakeNow();
    shake = {now.X, now.Y};
    return true;
  };

  WireBattleBarLinks();
}

// The command bar as the status bar, the mouse, the field and the local
// player reach it, and what it asks of the skill rules.
void WireBattleBarLinks() {
  shell::InputLinks().BattleFormMouseMove = [](int32_t x, int32_t y) {
    if (BattleMainForm) BattleMainForm->DragButtonTo(x, y);
  };
  MainStatusLinks().BattleBarVisible = [] { return BattleMainForm && BattleMainForm->Visible; };
  MainStatusLinks().SlideBattleBar = [](uint8_t mode) {
    if (!BattleMainForm) return;
    BattleMainForm->SetBarMode(mode);
    if (mode == 1) BattleMainForm->Show();
  };
  GameUiLinks().ShowBattleBar = [] {
    if (BattleMainForm) BattleMainForm->Show();
  };
  FightFieldLinks().CommandBarLayout = [] {
    return BattleMainForm ? BattleMainForm->FLayout : uint8_t(0);
  };
  FightFieldLinks().MoveButtonEnabled = [] {
    return BattleMainForm && BattleMainForm->FButtons[6]->Visible && !BattleMainForm->ButtonGrey(6);
  };
  PlayerLinks().SelectBattleMember = [](int32_t kind, int32_t petSlot) {
    if (BattleMainForm) BattleMainForm->SelectMember(kind, petSlot);
  };
  PlayerLinks().SetBattleAutoMark = [](int32_t kind, int32_t petSlot, uint8_t mode) {
    if (BattleMainForm) BattleMainForm->SetAutoMark(kind, petSlot, mode);
  };
  BattleMainFormLinks().SpecialSkillOf = [](int32_t slot) -> uint16_t {
    const TFightField* field = FightField();
    const TFightHum* f = field ? field->Fighter(slot) : nullptr;
    return f ? SpecialSkillOf(*f) : uint16_t(0);
  };
}
