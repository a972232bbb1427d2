#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gui/base/gui_types.h"
#include "gui/forms/form.h"

class THuman;

// The other side's partner values in a small translucent box at the mouse,
// shown by the partner trade window while the mouse is over that partner.
class TWk_PopFNpcInfoForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 150;
  static constexpr int32_t kLineHeight = 20;

  TWk_PopFNpcInfoForm();

  std::vector<std::string> Lines;
  // Its maximum HP and SP are shown; null shows 0.
  const THuman* Figure = nullptr;

  // The lines from the partner's 132-byte information block (a shorter
  // block reads 0 past its end).
  void SetInfo(std::span<const uint8_t> Block);
  // The box for the current lines with its corner at the mouse, kept inside
  // the 800 x 600 screen.
  TRect BoxAt(int32_t MouseX, int32_t MouseY) const;
  // Draws the box at the mouse.
  void PaintAt(int32_t MouseX, int32_t MouseY);
};
