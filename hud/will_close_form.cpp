/*
 * Keeps the disconnect notice in step with the public fields its callers fill, and carries out its
 * buttons. ApplyState copies text, picture and visibility to the child controls before each draw
 * and on Show. Going back or exiting hides the window first, and hiding clears the text and
 * picture for the next notice. When automatic reconnection applies, a draw itself goes back to the
 * server list by the same path as a click.
 */
#include "hud/will_close_form.h"

#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "hud/quit_links.h"
#include "hud/system_form.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_battle_state.h"
#include "player/player_remote_play.h"

TQo_WillCloseForm1* WillCloseForm1 = nullptr;

namespace {

constexpr int32_t kLeft = 300, kTop = 80, kWidth = 200, kHeight = 150;

// The buttons carry no captions: their pictures hold the words.
TFq_Button* NewNoticeButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X,
                            TFq_GrBasic::Hook Action) {
  auto* button = new TFq_Button(Parent);
  button->SetPicture(Picture, X, 110, 67, 25, true, 0, 0, 67, 25);
  button->OnLeftUp = std::move(Action);
  return button;
}

}  // namespace

TQo_WillCloseForm1::TQo_WillCloseForm1() {
  ClassTag = "TQo_WillCloseForm1";
  // Set here directly because PictureName and shownPicture_ both start empty, so the ApplyState
  // call below sees no change and leaves the panel alone.
  TFq_Form::SetPicture("panel15", kLeft, kTop, kWidth, kHeight, true, 0, 0, 50, 50);
  SetBorders(15, 15, 15, 15);
  TextEditor = new TFq_Editor(this);
  TextEditor->SetPicture("editorBG", 10, 25, 180, 22, true, 0, 0, 50, 20);
  TextEditor->SetColor(0xFFFFFF);
  BackBtn = NewNoticeButton(this, "Btn_PrePage_2", 102, [this] { BackToServerList(); });
  UpdateBtn = NewNoticeButton(this, "btn_Update", 102, [this] { RunUpdater(); });
  ExitBtn = NewNoticeButton(this, "btn_exit_3", 32, [this] { ExitGame(); });
  OverBtn = NewNoticeButton(this, "Btn_Over", 60, [this] { ExitGame(); });
  ApplyState();
  Visible = false;
}

void TQo_WillCloseForm1::ApplyState() {
  // The panel's place is set only when its picture changes, so a notice the
  // player dragged stays where it was put.
  if (PictureName != shownPicture_) {
    if (PictureName.empty()) {
      TFq_Form::SetPicture("panel15", kLeft, kTop, kWidth, kHeight, true, 0, 0, 50, 50);
      SetBorders(15, 15, 15, 15);
    } else {
      TFq_Form::SetPicture(PictureName, PictureX, PictureY, PictureWidth, PictureHeight, true, 0, 0,
                           PictureWidth, PictureHeight);
      SetBorders(0, 0, 0, 0);
    }
    shownPicture_ = PictureName;
  }
  TextEditor->Visible = TextBox.Visible;
  if (TextEditor->Text != Text) TextEditor->SetText(Text);
  BackBtn->Visible = BackButton.Visible;
  UpdateBtn->Visible = UpdateButton.Visible;
  ExitBtn->Visible = ExitButton.Visible;
  OverBtn->Visible = ExitButton2.Visible;
}

// Needs the player's reconnect setting and, besides it, either auto play running or a reconnection
// already under way.
bool TQo_WillCloseForm1::AutoReturnApplies() const {
  const bool autoBattle = LocalPlayer && LocalPlayerRemotePlay()->AutoPlayRunning != 0;
  return SystemForm && SystemForm->AutoReconnect != 0 &&
         (autoBattle || links::Ask(QuitLinks().AutoReconnecting, false));
}

void TQo_WillCloseForm1::Show() {
  ApplyState();
  TFq_Form::Show();
}

void TQo_WillCloseForm1::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  ApplyState();
  TFq_Form::PaintTree(Device);
  // Visible is tested again because drawing may have hidden the notice. BackToServerList hides it,
  // so the return runs once per showing.
  if (Visible && AutoReturnApplies()) BackToServerList();
}

// Stores the request; the panel itself changes at the next ApplyState, which reaches the base
// class's SetPicture by its qualified name.
void TQo_WillCloseForm1::SetPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width,
                                    int32_t Height) {
  PictureName = Name;
  PictureX = X;
  PictureY = Y;
  PictureWidth = Width;
  PictureHeight = Height;
}

void TQo_WillCloseForm1::Hide() {
  TFq_Form::Hide();
  Text.clear();
  net::Connection().DisconnectReason.clear();
  // The empty name makes ApplyState restore the standard panel and its place. The button switches
  // keep their last values, so the next caller sets those it needs.
  SetPicture("", 0, 0, 0, 0);
  TextBox.Visible = true;
  ApplyState();
}

void TQo_WillCloseForm1::BackToServerList() {
  TQuitLinks& hooks = QuitLinks();
  Hide();
  // Tested here too, so a click on the button arms the reconnection just as the automatic return
  // does. A RemoteSlot of 0 means there is no auto play to resume.
  if (AutoReturnApplies()) {
    links::Call(hooks.SetAutoReconnecting);
    const TPlayerRemotePlay* remote = LocalPlayerRemotePlay();
    if (remote && remote->RemoteSlot != 0) links::Call(hooks.ResumeAutoPlay, remote->RemoteSlot);
  }
  links::Call(hooks.ReturnToServerSelect);
  if (SystemForm) SystemForm->ResetReconnect();
}

void TQo_WillCloseForm1::ExitGame() {
  Hide();
  Sleep(100);
  links::Call(QuitLinks().CloseMainWindow);
}

void TQo_WillCloseForm1::RunUpdater() {
  TQuitLinks& hooks = QuitLinks();
  links::Call(hooks.RestartProgram);
  // The mode has to be set before the close call below, which depends on it to skip the question.
  links::Call(hooks.SetCloseMode, uint8_t(2));
  links::Call(hooks.CloseMainWindow);
}
