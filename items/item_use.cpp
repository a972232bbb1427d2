// Using an item: the ordered rules that refuse, hand the item to the window
// that knows it, ask first, or send one use request. The server does the
// use; nothing here changes an item.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/item_tool_links.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/helpers.h"

// Callers share this one table by reference, so a link set through it is seen by the rules below.
TItemUseLinks& ItemUseLinks() {
  static TItemUseLinks links;
  return links;
}

namespace {

// Compared with the partner's loyalty attribute, which is what the rules below count as lives.
constexpr int32_t kMaxLives = 5;
constexpr int32_t kGoldCap = 9'999'999;
// 24 hours of 60 minutes, the same unit as TimeBonusMinutes.
constexpr int32_t kDayMinutes = 1'440;
constexpr uint8_t kPillCap = 20;
constexpr uint8_t kHateExtra = 166;
// Columns of a companion's entry in the partner table.
constexpr size_t kSympathy = 0, kTrust = 1, kIntimacy = 2, kKindness = 3, kFatigue = 4, kHate = 5;

constexpr std::string_view kNotForPlayer = "Can't be used by player";
constexpr std::string_view kNotInBattle = "Can't use in battle";
constexpr std::string_view kBattleOnly = "Use in battle only";
constexpr std::string_view kNotHere = "Can't be used here";
constexpr std::string_view kUnableToApply = "Unable to apply";
constexpr std::string_view kNotOnIt = "Can't use on it!";
constexpr std::string_view kOtherPill = "Can't use other char Pill";
constexpr std::string_view kReachedLimit = "Reached limit";

bool IsOneOf(uint32_t v, std::initializer_list<uint32_t> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

// Without the message box the text is dropped, but the rule that called still ends the use.
void Say(std::string_view text, int32_t ms, bool modal = false) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(std::string(text), ms, modal, false);
}

// The fields of the request are stored before the question is asked: the ok hook sends what is
// there and the cancel hook clears it. Without a message box nothing is asked or sent.
void Ask(const std::string& text, TFq_TalkMsgFormPlus::Hook ok) {
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      text, false, std::move(ok), [] { ThingManage->CancelUseRequest(); }, false);
}

// Except where a slot is passed as the argument, the operands are in ThingManage's fields and must
// be stored before this call.
void Send(uint8_t minor, uint32_t arg = 0) {
  if (FConnect) FConnect->Send(23, minor, arg);
}

// One use as the rules see it, filled by UseItem and passed down by const reference. The pointers
// are borrowed and the object dies with the call, so the hooks given to Ask go through ThingManage
// and never capture it. A null Partner means the player is the one using the item.
struct TUse {
  uint8_t Slot = 0;
  uint8_t Count = 0;
  uint8_t Position = 0;
  uint8_t Extra = 0;
  uint8_t Alternate = 0;
  uint16_t Item = 0;
  uint8_t SubKind = 0;
  uint8_t Class = 0;  // the class restriction byte
  TFollowNpc* Partner = nullptr;
  TPlayer* Player = nullptr;
};

uint16_t BonusAttribute(uint16_t item, int32_t n) {
  std::array<uint8_t, 7> b{};
  ItemTable->GetBonusSlot(ItemTable->IndexOf(item), n, b);
  // The code is stored low byte first: bytes 70 and 0 give 70, bytes 1 and 1 give 257.
  return uint16_t(b[0] | b[1] << 8);
}

// The companion index of a partner: 1..9, 0 for none, 255 for an NPC that
// cannot be trained.
uint8_t CompanionOf(const TFollowNpc& partner) {
  // The untrainable test comes before the companion index, so such an NPC gets 255 even if its id
  // has an index. Ids above 16 bits cannot be looked up in the NPC table and go straight to the
  // index.
  const uint32_t npc = partner.CharId;
  if (NpcTable && npc <= 0xFFFF && NpcTable->GetByte105(uint16_t(npc)) != 0 &&
      NpcTable->IsUntrainable(uint16_t(npc)))
    return 255;
  return CompanionIndexOfId(npc);
}

