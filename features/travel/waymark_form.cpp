/*
 * Places, draws and answers the exit sign on a house door, and builds a hidden set of direction
 * buttons. SetMark stores the sign in map pixels; Paint and HitsSign both subtract the current
 * view offset, so drawing and hit testing agree while the map scrolls. MouseMove sets Hover, which
 * Paint turns into a look and a bubble, and WorldClick passes a hit on to Activate. SetMark must
 * come before Activate, which works back from the stored mark to the door.
 */
#include "features/travel/waymark_form.h"

#include <string>

#include "data/map_rules.h"
#include "features/events/event_manage.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/tip_box.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "player/walk_rules.h"
#include "world/map.h"

TWaymarkForm* WaymarkForm = nullptr;
TTownmarkForm* TownmarkForm = nullptr;

namespace waymark_detail {

constexpr int32_t kLooks = 3;  // "btn_WayMark" holds three looks one above the other
constexpr int32_t kActivatedCursor = 10;
constexpr int32_t kBubbleRise = 20;
constexpr uint32_t kBubbleText = 0xFFFFFF;
constexpr uint32_t kBubbleFill = 0xF98B3D;
constexpr uint32_t kBubbleFrame = 0xFF0000;
constexpr int32_t kBubbleLineStep = 8;
// Equals the length of "Exit", the one text the bubble shows.
constexpr int32_t kBubbleChars = 4;

int32_t ViewX() {
  return SceneMap ? SceneMap->ViewX : 0;
}
int32_t ViewY() {
  return SceneMap ? SceneMap->ViewY : 0;
}

bool MiniGameRuns() {
  return links::Ask(RuleCheckLinks().MiniGameRunning, false);
}

// A house kind above 1 stands the smaller "WayMark" sign nearer the door.
bool SmallSign() {
  return LocalPlayer && LocalPlayer->HouseKind > 1;
}

}  // namespace waymark_detail

bool WaymarkHouseCondition() {
  return LocalPlayer && IsHouseMap(LocalPlayer->SceneNumber) && IsKind0156(LocalPlayer->HouseKind);
}

// --- The sign ------------------------------------------------------------------------

TWaymarkForm::TWaymarkForm() {
  ClassTag = "TWaymarkForm";
  EscClosable = false;
  if (PicDB) {
    WayMarkPicture = PicDB->IndexOrLoad("WayMark");
    ButtonPicture = PicDB->IndexOrLoad("btn_WayMark");
    // Without the picture the frame size stays 0 by 0, and HitsSign then never reports a hit.
    if (ButtonPicture >= 0) {
      FrameWidth = PicDB->PicWidth(ButtonPicture);
      FrameHeight = PicDB->PicHeight(ButtonPicture) / waymark_detail::kLooks;
    }
  }
  Picture = ButtonPicture;
}

// SetMark adds this offset and Activate subtracts it, so the round trip is exact while the house
// kind stays the same. With house kind 1, a door at (500, 300) gives a mark at (537, 327) and
// leads back to (500, 300).
void TWaymarkForm::DoorOffset(int32_t& DX, int32_t& DY) const {
  const bool small = waymark_detail::SmallSign();
  DX = small ? 8 : 37;
  DY = small ? 6 : 27;
}

void TWaymarkForm::SetMark(int32_t X, int32_t Y) {
  Picture = waymark_detail::SmallSign() ? WayMarkPicture : ButtonPicture;
  int32_t dx = 0;
  int32_t dy = 0;
  DoorOffset(dx, dy);
  MarkX = X + dx;
  MarkY = Y + dy;
}

bool TWaymarkForm::HitsSign(int32_t X, int32_t Y) const {
  // Turns the screen point into one relative to the sign. With MarkX 537 and a view at 400 the
  // sign starts at screen x 137, so a point at 150 gives 13.
  const int32_t lx = X - (MarkX - waymark_detail::ViewX());
  const int32_t ly = Y - (MarkY - waymark_detail::ViewY());
  // A point on the top or left edge is not on the sign.
  return lx > 0 && ly > 0 && lx < FrameWidth && ly < FrameHeight;
}

