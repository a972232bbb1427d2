#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}

// The battle's win and lose conditions on two banners that slide in from
// the left and right edges, stay about three seconds and slide out. The
// texts are the field's; the banners show only while the field has both
// lists and the server's conditions arrived. Once hidden during a battle the
// window stays hidden until the field is gone.
class THv_BattleJudgeCdnForm : public TFq_FixedForm {
 public:
  THv_BattleJudgeCdnForm();
  ~THv_BattleJudgeCdnForm() override;

  double FSlideStart = 0;   // date-time; 0: no slide running
  uint8_t FSlideState = 0;  // 0 idle, 1 sliding in, 2 sliding out, 3 done
  int32_t FSlideOffset = 0;
  int32_t FShownSeconds = 0;
  int32_t FWinY = 179;
  int32_t FLoseY = 382;
  int32_t FWinPic = -1;
  int32_t FLosePic = -1;
  double FShownSince = 0;
  bool FClosedByPlayer = false;
  bool FSliding = false;

  // Refused above state 3, while hidden and while a slide is advanced.
  void StartFade(uint8_t State);
  // Shows the window when it is hidden, then starts the slide in (the round
  // start and the own fighter's late join).
  void ShowAndSlideIn();
  // The battle field's end: the next battle may show the window again.
  void FieldClosed() { FClosedByPlayer = false; }

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void UpdateSlide();
  void CountDisplayTime();
  void DrawConditions();
};

// The full-screen overlay at a battle's end: the victory picture and up to
// two rows, each a label, an icon and a number.
class THv_BattleResultForm : public TFq_FixedForm {
 public:
  THv_BattleResultForm();
  ~THv_BattleResultForm() override;

  int32_t FVictoryPic = -1;
  int32_t FLabelPics[4] = {-1, -1, -1, -1};
  int32_t FIconPics[2] = {-1, -1};
  bool FFirstRowShown = false;
  bool FSecondRowShown = false;
  int16_t FFirstCount = 0;
  int16_t FSecondCount = 0;

  void SetFirstCount(int16_t Count);
  void SetSecondCount(int16_t Count);
  void Show() override;
  void Hide() override;
  void Paint() override;
};

extern THv_BattleJudgeCdnForm* BattleJudgeCdnForm;
extern THv_BattleResultForm* BattleResultForm;

// The field's end-of-battle drawing: the result window comes up over the
// battle and the game windows around it go (true), or the result window and
// the map frame go and the game windows come back (false).
void ShowBattleResultScreen(bool Showing);
// Row 1 or 2 of the result window takes its number; other rows are ignored.
void ShowBattleResultValue(int32_t Which, uint16_t Value);

void RegisterWindowClasses_battleJudge(registration::WindowRegistry& Factories);