// A null partner gives false, so callers can pass u.Partner without testing it.
bool IsMercenary(const TFollowNpc* partner) {
  return partner && NpcTable && partner->CharId <= 0xFFFF &&
         NpcTable->GetMercenaryFlag(uint16_t(partner->CharId)) != 0;
}

// The hours a time item adds: its word 421, whatever it is worn at.
uint16_t TimeItemHours(uint16_t item) {
  const uint16_t record = ItemTable->IndexOf(item);
  // Record 0 stands for an item the table does not have, which adds no hours.
  return record != 0 ? ItemTable->Record(record).U16(tables::item_field::TimeLimit) : 0;
}

std::string UsedItemName(uint16_t item) {
  return ItemTable ? ItemTable->GetName(item) : std::string();
}

bool InBattle(const TPlayer& p) {
  return p.InBattle();
}

// The partner-value rules of the two bonus slots (70, 72, 73 read the
// partner table). True when the use ends here.
bool BonusRulesEnd(const TUse& u) {
  const TFollowNpc* partner = u.Partner;
  const std::string name = partner ? partner->Name : std::string();
  // Both slots are checked and a refusal by either one ends the use; passing the first does not
  // skip the second.
  for (const int32_t n : {1, 2}) {
    const uint16_t attr = BonusAttribute(u.Item, n);
    if (attr == attr::kHp || attr == attr::kSp) {
      // A partner with no loyalty left ends the use without a message.
      if (partner && ItemTable->GetKind(u.Item) == 23 && partner->GetAttribute(attr::kLoyalty) == 0)
        return true;
    } else if (attr == 64) {
      // The comma form shows the message and then returns true; the rules below use it to refuse
      // in one statement.
      if (!partner) return Say(kNotForPlayer, 2000), true;
      if (IsMercenary(partner)) return Say(kNotOnIt, 1500), true;
    } else if (attr == 65) {
      if (!partner) return Say("Can't apply ", 2000, true), true;
      if (partner->GetAttribute(attr::kLoyalty) >= kMaxLives)
        return Say(name + " has maximum Lives", 2000, true), true;
    } else if (attr == 70 || attr == 72 || attr == 73) {
      if (!partner) {
        Say(attr == 70 ? kNotForPlayer : kUnableToApply, 2000, true);
        return true;
      }
      // 0 is refused outright, while 255 goes on with `entry` false.
      const uint8_t c = CompanionOf(*partner);
      if (c == 0) return Say(name + std::string(kUnableToApply), 2000, true), true;
      // An untrainable NPC has no entry in the table: only its own fatigue
      // counts, and the trust rules have nothing to compare.
      const bool entry = c >= 1 && c <= 9;
      // Row 0 only gives the reference something to bind to when there is no entry; `entry` keeps
      // its values from deciding anything.
      const auto& row = u.Player->PartnerTable[entry ? c : 0];
      if (attr == 70) {
        const bool rested = entry ? row[kFatigue] == 0 : partner->Fatigue == 0;
        if (rested) return Say(name + " has no Fatigue to reduce   ", 2000, true), true;
        // Moves on to the second bonus slot, which may still refuse.
        continue;
      }
      // 72 looks at trust alone, 73 at all four values. With trust 100 and kindness 99, an item
      // with 72 is refused and one with 73 is allowed.
      const bool full = attr == 72 ? row[kTrust] >= 100
                                   : row[kSympathy] >= 100 && row[kTrust] >= 100 &&
                                         row[kIntimacy] >= 100 && row[kKindness] >= 100;
      if (entry && full)
        return Say(JoinWords({name, "does not need", UsedItemName(u.Item)}), 2000, true), true;
    }
  }
  return false;
}

