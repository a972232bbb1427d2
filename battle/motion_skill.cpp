#include "battle/motion_skill.h"

#include "platform/registration.h"
#include "platform/singletons.h"

Pv_TMotionSkill* MotionSkill = nullptr;
[[maybe_unused]] const bool kTrackedMotionSkill =
    platform::TrackSingleton("MotionSkill", MotionSkill);

Pv_TMotionSkill::Pv_TMotionSkill() : FMotions(1), FMotionOfId(65536, 0) {}

const Pv_TMotionInfo_RunTime& Pv_TMotionSkill::Motion(uint16_t slot) const {
  return slot < FMotions.size() ? FMotions[slot] : FMotions[0];
}

uint8_t Pv_TMotionSkill::WeaponFlag(uint16_t slot, uint8_t flag) const {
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
  });
  tables.RegisterFree("Pv_TMotionSkill", [] {
    delete MotionSkill;
    MotionSkill = nullptr;
  });
}
