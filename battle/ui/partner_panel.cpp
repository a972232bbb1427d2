/*
 * Draws the small panel of one fighter or partner and lets a click pass the battle command to it.
 * When painting, the numbers are gathered into one TValues record, from the field's fighter in
 * battle or from the player's pet slot outside it, and the drawing steps work from that record.
 * FFighterSlot selects whose panel it is, and 0 makes Paint stop early. The bars fill FBarRects as
 * they are drawn, and the hover hint tests the mouse against those rectangles, so it has to come
 * after them.
 */
#include "battle/ui/partner_panel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "actors/portrait_draw.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/battle_panel_parts.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/companion_rules.h"
#include "data/lookups.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "platform/arith_errors.h"
#include "player/player.h"

namespace bp = battle_panels;

namespace {

constexpr int32_t kShareItem = 25194;
constexpr uint32_t kShareNpc = 12064;

TFightHum* FieldFighterAt(uint32_t slot) {
  TFightField* field = FightField();
  if (!field || slot < 1 || slot > 100) return nullptr;
  return field->Fighter(int32_t(slot));
}

TFollowNpc* PartnerRecord(uint32_t slot) {
  if (!LocalPlayer || slot < 1 || slot > 10) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

// EXP within the level and the step to the next one, from a record's level,
// EXP and curve.
void ExpOf(const THuman& record, THv_BattleNpcForm::TValues& v) {
  if (!Calculator) return;
  // The clamp comes before the narrowing: a level of 256 cast directly to one byte would become 0
  // and pick the wrong totals.
  const auto level = uint8_t(std::clamp(record.GetAttribute(attr::kLevel), 0, 255));
  const auto curve = uint8_t(record.GetAttribute(attr::kCurve));
  v.HasExp = true;
  // The EXP attribute is read as unsigned, so a total above 2147483647 stays positive. With a
  // total of 1500 and 1200 needed for the level, ExpNow is 300.
  v.ExpNow = int64_t(uint32_t(record.GetAttribute(attr::kExp))) -
             int64_t(Calculator->TotalExp(level, curve));
  // Level 255 has no next level. Its step of 0 tells Paint to draw the empty frame without
  // dividing by it.
  v.ExpStep = level < 255 ? int64_t(Calculator->LevelExp(uint8_t(level + 1), curve)) : 0;
}

// A pet past level 20 whose NPC row marks it, or that wears the sharing
// card while its row allows the card.
bool ShowsShareBar(const THuman& pet) {
  const int32_t tier = IsValue7To10(pet.GetAttribute(attr::kJob)) ? 1 : 0;
  // An effective level of 20 already qualifies and 19 does not. Without the NPC table the bar
  // stays off.
  if (EffectiveLevel(pet.GetAttribute(attr::kLevel), tier) < 20 || !NpcTable) return false;
  if (NpcTable->GetByte105(uint16_t(pet.CharId)) != 0) return true;
  bool card = false;
  for (size_t s = 7; s <= 11 && s < pet.CostumeLooks.size(); ++s)
    if (pet.CostumeLooks[s].ItemId == kShareItem) card = true;
  if (!card) return false;
  const uint8_t form = NpcTable->RecordOf(pet.CharId).U8(tables::npc_field::PartnerForm);
  return form == 1 || form == 8 || pet.CharId == kShareNpc;
}

std::string Number(int64_t v) {
  return std::to_string(v);
}

}  // namespace

THv_BattleNpcForm::THv_BattleNpcForm(TFq_GrBasic* Parent) : TFq_panel(Parent) {
  ClassTag = "THv_BattleNpcForm";
  SetPicture("Icon_BattleNpcHead", 0, 0, 75, 35, false, 0, 0, 0, 0);
  FFigure = std::make_unique<TFollowNpc>(-2, 0);
  FAutoButton = new TFq_FixedButton(this);
  FAutoButton->SetPicture("btn_auto_s", 33, 20, 42, 16, true, 0, 0, 42, 16);
  FAutoButton->Visible = false;
  FAutoButton->OnLeftUp = [this] { AutoButtonClick(); };
}

// Defined here because the header only declares TFollowNpc, and the unique_ptr needs the full type
// to delete the figure.
THv_BattleNpcForm::~THv_BattleNpcForm() = default;

void THv_BattleNpcForm::SetSlot(uint16_t N) {
  if (N != 0) FSlotSpare = N;
}

void THv_BattleNpcForm::AutoButtonClick() {
  if (BattleMainForm) BattleMainForm->ClearMemberOfFighter(int32_t(FFighterSlot));
}

THv_BattleNpcForm::TValues THv_BattleNpcForm::ReadValues() const {
  TValues v;
  const int64_t share = LocalPlayer ? LocalPlayer->ExpShare : 0;
  if (bp::InBattle()) {
    const TFightHum* f = FieldFighterAt(FFighterSlot);
    // An empty slot returns the default record, whose Id of 0 ends Paint before it draws bars or
    // figure.
    if (!f) return v;
    v.Id = f->CharId;
    v.Kind = f->Kind;
    v.Hp = f->GetAttribute(attr::kHp);
    v.MaxHp = f->GetAttribute(attr::kMaxHp);
    v.Sp = f->GetAttribute(attr::kSp);
    v.MaxSp = f->GetAttribute(attr::kMaxSp);
    v.Power = f->GetAttribute(66);
    v.Level = f->GetAttribute(attr::kLevel);
    v.Share = share;
    // The bars use the fighter's battle numbers, but EXP comes from the player's own records: kind
    // 1 reads the local player, kind 4 the current pet, kind 24 the pet slot found by id. Without
    // a record HasExp stays false and no EXP bar is drawn.
    const THuman* record = nullptr;
    if (f->Kind == 1)
      record = LocalPlayer;
    else if (f->Kind == 4 && LocalPlayer)
      record = LocalPlayer->CurrentPet();
    else if (f->Kind == 24 && LocalPlayer)
      record = PartnerRecord(LocalPlayer->BattlePetSlotById(f->CharId));
    if (record) ExpOf(*record, v);
    if (f->Kind == 4) v.ShareBar = ShowsShareBar(*f);
    return v;
  }
  const TFollowNpc* p = PartnerRecord(FFighterSlot);
  if (!p) return v;
  v.Id = p->CharId;
  v.Hp = p->GetAttribute(attr::kHp);
  v.MaxHp = p->GetAttribute(attr::kMaxHp);
  v.Sp = p->GetAttribute(attr::kSp);
  v.MaxSp = p->GetAttribute(attr::kMaxSp);
  v.Power = p->GetAttribute(66);
  v.Level = p->GetAttribute(attr::kLevel);
  v.Share = share;
  ExpOf(*p, v);
  // Only the current pet can show the bar. The test for 0 keeps an empty record from matching a
  // player whose current pet id is 0.
  v.ShareBar = v.Id != 0 && LocalPlayer && v.Id == LocalPlayer->CurrentPetId && ShowsShareBar(*p);
  return v;
}

void THv_BattleNpcForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  UpdateAutoCaption();
  TFq_panel::PaintTree(Device);
  Paint();
}

