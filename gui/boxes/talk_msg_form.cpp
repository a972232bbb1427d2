/*
 * Runs the talk, question and choice boxes on top of the short message panel. A question drops the
 * old answers with ResetButtons, stores its hooks and choices and then calls ShowMessage;
 * measuring reads those hooks, and SetOpened shows the matching buttons once the box is open. A
 * click runs a copy of the stored hook and resets the answers, and hiding also clears the speaker
 * and stops the voice. One class serves several boxes, which tell themselves apart by comparing
 * this with global pointers, so a box must be stored in its pointer before it is shown.
 */
#include "gui/boxes/talk_msg_form.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "graphics/pic_db.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/box_links.h"
#include "gui/boxes/box_sound.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/frame_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/components/button.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "text/draw_font.h"

// Other boxes depend on this one: its MsgSkin also decides frames and text colours of the portrait
// box and the colour of speaker names, and ChooseLayout clears its movie flags for boxes that have
// no pose of their own. It may be null, so readers test it first.
TFq_TalkMsgFormPlus* MsgBox = nullptr;
TFq_TalkMsgFormPlus* InfoMsgBox = nullptr;
TFq_TalkMsgFormPlus* MsgBox3 = nullptr;
TFq_TalkMsgFormPlus* MsgBox4 = nullptr;
TFq_TalkMsgFormPlus* AskMsgBox = nullptr;
TFq_TalkMsgFormPlus* AskMsgBox2 = nullptr;
TFq_TalkMsgFormPlus* SystemMsgBox = nullptr;
TFq_TalkMsgFormPlus* TimedMsgBox = nullptr;
TFq_TalkMsgFormPlus* AllyAskBox = nullptr;
TFq_TalkMsgFormPlus* AllianceDissolveBox = nullptr;
TFq_TalkMsgFormPlus* StrongholdLeaveBox = nullptr;
TFq_TalkMsgFormPlus* TributeMsgBox = nullptr;
TFq_TalkMsgFormPlus* OverhaulMsgBox = nullptr;

// Does nothing while TimedMsgBox is null. The message is not modal and its wrapped lines are not
// indented.
void ShowTimedMessage(std::string_view text, int32_t ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(std::string(text), ms, false, false);
}

namespace {

constexpr int32_t kButtonW = 67;
constexpr int32_t kCompleteW = 88;
constexpr int32_t kButtonH = 25;
constexpr int32_t kStoryButtonH = 15;
// Text colours, named in the 16-bit format.
const uint32_t kWhite = RGB565ToColor(0xFFFF);
// In 16-bit 5-6-5 form 255 fills the five blue bits and the lowest three green bits, which gives
// blue with a little green.
const uint32_t kMarkBlue = RGB565ToColor(255);
// The 24-pixel font of the story and choice boxes.
constexpr int32_t kBigCharW = 12;

// Buttons start hidden, and SetOpened or PaintStoryButtons makes them visible later. The picture's
// source rectangle has the same size as the button, so it is drawn unscaled from its top left
// corner.
TFq_Button* NewButton(TFq_TalkMsgFormPlus* Box, const std::string& Picture, int32_t X, int32_t Y,
                      int32_t W, bool CloseSound, std::function<void()> Click,
                      int32_t H = kButtonH) {
  auto* b = new TFq_Button(Box);
  b->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  b->Visible = false;
  // A missing picture still leaves the button's rectangle clickable.
  b->PixelHitTest = false;
  b->CloseSound = CloseSound;
  b->OnLeftUp = std::move(Click);
  return b;
}

}  // namespace

// The order matters: the frame picture comes before the close and complete buttons, which are
// placed from Width and Height, and the list and its scroll bar exist before they are attached to
// each other. The home positions are taken once the buttons stand in their first places, and
// ResetButtons runs last to leave the box without answers.
TFq_TalkMsgFormPlus::TFq_TalkMsgFormPlus() : TFq_ShortMsgPanel(nullptr) {
  BlinkPeriod = 6000 + Random(2000);
  BlinkSince = FrameTime;
  Blinking = false;
  DefaultTop = 250;
  ShowWhenRestricted = true;
  HideOthers = true;
  EscClosable = false;
  SetPicture("panel22", 250, 25, 170, 68, true, 0, 0, 314, 152);
  SetBorders(50, 32, 32, 60);
  SetTextMargins(50, 31, 31, 50);
  AnimMode = 1;
  CharsPerLine = 32;
  Face = 0;
  OkButton = NewButton(this, "btn_ok_2", 153, 256, kButtonW, false, [this] { OkClick(); });
  CancelButton =
      NewButton(this, "btn_cancel_s", 229, 256, kButtonW, true, [this] { CancelClick(); });
  CloseButton = NewButton(this, "Btn_Close_2", (Width - 70) / 2, Height - 44, kButtonW, true,
                          [this] { CloseClick(); });
  CompleteButton = NewButton(this, "Icon_Complete1", (Width - 70) / 2, Height - 44, kCompleteW,
                             true, [this] { CompleteClick(); });
  AutoButton = NewButton(
      this, "Btn_AvgAuto_1", 594, -10, 44, false, [this] { AutoClick(); }, kStoryButtonH);
  AutoButton->Hint = "Auto dialog";
  HideButton = NewButton(
      this, "btn_AvgHide", 682, -10, 18, false, [this] { HideDialogClick(); }, kStoryButtonH);
  HideButton->Hint = "Hide dialog";
  // It shares its place with HideButton. Their tags are kept opposite, so just one of the two is
  // visible at a time.
  MaxButton = NewButton(
      this, "btn_AvgMax", 682, -10, 18, false, [this] { RestoreDialogClick(); }, kStoryButtonH);
  PhotoButton = NewButton(
      this, "btn_AvgPhoto", 638, -10, 44, false, [this] { PhotoClick(); }, kStoryButtonH);
  PhotoButton->Hint = "Photo";
  for (TFq_Button* b : {AutoButton, HideButton, PhotoButton})
    b->ShowHint = true;
  ChoicePanel = new TFq_panel(this);
  ChoicePanel->Visible = false;
  ChoicePanel->SetBorders(50, 55, 60, 60);
  ChoicePanel->HoverLook = false;
  ChoiceList = new TFq_SelectText(ChoicePanel);
  ChoiceList->SetBounds(6, 8, 135, 200);
  ChoiceList->OnItemSelect = [this](int32_t Index) { ChoiceClick(Index); };
  ChoiceList->SetAllColors(0xFFFF);
  ChoiceList->AlwaysFrame = true;
  ScrollBar = new TFq_ScrollButton(ChoicePanel);
  ScrollBar->SetPicture("rail_H4", 0, 0, 13, 170, true, 0, 0, 13, 152);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 13, 13);
  ScrollBar->Focusable = false;
  ChoiceList->AttachScrollBar(ScrollBar);
  OkHome = {OkButton->Left, OkButton->Top};
  CancelHome = {CancelButton->Left, CancelButton->Top};
  CloseHome = {CloseButton->Left, CloseButton->Top};
  CompleteHome = {CompleteButton->Left, CompleteButton->Top};
  ResetButtons();
}

