#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "data/table_file.h"

// The item table ("Data\Item.Dat"): one 451-byte record per item kind,
// looked up by item id. Unknown ids answer the neutral value each operation
// names (0, false, 255 or "").
class TFItem {
 public:
  static constexpr uint16_t kRecordSize = 451;
  static constexpr uint16_t kCapacity = 9000;
  static constexpr int kSkillPairs = 100;
  using TItemRecord = std::array<uint8_t, kRecordSize>;

  TFItem();

  // Reads "Data\Item.Dat" with the configured keys; failures go to the
  // table notices.
  void LoadFromFile();
  void LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                    std::string_view gameName = {});
  // The same over a file's bytes (ItemFileSize is left alone).
  void LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                     tables::NoticeSink& notices);

  uint16_t IndexOf(uint16_t id) const { return index_.Get(id); }
  uint16_t RecordCount() const { return file_.RecordCount(); }
  // Record 0..9000 by number (an empty view above).
  tables::RecordView Record(uint32_t recordNumber) const { return file_.Record(recordNumber); }
  // The whole record; record 0 (the header) for an unknown id.
  void GetRecord(uint16_t id, TItemRecord& out) const;
  std::string GetName(uint16_t id) const;
  // The icon: the picture named by the item's picture number, else "1000".
  int32_t GetPictureIndex(uint16_t id) const;
  // The picture number of a record for a look (0: the local player's body
  // type): the second picture (offset 427) for looks 2 and 4 when set.
  uint16_t PictureNumber(uint32_t recordIndex, uint8_t look) const;
  uint16_t ItemOfLook(uint16_t lookWord) const { return looks_[lookWord]; }
  uint16_t ItemOfSkill(uint16_t skillId) const;

  // Message 104/24: the text after the major code (the minor byte, then
  // 16-bit ids) releases held-back items.
  void ApplyIdList(std::string_view messageText);
  void ClearByte112(uint16_t id);

  // ---- field accessors (unknown id: 0 unless said) ----
  uint8_t GetKind(uint16_t id) const;
  uint8_t GetEquipPos(uint16_t id) const;
  uint8_t GetSubKind(uint16_t id) const;
  uint8_t GetRequiredLevel(uint16_t id) const;
  uint16_t GetRestrictFlags(uint16_t id) const;
  uint16_t GetSkillId(uint16_t id) const;
  uint16_t GetLookWord(uint16_t id, int32_t type) const;
  uint16_t GetWord425(uint16_t id) const;
  uint16_t GetWord429(uint16_t id) const;
  uint16_t GetTimeLimit(uint16_t id) const;
  uint16_t GetBoxContent(uint16_t id) const;
  uint8_t GetPartVariant(uint16_t id) const;  // 255 when not a machine part or unknown
  // Slot 1 or 2 of a record (by record number): attribute word, bonus byte,
  // value - 100 (int32), packed in 7 bytes; zeros otherwise.
  void GetBonusSlot(uint32_t recordNumber, int32_t slot, std::array<uint8_t, 7>& out) const;
  // Effect 1 or 2 of an item: its attribute kind (25 HP, 26 SP) and its
  // value as stored (100 means +0); zeros for other numbers and unknown ids.
  struct TEffect {
    uint16_t Kind = 0;
    int32_t Value = 0;
  };
  TEffect GetEffect(uint16_t id, int32_t n) const;
  // The number of uses (word 423); 0 for unknown ids.
  uint16_t GetUseCount(uint16_t id) const;
  uint8_t GetBonus25Kind(uint16_t id) const;
  int32_t GetBonus25Value(uint16_t id) const;
  uint8_t GetSubKind107Param(uint16_t id) const;
  uint8_t GetParam45OfSubKind141(uint16_t id) const;
  uint8_t GetParam45Of39073(uint16_t id) const;
  uint8_t GetParam45Of34356(uint16_t id) const;  // 255 outside the set and for unknown ids
  uint8_t IsSubKind112(uint16_t id) const;
  uint8_t IsSubKind111(uint16_t id) const;
  uint8_t IsSaleFurniture(uint16_t id) const;
  uint8_t IsContainerFurniture(uint16_t id) const;
  uint8_t GetSubKind109Param(uint16_t id) const;
  // The mall's fields: byte 112 (non-zero keeps the item out of the mall) and
  // the word at offset 20 (the number of the item's large picture).
  uint8_t GetMallHeldBack(uint16_t id) const;
  uint16_t GetLargePictureWord(uint16_t id) const;

  static std::string ByteToBinText(uint8_t value, bool reversed);

  // ---- class predicates (false for unknown ids) ----
  bool IsFirearm(uint16_t id) const;
  bool IsKind26(uint16_t id) const;
  bool IsKind27(uint16_t id) const;
  bool IsKind28(uint16_t id) const;
  bool IsKind29(uint16_t id) const;
  bool IsKind30(uint16_t id) const;
  bool IsKind40(uint16_t id) const;
  bool IsKind53(uint16_t id) const;
  bool IsFurniture(uint16_t id) const;
  bool IsVehicle(uint16_t id) const;
  bool IsSocketStone(uint16_t id) const;
  bool IsKind24OrId30000(uint16_t id) const;
  bool IsSubKind100(uint16_t id) const;
  bool IsSubKind101(uint16_t id) const;
  bool IsSubKind104(uint16_t id) const;
  bool IsSubKind121(uint16_t id) const;
  bool IsSubKind136(uint16_t id) const;
  bool IsSubKind142(uint16_t id) const;
  bool IsSubKind179(uint16_t id) const;
  bool IsSubKind180(uint16_t id) const;
  bool IsDesignItem(uint16_t id) const;
  bool IsRemoteControl(uint16_t id) const;
  bool IsCollectingTool(uint16_t id) const;
  bool IsSubKind152(uint16_t id) const;
  bool IsSubKind153(uint16_t id) const;
  bool IsEquipment(uint16_t id) const;
  bool IsMachinePart(uint16_t id) const;
  bool IsEquipPos11To17(uint16_t id) const;
  bool IsEquipPos18(uint16_t id) const;
  bool IsMultiCell(uint16_t id) const;
  bool TestWord423(uint16_t id) const;  // an unknown id tests the header
  bool IsFlag512Equipment(uint16_t id) const;

  // ---- small-number classes ----
  uint8_t IsSubKind161Or127(uint16_t id) const;
  uint8_t IsSubKind138Equipment(uint16_t id) const;
  uint8_t GetPos9Variant(uint16_t id) const;
  uint8_t TestFurnitureBytes(uint16_t id) const;
  uint8_t IsFlag16Equipment(uint16_t id) const;
  uint8_t IsTradeBlocked(uint16_t id) const;
  uint8_t IsFlag16Blocked(uint16_t id) const;
  uint8_t GetFlagState(uint16_t id) const;

  // ---- id predicates that do not consult the table ----
  static bool IsItem39057(uint16_t id) { return id == 39057; }
  static bool IsItem39069(uint16_t id) { return id == 39069; }
  static bool IsItem39001(uint16_t id) { return id == 39001; }
  static bool IsItem39019(uint16_t id) { return id == 39019; }
  static bool IsItem39099(uint16_t id) { return id == 39099; }
  static bool IsItem34165(uint16_t id) { return id == 34165; }
  static bool IsItem34166(uint16_t id) { return id == 34166; }
  static bool IsItem34106(uint16_t id) { return id == 34106; }
  static bool IsItem48014(uint16_t id) { return id == 48014; }
  static bool IsItem48008(uint16_t id) { return id == 48008; }
  static bool IsItem34025(uint16_t id) { return id == 34025; }
  static bool IsItem39092(uint16_t id) { return id == 39092; }
  static bool IsItem34117(uint16_t id) { return id == 34117; }
  static bool IsItem39072(uint16_t id) { return id == 39072; }
  static bool IsItem39229(uint16_t id) { return id == 39229; }
  static bool IsItem34289(uint16_t id) { return id == 34289; }
  static bool IsItem34041(uint16_t id) { return id == 34041; }
  static bool IsItem19043Or19009(uint16_t id) { return id == 19043 || id == 19009; }
  static bool IsItemSet25043(uint16_t id) { return id == 25043 || id == 25044 || id == 25069; }
  static bool IsItem25074Or25115(uint16_t id) { return id == 25074 || id == 25115; }
  static bool IsItem22127Or24093(uint16_t id) { return id == 22127 || id == 24093; }
  static bool IsItem34560Pair(uint16_t id) { return id == 34560 || id == 34561; }
  static bool IsInsertGem(uint16_t id) { return id >= 22150 && id <= 22179; }
  static bool IsBagItem(uint16_t id) { return id == 25154 || id == 25155 || id == 25193; }
  static bool IsItemSet34237(uint16_t id);
  static bool IsItemSet39116(uint16_t id);
  static bool IsRobotSwitchKind(uint16_t id);
  static bool IsAlwaysFalse91(uint16_t) { return false; }
  static bool IsDisabledId(uint16_t) { return false; }

  // ---- id predicates of known ids (false for unknown ids) ----
  bool IsItem39008(uint16_t id) const;
  bool IsItem39051(uint16_t id) const;
  bool IsItem39113(uint16_t id) const;
  bool IsItem39054(uint16_t id) const;
  bool IsItem39020(uint16_t id) const;
  bool IsItem39060(uint16_t id) const;
  bool IsItem39046(uint16_t id) const;
  bool IsPiano(uint16_t id) const;
  bool IsItem39056Or39488(uint16_t id) const;
  bool IsItem39190Or39427(uint16_t id) const;
  bool IsItem34031(uint16_t id) const;
  bool IsItem34018(uint16_t id) const;
  bool IsItem25221(uint16_t id) const;
  bool IsItem34026Or34029(uint16_t id) const;
  bool IsItem20044Or20045(uint16_t id) const;
  bool IsItem34207(uint16_t id) const;
  bool IsItem34208(uint16_t id) const;
  bool IsItem34276(uint16_t id) const;
  bool IsItemSet30045(uint16_t id) const;
  bool IsItem39071(uint16_t id) const;
  bool IsItem39094(uint16_t id) const;
  bool IsItem39115(uint16_t id) const;
  bool IsItem39114(uint16_t id) const;
  bool IsItem39105(uint16_t id) const;
  bool IsItem39100(uint16_t id) const;
  bool IsItem34397(uint16_t id) const;
  bool IsItem39074Or39097(uint16_t id) const;
  bool IsBattleOnly(uint16_t id) const;
  bool IsItem34152(uint16_t id) const;
  bool IsItem34017(uint16_t id) const;
  bool IsItem34155(uint16_t id) const;
  bool IsItem34022(uint16_t id) const;
  bool IsItem34163(uint16_t id) const;
  bool IsItem34168(uint16_t id) const;
  bool IsItem34169(uint16_t id) const;
  bool GetPlaceLimit(uint16_t id) const;
  bool IsItem34278Set(uint16_t id) const;
  bool IsItemSet34206(uint16_t id) const;
  bool IsItemSet39224(uint16_t id) const;
  bool IsItemSet39218(uint16_t id) const;
  bool IsItemSet39166(uint16_t id) const;
  bool IsItemSet39052(uint16_t id) const;

  // ---- id-to-number maps (every other id: 0) ----
  static uint8_t GetUsesKind(uint16_t id);
  static uint16_t IsWorldMapItem(uint16_t id);
  static uint8_t GetBottleKind(uint16_t id);
  static uint16_t ItemOfType39107(int32_t type);
  uint16_t GetReleaseItem(uint16_t id) const;
  uint8_t GetListNumber39096(uint16_t id) const;
  uint8_t GetFlag39053(uint16_t id) const;
  uint16_t MapItem30045(uint16_t id) const;
  uint8_t GetKind48013(uint16_t id) const;
  uint8_t GetKind34089(uint16_t id) const;
  uint8_t GetNumber34494(uint16_t id) const;
  uint8_t GetKind30275(uint16_t id) const;
  uint16_t GetValue34327(uint16_t id) const;
  uint8_t GetKind34408(uint16_t id) const;
  uint8_t GetUsePlaceKind(uint16_t id) const;
  uint8_t GetKind34104(uint16_t id) const;
  uint8_t GetNumber30562(uint16_t id) const;
  static uint8_t GetWeaponClass(uint16_t id);
  static uint8_t GetIndex25075(uint16_t id);
  static uint8_t GetSameItemKind(uint16_t id);
  static uint8_t GetBagSize(uint16_t id);
  static uint8_t GetNumber34594(uint16_t id);
  static uint16_t CompanionOfItem36100(uint16_t id);
  static uint8_t BlockIndex36100(uint16_t id);
  // How far a piece standing on this furniture item sinks below a full
  // level (pixels); 0 for every other item.
  static int32_t ItemSupportLift(uint16_t id) {
    switch (id) {
      case 38049:
      case 39018:
      case 39023:
      case 39089:
      case 39219:
        return 15;
      case 39020:
      case 39085:
        return 20;
      case 39057:
      case 39084:
        return 10;
      case 39078:
        return 25;
      case 39081:
      case 39112:
      case 39198:
        return 5;
      default:
        return 0;
    }
  }

  // ---- composite rules ----
  bool IsStackable(uint16_t id) const;
  uint8_t GetFurniturePlaceKind(uint16_t id) const;  // 255 for unknown ids
  uint8_t GetCompoundState(uint16_t id) const;
  // Items that open the clothes colour-change window: hands the window its
  // mode and flag (ItemTableLinks().SwitchItemChosen).
  bool CheckSwitchItem(uint16_t id) const;
  bool GetRobotOfItem(uint16_t robotId, uint16_t itemId) const;
  bool IsGemId22154(uint16_t id) const;
  bool GetCompanionItemKind(uint16_t id) const;
  int32_t GetDisplayValue(uint16_t id) const;

 private:
  // The record of a known id, or an empty view.
  tables::RecordView Known(uint16_t id) const;
  void BuildIndex(const tables::TableKeys& keys, tables::NoticeSink& notices);

  tables::TableFile file_;
  tables::IdIndex index_;
  std::array<uint16_t, 65536> looks_{};
  struct SkillPair {
    uint16_t SkillId = 0;
    uint16_t ItemId = 0;
  };
  std::array<SkillPair, kSkillPairs + 1> skillPairs_{};  // 1..100
};