// The rules of plain items (sub-kinds 0 and 154). True when the use ends.
bool PlainItemEnds(const TUse& u) {
  // Runs first, so an item whose bonus does not suit the user is refused before any window below
  // can open for it.
  if (BonusRulesEnd(u)) return true;
  if (u.Item == 34117) {
    if (u.Partner) return Say("Item unavailable", 2000), true;
    if (u.Player->SpaState == 1) return Say("Hot Sprint bag used!", 2000), true;
  }
  if (IsOneOf(u.Item, {30139, 30760})) {
    // These items are used as if their icon had been double-clicked in the equipment window; no
    // use request is sent from here.
    if (EquipForm) EquipForm->IconDblClick(u.Slot);
    return true;
  }
  if (ItemTable->GetPlaceLimit(u.Item)) {
    links::Call(ItemWindowLinks().OpenGps, u.Item);
    return true;
  }
  // Only kinds 1 and 2 are taken here; another kind falls through to the rules below.
  if (const uint8_t bottle = TFItem::GetBottleKind(u.Item); bottle == 1 || bottle == 2)
    return links::Call(ItemUseLinks().UseBottle, bottle), true;
  if (u.Item == 34025) return links::Call(ItemUseLinks().OpenPetEgg), true;
  if (ItemTable->IsSocketStone(u.Item))
    return links::Call(ItemWindowLinks().OpenMagicSpar, u.Slot, ItemTable->GetKind(u.Item)), true;
  if (ItemTable->GetKind34408(u.Item) != 0)
    return links::Call(ItemUseLinks().OpenSkillForget), true;
  if (u.Item == 34524) return links::Call(ItemUseLinks().OpenEquipRestore, u.Slot), true;
  if (IsOneOf(u.Item, {34560, 34561}))
    return links::Call(ItemUseLinks().OpenElementChange, u.Slot), true;
  // Needs a partner of NPC kind 11 or 12 whose design word is not 0. An NPC id above 16 bits
  // counts as kind 0 and is refused. When the tests pass, the use continues to the common steps.
  if (IsOneOf(u.Item, {34884, 34885})) {
    if (!u.Partner) return Say(kNotForPlayer, 2000), true;
    const uint32_t npc = u.Partner->CharId;
    const uint8_t kind = NpcTable && npc <= 0xFFFF ? NpcTable->GetKind(uint16_t(npc)) : 0;
    if (kind != 11 && kind != 12) return Say("For Partner only", 2000), true;
    if (u.Partner->DesignWord == 0) return Say("Design is original", 2000), true;
  }
  return false;
}

// The rules by sub-kind before the common steps. True when the use ends.
bool SubKindEnds(const TUse& u) {
  const TPlayer& p = *u.Player;
  switch (u.SubKind) {
    case 130:
      return links::Call(ItemToolLinks().OpenRepair, u.Slot), true;
    case 66:
      return links::Call(ItemUseLinks().UseTransformItem, u.Slot), true;
    case 146:
      if (EquipForm) EquipForm->RequestSlot = u.Slot;
      return Send(96), true;
    case 127:
      // With no partner the && yields false and the use goes on; with one, the message is shown
      // and the result is true. Sub-kind 128 works the same way.
      return u.Partner && (Say("Item unavailable", 2000), true);
    case 128:
      return u.Partner && (Say("Only for player", 2000), true);
    case 164:
      // The fallback answer is 0, so the item is refused while nothing answers this link.
      if (links::Ask(ItemUseLinks().SceneEventWord, uint16_t(0)) == 0)
        return Say("Unavailable here", 2000), true;
      return false;
    case 183:
      // The tests run from the player's own state to the map and then the building, and the first
      // failure picks the message. The building link falls back to false, which refuses.
      if (p.CityPropActive != 0) return Say("Can't use same type", 2000), true;
      if (!IsCityMap(p.MapNo)) return Say("Can only be used in City", 2000), true;
      if (!links::Ask(ItemUseLinks().CityHasBuilding, false, uint16_t(149)))
        return Say("Blue card farm required", 2000), true;
      return false;
    case 25: {
      // Both kinds of user are read through their common base, so one pair of comparisons serves
      // player and partner.
      const THuman& target =
          u.Partner ? static_cast<const THuman&>(*u.Partner) : static_cast<const THuman&>(p);
      const uint16_t attr = BonusAttribute(u.Item, 1);
      // Only the first bonus slot is looked at. HP at 300 of 300 is refused, 299 of 300 goes on.
      const bool full = (attr == attr::kHp &&
                         target.GetAttribute(attr::kHp) >= target.GetAttribute(attr::kMaxHp)) ||
                        (attr == attr::kSp &&
                         target.GetAttribute(attr::kSp) >= target.GetAttribute(attr::kMaxSp));
      return full && (Say("Not needed now", 2000), true);
    }
    case 0:
    case 154:
      return PlainItemEnds(u);
    default:
      return false;
  }
}

