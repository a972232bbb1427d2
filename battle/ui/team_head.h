#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/components/panel.h"
#include "platform/rect.h"

class TFq_FixedButton;
class TFollowNpc;

// The head of one member of the player's team in a battle: name, portrait,
// HP, SP and energy bars, level, class icon and effect icons with their
// tips; a double click on the portrait whispers to the member, and the
// mission's owner sends a member out of the battle with the leave button.
class THv_FightTeamHead : public TFq_panel {
 public:
  explicit THv_FightTeamHead(TFq_GrBasic* Parent = nullptr);
  ~THv_FightTeamHead() override;

  // Slot 0 leaves the slot as it is.
  void SetFighter(uint32_t Slot);
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void PortraitDblClick();
  void LeaveClick();
  void LeaveConfirmed();
  void LeaveCancelled() {}

  uint32_t FFighterSlot = 0;
  std::unique_ptr<TFollowNpc> FFigure;
  std::array<TRect, 4> FBarRects{};  // 1 HP, 2 SP, 3 energy
  TFq_FixedButton* FLeaveButton = nullptr;
  TFq_panel* FClassIcon = nullptr;
  // The tip drawn last ("" none).
  std::string TipShown;
  // The member whose leave the open question asks (kept from the click).
  uint32_t FLeaveMemberId = 0;

 private:
  void DrawPortrait(int32_t X0, int32_t Y0);
  void DrawBarTip(int64_t Hp, int64_t MaxHp, int64_t Sp, int64_t MaxSp, int64_t Energy);
  void DrawStatusIcons();
};

// "Want <name>離開這場戰鬥嗎?" in Big5: the name with "Want " kept to 27
// bytes, the whole to 42, never half a double-byte character.
std::string LeaveQuestion(const std::string& Name);
