// The instance window's drawing: its three pages, the objective list, the
// game-screen overlay and the page numbers.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/human.h"
#include "actors/pattern.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "data/dup_mis_manage.h"
#include "data/npc_table.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_order_list.h"
#include "features/travel/dup_scene_info.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/components/panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

namespace dup_mis_pages {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kWrap = 288;
constexpr int32_t kLineStep = 18;
constexpr int32_t kRowPitch = 69;
constexpr int32_t kIconLineStep = 23;
constexpr int32_t kSecondColumn = 142;
constexpr int32_t kIconColumnLines = 5;
constexpr int32_t kHoverWidth = 196;
constexpr int32_t kScreenRight = 800;
constexpr uint32_t kHoverFill = 0xE09B66;
constexpr uint8_t kHoverAlpha = 150;
constexpr uint16_t kFirstJobIcon = 7;
constexpr uint16_t kLastJobIcon = 10;

void Text(int32_t x, int32_t y, const std::string& text, int32_t style = 0,
          uint32_t colour = kWhite) {
  Tju_Chinese::DrawText(x, y, style, colour, 0, kWrap, kLineStep, text);
}

// Without the table the name is empty, so a counted objective still shows its numbers.
std::string NpcName(uint16_t id) {
  return NpcTable ? NpcTable->GetName(id) : std::string();
}

bool OnInstanceMap() {
  return LocalPlayer && DupMisList && DupMisList->IsInstanceMap(LocalPlayer->SceneNumber);
}

struct TObjectiveLine {
  std::string Text;
  bool Counted = false;  // a kill count, not a single kill
  bool Done = false;
};

struct TJobIcon {
  const char* Picture;
  const char* Hint;
};
// Indexed by job minus kFirstJobIcon, so the order has to follow the job numbers: job 8 gives
// index 1, "Warrior". A row added here needs kLastJobIcon raised with it.
constexpr TJobIcon kJobIcons[] = {{"Icon_Berserker_2", "Berserk"},
                                  {"Icon_Defender_2", "Warrior"},
                                  {"Icon_Enchanter_2", "Wizard"},
                                  {"Icon_Speeder_2", "Envoy"}};

// Looked up by name, loaded from the packs when missing; a picture no pack
// holds is not drawn.
void DrawNamedPicture(const std::string& name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOrLoad(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

// The member page calls this on every draw; comparing the names first keeps the picture from being
// set again each time. Position and size are handed back unchanged.
void SetPictureOf(TFq_GrBasic& control, const std::string& name) {
  if (control.PictureName == name) return;
  control.SetPicture(name, control.Left, control.Top, control.Width, control.Height, true, 0, 0,
                     control.Width, control.Height);
}

// A 9-digit look number from nine look digits, most significant first.
int32_t LookNumber(const TPattDigits& digits, std::initializer_list<size_t> at) {
  int32_t n = 0;
  // The remainder keeps each digit to one decimal place, so an entry of 12 counts as 2 and cannot
  // carry into its neighbour: 1, 12, 3 gives 123. Nine digits stay below 1,000,000,000 and fit the
  // int32_t.
  for (const size_t i : at)
    n = n * 10 + digits[i] % 10;
  return n;
}

}  // namespace dup_mis_pages

// Each digit's glyph lies in the strip row of its own value. With a strip 220 high a row is 20
// high, and a 7 is cut from 140 to 160. Both numbers advance one shared pen, so the count follows
// directly on the page and the separator.
void TDupMisForm::DrawPageNumber(int32_t x, int32_t y, int32_t page, int32_t count) {
  if (!PicDB) return;
  const int32_t strip = PicDB->IndexOrLoad("Num_MainInfo");
  if (strip < 0) return;
  const int32_t w = PicDB->PicWidth(strip);
  const int32_t full = PicDB->PicHeight(strip);
  const int32_t h = full / 11;
  // A strip lower than eleven pixels gives a row height of 0, which would cut empty glyphs.
  if (w <= 0 || h <= 0) return;
  // A glyph row past the strip's end (the separator on an eleven-glyph
  // strip) draws nothing.
  const auto glyph = [&](int32_t at, int32_t row) {
    if ((row + 1) * h <= full)
      PicDB->DrawRect(strip, at, y, Rect(0, row * h, w, (row + 1) * h), true, 0);
  };
  const std::string pageText = std::to_string(page);
  // A two-digit page starts one glyph further left, which keeps the separator at x + w for pages 1
  // to 99. Three digits are not shifted and push the rest to the right.
  int32_t pen = pageText.size() == 2 ? x - w : x;
  for (const char c : pageText) {
    if (c >= '0' && c <= '9') glyph(pen, c - '0');
    pen += w;
  }
  glyph(pen, 11);
  // The pen moves on even when the separator drew nothing, so a gap still parts page and count.
  pen += w;
  for (const char c : std::to_string(count)) {
    if (c >= '0' && c <= '9') glyph(pen, c - '0');
    pen += w;
  }
}

void TDupMisForm::Paint() {
  TFq_Form::Paint();
  // Replies change DupState without telling the window, so the buttons are laid out again on each
  // paint.
  LayoutPageButtons(LocalPlayer && LocalPlayer->DupState != 0);
  static const char* const kBackgrounds[] = {"Form_StageDup_1", "Form_StageDup_2",
                                             "Form_StageDup_3"};
  const TPoint at = AbsolutePos();
  // Page indexes the table directly and has to stay within 1 to 3; page 2 takes the second
  // background.
  dup_mis_pages::DrawNamedPicture(kBackgrounds[Page - 1], at.X, at.Y);
}

void TDupMisForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_Form::PaintTree(Device);
  // Drawn after the form's own tree, so the page's texts and pictures land on top of it. What the
  // pages change on their controls, such as Visible, comes too late for this pass and shows from
  // the next one.
  DrawPage();
}

void TDupMisForm::DrawPage() {
  const TPoint at = AbsolutePos();
  switch (Page) {
    case kInfoPage:
      DrawInfoPage();
      break;
    case kMembersPage:
      DrawPageNumber(at.X + 179, at.Y + 430, MemberPage, MemberPageCount);
      DrawMemberPage();
      break;
    case kQueuePage:
      DrawPageNumber(at.X + 185, at.Y + 430, QueuePage, QueuePageCount);
      DrawQueuePage();
      break;
    default:
      break;
  }
  // Outside the switch, because the start count belongs to all three pages.
  dup_mis_pages::DrawNamedPicture("Icon_StartDupNum", at.X + 288, at.Y + 52);
  dup_mis_pages::Text(at.X + 365, at.Y + 52, std::to_string(StartCount));
}

void TDupMisForm::DrawInfoPage() {
  namespace d = dup_mis_pages;
  const TPoint at = AbsolutePos();
  const int32_t ox = at.X + 114, oy = at.Y + 85;
  const TDupRoomStatus& s = RoomStatus;
  d::Text(ox, oy, s.Title);
  d::Text(ox, oy + 17, s.TimeText);
  d::Text(ox + 200, oy - 10, std::to_string(s.MemberCount) + "/" + s.MaxPlayersText);
  // State 2 is set when the run starts (RevRoomState); before that the remaining minutes mean
  // nothing to the player and a fixed text stands in.
  const bool started = LocalPlayer && LocalPlayer->DupState == 2;
  d::Text(ox, oy + 34 + 2, started ? RemainingText() : std::string("Not started"));
  d::Text(ox + 215, oy + 34, s.LevelText);
  DrawObjectives(ox - 68, oy + 74, 17, 0, d::kWhite, false, true);
  d::Text(at.X + 44, at.Y + 318, s.Description);
}

// Lines are collected first and drawn afterwards, since the column break and the texts for an
// empty list depend on how many lines remain after filtering. The info page asks for icons and
// keeps completed lines with a tick; the overlay asks for plain text without them.
void TDupMisForm::DrawObjectives(int32_t x, int32_t y, int32_t LineStep, int32_t Style,
                                 uint32_t Colour, bool HideDone, bool IconMode) {
  namespace d = dup_mis_pages;
  std::vector<d::TObjectiveLine> lines;
  for (size_t slot = 1; slot <= kLastObjective; ++slot) {
    TDupObjective& o = RoomStatus.Objectives[slot];
    if (o.Npc == 0) continue;
    // The cap is written back to the room status, so 12 kills of 10 stay 10 and read "10/10".
    // While Required is 0 the count is left alone: goal and progress arrive in separate replies,
    // and a cap at 0 would lose the progress.
    if (o.Required != 0 && o.Current >= o.Required) o.Current = o.Required;
    const bool done = o.Current >= o.Required;
    if (HideDone && done) continue;
    // Npc is stored signed, and the cast restores the number sent: 40000 is held as -25536 and
    // becomes 40000 again.
    const std::string name = d::NpcName(uint16_t(o.Npc));
    d::TObjectiveLine line;
    line.Counted = o.Required > 1;
    line.Done = done;
    if (o.Required > 1) {
      line.Text = name + " " + std::to_string(o.Current) + "/" + std::to_string(o.Required);
    } else if (o.Required == 1 && !IconMode) {
      line.Text = "Beat " + name;
    } else {
      line.Text = name;
    }
    lines.push_back(std::move(line));
  }
  if (RoomStatus.BossNpc != 0) {
    d::TObjectiveLine boss;
    boss.Done = RoomStatus.BossDefeated != 0;
    const std::string name = d::NpcName(RoomStatus.BossNpc);
    // A defeated boss is not skipped like a completed objective. Its "Complete" line counts as
    // drawn, so the closing texts at the end of this method stay out.
    if (boss.Done && HideDone) {
      boss.Text = "Complete";
    } else {
      boss.Text = IconMode ? name : "Beat " + name;
    }
    lines.push_back(std::move(boss));
  }

  int32_t penX = IconMode ? x - 12 : x;
  // With HideDone the first line starts one step down, the same height at which "Complete" stands
  // under "Objectives:" when nothing is left.
  int32_t penY = HideDone ? y + LineStep : y;
  int32_t drawn = 0;
  for (const d::TObjectiveLine& line : lines) {
    if (!IconMode) {
      Tju_Chinese::DrawText(penX, penY, Style, Colour, 0, d::kWrap, d::kLineStep, line.Text);
      penY += LineStep;
      ++drawn;
      continue;
    }
    // The test is for equality, so the pen jumps once, before the sixth line, and the later ones
    // run on below it. Eleven objectives and the boss make at most 12 lines: five on the left and
    // seven on the right.
    if (drawn == d::kIconColumnLines) {
      penX = x + d::kSecondColumn;
      penY = y;
    }
    dup_mis_pages::DrawNamedPicture(line.Counted ? "Icon_DupKillNum" : "Icon_Beat", penX, penY);
    if (line.Done) dup_mis_pages::DrawNamedPicture("Icon_Pass_1", penX - 15, penY + 3);
    Tju_Chinese::DrawText(penX + 52, penY + 2, Style, Colour, 0, d::kWrap, d::kLineStep, line.Text);
    penY += d::kIconLineStep;
    ++drawn;
  }
  // The texts below stand in for an empty list only. Plain text without HideDone has no such text
  // and leaves the place blank.
  if (drawn != 0) return;
  if (HideDone) {
    Tju_Chinese::DrawText(x, y, Style, Colour, 0, d::kWrap, d::kLineStep, "Objectives:");
    Tju_Chinese::DrawText(x, y + LineStep, Style, Colour, 0, d::kWrap, d::kLineStep, "Complete");
  } else if (IconMode) {
    const bool inRoom = LocalPlayer && LocalPlayer->DupState == 1;
    Tju_Chinese::DrawText(x, y, Style, Colour, 0, d::kWrap, d::kLineStep,
                          inRoom ? "Not started" : "Haven't entered");
  }
}

void TDupMisForm::DrawRoomTimer(int32_t x, int32_t y) {
  namespace d = dup_mis_pages;
  // Both tests are needed: the run can go on while the player stands on another map, and there the
  // overlay must not show.
  if (!LocalPlayer || LocalPlayer->DupState != 2 || !d::OnInstanceMap()) return;
  const bool battle = LocalPlayer->BattleRole != 0;
  // In battle the time moves to the caller's position and the objectives start 15 lower to make
  // room for it. Otherwise the time has its fixed place at (335, 10) and the objectives take (x,
  // y) themselves.
  const int32_t tx = battle ? x : 335, ty = battle ? y : 10;
  // The clearing's count-down is told by its label: the line has room for
  // no more than the minutes beside it.
  d::Text(tx, ty, RoomStatus.ClearPrefix.empty() ? " Time: " : " Clear: ", 2);
  d::Text(tx + 72, ty, DupMinutesText(RoomStatus.RemainingMinutes), 2);
  DrawObjectives(x, battle ? y + 15 : y, 15, 2, d::kWhite, true, false);
}

// World slots count from 1, and an empty or out-of-range one returns before the portrait is
// touched, leaving its earlier contents. Callers therefore have to find a valid slot before they
// draw the portrait.
void TDupMisForm::CopyWorldPlayer(int32_t Slot, int32_t n) {
  if (n < 0 || n > kSlots || Slot < 1 || Slot > kMaxWorldSlot || !WorldPlayers[size_t(Slot)])
    return;
  const TWorldPlayer& e = *WorldPlayers[size_t(Slot)];
  THuman& h = Portrait(n);
  h.CharId = e.Id;
  h.BodyType = e.Look[kLookBody];
  h.SetAttribute(attr::kType, e.Look[kLookType]);
  h.SetAttribute(attr::kLevel, e.Look[kLookLevel]);
  h.SetAttribute(attr::kCurve, e.Look[kLookAdvanced]);
  h.SetAttribute(attr::kJob, e.Look[kLookJob]);
  h.FigureStyle = e.Look[kLookFigure];
  h.LookVariant = e.Look[kLookFigure + 1];
  h.Name = CutBig5Text(e.Name, kNameBytes);
  h.Title = CutBig5Text(e.Title, 14);
  h.SecondTitle = CutBig5Text(e.SecondTitle, 14);
  // The look digits 0.. hold look bytes 41..; part 1 takes bytes 41-49, part
  // 5 bytes 50-52, 80-82 and 65-67.
  h.PattDigits.fill(4);
  // Index i holds look byte 41 + i, so bytes 50, 80 and 65 are found at 9, 39 and 24. The order in
  // the two lists is the order of the digits in the number and must not be sorted.
  const TPattDigits& from = e.LookDigits;
  SeparatePatt(h.PattDigits, dup_mis_pages::LookNumber(from, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 1, 255);
  SeparatePatt(h.PattDigits, dup_mis_pages::LookNumber(from, {9, 10, 11, 39, 40, 41, 24, 25, 26}),
               5, 255);
  // Portraits are reused from one member to the next, so a transformation left by an earlier
  // occupant has to be cleared.
  h.TransformNpcId = 0;
}

// Member ids come from the replies, but looks and names are fetched again on each draw, from the
// local player or the world list. A member who comes into view thus appears without a new reply.
void TDupMisForm::DrawMemberPage() {
  namespace d = dup_mis_pages;
  // All rows are hidden first and only those really drawn are shown again, so a member who left or
  // cannot be found leaves no icon or kick button behind.
  for (int32_t n = 1; n <= kSlots; ++n) {
    ClassIcons[size_t(n)]->Visible = false;
    ElementIcons[size_t(n)]->Visible = false;
    KickButtons[size_t(n)]->Visible = false;
    PortraitInUse[size_t(n)] = false;
  }
  const TPoint at = AbsolutePos();
  d::Text(at.X + 33, at.Y + 79, RoomStatus.Title);
  d::Text(at.X + 323, at.Y + 78,
          std::to_string(RoomStatus.MemberCount) + "/" + RoomStatus.MaxPlayersText);
  const uint32_t own = LocalPlayer ? LocalPlayer->CharId : 0;
  int32_t slot = 0;
  for (const std::string& idText : MemberIds) {
    // Counted before any skip, so row n keeps belonging to entry n of MemberIds even when an
    // earlier row stays blank. Joins can lengthen the list past five; the rest is not drawn.
    if (++slot > kSlots) break;
    uint32_t id = 0;
    try {
      id = uint32_t(std::stoul(idText));
    } catch (const std::exception&) {
      continue;
    }
    THuman& h = Portrait(slot);
    if (LocalPlayer && id == own) {
      h.Assign(*LocalPlayer);
      h.CharId = own;
      h.Name = LocalPlayer->Name;
      h.Title = LocalPlayer->Title;
      h.SecondTitle = LocalPlayer->SecondTitle;
      h.SetAttribute(attr::kJob, LocalPlayer->GetAttribute(attr::kJob));
      // While transformed, the player's current body and digits are not their own; the saved ones
      // make the portrait show the usual figure.
      if (LocalPlayer->TransformNpcId != 0) {
        h.BodyType = LocalPlayer->SavedBodyType;
        h.PattDigits = LocalPlayer->PattDigits2;
        h.TransformNpcId = 0;
      }
    } else {
      const int32_t world = WHumManage ? WHumManage->WorldSlotById(id) : 0;
      // The member is not among the world's players, so there is no look to draw; the row stays
      // blank with its controls hidden.
      if (world == 0) continue;
      CopyWorldPlayer(world, slot);
    }
    // Anchor of the row: slot 1 lies 140 below the window's top and slot 2 at 205. The other
    // places in the row are offsets from it.
    const int32_t ax = at.X + 31, ay = at.Y + 75 + 65 * slot;
    const int32_t element = h.GetAttribute(attr::kType);
    if (element >= 0 && element <= 4)
      d::SetPictureOf(*ElementIcons[size_t(slot)],
                      "Icon_Element_" + std::to_string(element) + "_1");
    ElementIcons[size_t(slot)]->Visible = true;
    h.ScreenX = ax + 28;
    h.ScreenY = ay - 13;
    PortraitInUse[size_t(slot)] = true;
    DrawHumanPortrait(h, 0, false);
    if (MainStatus) {
      MainStatus->DrawLevel(uint8_t(h.GetAttribute(attr::kLevel)), {ax + 198, ay - 37}, false);
      MainStatus->DrawRankIcon(h.GetAttribute(67), {ax + 155, ay - 39}, h.GetAttribute(69), 0,
                               false);
    }
    d::Text(ax + 67, ay - 38, h.Name);
    const int32_t job = h.GetAttribute(attr::kJob);
    if (job >= d::kFirstJobIcon && job <= d::kLastJobIcon) {
      const d::TJobIcon& look = d::kJobIcons[job - d::kFirstJobIcon];
      TFq_panel& icon = *ClassIcons[size_t(slot)];
      d::SetPictureOf(icon, look.Picture);
      icon.SetHint(look.Hint);
      icon.ShowHint = true;
      icon.Visible = true;
    }
    dup_mis_pages::DrawNamedPicture("Icon_Nick", ax + 65, ay - 18);
    d::Text(ax + 110, ay - 16, h.Title);
    KickButtons[size_t(slot)]->Visible = CanKick(slot);
  }
}

void TDupMisForm::DrawQueuePage() {
  namespace d = dup_mis_pages;
  HoverPanel->Visible = false;
  // Only rows that hold a room get their button back, so an empty row cannot be joined.
  for (int32_t n = 1; n <= kSlots; ++n)
    JoinButtons[size_t(n)]->Visible = false;
  const TPoint list = QueueList->AbsolutePos();
  const int32_t rows = std::min<int32_t>(kSlots, QueueList->Count());
  for (int32_t i = 0; i < rows; ++i) {
    const size_t r = size_t(i);
    const int32_t x = list.X + 5, y = list.Y + 2 + d::kRowPitch * i;
    d::Text(x, y, QueueList->Titles[r]);
    d::Text(x + 150, y, "Req. LV:");
    d::Text(x + 231, y, QueueList->Levels[r]);
    d::Text(x, y + 18, "Players:" + QueueList->Members[r]);
    d::Text(x + 150, y + 18, "Restriction: No");
    d::Text(x, y + 36, QueueList->Notes[r]);
    JoinButtons[size_t(i + 1)]->Visible = true;
  }
  if (!QueueList->Hovered || QueueList->HoverRow < 0) return;
  // Summed in 64 bits so that a large top index cannot overflow before the range test. A row
  // outside the list leaves the panel hidden, as set at the start.
  const int64_t h = int64_t(QueueList->TopIndex) + QueueList->HoverRow;
  if (h < 0 || h >= QueueList->Count()) return;
  SetHoverLines(QueueList->Creators[size_t(h)], QueueList->Width,
                QueueList->Top - 3 + d::kRowPitch * QueueList->HoverRow, QueueList->Left);
  DrawHoverPanel();
}

// X and Y are relative to the window, while the screen edge is absolute, so the window's place is
// added for the test only. With the window at 300 and a list at 40, 320 wide, the panel would end
// at 856, past 800; it goes to 40 - 196 = -156 instead, which is 144 on the screen.
void TDupMisForm::SetHoverLines(const std::string& Creator, int32_t ListWidth, int32_t Y,
                                int32_t X) {
  namespace d = dup_mis_pages;
  HoverLines = {Creator.empty() ? std::string("Creator has left") : "Creator:" + Creator};
  const int32_t height = 20 * int32_t(HoverLines.size()) + 20;
  int32_t left = X + ListWidth;
  if (AbsolutePos().X + left + d::kHoverWidth > d::kScreenRight) left = X - d::kHoverWidth;
  HoverPanel->SetPosition(left, Y);
  HoverPanel->SetSize(d::kHoverWidth, height);
  HoverPanel->Visible = true;
}

// Relies on SetHoverLines having placed and sized the panel for the current lines. The fill stays
// 3 pixels inside each edge, and the row length is ScreenWidth * 2 because a pixel takes two
// bytes. Without a frame buffer only the fill is left out.
void TDupMisForm::DrawHoverPanel() {
  namespace d = dup_mis_pages;
  const TPoint p = HoverPanel->AbsolutePos();
  const int32_t w = HoverPanel->Width, h = HoverPanel->Height;
  if (FrameBuffer)
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, ScreenWidth * 2, p.X + 3, p.Y + 3, w - 6,
                   h - 6, ColorToARGB(d::kHoverAlpha, d::kHoverFill));
  for (size_t i = 0; i < HoverLines.size(); ++i)
    Tju_Chinese::DrawText(p.X + 10, p.Y + 10 + 20 * int32_t(i), 2, 0xFFFF, ShadowColor, 176, 20,
                          HoverLines[i]);
}
