// The questions the bag's double click asks and what their answers send:
// lowering a stat of the player, moving a point between two stats of a
// partner, picking one of several rewards, opening a box, taking a house
// back, and the robot style and item 34028 checks.
#include <array>
#include <string>
#include <string_view>

#include "actors/follow_npc.h"
#include "actors/two_entry_table.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "data/scene_table.h"
#include "data/skill_table.h"
#include "data/stat_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/bag_use.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "platform/hook_calls.h"
#include "player/local_player_parts.h"
#include "player/player.h"

namespace {

using namespace bag_use;

// The index of the picked line, 0 to 4, also indexes the five arrays below, so they must keep the
// order STR, CON, INT, WIS, AGI. Moving a line alone would change another stat than the one
// picked.
constexpr std::string_view kStatLines = " STR \n CON \n INT \n WIS \n AGI ";
// The attributes of the five lines, and the partner table columns of their
// bonus parts.
constexpr std::array<int32_t, 5> kStatAttr = {attr::kStr, attr::kCon, attr::kInt, attr::kWis,
                                              attr::kAgi};
// In line order, not ascending: INT, index 2, reads column 12 and AGI, index 4, reads column 8.
constexpr std::array<int32_t, 5> kPetColumn = {7, 9, 12, 11, 8};
// Byte offsets of the 16-bit base stats in an NPC record.
constexpr std::array<size_t, 5> kNpcBaseOffset = {46, 48, 50, 52, 54};
// These texts and the ones in kIncrease leave their bracket open; ChooseAddPartnerStat appends the
// old and new values and closes it.
constexpr std::array<std::string_view, 5> kForget = {
    "Forget: STR ( ", "Forget: CON ( ", "Forget: INT ( ", "Forget: WIS ( ", "Forget: AGI ( "};
constexpr std::array<std::string_view, 5> kIncrease = {
    "Increase: STR (", "Increase: CON (", "Increase: INT (", "Increase: WIS (", "Increase: AGI ("};

// Cancelling runs an empty hook, so nothing is sent. Without MsgBox the question is dropped and ok
// doesn't run.
void Confirm(const std::string& text, TFq_TalkMsgFormPlus::Hook ok) {
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, true, std::move(ok), [] {}, false);
}

// The lists go to InfoMsgBox, so the confirmation a choice asks in MsgBox
// is not reset by the list's own answer.
void Choose(const std::string& text, std::string_view lines, TFq_TalkMsgFormPlus::ChooseHook pick,
            TFq_TalkMsgFormPlus* list = InfoMsgBox) {
  // A box that doesn't exist falls back to MsgBox; with neither, the choice is dropped.
  TFq_TalkMsgFormPlus* box = list ? list : MsgBox;
  if (box)
    box->AskChoice(
        text, std::string(lines), std::move(pick), [] {}, true, false);
}

// The partner in the pet slot of the use, while it exists with a known NPC.
TFollowNpc* UsePartner() {
  // Looked up again from UseArg2 at each answer, because the partner may have left while a list
  // was open. A non-null result also means NpcTable is set, which the callers rely on when they
  // read it unchecked.
  const uint8_t s = ThingManage->UseArg2;
  if (s >= LocalPlayer->Pets.size()) return nullptr;
  TFollowNpc* pet = LocalPlayer->Pets[s].get();
  if (!pet || !NpcTable || NpcTable->IndexOf(pet->NpcId()) == 0) return nullptr;
  return pet;
}

// Gives an empty name without the item table, so a question still appears, only with a gap.
std::string ItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

}  // namespace

// Starts the chain that ends in 23/83: this keeps the use bytes, ChooseStatToForget checks the
// answer and SendStatForget sends. Member 0 is the player; higher numbers are partners.
void TGy_ItemGridForm::AskStatToForget(uint8_t Slot, uint8_t Member) {
  if (Member != 0) return ShowTimedMessage("Can only use on players", 1500);
  // The 23/83 builder reads these three fields, so they have to stay as set until the last answer.
  ThingManage->UseSlot = Slot;
  ThingManage->UseArg1 = 1;
  ThingManage->UseArg2 = 0;
  Choose("Choose stat to reduce: ", kStatLines, [this](int32_t i) { ChooseStatToForget(i); });
}

