#pragma once
// The guild duty window: the local player's eight guild duty skills, each
// with its picture, level, experience within the level and a bar. The
// recruiting row's picture opens the recruit picker on the troop kinds.

#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TPlayer;
namespace registration {
class WindowRegistry;
}

struct TGuildDutyRow {
  uint16_t Level = 0;
  uint32_t Experience = 0;
};

// Row R (0..7) of the duty window as the local player holds it.
TGuildDutyRow GuildDutyRowOf(const TPlayer& Player, int32_t R);
// The row's text "gained/needed" and its bar width (0..80) for the level
// totals Cur (the level's) and Next (the next level's).
std::string GuildDutyText(uint32_t Experience, uint32_t Cur, uint32_t Next);
int32_t GuildDutyBarWidth(uint32_t Experience, uint32_t Cur, uint32_t Next);

class TFq_ArmyDuty : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 228, kHeight = 435;
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kRecruitRow = 5;

  TFq_ArmyDuty();
  ~TFq_ArmyDuty() override;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  uint8_t TextStyle = 0;
  // The troop kind last chosen in the recruit picker (0 none).
  int32_t ChosenTroop = 0;

  void SetColor(uint32_t Colour) override;
  void Paint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void ToggleVisible();
  // The recruit picker filled with the eleven troop kinds.
  void OpenRecruitPicker();

 private:
  bool OnRecruitPicture(int32_t X, int32_t Y) const;
  bool recruitPressed_ = false;
};

extern TFq_ArmyDuty* ArmyDuty;

void RegisterWindowClasses_guildDuty(registration::WindowRegistry& Factories);
