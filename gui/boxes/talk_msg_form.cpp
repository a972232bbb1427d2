#include "gui/boxes/talk_msg_form.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "gui/base/gui_links.h"
#include "gui/components/button.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "sound/sound_player.h"

TFq_TalkMsgFormPlus* MsgBox = nullptr;
TFq_TalkMsgFormPlus* SystemMsgBox = nullptr;
TFq_TalkMsgFormPlus* TimedMsgBox = nullptr;

namespace {

constexpr int32_t kButtonW = 67;
constexpr int32_t kCompleteW = 88;
constexpr int32_t kButtonH = 25;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kMarkBlue = 0xFF1C00;

TFq_Button* NewButton(TFq_TalkMsgFormPlus* Box, const std::string& Picture, int32_t X, int32_t Y,
                      int32_t W, bool CloseSound, std::function<void()> Click) {
  auto* b = new TFq_Button(Box);
  b->SetPicture(Picture, X, Y, W, kButtonH, true, 0, 0, W, kButtonH);
  b->Visible = false;
  // A missing picture still leaves the button's rectangle clickable.
  b->PixelHitTest = false;
  b->CloseSound = CloseSound;
  b->OnLeftUp = std::move(Click);
  return b;
}

}  // namespace

TFq_TalkMsgFormPlus::TFq_TalkMsgFormPlus() : TFq_ShortMsgPanel(nullptr) {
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
  if (!VoiceName.empty()) {
    StopVoices();
    VoiceName.clear();
  }
  TFq_ShortMsgPanel::Show();
  if (Handler && !Handler->OnlyMarked) Handler->SetOnlyMarked(HideOthers);
}

void TFq_TalkMsgFormPlus::Hide() {
  TFq_ShortMsgPanel::Hide();
  if (OnHide) {
    const Hook hidden = OnHide;
    hidden();
  }
  ResetButtons();
  if (!VoiceName.empty()) {
    StopVoices();
    VoiceName.clear();
  }
  if (Handler) Handler->SetOnlyMarked(false);
}

void TFq_TalkMsgFormPlus::ShowMessage(const std::string& AText, int32_t ADurationMs, bool AModal,
                                      bool IndentWrapped) {
  // The box look: the confirmation box follows the player's skin.
  if (this == MsgBox) {
    if (MsgSkin == 1) {
      SetPicture("panel22", 250, 25, 170, 68, true, 0, 0, 314, 152);
    } else {
      SetPicture("Form_Talk_3", 250, 25, 170, 68, true, 0, 0, 332, 168);
    }
    SetTextMargins(50, 31, 31, 50);
    CharsPerLine = 40;
    AnimMode = 1;
  }
  TFq_ShortMsgPanel::ShowMessage(AText, ADurationMs, AModal, IndentWrapped);
}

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

void TFq_TalkMsgFormPlus::ShowMessageBox(const std::string& AText, bool AModal, Hook AOnOK,
                                         Hook AOnCancel, bool IndentWrapped) {
  ResetButtons();
  OnOK = std::move(AOnOK);
  OnCancel = std::move(AOnCancel);
  ShowButtonPicture(OkButton, "btn_ok_2", kButtonW);
  ShowButtonPicture(CancelButton, "btn_cancel_s", kButtonW);
  ShowMessage(AText, 0, AModal, IndentWrapped);
}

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
  OnHide = std::move(AOnTimeout);
  ShowButtonPicture(OkButton, "btn_ok_2", kButtonW);
  ShowButtonPicture(CancelButton, "btn_cancel_s", kButtonW);
  ShowMessage(AText, ADurationMs, AModal, IndentWrapped);
}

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
  FillChoices(Choices);
  ShowButtonPicture(CloseButton, "Btn_Close_2", kButtonW);
  ShowMessage(AText, 0, AModal, IndentWrapped);
}

void TFq_TalkMsgFormPlus::AskChoiceOnly(const std::string& AText, const std::string& Choices,
                                        ChooseHook AOnChoose, bool AModal, bool IndentWrapped) {
  ResetButtons();
  ChoiceMode = true;
  OnChoose = std::move(AOnChoose);
  FillChoices(Choices);
  ShowMessage(AText, 0, AModal, IndentWrapped);
}

