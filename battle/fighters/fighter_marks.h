#pragma once
#include <array>
#include <cstdint>
#include <vector>

// A fighter's lasting statuses and the skill marks they show, its aura and
// the marked cells (fighter_marks.cpp, fight_results.cpp,
// lasting_effects.cpp).
struct TFighterMarks {
  struct TPrimaryStatus {
    uint8_t Class = 0;
    uint16_t SkillId = 0;
    uint8_t Animated = 0;
  };
  std::array<TPrimaryStatus, 7> FStatus{};  // 1..6
  uint8_t FRedirect = 0;
  struct TSecondaryStatus {
    std::array<int32_t, 10> Value{};
    std::array<uint8_t, 10> Class{};
    std::array<uint16_t, 10> SkillId{};
    std::array<uint8_t, 10> Fourth{};
    std::array<uint8_t, 10> Level{};
  };
  TSecondaryStatus FStatus2;  // 1..9
  struct TShownEffects {
    std::array<uint16_t, 6> Ids{};  // 1..5
    std::array<uint16_t, 2> Marked{};
    uint8_t Count = 0;
  };
  TShownEffects FShownEffects;
  // The skill whose aura the fighter shows, and the aura's code.
  uint16_t FAuraSkill = 0;
  uint8_t FAuraCode = 0;
  // 255 asks for the status icons to be drawn anew.
  uint8_t FStatusIconsShown = 0;
  struct TCellMark {
    uint8_t X = 0;
    uint8_t Y = 0;
    uint16_t Skill = 0;
  };
  std::vector<TCellMark> FCellMarks;
  // The look effect of a mark's skill (the skill record's tint byte) that
  // the figure drawing applies, and the skill that set it.
  uint8_t FLookEffect = 0;
  uint16_t FLookEffectSkill = 0;
};
