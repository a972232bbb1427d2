/*
 * Shows the status of the player or one of the partners, and lets stat points be spent and pending
 * hot-key items be used on the figure. The choice is held as a character pointer, a position in
 * partner order and Figure, a private copy used for drawing. Paint first settles who is shown,
 * then fills Page, then draws from it. The painting steps depend on this order: DrawRows works out
 * the maxima that DrawBars needs.
 */
#include "hud/status_info_form.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/scratch_humans.h"
#include "data/calculator.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/hotkey_bar.h"
#include "hud/moral_form.h"
#include "items/equip_form.h"
#include "items/item_window_links.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/status_messages.h"
#include "text/chinese.h"

TFq_StatusInfoForm* StatusInfoForm = nullptr;

namespace {

namespace attr {
constexpr int32_t Element = 24, Hp = 25, Sp = 26, Int = 27, Str = 28, Con = 29, Agi = 30, Wis = 33,
                  Level = 35, Exp = 36, Points = 38, ExpCurve = 39, EffectiveLevel = 40,
                  HpGrowth = 48, SpGrowth = 49, HpModifier = 55, Rank = 62, Life = 64,
                  MaxHpBonus = 207, MaxSpBonus = 208, AtkBonus = 210, DefBonus = 211,
                  SpdBonus = 214, MatkBonus = 215;
}  // namespace attr

// Stat button k raises this attribute; the fourth row repeats CON.
constexpr uint8_t kRaiseCodes[7] = {0, 27, 28, 29, 29, 33, 30};
// Size of a full bar, in pixels.
constexpr int32_t kBarWidth = 80;
constexpr int32_t kBarHeight = 8;

// The source rectangle has the size of the button itself, so the picture is drawn from its top
// left corner at w by h. An empty hint leaves hints off.
TFq_FixedButton* NewButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                           int32_t w, int32_t h, const std::string& hint = {}) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  if (!hint.empty()) {
    b->SetHint(hint);
    b->ShowHint = true;
  }
  return b;
}

// Gives -1 without a picture store, which DrawPicture takes as nothing to draw.
int32_t Picture(const char* name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

void DrawPicture(int32_t index, int32_t x, int32_t y) {
  if (index >= 0 && PicDB) PicDB->Draw(index, x, y, true, 0);
}

// Reaches the window by its class name, so this code needs no header of it; if it is not there,
// nothing happens.
void ToggleStandIn(const char* cls) {
  if (TFq_Component* w = WindowOfClass(cls)) {
    if (w->Visible)
      w->Hide();
    else
      w->Show();
  }
}

void HideStandIn(const char* cls) {
  if (TFq_Component* w = WindowOfClass(cls)) w->Hide();
}

// Falls back to a default calculator, so the formulas can be called before the global one is set.
const TCalculator& Calc() {
  static const TCalculator fallback;
  return Calculator ? *Calculator : fallback;
}

// A value the formulas take as a byte or a word; outside it the formula
// gives 0 rather than a wrapped figure.
bool FitsByte(int64_t v) {
  return v >= 0 && v <= 0xFF;
}
// Clamps where FitsByte rejects: -5 becomes 0 and 70000 becomes 65535, never a wrapped value.
uint16_t Word(int64_t v) {
  return uint16_t(std::clamp<int64_t>(v, 0, 0xFFFF));
}

void DrawRowText(int32_t x, int32_t y, uint32_t colour, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 0, colour, 0, 100, 20, text);
}

// The text cut into pieces of n characters, each 10 px below the one before.
void DrawTextInChunks(int32_t x, int32_t y, size_t n, const std::string& text, uint32_t colour) {
  // 23 characters in tens give three pieces of 10, 10 and 3. An exact multiple adds an empty last
  // piece, which the test below turns into an empty string. n must not be 0.
  const size_t pieces = text.size() / n + 1;
  for (size_t k = 0; k < pieces; ++k) {
    const std::string piece = k * n < text.size() ? text.substr(k * n, n) : std::string();
    // The step down is k * n, so the line spacing equals the piece length; the call here uses 10.
    Tju_Chinese::DrawText(x, y + int32_t(k * n), 0, colour, 0, 100, 16, piece);
  }
}

}  // namespace

