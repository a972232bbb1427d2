/*
 * Decides whether the local player may teleport, equip an item, dress a partner, use a skill or
 * click on the map, and hides groups of windows on request. The equip checks are layered: the
 * item's restriction gives a class verdict, and the outer check adds level, worn bag and current
 * state before it tells the refusal. Answers come from LocalPlayer, the data tables, window
 * visibility and the hooks in UsabilityLinks. Mind the sense of the results: the CanEquip
 * functions return true when allowed, while TeleportRefused, CheckSecurityLock and
 * MapClicksBlocked return true when blocked.
 */
#include "player/usability_checks.h"

#include <array>
#include <string>
#include <string_view>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/scene_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/helpers.h"

namespace {

// A mask, not a bit position: it is ANDed with the scene's restrict flags, so 4 tests the third
// lowest bit.
constexpr uint8_t kSceneNoTeleportBit = 4;
// Bag items are worn in the costume slots 7..11.
constexpr size_t kFirstBagSlot = 7;
constexpr size_t kLastBagSlot = 11;

// A window that WindowOfClass does not find counts as not shown, so callers need no null check.
bool UsabilityWindowShown(std::string_view windowClass) {
  const TFq_Component* window = WindowOfClass(windowClass);
  return window && window->Visible;
}

void HideUsabilityWindow(std::string_view windowClass) {
  if (TFq_Component* window = WindowOfClass(windowClass); window && window->Visible) window->Hide();
}

// The item's record; an empty view (every field 0) for an unknown item.
tables::RecordView ItemRecordOf(uint16_t item) {
  // Index 0 stands for "not found", so it must not be used to fetch a record.
  const uint16_t n = ItemTable ? ItemTable->IndexOf(item) : 0;
  return n ? ItemTable->Record(n) : tables::RecordView{};
}

uint16_t ExclusivePartnerOf(uint16_t item) {
  return ItemRecordOf(item).U16(tables::item_field::ExclusivePartner);
}

// An unknown item reads as restriction 0, which both the player and the partner column accept; a
// refusal then has to come from another check.
uint8_t EquipRestrictionOf(uint16_t item) {
  return ItemRecordOf(item).U8(tables::item_field::EquipRestriction);
}

bool WearableKind(uint16_t item) {
  return ItemTable && (ItemTable->IsEquipment(item) || ItemTable->IsMachinePart(item));
}

// The player column of the equip restriction.
bool PlayerMayWear(uint8_t restriction, uint8_t bodyType, int32_t typeByte) {
  switch (restriction) {
    case 1:
      return bodyType == 1 || bodyType == 3;
    case 2:
      return bodyType == 2 || bodyType == 4;
    case 4:
    case 5:
    case 6:
    case 7:
      // Restrictions 4..7 name body types 1..4, so restriction 6 suits body type 3 only.
      return bodyType == restriction - 3;
    case 8:
    case 9:
    case 13:
      return false;
    case 12:
      return typeByte == 4;
    default:  // 0, 3, 10, 11 and above 13
      return true;
  }
}

// The partner column, by the partner's NPC record; typeByte stands for the
// attribute type of restriction 12.
bool PartnerMayWear(uint8_t restriction, uint32_t npcId, int32_t typeByte) {
  // Without the table both fields read 0: the body type cases 1, 2 and 4..7 then refuse, while 9
  // and 10 accept because form 0 is what they ask for.
  const tables::RecordView npc = NpcTable ? NpcTable->RecordOf(npcId) : tables::RecordView{};
  const uint8_t body = npc.U8(tables::npc_field::BodyType);
  const uint8_t form = npc.U8(tables::npc_field::PartnerForm);
  switch (restriction) {
    case 0:
    case 8:
      return true;
    case 1:
      return body == 1 || body == 3;
    case 2:
      return body == 2 || body == 4;
    case 4:
    case 5:
    case 6:
    case 7:
      return body == restriction - 3;
    case 9:
    case 10:
      return form == 0;
    case 11:
    case 13:
      return form == 1 || form == 8;
    case 12:
      return typeByte == 4;
    // Unlisted values are refused here but accepted in the player column, so a new restriction
    // value needs a decision in both switches.
    default:  // 3 and above 13
      return false;
  }
}

// "Already equipped" + the worn bag's name when a bag is worn in slots 7..11
// and the new item is a bag too.
bool BagAlreadyWorn(const THuman& wearer, uint16_t item, bool show) {
  if (!TFItem::IsBagItem(item)) return false;
  for (size_t slot = kFirstBagSlot; slot <= kLastBagSlot; ++slot) {
    const uint16_t worn = wearer.CostumeLooks[slot].ItemId;
    if (!TFItem::IsBagItem(worn)) continue;
    // show silences the text only; the result stays true, so a silent query gives the same answer
    // as a real attempt.
    if (show)
      ShowTimedMessage(JoinWords({"Already equipped", ItemTable ? ItemTable->GetName(worn) : ""}),
                       1500);
    return true;
  }
  return false;
}

// The class verdict with two overrides on top. They come last, so they replace even a Suitable
// from an exclusive item or a NoChange from a mercenary.
TEquipVerdict PartnerVerdict(uint16_t item, uint32_t npcId) {
  const uint8_t typeByte =
      NpcTable ? NpcTable->RecordOf(npcId).U8(tables::npc_field::AttributeType) : 0;
  TEquipVerdict verdict = PartnerClassVerdict(item, npcId, typeByte);
  if (!WearableKind(item)) verdict = TEquipVerdict::Unsuitable;
  // These three items go only to a partner that is a special NPC or has a nonzero companion index;
  // failing both makes them Unsuitable.
  if ((item == 25007 || item == 25117 || item == 25119) &&
      !(NpcTable && NpcTable->IsSpecialNpc(uint16_t(npcId))) && CompanionIndexOfId(npcId) == 0)
    verdict = TEquipVerdict::Unsuitable;
  return verdict;
}

// Indexed by the action of CheckSecurityLock, 1..7. A new action needs its text here and a higher
// upper limit in that check.
constexpr std::array<std::string_view, 8> kLockTexts = {
    "",
    "Unlock to buy items",
    "Unlock to trade items",
    "Unlock to set a stall",
    "Unlock to express items",
    "Unlock to discard items",
    "Unlock to do compounding",
    "Unlock to store items",
};

// The skill's record; an empty view for a missing table or skill.
tables::RecordView UsabilitySkillRecord(uint16_t skill) {
  return SkillTable ? SkillTable->RecordOf(skill) : tables::RecordView{};
}

}  // namespace

