/*
 * Loads skill motions from a packed file into a table addressed by slot, with a second table
 * leading from motion id to slot. LoadIndex takes the index from the file's tail and keeps the
 * bytes; LoadMotions must follow, cutting out each block and parsing it through ReadMotionEntry.
 * The section readers share one cursor and consume the block strictly in sequence, so a field
 * added, dropped or moved shifts everything after it. Running past the block's end throws
 * MotionBlockShort, which ReadMotionEntry turns into false.
 */
#include "battle/rules/motion_skill.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "platform/byte_cursor.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/registration.h"
#include "platform/singletons.h"

Pv_TMotionSkill* MotionSkill = nullptr;
// The flag exists so that the tracking call runs during static initialization, while the pointer
// is still null.
[[maybe_unused]] const bool kTrackedMotionSkill =
    platform::TrackSingleton("MotionSkill", MotionSkill);

// Slot 0 exists from the start as the fallback motion, and 65536 zeroed places let any 16-bit id
// be looked up without a range check.
Pv_TMotionSkill::Pv_TMotionSkill() : FMotions(1), FMotionOfId(65536, 0) {}

namespace {

// An entry block read field by field; a field past the block's end throws,
// which drops that entry alone.
struct MotionBlockShort {};
using MotionBlockReader = platform::ByteCursor<MotionBlockShort>;

// X and Y are read in separate statements because the cursor moves with each read; a point takes 8
// bytes.
TMotionPoint ReadPoint(MotionBlockReader& r) {
  TMotionPoint p;
  p.X = r.I32();
  p.Y = r.I32();
  return p;
}

// The hit times and their marks.
void ReadHits(MotionBlockReader& r, Pv_TMotionInfo_RunTime& m) {
  m.HitCount = r.U8();
  const size_t hits = m.HitCount;
  // A hit takes 5 bytes, a 4-byte time and a 1-byte mark: 3 hits need 15 bytes and give lists of 4
  // elements.
  r.Need(hits, 5);
  m.HitTimes.assign(hits + 1, 0);
  m.HitMarks.assign(hits + 1, 0);
  for (size_t i = 1; i <= hits; ++i) {
    m.HitTimes[i] = r.I32();
    m.HitMarks[i] = r.U8();
  }
}

// The steps of the figure, with a point per step for each direction list.
void ReadSteps(MotionBlockReader& r, Pv_TMotionInfo_RunTime& m) {
  m.StepCount = r.U8();
  const size_t steps = m.StepCount;
  // 14 bytes a step: pose 1, frame 1, speed 8, duration 4.
  r.Need(steps, 14);
  m.StepPose.assign(steps + 1, 0);
  m.StepFrame.assign(steps + 1, 0);
  m.StepSpeed.assign(steps + 1, 0.0);
  m.StepDuration.assign(steps + 1, 0);
  for (size_t i = 1; i <= steps; ++i) {
    m.StepPose[i] = r.U8();
    m.StepFrame[i] = r.U8();
    m.StepSpeed[i] = r.F64();
    m.StepDuration[i] = r.I32();
  }
  m.PointCount = r.U8();
  // The block stores StepCount points for each of 8 directions, 8 bytes a point, hence 64 a step.
  // PointCount does not change how many are read.
  r.Need(steps, 64);
  // PointCount can only lengthen the lists. With 4 steps and PointCount 6 each list has 7
  // elements, and items 5 and 6 stay (0, 0); with PointCount 2 each has 5.
  const size_t points = std::max<size_t>(m.PointCount, steps);
  for (std::vector<TMotionPoint>& list : m.StepPoints) {
    list.assign(points + 1, TMotionPoint{});
    for (size_t i = 1; i <= steps; ++i)
      list[i] = ReadPoint(r);
  }
}

// The skill lights: picture, path per direction and timing, then the
// channel of each light and one more.
void ReadLights(MotionBlockReader& r, Pv_TMotionInfo_RunTime& m) {
  m.LightCount = r.U8();
  const size_t lights = m.LightCount;
  // 34 is the fixed part of a light: picture 4, point count 1, speed 8, frame time 4, four single
  // bytes, trigger 4, five single bytes and arc 4. The path points come on top and are checked
  // light by light.
  r.Need(lights, 34);
  m.LightPicture.assign(lights + 1, 0);
  for (auto& byDirection : m.LightPath)
    byDirection.assign(lights + 1, {});
  m.LightPointCount.assign(lights + 1, 0);
  m.LightSpeed.assign(lights + 1, 0.0);
  m.LightFrameTime.assign(lights + 1, 0);
  m.LightHoldFrame.assign(lights + 1, 0);
  m.LightFirstFrame.assign(lights + 1, 0);
  m.LightLastFrame.assign(lights + 1, 0);
  m.LightIntensity.assign(lights + 1, 0);
  m.LightTrigger.assign(lights + 1, 0);
  m.LightPlayMode.assign(lights + 1, 0);
  m.LightPathMode.assign(lights + 1, 0);
  m.LightLoops.assign(lights + 1, 0);
  m.LightArcSign.assign(lights + 1, 0);
  m.LightFacing.assign(lights + 1, 0);
  m.LightArc.assign(lights + 1, 0.0f);
  for (size_t i = 1; i <= lights; ++i) {
    m.LightPicture[i] = r.I32();
    const size_t q = m.LightPointCount[i] = r.U8();
    // The point count differs by light, so the room for its 8 directions of 8-byte points is
    // checked here, before the paths grow.
    r.Need(q, 64);
    for (auto& byDirection : m.LightPath) {
      std::vector<TMotionPoint>& path = byDirection[i];
      path.assign(q + 1, TMotionPoint{});
      for (size_t k = 1; k <= q; ++k)
        path[k] = ReadPoint(r);
    }
    m.LightSpeed[i] = r.F64();
    m.LightFrameTime[i] = r.I32();
    m.LightHoldFrame[i] = r.U8();
    m.LightFirstFrame[i] = r.U8();
    m.LightLastFrame[i] = r.U8();
    m.LightIntensity[i] = r.U8();
    m.LightTrigger[i] = r.I32();
    m.LightPlayMode[i] = r.U8();
    m.LightPathMode[i] = r.U8();
    m.LightLoops[i] = r.U8();
    m.LightArcSign[i] = r.U8();
    m.LightFacing[i] = r.U8();
    m.LightArc[i] = r.F32();
  }
  // One item more than there are lights, plus the empty element 0: 3 lights give 5 elements, of
  // which 1..4 are read.
  m.LightChannels.assign(lights + 2, 0);
  for (size_t i = 1; i <= lights + 1; ++i)
    m.LightChannels[i] = r.U8();
}

// The sounds and when each plays.
void ReadSounds(MotionBlockReader& r, Pv_TMotionInfo_RunTime& m) {
  m.SoundCount = r.U8();
  // 7 bytes a sound: code 2, trigger 4, spare 1.
  r.Need(m.SoundCount, 7);
  m.Sounds.assign(size_t(m.SoundCount) + 1, TMotionSound{});
  for (size_t i = 1; i <= m.SoundCount; ++i) {
    m.Sounds[i].SoundCode = r.U16();
    m.Sounds[i].SoundTrigger = r.I32();
    m.Sounds[i].Spare = r.U8();
  }
}

// The camera mode and its way points.
void ReadCamera(MotionBlockReader& r, Pv_TMotionInfo_RunTime& m) {
  m.CameraMode = r.U8();
  m.CameraCount = r.U8();
  const size_t ways = m.CameraCount;
  // 21 bytes a way point: position 8, speed 8, wait 4, flag 1.
  r.Need(ways, 21);
  m.CameraPoints.assign(ways + 1, TMotionPoint{});
  m.CameraSpeeds.assign(ways + 1, 0.0);
  m.CameraWaits.assign(ways + 1, 0);
  m.CameraFlags.assign(ways + 1, 0);
  for (size_t i = 1; i <= ways; ++i) {
    m.CameraPoints[i] = ReadPoint(r);
    m.CameraSpeeds[i] = r.F64();
    m.CameraWaits[i] = r.I32();
    m.CameraFlags[i] = r.U8();
  }
}

// The shadow mode, the track, the airborne frames and the effects.
void ReadTracks(MotionBlockReader& r, Pv_TMotionInfo_RunTime& m) {
  m.ShadowMode = r.U8();
  m.TrackCount = r.U8();
  // Three counted lists follow one another, each count standing directly before its own items: 8
  // bytes a track point, 2 an airborne range, 9 an effect.
  r.Need(m.TrackCount, 8);
  m.TrackPoints.assign(size_t(m.TrackCount) + 1, TMotionPoint{});
  for (size_t i = 1; i <= m.TrackCount; ++i)
    m.TrackPoints[i] = ReadPoint(r);
  m.AirCount = r.U8();
  r.Need(m.AirCount, 2);
  m.AirFrom.assign(size_t(m.AirCount) + 1, 0);
  m.AirTo.assign(size_t(m.AirCount) + 1, 0);
  for (size_t i = 1; i <= m.AirCount; ++i) {
    m.AirFrom[i] = r.U8();
    m.AirTo[i] = r.U8();
  }
  m.EffectCount = r.U8();
  r.Need(m.EffectCount, 9);
  m.EffectKinds.assign(size_t(m.EffectCount) + 1, 0);
  m.EffectStarts.assign(size_t(m.EffectCount) + 1, 0);
  m.EffectEnds.assign(size_t(m.EffectCount) + 1, 0);
  for (size_t i = 1; i <= m.EffectCount; ++i) {
    m.EffectKinds[i] = r.U8();
    m.EffectStarts[i] = r.I32();
    m.EffectEnds[i] = r.I32();
  }
}

// The fixed tables of weapon sounds and voices.
void ReadSoundTables(MotionBlockReader& r, Pv_TMotionInfo_RunTime& m) {
  // These tables have no counts in the block; their size comes from the arrays in the record, 198
  // bytes in total. Resizing one of those arrays therefore changes the file layout that is
  // expected.
  for (auto& row : m.WeaponSounds)
    for (uint16_t& code : row)
      code = r.U16();
  for (int32_t& trigger : m.WeaponSoundTriggers)
    trigger = r.I32();
  r.CopyTo(m.WeaponReserved.data(), m.WeaponReserved.size());
  r.CopyTo(m.WeaponAllowed.data(), m.WeaponAllowed.size());
  for (auto& row : m.VoiceCodes)
    for (uint16_t& code : row)
      code = r.U16();
  for (int32_t& trigger : m.VoiceTriggers)
    trigger = r.I32();
  r.CopyTo(m.VoiceReserved.data(), m.VoiceReserved.size());
}

// The frame ranges, the fighter mark and the scale of each light.
void ReadRanges(MotionBlockReader& r, Pv_TMotionInfo_RunTime& m) {
  m.StepRangeFrom = r.U8();
  m.StepRangeTo = r.U8();
  m.LightRangeFrom = r.U8();
  m.LightRangeTo = r.U8();
  m.FighterMark = r.U8();
  // The scales have no count of their own and rely on LightCount, so ReadLights must have run
  // before.
  const size_t lights = m.LightCount;
  r.Need(lights, 2);
  m.LightScale.assign(lights + 1, 0);
  for (size_t i = 1; i <= lights; ++i)
    m.LightScale[i] = r.U16();
}

// Every list holds its items at 1..n; a count is checked against the bytes
// left before its lists grow, so a lying count allocates nothing.
void ReadMotionBlock(MotionBlockReader& r, Pv_TMotionInfo_RunTime& m) {
  // The fixed head takes 25 bytes. Nothing in the block marks where a section begins, so the calls
  // below must keep this order.
  m.RecordId = r.U16();
  m.PoseSource = r.U8();
  m.ApproachSpeed = r.U8();
  m.ReturnSpeed = r.U8();
  m.ElementSize = r.I32();
  m.ApproachArc = r.F32();
  m.ReturnArc = r.F32();
  m.Reserved = r.U8();
  m.LinkedMotion = r.U16();
  m.LinkParam = r.I32();
  m.HitNumberKind = r.U8();
  ReadHits(r, m);
  ReadSteps(r, m);
  ReadLights(r, m);
  ReadSounds(r, m);
  ReadCamera(r, m);
  ReadTracks(r, m);
  ReadSoundTables(r, m);
  ReadRanges(r, m);
}

}  // namespace

