// The guild duty window.
#include "features/guild/guild_duty_form.h"

#include <algorithm>

#include "data/calculator.h"
#include "features/guild/recruit_picker.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/bytes.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

// RegisterWindowClasses_guildDuty hands the address of this pointer to the registry, and the
// destructor sets it back to null.
TFq_ArmyDuty* ArmyDuty = nullptr;

namespace {

constexpr uint32_t kGuildDutyWhite = 0xFFFFFF;
constexpr size_t kGuildDutyLevelByte = 8;
constexpr int32_t kGuildDutyBar = 80;

// The experience is the record's first four bytes, lowest first, so 05 01 00 00 reads as 261. The
// level sits apart from it at byte 8.
TGuildDutyRow GuildDutyRecord(const TJobSkill& Record) {
  return {Record[kGuildDutyLevelByte], platform::LoadLE32(Record.data())};
}

int32_t GuildDutyPicture(const std::string& Name) {
  return PicDB ? PicDB->IndexOfName(Name) : -1;
}

}  // namespace

// The rows do not follow the storage order: rows 1 to 4 are JobSkillsA[0..3], rows 5 and 6 are
// JobSkillsB[0..1], and row 7 goes back to JobSkillsA[4]. A row outside 0..7 yields level 0 and
// experience 0.
TGuildDutyRow GuildDutyRowOf(const TPlayer& Player, int32_t R) {
  // Row 0 is the guild duty value itself; no message gives it a level.
  if (R == 0) return {0, Player.DutyValue};
  if (R >= 1 && R <= 4) return GuildDutyRecord(Player.JobSkillsA[size_t(R - 1)]);
  if (R == 5 || R == 6) return GuildDutyRecord(Player.JobSkillsB[size_t(R - 5)]);
  if (R == 7) return GuildDutyRecord(Player.JobSkillsA[4]);
  return {};
}

std::string GuildDutyText(uint32_t Experience, uint32_t Cur, uint32_t Next) {
  // With Experience 150, Cur 100 and Next 300 the text is "50/200". The 64-bit subtraction lets an
  // experience below Cur show as a negative number: 80 gives "-20/200" instead of a wrapped one.
  return std::to_string(int64_t(Experience) - int64_t(Cur)) + "/" +
         std::to_string(int64_t(Next) - int64_t(Cur));
}

int32_t GuildDutyBarWidth(uint32_t Experience, uint32_t Cur, uint32_t Next) {
  // Equal totals would divide by zero below. Paint passes 0 for both when there is no Calculator.
  if (Next == Cur) return 0;
  // Multiplying before dividing keeps the fraction: 50 of 200 gives 50 * 80 / 200 = 20 pixels,
  // where dividing first would give 0.
  const int64_t f =
      (int64_t(Experience) - int64_t(Cur)) * kGuildDutyBar / (int64_t(Next) - int64_t(Cur));
  // Below the level's total or above the next one the bar stays in its rail.
  return int32_t(std::clamp<int64_t>(f, 0, kGuildDutyBar));
}

