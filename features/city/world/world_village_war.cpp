// The city war's requests of major 90, the launch question and the tribute
// answer. Each request empties RequestPayload, fills it and sends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "actors/box_speaker.h"
#include "actors/human.h"
#include "data/npc_table.h"
#include "features/city/model/struct_manage.h"
#include "features/city/world/send_soldier_menu.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/components/button.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// Without a menu the groups come from a default-made one, so an attack payload has its soldier
// part in either case.
std::string WarSoldierGroups() {
  static const TSendSoldierMenu none;
  return (SendSoldierMenu ? *SendSoldierMenu : none).GroupFields();
}

// WarWord writes two bytes and WarByte one, so the payload expressions below show their layout
// directly.
std::string WarWord(int32_t v) {
  return TBasicConnect::EncodeInt(v, 2);
}
std::string WarByte(int32_t v) {
  return TBasicConnect::EncodeInt(v, 1);
}

}  // namespace

// Without the second timed box the message is dropped; callers needn't test for it.
void WorldTimedBox2(const std::string& text, int32_t ms) {
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(text, ms, false, false);
}

// Indexes count from 1, so index 1 gives 14048 and index 3 gives 14050. An index of 0 or above
// kNpcBases gives 0, which callers read as no NPC.
uint32_t TWorldVillageManage::BaseNpcId(uint8_t npcIndex) {
  if (npcIndex < 1 || npcIndex > kNpcBases) return 0;
  return 14047u + npcIndex;
}

// Goes from base number to its record, from the record's NPC index to an NPC id, and from there to
// the table's name. The base number and the stored index are range-checked separately, and a
// failure of either gives an empty name.
std::string TWorldVillageManage::BaseNpcName(int32_t base) const {
  if (base < 1 || base > kNpcBases || !NpcTable) return {};
  const uint32_t id = BaseNpcId(NpcBases[size_t(base)].NpcIndex());
  return id == 0 ? std::string() : NpcTable->GetName(uint16_t(id));
}

// City and base attacks share one layout: two words, two bytes, then the soldier groups. Only the
// minor tells them apart, 6 for a base and 4 for a city, so toBase must match what target numbers.
bool TWorldVillageManage::RequestAttack(int32_t own, int32_t target, uint8_t kind, uint8_t slot,
                                        bool toBase) {
  if (own == 0 || target == 0) return false;
  if (toBase && target > kNpcBases) return false;
  RequestPayload =
      WarWord(own) + WarWord(target) + WarByte(kind) + WarByte(slot) + WarSoldierGroups();
  SendRequest(toBase ? 6 : 4);
  return true;
}

bool TWorldVillageManage::RequestOccupyTroops(int32_t own, int32_t x, int32_t y, uint8_t kind,
                                              uint8_t slot) {
  // CellInWorld guards the OccupyCells lookup below and has to stay ahead of it.
  if (own == 0 || !CellInWorld(x, y) || !OwnCityOnMap()) return false;
  const TOccupyRec& cell = OccupyCells[size_t(x)][size_t(y)];
  // Troops can only be sent to a cell that has an owner and is of kind 2.
  if (cell.OwnerId == 0 || cell.Kind != 2) return false;
  RequestPayload =
      WarWord(own) + WarByte(x) + WarByte(y) + WarByte(kind) + WarByte(slot) + WarSoldierGroups();
  SendRequest(18);
  return true;
}

// Slots 0 to 3 pass, whereas AskLaunch takes only 1 to 3.
bool TWorldVillageManage::RequestCancel(uint8_t slot) {
  if (slot > 3) return false;
  RequestPayload = WarByte(slot);
  SendRequest(9);
  return true;
}

// Recounts the flag from the map's slots: one ready slot among 1, 2 and 3 is enough to keep it at
// 1. Call it after a slot has changed, since the flag doesn't follow by itself.
void TWorldVillageManage::UpdateAttackFlag() {
  if (!LocalPlayer) return;
  const bool ready = WorldMapSlotReady(1) || WorldMapSlotReady(2) || WorldMapSlotReady(3);
  LocalPlayer->CityWarReady = ready ? 1 : 0;
}

// Sends the slot AskLaunch put in CurrentSlot, then drops the local record of it without waiting
// for a reply.
bool TWorldVillageManage::LaunchAttack() {
  if (!LocalPlayer || LocalPlayer->CityWarReady == 0) {
    WorldTimedBox2("Too late to enter", 2000);
    return false;
  }
  const uint8_t slot = CurrentSlot;
  RequestPayload = WarByte(slot);
  SendRequest(12);
  // The reset goes first so the recount sees the slots as they stand after this launch; the other
  // way round, the launched slot could still count as ready.
  WorldMapResetMarch(slot);
  UpdateAttackFlag();
  // The arrays are indexed by slot up to 3, hence the bound. SlotTargets keeps its value.
  if (slot <= 3) {
    SlotKinds[slot] = 0;
    SlotForces[slot] = 0;
  }
  CurrentSlot = 0;
  return true;
}

