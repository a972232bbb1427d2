// The status page of the status and equipment window: the member's figure,
// name, level, rank and title, element, job, value slot, lives, the four
// bars with their numbers and tips, the ten stat rows with their bonuses and
// the pending points, the empty row markers, the partner relations box and
// the figure info box. Painting reads the member and never writes it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/two_entry_table.h"
#include "data/actor_kinds.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/item_table.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/tip_box.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/equip_status_view.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/chinese.h"

namespace {

using equip_status::BarFill;

// PaintStatRows picks among these strips by state: white is the plain value, yellow a raised one,
// red the halved speed row. The fourth strip is kept for points moved into a row and not sent yet.
constexpr const char* kWhiteDigits = "Num_MainInfo";
constexpr const char* kYellowDigits = "Num_MainInfo_Yellow";
constexpr const char* kRedDigits = "Num_MainInfo_Red";
constexpr const char* kPendingDigits = "Num_MainInfo_2";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kTipFill = 0xF98B3D;
// Window-relative places of the bar frames; PaintBars draws the fills one pixel further right and
// down. The rows lie 14 pixels apart, and DrawBarLabelTip counts on that same pitch from 297, so
// moving a bar means changing the label boxes too.
constexpr int32_t kBarX = 43;
constexpr int32_t kHpBarY = 297, kSpBarY = 311, kExpBarY = 325, kPowerBarY = 339;
constexpr int32_t kBarTipWidth = 78, kBarTipHeight = 7;
constexpr int32_t kHalvingFlag = 102;
constexpr int32_t kPower = 66;
constexpr int32_t kRank = 67;
constexpr int32_t kRankValue = 69;
constexpr int32_t kFreePoints = 38;
// The five rows read consecutive codes from here: row 1 reads 41 and row 5 reads 45.
constexpr int32_t kFirstCombatValue = 41;
constexpr uint16_t kUntrainedSkill = 14048;
constexpr uint16_t kSpecialSkill = 14047;
// The partner whose magic attack grows by half, like its defence, once the
// player holds the flag of a mark.
constexpr uint32_t kHalfMatkPartner = 12052;
constexpr uint16_t kHalfMatkMark = 21279;

// Stat rows 1..5 in the order of the page: STR, CON, INT, WIS, AGI.
constexpr int32_t kRowStats[6] = {0, attr::kStr, attr::kCon, attr::kInt, attr::kWis, attr::kAgi};

// Gives -1 while the picture database is absent. The job panel relies on this: a negative index
// keeps it hidden.
int32_t Pic(const char* name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

void DrawText16(int32_t x, int32_t y, uint32_t colour, int32_t wrap, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 0, colour, 0, wrap, 16, text);
}

// The player's grade of a skill, at most its maximum (0 when either is
// missing).
int32_t CappedSkillGrade(uint16_t skill) {
  if (!SkillTable) return 0;
  const uint16_t key = SkillTable->GetKey(skill);
  if (key == 0) return 0;
  const int32_t grade = links::Ask(ItemTableLinks().LocalSkillGrade, uint8_t(0), key);
  // The grade is asked by the skill's key, but the maximum comes from the record of the skill
  // itself. A grade of 7 with a maximum of 5 counts as 5.
  const int32_t maximum = SkillTable->RecordOf(skill).U8(tables::skill_field::MaxGrade);
  return std::min(grade, maximum);
}

// The player holds the flag bit a mark names (false without the mark).
bool PlayerHoldsMarkFlag(uint16_t mark) {
  if (!MarkTable || !LocalPlayer) return false;
  const uint16_t bit = MarkTable->RecordOf(mark).U16(tables::mark_field::Number);
  // A mark whose number field is 0 names no flag, so bit 0 is never tested.
  return bit != 0 && LocalPlayer->TestFlagBit(bit) != 0;
}

// A tip box at the mouse: the text over a translucent fill with a frame.
void DrawMouseTip(int32_t mx, int32_t my, const std::string& text, uint32_t frame) {
  // The box is sized from the byte count at 8 pixels each and centred on the mouse. "HP: 50/80"
  // has 9 bytes: the box starts 37 pixels left of the mouse and is 79 wide, so the frame's right
  // edge at x + 78 is the last filled column.
  const int32_t len = int32_t(text.size());
  const int32_t x = mx - 4 * len - 1, y = my - 23;
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, x, y,
                 8 * len + 7, 17, ColorToARGB(200, kTipFill));
  TRect r = Rect(x, y, x + 8 * len + 6, y + 16);
  FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, r, frame, 1);
  DrawText16(x + 3, y, kWhite, 8 * len + 8, text);
}

