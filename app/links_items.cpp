/*
 * Fills the link tables through which item code reaches battle, housing, event, camp, hot key and
 * chat objects without depending on them. WireItemsLinks only stores handlers; the work happens
 * when item code calls one. The handlers capture nothing and look up global window and manager
 * pointers at call time, testing them for null, so they follow windows that are created or freed
 * later. With no owner, an action is dropped and a query returns a neutral answer, usually false
 * or 0.
 */
#include "app/links.h"
#include "features/guild/castle_manage.h"

#include "actors/actor_context.h"
#include "actors/human_draw.h"
#include "actors/map_npc.h"
#include "battle/field/fight_field.h"
#include "battle/ui/auto_play_form.h"
#include "battle/ui/battle_head_form.h"
#include "battle/ui/method_keys.h"
#include "data/map_rules.h"
#include "features/events/event_manage.h"
#include "features/guild/guild_manage.h"
#include "features/housing/cupboard_forms.h"
#include "features/housing/egg_machine_forms.h"
#include "features/housing/ice_box_form.h"
#include "features/housing/stall_case_form.h"
#include "features/housing/stall_item_in_fur_form.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/vending_forms.h"
#include "features/skills/skill_planners.h"
#include "gui/base/gui_links.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "hud/status_info_form.h"
#include "items/equip_messages.h"
#include "items/ground_items.h"
#include "items/house_drop_links.h"
#include "items/inventory_messages.h"
#include "items/item_icon.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "minigames/sport_manage.h"
#include "panels/player_rb_form.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "shell/frame/in_game_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/camp_manage.h"
#include "world/weather.h"
#include "world/world_players.h"