// Items handed whole to a window of another owner. True when one took it.
bool OtherWindowTakes(const TUse& u) {
  // An item listed here counts as taken even if its link is empty, so it never reaches the
  // ordinary use request. The number passed along tells two items sharing a window apart.
  switch (u.Item) {
    case 34152:
    case 34155:
      links::Call(ItemToolLinks().OpenPliers, u.Slot, uint8_t(u.Item == 34152 ? 1 : 2));
      return true;
    case 34017:
      return links::Call(ItemUseLinks().OpenForage, u.Slot), true;
    case 34018: {
      if (LocalPlayer) LocalPlayer->UseJobMirror();
      return true;
    }
    case 34022:
    case 34160:
      return links::Call(ItemUseLinks().AskHouseShape, u.Slot, uint8_t(u.Item == 34022 ? 1 : 2)),
             true;
    case 34163:
    case 34169:
      return links::Call(ItemUseLinks().UseMagicMap, u.Slot, uint8_t(u.Item == 34163 ? 1 : 2)),
             true;
    case 34395:
    case 34555:
      return links::Call(ItemUseLinks().UseExpCard, u.Slot), true;
    default:
      return false;
  }
}

// The item rules of the common steps up to the gold cap. True when the use
// ends.
bool CommonItemEnds(const TUse& u) {
  TPlayer& p = *u.Player;
  const bool battle = InBattle(p);
  if (IsOneOf(u.Item, {34354, 34553})) {
    // Counts the companions with any hate at all: values 5, 0 and 12 give 2. Row 0 is skipped
    // because companions are numbered from 1.
    uint8_t n = 0;
    for (size_t c = 1; c <= 9; ++c)
      if (p.PartnerTable[c][kHate] != 0) ++n;
    if (n == 0) return Say("None of partners hating you", 2000), true;
    ThingManage->UseSlot = u.Slot;
    ThingManage->UseArg1 = 1;
    // Replaces the pet slot UseItem stored here: for these items the second argument is the count
    // of hating partners. The request is sent at once, before the place rules.
    ThingManage->UseArg2 = n;
    ThingManage->UseArg3 = kHateExtra;
    return Send(15), true;
  }
  if (OtherWindowTakes(u)) return true;
  // With no member shown the class byte decides, and class 8 is refused. With a member shown the
  // level check decides instead. Passing either lets the use continue.
  if (u.SubKind == 113) {
    if (links::Ask(ThingManage->ShownMember, uint8_t(0)) == 0) {
      if (u.Class == 8) return Say("Can't use this pet", 2000), true;
    } else if (!ThingManage->CanUseExpItemOnPartner(u.Slot)) {
      return Say("Can't exceed your LV", 2000), true;
    }
  }
  switch (u.Item) {
    case 34556:
    case 34557:
      return links::Call(ItemUseLinks().OpenModelChange, u.Slot), true;
    case 34300:
      // Asked before the kit opens; the fallback false means an unanswered link counts as not
      // being on the interserver.
      if (links::Ask(ItemWindowLinks().OnInterServer, false))
        return Say("Doesn't work on Interserver", 2000), true;
      return links::Call(ItemWindowLinks().UseGpsKit, u.Slot), true;
    case 34165:
      return battle || (Say(kBattleOnly, 2000), true);
    case 34210:
    case 34299:
      // Two separate states block the item: the player's own battle and an attack on the city,
      // each with its own message.
      if (battle) return Say(kNotInBattle, 2000), true;
      if (p.CityAttacked != 0) return Say("Can't change in battle", 2000), true;
      return Send(123, u.Slot), true;
    case 30222:
      if (battle) return Say(kNotInBattle, 2000), true;
      // The equipment window is closed before the game interface is switched and the photo book
      // opened.
      if (EquipForm) EquipForm->Hide();
      links::Call(ItemUseLinks().ShowGameUi, uint8_t(2));
      return links::Call(ItemUseLinks().OpenPhotoBook, true), true;
    case 34619:
      if (battle) return Say(kNotInBattle, 2000), true;
      return links::Call(ItemUseLinks().OpenBalance), true;
    case 34227:
    case 34255:
      if (battle) return Say(kNotInBattle, 2000), true;
      return links::Call(ItemUseLinks().OpenGuideBook, uint8_t(u.Slot)), true;
    case 34166:
      if (battle) return Send(107, u.Slot), true;
      return Say(kBattleOnly, 2000), true;
    default:
      break;
  }
  return false;
}

