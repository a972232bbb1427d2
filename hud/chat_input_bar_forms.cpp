// The two chat input bars' controls, places and frame passes; the rules
// they share are in chat_input_bar.cpp.
#include <algorithm>
#include <cmath>

#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_emoticon_panel.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/chat_window.h"
#include "hud/main_buttons.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "world/world_players.h"

// Builds the two chat input bars and runs them frame by frame, one on the game screen and one in
// the detachable window. Form6 being visible decides which bar is in use, while display mode 2 of
// the log marks the chat as moved out. ToggleDetachedChat carries text, name, channel and blinking
// from one bar to the other. The game bar's Paint first applies the layout for the log's mode,
// then handles hovering, emoticons and the button slide; PaintTree draws the notice icon after the
// children. The detached bar works on the game bar's channel tables while that bar exists.
TFq_InputBar* InputBar = nullptr;
THv_InputBar* DetachedInputBar = nullptr;
[[maybe_unused]] const bool kTrackedInputBar = platform::TrackSingleton("InputBar", InputBar);
[[maybe_unused]] const bool kTrackedDetachedInputBar =
    platform::TrackSingleton("DetachedInputBar", DetachedInputBar);

namespace {

constexpr uint32_t kLayoutPeriod = 500;
constexpr const char* kTextBoxHint = "Press Ctrl+V to paste     \nPgUp/PgDown to repeat";

TFq_FixedButton* NewBarButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y,
                              int32_t W, int32_t H, const std::string& Hint = {}) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  if (!Hint.empty()) {
    b->SetHint(Hint);
    b->ShowHint = true;
  }
  return b;
}

void SetPictureName(TFq_GrBasic& Control, const std::string& Name) {
  Control.PictureName = Name;
  // The index is dropped together with the old name, so the control never keeps an index that
  // belonged to the previous picture.
  Control.PictureIndex = -1;
}

bool Windowed() {
  return links::Ask(ChatLinks().Windowed, false);
}

// The chat moves out only into a window that can be shown on the desktop.
bool CanDetach() {
  return Form6 && (Form6->Window() || Form6->DXDraw2);
}

uint8_t LogMode() {
  // Without a log the mode counts as 0, which ApplyChatLayout treats as the full, unfolded bar.
  return TalkMsgForm ? TalkMsgForm->DisplayMode : 0;
}

bool ChatDetached() {
  return Form6 && Form6->Visible;
}

bool Inside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t W, int32_t H) {
  // Left and top edges belong to the area, right and bottom edges do not, so two areas that touch
  // never both claim a pixel.
  return X >= L && X < L + W && Y >= T && Y < T + H;
}

// The first byte of the text box the box shows.
size_t FirstVisibleByte(const TFq_Editor& Box) {
  // With the caret at byte 40 and shown in column 30, the visible part starts at byte 10. The
  // lower bound of 0 keeps the conversion to size_t from turning a negative difference into a huge
  // offset.
  return size_t(std::max(0, Box.CaretPos - Box.CaretColumn));
}

void DrawNotice(const std::string& Picture, uint8_t Frame, int32_t X, int32_t Y) {
  if (!PicDB) return;
  const int32_t pic = PicDB->IndexOfName(Picture);
  if (pic < 0) return;
  // The frames lie below each other in one picture, 21 pixels apart: frame 2 is cut from rows 42
  // to 62.
  PicDB->DrawRect(pic, X, Y, Rect(0, 21 * Frame, 21, 21 * Frame + 21), true, 0);
}

