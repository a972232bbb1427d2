// The item icon's text: name and marks, bonuses with every extra that
// applies to the worn piece, restrictions, stored amounts, time, uses,
// state, socket, model and description.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "actors/base_player.h"
#include "actors/human.h"
#include "data/attribute_labels.h"
#include "data/companion_rules.h"
#include "data/goods_marks.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "hud/popups/pop_info_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_items.h"
#include "player/player_timed_state.h"

namespace {

namespace f = tables::item_field;
using Record = TFItem::TItemRecord;

constexpr int32_t kItemPopupWidth = 196;
// The description wraps 20 pixels narrower than the window.
constexpr int32_t kItemPopupWrap = 176;
// A single-precision constant, as the use count has always been divided by.
constexpr float kUseScale = 250.0005f;

// The view points into the record's own bytes, so the record must outlive it.
tables::RecordView View(const Record& r) {
  return {r.data(), uint16_t(r.size())};
}

// Id 0 and ids with table index 0 count as unknown. On false, out is left as it was, which callers
// rely on when they pass a zeroed record.
bool CopyRecord(uint16_t id, Record& out) {
  if (!ItemTable || id == 0 || ItemTable->IndexOf(id) == 0) return false;
  ItemTable->GetRecord(id, out);
  return true;
}

// Slots count from 1: slot 1 has its code at offset 30 and its value at 36, slot 2 at 32 and 40.
uint16_t BonusCode(const tables::RecordView& r, int32_t i) {
  return r.U16(28 + 2 * i);
}
// The value is stored with 100 added: 107 means +7 and 95 means -5. Callers treat both 0 and 100
// as an empty slot.
int32_t BonusStored(const tables::RecordView& r, int32_t i) {
  return r.I32(32 + 4 * i);
}

// The "+n" plus and "+Fn" forge marks behind the name, and the shares they
// add to the raised bonus slots. The plus share counts the slots of Shown,
// the forge share those of the item Base whose position decides both marks;
// the box item shows both marks wherever its base is worn.
struct TLevelMarks {
  std::string Suffix;
  int32_t Plus = 0;
  int32_t Forge = 0;
};

// Uses ItemTable without a null test, so call it only after a record has been copied from the
// table.
TLevelMarks LevelMarks(const tables::RecordView& Shown, uint16_t Base, bool Box, uint8_t Plus,
                       uint8_t ForgeLevel, uint8_t Wear) {
  namespace m = goods_marks;
  TLevelMarks out;
  const uint8_t pos = ItemTable->GetEquipPos(Base);
  if (((pos >= 1 && pos <= 5) || Box) && Plus != 0) {
    out.Suffix = "+" + std::to_string(Plus);
    out.Plus = m::SlotShare(m::TBonusSlots::Of(Shown).Raisable(), 2 * Plus);
  }
  // Forge reaches position 6, where plus stops at 5, and it also needs Wear below 250. A piece
  // worn down to state 0 thus loses its forge mark but keeps its plus mark.
  if (((pos >= 1 && pos <= 6) || Box) && ForgeLevel != 0 && Wear < 250) {
    out.Suffix += "+F" + std::to_string(ForgeLevel);
    Record base{};
    // The level indexes the bonus table directly, so a level above 10 shows its "+F" mark but adds
    // no share.
    if (ForgeLevel <= 10 && CopyRecord(Base, base))
      out.Forge = m::SlotShare(m::TBonusSlots::Of(View(base)).Raisable(),
                               m::kForgeBonus[size_t(ForgeLevel)]);
  }
  return out;
}

// The socket stone's share of the raised slots of Bonuses: only a stone of
// kind 52 in a piece of equipment (or the box item) counts.
int32_t StoneShare(uint16_t Item, bool Box, uint16_t Stone, const tables::RecordView& Bonuses) {
  Record stone{};
  if (!(ItemTable->IsEquipment(Item) || Box) || Stone == 0 || !ItemTable->IsSocketStone(Stone) ||
      !CopyRecord(Stone, stone) || View(stone).U8(f::Kind) != 52)
    return 0;
  // The share is worked out from twice the stone's rank, over the slots Bonuses already raises.
  return goods_marks::SlotShare(goods_marks::TBonusSlots::Of(Bonuses).Raised(),
                                2 * View(stone).U8(f::Rank));
}

// Sets noLine for the two codes that get no bonus line. The flag is only a hint: the set effect
// lines ignore it.
std::string BonusLabel(uint16_t code, bool& noLine) {
  noLine = code == 73 || code == 250;
  return AttributeLabel(code, AttrLabels::Item);
}

// An empty label stays empty, so that no lone colon is drawn before the number.
std::string LabelPrefix(uint16_t code, bool& noLine) {
  std::string label = BonusLabel(code, noLine);
  return label.empty() ? label : label + ": ";
}

std::string MaterialName(uint16_t m) {
  switch (m) {
    case 1:
      return "Copp";
    case 2:
      return "Iron";
    case 3:
      return "Silv";
    case 4:
      return "Gold";
    case 5:
      return "Fiber";
    case 6:
      return "Leather";
    case 7:
      return "Wood";
    case 10:
      return "Food";
    case 11:
      return "Soil";
    case 12:
      return "Chemical";
    case 13:
      return "Metal";
    case 14:
      return "Organic";
    case 15:
      return "Watr";
    case 25:
      return "MagicGem";
    default:
      return "None";
  }
}

std::string Signed(int64_t v) {
  return v >= 0 ? "+" + std::to_string(v) : std::to_string(v);
}

int64_t UsesLeftOf(uint8_t wear, uint16_t n) {
  return goods_marks::UsesLeft(wear, n, kUseScale);
}

// Takes a wide signed index so that negative slot numbers can be rejected here; index 0 is
// accepted.
const TThing* SlotOf(const std::array<TThing, 51>& list, int64_t index) {
  return index >= 0 && index < int64_t(list.size()) ? &list[size_t(index)] : nullptr;
}

// The local player's grade of a skill when it counts for the mastery sum.
int32_t MasteryGrade(uint16_t skillId) {
  const TSkillBook* book = LocalPlayer;
  if (!book || !SkillTable || SkillTable->IndexOf(skillId) == 0) return 0;
  const tables::RecordView r = SkillTable->RecordOf(skillId);
  const uint16_t key = r.U16(tables::skill_field::Key);
  if (key == 0 || key >= book->SkillGrades.size()) return 0;
  const uint8_t grade = book->SkillGrades[key];
  // A grade above the skill's maximum counts as 0 and is not capped to the maximum.
  return grade > 0 && grade <= r.U8(tables::skill_field::MaxGrade) ? grade : 0;
}

// P counts matching pieces, and 2 to 6 have an amount: P of 4 gives 16 for wearer 12009 and 8 for
// others. The -1 tells the caller to print the label without a number.
int32_t Group6Amount(int32_t P, bool wearer12009) {
  static constexpr std::array<int32_t, 5> kOwn{4, 8, 16, 20, 26};
  static constexpr std::array<int32_t, 5> kOther{2, 4, 8, 12, 16};
  if (P < 2 || P > 6) return -1;
  return wearer12009 ? kOwn[size_t(P - 2)] : kOther[size_t(P - 2)];
}

}  // namespace

