#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "actors/base_player.h"
#include "actors/light.h"
#include "actors/role_draw.h"
#include "app/links.h"
#include "battle/field/command_phase.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/battle_start.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/fighter_lookups.h"
#include "battle/flow/hover_fighter_info.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/battle_motion.h"
#include "battle/rules/motion_skill.h"
#include "battle/ui/auto_battle_settings_form.h"
#include "battle/ui/auto_play_return_log.h"
#include "battle/ui/battle_judge_forms.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/battle_skill_form.h"
#include "battle/ui/fight_form1.h"
#include "battle/ui/method_btn_form.h"
#include "battle/ui/method_keys.h"
#include "battle/ui/msg_skins_form.h"
#include "battle/ui/partner_panel.h"
#include "battle/ui/soldier_orders.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/events/avg_manage.h"
#include "features/events/event_manage.h"
#include "features/events/star_system.h"
#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "features/guild/join_war_form.h"
#include "features/guild/summon_mercenary_form.h"
#include "features/pets/time_effect_status.h"
#include "features/skills/partner_skill_list.h"
#include "features/skills/skill_record_form.h"
#include "features/skills/skill_usability.h"
#include "features/travel/map_frame.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "hud/hotkey_links.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "hud/server_question.h"
#include "hud/system_form_links.h"
#include "items/equip_manage.h"
#include "items/item_window_links.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/rect.h"
#include "player/own_state_messages.h"
#include "player/player.h"
#include "player/player_links.h"
#include "shell/dev/dev_panel.h"
#include "shell/frame/in_game_links.h"
#include "shell/input/input_links.h"
#include "shell/input/main_mouse.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/actor_click.h"
#include "world/player_state_messages.h"
#include "world/scene_element_placed.h"