void THv_BattleNpcForm::UpdateAutoCaption() {
  if (!bp::InBattle() || !FAutoButton) return;
  const TFightHum* f = FieldFighterAt(FFighterSlot);
  const uint8_t mode = f ? f->FAutoMoveMode : 0;
  std::string hint;
  switch (mode) {
    case 1:
      hint = "Follow Capt.";
      break;
    case 2:
      hint = "Normal auto";
      break;
    case 3:
      hint = "Stand still";
      break;
    case 4:
      hint = "Target";
      break;
    default:
      // The fighter names no known mode here, but the main form may still have it on auto. If not,
      // the hint becomes empty.
      if (BattleMainForm && BattleMainForm->AutoModeOfFighter(int32_t(FFighterSlot)) != 0)
        hint = "Normal auto";
      break;
  }
  if (LocalPlayer && LocalPlayer->IsAutoBattle()) hint = "Adv. Setting";
  FAutoButton->SetHint(hint);
}

void THv_BattleNpcForm::Paint() {
  TipShown.clear();
  // DrawFigure writes companion colours into these digits. Resetting them each time keeps one
  // companion's colours from showing on the next figure.
  FFigure->PattDigits.fill(4);
  if (!Visible || !FFigure || bp::LocalRole() == 4 || FFighterSlot == 0) return;
  try {
    FAutoButton->Visible =
        BattleMainForm && BattleMainForm->AutoModeOfFighter(int32_t(FFighterSlot)) != 0;
    TFq_panel::Paint();
    const TValues v = ReadValues();
    if (v.Id == 0) return;
    const TPoint at = AbsolutePos();
    const int32_t X = at.X, Y = at.Y;
    // Bars go first because DrawBars empties all the hover rectangles; entries 4 and 5 are filled
    // further down and would be lost if it ran later. The head picture is then drawn over the
    // bars.
    DrawBars(v, X, Y);
    bp::Draw(bp::Picture("Icon_BattleNpcHead"), X, Y);
    DrawFigure(v, X, Y);
    bp::Draw(bp::Picture("Word_Lv_1"), X + 3, Y - 6);
    DrawLevel(v.Level, X, Y, 18, -6);

    if (v.HasExp) {
      const int32_t frame = bp::Picture("Pet_Frame_Exp");
      bp::Draw(frame, X + 1, Y + 31);
      if (v.ExpStep != 0) {
        const int32_t bar = bp::Picture("Pet_Bmp_Exp");
        // The bar is cut by whole percent: at 38 percent a picture 40 wide shows 40 x 38 / 100 =
        // 15 pixels, the fraction dropped.
        const int32_t p = bp::CeilPercent(v.ExpNow, v.ExpStep);
        bp::DrawCut(bar, X + 2, Y + 32, int64_t(bp::PictureWidth(bar)) * p / 100);
        FBarRects[4] =
            Rect(X + 1, Y + 31, X + 1 + bp::PictureWidth(bar), Y + 31 + bp::PictureHeight(bar));
        // The text may pass 100 while the bar stops there.
        const int64_t shown =
            std::max<int64_t>(0, RoundEven(double(v.ExpNow) / double(v.ExpStep) * 100));
        const std::string text = Number(shown);
        const int32_t black = bp::Picture("Pet_Num_Lv_Black_1");
        const int32_t white = bp::Picture("Pet_Num_Lv_White_1");
        bp::DrawStripDigits(black, 10, 6, X + 22, Y + 32, 5, text);
        bp::DrawStripDigits(white, 10, 6, X + 21, Y + 31, 5, text);
        // Digits advance 5 pixels each, so after "80" the percent sign stands 10 pixels right of
        // the first digit.
        const int32_t next = 5 * int32_t(text.size());
        bp::Draw(bp::Picture("Pet_Percent_Exp_2"), X + 22 + next, Y + 32);
        bp::Draw(bp::Picture("Pet_Percent_Exp"), X + 21 + next, Y + 31);
      }
    }
    if (v.ShareBar) {
      bp::Draw(bp::Picture("Pet_Frame_ExpCard"), X + 1, Y + 38);
      const int32_t bar = bp::Picture("Pet_Bmp_Exp1");
      // The share is measured against 10000, so 2500 fills 25 percent of the bar while the text
      // shows the plain 2500.
      const int32_t p = bp::CeilPercent(v.Share, 10000);
      bp::DrawCut(bar, X + 2, Y + 39, int64_t(bp::PictureWidth(bar)) * p / 100);
      FBarRects[5] =
          Rect(X + 1, Y + 38, X + 1 + bp::PictureWidth(bar), Y + 38 + bp::PictureHeight(bar));
      const std::string text = Number(std::clamp<int64_t>(v.Share, 0, 10000));
      bp::DrawStripDigits(bp::Picture("Pet_Num_Lv_Black_1"), 10, 6, X + 22, Y + 39, 5, text);
      bp::DrawStripDigits(bp::Picture("Pet_Num_Lv_White_1"), 10, 6, X + 21, Y + 38, 5, text);
    }
    ShowValueHint(v);
    DrawStatusIcons();
  } catch (const std::exception&) {
    // A bad slot costs this frame's drawing only.
  }
}