// --- Showing and hiding --------------------------------------------------------

void TFq_TalkMsgFormPlus::Show() {
  // A voice left from an earlier message ends here. The voice of a new message therefore has to be
  // started after Show, or it is cut off at once.
  if (!VoiceName.empty()) {
    StopVoices();
    VoiceName.clear();
  }
  TFq_ShortMsgPanel::Show();
  // A handler that already draws only marked windows is left as it is, so a box with HideOthers
  // false does not end that state.
  if (Handler && !Handler->OnlyMarked) Handler->SetOnlyMarked(HideOthers);
}

void TFq_TalkMsgFormPlus::Hide() {
  TFq_ShortMsgPanel::Hide();
  if (OnHide) {
    // The hook runs before ResetButtons clears it, and from a copy, because a callback that resets
    // or replaces OnHide would otherwise destroy the function while it is running.
    const Hook hidden = OnHide;
    hidden();
  }
  ResetButtons();
  ClearSpeaker();
  if (!VoiceName.empty()) {
    StopVoices();
    VoiceName.clear();
  }
  if (Handler) Handler->SetOnlyMarked(false);
}

void TFq_TalkMsgFormPlus::ClearSpeaker() {
  SpeakerId = 0;
  FullFigure = SpeakerFlag = PortraitRight = MoviePose = MovieTalkMark = false;
}

void TFq_TalkMsgFormPlus::ShowMessage(const std::string& AText, int32_t ADurationMs, bool AModal,
                                      bool IndentWrapped) {
  // The face set for the cut-scene actor is kept over the base call, which may change Face while
  // it handles the text, and is put back for the story box.
  const uint8_t face = Face;
  if (this == StoryMsgBox) {
    // The restored state, and the wide layout over the story frame.
    AutoButton->Tag = HideButton->Tag = PhotoButton->Tag = 1;
    MaxButton->Tag = 0;
    // Automatic dialogue replaces the caller's display time with 30 ms a byte plus one second: 50
    // bytes stay for 2500 ms. Markup bytes count too. The cap of a million bytes keeps the product
    // at 30,001,000 at most, well inside 32 bits.
    if (AutoDialogue) ADurationMs = int32_t(std::min<size_t>(AText.size(), 1'000'000) * 30 + 1000);
  }
  TFq_ShortMsgPanel::ShowMessage(AText, ADurationMs, AModal, IndentWrapped);
  if (this == StoryMsgBox) {
    Face = face;
  }
}

// The portrait box gets a wider frame, 768 px instead of 700. With a player speaking, its left
// margin grows to 200, since DrawPortrait and DrawFullFigure put players at the left of the box.
void TFq_TalkMsgFormPlus::WideLayout() {
  if (this == PortraitMsgBox) {
    SetPicture("Form_AvgOutFrame", 35, 405, 768, 169, true, 0, 0, 768, 169);
    if (SpeakerLookType != 0) {
      SetTextMargins(200, 45, 45, 10);
    } else {
      SetTextMargins(10, 45, 45, 100);
    }
  } else {
    SetPicture("Form_AvgOutFrame", 50, 405, 700, 169, true, 0, 0, 700, 169);
    SetTextMargins(10, 45, 45, 100);
  }
  AnimMode = 1;
  CharsPerLine = 45;
}

// FrameTop is the screen height at which the frame starts: 25 for ordinary talk, 425 for a
// cut-scene pose. The width and height set here are just a start, since MeasureLines works out the
// final size from the text.
void TFq_TalkMsgFormPlus::NormalLayout(int32_t FrameTop, bool Dark) {
  if (Dark) {
    SetPicture("panel22", 250, FrameTop, 170, 68, true, 0, 0, 314, 152);
  } else {
    SetPicture("Form_Talk_3", 250, FrameTop, 170, 68, true, 0, 0, 332, 168);
  }
  SetTextMargins(50, 31, 31, 50);
  CharsPerLine = 40;
  AnimMode = 1;
}

// Has to run before the lines are wrapped, because both layouts change CharsPerLine and the
// margins. It first settles on which side the speaker stands, then picks the wide or the normal
// frame, and lets a cut-scene pose overrule the side at the end.
void TFq_TalkMsgFormPlus::ChooseLayout() {
  const TBoxLinks& h = BoxLinks();
  const bool story = this == StoryMsgBox;
  const bool portrait = this == PortraitMsgBox;
  const bool ownPose = portrait || this == ChoiceMsgBox || this == ChoiceMsgBox2;
  // Portrait and choice boxes clear their own pose flags; for the rest the flags of MsgBox are
  // cleared, if it exists.
  if (TFq_TalkMsgFormPlus* posed = ownPose ? this : MsgBox) {
    posed->MoviePose = false;
    posed->MovieTalkMark = false;
  }
  // Boxes outside the talk group, such as the system or timed box, keep the frame and margins they
  // already have.
  if (this != MsgBox && !story && !portrait && this != ChoiceMsgBox && this != ChoiceMsgBox2)
    return;
  if (story && MsgBox) MsgSkin = MsgBox->MsgSkin;
  const bool jrp = links::Ask(h.MovieJrp, false);
  const bool speaker = SpeakerId != 0;
  const bool localRight =
      speaker && SpeakerKind == 1 && SpeakerFlag && links::Ask(h.LocalLookMatchesType, false);
  // In the portrait box a speaker of look type 250 also stands right. Neither the story box nor a
  // "JRP" cut-scene uses this rule.
  SpeakerRight = !story && !jrp && (localRight || (portrait && speaker && SpeakerLookType == 250));
  // Copied before the story box forces SpeakerRight to true in the next step, so PortraitRight
  // stays false there. The drawing code relies on the two being different: DrawFullFigure reads
  // PortraitRight for the figure's place.
  PortraitRight = SpeakerRight;
  if (story) SpeakerRight = true;
  const uint8_t mode = links::Ask(h.ViewMode, uint8_t(0));
  const bool moviePose =
      (mode == 1 || mode == 3 || mode == 4) && links::Ask(h.MovieRolePose, false);
  // The skin of MsgBox wins over the box's own, so the portrait box matches the ordinary talk box.
  // Skin 1 is the dark frame.
  const uint8_t skin = MsgBox ? MsgBox->MsgSkin : MsgSkin;
  if (story) {
    WideLayout();
  } else if (portrait) {
    if (moviePose) {
      NormalLayout(425, skin == 1);
    } else if (jrp) {
      if (SpeakerFlag) {
        WideLayout();
      } else {
        NormalLayout(25, true);
      }
    } else if (OwnFigure || SpeakerRight) {
      WideLayout();
    } else {
      NormalLayout(25, skin == 1);
    }
  } else if (this == MsgBox) {
    if (OwnFigure || jrp || SpeakerRight) {
      WideLayout();
    } else {
      NormalLayout(25, MsgSkin == 1);
    }
  }
  // Comes after the frame is chosen and overrules the sides found above. The choice boxes reach
  // this step too, although no frame is picked for them here.
  if (moviePose) {
    SpeakerRight = PortraitRight = false;
    NoPortraitSwap = true;
    MoviePose = true;
  }
  if (jrp) MovieTalk = MovieTalkMark = true;
}

