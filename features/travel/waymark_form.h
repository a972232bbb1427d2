#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"
#include "platform/rect.h"

class TFq_FixedButton;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The clickable exit sign standing on a furnished house's door. It has no
// window area: it draws itself at a map position, and its clicks come from
// the main window's world click rather than from the window manager.
class TWaymarkForm : public TFq_FixedForm {
 public:
  TWaymarkForm();

  int32_t FrameWidth = 0;  // one look of "btn_WayMark" (three stacked)
  int32_t FrameHeight = 0;
  int32_t MarkX = 0;  // the sign's top-left corner, map pixels
  int32_t MarkY = 0;
  int32_t WayMarkPicture = -1;  // "WayMark"
  int32_t ButtonPicture = -1;   // "btn_WayMark"
  int32_t Picture = -1;         // the one SetMark chose
  TRect Source{};               // the look drawn last
  uint8_t Hover = 0;

  // Places the sign for a door at map position (X, Y).
  void SetMark(int32_t X, int32_t Y);
  void Paint() override;
  // Screen coordinates.
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  // A world click at screen (X, Y).
  void WorldClick(int32_t X, int32_t Y);
  // Puts the local player on the door, fires its trigger and hides the sign.
  void Activate();

 private:
  bool HitsSign(int32_t X, int32_t Y) const;
  // The sign's offset from the door for the player's house kind.
  void DoorOffset(int32_t& DX, int32_t& DY) const;
};

// Eight direction buttons ("Town_1".."Town_8"); created hidden and never
// shown.
class TTownmarkForm : public TFq_FixedForm {
 public:
  TTownmarkForm();
  std::array<TFq_FixedButton*, 8> Buttons{};
};

extern TWaymarkForm* WaymarkForm;
extern TTownmarkForm* TownmarkForm;

// The local player stands in a house map with a house kind of 0, 1, 5 or 6:
// the only place the sign is drawn or clicked.
bool WaymarkHouseCondition();

void RegisterWindowClasses_travel(registration::WindowRegistry& Factories);
// The world entry shows and hides the sign.
void RegisterWaymarkEntry(registration::StepRegistry& Entry);
