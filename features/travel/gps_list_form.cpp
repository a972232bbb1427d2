/*
 * Shows the server's location list five entries a page and turns a press on a row into a teleport,
 * a walk or a trip home. RecvList stores the entries from index 1 and calls RefreshList, which
 * fills the list and sets the buttons and RowActions of each row. A press goes through EntryOfRow
 * to find the entry, then through the refusals, before anything is sent. The mode kept in GPSForm
 * decides which buttons appear and which teleport request is used.
 */
#include "features/travel/gps_list_form.h"

#include <algorithm>

#include "data/map_rules.h"
#include "features/travel/gps_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/gps_list.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

TGPS2Form* GPS2Form = nullptr;

namespace gps_list_detail {

constexpr uint8_t kTeamMember = 2;
// The first four bytes of the special entries' names (Big5).
constexpr std::string_view kHouseEntry = "\xA6\xED\xA6\x76";    // the player's house
constexpr std::string_view kCaptainEntry = "\xC4\xA5\xAA\xF8";  // the captain

// An entry needs its length byte, at least its four unread bytes and its id.
constexpr size_t kSmallestEntry = 7;

// Without GPSForm there is no mode, and RefreshList then shows no row buttons.
uint8_t CurrentMode() {
  return GPSForm ? GPSForm->Mode : uint8_t(gps::kNoMode);
}

bool CityOrCastleScene() {
  const uint16_t scene = LocalPlayer ? LocalPlayer->SceneNumber : 0;
  return IsCityMap(scene) || FindCastleScene(scene);
}

// The first "Lv" that starts a character and has something after it; npos
// when none. Big5 pairs are stepped over whole, so a trail byte never
// starts a match.
size_t FindLevelMark(std::string_view text) {
  // The bound keeps one byte free after the mark: "Lv5" matches at 0, while "Lv" alone gives npos.
  for (size_t i = 0; i + 2 < text.size();) {
    const auto c = uint8_t(text[i]);
    // A Big5 trail byte can equal 'L' (0x4C). Stepping over both bytes keeps such a character
    // followed by 'v' from passing as a level.
    if (c >= 0x81) {
      i += 2;
      continue;
    }
    if (text[i] == 'L' && text[i + 1] == 'v') return i;
    ++i;
  }
  return std::string_view::npos;
}

}  // namespace gps_list_detail

TGPS2Form::TGPS2Form() {
  namespace d = gps_list_detail;
  ClassTag = "TGPS2Form";
  SetPicture("GPS_Form2", 400, 200, kWidth, kHeight, false, 0, 0, 0, 0);
  SetBorders(0, 0, 0, 0);
  // Six elements even before a list arrives, so rows 1 to 5 can be indexed directly.
  Names.assign(kRows + 1, std::string());
  Ids.assign(kRows + 1, 0);
  Tabs = gps::AddTabs(this, gps::kTeleportTab);
  for (int32_t r = 1; r <= kRows; ++r) {
    const int32_t y = 17 + 37 * r;
    TeleportButtons[size_t(r)] = NewActionButton(this, "Btn_Teleport_r", 240, y, 67, 25, [this, r] {
      // The action is looked up at the click, so RefreshList can change what a row does without
      // rebuilding its button.
      switch (RowActions[size_t(r)]) {
        case TRowAction::Teleport:
          return TeleportToEntry(r);
        case TRowAction::GoHome:
          return GoHome();
        case TRowAction::Walk:
          return WalkToEntry(r);
      }
    });
    GoButtons[size_t(r)] =
        NewActionButton(this, "Btn_GoTo", 173, y, 67, 25, [this, r] { WalkToEntry(r); });
    TeleportButtons[size_t(r)]->Visible = false;
    GoButtons[size_t(r)]->Visible = false;
  }
  PrevButton = NewActionButton(this, "Btn_ArrowL_1", 121, 232, 17, 27, [this] { PrevPage(); });
  NextButton = NewActionButton(this, "Btn_ArrowR_1", 204, 232, 17, 27, [this] { NextPage(); });
  SceneExpButton = NewActionButton(this, "btn_SceneExp_1", 269, 231, 28, 29, [] {
    if (TFq_Component* w = WindowOfClass("TOq_SceneExpForm")) w->Show();
  });
  SceneExpButton->SetHint("Locations list");
  CloseCross = NewActionButton(this, "Btn_Close_s_1", 311, 23, 17, 17, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 137, 265, 70, 25, [this] { Hide(); });
  // Made last, the list lies under the buttons it overlaps (the page arrows,
  // the go-to buttons), which take their clicks.
  List = new TGPSList(this);
  List->SetLineHeight(37);  // in step with the rows of buttons
  List->SetBounds(30, 58, 200, 200);
  List->SetAllColors(0x8410);  // grey
  List->ShowHover = false;
  List->Focusable = false;
  Visible = false;
}

TGPS2Form::~TGPS2Form() {
  if (GPS2Form == this) GPS2Form = nullptr;
}

