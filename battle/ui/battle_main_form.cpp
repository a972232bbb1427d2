/*
 * Runs the battle command bar: buttons that fan out around a fighter (layout 1) or stand in a
 * fixed row, and the table of the player's battle members. In PaintTree, FrameLogic first decides
 * from the field's state whether the buttons show; Paint slides the bar and places the buttons.
 * ShowFighter picks the fighter the buttons stand around and starts the fan. A click ends in
 * DoCommand, which acts on the field's CommandedSlot, not on the shown fighter. Work outside the
 * window goes through the hooks in BattleMainFormLinks.
 */
#include "battle/ui/battle_main_form.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/field/fighter_members.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/fight_marks.h"
#include "battle/ui/battle_skill_form.h"
#include "battle/ui/mini_pet_info.h"
#include "battle/ui/partner_panel.h"
#include "battle/ui/team_head.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "items/equip_form.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"

TGY_BattleMainForm* BattleMainForm = nullptr;
bool MovePicking = false;

TBattleMemberTable* CommandBarMembers() {
  return BattleMainForm ? &BattleMainForm->Members : nullptr;
}

TBattleMainFormLinks& BattleMainFormLinks() {
  static TBattleMainFormLinks links;
  return links;
}

namespace {

// The table's index is the button number and its Tag. Pic is a separate number: buttons 8 and 9
// reuse pictures 1 and 7. Layout 1 reads the Ring columns, other layouts the Fixed ones.
struct TButtonRow {
  int32_t Pic;  // n of "Btn_Battle_<n>_1"; 0 none
  int32_t W, H;
  bool Placed;        // buttons 11 and 14 are never placed
  TPoint Ring;        // offset from the fighter
  TPoint Fixed;       // screen place (8 and 9: offset from the fighter)
  bool Anchored;      // has a fan-out curve
  TPoint RingAnchor;  // control points of the curve
  TPoint FixedAnchor;
};

// Buttons 1..14 (row 0 is a spare).
constexpr std::array<TButtonRow, 15> kRows{{
    {0, 0, 0, false, {0, 0}, {0, 0}, false, {0, 0}, {0, 0}},
    {1, 38, 26, true, {78, 16}, {549, 500}, true, {78, 16}, {663, 500}},
    {2, 62, 48, true, {38, -89}, {587, 500}, true, {-6, -86}, {663, 500}},
    {3, 62, 48, true, {49, -34}, {625, 500}, true, {22, -65}, {663, 500}},
    {4, 38, 26, true, {2, 16}, {511, 500}, true, {78, 16}, {663, 500}},
    {5, 38, 26, true, {40, 16}, {587, 500}, true, {78, 16}, {663, 500}},
    {6, 38, 26, true, {-74, 16}, {435, 500}, true, {78, 16}, {663, 500}},
    {7, 38, 26, true, {-36, 16}, {473, 500}, true, {78, 16}, {663, 500}},
    {1, 62, 48, true, {-21, -126}, {5, -126}, true, {-56, -94}, {25, -25}},
    {7, 62, 48, true, {-81, -89}, {-46, -126}, true, {-80, -46}, {-13, 0}},
    {0, 62, 48, true, {78, 16}, {-23, -56}, false, {0, 0}, {0, 0}},
    {11, 62, 48, false, {0, 0}, {0, 0}, false, {0, 0}, {0, 0}},
    {12, 38, 26, true, {-112, 16}, {397, 500}, true, {78, 16}, {663, 500}},
    {13, 38, 28, true, {-150, 16}, {359, 500}, true, {78, 16}, {663, 500}},
    {14, 62, 48, false, {0, 0}, {0, 0}, false, {0, 0}, {0, 0}},
}};

// The ring places that follow the layout's x offset.
bool ShiftsWithOffset(int32_t i) {
  return i == 1 || i == 4 || i == 5 || i == 6 || i == 7 || i == 10 || i == 12 || i == 13;
}

// Look 1 is the normal picture and 2 the grey one, so (4, 2) gives Btn_Battle_4_2. ButtonGrey
// reads that ending back, so the two must change together.
std::string ButtonPicture(int32_t n, int32_t look) {
  if (n <= 0) return {};
  return "Btn_Battle_" + std::to_string(n) + "_" + std::to_string(look);
}

void SetButtonPicture(TFq_FixedButton& b, const std::string& name) {
  if (b.PictureName == name) return;
  b.PictureName = name;
  b.PictureIndex = -1;
}

// The whole picture row is one look of the button.
void SizeButton(TFq_FixedButton& b, int32_t w, int32_t h) {
  b.SetSize(w, h);
  b.SrcX = 0;
  b.SrcY = 0;
  b.SrcW = w;
  b.SrcH = h;
}

TFightHum* FieldFighter(int32_t slot) {
  TFightField* field = FightField();
  if (!field || slot < 1 || slot > 100) return nullptr;
  return field->Fighter(slot);
}

bool AutoPlayBattleOption() {
  return LocalPlayer && LocalPlayer->IsAutoBattle();
}

}  // namespace