TStatusInfoLinks& StatusInfoLinks() {
  static TStatusInfoLinks links;
  return links;
}

TFq_StatusInfoForm::TFq_StatusInfoForm() {
  ClassTag = "TFq_StatusInfoForm";
  SetPicture("form_status", 50, 80, kWidth, kHeight, false, 0, 0, 0, 0);
  SetHint("Status [Ctrl+A]");
  SmallCloseButton = NewButton(this, "Btn_Close_s_1", 205, 5, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  SkillButton = NewButton(this, "btn_skill", 159, 38, 44, 25);
  CampButton = NewButton(this, "btn_Moral", 159, 64, 44, 25);
  CampButton->OnLeftUp = [] {
    if (MoralForm) MoralForm->Toggle();
  };
  DutiesButton = NewButton(this, "btn_Job", 159, 90, 44, 25);
  // The link entry is looked up at the click, so it may be set after this window is built.
  DutiesButton->OnLeftUp = [] { links::Call(StatusInfoLinks().ToggleGuildDuty); };
  PreviousButton = NewButton(this, "Arrow_L2", 42, 144, 27, 19);
  PreviousButton->OnLeftUp = [this] { PrevPartner(); };
  NextButton = NewButton(this, "Arrow_R2", 155, 144, 27, 19);
  NextButton->OnLeftUp = [this] { NextPartner(); };
  SpouseButton = NewButton(this, "Btn_partner", 159, 175, 44, 25);
  SpouseButton->Color = 0xFFFFFF;
  SpouseButton->OnLeftUp = [] { ToggleStandIn("TGw_partnerInfoForm"); };
  SpouseButton->Visible = false;
  // The buttons are stored from index 1, and the index is also the tag handed to AddStatPoint.
  // They stand 13 px apart, from 284 for the first to 349 for the sixth.
  for (int32_t k = 1; k <= 6; ++k) {
    TFq_FixedButton* b = NewButton(this, "arrow_upBig1", 158, 284 + 13 * (k - 1), 17, 12);
    b->Tag = k;
    b->OnLeftUpTag = [this](int32_t tag) { AddStatPoint(tag); };
    StatButtons[size_t(k)] = b;
  }
  CloseButton = NewButton(this, "Btn_Close_1", (kWidth - 70) / 2, kHeight - 44, 70, 25, "[ESC]");
  CloseButton->OnLeftUp = [this] { Hide(); };
  // The window owns this copy, so drawing can move it without moving the character in the world.
  Figure = std::make_unique<THuman>(0);
  ElementPicture = Picture("icon_01");
  Visible = false;
}

TFq_StatusInfoForm::~TFq_StatusInfoForm() {
  // Cleared only if the global still points here, so a newer window keeps its place.
  if (StatusInfoForm == this) StatusInfoForm = nullptr;
}

// --- The character shown -------------------------------------------------------

THuman* TFq_StatusInfoForm::ShownCharacter() {
  if (!LocalPlayer) return shown_ = nullptr;
  if (shown_ != LocalPlayer) {
    for (const auto& pet : LocalPlayer->Pets)
      if (pet && pet.get() == shown_) return shown_;
    // The partner left the player (or was never chosen): the player again.
    shown_ = LocalPlayer;
    ShownPosition = 0;
    // The copy has to change together with the choice, or the name and figure of the former
    // partner would remain.
    Figure->Assign(*LocalPlayer);
  }
  return shown_;
}

// Position 0 is the player; higher numbers count partners in list order, which PetSlotByOrder
// turns into a slot of Pets. If no partner is found there, the choice falls back to the player and
// position 0.
void TFq_StatusInfoForm::ChooseCharacter(uint8_t Position) {
  ShownPosition = Position;
  const uint8_t slot = Position != 0 && LocalPlayer ? LocalPlayer->PetSlotByOrder(Position) : 0;
  THuman* pet = slot != 0 && slot <= 10 ? LocalPlayer->Pets[slot].get() : nullptr;
  if (pet) {
    shown_ = pet;
  } else {
    ShownPosition = 0;
    shown_ = LocalPlayer;
  }
  if (shown_) Figure->Assign(*shown_);
}

void TFq_StatusInfoForm::ShowStatusPartner(uint8_t Position) {
  ChooseCharacter(Position);
  // Set after ChooseCharacter, so its copy into Figure cannot replace the value.
  Figure->FrameSet = 17;
}

void TFq_StatusInfoForm::NextPartner() {
  const uint8_t count = LocalPlayer ? LocalPlayer->PetCount : 0;
  // With three partners the positions run 0, 1, 2, 3 and back to 0, where 0 is the player.
  const uint8_t next = ShownPosition >= count ? 0 : uint8_t(ShownPosition + 1);
  ChooseCharacter(next);
}

void TFq_StatusInfoForm::PrevPartner() {
  const uint8_t count = LocalPlayer ? LocalPlayer->PetCount : 0;
  // The same ring backwards: from the player at 0 it goes to the last partner.
  const uint8_t previous = ShownPosition == 0 ? count : uint8_t(ShownPosition - 1);
  ChooseCharacter(previous);
}

void TFq_StatusInfoForm::AssignFigureFrom(const THuman& Source) {
  // Renews the copy when the shown character changes; changes to other characters leave it alone.
  if (ShownCharacter() == &Source) Figure->Assign(Source);
}

// Must run while the partner is still in its slot, because that slot is compared with the shown
// character. Dropping another partner changes nothing here.
void TFq_StatusInfoForm::DropPartner(uint8_t Slot) {
  if (!LocalPlayer || Slot < 1 || Slot > 10) return;
  const THuman* pet = LocalPlayer->Pets[Slot].get();
  if (!pet || pet != shown_) return;
  // With three partners and the second shown, this moves to position 3, and the line below makes
  // it 2, the place that partner has after the removal. From the last partner it wraps to the
  // player at 0, which is not lowered.
  NextPartner();
  // The partners after the one leaving move up one place.
  if (ShownPosition > 0) --ShownPosition;
}

// --- Showing, hiding, clicking ---------------------------------------------------

void TFq_StatusInfoForm::Show() {
  TFq_FixedForm::Show();
  const uint8_t role = LocalPlayer ? LocalPlayer->BattleRole : 0;
  // For these roles the window opens on the member chosen in the equipment window if that is open,
  // otherwise on the player. For other roles it follows the fighter being commanded, and id 0
  // leaves the earlier choice as it was.
  if (role == 0 || role == 4 || role == 12) {
    ShowStatusPartner(EquipForm && EquipForm->Visible ? EquipForm->MemberIndex : uint8_t(0));
  } else if (const uint32_t id = links::Ask(ItemWindowLinks().CommandedFighterId, 0u);
             id != 0 && LocalPlayer) {
    const uint8_t slot = LocalPlayer->PetSlotById(id);
    const TFollowNpc* pet = slot != 0 && slot <= 10 ? LocalPlayer->Pets[slot].get() : nullptr;
    // An id that belongs to no partner shows the player.
    ShowStatusPartner(pet ? pet->ListOrder : uint8_t(0));
  }
}

void TFq_StatusInfoForm::Hide() {
  TFq_FixedForm::Hide();
  // The camp and partner windows are opened from buttons here, so they close along with this one.
  if (MoralForm) MoralForm->Hide();
  HideStandIn("TGw_partnerInfoForm");
}

void TFq_StatusInfoForm::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

void TFq_StatusInfoForm::Click() {
  TFq_FixedForm::Click();
  // A pending hot-key use goes on only if the mouse is over the figure itself, not just over the
  // window.
  if (MouseMode != 15 || !Figure->MouseOver || !HotKeyForm || !LocalPlayer) return;
  if (Figure->Kind == 1) {
    HotKeyForm->UsePendingOnPlayer();
  } else if (Figure->Kind == 4) {
    // Figure is a copy, so the partner's slot is found again through its character id.
    const uint8_t slot = LocalPlayer->PetSlotById(Figure->CharId);
    HotKeyForm->UsePendingOnPet(slot);
  }
}

// --- Stat points -------------------------------------------------------------------

void TFq_StatusInfoForm::AddStatPoint(int32_t K) {
  // Also keeps the index inside kRaiseCodes, whose entry 0 is a filler. Row 1 sends 27, and rows 3
  // and 4 both send 29.
  if (K < 1 || K > 6 || !LocalPlayer) return;
  // On this map the request is not sent and the player is told so.
  if (LocalPlayer->MapNo == kNoRaiseMap) {
    ShowTimedMessage("Temporarily unavailable here", 1200);
    return;
  }
  // The raise is built from this window's own choice: the shown character
  // (by its pet slot) and the stat of the row.
  SendStatRaise(ShownPosition, kRaiseCodes[K]);
}

// --- Painting ------------------------------------------------------------------------

int32_t TFq_StatusInfoForm::BarWidth(int64_t Value, int64_t Max, int32_t Width) {
  if (Max <= 0 || Value <= 0) return 0;
  // A value above its maximum fills the bar without overrunning it. Returning here for a width of
  // 0 or less also keeps the division below from dividing by zero.
  if (Value >= Max || Width <= 0) return std::max(Width, 0);
  // Value < Max: halving both keeps the share and the product inside 64 bits.
  while (Max > std::numeric_limits<int64_t>::max() / Width) {
    Value /= 2;
    Max /= 2;
  }
  return int32_t(std::clamp<int64_t>(Value * Width / Max, 0, Width));
}

// Bonus 5 on 50 gives "50+5". For -3 the number brings its own sign, giving "50-3", and a bonus of
// 0 adds nothing.
std::string TFq_StatusInfoForm::StatWithBonus(int64_t Value, int64_t Bonus) {
  std::string text = std::to_string(Value);
  if (Bonus > 0) text += "+" + std::to_string(Bonus);
  if (Bonus < 0) text += std::to_string(Bonus);
  return text;
}

std::string TFq_StatusInfoForm::ExpRowText(int64_t InLevel, int64_t Need) {
  std::string text = std::to_string(InLevel) + "/" + std::to_string(Need);
  if (text.size() <= 10) return text;
  std::string first = std::to_string(InLevel);
  // The row is drawn in pieces of ten characters, so padding the first number to ten puts the
  // slash at the start of the second line: 1234567 and 9000000 become "1234567   " above
  // "/9000000". Texts of up to ten characters stay on one line.
  first.resize(std::max<size_t>(first.size(), 10), ' ');
  return first + "/" + std::to_string(Need);
}

// Collects what the window shows into Page, where the index is the row number up to 13; later
// entries hold the rank, the element and the four bonuses. The level and the name come from the
// copy in Figure, the rest from the live character.
void TFq_StatusInfoForm::RefreshPage(THuman& Shown) {
  const bool player = &Shown == LocalPlayer;
  auto& v = Page.Values;
  v[0] = Figure->GetAttribute(attr::Level);
  // Gold belongs to the player; partners show 0.
  v[1] = player && LocalPlayer ? LocalPlayer->Gold : 0;
  v[2] = Shown.GetAttribute(attr::Hp);
  v[3] = Shown.GetAttribute(attr::Sp);
  v[4] = Shown.GetAttribute(attr::Exp);
  v[5] = Shown.GetAttribute(attr::Points);
  v[6] = Shown.GetAttribute(attr::Int);
  v[7] = Shown.GetAttribute(attr::Str);
  v[8] = Shown.GetAttribute(attr::Con);
  // CON fills two rows: row 8 shows it with the defence bonus, and row 9 alone, as the input of
  // the maximum HP formula.
  v[9] = Shown.GetAttribute(attr::Con);
  v[10] = Shown.GetAttribute(attr::Wis);
  v[11] = Shown.GetAttribute(attr::Agi);
  // Partners show their stored value, the player a fixed 100.
  v[12] = player ? 100 : Shown.StoredAttribute(attr::Life);
  v[13] = Shown.GetAttribute(attr::Exp);
  v[14] = Shown.GetAttribute(attr::Rank);
  v[15] = Shown.GetAttribute(attr::Element);
  v[16] = Shown.StoredAttribute(attr::AtkBonus);
  v[17] = Shown.StoredAttribute(attr::DefBonus);
  v[18] = Shown.StoredAttribute(attr::MatkBonus);
  v[19] = Shown.StoredAttribute(attr::SpdBonus);
  const int64_t element = v[15];
  // Elements 1 to 4 use icon_01 to icon_04 and 5 uses icon_09. For other values -1 removes the
  // icon left from the character shown before.
  if (element >= 1 && element <= 4) {
    ElementPicture = Picture(("icon_0" + std::to_string(element)).c_str());
  } else if (element == 5) {
    ElementPicture = Picture("icon_09");
  } else {
    ElementPicture = -1;
  }
  Page.Name = Figure->Name;
}

// Needs the Page of this frame, since the points left decide whether the raise buttons show.
void TFq_StatusInfoForm::PlaceButtons() {
  const bool player = shown_ == LocalPlayer;
  DutiesButton->Visible = player;
  // The player model keeps no spouse yet: the spouse button and panel stay
  // hidden until it does.
  SpouseButton->Visible = false;
  if (player) HideStandIn("TGw_partnerInfoForm");
  if (Page.Values[5] == 0) {
    // The flag makes Show and Hide run only when the state changes, not on every frame.
    if (!StatButtonsHidden) {
      for (int32_t k = 1; k <= 6; ++k)
        StatButtons[size_t(k)]->Hide();
      StatButtonsHidden = true;
    }
  } else if (StatButtonsHidden) {
    for (int32_t k = 1; k <= 6; ++k)
      StatButtons[size_t(k)]->Show();
    StatButtonsHidden = false;
  }
}

// Draws the rows, and on the way works out the maxima and the EXP share that DrawBars uses.
void TFq_StatusInfoForm::DrawRows(THuman& Shown, int32_t X, int32_t Y) {
  const auto& v = Page.Values;
  const uint32_t colour = Color;
  DrawNumberWithSet(X + 40, Y + 65, int32_t(v[0]), 6, 9, false, false);
  DrawNumberWithSet(X + 42, Y + 182, int32_t(v[1]), 6, 9, false, false);
  // Rows 0 and 1 are drawn above with digit pictures, so their texts stay empty and the text loop
  // starts at row 2.
  RowTexts[0].clear();
  RowTexts[1].clear();

  // Maximum HP and SP from the formulas, in the effective level; a value
  // the formulas cannot take shows a maximum of 0 (and no bars).
  const int64_t level = Shown.GetAttribute(attr::EffectiveLevel);
  // Zeroed before the formulas, so an exception leaves 0 and not the maximum of the last frame. If
  // only the SP formula throws, the HP maximum already found is kept.
  maxHp_ = maxSp_ = 0;
  try {
    maxHp_ = Calc().MaxHpOf(int32_t(level), Word(v[9]), Shown.StoredAttribute(attr::MaxHpBonus),
                            Word(Shown.StoredAttribute(attr::HpGrowth)),
                            Shown.StoredAttribute(attr::HpModifier), &Shown);
    maxSp_ = Calc().MaxSpOf(int32_t(level), Word(v[10]), Shown.StoredAttribute(attr::MaxSpBonus),
                            Word(Shown.StoredAttribute(attr::SpGrowth)));
  } catch (const std::exception&) {
  }
  // EXP within the level; below the level's base it is shown as 0 (the
  // character's own EXP is left as it is).
  const int64_t curve = Shown.GetAttribute(attr::ExpCurve);
  int64_t base = 0;
  needExp_ = 0;
  // The next level must fit as well: at level 255 the lookup would need 256, so the EXP needed
  // stays 0.
  if (FitsByte(v[0]) && FitsByte(v[0] + 1) && FitsByte(curve)) {
    try {
      // At level 10 the base is the total for level 10, and the need is the amount for level 11.
      base = Calc().TotalExp(uint8_t(v[0]), uint8_t(curve));
      needExp_ = Calc().LevelExp(uint8_t(v[0] + 1), uint8_t(curve));
    } catch (const std::exception&) {
      base = needExp_ = 0;
    }
  }
  // With 900 EXP and a base of 1000 this gives 0, not -100.
  inLevelExp_ = std::max<int64_t>(v[4] - base, 0);

  RowTexts[2] = std::to_string(v[2]) + "/" + std::to_string(maxHp_);
  RowTexts[3] = std::to_string(v[3]) + "/" + std::to_string(maxSp_);
  RowTexts[4] = ExpRowText(inLevelExp_, needExp_);
  RowTexts[5] = std::to_string(v[5]);
  // The bonuses pair up as INT with magic attack, STR with attack, CON with defence and AGI with
  // speed.
  RowTexts[6] = StatWithBonus(v[6], v[18]);
  RowTexts[7] = StatWithBonus(v[7], v[16]);
  RowTexts[8] = StatWithBonus(v[8], v[17]);
  RowTexts[9] = std::to_string(v[9]);
  RowTexts[10] = std::to_string(v[10]);
  RowTexts[11] = StatWithBonus(v[11], v[19]);
  RowTexts[12] = std::to_string(v[12]);
  RowTexts[13] = std::to_string(v[13]);

  struct Place {
    int32_t X, Y;
  };
  static constexpr Place kRows[14] = {{40, 65},   {42, 182}, {135, 200}, {135, 218}, {135, 233},
                                      {133, 262}, {85, 283}, {85, 296},  {85, 309},  {85, 322},
                                      {85, 335},  {85, 348}, {85, 361},  {64, 399}};
  // The first two places match the digit rows above and are not used by this loop.
  for (size_t row = 2; row < 14; ++row) {
    const Place p = kRows[row];
    if (row == 4) {
      DrawTextInChunks(X + p.X, Y + p.Y, 10, RowTexts[row], colour);
    } else {
      DrawRowText(X + p.X, Y + p.Y, colour, RowTexts[row]);
    }
    if (row >= 6 && row <= 11) {
      // Rows 6 to 11 belong to raise buttons 1 to 6.
      TFq_FixedButton& b = *StatButtons[row - 5];
      // Puts the button just behind the text, counting 8 px a character: "50+5" has four, so Left
      // is 118. A longer bonus pushes it to the right.
      b.Left = 85 + 8 * int32_t(RowTexts[row].size()) + 1;
    }
  }
}

void TFq_StatusInfoForm::DrawBars(int32_t X, int32_t Y) {
  // -1 marks bars that were not worked out in this frame.
  BarWidths = {-1, -1, -1};
  // One missing maximum hides all three bars, and it keeps the EXP division below from dividing by
  // zero.
  if (maxHp_ == 0 || maxSp_ == 0 || needExp_ == 0) return;
  const auto& v = Page.Values;
  BarWidths[0] = BarWidth(v[2], maxHp_, kBarWidth);
  BarWidths[1] = BarWidth(v[3], maxSp_, kBarWidth);
  // The EXP bar is rounded to the nearest pixel, halves to even.
  const long double share = std::clamp<long double>(
      static_cast<long double>(inLevelExp_) * kBarWidth / static_cast<long double>(needExp_), 0,
      kBarWidth);
  // 5 of 160 is 2.5 px and becomes 2, while 7 of 160 is 3.5 px and becomes 4.
  BarWidths[2] = int32_t(Nearest(share));
  static const char* kBars[3] = {"icon_HP1", "icon_SP1", "icon_exp1"};
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t picture = Picture(kBars[i]);
    // A missing picture store also ends here, since Picture then gives -1; PicDB is therefore set
    // in the call below.
    if (picture < 0 || BarWidths[size_t(i)] <= 0) continue;
    PicDB->DrawRect(picture, X + 49, Y + 205 + 16 * i,
                    TRect{0, 0, BarWidths[size_t(i)], kBarHeight}, true, 0);
  }
}

