/*
 * Draws the two condition banners of a battle and the result screen at its end. The banner window
 * runs on its own paint: Paint rebuilds the texts, moves the slide and counts the display time,
 * and PaintTree draws the banners at the resulting offset. On the third counted second it starts
 * to slide out, and the end of that slide hides it. The result window is driven from outside:
 * ShowBattleResultValue fills its rows, and ShowBattleResultScreen swaps it with the game windows.
 */
#include "battle/ui/battle_judge_forms.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/ui/battle_main_form.h"
#include "graphics/pic_db.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/helpers.h"

THv_BattleJudgeCdnForm* BattleJudgeCdnForm = nullptr;
THv_BattleResultForm* BattleResultForm = nullptr;

namespace judge_forms {

// Now() counts in days, so the difference of two readings times this gives milliseconds.
constexpr double kMsPerDay = 86'400'000.0;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kCountColour = 0x00FFFF;  // $00BBGGRR: yellow

int32_t PictureOf(const char* name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

void DrawPicture(int32_t index, int32_t x, int32_t y) {
  if (PicDB && index >= 0) PicDB->Draw(index, x, y, true, 0);
}

// Conditions show only while the field holds both lists and the server's
// conditions have arrived.
bool ConditionsActive(const TFightField* field) {
  return field && field->HasConditionTexts() && field->ConditionsReceived != 0;
}

// Role 4 only keeps DrawConditions from drawing; the slide and the display time run on regardless.
bool LocalPlayerWatches() {
  return LocalPlayer && LocalPlayer->BattleRole == 4;
}

// Texts are rebuilt from the field's records; a failure keeps the lines
// already there.
void RefreshTexts() {
  TFightField* field = FightField();
  if (!field) return;
  try {
    field->RefreshConditionTexts();
  } catch (...) {
  }
}

}  // namespace judge_forms

// --- The condition window ------------------------------------------------------------------

THv_BattleJudgeCdnForm::THv_BattleJudgeCdnForm() {
  ClassTag = "THv_BattleJudgeCdnForm";
  FWinPic = judge_forms::PictureOf("Form_WinCdn");
  FLosePic = judge_forms::PictureOf("Form_LoseCdn");
  // It takes no clicks: a press anywhere on the battle slides it out.
  Movable = false;
  PixelHitTest = false;
}

THv_BattleJudgeCdnForm::~THv_BattleJudgeCdnForm() {
  if (BattleJudgeCdnForm == this) BattleJudgeCdnForm = nullptr;
}

void THv_BattleJudgeCdnForm::StartFade(uint8_t State) {
  // A running slide is not restarted: FSliding stays set from the slide's first UpdateSlide until
  // the one that reaches its end.
  if (FSlideState > 3 || !Visible || FSliding) return;
  FSlideState = State;
  FSlideStart = State == 0 ? 0 : Now();
}

void THv_BattleJudgeCdnForm::ShowAndSlideIn() {
  if (Visible) return;
  Show();
  // If FClosedByPlayer made Show return early, the window is still hidden and StartFade does
  // nothing.
  StartFade(1);
}

void THv_BattleJudgeCdnForm::Show() {
  if (FClosedByPlayer) return;
  judge_forms::RefreshTexts();
  FShownSince = Now();
  TFq_FixedForm::Show();
}

void THv_BattleJudgeCdnForm::Hide() {
  // Set by each hide, the end of the slide out included, and not just by a player's action; from
  // then on Show returns at once until FieldClosed.
  FClosedByPlayer = true;
  TFq_FixedForm::Hide();
}

void THv_BattleJudgeCdnForm::Paint() {
  judge_forms::RefreshTexts();
  UpdateSlide();
  CountDisplayTime();
  TFq_FixedForm::Paint();
}

void THv_BattleJudgeCdnForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible || !judge_forms::ConditionsActive(FightField())) return;
  try {
    TFq_FixedForm::PaintTree(Device);
    DrawConditions();
  } catch (...) {
  }
}