void DrawBox(int32_t x, int32_t y, int32_t w, int32_t h) {
  // The frame buffer holds two bytes per pixel, hence the row pitch of twice the screen width.
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, x, y, w, h,
                 ColorToARGB(200, kTipFill));
  TRect r = Rect(x, y, x + w - 1, y + h - 1);
  FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, r, 0xFF0000, 1);
}

// The right and bottom edges are exclusive, so two boxes that touch can't both match one mouse
// position.
bool InBox(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h) {
  return px >= x && px < x + w && py >= y && py < y + h;
}

// Gives null for an actor that is not a partner and also for a null pointer, so UpdateButtons can
// ask before it has tested Member.
TFollowNpc* AsPartner(THuman* h) {
  return dynamic_cast<TFollowNpc*>(h);
}

}  // namespace

// --- The values ------------------------------------------------------------------------

TFq_EquipForm2::TStatusValues TFq_EquipForm2::StatusValues() const {
  // Reads through Member without a test, so a caller must make sure that one is shown; the tip
  // methods check it before they get here.
  TStatusValues v;
  const THuman& m = *Member;
  v.Hp = m.GetAttribute(attr::kHp);
  v.MaxHp = m.GetAttribute(attr::kMaxHp);
  v.Sp = m.GetAttribute(attr::kSp);
  v.MaxSp = m.GetAttribute(attr::kMaxSp);
  // Only the low 16 bits count, so the power is never negative. PaintBars splits it at 100.
  v.Power = m.GetAttribute(kPower) & 0xFFFF;
  v.Exp = equip_status::ExpView(uint8_t(m.GetAttribute(attr::kLevel)),
                                m.GetUnsignedAttribute(attr::kExp),
                                uint8_t(m.GetAttribute(attr::kCurve)));
  return v;
}

// --- The page --------------------------------------------------------------------------

