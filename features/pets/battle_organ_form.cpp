// The line-up window: its controls, what it shows each frame and its show
// and hide.
#include "features/pets/battle_organ_form.h"

#include <array>
#include <string>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/mini_pet_info.h"
#include "data/map_rules.h"
#include "data/mark_table.h"
#include "features/events/event_manage.h"
#include "features/pets/battle_pet_status_form.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/option_form.h"
#include "platform/display_globals.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_progress.h"
#include "sound/music.h"
#include "text/chinese.h"

TBattleOrganForm* BattleOrganForm = nullptr;

namespace {

constexpr uint32_t kLineUpWhite = 0xFFFFFF;

// The looks of one row state: the status button's picture, the check box's picture and whether the
// status button reacts to the mouse.
struct TLineUpLook {
  std::string Status;
  std::string Check;
  bool Hover = true;  // the status picture has a hover look
};

// The status button's and check box's pictures by row state, made once so
// the per-frame refresh builds no names.
const std::array<TLineUpLook, 9>& LineUpLooks() {
  // The place in this table is the state's value, so the order must follow the enum from kWaiting
  // to kJoined: state 3, kCrafting, gives "Btn_Make_1" with an empty check box.
  static const std::array<TLineUpLook, 9> looks = {{
      {"btn_Await", "Btn_Uncheck_1", true},
      {"btn_MainPet", "Btn_Check_1", true},
      {"Btn_AssignRide_1", "Btn_Uncheck_1", true},
      {"Btn_Make_1", "Btn_Uncheck_1", true},
      {"btn_AssignFight_1", "Btn_Check_1", true},
      {"Icon_ForbitFight", "Icon_uncheck_gray", false},
      {"Icon_AssignFight_gray", "Btn_Check_2", false},
      {"Icon_MainPet_gray", "Btn_Check_2", false},
      {"Btn_JoinedBattle", "Btn_Check_2", false},
  }};
  return looks;
}

const std::string& LineUpToggleLook(bool automatic) {
  static const std::string on = "Btn_Auto", off = "Btn_Manual_s";
  return automatic ? on : off;
}

TGy_MiniPetInfo* LineUpPanel(TBattleOrganForm& form, int32_t x, int32_t y) {
  auto* panel = new TGy_MiniPetInfo(&form);
  panel->SetPosition(x, y);
  panel->FSource = 0;
  panel->FFigureOrigin = {6, 2};
  panel->FPartsOrigin = {150, 1};
  panel->SetLevelDigits(0);
  panel->Visible = false;
  return panel;
}

// Turns a row into the partner's slot and the partner. A row outside 1..10 or no local player
// gives slot 0 and null. A slot other than 0 proves that LocalPlayer exists, which the second line
// relies on.
const TFollowNpc* LineUpRowPartner(int32_t row, uint8_t& slot) {
  slot = LocalPlayer && row >= 1 && row <= 10 ? LocalPlayer->PetSlotByOrder(uint8_t(row)) : 0;
  return slot != 0 ? LocalPlayer->Pets[slot].get() : nullptr;
}

// The partner's name and element picture on a panel.
void LineUpDrawNameOn(const TGy_MiniPetInfo& panel, const TFollowNpc& partner) {
  const TPoint at = panel.AbsolutePos();
  Tju_Chinese::DrawText(at.X + 33, at.Y + 10, 0, kLineUpWhite, 0, 100, 0, partner.Name);
  const int32_t element = partner.GetAttribute(24);
  // An element outside 0..8 has no picture here; the name is already drawn by then.
  if (element < 0 || element > 8 || !PicDB) return;
  const std::string name = "Icon_Element_" + std::to_string(element) + "_1";
  int32_t pic = PicDB->IndexOfName(name);
  if (pic == -1) pic = PicDB->IndexOrLoad(name);
  if (pic != -1) PicDB->Draw(pic, at.X + 116, at.Y + 3, true, 0);
}

}  // namespace

