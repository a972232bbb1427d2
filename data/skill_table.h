#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/table_file.h"

// The skill table: every skill's name, costs, kinds, grade limits and EXP,
// prerequisites and where it is learnt, read from "Data\Skill.Dat" and looked
// up by skill id and by skill key; beside it the per-skill sound corrections
// of "Data\FixSkillSound.txt".
class TFSkill {
 public:
  static constexpr uint16_t kRecordSize = 148;
  static constexpr uint16_t kKeyBound = 500;
  using TSkillRecord = std::array<uint8_t, kRecordSize>;

  struct TSkillSound {
    uint16_t SoundNumber = 0;  // taken from the sound file's name
    int32_t Value = 0;
    uint8_t Flag = 0;
  };

  TFSkill();

  // "Data\Skill.Dat" with the keys of the settings, then the sound list;
  // failures go to the table notices.
  void LoadFromFile();
  void LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                    std::string_view gameName = {});
  // Loads the records and indexes from a file's bytes; answers whether the
  // load got as far as the sound list (no duplicate id or key), which it
  // leaves alone.
  bool LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                     tables::NoticeSink& notices);

  // Reads "Data\FixSkillSound.txt" into the sound list (silently nothing
  // when it is missing); a line counts only when its "Sound\<name>.WAV"
  // exists.
  void LoadSkillSounds();
  // The same over the text of the file, with the test for a sound file.
  void LoadSkillSounds(std::string_view text,
                       const std::function<bool(std::string_view name)>& soundExists);

  // The number of skill records and the records themselves (0..capacity).
  uint16_t RecordCount() const { return file_.RecordCount(); }
  tables::RecordView Record(uint32_t number) const { return file_.Record(number); }
  // The record of an id; an empty view when the id is unknown.
  tables::RecordView RecordOf(uint16_t id) const;

  uint16_t IndexOf(uint16_t id) const { return ids_.Get(id); }
  // Record 0 (the cleared header) for an unknown id.
  void GetRecord(uint16_t id, TSkillRecord& out) const;
  std::string GetName(uint16_t id) const;
  // maxSp × byte 117 div 100 when both are set, else word 24; 65535 for an
  // unknown id. ERangeError when the share does not fit 16 bits.
  uint16_t GetSpCost(uint16_t id, uint16_t maxSp) const;
  uint8_t GetTargetKind(uint16_t id) const;
  uint8_t GetByte21(uint16_t id) const;
  uint16_t GetKey(uint16_t id) const;
  // The skill id holding a key; 0 for key 0 and keys above 500.
  uint16_t IdOfKey(uint32_t key) const { return keyIds_.Get(key); }
  uint8_t GetTargetSide(uint16_t id) const;
  bool IsTargetSide3(uint16_t id) const;
  uint8_t GetByte104(uint16_t id) const;
  uint16_t GetMotionId(uint16_t id) const;
  uint16_t GetWord56(uint16_t id) const;
  bool GetWord122(uint16_t id) const;

  // EXP per grade × grade, its sums over grades 1..n, and the Fibonacci
  // weighted sums; 0 for an unknown id. EIntOverflow past 32 bits.
  int32_t GetGradeExp(uint16_t id, uint8_t grade) const;
  int32_t GetTotalGradeExp(uint16_t id, uint8_t n) const;
  int32_t GetTotalFibExp(uint16_t id, uint8_t n) const;
  // The total EXP needed for grade g by the skill's growth kind.
  int32_t GradeThreshold(uint16_t id, uint8_t grade) const;
  // The grade an EXP amount reaches: the first grade g whose threshold is
  // above exp gives g - 1; the maximum grade when exp reaches them all. 0
  // for an unknown id, an unknown growth kind or a maximum grade of 0.
  uint8_t GradeOfExp(uint16_t id, int32_t exp) const;

  uint16_t SoundSlotOf(uint16_t id) const { return soundSlots_[id]; }
  // Entries 1..n of the sound list (entry 0 unused).
  const std::vector<TSkillSound>& Sounds() const { return sounds_; }

  bool HasElementAndKey(uint16_t id) const;
  bool IsKey31To34(uint16_t id) const;
  bool IsByte114Kind(uint16_t id) const;
  bool IsPassive(uint16_t id) const;
  bool IsByte52Skill(uint16_t id) const;
  bool IsSkill60001(uint16_t id) const;
  bool GetBusyKind(uint16_t id) const;
  bool IsSkill12512Set(uint16_t id) const;
  static bool IsSkill14076Set(uint16_t id);
  static bool IsSkill21088Set(uint16_t id);
  // The prerequisite as shown to a character of the given type (attribute
  // 24): 13708 becomes 12710 for type 2.
  static uint16_t MapStatus13708(int32_t type, uint16_t id);

 private:
  bool Finish(tables::ReadStatus status, const tables::TableKeys& keys,
              tables::NoticeSink& notices);
  void Correct(uint16_t number);
  bool BuildIndexes(tables::NoticeSink& notices);

  tables::TableFile file_;
  tables::IdIndex ids_;
  tables::IdIndex keyIds_{kKeyBound};
  std::vector<uint16_t> soundSlots_;  // by skill id
  std::vector<TSkillSound> sounds_;
};

extern TFSkill* SkillTable;

namespace registration {
class StartupRegistry;
}
// Fills the start-up and tear-down rows of the singleton.
void RegisterStartup_skillTable(registration::StartupRegistry& tables);