void TWaymarkForm::MouseMove(TShiftState, int32_t X, int32_t Y) {
  Hover = HitsSign(X, Y) ? 1 : 0;
}

void TWaymarkForm::WorldClick(int32_t X, int32_t Y) {
  if (!LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  // Team members follow their leader; they cannot leave on their own.
  if (p.TeamRole != 0 && p.TeamRole != 1) return;
  // These early returns leave Hover as it was.
  if (p.FurnitureInUse != 0 || walkrules::AnyStallOpen(p) || waymark_detail::MiniGameRuns()) return;
  if (HitsSign(X, Y)) Activate();
  // Hit or miss, the highlight goes out until the next mouse move sets it again.
  Hover = 0;
}

void TWaymarkForm::Activate() {
  if (LocalPlayer) {
    int32_t dx = 0;
    int32_t dy = 0;
    DoorOffset(dx, dy);
    // The move comes before the trigger check, so the check runs with the player already on the
    // door.
    LocalPlayer->X = MarkX - dx;
    LocalPlayer->Y = MarkY - dy;
  }
  if (EventManage) EventManage->CheckAreaTriggers();
  if (Cursor) Cursor->SetCursor(waymark_detail::kActivatedCursor);
  Visible = false;
}

void TWaymarkForm::Paint() {
  if (!PicDB || Picture < 0) return;
  if (waymark_detail::MiniGameRuns() || links::Ask(RuleCheckLinks().ViewModeActive, false)) return;
  const uint8_t look = Hover != 0 ? 1 : 0;
  // Cuts one look out of the stacked picture. With a FrameHeight of 40, hovering takes rows 40 to
  // 80 and the plain look rows 0 to 40.
  Source = Rect(0, look * FrameHeight, FrameWidth, (look + 1) * FrameHeight);
  const int32_t x = MarkX - waymark_detail::ViewX();
  const int32_t y = MarkY - waymark_detail::ViewY();
  PicDB->DrawRect(Picture, x, y, Source, true, 0);
  if (Hover == 1)
    DrawTipBoxEx(x, y - waymark_detail::kBubbleRise, "Exit", waymark_detail::kBubbleChars,
                 waymark_detail::kBubbleLineStep, waymark_detail::kBubbleText,
                 waymark_detail::kBubbleFill, waymark_detail::kBubbleFrame);
}

// --- The direction buttons -----------------------------------------------------------

TTownmarkForm::TTownmarkForm() {
  ClassTag = "TTownmarkForm";
  EscClosable = false;
  for (int32_t i = 0; i < int32_t(Buttons.size()); ++i) {
    const std::string name = "Town_" + std::to_string(i + 1);
    int32_t w = 0;
    int32_t h = 0;
    if (PicDB) {
      const int32_t index = PicDB->IndexOrLoad(name);
      if (index >= 0) {
        w = PicDB->PicWidth(index);
        // A picture that cannot be had leaves the button 0 by 0, but it is still created, so no
        // entry of Buttons is skipped.
        h = PicDB->PicHeight(index) / 3;  // three looks stacked
      }
    }
    Buttons[size_t(i)] = NewPictureButton(this, name, 0, 0, w, h);
  }
  Visible = false;
}

// --- Registration --------------------------------------------------------------------

void RegisterWindowClasses_travel(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWaymarkForm",
                      registration::WindowClass<TWaymarkForm>("features/travel", {&WaymarkForm}));
  Factories.AddWindow("TTownmarkForm",
                      registration::WindowClass<TTownmarkForm>("features/travel", {&TownmarkForm}));
}

void RegisterWaymarkEntry(registration::StepRegistry& Entry) {
  Entry.Register("WaymarkForm", [] {
    // The pointer is tested when the step runs, not when it is registered, so the form may be
    // created in between.
    if (!WaymarkForm) return;
    WaymarkForm->Show();
    WaymarkForm->Hide();
  });
}