TBattleOrganForm::TBattleOrganForm() {
  ClassTag = "TBattleOrganForm";
  // 333 is half of kWidth, which centres the window: on a screen 1024 wide its left edge is at
  // 179.
  SetPicture("Form_BattleOrgan", ScreenWidth / 2 - 333, 30, kWidth, kHeight, false, 0, 0, 0, 0);
  CloseButton = NewActionButton(this, "Btn_Close_s_1", 644, 24, 17, 17, [this] { LeaveClicked(); });
  LeaveButton = NewActionButton(this, "Btn_Leave_1", 342, 467, 67, 25, [this] { LeaveClicked(); });
  OkButton = NewActionButton(this, "Btn_OK_2", 261, 467, 67, 25, [this] { OkClicked(); });
  HealAllButton =
      NewActionButton(this, "Btn_HealAll", 104, 44, 88, 25, [this] { HealAllClicked(); });
  // Row n stands at 38 * n plus a fixed offset, so the partner panels run from 76 for row 1 to 418
  // for row 10. Place 0 of each array stays null.
  for (int32_t n = 1; n <= kRows; ++n) {
    PartnerPanels[size_t(n)] = LineUpPanel(*this, 440, 38 * n + 38);
    StatusButtons[size_t(n)] = NewActionButton(this, "Btn_AssignRest_1", 378, 38 * n + 42, 67, 25,
                                               [this, n] { RowStatusClicked(n); });
    CheckBoxes[size_t(n)] = NewActionButton(this, "btn_UnCheck_1", 357, 38 * n + 45, 16, 16,
                                            [this, n] { ChooseClicked(n); });
    CheckBoxes[size_t(n)]->HoverLook = false;
    AutoToggles[size_t(n)] = NewActionButton(this, "Btn_Manual_s", 585, 38 * n + 42, 56, 25,
                                             [this, n] { AutoToggleClicked(n); });
    StatusButtons[size_t(n)]->Visible = false;
    CheckBoxes[size_t(n)]->Visible = false;
    AutoToggles[size_t(n)]->Visible = false;
  }
  for (int32_t k = 1; k <= 5; ++k)
    TeamPanels[size_t(k)] = LineUpPanel(*this, 37, 38 * k + 38);
  // Made last, so it lies under the rows' controls and takes none of their
  // clicks; its blank lines show no bar and it draws no frame.
  RowList = new TFq_SelectText(this);
  RowList->SetBounds(349, 74, 295, 374);
  RowList->SetLineHeight(32);
  RowList->FrameOnHover = false;
  RowList->ShowHover = false;
  DisplayFigure = std::make_unique<THuman>(-2);
  PendingLineUp.reserve(1 + 2 * kRows);
  Visible = false;
}

// The global is cleared only if it still points at this window, so destroying one instance does
// not drop another.
TBattleOrganForm::~TBattleOrganForm() {
  if (BattleOrganForm == this) BattleOrganForm = nullptr;
}

// Writes the state and changes the row's pictures to match. A state above kJoined would read past
// the looks table, so it is refused along with a row outside 1..10.
void TBattleOrganForm::SetRowState(int32_t Row, uint8_t State) {
  if (Row < 1 || Row > kRows || State > kJoined) return;
  RowStates[size_t(Row)] = State;
  const TLineUpLook& look = LineUpLooks()[State];
  ChangePicture(*StatusButtons[size_t(Row)], look.Status);
  StatusButtons[size_t(Row)]->HoverLook = look.Hover;
  ChangePicture(*CheckBoxes[size_t(Row)], look.Check);
  CheckBoxes[size_t(Row)]->Visible = true;
  const uint8_t slot = LocalPlayer ? LocalPlayer->PetSlotByOrder(uint8_t(Row)) : 0;
  // States are kept by row but the automatic mode by slot: if row 2 holds the partner of slot 5,
  // the mode comes from Rows[5].
  const bool automatic = slot != 0 && Rows[slot].AutoMode == 3;
  ChangePicture(*AutoToggles[size_t(Row)], LineUpToggleLook(automatic));
}

