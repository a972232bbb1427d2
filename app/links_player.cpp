/*
 * Connects the player code to the managers, windows, battle field and world list by storing
 * functions in link slots. WirePlayerLinks runs the three local helpers for inventory, furniture
 * and route walking, then fills the remaining slots itself; the targets are reached only later,
 * when a slot is called. The lambdas capture nothing and read the global pointers at that moment,
 * so a target may be created, replaced or removed after wiring. While a target is missing, a slot
 * usually does nothing or returns false, 0, -1 or null, and callers have to allow for that answer.
 */
#include "app/links.h"
#include "features/guild/castle_manage.h"

#include "actors/map_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "features/events/avg_manage.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "features/guild/guild_manage.h"
#include "features/housing/cupboard_forms.h"
#include "features/housing/spec_floor_item.h"
#include "features/housing/transmit_fur_form.h"
#include "features/housing/utensil_manage.h"
#include "features/pets/pet_status_form.h"
#include "features/pets/time_effect_status.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/utensil_stall_form.h"
#include "gui/manager/window_group_links.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/main_status.h"
#include "hud/server_question.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "minigames/sport_manage.h"
#include "platform/hook_calls.h"
#include "player/chat_ban_messages.h"
#include "player/furniture_use.h"
#include "player/inventory_links.h"
#include "player/player.h"
#include "player/player_effect_messages.h"
#include "player/player_frame.h"
#include "player/player_links.h"
#include "player/player_scene_links.h"
#include "player/player_service_messages.h"
#include "player/player_state_messages.h"
#include "player/ride_pet_messages.h"
#include "player/route_walk.h"
#include "player/rule_checks.h"
#include "player/status_messages.h"
#include "player/timed_effects.h"
#include "player/traffic_manage.h"
#include "player/usability_checks.h"
#include "player/walk_requests.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/actor_click.h"
#include "world/actor_set.h"
#include "world/fireworks.h"
#include "world/world_players.h"

