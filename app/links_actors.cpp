/*
 * Fills the hook tables through which the actors' code asks about the map, the battle, the windows
 * and the managers. WireActorsLinks runs the helpers, which store callbacks in the tables that the
 * accessor functions return. The callbacks look up the global objects when they are called, not
 * when they are wired, so those objects may appear or go away later; a null check then usually
 * gives a neutral answer or does nothing. WireBattleView adds to the head text, role drawing and
 * equipment look tables that other helpers also fill, but the slots differ, so the helpers' order
 * does not matter.
 */
#include "app/links.h"
#include "features/guild/castle_manage.h"

#include <memory>
#include <optional>
#include <string>

#include "actors/actor_context.h"
#include "actors/attribute_links.h"
#include "actors/base_player.h"
#include "actors/battle_view.h"
#include "actors/craft_panel.h"
#include "actors/equip_looks.h"
#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "actors/human.h"
#include "actors/light.h"
#include "actors/looks_effects.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "actors/role_draw.h"
#include "actors/stall_sign.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "features/events/avg_manage.h"
#include "features/events/event_manage.h"
#include "features/guild/guild_manage.h"
#include "features/housing/utensil_manage.h"
#include "features/pets/time_effect_status.h"
#include "features/social/partner_manage.h"
#include "features/trade/item_stall_form.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/stall_windows.h"
#include "features/trade/utensil_stall_form.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_window.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "hud/status_info_form.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "minigames/sport_manage.h"
#include "platform/display.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/actor_click.h"
#include "world/actor_set.h"
#include "world/actor_view.h"
#include "world/map.h"
#include "world/slanted_view.h"