bool HoldsLight(const Pv_TMotionInfo_RunTime& m, int32_t k) {
  if (k < 1 || k > m.LightCount) return false;
  // LightCount is stored before the lists are sized, so a block that ends there leaves, say, a
  // count of 3 with empty lists. Element 0 is a filler, which is why item k needs a size above k.
  const auto i = size_t(k);
  const auto holds = [i](const auto& list) { return list.size() > i; };
  return holds(m.LightPicture) && holds(m.LightPointCount) && holds(m.LightSpeed) &&
         holds(m.LightFrameTime) && holds(m.LightHoldFrame) && holds(m.LightFirstFrame) &&
         holds(m.LightLastFrame) && holds(m.LightIntensity) && holds(m.LightTrigger) &&
         holds(m.LightPlayMode) && holds(m.LightPathMode) && holds(m.LightLoops) &&
         holds(m.LightArcSign) && holds(m.LightFacing) && holds(m.LightArc);
}

bool ReadMotionEntry(const uint8_t* block, size_t size, Pv_TMotionInfo_RunTime& motion) {
  // The motion is filled in place and not reset first, so the caller passes a fresh record. Only
  // the short-block exception is caught; others pass through.
  MotionBlockReader reader{std::span<const uint8_t>(block, size)};
  try {
    ReadMotionBlock(reader, motion);
  } catch (const MotionBlockShort&) {
    return false;
  }
  return true;
}

