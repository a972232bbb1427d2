#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/boxes/short_msg_panel.h"

class TFq_Button;
class TFq_ScrollButton;
class TFq_SelectText;

// The dialogue and message box: a message panel with up to four answer
// buttons (OK, Cancel, Close, Complete), each with its own callback. Every
// subsystem asks the player through one of the box singletons. The buttons
// appear once the opening animation is done and vanish when closing begins.
class TFq_TalkMsgFormPlus : public TFq_ShortMsgPanel {
 public:
  using ChooseHook = std::function<void(int32_t Index)>;

  TFq_TalkMsgFormPlus();

  bool ChoiceMode = false;
  Hook OnOK;
  Hook OnCancel;
  Hook OnClose;
  ChooseHook OnChoose;
  Hook OnHide;  // called by Hide while set (AskTimed's time-out)
  Hook OnComplete;
  bool HideOthers = true;  // only marked windows are drawn while shown
  // Children of the box, owned by it.
  TFq_Button* OkButton = nullptr;
  TFq_Button* CancelButton = nullptr;
  TFq_Button* CloseButton = nullptr;
  TFq_Button* CompleteButton = nullptr;
  // The story box's small buttons; Tag 1 shows each while the box is open.
  TFq_Button* AutoButton = nullptr;
  TFq_Button* HideButton = nullptr;
  TFq_Button* MaxButton = nullptr;
  TFq_Button* PhotoButton = nullptr;
  // The speaker, set by the figure drawing (SetBoxSpeaker): its id (0 for
  // none), look type, frame size and name.
  uint32_t SpeakerId = 0;
  uint8_t SpeakerLookType = 0;
  uint8_t SpeakerKind = 0;  // 1 the local player
  // An NPC speaker's table marks: its portrait placed by its frame height,
  // a tall figure (the box grows), and its figure number.
  bool SpeakerPlacedByHeight = false;
  bool SpeakerTall = false;
  uint16_t SpeakerFigureNo = 0;
  int32_t SpeakerFrameW = 0;
  int32_t SpeakerFrameH = 0;
  int32_t SpeakerFigureW = 0;  // frame width in the standing pose 12 (full figures)
  std::string SpeakerName;
  bool FullFigure = false;
  bool SpeakerFlag = false;
  bool PortraitRight = false;  // the speaker stands at the right, mirrored figure shown
  bool MoviePose = false;      // the movie pose: action 2, frame 0
  bool MovieTalkMark = false;
  bool OwnFigure = false;  // the speaker is the local player in its own-figure state
  // The full figure's eyes close for 50 ms once a period.
  int32_t BlinkPeriod = 6000;
  uint32_t BlinkSince = 0;
  bool Blinking = false;
  // The "next" arrow: picture (-1 not looked up, -2 missing), frame size,
  // frame shown and when it last changed.
  int32_t NextArrow = -1;
  int32_t NextArrowW = 0;
  int32_t NextArrowH = 0;
  int32_t NextArrowFrame = 0;
  uint32_t NextArrowTime = 0;
  bool AutoDialogue = false;    // story box: lines advance by themselves
  bool PhotoRequested = false;  // story box: the frame function takes a photo
  // The choice list in its frame, with its scroll bar.
  TFq_panel* ChoicePanel = nullptr;
  TFq_SelectText* ChoiceList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TPoint OkHome, CancelHome, CloseHome, CompleteHome;
  uint8_t MsgSkin = 1;  // 1: light text on "panel22", else black text on "Form_Talk_3"
  std::string VoiceName;

  void Paint() override;
  void Show() override;
  void Hide() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void MeasureLines() override;
  void SetOpened(bool Flag) override;
  void ShowMessage(const std::string& AText, int32_t ADurationMs, bool AModal,
                   bool IndentWrapped) override;
  void ShowMessageCallback(const std::string& AText, int32_t ADurationMs, Hook AOnClosed,
                           bool AModal, bool IndentWrapped) override;

  // The questions: a nil callback leaves its button out.
  void ShowMessageBox(const std::string& AText, bool AModal, Hook AOnOK, Hook AOnCancel,
                      bool IndentWrapped);
  // As ShowMessageBox with the Cancel button showing the close picture.
  void ShowMessageBoxClose(const std::string& AText, bool AModal, Hook AOnOK, Hook AOnCancel,
                           bool IndentWrapped);
  void AskThree(const std::string& AText, bool AModal, Hook AOnOK, Hook AOnCancel, Hook AOnClose,
                bool IndentWrapped);
  void AskFour(const std::string& AText, bool AModal, Hook AOnOK, Hook AOnCancel, Hook AOnComplete,
               Hook AOnClose, bool IndentWrapped);
  // OK and Cancel; OnTimeout runs when the box goes without an answer.
  void AskTimed(const std::string& AText, int32_t ADurationMs, Hook AOnOK, Hook AOnCancel,
                Hook AOnTimeout, bool AModal, bool IndentWrapped);
  // A list of Choices (one a line) and the Close button; OnChoose gets the
  // 0-based line chosen.
  void AskChoice(const std::string& AText, const std::string& Choices, ChooseHook AOnChoose,
                 Hook AOnClose, bool AModal, bool IndentWrapped);
  void AskChoiceOnly(const std::string& AText, const std::string& Choices, ChooseHook AOnChoose,
                     bool AModal, bool IndentWrapped);

