#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/table_file.h"

// The NPC table: every non-player figure (map NPCs, monsters, partners and
// pets, mercenaries, companions), read from "Data\Npc.Dat" and looked up by
// NPC id and, for the key field, by key.
class TFNpc {
 public:
  static constexpr uint16_t kRecordSize = 179;
  static constexpr uint16_t kKeyBound = 5000;
  using TNpcRecord = std::array<uint8_t, kRecordSize>;

  TFNpc();

  // "Data\Npc.Dat" with the keys of the settings; failures go to the
  // table notices.
  void LoadFromFile();
  void LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                    std::string_view gameName = {});
  // The same over a file's bytes already in memory.
  void LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                     tables::NoticeSink& notices);

  uint16_t RecordCount() const { return file_.RecordCount(); }
  // Record 0..capacity as held (an empty view above the capacity).
  tables::RecordView Record(uint32_t number) const { return file_.Record(number); }
  // The record of an id; an empty view when the id is unknown.
  tables::RecordView RecordOf(uint32_t id) const;

  // 0 for unknown ids and ids above 65,535.
  uint16_t IndexOf(uint32_t id) const { return ids_.Get(id); }
  // The record number of a key 1..5,000; 0 otherwise.
  uint16_t IndexOfKey(uint32_t key) const { return keys_.Get(key); }
  // Record 0 (the header) for an unknown id.
  void GetRecord(uint32_t id, TNpcRecord& out) const;
  std::string GetName(uint16_t id) const;

  uint8_t GetKind(uint16_t id) const;
  uint8_t GetVoiceNumber(uint16_t id) const;
  uint8_t GetByte37(uint16_t id) const;
  uint8_t GetByte56(uint16_t id) const;
  uint8_t GetByte57(uint16_t id) const;
  uint8_t GetByte80(uint16_t id) const;
  uint8_t GetByte105(uint16_t id) const;
  uint8_t GetByte109(uint16_t id) const;  // 1 for an unknown id
  uint16_t GetMercenaryFlag(uint16_t id) const;
  uint8_t GetDword132(uint32_t id) const;  // 0 when it does not fit a byte
  uint8_t GetDword136(uint16_t id) const;  // 0 when it does not fit a byte
  bool GetByte34(uint16_t id) const;
  bool HasByte89(uint16_t id) const;
  bool IsFlag149(uint16_t id) const;
  bool IsPartner(uint32_t id) const;
  bool IsKind9(uint16_t id) const;
  bool IsKind11(uint16_t id) const;
  bool IsKind23(uint32_t id) const;
  bool IsKind6Or9To10(uint16_t id) const;
  bool IsKind11OrClass2000(uint16_t id) const;
  bool IsClass9500(uint16_t id) const;
  // Slot 1..6 of the first innate skill equal to skillId; 0 when absent or
  // when skillId is not above 10,000.
  uint8_t IndexOfSkill(uint16_t id, uint16_t skillId) const;
  static int32_t GetListEntry(int32_t) { return 0; }

  bool IsNpcSet14108(uint16_t id) const;
  bool IsNpcSet17252(uint16_t id) const;
  bool IsNpc14272Or14276(uint16_t id) const;
  bool IsSpecialNpc(uint16_t id) const;
  bool IsUntrainable(uint16_t id) const;
  // The pets that may take extra training, when the table holds them.
  bool IsExTrainPet(uint32_t id) const;

  // The companions' fixed names; exact comparison.
  static uint16_t CompanionIdOfName(std::string_view text);
  static std::string CompanionNameOfId(uint32_t id);

 private:
  void Finish(tables::ReadStatus status, const tables::TableKeys& keys,
              tables::NoticeSink& notices);
  void Correct(uint16_t number);
  void BuildIndexes(tables::NoticeSink& notices);

  tables::TableFile file_;
  tables::IdIndex ids_;
  tables::IdIndex keys_{kKeyBound};
};

extern TFNpc* NpcTable;

// The innate skill of slot 1..6 of an NPC of the table; 0 without the table,
// for an unknown id and for another slot.
uint16_t InnateSkillOfNpc(uint32_t Id, int32_t Slot);

namespace registration {
class StartupRegistry;
}
// Fills the start-up and tear-down rows of the singleton.
void RegisterStartup_npcTable(registration::StartupRegistry& tables);
