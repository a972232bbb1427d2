/*
 * Draws the head of one fighter and handles the clicks on it. The head keeps only a slot number
 * and looks the fighter up again through MemberOf for each paint and click, so it holds no pointer
 * to a fighter that may be gone. PaintTree clears the last tip before Paint runs; Paint draws the
 * bars and records their rectangles, which DrawBarTip then tests against the mouse. Leaving takes
 * two steps: LeaveClick stores the member's id and asks, and LeaveConfirmed sends that id.
 */
#include "battle/ui/team_head.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/box_speaker.h"
#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "battle/field/fight_field.h"
#include "battle/field/fight_field_links.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/battle_panel_parts.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_window.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "platform/installation.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

namespace bp = battle_panels;

namespace {

// "離開這場戰鬥嗎?" (leave this battle?).
constexpr const char kLeaveThisBattle[] =
    "\xC2\xF7\xB6\x7D\xB3\x6F\xB3\xF5\xBE\xD4\xB0\xAB\xB6\xDC?";

struct TJobIcon {
  int32_t Job;
  const char* Picture;
  const char* Hint;
};
constexpr TJobIcon kJobIcons[] = {{7, "Icon_Berserker_3", "Berserk"},
                                  {8, "Icon_Defender_3", "Warrior"},
                                  {9, "Icon_Enchanter_3", "Wizard"},
                                  {10, "Icon_Speeder_3", "Envoy"}};

// Slots run from 1 to 100. Anything else, or no battle field, gives null, so callers have to test
// the result.
TFightHum* MemberOf(uint32_t slot) {
  TFightField* field = FightField();
  if (!field || slot < 1 || slot > 100) return nullptr;
  return field->Fighter(int32_t(slot));
}

// In a battle and not watching it.
bool Fighting() {
  const uint8_t role = bp::LocalRole();
  return role != 0 && role != 4 && FightField() != nullptr;
}

}  // namespace

// "Want " and the name get 27 bytes, so the name has 22. The question takes 15 (seven double-byte
// characters and a question mark), which makes exactly 42: a long name is shortened and the
// question stays whole.
std::string LeaveQuestion(const std::string& Name) {
  return CutBig5Text(CutBig5Text("Want " + Name, 27) + kLeaveThisBattle, 42);
}

THv_FightTeamHead::THv_FightTeamHead(TFq_GrBasic* Parent) : TFq_panel(Parent) {
  ClassTag = "THv_FightTeamHead";
  SetSize(75, 35);
  FFigure = std::make_unique<TFollowNpc>(-2, 0);
  FLeaveButton = new TFq_FixedButton(this);
  FLeaveButton->SetPosition(80, -40);
  FLeaveButton->SetSize(37, 16);
  FLeaveButton->Visible = false;
  FLeaveButton->OnLeftUp = [this] { LeaveClick(); };
  FClassIcon = new TFq_panel(this);
  FClassIcon->SetPosition(36, 30);
  FClassIcon->SetSize(16, 16);
  FClassIcon->HoverLook = false;
  FClassIcon->Visible = false;
}

// Defined here because the header only forward-declares TFollowNpc, and unique_ptr needs the
// complete type to delete it.
THv_FightTeamHead::~THv_FightTeamHead() = default;

void THv_FightTeamHead::SetFighter(uint32_t Slot) {
  if (Slot != 0) FFighterSlot = Slot;
}

void THv_FightTeamHead::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Cleared before painting, as DrawBarTip sets it only when the mouse is on a bar; otherwise an
  // old tip would remain.
  TipShown.clear();
  TFq_panel::PaintTree(Device);
  Paint();
}