// 0 means the slot is not one to command: no field, no fighter, or a fighter of the other side.
// Otherwise it is the field's own category, which ShowFighter tests for 2, 3 and 4.
uint8_t CommandClassOf(int32_t Slot) {
  TFightField* field = FightField();
  const TFightHum* f = FieldFighter(Slot);
  if (!field || !f || f->FSide != field->PlayerSide) return 0;
  return field->FighterCategory(Slot);
}

// --- Creation ------------------------------------------------------------------

TGY_BattleMainForm::TGY_BattleMainForm() {
  ClassTag = "TGY_BattleMainForm";
  Movable = false;
  EscRole = TEscRole::AlwaysPresent;
  ShowWhenRestricted = true;
  Visible = false;
  // At 0, 0 a child's place equals its screen place, which PlaceButton relies on when it hands
  // screen points to SetPosition.
  SetPosition(0, 0);
  SetSize(0, 0);
  for (size_t i = 1; i < FElementPanels.size(); ++i) {
    FElementPanels[i] = new TGy_ElementIconPanel(this);
    FElementPanels[i]->Visible = false;
  }
  // Button 0 is made too, so that array index, Tag and table row agree; it gets no picture, size
  // or place.
  for (int32_t i = 0; i <= kButtons; ++i) {
    const TButtonRow& row = kRows[size_t(i)];
    auto* b = new TFq_FixedButton(this);
    b->Tag = i;
    b->Visible = false;
    b->OnLeftUpTag = [this](int32_t Tag) { DoCommand(Tag); };
    b->OnLeftDownTag = [this](int32_t) { ButtonLeftDown(); };
    b->OnRightDownTag = [this](int32_t Tag) { ButtonRightDown(Tag); };
    b->OnRightUpTag = [this](int32_t) { ButtonRightUp(); };
    FButtons[size_t(i)] = b;
    FPicNormal[size_t(i)] = row.Pic;
    FPicGrey[size_t(i)] = row.Pic;
    if (i == 0) continue;
    SetButtonPicture(*b, ButtonPicture(row.Pic, 1));
    SizeButton(*b, row.W, row.H);
    if (row.Placed) b->SetPosition(row.Ring.X, row.Ring.Y);
    FButtonPos[size_t(i)] = {b->Left, b->Top};
    if (row.Anchored) FButtonAnchor[size_t(i)] = row.RingAnchor;
  }
  for (size_t i = 1; i < FMiniPetPanels.size(); ++i) {
    auto* m = new TGy_MiniPetInfo(this);
    m->Visible = false;
    if (i <= 5) m->FPartsOrigin = {19, 0};
    FMiniPetPanels[i] = m;
  }
  for (size_t i = 1; i < FPartnerPanels.size(); ++i) {
    auto* p = new THv_BattleNpcForm(this);
    p->Visible = false;
    if (i <= 10) p->SetSlot(uint16_t(i));
    FPartnerPanels[i] = p;
  }
  for (size_t i = 1; i < FTeamHeads.size(); ++i) {
    auto* h = new THv_FightTeamHead(this);
    h->Visible = false;
    FTeamHeads[i] = h;
  }
  for (int32_t i = 1; i <= 3; ++i) {
    auto* c = new TFq_FixedButton(this);
    SetButtonPicture(*c, "Btn_Battle_5_1");
    SizeButton(*c, 62, 48);
    c->SetPosition(50, 350 + (i - 1) * 48);
    if (i <= 2) c->SetCaption("Cancel");
    c->Tag = i;
    c->Visible = false;
    FCancelButtons[size_t(i)] = c;
  }
  FAutoButton = new TFq_FixedButton(this);
  SetButtonPicture(*FAutoButton, "Btn_auto_s");
  SizeButton(*FAutoButton, 42, 16);
  FAutoButton->SetPosition(108, 103);
  FAutoButton->Tag = 1;
  FAutoButton->Visible = false;
  FAutoButton->OnLeftUpTag = [this](int32_t Tag) { AutoButtonClick(Tag); };
  FClassIcon = new TFq_panel(this);
  FClassIcon->SetSize(30, 30);
  FClassIcon->Visible = false;
  FFigure = std::make_unique<THuman>(-2);
  LayoutPortraitAreas();
}