// Works out the set strength of item H from the six worn ids; element 0 of worn is not read. A
// drives the bonus set lines, P replaces it for group 6 pieces, and G drives the separate gear
// line. W and K are counts that only adjust A.
TItemSetValues ItemSetValues(uint16_t H, const std::array<uint16_t, 7>& worn, uint32_t npc,
                             bool local) {
  TItemSetValues s;
  if (CompanionEquipGroup(H) == 20) {
    std::array<int32_t, 13> count{};
    for (int32_t i = 1; i <= 6; ++i) {
      const uint16_t x = worn[size_t(i)];
      const uint8_t g = x ? CompanionEquipGroup(x) : 0;
      // H's own id is skipped, so A reflects the companions of H and not H itself.
      if (x == H || g == 0) continue;
      if (g == 20) {
        // Another group 20 piece is a wildcard and counts towards each of the twelve groups. With
        // two pieces of group 3 and one of group 20 beside H, count[3] is 3 and A becomes 5.
        for (int32_t k = 1; k <= 12; ++k)
          ++count[size_t(k)];
      } else if (g <= 12) {
        ++count[g];
      }
    }
    int32_t n = 0;
    for (int32_t k = 1; k <= 12; ++k)
      n = std::max(n, count[size_t(k)]);
    static constexpr std::array<int32_t, 6> kByCount{0, 1, 3, 5, 9, 15};
    // Six matches can occur when H is not among the worn ids; that is past the table, so the count
    // itself is used.
    s.A = n <= 5 ? kByCount[size_t(n)] : n;
  } else {
    for (int32_t i = 1; i <= 6; ++i) {
      const uint16_t x = worn[size_t(i)];
      if (x == 0) continue;
      if (x != H && IsCompanionWeaponPair(H, x)) ++s.A;
      // For wearers other than 12009, P counts the four listed ids and group 20 pieces. For 12009
      // the later test counts its own weapons instead, so one piece never adds to P twice.
      if (npc != 12009 &&
          (x == 21110 || x == 23079 || x == 24127 || x == 10052 || CompanionEquipGroup(x) == 20))
        ++s.P;
      if (!local && IsCompanionWeapon(npc, x)) ++s.W;
      if ((IsCompanionWeapon6(x) || CompanionEquipGroup(x) == 20) && !local &&
          IsCompanionWeapon(npc, x) && npc == 12009)
        ++s.P;
      if (IsCompanionSkillPair(H, x)) ++s.K;
    }
    // One to three partners keep their plain count; four and five are lifted to 7 and 11.
    if (s.A == 4) {
      s.A = 7;
    } else if (s.A == 5) {
      s.A = 11;
    }
    // The steps add up: with five partners and W of 6, A goes from 11 to 11 + 1 + 1 + 2 = 15.
    if (!local && IsCompanionWeapon(npc, H)) {
      if (s.W >= 3) s.A += 1;
      if (s.W >= 4) s.A += 1;
      if (s.W >= 6) s.A += 2;
    }
    static constexpr std::array<int32_t, 5> kSkillOwn{2, 6, 10, 18, 30};
    static constexpr std::array<int32_t, 5> kSkillOther{2, 4, 6, 14, 22};
    // Skill pairs replace the A reached so far and do not add to it. K of 3 gives 6 when H is a
    // skill item of this companion, otherwise 4.
    if (s.K >= 2 && s.K <= 6)
      s.A = IsCompanionSkill(npc, H) ? kSkillOwn[size_t(s.K - 2)] : kSkillOther[size_t(s.K - 2)];
  }
  // Applies to both branches above, since G is independent of A.
  if (!local && IsCompanionGear(npc, H)) {
    for (int32_t i = 1; i <= 6; ++i) {
      const uint16_t x = worn[size_t(i)];
      if (x != 0 && x != H && IsCompanionGearPair(H, x)) ++s.G;
    }
  }
  // Byte values, as the window has always kept them.
  s.A &= 0xFF;
  return s;
}