  void SetHideOthers(bool Flag) { HideOthers = Flag; }
  void SetChoiceMode(bool Flag) { ChoiceMode = Flag; }
  void SetFinalLeft(int32_t X) { FinalLeft = X; }
  // Buttons hidden, callbacks dropped.
  void ResetButtons();
  // MsgSkin from "user\<id>MsgSkin.txt"; a missing file is created with "1".
  void LoadMsgSkin();

  void OkClick();
  void CancelClick();
  void CloseClick();
  void CompleteClick();
  void ChoiceClick(int32_t Index);
  void AutoClick();
  // The story box's hidden state (low on the screen) and its restored one.
  void HideDialogClick();
  void RestoreDialogClick();
  void PhotoClick();

 protected:
  TTextLook PlainLook() const override;
  TTextLook SegmentLook(bool Bold, bool Coloured) const override;
  int32_t LineX(size_t I) const override;
  int32_t LineY(size_t I) const override;
  void ChooseLayout() override;

 private:
  // The answer steps shared by the buttons.
  void Answer(const Hook& Callback, bool ClearOnHide);
  void ShowButtonPicture(TFq_Button* Button, const std::string& Name, int32_t W);
  void FillChoices(const std::string& Choices);
  // Places the choice list under the text and grows the box by it.
  void LayoutChoices();
  void PlaceChoicePanel(int32_t BoxHeight, int32_t W, int32_t H);
  // The choice boxes' own list places, by the number of text lines.
  void LayoutChoiceBoxList();
  void PaintStoryButtons();
  // The frames of the wide layout (beside a full figure, in "JRP"
  // cut-scenes) and of the normal one, dark or light.
  void WideLayout();
  void NormalLayout(int32_t FrameTop, bool Dark);
  void DrawPortrait();
  void DrawFullFigure();
  void AdvanceFigureBlink();
  void DrawNextArrow();
  void ClearSpeaker();
  void MoveStoryBox(int32_t X, int32_t Y, int32_t AutoHideTag);
};

// Plays the voice clip "<Number>.ogg" of a line said in a box, when an
// archive holds it; the box's Show and Hide stop it again.
void PlayBoxVoice(TFq_TalkMsgFormPlus& Box, int32_t Number);

// Confirmations and questions of every subsystem.
extern TFq_TalkMsgFormPlus* MsgBox;
// The item questions' lists (it does not hide other windows), so that a
// choice answered there can be confirmed in MsgBox.
extern TFq_TalkMsgFormPlus* InfoMsgBox;
// A second list asked from an answer of InfoMsgBox.
extern TFq_TalkMsgFormPlus* MsgBox3;
// The questions of a group of feature windows (the charm magnet's timed
// question among them), so that they never close another feature's.
extern TFq_TalkMsgFormPlus* MsgBox4;
// The mini-games' second dialogue boxes (the fifth and sixth plain rows).
extern TFq_TalkMsgFormPlus* AskMsgBox;
extern TFq_TalkMsgFormPlus* AskMsgBox2;
// Quit, log-out and server-choice questions.
extern TFq_TalkMsgFormPlus* SystemMsgBox;
// The alliance's own questions: a received invitation, dissolving the
// alliance and leaving the guild's stronghold.
extern TFq_TalkMsgFormPlus* AllyAskBox;
extern TFq_TalkMsgFormPlus* AllianceDissolveBox;
extern TFq_TalkMsgFormPlus* StrongholdLeaveBox;
// The NPC bases' tribute demands (not modal).
extern TFq_TalkMsgFormPlus* TributeMsgBox;
// The building hot keys' overhaul question, which the production panel
// takes down when it opens.
extern TFq_TalkMsgFormPlus* OverhaulMsgBox;
// The timed screen messages.
extern TFq_TalkMsgFormPlus* TimedMsgBox;
// A message in TimedMsgBox for ms milliseconds, neither modal nor indented;
// nothing without the box.
void ShowTimedMessage(std::string_view text, int32_t ms);