TGY_BattleMainForm::~TGY_BattleMainForm() {
  if (BattleMainForm == this) BattleMainForm = nullptr;
}

// --- Layout and buttons ----------------------------------------------------------

void TGY_BattleMainForm::ApplyLayout(uint8_t Layout, int32_t XOffset) {
  // Sets the buttons back to their table rows, so dragged places and grey looks are lost, and the
  // curves that DragButtonTo cleared return.
  FLayout = Layout;
  FXOffset = XOffset;
  for (int32_t i = 1; i <= kButtons; ++i) {
    const TButtonRow& row = kRows[size_t(i)];
    TFq_FixedButton& b = *FButtons[size_t(i)];
    SizeButton(b, row.W, row.H);
    b.SetHint(Layout != 1 ? "RMB to drag" : "");
    SetButtonPicture(b, ButtonPicture(row.Pic, 1));
    if (row.Placed) {
      TPoint p = Layout != 1 ? row.Fixed : row.Ring;
      // With an offset of 30, button 1 rests at {108, 16} in layout 1; in other layouts the offset
      // has no effect. Button 10 shifts too, so the point the fan starts from moves along.
      if (Layout == 1 && ShiftsWithOffset(i)) p.X += XOffset;
      b.SetPosition(p.X, p.Y);
    }
    TPoint anchor{0, 0};
    if (row.Anchored) {
      anchor = Layout != 1 ? row.FixedAnchor : row.RingAnchor;
      if (Layout == 1 && ShiftsWithOffset(i)) anchor.X += XOffset;
    }
    FButtonAnchor[size_t(i)] = anchor;
    FButtonPos[size_t(i)] = {b.Left, b.Top};
  }
}

void TGY_BattleMainForm::SetButtonLook(int32_t Button, bool Grey) {
  if (Button < 1 || Button > kButtons) return;
  const int32_t n = Grey ? FPicGrey[size_t(Button)] : FPicNormal[size_t(Button)];
  SetButtonPicture(*FButtons[size_t(Button)], ButtonPicture(n, Grey ? 2 : 1));
}

bool TGY_BattleMainForm::ButtonGrey(int32_t Button) const {
  if (Button < 1 || Button > kButtons) return false;
  // Greyness is kept nowhere else: it is read from the _2 ending of the picture name. DoCommand
  // asks for it because greying a button does not remove its click handler.
  const std::string& name = FButtons[size_t(Button)]->PictureName;
  return name.size() > 2 && name.compare(name.size() - 2, 2, "_2") == 0;
}

void TGY_BattleMainForm::SetButtonsEnabled(bool Show) {
  TFightField* field = FightField();
  const TFightHum* commanded = field ? field->CommandedFighter() : nullptr;
  // Buttons 1, 4, 5, 6, 7, 12 and 13 follow Show, while 2, 3, 10, 11 and 14 are hidden either way.
  // When showing in a battle, 8 and 9 keep their state until the commanded fighter has moved;
  // otherwise they are hidden. For 12 and 13 AnimateButtons decides anew at each paint.
  for (int32_t i = 1; i <= kButtons; ++i) {
    TFq_FixedButton& b = *FButtons[size_t(i)];
    if ((i == 8 || i == 9) && field && Show && !(commanded && commanded->FHasMoved)) continue;
    if (i != 10) b.Visible = Show;
    if (i == 8 || i == 9) b.Visible = false;
    if (i == 2 || i == 3 || i == 8 || i == 9 || i == 10 || i == 11 || i == 14) b.Visible = false;
  }
  if (!Show) HideMoveWayForms();
}