void THv_FightTeamHead::Paint() {
  FFigure->PattDigits.fill(4);
  if (!Visible || !FFigure || !Fighting() || FFighterSlot == 0) return;
  TFq_panel::Paint();
  const TFightHum* m = MemberOf(FFighterSlot);
  if (!m) return;
  const int64_t hp = m->GetAttribute(attr::kHp), maxHp = m->GetAttribute(attr::kMaxHp);
  const int64_t sp = m->GetAttribute(attr::kSp), maxSp = m->GetAttribute(attr::kMaxSp);
  const int64_t energy = m->GetAttribute(66);

  // The default 0 stands for no owner, so the button stays hidden when the link gives no answer.
  const uint32_t owner = links::Ask(FightFieldLinks().MissionOwnerId, uint32_t(0));
  if (owner != 0 && owner == bp::LocalId()) {
    FLeaveButton->SetPicture("Btn_BattleLeave_s", -3, 38, 37, 16, true, 0, 0, 37, 16);
    FLeaveButton->Visible = true;
  } else {
    FLeaveButton->Visible = false;
  }
  if (m->CharId == 0) return;
  const TPoint at = AbsolutePos();
  const int32_t X0 = at.X, Y0 = at.Y;
  Tju_Chinese::DrawText12(X0, Y0 - 12, 2, 0xFFFFFF, 0, 200, 12, m->Name);

  FBarRects = {};
  const int32_t rail = bp::Picture("icon_rail2");
  // Draws the rail, then the fill cut to the value's share of max. The stored rectangle has the
  // fill's full width, so the tip also appears over the empty part of a bar.
  const auto bar = [&](int32_t index, const char* name, int64_t value, int64_t max, int32_t dy) {
    const int32_t fill = bp::Picture(name);
    const int32_t w = bp::PictureWidth(fill);
    bp::Draw(rail, X0 + 34, Y0 + dy);
    bp::DrawCut(fill, X0 + 34, Y0 + dy, bp::TruncBarWidth(w, value, max));
    FBarRects[size_t(index)] =
        Rect(X0 + 34, Y0 + dy, X0 + 34 + w, Y0 + dy + bp::PictureHeight(fill));
  };
  bar(1, "Icon_HP2", hp, maxHp, 2);
  bar(2, "Icon_SP2", sp, maxSp, 8);

  // Reset before the search, so a job that is not in kJobIcons shows no icon and keeps no hint
  // from an earlier fighter.
  FClassIcon->Visible = false;
  FClassIcon->SetPicture("", 62, -16, 16, 16, false, 0, 0, 0, 0);
  FClassIcon->SetHint("");
  const int32_t job = m->GetAttribute(attr::kJob);
  for (const TJobIcon& row : kJobIcons)
    if (row.Job == job) {
      FClassIcon->SetPicture(row.Picture, 62, -16, 16, 16, false, 0, 0, 0, 0);
      FClassIcon->SetHint(row.Hint);
      FClassIcon->Visible = true;
    }

  // Energy can pass 100. At 130 the normal bar is drawn full, and Icon_Pow3 goes over it with the
  // width for 30 of 100, measured on Icon_Pow2 so that both layers share one scale.
  if (energy <= 100) {
    bar(3, "Icon_Pow2", energy, 100, 14);
  } else {
    bar(3, "Icon_Pow2", 100, 100, 14);
    const int32_t over = bp::Picture("Icon_Pow3");
    const int32_t w = bp::PictureWidth(bp::Picture("Icon_Pow2"));
    bp::DrawCut(over, X0 + 34, Y0 + 14, bp::TruncBarWidth(w, energy - 100, 100));
  }

  DrawPortrait(X0, Y0);
  bp::Draw(bp::Picture("Word_Lv_1"), X0 + 35, Y0 + 22);
  const int32_t digits = bp::Picture("Num_MainInfo");
  // The strip holds 11 glyphs stacked vertically, hence the height divided by 11.
  bp::DrawStripDigits(digits, 11, bp::PictureHeight(digits) / 11, X0 + 47, Y0 + 19, 8,
                      std::to_string(m->GetAttribute(attr::kLevel)));
  // Runs after all three bars, since it needs their rectangles.
  DrawBarTip(hp, maxHp, sp, maxSp, energy);
  DrawStatusIcons();
}

// Poses the head's own FFigure, so the fighter's screen position is not touched. Paint has set
// PattDigits to 4s beforehand; only Kind 2 fighters and companions replace them here, so colours
// from an earlier fighter do not carry over.
void THv_FightTeamHead::DrawPortrait(int32_t X0, int32_t Y0) {
  TFightHum* m = MemberOf(FFighterSlot);
  if (!m) return;
  TFollowNpc& fig = *FFigure;
  fig.ScreenX = X0 + 16;
  fig.ScreenY = Y0 + 4;
  if (m->Kind == 2) {
    fig.PattDigits = m->PattDigits;
    std::string set;
    int32_t picture = 0;
    // The set name and the picture number change together. For body type 3 and LookVariant 2,
    // expansion level 5 gives "004f" with 4667, any other level "004f_b01" with 4666.
    const bool full = ExpansionLevel == 5;
    if (m->BodyType == 3) {
      set = full ? "004f" : "004f_b01";
      picture = (full ? 4665 : 4664) + m->LookVariant;
    } else if (m->BodyType == 4) {
      set = full ? "005f" : "005f_b01";
      picture = (full ? 5669 : 5668) + m->LookVariant;
    } else {
      return;
    }
    RoleDrawer().DrawRole(set, picture, fig.FrameSet, fig.FrameCount, fig.FrameIndex, fig, 0, 255,
                          1, 255, 0, 0, 0);
    return;
  }
  // Index 0 means the id is no companion's. The colours come from the local player's
  // CompanionColours, not from the fighter.
  if (const uint8_t companion = CompanionIndexOfId(m->CharId); companion != 0 && LocalPlayer)
    SeparatePetPatt(fig.PattDigits, int32_t(LocalPlayer->CompanionColours.at(companion)), 1, 255);
  bp::DrawNpcFigure(fig, m->CharId, 0);
}