void THv_BattleNpcForm::DrawLevel(int32_t Level, int32_t X, int32_t Y, int32_t Dx, int32_t Dy) {
  if (Level < 0) return;
  const std::string text = Number(Level);
  bp::DrawStripDigits(bp::Picture("Pet_Num_Lv_Black_1"), 10, 6, X + Dx + 1, Y + Dy + 1, 5, text);
  bp::DrawStripDigits(bp::Picture("Pet_Num_Lv_White_1"), 10, 6, X + Dx, Y + Dy, 5, text);
}

void THv_BattleNpcForm::DrawBars(const TValues& v, int32_t X, int32_t Y) {
  // Without this, a panel that loses its EXP or share bar would still answer the mouse at the old
  // place.
  FBarRects = {};
  const int32_t rail = bp::Picture("icon_rail2");
  // A bar's fill: the picture cut to round(width x value / max), the rail
  // alone for a maximum of 0 and never past the picture.
  const auto bar = [&](int32_t index, const char* name, int64_t value, int64_t max, int32_t dy) {
    const int32_t fill = bp::Picture(name);
    bp::Draw(rail, X + 34, Y + dy);
    const int64_t w = bp::PictureWidth(fill);
    if (max > 0 && value > 0)
      bp::DrawCut(fill, X + 34, Y + dy,
                  std::min<int64_t>(w, RoundEven(double(w) * double(value) / double(max))));
    FBarRects[size_t(index)] =
        Rect(X + 34, Y + dy, X + 34 + int32_t(w), Y + dy + bp::PictureHeight(fill));
  };
  bar(1, "Icon_HP2", v.Hp, v.MaxHp, 2);
  bar(2, "Icon_SP2", v.Sp, v.MaxSp, 8);
  // Power above 100 is shown in two layers: a full normal bar, then a second picture for the
  // excess. At 150 the second covers half its width, and from 200 on all of it.
  if (v.Power <= 100) {
    bar(3, "Icon_Pow2", v.Power, 100, 14);
  } else {
    bar(3, "Icon_Pow2", 100, 100, 14);
    const int32_t over = bp::Picture("Icon_Pow3");
    const int64_t w = bp::PictureWidth(over);
    bp::DrawCut(over, X + 34, Y + 14,
                std::min<int64_t>(w, RoundEven(double(w) * double(v.Power - 100) / 100.0)));
  }
}