// Old answers are dropped first, so a plain message does not inherit the buttons or choices of an
// earlier question.
void TFq_TalkMsgFormPlus::ShowMessageCallback(const std::string& AText, int32_t ADurationMs,
                                              Hook AOnClosed, bool AModal, bool IndentWrapped) {
  ResetButtons();
  TFq_ShortMsgPanel::ShowMessageCallback(AText, ADurationMs, std::move(AOnClosed), AModal,
                                         IndentWrapped);
}

// --- Questions -----------------------------------------------------------------

void TFq_TalkMsgFormPlus::ShowButtonPicture(TFq_Button* Button, const std::string& Name,
                                            int32_t W) {
  Button->SetPicture(Name, Button->Left, Button->Top, W, kButtonH, true, 0, 0, W, kButtonH);
}

// ResetButtons must come first, as it would wipe the new hooks, and ShowMessage last, as
// MeasureLines sizes the box and places the buttons by the hooks that are set. An empty hook
// leaves its button hidden. The other questions follow the same order.
void TFq_TalkMsgFormPlus::ShowMessageBox(const std::string& AText, bool AModal, Hook AOnOK,
                                         Hook AOnCancel, bool IndentWrapped) {
  ResetButtons();
  OnOK = std::move(AOnOK);
  OnCancel = std::move(AOnCancel);
  ShowButtonPicture(OkButton, "btn_ok_2", kButtonW);
  ShowButtonPicture(CancelButton, "btn_cancel_s", kButtonW);
  ShowMessage(AText, 0, AModal, IndentWrapped);
}

// The second button still answers through OnCancel, not OnClose. It looks like a close button but
// keeps the place and the rules of the cancel button.
void TFq_TalkMsgFormPlus::ShowMessageBoxClose(const std::string& AText, bool AModal, Hook AOnOK,
                                              Hook AOnCancel, bool IndentWrapped) {
  ResetButtons();
  OnOK = std::move(AOnOK);
  OnCancel = std::move(AOnCancel);
  ShowButtonPicture(OkButton, "btn_ok_2", kButtonW);
  ShowButtonPicture(CancelButton, "Btn_Close_2", kButtonW);
  ShowMessage(AText, 0, AModal, IndentWrapped);
}

void TFq_TalkMsgFormPlus::AskThree(const std::string& AText, bool AModal, Hook AOnOK,
                                   Hook AOnCancel, Hook AOnClose, bool IndentWrapped) {
  ResetButtons();
  OnOK = std::move(AOnOK);
  OnCancel = std::move(AOnCancel);
  OnClose = std::move(AOnClose);
  ShowButtonPicture(OkButton, "btn_ok_2", kButtonW);
  ShowButtonPicture(CancelButton, "btn_cancel_s", kButtonW);
  ShowButtonPicture(CloseButton, "Btn_Close_2", kButtonW);
  ShowMessage(AText, 0, AModal, IndentWrapped);
}

// With both a close and a complete hook MeasureLines uses two rows: OK, close and complete stand
// in the upper one and cancel alone, centred, in the lower one.
void TFq_TalkMsgFormPlus::AskFour(const std::string& AText, bool AModal, Hook AOnOK, Hook AOnCancel,
                                  Hook AOnComplete, Hook AOnClose, bool IndentWrapped) {
  ResetButtons();
  OnOK = std::move(AOnOK);
  OnCancel = std::move(AOnCancel);
  OnComplete = std::move(AOnComplete);
  OnClose = std::move(AOnClose);
  ShowButtonPicture(OkButton, "btn_ok_2", kButtonW);
  ShowButtonPicture(CancelButton, "btn_cancel_s", kButtonW);
  ShowButtonPicture(CompleteButton, "Icon_Complete1", kCompleteW);
  ShowButtonPicture(CloseButton, "Btn_Close_2", kButtonW);
  ShowMessage(AText, 0, AModal, IndentWrapped);
}

void TFq_TalkMsgFormPlus::AskTimed(const std::string& AText, int32_t ADurationMs, Hook AOnOK,
                                   Hook AOnCancel, Hook AOnTimeout, bool AModal,
                                   bool IndentWrapped) {
  ResetButtons();
  OnOK = std::move(AOnOK);
  OnCancel = std::move(AOnCancel);
  // The timeout is carried by OnHide, which runs when the box hides with no answer given. An
  // answer clears the hook through ResetButtons, and so the closing that follows it does not count
  // as a timeout.
  OnHide = std::move(AOnTimeout);
  ShowButtonPicture(OkButton, "btn_ok_2", kButtonW);
  ShowButtonPicture(CancelButton, "btn_cancel_s", kButtonW);
  ShowMessage(AText, ADurationMs, AModal, IndentWrapped);
}

// Splits at line breaks, taking "\r\n" as one. "Yes\r\nNo\n" gives two choices, because a break at
// the very end adds no empty line, while "A\n\nB" gives three with an empty one in the middle. An
// empty string adds nothing.
void TFq_TalkMsgFormPlus::FillChoices(const std::string& Choices) {
  size_t at = 0;
  while (at < Choices.size()) {
    size_t end = Choices.find_first_of("\r\n", at);
    if (end == std::string::npos) end = Choices.size();
    ChoiceList->AddLine(Choices.substr(at, end - at), "", "");
    at = end;
    if (at < Choices.size() && Choices[at] == '\r') ++at;
    if (at < Choices.size() && Choices[at] == '\n') ++at;
  }
}