// Rebuilds the popup's lines for an item icon and places it beside the icon. A null image or id
// 99999 leaves the popup as it is, and id 0 hides it. The same image is not rebuilt while shown
// unless ForceRebuild is set, and that request is used up by one call.
void TFq_PopInfoForm::ShowItemInfo(TFq_ItemImage* Image) {
  if (!Image || Image->ItemId == 99999) return;
  if (ForceRebuild) {
    ForceRebuild = 0;
  } else if (ShownObject == Image) {
    return;
  }
  if (Image->ItemId == 0) {
    Hide();
    return;
  }
  // Recorded before the checks below, so an id that fails them keeps the earlier lines and is not
  // looked up again on every call for the same image.
  ShownObject = Image;
  if (Image->ItemId < 0 || Image->ItemId > 0xFFFF) return;
  const uint16_t H = uint16_t(Image->ItemId);
  Record rec{};
  if (!CopyRecord(H, rec)) return;
  ++BuildCount;

  // Compares the icon itself and not its id, so a second copy of a worn item in the bag shows no
  // set effect.
  bool worn = false;
  if (EquipForm)
    for (int32_t i = 1; i <= 6; ++i)
      if (static_cast<TFq_ItemImage*>(EquipForm->EquipIcons[size_t(i)]) == Image) worn = true;

  const uint16_t baseId = uint16_t(Image->AmmoItemId);
  const uint16_t modelId = Image->LookItemId;
  Record baseRec{};
  const bool baseKnown = baseId != 0 && CopyRecord(baseId, baseRec);
  tables::MutableRecordView mrec{rec.data(), uint16_t(rec.size())};
  // The box item takes material and rank from the item inside it. Only the local copy is changed;
  // the table keeps its own values.
  if (H == 34194 && baseKnown) {
    mrec.SetU16(f::Material, View(baseRec).U16(f::Material));
    mrec.SetU8(f::Rank, View(baseRec).U8(f::Rank));
  }
  const tables::RecordView r = View(rec);

  THuman* wearer = EquipForm ? EquipForm->ShownMember() : nullptr;
  const bool wearer12009 = wearer && wearer->NpcId() == 12009;
  // Stays at its defaults for an unworn item, which suppresses the set lines further down.
  TItemSetValues set;
  if (worn) {
    std::array<uint16_t, 7> wornIds{};
    for (int32_t i = 1; i <= 6; ++i)
      if (TWk_EquipImage* icon = EquipForm->EquipIcons[size_t(i)])
        wornIds[size_t(i)] = uint16_t(icon->ItemId);
    set = ItemSetValues(H, wornIds, wearer ? wearer->NpcId() : 0, wearer && wearer->Kind == 1);
  }

  // Cleared only now that the record is known, so the early returns above do not empty a popup
  // that is showing.
  Lines.clear();
  const TFItem& items = *ItemTable;
  const bool s1 = !items.GetBonus25Kind(H);
  const bool s4 = items.TestWord423(H);
  const bool s5 = (items.IsEquipment(H) || items.IsMachinePart(H) || H == 34194) && !s4;
  const bool s6 = items.IsEquipment(H) || H == 34194;
  const bool s7 = items.GetTimeLimit(H) != 0;
  const bool s8 = modelId != 0;
  const bool s9 = items.GetPos9Variant(H) == 2 && baseId != 0;
  const bool s10 = Image->Attribute1 != 0;
  // The base item, when present, decides which marks apply, while the plus share is still taken
  // from the shown record r.
  const uint16_t L = baseId != 0 ? baseId : H;

  const TLevelMarks marks =
      s1 ? LevelMarks(r, L, H == 34194, Image->PlusLevel, Image->ForgeLevel, Image->Wear)
         : TLevelMarks{};
  const int32_t B1 = marks.Plus, B2 = marks.Forge;
  const std::string& suffix = marks.Suffix;
  // The box item's title omits the marks, but their shares B1 and B2 still appear on the bonus
  // lines.
  Lines.push_back(PopupTitle(r.Str(f::Name, f::NameCapacity), 16, H == 34194 ? "" : suffix));
  if (r.U8(f::Kind) == 21) Lines.push_back("<Quest item>");

  if (s1) {
    // M and Q stay 0 for other source kinds, so skill mastery raises the stone share only for kind
    // 2.
    int32_t M = 0, Q = 0;
    if (Image->SourceKind == 2) {
      M = MasteryGrade(14054) + MasteryGrade(14055) + MasteryGrade(14056);
      Q = MasteryGrade(14056);
    }
    // The bonus and set lines describe the base item when there is one.
    const uint16_t id = baseId != 0 ? baseId : H;
    Record idRec{};
    // The result is not tested: an unknown base leaves the record zeroed, and a stored value of 0
    // then skips its bonus lines.
    CopyRecord(id, idRec);
    const tables::RecordView br = View(idRec);
    if (s9 && baseKnown) Lines.push_back("Item: " + View(baseRec).Str(f::Name, f::NameCapacity));

    int32_t U = StoneShare(id, id == 34194, Image->InsertedItemId, br);
    // Mastery raises the stone share by M percent, rounded to nearest. With M of 30 and U of 20
    // the extra is trunc(6.5) = 6, giving 26. The result is kept to one byte.
    U = (U + int32_t(std::trunc(M * U * 0.01 + 0.5))) & 0xFF;

    // Element 0 is padding, so that slot i reads adjust[i].
    const std::array<int32_t, 3> adjust{0, goods_marks::HighNibble(Image->Attribute3),
                                        goods_marks::LowNibble(Image->Attribute3)};
    const uint8_t sub = br.U8(f::SubKind);
    if (id != 30000) {
      for (int32_t i = 1; i <= 2; ++i) {
        bool noLine = false;
        const uint16_t code = BonusCode(br, i);
        const std::string label = LabelPrefix(code, noLine);
        const int64_t stored = BonusStored(br, i);
        // The adjustment is not considered here, so an empty slot gets no line even when its
        // adjustment is not 0.
        if (noLine || stored == 0 || stored == 100 || items.GetBonus25Kind(id)) continue;
        std::string line = label + Signed(stored - 100 + adjust[size_t(i)]);
        if ((sub == 113 && code == 36) || (sub == 119 && code == 100)) line += "%";
        line += " ";
        // Extras are listed behind the base value and not summed into it. Stored 112 with
        // adjustment 3, U of 26 and a plus share of 4 reads "+15 +26+4". Slots that lower a value
        // get no extras.
        if (stored >= 101) {
          if (U > 0) {
            line += "+" + std::to_string(U);
            // The full sum for skill 14056 adds a second stone figure, one higher, to slot 1 only.
            if (i == 1 && Q == 10) line += "+" + std::to_string(U + 1);
          }
          if (B1 > 0) line += "+" + std::to_string(B1);
          if (B2 > 0) line += "+" + std::to_string(B2);
        }
        Lines.push_back(line);
      }
    }

    if (worn && set.A != 0) Lines.push_back("Set effect:");
    if (items.IsEquipment(id) && set.A != 0) {
      int32_t c = 0;
      for (int32_t i = 1; i <= 2; ++i)
        if (BonusCode(br, i) != 0 && BonusStored(br, i) > 100) ++c;
      // The set amount is spread over the raising slots: with A of 5, a single slot shows +10 and
      // two slots show +5 each.
      const int32_t E = c == 1 ? 2 * set.A : c == 2 ? set.A : 0;
      const bool group6 = CompanionEquipGroup(id) == 6;
      const int32_t P6 = Group6Amount(set.P, wearer12009);
      for (int32_t i = 1; i <= 2; ++i) {
        bool noLine = false;
        const std::string label = LabelPrefix(BonusCode(br, i), noLine);
        const int32_t stored = BonusStored(br, i);
        if (stored == 0 || stored == 100) continue;
        // Group 6 pieces ignore E and take their amount from P, shown on slot 1 only. With P
        // outside 2 to 6 the bare labels are listed.
        if (group6) {
          if (P6 < 0) {
            Lines.push_back(label);
          } else if (i == 1) {
            Lines.push_back(label + "+" + std::to_string(P6));
          }
        } else {
          Lines.push_back(label + "+" + std::to_string(E));
        }
      }
    }
    if (worn && set.G != 0) Lines.push_back("Set effect:");
    if (items.IsEquipment(id) && set.G != 0) {
      const uint8_t pos = br.U8(f::EquipPos);
      // The gear amount depends on the equip position and not on how many partners G counted.
      const int32_t amount = pos == 2 ? 6 : pos == 5 ? 4 : 0;
      bool noLine = false;
      const std::string label = LabelPrefix(BonusCode(br, 1), noLine);
      const int32_t stored = BonusStored(br, 1);
      if (stored != 0 && stored != 100) Lines.push_back(label + "+" + std::to_string(amount));
    }
  }

  Lines.push_back("Rank: " + std::to_string(r.U8(f::Rank)));
  Lines.push_back("Material: " + MaterialName(r.U16(f::Material)));
  // Any one of these bars trading: the flag bit, a forge level, a model other than the item
  // itself, or a socketed stone. An item with a base never gets this line.
  if (baseId == 0 && ((r.U16(f::RestrictFlags) & 2) != 0 || Image->ForgeLevel > 0 ||
                      (modelId != 0 && modelId != H) || Image->InsertedItemId != 0))
    Lines.push_back("Can't be traded");
  if (const uint8_t level = r.U8(f::RequiredLevel); level != 0)
    Lines.push_back("Req. LV:" + std::to_string(level));

  // Null without a local player; the lookups below then fall back to an unused item or to nothing.
  TPlayerItems* own = LocalPlayer ? LocalPlayerItems() : nullptr;
  if (own) {
    const uint8_t bottle = TFItem::GetBottleKind(H);
    if (bottle == 1 || bottle == 2) {
      Lines.push_back("Content:");
      const TPlayerTimedState* stores = LocalPlayerTimedState();
      // Without the timed state the bottle reads as empty.
      const int32_t store = !stores       ? 0
                            : bottle == 1 ? stores->HpBottleStore
                                          : stores->SpBottleStore;
      Lines.push_back(std::to_string(store) + "/50000000");
    } else if (H == 34440) {
      Lines.push_back("Content:");
      Lines.push_back(std::to_string(own->MemoryStore) + "/80000000");
    } else if (H == 34453) {
      Lines.push_back(std::to_string(own->PuppetStore) + "/40000");
    }
  }

  // The slot behind the image, by its window (out of range: an empty slot).
  const std::string& tag = Image->ClassTag;
  const int32_t slotNo = Image->SlotNo;
  const int32_t index = Image->Tag;
  // A slot outside its list reads as this item with nothing used.
  TThing outside;
  outside.ItemId = H;
  auto inventory = [&](int64_t n) -> const TThing& {
    const TThing* t = own ? SlotOf(own->Inventory, n) : nullptr;
    return t ? *t : outside;
  };
  // Kind 11 reads the garage, everything else the extra pack. Used only for kinds 11 and 15.
  auto listEntry = [&](int64_t n) -> const TThing& {
    if (!own) return outside;
    if (Image->SourceKind == 11) {
      const TThing* t = SlotOf(own->GarageItems, n);
      return t ? *t : outside;
    }
    return n >= 0 && n < int64_t(own->ExtraPackItems.size()) ? own->ExtraPackItems[size_t(n)]
                                                             : outside;
  };
  auto bank = [&](int64_t n) -> const TBankThing* {
    return own && n >= 0 && n < int64_t(own->BankItems.size()) ? &own->BankItems[size_t(n)]
                                                               : nullptr;
  };
  const bool stallTag = tag == "StallUtenSil" || tag == "BeStallUtenSil" || tag == "SelectUitem";
  const bool listKind = Image->SourceKind == 11 || Image->SourceKind == 15;

  // The scratch copy of the slot behind the image, by the rules of its
  // window, made for every image so that no earlier image's slot is read.
  // Windows whose slot maps have not landed give the item with nothing used.
  AmountSlot.Assign(stallTag ? outside : inventory(slotNo));
  // List windows are addressed by the image's Tag, not its SlotNo, and override the inventory slot
  // assigned above.
  if (listKind) AmountSlot.Assign(listEntry(index));
  const bool ownValues =
      tag != "TradeLeftItem" && (Image->SourceKind == 45 || tag == "ItemStallSelectedItem");
  if (tag == "TradeLeftItem") {
    // The trade window's own icon: its item and values, not slot 0's item.
    AmountSlot.Assign(inventory(0));
    AmountSlot.ItemId = H;
    AmountSlot.Value1 = Image->Value1;
    AmountSlot.Content = Image->Content;
  } else if (ownValues) {
    AmountSlot.ItemId = H;
    AmountSlot.Value1 = Image->Value1;
  }

  // Value1 and the bank value are amounts used, so the line shows what is left: 500 in total with
  // 120 used reads "380/500". Usage beyond the total shows 0.
  if (items.GetBonus25Kind(H)) {
    int64_t X = AmountSlot.Value1;
    if (tag == "SelectUitem" || tag == "BeStallUtenSil") {
      X = 0;
    } else if (tag == "TFq_ItemImage") {
      // The id must be set again here, because the total below is looked up by AmountSlot.ItemId.
      AmountSlot.ItemId = H;
      const TBankThing* b = bank(index);
      X = b ? b->Value : 0;
    }
    const int64_t total = items.GetBonus25Value(AmountSlot.ItemId);
    Lines.push_back(std::to_string(std::max<int64_t>(total - X, 0)) + "/" + std::to_string(total));
  }

  if (const int32_t D = items.GetDisplayValue(H); D != 0) {
    int64_t C = 0;
    // This first value remains for "EquipItemImage" and "ItemImage"; the branches below replace it
    // for the other windows, bank icons reading Word4.
    if (!stallTag && tag != "TFq_ItemImage") C = inventory(slotNo).Content;
    if (tag == "SelectUitem" || tag == "BeStallUtenSil") {
      C = 0;
    } else if (tag == "TFq_ItemImage") {
      const TBankThing* b = bank(index);
      C = b ? b->Word4 : 0;
    } else if (tag != "EquipItemImage" && tag != "ItemImage") {
      C = AmountSlot.Content;
    }
    const std::string d = std::to_string(D);
    if (H == 34237) {
      Lines.push_back("13000/10000");
    } else if (H == 34253) {
      Lines.push_back("SE Remain: " + std::to_string(C));
    } else if (H >= 34356 && H <= 34365) {
      // The parameter is scaled by 1000 on top of 10000: a value of 0.5 gives a limit of 10500.
      const int64_t top = std::llround(items.GetParam45Of34356(H) * 1000.0) + 10000;
      Lines.push_back(d + "/" + std::to_string(top));
    } else if (H == 34394 || H == 34396) {
      Lines.push_back("0/" + d);
    } else if (H == 34395) {
      Lines.push_back(d + "/" + d);
    } else {
      Lines.push_back(std::to_string(C) + "/" + d);
    }
  }

  if (s7) Lines.push_back(TimeLeftText(items.GetTimeLimit(H), Image->TimeValue, ServerTime));

  if (s4) {
    const uint16_t n = r.U16(f::UseCount);
    const std::string count = std::to_string(UsesLeftOf(Image->Wear, n)) + "use";
    Lines.push_back((r.U8(f::Kind) == 11 ? "Bullets: " : "Uses: ") + count);
  }
  if (H == 34194 && Image->ForgeLevel != 0)
    Lines.push_back("Forge: " + std::to_string(Image->ForgeLevel));
  // An item with a use count has its line above and gets no state here. A base of kind 11 shows
  // its remaining bullets in place of a state.
  if (s5 && Image->SourceKind != 44) {
    if (baseKnown && View(baseRec).U8(f::Kind) == 11) {
      const uint16_t n = View(baseRec).U16(f::UseCount);
      if (n != 0) Lines.push_back("Bullets: " + std::to_string(UsesLeftOf(Image->Wear, n)) + "use");
    } else {
      // Wear counts up to 250 and the division drops fractions: wear 0 gives 100, 50 gives 80, and
      // 249 already gives 0.
      Lines.push_back("State: " + std::to_string((250 - int32_t(Image->Wear)) * 100 / 250) +
                      "/100");
    }
  }
  if (s6 && Image->InsertedItemId != 0 && items.IsSocketStone(Image->InsertedItemId))
    Lines.push_back("Socket: " + items.GetName(Image->InsertedItemId));
  Record modelRec{};
  if (s8 && CopyRecord(modelId, modelRec)) {
    Lines.push_back("Model: " + View(modelRec).Str(f::Name, f::NameCapacity));
    const uint8_t only = View(modelRec).U8(f::EquipRestriction);
    if (only == 1) Lines.push_back("Only for male");
    if (only == 2) Lines.push_back("Only for female");
  }
  if (s10) Lines.push_back("Unusual item");
  const std::string description = r.Str(f::Description, f::DescriptionCapacity);
  // Pushed last and even when empty, so it takes up one line in the height below.
  Lines.push_back(description);

  shownItem_ = H;
  shownModel_ = modelId;
  shownBase_ = baseId;
  shownOwnerKind_ = Image->SourceKind;
  // Each line takes 20 pixels plus 20 for the frame, so ten lines need 220 before the rows
  // DescriptionRows adds for the wrapped text.
  const int32_t d = int32_t(description.size());
  int32_t height =
      int32_t(Lines.size()) * 20 + 20 + DescriptionRows(d > 0 ? d - 1 : 0, kItemPopupWrap) * 20;
  if (H == 25148) height += 20;
  const TPoint at = Image->AbsolutePos();
  // An icon cut from a larger picture is measured by its cut width.
  const int32_t srcWidth = Image->UseSrcRect && Image->SrcW > 0 ? Image->SrcW : Image->Width;
  // Passes a right-hand and a left-hand position, both 2 pixels off the icon. An icon 32 wide at X
  // 300 gives 334 and 102.
  PlaceAndShow(at.X + srcWidth + 2, at.X - kItemPopupWidth - 2, at.Y, kItemPopupWidth, height);
}

