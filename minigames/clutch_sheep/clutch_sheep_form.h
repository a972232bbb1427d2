#pragma once
#include <array>
#include <cstdint>

#include "gui/components/component.h"
#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// One sheep the player drags: a component of the clutch sheep window, its
// tag the sheep's index.
class Tmaterial : public TFq_Component {
 public:
  explicit Tmaterial(TFq_GrBasic* Parent);

  int32_t Colour = 0;
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  uint8_t Dragging = 0, Wandering = 0, Escaping = 0, Penned = 0, Grabbable = 0;
  double Remainder = 0;

  // The component at the sheep's place showing walking frame row SourceY.
  void Place(int32_t SourceY);
};

// A penned sheep walking about its pen.
struct Tsheepbmp {
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t Index = 0, Colour = 0;
  double Remainder = 0;
};

// One pen of the row below the meadow.
struct Tboom {
  int32_t LeftX = 0, RightX = 0;
  int32_t Colour = 0, Index = 0;
};

// The clutch sheep window: no picture; it owns the 21 sheep (0 unused), their
// penned sprites and the four pens, and its Close gives up.
class TClutchsheepForm : public TFq_Form {
 public:
  static constexpr int32_t kSheep = 21;

  TClutchsheepForm();
  ~TClutchsheepForm() override;

  double EscapeCounter = 0;
  int32_t EscapeDirection = 1;
  int32_t StripHeight = 147;
  int32_t LineX = 0, LineY = 0;
  double LineRemainder = 0;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<Tmaterial*, kSheep> Sheep{};
  std::array<Tsheepbmp, kSheep> Sprites{};
  std::array<Tboom, 4> Pens{};

  void CloseClick();
  void GrabSheep(int32_t Index);
  void DropSheep(int32_t Index);
  // The sheep 1 .. Count wander, and the penned ones walk about their pens.
  void MoveSheep(int32_t Count);
  void EscapeStep(int32_t Index);
  void LineStep(int32_t X0, int32_t X1, int32_t Y0, int32_t Y1, double Remainder);
  // The pens at their level-start places.
  void ResetPens();
};

extern TClutchsheepForm* ClutchsheepForm;

void RegisterWindowClasses_clutchSheep(registration::WindowRegistry& Factories);