void TFq_EquipForm2::PaintStatusPage() {
  THuman& m = *Member;
  const TPoint o = AbsolutePos();
  TFollowNpc* partner = AsPartner(&m);
  const bool isPlayer = &m == LocalPlayer;
  // In battle the shown partner is counted by its own index, outside battle by MemberIndex. Both
  // are positions in the partner order and become a slot of Pets only through PetSlotByOrder.
  const uint8_t counter = PlayerInBattle() ? BattleMemberIndex : MemberIndex;

  // Figure, level, rank, name and element.
  Figure->ScreenX = o.X + 80;
  Figure->ScreenY = o.Y + 357;
  links::Call(ItemWindowLinks().DrawLevel, uint8_t(m.GetAttribute(attr::kLevel)), o.X + 52,
              o.Y + 52);
  links::Call(ItemWindowLinks().DrawRankIcon, m.GetAttribute(kRank), o.X + 175, o.Y + 49,
              m.GetAttribute(kRankValue));
  DrawText16(o.X + 36, o.Y + 80, kWhite, 180, m.Name);
  ElementPanel->SetElement(uint8_t(m.GetAttribute(attr::kType)), -1, -1, -1, -1, "", 0, false);

  // Job of the player, the value slot of a partner.
  if (isPlayer) {
    DrawText16(o.X + 174, o.Y + 342, kWhite, 40, "--");
    static constexpr struct {
      int32_t Job;
      const char* Picture;
      const char* Hint;
    } kJobs[] = {{7, "Icon_Berserker_2", "Berserk"},
                 {8, "Icon_Defender_2", "Warrior"},
                 {9, "Icon_Enchanter_2", "Wizard"},
                 {10, "Icon_Speeder_2", "Envoy"}};
    JobPanel->SetPosition(14, 76);
    JobPanel->SetSize(22, 22);
    // Picture and hint are cleared first because the panel keeps them between frames. A job
    // outside 7 to 10 matches nothing, leaves the index at -1 and so hides the panel.
    JobPanel->PictureIndex = -1;
    JobPanel->SetHint("");
    for (const auto& job : kJobs)
      if (m.GetAttribute(attr::kJob) == job.Job) {
        JobPanel->PictureIndex = Pic(job.Picture);
        JobPanel->SetHint(job.Hint);
      }
    JobPanel->Visible = JobPanel->PictureIndex >= 0;
  } else if (m.Kind == actor_kind::kPet || m.Kind == actor_kind::kPartner) {
    const uint16_t npc = uint16_t(m.CharId);
    // -1 stands for "no value" and prints dashes, while 0 is a real value and prints as a digit.
    // The first matching case wins: a companion shows its training value, the two fixed NPCs show
    // 100, and a special NPC shows four times the player's capped grade, so grade 10 gives 40.
    int32_t value = -1;
    if (CompanionIndexOfId(m.CharId) != 0) {
      value = partner ? partner->TrainingValue : 0;
    } else if (NpcTable && NpcTable->IsNpc14272Or14276(npc)) {
      value = 100;
    } else if (NpcTable && NpcTable->IsSpecialNpc(npc)) {
      value = 4 * CappedSkillGrade(kSpecialSkill);
    }
    if (value >= 0) {
      DrawMainInfoDigits(value, o.X + 174, o.Y + 344);
    } else {
      DrawText16(o.X + 174, o.Y + 342, kWhite, 40, "--");
    }
    // A position past the player's partners has no page: nothing is read.
    const uint8_t slot = LocalPlayer ? LocalPlayer->PetSlotByOrder(counter) : 0;
    // Slot 0 means no partner at this position. A non-zero slot also implies that LocalPlayer was
    // present, so the pointer needs no second test.
    const TFollowNpc* shown = slot != 0 ? LocalPlayer->Pets[slot].get() : nullptr;
    if (shown && shown->Caged != 0 && PicDB)
      PicDB->Draw(Pic("Icon_PetInCage"), o.X + 128, o.Y + 103, true, 0);
  }

  // Lives.
  const int32_t lives = m.GetAttribute(attr::kLoyalty);
  if (isPlayer) {
    DrawText16(o.X + 43, o.Y + 354, kWhite, 40, "----");
  } else {
    DrawLifeIcon(lives, o.X + 44, o.Y + 356);
    if (lives == 0) DrawText16(o.X + 57, o.Y + 114, kWhite, 80, "Dead");
  }

  // Rank title.
  const std::string title = equip_status::RankTitle(m.GetAttribute(kRank));
  const uint32_t titleColour = title.empty() ? 0x8410 : 0xFFFF;
  // Titles of five bytes or more switch to the 12-pixel font.
  if (title.size() < 5) {
    DrawText16(o.X + 121, o.Y + 52, titleColour, 80, title);
  } else {
    Tju_Chinese::DrawText12(o.X + 120, o.Y + 53, 0, titleColour, 0, 80, 12, title);
  }

  PaintFigures(o, lives);

  // Member buttons only with partners to step through.
  const bool partners = LocalPlayer && LocalPlayer->PetCount > 0;
  PreviousButton->Visible = NextButton->Visible = partners;

  PaintBars(o);
  PaintStatRows(o);

  // Empty row slots.
  for (int32_t j = 7; j <= 11; ++j) {
    if (m.CostumeLooks[size_t(j)].ItemId != 0 || !PicDB) continue;
    // Costume slots 7 to 11 own icons 14 to 18, the same shift by 7 that FillEquipIcons uses. Slot
    // 12 belongs to icon 19 and gets no empty marker.
    const TWk_EquipImage& icon = *EquipIcons[size_t(j + 7)];
    PicDB->Draw(EmptyRowPicture, o.X + icon.Left - 1, o.Y + icon.Top - 1, true, 0);
  }
  ForgeMenuButton->Visible = isPlayer || m.Kind == actor_kind::kPet;
  // Drawn last so that the tips lie over the bars and rows painted above.
  DrawBarTips();
}

