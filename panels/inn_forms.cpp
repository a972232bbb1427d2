/*
 * Passes the player's answer to the inn's rest question on, then plays out a granted rest as a
 * small state machine. The question window hands yes or no to AcceptRest or DeclineRest and hides.
 * StartRestEffect marks the rest as requested, and FrameStep has to be called repeatedly after
 * that, because each call does the work of one state and leaves the next to a later call. InnRest
 * is the shared source of both the price and the answer text.
 */
#include "panels/inn_forms.h"

#include <cmath>

#include "features/events/event_manage.h"
#include "features/social/inn_rest.h"
#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "panels/panel_links.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "sound/music.h"
#include "sound/sound_player.h"

TINNAskForm* INNAskForm = nullptr;
TINNAnsForm* INNAnsForm = nullptr;

namespace {

constexpr uint32_t kMusicWaitMs = 100;
constexpr const char* kRestTune = "Sound\\wav0149.wav";

bool RestMusicOn() {
  return SoundReady != 0 && links::Ask(SoundLinks().SettingsMusicOn, false);
}

void SetEventDone() {
  if (EventManage) EventManage->SetEventDone();
}

}  // namespace

TINNAskForm::TINNAskForm() {
  ClassTag = "TINNAskForm";
  Visible = false;
}

TINNAskForm::~TINNAskForm() {
  if (INNAskForm == this) INNAskForm = nullptr;
}

int32_t TINNAskForm::Price() const {
  return InnRest.RestPrice;
}

void TINNAskForm::AnswerYes() {
  AcceptRest();
  Hide();
}

void TINNAskForm::AnswerNo() {
  DeclineRest();
  Hide();
}

TINNAnsForm::TINNAnsForm() {
  ClassTag = "TINNAnsForm";
  SetPicture("form_module", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 14, 44);
  auto* panel = new TFq_panel(this);
  panel->SetPicture("panel10", 20, 42, 188, 68, true, 0, 0, 50, 50);
  panel->SetBorders(7, 7, 7, 7);
  panel->HoverLook = false;
  Memo = new TFq_Memo(panel);
  Memo->SetBounds(4, 4, 192, 60);
  Memo->SetColor(0xFFFFFF);
  Memo->ReadOnly = true;
  Memo->HitTestOn = false;
  CloseButton = NewPictureButton(this, "Btn_Close_1", (kWidth - 70) / 2, kHeight - 37, 70, 25);
  for (TFq_FixedButton* close :
       {CloseButton, NewPictureButton(this, "Btn_Close_s_1", 205, 5, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseClick(); };
  }
  // Filled only when empty, so an answer already stored in InnRest survives the creation of this
  // window.
  if (InnRest.AnswerMemo.empty()) InnRest.AnswerMemo.push_back("Thank you.");
  Visible = false;
}

TINNAnsForm::~TINNAnsForm() {
  if (INNAnsForm == this) INNAnsForm = nullptr;
}

void TINNAnsForm::CloseClick() {
  Hide();
  SetEventDone();
}

// Nothing is darkened or played yet: the next StepRest finds state 1 and starts the transition,
// the tune and the wait.
void TINNAnsForm::StartRestEffect() {
  RestState = 1;
  Resting = true;
  links::Call(PanelLinks().SetActivityCode, uint8_t(6));
}

void TINNAnsForm::StepRest() {
  switch (RestState) {
    case 0:
      // RestWait is in seconds, so 5 means 5000 ms, and 0 keeps an idle form from ever finishing a
      // rest. The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
      // 0x100 is 512 ms.
      if (RestWait != 0 && GetTickCount() - RestStart >= uint32_t(RestWait) * 1000u) {
        RestStart = GetTickCount();
        RestWait = 0;
        RestState = 3;
      }
      return;
    case 1:
      RestState = 0;
      links::Call(PanelLinks().StartTransition, uint8_t(1), [this] { EndDarkening(); });
      if (RestMusicOn()) {
        // Taken before the rest tune starts, because state 3 plays this file again.
        SavedMusic = LastMusicFile;
        Sleep(kMusicWaitMs);
        StopMusic();
        PlayMusic(ExeDir + kRestTune, false);
      }
      RestWait = kRestSeconds;
      RestStart = GetTickCount();
      return;
    case 2:
      RestState = 0;
      links::Call(PanelLinks().ClearTransitionDone);
      // RestStart is left alone, so a darkening that ends within the wait does not lengthen it:
      // the five seconds still run from state 1.
      RestWait = kRestSeconds;
      return;
    case 3:
      if (RestMusicOn()) {
        Sleep(kMusicWaitMs);
        StopMusic();
        if (!SavedMusic.empty()) PlayMusic(SavedMusic, false);
      }
      RestState = 0;
      links::Call(PanelLinks().StartTransition, uint8_t(2), std::function<void()>());
      // The player's interaction mode is not kept yet: mode 0 ends the talk.
      if (EventManage && EventManage->Running != 0) SetEventDone();
      Resting = false;
      links::Call(PanelLinks().SetActivityCode, uint8_t(0));
      return;
    default:
      return;
  }
}

// StepRest has to come first, or a requested start (1) or a finished darkening (2) would be reset
// before it was handled. State 3 is spared because its work is done only on the following call.
void TINNAnsForm::FrameStep() {
  StepRest();
  if (Resting && RestState != 3) RestState = 0;
}

void TINNAnsForm::Paint() {
  // Refills the memo only when the stored answer differs from what it shows, so a new answer
  // appears at the next paint.
  if (Memo->Lines != InnRest.AnswerMemo) {
    Memo->Clear(false);
    for (const std::string& line : InnRest.AnswerMemo)
      Memo->AddLine(line);
  }
  TFq_Form::Paint();
  // The icon is drawn after the form's own painting so that it lies on top of the frame.
  if (!Visible || !PicDB) return;
  const int32_t icon = PicDB->IndexOfName("icon_inn");
  const TPoint at = AbsolutePos();
  if (icon >= 0) PicDB->Draw(icon, at.X + 10, at.Y + 7, true, 0);
}