bool PlayerClassSuits(uint16_t item, uint8_t bodyType, int32_t typeByte) {
  // Without the table the restriction and the exclusive partner would both read 0 and look
  // acceptable, so the answer is no before they are asked.
  if (!ItemTable) return false;
  return PlayerMayWear(EquipRestrictionOf(item), bodyType, typeByte) &&
         ExclusivePartnerOf(item) == 0 && !ItemTable->GetCompanionItemKind(item);
}

TEquipVerdict PartnerClassVerdict(uint16_t item, uint32_t npcId, int32_t typeByte) {
  // The early return also skips the weapon and mercenary rules below, so an exclusive item never
  // gets NoChange from here.
  const uint16_t exclusive = ExclusivePartnerOf(item);
  // An item made for one partner suits that partner only, whatever else.
  if (exclusive != 0)
    return npcId == exclusive ? TEquipVerdict::Suitable : TEquipVerdict::Unsuitable;
  TEquipVerdict verdict = PartnerMayWear(EquipRestrictionOf(item), npcId, typeByte)
                              ? TEquipVerdict::Suitable
                              : TEquipVerdict::Unsuitable;
  const uint8_t form = NpcTable ? NpcTable->RecordOf(npcId).U8(tables::npc_field::PartnerForm) : 0;
  // This can only raise the verdict: a partner of body type 2 and form 1 fails restriction 1, yet
  // an item with a weapon class becomes Suitable.
  if (TFItem::GetWeaponClass(item) != 0 && form != 0) verdict = TEquipVerdict::Suitable;
  // Tested last so that the mercenary flag wins over both results above.
  if (NpcTable && NpcTable->GetMercenaryFlag(uint16_t(npcId)) != 0)
    verdict = TEquipVerdict::NoChange;
  return verdict;
}

bool IsTeleportBlockedMap(uint16_t map) {
  const TUsabilityLinks& h = UsabilityLinks();
  if (IsMapGroup10004(map) || IsHouseMap(map)) return true;
  if (SceneTable && (SceneTable->GetRestrictFlags(map) & kSceneNoTeleportBit) != 0) return true;
  if (IsMapGroup10073(map) || IsMapGroup10041(map)) return true;
  if (IsBattleRoyaleScene(map)) return true;
  // The false is the fallback answer, so the hook can add blocked scenes but cannot free one that
  // an earlier test has blocked.
  if (links::Ask(h.IsBlockedScene, false, map)) return true;
  return IsMapNotAvailable(map);
}