void THv_BattleNpcForm::DrawFigure(const TValues& v, int32_t X, int32_t Y) {
  TFollowNpc& fig = *FFigure;
  fig.ScreenX = X + 16;
  fig.ScreenY = Y - 4;
  const TFightHum* f = bp::InBattle() ? FieldFighterAt(FFighterSlot) : nullptr;
  if (f && f->Kind == 1 && LocalPlayer) {
    const uint16_t look = LocalPlayer->TransformNpcId;
    if (look != 0) {
      bp::DrawNpcFigure(fig, look, 0);
      return;
    }
    fig.AssignBasicLook(*LocalPlayer);
    fig.BodyType = LocalPlayer->BodyType;
    DrawHumanPortrait(fig, 0, true);
    return;
  }
  if (const uint8_t companion = CompanionIndexOfId(v.Id); companion != 0 && LocalPlayer)
    SeparatePatt(fig.PattDigits, int32_t(LocalPlayer->CompanionColours.at(companion)), 1, 255);
  uint32_t npc = v.Id;
  // The slot number means a pet slot only outside a battle, so a fighter rules out the partner
  // lookup. A look id other than 0 replaces the own id.
  const TFollowNpc* record = f ? nullptr : PartnerRecord(FFighterSlot);
  const uint16_t lookId = f ? f->FLookId : record ? record->TransformNpcId : 0;
  if (lookId != 0) npc = lookId;
  bp::DrawNpcFigure(fig, npc, 0);
}