// Index is the zero-based line of the list; anything outside 0 to 4 ends the chain without a
// message.
void TGy_ItemGridForm::ChooseStatToForget(int32_t Index) {
  if (Index < 0 || Index >= 5 || !LocalPlayer || !EquipForm) return;
  // Kept one-based for the request: INT, index 2, is stored as 3.
  EquipForm->RequestCell1 = uint8_t(Index + 1);
  const int32_t value = LocalPlayer->GetAttribute(kStatAttr[size_t(Index)]);
  // A stat has to be above the floor for the player's Potential, so that taking one point still
  // leaves it at the floor or higher.
  if (value <= StatFloor(LocalPlayer->Potential)) return ShowTimedMessage("Unable to forget", 1500);
  // The full set of stats as it would be after the loss; SkillsLostByStats judges that future
  // state, so the point comes off before the call.
  TBaseStats stats{};
  for (size_t i = 0; i < stats.size(); ++i)
    stats[i] = LocalPlayer->GetAttribute(kStatAttr[i]);
  stats[size_t(Index)] -= 1;
  const std::vector<uint16_t> lost = SkillsLostByStats(stats);
  // With skills at stake the question changes and names them, one per line. Skills the table
  // doesn't know are left out of the text.
  std::string text = "Want to retrieve 1 status point?";
  if (!lost.empty()) {
    text = "Want to forget skill?";
    for (const uint16_t skill : lost)
      if (SkillTable && SkillTable->IndexOf(skill) != 0) text += SkillTable->GetName(skill) + "\r";
  }
  Confirm(text, [this] { SendStatForget(); });
}

// The argument stays 0 because the builder takes the slot and the stat from ThingManage and
// EquipForm.
void TGy_ItemGridForm::SendStatForget() {
  Send(23, 83, 0);
}

// Starts the partner chain, which asks twice, for the stat to lower and the stat to raise, before
// 23/85 goes out. Member is the partner's place in the order, 1 to 10, not its index in Pets.
void TGy_ItemGridForm::AskPartnerStatToForget(uint8_t Slot, uint8_t Member) {
  if (Member < 1 || Member > 10) return ShowTimedMessage("Only partners can use", 1500);
  const uint8_t pet = LocalPlayer->PetSlotByOrder(Member);
  const TFollowNpc* partner =
      pet < LocalPlayer->Pets.size() ? LocalPlayer->Pets[pet].get() : nullptr;
  if (!partner) return;
  // Level 20 is the lowest that passes.
  if (partner->GetAttribute(attr::kLevel) <= 19)
    return ShowTimedMessage("Can't use, LV is low", 1500);
  if (NpcTable && NpcTable->GetMercenaryFlag(partner->NpcId()) != 0)
    return ShowTimedMessage("Can't use on it!", 1500);
  ThingManage->UseSlot = Slot;
  ThingManage->UseArg1 = 1;
  // Holds the pet slot, not Member: UsePartner indexes Pets with it and the request carries it.
  ThingManage->UseArg2 = pet;
  Choose("Pick stat to forget", kStatLines, [this](int32_t i) { ChooseForgetPartnerStat(i); });
}

// Checks that the partner can give up a point of this stat, then asks for the one to raise. Battle
// is tested again since one may have begun while the list was open.
void TGy_ItemGridForm::ChooseForgetPartnerStat(int32_t Index) {
  if (Index < 0 || Index >= 5 || !LocalPlayer || !EquipForm || LocalPlayerInBattle()) return;
  EquipForm->RequestCell1 = uint8_t(Index + 1);
  TFollowNpc* partner = UsePartner();
  if (!partner) return;
  const size_t i = size_t(Index);
  const int32_t s = partner->GetAttribute(kStatAttr[i]);
  if (s == 0) return ShowTimedMessage("Unable to forget", 1500);
  const uint16_t npc = partner->NpcId();
  // Table values count in tenths, rounded toward zero: 57 adds 5.
  int32_t bonus = LocalPlayer->PetTableValue(npc, kPetColumn[i]) / 10;
  // For STR, the tenths of column 10 are taken off the bonus again.
  if (i == 0) bonus -= LocalPlayer->PetTableValue(npc, 10) / 10;
  const int32_t base = NpcTable->Record(NpcTable->IndexOf(npc)).U16(kNpcBaseOffset[i]);
  // The stat without its bonus must exceed the floor plus half the NPC's base. With a floor of 5
  // and a base of 21 the limit is 5 + 10 = 15: a stat of 20 with bonus 4 leaves 16 and passes, 19
  // leaves 15 and is refused.
  if (StatFloor(partner->Potential) + base / 2 >= s - bonus)
    return ShowTimedMessage("Can't use base stat", 1500);
  // Asked from InfoMsgBox's answer: a box of its own keeps it.
  Choose(
      "Pick stat to add to", kStatLines, [this](int32_t j) { ChooseAddPartnerStat(j); }, MsgBox3);
}