void TFq_TalkMsgFormPlus::ResetButtons() {
  ChoiceMode = false;
  for (TFq_Button* b : {OkButton, CancelButton, CloseButton, CompleteButton}) {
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
  if (Showing) Showing = false;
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

void TFq_TalkMsgFormPlus::ChoiceClick(int32_t Index) {
  if (Showing) Showing = false;
  if (OnChoose) {
    const ChooseHook call = OnChoose;
    call(Index);
  }
  ResetButtons();
}

void TFq_TalkMsgFormPlus::LeftButtonUp(TShiftState, int32_t, int32_t) {}

void TFq_TalkMsgFormPlus::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // A box without answer buttons closes on a click.
  if (!OnOK && !OnCancel && !OnClose && Showing) Showing = false;
}

void TFq_TalkMsgFormPlus::KeyDown(uint16_t& Key, TShiftState) {
  if (Key == 27 && CloseButton->Visible) CloseClick();
}

// --- Layout --------------------------------------------------------------------

void TFq_TalkMsgFormPlus::MeasureLines() {
  size_t longest = 0;
  for (const std::string& l : Lines)
    longest = std::max(longest, l.size());
  MaxLineLen = platform::ClampCoord(int64_t(longest));
  const int64_t n = int64_t(Lines.size());
  FinalWidth = platform::ClampCoord(int64_t(MaxLineLen) * 8 + TextMarginL + TextMarginR + 10);
  FinalHeight = platform::ClampCoord(n * LineHeight + TextMarginT + TextMarginB + 4);
  if (OnOK || OnCancel) {
    FinalHeight += 40;
    FinalWidth = std::max(FinalWidth, 170);
  }
  const int32_t w2 = FinalWidth / 2;
  const int32_t c2 = CloseButton->Width / 2;
  const bool close = bool(OnClose);
  const bool complete = bool(OnComplete);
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
  if (ChoiceMode) LayoutChoices();
  if (close) {
    if (ChoiceMode) FinalHeight += 32;
    CloseButton->SetPosition((FinalWidth - CloseButton->Width) / 2,
                             FinalHeight - (complete ? 55 : 45));
  }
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

void TFq_TalkMsgFormPlus::LayoutChoices() {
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

void TFq_TalkMsgFormPlus::SetOpened(bool Flag) {
  TFq_ShortMsgPanel::SetOpened(Flag);
  if (OnOK) OkButton->Visible = Flag;
  if (OnCancel) CancelButton->Visible = Flag;
  if (OnClose) CloseButton->Visible = Flag;
  if (OnComplete) CompleteButton->Visible = Flag;
  if (ChoiceMode) {
    ChoicePanel->Visible = Flag;
    ChoiceList->Visible = Flag;
    if (ChoiceList->Count() >= 6) ScrollBar->Visible = Flag;
  }
}

TFq_ShortMsgPanel::TTextLook TFq_TalkMsgFormPlus::PlainLook() const {
  if (this != MsgBox) return {};
  TTextLook look;
  if (MsgSkin == 1) {
    look.Dx = 0;
    look.Colour = kWhite;
  } else {
    look.Dx = -3;
    look.Colour = 0;
    look.Style = 0;
  }
  return look;
}

TFq_ShortMsgPanel::TTextLook TFq_TalkMsgFormPlus::SegmentLook(bool Bold, bool Coloured) const {
  if (this != MsgBox) return TFq_ShortMsgPanel::SegmentLook(Bold, Coloured);
  TTextLook look;
  look.Bold = Bold;
  look.Colour = Coloured ? kMarkBlue : kWhite;
  if (MsgSkin == 1) {
    look.Dx = -23;
    look.Dy = 20;
  } else {
    look.Dx = -3;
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
  MsgSkin = ok ? uint8_t(value & 0xFF) : 1;
}

void PlayBoxVoice(TFq_TalkMsgFormPlus& Box, int32_t Number) {
  StopVoices();
  const std::string name = std::to_string(Number) + ".ogg";
  if (!VoiceExists(name)) return;
  Box.VoiceName = name;
  PlaySoundByName(name);
}
