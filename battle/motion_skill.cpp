/*
 * Loads the skill motion table from one packed file and answers lookups by slot. Loading has two
 * stages that must run in order: LoadIndex keeps the file's bytes and its index, then LoadMotions
 * parses each indexed block and releases both. A lookup goes from motion id to slot through
 * FMotionOfId, then from slot to record through FMotions. Slot 0 is the all-zero record that
 * stands for "no motion", so an unknown id or slot still yields a readable record. The start-up
 * rows at the end create, fill and free the shared MotionSkill object.
 */
#include "battle/motion_skill.h"

#include <span>
#include <stdexcept>

#include "platform/byte_cursor.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/registration.h"
#include "platform/singletons.h"

Pv_TMotionSkill* MotionSkill = nullptr;
[[maybe_unused]] const bool kTrackedMotionSkill =
    platform::TrackSingleton("MotionSkill", MotionSkill);

// Slot 0 must exist from the start: Motion falls back to it and Count subtracts it. The 65536 map
// entries cover every 16-bit id, so id lookups need no bounds check.
Pv_TMotionSkill::Pv_TMotionSkill() : FMotions(1), FMotionOfId(65536, 0) {}

namespace {

// An entry block read field by field; a field past the block's end throws,
// which drops that entry alone.
struct MotionBlockShort {};
using MotionBlockReader = platform::ByteCursor<MotionBlockShort>;

// Slot i + 1 from its block; MotionBlockShort when the block ends early.
void ReadMotionBlock(MotionBlockReader& r, Pv_TMotionInfo_RunTime& m) {
  // The reads and skips follow the block's byte order, so moving, adding or resizing one shifts
  // every field after it. Fields are stored as they are read, which leaves m partly filled when
  // the block ends early.
  m.RecordId = r.U16();
  m.PoseSource = r.U8();
  m.ApproachSpeed = r.U8();
  m.ReturnSpeed = r.U8();
  m.ElementSize = r.I32();
  m.ApproachArc = r.F32();
  m.ReturnArc = r.F32();
  r.Skip(1);
  m.LinkedMotion = r.U16();
  m.LinkParam = r.I32();
  m.HitNumberKind = r.U8();
  m.HitCount = r.U8();
  r.Skip(5 * size_t(m.HitCount));
  m.StepCount = r.U8();
  r.Skip(14 * size_t(m.StepCount));
  m.PointCount = r.U8();
  r.Skip(64 * size_t(m.StepCount));
  m.LightCount = r.U8();
  // Light entries vary in length and must be walked one by one: an entry with 2 points takes 4 + 1
  // + 128 + 29 = 162 bytes.
  for (uint8_t i = 0; i < m.LightCount; ++i) {
    r.Skip(4);
    const uint8_t points = r.U8();
    r.Skip(64 * size_t(points) + 29);
  }
  r.Skip(size_t(m.LightCount) + 1);
  m.SoundCount = r.U8();
  r.Skip(7 * size_t(m.SoundCount));
  m.CameraMode = r.U8();
  m.CameraCount = r.U8();
  r.Skip(21 * size_t(m.CameraCount));
  m.ShadowMode = r.U8();
  m.TrackCount = r.U8();
  r.Skip(8 * size_t(m.TrackCount));
  m.AirCount = r.U8();
  r.Skip(2 * size_t(m.AirCount));
  m.EffectCount = r.U8();
  r.Skip(9 * size_t(m.EffectCount));
  r.Skip(72 + 24 + 6);  // weapon sounds, their triggers, reserved
  for (uint8_t& flag : m.WeaponAllowed)
    flag = r.U8();
  r.Skip(60 + 24 + 6);  // voices, their triggers, reserved
  m.StepRangeFrom = r.U8();
  m.StepRangeTo = r.U8();
  m.LightRangeFrom = r.U8();
  m.LightRangeTo = r.U8();
  m.FighterMark = r.U8();
  r.Skip(2 * size_t(m.LightCount));
}

}  // namespace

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
  // Cleared before any check, so a failed load leaves no index or bytes of an earlier file behind.
  FIndex.clear();
  FFile.clear();
  if (bytes.size() < 2) return false;
  const uint16_t count = platform::LoadLE16(bytes.data() + bytes.size() - 2);
  const size_t indexBytes = 10 * size_t(count);
  if (indexBytes > bytes.size() - 2) return false;
  // The index sits at the end of the file: with 1000 bytes and 3 entries it starts at 1000 - 2 -
  // 30 = 968. The size check above keeps p from landing before the buffer.
  const uint8_t* p = bytes.data() + bytes.size() - 2 - indexBytes;
  FIndex.resize(count);
  for (TMotionIndexEntry& e : FIndex) {
    e = {platform::LoadLE16(p), platform::LoadLE32(p + 2), platform::LoadLE32(p + 6)};
    p += 10;
  }
  // Moved only now, because p walks through bytes until the last entry is read.
  FFile = std::move(bytes);
  return true;
}

void Pv_TMotionSkill::LoadMotions() {
  // Rebuilds the table from the current index, so each call needs a LoadIndex before it; the index
  // is gone once this returns.
  FMotions.assign(FIndex.size() + 1, Pv_TMotionInfo_RunTime{});
  for (size_t i = 0; i < FIndex.size(); ++i) {
    const TMotionIndexEntry& e = FIndex[i];
    // Compares Size with what remains after Offset instead of adding the two, so huge values
    // cannot wrap around and pass.
    if (e.Offset > FFile.size() || e.Size > FFile.size() - e.Offset) continue;
    MotionBlockReader reader{std::span<const uint8_t>(FFile).subspan(e.Offset, e.Size)};
    try {
      ReadMotionBlock(reader, FMotions[i + 1]);
    } catch (const MotionBlockShort&) {
      continue;  // the slot keeps what was read; the id keeps its mapping
    }
    // Set only after a complete read. When two entries share an id, the later one wins.
    FMotionOfId[e.Id] = uint16_t(i + 1);
  }
  FIndex = {};
  FFile = {};
}

const Pv_TMotionInfo_RunTime& Pv_TMotionSkill::Motion(uint16_t slot) const {
  return slot < FMotions.size() ? FMotions[slot] : FMotions[0];
}

uint8_t Pv_TMotionSkill::WeaponFlag(uint16_t slot, uint8_t flag) const {
  // Keeps the index inside the six-byte array and hides byte 0, which is loaded but is no pose
  // flag.
  if (flag < 1 || flag > 5) return 0;
  return Motion(slot).WeaponAllowed[flag];
}

bool Pv_TMotionSkill::AddMotion(uint16_t id, const Pv_TMotionInfo_RunTime& motion) {
  // Slots are 16-bit: slot 65535 is the last one a motion id can name.
  if (FMotions.size() > 65535) return false;
  FMotions.push_back(motion);
  FMotionOfId[id] = uint16_t(FMotions.size() - 1);
  return true;
}

void RegisterStartup_motionSkill(registration::StartupRegistry& tables) {
  tables.RegisterCreate("Pv_TMotionSkill", [] {
    if (!MotionSkill) MotionSkill = new Pv_TMotionSkill();
    // If the index cannot be read, the object still exists with slot 0 alone, so lookups answer
    // "no motion". A missing file throws out of this row instead.
    if (MotionSkill->LoadIndex("Data\\SkillData.MBTM")) MotionSkill->LoadMotions();
  });
  tables.RegisterFree("Pv_TMotionSkill", [] {
    delete MotionSkill;
    MotionSkill = nullptr;
  });
}