bool TeleportRefused() {
  const TPlayer* p = LocalPlayer;
  // Without a player nothing is refused and no text appears.
  if (!p) return false;
  struct TRule {
    bool Holds;
    std::string_view Text;
    int32_t Ms;
  };
  // Each condition is cheap and changes nothing, so they are all taken
  // first; the first that holds is told.
  const TRule rules[] = {
      {p->BattleRole != 0, "Can't use here", 1500},
      {IsTeleportBlockedMap(p->SceneNumber), "Can't teleport", 1500},
      {FindCastleScene(p->SceneNumber), "Can't teleport", 1000},
      // The help mode of a CG scene is the walk lock.
      {p->QuestTeleportFlags[0] != 0 || p->QuestTeleportFlags[1] != 0 || p->WalkBlocked != 0,
       "Can't teleport in quest", 1500},
      {p->SecondStallOpen != 0, "Can't teleport", 1500},
      {p->ItemStallOpen != 0, "Can't teleport", 1500},
      {p->PetStallOpen != 0, "Can't teleport", 1500},
      {p->VehicleState != 0, "Can't teleport", 1500},
      {p->TeleportBlockState != 0, "Can't teleport", 2000},
      {p->ToolAction != 0, "Can't teleport", 2000},
      {p->Gathering != 0, "Can't teleport now", 2000},
      {UsabilityWindowShown("TWk_TradeFNpcMenu"), "Can't teleport", 2000},
      {UsabilityWindowShown("TGy_TradeItemForm"), "Can't teleport", 2000},
      {UsabilityWindowShown("TGy_TradeUtensilForm"), "Can't teleport", 2000},
  };
  // Table order is priority: with BattleRole set on a blocked map the player reads "Can't use
  // here", not "Can't teleport". One text at most is shown per call.
  for (const TRule& rule : rules) {
    if (!rule.Holds) continue;
    ShowTimedMessage(rule.Text, rule.Ms);
    return true;
  }
  return false;
}

bool CanEquipItem(uint16_t item, bool show) {
  const TPlayer* p = LocalPlayer;
  if (!p || !ItemTable) return false;
  const auto refuse = [show](std::string_view text, int32_t ms) {
    if (show) ShowTimedMessage(text, ms);
    return false;
  };
  // While a tool action runs, only collecting tools get past this point.
  if (p->ToolAction != 0 && !ItemTable->IsCollectingTool(item))
    return refuse("Collecting, can't take off", 2000);
  // An equal level is enough: an item of level 30 passes at level 30 and is refused at 29.
  if (ItemTable->GetRequiredLevel(item) > p->GetAttribute(attr::kLevel))
    return refuse("Insufficient level", 2000);
  // Returns without refuse because BagAlreadyWorn has already shown its own text.
  if (BagAlreadyWorn(*p, item, show)) return false;
  // Both halves are needed: the class test looks at restrictions and partner ties, not at whether
  // the item is of a kind that can be worn.
  const bool suitable =
      PlayerClassSuits(item, p->BodyType, p->GetAttribute(attr::kType)) && WearableKind(item);
  if (!suitable) return refuse("Not suitable", 2000);
  return true;
}

bool CanEquipPartnerItem(uint8_t slot, uint16_t item, bool show) {
  const TPlayer* p = LocalPlayer;
  // Slots above 10 lie outside the partner array.
  if (!p || slot == 0 || slot > kMaxPetSlot || !ItemTable) return false;
  // Borrowed from the player's slot, which keeps ownership; an empty slot or a CharId of 0 means
  // there is no partner to dress.
  const TFollowNpc* partner = p->Pets[slot].get();
  if (!partner || partner->CharId == 0) return false;
  const auto refuse = [show](std::string_view text, int32_t ms) {
    if (show) ShowTimedMessage(text, ms);
    return false;
  };
  if (BagAlreadyWorn(*partner, item, show)) return false;
  // An exclusive item skips the level test; whether this is the right partner is settled by
  // PartnerVerdict below.
  if (ExclusivePartnerOf(item) == 0 &&
      partner->GetAttribute(attr::kLevel) < ItemTable->GetRequiredLevel(item))
    return refuse("Insufficient level", 2000);
  if (partner->Caged != 0) return refuse("Pet is in cage, can't equip", 2000);
  // Only the partner being traded is held back. The fallback 0 can never match, since slot 0 was
  // turned away above.
  if (UsabilityWindowShown("TWk_TradeFNpcMenu") &&
      links::Ask(UsabilityLinks().TradedPartnerSlot, uint8_t(0)) == slot)
    return refuse("Trading, can't equip", 2000);
  switch (PartnerVerdict(item, partner->CharId)) {
    case TEquipVerdict::NoChange:
      return refuse("Can't change equips", 2000);
    case TEquipVerdict::Unsuitable:
      return refuse("Not suitable", 2000);
    case TEquipVerdict::Suitable:
      break;
  }
  return true;
}