void TFq_EquipForm2::PaintFigures(TPoint o, int32_t lives) {
  THuman& m = *Member;
  // Assign copies the member over the whole display figure, so target, scale, action and place
  // have to be set after it; set earlier, they would be replaced by the member's own values.
  BodyFigure->Assign(m);
  BodyFigure->TargetId = -1;
  // The robot maps count the figure's width in hundredths.
  BodyFigure->FigureScaleX = LocalPlayer && IsInTwoEntryTable(LocalPlayer->MapNo, false, false)
                                 ? uint8_t(100)
                                 : uint8_t(10);
  // The player is drawn at full alpha even with zero lives; only other members fade to 128.
  const bool dim = &m != LocalPlayer && lives == 0;
  const TDrawParams params{1, 1, dim ? 128 : 255, 0, 255};
  bool creature = false;
  if (m.Kind == actor_kind::kPet && NpcTable) {
    const tables::RecordView r = NpcTable->RecordOf(m.CharId);
    const uint8_t kind = r.U8(11);
    creature = (kind == 11 || kind == 12) && r.U16(122) == 0;
  }
  // Kept for DrawFigureInfo, which runs later in PaintTree and must know whether BodyFigure's
  // mouse state counts as well as Figure's.
  CreatureShown = creature;
  if (creature) {
    BodyFigure->Action = 11;
    BodyFigure->ScreenX = o.X + 108;
    BodyFigure->ScreenY = o.Y + 205;
    // A creature shows its own picture, or the one of the pet it rides.
    const THuman* ride = BodyFigure->RiddenPetFigure();
    // A ridden pet's picture number comes from its NPC record. Without one the number is built
    // from the body picture, so body picture 35 gives 2035.
    const int32_t picture =
        ride ? NpcTable->RecordOf(ride->CharId).U16(14) : 2000 + int32_t(BodyFigure->BodyPicture);
    figure::DrawCreature(*BodyFigure, picture, 11, params);
    // A creature is complete with this one picture. The layered body and Figure below are not
    // drawn for it.
    return;
  }
  const uint16_t mech = m.CostumeLooks[12].ItemId;
  // A costume part of variant 1 moves the body 11 pixels to the right, from 103 to 114.
  const bool wide = mech != 0 && ItemTable && ItemTable->GetPartVariant(mech) == 1;
  BodyFigure->Action = 12;
  BodyFigure->ScreenX = o.X + (wide ? 114 : 103);
  BodyFigure->ScreenY = o.Y + 205;
  figure::DrawBody(*BodyFigure, {0, params.Blend, params.Alpha, 0, 255});
  // Figure goes over the body just drawn. CopyMemberLooks saves target, action and place around
  // its own Assign, so the values set here survive into the next frame.
  Figure->TargetId = -2;
  Figure->Action = 13;
  Figure->ScreenX = o.X + 110;
  Figure->ScreenY = o.Y + 205;
  figure::DrawBodyByType(*Figure, params);
}

void TFq_EquipForm2::PaintBars(TPoint o) {
  if (!PicDB) return;
  const TStatusValues v = StatusValues();
  const int32_t hpPicture = Pic("Main_Hp");
  // The HP picture's size measures all four bars: its width is the full length of each fill and
  // its height the cut of each source rectangle.
  const int32_t w = PicDB->PicWidth(hpPicture), h = PicDB->PicHeight(hpPicture);
  const int32_t empty = Pic("Main_Empty");
  // A fill is cropped, not stretched: only the first columns of the picture are drawn. Zero
  // columns draw nothing.
  const auto bar = [&](const char* name, int32_t y, int32_t columns, int32_t x = kBarX + 1) {
    if (columns > 0)
      PicDB->DrawRect(Pic(name), o.X + x, o.Y + y + 1, Rect(0, 0, columns, h), true, 0);
  };
  for (const int32_t y : {kHpBarY, kSpBarY, kExpBarY, kPowerBarY})
    PicDB->Draw(empty, o.X + kBarX, o.Y + y, true, 0);
  const int32_t hp = BarFill(v.Hp, v.MaxHp, w);
  bar("Main_Hp", kHpBarY, hp);
  // Without SP the SP bar follows the HP bar.
  bar("Main_Sp", kSpBarY, v.MaxSp == 0 ? hp : BarFill(v.Sp, v.MaxSp, w));
  // Rounding up keeps slight progress visible: with a width of 70 and a ratio of 0.001 one column
  // is still drawn.
  bar("Main_Exp", kExpBarY, int32_t(std::ceil(w * v.Exp.Ratio)));
  // Power above 100 is shown in two layers. At 130 the first picture is full and the second covers
  // 30 of 100 on top of it, so the second must be drawn after the first.
  if (v.Power <= 100) {
    bar("Main_Pow", kPowerBarY, BarFill(v.Power, 100, w));
  } else {
    bar("Main_Pow", kPowerBarY, w);
    bar("Main_Pow2", kPowerBarY, BarFill(v.Power - 100, 100, w));
  }

  // The numbers beside the bars.
  const int32_t step = StripDigitStep(kWhiteDigits);
  // The maximum starts one cell after the value's last digit, wherever that is. A value of three
  // digits puts it four steps from the start and leaves one cell free.
  const auto pair = [&](int32_t value, int32_t maximum, int32_t y) {
    const int32_t len = DrawStripDigits(kWhiteDigits, value, o.X + 124, o.Y + y);
    DrawStripDigits(kWhiteDigits, maximum, o.X + 124 + (len + 1) * step, o.Y + y);
  };
  pair(v.Hp, v.MaxHp, 296);
  pair(v.Sp, v.MaxSp, 311);
  const int32_t len = DrawStripDigits(kWhiteDigits, v.Exp.Percent, o.X + 124, o.Y + 324);
  // Glyph 10 of the strip follows the percent figure, two pixels further off than the next digit
  // would be.
  DrawStripRow(kWhiteDigits, 10, o.X + 126 + len * step, o.Y + 324);
  DrawMainInfoDigits(Member->GetAttribute(kFreePoints), o.X + 165, o.Y + 359);
}