void TFq_TalkMsgFormPlus::AskChoice(const std::string& AText, const std::string& Choices,
                                    ChooseHook AOnChoose, Hook AOnClose, bool AModal,
                                    bool IndentWrapped) {
  ResetButtons();
  ChoiceMode = true;
  OnChoose = std::move(AOnChoose);
  OnClose = std::move(AOnClose);
  // The list was emptied by ResetButtons, so the choices start at the first row. They have to be
  // in the list before ShowMessage, since their number and length decide the size of the box.
  FillChoices(Choices);
  ShowButtonPicture(CloseButton, "Btn_Close_2", kButtonW);
  ShowMessage(AText, 0, AModal, IndentWrapped);
}

// Without a close hook the close button stays hidden, and KeyDown then ignores Escape as well.
void TFq_TalkMsgFormPlus::AskChoiceOnly(const std::string& AText, const std::string& Choices,
                                        ChooseHook AOnChoose, bool AModal, bool IndentWrapped) {
  ResetButtons();
  ChoiceMode = true;
  OnChoose = std::move(AOnChoose);
  FillChoices(Choices);
  ShowMessage(AText, 0, AModal, IndentWrapped);
}

// Brings the box back to a state with no answers; it runs before a new question, after an answer
// and on hiding. The pointers are tested, so it also copes with parts that are not created yet.
// The speaker, the text and OnClosed are not touched.
void TFq_TalkMsgFormPlus::ResetButtons() {
  ChoiceMode = false;
  for (TFq_Button* b : {OkButton, CancelButton, CloseButton, CompleteButton, AutoButton, MaxButton,
                        HideButton, PhotoButton}) {
    if (b) b->Visible = false;
  }
  if (ChoiceList) {
    ChoiceList->Visible = false;
    ChoiceList->Clear();
  }
  if (ScrollBar) ScrollBar->Visible = false;
  if (ChoicePanel) ChoicePanel->Visible = false;
  OnOK = nullptr;
  OnCancel = nullptr;
  OnClose = nullptr;
  OnChoose = nullptr;
  OnHide = nullptr;
  OnComplete = nullptr;
}

// --- Answers -------------------------------------------------------------------

void TFq_TalkMsgFormPlus::Answer(const Hook& Callback, bool ClearOnHide) {
  // Clearing Showing starts the closing animation rather than hiding at once. Hide follows later,
  // when the hooks have already been reset below.
  if (Showing) {
    Showing = false;
    SpeakerId = 0;
  }
  // A copy: the callback may ask again, which drops the stored one.
  if (Callback) {
    const Hook call = Callback;
    call();
  }
  if (ClearOnHide) OnHide = nullptr;
  ResetButtons();
}

void TFq_TalkMsgFormPlus::OkClick() {
  Answer(OnOK, true);
}
void TFq_TalkMsgFormPlus::CancelClick() {
  Answer(OnCancel, true);
}
void TFq_TalkMsgFormPlus::CloseClick() {
  Answer(OnClose, false);
}
void TFq_TalkMsgFormPlus::CompleteClick() {
  Answer(OnComplete, true);
}

// Works like Answer, but passes on the index of the chosen row and leaves SpeakerId as it is until
// Hide clears the speaker.
void TFq_TalkMsgFormPlus::ChoiceClick(int32_t Index) {
  if (Showing) Showing = false;
  if (OnChoose) {
    const ChooseHook call = OnChoose;
    call(Index);
  }
  ResetButtons();
}

void TFq_TalkMsgFormPlus::LeftButtonUp(TShiftState, int32_t, int32_t) {
  // While a question is open the click belongs to its buttons or list. HideButton's tag is 0 only
  // while the story box is moved away by HideDialogClick.
  if (ChoiceMode || OnOK || OnCancel || OnClose) return;
  // A click brings the hidden story box back.
  if (this == StoryMsgBox && HideButton->Tag == 0) RestoreDialogClick();
}

// --- The story box's buttons ---------------------------------------------------

void TFq_TalkMsgFormPlus::AutoClick() {
  AutoDialogue = !AutoDialogue;
  // On: the current line closes at once, later ones time themselves.
  if (AutoDialogue) {
    Showing = false;
  } else {
    // Switched off, the current line loses its display time and stays until it is closed by other
    // means.
    Timed = false;
  }
}

// A tag of 1 means that PaintStoryButtons may show the button. AutoHideTag 0 hides the auto and
// hide buttons and offers MaxButton instead, 1 does the reverse; the photo button is offered in
// both cases. The final position moves along with the current one so that the two agree.
void TFq_TalkMsgFormPlus::MoveStoryBox(int32_t X, int32_t Y, int32_t AutoHideTag) {
  FinalLeft = Left = X;
  FinalTop = Top = Y;
  AutoButton->Tag = HideButton->Tag = AutoHideTag;
  MaxButton->Tag = 1 - AutoHideTag;
  PhotoButton->Tag = 1;
}

void TFq_TalkMsgFormPlus::HideDialogClick() {
  MoveStoryBox(100, 593, 0);
}

void TFq_TalkMsgFormPlus::RestoreDialogClick() {
  // The same place as the frame that WideLayout gives the story box, so the two have to be changed
  // together.
  MoveStoryBox(50, 405, 1);
}

void TFq_TalkMsgFormPlus::PhotoClick() {
  // While this is set PaintStoryButtons keeps the four story buttons hidden, so they do not appear
  // in the picture.
  PhotoRequested = true;
  PlayBoxSound("sound\\SEB0013.WAV");
}

void TFq_TalkMsgFormPlus::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // A box without answer buttons closes on a click.
  if (!OnOK && !OnCancel && !OnClose && Showing) {
    Showing = false;
    SpeakerId = 0;
  }
}

void TFq_TalkMsgFormPlus::KeyDown(uint16_t& Key, TShiftState) {
  // Key 27 is Escape. It takes the way of the close button, callback included, and has no effect
  // when that button is not shown.
  if (Key == 27 && CloseButton->Visible) CloseClick();
}

// --- Layout --------------------------------------------------------------------