// Makes the controls both bars have; Parent is the bar.
void MakeCommonControls(TFq_GrBasic& Parent, TChatBarRules& Bar, int32_t MenuLeft) {
  // Parent and Bar are the same object seen through two types. The callbacks below keep Bar by
  // reference, so the controls must not call them once the bar is gone.
  Bar.MenuFrame = new TFq_panel(&Parent);
  Bar.MenuFrame->HoverLook = false;
  Bar.MenuFrame->Visible = false;
  // Entries count from 1, matching the number passed to ChannelMenuClick, and stack upwards from
  // the bar: entry 1 has its top at -23, entry 5 at -103. Slot 0 of MenuButtons is not filled
  // here.
  for (int32_t i = 1; i <= 5; ++i) {
    TFq_FixedButton* b = NewBarButton(&Parent, "btn_channel_1_1", MenuLeft, -20 * i - 3, 40, 20);
    b->Visible = false;
    b->OnLeftUp = [&Bar, i] { Bar.ChannelMenuClick(i); };
    Bar.MenuButtons[size_t(i)] = b;
  }
  Bar.RecentPanel = new TFq_panel(&Parent);
  Bar.RecentPanel->SetPosition(24, -32);
  Bar.RecentPanel->SetSize(120, 36);
  Bar.RecentPanel->HoverLook = false;
  Bar.RecentPanel->Visible = false;
  Bar.RecentNames = new TFq_SelectText(Bar.RecentPanel);
  Bar.RecentNames->SetBounds(24, 8, 110, 0);
  Bar.RecentNames->SetColor(0xFFFFFF);
  Bar.RecentNames->OnItemClick = [&Bar](int32_t line) { Bar.RecentNameClick(line); };

  Bar.TextBox = new TEditor(&Parent);
  Bar.TextBox->SetColor(0xFFFFFF);
  Bar.TextBox->TextStyle = 2;
  Bar.TextBox->SetMaxLength(60);
  Bar.TextBox->AllowPaste = true;
  Bar.TextBox->ChatInput = true;
  Bar.TextBox->PixelHitTest = false;
  Bar.TextBox->SetHint(kTextBoxHint);
  Bar.TextBox->ShowHint = true;
  Bar.TextBox->OnEnter = [&Bar] { Bar.SendLine(); };
  Bar.TextBox->OnPageUp = [&Bar] { Bar.HistoryPrevious(); };
  Bar.TextBox->OnPageDown = [&Bar] { Bar.HistoryNext(); };
  Bar.TextBox->OnWheelUp = [&Bar] { Bar.HistoryPrevious(); };
  Bar.TextBox->OnWheelDown = [&Bar] { Bar.HistoryNext(); };
  Bar.TextBox->OnLeftDown = [&Bar] { Bar.TextBoxClick(); };

  Bar.NameBox = new TFq_Editor(&Parent);
  Bar.NameBox->SetColor(0xFFFFFF);
  Bar.NameBox->SetMaxLength(10);
  Bar.NameBox->ReadOnly = true;
  Bar.NameBox->OnEnter = [&Bar] { Bar.ConfirmWhisperName(); };
}

// Entry n (1..6) of the 256-step sine table.
double Sin256(int32_t J) {
  return std::sin(2.0 * M_PI * double(J) / 256.0);
}

}  // namespace

TChatInUse ChatInUse() {
  // The choice is made anew at each call, and either pointer can be null, so callers have to test
  // Bar before using it.
  if (ChatDetached()) return {DetachedInputBar, DetachedTalkMsgForm};
  return {InputBar, TalkMsgForm};
}

void StartChatBlink() {
  if (TChatBarRules* bar = ChatInUse().Bar) bar->StartBlink();
}

void StopChatBlinkIfAllRead() {
  if (InputBar) InputBar->StopBlinkIfAllRead();
}

void ChatPartnerLeft(uint32_t Id) {
  TChatBarRules* bar = ChatInUse().Bar;
  // Only a bar set to channel 3, the whisper channel, has a partner to lose.
  if (!bar || bar->Channel != 3 || !bar->NameBox) return;
  std::string name = WHumManage ? WHumManage->NameById(Id) : std::string();
  // The world list may have dropped the player already; the partner's own
  // id still names it.
  if (name.empty() && Id != 0 && bar->WhisperTarget == Id) name = bar->NameBox->Text;
  // An unknown id gives an empty name. Without the first test it would match an empty name box and
  // report a nameless partner as offline.
  if (name.empty() || bar->NameBox->Text != name) return;
  if (TalkMsgForm) TalkMsgForm->AddMessage(Id, "Whisper: " + name + " offline", 10, 255, 0);
  bar->NameBox->Clear();
  // The id goes together with the shown name, so the bar does not keep addressing whispers to the
  // player who left. The recent list is cleaned with the local copy of the name, as the box is
  // already empty.
  bar->WhisperTarget = 0;
  bar->RemoveRecentWhisperName(name);
}

// --- The game screen's bar ---------------------------------------------------------------

