// The EXP-bonus map list: its pages, the server's rows and the two ways to
// travel to a row's map.
#include "features/events/scene_exp_form.h"

#include <algorithm>
#include <string>

#include "data/map_rules.h"
#include "data/scene_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "net/game_sockets.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/rect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"
#include "world/world_players.h"

TOq_SceneExpForm* Oq_SceneExpForm = nullptr;

// The slots sit in a function-local static, built on the first call, so filling them during
// start-up does not depend on the order in which globals are constructed.
TTravelListLinks& TravelListLinks() {
  static TTravelListLinks links;
  return links;
}

// Assigning a fresh struct empties all the slots at once. The askers then get the fallback they
// pass to links::Ask, such as mode 0 or an entry count of 0.
void ResetTravelListLinks() {
  TravelListLinks() = TTravelListLinks{};
}

namespace scene_exp_detail {

constexpr uint8_t kMajor = 97;
constexpr const char* kOwner = "EXP-bonus map list";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint8_t kTeamMember = 2;
constexpr uint8_t kItemMode = 1;
constexpr uint8_t kServiceMode = 2;

uint8_t GpsMode() {
  return links::Ask(TravelListLinks().GpsMode, uint8_t(0));
}

// Empty when the table is not loaded or the number is not positive. A row's map is stored signed,
// so a sent value of 32768 or more turns negative and gives an empty name here instead of a
// lookup.
std::string SceneName(int32_t map) {
  return SceneTable && map > 0 ? SceneTable->GetName(uint16_t(map)) : std::string();
}

void DrawPicture(std::string_view name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOrLoad(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

// One line of text: its wrap width is 8 pixels a byte.
int32_t LineWidth(const std::string& text) {
  // The floor of 8 keeps the width above zero for an empty text; a text of four bytes gets 32.
  return std::max(8, 8 * int32_t(text.size()));
}

}  // namespace scene_exp_detail

// Also used by the spa list. Both numbers are laid out around the separator, so the page grows to
// the left and the page count to the right. A missing picture, or one too small to hold eleven
// cells, draws nothing.
void DrawTravelPageCounter(int32_t OriginX, int32_t OriginY, int32_t EndX, int32_t Top,
                           int32_t Page, int32_t PageCount) {
  if (!PicDB) return;
  const int32_t set = PicDB->IndexOrLoad("Num_MainInfo");
  if (set < 0) return;
  // A cell is an eleventh of the picture's height: a picture 110 high gives h = 10, and the digit
  // 7 is cut from 70 to 80.
  const int32_t w = PicDB->PicWidth(set), h = PicDB->PicHeight(set) / 11;
  if (w <= 0 || h <= 0) return;
  const int32_t y = OriginY + Top;
  // The separator's cell (11) lies below a strip of eleven cells: only what
  // the picture holds is drawn.
  const auto cell = [&](int32_t x, int32_t n) {
    if ((n + 1) * h > PicDB->PicHeight(set)) return;
    PicDB->DrawRect(set, x, y, Rect(0, n * h, w, (n + 1) * h), true, 0);
  };
  const auto digits = [&](int32_t x, int32_t value) {
    for (const char c : std::to_string(value)) {
      cell(x, c - '0');
      x += w;
    }
  };
  const std::string page = std::to_string(Page);
  // With origin 0, EndX 169 and cells 8 wide, page 12 starts at 169 + 1 - 16 - 1 = 153 + 1 - 0 =
  // 154 by the cell edge after EndX taken off, so its width must be counted in cells, one per
  // digit.
  digits(OriginX + EndX + 1 - int32_t(page.size()) * w - 1, Page);
  cell(OriginX + EndX + 1, 11);
  digits(OriginX + EndX + 1 + w, PageCount);
}

TOq_SceneExpForm::TOq_SceneExpForm() {
  namespace d = scene_exp_detail;
  ClassTag = "TOq_SceneExpForm";
  SetPicture("Form_SceneExp_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  SmallCloseButton = NewActionButton(this, "Btn_Close_S_1", 333, 23, 17, 17, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 134, 471, 88, 25, [this] { Hide(); });
  // Slot 0 of the arrays stays unused, so row numbers, button tags and indexes agree. The handlers
  // capture r by value because the loop variable is gone by the time of a click. Row 3 has dy =
  // 146, which puts its buttons at 228 and 260.
  for (int32_t r = 1; r <= kRows; ++r) {
    const int32_t dy = kRowStep * (r - 1);
    TFq_FixedButton* go =
        NewActionButton(this, "Btn_GoTo", 264, 82 + dy, 67, 25, [this, r] { GoTo(r); });
    TFq_FixedButton* port =
        NewActionButton(this, "Btn_Teleport_r", 264, 114 + dy, 67, 25, [this, r] { Teleport(r); });
    go->Tag = port->Tag = r;
    // Hidden until PlaceRow finds the row's map in the GPS list on the player's own server.
    go->Visible = port->Visible = false;
    GoToButtons[size_t(r)] = go;
    TeleportButtons[size_t(r)] = port;
  }
  PrevButton = NewActionButton(this, "Btn_ArrowL_11", 127, 442, 17, 17, [this] { PrevPage(); });
  NextButton = NewActionButton(this, "Btn_ArrowR_11", 211, 442, 17, 17, [this] { NextPage(); });
  Visible = false;
}

TOq_SceneExpForm::~TOq_SceneExpForm() {
  // Cleared only when it points at this window, so destroying one instance cannot drop the pointer
  // to another.
  if (Oq_SceneExpForm == this) Oq_SceneExpForm = nullptr;
}

// The step grows with the names found, not with their position: 50 for the first, 60 for the
// second, 70 for the third. An empty name between two filled ones is skipped, so that row still
// gets 50 + 60 = 110.
int32_t TOq_SceneExpForm::BonusOf(const std::array<std::string, 3>& Names) {
  int32_t bonus = 0;
  int32_t m = 0;
  for (const std::string& name : Names)
    if (!name.empty()) bonus += 50 + 10 * m++;
  return bonus;
}

// Rounds up: 11 rows give (11 + 4) / 5 = 3 pages, and a total of 0 gives 0 pages.
int32_t TOq_SceneExpForm::PageCount() const {
  return (int32_t(Total) + kRows - 1) / kRows;
}

// The fresh row's Map of 0 is what makes Paint skip it. The buttons go with the data, so no click
// can land on a row that is being replaced.
void TOq_SceneExpForm::ClearRows() {
  for (int32_t r = 1; r <= kRows; ++r) {
    Rows[size_t(r)] = TRow{};
    GoToButtons[size_t(r)]->Visible = false;
    TeleportButtons[size_t(r)]->Visible = false;
  }
}

// Only asks; the rows come later through RecvPage. The callers clear the rows first, so the list
// stays blank while the answer is out, or when there is no connection.
void TOq_SceneExpForm::RequestPage() {
  if (FConnect) FConnect->Send(scene_exp_detail::kMajor, 0, uint32_t(Page));
}

void TOq_SceneExpForm::Show() {
  namespace d = scene_exp_detail;
  Page = 1;
  ClearRows();
  const uint8_t mode = d::GpsMode();
  for (int32_t r = 1; r <= kRows; ++r) {
    // The teleport button's picture follows the GPS mode at the moment of opening. In any other
    // mode it keeps the picture it had.
    if (mode == d::kItemMode) ChangePicture(*TeleportButtons[size_t(r)], "Btn_Teleport_r");
    if (mode == d::kServiceMode) ChangePicture(*TeleportButtons[size_t(r)], "Btn_Teleport");
  }
  RequestPage();
  TFq_FixedForm::Show();
}

void TOq_SceneExpForm::PrevPage() {
  // Going back stops at page 1 and sends nothing, whereas NextPage wraps round.
  if (Page <= 1) return;
  --Page;
  ClearRows();
  RequestPage();
}

void TOq_SceneExpForm::NextPage() {
  // Past the last page it returns to 1. Before the first reply Total is 0 and so is the page
  // count, which also leads to page 1.
  Page = Page + 1 > PageCount() ? 1 : Page + 1;
  ClearRows();
  RequestPage();
}

void TOq_SceneExpForm::RecvPage(std::string_view Payload) {
  // The reply has no minor: its first field stands at position 1.
  net::Reader in(Payload, 1);
  ClearRows();
  // The number of rows over all pages, not in this reply. PageCount derives from it, and Paint
  // hides the arrows and the counter while it is 0.
  Total = uint16_t(in.u32());
  const uint8_t count = in.u8();
  for (int32_t r = 1; r <= count; ++r) {
    // The arrays hold five rows, so a sixth is refused before it is stored. The throw also skips
    // the placing below, which leaves the buttons hidden.
    if (r > kRows) throw net::RangeError("EXP-bonus page row " + std::to_string(r));
    TRow& row = Rows[size_t(r)];
    row.Server = in.u8();
    row.Map = int16_t(in.u16());
    for (std::string& name : row.Names)
      name = CutBig5Text(in.pstr(), int32_t(kNameBytes));
  }
  for (int32_t r = 1; r <= std::min<int32_t>(count, kRows); ++r)
    PlaceRow(r);
}

// The row brings a map number while a GPS entry's text begins with a name, so the two are matched
// through the scene name. The entry found is what GoTo and Teleport work with later; without one
// the row is listed but cannot be travelled to.
void TOq_SceneExpForm::PlaceRow(int32_t Row) {
  namespace d = scene_exp_detail;
  TRow& row = Rows[size_t(Row)];
  const std::string name = d::SceneName(row.Map);
  TTravelListLinks& hooks = TravelListLinks();
  const int32_t entries = links::Ask(hooks.GpsEntryCount, 0);
  for (int32_t e = 1; e <= entries; ++e) {
    const std::string text = links::Ask(hooks.GpsEntryText, std::string(), e);
    const size_t blank = text.find(' ');
    // Compares everything before the first blank. An entry "Harbour old docks" matches the scene
    // "Harbour" and leaves "old docks" as the description. The loop does not stop at a match, so
    // the last matching entry wins.
    if (text.substr(0, blank) != name) continue;
    row.GpsEntry = e;
    row.Description = blank == std::string::npos ? std::string() : text.substr(blank + 1);
  }
  // A row can be travelled to only on the server the player is on, and only the last two digits of
  // the chosen number count: 203 matches a row of server 3. In service mode just the teleport
  // button appears.
  if (row.GpsEntry != 0 && row.Server == ChosenServerNumber % 100) {
    TeleportButtons[size_t(Row)]->Visible = true;
    GoToButtons[size_t(Row)]->Visible = d::GpsMode() != d::kServiceMode;
  }
  row.Bonus = BonusOf(row.Names);
}

void TOq_SceneExpForm::Paint() {
  namespace d = scene_exp_detail;
  if (!Visible) return;
  TFq_FixedForm::Paint();
  const TPoint o = AbsolutePos();
  PrevButton->Visible = NextButton->Visible = Total != 0;
  if (Total != 0) {
    // The total may have shrunk since the page was chosen. It is not 0 here, so the page count is
    // at least 1 and the page cannot fall to 0.
    Page = std::min(Page, PageCount());
    DrawTravelPageCounter(o.X, o.Y, 169, 444, Page, PageCount());
  }
  for (int32_t r = 1; r <= kRows; ++r)
    if (Rows[size_t(r)].Map != 0) DrawRow(r, o.X, o.Y + kRowStep * (r - 1));
}

// X and Y are the window's origin moved down by the row's step, so the offsets below are those of
// row 1. The two icons use the same 264/82 and 264/114 as the buttons in the constructor; move
// them together.
void TOq_SceneExpForm::DrawRow(int32_t Row, int32_t X, int32_t Y) {
  namespace d = scene_exp_detail;
  const TRow& row = Rows[size_t(Row)];
  d::DrawPicture("Icon_GoTo_G", X + 264, Y + 82);
  d::DrawPicture("Icon_Teleport_r_G", X + 264, Y + 114);
  const std::string name = d::SceneName(row.Map);
  Tju_Chinese::DrawText(X + 28, Y + 77, 2, d::kWhite, 0, d::LineWidth(name), 12, name);
  Tju_Chinese::DrawText12(X + 30, Y + 96, 2, d::kWhite, 0, d::LineWidth(row.Description), 12,
                          row.Description);
  const std::string bonus = "EXP Bonus " + std::to_string(row.Bonus) + " %";
  Tju_Chinese::DrawText12(X + 30, Y + 129, 2, d::kWhite, 0, d::LineWidth(bonus), 12, bonus);
  // The names stand 21 pixels apart, at 80, 101 and 122 below the row's origin.
  for (size_t n = 0; n < row.Names.size(); ++n)
    Tju_Chinese::DrawText(X + 150, Y + 80 + 21 * int32_t(n), 0, d::kWhite, 0,
                          d::LineWidth(row.Names[n]), 12, row.Names[n]);
  if (row.Server != 0) {
    const std::string branch = " branch " + std::to_string(row.Server);
    Tju_Chinese::DrawText12(X + 30, Y + 112, 2, d::kWhite, 0, d::LineWidth(branch), 12, branch);
  }
}

// Walks to the row's map along a route the player already holds. The refusals come before the
// player is touched, so a refused click leaves a walk under way as it was. When no route leads to
// the map, nothing happens and the window stays open.
void TOq_SceneExpForm::GoTo(int32_t Row) {
  namespace d = scene_exp_detail;
  if (Row < 1 || Row > kRows) return;
  Selected = Rows[size_t(Row)].GpsEntry;
  if (Selected == 0 || !LocalPlayer) return;
  const uint16_t map = links::Ask(TravelListLinks().GpsEntryMap, uint16_t(0), Selected);
  if (map == 0) return;
  TPlayer& p = *LocalPlayer;
  if (FindCastleScene(p.SceneNumber)) return ShowTimedMessage("GPS not available here", 1000);
  if (TeleportRefused()) return;
  if (p.TeamRole == d::kTeamMember) return ShowTimedMessage("Cant do in team", 1000);
  // The routes are numbered from 1, and the count is capped at the array's limit before it is used
  // as an index.
  const uint16_t routes = std::min(p.GpsRouteCount, TPlayerRouteWalk::kMaxSteps);
  for (uint16_t s = 1; s <= routes; ++s) {
    const TGpsStep& route = p.GpsRoute[s];
    if (route.StepId != map) continue;
    uint16_t start = 0;
    const uint16_t points = std::min(route.PointCount, TGpsStep::kMaxPoints);
    // Finds the first point of the route that lies in the player's scene, so the walk can join
    // midway: with points in scenes 10, 11 and 12 and the player in 11, start is 2. It stays 0
    // when the route does not pass through the scene.
    for (uint16_t k = 1; k <= points && start == 0; ++k)
      if (route.PointMap[k] == p.SceneNumber) start = k;
    p.GpsStep = s;
    p.GpsStartPoint = start;
    p.FollowMode = 0;
    // Starts from the step, the start point and the follow mode set just above, so those come
    // first.
    p.StartGpsWalk();
    Hide();
    return;
  }
}

// Service mode sends its request at once, item mode asks first because it costs a point, and any
// other mode does nothing.
void TOq_SceneExpForm::Teleport(int32_t Row) {
  namespace d = scene_exp_detail;
  if (Row < 1 || Row > kRows) return;
  Selected = Rows[size_t(Row)].GpsEntry;
  if (Selected == 0 || TeleportRefused()) return;
  if (LocalPlayer && LocalPlayer->TeamRole == d::kTeamMember)
    return ShowTimedMessage("Cant do in team", 1000);
  // A copy, because Selected can change while the question is open; the answer must apply to the
  // entry that was asked about.
  const int32_t entry = Selected;
  // Shared by both modes. The window closes only here, so declining the question leaves the list
  // open.
  const auto send = [this, entry](uint8_t major, uint8_t minor) {
    if (FConnect) FConnect->Send(major, minor, uint32_t(entry));
    if (LocalPlayer) LocalPlayer->AbortGpsWalk();
    Hide();
  };
  const uint8_t mode = d::GpsMode();
  if (mode == d::kServiceMode) return send(94, 12);
  if (mode != d::kItemMode || !MsgBox) return;
  const std::string text = links::Ask(TravelListLinks().GpsEntryText, std::string(), entry);
  const size_t blank = text.find(' ');
  // Cutting at blank + 1 keeps the space, which separates the name from "Consumes" in the
  // question.
  const std::string place = blank == std::string::npos ? text : text.substr(0, blank + 1);
  MsgBox->ShowMessageBox(
      "Port to " + place + "Consumes 1 Point. Are you sure?", false, [send] { send(88, 16); },
      [] {}, false);
}

uint32_t SceneExpPageShown() {
  return Oq_SceneExpForm && Oq_SceneExpForm->Visible ? uint32_t(Oq_SceneExpForm->Page) : 0;
}

void RegisterSceneExpMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace d = scene_exp_detail;
  // Turns RequestPage's Send into a 97/0 message whose body is the page number as 32 bits.
  Builders.on(
      d::kMajor, 0,
      [](uint8_t, uint32_t page, net::BodyList& out) {
        out.add(net::Body(d::kMajor, 0).u32(page).take());
      },
      d::kOwner);
  // Registered for the whole major because the reply carries no minor to tell apart. A reply that
  // comes while no window exists is dropped.
  Handlers.onMajor(
      d::kMajor,
      [](std::string_view payload) {
        if (Oq_SceneExpForm) Oq_SceneExpForm->RecvPage(payload);
      },
      d::kOwner);
}

void RegisterWindowClasses_sceneExp(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TOq_SceneExpForm", registration::WindowClass<TOq_SceneExpForm>(
                                              "features/events", {&Oq_SceneExpForm}));
}