void TFq_TalkMsgFormPlus::MeasureLines() {
  // The wide layout keeps the size of its frame picture.
  if (this == StoryMsgBox ||
      (SpeakerFlag && (SpeakerRight || OwnFigure || links::Ask(BoxLinks().MovieJrp, false))))
    return;
  size_t longest = 0;
  for (const std::string& l : Lines)
    longest = std::max(longest, l.size());
  MaxLineLen = platform::ClampCoord(int64_t(longest));
  const int64_t n = int64_t(Lines.size());
  // Text counts 8 px a byte. A longest line of 30 bytes with margins of 50 and 31 gives 240 + 50 +
  // 31 + 10 = 331. Three lines of 15 px with margins 31 and 50 give a height of 45 + 31 + 50 + 4 =
  // 130.
  FinalWidth = platform::ClampCoord(int64_t(MaxLineLen) * 8 + TextMarginL + TextMarginR + 10);
  FinalHeight = platform::ClampCoord(n * LineHeight + TextMarginT + TextMarginB + 4);
  if (SpeakerId != 0) {
    if (FullFigure) {
      if (FinalHeight < 130) FinalHeight = 156;
      FinalWidth = platform::ClampCoord(int64_t(FinalWidth) + 120);
    } else {
      // A head portrait needs its own height plus 70 px, which leaves room for the name under it;
      // the text is not made smaller, the box just grows to the larger of the two.
      FinalHeight = std::max(FinalHeight, platform::ClampCoord(int64_t(SpeakerFrameH) + 70));
      FinalWidth = platform::ClampCoord(int64_t(FinalWidth) + SpeakerFrameW + 30);
    }
    if (SpeakerKind != 1 && SpeakerKind != 2 && SpeakerLookType == 0 && SpeakerTall)
      FinalHeight += 68;
  }
  if (OnOK || OnCancel) {
    FinalHeight += 40;
    FinalWidth = std::max(FinalWidth, 170);
  }
  if (ChoiceMode && this != ChoiceMsgBox && this != ChoiceMsgBox2 && ChoiceList) {
    // The list wraps a long answer onto the rows below it, over the next
    // answers: the box grows until every answer keeps to its own row.
    size_t longest = 0;
    for (const std::string& c : ChoiceList->Lines)
      longest = std::max(longest, c.size());
    // The pad and the 33 match what LayoutChoices takes off again. Six answers of up to 40 bytes
    // need 320 + 4 + 40 + 33 = 397; the panel is then 364 wide and the list 324, enough for 40
    // bytes and 4 px to spare.
    const int32_t listPad = ChoiceList->Count() > 5 ? 40 : 12;
    FinalWidth =
        std::max(FinalWidth, platform::ClampCoord(int64_t(longest) * 8 + 4 + listPad + 33));
  }
  const int32_t w2 = FinalWidth / 2;
  const int32_t c2 = CloseButton->Width / 2;
  const bool close = bool(OnClose);
  const bool complete = bool(OnComplete);
  // OK stands left of the middle and cancel right of it. With 67 px buttons and a width of 330, OK
  // starts at 165 - 20 - 67 = 78 and cancel at 185. A close button takes the middle, and the
  // others move out by half its width.
  if (close && complete) {
    OkButton->SetPosition(w2 - c2 - 20 - OkButton->Width, FinalHeight - 55);
    CancelButton->SetPosition(w2 - CancelButton->Width / 2, FinalHeight - 25);
  } else if (close) {
    OkButton->SetPosition(w2 - c2 - 20 - OkButton->Width, FinalHeight - 45);
    CancelButton->SetPosition(w2 + c2 + 20, FinalHeight - 45);
  } else {
    OkButton->SetPosition(w2 - 20 - OkButton->Width, FinalHeight - 45);
    CancelButton->SetPosition(w2 + 20, FinalHeight - 45);
  }
  CompleteButton->SetPosition(close ? w2 + c2 + 20 : w2 + 20, FinalHeight - 55);
  // Comes after OK and cancel are placed and before close, because it adds the height of the list
  // to FinalHeight. The close button is thus put below the choices.
  if (ChoiceMode) LayoutChoices();
  if (close) {
    if (ChoiceMode) FinalHeight += 32;
    CloseButton->SetPosition((FinalWidth - CloseButton->Width) / 2,
                             FinalHeight - (complete ? 55 : 45));
    if (this == ChoiceMsgBox) {
      CloseButton->SetPosition((Width - CloseButton->Width) / 2,
                               platform::ClampCoord((int64_t(Lines.size()) - 1) * 17 + Top - 60));
    }
  }
  // The text size is divided by one less than the number of steps: 30 bytes and 4 steps give 240 /
  // 3 = 80 px. The tests keep a single step from dividing by zero.
  StepW = StepsX > 1 ? platform::ClampCoord(int64_t(MaxLineLen) * 8 / (StepsX - 1)) : 0;
  StepH = StepsY >= 2 ? platform::ClampCoord(n * LineHeight / (StepsY - 1))
                      : platform::ClampCoord(n * LineHeight);
  FinalHeight += 5;
  if (!Placed) FinalLeft = platform::ClampCoord((int64_t(ScreenWidth) - FinalWidth) / 2);
}

void TFq_TalkMsgFormPlus::PlaceChoicePanel(int32_t BoxHeight, int32_t W, int32_t H) {
  ChoicePanel->Left = 10;
  ChoicePanel->Top = BoxHeight - 18;
  ChoicePanel->Width = W;
  ChoicePanel->Height = H;
}

// The choice boxes lay out their list over a frame of fixed size, with rows of 24 px. Up to four
// answers fit in ChoiceMsgBox and up to three in the other box; more make the list scroll.
// SetOpened uses the same limits to show the scroll bar, so both places must change together.
void TFq_TalkMsgFormPlus::LayoutChoiceBoxList() {
  const int32_t k = ChoiceList->Count();
  const int64_t n = int64_t(Lines.size());
  size_t longest = 0;
  for (const std::string& c : ChoiceList->Lines)
    longest = std::max(longest, c.size());
  // Answers count 12 px a byte here, so 40 bytes give 480 px. Short ones still get 357 px, and
  // from 48 bytes on the width stays at 576.
  const int32_t panelW = int32_t(std::clamp<size_t>(longest * 12, 357, 576));
  const int32_t boxW = ChoiceMsgBox ? ChoiceMsgBox->Width : Width;
  const int32_t boxTop = ChoiceMsgBox ? ChoiceMsgBox->Top : Top;
  ChoicePanel->Left = (boxW - panelW) / 2 + 20;
  ChoicePanel->Width = panelW;
  int32_t listH = 0;
  bool scroll = false;
  if (this == ChoiceMsgBox) {
    const int64_t top = (n - 1) * 24 + boxTop - 180;
    if (k > 4) {
      ChoicePanel->Top = platform::ClampCoord(top);
      ChoicePanel->Height = listH = 100;
      scroll = true;
    } else {
      // A short list is moved down by half of the free rows, rounded down: two answers start 24 px
      // lower, three do not move.
      ChoicePanel->Top = platform::ClampCoord(int64_t((4 - k) / 2) * 24 + top);
      listH = k * 24;
      ChoicePanel->Height = listH + 12;
    }
  } else if (k > 3) {
    ChoicePanel->Top = 79;
    ChoicePanel->Height = listH = 72;
    scroll = true;
  } else {
    listH = k * 24;
    // The list keeps its lower edge at 149: two answers are 48 px high and start at 101, three
    // start at 77.
    ChoicePanel->Top = 149 - listH;
    ChoicePanel->Height = listH + 12;
  }
  ChoiceList->SetBounds(ChoiceList->Left, ChoiceList->Top, panelW, listH);
  // Beside a full figure the list makes room for each long choice.
  int32_t barShift = 0;
  if (FullFigure) {
    for (const std::string& c : ChoiceList->Lines)
      if (c.size() > 42) ChoicePanel->Left += 17;
    barShift = 2;
  }
  if (scroll) {
    ScrollBar->SetPosition(ChoiceList->Left + ChoiceList->Width + 2 + barShift, ChoiceList->Top);
    ScrollBar->Height = listH;
    ScrollBar->SetTrackHeight(listH);
  }
  ChoiceList->ScrollToTop();
  FinalHeight += listH + 8;
}