int32_t TBattleOrganForm::FightingRowCount() const {
  int32_t count = 0;
  for (int32_t n = 1; n <= kRows; ++n) {
    const uint8_t s = RowStates[size_t(n)];
    // kJoined is not counted here although RowInTeam accepts it, so the number shown can be lower
    // than the number of figures.
    if (s == kMainPet || s == kChosen || s == kMandatory || s == kMandatoryMain) ++count;
  }
  return count;
}

void TBattleOrganForm::RebuildPartnerRows() {
  for (int32_t n = 1; n <= kRows; ++n)
    PartnerPanels[size_t(n)]->Visible = false;
  int32_t shown = 0;
  for (int32_t n = 1; n <= kRows; ++n) {
    uint8_t slot = 0;
    if (!LineUpRowPartner(n, slot)) continue;
    // Panels are filled from the top without gaps, while the buttons keep their row number. Both
    // match as long as the partners' rows have no gap, which the break in PaintTree also expects.
    TGy_MiniPetInfo& panel = *PartnerPanels[size_t(++shown)];
    panel.FIndex = slot;
    panel.Visible = true;
    StatusButtons[size_t(n)]->Visible = true;
  }
  // Every line is blank: the list is made again only when the number of
  // partners changed, so a frame allocates nothing.
  if (RowList->Count() == shown) return;
  RowList->Clear();
  for (int32_t k = 0; k < shown; ++k)
    RowList->AddLine(" ", "", "");
}

void TBattleOrganForm::Show() {
  TFq_FixedForm::Show();
  CheckHint();
  // A role other than 0 is treated as being in battle: the leave button then takes its close look
  // and the music is left alone.
  const uint8_t role = LocalPlayer ? LocalPlayer->BattleRole : 0;
  ChangePicture(*LeaveButton, role != 0 ? "Btn_Close_2" : "Btn_Leave_1");
  if (FightField()) SyncAutoFromBattle();
  // Out of battle the line-up has its own tune; the scene's comes back on
  // the hide. (The original pause of 50 ms before it is not needed here.)
  if (role == 0 && Wk_OptionForm && Wk_OptionForm->MusicSwitch != 0) {
    // Hide uses this name only as a sign that the tune was changed; it asks EventManage for the
    // scene's music and does not play the name itself.
    SavedMusicName = LastMusicFile;
    PlayMusic("Sound\\BGM0005.wav", false);
  }
  WaitingForBalance = false;
}

void TBattleOrganForm::Hide() {
  // Read before the base hide, so that hiding a window that is already closed neither ends the
  // event nor restarts the scene's music.
  const bool wasShown = Visible;
  TFq_FixedForm::Hide();
  if (wasShown && LocalPlayer && LocalPlayer->BattleRole == 0 && EventManage) {
    EventManage->SetEventDone();
    EventManage->PendingFight = 0;
  }
  if (BattlePetStatusForm) BattlePetStatusForm->Hide();
  if (wasShown && LocalPlayer && LocalPlayer->BattleRole == 0 && !SavedMusicName.empty() &&
      EventManage) {
    SavedMusicName.clear();
    EventManage->PlaySceneMusic();
  }
  WaitingForBalance = false;
}

void TBattleOrganForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  // A press on the line-up closes the partner status window first and is then handled as usual.
  if (BattlePetStatusForm && BattlePetStatusForm->Visible) BattlePetStatusForm->Hide();
  TFq_FixedForm::LeftButtonDown(Shift, X, Y);
}

void TBattleOrganForm::Paint() {
  TFq_FixedForm::Paint();
  RebuildPartnerRows();
}

void TBattleOrganForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  if (TFightField* field = FightField()) {
    // During a battle the window is drawn only while the commanded fighter is of Kind 1.
    const TFightHum* f = field->CommandedFighter();
    if (!f || f->Kind != 1) {
      // Only the visibility: the hide's own steps stay for the real close.
      Visible = false;
      return;
    }
  }
  // The order matters: the states decide who is in the team, the layout then places the team
  // panels and toggles, and only after that are the controls painted. Names, figures and digits
  // follow, so they lie on top.
  RefreshRowStates();
  LayoutChosenTeam();
  TFq_FixedForm::PaintTree(Device);
  for (int32_t n = 1; n <= kRows; ++n) {
    uint8_t slot = 0;
    const TFollowNpc* partner = LineUpRowPartner(n, slot);
    if (!partner) break;
    LineUpDrawNameOn(*PartnerPanels[size_t(n)], *partner);
  }
  DrawChosenTeam();
  const TPoint at = AbsolutePos();
  DrawMainInfoDigits(FightingRowCount(), at.X + 302, at.Y + 50);
  DrawMainInfoDigits(MaxPartners + 1, at.X + 425, at.Y + 50);
  if (HintOn) DrawHint();
}

// Two situations turn the hint on: map 11110 with the flag of 13011 set and that of 13015 clear,
// or map 11107 with the flag of 12001 clear and progress in 12000. Only the second also points at
// a particular partner. A mark without a flag bit never turns it on.
void TBattleOrganForm::CheckHint() {
  HintOn = HintPartner = false;
  const TPlayerProgress* progress = LocalPlayerProgress();
  if (!LocalPlayer || !progress || !MarkTable) return;
  // The flag bit of a mark is the word at 258 of its record; 0 is none.
  const auto bit = [](uint16_t mark) -> uint16_t {
    return MarkTable->IndexOf(mark) != 0 ? MarkTable->RecordOf(mark).U16(258) : 0;
  };
  const uint16_t map = LocalPlayer->MapNo;
  const uint16_t b13011 = bit(13011), b13015 = bit(13015), b12001 = bit(12001);
  if (map == 11110 && b13011 != 0 && progress->TestFlagBit(b13011) != 0 && b13015 != 0 &&
      progress->TestFlagBit(b13015) == 0)
    HintOn = true;
  if (b12001 != 0 && progress->TestFlagBit(b12001) == 0 && map == 11107 &&
      progress->ProgressById(12000) != 0)
    HintOn = HintPartner = true;
}

// Only rows with a visible check box count. With row 1 as the main pet and rows 2 and 3 waiting,
// the answer is row 2; once row 2 is chosen, two rows are busy and the answer is 0.
int32_t TBattleOrganForm::HintRow() const {
  int32_t first = 0, busy = 0, partnerRow = 0;
  for (int32_t n = 1; n <= kRows; ++n) {
    if (!CheckBoxes[size_t(n)]->Visible) continue;
    if (RowStates[size_t(n)] != kWaiting) {
      ++busy;
      continue;
    }
    if (first == 0) first = n;
    uint8_t slot = 0;
    const TFollowNpc* p = LineUpRowPartner(n, slot);
    if (HintPartner && p && p->CharId == 12017) partnerRow = n;
  }
  // The wanted partner wins over the first waiting row, however many rows are busy.
  if (partnerRow != 0) return partnerRow;
  return busy > 1 ? 0 : first;
}

void TBattleOrganForm::DrawHint() {
  const int32_t row = HintRow();
  if (row == 0 || !PicDB) return;
  const TPoint box = CheckBoxes[size_t(row)]->AbsolutePos();
  int32_t pic = PicDB->IndexOfName("Btn_View_2");
  if (pic == -1) pic = PicDB->IndexOrLoad("Btn_View_2");
  // Three frames of 39 x 46, five frames of the window each.
  const int32_t frame = int32_t(hintFrame_++ / 5 % 3);
  // The picture holds its frames one below the other: at a count of 7 the frame is 7 / 5 = 1, cut
  // from height 46 to 92.
  if (pic != -1)
    PicDB->DrawRect(pic, box.X - 50, box.Y - 13, TRect{0, 46 * frame, 39, 46 * frame + 46}, true,
                    0);
  Tju_Chinese::DrawText12(box.X - 86, box.Y + 34, 0, kLineUpWhite, 0, 112, 0, "Choose partners");
}