TFq_ArmyDuty::TFq_ArmyDuty() {
  ClassTag = "TFq_ArmyDuty";
  SetPicture("form_module", 572, 0, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Visible = false;
  // The recruiting row's picture takes the mouse wherever the frame is.
  PixelHitTest = false;
  // This is -1 when PicDB does not exist yet or lacks the picture; Paint repeats the lookup while
  // it is negative.
  TitleIcon = GuildDutyPicture("icon_livelihood");
  SmallCloseButton = NewActionButton(this, "Btn_Close_s_1", 205, 5, 17, 17, [this] { Hide(); });
  CloseButton = new TFq_FixedButton(this);
  CloseButton->SetPicture("Btn_Close_1", 79, 391, 70, 25, true, 0, 0, 88, 25);
  CloseButton->SetHint("[ESC]");
  CloseButton->Focusable = false;
  CloseButton->OnLeftUp = [this] { Hide(); };
}

TFq_ArmyDuty::~TFq_ArmyDuty() {
  // The global is cleared only if it still points here, so destroying one window does not lose
  // another that has taken its place.
  if (ArmyDuty == this) ArmyDuty = nullptr;
}

void TFq_ArmyDuty::SetColor(uint32_t Colour) {
  TFq_Form::SetColor(Colour);
  TextStyle = Colour == kGuildDutyWhite ? 2 : 0;
}

void TFq_ArmyDuty::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

void TFq_ArmyDuty::Paint() {
  TFq_Form::Paint();
  if (!PicDB || !LocalPlayer) return;
  if (TitleIcon < 0) TitleIcon = GuildDutyPicture("icon_livelihood");
  const TPoint at = AbsolutePos();
  const int32_t lv = GuildDutyPicture("icon_LV");
  const int32_t labels = GuildDutyPicture("icon_HP_SP_EXP");
  const int32_t rail = GuildDutyPicture("icon_rail1");
  const int32_t fill = GuildDutyPicture("icon_exp1");
  for (int32_t r = 0; r < kRows; ++r) {
    // Rows are 42 pixels apart from 48 down, so row 5 starts at 258. OnRecruitPicture repeats
    // these numbers and must change together with them.
    const int32_t y = at.Y + 48 + 42 * r;
    const TGuildDutyRow row = GuildDutyRowOf(*LocalPlayer, r);
    const uint32_t cur = Calculator ? Calculator->MasteryTotal(row.Level) : 0;
    const uint32_t next = Calculator ? Calculator->MasteryTotal(uint16_t(row.Level + 1)) : 0;
    const std::string text = GuildDutyText(row.Experience, cur, next);
    // The start moves left 8 pixels for each character, so the text ends at the same place:
    // "50/200" has 6 characters and starts at 205 - 48 = 157.
    Tju_Chinese::DrawText(at.X + 60 + 145 - 8 * int32_t(text.size()), y, TextStyle, Color,
                          ShadowColor, 158, 20, text);
    const int32_t task = GuildDutyPicture("icon_task" + std::to_string(r + 1));
    if (task >= 0) PicDB->Draw(task, at.X + 20, y, true, 0);
    if (lv >= 0) PicDB->Draw(lv, at.X + 20, y + 20, true, 0);
    DrawNumberWithSet(at.X + 40, y + 20, row.Level, 6, 11, false, false);
    if (labels >= 0) PicDB->DrawRect(labels, at.X + 90, y + 20, TRect{0, 34, 26, 46}, true, 0);
    if (rail >= 0) PicDB->Draw(rail, at.X + 120, y + 20, true, 0);
    const int32_t w = GuildDutyBarWidth(row.Experience, cur, next);
    // The rectangle is cut to w pixels, so the fill picture is cropped to the progress. A width of
    // 0 draws nothing.
    if (fill >= 0 && w > 0) PicDB->DrawRect(fill, at.X + 123, y + 23, TRect{0, 0, w, 8}, true, 0);
  }
}

// The picture covers 20 by 20 pixels: x 20..39 and y 258..277 inside the window, right and bottom
// edges excluded.
bool TFq_ArmyDuty::OnRecruitPicture(int32_t X, int32_t Y) const {
  const TPoint at = AbsolutePos();
  const int32_t x = X - at.X, y = Y - at.Y - (48 + 42 * kRecruitRow);
  return x >= 20 && x < 40 && y >= 0 && y < 20;
}

void TFq_ArmyDuty::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  // The press is remembered for LeftButtonUp and kept from the base form. A press elsewhere resets
  // the flag.
  recruitPressed_ = OnRecruitPicture(X, Y);
  if (recruitPressed_) return;
  TFq_Form::LeftButtonDown(Shift, X, Y);
}

void TFq_ArmyDuty::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonUp(Shift, X, Y);
  // Opened on the release: the picker lies over this window, and the
  // release must not fall on its list as a choice.
  const bool open = recruitPressed_ && OnRecruitPicture(X, Y);
  // Cleared whether or not the picker opens, so a press that slid off the picture cannot count for
  // a later release.
  recruitPressed_ = false;
  if (open) OpenRecruitPicker();
}

void TFq_ArmyDuty::OpenRecruitPicker() {
  if (!ArmyRecruit) return;
  TFq_ArmyRecruit& picker = *ArmyRecruit;
  picker.Title = "Recruit";
  // The picker is shared through a global, so options from an earlier opening must go first or the
  // kinds would be added a second time.
  picker.ClearOptions();
  for (uint8_t kind = 1; kind <= kGuildTroopKinds; ++kind)
    picker.AddOption("Troop " + std::to_string(kind), kind, "icon_troop" + std::to_string(kind));
  // The callback gets a position in the list, not a troop kind: position 2 is the third option,
  // kind 3. An index outside the list leaves ChosenTroop as it was.
  picker.OnChoose = [this](int32_t Index) {
    if (ArmyRecruit && Index >= 0 && size_t(Index) < ArmyRecruit->Options.size())
      ChosenTroop = ArmyRecruit->Options[size_t(Index)];
  };
  // Drops a cancel handler that an earlier use of the picker may have left behind.
  picker.OnCancel = nullptr;
  picker.Show();
}

void RegisterWindowClasses_guildDuty(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_ArmyDuty",
                      registration::WindowClass<TFq_ArmyDuty>("features/guild", {&ArmyDuty}));
}