void TGY_BattleMainForm::HideMoveWayForms() {
  links::Call(BattleMainFormLinks().HideMoveWayForms);
}

void TGY_BattleMainForm::ShowFighter(int32_t Slot) {
  TFightField* field = FightField();
  if (!field) return;
  if (Slot <= 0) {
    FShownFighter = int8_t(Slot);
    SetButtonsEnabled(false);
    return;
  }
  SetButtonsEnabled(true);
  const int32_t c = field->CommandedSlot;
  // A slot other than the commanded one has still turned the buttons on above, but the shown
  // fighter and the fan stay as they were.
  if (c < 1 || c > 100 || CommandClassOf(c) == 0 || Slot != c) return;
  if (Slot == FShownFighter) {
    UpdateButtonLooks(Slot);
    return;
  }
  TBattleMainFormLinks& hooks = BattleMainFormLinks();
  const uint8_t cls = CommandClassOf(Slot);
  // Pets, partners and clones do not take the camera while a fixed field
  // layout holds it.
  const bool heldCamera = (cls == 2 || cls == 3 || cls == 4) && field->ViewKind != 0;
  if (!links::Ask(hooks.MoveForbidden, false) && !heldCamera) field->ScrollToFighter(false, Slot);
  SetAnimState(1);
  SetButtonPicture(*FButtons[10], "");
  FButtons[10]->Visible = false;
  // The looks go back to normal before UpdateButtonLooks greys what the fighter may not do; in the
  // other order the greys would be wiped.
  for (int32_t i = 1; i <= 7; ++i)
    SetButtonLook(i, false);
  UpdateButtonLooks(Slot);
  FShownFighter = int8_t(Slot);
}

void TGY_BattleMainForm::UpdateButtonLooks(int32_t Slot) {
  const TFightHum* f = FieldFighter(Slot);
  TBattleMainFormLinks& hooks = BattleMainFormLinks();
  // A fighter that has moved loses 3, 5 and 6; a missing fighter counts as one that has not moved.
  // The MoveForbidden test comes last because the else branch has just set 6 back to normal.
  if (f && f->FHasMoved) {
    SetButtonLook(3, true);
    SetButtonLook(5, true);
    SetButtonLook(6, true);
    links::Call(hooks.SetLeaveButtonGrey, true);
  } else {
    for (int32_t i = 2; i <= 6; ++i)
      SetButtonLook(i, false);
    links::Call(hooks.SetLeaveButtonGrey, false);
  }
  if (links::Ask(hooks.MoveForbidden, false)) SetButtonLook(6, true);
}

void TGY_BattleMainForm::CloseCommands() {
  if (BattleSkillForm) BattleSkillForm->Hide();
  ShowFighter(0);
  // ShowFighter returns at once when there is no field, so the buttons are hidden here once more
  // for that case.
  SetButtonsEnabled(false);
}

void TGY_BattleMainForm::SetAnimState(uint8_t State) {
  // State 1 fans out and 2 folds in. Progress starts at the end the motion leaves from: 0 going
  // out, kFanSteps coming back.
  FAnimState = State;
  if (State == 1) {
    FAnimStart = GetTickCount();
    FAnimProgress = 0;
  } else if (State == 2) {
    FAnimStart = GetTickCount();
    FAnimProgress = kFanSteps;
  } else if (State == 0) {
    FAnimProgress = 0;
  }
}

// The point of the button's fan-out curve at the current progress.
TPoint TGY_BattleMainForm::FanPoint(int32_t Button) const {
  // A quadratic curve from the start to the resting place, pulled towards the anchor. Button 6 in
  // layout 1 with no offset has its anchor on the start, so it runs straight but slowly at first:
  // on its way from x = 78 to -74 it stands at 40 at half progress, not at 2.
  const TPoint start = FLayout != 1 ? FButtonPos[3] : FButtonPos[10];
  const TPoint end = FButtonPos[size_t(Button)];
  const TPoint anchor = FButtonAnchor[size_t(Button)];
  const int32_t step = int32_t(std::ceil(FAnimProgress));
  if (step <= 0) return start;
  if (step >= kFanSteps) return end;
  const double t = double(step) / kFanSteps;
  const double a = (1 - t) * (1 - t), b = t * t, c = 2 * t * (1 - t);
  return {int32_t(a * start.X + b * end.X + c * anchor.X),
          int32_t(a * start.Y + b * end.Y + c * anchor.Y)};
}