namespace {

// A request of the battle manager, for a slot with or without the actor
// clicked: the manager reads the selection itself.
template <typename... Actor>
std::function<void(Actor&...)> Request(void (TFightManage::*request)()) {
  return [request](Actor&...) {
    if (FightManage) (FightManage->*request)();
  };
}

// The start of the battle scene and its leave: the shell's part in them.
void WireBattleStartLinks() {
  TBattleStartLinks& start = BattleStartLinks();
  start.TransitionKind = [] { return Form1 ? Form1->TransKind : uint8_t(0); };
  start.DeferSceneSwitch = [](std::function<void()> run) {
    if (!Form1) return run();
    Form1->DeferredSceneSwitch = std::move(run);
  };
  start.SetSceneMode = [](uint8_t mode) {
    if (FCtrl) FCtrl->SceneMode = mode;
  };
  start.SetWorldHidden = [](bool hidden) {
    if (FCtrl) FCtrl->WorldHidden = hidden ? 1 : 0;
  };
  start.ResetMainView = [] {
    if (Form1) Form1->ZoomStep = 0;
    ZoomRect = Rect(0, 0, ScreenWidth, ScreenHeight);
  };
  start.MarkBattleStarting = [] {
    if (FCtrl) FCtrl->BattleStarting = 1;
  };
  start.ClearScreenForBattle = [] {
    if (StarSystem) StarSystem->EndForBattle();
    // A failing end must not stop the battle from starting.
    try {
      if (SportManage && SportManage->GameType != 0) SportManage->EndGame();
    } catch (const std::exception&) {
    }
    if (Cursor) Cursor->SetCursor(0);
    if (Form1) Form1->HoldWalkActive = 0;
  };

  // A leaving local fighter puts the shell into its leaving scene mode.
  FightHumLinks().SetShellState = [](uint8_t state) {
    if (FCtrl) FCtrl->SceneMode = state;
  };
  FightHumLinks().SetTransitionFlag = [] {
    if (FCtrl) FCtrl->LeaveTransitionFlag = 1;
  };
}

// Item use in battle and the look-ups by id and command: the bag and the
// hot-key bar choose items, and 32/1 reaches the field.
void WireItemUseLinks() {
  ItemWindowLinks().ChooseBattleItem = [](uint16_t id, int32_t slot) {
    if (TFightField* field = FightField()) field->ChooseItem(id, slot);
  };
  ItemWindowLinks().CommandedFighterId = [] {
    const TFightField* field = FightField();
    const TFightHum* f = field ? field->CommandedFighter() : nullptr;
    return f ? f->CharId : 0u;
  };
  // The fighter's two status bytes: its lasting statuses 3 and 4.
  ItemWindowLinks().CommandedFighterHasStatus = [](uint8_t code) {
    const TFightField* field = FightField();
    const TFightHum* f = field ? field->CommandedFighter() : nullptr;
    return f && code != 0 && (f->FStatus[3].Class == code || f->FStatus[4].Class == code);
  };
  HotKeyLinks().CommandedFighter = [] {
    const TFightField* field = FightField();
    const TFightHum* f = field ? field->CommandedFighter() : nullptr;
    if (!f) return THotKeyFighter{};
    return THotKeyFighter{.Found = true,
                          .State1 = f->FStatus[3].Class,
                          .State2 = f->FStatus[4].Class,
                          .ItemUsed = f->FCommandIssued != 0,
                          .ChosenSkill = f->FSkillId};
  };
  HotKeyLinks().CommitItemAction = [] {
    if (TFightField* field = FightField()) field->CommitItemAction();
  };
  // An equipment change in battle uses up the commanded fighter's command.
  // Its two command flags: joined during the round (it acts only from the
  // next) and command given.
  EquipRuleLinks().CommandedFighter = [] {
    const TFightField* field = FightField();
    const TFightHum* f = field ? field->CommandedFighter() : nullptr;
    if (!f) return TCommandedFighter{};
    return TCommandedFighter{.Found = true,
                             .Done = f->FJoinPending != 0,
                             .Commanded = f->FCommandIssued != 0,
                             .Moved = f->FHasMoved != 0,
                             .Clone = f->Kind == 32};
  };
  EquipRuleLinks().CommitCommand = [] {
    TFightField* field = FightField();
    if (!field) return;
    if (TFightHum* c = field->CommandedFighter()) c->FCommandIssued = 1;
    field->SelectNextOwnFighter(false);
  };
  // The acting fighter has spent its turn (a battle item confirmed, its
  // partner withdrawn): it is marked done and the command moves on.
  PlayerPetLinks().SelectNextOwnFighter = [] {
    TFightField* field = FightField();
    if (!field) return;
    if (TFightHum* c = field->CommandedFighter()) c->FCommandIssued = 1;
    field->SelectNextOwnFighter(false);
  };
  PlayerPetLinks().ActingFighterIsPet = [] {
    const TFightField* field = FightField();
    const TFightHum* c = field ? field->CommandedFighter() : nullptr;
    return c && (c->Kind == 4 || c->Kind == 24);
  };
  FightFieldLinks().DisableCommandButtons = [] {
    if (BattleMainForm) BattleMainForm->SetButtonsEnabled(false);
  };
  PlayerStateLinks().FightEmoticon = [](std::string_view payload) {
    if (TFightField* field = FightField()) field->RecvFighterEmoticon(payload);
  };
}

// The battle manager's requests as the clicks on actors and the player popup
// reach them, and its hovered fighter as the drawing sets it.
void WireManagerRequestLinks() {
  TActorClickLinks& click = ActorClickLinks();
  click.RequestNpcFight = Request<TMapNpc>(&TFightManage::RequestNpcFight);
  click.RequestJoinNpcBattle = Request<TMapNpc>(&TFightManage::RequestJoinNpcBattle);
  click.RequestOwnPetFight = Request<THuman>(&TFightManage::RequestOwnPetFight);
  click.RequestPKFromMenu = Request<TPlayers>(&TFightManage::RequestPKFromMenu);
  click.RequestJoinBattle = Request<>(&TFightManage::RequestJoinBattle);
  click.RequestWatchBattle = Request<>(&TFightManage::RequestWatchBattle);

  PlayerTypeLinks().RequestPK = Request<TPlayers>(&TFightManage::RequestPK);

  RoleDrawLinks().SetHoverFighter = [](int32_t slot) {
    if (FightManage) FightManage->SetHoverFighter(slot);
  };
  OwnStateLinks().RoundEffectChanged = OnAutoPlayGranted;
}

// What the field reads and asks of the manager, the main window and the
// skill rules.
void WireFieldLinks() {
  TFightFieldLinks& field = FightFieldLinks();
  // The main window's zoom, for the cameras of the skills.
  field.ScreenZoomed = [] { return Form1 && Form1->ZoomStep != 0; };
  field.PickingTarget = [] {
    return FightManage && (FightManage->FPickingMoveTarget || FightManage->FPickingTownTarget);
  };
  // The reward texts: the party's values at the start, compared at the end.
  field.RecordStartValues = [] {
    if (FightManage) FightManage->SnapshotParty();
  };
  field.ShowBattleReward = [] {
    if (FightManage) FightManage->ShowBattleReward();
  };
  field.StartTransition = [](int32_t kind, std::function<void()> done) {
    if (!Form1) return;
    Form1->StartTransition(static_cast<uint8_t>(kind));
    Form1->OnTransitionDone = std::move(done);
  };
  field.ClearTransitionHandler = [] {
    if (Form1) Form1->OnTransitionDone = nullptr;
  };
  field.CanUseSkill = [](const THuman& user, uint16_t& skillId, uint8_t energy, bool show) {
    return ::CanUseSkill(user, skillId, energy, show);
  };
  // A server question in battle is put by the first far-side fighter.
  ServerQuestionLinks().BattleSpeaker = []() -> THuman* {
    const TFightField* battle = FightField();
    if (!battle) return nullptr;
    for (int32_t slot = 1; slot <= 16; ++slot) {
      TFightHum* f = battle->Fighter(slot);
      if (f && f->CharId != 0 && f->FSide == 2) return f;
    }
    return nullptr;
  };
  ServerQuestionLinks().EndCommandPhase = [] {
    if (TFightField* battle = FightField()) battle->EndCommandPhase();
  };
}

// The battle's messages reach the main window's idle clock and the event
// manager's mission owner.
void WireFieldMessageLinks() {
  TFightFieldLinks& field = FightFieldLinks();
  field.RefreshIdleClock = [] {
    if (Form1) Form1->LastInputTick = GetTickCount();
  };
  field.MissionOwnerId = [] { return EventManage ? EventManage->WatchedPlayerId : 0u; };
  field.SetMissionOwnerId = [](uint32_t id) {
    if (EventManage) EventManage->WatchedPlayerId = id;
  };
  field.BattleTalkClosed = [] {
    if (EventManage) EventManage->CheckWatchedPlayer();
  };
  // The automatic battle walks through the manager's own move request.
  field.RequestMove = [](int32_t x, int32_t y) {
    return FightManage != nullptr && FightManage->RequestMove(true, x, y);
  };
}

// What the fighters read and clear of the manager. One leave: a leaving
// fighter, a watcher's 11/0 and the frame's end of the battle all go through
// the manager's single start.
void WireFighterLinks() {
  TFightHumLinks& fighter = FightHumLinks();
  fighter.StartTransition = [](uint8_t kind) {
    if (FightManage) FightManage->StartLeaveTransition(kind);
  };
  fighter.DeferLeaveBattleScene = [] {
    // Without a transition (the maps that have none) the leave still waits
    // for the next frame.
    if (FightManage && !FightManage->LeaveUnderway()) FightManage->QueueLeaveBattleScene();
  };
  fighter.ClickTeamPortrait = [] {
    if (BattleMainForm) BattleMainForm->ClickTeamPortrait();
  };
  fighter.RemoveTeamRow = [](uint32_t id) {
    const TFightField* f = FightField();
    const int8_t slot = f ? f->FighterIndexById(id) : int8_t(0);
    if (slot > 0 && BattleMainForm) BattleMainForm->RemoveTeamRow(uint8_t(slot));
  };
  fighter.LeaveTransitionKind = [] {
    return FightManage ? FightManage->FLeaveTransition : uint8_t(2);
  };
  fighter.ClearPartyDown = [] {
    if (FightManage) FightManage->FPartyDown = 0;
  };
  // A walk's arrival on a building cell sends the pending action there.
  fighter.DoPlayerAction = [](int32_t x, int32_t y) {
    return FightManage != nullptr && FightManage->DoPlayerAction(x, y);
  };
  fighter.FiguresRaised = [] { return shell::TheDevPanel().CheckBox1; };
  fighter.SecondMapFrameShown = [] { return FightMapFrame != nullptr && FightMapFrame->Visible; };
  // A struck building waits out the hit motion of the striking fighter's
  // action: the second motion of its skill, read in the skill motion table.
  SceElementLinks().HitMotionMs = [](int32_t slot) -> int32_t {
    const TFightField* f = FightField();
    if (!f || !SkillTable || !MotionSkill || slot < 0 || size_t(slot) >= f->Attacks.size())
      return -1;
    const TAttack* attack = f->Attacks[size_t(slot)].get();
    // The action's skill player marks the cells it hits while it is being
    // made, before the slot holds it: the fighter's chosen skill is then the
    // action's.
    if (!attack || (!attack->Player && attack->ActionKind == 0)) return -1;
    uint16_t skillId = 0;
    if (attack->Player)
      skillId = attack->Player->SkillId;
    else if (const TFightHum* fighter = f->Fighter(slot))
      skillId = fighter->FSkillId;
    if (skillId == 0) return -1;
    const tables::RecordView skill = SkillTable->RecordOf(skillId);
    if (!skill.Data) return -1;
    const uint16_t motion = MotionSkill->MotionOfSkill(skill.U16(tables::skill_field::Motion2));
    return MotionSkill->Motion(motion).ElementSize;
  };
}

// The motion player, the ground and the lights as they follow the field.
void WirePresentationLinks() {
  // The motion player's camera follow reads the developer switches.
  BattleMotionLinks().DevSwitches = [] {
    const shell::DevPanel& dev = shell::TheDevPanel();
    return TMotionDevSwitches{dev.ChkSecFix, dev.ChkOldLocate, dev.ChkThirdFix};
  };

  // The ground asks the running field; its view origin is the field's
  // camera. The field keeps no scroll or scene flag yet: both answer off.
  TBattleGroundLinks& ground = BattleGroundLinks();
  // A battle takes over from a CG picture kept on screen.
  ground.StopCutScene = [](int32_t kind) {
    if (AvgManage) AvgManage->StopCutScene(kind);
  };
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
  ground.InputScroll = [] {
    if (TFightField* f = FightField()) f->ScrollByKeys();
  };

  // Lights drawn on the battle field move with its shake.
  LightLinks().BattleShake = [](TLightPoint& shake) {
    const TFightField* f = FightField();
    if (!f) return false;
    const TPoint now = f->ShakeNow();
    shake = {now.X, now.Y};
    return true;
  };
  // A building's blast light waits for the fall, then plays once.
  LightLinks().BattleElement = [](int32_t element, bool& destroyed, bool& exploding) {
    const TFightField* f = FightField();
    const TFieldElement* e = f && element >= 1 && element < TFightField::kElements
                                 ? f->Elements[size_t(element)].get()
                                 : nullptr;
    if (!e) return false;
    destroyed = e->Destroyed != 0;
    exploding = e->ExplosionStarted != 0;
    return true;
  };
  LightLinks().StartElementExplosion = [](int32_t element) {
    TFightField* f = FightField();
    if (f && element >= 1 && element < TFightField::kElements && f->Elements[size_t(element)])
      f->Elements[size_t(element)]->ExplosionStarted = 1;
  };
}

// The hot-key bar's questions the battle field answers.
void WireHotKeyFieldLinks() {
  THotKeyLinks& keys = HotKeyLinks();
  keys.FieldShown = [] { return FightField() != nullptr; };
  keys.BattleKind = [] {
    const TFightField* field = FightField();
    return field ? field->BattleKind : uint8_t(0);
  };
  keys.LacksGlazeItem = [](uint16_t skillId) {
    TFightField* field = FightField();
    return field && field->LacksGlazeItem(skillId, true);
  };
  keys.OnTrapCell = [] {
    const TFightField* field = FightField();
    const TFightHum* f = field ? field->CommandedFighter() : nullptr;
    return f && field->IsTrapCell(f->FCellX, f->FCellY);
  };
  keys.PlayerFighterInState2 = [] {
    const TFightField* field = FightField();
    return field && field->PlayerFighterInState2();
  };
  keys.TeamLeaderDead = [] {
    const TFightField* field = FightField();
    return field && field->TeamLeaderDead();
  };
  // The battle panel keeps the medal's slot while the player answers.
  keys.AskVictoryMedal = [](uint8_t slot) {
    if (!FightForm1 || !MsgBox) return;
    FightForm1->FPendingItemSlot = slot;
    MsgBox->ShowMessageBox(
        "Want to use #RVictory Medal/#R to win?", true,
        [] {
          if (FightForm1) FightForm1->UseVictoryMedal();
        },
        [] {
          if (FightForm1) FightForm1->ClearPendingItem();
        },
        false);
  };
  keys.UseOnOwner = [](uint16_t skillId) {
    TFightField* field = FightField();
    return field && field->UseSkillOnOwner(skillId);
  };
  keys.SelectSkill = [](uint16_t skillId) {
    if (TFightField* field = FightField()) field->SelectHotKeySkill(skillId);
  };
}

// What the command bar asks of the field, the manager and the skill rules.
void WireBarOwnLinks() {
  TBattleMainFormLinks& bar = BattleMainFormLinks();
  bar.SendAutoModeRequest = [](uint8_t code) { SendSkillRecordState(code); };
  bar.SetLeaveButtonGrey = [](bool grey) {
    if (TimeEffectStatusForm) TimeEffectStatusForm->SetLeaveButtonGrey(grey);
  };
  // The status bar's grid switch.
  FightFieldLinks().GridShown = [] {
    return TimeEffectStatusForm && TimeEffectStatusForm->GridShown();
  };
  bar.PickSavedSkill = [](int32_t slot) -> uint16_t {
    return SkillRecordForm ? SkillRecordForm->EnergySkillOf(slot) : 0;
  };
  TBattleSkillFormLinks& picker = BattleSkillFormLinks();
  picker.SyncSkillMemory = [] {
    if (SkillRecordForm) SkillRecordForm->SyncSkillMemory();
  };
  picker.StoreSkillMemory = [] {
    if (!SkillRecordForm) return;
    SkillRecordForm->SaveSkillMemory();
    SkillRecordForm->SyncSkillMemory();
    SkillRecordForm->RefreshPartnerMemory();
  };
  bar.SelectSkill = [](uint16_t skill, uint8_t option, int32_t slot) {
    if (TFightField* field = FightField()) field->SelectSkill(skill, option, slot);
  };
  bar.CheckUseSkill = [](int32_t slot) {
    const TFightField* field = FightField();
    if (TFightHum* f = field && slot >= 1 && slot <= 100 ? field->Fighter(slot) : nullptr)
      f->CheckUseSkill();
  };
  bar.SpecialSkillOf = [](int32_t slot) -> uint16_t {
    const TFightField* field = FightField();
    const TFightHum* f = field ? field->Fighter(slot) : nullptr;
    return f ? SpecialSkillOf(*f) : uint16_t(0);
  };
}

// The condition and result windows as the field's round start, placement and
// end-of-battle drawing reach them; the outcome panel asks the bag's pending
// item question.
void WireBattleOutcomeLinks() {
  FightFieldLinks().ShowJudgeWindow = [] {
    if (BattleJudgeCdnForm) BattleJudgeCdnForm->ShowAndSlideIn();
  };
  // The round start: the conditions, and a GM's outcome panel.
  CommandPhaseLinks().ShowConditionWindow = [] {
    if (BattleJudgeCdnForm) BattleJudgeCdnForm->ShowAndSlideIn();
    if (FightForm1) FightForm1->ShowForGm();
  };
  FightFieldLinks().ShowResultScreen = &ShowBattleResultScreen;
  FightFieldLinks().ShowResultValue = &ShowBattleResultValue;
  ItemWindowLinks().AskPendingItem = &AskPendingItem;
}

// A city-war unit's order buttons, as the fighters, the field's overlays and
// the command phase reach them; the castle joins read the guild's castle
// war, mercenaries and join-war window.
void WireSoldierOrderLinks() {
  FightHumLinks().OpenArmyOrders = &OpenSoldierOrders;
  FightFieldLinks().SoldierRetreatFlag = &SoldierRetreatFlag;
  CommandPhaseLinks().HideRetreatButtons = &HideSoldierOrders;
  SoldierOrderLinks().StartTownTargetPick = [] {
    if (FightManage) FightManage->StartTownTargetPick();
  };
  TFightManageLinks& manage = FightManageLinks();
  manage.CastleWarOn = [] {
    return CastleManage && CastleManage->WarActive && LocalPlayer &&
           CastleManage->IsCastleScene(LocalPlayer->SceneNumber);
  };
  manage.CastleNpcAttackOn = [] { return JoinWarForm && JoinWarForm->NpcAttackOn != 0; };
  manage.IsCastleStatue = &TCastleManage::IsCastleNpc;
  manage.IsCastleDefence = &TCastleManage::IsCastleNpc2;
  manage.FindMercenary = [](int32_t word, uint32_t& id, uint8_t& index) {
    return SummonMercenaryForm && SummonMercenaryForm->FindMercenary(word, id, index);
  };
  manage.CanPkHere = [] { return BrManage && BrManage->CanPkHere(); };
}

// Skills from the hot-key bar and items from the bag dropped on the method
// keys of the auto-battle settings.
void WireAutoBattleSettingsLinks() {
  const auto keyOf = [](TFq_GrBasic* target) -> TKz_MethodKey* {
    auto* key = dynamic_cast<TKz_MethodKey*>(target);
    return key && key->OwnedByAutoBattle == 1 && AutoBattleSettingsForm ? key : nullptr;
  };
  HotKeyLinks().DropOnAutoBattleKey = [keyOf](TFq_GrBasic* target, uint16_t skillId) {
    TKz_MethodKey* key = keyOf(target);
    if (key) AutoBattleSettingsForm->DropSkillOnKey(*key, skillId);
    return key != nullptr;
  };
  ItemWindowLinks().DropOnAutoBattleKey = [keyOf](TFq_GrBasic* target, uint16_t itemId) {
    TKz_MethodKey* key = keyOf(target);
    if (key) AutoBattleSettingsForm->DropItemOnKey(*key, itemId);
    return key != nullptr;
  };
}

// The skill picker as the field and the fighters below it reach it.
void WireSkillPickerLinks() {
  FightFieldLinks().SavedShortcut = [](uint8_t kind, uint32_t id, int32_t position) {
    return BattleSkillForm ? BattleSkillForm->GetShortcut(kind, id, position) : uint16_t(0);
  };
  FightFieldLinks().ShowChosenSkill = [](uint16_t skillId, int32_t slot) {
    if (BattleSkillForm) BattleSkillForm->RecordSkillUse(skillId, slot);
  };
  FightFieldLinks().SetPickedActionKind = [](uint8_t category, uint8_t kind) {
    if (BattleSkillForm) BattleSkillForm->SetPickedActionKind(category, kind);
  };
  FightHumLinks().SkillPickerShown = [] { return BattleSkillForm && BattleSkillForm->Visible; };
}

// The message-box look chooser from the settings window, and the return
// log's logout, left to the frame.
void WireSmallAutoWindowLinks() {
  SystemFormLinks().ToggleMsgSkins = [] {
    if (MsgSkinsForm) MsgSkinsForm->Toggle();
  };
  ReturnLogLinks().LogOutFromFrame = [] {
    if (!Form1) return;
    Form1->DeferredAction = kDeferredReturnToServerList;
    Form1->DeferredSince = FrameNow;
  };
}

}  // namespace