TFq_InputBar::TFq_InputBar() {
  ClassTag = "TFq_InputBar";
  Movable = false;
  SetPicture("main_input_1", 0, int32_t(ScreenHeight) - 21, 491, 26, false, 0, 0, 0, 0);

  // The first child lies on top: the old button is drawn under the new.
  ChannelButton = NewBarButton(this, "btn_channel_2_1", 21, 0, 40, 20, "Switch chat");
  OldChannelButton = NewBarButton(this, "btn_channel", 21, 0, 40, 21, "Switch chat");
  ChannelButton->OnLeftUp = [this] { NextChannel(); };
  ChannelButton->OnRightUp = [this] { ToggleChannelMenu(); };
  // Only the battle buttons (7..12) slide in with a size; the others have
  // no picture and no place, and a size at the bar's origin would take the
  // notice icon's clicks.
  for (int32_t i = 0; i <= 12; ++i) {
    if (i == 6) continue;
    SlotButtons[size_t(i)] = new TFq_FixedButton(this);
    if (i >= 7) SlotButtons[size_t(i)]->SetSize(34, 34);
  }
  static const char* kSlotHints[6] = {"Atk [Alt+A]",  "Skill atk[Alt+S]", "Def [Alt+D]",
                                      "Catch[Alt+C]", "Flee [Alt+R]",     "Help [Alt+E]"};
  for (int32_t i = 0; i < 6; ++i) {
    // The hints belong to slots 7 to 12. These buttons stay hidden here and get their horizontal
    // place from SlideStep.
    SlotButtons[size_t(7 + i)]->SetHint(kSlotHints[i]);
    SlotButtons[size_t(7 + i)]->Visible = false;
  }
  MakeCommonControls(*this, *this, 21);
  NameBox->SetPosition(58, 0);
  NameBox->SetSize(95, 20);
  NameBox->SetText("Local chat");
  NameBox->OnLeftDown = [this] {
    // With no recent names there is nothing to pick, so the click is ignored. A click that closes
    // the list moves the focus to the text box, provided a name is set.
    if (!RecentPanel || RecentNames->Count() == 0) return;
    RecentPanel->Visible = !RecentPanel->Visible;
    if (!RecentPanel->Visible && !NameBox->Text.empty()) Focus(TextBox);
  };
  TextBox->SetPosition(144, 2);
  TextBox->SetSize(276, 20);
  PrevButton = NewBarButton(this, "Btn_MsgUp", 459, 0, 11, 11, "Previous");
  PrevButton->OnLeftUp = [this] { HistoryPrevious(); };
  NextButton = NewBarButton(this, "Btn_MsgDn", 459, 11, 11, 11, "Next");
  NextButton->OnLeftUp = [this] { HistoryNext(); };
  SwitchButton = NewBarButton(this, "Btn_SwitchMsgForm_1", 467, 0, 21, 21);
  SwitchButton->OnLeftUp = [this] { ToggleDetachedChat(); };
  Emoticons = std::make_unique<TChatEmoticonPanel>(*this, TextBox, false);
  Emoticons->EmoticonButton->SetPicture("Btn_expression_1", 415, 0, 21, 21, true, 0, 0, 21, 21);
  ChannelMarks[2] = 1;
}

TFq_InputBar::~TFq_InputBar() {
  // The global is cleared only if it still points to this bar; destroying another instance must
  // not unhook the live one.
  if (InputBar == this) InputBar = nullptr;
}

TTalkMsgForm* TFq_InputBar::PartnerLog() const {
  return TalkMsgForm;
}

TFq_HInputDevice* TFq_InputBar::Device() const {
  return InputDevice;
}

void TFq_InputBar::AfterWhisperTarget() {
  // The text box grows to end at 144 + 340 = 484, across the small buttons that start at 459 in
  // the wide layout. Clearing LayoutDone below makes the next pass run at once instead of waiting
  // out kLayoutPeriod.
  NameBox->SetPosition(58, -2);
  NameBox->SetSize(95, 24);
  TextBox->SetPosition(144, 0);
  TextBox->SetSize(340, 22);
  LayoutDone = false;  // the next layout pass puts them back
}

void TFq_InputBar::PlaceMenuFrame(bool FiveEntries) {
  if (FiveEntries) {
    // The frame stands on the bar's upper edge, so its top is minus its height: -107 for five
    // entries and -87 for four.
    MenuFrame->SetPicture("icon_Channelframe_1", 18, -107, 46, 107, false, 0, 0, 0, 0);
  } else {
    MenuFrame->SetPicture("icon_Channelframe_2", 18, -87, 46, 87, true, 0, 0, 46, 67);
    MenuButtons[5]->Visible = false;
  }
}