void TFq_EquipForm2::PaintStatRows(TPoint o) {
  THuman& m = *Member;
  TFollowNpc* partner = AsPartner(&m);
  const bool isPlayer = &m == LocalPlayer;
  const bool companion = partner && CompanionIndexOfId(m.CharId) != 0;
  const bool untrainable = (m.Kind == actor_kind::kPet || m.Kind == actor_kind::kCompanion14 ||
                            m.Kind == actor_kind::kPartner) &&
                           NpcTable && NpcTable->IsUntrainable(uint16_t(m.CharId));
  const int32_t untrained = untrainable ? CappedSkillGrade(kUntrainedSkill) : 0;
  const int32_t step = StripDigitStep(kWhiteDigits);
  const bool halving = m.GetAttribute(kHalvingFlag) != 0;
  const uint8_t counter = PlayerInBattle() ? BattleMemberIndex : MemberIndex;
  const uint8_t slot = LocalPlayer ? LocalPlayer->PetSlotByOrder(counter) : 0;
  const TFollowNpc* pillHolder = slot != 0 ? LocalPlayer->Pets[slot].get() : nullptr;
  // PendingTotal is tested too, so the row counts stay on screen when no free points are left but
  // some still wait to be sent.
  const bool pending =
      !partner && LocalPlayer && (LocalPlayer->GetAttribute(kFreePoints) > 0 || PendingTotal != 0);

  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t y = o.Y + 374 + 14 * (k - 1);
    // Base stat, less the partner table's share of a companion.
    int32_t b = 0;
    if (companion && LocalPlayer) {
      // Each table value is divided by ten before adding, so remainders are lost separately: in
      // the STR row 57 and 34 give 5 + 3 = 8, not 9.
      const auto t = [&](int32_t type) { return LocalPlayer->PetTableValue(m.CharId, type) / 10; };
      static constexpr int32_t kTypes[6][2] = {{0, 0}, {7, 10}, {9, 0}, {12, 0}, {11, 0}, {8, 0}};
      b = t(kTypes[k][0]) + (kTypes[k][1] != 0 ? t(kTypes[k][1]) : 0);
    }
    // This replaces a companion's share instead of adding to it. An untrained grade of 5 gives 5
    // to STR and 2 to each of the other four rows.
    if (untrainable) b = k == 1 ? untrained : untrained / 2;
    // The share is taken off the stat and printed after a plus sign, so the two numbers add up to
    // the attribute: a stat of 40 with a share of 8 reads 32 + 8.
    DrawMainInfoDigits(m.GetAttribute(kRowStats[k]) - b, o.X + 125, y);
    if (b > 0) {
      DrawText16(o.X + 150, y - 2, kWhite, 16, "+");
      DrawMainInfoDigits(b, o.X + 160, y);
    }

    // Combat value with its colour and bonus.
    // In 64 bits: a value and its half may pass the 32-bit range.
    int64_t v = m.StoredAttribute(kFirstCombatValue + k - 1);
    const char* strip = kWhiteDigits;
    // One flag drives three rows: at 100, defence in row 2 rises to 150 and speed in row 5 falls
    // to 50, while magic attack in row 3 rises only for one partner and only with the mark's flag.
    if (halving && k == 2) {
      v += equip_status::HalfRounded(int32_t(v));
      strip = kYellowDigits;
    } else if (halving && k == 5) {
      v = std::max<int64_t>(v - equip_status::HalfRounded(int32_t(v)), 0);
      strip = kRedDigits;
    } else if (halving && k == 3 && m.CharId == kHalfMatkPartner &&
               PlayerHoldsMarkFlag(kHalfMatkMark)) {
      v += equip_status::HalfRounded(int32_t(v));
      strip = kYellowDigits;
    }
    // The buff bits hold four bits per stat, and row k reads group k + 1: row 1 shifts by 8, row 5
    // by 24. Only the exact value 1 colours the row, and because this test comes later, it also
    // turns a red speed row yellow.
    if (MemberIndex == 0 && LocalPlayer && ((LocalPlayer->StatBuffBits >> (4 * (k + 1))) & 15) == 1)
      strip = kYellowDigits;
    int32_t bonus = 0;
    if (isPlayer && LocalPlayer) {
      // The player's value already contains the bonus, so it is taken off before both are printed:
      // 120 with a bonus of 20 reads 100 + 20. Speed stops at 0, because a halved value can be
      // smaller than its bonus: 30 becomes 15, and a bonus of 20 would leave -5.
      bonus = LocalPlayer->StatBonusLevels[size_t(k - 1)];
      v -= bonus;
      if (k == 5) v = std::max<int64_t>(v, 0);
    } else if (partner && pillHolder) {
      // A partner's pill bonus is only printed beside the value, which is not reduced by it.
      bonus = pillHolder->AbilityPills[size_t(k - 1)];
    }
    // The sum was kept in 64 bits and is brought back into range before the narrowing cast.
    // Anything below -1 is drawn as -1.
    DrawStripDigits(strip, int32_t(std::clamp<int64_t>(v, -1, INT32_MAX)), o.X + 44, y);
    if (bonus != 0) {
      DrawText16(o.X + 80, y - 2, kWhite, 16, "+");
      // The bonus starts six digit cells after the value's start, whatever the value's length, so
      // the bonuses line up from row to row.
      DrawMainInfoDigits(bonus, o.X + 44 + 6 * step, y);
    }

    // Points moved into the row and not sent yet.
    if (pending) {
      const int32_t count = PendingPoints[size_t(k)];
      const int32_t pStep = StripDigitStep(kPendingDigits);
      DrawStripDigits(kPendingDigits, count, o.X + 158 + equip_status::PendingDigitsX(count, pStep),
                      y);
    }
  }
}

