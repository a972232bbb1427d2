// The recruit picker.
#include "features/guild/recruit_picker.h"

#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "text/chinese.h"

TFq_ArmyRecruit* ArmyRecruit = nullptr;

// The order must match the columns of kGuildTroopCostTable, as Paint pairs label and cost by
// position.
const std::array<const char*, kGuildTroopCosts> kGuildTroopCostLabels = {"Gold", "Food", "Ore",
                                                                         "Wood", "Clot"};

namespace {

constexpr uint32_t kRecruitWhite = 0xFFFFFF;

// One row for each troop kind, one column for each label above.
constexpr int32_t kGuildTroopCostTable[kGuildTroopKinds][kGuildTroopCosts] = {
    {30, 600, 0, 25, 25},       {100, 1000, 0, 50, 50},      {250, 1800, 100, 100, 100},
    {650, 3500, 200, 100, 100}, {200, 0, 0, 500, 100},       {300, 0, 0, 1800, 0},
    {500, 0, 0, 1300, 1000},    {400, 0, 1400, 800, 0},      {700, 0, 500, 1000, 1000},
    {700, 0, 1400, 1000, 800},  {1200, 2400, 200, 1000, 400}};

}  // namespace

// Both arguments count from 1: kind 3, cost 2 reads row 2, column 1 of the table, 1800 Food.
// Anything out of range returns 0, which a caller cannot tell from a cost that really is 0.
int32_t GuildTroopCost(int32_t K, int32_t I) {
  if (K < 1 || K > kGuildTroopKinds || I < 1 || I > kGuildTroopCosts) return 0;
  return kGuildTroopCostTable[K - 1][I - 1];
}

TFq_ArmyRecruit::TFq_ArmyRecruit() {
  ClassTag = "TFq_ArmyRecruit";
  SetPicture("form_module", 572, 0, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Visible = false;
  ListPanel = new TFq_panel(this);
  ListPanel->SetPicture("panel8", 16, 216, 182, 156, true, 0, 0, 50, 50);
  ListPanel->SetBorders(8, 8, 8, 8);
  ListPanel->HoverLook = false;
  List = new TFq_SelectText(ListPanel);
  List->SetBounds(8, 9, 166, 140);
  List->SetColor(kRecruitWhite);
  List->OnItemClick = [this](int32_t Index) { ListSelect(Index); };
  // A child of the form, not of the list panel: the panel ends at 16 + 182 = 198, where the bar
  // begins. AttachScrollBar below links it to the list.
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", 198, 216, 15, 154, true, 0, 0, 15, 201);
  ScrollBar->SetTrackHeight(154);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 15, 16);
  ScrollBar->SetThumbMargins(10, 16);
  ScrollBar->Focusable = false;
  List->AttachScrollBar(ScrollBar);
  SmallCloseButton =
      NewActionButton(this, "Btn_Close_s_1", 205, 5, 17, 17, [this] { CloseClick(); });
  CloseButton = new TFq_FixedButton(this);
  CloseButton->SetPicture("Btn_Close_1", 79, 386, 70, 25, true, 0, 0, 88, 25);
  CloseButton->SetHint("[ESC]");
  CloseButton->Focusable = false;
  CloseButton->OnLeftUp = [this] { CloseClick(); };
}

TFq_ArmyRecruit::~TFq_ArmyRecruit() {
  if (ArmyRecruit == this) ArmyRecruit = nullptr;
}

void TFq_ArmyRecruit::SetColor(uint32_t Colour) {
  TFq_Form::SetColor(Colour);
  // Paint passes this style to each DrawText, so it has to follow the colour whenever that
  // changes.
  TextStyle = Colour == kRecruitWhite ? 2 : 0;
}

void TFq_ArmyRecruit::Show() {
  TFq_Form::Show();
  // The list keeps its position between openings, so scroll and selection go back to the first
  // option here.
  List->SetTopIndex(0);
  List->CurrentIndex = 0;
}

void TFq_ArmyRecruit::ListSelect(int32_t Index) {
  // Signed: with no options no index passes.
  if (Index < 0 || Index > int32_t(Options.size()) - 1) return;
  // The callback gets the option's position, not its kind. It runs before Hide, so if it opens the
  // picker again, the Hide below closes it.
  if (OnChoose) OnChoose(Index);
  Hide();
}

// The cancel callback runs only on this path; choosing an option hides the picker without it.
void TFq_ArmyRecruit::CloseClick() {
  if (OnCancel) OnCancel();
  Hide();
}

// The list lines, Options and PictureIds share one index, so they are emptied together and
// AddOption adds one item to each.
void TFq_ArmyRecruit::ClearOptions() {
  List->Clear();
  Options.clear();
  PictureIds.clear();
}

void TFq_ArmyRecruit::AddOption(const std::string& Line, uint8_t Kind, const std::string& Picture) {
  List->AddLine(Line, "", "");
  Options.push_back(Kind);
  // The name is resolved once, here; -1 marks an option added while there was no picture database,
  // and Paint then draws no picture.
  PictureIds.push_back(PicDB ? PicDB->IndexOfName(Picture) : -1);
}

void TFq_ArmyRecruit::Paint() {
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 20, at.Y + 50, TextStyle, Color, ShadowColor, 200, 20, Title);
  const int32_t line = List->CursorIndex();
  // No line under the cursor, or an empty list, leaves just the form and title.
  if (line < 0 || size_t(line) >= Options.size()) return;
  const int32_t picture = PictureIds[size_t(line)];
  // Centred in a strip 90 wide that starts at 20, and around height 150: a picture of 50 by 60 is
  // drawn at 40, 120.
  if (PicDB && picture >= 0)
    PicDB->Draw(picture, at.X + 20 + (90 - PicDB->PicWidth(picture)) / 2,
                at.Y + 150 - PicDB->PicHeight(picture) / 2, true, 0);
  const int32_t kind = Options[size_t(line)];
  // An option whose kind is outside the table keeps its picture but gets no cost lines.
  if (kind < 1 || kind > kGuildTroopKinds) return;
  // Counts from 1 as GuildTroopCost expects, hence the i - 1 for the label. The lines start at 100
  // and are 20 apart.
  for (int32_t i = 1; i <= kGuildTroopCosts; ++i)
    Tju_Chinese::DrawText(at.X + 124, at.Y + 80 + 20 * i, TextStyle, Color, ShadowColor, 200, 20,
                          std::string(kGuildTroopCostLabels[size_t(i - 1)]) + ":" +
                              std::to_string(GuildTroopCost(kind, i)));
}

void RegisterWindowClasses_recruitPicker(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_ArmyRecruit",
                      registration::WindowClass<TFq_ArmyRecruit>("features/guild", {&ArmyRecruit}));
}