void TGPS2Form::Show() {
  const bool service = gps_list_detail::CurrentMode() == gps::kServiceMode;
  // With no mode set, the picture and the tabs stay as they were.
  if (gps_list_detail::CurrentMode() == gps::kItemMode || service) {
    PictureName = service ? "GPS_Form2_2" : "GPS_Form2";
    PictureIndex = -1;
    // Service mode hides the tabs, so the other GPS windows can't be reached from here.
    for (TFq_FixedButton* tab : Tabs)
      tab->Visible = !service;
  }
  TFq_Form::Show();
}

std::string TGPS2Form::PageText() const {
  return std::to_string(Page) + " / " + std::to_string(PageCount);
}

void TGPS2Form::Paint() {
  if (!Visible) return;
  if (GPSForm) GPSForm->SetPosition(Left, Top);
  TFq_Form::Paint();
  const std::string text = PageText();
  const TPoint o = AbsolutePos();
  // Centres the text at 8 pixels a character: "1 / 3" has 5, so x is (340 - 40) / 2 = 150.
  const int32_t x = (340 - 8 * int32_t(text.size())) / 2;
  Tju_Chinese::DrawText(o.X + x, o.Y + 237, 0, 0xFFFFFF, 0, 340, 16, text);
}

void TGPS2Form::RecvList(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(2);
  const uint16_t announced = r.u16();
  // A count beyond what the body can hold stops at the body's end.
  const size_t room = r.remaining() / gps_list_detail::kSmallestEntry;
  const size_t count = std::min<size_t>(announced, room);
  Names.assign(std::max<size_t>(count + 1, kRows + 1), std::string());
  Ids.assign(Names.size(), 0);
  Count = 0;
  for (size_t i = 1; i <= count; ++i) {
    if (r.remaining() < 1) break;
    // Looks at the length byte before pstr consumes it, so a cut-off entry ends the loop with
    // nothing of it stored. A name of 10 bytes needs 1 + 10 + 4 + 2 = 17.
    const size_t n = uint8_t(Payload[r.pos() - 1]);
    if (r.remaining() < 1 + n + 6) break;
    std::string name = r.pstr();
    r.skip(4);
    const uint16_t id = r.u16();
    if (name.size() < kNameLength) name.resize(kNameLength, ' ');
    Names[i] = std::move(name);
    Ids[i] = id;
    // Counts the entries really stored, which may be fewer than announced.
    Count = int32_t(i);
  }
  // Rounds up: 11 entries give 15 / 5 = 3 pages, and an empty list gives 0.
  PageCount = (Count + kRows - 1) / kRows;
  Page = 1;
  RefreshList();
}

void TGPS2Form::AddEntryLine(const std::string& Text) {
  const size_t at = gps_list_detail::FindLevelMark(Text);
  if (at == std::string::npos) {
    List->AddLine(Text, "", "");
    // The blank lower row keeps each entry two rows high, in step with the buttons.
    List->AddSubLine(" ");
    return;
  }
  // A name that starts with its level keeps a blank upper row: the list
  // drops empty lines, and the lower rows would fall out of step.
  List->AddLine(at == 0 ? std::string(" ") : Text.substr(0, at), "", "");
  // Leaves out the last byte, a blank whenever the name was padded. With 29 bytes and the mark at
  // 10, bytes 10 to 27 are shown.
  List->AddSubLine(Text.substr(at, Text.size() - at - 1));
}

void TGPS2Form::RefreshList() {
  namespace d = gps_list_detail;
  // All rows are reset first, so a short last page keeps no buttons or actions from the page
  // before.
  for (int32_t r = 1; r <= kRows; ++r) {
    TeleportButtons[size_t(r)]->Visible = false;
    GoButtons[size_t(r)]->Visible = false;
    RowActions[size_t(r)] = TRowAction::Teleport;
  }
  List->Clear();
  const uint8_t mode = d::CurrentMode();
  // Page 2 starts at entry 6. Page 0, possible with an empty list, gives -4, and the loop below
  // then runs zero times.
  const int64_t first = (int64_t(Page) - 1) * kRows + 1;
  for (int64_t i = std::max<int64_t>(first, 1); i < first + kRows && i <= Count; ++i) {
    // Entry 7 lands in row 2: 6 % 5 + 1.
    const auto row = size_t((i - 1) % kRows + 1);
    const std::string& name = Names[size_t(i)];
    AddEntryLine(name);
    TFq_FixedButton& teleport = *TeleportButtons[row];
    if (mode == gps::kItemMode) {
      teleport.Visible = true;
      GoButtons[row]->Visible = true;
      ChangePicture(teleport, "Btn_Teleport_r");
    } else if (mode == gps::kServiceMode) {
      teleport.Visible = true;
      ChangePicture(teleport, "Btn_Teleport");
    }
    const std::string_view head = std::string_view(name).substr(0, 4);
    // Comes after the mode's choice to override it: the house and captain entries have one button,
    // whose action differs from a teleport. Its visibility still follows the mode.
    if (head == d::kHouseEntry || head == d::kCaptainEntry) {
      ChangePicture(teleport, "Btn_Teleport");
      RowActions[row] = head == d::kHouseEntry ? TRowAction::GoHome : TRowAction::Walk;
      GoButtons[row]->Visible = false;
    }
  }
}