extern TFItem* ItemTable;
// The size of "Data\Item.Dat" for the login request; 0 when it could not be
// measured.
extern int64_t ItemFileSize;

// Lucky bags: sub-kind 159 and the items 35033, 35058 and 35067; false
// without an item table.
bool IsLuckyBagItem(uint16_t id);

// The failure texts of the item table.
const tables::TableTexts& ItemTableTexts();
// "Item.Dat超過最大Item_To_Skill陣列大小: " in Big5.
std::string ItemSkillOverflowText();

// What the item rules read of the local player, and the colour-change window
// they prepare; both live above the tables.
struct TItemTableLinks {
  std::function<int32_t()> LocalJob;                     // neutral: 0
  std::function<int32_t()> LocalBodyType;                // neutral: -1 (no local player)
  std::function<uint8_t(uint16_t key)> LocalSkillGrade;  // neutral: 0
  // Dye mode 1..3; flag 0 chosen by sub-kind, 1 by item id.
  std::function<void(int32_t mode, uint8_t flag)> SwitchItemChosen;
};
TItemTableLinks& ItemTableLinks();

// ItemTable->PictureNumber; 0 without an item table.
uint16_t ItemPictureNumber(uint32_t recordIndex, uint8_t look);
// What an item's icon rectangle needs: the icon's picture number and the
// item's footprint in grid cells; false without an item of that id.
bool ItemIconFootprint(uint16_t itemId, uint16_t& pictureNumber, uint8_t& cellsWide,
                       uint8_t& cellsHigh);

// The wear a vehicle of this rank (item byte 45) bears before it counts as
// damaged, which is also the fuel it holds when full: ceil(rank^1.3) x 1,800.
// A byte's power stays below 1,345, so the product fits 32 bits.
uint32_t VehicleWearLimit(uint8_t rank);

namespace registration {
class StartupRegistry;
}
// Fills the item table's rows of the start-up and free order.
void RegisterStartup_itemTable(registration::StartupRegistry& tables);
