#pragma once
#include <cstdint>
#include <string>

#include "gui/base/gui_types.h"
#include "gui/components/panel.h"

// The element of a character, pet, skill or item as a small icon, with a
// hint naming the element. Windows create it as a child and set it with one
// call; it paints as a panel (its class tag stays "panel").
class TGy_ElementIconPanel : public TFq_panel {
 public:
  using TFq_panel::TFq_panel;

  // Shows the picture "Icon_Element_<Element>_1" at X, Y with Width x Height
  // (-1 keeps the current value of each), the hint HintText or else the
  // element's name ("None", "Eart", ... "Animal"; no hint past 8), the given
  // hover cursor and hover-look switch.
  void SetElement(uint8_t Element, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                  const std::string& HintText, int32_t CursorKind, bool HoverLook);
};

// The hint text of an element 0..8; empty for any other.
std::string ElementHint(uint8_t Element);

// HP and SP bars, drawn while a window paints: the empty picture whole at
// EmptyPos, then the bar picture's left Ceil(width x Value / Max) columns at
// BarPos. A picture of -1 is "Main_Hp" (or "Main_Sp") and "Main_Empty"; when
// one of those is missing nothing is drawn. Nothing is drawn for a Max of 0
// or less; the bar never reaches past its picture.
void DrawHpGauge(int32_t Value, int32_t Max, TPoint EmptyPos, TPoint BarPos,
                 int32_t BarPicture = -1, int32_t EmptyPicture = -1);
void DrawSpGauge(int32_t Value, int32_t Max, TPoint EmptyPos, TPoint BarPos,
                 int32_t BarPicture = -1, int32_t EmptyPicture = -1);