void TGPS2Form::PrevPage() {
  // Wraps to the last page. With an empty list Page becomes 0, and NextPage brings it back to 1.
  Page = Page < 2 ? PageCount : Page - 1;
  RefreshList();
}

void TGPS2Form::NextPage() {
  Page = Page >= PageCount ? 1 : Page + 1;
  RefreshList();
}

// On page 3 of 12 entries, row 2 is entry 12, while row 3 would be 13 and gives 0. Callers take 0
// as nothing to do.
int32_t TGPS2Form::EntryOfRow(int32_t Row) const {
  if (Row < 1 || Row > kRows) return 0;
  const int64_t entry = (int64_t(Page) - 1) * kRows + Row;
  return entry >= 1 && entry <= Count ? int32_t(entry) : 0;
}

void TGPS2Form::TeleportToEntry(int32_t Row) {
  Selected = EntryOfRow(Row);
  if (Selected == 0 || !LocalPlayer || TeleportRefused()) return;
  if (LocalPlayer->TeamRole == gps_list_detail::kTeamMember)
    return ShowTimedMessage("Cant do in team", 1000);
  const std::string& name = Names[size_t(Selected)];
  // The place is the name before its level, as the list's upper row shows
  // it: a map name of two words keeps both. A name without a level gives its
  // first word.
  const size_t level = gps_list_detail::FindLevelMark(name);
  const size_t blank = name.find(' ');
  // The first-word form keeps its blank because the question joins "Consumes" directly to the
  // place.
  const std::string place = level != std::string::npos && level > 0 ? name.substr(0, level)
                            : blank == std::string::npos            ? name
                                                                    : name.substr(0, blank + 1);
  // Copied for the callback, so a later press that changes Selected can't redirect the open
  // question.
  const int32_t entry = Selected;
  const uint8_t mode = gps_list_detail::CurrentMode();
  if (mode == gps::kItemMode) {
    if (!MsgBox) return;
    MsgBox->ShowMessageBox(
        "Port to " + place + "Consumes 1 Point. Are you sure?", false,
        [this, entry] { SendTeleportByItem(entry); }, [] {}, false);
  } else if (mode == gps::kServiceMode) {
    // Service mode sends at once, without a question.
    SendTeleportByService(entry);
  }
}

void TGPS2Form::SendTeleportByItem(int32_t Entry) {
  // Sends the entry's position in the list, not its value from Ids.
  if (FConnect) FConnect->Send(88, 16, uint32_t(Entry));
  if (LocalPlayer) LocalPlayer->AbortGpsWalk();
  Hide();
}

void TGPS2Form::SendTeleportByService(int32_t Entry) {
  if (FConnect) FConnect->Send(94, 12, uint32_t(Entry));
  if (LocalPlayer) LocalPlayer->AbortGpsWalk();
  Hide();
}

void TGPS2Form::WalkToEntry(int32_t Row) {
  Selected = EntryOfRow(Row);
  if (Selected == 0 || !LocalPlayer) return;
  const uint16_t id = Ids[size_t(Selected)];
  // An entry with id 0 has no route to look up, so the press ends silently.
  if (id == 0) return;
  if (gps_list_detail::CityOrCastleScene()) return ShowTimedMessage("GPS not available here", 1000);
  if (TeleportRefused()) return;
  TPlayer& p = *LocalPlayer;
  if (p.TeamRole == gps_list_detail::kTeamMember) return ShowTimedMessage("Cant do in team", 1000);
  // Route steps and their points count from 1, and both counts are capped at the array limits
  // before indexing.
  const uint16_t steps = std::min(p.GpsRouteCount, TPlayerRouteWalk::kMaxSteps);
  for (uint16_t s = 1; s <= steps; ++s) {
    const TGpsStep& step = p.GpsRoute[s];
    if (step.StepId != id) continue;
    // Finds where on the route the player stands now. With points on maps 10, 20, 30 and 20 and
    // the player on 20, the first match gives 2; 0 means the scene isn't on the route.
    uint16_t sceneIndex = 0;
    const uint16_t points = std::min(step.PointCount, TGpsStep::kMaxPoints);
    for (uint16_t k = 1; k <= points && sceneIndex == 0; ++k)
      if (step.PointMap[k] == p.SceneNumber) sceneIndex = k;
    p.FollowMode = 0;
    // The step and start point are set before StartGpsWalk, which takes neither as an argument.
    p.GpsStep = s;
    p.GpsStartPoint = sceneIndex;
    p.StartGpsWalk();
    return;
  }
}

// Has no team check and leaves the window open, unlike the teleports to an entry.
void TGPS2Form::GoHome() {
  if (TeleportRefused()) return;
  if (gps_list_detail::CityOrCastleScene()) return ShowTimedMessage("GPS not available here", 1000);
  if (FConnect) FConnect->Send(5, 22, 0);
}