void TGY_BattleMainForm::PlaceButton(int32_t Button, TPoint Point) {
  TFq_FixedButton& b = *FButtons[size_t(Button)];
  // Buttons 8 and 9 hold offsets from the fighter in fixed layouts too, so they do not take this
  // short cut.
  if (FLayout != 1 && Button != 8 && Button != 9) {
    b.SetPosition(Point.X, Point.Y);
    return;
  }
  const TFightHum* f = FieldFighter(FShownFighter);
  // Without a fighter the button stays where it was. A fighter found here also proves that the
  // field exists, which the dereference below needs.
  if (!f) return;
  // Through the field's camera and the ground's, as the fighter is drawn,
  // so the ring stays around it wherever the camera stands. The fighter's
  // vertical offset (its step and its cell's height) holds the field
  // camera already, which is taken back once.
  const TFightField& field = *FightField();
  const TPoint at = field.FieldPixelToScreen(f->ScreenX + Point.X, f->ScreenY + Point.Y, {0, 0});
  b.SetPosition(at.X, at.Y + f->StepOffsetY() + field.CameraY);
}

void TGY_BattleMainForm::AnimateButtons() {
  FButtons[12]->Visible = false;
  FButtons[13]->Visible = false;
  if (FAnimState == 1 || FAnimState == 2) {
    bool animated = false;
    bool movedOne = false;
    // The unsigned 32-bit difference stays right when the tick counter wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    const double elapsed = double(uint32_t(GetTickCount() - uint32_t(FAnimStart)));
    if (FAnimState == 1 && FAnimProgress < kFanSteps) {
      FAnimProgress = std::min<double>(elapsed, kFanSteps);
      animated = true;
    } else if (FAnimState == 2 && FAnimProgress > 0) {
      FAnimProgress = std::max<double>(kFanSteps - elapsed, 0);
      animated = true;
    }
    for (int32_t i = 1; i <= 13; ++i) {
      const TPoint anchor = FButtonAnchor[size_t(i)];
      // 0, 0 marks a button without a curve. After a drag this holds for all of them, so nothing
      // counts as moved and state 3 follows at once.
      if (anchor.X == 0 && anchor.Y == 0) continue;
      TPoint p;
      if (animated)
        p = FanPoint(i);
      else
        p = FAnimState == 1 ? FButtonPos[size_t(i)]
                            : (FLayout != 1 ? FButtonPos[3] : FButtonPos[10]);
      if (FShownFighter > 0) PlaceButton(i, p);
      if (animated) movedOne = true;
    }
    // One paint after the progress has reached its end, nothing is animated any more and the state
    // becomes 3. There the buttons are placed again at each paint, so a ring follows its fighter.
    if (!movedOne) FAnimState = 3;
  }
  if (FAnimState == 3) {
    // A button without a curve (every one after a drag) stands at its place.
    for (int32_t i = 1; i <= 13; ++i) {
      const TPoint anchor = FButtonAnchor[size_t(i)];
      // FAnimProgress keeps its last value, so FanPoint gives the resting place after a fan out
      // and the start point after a fold in.
      PlaceButton(i, anchor.X == 0 && anchor.Y == 0 ? FButtonPos[size_t(i)] : FanPoint(i));
    }
  }
  PlaceSpecialButtons();
}

void TGY_BattleMainForm::PlaceSpecialButtons() {
  if (FShownFighter < 1 || FShownFighter > 100) return;
  const TFightHum* f = FieldFighter(FShownFighter);
  if (!f || !f->FShown || f->GetAttribute(66) < 100 || !FButtons[7]->Visible) return;
  TBattleMainFormLinks& hooks = BattleMainFormLinks();
  if (links::Ask(hooks.SpecialSkillOf, uint16_t(0), int32_t(FShownFighter)) != 0)
    FButtons[12]->Visible = true;
  TFightField* field = FightField();
  if (!FButtons[12]->Visible || !field || field->BattleCode == 40000) return;
  const uint8_t look = links::Ask(hooks.RideButtonLook, uint8_t(0), int32_t(FShownFighter));
  if (look == 1 || look == 3) {
    SetButtonPicture(*FButtons[13], ButtonPicture(13, look));
    FButtons[13]->Visible = true;
  }
}