namespace {

// The route walk asks the actor set, the events, the battle and the world
// list, and clicks map NPCs as the server's 88/1 does.
void WireRouteWalkLinks() {
  TRouteWalkLinks& route = RouteWalkLinks();
  route.MapReady = [] { return HumManage && HumManage->SceneReady != 0; };
  route.InTriggerArea = [] { return EventManage && EventManage->PlayerInTriggerArea(); };
  route.SceneNpcCount = [] { return MapNpcLoopCount(); };
  route.ClickMapNpc = [](uint16_t slot, bool showFar) {
    // Slots count from 1: 0 is refused and kMaxMapNpcs itself is accepted. The range tests stand
    // before the array access, so a slot number out of range never indexes MapNpcs, and an empty
    // entry ends the call too.
    if (slot == 0 || slot > kMaxMapNpcs || !MapNpcs[slot]) return;
    // The selection is recorded before the click is passed on. Kind 3 is the value SelectedMapNpc
    // tests for further down, so the two must stay equal. Without HumManage only the selection is
    // skipped; the click still goes through.
    if (HumManage) {
      TTargetRecord& target = HumManage->SelectedTarget;
      target.Active = 1;
      target.Kind = 3;
      target.Index = slot;
      target.Id = MapNpcs[slot]->TargetId;
    }
    ClickTargetActor(*MapNpcs[slot], showFar);
  };
  // The result tells whether the player is in the world list. On false, map keeps the value the
  // caller gave it, so it must not be read as an answer.
  route.WorldPlayerMap = [](uint32_t id, uint16_t& map) {
    const TWorldPlayer* entry = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
    if (!entry) return false;
    map = entry->MapNumber;
    return true;
  };
  route.SetWorldPlayerMap = [](uint32_t id, uint16_t map) {
    if (WHumManage) WHumManage->SetWorldPlayerMap(id, map);
  };
  route.HideEquipForm = [] {
    if (EquipForm) EquipForm->Hide();
  };
}

// The inventory operations of the local player reach the inventory manager,
// the status window's grid and icons, and the extra bags.
void WireInventoryLinks() {
  TPlayerInventoryLinks& inv = PlayerInventoryLinks();
  inv.FindItemSlot = [](uint16_t id, bool onlyOpen, uint8_t where) {
    return ThingManage ? ThingManage->FindItemSlot(id, onlyOpen, where) : uint8_t(0);
  };
  inv.FindFreeGridSlot = [](uint16_t id) {
    return ThingManage ? ThingManage->FindFreeGridSlot(id) : uint8_t(0);
  };
  // The fallback is the reverse of the neighbouring slots: without an inventory manager the slot
  // counts as usable.
  inv.CanUseSlot = [](uint8_t slot) { return !ThingManage || ThingManage->CanUseSlot(slot); };
  inv.GridAddItem = [](uint16_t id, uint8_t count, uint8_t slot) {
    if (ThingManage && ThingManage->InventoryGrid)
      ThingManage->InventoryGrid->AddItem(id, count, slot);
  };
  inv.GridRemoveItem = [](uint8_t slot, uint8_t count) {
    if (ThingManage && ThingManage->InventoryGrid)
      ThingManage->InventoryGrid->RemoveItem(slot, count);
  };
  // The value -1 means there is no grid to ask, which keeps that case apart from a grid with 0
  // free cells. The cast to a signed type lets both answers share one result.
  inv.FreeGridCells = [] {
    return ThingManage && ThingManage->InventoryGrid
               ? int32_t(ThingManage->InventoryGrid->FreeCells())
               : -1;
  };
  inv.ClearSlotState = [](uint8_t slot) {
    // Three things can be missing here: the manager, its IconState callback and the state for this
    // slot. The callback is tested before it is called and its result before it is used.
    if (TSlotState* s =
            ThingManage && ThingManage->IconState ? ThingManage->IconState(slot) : nullptr)
      s->ClearSlotState();
  };
  inv.BagEntry = [](uint8_t position) { return BagEntryAt(position); };
  inv.BagCanUseItem = [](uint8_t position) { return BagCanUseItemAt(position); };
  inv.SetBagCount = [](uint8_t position, uint8_t count) { SetBagCountAt(position, count); };
}

// Furniture use reaches the house's furniture manager, its windows and
// special-floor item, and the cut-scene player.
void WireFurnitureLinks() {
  TFurnitureLinks& f = FurnitureLinks();
  f.OwnFurnitureState = [](uint16_t number) {
    return UtensilManage ? UtensilManage->OwnStateOf(number) : uint8_t(0);
  };
  f.SetPendingFurniture = [](uint16_t number) {
    // The pending number lives in the furniture manager, not in the slot. A number set while there
    // is no manager is dropped, and PendingFurniture then answers 0.
    if (UtensilManage) UtensilManage->PendingNumber = number;
  };
  f.PendingFurniture = [] { return UtensilManage ? UtensilManage->PendingNumber : uint16_t(0); };
  f.ShowTransmitForm = [](bool arrival) {
    if (!TransmitFurForm) return;
    // WarnOnce is set before Show so that it is already in place when the form opens. A call with
    // arrival false leaves the field as it is.
    if (arrival) TransmitFurForm->WarnOnce = 1;
    TransmitFurForm->Show();
  };
  // The house events carry the visited house's copy of the floor item.
  f.SetSpecFloorShown = [](bool shown) {
    if (SpecFloorItem) SpecFloorItem->VisitorItem.Shown = shown ? 1 : 0;
  };
  f.PlaceSpecFloorItem = [](uint16_t item, int32_t x, int32_t y, uint16_t) {
    // The item number and position are stored without touching Shown; SetSpecFloorShown switches
    // that separately. The last argument is ignored.
    if (!SpecFloorItem) return;
    SpecFloorItem->VisitorItem.ItemId = item;
    SpecFloorItem->VisitorItem.X = x;
    SpecFloorItem->VisitorItem.Y = y;
  };
  f.PlayStoryMovie = [](const std::string& name) {
    StartMovie(name, 1, Form1 ? Form1->DXDraw1 : nullptr);
  };
  PlayerLinks().ClearSpecFloorThing = [] {
    if (SpecFloorItem) SpecFloorItem->ClearFlags();
  };
  PlayerLinks().BookSlotChanged = [](uint8_t desk, uint8_t slot, uint16_t item) {
    // A non-zero desk picks the desk form, zero the bookcase form. The cast gives both arms one
    // pointer type, so a single null test and SetSlot call serve either window.
    TZi_UseBookForm* form = desk ? static_cast<TZi_UseBookForm*>(UseBookDeskForm) : UseBookCaseForm;
    if (form) form->SetSlot(slot, item);
  };
}

}  // namespace

