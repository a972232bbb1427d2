#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// A point of a motion's paths, in screen pixels.
struct TMotionPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TMotionPoint&) const = default;
};

// One effect or voice slot of a motion's sound player.
struct TMotionSound {
  uint16_t SoundCode = 0;  // first decimal digit: kind; mod 10,000: the number
  int32_t SoundTrigger = 0;
  uint8_t Spare = 0;
};

// One skill motion as every presentation object reads it. Each list holds
// its items at 1..n and keeps element 0 empty (a list of n items has n + 1
// elements), so the consumers index it with the item number. Slot 0 of the
// table is this record all zero with every list empty.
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
  uint8_t Reserved = 0;
  uint16_t LinkedMotion = 0;
  int32_t LinkParam = 0;
  uint8_t HitNumberKind = 0;
  uint8_t HitCount = 0;
  std::vector<int32_t> HitTimes;
  std::vector<uint8_t> HitMarks;
  std::vector<uint8_t> StepPose;
  std::vector<uint8_t> StepFrame;
  // Per direction 0..7, max(PointCount, StepCount) points; the points past
  // StepCount are (0, 0).
  std::array<std::vector<TMotionPoint>, 8> StepPoints;
  std::vector<double> StepSpeed;  // px/ms
  std::vector<int32_t> StepDuration;
  uint8_t PointCount = 0;
  uint8_t StepCount = 0;
  uint8_t LightCount = 0;
  // Light steps, LightCount items each.
  std::vector<int32_t> LightPicture;
  // [direction 0..7][light step][point 1..LightPointCount of that step].
  std::array<std::vector<std::vector<TMotionPoint>>, 8> LightPath;
  std::vector<uint8_t> LightPointCount;
  std::vector<double> LightSpeed;  // px/ms
  std::vector<int32_t> LightFrameTime;
  std::vector<uint8_t> LightHoldFrame;
  std::vector<uint8_t> LightFirstFrame;
  std::vector<uint8_t> LightLastFrame;
  std::vector<uint8_t> LightIntensity;
  std::vector<int32_t> LightTrigger;
  std::vector<uint8_t> LightPlayMode;
  std::vector<uint8_t> LightPathMode;
  std::vector<uint8_t> LightLoops;
  std::vector<uint8_t> LightArcSign;
  std::vector<uint8_t> LightFacing;
  std::vector<float> LightArc;
  // Drawing order, items 1..LightCount + 1 (the list has LightCount + 2).
  std::vector<uint8_t> LightChannels;
  std::vector<TMotionSound> Sounds;
  uint8_t SoundCount = 0;
  uint8_t CameraMode = 0;
  std::vector<TMotionPoint> CameraPoints;
  std::vector<double> CameraSpeeds;  // px/ms
  std::vector<int32_t> CameraWaits;
  std::vector<uint8_t> CameraFlags;
  uint8_t CameraCount = 0;
  uint8_t ShadowMode = 0;
  std::vector<TMotionPoint> TrackPoints;
  std::vector<uint8_t> AirFrom;
  std::vector<uint8_t> AirTo;
  uint8_t AirCount = 0;
  uint8_t TrackCount = 0;
  std::vector<uint8_t> EffectKinds;
  std::vector<int32_t> EffectStarts;
  std::vector<int32_t> EffectEnds;
  uint8_t EffectCount = 0;
  // [weapon class 0..5][sound slot 0..5].
  std::array<std::array<uint16_t, 6>, 6> WeaponSounds{};
  std::array<int32_t, 6> WeaponSoundTriggers{};
  std::array<uint8_t, 6> WeaponReserved{};
  // Byte c (1..5) = 1: the motion has a pose for weapon class c; byte 0 is
  // not read.
  std::array<uint8_t, 6> WeaponAllowed{};
  // [voice class 0..4][slot 0..5].
  std::array<std::array<uint16_t, 6>, 5> VoiceCodes{};
  std::array<int32_t, 6> VoiceTriggers{};
  std::array<uint8_t, 6> VoiceReserved{};
  uint8_t StepRangeFrom = 0;
  uint8_t StepRangeTo = 0;
  uint8_t LightRangeFrom = 0;
  uint8_t LightRangeTo = 0;
  uint8_t FighterMark = 0;
  std::vector<uint16_t> LightScale;
};

// The skill motion table of "Data\SkillData.MBTM": motions by slot, and the
// slot of every motion id. Slot 0 always exists, even when the index could
// not be read.
class Pv_TMotionSkill {
 public:
  Pv_TMotionSkill();

  // Reads the file's index (the entry count in its last two bytes, the
  // 10-byte entries before them). A missing file shows "SkillData.MBTM
  // missing" and throws; an unreadable index, or one that announces more
  // entries than the file holds, answers false.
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

// One entry block parsed into a motion; false when the block ends before its
// fields do (the motion then keeps what was read). Bytes past the fields are
// ignored.
bool ReadMotionEntry(const uint8_t* block, size_t size, Pv_TMotionInfo_RunTime& motion);

// Whether the motion holds light k (1..LightCount) in every one of its light
// lists; a motion read short may not.
bool HoldsLight(const Pv_TMotionInfo_RunTime& m, int32_t k);

extern Pv_TMotionSkill* MotionSkill;

namespace registration {
class StartupRegistry;
}
// Fills the start-up and tear-down rows of the singleton.
void RegisterStartup_motionSkill(registration::StartupRegistry& tables);
