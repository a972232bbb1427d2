#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "gui/forms/form.h"

class TFq_FixedButton;
class THuman;

// A small window dyeing the own character's hair (mode 56) or skin (57)
// over a preview. Nothing opens it or sets its mode (colours change through
// the colour-change window); shown, it behaves as its own window. Its OK
// asks for 23/38, whose bytes come from the colour-change window.
class Thairdye_Form1 : public TFq_Form {
 public:
  Thairdye_Form1();
  ~Thairdye_Form1() override;

  int32_t Mode = 0;  // 56 hair, 57 skin; anything else: show and apply do nothing
  bool Zoomed = true;
  // The preview: figure 1 the own character's copy, figure 2 the large view.
  std::unique_ptr<THuman> Figure1;
  std::unique_ptr<THuman> Figure2;
  std::array<int32_t, 3> Levels{};  // the chosen part's red, green, blue
  const char* PartPicture = "";     // "hair" or "derma"
  TFq_FixedButton* ZoomButton = nullptr;
  // Figure 1 turns one direction step per 200 ms while Turning is set:
  // upward (7 to 0) with TurnDirection 1, else downward (0 to 7).
  bool Turning = false;
  uint8_t TurnDirection = 0;
  uint32_t TurnTick = 0;

  void Show() override;
  // Row 0..2: one level down or up (0..9), then applied to figure 1.
  void LevelDown(int32_t Row);
  void LevelUp(int32_t Row);
  void Apply();
  void ToggleZoom();
  void Confirm();
  // The panel, the name, level and element, the figure (the large view
  // when zoomed) and the three level bars.
  void Paint() override;
};

extern Thairdye_Form1* HairDyeForm;