// Second answer of the partner chain; it relies on RequestCell1 from the first one.
void TGy_ItemGridForm::ChooseAddPartnerStat(int32_t Index) {
  if (Index < 0 || Index >= 5 || !LocalPlayer || !EquipForm || LocalPlayerInBattle()) return;
  EquipForm->RequestCell2 = uint8_t(Index + 1);
  TFollowNpc* partner = UsePartner();
  if (!partner) return;
  // Checked before use because from - 1 indexes the stat and text tables below.
  const uint8_t from = EquipForm->RequestCell1;
  if (from < 1 || from > 5) return;
  if (from == EquipForm->RequestCell2) return ShowTimedMessage("Stat to reallocate is same", 1500);
  const int32_t v = partner->GetAttribute(kStatAttr[size_t(Index)]);
  // The raised value must stay below the floor plus 602. With a floor of 5 the limit is 607: 605
  // may become 606, but 606 can't become 607.
  if (v + 1 >= StatFloor(partner->Potential) + 602)
    return ShowTimedMessage("Choose ability to add", 2000);
  const int32_t old = partner->GetAttribute(kStatAttr[size_t(from - 1)]);
  // A partner without a name of its own is shown under its NPC name.
  const std::string name =
      partner->Name.empty() ? NpcTable->GetName(partner->NpcId()) : partner->Name;
  // Moving a point from STR 30 to INT 12 shows "Forget: STR ( 30->29)" and "Increase: INT
  // (12->13)" on separate lines.
  Confirm("Char: " + name + "\r" + std::string(kForget[size_t(from - 1)]) + std::to_string(old) +
              "->" + std::to_string(old - 1) + ")" + "\r" + std::string(kIncrease[size_t(Index)]) +
              std::to_string(v) + "->" + std::to_string(v + 1) + ")" + "\r" + "Sure to use it?",
          [this] { SendStatMove(); });
}

// Goes out as 23/83 does, with the raised stat from RequestCell2 as an extra last byte.
void TGy_ItemGridForm::SendStatMove() {
  Send(23, 85, 0);
}

// Number selects the list of rewards; one without a case asks nothing. SpecialUse counts the item
// as handled whatever happens here.
void TGy_ItemGridForm::AskReward(uint8_t Slot, uint8_t Number) {
  if (LocalPlayerInBattle()) return ShowTimedMessage("Can't open in battle", 2000);
  if (FreeCells() == 0) return ShowTimedMessage("Free at least 1 inventory slot", 2000);
  // ConfirmChoice finds the item again through this slot.
  if (EquipForm) EquipForm->RequestSlot = Slot;
  const auto pick = [this](int32_t c) { ConfirmChoice(c); };
  switch (Number) {
    case 1:
    case 2:
      // The last line of each list is the way out: here "Later" is index 2, for which
      // ConfirmChoice has no text and so stops.
      Choose("Choose #RATK/#R or #RMATK/#R " + ItemName(Number == 1 ? 22150 : 22152) + "?",
             "ATK-type\nMATK-type\nLater", pick);
      break;
    case 3:
      Choose("Choose #RATK/#R or #RMATK/#R of clothes?", "ATK-type\nMATK-type\nLater", pick);
      break;
    case 4:
      Choose("Select one of items: ",
             "STR Power " + ItemName(25106) + "\r" + "Magic Power " + ItemName(25228) + "\r" +
                 "Nevermind",
             pick);
      break;
    case 5: {
      // Five item lines followed by "Nevermind", which lands on index 5. ConfirmChoice depends on
      // the ids being consecutive.
      std::string lines;
      for (uint16_t id = 34435; id <= 34439; ++id)
        lines += ItemName(id) + " 1 pc" + "\r";
      Choose("Select one item: ", lines + "Nevermind", pick);
      break;
    }
    default:
      break;
  }
  // Numbers 4 and 5 stop here too: the item is used only through the
  // chosen reward, never also at once.
}

