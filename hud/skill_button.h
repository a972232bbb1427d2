#pragma once
#include <cstdint>

#include "items/item_icon.h"

// A small icon control of skills and items: an item icon with four looks
// (normal, hover, pressed, disabled) from a strip picture whose rows are one
// source rectangle high, a pressed state that turns a press and a release
// into a click, and a disabled state that refuses presses. The hot-key
// slots derive from it, and so do icons of the auto-play, forage and skill
// windows.
class Tfq_SkillButton : public TFq_ItemImage {
 public:
  explicit Tfq_SkillButton(TFq_GrBasic* Parent = nullptr);

  uint8_t LookState = 0;  // 0 normal, 1 hover, 2 pressed, 3 disabled
  bool Pressed = false;
  bool Disabled = false;
  bool Selected = false;  // shown pressed all the time

  void Hide() override;
  // No picture: nothing; disabled: "Can't use this"; else the icon's drag
  // starts and the button is pressed.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Only a pressed button fires its release hooks.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // The look follows the mouse after the icon's pass.
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;

 protected:
  // The look strip's row of the look state over the icon at (X, Y).
  void PaintLook(int32_t X, int32_t Y);
  // The count in the 16-pixel font.
  void PaintCountText(int32_t X, int32_t Y);
};

// One slot of the hot-key bar.
class THotKeyImage : public Tfq_SkillButton {
 public:
  static constexpr uint8_t kBarRole = 5;

  explicit THotKeyImage(TFq_GrBasic* Parent = nullptr);

  uint8_t Kind = 0;  // 0 empty, 1 item, 2 skill
  bool ChosenInBattle = false;
  bool Clicked = false;  // a left press and no release yet
  uint8_t Page = 0;
  bool Forbidden = false;
  int32_t ForbidPicture = -1;
  uint8_t Role = 0;

  void SetRole(uint8_t ARole) { Role = ARole; }
  uint16_t Id() const { return uint16_t(ItemId); }

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // The click of the same press uses the slot.
  void Click() override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  // Skill slots show their own hint; items add their time or uses left.
  void DrawHint() override;
  // Uses the slot (F1..F8 and the click); true when the slot was accepted.
  bool Use();
};