void THv_BattleJudgeCdnForm::UpdateSlide() {
  // With no start time the last offset stays, so after the slide in the banners rest at 0.
  if (FSlideStart == 0 || FSlideState == 0 || FSlideState >= 3) return;
  FSlideOffset = 0;
  const int64_t w = PicDB && FWinPic >= 0 ? PicDB->PicWidth(FWinPic) : 0;
  // Whole milliseconds; a clock set back counts as no time, a far-off
  // start as the whole slide.
  double elapsed = std::nearbyint((Now() - FSlideStart) * judge_forms::kMsPerDay);
  if (!(elapsed >= 0)) elapsed = 0;
  // The cap keeps the value in range of the integer cast after a very long gap. With a 400 pixel
  // picture, 100 ms give 80, raised by half to e = 120, so a slide in stands at -280 and a slide
  // out at -120; the end comes after about 333 ms, not 500. A missing picture has w = 0 and ends
  // its slide at once.
  const double crossed = std::ceil(std::min(elapsed * double(w) / 500.0, 1e9));
  int64_t e = (3 * int64_t(crossed)) / 2;
  if (e >= w) {
    FSlideStart = 0;
    e = w;
  }
  FSliding = FSlideStart != 0;
  if (FSlideState == 1) {
    FSlideOffset = int32_t(e - w);
  } else {
    if (FSlideStart == 0) Hide();
    FSlideOffset = int32_t(-e);
  }
}

void THv_BattleJudgeCdnForm::CountDisplayTime() {
  // Each count is measured from the frame that made the last one, so slow frames lengthen the
  // stay. The third count starts the slide out; if a slide were still running, StartFade would
  // refuse and the count would begin again from 0.
  if (!Visible || !TimePassed(1000, FShownSince)) return;
  ++FShownSeconds;
  FShownSince = Now();
  if (FShownSeconds > 2) {
    StartFade(2);
    FShownSeconds = 0;
  }
}

void THv_BattleJudgeCdnForm::DrawConditions() {
  const TFightField* field = FightField();
  if (!judge_forms::ConditionsActive(field) || judge_forms::LocalPlayerWatches()) return;
  // The lose banner mirrors the win banner: at offset -280 they stand at x = -280 and 680, at
  // offset 0 they rest at 0 and 400.
  judge_forms::DrawPicture(FWinPic, FSlideOffset, FWinY);
  judge_forms::DrawPicture(FLosePic, 400 - FSlideOffset, FLoseY);
  const std::vector<std::string>& win = field->WinTexts;
  for (size_t i = 0; i < win.size(); ++i) {
    const int32_t y = win.size() == 1 ? FWinY + 69 : FWinY + 55 + 24 * int32_t(i);
    Tju_Chinese::DrawText24(FSlideOffset + 61, y, 0, judge_forms::kWhite, 0, 800, 24, win[i]);
  }
  const std::vector<std::string>& lose = field->LoseTexts;
  for (size_t i = 0; i < lose.size(); ++i) {
    const int32_t y = lose.size() == 1 ? FLoseY + 39 : FLoseY + 30 + 24 * int32_t(i);
    // Right-aligned at 743 by counting 12 pixels per byte of the string: 10 bytes start at x =
    // 623. The offset is subtracted so that the text travels with its banner.
    const int32_t x = 743 - 12 * int32_t(lose[i].size()) - FSlideOffset;
    Tju_Chinese::DrawText24(x, y, 0, judge_forms::kWhite, 0, 800, 24, lose[i]);
  }
}

// --- The result window ---------------------------------------------------------------------

THv_BattleResultForm::THv_BattleResultForm() {
  ClassTag = "THv_BattleResultForm";
  SetPosition(0, 0);
  SetSize(800, 600);
  Movable = false;
  for (int32_t i = 0; i < 4; ++i)
    FLabelPics[i] = judge_forms::PictureOf(("EndBattleLabel_" + std::to_string(i + 1)).c_str());
  for (int32_t i = 0; i < 2; ++i)
    FIconPics[i] = judge_forms::PictureOf(("EndBattleIcon_" + std::to_string(i + 1)).c_str());
}

THv_BattleResultForm::~THv_BattleResultForm() {
  if (BattleResultForm == this) BattleResultForm = nullptr;
}