// --- Tips ------------------------------------------------------------------------------

void TFq_EquipForm2::DrawBarTips() {
  if (!InputDevice || !Member) return;
  const TPoint o = AbsolutePos();
  const TStatusValues v = StatusValues();
  const int32_t mx = InputDevice->MouseX, my = InputDevice->MouseY;
  const auto tip = [&](int32_t y, const char* label, int64_t value, int64_t maximum) {
    // The bars are 7 pixels high and 14 apart, so the mouse can be over one of them at most and
    // the order of these calls does not matter.
    if (InBox(mx, my, o.X + kBarX, o.Y + y, kBarTipWidth, kBarTipHeight))
      DrawMouseTip(mx, my, label + std::to_string(value) + "/" + std::to_string(maximum), 0x800000);
  };
  tip(kExpBarY, "Exp: ", v.Exp.Progress, v.Exp.Next);
  tip(kPowerBarY, "Pow: ", v.Power, 100);
  DrawHpTip();
  tip(kSpBarY, "SP: ", v.Sp, v.MaxSp);
}

void TFq_EquipForm2::DrawHpTip() {
  if (!InputDevice || !Member) return;
  const TPoint o = AbsolutePos();
  const int32_t mx = InputDevice->MouseX, my = InputDevice->MouseY;
  // The mouse is tested before the values are gathered, so a frame without a hover costs no
  // attribute reads. PaintTree calls this again after the grid's own pass, which draws the tip
  // over whatever that pass painted.
  if (!InBox(mx, my, o.X + kBarX, o.Y + kHpBarY, kBarTipWidth, kBarTipHeight)) return;
  const TStatusValues v = StatusValues();
  DrawMouseTip(mx, my, "HP: " + std::to_string(v.Hp) + "/" + std::to_string(v.MaxHp), 0x800000);
}

void TFq_EquipForm2::DrawBarLabelTip() {
  if (!InputDevice) return;
  const TPoint o = AbsolutePos();
  const int32_t mx = InputDevice->MouseX, my = InputDevice->MouseY;
  // The labels run from top to bottom beside the bars, in boxes 9 pixels high on the same 14-pixel
  // pitch. They can't overlap, so the first hit ends the search.
  static constexpr const char* kLabels[4] = {"HP", "Matk", "EXP", "Hate"};
  for (int32_t i = 0; i < 4; ++i)
    if (InBox(mx, my, o.X + 21, o.Y + 297 + 14 * i, 20, 9)) {
      DrawMouseTip(mx, my, kLabels[i], 0x800000);
      return;
    }
}

