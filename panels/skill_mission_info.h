#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "features/events/mission_detail.h"

namespace registration {
class WindowRegistry;
}  // namespace registration

// Where a skill of the skill trees comes from and how far the player has
// got with it: its name, his grade of the maximum, the skill EXP the next
// grade needs, and the quest that gives it or the NPC that teaches it. The
// quest detail window's Guide and Teleport lead there.
class THv_SkillMissionInfo : public THv_MissonSubInfo {
 public:
  static constexpr int32_t kButtonsTop = 236;

  THv_SkillMissionInfo();
  ~THv_SkillMissionInfo() override;

  uint16_t NpcId = 0;       // the teaching NPC; 0 for a quest's skill
  uint16_t SkillIndex = 0;  // record index in the skill table
  uint8_t NoTeleport = 0;

  void ShowForNpc(uint16_t Npc);
  void Paint() override;
  // The page's lines as drawn, top to bottom.
  std::vector<std::string> SkillLines() const;
  void DrawSkillInfo();
  void GuideClick() override;
  void TeleportClick() override;

 protected:
  bool DrawsQuestDetails() const override { return false; }
};

extern THv_SkillMissionInfo* Hv_SkillMissionInfo;

// The skill trees' click on a skill whose record says where it comes from:
// an NPC (source above 100000) or a quest (1..100000), with the guide target
// both windows take.
void ShowSkillSource(uint32_t SkillIndex, uint16_t GuideTarget, bool NoTeleport);

void RegisterSkillMissionInfoWindow(registration::WindowRegistry& Factories);