void THv_BattleNpcForm::ShowValueHint(const TValues& v) {
  const bool battle = bp::InBattle();
  if (!battle && FFighterSlot > 10) return;
  int32_t hit = 0;
  // The loop does not stop at the first hit, so where two rectangles overlap the higher number
  // wins.
  for (int32_t i = 1; i <= 5; ++i)
    if (bp::MouseIn(FBarRects[size_t(i)])) hit = i;
  if (hit == 0) return;
  std::string text;
  switch (hit) {
    case 1:
      text = "HP:" + Number(v.Hp) + "/" + Number(v.MaxHp);
      break;
    case 2:
      text = "SP:" + Number(v.Sp) + "/" + Number(v.MaxSp);
      break;
    case 3:
      text = "Pow:" + Number(v.Power) + "/100";
      break;
    case 4:
      text = "Exp:" + Number(v.ExpNow) + "/" + Number(v.ExpStep);
      break;
    default:
      text = "EXP Share:" + Number(battle && v.Kind != 4 ? 0 : v.Share) + "/10000";
      break;
  }
  int32_t y = bp::MousePoint().Y;
  if (battle && v.Kind == 1) y = Top + FAutoButton->Top;
  bp::Tip(FBarRects[size_t(hit)].Left + 92, y, text);
  TipShown = text;
}

void THv_BattleNpcForm::DrawStatusIcons() {
  if (!bp::InBattle() || !LocalPlayer || !LocalPlayer->InBattle()) return;
  const TFightHum* f = FieldFighterAt(FFighterSlot);
  const TFightHum* first = FieldFighterAt(1);
  if (!f || f->FSlot < 1 || !first || f->FSide != first->FSide) return;
  int32_t x = Left + 75;
  // Hands out one 15 pixel cell per call, left to right: the first starts at Left + 75, the second
  // at Left + 90. A call without an icon would leave a gap.
  const auto next = [&] {
    const TRect at = Rect(x, Top + 2, x + 15, Top + 17);
    x += 15;
    return at;
  };
  if (f->FResurrectLimit != 0) bp::DrawDieOverTimeIcon(next());
  const size_t count = std::min<size_t>(f->FShownEffects.Count, 5);
  // Ids is read from index 1, and no more than five of these are drawn.
  for (size_t i = 1; i <= count; ++i)
    bp::DrawEffectIcon(f->FShownEffects.Ids[i], next());
  for (const uint16_t id : f->FShownEffects.Marked)
    if (id != 0) bp::DrawEffectIcon(id, next());
}

void THv_BattleNpcForm::Click() {
  TFq_panel::Click();
  if (!Visible || !FFigure || FFighterSlot == 0 || !bp::InBattle()) return;
  TFightField& field = *FightField();
  // This comes before the ownership checks, so a click displays even a fighter the player may not
  // command.
  if (BattleMainForm) BattleMainForm->ShowFighter(int32_t(FFighterSlot));
  TFightHum* f = FieldFighterAt(FFighterSlot);
  const TFightHum* commanded = field.CommandedFighter();
  if (!f || int32_t(FFighterSlot) == field.CommandedSlot) return;
  if (commanded && commanded->FSide != f->FSide) return;
  // A fighter of kind 1 is its own owner, kinds 4 and 24 name theirs, and other kinds end the
  // click here. It then goes no further unless the owner is the local player.
  uint32_t owner = 0;
  if (f->Kind == 1)
    owner = f->CharId;
  else if (f->Kind == 4 || f->Kind == 24)
    owner = f->FOwnerId;
  else
    return;
  if (owner != bp::LocalId()) return;
  if (commanded && commanded->FHasMoved) {
    ShowTimedMessage("Complete action first", 1500);
    return;
  }
  if (!field.IsOwnFighter(int32_t(FFighterSlot))) {
    ShowTimedMessage("Can't control", 1500);
    return;
  }
  if (BattleMainForm && BattleMainForm->AutoModeOfFighter(int32_t(FFighterSlot)) != 0) {
    ShowTimedMessage("Character is on auto mode", 1500);
    return;
  }
  if (f->FSlot >= 1 && !f->FHasMoved) {
    // The command is set one slot lower and then moved on to the next own fighter: for slot 5 it
    // is set to 4, and the search goes on from there.
    field.SetCommandedFighter(f->FSlot - 1);
    field.SelectNextOwnFighter(true);
  }
}