// In ordinary boxes the panel begins 18 px above the lower edge reached so far. Rows are 20 px
// high, so five answers take 100 px, and from six on the height stays at 100 and the list gives up
// 40 px of width, which leaves room for the scroll bar.
void TFq_TalkMsgFormPlus::LayoutChoices() {
  if (this == ChoiceMsgBox || this == ChoiceMsgBox2) {
    LayoutChoiceBoxList();
    return;
  }
  const int32_t k = ChoiceList->Count();
  const int32_t panelW = FinalWidth - 33;
  int32_t listH = 0;
  if (k > 5) {
    listH = 100;
    PlaceChoicePanel(FinalHeight, panelW, 110);
    ChoiceList->SetBounds(ChoiceList->Left, ChoiceList->Top, panelW - 40, listH);
    ScrollBar->SetPosition(ChoiceList->Left + ChoiceList->Width + 2, ChoiceList->Top);
    ScrollBar->Height = listH;
    ScrollBar->SetTrackHeight(listH);
  } else {
    listH = k * 20;
    PlaceChoicePanel(FinalHeight, panelW, listH + 12);
    ChoiceList->SetBounds(ChoiceList->Left, ChoiceList->Top, panelW - 12, listH);
  }
  ChoiceList->ScrollToTop();
  FinalHeight += listH + 8;
}

// Shows or hides just those buttons whose hook is set, which is why a question stores its hooks
// before the box opens. The limits for the scroll bar are those of the layout: more than four
// answers in ChoiceMsgBox, four in ChoiceMsgBox2, six elsewhere.
void TFq_TalkMsgFormPlus::SetOpened(bool Flag) {
  TFq_ShortMsgPanel::SetOpened(Flag);
  if (OnOK) OkButton->Visible = Flag;
  if (OnCancel) CancelButton->Visible = Flag;
  if (OnClose) CloseButton->Visible = Flag;
  if (OnComplete) CompleteButton->Visible = Flag;
  const int32_t k = ChoiceList->Count();
  if (this == ChoiceMsgBox || (this == ChoiceMsgBox2 && ChoiceMode)) {
    ChoicePanel->Visible = Flag;
    ChoiceList->Visible = Flag;
    if (this == ChoiceMsgBox ? k > 4 : k >= 4) ScrollBar->Visible = Flag;
  } else if (ChoiceMode) {
    ChoicePanel->Visible = Flag;
    ChoiceList->Visible = Flag;
    if (k >= 6) ScrollBar->Visible = Flag;
  }
}

// --- Drawing -------------------------------------------------------------------

void TFq_TalkMsgFormPlus::PaintStoryButtons() {
  // Repeated with each paint, so an interface shown again by other code in the world is hidden
  // once more.
  if (links::Ask(BoxLinks().InWorld, false)) ShowWorldInterface(false, false, false);
  const bool shown = Opened && !PhotoRequested;
  if (shown) {
    AutoButton->SetPicture(AutoDialogue ? "Btn_AvgAuto_2" : "Btn_AvgAuto_1", 594, -10, 44,
                           kStoryButtonH, true, 0, 0, 44, kStoryButtonH);
  }
  // The tag tells which buttons suit the present place of the box; opening and photo requests hide
  // or show them all together.
  for (TFq_Button* b : {AutoButton, HideButton, MaxButton, PhotoButton})
    b->Visible = shown && b->Tag == 1;
}

// The speaker and the arrow are drawn after the base panel and so lie on top of its frame and
// text. The speaker waits until the opening animation is done.
void TFq_TalkMsgFormPlus::Paint() {
  if (this == StoryMsgBox) PaintStoryButtons();
  TFq_ShortMsgPanel::Paint();
  if (!Visible) return;
  if (Opened && SpeakerId != 0) {
    if (FullFigure) {
      DrawFullFigure();
    } else {
      DrawPortrait();
    }
  }
  DrawNextArrow();
}

// Players stand at the left of the box and NPCs at the right, but the story and choice boxes use
// one fixed place for both. The x found here is the middle of the portrait and is used again to
// centre the name.
void TFq_TalkMsgFormPlus::DrawPortrait() {
  const TPoint p = AbsolutePos();
  const int64_t fw = SpeakerFrameW, fh = SpeakerFrameH;
  const bool strip = this == StoryMsgBox || this == ChoiceMsgBox || this == ChoiceMsgBox2;
  const bool jrp = links::Ask(BoxLinks().MovieJrp, false);
  int64_t x = 0;
  if (strip) {
    x = p.X + 63;
  } else if (SpeakerLookType != 0) {
    x = p.X + fw / 2 + 30;
  } else {
    x = p.X + int64_t(FinalWidth) - fw / 2 - (PortraitRight || jrp ? 100 : 40);
  }
  const bool npc = SpeakerLookType == 0;
  // An NPC's table marks move its portrait; in a "JRP" cut-scene it sits
  // lower, by MovieDrop.
  const auto headY = [&](int64_t MovieDrop) {
    int64_t y = p.Y + fh + 20;
    // Replaces the portrait's own height by a fixed one: fh + 20 + 86 - fh is 106 px below the top
    // for any height.
    if (npc && SpeakerPlacedByHeight) y += 86 - fh;
    if (npc && SpeakerTall && SpeakerFigureNo == 2068) y -= 50;
    if (npc && jrp) y += MovieDrop;
    return y;
  };
  int64_t y = 0;
  if ((this == StoryMsgBox || this == ChoiceMsgBox2) && npc) {
    // A picture lower than 128 px is raised by half of what it lacks: with 100 px it is placed at
    // 128 - 14 = 114.
    y = fh >= 128 ? p.Y + 128 : p.Y + 128 - (128 - fh) / 2;
    const int64_t shift = TAvgMsgForm::IsShiftedNpc(SpeakerId) ? 40 : 0;
    links::Call(BoxLinks().DrawSpeaker, *this, platform::ClampCoord(x + shift),
                platform::ClampCoord(y));
  } else {
    // In a "JRP" cut-scene an NPC's portrait drops by 20 px and its name by 10, so the height is
    // worked out twice.
    y = headY(20);
    links::Call(BoxLinks().DrawSpeaker, *this, platform::ClampCoord(x), platform::ClampCoord(y));
    y = headY(10);
  }
  // The name centred under the portrait.
  const int64_t len = int64_t(SpeakerName.size());
  const bool light = MsgBox ? MsgBox->MsgSkin == 1 : MsgSkin == 1;
  // A byte of the name is 8 px wide, so starting 4 px a byte left of x centres it: ten bytes begin
  // 40 px to the left and are 80 px wide.
  Tju_Chinese::DrawText(platform::ClampCoord(x - len * 4), platform::ClampCoord(y + 16),
                        light ? 2 : 0, light ? kWhite : 0, 0, platform::ClampCoord(len * 8), 20,
                        SpeakerName);
}