// Setting a count also turns its row on, so a count of 0 is drawn as 0, while a row that was not
// set stays out.
void THv_BattleResultForm::SetFirstCount(int16_t Count) {
  FFirstCount = Count;
  FFirstRowShown = true;
}

void THv_BattleResultForm::SetSecondCount(int16_t Count) {
  FSecondCount = Count;
  FSecondRowShown = true;
}

void THv_BattleResultForm::Show() {
  FVictoryPic = judge_forms::PictureOf("BattleVictory");
  TFq_FixedForm::Show();
}

void THv_BattleResultForm::Hide() {
  // Cleared here and not in Show, so counts that arrive before the window comes up are kept and
  // the next result starts without rows.
  FFirstRowShown = FSecondRowShown = false;
  FFirstCount = FSecondCount = 0;
  TFq_FixedForm::Hide();
}

void THv_BattleResultForm::Paint() {
  judge_forms::DrawPicture(FVictoryPic, 248, 62);
  if (FFirstRowShown) {
    judge_forms::DrawPicture(FLabelPics[0], 268, 211);
    judge_forms::DrawPicture(FLabelPics[3], 404, 257);
    judge_forms::DrawPicture(FIconPics[0], 273, 207);
    Tju_Chinese::DrawText24(435, 256, 0, judge_forms::kCountColour, 0, 48, 24,
                            std::to_string(FFirstCount));
  }
  if (FSecondRowShown) {
    judge_forms::DrawPicture(FLabelPics[1], 268, 333);
    judge_forms::DrawPicture(FLabelPics[2], 404, 355);
    judge_forms::DrawPicture(FIconPics[1], 299, 351);
    Tju_Chinese::DrawText24(435, 353, 0, judge_forms::kCountColour, 0, 48, 24,
                            std::to_string(FSecondCount));
  }
  TFq_FixedForm::Paint();
}

// --- What the field's end-of-battle drawing calls ------------------------------------------

namespace judge_forms {

// The game windows that give way to the result window.
std::vector<TFq_Component*> GameWindowsBehindResult() {
  // Read from the globals at each call; an entry may be null, and the callers test for it.
  return {MainStatus, InputBar, HotKeyForm, FuncBtnForm, MainBtnForm, BattleMainForm, TalkMsgForm};
}

}  // namespace judge_forms

void ShowBattleResultScreen(bool Showing) {
  // Called every frame of the result: each window changes only once.
  const auto hide = [](TFq_Component* w) {
    if (w && w->Visible) w->Hide();
  };
  if (Showing) {
    if (BattleResultForm && !BattleResultForm->Visible) BattleResultForm->Show();
    for (TFq_Component* w : judge_forms::GameWindowsBehindResult())
      hide(w);
    hide(WindowOfClass("Tfq_MapFrame"));
    hide(WindowOfClass("THv_SoldierRetreatBtnAry"));
    return;
  }
  // Brings back each listed window that exists and is hidden, whether or not it was visible before
  // the result. The two windows found by class name are hidden in both directions.
  for (TFq_Component* w : judge_forms::GameWindowsBehindResult())
    if (w && !w->Visible) w->Show();
  hide(WindowOfClass("Tfq_MapFrame"));
  hide(WindowOfClass("THv_SoldierRetreatBtnAry"));
  if (BattleResultForm && BattleResultForm->Visible) BattleResultForm->Hide();
}

void ShowBattleResultValue(int32_t Which, uint16_t Value) {
  // Without a result window the value is dropped, not kept for later.
  if (!BattleResultForm) return;
  if (Which == 1) BattleResultForm->SetFirstCount(int16_t(Value));
  if (Which == 2) BattleResultForm->SetSecondCount(int16_t(Value));
}

void RegisterWindowClasses_battleJudge(registration::WindowRegistry& Factories) {
  Factories.AddWindow("THv_BattleJudgeCdnForm", registration::WindowClass<THv_BattleJudgeCdnForm>(
                                                    "battle", {&BattleJudgeCdnForm}));
  Factories.AddWindow("THv_BattleResultForm", registration::WindowClass<THv_BattleResultForm>(
                                                  "battle", {&BattleResultForm}));
}
