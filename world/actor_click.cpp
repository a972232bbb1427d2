/*
 * Turns a click on the selected target into the action for that target's kind. Both
 * ClickTargetActor forms end in ClickByKind, which reads the selection in HumManage, lets certain
 * windows and mini-games refuse the click, and passes control to the handler for the kind. The
 * handlers test the local player's state and then call the function slots in clickSlots or objects
 * such as TrafficManage and CampManage. The selection must therefore be set before a click is
 * passed in; message 88/1 sets it itself and then follows the same path.
 */
#include "world/actor_click.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "actors/base_player.h"
#include "actors/box_speaker.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "world/actor_set.h"
#include "world/camp_manage.h"
#include "world/map.h"
#include "world/world_links.h"

namespace {

// The one set of slots for the whole file. ActorClickLinks hands out a reference to it and the
// handlers read it at click time, so a slot filled or replaced later counts from the next click.
TActorClickLinks clickSlots;

constexpr int32_t kClickTextMs = 1500;

void ClickRefusal(const char* text) {
  ShowTimedMessage(text, kClickTextMs);
}

// An empty slot answers false, so the skill steps of the handlers are skipped.
bool ClickSkillWaiting() {
  return links::Ask(clickSlots.SkillWaiting, false);
}

bool ClickStallOpen(const TPlayer& p) {
  return p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0;
}

// Step 1 of every click: the pet windows, a mini-game or the quiz window
// take the click away.
bool ClickRefused() {
  return links::Ask(clickSlots.PetWindowShown, false) ||
         links::Ask(world::WorldLinks().MiniGame, uint8_t(0)) != 0 ||
         links::Ask(ActorSetLinks().QuizWindowShown, false);
}

// Null without a HumManage or an active selection. The pointer leads into HumManage itself, so a
// change to the selection shows through it at once.
const TTargetRecord* ClickSelection() {
  return HumManage && HumManage->SelectedTarget.Active ? &HumManage->SelectedTarget : nullptr;
}

// The three steps do not exclude each other: one click can use a waiting skill, show the transport
// window and use the pending entry.
void ClickLocalPlayer(TPlayer& p) {
  if (ClickSkillWaiting()) links::Call(clickSlots.UseSkillOnTarget, uint8_t(2), p.CharId, 0u);
  if (p.VehicleState == 2 && ItemTable) {
    const uint8_t transport = ItemTable->GetKind48013(p.VehicleItemId);
    if (transport >= 1 && transport <= 3) links::Call(clickSlots.ShowTransport, transport);
  }
  links::Call(clickSlots.UsePendingOnPlayer);
}

// A waiting skill does not end the click; the request bound to the current MouseMode still
// follows.
void ClickOtherPlayer(TPlayers& other) {
  if (ClickSkillWaiting()) links::Call(clickSlots.UseSkillOnTarget, uint8_t(2), other.CharId, 0u);
  using Request = std::function<void(TPlayers&)> TActorClickLinks::*;
  // Pairs a mode with a pointer to a member of TActorClickLinks. The slot is looked up in
  // clickSlots when the row is tried, so the tables hold no copies of the functions.
  struct ModeRequest {
    uint8_t Mode;
    Request Slot;
  };
  // In the order the requests are tried; each acts only under its own mode.
  static constexpr ModeRequest kBefore[] = {
      {9, &TActorClickLinks::RequestItemTrade},
      {10, &TActorClickLinks::RequestPartnerTrade},
      {19, &TActorClickLinks::RequestFurnitureTrade},
      {5, &TActorClickLinks::RequestAddFriend},
      {6, &TActorClickLinks::PickTargetA},
      {7, &TActorClickLinks::PickTargetB},
      {8, &TActorClickLinks::PickTargetC},
      {18, &TActorClickLinks::InviteToGuild},
      {21, &TActorClickLinks::InviteToGuild2},
  };
  static constexpr ModeRequest kAfter[] = {
      {2, &TActorClickLinks::RequestJoinTeam},
      {16, &TActorClickLinks::InviteToTeam},
      {1, &TActorClickLinks::RequestPKFromMenu},
  };
  // MouseMode is read again for each row, so if a called slot changes it to a code further down,
  // that request runs in the same click too.
  for (const ModeRequest& r : kBefore)
    if (MouseMode == r.Mode) links::Call(clickSlots.*r.Slot, other);
  // Stands between the two tables: the requests above run before the pending entry is cleared,
  // those below after it. A player in battle leaves it as it is.
  if (other.BattleState == 0) links::Call(clickSlots.ClearPending);
  for (const ModeRequest& r : kAfter)
    if (MouseMode == r.Mode) links::Call(clickSlots.*r.Slot, other);
  if (MouseMode == 4) links::Call(clickSlots.RequestJoinBattle);
  if (MouseMode == 3) links::Call(clickSlots.RequestWatchBattle);
}

// False without an ItemTable, since the tool in look slot 6 could not be checked.
bool ClickCollectingReady(const TPlayer& p) {
  return p.ToolAction == 0 && p.Gathering == 0 && p.AutoPlayRunning == 0 && p.Fishing == 0 &&
         !ClickStallOpen(p) && p.RidingPet == 0 && ItemTable &&
         ItemTable->IsCollectingTool(p.EquipLooks[6].ItemId);
}

// The NPC may be a figure outside the table, so slot comes from the selection and is not derived
// from npc.
void ClickMapNpc(TMapNpc& npc, int32_t slot, bool showFarMessage) {
  TPlayer* p = LocalPlayer;
  if (!p) return;
  // This map has no distance test and no approach: the click goes straight to the event, or does
  // nothing while FrameLoop is 1.
  if (p->MapNo == 10136) {
    if (npc.FrameLoop != 1) links::Call(clickSlots.EventClickNpc);
    return;
  }
  // A player who may not walk could not approach, so the event is called without asking for the
  // distance.
  if (p->WalkBlocked != 0) return links::Call(clickSlots.EventClickNpc);
  if (ClickSkillWaiting()) links::Call(clickSlots.CancelSkillTarget);
  // Account kinds 105 to 107 stop here, but only after a waiting skill target has been cancelled.
  const uint8_t account = AccountKind(int32_t(p->CharId));
  if (account >= 105 && account <= 107) return;

  if (NpcWithinReach(npc)) {
    if (MouseMode == 1) links::Call(clickSlots.RequestNpcFight, npc);
    if (MouseMode == 4) links::Call(clickSlots.RequestJoinNpcBattle, npc);
    if (MouseMode == 0 && p->Idle != 0 && p->WeddingInProgress == 0) {
      links::Call(clickSlots.EventClickNpc);
      if (p->EmoteLightsOn != 0) p->CancelEmote();
      // Forgets an approach under way, so that the next click from too far off starts a new one.
      p->ApproachNpcSlot = 0;
    }
  } else if (p->ApproachNpcSlot == 0) {
    // The slot of the NPC clicked, from the selection the caller made: the
    // hovered actor may be another NPC, or none, when the click came by
    // message or from a window.
    p->ApproachNpcSlot = uint16_t(slot);
    p->ApproachNpc(p->ApproachNpcSlot);
  } else {
    // A far click while an approach is noted drops it. With slot 12 out of reach, the first click
    // stores 12 and approaches, the second gives the message and stores 0, and a third approaches
    // again unless the slot was changed meanwhile.
    if (showFarMessage) ClickRefusal("Too far away");
    p->ApproachNpcSlot = 0;
  }

  // Follows all three branches above, so it is tested whether or not the NPC was within reach.
  if (IsCollectingNpc(npc.Id) && ClickCollectingReady(*p)) {
    p->ToolNpcSlot = uint8_t(slot);
    p->StartToolAction();
  }
}

void AskToRide(THuman& pet, int32_t index) {
  links::Call(clickSlots.SetRidingMenuIndex, index);
  if (!MsgBox) return;
  SetBoxSpeaker(*MsgBox, &pet, 0, true);
  // The callbacks capture nothing, so they hold no pointer to the pet, which may be gone by the
  // time of the answer. Both hide the riding menu; only the first sends 15/4.
  MsgBox->ShowMessageBox(
      "Want to ride?", false,
      [] {
        if (FConnect) FConnect->Send(15, 4, 0);
        links::Call(clickSlots.HideRidingMenu);
      },
      [] { links::Call(clickSlots.HideRidingMenu); }, false);
}

void ClickRidePet(TPlayer& p, THuman& pet, int32_t index) {
  // These cases end without a message; the tests below each give one, and only the first that
  // fails is shown.
  if (pet.NpcType != 9 || !p.HasRidingSkill() || pet.FollowerCarried()) return;
  if (p.OnHorse != 0) return ClickRefusal("Turn ride off and on");
  if (pet.FollowerOwnerSlot() == 0 && p.CurrentPetId == pet.CharId)
    return ClickRefusal("Can't change ride!");
  if (p.BodyType == 0) return ClickRefusal("Unable to ride!");
  if (ClickStallOpen(p)) return ClickRefusal("Can't ride now");
  AskToRide(pet, index);
}

// The steps run in a row, and only the greeting and the skill exclude each other: an own pet
// clicked in mode 0 greets, and a waiting skill is not used on it here.
void ClickPet(THuman& pet, int32_t index) {
  TPlayer* p = LocalPlayer;
  if (!p) return;
  if (pet.BattleState == 0) links::Call(clickSlots.UsePendingOnPet, pet);
  const bool own = pet.OwnerId == p->CharId;
  if (own && MouseMode == 0) {
    // The player's current pet turns and speaks, which need not be the pet clicked.
    TFollowNpc* current = p->CurrentPet();
    if (current) {
      p->FacePoint(current->PosX, current->PosY);
      current->FacePoint(p->PosX, p->PosY);
    }
    if (StoryMsgBox) {
      SetBoxSpeaker(*StoryMsgBox, current, 1, true);
      // Byte 89 of the pet's record marks a pet that does not greet.
      const tables::RecordView record =
          NpcTable ? NpcTable->RecordOf(pet.NpcId()) : tables::RecordView{};
      const bool silent = record.Data && record.U8(89) != 0;
      // Once the greeting has been shown, later clicks skip it while the mark stays set. A silent
      // pet leaves the mark alone, so another pet can still greet.
      if (p->PetGreetingShown == 0 && !silent) {
        StoryMsgBox->ShowMessage("Captain?", kClickTextMs, false, false);
        p->PetGreetingShown = 1;
      }
    }
  } else if (ClickSkillWaiting()) {
    if (own) {
      // The range test keeps the subscript inside Pets; index 0 or an empty slot uses no skill.
      const THuman* slotPet =
          index >= 1 && index <= kMaxPetSlot ? p->Pets[size_t(index)].get() : nullptr;
      if (slotPet)
        links::Call(clickSlots.UseSkillOnTarget, uint8_t(4), slotPet->CharId, pet.OwnerId);
    } else if (HumManage) {
      // Another player's pet is reached through its owner: the skill goes to the owner's current
      // pet, and to nothing if the owner is in no slot.
      const TPlayers* owner = PlayerInSlot(HumManage->PlayerSlotById(pet.OwnerId));
      if (const TFollowNpc* theirs = owner ? owner->CurrentPet() : nullptr)
        links::Call(clickSlots.UseSkillOnTarget, uint8_t(4), theirs->CharId, pet.OwnerId);
    }
  }
  if (own) links::Call(clickSlots.RequestOwnPetFight, pet);
  ClickRidePet(*p, pet, index);
}

// A refused click leaves a waiting skill untouched, because the skill is cancelled only after
// every test has passed.
void ClickVehicle(int32_t vehicle) {
  const TPlayer* p = LocalPlayer;
  if (!p) return;
  if (p->AutoPlayRunning != 0) return ClickRefusal("Can't use during remote control");
  if (p->RidingPet == 1) return ClickRefusal("Can't use while riding");
  // Only a player with role 1 answers for the team; with other roles the members are not looked
  // at.
  if (p->TeamRole == 1 && p->TeamSize > 0) {
    // Entry 0 is skipped, so the highest usable index is the array size less one. If the array
    // held 6 entries, a TeamSize of 9 would be cut to 5.
    const size_t members = std::min<size_t>(p->TeamSize, p->TeamMembers.size() - 1);
    for (size_t n = 1; n <= members; ++n) {
      const TPlayers* member = PlayerInSlot(p->TeamMembers[n].TargetId);
      // A member without a figure in the slots cannot be tested and does not hold up the boarding.
      if (!member) continue;
      if (member->RidingPet == 1) return ClickRefusal("Can't use vehicle when riding");
      if (member->TransformNpcId != 0) return ClickRefusal("Teammate can't use");
    }
  }
  if (ClickSkillWaiting()) links::Call(clickSlots.CancelSkillTarget);
  if (TrafficManage) TrafficManage->RequestBoard(vehicle);
}

void ClickCamp(int32_t camp) {
  const TPlayer* p = LocalPlayer;
  if (!p) return;
  // Unlike a vehicle click, this cancels the waiting skill before any test, so even a refused camp
  // click ends it.
  if (ClickSkillWaiting()) links::Call(clickSlots.CancelSkillTarget);
  if (links::Ask(clickSlots.EventBusy, false) || p->WalkBlocked != 0) return;
  if (!CampManage || camp < 1 || camp >= int32_t(CampManage->Camps.size())) return;
  const TGy_Camp* record = CampManage->Camp(camp);
  if (!record) return;
  if (ClickStallOpen(*p)) return ClickRefusal("Close stall to use house");
  if (p->Fishing != 0) return ClickRefusal("Fishing. Can't use house");
  if (p->ToolAction != 0) return ClickRefusal("Stop collecting to use House");
  if (p->Gathering != 0) {
    const std::string name = ItemTable ? ItemTable->GetName(record->ItemId()) : std::string();
    return ShowTimedMessage("Mining, can't use " + name, kClickTextMs);
  }
  // The map is asked one cell higher on both axes: a player at 4, 7 tests cell 5, 8. Without a
  // SceneMap the cell counts as 0 and GroundAttr alone decides.
  const uint8_t cell = SceneMap ? SceneMap->Cell(p->CellX + 1, p->CellY + 1) : uint8_t(0);
  if (p->GroundAttr != 0 || cell != 0) return ClickRefusal("Cant open house here");
  CampManage->RequestOpen(record->OwnerId, record->ItemId());
  links::Call(clickSlots.SetEventInteraction);
}

// Steps 1 and 2 of every click; false when the click is refused.
bool BeginClick(THuman* actor) {
  // Refusal comes first, so a refused click neither marks the actor nor clears the held mouse
  // flag.
  if (ClickRefused()) return false;
  if (actor) actor->Clicked = 1;
  links::Call(clickSlots.ClearMouseHeld);
  return true;
}

void ClickByKind(THuman* actor, bool showFarMessage) {
  const TTargetRecord* target = ClickSelection();
  if (!target || !BeginClick(actor)) return;
  switch (target->Kind) {
    case 1:
      if (LocalPlayer) ClickLocalPlayer(*LocalPlayer);
      break;
    case 2:
      if (TPlayers* other = PlayerInSlot(target->Index)) ClickOtherPlayer(*other);
      break;
    case 3: {
      // The figure clicked (an item NPC need not be in the table), else the
      // table's NPC of the selected slot.
      TMapNpc* npc = dynamic_cast<TMapNpc*>(actor);
      // The cast also gives null when no figure was passed, which sends such a click to the table.
      // The range test guards the subscript.
      if (!npc && target->Index >= 1 && target->Index <= int32_t(kMaxMapNpcs))
        npc = MapNpcs[size_t(target->Index)].get();
      if (npc) ClickMapNpc(*npc, target->Index, showFarMessage);
      break;
    }
    case 4:
      // A pet is not looked up from the selection, so without a figure this kind does nothing.
      if (actor) ClickPet(*actor, target->Index);
      break;
    case 19:
      ClickVehicle(target->Index);
      break;
    case 20:
      ClickCamp(target->Index);
      break;
    case 33:
    case 34:
      links::Call(clickSlots.RequestJoinBattle);
      links::Call(clickSlots.RequestWatchBattle);
      break;
    default:
      break;
  }
}

}  // namespace