// Tests only the check box and the state. The callers look for the partner themselves and stop at
// five.
bool TBattleOrganForm::RowInTeam(int32_t Row) const {
  if (Row < 1 || Row > kRows || !CheckBoxes[size_t(Row)]->Visible) return false;
  const uint8_t s = RowStates[size_t(Row)];
  return s == kMainPet || s == kChosen || s == kMandatory || s == kMandatoryMain || s == kJoined;
}

void TBattleOrganForm::LayoutChosenTeam() {
  for (int32_t k = 1; k <= 5; ++k)
    TeamPanels[size_t(k)]->Visible = false;
  const bool togglesHidden = LocalPlayer && IsMapGroup10508(LocalPlayer->MapNo);
  int32_t k = 0;
  for (int32_t n = 1; n <= kRows && k < 5; ++n) {
    uint8_t slot = 0;
    if (!RowInTeam(n) || !LineUpRowPartner(n, slot)) continue;
    // k counts team places and n counts rows. If row 4 is the second in the team, its panel is at
    // (37, 114) and its toggle moves to (253, 117).
    TGy_MiniPetInfo& panel = *TeamPanels[size_t(++k)];
    panel.FIndex = slot;
    panel.Visible = true;
    TFq_FixedButton& toggle = *AutoToggles[size_t(n)];
    toggle.Visible = !togglesHidden;
    toggle.SetPosition(panel.Left + 216, panel.Top + 3);
  }
}

// Walks the rows with the same tests as LayoutChosenTeam, so that the k-th name falls on the k-th
// panel. A change to the tests has to be made in both, and in DrawTeamFigures.
void TBattleOrganForm::DrawChosenTeam() {
  int32_t k = 0;
  for (int32_t n = 1; n <= kRows && k < 5; ++n) {
    uint8_t slot = 0;
    const TFollowNpc* partner = LineUpRowPartner(n, slot);
    if (!RowInTeam(n) || !partner) continue;
    LineUpDrawNameOn(*TeamPanels[size_t(++k)], *partner);
  }
  DrawTeamFigures();
  if (MaxPartners < 4 && PicDB) {
    int32_t pic = PicDB->IndexOfName("Icon_DisableBar");
    if (pic == -1) pic = PicDB->IndexOrLoad("Icon_DisableBar");
    const TPoint at = AbsolutePos();
    // Covers the places the team may not use: with MaxPartners 2, two bars are drawn, at heights
    // 187 and 225.
    for (int32_t i = 1; pic != -1 && i <= 4 - MaxPartners; ++i)
      PicDB->Draw(pic, at.X + 26, at.Y + 109 + 39 * MaxPartners + 38 * (i - 1), true, 0);
  }
}

void TBattleOrganForm::DrawTeamFigures() {
  if (!LocalPlayer) return;
  const uint16_t main = uint16_t(LocalPlayer->CurrentPetId);
  const TPoint at = AbsolutePos();
  // others counts only the partners beside the main pet, so the main pet leaves no gap: with it in
  // the second of three places, the other two stand at 7 and 67.
  int32_t k = 0, others = 0;
  for (int32_t n = 1; n <= kRows && k < 5; ++n) {
    uint8_t slot = 0;
    const TFollowNpc* partner = LineUpRowPartner(n, slot);
    if (!RowInTeam(n) || !partner) continue;
    ++k;
    // One figure serves the whole team, so each partner's looks must be drawn before the next
    // Assign replaces them.
    DisplayFigure->Assign(*partner);
    DisplayFigure->TargetId = -2;
    // The main pet stands apart in the other pose; the rest side by side.
    if (main != 0 && uint16_t(partner->CharId) == main)
      figure::DrawWindowFigure(*DisplayFigure, at.X - 57, at.Y + 161, true);
    else
      figure::DrawWindowFigure(*DisplayFigure, at.X + 7 + 60 * others++, at.Y + 223, false);
  }
}

// Registers the window under its class name with the address of the global pointer that the
// destructor clears.
void RegisterWindowClasses_battleOrgan(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TBattleOrganForm", registration::WindowClass<TBattleOrganForm>(
                                              "features/pets", {&BattleOrganForm}));
}
