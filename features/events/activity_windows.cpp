// The event calendar's and the event detail window's controls and drawing.
#include <algorithm>
#include <string>

#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/activity_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

// The registry gets this pointer's address below and the destructor clears it, so a callback that
// may run late tests it for null first.
THv_ActivitySubInfo* Hv_ActivitySubInfo = nullptr;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr const char* kStrongholdName = "\xAD\x78\xB9\xCE\xBE\xDA\xC2\x49";

TFq_FixedButton* ActivityButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                                int32_t y, int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  return b;
}

// Does nothing while TimedMsgBox does not exist, so a refusal can be given without a check at the
// call.
void Timed(const char* text, int32_t ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, ms, false, false);
}

// The stronghold is tested before the table because its name is fixed here. A scene of 0, a
// missing table or a scene without a row (index 0) gives an empty name, and Paint then draws no
// place line.
std::string PlaceName(uint16_t scene) {
  if (scene == 0) return {};
  if (scene == THv_ActivityForm::kStrongholdScene) return kStrongholdName;
  if (!SceneTable || SceneTable->IndexOf(scene) == 0) return {};
  return SceneTable->RecordOf(scene).Str(tables::scene_field::Name,
                                         tables::scene_field::NameCapacity);
}

}  // namespace

THv_ActivityForm::THv_ActivityForm() {
  ClassTag = "THv_ActivityForm";
  // Centred once, from the screen size at construction: on a 1024-wide screen the left edge is
  // (1024 - 393) / 2 = 315.
  SetPicture("Form_Activity", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = ActivityButton(this, "Btn_Close_2", 200, 431, 67, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  GoToButton = ActivityButton(this, "Btn_GoTo", 119, 431, 67, 25);
  GoToButton->OnLeftUp = [this] { GoToClick(); };
  SmallCloseButton = ActivityButton(this, "Btn_Close_s_1", 371, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  PrevButton = ActivityButton(this, "Btn_ArrowL_1", 152, 252, 17, 27);
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = ActivityButton(this, "Btn_ArrowR_1", 231, 252, 17, 27);
  NextButton->OnLeftUp = [this] { NextPage(); };
  EventList = new TFq_SelectText(this);
  EventList->SetBounds(26, 72, 348, 180);
  EventList->SetLineHeight(31);
  EventList->SetHeight(180);
  EventList->SetColor(kWhite);
  // One click selects a line and a double click acts on it; both pass the list's own index on
  // unchanged.
  EventList->OnItemClick = [this](int32_t i) { SelectLine(i); };
  EventList->OnItemDblClick = [this](int32_t i) { ActOnLine(i); };
  Visible = false;
}

void THv_ActivityForm::Paint() {
  if (!Visible) return;
  // The base paints first, so the texts below lie over the window's picture.
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  if (DayNumber >= 1 && DayNumber <= 7)
    Tju_Chinese::DrawText(at.X + 40, at.Y + 48, 0, kWhite, 0, 16, 16, std::to_string(DayNumber));
  const std::string pages = std::to_string(CurrentPage) + "/" + std::to_string(PageCount);
  // Widths in this window count 8 pixels a character: "1/3" gets 24.
  Tju_Chinese::DrawText(at.X + 186, at.Y + 260, 0, kWhite, 0, 8 * int32_t(pages.size()), 16, pages);
  const uint8_t slot = SlotOfLine(SelectedLine);
  // With no line selected, or a line that maps to no slot, the limit and the description are left
  // out, so record 0 is not drawn.
  if (SelectedLine == 0 || slot == 0) return;
  const TActivityRec& rec = Records[slot];
  if (rec.LevelLimit != 0) {
    const std::string limit = "(LV limit:" + std::to_string(rec.LevelLimit) + " )";
    Tju_Chinese::DrawText(at.X + 33, at.Y + 308, 0, kWhite, 0, 8 * int32_t(limit.size()), 16,
                          limit);
  }
  Tju_Chinese::DrawText(at.X + 33, at.Y + 326, 0, kWhite, 0, 338, 18, " " + rec.Description);
}

THv_ActivitySubInfo::THv_ActivitySubInfo() {
  ClassTag = "THv_ActivitySubInfo";
  SetPicture("Form_ActivitySub", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = ActivityButton(this, "Btn_Close_1", 64, 283, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = ActivityButton(this, "Btn_Close_s_1", 190, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  GoToButton = ActivityButton(this, "Btn_GoTo", 76, 244, 67, 25);
  GoToButton->OnLeftUp = [this] { GoToClick(); };
  TeleportButton = ActivityButton(this, "btn_teleport_2", 125, 244, 56, 25);
  TeleportButton->Visible = false;
  Visible = false;
}

THv_ActivitySubInfo::~THv_ActivitySubInfo() {
  if (Hv_ActivitySubInfo == this) Hv_ActivitySubInfo = nullptr;
}

// The range is tested before the number is narrowed to 16 bits. Slot 0 passes and opens the
// window, but EnterEvent turns it away later. The window is centred anew at each opening, so an
// earlier position is not kept.
void THv_ActivitySubInfo::ShowEvent(int32_t ASlot) {
  if (PlayingOnInterserver()) return;
  if (ASlot < 0 || ASlot > THv_ActivityForm::kSlots) return;
  Left = (ScreenWidth - Width) / 2;
  Top = (ScreenHeight - Height) / 2;
  Slot = uint16_t(ASlot);
  Show();
}

void THv_ActivitySubInfo::GoToClick() {
  if (PlayingOnInterserver()) return;
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Go to event location?", false,
        [] {
          if (Hv_ActivitySubInfo) Hv_ActivitySubInfo->EnterEvent();
        },
        [] {}, false);
}

// The checks run from the general to the particular: server and calendar, teleport, team role,
// slot, then the event's state. The first that fails ends the call, and nothing is sent before all
// have passed.
void THv_ActivitySubInfo::EnterEvent() {
  if (PlayingOnInterserver() || !Hv_ActivityForm) return;
  if (TeleportRefused()) return;
  if (LocalPlayer && LocalPlayer->TeamRole == 2) {
    Timed("Cant do in team", 1000);
    return;
  }
  // Records has kSlots + 1 elements, so slot 100 is still a valid index; 0 stands for no event.
  if (Slot == 0 || Slot > THv_ActivityForm::kSlots) return;
  const TActivityRec& rec = Hv_ActivityForm->Records[Slot];
  // States 0, 2 and 255 refuse; state 1 and other values go on.
  switch (rec.State) {
    case 0:
      return Timed("Not started yet", 2000);
    case 2:
      return Timed("Event has ended", 2000);
    case 255:
      return Timed("Event closed", 2000);
    default:
      break;
  }
  const bool stronghold = rec.Scene == THv_ActivityForm::kStrongholdScene;
  // Types 22 and 23 take the guild path whatever their scene. They close the window afterwards,
  // while an event in the stronghold scene itself leaves it open, whether the walk began or the
  // player was refused.
  if (stronghold || rec.Type == 22 || rec.Type == 23) {
    if (LocalPlayer && LocalPlayer->GuildId != 0)
      links::Call(ActivityLinks().GoToStronghold);
    else
      Timed(kActivityNotEligible, 2000);
    if (!stronghold) Hide();
    return;
  }
  // A walk under way is ended first, so it does not go on beside the request to enter.
  if (LocalPlayer) LocalPlayer->AbortGpsWalk();
  // The 88/14 builder reads this string, so it is set before Send. The slot is stored as a raw
  // byte and not as digits: slot 65 becomes the single character "A".
  Hv_ActivityForm->SelectedSlotText = std::string(1, char(Slot));
  if (FConnect) FConnect->Send(88, 14, 0);
  Hide();
}

void THv_ActivitySubInfo::Paint() {
  if (!Visible) return;
  const TActivityRec* rec = Hv_ActivityForm && Slot <= THv_ActivityForm::kSlots
                                ? &Hv_ActivityForm->Records[Slot]
                                : nullptr;
  const uint16_t scene = rec ? rec->Scene : 0;
  // Worked out at each paint, so the button goes away once the player stands on the event's map.
  // Without a record the scene counts as 0 and the button is hidden.
  GoToButton->Visible = scene != 0 && !(LocalPlayer && LocalPlayer->MapNo == scene);
  if (scene == 0) TeleportButton->Visible = false;
  TFq_Form::Paint();
  if (!rec) return;
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 20, at.Y + 49, 0, kWhite, 0, 176, 16, rec->Name);
  if (rec->LevelLimit != 0) {
    const std::string limit = "(LV limit:" + std::to_string(rec->LevelLimit) + "LV)";
    Tju_Chinese::DrawText(at.X + 20, at.Y + 75, 0, kWhite, 0, 176, 16, limit);
  }
  Tju_Chinese::DrawText(at.X + 20, at.Y + 95, 0, kWhite, 0, 176, 20, rec->Description);
  const std::string place = PlaceName(scene);
  if (!place.empty())
    Tju_Chinese::DrawText(at.X + 20 + (177 - 8 * int32_t(place.size())) / 2, at.Y + 221, 0, kWhite,
                          0, std::max(8, 8 * int32_t(place.size())), 16, place);
}

void RegisterWindowClasses_activity(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("THv_ActivityForm",
                      WindowClass<THv_ActivityForm>("features/events", {&Hv_ActivityForm}));
  Factories.AddWindow("THv_ActivitySubInfo",
                      WindowClass<THv_ActivitySubInfo>("features/events", {&Hv_ActivitySubInfo}));
}