void TFq_InputBar::SetExtraButtonShown(bool Shown) {
  if (Shown == ExtraButtonShown) return;
  ExtraButtonShown = Shown;
  if (SlotButtons[5]) SlotButtons[5]->Visible = Shown;
}

void TFq_InputBar::SetSlideOpen(bool Open) {
  // Repeating the current state must not restart a slide that is running or finished. A real
  // change starts from the far end of its own direction, even in the middle of a slide.
  if (Open == SlideOpen) return;
  SlideOpen = Open;
  SlideStepNo = Open ? 1 : 8;
}

void TFq_InputBar::SlideStep(uint8_t S) {
  // Steps 1 to 8 cover a little over a quarter wave. Step 1 gives k = 0 and table place 192, a
  // sine of -1, so the first button stands at 800 - 210 = 590. Step 8 gives k = 69 and place 5, a
  // sine of about 0.12, so it stands at 800 - 25 = 775. Opening therefore moves the row to the
  // right and closing brings it back.
  const int32_t k = int32_t(std::nearbyint(128.0 * (S - 1) / 13.0));
  const double cosine = Sin256((k + 192) % 256);
  for (int32_t i = 0; i < 6; ++i)
    SlotButtons[size_t(7 + i)]->Left = 800 + 34 * i - std::abs(int32_t(210.0 * cosine));
}

void TFq_InputBar::Reset() {
  // The row is unfolded before the shared state is reset, so a bar left in folded mode 2 or 3
  // comes back with its controls visible.
  ApplyChatLayout(0);
  ResetBar();
  SetExtraButtonShown(false);
}

bool TFq_InputBar::IsShortcutKey(uint16_t Key, bool Alt) {
  if (!Alt) return false;
  return Key == 'A' || Key == 'C' || Key == 'D' || Key == 'H' || Key == 'R' || Key == 'S';
}

void TFq_InputBar::ShowRow(bool Shown) {
  for (TFq_GrBasic* c : std::initializer_list<TFq_GrBasic*>{
           Emoticons->EmoticonButton, ChannelButton, OldChannelButton, NameBox, TextBox, PrevButton,
           NextButton, SwitchButton})
    c->Visible = Shown;
  // ShowRow(true) runs on every paint in modes 0 and 1, so it has to respect the menu state;
  // showing the entries outright would open the menu each frame.
  for (int32_t i = 1; i <= 5; ++i)
    MenuButtons[size_t(i)]->Visible = Shown && ChannelMenuOpen();
  if (!Shown) RecentPanel->Visible = false;
}

void TFq_InputBar::ApplyChatLayout(uint8_t Mode) {
  switch (Mode) {
    case 0:
    case 1:
      // Unlike modes 2 and 3 this case has no early exit: it runs with each paint and leaves the
      // throttling to LayoutControls.
      foldedMode_ = 0;
      LayoutControls(MainButtonsCompact());
      ShowRow(true);
      break;
    case 2:
      // Folding happens once per change of mode. Without windowed mode the request is ignored and
      // the present layout stays.
      if (!Windowed() || foldedMode_ == 2) return;
      foldedMode_ = 2;
      SetPicture("", 0, int32_t(ScreenHeight) - 25, 0, 0, false, 0, 0, 0, 0);
      ShowRow(false);
      // ShowRow has just hidden the switch button too, but it is the way back to the full bar, so
      // it is shown again.
      SwitchButton->Visible = true;
      SetPictureName(*SwitchButton, "Btn_SwitchMsgForm_2");
      SwitchButton->SetPosition(0, 0);
      // The controls have been moved, so unfolding must lay them out at once, even within 500 ms
      // of the last pass.
      LayoutDone = false;
      break;
    case 3:
      if (foldedMode_ == 3) return;
      foldedMode_ = 3;
      SetPicture("Btn_SwitchMsgForm_1", 0, int32_t(ScreenHeight) - 25, 21, 21, false, 0, 0, 0, 0);
      ShowRow(false);
      SwitchButton->Visible = true;
      SetPictureName(*SwitchButton, "Btn_SwitchMsgForm_1");
      SwitchButton->SetPosition(21, 0);
      LayoutDone = false;
      break;
    default:
      break;
  }
}