// --- Commands and the mouse ---------------------------------------------------------

void TGY_BattleMainForm::DoCommand(int32_t N) {
  TFightField* field = FightField();
  if (!field) return;
  const int32_t c = field->CommandedSlot;
  // While another fighter is shown, some commands are dropped according to that fighter's side: on
  // side 2, for example, 1 and 5 stop here but 4 and 6 pass. What passes acts on c.
  if (c != FShownFighter) {
    const TFightHum* shown = FieldFighter(FShownFighter);
    if (shown && shown->FSide == 1 && ((N >= 1 && N <= 6) || N == 8)) return;
    if (shown && shown->FSide == 2 && (N == 1 || N == 3 || N == 5 || N == 8)) return;
  }
  HideMoveWayForms();
  TBattleMainFormLinks& hooks = BattleMainFormLinks();
  TFightHum* f = FieldFighter(c);
  switch (N) {
    case 1:
      if (c >= 1 && c == FShownFighter) {
        links::Call(hooks.SelectSkill, uint16_t(60021), uint8_t(1), int32_t(0));
        if (f && f->FSkillId != 0) links::Call(hooks.CheckUseSkill, c);
      }
      break;
    case 4:
      if (!ButtonGrey(4) && EquipForm) EquipForm->ToggleVisible();
      break;
    case 5:
      if (CommandClassOf(c) == 0 || !f || f->FHasMoved) break;
      // FrameLogic repeats command 5 frame after frame under automatic play, so this branch must
      // bear repeating. A true option also proves that LocalPlayer exists.
      if (AutoPlayBattleOption())
        LocalPlayer->RefreshBattleButtons();
      else
        links::Call(hooks.ShowMoveWay, c, f->Kind == 1);
      break;
    case 6:
      if (c >= 1 && f && !links::Ask(hooks.MoveForbidden, false) && !f->FHasMoved) {
        MovePicking = true;
        f->BuildMoveRange(false, 0, 0, true);
        // The range shows from now on, and the pointer picks its cell.
        if (TFightMarks* marks = FightMarks()) marks->MoveRangeActive = 1;
        if (MouseInfo) MouseInfo->SetCursorKind(7);
        // The bar gives way to the picking of a cell; FrameLogic does not bring it back while
        // MouseInfo's NormalKind is other than 0.
        SetButtonsEnabled(false);
      }
      break;
    case 7:
    case 12: {
      if (c < 1 || !f) break;
      if (field->IsTrapCell(f->FCellX, f->FCellY)) {
        ShowTimedMessage("Can't atk, safe area", 2000);
        break;
      }
      if (N == 7) {
        if (BattleSkillForm) BattleSkillForm->Toggle();
        break;
      }
      uint16_t skill = links::Ask(hooks.SpecialSkillOf, uint16_t(0), c);
      const uint16_t saved = links::Ask(hooks.PickSavedSkill, uint16_t(0), c);
      if (saved != 0) skill = saved;
      if (skill != 0) links::Call(hooks.SelectSkill, skill, uint8_t(1), int32_t(0));
      break;
    }
    case 13:
      if (c >= 1) field->EndFighterCommand(c);
      break;
    default:
      break;
  }
}

void TGY_BattleMainForm::ButtonLeftDown() {
  FDraggedButton = 0;
}

void TGY_BattleMainForm::ButtonRightDown(int32_t N) {
  HideMoveWayForms();
  if (FLayout == 1 || N == 8 || N == 9 || N < 1 || N > kButtons) return;
  FDraggedButton = uint8_t(N);
}

void TGY_BattleMainForm::ButtonRightUp() {
  HideMoveWayForms();
  if (FLayout != 1) FDraggedButton = 0;
}

void TGY_BattleMainForm::DragButtonTo(int32_t X, int32_t Y) {
  if (FDraggedButton == 0 || FLayout == 1) return;
  // 19 and 13 are half of a 38 by 26 button, so the pointer holds its middle: a drag to 400, 300
  // puts the corner at 381, 287.
  FButtonPos[FDraggedButton] = {X - 19, Y - 13};
  // Without anchors no button fans any more; they stand at FButtonPos until ApplyLayout sets the
  // curves again.
  FButtonAnchor.fill(TPoint{0, 0});
}

