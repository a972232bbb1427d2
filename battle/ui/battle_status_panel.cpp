// The command bar's status panel: the own fighter it shows (normally the
// commanded one) with frame, portrait, element, name, level, rank, bars and
// numbers, the class icon, the partner panels, the team rows and their
// portrait and bar areas, the heads of the other team members and the tips.
#include <algorithm>
#include <string>

#include "actors/human_draw.h"
#include "actors/players_array.h"
#include "actors/portrait_draw.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/battle_panel_parts.h"
#include "battle/ui/mini_pet_info.h"
#include "battle/ui/partner_panel.h"
#include "battle/ui/team_head.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/tip_box.h"
#include "gui/components/panel.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

namespace spanel {

// DrawTipBox is given these as text, fill, frame, the reverse of their order here.
constexpr uint32_t kTipFrame = 0xFF0000, kTipFill = 0xF98B3D, kTipText = 0xFFFFFF;

struct TJobIcon {
  int32_t Job;
  const char* Picture;
  const char* Hint;
};
// A job without a row here leaves the class icon hidden. TFightHum::DrawClassIcon picks the same
// four pictures for jobs 7 to 10, so a change to one table usually belongs in both.
constexpr TJobIcon kJobIcons[4] = {{7, "Icon_Berserker_1", "Berserk"},
                                   {8, "Icon_Defender_1", "Warrior"},
                                   {9, "Icon_Enchanter_1", "Wizard"},
                                   {10, "Icon_Speeder_1", "Envoy"}};

// Rows count from 1 and lie 206 pixels apart: row 1 starts at x 25, row 4 at 25 + 206 * 3 = 643.
// The panel origin is not included; callers that need it add it.
TPoint RowOrigin(int32_t Row) {
  return {25 + 206 * (Row - 1), 21};
}

// The right and bottom edges lie outside, so a rectangle of zero size holds no point.
bool Inside(const TRect& r, TPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

// Without mouse data the point lies far off the screen, so the hit tests simply fail and callers
// need no check of their own.
TPoint Mouse() {
  return MouseInfo ? TPoint{MouseInfo->x, MouseInfo->y} : TPoint{-100000, -100000};
}

// The area takes the picture's own size. A missing picture gives an empty area, which Inside never
// matches.
TRect SizedAt(const char* Picture, int32_t X, int32_t Y) {
  const int32_t i = PicDB ? PicDB->IndexOfName(Picture) : -1;
  const int32_t w = i >= 0 ? PicDB->PicWidth(i) : 0, h = i >= 0 ? PicDB->PicHeight(i) : 0;
  return {X, Y, X + w, Y + h};
}

void DrawNamed(const char* Picture, int32_t X, int32_t Y) {
  const int32_t i = PicDB ? PicDB->IndexOfName(Picture) : -1;
  if (i >= 0) PicDB->Draw(i, X, Y, true, 0);
}

// The pet object behind a pet or partner fighter of the local player.
const THuman* OwnPetOf(const TFightHum& F) {
  if (!LocalPlayer || (F.Kind != 4 && F.Kind != 24)) return nullptr;
  // Slot 0 stands for no such pet, so entry 0 of Pets is never read. The pointer is only borrowed:
  // Pets goes on owning the object.
  const uint8_t slot = LocalPlayer->PetSlotById(F.CharId);
  return slot != 0 ? LocalPlayer->Pets[slot].get() : nullptr;
}

// Whose EXP and rank the panel shows: the player for kind 1, the pet's own
// record for a pet or partner; none for other kinds.
const THuman* RecordHolderOf(const TFightHum& F) {
  // Both ways can give null, so callers test the holder before they read from it.
  if (F.Kind == 1) return LocalPlayer;
  return OwnPetOf(F);
}

}  // namespace spanel

// --- Team rows ------------------------------------------------------------------

void TGY_BattleMainForm::AddTeamRow(uint8_t Slot) {
  // Rows count from 1 and entry 0 stays unused. When all kTeamRows rows are taken the count stays
  // put and the new slot replaces the one in the last row.
  if (FTeamCount < kTeamRows) ++FTeamCount;
  FTeamRows[FTeamCount] = Slot;
}

// Closes the gap so that rows 1 to FTeamCount stay filled without holes. With slots 3, 5, 8,
// removing 5 finds row 2, moves 8 up into it, clears row 3 and leaves a count of 2.
void TGY_BattleMainForm::RemoveTeamRow(uint8_t Slot) {
  if (FTeamCount == 0) return;
  int32_t at = 0;
  // The search stops at the first match, so a slot listed twice loses only its first row.
  for (int32_t i = 1; i <= FTeamCount && at == 0; ++i)
    if (FTeamRows[size_t(i)] == Slot) at = i;
  if (at == 0) return;
  for (int32_t i = at; i < FTeamCount; ++i)
    FTeamRows[size_t(i)] = FTeamRows[size_t(i + 1)];
  FTeamRows[FTeamCount] = 0;
  // After the shift it is the last row that falls free, whichever row the slot was in. Its panels
  // are hidden here, before the count drops, because FTeamCount still names that row.
  if (FElementPanels[FTeamCount]) FElementPanels[FTeamCount]->Visible = false;
  if (FMiniPetPanels[FTeamCount]) FMiniPetPanels[FTeamCount]->Visible = false;
  --FTeamCount;
}

void TGY_BattleMainForm::ResetTeam() {
  FTeamCount = 0;
  FTeamRows.fill(0);
  CloseCommands();
}

// Gives 0 for a row outside the filled ones, and callers read 0 as "no fighter here".
// ShowTeamHeads relies on this when it asks for rows past the count.
uint8_t TGY_BattleMainForm::TeamRow(int32_t Row) const {
  return Row >= 1 && Row <= FTeamCount ? FTeamRows[size_t(Row)] : 0;
}

// --- Areas ----------------------------------------------------------------------

TPoint TGY_BattleMainForm::PanelOrigin() const {
  // The point is in screen coordinates. Drawing calls use it directly, while the child panels are
  // placed relative to the form, which is why their positions subtract Left and Top again.
  return {Left + FBarOffset.X, Top + FBarOffset.Y + 5};
}

// Each row has four entries in FValueBars, and this fills the first two, HP and SP: row 2 uses
// entries 5 and 6. For row 1 the offsets come to 25 + 93 = 118 and 21 + 14 = 35, the place where
// DrawStatusPanel draws the HP bar, so the two must move together.
void TGY_BattleMainForm::LayoutValueBars() {
  const TPoint o = PanelOrigin();
  for (int32_t i = 1; i <= 4; ++i) {
    const TPoint r = spanel::RowOrigin(i);
    FValueBars[size_t(4 * i - 3)] = spanel::SizedAt("Main_Hp", r.X + o.X + 93, r.Y + o.Y + 14);
    FValueBars[size_t(4 * i - 2)] = spanel::SizedAt("Main_Sp", r.X + o.X + 89, r.Y + o.Y + 24);
  }
}

// Two areas per row: the odd one is the 64 x 64 portrait, the even one the 24 x 24 mini pet. Row 2
// gives areas 3 and 4, and area 3 spans x 279 to 343 and y 18 to 82. PortraitAt and
// ClickTeamPortrait undo this numbering.
void TGY_BattleMainForm::LayoutPortraitAreas() {
  for (int32_t m = 1; m <= 4; ++m) {
    const TPoint r = spanel::RowOrigin(m);
    FPortraitAreas[size_t(2 * m - 1)] = {r.X + 48, r.Y - 3, r.X + 48 + 64, r.Y - 3 + 64};
    FPortraitAreas[size_t(2 * m)] = {r.X + 5, r.Y + 179, r.X + 5 + 24, r.Y + 179 + 24};
  }
}

// Gives the number of the bar under the point, or 0. The division undoes the layout's numbering:
// bar 6 belongs to row (6 - 1) / 4 + 1 = 2. Bars of rows without a fighter never match, although
// their areas are laid out too.
uint8_t TGY_BattleMainForm::ValueBarAt(TPoint M) const {
  for (int32_t a = 1; a <= 16; ++a)
    if (TeamRow((a - 1) / 4 + 1) != 0 && spanel::Inside(FValueBars[size_t(a)], M))
      return uint8_t(a);
  return 0;
}

uint8_t TGY_BattleMainForm::PortraitAt(TPoint M) const {
  for (int32_t a = 1; a <= 8; ++a) {
    const int32_t row = (a - 1) / 2 + 1;
    if (TeamRow(row) == 0 || !spanel::Inside(FPortraitAreas[size_t(a)], M)) continue;
    // An even area counts only while its mini pet panel is visible; otherwise the search goes on
    // with the later areas.
    if (a % 2 == 0 && !(FMiniPetPanels[size_t(row)] && FMiniPetPanels[size_t(row)]->Visible))
      continue;
    return uint8_t(a);
  }
  return 0;
}

// --- The panel ------------------------------------------------------------------

uint8_t TGY_BattleMainForm::PanelFighter() {
  TFightField* field = FightField();
  if (!field) return 1;
  const TFightHum* first = field->Fighter(1);
  int32_t s = 0;
  // With nobody under command, the panel looks for an acting fighter on the side of slot 1 that is
  // the local player or belongs to them. The loop does not stop at a match, so the highest such
  // slot wins.
  if (field->CommandedSlot == 0) {
    const uint32_t me = LocalPlayer ? LocalPlayer->Id : 0;
    for (int32_t i = 1; i <= 100; ++i) {
      const TFightHum* f = field->ShownCandidate(i);
      if (f && f->FActing && first && f->FSide == first->FSide &&
          (f->CharId == me || f->FOwnerId == me))
        s = i;
    }
    // The member keeps 0 when nobody matched, while the value returned becomes 1. Code that reads
    // FPanelFighter can therefore tell "none found" from "slot 1".
    FPanelFighter = uint8_t(s);
    if (s == 0) s = 1;
  } else {
    s = std::clamp(field->CommandedSlot, 0, 100);
    FPanelFighter = uint8_t(s);
  }
  const TFightHum* f = field->Fighter(s);
  // A slot without a fighter falls back to slot 1. DrawStatusPanel has made sure that slot 1 is
  // filled before it asks, so it can use the result without a null check.
  if (!f || f->CharId == 0) s = 1;
  return uint8_t(s);
}

// Prepares the shared figure FFigure without drawing it. The looks are laid over each other in
// order: the fighter's basic look, then the own pet's look if no battle look is set, and last the
// battle look. A LookByte of 0 means there is no battle look.
void TGY_BattleMainForm::PlacePanelFigure(const TFightHum& F, TPoint O) {
  THuman& fig = *FFigure;
  fig.AssignBasicLook(F);
  if (const THuman* pet = spanel::OwnPetOf(F); pet && F.FBattleLook.LookByte == 0)
    fig.AssignBasicLook(*pet);
  if (F.FBattleLook.LookByte != 0) {
    fig.PattDigits = F.FBattleLook.Digits;
    fig.LookVariant = F.FBattleLook.LookByte;
  }
  fig.BodyType = F.BodyType;
  fig.TargetId = -2;
  fig.FrameSet = 0;
  fig.ScreenX = fig.PosX = O.X + 55;
  fig.ScreenY = fig.PosY = O.Y + 65;
}

// The icon follows the local player's job, not that of the fighter shown. It is hidden first so
// that a job without an icon does not leave the one from an earlier frame standing.
void TGY_BattleMainForm::ShowClassIcon(TPoint O) {
  FClassIcon->Visible = false;
  const int32_t job = LocalPlayer ? LocalPlayer->GetAttribute(attr::kJob) : 0;
  for (const spanel::TJobIcon& row : spanel::kJobIcons)
    if (row.Job == job) {
      FClassIcon->SetPicture(row.Picture, O.X + 178 - Left, O.Y + 73 - Top, 30, 30, false, 0, 0, 0,
                             0);
      FClassIcon->SetHint(row.Hint);
      FClassIcon->Visible = true;
      FClassIcon->Paint();
    }
}

void TGY_BattleMainForm::ShowPartnerPanels(const TFightHum& F, TPoint O) {
  // The caller must have checked that there is a field, since it is dereferenced here without a
  // test.
  TFightField& field = *FightField();
  if (!LocalPlayer) return;
  const uint32_t me = LocalPlayer->Id;
  // Another player's fighter gets no partner panels. The local player passes by id, and a pet
  // passes because PlayerSlotById finds no player for it.
  const bool others = F.CharId != me && PlayerSlotById(F.CharId) != 0;
  if (others) return;
  int32_t j = 0;
  for (int32_t k = 1; k <= 10; ++k) {
    const THuman* pet = LocalPlayer->Pets[size_t(k)].get();
    if (!pet || pet->CharId == 0) continue;
    const uint8_t t = field.PetIndexByOwner(pet->CharId, me);
    // Only pets found in this battle take a place. The panel is chosen by the pet's slot k but its
    // height by j: if only pets 2 and 5 fight, panels 2 and 5 stand at offsets 228 and 274 with no
    // gap.
    if (t == 0) continue;
    THv_BattleNpcForm& p = *FPartnerPanels[size_t(k)];
    p.SetPosition(O.X + 15 - Left, O.Y + 228 + 46 * j - Top);
    p.Visible = true;
    p.FFighterSlot = t;
    ++j;
  }
}

// Returns the slot whose values the panel shows, which PaintStatusPanel hands on to the value tip.
// The child panels are hidden first, so those that belong to nobody in this frame disappear.
uint8_t TGY_BattleMainForm::DrawStatusPanel() {
  for (int32_t i = 1; i <= 5; ++i) {
    FElementPanels[size_t(i)]->Visible = false;
    FMiniPetPanels[size_t(i)]->Visible = false;
  }
  for (size_t k = 1; k < FPartnerPanels.size(); ++k) {
    FPartnerPanels[k]->Visible = false;
    FPartnerPanels[k]->FFighterSlot = 0;
  }
  TFightField* field = FightField();
  const TFightHum* first = field ? field->Fighter(1) : nullptr;
  // Without a battle or a fighter in slot 1 the values come from the player object instead.
  if (!field || !first || first->CharId == 0) {
    DrawOwnStatus();
    return 1;
  }
  const uint8_t s = PanelFighter();
  TFightHum& f = *field->Fighter(s);
  const TPoint o = PanelOrigin();
  const auto at = [&](int32_t dx, int32_t dy) { return TPoint{o.X + dx, o.Y + dy}; };
  spanel::DrawNamed("main_Status_1", o.X, o.Y);

  PlacePanelFigure(f, o);
  if (f.Kind != 1 && f.Kind != 2) {
    // An NPC fighter shows its own figure; a pet or partner without one its
    // owner's look as a portrait; anything else gives way to the own panel.
    const auto npc = NpcTable ? NpcTable->RecordOf(f.CharId) : tables::RecordView{};
    // The 16-bit picture number takes up bytes 94 and 95, so the record must be longer than 95
    // bytes to hold it.
    const uint16_t picture = npc.Data && npc.Size > 95 ? npc.U16(94) : 0;
    if (picture != 0) {
      FFigure->SetupFromNpcRecord(f.CharId);
      FFigure->TargetId = -2;
      FFigure->Action = FFigureStyle;
      FFigure->ScreenX = FFigure->PosX = o.X + 55;
      FFigure->ScreenY = FFigure->PosY = o.Y + 65;
      figure::Draw(*FFigure, 0, 1, 255, 0);
    } else if ((f.Kind == 4 || f.Kind == 24) && LocalPlayer) {
      FFigure->AssignBasicLook(*LocalPlayer);
      FFigure->BodyType = LocalPlayer->BodyType;
      DrawHumanPortrait(*FFigure, 0, false);
    } else {
      // The own panel draws its frame and figure afresh over what was drawn so far. The 1 returned
      // makes the value tip read slot 1.
      DrawOwnStatus();
      return 1;
    }
  }
  const uint8_t element = uint8_t(f.GetAttribute(attr::kType));
  FElementPanels[1]->SetElement(element, o.X + 1 - Left, o.Y + 5 - Top, 25, 25, "", 2, false);
  FElementPanels[1]->Visible = true;
  FElementPanels[1]->Paint();

  // The display style of the next frame's figure: struck by its own side's
  // skill (not a self skill) 3, by the other side's or while acting 2.
  FFigureStyle = 0;
  if (f.FHitPending && f.FAttackerSlot != 0) {
    const TFightHum* by = field->Fighter(f.FAttackerSlot);
    const uint8_t target = by && SkillTable ? SkillTable->GetTargetKind(by->FSkillId) : 0;
    // A hit from the own side by a self skill, or with FStruck set, falls through to style 2. If
    // the attacker's slot is empty the style stays 0 and the next test decides by FActing.
    if (by && by->FSide == f.FSide && target != 1 && !f.FStruck)
      FFigureStyle = 3;
    else if (by)
      FFigureStyle = 2;
  }
  if (FFigureStyle == 0 && f.FActing) FFigureStyle = 2;

  if (MainStatus) {
    // The bars take the maximum first and the current value second, while the digits further down
    // take them the other way round.
    MainStatus->DrawHpBar(f.GetAttribute(attr::kMaxHp), f.GetAttribute(attr::kHp), at(118, 35));
    MainStatus->DrawSpBar(f.GetAttribute(attr::kMaxSp), f.GetAttribute(attr::kSp), at(114, 45));
  }
  Tju_Chinese::DrawText(o.X + 118, o.Y + 3, 1, 0xFFFFFF, 0, 100, 16, f.Name);
  ShowClassIcon(o);
  const THuman* holder = spanel::RecordHolderOf(f);
  if (MainStatus) {
    MainStatus->DrawLevelDigits(f, at(108, 72), true);
    MainStatus->DrawRankIcon(holder ? holder->GetAttribute(67) : 0, at(95, -2),
                             holder ? holder->GetAttribute(69) : 0, 0, false);
  }
  if (f.Kind == 1) DrawHumanPortrait(*FFigure, 0, false);
  if (FBarMode == 3) f.DrawFighterMarks(Left + FBarOffset.X);
  // The numbers appear only when slot 1 holds the local player; otherwise the bars have to do. The
  // gold shown is the player's even while a pet is on the panel.
  if (MainStatus && LocalPlayer && first->CharId == LocalPlayer->Id) {
    MainStatus->DrawHpDigits(f.GetAttribute(attr::kHp), f.GetAttribute(attr::kMaxHp), at(7, 127),
                             true);
    MainStatus->DrawSpDigits(f.GetAttribute(attr::kSp), f.GetAttribute(attr::kMaxSp), at(7, 140),
                             true);
    MainStatus->DrawPowerDigitsOf(f, at(7, 153), true);
    if (holder) MainStatus->DrawExpOf(*holder, at(7, 166), true);
    MainStatus->DrawGoldDigits(LocalPlayer->Gold, at(7, 114), true);
  }
  if (MainStatus) MainStatus->DrawPowerGauge(200, f.GetAttribute(66), at(1, 30), element);
  ShowPartnerPanels(f, o);
  if (f.Kind != 1) {
    // Panel 12 lies beyond the entries 1 to 10 that ShowPartnerPanels uses for pets, so the two
    // never claim the same one. It shows slot 1, above the pets' column that starts at offset 228.
    THv_BattleNpcForm& owner = *FPartnerPanels[12];
    owner.SetPosition(o.X + 15 - Left, o.Y + 185 - Top);
    owner.Visible = true;
    owner.FFighterSlot = 1;
    if (FAutoButton) FAutoButton->Visible = false;
  }
  return s;
}

// Draws the same panel from the player object, for when no fighter can supply the values. The
// offsets repeat those of DrawStatusPanel, so a change of layout has to be made in both.
void TGY_BattleMainForm::DrawOwnStatus() {
  TPlayer* me = LocalPlayer;
  if (!me) return;
  const TPoint o = PanelOrigin();
  const auto at = [&](int32_t dx, int32_t dy) { return TPoint{o.X + dx, o.Y + dy}; };
  const uint8_t element = uint8_t(me->GetAttribute(attr::kType));
  FElementPanels[1]->SetElement(element, o.X + 1 - Left, o.Y + 5 - Top, 25, 25, "", 2, false);
  FElementPanels[1]->Visible = true;
  spanel::DrawNamed("main_Status_1", o.X, o.Y);
  // Painted only after the frame picture, which would otherwise cover it.
  FElementPanels[1]->Paint();
  FFigure->AssignBasicLook(*me);
  FFigure->BodyType = me->BodyType;
  FFigure->TargetId = -2;
  FFigure->FrameSet = 0;
  FFigure->ScreenX = FFigure->PosX = o.X + 55;
  FFigure->ScreenY = FFigure->PosY = o.Y + 65;
  DrawHumanPortrait(*FFigure, 0, false);
  if (MainStatus) {
    MainStatus->DrawHpBar(me->GetAttribute(attr::kMaxHp), me->GetAttribute(attr::kHp), at(118, 35));
    MainStatus->DrawSpBar(me->GetAttribute(attr::kMaxSp), me->GetAttribute(attr::kSp), at(114, 45));
  }
  Tju_Chinese::DrawText(o.X + 118, o.Y + 3, 1, 0xFFFFFF, 0, 100, 16, me->Name);
  ShowClassIcon(o);
  if (MainStatus) {
    MainStatus->DrawLevelDigits(*me, at(108, 72), true);
    MainStatus->DrawRankIcon(me->GetAttribute(67), at(95, -2), me->GetAttribute(69), 0, false);
    MainStatus->DrawPowerGauge(200, me->GetAttribute(66), at(1, 30), element);
    MainStatus->DrawHpDigits(me->GetAttribute(attr::kHp), me->GetAttribute(attr::kMaxHp),
                             at(7, 127), true);
    MainStatus->DrawSpDigits(me->GetAttribute(attr::kSp), me->GetAttribute(attr::kMaxSp),
                             at(7, 140), true);
    MainStatus->DrawPowerDigitsOf(*me, at(7, 153), true);
    MainStatus->DrawExpOf(*me, at(7, 166), true);
    MainStatus->DrawGoldDigits(me->Gold, at(7, 114), true);
  }
  // The field may well exist here, because DrawStatusPanel also comes this way for a fighter it
  // has no figure for. The marks are then those of slot 1.
  TFightField* field = FightField();
  if (field && FBarMode == 3)
    if (TFightHum* f = field->Fighter(1)) f->DrawFighterMarks(Left + FBarOffset.X);
}

// --- Tips, heads, clicks ------------------------------------------------------------

void TGY_BattleMainForm::DrawValueTip(uint8_t Slot) {
  TFightField* field = FightField();
  const TFightHum* f = field ? field->Fighter(Slot) : nullptr;
  if (FHoverBar == 0 || !f) return;
  const TRect& r = FValueBars[FHoverBar];
  // Undoes the numbering of LayoutValueBars: bar 6 gives (6 - 1) % 4 = 1, an SP bar. The two
  // remaining places of each row have no tip.
  switch ((FHoverBar - 1) % 4) {
    case 0:
      DrawTipBox(r.Left, r.Bottom,
                 "Hp:" + std::to_string(f->GetAttribute(attr::kHp)) + "/" +
                     std::to_string(f->GetAttribute(attr::kMaxHp)),
                 spanel::kTipText, spanel::kTipFill, spanel::kTipFrame);
      break;
    case 1:
      DrawTipBox(r.Left, r.Bottom,
                 "Sp:" + std::to_string(f->GetAttribute(attr::kSp)) + "/" +
                     std::to_string(f->GetAttribute(attr::kMaxSp)),
                 spanel::kTipText, spanel::kTipFill, spanel::kTipFrame);
      break;
    default:
      break;
  }
}

void TGY_BattleMainForm::DrawExpTip() {
  TPlayer* me = LocalPlayer;
  if (!me || me->BattleRole == 0 || me->BattleRole == 4) return;
  const TPoint m = spanel::Mouse();
  if (m.X < 41 || m.X >= 88 || m.Y < 174 || m.Y >= 182) return;
  const uint8_t level = uint8_t(me->GetAttribute(attr::kLevel));
  const uint8_t curve = uint8_t(me->GetAttribute(attr::kCurve));
  const int64_t exp = me->GetUnsignedAttribute(attr::kExp);
  const int64_t base = Calculator ? Calculator->TotalExp(level, curve) : 0;
  // Level 255 is left out because level + 1 would wrap to 0 in a uint8_t.
  const int64_t need =
      Calculator && level < 255 ? Calculator->LevelExp(uint8_t(level + 1), curve) : 0;
  // Shows the progress within the level: with 1500 experience and 1200 as the level's total, the
  // first number is 300. Without a calculator both base and need are 0.
  const std::string text = "Exp: " + std::to_string(exp - base) + "/" + std::to_string(need);
  battle_panels::DrawMouseTipBox(m.X, m.Y, text);
}

// Heads 1 to 4 stand for team rows 2 to 5; row 1 gets no head. A head appears only for a fighter
// on the side of slot 1 whose character has none yet.
void TGY_BattleMainForm::ShowTeamHeads() {
  TFightField* field = FightField();
  const TFightHum* first = field ? field->Fighter(1) : nullptr;
  std::array<uint32_t, 5> listed{};
  int32_t last = 0;
  for (int32_t j = 1; j <= 4; ++j) {
    FTeamHeads[size_t(j)]->Visible = false;
    FTeamHeads[size_t(j)]->FFighterSlot = 0;
    const uint8_t t = TeamRow(j + 1);
    const TFightHum* f = field && t != 0 ? field->Fighter(t) : nullptr;
    if (!f || !first || f->FSide != first->FSide) continue;
    // The variable last is both the number of the last head shown and the end of the searched part
    // of listed. If heads 1 and 3 are shown, their ids sit in entries 0 and 1 and last is 3;
    // entries in between stay 0.
    if (std::find(listed.begin(), listed.begin() + last, f->CharId) != listed.begin() + last)
      continue;
    FTeamHeads[size_t(j)]->SetFighter(t);
    FTeamHeads[size_t(j)]->SetPosition(230 + 80 * (j - 1) - Left, 15 - Top);
    FTeamHeads[size_t(j)]->Visible = true;
    listed[size_t(last)] = f->CharId;
    last = j;
  }
  // A head was shown only if slot 1 had a fighter, so past this line first is not null.
  if (last == 0 || !field) return;
  if (field->BattleKind == 9 || (field->BattleCode >= 99992 && field->BattleCode <= 99997))
    spanel::DrawNamed(first->FSide == 1 ? "Icon_Party_Right" : "Icon_Party_Left", 230 + 80 * last,
                      15);
}

// Works on the area that the last paint found under the mouse. It returns true only if a skill or
// item was waiting on the commanded fighter and the click was passed on to the fighter of that
// row.
bool TGY_BattleMainForm::ClickTeamPortrait() {
  TFightField* field = FightField();
  if (FHoverPortrait == 0 || !field) return false;
  const int32_t row = (FHoverPortrait - 1) / 2 + 1;
  const uint8_t t = TeamRow(row);
  TFightHum* c = field->CommandedFighter();
  if (t == 0 || !c || (c->FSkillId == 0 && c->FItemId == 0)) return false;
  // Even areas (the mini pet panels) are never shown: only the row's fighter.
  if (FHoverPortrait % 2 == 0) return false;
  TFightHum* target = field->Fighter(t);
  if (!target) return false;
  // Called on the clicked fighter, not on the one who holds the skill or item.
  target->CheckUseSkill();
  return true;
}

// The order matters. The bar areas are laid out first because the form's position feeds into them.
// PortraitAt must run before DrawStatusPanel, which hides the mini pet panels whose visibility it
// reads. The tips and heads come last so that they lie over the panel.
void TGY_BattleMainForm::PaintStatusPanel() {
  if (!FightField()) return;
  LayoutValueBars();
  const TPoint m = spanel::Mouse();
  FHoverBar = ValueBarAt(m);
  FHoverPortrait = PortraitAt(m);
  const uint8_t s = DrawStatusPanel();
  DrawValueTip(s);
  DrawExpTip();
  ShowTeamHeads();
}