void TFq_StatusInfoForm::DrawRankIcons(int32_t X, int32_t Y) {
  // The clamp bounds the row of icons: 255 gives 36 full ones and one for the rest.
  const int64_t value = std::clamp<int64_t>(Page.Values[14], 0, 255);
  int32_t j = 0;
  const int32_t full = Picture("icon_HOR3");
  for (int64_t i = 0; i < value / 7; ++i, ++j)
    DrawPicture(full, X + 64 + 14 * j, Y + 413);
  // Each full icon stands for 7. A value of 24 draws three, and the rest of 3 adds icon_HOR2 at X
  // + 106; a rest of 6 already takes the full icon.
  const int64_t rest = value % 7;
  const char* last = rest == 0   ? nullptr
                     : rest <= 2 ? "icon_HOR1"
                     : rest <= 5 ? "icon_HOR2"
                                 : "icon_HOR3";
  if (last) DrawPicture(Picture(last), X + 64 + 14 * j, Y + 413);
}

void TFq_StatusInfoForm::DrawFigures(int32_t X, int32_t Y) {
  // The role picture of the look type at the top left.
  if (ScratchHuman && (Figure->BodyType == 3 || Figure->BodyType == 4)) {
    // ScratchHuman is a shared helper, so its place, look and target are written anew before each
    // drawing and nothing should rely on what is left in it.
    THuman& s = *ScratchHuman;
    s.ScreenX = X + 50;
    s.ScreenY = Y + 110;
    s.PattDigits = Figure->PattDigits;
    s.BodyType = Figure->BodyType;
    s.LookVariant = Figure->LookVariant;
    s.TargetId = -2;
    // Selects the picture file and the first face set: body type 3 with look variant 2 draws set
    // 4603 of 004f.
    const bool three = s.BodyType == 3;
    // The faces lie in the face sets; the body sets end long before 4601.
    RoleDrawer().DrawRole(three ? "004f" : "005f", (three ? 4601 : 5601) + int32_t(s.LookVariant),
                          s.FrameSetForAction(0), s.FrameCount, s.FrameIndex, s, 0, 0, 1, 255, 0, 0,
                          0);
  }
  DrawPicture(ElementPicture, X + 120, Y + 64);
  // A figure with character id 0 is not drawn.
  if (Figure->CharId != 0) {
    // A copy keeps no place on the map; the drawing skips a figure at the
    // map origin, so it stands at its screen point.
    Figure->ScreenX = Figure->PosX = X + 107;
    Figure->ScreenY = Figure->PosY = Y + 170;
    Figure->TargetId = -2;
    figure::Draw(*Figure, 0, 1, 255, 0);
  }
}