// The slots of the items' tables whose owner has landed; the rest wait on
// app/links_allowed_empty.txt.
void WireItemsLinks() {
  TInventoryMessageLinks& messages = InventoryMessageLinks();
  messages.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  // 23/203: an item obtained in battle counts on the field's item manager.
  messages.CountBattlePickUp = [] {
    // The field and its item manager are separate pointers, and either may be null; the pick-up
    // then goes uncounted.
    TFightField* field = FightField();
    if (field && field->FieldItems) field->FieldItems->CountBattlePickUp();
  };
  // 0 covers both a missing manager and no game; MiniGameRunning below reads the same field and
  // treats 0 as not running.
  messages.MiniGameNumber = [] { return SportManage ? SportManage->GameType : uint8_t(0); };
  messages.AddChatLine = [](const std::string& text, uint8_t flag) {
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, flag);
  };
  // 23/68: the item flies from the NPC the player talks to, when it is on
  // the map.
  messages.ShowTreasureLight = [](uint16_t itemId) {
    if (!EventManage) return;
    // NPC indexes run from 1 to kMaxMapNpcs inclusive, so 0 means no NPC. The range test must come
    // before the lookup, and the slot itself can still be empty.
    const int32_t n = EventManage->TalkingNpc;
    if (n < 1 || n > int32_t(kMaxMapNpcs) || !MapNpcs[size_t(n)]) return;
    const TMapNpc& npc = *MapNpcs[size_t(n)];
    // Subtracting the view's origin turns the NPC's map position into a view position: PosX 500
    // with ViewX 320 gives 180.
    const TViewFrame view = CurrentViewFrame();
    EventManage->ShowTreasureLight(npc.PosX - view.ViewX, npc.PosY - view.ViewY, 1, itemId);
  };
  EquipMessageLinks().PlaySceneMusic = [] {
    if (EventManage) EventManage->PlaySceneMusic();
  };
  // A hidden status window answers 0 just like a missing one, so a position left from an earlier
  // showing is not reported.
  ItemWindowLinks().StatusShownPosition = [] {
    return StatusInfoForm && StatusInfoForm->Visible ? StatusInfoForm->ShownPosition : uint8_t(0);
  };
  EquipMessageLinks().RefreshPartnerSkillTree = &RefreshPartnerSkillTree;
  EquipMessageLinks().ShowStatusPartner = [](uint8_t member) {
    if (StatusInfoForm) StatusInfoForm->ShowStatusPartner(member);
  };
  // The put-on answers apply the local player's operations (quiet: no
  // change text).
  TPutOnOperations& putOn = PutOnOperations();
  putOn.PutOnEquipment = [](uint8_t s, uint8_t r, bool quiet) {
    if (LocalPlayer) LocalPlayer->PutOnEquipment(s, r, quiet ? 1 : 0);
  };
  putOn.PutOnCostume = [](uint8_t s, uint8_t r, bool quiet) {
    if (LocalPlayer) LocalPlayer->PutOnCostume(s, r, quiet ? 1 : 0);
  };
  putOn.PutOnCostume17 = [](uint8_t s, uint8_t r, uint8_t k, bool quiet) {
    if (LocalPlayer) LocalPlayer->PutOnCostume17(s, r, k, quiet ? 1 : 0);
  };
  putOn.PetPutOnEquipment = [](uint8_t m, uint8_t s, bool quiet) {
    if (LocalPlayer) LocalPlayer->PetPutOnEquipment(m, s, quiet ? 1 : 0);
  };
  putOn.PetPutOnCostume = [](uint8_t m, uint8_t s, bool quiet) {
    if (LocalPlayer) LocalPlayer->PetPutOnCostume(m, s, quiet ? 1 : 0);
  };
  putOn.PetPutOnCostume17 = [](uint8_t m, uint8_t s, uint8_t k, bool quiet) {
    if (LocalPlayer) LocalPlayer->PetPutOnCostume17(m, s, k, quiet ? 1 : 0);
  };
  // Assigning {} resets the whole flag set at once, not single entries.
  putOn.ClearPendingEquipFlags = [] {
    if (LocalPlayer) LocalPlayer->AutoReplaceFlags = {};
  };
  ItemUseLinks().ShowGameUi = [](uint8_t mode) { ShowGameUi(int32_t(mode), false); };
  ItemWindowLinks().AutoPlaySlotTakesItem = [](TFq_GrBasic* slot, int32_t itemId) {
    // The cast yields null for a null slot or another kind of widget, so such a target is ignored
    // before AutoPlayForm is asked.
    if (auto* unit = dynamic_cast<TKz_ItemUnit*>(slot); unit && AutoPlayForm)
      AutoPlayForm->TakeItem(*unit, itemId);
  };
  ItemWindowLinks().StopAutoPlay = [] {
    if (AutoPlayForm) AutoPlayForm->StopAutoPlay();
  };
  ItemWindowLinks().AnswerEvent = [](uint8_t answer) {
    if (EventManage) EventManage->SendAnswer(answer);
  };
  ItemWindowLinks().SetEventDone = [] {
    if (EventManage) EventManage->SetEventDone();
  };
  // Kind and id are set as a pair and replace whatever was pending; ForgetHotKeyItem cancels it.
  ItemWindowLinks().ArmHotKeyItem = [](uint16_t id) {
    if (!HotKeyForm) return;
    HotKeyForm->PendingKind = 1;
    HotKeyForm->PendingId = id;
  };
  ItemWindowLinks().ForgetHotKeyItem = [] {
    if (HotKeyForm) HotKeyForm->CancelPending();
  };
  ItemWindowLinks().UseMedal = &UseMedalFromStatusWindow;
  ItemWindowLinks().ShowMemberHead = &ShowHeadBesideWindow;
  ItemWindowLinks().PlaceOnHotKey = [](TFq_GrBasic* target, uint16_t id) {
    return DropItemOnHotKey(target, id);
  };
  // SlotOf gives 0 for a widget that is not a hot key slot, hence the comparison.
  ItemWindowLinks().IsHotKeySlot = [](const TFq_GrBasic* target) {
    return HotKeyForm && HotKeyForm->SlotOf(target) != 0;
  };
  // The own tent while it stands: it cannot be dropped or destroyed.
  ItemWindowLinks().PitchedTentItem = [] {
    return CampManage ? CampManage->TentItem : uint16_t(0);
  };
  // The own tent or vessel, from the map and item the camp manager keeps.
  ItemWindowLinks().OwnCampStands = [](uint16_t id) {
    if (!CampManage || (id != kCampTent && id != kCampVessel)) return false;
    const bool tent = id == kCampTent;
    return (tent ? CampManage->TentMap : CampManage->VesselMap) != 0 &&
           (tent ? CampManage->TentItem : CampManage->VesselItem) == id;
  };
  // The house stands on the map while the own tent is pitched.
  ItemWindowLinks().HousePlaced = [] {
    return CampManage && CampManage->TentMap != 0 && CampManage->TentItem == kCampTent;
  };
  ItemWindowLinks().TakeBackCamp = [](uint8_t slot) {
    if (!CampManage) return;
    // The notice flag goes up before the request, so it is already set while RequestTakeBack runs.
    CampManage->TakeBackNotice = true;
    CampManage->RequestTakeBack(slot);
  };
  ItemWindowLinks().SetupMouse = [](uint8_t mode) {
    if (Form1) Form1->SetupMouse(mode);
  };
  // Ground items: a right press marks the click as theirs; arrivals fall in
  // pouches or fly from the NPC the player talks to.
  GuiLinks().GroundItemRightClick = [](TFq_GrBasic&) {
    if (GdThingManage) GdThingManage->GroundItemClicked = true;
  };
  TGroundItemLinks& ground = GroundItemLinks();
  // Kind and capacity are set before AddPouch so that they are in place when the pouch is added.
  // The result tells the caller whether a pouch was started; false also covers a missing effect
  // manager.
  ground.StartPouch = [](int32_t index, int32_t x, int32_t y, uint8_t kind) {
    if (!EffectManage) return false;
    EffectManage->PouchKind = kind;
    EffectManage->PouchCapacity = TKq_EffectManage::kPouches;
    return EffectManage->AddPouch(index, x, y);
  };
  // On false, x and y are left untouched, so the caller must test the result before using them.
  // This uses the NPC's stored screen position, unlike ShowTreasureLight above, which works from
  // the map position.
  ground.TalkNpcPoint = [](int32_t& x, int32_t& y) {
    const int32_t index = EventManage ? EventManage->TalkingNpc : 0;
    if (index < 1 || size_t(index) > kMaxMapNpcs || !MapNpcs[size_t(index)]) return false;
    TMapNpc& npc = *MapNpcs[size_t(index)];
    x = npc.ScreenX;
    // Half the frame height is taken off to raise the point from ScreenY: 300 with a frame 80 high
    // gives 260.
    y = npc.ScreenY - figure::FrameHeight(npc) / 2;
    return true;
  };
  // A bag item released over the map in the own house, and the recycling
  // its count dialog asks about.
  THouseDropLinks& house = HouseDropLinks();
  house.OwnHouse = [] { return UtensilManage && UtensilManage->OwnHouse(); };
  house.RecycleSource = [] {
    return UtensilManage ? UtensilManage->RecycleSourceOf() : uint8_t(0);
  };
  house.SetRecycleCount = [](uint16_t count) {
    if (UtensilManage) UtensilManage->SetRecycleCount(count);
  };
  house.DropInOwnHouse = [](TFq_DragItem& drag, TFq_GrBasic* target) {
    return UtensilManage && UtensilManage->DropBagItem(drag, target);
  };
  house.ConfirmRecycle = [] {
    if (UtensilManage) UtensilManage->ConfirmRecycle();
  };
  // Unlike the other housing queries, a missing manager answers true here, so the room check does
  // not hold the caller back.
  house.HasGoodsRoom = [] { return !UtensilManage || UtensilManage->HasGoodsRoom(); };
  // The vending machine window names the piece it shows.
  house.AskVendingPrice = [](uint16_t item, uint8_t slot, uint8_t count, uint8_t row) {
    // Without the vending window the number falls back to 0, and the price window still opens.
    const uint16_t number = VendingMachineForm ? VendingMachineForm->FurnitureNo : uint16_t(0);
    if (StallItemInFurForm) StallItemInFurForm->Open(number, item, slot, count, 1, row);
  };
  // 0 is also the answer when the cupboard window is missing; EggMachineFreeSlot follows the same
  // rule.
  house.CupboardFreeSlot = [] {
    return UseCupboardForm ? UseCupboardForm->FreeSlot() : uint8_t(0);
  };
  house.DropOnCupboard = [](uint8_t bagSlot, int32_t slot) {
    if (UseCupboardForm) UseCupboardForm->DropItem(bagSlot, slot);
  };
  house.EggMachineFreeSlot = [] {
    return SellEggMachineForm ? SellEggMachineForm->FreeSlot() : uint8_t(0);
  };
  house.DropOnEggMachine = [](uint8_t bagSlot, int32_t position) {
    if (SellEggMachineForm) SellEggMachineForm->DropItem(bagSlot, position);
  };
  house.DropOnIceBox = [](uint8_t bagSlot, int32_t slot) {
    if (IceBoxForm) IceBoxForm->DropItem(bagSlot, slot);
  };
  house.DropOnStallCase = [](uint8_t bagSlot) {
    if (StallCaseForm) StallCaseForm->DropItem(bagSlot);
  };
  house.DropOnBookStore = [](uint8_t desk, uint8_t bagSlot, int32_t slot) {
    // Any nonzero desk picks the desk's form, 0 the book case's. The cast gives both branches one
    // pointer type, so a single null test and drop serve either.
    TZi_UseBookForm* form = desk ? static_cast<TZi_UseBookForm*>(UseBookDeskForm) : UseBookCaseForm;
    if (form) form->DropItem(bagSlot, slot);
  };
  // Taking the tent back asks the furniture manager's crafting-stop
  // question about its started job.
  ItemWindowLinks().FurnitureBusy = [] { return UtensilManage && UtensilManage->FurnitureBusy(); };
  ItemWindowLinks().PickCraftJob = [] {
    if (UtensilManage) UtensilManage->PickCraftJob();
  };
  ItemWindowLinks().AnswerCraftStop = [](uint8_t answer) {
    if (UtensilManage) UtensilManage->AnswerCraftStop(answer);
  };
  // What the bag's double click and item menu ask of the windows above.
  ItemWindowLinks().MiniGameRunning = [] { return SportManage && SportManage->GameType != 0; };
  ItemWindowLinks().EventRunning = [] { return EventManage && EventManage->Running != 0; };
  // Either rule alone blocks the item. No manager object is needed, so there is no null test.
  ItemWindowLinks().MapBlocksTeleportItem = [](uint16_t map) {
    return IsBattleRoyaleScene(map) || TCastleManage::IsBlockedScene(map);
  };
  ItemWindowLinks().OpenItemPopup = [](int32_t kind, int32_t x, int32_t y, uint8_t slot) {
    if (PlayerRBForm) PlayerRBForm->Open(0, kind, x, y, slot);
  };
  ItemWindowLinks().StopFirstButtonFlash = [] {
    if (MainBtnForm && MainBtnForm->Buttons[1]->Animating) MainBtnForm->SetFirstButtonFlash(true);
  };
  // The status page draws with the status bar's level, rank and bar.
  ItemWindowLinks().DrawLevel = [](uint8_t level, int32_t x, int32_t y) {
    if (MainStatus) MainStatus->DrawLevel(level, {x, y}, true);
  };
  ItemWindowLinks().DrawRankIcon = [](int32_t rank, int32_t x, int32_t y, int32_t value) {
    if (MainStatus) MainStatus->DrawRankIcon(rank, {x, y}, value, 2, false);
  };
  // The value is passed on without scaling or clamping: 40 becomes DrawHpBar(100, 40, {x, y}).
  ItemWindowLinks().DrawRelationBar = [](int32_t value, int32_t x, int32_t y) {
    if (MainStatus) MainStatus->DrawHpBar(100, value, {x, y});
  };
  // The courier's delivery notices name world players and go to the chat log.
  ItemWindowLinks().WorldPlayerName = [](uint32_t id, std::string& name) {
    // A slot of 0 or below means the id is not listed; name then keeps its old content, so callers
    // must check the result.
    if (!WHumManage || WHumManage->WorldSlotById(id) <= 0) return false;
    name = WHumManage->NameById(id);
    return true;
  };
  ItemWindowLinks().UsePendingHotKeyOnPlayer = [] {
    if (HotKeyForm) HotKeyForm->UsePendingOnPlayer();
  };
  ItemWindowLinks().UsePendingHotKeyOnPet = [](uint8_t slot) {
    if (HotKeyForm) HotKeyForm->UsePendingOnPet(slot);
  };
  // Differs from AddChatLine above in passing the sender's id, 10 as the third argument and a
  // fixed flag of 0.
  ItemWindowLinks().AddChatLineFrom = [](uint32_t id, const std::string& text) {
    if (TalkMsgForm) TalkMsgForm->AddMessage(id, text, 10, 255, 0);
  };
}