// BlinkSince first times the pause and then the blink itself. When the pause of 6000 ms or more is
// over, a blink begins and a new random pause is drawn, and after 50 ms the blink ends while the
// pause keeps running. The random part keeps several figures from blinking in step.
void TFq_TalkMsgFormPlus::AdvanceFigureBlink() {
  const int64_t since = int64_t(FrameTime) - int64_t(BlinkSince);
  if (since >= BlinkPeriod) {
    BlinkPeriod = 6000 + Random(2000);
    BlinkSince = FrameTime;
    Blinking = true;
  } else if (Blinking && since >= 50) {
    Blinking = false;
  }
}

void TFq_TalkMsgFormPlus::DrawFullFigure() {
  const bool story = this == StoryMsgBox;
  const bool strip = story || this == ChoiceMsgBox || this == ChoiceMsgBox2;
  int64_t dy = 0, dx = 0, dd = 0;
  if (strip) {
    dy = 10;
    dx = 224;
    dd = 5;
    if (this == ChoiceMsgBox2) {
      for (const std::string& c : ChoiceList->Lines)
        if (c.size() >= 43) dd = 246;
    }
  }
  if (this != ChoiceMsgBox3) AdvanceFigureBlink();
  const TPoint p = AbsolutePos();
  const bool player = SpeakerLookType != 0;
  int64_t x = 0, y = 0;
  if (player) {
    // On the right the figure keeps its pose; on the left it is measured
    // standing.
    const int64_t fw = PortraitRight ? SpeakerFrameW : SpeakerFigureW;
    x = story ? p.X + dd + 63 : p.X + fw / 2 + dd + 45;
    y = PortraitRight ? p.Y + 70 + dy : p.Y + dy + 85;
  } else if (strip) {
    x = PortraitRight ? p.X + 63 : p.X + dd + 63;
    y = p.Y + dy + 85;
  } else {
    x = p.X + int64_t(Width) + dx - 73;
    y = p.Y + 70 + dy;
  }
  links::Call(BoxLinks().DrawFullSpeaker, *this, platform::ClampCoord(x), platform::ClampCoord(y));
  // A player on the right gets no name here, except in the story box.
  if (player && SpeakerRight && !story) return;
  const int64_t len = int64_t(SpeakerName.size());
  const bool light = (MsgBox && MsgBox->MsgSkin == 1) ||
                     (StoryMsgBox && StoryMsgBox->MsgSkin == 1) ||
                     (this == PortraitMsgBox && MsgSkin == 1);
  Tju_Chinese::DrawText(platform::ClampCoord(x - len * 4), platform::ClampCoord(y + 36),
                        light ? 2 : 0, light ? kWhite : 0, 0, platform::ClampCoord(len * 8), 20,
                        SpeakerName);
}

// Appears only when a speaker talks and no button or list waits for an answer. The animation clock
// also runs while the box is still opening.
void TFq_TalkMsgFormPlus::DrawNextArrow() {
  if (OkButton->Visible || CancelButton->Visible || CloseButton->Visible || ChoiceList->Visible ||
      SpeakerId == 0 || !PicDB)
    return;
  // Looked up once; a missing picture is remembered.
  if (NextArrow == -1) {
    NextArrow = PicDB->IndexOfName("Icon_Nextone_1");
    if (NextArrow < 0) {
      NextArrow = -2;
    } else {
      NextArrowW = PicDB->PicWidth(NextArrow);
      NextArrowH = PicDB->PicHeight(NextArrow) / 2;
    }
  }
  if (NextArrow < 0) return;
  if (int64_t(FrameTime) - int64_t(NextArrowTime) >= 250) {
    NextArrowFrame ^= 1;
    NextArrowTime = FrameTime;
  }
  if (!Opened) return;
  const TPoint p = AbsolutePos();
  int64_t x = int64_t(p.X) + FinalWidth / 2 - NextArrowW / 2;
  int64_t y = int64_t(p.Y) + FinalHeight - NextArrowH - 25;
  if (this == StoryMsgBox) {
    const TPoint offset = links::Ask(BoxLinks().CutSceneOffset, TPoint{0, 0});
    x += int64_t(offset.X) + 287;
    y += int64_t(offset.Y) + 30;
  }
  PicDB->DrawRect(
      NextArrow, platform::ClampCoord(x), platform::ClampCoord(y),
      Rect(0, NextArrowFrame * NextArrowH, NextArrowW, (NextArrowFrame + 1) * NextArrowH), true, 0);
}

// In the 24-pixel font a byte is 12 px wide. With FinalWidth 700 and a first line of 20 bytes, the
// story text starts (700 - 240) / 2 = 230 px from the left. The choice boxes centre just a single
// line; several lines are set as a block 480 px wide.
int32_t TFq_TalkMsgFormPlus::LineX(size_t I) const {
  const bool choice = this == ChoiceMsgBox || this == ChoiceMsgBox2 || this == ChoiceMsgBox3;
  if ((this != StoryMsgBox && !choice) || Lines.empty()) return TFq_ShortMsgPanel::LineX(I);
  const TPoint p = AbsolutePos();
  // Every line starts where the first one, centred, would.
  const int64_t centred = p.X + (int64_t(FinalWidth) - int64_t(Lines[0].size()) * kBigCharW) / 2;
  if (this == StoryMsgBox) return platform::ClampCoord(centred);
  // Several lines stand 7 px further right while the lower box shows a
  // full figure.
  const int64_t indent = ChoiceMsgBox2 && ChoiceMsgBox2->FullFigure ? 30 : 23;
  int64_t x = Lines.size() == 1 ? centred + 30 : p.X + (int64_t(FinalWidth) - 480) / 2 + indent;
  if (this == ChoiceMsgBox3) x += ChoiceMsgBox3->XOffset;
  return platform::ClampCoord(x);
}

