/*
 * Draws the player's status bar on the map screen and slides it aside for the battle bar. Paint
 * advances the slide and refreshes the lock icon; PaintTree draws the child windows, then
 * DrawStatus lays the picture, bars, digits, portrait and gauge over them. Positions in DrawStatus
 * hang on Anchor, so moving Current.X carries the whole bar, hover areas included. DrawGoldDigits
 * also leaves LockPos behind for the next UpdateLockIcon, so the two depend on each other across
 * frames. The lower half is a set of drawing helpers that take explicit values, and what lies
 * outside the bar is reached through MainStatusLinks.
 */
#include "hud/main_status.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "actors/human.h"
#include "actors/light.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/components/panel.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

TFq_MainStatus* MainStatus = nullptr;

// The static is built on the first call, so callers may fill the links during start-up without
// depending on the order in which globals are constructed.
TMainStatusLinks& MainStatusLinks() {
  static TMainStatusLinks links;
  return links;
}

namespace {

constexpr uint32_t kTipFrame = 0xFF0000, kTipFill = 0xF98B3D, kTipText = 0xFFFFFF;
constexpr int32_t kSlideMs = 500;

struct RankRow {
  const char* Picture;
  const char* Name;
};
// Indexed by rank minus one: rank 1 is "Recruit" and rank 11 is "Colonel". DrawRankIcon's range
// check must change together with the length of this table.
constexpr RankRow kRanks[11] = {
    {"Icon_Army_rookie", "Recruit"}, {"Icon_Army_Private", "Private"},
    {"Icon_Army_PFC", "PFC"},        {"Icon_Army_Corp", "Corporal"},
    {"Icon_Army_Sgt", "Sergeant"},   {"Icon_Army_1stSgt", "SSG"},
    {"Icon_Army_2ndLt", "2d Lieut"}, {"Icon_Army_1stLt", "1t Lieut"},
    {"Icon_Army_Capt", "Captain"},   {"Icon_Army_major", "Major"},
    {"Icon_Army_major1", "Colonel"},
};

struct JobRow {
  int32_t Job;
  const char* Picture;
  const char* Hint;
};
constexpr JobRow kJobs[4] = {{7, "Icon_Berserker_1", "Berserk"},
                             {8, "Icon_Defender_1", "Warrior"},
                             {9, "Icon_Enchanter_1", "Wizard"},
                             {10, "Icon_Speeder_1", "Envoy"}};

// Right and Bottom are excluded, so a rectangle of zero width or height contains no point. A bar
// whose picture is missing therefore never reacts to the mouse.
bool InRect(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Without mouse data the point lies far off screen, so every hover test in this file fails without
// a check of its own.
TPoint MousePoint() {
  return MouseInfo ? TPoint{MouseInfo->x, MouseInfo->y} : TPoint{-100000, -100000};
}

// A negative index, which is how Pic reports a missing database, gives size 0. Callers can do
// arithmetic on the result but must check it before relying on a visible picture.
int32_t PicW(int32_t i) {
  return i < 0 || !PicDB ? 0 : PicDB->PicWidth(i);
}
int32_t PicH(int32_t i) {
  return i < 0 || !PicDB ? 0 : PicDB->PicHeight(i);
}
void DrawPic(int32_t i, int32_t x, int32_t y) {
  if (i >= 0 && PicDB) PicDB->Draw(i, x, y, true, 0);
}

}  // namespace

TFq_MainStatus::TFq_MainStatus() {
  ClassTag = "TFq_MainStatus";
  Movable = false;
  EscRole = TEscRole::AlwaysPresent;  // part of the interface: Esc closes windows only
  ShowWhenRestricted = true;
  SetPosition(0, 0);
  ElementIcon = new TGy_ElementIconPanel(this);
  ElementIcon->SetSize(25, 25);
  JobIcon = new TFq_panel(this);
  JobIcon->SetSize(30, 30);
  JobIcon->Visible = false;
  BottleButton = new TFq_FixedButton(this);
  BottleButton->SetPicture("Btn_AutoMagicBottle", 0, 0, 21, 21, false, 0, 0, 0, 0);
  BottleButton->SetHint("Heal team from HP/SP bottles");
  BottleButton->OnLeftUp = [this] { BottleButtonClick(); };
  // Asked once, here, so the link has to be set before the bar is created. With no link the
  // pointer stays null, which is why each later use of PartnerPanel tests it.
  PartnerPanel = links::Ask(MainStatusLinks().MakePartnerPanel, (TFq_panel*)nullptr, *this);
  if (PartnerPanel) PartnerPanel->Visible = false;
  LockIcon = new TFq_panel(this);
  LockIcon->SetPicture("Icon_SaveLock", 0, 0, 14, 16, false, 0, 0, 0, 0);
  LockIcon->OnLeftUp = [this] { LockIconClick(); };
  Portrait = std::make_unique<THuman>(0);
  // Entry i becomes light i + 1 for LoopLight, which counts from 1. The table must have at least
  // as many entries as Lights.
  static const char* kLights[4] = {"S10662", "S10666", "S10665", "S10666"};
  for (size_t i = 0; i < Lights.size(); ++i) {
    Lights[i] = std::make_unique<TMLight>();
    Lights[i]->Play(kLights[i], 15, 1, 100);
  }
  BlinkStart = GetTickCount();
}

// The global is cleared only if it still points at this object, so destroying an older bar after a
// newer one was installed leaves the newer one reachable.
TFq_MainStatus::~TFq_MainStatus() {
  if (MainStatus == this) MainStatus = nullptr;
}

int32_t TFq_MainStatus::Pic(const char* Name) {
  return PicDB ? PicDB->IndexOfName(Name) : -1;
}

// The screen point that drawing starts from: the form's corner plus the slide offset, 5 pixels
// down. Child windows are placed relative to the form, so code that positions them subtracts Left
// and Top again.
TPoint TFq_MainStatus::Anchor() const {
  return {Left + Current.X, Top + Current.Y + 5};
}

// The negated test also catches NaN. A maximum of zero or less counts as full, so no division by
// zero occurs; otherwise 150 of 200 gives 0.75 and 250 of 200 is held at 1.
double TFq_MainStatus::BarRatio(double Value, double Max) {
  if (!(Max > 0)) return 1.0;
  return std::clamp(Value / Max, 0.0, 1.0);
}

// --- Battle hand-over and sliding ----------------------------------------------

void TFq_MainStatus::SetBattleMode(uint8_t Mode) {
  // Setting the current mode again must not restart a slide. Entering mode 1 only moves this bar
  // out; StepSlide calls in the battle bar once that is done. Leaving for mode 0 sends the battle
  // bar away, and PaintTree brings this bar back when it is no longer visible.
  if (Mode == BattleMode) return;
  BattleMode = Mode;
  TMainStatusLinks& hooks = MainStatusLinks();
  if (Mode == 0) {
    links::Call(hooks.SlideBattleBar, uint8_t(2));
    if (FuncBtnForm) FuncBtnForm->Show();
  } else if (Mode == 1) {
    StartSlide(2);
    if (FuncBtnForm) FuncBtnForm->Hide();
  }
}

void TFq_MainStatus::SlideOutBattleBar() {
  links::Call(MainStatusLinks().SlideBattleBar, uint8_t(2));
}

// Modes: 0 stops where the bar stands, 1 slides in, 2 slides out, 3 is the resting state after a
// slide-out, for which StepSlide has no movement. Higher values are ignored.
void TFq_MainStatus::StartSlide(uint8_t Mode) {
  if (Mode > 3) return;
  SlideMode = Mode;
  if (Mode == 0) {
    SlideStart = 0;
    return;
  }
  if (Mode == 1) {
    // The bar must be marked shown before the slide in begins, because StepSlide does nothing
    // while Shown is false. SetShown goes by the pet id, so the panel is hidden again when no pet
    // slot is in use.
    SetShown(true);
    if (PartnerPanel && LocalPlayer && LocalPlayer->CurrentPetSlot == 0)
      PartnerPanel->Visible = false;
  }
  // Tick 0 is a real start too: keep the "none" mark apart from it.
  SlideStart = double(GetTickCount()) + 1;
}

// Shown is the bar's own flag, separate from the form's Visible: while it is false the form still
// runs its frames, which lets PaintTree notice when the bar should return.
void TFq_MainStatus::SetShown(bool Flag) {
  Shown = Flag;
  if (ElementIcon) ElementIcon->Visible = Flag;
  if (PartnerPanel && LocalPlayer && LocalPlayer->CurrentPetId != 0) PartnerPanel->Visible = Flag;
}

void TFq_MainStatus::StepSlide() {
  if (!Shown || SlideStart == 0) return;
  const int32_t w = PicW(Pic("Main_Status_1")) + Home.X;
  // StartSlide stored the tick plus one, so the same one is added here and cancels out.
  const double elapsed = double(GetTickCount()) + 1 - SlideStart;
  // The full width takes kSlideMs whatever the picture size. With w = 300, 250 ms give d = 150, so
  // Current.X is -150 in either direction; rounding up makes sure the end is reached at 500 ms.
  int32_t d = int32_t(std::ceil(std::max(0.0, elapsed) * w / kSlideMs));
  if (SlideMode == 1) {
    if (d >= w) {
      // Adding Home.X cancels the w taken off below, so the bar comes to rest exactly at Home.X.
      d = w + Home.X;
      SlideStart = 0;
      SetShown(true);
    }
    Current.X = d - w;
  } else if (SlideMode == 2) {
    if (d >= w) {
      d = w;
      SlideStart = 0;
      // The order makes the hand-over: this bar is hidden first, then the battle bar is told to
      // enter, and mode 3 records that the slide-out is over so it cannot trigger twice.
      SetShown(false);
      links::Call(MainStatusLinks().SlideBattleBar, uint8_t(1));
      StartSlide(3);
    }
    Current.X = -d;
  }
}

// --- Lock icon and bottle button -------------------------------------------------

void TFq_MainStatus::UpdateLockIcon() {
  if (!LocalPlayer || !LockIcon) return;
  const uint8_t unlocked = LocalPlayer->SecurityUnlocked;
  // The picture is set again only when position or state changed. A state change settles over two
  // passes: this one swaps the picture and LockStateShown, then DrawGoldDigits recomputes LockPos
  // with the new icon height, and the next pass moves the icon.
  if (LockIcon->Left != LockPos.X || LockIcon->Top != LockPos.Y || unlocked != LockStateShown) {
    LockStateShown = unlocked;
    if (unlocked != 0) {
      LockIcon->SetPicture("Icon_UnSavelock", LockPos.X, LockPos.Y, 14, 18, false, 0, 0, 0, 0);
      LockIcon->SetHint("Security lock: unlocked");
    } else {
      LockIcon->SetPicture("Icon_Savelock", LockPos.X, LockPos.Y, 14, 16, false, 0, 0, 0, 0);
      LockIcon->SetHint("Security lock: locked");
    }
  }
  // The icon follows the trade-lock window's lock feature; until that window
  // is wired, the player's lock byte alone decides.
  const bool want =
      LocalPlayer->SecurityLockSet != 0 && links::Ask(UsabilityLinks().LockFeatureOn, true);
  if (LockIcon->Visible != want) LockIcon->Visible = want;
}

void TFq_MainStatus::LockIconClick() {
  if (LocalPlayer && LocalPlayer->SecurityUnlocked == 1)
    ShowTimedMessage("Unlocked! But will be locked upon next login", 1500);
  else
    links::Call(MainStatusLinks().ToggleUnlockWindow);
}

void TFq_MainStatus::BeginGuildInvitePick() {
  links::Call(MainButtonsLinks().SetupMouse, uint8_t(18));
  if (MouseInfo) MouseInfo->SetCursorKind(2);
}

void TFq_MainStatus::BottleButtonClick() {
  // The refusal goes by the player's own BattleRole, not by this bar's BattleMode, which only
  // tracks what is on screen.
  if (LocalPlayer && LocalPlayer->BattleRole != 0) {
    ShowTimedMessage("Can't use bottle in battle", 1200);
    return;
  }
  links::Call(MainStatusLinks().HealTeamHp);
  links::Call(MainStatusLinks().HealTeamSp);
}

// --- Frame ---------------------------------------------------------------------------

void TFq_MainStatus::Paint() {
  // The slide moves first so that this frame is drawn at the new offset. The lock icon uses the
  // LockPos left by the last gold drawing.
  StepSlide();
  TFq_FixedForm::Paint();
  UpdateLockIcon();
}

void TFq_MainStatus::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  try {
    const int32_t w = PicW(Pic("Main_Status_1")) + Home.X;
    // Recovery path: if the bar is hidden, the battle bar is not visible and no slide in is under
    // way, the bar jumps straight home. Without a BattleBarVisible link the answer is false, so
    // the bar does not stay hidden waiting for a battle bar.
    if (!Shown && !links::Ask(MainStatusLinks().BattleBarVisible, false) && SlideMode != 1 &&
        w != Current.X) {
      Current.X = Home.X;
      SetShown(true);
    }
    const uint32_t now = GetTickCount();
    // Unsigned subtraction keeps the interval right when the tick counter wraps. The next blink
    // comes 6000 to 7999 ms after this one; the closed-eye frame is held for at least 50 ms.
    if (uint32_t(now - uint32_t(BlinkStart)) >= uint32_t(BlinkInterval)) {
      BlinkInterval = 6000 + int32_t(now % 2000);
      BlinkStart = now;
      Blinking = true;
    } else if (Blinking && uint32_t(now - uint32_t(BlinkStart)) >= 50) {
      Blinking = false;
    }
    // Cleared before anything draws, so after the frame TipShown holds only a tip drawn during it.
    TipShown.clear();
    TFq_FixedForm::PaintTree(Device);
    if (Shown && LocalPlayer) DrawStatus(*LocalPlayer);
    UpdateBarRects();
    if (!LocalPlayer) return;
    const TRect& r3 = BarRects[3];
    const TRect& r4 = BarRects[4];
    switch (BarUnderMouse()) {
      case 3:
        Tip(r3.Left, r3.Bottom,
            "Hp:" + std::to_string(LocalPlayer->GetAttribute(attr::kHp)) + "/" +
                std::to_string(LocalPlayer->GetAttribute(attr::kMaxHp)),
            0);
        break;
      case 4:
        Tip(r4.Left, r4.Bottom,
            "Sp:" + std::to_string(LocalPlayer->GetAttribute(attr::kSp)) + "/" +
                std::to_string(LocalPlayer->GetAttribute(attr::kMaxSp)),
            0);
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
    // A bad value ends this frame's drawing of the bar; the next frame tries again.
  }
}

// Recomputed from Anchor each frame, so the hover areas travel with the sliding bar. They begin 10
// pixels right of where DrawStatus puts the bars' left edge.
void TFq_MainStatus::UpdateBarRects() {
  const TPoint a = Anchor();
  const int32_t hp = Pic("Main_Hp"), sp = Pic("Main_Sp");
  BarRects[3] = Rect(a.X + 126, a.Y + 25, a.X + 126 + PicW(hp), a.Y + 25 + PicH(hp));
  BarRects[4] = Rect(a.X + 122, a.Y + 35, a.X + 122 + PicW(sp), a.Y + 35 + PicH(sp));
}

int32_t TFq_MainStatus::BarUnderMouse() const {
  const TPoint m = MousePoint();
  for (int32_t i = 1; i <= 4; ++i)
    if (InRect(BarRects[size_t(i)], m.X, m.Y)) return i;
  return 0;
}

// Order matters, since later pictures cover earlier ones: the background comes first, and the
// element icon and bottle button are then painted explicitly so that they end up on top of it.
void TFq_MainStatus::DrawStatus(const THuman& P) {
  const TPoint a = Anchor();
  const auto at = [&](int32_t dx, int32_t dy) { return TPoint{a.X + dx, a.Y + dy}; };
  const uint8_t element = uint8_t(P.GetAttribute(attr::kType));
  DrawPic(Pic("Main_Status_1"), a.X - 2, a.Y - 10);
  ElementIcon->SetElement(element, a.X - 1 - Left, a.Y - 5 - Top, -1, -1, "", 2, false);
  ElementIcon->Paint();
  BottleButton->SetPicture("Btn_AutoMagicBottle", a.X + 88 - Left, a.Y + 74 - Top, 21, 21, false, 0,
                           0, 0, 0);
  BottleButton->Paint();
  DrawHpBar(P.GetAttribute(attr::kMaxHp), P.GetAttribute(attr::kHp), at(116, 25));
  DrawSpBar(P.GetAttribute(attr::kMaxSp), P.GetAttribute(attr::kSp), at(112, 35));
  Tju_Chinese::DrawText(a.X + 116, a.Y - 7, 1, 0xFFFFFF, 0, 100, 16, P.Name);
  // Hidden first, so a job that is not in kJobs shows no icon instead of keeping the previous one.
  JobIcon->Visible = false;
  const int32_t job = P.GetAttribute(attr::kJob);
  for (const JobRow& row : kJobs)
    if (row.Job == job) {
      JobIcon->SetPicture(row.Picture, a.X + 176 - Left, a.Y + 63 - Top, 30, 30, false, 0, 0, 0, 0);
      JobIcon->SetHint(row.Hint);
      JobIcon->Visible = true;
    }
  // One figure is reused for every frame. The look is copied each time so that changes on the
  // player show at once; frame 1 is the blink, frame 0 the open eyes.
  Portrait->AssignBasicLook(P);
  Portrait->BodyType = P.BodyType;
  Portrait->FrameSet = 0;
  Portrait->FrameIndex = Blinking ? 1 : 0;
  Portrait->ScreenX = a.X + 53;
  Portrait->ScreenY = a.Y + 55;
  DrawHumanPortrait(*Portrait, 0, false);
  DrawLevelDigits(P, at(105, 62), true);
  DrawRankIcon(P.GetAttribute(67), at(93, -10), P.GetAttribute(69), 0, false);
  DrawHpDigitsOf(P, at(5, 117), true);
  DrawSpDigitsOf(P, at(5, 130), true);
  DrawPowerDigitsOf(P, at(5, 143), true);
  DrawExpOf(P, at(5, 156), true);
  // Gold is read from LocalPlayer, not from P, so any other figure shows 0.
  DrawGoldDigits(LocalPlayer && &P == LocalPlayer ? LocalPlayer->Gold : 0, at(5, 104), true);
  DrawPowerGauge(200, P.GetAttribute(66), at(-1, 20), element);
  PlacePartnerPanel(a);
}

void TFq_MainStatus::PlacePartnerPanel(TPoint A) {
  if (!PartnerPanel) return;
  const uint8_t slot = LocalPlayer ? LocalPlayer->CurrentPetSlot : 0;
  if (slot == 0) {
    PartnerPanel->Visible = false;
    return;
  }
  // Placed on each draw because the anchor moves during a slide. The content link runs last, when
  // the panel already has its position and is visible.
  PartnerPanel->SetPosition(A.X + 10 - Left, A.Y + 180 - Top);
  PartnerPanel->Visible = true;
  links::Call(MainStatusLinks().ShowPartnerOnPanel, *PartnerPanel, slot);
}

void TFq_MainStatus::Tip(int32_t X, int32_t Y, const std::string& Text, int32_t CharsPerLine) {
  TipShown = Text;
  if (CharsPerLine > 0)
    DrawTipBoxEx(X, Y, Text, CharsPerLine, 22, kTipText, kTipFill, kTipFrame);
  else
    DrawTipBox(X, Y, Text, kTipText, kTipFill, kTipFrame);
}

// --- Drawing service -------------------------------------------------------------------

void TFq_MainStatus::DrawBar(const char* BarName, int32_t Max, int32_t Value, TPoint P) {
  try {
    const double ratio = BarRatio(Value, Max);
    const int32_t bar = Pic(BarName);
    DrawPic(Pic("Main_Empty"), P.X, P.Y);
    const int32_t shown = int32_t(std::trunc(PicW(bar) * ratio));
    // Pic returns -1 when PicDB is null, so a non-negative index also proves that the pointer can
    // be used.
    if (bar >= 0 && shown > 0)
      PicDB->DrawRect(bar, P.X + 1, P.Y + 1, Rect(0, 0, shown, PicH(bar)), true, 0);
  } catch (const std::exception&) {
    // A bar that cannot be drawn is left out.
  }
}

void TFq_MainStatus::DrawHpBar(int32_t Max, int32_t Value, TPoint P) {
  DrawBar("Main_Hp", Max, Value, P);
}

void TFq_MainStatus::DrawSpBar(int32_t Max, int32_t Value, TPoint P) {
  DrawBar("Main_Sp", Max, Value, P);
}

// The strip is one column of 11 equal rows: 0 to 9 are the digits, 10 the per-cent mark. With a
// strip 110 high, row 10 ends at 110 and is drawn, while row 11 would end at 120.
void TFq_MainStatus::DrawMainGlyph(int32_t X, int32_t Y, int32_t Row) {
  const int32_t set = Pic("Num_MainInfo");
  const int32_t w = PicW(set), h = PicH(set) / 11;
  // The strips carry the digits and the per-cent mark; a separator row past
  // the strip's end draws nothing.
  if (set < 0 || w <= 0 || h <= 0 || (Row + 1) * h > PicH(set)) return;
  PicDB->DrawRect(set, X, Y, Rect(0, Row * h, w, (Row + 1) * h), true, 0);
}

// Glyphs overlap by 3 pixels. A character that is not a digit, such as a minus sign, draws nothing
// but still takes its step; the returned X is where the next glyph goes.
int32_t TFq_MainStatus::DrawMainDigits(int32_t X, int32_t Y, const std::string& Text) {
  const int32_t step = PicW(Pic("Num_MainInfo")) - 3;
  for (char c : Text) {
    if (c >= '0' && c <= '9') DrawMainGlyph(X, Y, c - '0');
    X += step;
  }
  return X;
}

// 64-bit values let unsigned experience totals above the signed 32-bit range print correctly. Row
// 11 between the numbers serves as a gap one step wide.
void TFq_MainStatus::DrawPair(const char* LabelName, int64_t Value, int64_t Max, TPoint P,
                              bool Label) {
  if (Label) {
    DrawPic(Pic(LabelName), P.X, P.Y);
    P = {P.X + 35, P.Y + 1};
  }
  const int32_t x = DrawMainDigits(P.X, P.Y, std::to_string(Value));
  DrawMainGlyph(x, P.Y, 11);
  DrawMainDigits(x + PicW(Pic("Num_MainInfo")) - 3, P.Y, std::to_string(Max));
}

void TFq_MainStatus::DrawHpDigits(int32_t Value, int32_t Max, TPoint P, bool Label) {
  DrawPair("Main_Word_Hp", Value, Max, P, Label);
}

void TFq_MainStatus::DrawSpDigits(int32_t Value, int32_t Max, TPoint P, bool Label) {
  DrawPair("Main_Word_Sp", std::clamp(Value, 0, 65535), std::clamp(Max, 0, 65535), P, Label);
}

void TFq_MainStatus::DrawHpDigitsOf(const THuman& C, TPoint P, bool Label) {
  DrawHpDigits(C.GetAttribute(attr::kHp), C.GetAttribute(attr::kMaxHp), P, Label);
}

void TFq_MainStatus::DrawSpDigitsOf(const THuman& C, TPoint P, bool Label) {
  DrawSpDigits(C.GetAttribute(attr::kSp), C.GetAttribute(attr::kMaxSp), P, Label);
}

void TFq_MainStatus::DrawPowerDigitsOf(const THuman& C, TPoint P, bool Label) {
  // The maximum is fixed at 100 although power can go past it, so 150 reads as 150 and 100.
  DrawPair("Main_Word_Pow", C.GetAttribute(66), 100, P, Label);
}

void TFq_MainStatus::DrawGoldDigits(int32_t Value, TPoint P, bool Label) {
  if (Label) {
    DrawPic(Pic("Main_Word_Gold"), P.X, P.Y);
    P = {P.X + 35, P.Y + 1};
  }
  const std::string text = std::to_string(Value);
  DrawMainDigits(P.X, P.Y, text);
  const int32_t set = Pic("Num_MainInfo");
  const int32_t w = PicW(set), h = PicH(set) / 11;
  const int32_t x = P.X + int32_t(text.size()) * (w - 3) + 5;
  // Puts the icon 5 pixels after the last digit with its bottom on the digits' lower edge; the
  // unlocked picture is 18 high, the locked one 16. The step of w - 3 must match DrawMainDigits or
  // the icon drifts from the number.
  LockPos = {x, P.Y + h - (LockStateShown != 0 ? 18 : 16)};
}

void TFq_MainStatus::DrawLevel(uint8_t Level, TPoint P, bool Label) {
  if (Label) {
    DrawPic(Pic("Main_Word_Lv"), P.X, P.Y);
    P.X += 25;
  }
  const int32_t set = Pic("Num_White3_1");
  const int32_t w = PicW(set), h = PicH(set) / 10;
  // This strip has ten rows, digits only. The check also guards the PicDB use below, since a
  // missing database gives a negative index.
  if (set < 0 || w <= 0 || h <= 0) return;
  const std::string text = std::to_string(Level);
  for (size_t i = 0; i < text.size(); ++i) {
    const int32_t d = text[i] - '0';
    const int32_t x = P.X + int32_t(i) * (w - 1);
    PicDB->StretchDraw(set, Rect(x, P.Y, x + w, P.Y + h), Rect(0, d * h, w, (d + 1) * h), true, 0);
  }
}

void TFq_MainStatus::DrawLevelDigits(const THuman& C, TPoint P, bool Label) {
  DrawLevel(uint8_t(C.GetAttribute(attr::kLevel)), P, Label);
}

// A rank outside 1 to 11 draws nothing. LargeHover widens only the mouse area, not the picture; a
// negative Exploits leaves the second line out.
void TFq_MainStatus::DrawRankIcon(int32_t Rank, TPoint P, int32_t Exploits, int32_t Placement,
                                  bool LargeHover) {
  if (Rank < 1 || Rank > 11) return;
  const RankRow& row = kRanks[Rank - 1];
  DrawPic(Pic(row.Picture), P.X, P.Y);
  const int32_t size = LargeHover ? 18 : 16;
  const TPoint m = MousePoint();
  if (!InRect(Rect(P.X, P.Y, P.X + size, P.Y + size), m.X, m.Y)) return;
  std::string line1 = row.Name;
  const std::string line2 = Exploits >= 0 ? "Exploit:" + std::to_string(Exploits) : "";
  const int32_t chars = int32_t(std::max(line1.size(), line2.size()));
  const TPoint corner = Placement == 1   ? TPoint{P.X, P.Y - 20}
                        : Placement == 2 ? TPoint{P.X, P.Y - 40}
                                         : TPoint{P.X + 24, P.Y};
  // One line a row: pad the name to the box width so the exploits wrap below.
  if (!line2.empty()) line1.resize(size_t(chars), ' ');
  Tip(corner.X, corner.Y, line1 + line2, chars);
  // Tip stored the padded text; this replaces it with the readable two-line form.
  TipShown = line2.empty() ? row.Name : std::string(row.Name) + "\n" + line2;
}

void TFq_MainStatus::DrawExpValues(uint8_t Level, uint32_t Exp, uint8_t Curve, TPoint P,
                                   bool Label) {
  int32_t d = 0;
  if (Label) {
    DrawPic(Pic("Main_Word_Exp"), P.X, P.Y);
    P = {P.X + 35, P.Y + 1};
    d = 1;
  }
  // Exp is a running total, so the total for reaching the level is taken off. With a total of
  // 1000, 1250 experience and 500 needed, the text is 250 and 500 and the bar half full. Without a
  // Calculator both figures are 0 and the bar is full.
  const uint32_t base = Calculator ? Calculator->TotalExp(Level, Curve) : 0;
  const uint32_t need =
      Calculator && Level < 255 ? Calculator->LevelExp(uint8_t(Level + 1), Curve) : 0;
  // The subtraction is unsigned; without this test, experience below the level's total would wrap
  // to a huge number.
  const uint32_t inLevel = Exp < base ? 0 : Exp - base;
  const double ratio = BarRatio(inLevel, need);
  const int32_t bar = Pic("Main_Exp");
  // The bar lies far above the text it belongs to. From DrawStatus, P ends up at (40, 157) from
  // the anchor, which puts the frame at (108, 45), continuing the steps of the HP frame at (116,
  // 25) and the SP frame at (112, 35).
  DrawPic(Pic("Main_Empty"), P.X + 68, P.Y + d - 113);
  const int32_t shown = int32_t(std::trunc(PicW(bar) * ratio));
  if (bar >= 0 && shown > 0)
    PicDB->DrawRect(bar, P.X + 69, P.Y + d - 112, Rect(0, 0, shown, PicH(bar)), true, 0);
  DrawPair("", inLevel, need, P, false);
  const TRect tip = Rect(P.X + 79, P.Y + d - 112, P.X + 79 + PicW(bar), P.Y + d - 112 + PicH(bar));
  const TPoint m = MousePoint();
  if (InRect(tip, m.X, m.Y))
    Tip(tip.Left, tip.Top, "Exp:" + std::to_string(inLevel) + "/" + std::to_string(need), 0);
}

void TFq_MainStatus::DrawExpOf(const THuman& C, TPoint P, bool Label) {
  DrawExpValues(uint8_t(C.GetAttribute(attr::kLevel)), C.GetUnsignedAttribute(attr::kExp),
                uint8_t(C.GetAttribute(attr::kCurve)), P, Label);
}

void TFq_MainStatus::DrawExpPercent(uint8_t Level, uint32_t Exp, uint8_t Curve, TPoint P,
                                    bool Label) {
  int32_t d = 0;
  if (Label) {
    DrawPic(Pic("Main_Word_Exp"), P.X, P.Y);
    P = {P.X + 35, P.Y + 1};
    d = 1;
  }
  const uint32_t base = Calculator ? Calculator->TotalExp(Level, Curve) : 0;
  // At level 255 the next level would wrap to 0 in eight bits, so the need is taken as 0, which
  // BarRatio shows as a full bar.
  const uint32_t need =
      Calculator && Level < 255 ? Calculator->LevelExp(uint8_t(Level + 1), Curve) : 0;
  const double ratio = BarRatio(Exp < base ? 0 : Exp - base, need);
  const int32_t frame = Pic("Login_Exp"), bar = Pic("Panel38");
  DrawPic(frame, P.X - 2, P.Y + d);
  const int32_t shown = int32_t(std::trunc(PicW(bar) * ratio));
  if (bar >= 0 && shown > 0)
    PicDB->DrawRect(bar, P.X, P.Y + d + 2, Rect(0, 0, shown, PicH(bar)), true, 0);
  const int32_t x =
      DrawMainDigits(P.X + PicW(frame) + 1, P.Y, std::to_string(int32_t(ratio * 100)));
  DrawMainGlyph(x, P.Y, 10);
}

void TFq_MainStatus::DrawPowerGauge(int32_t, int32_t Power, TPoint P, uint8_t Element) {
  if (!PicDB) return;
  // Each 100 points are one lap of the gauge and q is the share of the current lap: 150 draws the
  // first ring full and half of the second. Negative power counts as 0, and anything above 300
  // stays at a full lap.
  const int32_t q = std::clamp(Power <= 100   ? Power
                               : Power <= 200 ? Power - 100
                                              : Power - 200,
                               0, 100);
  const auto sweep = [&](const char* name, int32_t share) {
    const int32_t i = Pic(name);
    if (i >= 0) PicDB->DrawSweep(share, i, P.X + 1, P.Y - 1);
  };
  if (Power <= 100) {
    sweep("Main_En_100", q);
  } else if (Power <= 200) {
    sweep("Main_En_100", 100);
    sweep(Element == 2 ? "Main_En_300" : "Main_En_200", q);
  } else {
    sweep("Main_En_200", 100);
    sweep("Main_En_300", q);
  }
  // No light plays below 100 or above 200. From 100 up to 199 the element picks light 4 or 2;
  // exactly 200 has its own pair.
  if (Power == 100) {
    LoopLight(Element == 2 ? 4 : 2, P.X + 48, P.Y + 73);
  } else if (Power > 100 && Power < 200) {
    LoopLight(Element == 2 ? 4 : 2, P.X + 48, P.Y + 73);
  } else if (Power == 200) {
    if (Element == 2)
      LoopLight(3, P.X + 53, P.Y + 80);
    else
      LoopLight(1, P.X + 50, P.Y + 73);
  }
  // Offsets from P. Eight boxes together trace the curved gauge, and some of them overlap, so the
  // loop stops at the first hit to draw the tip only once.
  static constexpr TRect kTipRects[8] = {
      {1, -1, 12, 54},  {32, 59, 72, 70}, {80, 39, 99, 50}, {68, 50, 87, 61},
      {60, 61, 79, 72}, {11, 46, 23, 54}, {19, 53, 31, 61}, {27, 61, 39, 69},
  };
  const TPoint m = MousePoint();
  for (const TRect& r : kTipRects)
    if (InRect(Rect(P.X + r.Left, P.Y + r.Top, P.X + r.Right, P.Y + r.Bottom), m.X, m.Y)) {
      Tip(m.X, m.Y, "Pow:" + std::to_string(Power) + "/100", 0);
      break;
    }
}

// Light runs from 1 to 4. The frame is set back before drawing, so an animation that has reached
// its last frame starts over instead of ending.
void TFq_MainStatus::LoopLight(int32_t Light, int32_t X, int32_t Y) {
  TMLight& light = *Lights[size_t(Light - 1)];
  if (light.CurrentFrame == light.FrameCount) light.CurrentFrame = 1;
  light.Draw(X, Y);
}

// --- Registration ----------------------------------------------------------------------

void RegisterWindowClasses_mainStatus(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_MainStatus",
                      registration::WindowClass<TFq_MainStatus>("hud", {&MainStatus}));
}

void RegisterMainStatus(registration::StepRegistry& Entry) {
  Entry.Register("MainStatus", [] {
    if (!MainStatus) return;
    // Shown with the rest of the always-visible set.
    MainStatus->ResetForWorld();
  });
}

void RegisterMainStatusReturn(registration::StepRegistry& Return) {
  Return.Register("MainStatus", [] {
    if (!MainStatus) return;
    // SetBattleMode does nothing if the bar is already in mode 0; otherwise it also sends the
    // battle bar out and shows the function bar again.
    MainStatus->SetBattleMode(0);
    MainStatus->SetGuildFlag(0);
  });
}
