#pragma once
#include <array>
#include <cstdint>
#include <vector>

// One skill motion: what the rules and the scene elements read of it so far.
// Slot 0 of the table is this record all zero.
struct Pv_TMotionInfo_RunTime {
  // Read by the scene elements' hit reaction as the motion's duration in
  // milliseconds; negative: none.
  int32_t ElementSize = 0;
  // Byte c (1..5) = 1: the motion has a pose for weapon class c; byte 0 is
  // not read.
  std::array<uint8_t, 6> WeaponAllowed{};
};

// The skill motion table: motions by slot, and the slot of every motion id.
// Nothing reads the motion file yet: the table starts with slot 0 only, and
// motions join through AddMotion.
class Pv_TMotionSkill {
 public:
  Pv_TMotionSkill();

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
  std::vector<Pv_TMotionInfo_RunTime> FMotions;
  std::vector<uint16_t> FMotionOfId;
};

extern Pv_TMotionSkill* MotionSkill;

namespace registration {
class StartupRegistry;
}
// Fills the start-up and tear-down rows of the singleton.
void RegisterStartup_motionSkill(registration::StartupRegistry& tables);