// Builds the same kind of popup for goods in a stall, reading values from the view and not from an
// icon or the player's lists. Unlike the icon version it has no check for goods already shown, so
// each call with a known item rebuilds the lines. Null goods leave the popup alone and id 0 hides
// it.
void TFq_PopInfoForm::ShowStallItemInfo(const TStallGoodsView& Goods) {
  if (!Goods.Goods) return;
  if (Goods.ItemId == 0) {
    Hide();
    return;
  }
  ShownObject = Goods.Goods;
  if (Goods.ItemId < 0 || Goods.ItemId > 0xFFFF) return;
  const uint16_t H = uint16_t(Goods.ItemId);
  Record rec{};
  if (!CopyRecord(H, rec)) return;
  ++BuildCount;
  const tables::RecordView r = View(rec);
  const TFItem& items = *ItemTable;
  const bool s4 = items.TestWord423(H);
  const bool s5 = items.IsEquipment(H) && !s4;
  const bool s6 = items.IsEquipment(H);
  const bool s7 = items.GetTimeLimit(H) != 0;
  const uint16_t L = Goods.BaseId != 0 ? Goods.BaseId : H;

  const bool s1 = !items.GetBonus25Kind(H);
  // Marks follow the base item's position, but the bonus lines below are those of the shown item
  // H. Box is false, so 34194 gets no special treatment here.
  const TLevelMarks marks =
      s1 ? LevelMarks(r, L, false, Goods.PlusLevel, Goods.ForgeLevel, Goods.Wear) : TLevelMarks{};
  const int32_t B1 = marks.Plus, B2 = marks.Forge;
  const std::string& suffix = marks.Suffix;
  Lines.clear();
  Lines.push_back(PopupTitle(r.Str(f::Name, f::NameCapacity), 16, suffix));
  if (s1) {
    // No mastery is added to the stone share in this window.
    const int32_t U = StoneShare(H, false, Goods.SocketStone, r) & 0xFF;
    const std::array<int32_t, 3> adjust{0, goods_marks::HighNibble(Goods.BonusAdjust),
                                        goods_marks::LowNibble(Goods.BonusAdjust)};
    const uint8_t sub = r.U8(f::SubKind);
    for (int32_t i = 1; i <= 2; ++i) {
      bool noLine = false;
      const uint16_t code = BonusCode(r, i);
      std::string label = LabelPrefix(code, noLine);
      // These four codes show their number without a label.
      if (code == 65 || code == 66 || code == 70 || code == 71) label.clear();
      const int64_t stored = BonusStored(r, i);
      if (noLine || stored == 0 || stored == 100) continue;
      const int64_t v = stored - 100 + adjust[size_t(i)];
      // Both branches print the signed value: stored 95 with adjustment 2 gives v = -3 and the
      // text "-3".
      std::string line = label + (v >= 0 ? "+" + std::to_string(v)
                                         : "-" + std::to_string(100 - stored - adjust[size_t(i)]));
      if ((sub == 113 && code == 36) || (sub == 119 && code == 100)) line += "%";
      line += " ";
      if (stored >= 101) {
        if (U > 0) line += "+" + std::to_string(U);
        if (B1 > 0) line += "+" + std::to_string(B1);
        if (B2 > 0) line += "+" + std::to_string(B2);
      }
      Lines.push_back(line);
    }
  }
  Lines.push_back("Rank: " + std::to_string(r.U8(f::Rank)));
  // Here a base item does not suppress the line, and any model at all is enough to show it.
  if ((r.U16(f::RestrictFlags) & 2) != 0 || r.I32(f::Dword130) > 0 || Goods.ModelId != 0 ||
      Goods.SocketStone != 0)
    Lines.push_back("Can't be traded");
  // The level label of this window has always been the Big5 text.
  if (const uint8_t level = r.U8(f::RequiredLevel); level != 0)
    Lines.push_back("\xB5\xA5\xAF\xC5\xAD\xAD\xA8\xEE: " + std::to_string(level));
  if (s7) Lines.push_back(TimeLeftText(items.GetTimeLimit(H), Goods.StartTime, ServerTime, true));
  if (s4) {
    const std::string count = std::to_string(UsesLeftOf(Goods.Wear, r.U16(f::UseCount))) + "use";
    Lines.push_back((r.U8(f::Kind) == 11 ? "Bullets: " : "Uses: ") + count);
  }
  if (Goods.BaseId != 0 && items.IndexOf(Goods.BaseId) != 0)
    Lines.push_back("Item: " + items.GetName(Goods.BaseId));
  if (s5)
    Lines.push_back("State: " + std::to_string((250 - int32_t(Goods.Wear)) * 100 / 250) + "/100");
  if (s6 && Goods.SocketStone != 0 && items.IsSocketStone(Goods.SocketStone))
    Lines.push_back("Socket: " + items.GetName(Goods.SocketStone));
  Record modelRec{};
  if (Goods.ModelId != 0 && CopyRecord(Goods.ModelId, modelRec)) {
    // The model's name is not listed here, only its restriction.
    const uint8_t only = View(modelRec).U8(f::EquipRestriction);
    if (only == 1) Lines.push_back("Only for male");
    if (only == 2) Lines.push_back("Only for female");
  }
  const std::string description = r.Str(f::Description, f::DescriptionCapacity);
  Lines.push_back(description);

  shownItem_ = H;
  shownModel_ = Goods.ModelId;
  shownBase_ = Goods.BaseId;
  // Goods have no source kind, so 0 replaces the one left by an earlier icon.
  shownOwnerKind_ = 0;
  const int32_t height =
      int32_t(Lines.size()) * 20 + 20 + DescriptionRows(int32_t(description.size()), 130) * 20;
  // This window is 164 wide and sits 37 pixels to the right of the goods or 2 to the left.
  PlaceAndShow(Goods.X + Goods.SourceWidth + 37, Goods.X - 164 - 2, Goods.Y, 164, height);
}