// The energy tip has a fixed "/100", so an energy of 130 reads "Pow:130/100".
void THv_FightTeamHead::DrawBarTip(int64_t Hp, int64_t MaxHp, int64_t Sp, int64_t MaxSp,
                                   int64_t Energy) {
  int32_t hit = 0;
  for (int32_t i = 1; i <= 3; ++i)
    if (bp::MouseIn(FBarRects[size_t(i)])) hit = i;
  if (hit == 0) return;
  const std::string text = hit == 1   ? "HP:" + std::to_string(Hp) + "/" + std::to_string(MaxHp)
                           : hit == 2 ? "SP:" + std::to_string(Sp) + "/" + std::to_string(MaxSp)
                                      : "Pow:" + std::to_string(Energy) + "/100";
  bp::Tip(FBarRects[size_t(hit)].Left + 92, bp::MousePoint().Y, text);
  TipShown = text;
}

// Icons appear only for fighters on the same side as the one in slot 1. The counter c moves on
// only when an icon was really drawn, so a failed one leaves no gap. Rows hold three: c = 4 falls
// in the second column of the second row, 15 pixels right of and below the first cell.
void THv_FightTeamHead::DrawStatusIcons() {
  const TFightHum* m = MemberOf(FFighterSlot);
  const TFightHum* first = MemberOf(1);
  if (!m || m->FSlot == 0 || !first || m->FSide != first->FSide) return;
  int32_t c = 0;
  const auto cell = [&] {
    const int32_t x = Left + 34 + 15 * (c % 3), y = Top + 34 + 15 * (c / 3);
    return Rect(x, y, x + 15, y + 15);
  };
  if (m->FResurrectLimit != 0 && bp::DrawDieOverTimeIcon(cell())) ++c;
  // Ids is read from index 1, and at most five of the shown effects are drawn. The marked ones
  // below do not count towards that limit.
  const size_t count = std::min<size_t>(m->FShownEffects.Count, 5);
  for (size_t i = 1; i <= count; ++i)
    if (bp::DrawEffectIcon(m->FShownEffects.Ids[i], cell())) ++c;
  for (const uint16_t id : m->FShownEffects.Marked)
    if (id != 0 && bp::DrawEffectIcon(id, cell())) ++c;
}

// Only the 36 x 36 square at the head's corner reacts. The whisper target goes to the detached
// input bar while Form6 is visible and that bar exists, otherwise to InputBar.
void THv_FightTeamHead::PortraitDblClick() {
  if (!Visible || FFighterSlot == 0 || !Fighting()) return;
  const TPoint at = AbsolutePos();
  if (!bp::MouseIn(Rect(at.X, at.Y, at.X + 36, at.Y + 36))) return;
  const TFightHum* m = MemberOf(FFighterSlot);
  if (!m || m->FSlot == 0) return;
  if (Form6 && Form6->Visible && DetachedInputBar)
    DetachedInputBar->SetWhisperTarget(m->CharId);
  else if (InputBar)
    InputBar->SetWhisperTarget(m->CharId);
}

void THv_FightTeamHead::LeaveClick() {
  TFightHum* m = MemberOf(FFighterSlot);
  if (!m || !MsgBox) return;
  // Stored now because the slot may hold someone else by the time the question is answered. The
  // answers call back into this head, so it must exist as long as the question is open.
  FLeaveMemberId = m->CharId;
  SetBoxSpeaker(*MsgBox, m, 0, true);
  MsgBox->ShowMessageBox(
      LeaveQuestion(m->Name), false, [this] { LeaveConfirmed(); }, [this] { LeaveCancelled(); },
      false);
}

// Nothing is sent without a connection or with id 0. LeaveCancelled does nothing, so the stored id
// stays until the next LeaveClick replaces it.
void THv_FightTeamHead::LeaveConfirmed() {
  if (FConnect && FLeaveMemberId != 0) FConnect->Send(50, 6, FLeaveMemberId);
}