// Turns the picked line into a yes-or-no question. The reward number is read anew from the item
// now in the slot, not remembered from AskReward.
void TGy_ItemGridForm::ConfirmChoice(int32_t Index) {
  if (!EquipForm || !LocalPlayer || !ItemTable) return;
  const int32_t c = Index + 1;
  EquipForm->RequestCell1 = uint8_t(c);
  const uint8_t slot = EquipForm->RequestSlot;
  if (slot < 1 || slot > kSlots) return;
  const uint8_t number = ItemTable->GetNumber30562(LocalPlayer->Inventory[slot].ItemId);
  std::string text;
  if (number == 4) {
    if (c == 1) text = "Get " + ItemName(25106) + "?";
    if (c == 2) text = "Get " + ItemName(25228) + "?";
  } else if (number == 5) {
    if (c >= 1 && c <= 5) text = "Get " + ItemName(uint16_t(34434 + c)) + "?";
  } else if (number >= 1 && number <= 3) {
    if (c == 1) text = "Choose ATK?";
    if (c == 2) text = "Choose MATK?";
  }
  // Declined and unknown lines both end here, before anything is sent.
  if (text.empty()) return;
  Confirm(text, [this] { SendSelectedUse(); });
}

// Sends the 23/75 that SpecialUse also uses; slot and choice are already in EquipForm.
void TGy_ItemGridForm::SendSelectedUse() {
  Send(23, 75, 0);
}

// Sent on OK to the box question, after SpecialUse has filled UseSlot and UseArg1 to UseArg3.
void TGy_ItemGridForm::SendUse() {
  Send(23, 15, 0);
}

void TGy_ItemGridForm::SendAbilityScroll() {
  // The shift binds before the OR: the low byte is 3 and the slot sits in the next one, so slot 7
  // gives 1792 + 3 = 1795.
  Send(23, 158, 3u | uint32_t(EquipForm ? EquipForm->RequestSlot : 0) << 8);
}

// Runs on OK to the house question. IconDblClick zeroes ConfirmSlot, so a double-click made in the
// meantime turns a late OK into nothing.
void TGy_ItemGridForm::UseConfirmSlot() {
  if (ConfirmSlot < 1 || ConfirmSlot > kSlots || !ThingManage) return;
  ThingManage->UseItem(uint8_t(ConfirmSlot), 1, EquipForm ? EquipForm->MemberIndex : 0, 0, 0);
}

void TGy_ItemGridForm::MagnetChoice(int32_t Index) {
  if (!ThingManage) return;
  const uint8_t slot = ThingManage->UseSlot;
  if (Index == 0) {
    links::Call(ItemWindowLinks().OpenMagnet, slot);
  } else if (Index == 1) {
    // An invalid slot reads as id 0, which the next check rejects together with items that can't
    // be worn.
    const uint16_t id = LocalPlayer && slot >= 1 && slot <= kSlots
                            ? LocalPlayer->Inventory[slot].ItemId
                            : uint16_t(0);
    if (id == 0 || !ItemTable || !ItemTable->IsEquipment(id)) return;
    // Wearing from here works for the player only; with a partner shown, or no status window, it
    // is refused.
    if (EquipForm && EquipForm->MemberIndex == 0) {
      if (EquipManage) EquipManage->PutOn(slot);
    } else {
      ShowTimedMessage("Unavailable", 1500);
    }
  } else {
    ThingManage->UseSlot = 0;
  }
}