namespace {

// The actors' view of the world: the local player, the scene map, the frame
// loop and the game control.
void WireActorContext() {
  TActorContextLinks& context = ActorContextLinks();
  // The stated return type makes the callback hand out a base class pointer, whatever type the
  // global has.
  context.LocalActor = []() -> TBasePlayer* { return LocalPlayer; };
  context.LocalRecord = [] {
    TLocalRecord record = LocalRecordOf(LocalPlayer);
    // LocalRecordOf is given only the player, so the house owner is added here; 0 means there is
    // no furniture manager.
    record.HouseOwnerId = UtensilManage ? UtensilManage->OwnerId : 0;
    return record;
  };
  // The global is passed on unchecked here and in ViewFrame, so handling a null player or map is
  // left to LocalMapOf and ViewFrameOf.
  context.LocalMapNo = [] { return LocalMapOf(LocalPlayer); };
  context.ViewFrame = [] { return ViewFrameOf(SceneMap); };
  context.SceneCells = [] { return SceneMap ? SceneMap->Cells() : TSceneCells{}; };
  context.CenterView = [](int32_t x, int32_t y) {
    if (SceneMap) SceneMap->CenterView(x, y);
  };
  context.HoldWalkActive = [] { return Form1 && Form1->HoldWalkActive != 0; };
  context.ViewModeActive = [] { return FCtrl && FCtrl->IsViewModeActive(); };
  // Without a game control this and DispatchPause answer false, so the actors see neither a
  // starting battle nor a pause.
  context.BattleStarting = [] { return FCtrl && FCtrl->BattleStarting != 0; };
  context.DispatchPause = [] { return FCtrl && FCtrl->DispatchPause != 0; };

  ActorLinks().ScrollWithPlayer = [] { return SceneMap ? SceneMap->FollowScroll() : uint8_t(0); };
  ActorLinks().RoamStep = [] {
    if (LocalPlayer) LocalPlayer->RoamStep();
  };
}

void WireHeadTexts() {
  THeadTextLinks& head = HeadTextLinks();
  // The fallback is 1, not the 0 used by most byte answers here: without the settings window the
  // switch reads as set.
  head.NameTagSwitch = [] { return SystemForm ? SystemForm->Switches[4] : uint8_t(1); };
  head.IsGuildFoe = [](uint32_t id) { return IsGuildFoe(id); };
  head.IsCastleWarEnemy = [](uint32_t id) { return IsCastleWarEnemy(id); };
  head.Ensign = [](int32_t index) -> const TEnsignPixels* {
    // HasEnsign has to come first because the result of EnsignAt is dereferenced at once. The
    // pointer handed out refers to the picture inside the manager's entry, so the caller must not
    // free it or keep it longer than that entry lives.
    if (!OrganManage || !OrganManage->HasEnsign(index)) return nullptr;
    return &OrganManage->EnsignAt(index)->Picture;
  };
  head.MiniGameRunning = [] { return SportManage && SportManage->GameType != 0; };
  // A missing actor manager counts as ready; only an existing one whose SceneReady is 0 answers
  // false.
  head.SceneReady = [] { return !HumManage || HumManage->SceneReady != 0; };
}

// Reads the event's own flag, while InBattleRoyale below asks the manager's method. They are
// separate questions: the map NPC table gets this one, the player type and figure tables get the
// other.
bool BattleRoyaleRunning() {
  return BrManage && BrManage->EventActive;
}

bool InBattleRoyale() {
  return BrManage && BrManage->InBattleRoyale();
}

// The attribute setter's level-up sound follows the settings window.
void WireAttributes() {
  AttributeLinks().SoundEffectsOn = [] { return SystemForm && SystemForm->EffectsOn(); };
  AttributeLinks().ClearPendingPoints = [] {
    if (EquipForm) EquipForm->ClearStatPoints();
  };
  // A level gained while the character status window is closed is marked on
  // the status bar.
  AttributeLinks().StatusInfoShown = [] { return StatusInfoForm && StatusInfoForm->Visible; };
  AttributeLinks().SetNewLevelMark = [] {
    if (MainStatus) MainStatus->SetNewLevelMark();
  };
  // New stat points make the status button flash until they are spent.
  AttributeLinks().SetFirstButtonFlash = [](bool on) {
    if (MainBtnForm) MainBtnForm->SetFirstButtonFlash(!on);
  };
}

// A double click on another player: the battle royale and the detached chat
// window.
void WirePlayerTypes() {
  TPlayerTypeLinks& players = PlayerTypeLinks();
  players.InBattleRoyale = InBattleRoyale;
  players.DetachedChatShown = [] { return Form6 && Form6->Visible; };
  players.SetDetachedWhisperTarget = [](uint32_t id) {
    if (DetachedInputBar) DetachedInputBar->SetWhisperTarget(id);
  };
  players.SetWhisperTarget = [](uint32_t id) {
    if (InputBar) InputBar->SetWhisperTarget(id);
  };
  // The actor set's shared light plays over a pet joining in the special
  // event scene.
  // A pet joining the local player gets its partner record; a carried one
  // that leaves ends the ride first.
  PetListLinks().PreparePartnerSlot = TFNpcManage::PreparePartnerSlot;
  PetListLinks().DropWindowMember = [](uint8_t slot) {
    if (StatusInfoForm) StatusInfoForm->DropPartner(slot);
  };
  PetListLinks().SharedLight = []() -> TLight* {
    if (!HumManage) return nullptr;
    // The light is made on the first request and owned by the actor manager from then on, so later
    // calls return the same one while it is kept. Callers only borrow the pointer and must not
    // delete it.
    if (!HumManage->SecondPlayerLight) HumManage->SecondPlayerLight = std::make_unique<TLight>();
    return HumManage->SecondPlayerLight.get();
  };
}

void WireFigures() {
  TFigureLinks& figures = FigureLinks();
  figures.InBattleRoyale = InBattleRoyale;
  // A foe in this table is a battle royale foe. The head text table has IsGuildFoe instead, so the
  // two answers must not be swapped; only the castle war test is the same in both.
  figures.IsFoe = [](uint32_t id) { return IsBattleRoyaleFoe(id); };
  figures.IsWarEnemy = [](uint32_t id) { return IsCastleWarEnemy(id); };
  figures.IsTextClean = [](const std::string& text) { return TFCtrl::IsTextClean(text); };
  figures.Furniture = [](uint32_t number) -> std::optional<TFurnitureView> {
    if (!UtensilManage) return std::nullopt;
    // The number is turned into an index first. A number that finds nothing is expected to come
    // out of At as null, which becomes an empty optional, the same answer as for a missing
    // manager.
    const TGdUtensil* obj = UtensilManage->At(UtensilManage->IndexOfUtensil(number));
    if (!obj) return std::nullopt;
    // The values are passed by position, so their order must follow TFurnitureView.
    return TFurnitureView{obj->ItemId, obj->PictureIndex, obj->MapX,   obj->MapY,
                          obj->Width,  obj->Height,       obj->Hovered};
  };
}

// The crafting panel reads the house's crafting jobs.
void WireCraftPanel() {
  CraftPanelLinks().Job = [](int32_t number) -> std::optional<TCraftJobView> {
    // A missing manager and an unknown job number both end as null here, so the panel gets an
    // empty optional in either case.
    const TCraftJobRecord* job = UtensilManage ? UtensilManage->CraftJobAt(number) : nullptr;
    if (!job) return std::nullopt;
    return TCraftJobView{job->ItemId, job->Key, job->Count, job->Active != 0, job->ElapsedMs};
  };
  CraftPanelLinks().HasStatusBit = [](int32_t job) {
    // HasStatusBit takes a byte, so the range is checked before the cast. Otherwise job 256 would
    // wrap to 0 and job -1 to 255, and the answer would be about another job.
    return job >= 0 && job <= 255 && TTimeEffectStatusForm::HasStatusBit(uint8_t(job));
  };
}

// The actor manager's mark pictures and the castle scene for the drawing
// of players and their pets.
void WirePlayerDrawing() {
  TPlayerDrawLinks& draw = PlayerDrawLinks();
  draw.MarkPictures = [] {
    TActorMarkPictures marks;
    // Without the actor manager the marks go back with the initial values TActorMarkPictures gives
    // them.
    if (!HumManage) return marks;
    marks.Fan = HumManage->FanPicture;
    marks.Banner = HumManage->BannerPicture;
    marks.BannerWidth = HumManage->BannerWidth;
    marks.BannerFrameHeight = HumManage->BannerFrameHeight;
    return marks;
  };
  draw.IsCastleScene = [] {
    // The scene number comes from the local player, so both the castle manager and the player must
    // exist; otherwise the answer is false.
    return CastleManage && LocalPlayer && CastleManage->IsCastleScene(LocalPlayer->SceneNumber);
  };
}

void WireMapNpcs() {
  TMapNpcLinks& npcs = MapNpcLinks();
  npcs.SlantedViewPoint = [](TPoint p) { return SlantedViewPoint(p); };
  npcs.LoopCount = [] { return MapNpcLoopCount(); };
  npcs.ClickItemNpc = [](TMapNpc& npc, int32_t index) {
    // The selected target is filled in before ClickTargetActor runs, so code reached by the click
    // already finds this NPC there. Without an actor manager the record is skipped, but the click
    // still goes through.
    if (HumManage) {
      TTargetRecord& target = HumManage->SelectedTarget;
      target.Active = 1;
      target.Id = npc.TargetId;
      target.Kind = npc.Kind;
      target.Index = index;
    }
    ClickTargetActor(npc, true);
  };
  npcs.RoyaleRunning = BattleRoyaleRunning;
  // The event manager's talk NPC, and the NPC an emote releases.
  npcs.IsTalkNpc = [](const TMapNpc& npc) {
    // TalkingNpc counts from kMapNpcBase, and 0 means no talk: with TalkingNpc 3 the NPC whose
    // TargetId is kMapNpcBase + 3 matches. Without the zero test, an NPC with TargetId kMapNpcBase
    // would match while nobody talks.
    return EventManage && EventManage->TalkingNpc != 0 &&
           npc.TargetId == kMapNpcBase + EventManage->TalkingNpc;
  };
  npcs.ReleaseEventNpc = [](uint16_t slot) {
    if (EventManage) EventManage->RemoveEventNpc(slot);
  };
  // NPC 38010's hiding lights its place (the light's number is the actor
  // set's own).
  npcs.StartPointLight = [](int32_t, int32_t x, int32_t y) {
    if (HumManage) HumManage->StartPointLight(x, y);
  };
}

void WireRoleDrawing() {
  TRoleDrawLinks& role = RoleDrawLinks();
  role.SetHoverTarget = [](int32_t t) {
    if (HumManage) HumManage->SetHoverTarget(t);
  };
  // The answer 0 covers both a missing manager and a number that finds no furniture.
  role.FurnitureItem = [](uint16_t furniture) -> int32_t {
    if (!UtensilManage) return 0;
    const TGdUtensil* obj = UtensilManage->At(UtensilManage->IndexOfUtensil(furniture));
    return obj ? obj->ItemId : 0;
  };
  role.MiniGameNumber = [] { return SportManage ? SportManage->GameType : uint8_t(0); };
  role.HasBattlePicture = [](const THuman& actor) {
    // The slot reads like a question, but it runs DrawNpcBattleShadow and passes on its result, so
    // do not call it as a plain query. The picture number is -1 while there is no actor manager.
    return DrawNpcBattleShadow(actor, HumManage ? HumManage->Shadow3Picture : -1);
  };
  role.EquipWindowShown = [] { return EquipForm && EquipForm->Visible; };
  role.SecondWindowSize = [](int32_t& width, int32_t& height) {
    // On false, width and height are left untouched, so the caller must test the result before
    // using them.
    if (!Form6 || !Form6->DXDraw2) return false;
    width = Form6->DXDraw2->Width();
    height = Form6->DXDraw2->Height();
    return true;
  };
}

// The look code files pictures into the status and equipment window.
void WireEquipLooks() {
  TEquipLookLinks& looks = EquipLookLinks();
  looks.EquipFormVisible = [] { return EquipForm && EquipForm->Visible; };
  looks.AssignStatusFigure = [](const THuman& source) {
    if (StatusInfoForm) StatusInfoForm->AssignFigureFrom(source);
  };
  looks.EquipFormMemberKind = [] {
    // Kind 0 is also the answer when the window is missing or shows no member, so it cannot be
    // told from a member whose Kind is 0.
    const THuman* member = EquipForm ? EquipForm->ShownMember() : nullptr;
    return member ? member->Kind : uint8_t(0);
  };
  looks.SetEquipIconPicture = [](int32_t slot, int32_t picture) {
    if (EquipForm) EquipForm->SetEquipIconPicture(slot, picture);
  };
  looks.SetCostumeIconPicture = [](int32_t position, int32_t picture) {
    if (EquipForm) EquipForm->SetCostumeIconPicture(position, picture);
  };
  looks.HideMechIcon = [] {
    if (EquipForm) EquipForm->HideMechIcon();
  };
}

// The battle field answers what the actor drawing asks of the battle.
void WireBattleView() {
  TBattleViewLinks& view = BattleViewLinks();
  view.FieldExists = [] { return FightField() != nullptr; };
  // The mode flag is the field's fixed view (its hover mode).
  view.ModeFlag = []() -> uint8_t {
    const TFightField* f = FightField();
    return f && f->FixedView ? 1 : 0;
  };
  view.QuickMode = []() -> uint8_t { return FightField() ? FightField()->QuickMode : 0; };
  // The manager's leave-transition kind: 16 keeps the battle look of the
  // figures while that transition runs.
  view.FlowState = []() -> uint8_t { return FightManage ? FightManage->FLeaveTransition : 0; };
  view.FighterTurnReady = [](int64_t slot) {
    return FightField() && FightField()->IsFighterTurnReady(slot);
  };
  // An actor counts as a fighter only if it is a TFightHum and the field holds that very object in
  // the slot it names. A figure with FSlot 5 gives null when slot 5 holds a different object, even
  // one with equal values. The cast works on a pointer, so another type of actor gives null and
  // does not throw.
  const auto fighterOf = [](const THuman& a) -> const TFightHum* {
    const TFightField* f = FightField();
    const TFightHum* h = f ? dynamic_cast<const TFightHum*>(&a) : nullptr;
    return h && f->Fighter(h->FSlot) == h ? h : nullptr;
  };
  // Captured by value because the stored callbacks outlive this function; a reference to the local
  // fighterOf would dangle.
  view.IsFighter = [fighterOf](const THuman& a) { return fighterOf(a) != nullptr; };
  view.FighterRobotFlag = [fighterOf](const THuman& a) {
    const TFightHum* h = fighterOf(a);
    return h && h->FRobotId != 0;
  };
  // FRobotId is both flag and key: 0 means no robot, and it is also the answer for an actor that
  // is not in the field.
  view.FighterRobotKey = [fighterOf](const THuman& a) -> uint16_t {
    const TFightHum* h = fighterOf(a);
    return h ? h->FRobotId : 0;
  };

  TRoleDrawLinks& role = RoleDrawLinks();
  role.CutSceneRunning = CgPresentationOn;
  // Builds a new snapshot on each call. Without a field the struct keeps its initial values, so
  // callers should look at Exists before the rest.
  role.BattleField = [] {
    TRoleDrawLinks::TBattleField out;
    const TFightField* f = FightField();
    if (!f) return out;
    out.Exists = true;
    out.BattleGround = f->BattleGroundFlag != 0;
    // This is the same FixedView flag that ModeFlag reports above, under another name.
    out.HoverFlag = f->FixedView != 0;
    out.ChoosingTarget = f->IsChoosingTarget();
    out.MoveCommandOpen = f->IsMoveCommandOpen();
    out.Round = f->RoundNumber;
    return out;
  };

  THeadTextLinks& head = HeadTextLinks();
  head.Battle = [] {
    THeadBattleView out;
    const TFightField* f = FightField();
    if (!f) return out;
    out.Exists = true;
    // Role 4 is the one that counts as watching. It is read from the local player, not the field,
    // so without a player this is false.
    out.Watching = LocalPlayer && LocalPlayer->BattleRole == 4;
    out.CityBattle = f->IsCityBattle();
    out.HiddenMarkOn = f->HeadTextHidden != 0;
    // The id is copied whether or not the mark is on, so it should be read together with
    // HiddenMarkOn.
    out.HiddenFighterId = f->HeadTextHiddenId;
    return out;
  };
  head.FighterSide = [](uint8_t slot) -> uint8_t {
    const TFightField* f = FightField();
    const TFightHum* h = f ? f->Fighter(slot) : nullptr;
    // An empty slot or a missing field gives 0 too, the same as a fighter whose FSide is 0.
    return h ? h->FSide : 0;
  };

  TEquipLookLinks& looks = EquipLookLinks();
  looks.FighterById = [](uint32_t id) -> THuman* {
    const TFightField* f = FightField();
    // Owner 0 asks for a figure that is nobody's pet; PetFighter below uses the same lookup with a
    // real owner.
    return f ? f->FighterByIdAndOwner(id, 0) : nullptr;
  };
  looks.PetFighter = [](uint32_t petId, uint32_t ownerId) -> THuman* {
    const TFightField* f = FightField();
    // Owner 0 is turned away because it would repeat the search of FighterById: for id 7 and owner
    // 0, a figure that is no pet could come back.
    return f && ownerId != 0 ? f->FighterByIdAndOwner(petId, ownerId) : nullptr;
  };
}

}  // namespace