// --- Slide and frame --------------------------------------------------------------------

void TGY_BattleMainForm::SetBarMode(uint8_t Mode) {
  FBarMode = Mode;
  // Tick 0 is a real start: keep the "none" mark apart from it.
  FBarStart = Mode != 0 ? double(GetTickCount()) + 1 : 0;
}

void TGY_BattleMainForm::SlideBar() {
  if ((FBarMode != 1 && FBarMode != 2) || FBarStart == 0) return;
  const int32_t pic = PicDB ? PicDB->IndexOfName("main_Status_1") : -1;
  // The bar travels the picture's height plus 21 pixels in 500 ms. For a height of 79, d is 100
  // and after 250 ms e is 50: the offset is then -50 in both directions, on its way to 0 in mode 1
  // and to -100 in mode 2.
  const int32_t d = (pic >= 0 ? PicDB->PicHeight(pic) : 0) + 21;
  const double elapsed = double(uint32_t(GetTickCount() + 1 - uint32_t(FBarStart)));
  int32_t e = int32_t(std::ceil(elapsed * d / 500.0));
  if (FBarMode == 1) {
    if (e >= d) {
      FBarStart = 0;
      FBarMode = 3;
      e = d;
    }
    FBarOffset = {0, e - d};
    return;
  }
  if (e >= d) {
    FBarStart = 0;
    // If a battle is on again by the time the bar is out, the bar turns round and slides back in,
    // and the window is not hidden.
    if (FightField() && MainStatus && MainStatus->BattleMode != 0) {
      SetBarMode(1);
      return;
    }
    if (MainStatus) MainStatus->StartSlide(1);
    Hide();
    FBarMode = 3;
    e = d;
  }
  FBarOffset = {0, -e};
}

void TGY_BattleMainForm::Paint() {
  try {
    SlideBar();
    AnimateButtons();
  } catch (...) {
    // A bad slot costs this frame's placing only.
  }
}

void TGY_BattleMainForm::FrameLogic() {
  // With the field gone the bar hides at once, without its own slide; mode 3 also ends a slide
  // still running, since SlideBar moves only in modes 1 and 2.
  if (!FightField()) {
    if (MainStatus) MainStatus->StartSlide(1);
    Hide();
    FBarMode = 3;
    return;
  }
  TFightField& field = *FightField();
  TBattleMainFormLinks& hooks = BattleMainFormLinks();
  const TFightHum* c = field.CommandedFighter();
  bool withdraw = false;
  // The acting marker is the command countdown's byte: 255 (-1) while no
  // command phase runs.
  if (field.CommandCountdown == -1) {
    if (field.CommandedSlot != 0) field.SetCommandedFighter(0);
    withdraw = true;
  } else if (!c) {
    withdraw = true;
  } else if (c->FWalking) {
    withdraw = true;
  } else if (c->FSide != field.PlayerSide && !field.IsBuildingBattle()) {
    field.EndCommandPhase();
    withdraw = true;
  } else if (c->FSkillId != 0) {
    withdraw = true;
  }
  if (withdraw) {
    // Button 1 tells whether the bar is up. Without this test SetButtonsEnabled(false), which also
    // closes the move-way windows, would run at each withdrawn frame.
    if (FButtons[1]->Visible) SetButtonsEnabled(false);
  } else if (!MouseInfo || MouseInfo->NormalKind == 0) {
    if (!FButtons[1]->Visible) SetButtonsEnabled(true);
    // Under automatic play the refresh is idempotent: it only rewrites the
    // member table and sends nothing.
    if (AutoPlayBattleOption() && !links::Ask(hooks.FieldHolding, false)) DoCommand(5);
  }
  for (size_t i = 1; i < FCancelButtons.size(); ++i)
    FCancelButtons[i]->Visible = false;
  if (FAutoButton) {
    // Offered only with the bar at rest and while entry 1, the player's own, has an automatic
    // mode.
    const bool show = FBarMode == 3 && Members.FMembers[1].AutoMode != 0;
    FAutoButton->Visible = show;
    if (show) FAutoButton->SetHint(AutoButtonHint());
  }
}

void TGY_BattleMainForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  try {
    FrameLogic();
    // Visible is asked again after each step, because FrameLogic and the end of SlideBar can hide
    // the window in between.
    if (Visible) TFq_FixedForm::PaintTree(Device);
    if (Visible) PaintStatusPanel();
  } catch (...) {
    // A bad slot costs this frame's drawing only.
  }
}