// The regions are in screen coordinates and follow the window, so this must run before HoverRegion
// is asked; PaintTree does so in each frame that needs them.
void TFq_EquipForm2::LayoutHoverRegions() {
  const TPoint o = AbsolutePos();
  static constexpr int32_t kEquip[6][2] = {{18, 109},  {161, 207}, {18, 158},
                                           {161, 158}, {18, 207},  {161, 109}};
  for (int32_t i = 0; i < 6; ++i)
    TipRegions[size_t(i + 1)] = Rect(o.X + kEquip[i][0], o.Y + kEquip[i][1],
                                     o.X + kEquip[i][0] + 33, o.Y + kEquip[i][1] + 41);
  // Each pass fills one region of three groups, numbered to match TipText. For k = 2 these are
  // region 9 (INT), region 14 (Magic Attack) and region 19 (Special3), whose left edge is at 18 +
  // 72 = 90.
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t y = o.Y + 373 + 14 * k;
    TipRegions[size_t(7 + k)] = Rect(o.X + 95, y, o.X + 95 + 33, y + 13);
    TipRegions[size_t(12 + k)] = Rect(o.X + 22, y, o.X + 22 + 25, y + 13);
    const int32_t x = o.X + 18 + 36 * k;
    TipRegions[size_t(17 + k)] = Rect(x, o.Y + 253, x + 33, o.Y + 253 + 35);
  }
}

int32_t TFq_EquipForm2::HoverRegion(int32_t X, int32_t Y) const {
  if (DisplayMode == 3) return -1;
  // Region 0 is unused and never tested. The lowest number wins, and -1 means that nothing was
  // hit, which the caller tells apart by testing for more than 0.
  for (int32_t r = 1; r <= 21; ++r) {
    const TRect& rect = TipRegions[size_t(r)];
    if (X >= rect.Left && X < rect.Right && Y >= rect.Top && Y < rect.Bottom) return r;
  }
  return -1;
}

const char* TFq_EquipForm2::TipText(int32_t Region) {
  // Indexed by region number, so the order must match LayoutHoverRegions; the empty first entry
  // fills the unused number 0.
  static constexpr const char* kTexts[22] = {
      "",         "Head",     "Body",         "Hand",       "Arm",   "Shoe",
      "Back",     "STR",      "CON",          "INT",        "WIS",   "AGI",
      "Attack",   "Defense",  "Magic Attack", "Magic Def.", "Speed", "Special1",
      "Special2", "Special3", "Special4",     "Special5"};
  return Region >= 1 && Region <= 21 ? kTexts[Region] : "";
}

void TFq_EquipForm2::DrawPartnerRelations() {
  if (!InputDevice || !Member || Member == LocalPlayer || !LocalPlayer) return;
  if (CompanionIndexOfId(Member->CharId) == 0 || !PicDB) return;
  const TPoint o = AbsolutePos();
  if (!InBox(InputDevice->MouseX, InputDevice->MouseY, o.X + 138, o.Y + 342, 56, 13)) return;
  PicDB->Draw(Pic("Form_LoveDetail"), o.X + 168, o.Y + 281, true, 0);
  PicDB->Draw(Pic("Form_LoveDetail_2"), o.X + 168, o.Y + 361, true, 0);
  int32_t y = o.Y + 281;
  for (int32_t t = 1; t <= 6; ++t) {
    const int32_t value = LocalPlayer->PetTableValue(Member->CharId, t);
    links::Call(ItemWindowLinks().DrawRelationBar, value, o.X + 235, y + 7);
    const std::string text = std::to_string(value);
    // Numbers are right-aligned at 511 from the window's left edge, at 6 pixels per digit: "85"
    // starts at 499.
    Tju_Chinese::DrawText12(o.X + 335 + 176 - 6 * int32_t(text.size()), y + 5, 0, kWhite, 0, 176,
                            12, text);
    // The wider step after the fourth value separates the last two from the rest, giving offsets
    // 0, 18, 36, 54, 84 and 102.
    y += t == 4 ? 30 : 18;
  }
}