// The stall signs: the trade windows' sign tables and the vendor manager,
// and the security lock's trade check.
void WireStallSigns() {
  // Unlike the helpers above, this function stands outside the unnamed namespace, so its name must
  // stay unique in the whole program.
  TStallLinks& stalls = StallLinks();
  stalls.ItemStallSignPicture = TGy_ItemStallForm::SignPicture;
  stalls.PetStallSignPicture = TZi_PetStallForm::SignPicture;
  stalls.TradeLocked = [] { return CheckSecurityLock(2, 0); };
  stalls.ShowOwnStallWindows = [](bool item, bool pet, bool furniture) {
    // The three flags are independent, so one call can open several windows; a flag whose window
    // does not exist is ignored.
    if (item && ItemStallForm) ItemStallForm->Show();
    if (pet && PetStallForm) PetStallForm->Show();
    if (furniture && UtensilStallForm) UtensilStallForm->Show();
  };
  // VenderManage is used as an object, not as a pointer that may be null, so this write has no
  // check.
  stalls.SetStallOwner = [](uint32_t ownerId) { VenderManage.OwnerId = ownerId; };
}

// The helpers only store callbacks and touch no window or manager, so this can run before those
// exist. Running it again just stores the same callbacks once more.
void WireActorsLinks() {
  WireBattleView();
  WireActorContext();
  WireEquipLooks();
  WireHeadTexts();
  WireAttributes();
  WirePlayerTypes();
  WireFigures();
  WirePlayerDrawing();
  WireMapNpcs();
  WireCraftPanel();
  WireRoleDrawing();
  WireStallSigns();
}