void TFq_InputBar::LayoutControls(bool Compact) {
  const uint32_t now = GetTickCount();
  // A pass is skipped only when one was done for the same Compact value less than 500 ms ago. The
  // unsigned difference survives the wrap of the tick count: from 4294967196 to 100 it gives 200.
  // Repeating the pass also lets the bar follow a changed ScreenHeight.
  if (LayoutDone && Compact == compact_ && uint32_t(now - LayoutTime) < kLayoutPeriod) return;
  LayoutTime = now;
  LayoutDone = true;
  compact_ = Compact;
  const int32_t top = int32_t(ScreenHeight) - 25;
  if (Compact) {
    SetPicture("main_input_s", 0, top, 454, 23, false, 0, 0, 0, 0);
    TextBox->SetPosition(144, 0);
    TextBox->SetSize(254, 20);
  } else {
    SetPicture("main_input_1", 0, top, 491, 26, false, 0, 0, 0, 0);
    TextBox->SetPosition(146, 0);
    TextBox->SetSize(271, 20);
  }
  NameBox->SetPosition(58, 0);
  NameBox->SetSize(95, 20);
  // The short bar moves its right-hand buttons 38 pixels left, for example the switch button from
  // 470 to 432. The emoticon panel places below differ by 40 instead, so they are written out and
  // not derived from shift.
  const int32_t shift = Compact ? 38 : 0;
  PrevButton->SetPosition(459 - shift, 0);
  NextButton->SetPosition(459 - shift, 11);
  Emoticons->EmoticonButton->SetPosition(438 - shift, 0);
  SetPictureName(*SwitchButton, "Btn_SwitchMsgForm_1");
  SwitchButton->SetPosition(470 - shift, 0);
  EmoticonPanelPlace place;
  place.IconLeft = Compact ? 385 : 425;
  place.BackLeft = Compact ? 382 : 422;
  place.PanelLeft = Compact ? 375 : 415;
  place.CloseLeft = Compact ? 608 : 648;
  Emoticons->Place(place);
}

void TFq_InputBar::ToggleDetachedChat() {
  links::Call(ChatLinks().HidePlayerPopup);
  // DisplayMode of TalkMsgForm is the state being toggled, so nothing can happen without that log.
  // The next test blocks only the way out; coming back stays possible even if the window can no
  // longer be shown.
  if (!Windowed() || !TalkMsgForm) return;
  // The chat moves out only into a window the desktop can show.
  if (TalkMsgForm->DisplayMode != 2 && !CanDetach()) return;
  THv_InputBar* twin = DetachedInputBar;
  if (TalkMsgForm->DisplayMode == 2) {
    for (TTalkMsgForm* log :
         {static_cast<TTalkMsgForm*>(TalkMsgForm), static_cast<TTalkMsgForm*>(WorldMsgForm)}) {
      if (!log) continue;
      // Both logs get the mode that TalkMsgForm had before the chat moved out; a mode of its own
      // that WorldMsgForm may have had is not kept.
      log->DisplayMode = SavedLogMode;
      log->ApplyDisplayMode();
    }
    ApplyChatLayout(SavedLogMode);
    if (twin) {
      twin->Emoticons->CloseEmoticonPanel();
      // Blinking is handed over rather than copied, so the two bars do not blink at the same time.
      // The typed text, name and channel follow, and what the game bar held before is overwritten.
      Blinking = twin->Blinking;
      twin->Blinking = false;
      TextBox->SetText(twin->TextBox->Text);
      NameBox->SetText(twin->NameBox->Text);
      Channel = twin->Channel;
      twin->Hide();
    }
    if (DetachedTalkMsgForm) DetachedTalkMsgForm->Hide();
    if (Form6) Form6->Hide();
    return;
  }
  // The mode must be saved before the loop sets it to 2, otherwise the way back would lead to mode
  // 2 again.
  SavedLogMode = TalkMsgForm->DisplayMode;
  for (TTalkMsgForm* log :
       {static_cast<TTalkMsgForm*>(TalkMsgForm), static_cast<TTalkMsgForm*>(WorldMsgForm)}) {
    if (!log) continue;
    log->DisplayMode = 2;
    log->ApplyDisplayMode();
  }
  Emoticons->CloseEmoticonPanel();
  ApplyChatLayout(2);
  if (twin) {
    twin->Blinking = Blinking;
    twin->NameBox->SetText(NameBox->Text);
    twin->Channel = Channel;
  }
  Blinking = false;
  if (DetachedTalkMsgForm) DetachedTalkMsgForm->Show();
  if (twin) twin->Show();
  if (Form6) Form6->Show();
  if (twin) twin->TextBox->SetText(TextBox->Text);
}