bool Pv_TMotionSkill::LoadIndex(std::string_view fileName) {
  if (!platform::FileExists(fileName)) {
    platform::ShowMessage("SkillData.MBTM missing");
    // "Skill.dat 版本不符, 請立刻更新" in Big5.
    throw std::runtime_error(
        "Skill.dat \xAA\xA9\xA5\xBB\xA4\xA3\xB2\xC5, \xBD\xD0\xA5\xDF\xA8\xE8\xA7\xF3\xB7"
        "\x73");
  }
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(fileName, bytes)) return false;
  return LoadIndexFromBytes(std::move(bytes));
}

bool Pv_TMotionSkill::LoadIndexFromBytes(std::vector<uint8_t> bytes) {
  // Both are emptied first, so a failed load leaves no old index for LoadMotions to work on.
  FIndex.clear();
  FFile.clear();
  if (bytes.size() < 2) return false;
  const uint16_t count = platform::LoadLE16(bytes.data() + bytes.size() - 2);
  const size_t indexBytes = 10 * size_t(count);
  if (indexBytes > bytes.size() - 2) return false;
  // The index ends right before the 2-byte count. With 1000 bytes and 3 entries it starts at 1000
  // - 2 - 30 = 968.
  const uint8_t* p = bytes.data() + bytes.size() - 2 - indexBytes;
  FIndex.resize(count);
  for (TMotionIndexEntry& e : FIndex) {
    e = {platform::LoadLE16(p), platform::LoadLE32(p + 2), platform::LoadLE32(p + 6)};
    p += 10;
  }
  // Moved only now because p pointed into these bytes during the loop.
  FFile = std::move(bytes);
  return true;
}