// The place, state and class rules of the common steps. True when the use
// ends.
bool PlaceRulesEnd(const TUse& u) {
  const TPlayer& p = *u.Player;
  const uint8_t s = u.SubKind;
  // These tests run in order and the first that fails chooses the message. They come after the
  // windows, so an item already handed to a window never meets them.
  if (u.Partner && u.Partner->PartnerState == 0) return Say("Quest NPC can't use", 1200), true;
  if (s == 32 && p.TeamRole == 2) return Say("Can't use during team up", 1200), true;
  if (s == 104 && (IsCityMap(p.MapNo) || FindCastleScene(p.MapNo)))
    return Say(kNotHere, 1200), true;
  // Castle, city and house maps are all refused; the city has a separate test because its message
  // differs.
  if (s == 150) {
    if (FindCastleScene(p.MapNo)) return Say(kNotHere, 1200), true;
    if (IsCityMap(p.MapNo)) return Say("Already in City", 1200), true;
    if (IsHouseMap(p.MapNo)) return Say(kNotHere, 1200), true;
  }
  if (IsOneOf(s, {113, 114, 127, 128, 143, 144, 165}) && p.BattleRole != 0)
    return Say("Can't use here", 1500), true;
  if (IsMercenary(u.Partner) && (s == 113 || s == 114)) return Say(kNotOnIt, 1500), true;
  // Class 8 needs a partner and class 3 must not have one, so the two tests are mirror images.
  if (u.Class == 8 && !u.Partner) return Say(kNotForPlayer, 1200), true;
  if (u.Class == 3 && u.Partner) return Say("Want to forget this skill?", 1200), true;
  if ((s == 143 || s == 144) && p.LanternFlag == 1)
    return Say(u.Item == 34536 ? "Lantern used" : "In use", 1200), true;
  if (s == 159) {
    if (EquipForm) EquipForm->IconDblClick(u.Slot);
    return true;
  }
  // Gold added by kind 1 to 3; index 0 only fills the place of no kind. The sum is made in 64 bits
  // so it cannot overflow. At 9,999,950 gold, kind 1 would give 10,000,050 and is refused, while
  // kind 2 gives 9,999,960 and passes. Reaching the cap exactly is allowed.
  static constexpr std::array<int32_t, 4> kGold{0, 100, 10, 1};
  if (const uint8_t k = ItemTable->GetKind30275(u.Item); k >= 1 && k <= 3)
    if (int64_t(p.Gold) + kGold[k] > kGoldCap) return Say("Gold has reached max", 1200), true;
  return false;
}

// The stat pill question: the counter of the pill's stat, then the step it
// makes.
void AskStatPill(const TUse& u) {
  static constexpr std::array<std::string_view, 5> kStat{"#RATK+", "#RDEF+", "#RMAT+", "#RMDF+",
                                                         "#RSPD+"};
  // Stored before the question because SendStatPillRequest only sends.
  ThingManage->UseSlot = u.Slot;
  std::string text;
  if (u.Item >= 34435 && u.Item <= 34439) {
    // The five ids follow the order of kStat. Item 34437 has index 2, so at level 4 the text
    // starts with "#RMAT+4 -> +5". At level 20 the use is refused without a question.
    const size_t i = size_t(u.Item - 34435);
    const uint8_t n = u.Player->StatBonusLevels[i];
    if (n >= kPillCap) return Say("Reached max and can't be used", 1200);
    text = std::string(kStat[i]) + std::to_string(n) + " -> +" + std::to_string(n + 1) + "/#R" +
           " Are you sure to use" + UsedItemName(u.Item);
  }
  Ask(text, [] { ThingManage->SendStatPillRequest(); });
}