void TFq_InputBar::MenuHoverRule() {
  if (!InputDevice || !ChannelMenuOpen()) return;
  const int32_t x = InputDevice->MouseX, y = InputDevice->MouseY;
  // The two areas meet at Top, so the pointer can travel from the button into the menu without
  // crossing a gap that would close it.
  if (Inside(x, y, Left + 28, Top, 40, 21) || Inside(x, y, Left + 28, Top - 127, 40, 127)) return;
  ToggleChannelMenu();
}

void TFq_InputBar::RecentHoverRule() {
  if (RecentNames->Count() == 0) {
    RecentPanel->Visible = false;
    return;
  }
  if (!InputDevice) return;
  const int32_t x = InputDevice->MouseX, y = InputDevice->MouseY;
  // The panel keeps itself open while the pointer is on it, but counts only while visible;
  // otherwise passing over its hidden place would open it.
  const bool overPanel =
      RecentPanel->Visible && Inside(x, y, Left + RecentPanel->Left, Top + RecentPanel->Top,
                                     RecentPanel->Width, RecentPanel->Height);
  RecentPanel->Visible = Inside(x, y, Left + 70, Top + 1, 86, 22) || overPanel;
}

void TFq_InputBar::Paint() {
  TFq_FixedForm::Paint();
  const uint8_t mode = LogMode();
  // The layout comes before the early returns below, so the bar also folds or unfolds while the
  // chat is in the other window.
  ApplyChatLayout(mode);
  if (!ChatDetached() && mode == 2 && Windowed() && CanDetach()) {
    // The detachable window was closed some other way: chat lives there.
    if (DetachedTalkMsgForm) DetachedTalkMsgForm->Show();
    if (DetachedInputBar) DetachedInputBar->Show();
    if (Form6) Form6->Show();
    return;
  }
  // The detached bar does its own work in this state. The slide further down also waits here, as
  // it advances only in paints that get that far.
  if (ChatDetached()) {
    if (Emoticons->PanelShown()) Emoticons->CloseEmoticonPanel();
    return;
  }
  if (const uint8_t marked = MarkedChannel()) ShowChannelPicture(marked);
  MenuHoverRule();
  RecentHoverRule();
  Emoticons->Animate(GetTickCount());
  Emoticons->DrawTextEmoticons(TextBox->Text, FirstVisibleByte(*TextBox), Left + 149,
                               int32_t(ScreenHeight) - 23);
  Emoticons->ChooseTarget();
  if (SlideStepNo != 0) {
    // The place is set before the step changes, so SlideStep sees 1 to 8 and never 0. Opening ends
    // when 9 is turned into 0, closing when 1 counts down to 0; a full slide takes eight paints.
    SlideStep(SlideStepNo);
    SlideStepNo = SlideOpen ? uint8_t(SlideStepNo + 1) : uint8_t(SlideStepNo - 1);
    if (SlideStepNo > 8) SlideStepNo = 0;
  }
}

void TFq_InputBar::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  if (Emoticons->PanelShown()) Emoticons->EmoticonHover(Device.MouseX, Device.MouseY);
  // The notice is drawn after the children and so lies over them. Its frame stands still while the
  // bar is hidden or the chat is detached.
  if (Visible && LogMode() != 2) {
    StepNoticeFrame();
    DrawNotice(NoticePicture, NoticeFrame, Left, Top);
  }
}

void TFq_InputBar::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonUp(Shift, X, Y);
  if (Inside(X, Y, 70, 576, 86, 22)) SelectChannel(3);
  if (Inside(X, Y, Left, Top, 22, 22)) links::Call(ChatLinks().ShowMessageLog);
}

// --- The detachable window's bar ---------------------------------------------------------