void Pv_TMotionSkill::LoadMotions() {
  // The table is rebuilt from the index, which is emptied at the end; a second call without
  // loading an index again would leave slot 0 alone.
  FMotions.assign(FIndex.size() + 1, Pv_TMotionInfo_RunTime{});
  for (size_t i = 0; i < FIndex.size(); ++i) {
    const TMotionIndexEntry& e = FIndex[i];
    // Subtracting instead of adding Offset and Size keeps the 32-bit sum from wrapping. In a file
    // of 1000 bytes, offset 900 with size 100 passes and size 101 is skipped.
    if (e.Offset > FFile.size() || e.Size > FFile.size() - e.Offset) continue;
    // A short block: the slot keeps what was read, the id its mapping.
    if (!ReadMotionEntry(FFile.data() + e.Offset, e.Size, FMotions[i + 1])) continue;
    // Reached only after a full parse. A skipped entry still uses up its slot, so the slots follow
    // the index order; of two good entries with one id, the later wins.
    FMotionOfId[e.Id] = uint16_t(i + 1);
  }
  FIndex = {};
  FFile = {};
}

const Pv_TMotionInfo_RunTime& Pv_TMotionSkill::Motion(uint16_t slot) const {
  // The reference points into the table, so it must not be kept across AddMotion or LoadMotions,
  // which can move the elements.
  return slot < FMotions.size() ? FMotions[slot] : FMotions[0];
}

uint8_t Pv_TMotionSkill::WeaponFlag(uint16_t slot, uint8_t flag) const {
  // WeaponAllowed has six bytes, so this range also keeps the access inside the array.
  if (flag < 1 || flag > 5) return 0;
  return Motion(slot).WeaponAllowed[flag];
}

bool Pv_TMotionSkill::AddMotion(uint16_t id, const Pv_TMotionInfo_RunTime& motion) {
  // Slots are 16-bit: slot 65535 is the last one a motion id can name.
  if (FMotions.size() > 65535) return false;
  FMotions.push_back(motion);
  // The new motion is the last element: the first one added to an empty table gets slot 1.
  FMotionOfId[id] = uint16_t(FMotions.size() - 1);
  return true;
}

void RegisterStartup_motionSkill(registration::StartupRegistry& tables) {
  tables.RegisterCreate("Pv_TMotionSkill", [] {
    // An existing object is reused. If the index cannot be read, the object stays with slot 0 and
    // lookups give the empty motion.
    if (!MotionSkill) MotionSkill = new Pv_TMotionSkill();
    if (MotionSkill->LoadIndex("Data\\SkillData.MBTM")) MotionSkill->LoadMotions();
  });
  tables.RegisterFree("Pv_TMotionSkill", [] {
    delete MotionSkill;
    // Cleared so that a later create step builds a new object instead of using the deleted one.
    MotionSkill = nullptr;
  });
}
