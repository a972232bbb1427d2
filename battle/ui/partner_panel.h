#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/components/panel.h"
#include "platform/rect.h"

class TFq_FixedButton;
class TFollowNpc;
class THuman;

// A small panel of one of the player's fighters: figure, level, HP, SP and
// power bars, the EXP bar with its percentage, the EXP-share bar of a pet
// that qualifies, the auto-mode button and, in battle, the fighter's effect
// icons. In battle it shows the field's fighter of its slot, outside a
// battle the player's partner of pet slot 1..10. A click gives the command
// to that fighter when the rules allow it.
class THv_BattleNpcForm : public TFq_panel {
 public:
  explicit THv_BattleNpcForm(TFq_GrBasic* Parent = nullptr);
  ~THv_BattleNpcForm() override;

  // The values the panel shows this frame.
  struct TValues {
    uint32_t Id = 0;
    uint8_t Kind = 0;  // the fighter's kind in battle; 0 outside
    int64_t Hp = 0, MaxHp = 0, Sp = 0, MaxSp = 0, Power = 0;
    int32_t Level = 0;
    bool HasExp = false;
    int64_t ExpNow = 0, ExpStep = 0;
    int64_t Share = 0;      // the player's EXP-share value, 0..10000
    bool ShareBar = false;  // a pet that shows the EXP-share bar
  };

  // Stores N unless it is 0 (the command bar passes the panel's index).
  void SetSlot(uint16_t N);
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Click() override;
  void UpdateAutoCaption();
  void AutoButtonClick();
  // The values of the fighter or partner shown; Id 0 when there is none.
  TValues ReadValues() const;

  TFq_FixedButton* FAutoButton = nullptr;
  uint32_t FFighterSlot = 0;  // in battle a fighter slot, outside a pet slot 1..10
  uint16_t FSlotSpare = 0;    // kept for its owner; the panel never reads it
  std::unique_ptr<TFollowNpc> FFigure;
  std::array<TRect, 6> FBarRects{};  // 1 HP, 2 SP, 3 power, 4 EXP, 5 EXP share
  // The tip drawn last frame ("" none), for the tests and the hover logic.
  std::string TipShown;

 private:
  void DrawBars(const TValues& v, int32_t X, int32_t Y);
  void DrawFigure(const TValues& v, int32_t X, int32_t Y);
  void DrawLevel(int32_t Level, int32_t X, int32_t Y, int32_t Dx, int32_t Dy);
  void ShowValueHint(const TValues& v);
  void DrawStatusIcons();
};