THv_InputBar::THv_InputBar() {
  ClassTag = "THv_InputBar";
  SetPosition(0, 517);
  SetSize(444, 55);
  SetBorders(66, 38, 90, 36);

  ChannelButton = NewBarButton(this, "btn_channel_2_1", 46, 4, 40, 20, "Switch chat");
  ChannelButton->OnLeftUp = [this] { ChannelButtonClick(); };
  ChannelButton->OnRightUp = [this] { ToggleChannelMenu(); };
  MakeCommonControls(*this, *this, 46);
  // This bar's menu sits two pixels lower than the common placement, with entry 1 at -21 instead
  // of -23.
  for (int32_t i = 1; i <= 5; ++i)
    MenuButtons[size_t(i)]->SetPosition(46, -20 * i - 1);
  NameBox->SetPicture("panel43", 82, 3, 86, 22, false, 0, 0, 0, 0);
  NameBox->SetBorders(5, 5, 5, 5);
  TextBox->SetPosition(17, 12);
  TextBox->SetSize(424, 71);
  Emoticons = std::make_unique<TChatEmoticonPanel>(*this, TextBox, true);
  Emoticons->EmoticonButton->SetPicture("Btn_expression_1", 169, 3, 21, 21, true, 0, 0, 21, 21);
  PrevButton = NewBarButton(this, "Btn_MsgUp", 190, 3, 11, 11, "Previous");
  PrevButton->OnLeftUp = [this] { HistoryPrevious(); };
  NextButton = NewBarButton(this, "Btn_MsgDn", 190, 15, 11, 11, "Next");
  NextButton->OnLeftUp = [this] { HistoryNext(); };
  ArchiveButton = NewBarButton(this, "btn_SaveChat", 201, 3, 21, 21, "Chat archive:off");
  ArchiveButton->OnLeftUp = [this] { ToggleChatArchive(); };
  // Made last, so drawn behind the rest.
  ChannelPanel = new TFq_panel(this);
  ChannelPanel->SetPicture("Panel_Channel_1", 0, 0, 444, 28, false, 0, 0, 0, 0);
  ChannelPanel->SetBorders(66, 0, 90, 0);
  ChannelPanel->HoverLook = false;
  InputPanel = new TFq_panel(this);
  InputPanel->SetPicture("main_input_3", 0, 28, 444, 55, false, 0, 0, 0, 0);
  InputPanel->SetBorders(66, 0, 55, 0);
  InputPanel->HoverLook = false;
  ownMarks_[2] = 1;
  Visible = false;
}

THv_InputBar::~THv_InputBar() {
  if (DetachedInputBar == this) DetachedInputBar = nullptr;
}

std::array<uint8_t, 8>& THv_InputBar::Marks() {
  // Sharing the game bar's table keeps the channel marks the same in both bars. The reference
  // switches to the own table when InputBar goes away, so fetch it anew rather than keep it.
  return InputBar ? InputBar->ChannelMarks : ownMarks_;
}

std::array<uint8_t, 8>& THv_InputBar::MenuTable() {
  return InputBar ? InputBar->MenuChannel : ownMenu_;
}

TTalkMsgForm* THv_InputBar::PartnerLog() const {
  return DetachedTalkMsgForm;
}

TFq_HInputDevice* THv_InputBar::Device() const {
  return InputDevice2;
}

void THv_InputBar::PlaceMenuFrame(bool FiveEntries) {
  if (FiveEntries) {
    MenuFrame->SetPicture("icon_Channelframe_1", 43, -105, 46, 105, false, 0, 0, 0, 0);
  } else {
    MenuFrame->SetPicture("icon_Channelframe_2", 43, -85, 46, 87, true, 0, 0, 46, 67);
    MenuButtons[5]->Visible = false;
  }
}

void THv_InputBar::SetWhisperTarget(uint32_t Id) {
  // The base class has to be named here and in the forwarding methods below; an unqualified call
  // would call the method itself without end.
  TChatBarRules::SetWhisperTarget(Id);
}

void THv_InputBar::EmoticonMouseDown(int32_t X, int32_t Y) {
  TChatBarRules::EmoticonMouseDown(X, Y);
}

void THv_InputBar::EmoticonMouseUp(int32_t X, int32_t Y) {
  TChatBarRules::EmoticonMouseUp(X, Y);
}

bool THv_InputBar::ChannelMenuOpen() const {
  return TChatBarRules::ChannelMenuOpen();
}

bool THv_InputBar::TextBoxHasFocus() const {
  return TChatBarRules::TextBoxHasFocus();
}

void THv_InputBar::ChannelButtonClick() {
  // A second click closes the menu by hiding the frame and all five entries and leaves the channel
  // as it is.
  if (ChannelMenuOpen()) {
    MenuFrame->Visible = false;
    for (int32_t i = 1; i <= 5; ++i)
      MenuButtons[size_t(i)]->Visible = false;
    return;
  }
  ToggleChannelMenu();
}