void WirePlayerLinks() {
  // The slots filled by these three helpers are not assigned again below, so their order does not
  // matter.
  WireInventoryLinks();
  WireFurnitureLinks();
  WireRouteWalkLinks();
  StatusLinks().EquipPointsPending = [] {
    if (!EquipForm) return false;
    // One non-zero entry is enough: points of 0, 0, 3 give true at the third, while all zeros give
    // false, as does a missing window.
    for (const uint16_t points : EquipForm->PendingPoints)
      if (points != 0) return true;
    return false;
  };
  PlayerLinks().PlaySceneMusic = [] {
    if (EventManage) EventManage->PlaySceneMusic();
  };
  TWalkLinks& walk = WalkLinks();
  walk.EventRunning = [] { return EventManage && EventManage->Running; };
  // The manager stores whether the actors are shown while the slot asks whether they are hidden,
  // hence the comparison with 0. Without a manager they count as not hidden.
  walk.CityActorsHidden = [] { return HumManage && HumManage->ShowCityActors == 0; };
  walk.CastleActorsHidden = [] { return HumManage && HumManage->ShowCastleActors == 0; };
  walk.ClearRodBusy = [](uint8_t slot) {
    if (ThingManage) ThingManage->ClearRodBusy(slot);
  };
  walk.StopVehicleItem = [](uint8_t slot) {
    if (EquipForm) EquipForm->StopVehicleItem(slot);
  };
  // The vehicle marks of the bag window's icons, the window itself and the
  // status bar's vehicle picture.
  TTrafficLinks& traffic = TrafficLinks();
  traffic.MarkVehicleIcon = [](uint8_t slot, uint8_t mark) {
    if (TSlotState* s =
            ThingManage && ThingManage->IconState ? ThingManage->IconState(slot) : nullptr)
      s->VehicleState = mark;
  };
  traffic.HideInventory = [] {
    if (EquipForm) EquipForm->Hide();
  };
  traffic.SetStatusVehiclePicture = [](int32_t picture) {
    if (MainStatus) MainStatus->VehiclePicture = picture;
  };
  OwnAttributeLinks().SetElementIcon = [](uint8_t element) {
    if (MainStatus) MainStatus->SetElementIcon(element);
  };
  // The local player's battle copies: its fighter on the field.
  StatusLinks().FighterIndexById = [](uint32_t id) -> int32_t {
    // The field is asked for again at each call because it may be absent. The index is then 0, and
    // the Fighter slot below gives null, which its caller must test before use.
    const TFieldFighters* field = FightFieldFighters();
    return field ? field->FighterIndexById(id) : 0;
  };
  StatusLinks().Fighter = [](int32_t slot) -> THuman* {
    const TFieldFighters* field = FightFieldFighters();
    return field ? field->Fighter(slot) : nullptr;
  };
  StatusLinks().PetIndexByOwner = [](const THuman& pet, uint32_t ownerId) -> int32_t {
    const TFightField* field = FightField();
    // Only the pet's CharId goes into the search together with the owner's id, so the figure
    // passed in need not be the field's own copy.
    return field ? field->PetIndexByOwner(pet.CharId, ownerId) : 0;
  };
  StatusLinks().SetExtraButtonShown = [](bool shown) {
    if (InputBar) InputBar->SetExtraButtonShown(shown);
  };
  WindowGroupLinks().ServerQuestionPending = &ServerQuestionOpen;
  // Either flag is enough: roaming counts as auto play here even when AutoPlayRunning is 0.
  WindowGroupLinks().AutoPlayRunning = [] {
    return LocalPlayer && (LocalPlayer->AutoPlayRunning != 0 || LocalPlayer->Roaming != 0);
  };
  // This is an action as well as a question: asking it calls StopPianoPlaying and hands back that
  // call's result, so it should not be polled just to look at the state.
  WindowGroupLinks().TakeFurnitureUse = [] {
    return LocalPlayer && LocalPlayer->StopPianoPlaying();
  };
  TUsabilityLinks& checks = UsabilityLinks();
  // Called on the class, this check needs no CastleManage object; IsCastleScene below does, and
  // answers false without one.
  checks.IsBlockedScene = &TCastleManage::IsBlockedScene;
  checks.IsCastleScene = [](uint16_t scene) {
    return CastleManage && CastleManage->IsCastleScene(scene);
  };
  checks.ResetDragItem = [] {
    if (DragItem) DragItem->Reset();
  };
  // The map NPC a pet-join question is about: the selected target.
  PlayerPetLinks().SelectedMapNpc = [](int32_t& npc) {
    if (!HumManage) return false;
    const TTargetRecord& target = HumManage->SelectedTarget;
    // An inactive record or a target of another kind is refused before npc is written. With Active
    // 1, Kind 3 and Index 12 the caller gets true and npc 12.
    if (target.Active == 0 || target.Kind != 3) return false;
    npc = target.Index;
    return true;
  };
  PlayerPetLinks().SelectNextOwnFighter = [] {
    if (TFightField* field = FightField()) field->SelectNextOwnFighter(false);
  };

  TRuleCheckLinks& rules = RuleCheckLinks();
  rules.SceneEventRunning = [] { return EventManage && EventManage->Running; };
  rules.CutScenePlaying = CgPresentationOn;
  rules.ViewModeActive = [] { return FCtrl && FCtrl->IsViewModeActive(); };
  // A non-zero GameType means a game runs. The player frame's MiniGameRunning below repeats this
  // test, so a change to the rule belongs in both.
  rules.MiniGameRunning = [] { return SportManage && SportManage->GameType != 0; };

  TPlayerFrameLinks& frame = PlayerFrameLinks();
  frame.TrainingPartnerSlot = [] {
    return UtensilManage ? UtensilManage->TrainingPartnerSlot : uint8_t(0);
  };
  frame.MiniGameRunning = [] { return SportManage && SportManage->GameType != 0; };
  // Other features take the player off a ridden pet through the pet status
  // window.
  frame.SetPetState = [](uint8_t slot, uint8_t listOrder, uint8_t state) {
    if (!PetStatusForm) return;
    // SetPetState is given only the state, so the pet it concerns is put into the window's fields
    // first. This replaces whichever pet the window held before.
    PetStatusForm->PetSlot = slot;
    PetStatusForm->PetPosition = listOrder;
    PetStatusForm->SetPetState(state);
  };
  // The re-click on arrival selects that NPC first, as every NPC click does.
  frame.ClickNpc = [](TMapNpc& npc) {
    if (HumManage) HumManage->SetSelectedTarget(npc.TargetId);
    // The second argument is fixed to true here, while the route walk's ClickMapNpc passes on its
    // caller's choice.
    ClickTargetActor(npc, true);
  };

  // The ride messages keep each player's companion colour in the world list.
  TRidePetLinks& ride = RidePetLinks();
  ride.WorldCompanionColour = [](uint32_t id, int32_t& number) {
    const TWorldPlayer* entry = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
    if (!entry) return false;
    number = entry->CompanionColour;
    return true;
  };
  ride.SetWorldCompanionColour = [](uint32_t id, int32_t number) {
    // A colour for a player who is not in the world list is dropped; no entry is created for it.
    if (TWorldPlayer* entry = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr)
      entry->CompanionColour = number;
  };

  // The chat bans' notices are system lines of the chat log.
  ChatBanLinks().AddSystemLine = [](const std::string& text) {
    // Sender id 0 stands for no player. The numbers after the text are kind, colour and flag, in
    // the order the scene's AddChatLine slot below names them.
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
  };

  // The New Year cut-scene takes the screen unless a full-screen view runs.
  PlayerEffectLinks().PlayCutScene = [](const std::string& name) {
    // All refusals come before the first change, so a rejected call leaves the view mode and the
    // current movie alone. The name is also checked before MovieFilePath builds a path from it.
    if (!FCtrl || FCtrl->IsViewModeActive() || !IsPlainMovieName(name)) return;
    FCtrl->ViewMode = 3;
    // The global Movie holds the only player this code keeps, so the old one is deleted before the
    // pointer is overwritten and would otherwise leak. Deleting null does nothing, so the first
    // movie needs no test.
    delete Movie;
    Movie = new TMovie(Form1 ? Form1->DXDraw1 : nullptr);
    Movie->PlayMovie(MovieFilePath(name));
  };
  // A result effect on the local player closes the equipment window.
  PlayerEffectLinks().HideEquipForm = [] {
    if (EquipForm) EquipForm->Hide();
  };

  // The service replies' lines are chat lines of their sender; the names
  // of team leaders, sharers and ATM transfer partners come from the world
  // list.
  ServiceLinks().AddChatLine = [](uint32_t senderId, const std::string& text) {
    if (TalkMsgForm) TalkMsgForm->AddMessage(senderId, text, 0, 255, 0);
  };
  ServiceLinks().WorldPlayerName = [](uint32_t id, std::string& name) {
    const TWorldPlayer* entry = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
    if (!entry) return false;
    // The name is copied into the caller's string, so it stays valid if the list entry changes
    // later. On false the string is left untouched.
    name = entry->Name;
    return true;
  };

  // Anti-addiction notices are chat lines from the local player, flag 10.
  TimedEffectLinks().AddNoticeLine = [](const std::string& text) {
    // The line needs a sender id, so it is dropped while there is no local player, even if the
    // chat log exists.
    if (TalkMsgForm && LocalPlayer) TalkMsgForm->AddMessage(LocalPlayer->CharId, text, 0, 255, 10);
  };

  // The EXP potion and bonus replies reach the timed-effect bar; the city
  // attack notice is a system line.
  TTimedEffectLinks& timed = TimedEffectLinks();
  timed.AddSystemLine = [](const std::string& text) {
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
  };
  timed.ShowPotion = [](uint8_t rate) {
    if (TimeEffectStatusForm) TimeEffectStatusForm->ShowPotion(rate);
  };
  timed.SetIconHint = [](uint8_t kind, const std::string& hint) {
    if (TimeEffectStatusForm) TimeEffectStatusForm->SetKindHint(kind, hint);
  };
  timed.UseSlot = [] { return ThingManage ? ThingManage->UseSlot : uint8_t(0); };

  OwnAttributeLinks().IndexOfEnsign = [](uint32_t guildId) {
    // Without a guild manager the answer is -1, not the 0 that the fighter lookups above use.
    return OrganManage ? OrganManage->IndexOfEnsign(guildId) : -1;
  };

  // The jump's firework and the burst areas players are struck in; the
  // divorce item's icon; the teleport's chat line.
  TPlayerSceneLinks& scene = PlayerSceneLinks();
  scene.AreaKindAt = [](int32_t x, int32_t y) {
    return FireworksManage ? FireworksManage->BurstKindAt(x, y) : uint8_t(0);
  };
  scene.LaunchRocket = [](uint8_t kind, int32_t x, int32_t y, int32_t toX, int32_t toY) {
    if (FireworksManage) FireworksManage->LaunchRocket(kind, x, y, toX, toY);
  };
  scene.ClearIconBusy = [](uint8_t slot) {
    if (!ThingManage || !ThingManage->IconState) return;
    // Only BusyKind is reset; the other marks of the icon, such as VehicleState, stay. The
    // inventory's ClearSlotState slot goes through the state's own clearing method instead.
    if (TSlotState* s = ThingManage->IconState(slot)) s->BusyKind = 0;
  };
  scene.AddChatLine = [](uint32_t sender, const std::string& text, uint8_t kind, uint8_t colour,
                         uint8_t flag) {
    // Kind, colour and flag come from the caller, unlike the slots above that fix them for their
    // notices.
    if (TalkMsgForm) TalkMsgForm->AddMessage(sender, text, kind, colour, flag);
  };

  // The pet stall and the furniture stall are emptied through separate slots, so clearing one
  // leaves the other's entries in place.
  PlayerStallLinks().ClearPetStallSlots = [] {
    if (PetStallForm) PetStallForm->ClearSlots();
  };
  PlayerStallLinks().ClearUtensilStallSlots = [] {
    if (UtensilStallForm) UtensilStallForm->ClearSlots();
  };
}
