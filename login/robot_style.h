#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class THuman;
class TMLight;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The robot style window: a carousel of the five robot styles, six colour
// cells and a preview of the own character in the chosen look. Replace asks
// for the chosen look (23/121); Switch asks for it and for the change between
// human and robot form (23/121, 23/132). The server's 23/232 starts the
// transformation effect; 23/239 tells that a player changed form.
class TOq_RobotStyle : public TFq_FixedForm {
 public:
  TOq_RobotStyle();
  ~TOq_RobotStyle() override;

  int32_t RobotItemSlot = 0;  // the robot-style item's inventory slot
  // Carousel by place: far left, left, centre, right, far right (styles 1..5).
  std::array<uint8_t, 5> Carousel{4, 5, 1, 2, 3};
  std::array<uint8_t, 5> PreviousCarousel{4, 5, 1, 2, 3};
  uint8_t ChosenColour = 1;  // 1..6
  uint8_t OpeningStyle = 1;
  uint8_t OpeningColour = 1;
  bool Sliding = false;
  bool SlidingLeft = false;
  bool SlidingRight = false;
  int32_t SlideOffset = 0;
  uint16_t OldLookItem = 0;
  bool EffectsPending = false;
  bool SwitchRequested = false;
  std::unique_ptr<THuman> Preview;
  // The transformation effect: a flash, the light burst (twice the plain
  // light's blend) and the settling glow, by index 0..2.
  std::array<std::unique_ptr<TMLight>, 3> Effects;
  uint32_t EffectStamp1 = 0;  // tick counts of the last flash and burst frames
  uint32_t EffectStamp2 = 0;
  TFq_FixedButton* ReplaceButton = nullptr;
  TFq_FixedButton* SwitchButton = nullptr;

  uint8_t StyleCentre() const { return Carousel[2]; }
  // The look item of a style 1..5 and colour 1..6; 0 outside the table.
  static uint16_t LookItem(int32_t Style, int32_t Colour);

  void Show() override;
  void Paint() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  void RotateLeft();
  void RotateRight();
  void ReplaceClick();
  void SwitchClick();
  void CloseClick() { Hide(); }
  // One frame of the slide: the offset grows by 8 and the slide ends past 87.
  void SlideStep();
  // The effect from its first frame again.
  void ResetEffects();
  // Once a frame over the world: plays the pending transformation at the own
  // character, the preview changing from the old look to the chosen one.
  void TickEffects();
  // Reply 23/239: a player (the own one or another on the map) changed form.
  static void RevStyleSwitch(std::string_view Payload);

 private:
  void CentreOn(uint8_t Style);
  // The preview at a screen point in a robot look.
  void DrawPreview(int32_t X, int32_t Y, uint16_t Look);
  // The colour cell 1..6 under a point relative to the window; 0 none.
  static int32_t ColourCellAt(int32_t X, int32_t Y);
};

extern TOq_RobotStyle* RobotStyleForm;

// The robot style requests and replies of the item service family (the
// request 23/121, the replies 23/239 and 23/232) and the point services'
// robot switch 88/11, registered here for their families.
void RegisterRobotStyleMessages(net::Dispatcher& handlers, net::Composer& builders);