void THv_InputBar::ToggleChatArchive() {
  if (!LocalPlayer) return;
  // The setting lives in the player, not in the bar; the hint is only a copy of it, which Show
  // refreshes each time.
  LocalPlayer->ChatArchive = LocalPlayer->ChatArchive ? 0 : 1;
  if (LocalPlayer->ChatArchive) {
    ArchiveButton->SetHint("Chat archive:on");
    if (TalkMsgForm) {
      TalkMsgForm->AddMessage(0, "Chat archive:on", 0, 255, 0);
      TalkMsgForm->AddMessage(0, "File path: " + ExeDir + "user\\chat\\", 0, 255, 0);
    }
  } else {
    ArchiveButton->SetHint("Chat archive:off");
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, "Chat archive:off", 0, 255, 0);
  }
}

void THv_InputBar::Show() {
  ArchiveButton->SetHint(LocalPlayer && LocalPlayer->ChatArchive ? "Chat archive:on"
                                                                 : "Chat archive:off");
  TFq_Form::Show();
}

void THv_InputBar::LayoutControls() {
  if (!DetachedInputBar) return;
  const int32_t width = DetachedTalkMsgForm ? DetachedTalkMsgForm->Width : Width;
  const int32_t screenW = Form6 && Form6->DXDraw2 ? Form6->DXDraw2->Width() : width;
  // Without a drawing surface the height is taken as Top + 83, so the line that sets Top below
  // leaves it unchanged. The 83 pixels are the two panels together, 28 + 55; a height of 600 gives
  // a Top of 517.
  const int32_t screenH = Form6 && Form6->DXDraw2 ? Form6->DXDraw2->Height() : Top + 83;
  SetSize(width, Height);
  Top = screenH - 83;
  EmoticonPanelPlace place;
  place.IconLeft = screenW - 243;
  place.BackLeft = screenW - 246;
  place.PanelLeft = screenW - 256;
  place.CloseLeft = screenW - 21;
  Emoticons->Place(place);
  TextBox->SetPosition(17, 32);
  // 17 pixels stay free on the left and 20 on the right, so a width of 444 leaves 407 for the
  // text. The bound keeps a very narrow window from giving a negative width.
  TextBox->SetSize(std::max(0, width - 37), 36);
  // The caret goes to the end of the text before the relayout, whatever place it had.
  TextBox->CaretPos = TextBox->TextLength;
  TextBox->Relayout();
  ChannelPanel->SetSize(width, ChannelPanel->Height);
  InputPanel->SetSize(width, InputPanel->Height);
}

void THv_InputBar::Paint() {
  TFq_Form::Paint();
  if (const uint8_t marked = MarkedChannel()) ShowChannelPicture(marked);
  if (InputDevice2 && ChannelMenuOpen()) {
    const int32_t x = InputDevice2->MouseX, y = InputDevice2->MouseY;
    if (!Inside(x, y, Left + 46, Top, 40, 20) && !Inside(x, y, Left + 46, Top - 127, 40, 127))
      ToggleChannelMenu();
  }
  if (RecentNames->Count() == 0) RecentPanel->Visible = false;
  const int32_t screenH = Form6 && Form6->DXDraw2 ? Form6->DXDraw2->Height() : Top + 83;
  Emoticons->DrawTextEmoticons(TextBox->Text, FirstVisibleByte(*TextBox), 20, screenH - 45);
  Emoticons->ChooseTarget();
  // Once the text box has the focus a name has been chosen or is not wanted, so the list of recent
  // names closes.
  if (TextBoxHasFocus()) RecentPanel->Visible = false;
  Emoticons->Animate(GetTickCount());
}

void THv_InputBar::PaintTree(TFq_HInputDevice& Device) {
  // While the window is hidden nothing of this bar is drawn and its notice frame does not advance.
  if (!ChatDetached()) return;
  TFq_Form::PaintTree(Device);
  if (Emoticons->PanelShown()) Emoticons->EmoticonHover(Device.MouseX, Device.MouseY);
  if (Visible) {
    StepNoticeFrame();
    DrawNotice("Anim_GotMailS_1", NoticeFrame, Left + 25, Top + 3);
  }
}

void THv_InputBar::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonUp(Shift, X, Y);
  const int32_t screenH = Form6 && Form6->DXDraw2 ? Form6->DXDraw2->Height() : Top + 83;
  // This strip covers the height of the name box, which starts 3 pixels below the bar's top:
  // screenH - 83 + 3. The square tested next is the one where PaintTree draws the notice, so the
  // two must move together.
  if (Inside(X, Y, 86, screenH - 80, 82, 22)) SelectChannel(3);
  if (Inside(X, Y, Left + 25, Top + 3, 21, 21)) links::Call(ChatLinks().ShowMessageLog);
}