TActorClickLinks& ActorClickLinks() {
  return clickSlots;
}
void ResetActorClickLinks() {
  // Assigning a fresh struct empties every slot but keeps the object, so references from
  // ActorClickLinks stay valid.
  clickSlots = TActorClickLinks{};
}

// Reach is a square, not a circle: 170 px off on both axes still counts, though that is about 240
// px in a straight line, while 171 on one axis does not. The subtraction is done in 64 bits so
// that far-apart positions cannot overflow.
bool NpcWithinReach(const THuman& Npc) {
  const TPlayer* p = LocalPlayer;
  if (!p) return false;
  const int64_t dx = std::llabs(int64_t(Npc.PosX) - p->PosX);
  const int64_t dy = std::llabs(int64_t(Npc.PosY) - p->PosY);
  if (dx <= 170 && dy <= 170) return true;
  if (p->MapNo == 10991 && dx <= 250 && dy <= 250) return true;
  if (p->MapNo == 12064) return true;
  return IsHouseMap(p->MapNo) && IsKind0156(p->FloorKind);
}

void ClickTargetActor(THuman& Actor, bool ShowFarMessage) {
  ClickByKind(&Actor, ShowFarMessage);
}

void ClickTargetActor(bool ShowFarMessage) {
  ClickByKind(nullptr, ShowFarMessage);
}

void RecvClickNpc(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  // Tested before the table is read, so a bad slot neither indexes past MapNpcs nor changes the
  // selection.
  if (slot > kMaxMapNpcs) throw net::RangeError("88/1: map NPC slot above 100");
  if (slot == 0 || !MapNpcs[slot] || !HumManage) return;
  // Replaces whatever the player had selected. Kind 3 leads ClickByKind to the NPC case, and Index
  // becomes the slot noted for an approach.
  TTargetRecord& target = HumManage->SelectedTarget;
  target.Active = 1;
  target.Kind = 3;
  target.Index = slot;
  target.Id = MapNpcs[slot]->TargetId;
  ClickTargetActor(*MapNpcs[slot], true);
}

void RegisterActorClickMessages(net::Dispatcher& handlers, net::Composer& /*builders*/) {
  handlers.on(88, 1, RecvClickNpc, "actor clicks");
}