void WireBattleLinks() {
  WireManagerRequestLinks();
  WireFieldLinks();
  WireFieldMessageLinks();
  WireFighterLinks();
  WireBattleStartLinks();
  WireItemUseLinks();
  WirePresentationLinks();
  WireHotKeyFieldLinks();
  WireBattleBarLinks();
  WireBattleOutcomeLinks();
  WireSoldierOrderLinks();
  WireAutoBattleSettingsLinks();
  WireSkillPickerLinks();
  WireSmallAutoWindowLinks();
}

// The command bar as the status bar, the fighters, the field, the command
// phase and the local player reach it, and what it asks itself.
void WireBattleBarLinks() {
  SystemFormLinks().ToggleMethodButtons = [] {
    if (MethodBtnForm) MethodBtnForm->Toggle();
  };
  MainStatusLinks().BattleBarVisible = [] { return BattleMainForm && BattleMainForm->Visible; };
  MainStatusLinks().SlideBattleBar = [](uint8_t mode) {
    if (!BattleMainForm) return;
    BattleMainForm->SetBarMode(mode);
    if (mode == 1) BattleMainForm->Show();
  };
  // The status bar's partner panel is a battle panel showing a pet slot.
  MainStatusLinks().MakePartnerPanel = [](TFq_MainStatus& bar) -> TFq_panel* {
    return new THv_BattleNpcForm(&bar);
  };
  MainStatusLinks().ShowPartnerOnPanel = [](TFq_panel& panel, uint8_t petSlot) {
    if (auto* p = dynamic_cast<THv_BattleNpcForm*>(&panel)) p->FFighterSlot = petSlot;
  };
  GameUiLinks().ShowBattleBar = [] {
    if (BattleMainForm) BattleMainForm->Show();
  };
  FightHumLinks().BarShowsFighter = [](int32_t slot) {
    return BattleMainForm && BattleMainForm->Visible && BattleMainForm->FShownFighter == slot;
  };
  FightHumLinks().SetCommandButtonsEnabled = [](bool enabled) {
    if (BattleMainForm) BattleMainForm->SetButtonsEnabled(enabled);
  };
  FightFieldLinks().CommandBarLayout = [] {
    // A stored layout byte other than 1 (a damaged file) is the fixed bar.
    if (!BattleMainForm) return uint8_t(0);
    return BattleMainForm->FLayout == 1 ? uint8_t(1) : uint8_t(2);
  };
  // The move button counts as enabled while its picture is not the grey
  // one: the move pick hides the bar's buttons and its range still shows.
  FightFieldLinks().MoveButtonEnabled = [] {
    return BattleMainForm && !BattleMainForm->ButtonGrey(6);
  };
  // Developer switch 4 ("Slg") shows the cell kinds and the blank grid.
  FightFieldLinks().GridOverlayHidden = [] { return !FCtrl || FCtrl->DebugDrawSwitches[3] != 0; };
  FightFieldLinks().EnableCommandButtons = [] {
    if (BattleMainForm) BattleMainForm->SetButtonsEnabled(true);
  };
  PlayerLinks().SelectBattleMember = [](int32_t kind, int32_t petSlot) {
    if (BattleMainForm) BattleMainForm->SelectMember(kind, petSlot);
  };
  PlayerLinks().SetBattleAutoMark = [](int32_t kind, int32_t petSlot, uint8_t mode) {
    if (BattleMainForm) BattleMainForm->SetAutoMark(kind, petSlot, mode);
  };
  TCommandPhaseLinks& phase = CommandPhaseLinks();
  phase.ShowBarFighter = [](int32_t slot) {
    if (BattleMainForm) BattleMainForm->ShowFighter(slot);
    OfferPartnerSkillList(slot);
  };
  phase.HidePartnerSkillList = &HidePartnerSkillList;
  phase.BarFighter = [] { return BattleMainForm ? int32_t(BattleMainForm->FShownFighter) : 0; };
  phase.BarShown = [] { return BattleMainForm && BattleMainForm->Visible; };
  phase.ClearBar = [] {
    if (BattleMainForm) BattleMainForm->CloseCommands();
  };
  phase.AutoModeOfFighter = [](int32_t slot) {
    return BattleMainForm ? BattleMainForm->AutoModeOfFighter(slot) : uint8_t(0);
  };
  WireBarOwnLinks();
}