// Returns true when the action is locked, after telling the player. kind only picks the text: 0
// the action's own, 2 the bidding one, any other value the general trade one.
bool CheckSecurityLock(int32_t action, int32_t kind) {
  const TPlayer* p = LocalPlayer;
  if (!p || !links::Ask(UsabilityLinks().LockFeatureOn, false)) return false;
  if (p->SecurityLockSet == 0 || p->SecurityUnlocked != 0) return false;
  // The range tests must stay ahead of the array read, because the || chain stops there for an
  // action outside 1..7.
  if (action < 1 || action > 7 || p->LockedKinds[size_t(action)] != 1) return false;
  if (kind == 0)
    ShowTimedMessage(kLockTexts[size_t(action)], 2000);
  else
    ShowTimedMessage(kind == 2 ? "Unlock trade to bid" : "Trade is locked", 2000);
  return true;
}

bool IsSecurityLocked(bool /*show*/) {
  // The flag of action 1 decides, and kind 1 replaces its buying text with "Trade is locked".
  return CheckSecurityLock(1, 1);
}

bool HasSkillSp(uint16_t sp, uint16_t skill, uint16_t maxSp) {
  const tables::RecordView r = UsabilitySkillRecord(skill);
  // An empty record would read as a cost of 0 and let every skill through.
  if (!r.Data) return false;
  const uint32_t percent = r.U8(tables::skill_field::SpPercent);
  // A nonzero percentage takes precedence over the fixed cost and is rounded down: 15 percent of
  // 250 is 3750 / 100 = 37, so 37 SP is enough. The product is formed in 32 bits, where 255 *
  // 65535 still fits.
  if (percent != 0) return percent * maxSp / 100 <= sp;
  return r.U16(tables::skill_field::SpCost) <= sp;
}

bool MeetsSkillRequirement(uint16_t value, uint16_t skill) {
  const tables::RecordView r = UsabilitySkillRecord(skill);
  // A missing skill must fail here, since its requirement would read 0 and any value would meet
  // it.
  if (!r.Data) return false;
  const uint16_t requirement = r.U16(tables::skill_field::Requirement);
  return requirement == 1 ? value > 0 : value >= requirement;
}

bool IsLocalPlayerWalkDone() {
  // Standing idle is not enough: the path must also be used up, with the index level with the
  // count.
  return LocalPlayer && LocalPlayer->Idle != 0 && LocalPlayer->PathIndex == LocalPlayer->PathCount;
}

bool MapClicksBlocked() {
  const TUsabilityLinks& h = UsabilityLinks();
  for (const std::string_view windowClass :
       {"TCareerForm", "TBeforeCareerForm", "TOq_PetClsMenu", "TOq_PetChoseForm",
        "TBattleOrganForm", "TOq_RobotStyle"}) {
    if (UsabilityWindowShown(windowClass)) return true;
  }
  // For the two mail windows visibility alone does not block; the matching hook must also report
  // the mail as open.
  if (UsabilityWindowShown("TFurMailBoxForm") && links::Ask(h.FurMailOpen, false)) return true;
  if (UsabilityWindowShown("TReadFurMailBoxForm") && links::Ask(h.ReadFurMailOpen, false))
    return true;
  for (const std::string_view windowClass :
       {"TEightTwelveForm", "TSightSeeForm", "TParkForm", "TNoticeBoardForm", "TATMDepositForm",
        "TATMTransferForm", "TSkillNpcStudyForm", "TSkillStudyForm"}) {
    if (UsabilityWindowShown(windowClass)) return true;
  }
  return LocalPlayer && (LocalPlayer->PointShopBusy != 0 || LocalPlayer->GuildEventBusy != 0);
}

void CloseServiceWindows() {
  // Runs on every call, whether or not one of the windows below is showing.
  links::Call(UsabilityLinks().ResetDragItem);
  for (const std::string_view windowClass :
       {"TMoneyAccountForm", "TThingSaleForm",    "TINNAnsForm",         "TINNFNpcForm",
        "TXe_AnnounceForm",  "TXe_LeaveWordForm", "TWk_SaleMenu",        "TGy_MiniThingGridForm",
        "TGy_InnForm",       "TKz_ShoppingForm",  "TKz_ShoppingCarForm", "TFq_EquipForm2",
        "TGy_CompoundForm",  "TGy_SkillForm",     "TYb_RepairForm",      "TBq_plierForm",
        "THv_TeamForm",      "TWk_MoneyMenu",     "TFq_EmotiomForm",     "TFq_SystemForm"}) {
    // Windows that are absent or already hidden are passed over, so calling this again is harmless
    // to them.
    HideUsabilityWindow(windowClass);
  }
}

void CloseStoreAndCompound() {
  HideUsabilityWindow("TLy_OrgStoreHouseForm");
  HideUsabilityWindow("TGy_CompoundForm");
}

TUsabilityLinks& UsabilityLinks() {
  // Created on the first call and shared from then on; the caller gets a reference, so a hook
  // filled in later takes effect at the next check.
  static TUsabilityLinks links;
  return links;
}
