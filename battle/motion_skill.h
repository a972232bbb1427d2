#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// One skill motion. The reader walks every field of an entry; what is kept so
// far are the fixed fields and the counts (the step, light, sound, camera and
// effect lists are read past until the skill player lands). Slot 0 of the
// table is this record all zero.
struct Pv_TMotionInfo_RunTime {
  uint16_t RecordId = 0;
  uint8_t PoseSource = 0;
  uint8_t ApproachSpeed = 0;
  uint8_t ReturnSpeed = 0;
  // Read by the scene elements' hit reaction as the motion's duration in
  // milliseconds; negative: none.
  int32_t ElementSize = 0;
  float ApproachArc = 0;
  float ReturnArc = 0;
  uint16_t LinkedMotion = 0;
  int32_t LinkParam = 0;
  uint8_t HitNumberKind = 0;
  uint8_t HitCount = 0;
  uint8_t StepCount = 0;
  uint8_t PointCount = 0;
  uint8_t LightCount = 0;
  uint8_t SoundCount = 0;
  uint8_t CameraMode = 0;
  uint8_t CameraCount = 0;
  uint8_t ShadowMode = 0;
  uint8_t TrackCount = 0;
  uint8_t AirCount = 0;
  uint8_t EffectCount = 0;
  // Byte c (1..5) = 1: the motion has a pose for weapon class c; byte 0 is
  // not read.
  std::array<uint8_t, 6> WeaponAllowed{};
  uint8_t StepRangeFrom = 0;
  uint8_t StepRangeTo = 0;
  uint8_t LightRangeFrom = 0;
  uint8_t LightRangeTo = 0;
  uint8_t FighterMark = 0;
};

// The skill motion table of "Data\SkillData.MBTM": motions by slot, and the
// slot of every motion id.
class Pv_TMotionSkill {
 public:
  Pv_TMotionSkill();

  // Reads the file's index (the entry count in its last two bytes, the
  // 10-byte entries before them). A missing file shows "SkillData.MBTM
  // missing" and throws; an unreadable or short index answers false.
  bool LoadIndex(std::string_view fileName);
  // The same over the file's bytes (kept for LoadMotions).
  bool LoadIndexFromBytes(std::vector<uint8_t> bytes);
  // Parses every indexed entry into slot i + 1; a damaged entry (short, or
  // lying outside the file) is dropped alone and its id keeps its earlier
  // slot. Frees what only loading needed.
  void LoadMotions();

  // The slot of a motion id; 0 when the id has no motion.
  uint16_t MotionOfSkill(uint16_t id) const { return FMotionOfId[id]; }
  // The number of motions (slots 1..Count).
  uint16_t Count() const { return uint16_t(FMotions.size() - 1); }
  // The motion of a slot; slot 0 (all zero) beyond the table.
  const Pv_TMotionInfo_RunTime& Motion(uint16_t slot) const;
  // Pose flag 1..5 of a slot; 0 for other flags and slots beyond the table.
  uint8_t WeaponFlag(uint16_t slot, uint8_t flag) const;

  // Appends a motion and maps the id to it (a later motion of the same id
  // wins); false, with nothing added, when the 16-bit slots are used up.
  bool AddMotion(uint16_t id, const Pv_TMotionInfo_RunTime& motion);

 private:
  struct TMotionIndexEntry {
    uint16_t Id;
    uint32_t Offset;
    uint32_t Size;
  };
  std::vector<Pv_TMotionInfo_RunTime> FMotions;
  std::vector<uint16_t> FMotionOfId;
  // Only while loading.
  std::vector<TMotionIndexEntry> FIndex;
  std::vector<uint8_t> FFile;
};

extern Pv_TMotionSkill* MotionSkill;

namespace registration {
class StartupRegistry;
}
// Fills the start-up and tear-down rows of the singleton.
void RegisterStartup_motionSkill(registration::StartupRegistry& tables);