// The questions and windows of the last steps. True when the use ends.
bool LastRulesEnd(const TUse& u) {
  TThingManage& m = *ThingManage;
  TPlayer& p = *u.Player;
  // Two ways to hold a use while the player decides. This one writes the request fields directly
  // and is paired with SendUseRequest, which has no alternate form.
  const auto keep = [&] {
    m.UseSlot = u.Slot;
    m.UseArg1 = u.Count;
    m.UseArg3 = u.Extra;
  };
  // Keeps the use apart from the request fields, along with the alternate flag. ConfirmUse or
  // ConfirmUseNoMark copies it over when the player agrees.
  const auto pend = [&] { m.PendingUse = {u.Slot, u.Count, u.Extra, u.Alternate}; };
  // Asks only when the total would pass 24 hours. An item of 4 hours adds 240 minutes: with 1,200
  // already there the sum is exactly 1,440 and no question comes; with 1,201 it does.
  if (u.SubKind == 165 && int32_t(TimeItemHours(u.Item)) * 60 + p.TimeBonusMinutes > kDayMinutes) {
    keep();
    Ask(UsedItemName(u.Item) + "Time will reach max of 24 hours. Use it?",
        [] { ThingManage->SendUseRequest(); });
    return true;
  }
  if (u.Item == 34352) {
    keep();
    Ask("Use Guild Orb? All guildmates on this map will receive EXP boost and can return to "
        "training areas.",
        [] { ThingManage->SendUseRequest(); });
    return true;
  }
  if (u.SubKind == 175) {
    // Position 0 is the player; the share cards below have the opposite rule and need a partner.
    if (u.Position != 0) return Say("For player char only", 1200), true;
    return AskStatPill(u), true;
  }
  if (const uint8_t shape = ItemTable->GetNumber34494(u.Item); shape != 0)
    return links::Call(ItemUseLinks().ConfirmHouseShape, u.Slot, uint8_t(2), shape), true;
  if (u.Item == 34500 || u.Item == 34558) {
    if (u.Position == 0) return Say("Unavailable role", 1200), true;
    return links::Call(ItemUseLinks().UseShareCard, u.Item, u.Slot, m.UseArg2), true;
  }
  // Asked only while UseSent is clear. ConfirmUse sets it, so later vouchers skip the question for
  // as long as it stays set.
  if (u.Item == 34334 && !m.UseSent && p.TrainingVoucherFlag == 0 &&
      TrainingIslandIndex(p.MapNo) != 0) {
    pend();
    Ask("Use Training Voucher to train on Training Island?" + UsedItemName(u.Item) + "?",
        [] { ThingManage->ConfirmUse(); });
    return true;
  }
  // The link itself tells whether it took the item; the fallback false lets the use continue.
  if (links::Ask(ItemUseLinks().UsePetTicket, false, u.Item, u.Slot)) return true;
  if (const uint16_t companion = TFItem::CompanionOfItem36100(u.Item); companion != 0) {
    // The pill must belong to exactly this companion, so using it on the player or on another
    // partner is refused.
    if (!u.Partner || u.Partner->CharId != companion) return Say(kOtherPill, 1200), true;
    const uint8_t b = TFItem::BlockIndex36100(u.Item);
    const auto& pills = u.Partner->AbilityPills;
    const bool allFull =
        std::all_of(pills.begin() + 1, pills.end(), [](uint8_t n) { return n >= kPillCap; });
    // Block 6 is refused only when every counter is at the cap, blocks 1 to 5 by their own
    // counter. With counters 20, 20, 19, 20, 20, block 6 may still be used, block 3 too, but block
    // 1 may not.
    if ((b == 6 && allFull) || (b >= 1 && b <= 5 && pills[b] >= kPillCap))
      return Say(kReachedLimit, 1200), true;
  }
  // The test against 0 keeps a cleared AwaitingSlot from matching a use of slot 0.
  if (u.SubKind == 113 && m.AwaitingSlot != 0 && m.AwaitingSlot == u.Slot) {
    pend();
    Ask("Want to use #R" + UsedItemName(u.Item) + "/#R" + "?",
        [] { ThingManage->ConfirmUseNoMark(); });
    return true;
  }
  return false;
}