// CityWarReady speaks for the slots together, so the chosen slot is tested by itself as well.
// CurrentSlot is set before that second test and is what LaunchAttack later sends.
void TWorldVillageManage::AskLaunch(uint8_t slot) {
  if (!LocalPlayer || LocalPlayer->CityWarReady == 0) {
    WorldTimedBox2("Too late to enter", 2000);
    return;
  }
  if (slot < 1 || slot > 3) return;
  CurrentSlot = slot;
  if (!WorldMapSlotReady(slot)) {
    WorldTimedBox2("Attack failed or time is over", 2000);
    return;
  }
  // A target of 0 on the map leaves the one stored earlier in place.
  if (WorldMapSlotTarget(slot) != 0) SlotTargets[slot] = WorldMapSlotTarget(slot);
  const uint16_t target = SlotTargets[slot];
  // A target number above kCities falls back to entry 0 of Names, which keeps the lookup in range.
  std::string text = WorldMapSlotToBase(slot) ? "Target: Hades base" + std::string(6, ' ')
                                              : "Target:" + Names[target <= kCities ? target : 0] +
                                                    "'s City" + std::string(6, ' ');
  text += "\r";
  text += "ATK force:" + std::to_string(SlotForces[slot]) + std::string(5, ' ') + "\r";
  const uint8_t kind = SlotKinds[slot];
  text += std::string(kind == 9 || kind == 26 ? "Payer atk" : "Didn't atk") + std::string(9, ' ') +
          "\r";
  text += "Attack ready. Launch now?";
  // OK runs LaunchAttack, which tests the war flag again and reads CurrentSlot at that moment, not
  // the slot shown in the text.
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, true, [this] { LaunchAttack(); }, [] {}, false);
}

// The answer travels as the last argument of Send, 1 to accept and 2 to refuse, and RequestPayload
// isn't touched. The pending flag stays set here; RecvTribute clears it when kind 2 arrives.
bool TWorldVillageManage::AcceptTribute() {
  if (!LocalPlayer || LocalPlayer->CityTributePending == 0) return false;
  if (FConnect) FConnect->Send(90, 103, 1);
  return true;
}

bool TWorldVillageManage::RefuseTribute() {
  if (!LocalPlayer || LocalPlayer->CityTributePending == 0) return false;
  if (FConnect) FConnect->Send(90, 103, 2);
  return true;
}

namespace {
// Show and hide both choose the box through here, so they act on the same one while TributeMsgBox
// stays unchanged.
TFq_TalkMsgFormPlus* WarTributeBox() {
  return TributeMsgBox ? TributeMsgBox : MsgBox;
}

// The display-only figure that speaks the demands, dressed as the base's NPC.
THuman& TributeSpeaker() {
  // Being static, the figure stays valid after the call, so the pointer given to SetBoxSpeaker can
  // outlast it. Each demand dresses this same figure anew.
  static THuman speaker(-2);
  return speaker;
}

void WarButtonPicture(TFq_Button* b, const char* name) {
  if (b) b->SetPicture(name, b->Left, b->Top, b->Width, b->Height, true, 0, 0, b->Width, b->Height);
}
}  // namespace

// A base out of range, or one without an NPC, only skips the speaker; the demand itself is still
// shown.
void WorldTributeBoxShow(const std::string& text, int32_t base) {
  TFq_TalkMsgFormPlus* box = WarTributeBox();
  if (!box) return;
  if (WorldVillageManage && base >= 1 && base <= TWorldVillageManage::kNpcBases) {
    const uint32_t npc =
        TWorldVillageManage::BaseNpcId(WorldVillageManage->NpcBases[size_t(base)].NpcIndex());
    if (npc != 0) {
      TributeSpeaker().SetupFromNpcRecord(npc);
      SetBoxSpeaker(*box, &TributeSpeaker(), 0, false);
    }
  }
  // A demand while one is open replaces its text and answers.
  box->ShowMessageBox(
      text, false,
      [] {
        // The manager is looked up when the button is pressed, not captured, so an answer after it
        // is gone does nothing.
        if (WorldVillageManage) WorldVillageManage->AcceptTribute();
      },
      [] {
        if (WorldVillageManage) WorldVillageManage->RefuseTribute();
      },
      false);
  // Only the tribute box of its own wears the pay and refuse pictures.
  if (box == TributeMsgBox) {
    WarButtonPicture(box->OkButton, "Icon_PayOK");
    WarButtonPicture(box->CancelButton, "Icon_Refuse");
  }
}

void WorldTributeBoxHide() {
  if (TFq_TalkMsgFormPlus* box = WarTributeBox()) box->Hide();
}