void TFq_EquipForm2::DrawFigureInfo() {
  if (!InputDevice || !LocalPlayer) return;
  const bool creatureHovered = CreatureShown && BodyFigure->MouseOver != 0;
  if (!creatureHovered && Figure->MouseOver == 0) return;
  const int32_t p = InputDevice->MouseX, q = InputDevice->MouseY;
  const uint8_t c = PlayerInBattle() ? BattleMemberIndex : MemberIndex;
  const uint8_t slot = c != 0 ? LocalPlayer->PetSlotByOrder(c) : 0;
  const TFollowNpc* partner = slot != 0 ? LocalPlayer->Pets[slot].get() : nullptr;
  // Position 0 is the player. Any other position without a partner draws nothing, so it is not
  // mistaken for the player below.
  if (c != 0 && !partner) return;
  const int32_t n = partner ? int32_t(partner->Name.size()) : 8;

  std::string second;
  int32_t secondWidth = 0;
  uint32_t secondColour = kWhite;
  if (partner && NpcTable) {
    // A ridden figure takes the second line before the best weapon does; with neither, the line
    // stays empty and its box is left out.
    if (const THuman* ridden = partner->RiddenPetFigure()) {
      second = "Type:" + NpcTable->GetName(uint16_t(ridden->CharId));
      secondWidth = 8 * int32_t(second.size()) + 7;
      secondColour = 255;
    } else if (const uint8_t weapon = NpcTable->RecordOf(partner->CharId).U8(144); weapon != 0) {
      second = std::string("Best weapon:") + equip_status::WeaponKindName(weapon);
      // These widths are fixed, not measured. By the 8-per-byte-plus-7 rule used above, 119 fits
      // 14 characters and 151 fits 18, so a longer weapon name needs a new width here.
      secondWidth = weapon == 10 || weapon == 103 ? 151 : 119;
    }
  }
  // The boxes move to stay on the screen; the texts keep their places.
  const auto place = [](int32_t x, int32_t y, int32_t w, int32_t h) {
    // A box 119 wide at 720 would end at 839, so it moves left to 679.
    if (x + w > 800) x = 798 - w;
    if (x < 0) x = 2;
    if (y < 0) y += 50;
    DrawBox(x, y, w, h);
  };
  const int32_t potential = partner ? partner->Potential : LocalPlayer->Potential;
  if (partner) {
    const bool two = !second.empty();
    place(p, two ? q - 46 : q - 23, 8 * n + 7, 23);
    if (two) place(p, q - 23, secondWidth, 23);
    DrawText16(p + 2, two ? q - 42 : q - 21, kWhite, 400, partner->Name);
    if (two) DrawText16(p + 2, q - 19, secondColour, 400, second);
  } else {
    place(p, q - 23, 8 * n + 7, 23);
    DrawText16(p + 2, q - 19, kWhite, 400, "Char info");
  }
  if (potential != 0) {
    DrawBox(p, q, 71, 23);
    DrawText16(p + 2, q + 4, kWhite, 400, "Potent:" + std::to_string(potential));
  }
}

// --- Buttons kept in step each frame ------------------------------------------------------

void TFq_EquipForm2::UpdateButtons() {
  const bool partner = AsPartner(Member) != nullptr;
  const bool arrows = !partner && DisplayMode != 3 && LocalPlayer;
  const bool free = arrows && LocalPlayer->GetAttribute(kFreePoints) > 0;
  for (int32_t k = 1; k <= 5; ++k) {
    RaiseButtons[size_t(k)]->Visible = free;
    // A lower arrow depends on its own row's pending points, not on the free points, so points can
    // still be taken back after the last free one is placed.
    LowerButtons[size_t(k)]->Visible = arrows && PendingPoints[size_t(k)] > 0;
  }
  const uint8_t slot =
      LocalPlayer && MemberIndex != 0 ? LocalPlayer->PetSlotByOrder(MemberIndex) : 0;
  const TFollowNpc* pet = slot != 0 ? LocalPlayer->Pets[slot].get() : nullptr;
  bool rideExp = false;
  if (pet && DisplayMode != 3 && !PlayerInBattle() && NpcTable && Member) {
    const uint8_t b = NpcTable->RecordOf(Member->CharId).U8(89);
    // The button needs one of two record values, the NPC's flag and an experience not yet
    // converted, so it disappears once RideExpConverted is set.
    rideExp = (b == 1 || b == 8) && NpcTable->IsFlag149(uint16_t(Member->CharId)) &&
              pet->RideExpConverted == 0;
  }
  RidePetExpButton->Visible = rideExp;
}

void TFq_EquipForm2::UpdateEmotionButton() {
  // Hidden first, so that each early return leaves the button hidden.
  EmotionButton->Visible = false;
  if (DisplayMode == 3 || !Member || !LocalPlayer) return;
  EmotionButton->Visible = Member->CharId == LocalPlayer->CharId ||
                           CompanionIndexOfId(Member->CharId) != 0 ||
                           (NpcTable && NpcTable->IsSpecialNpc(uint16_t(Member->CharId)));
}