// The status window's use operation may come back here for the same item;
// a use already running does not start again.
bool UseRunning = false;

}  // namespace

uint16_t TThingManage::ItemIdOfSlot(uint8_t slot) const {
  // Slots 0 to 50 are read from the inventory array and 51 to 125 through BagEntryAt. Anything
  // higher gives 0, as does a missing player.
  if (slot <= 50) return LocalPlayer ? LocalPlayer->Inventory[slot].ItemId : 0;
  if (slot <= 125) return BagEntryAt(slot).ItemId;
  return 0;
}

void TThingManage::UseItem(uint8_t slot, uint8_t count, uint8_t position, uint8_t extra,
                           uint8_t alternate) {
  // Must return before the flag is set, or a nested call would clear it for the outer one.
  if (UseRunning || !LocalPlayer || !ItemTable) return;
  UseRunning = true;
  // Clears the flag on every way out, since most of the returns below come from inside the rules.
  struct TDone {
    ~TDone() { UseRunning = false; }
  } done;
  TPlayer& p = *LocalPlayer;
  // Set before any rule runs: it selects the partner just below, the share card rule passes it on,
  // and requests confirmed later from a question still need it.
  UseArg2 = position == 0 ? 0 : p.PetSlotByOrder(position);
  TUse u{slot, count, position, extra, alternate};
  u.Item = ItemIdOfSlot(slot);
  u.SubKind = ItemTable->GetSubKind(u.Item);
  // An item without a record keeps class 0, so neither class rule applies to it.
  if (const uint16_t record = ItemTable->IndexOf(u.Item); record != 0)
    u.Class = ItemTable->Record(record).U8(tables::item_field::EquipRestriction);
  u.Partner = UseArg2 != 0 ? p.Pets[UseArg2].get() : nullptr;
  u.Player = &p;

  if (IsOneOf(u.Item, {34551, 34552})) {
    // Without an extra value the training window opens instead. When an extra value is given the
    // use goes on, but the request itself carries 0.
    if (extra == 0) return links::Call(ItemUseLinks().OpenExtraTraining, slot);
    u.Extra = 0;
  }
  // The order matters: evaluation stops at the first group that returns true, and that group has
  // already shown its message, opened its window or sent its request. Moving a group changes which
  // message the player sees.
  if (SubKindEnds(u) || CommonItemEnds(u) || PlaceRulesEnd(u) || LastRulesEnd(u)) return;
  // Reached only when no rule ended the use. A non-zero alternate sends the same fields under 82
  // instead of 15.
  UseSlot = slot;
  UseArg1 = count;
  UseArg3 = u.Extra;
  Send(alternate != 0 ? 82 : 15);
}

// Sends whatever the request fields hold, so it is right only after the asking rule has stored
// them.
void TThingManage::SendUseRequest() {
  Send(15);
}

// UseArg2 is left alone, because UseItem writes it anew at the start of the next use.
void TThingManage::CancelUseRequest() {
  UseSlot = 0;
  UseArg1 = 0;
  UseArg3 = 0;
}

void TThingManage::SendStatPillRequest() {
  Send(171);
}

void TThingManage::ConfirmUse() {
  // The request goes out first; the mark then keeps the voucher question from being asked again.
  ConfirmUseNoMark();
  UseSent = true;
}

void TThingManage::ConfirmUseNoMark() {
  // UseArg2 is not part of the held use and still has the value UseItem gave it.
  UseSlot = PendingUse[0];
  UseArg1 = PendingUse[1];
  UseArg3 = PendingUse[2];
  // Read out before PendingUse is cleared, since the choice between 82 and 15 depends on it.
  const bool alternate = PendingUse[3] != 0;
  PendingUse = {};
  Send(alternate ? 82 : 15);
}