void TFq_StatusInfoForm::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  // Comes before the other steps, because it replaces a partner who has left with the player
  // before the pointer is used.
  THuman* shown = ShownCharacter();
  // Without a local player only the frame from the base class is painted.
  if (!shown) return;
  const TPoint at = AbsolutePos();
  RefreshPage(*shown);
  PlaceButtons();
  // Partners whose state byte is 0 have their name drawn over again in
  // orange.
  Tju_Chinese::DrawText(at.X + 20, at.Y + 40, 0, Color, ShadowColor, 138, 20, Page.Name);
  // The cast gives null for a character that is not a TFollowNpc, so the orange name is skipped
  // for it.
  const auto* partner = dynamic_cast<const TFollowNpc*>(shown);
  if (partner && partner->PartnerState == 0)
    Tju_Chinese::DrawText(at.X + 20, at.Y + 40, 0, 0x1594FF, ShadowColor, 138, 20, Page.Name);
  // For the player, an 8 by 13 px piece of the form's own picture is copied over another spot of
  // the window.
  if (shown == LocalPlayer && PicDB && PictureIndex >= 0)
    PicDB->DrawRect(PictureIndex, at.X + 205, at.Y + 96, TRect{205, 44, 213, 57}, true, 0);
  DrawRows(*shown, at.X, at.Y);
  // Must follow DrawRows, which sets the maxima and the EXP figures for this frame.
  DrawBars(at.X, at.Y);
  DrawRankIcons(at.X, at.Y);
  DrawFigures(at.X, at.Y);
}