void TGY_BattleMainForm::Show() {
  for (size_t i = 1; i < FElementPanels.size(); ++i)
    if (FElementPanels[i]->Visible) FElementPanels[i]->Hide();
  for (size_t i = 1; i <= 5; ++i)
    if (FMiniPetPanels[i]->Visible) FMiniPetPanels[i]->Hide();
  TFq_FixedForm::Show();
}

void TGY_BattleMainForm::Hide() {
  TFq_FixedForm::Hide();
  HideMoveWayForms();
}

void TGY_BattleMainForm::TeamHeadDblClick() {
  for (size_t j = 1; j <= 4; ++j)
    if (FTeamHeads[j]->Visible) FTeamHeads[j]->PortraitDblClick();
}

// --- Member table ---------------------------------------------------------------------

int32_t TGY_BattleMainForm::MemberOfFighter(int32_t Slot) const {
  return FighterMemberIndex(Members, Slot);
}

uint8_t TGY_BattleMainForm::AutoModeOfFighter(int32_t Slot) const {
  const int32_t i = MemberOfFighter(Slot);
  // An index of 0 or below means the slot has no entry, and its mode reads as 0.
  return i > 0 ? Members.FMembers[size_t(i)].AutoMode : 0;
}

int32_t TGY_BattleMainForm::MemberValue(int32_t Slot, int32_t What) const {
  return FighterMemberValue(Members, Slot, What);
}

void TGY_BattleMainForm::RegisterMember(int32_t Kind, int32_t PetSlot) {
  // A kind other than 1 and 4 goes by PetSlot: without automatic play, slot 3 with a battle
  // position is entered as (24, 3) in mode 3, and without a position nothing changes.
  const uint8_t m = AutoPlayBattleOption() ? 5 : 3;
  if (Kind == 1) {
    SetMemberMode(1, 0, m);
  } else if (Kind == 4) {
    if (LocalPlayer && LocalPlayer->CurrentPetSlot != 0) SetMemberMode(4, 0, m);
  } else if (PetSlot >= 1 && PetSlot <= 10 && LocalPlayer &&
             LocalPlayer->BattlePetPosition(uint8_t(PetSlot)) != 0) {
    SetMemberMode(24, PetSlot, m);
  }
}

void TGY_BattleMainForm::ClearMemberOfFighter(int32_t Slot) {
  Members.ClearEntry(MemberOfFighter(Slot));
}

void TGY_BattleMainForm::ClearMemberOfPet(int32_t PetSlot) {
  if (!LocalPlayer) return;
  // The current pet has its entry under 4, the others under 24 with their slot. The test for 0 is
  // needed because a CurrentPetSlot of 0, no pet, would otherwise match.
  if (PetSlot != 0 && PetSlot == LocalPlayer->CurrentPetSlot)
    Members.ClearEntry(Members.MemberIndex(4, 0));
  else if (PetSlot >= 1 && PetSlot <= 10 && LocalPlayer->BattlePetPosition(uint8_t(PetSlot)) != 0)
    Members.ClearEntry(Members.MemberIndex(24, PetSlot));
}

void TGY_BattleMainForm::AutoButtonClick(int32_t) {
  // Cleared here without waiting for an answer, so FrameLogic hides the button at its next run.
  Members.FMembers[1].AutoMode = 0;
  links::Call(BattleMainFormLinks().SendAutoModeRequest, uint8_t(5));
}

const char* TGY_BattleMainForm::AutoButtonHint() const {
  const TBattleMember& own = Members.FMembers[1];
  // The first reason that holds wins: under automatic play neither Locked nor standing still is
  // named.
  if (own.AutoMode == 0) return "";
  if (LocalPlayer && LocalPlayer->IsAutoBattle()) return "Adv. Setting";
  if (own.Locked != 0) return "Target";
  if (FightField() && FightField()->OwnFighterStandsStill()) return "Stand still";
  return "Normal auto";
}

// --- Registration ------------------------------------------------------------------------

void RegisterWindowClasses_battleBar(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGY_BattleMainForm",
                      registration::WindowClass<TGY_BattleMainForm>("battle", {&BattleMainForm}));
}