void TGy_ItemGridForm::RobotStyleUse(uint8_t Slot) {
  // The window keeps the slot even when a check below refuses.
  links::Call(ItemWindowLinks().TakeRobotSlot, Slot);
  const uint16_t mech = LocalPlayer->CostumeLooks[12].ItemId;
  const uint16_t map = LocalPlayer->MapNo;
  const auto say = [](std::string_view text) {
    if (TimedMsgBox) TimedMsgBox->ShowMessage(std::string(text), 2000, false, true);
  };
  if (!TFItem::IsRobotSwitchKind(mech)) return say("Switch to robot");
  // Being in a vehicle or having a robot look blocks the switch only on maps in this table.
  const bool flyingMap = IsInTwoEntryTable(map, false, false);
  if (flyingMap && InVehicle()) return say("Exit vehicle first");
  if (flyingMap && LocalPlayer->HasRobotLook()) return say("Cant use while flying");
  links::Call(ItemWindowLinks().ToggleRobotStyle);
  if (ThingManage) ThingManage->AwaitingSlot = 0;
}

// True when the item may be used. The first check that fails shows its message and ends the test,
// so the order decides which reason the player sees.
bool TGy_ItemGridForm::CheckItem34028Use() {
  const auto no = [](std::string_view text) {
    ShowTimedMessage(text, 1500);
    return false;
  };
  const uint16_t map = LocalPlayer->MapNo;
  const uint8_t restrict = SceneTable ? SceneTable->GetRestrictFlags(map) : 0;
  if (LocalPlayer->TeamLeaderId != 0) return no("Cant use in team");
  if (LocalPlayerInBattle()) return no("Can't use here");
  if (InVehicle()) return no("Can't use in vehicle");
  if (map == 11094 || IsMapGroup10073(map) || IsHouseMap(map) || IsMapGroup10041(map) ||
      IsMapNotAvailable(map) || IsMapGroup10004(map) || (restrict & 4) != 0 ||
      links::Ask(ItemWindowLinks().MapBlocksTeleportItem, false, map))
    return no("Not available");
  if (links::Ask(ItemWindowLinks().MiniGameRunning, false)) return no("Can't use during game");
  // The rod grade is tested too because SpecialUse sets it before it calls StartFishing.
  if (LocalPlayer->Fishing || LocalPlayer->FishingRodGrade != 0) return no("Can't use now");
  if (AnyStallOpen()) return no("Stall is open");
  if (LocalPlayer->Gathering) return no("Collecting, can't do");
  if (links::Ask(ItemWindowLinks().EventRunning, false)) return no("Cant do during event");
  if (SceneTypeOf(map) == 14) return no("Underwater not avail");
  return true;
}

void RegisterBagUseRequests(net::Composer& builders) {
  constexpr std::string_view kOwner = "bag use";
  // Makes a builder whose body is just RequestSlot. The slot is read when the body is built, so
  // senders must set it first; major and minor are copied because the builder outlives this call.
  const auto slotOf = [](uint8_t major, uint8_t minor) {
    return [major, minor](uint8_t, uint32_t, net::BodyList& out) {
      out.add(net::Body(major, minor).u8(EquipForm ? EquipForm->RequestSlot : 0).take());
    };
  };
  builders.on(23, 74, slotOf(23, 74), kOwner);
  builders.on(25, 80, slotOf(25, 80), kOwner);
  builders.on(62, 34, slotOf(62, 34), kOwner);
  builders.on(
      62, 50, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(62, 50).take()); },
      kOwner);
  // The slot comes from RemoteSlot, which SpecialUse sets just before sending.
  builders.on(
      23, 76,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(23, 76).u8(LocalPlayer ? LocalPlayer->RemoteSlot : 0).take());
      },
      kOwner);
  builders.on(
      23, 181,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(23, 181).u8(ThingManage ? ThingManage->UseSlot : 0).take());
      },
      kOwner);
  // 23/83 and 23/85: the use bytes, then the chosen stat (and the stat to
  // raise).
  for (const uint8_t minor : {83, 85})
    builders.on(
        23, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          // Moving a point from STR to INT for the partner in pet slot 2, with the item in slot 7,
          // gives 7, 1, 2, 1, 3. For 23/83 the third byte is 0 and the fifth is absent.
          net::Body body(23, minor);
          body.u8(ThingManage ? ThingManage->UseSlot : 0)
              .u8(ThingManage ? ThingManage->UseArg1 : 0)
              .u8(ThingManage ? ThingManage->UseArg2 : 0)
              .u8(EquipForm ? EquipForm->RequestCell1 : 0);
          if (minor == 85) body.u8(EquipForm ? EquipForm->RequestCell2 : 0);
          out.add(body.take());
        },
        kOwner);
}