// Story lines are 25 px apart, 21 for the text and 4 between, and are centred as a block. Three
// lines in a height of 169 start at (169 - 63 - 8 + 6) / 2 = 52 and follow at 77 and 102.
int32_t TFq_TalkMsgFormPlus::LineY(size_t I) const {
  const TPoint p = AbsolutePos();
  const int64_t i = int64_t(I);
  if (this == StoryMsgBox) {
    const int64_t n = int64_t(Lines.size());
    if (n == 1) return platform::ClampCoord(p.Y + (int64_t(FinalHeight) - 10) / 2);
    return platform::ClampCoord(p.Y + (int64_t(FinalHeight) - n * 21 - (n - 1) * 4 + 6) / 2 +
                                25 * i);
  }
  if (this == ChoiceMsgBox || this == ChoiceMsgBox2 || this == ChoiceMsgBox3) {
    const int64_t dy = this == ChoiceMsgBox ? -27 : -5;
    return platform::ClampCoord(p.Y + TextMarginT + i * (int64_t(LineHeight) + LineSpacing + 6) +
                                2 + dy);
  }
  return TFq_ShortMsgPanel::LineY(I);
}

// Boxes on the dark story frame write big white text. The portrait box takes its colour from the
// skin of MsgBox, white if there is none, and boxes outside this group keep the base look.
TFq_ShortMsgPanel::TTextLook TFq_TalkMsgFormPlus::PlainLook() const {
  if (this == StoryMsgBox || this == ChoiceMsgBox || this == ChoiceMsgBox2 ||
      this == ChoiceMsgBox3) {
    TTextLook look;
    look.Dx = this == StoryMsgBox ? 47 : 0;
    look.Colour = kWhite;
    look.Style = 1;
    look.Big = true;
    return look;
  }
  if (this == PortraitMsgBox) {
    TTextLook look;
    look.Dx = -3;
    if (!MsgBox || MsgBox->MsgSkin == 1) {
      look.Colour = kWhite;
    } else {
      look.Colour = 0;
      look.Style = 0;
    }
    return look;
  }
  if (this != MsgBox) return TFq_ShortMsgPanel::PlainLook();
  TTextLook look;
  if (MsgSkin == 1) {
    // Beside a head portrait the text moves down a line.
    look.Dx = SpeakerId == 0 ? 0 : (SpeakerLookType != 0 ? 7 : -7);
    look.Dy = SpeakerId == 0 ? 0 : 20;
    look.Colour = kWhite;
  } else {
    look.Dx = -3;
    look.Colour = 0;
    look.Style = 0;
  }
  return look;
}

TFq_ShortMsgPanel::TTextLook TFq_TalkMsgFormPlus::SegmentLook(bool Bold, bool Coloured) const {
  if (this == StoryMsgBox || this == ChoiceMsgBox || this == ChoiceMsgBox2 ||
      this == ChoiceMsgBox3) {
    TTextLook look = PlainLook();
    look.Colour = Coloured ? kMarkBlue : kWhite;
    look.Bold = Bold;
    return look;
  }
  const bool portrait = this == PortraitMsgBox;
  if (!portrait && this != MsgBox) return TFq_ShortMsgPanel::SegmentLook(Bold, Coloured);
  // The portrait box follows the skin of MsgBox, as it does when it chooses its frame.
  const uint8_t skin = portrait && MsgBox ? MsgBox->MsgSkin : MsgSkin;
  TTextLook look;
  look.Bold = Bold;
  look.Colour = Coloured ? kMarkBlue : kWhite;
  if (skin == 1) {
    if (portrait) {
      look.Dx = -3;
      return look;
    }
    look.Dx = -23;
    look.Dy = 20;
  } else {
    look.Dx = -3;
    // On the light frame unmarked text is black and loses bold as well; coloured text keeps its
    // blue and its bold state.
    if (!Coloured) {
      look.Colour = 0;
      look.Style = 0;
      look.Bold = false;
    }
  }
  return look;
}

// --- The box look --------------------------------------------------------------

void TFq_TalkMsgFormPlus::LoadMsgSkin() {
  const std::string name =
      "user\\" + std::to_string(links::Ask(GuiLinks().LocalPlayerId, 0u)) + "MsgSkin.txt";
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(name, bytes)) {
    static constexpr char kOne[] = "1\r\n";
    // One less than the array size leaves out the closing zero byte, so three bytes are written.
    platform::WriteFileAtomic(name, kOne, sizeof kOne - 1);
    MsgSkin = 1;
    return;
  }
  // The first line as a number; anything else reads as the default look
  // rather than stopping the world entry.
  std::string_view first(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  first = first.substr(0, first.find_first_of("\r\n"));
  while (!first.empty() && (first.front() == ' ' || first.front() == '\t'))
    first.remove_prefix(1);
  while (!first.empty() && (first.back() == ' ' || first.back() == '\t'))
    first.remove_suffix(1);
  int64_t value = 0;
  // Eleven characters at most keep the number far inside 64 bits. An empty line or a sign alone
  // fails as well, through the test that no digit follows.
  bool ok = !first.empty() && first.size() <= 11;
  size_t i = (ok && (first[0] == '-' || first[0] == '+')) ? 1 : 0;
  if (i == first.size()) ok = false;
  for (; ok && i < first.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(first[i])))
      ok = false;
    else
      value = value * 10 + (first[i] - '0');
  }
  if (ok && first[0] == '-') value = -value;
  // Only the low byte is kept: 257 reads as 1 and -1 as 255. Anything that is not a number gives
  // look 1.
  MsgSkin = ok ? uint8_t(value & 0xFF) : 1;
}

// The old voice stops even if the new one does not exist. The name is stored in the box so that
// Show and Hide know there is a voice to stop.
void PlayBoxVoice(TFq_TalkMsgFormPlus& Box, int32_t Number) {
  StopVoices();
  const std::string name = std::to_string(Number) + ".ogg";
  if (!VoiceExists(name)) return;
  Box.VoiceName = name;
  PlaySoundByName(name);
}
