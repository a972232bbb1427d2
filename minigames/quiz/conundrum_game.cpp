// The scheduled quiz window: its life, the answer click, the leave request
// and the server's 57/8 replies.
#include "minigames/quiz/conundrum_game.h"

#include <cmath>
#include <string>

#include "actors/human.h"
#include "graphics/mouse_info.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "minigames/frame/pic.h"
#include "minigames/quiz/quiz_common.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "world/world_players.h"

// Keeps the state of the scheduled quiz between the server's messages and the player's single
// click per question. The server drives it: it opens and closes the window, sends questions,
// judges answers and sends rankings, and each handler only sets fields that the drawing code reads
// on the next paint. A question lives in two places: the current texts, and the kept copies it
// moves to once answered or judged, which are cleared when the result has been shown. Leaving is
// only a request, apart from a battle, which closes the window locally.
TConundrumGame* ConundrumGame = nullptr;

namespace {

constexpr double kQuizDaySeconds = 86'400.0;

double QuizSecondsSince(double Start) {
  return (Now() - Start) * kQuizDaySeconds;
}

}  // namespace

bool QuizWindowShown() {
  return ConundrumGame && ConundrumGame->Visible;
}

TConundrumGame::TConundrumGame() {
  ClassTag = "TConundrumGame";
  Movable = false;
  DockingAllowed = false;
  SetPosition(0, 0);
  SetSize(800, 600);
  const int32_t exitPic = SportPicture("MiniGame_Exit_Btn");
  // Without the exit picture the button gets size 0 by 0, and PicDB is not asked about a negative
  // index.
  const int32_t w = exitPic >= 0 ? PicDB->PicWidth(exitPic) : 0;
  const int32_t h = exitPic >= 0 ? PicDB->PicHeight(exitPic) : 0;
  ExitButton = NewActionButton(this, "MiniGame_Exit_Btn", 800 - w, 665 - h, w, h / 3,
                               [this] { RequestLeave(); });
  ExitButton->SetPicture("MiniGame_Exit_Btn", 800 - w, 665 - h, w, h / 3, true, 0, 0, w, h / 3);
  LookUpBackground();
  SecondMark = SportPicture("Icon_SecondBar_1");
  IconO = SportPicture("Icon_O_1");
  IconX = SportPicture("Icon_X_1");
  IconMiss = SportPicture("Icon_Miss");
  CorrectMark = SportPicture("Icon_Currect_1");
  WrongMark = SportPicture("Icon_Miss_1");
  TimerBar = SportPicture("Icon_TimerBar");
  GotIt = SportPicture("Icon_GotIt_1");
  Lost = SportPicture("Icon_Lost_1");
  SelectFrame = SportPicture("Form_Conundrum_select");
  OwnFigure = std::make_unique<THuman>(-2);
  PortraitFigure = std::make_unique<THuman>(-2);
  LifeFigure = std::make_unique<THuman>(-2);
  // Reset touches PortraitFigure, so it comes after the figures are made. The window then stays
  // hidden until Open.
  Reset();
  Visible = false;
}

TConundrumGame::~TConundrumGame() {
  // The global is cleared only if it still points here, so destroying an older window does not
  // lose a newer one.
  if (ConundrumGame == this) ConundrumGame = nullptr;
}

void TConundrumGame::PaintTree(TFq_HInputDevice& Device) {
  if (Visible) TFq_panel::PaintTree(Device);
}

bool TConundrumGame::HitTest(int32_t, int32_t) {
  return false;
}

// Tries the loaded pictures, then the packs, then the skin folder, and looks the index up again
// after each load. If all fail, Background stays negative and Paint skips it. Show calls this too,
// which gives a picture missing at construction another chance.
void TConundrumGame::LookUpBackground() {
  if (!PicDB) return;
  Background = PicDB->IndexOfJpg("Form_Conundrum_1");
  if (Background < 0) {
    PicDB->LoadFromPacks("Form_Conundrum_1", PackKindJpg, 0, false);
    Background = PicDB->IndexOfJpg("Form_Conundrum_1");
  }
  if (Background < 0) {
    PicDB->LoadJpgFile(ExeDir + "Menu\\Skins\\White\\", "Form_Conundrum_1");
    Background = PicDB->IndexOfJpg("Form_Conundrum_1");
  }
}

void TConundrumGame::Show() {
  TFq_Form::Show();
  LookUpBackground();
}

void TConundrumGame::Hide() {
  TFq_Form::Hide();
}

// Puts the state back for a new run without changing visibility; the constructor, Open and Close
// all use it. RankingPhase is cleared nowhere else, so once set it lasts until the window opens or
// closes again.
void TConundrumGame::Reset() {
  CountdownStart = ResultStart = PortraitDelay = BlinkStart = 0;
  PortraitStart = DotsStart = Now();
  DotsPhase = 0;
  TickCounter = 2;
  RankCount = 0;
  Lives = kStartLives;
  Eliminated = SoundPending = ShowingResult = RankingPhase = NotRanked = RankingReceived =
      LifeGained = 0;
  CanAnswer = Chosen = Hovered = Correct = ResultKind = 0;
  QuestionNo = 0;
  QuestionText.clear();
  PrevQuestion.clear();
  for (std::string& a : AnswerTexts)
    a.clear();
  for (std::string& a : PrevAnswers)
    a.clear();
  for (std::string& n : RankNames)
    n.clear();
  LeaveSent = 0;
  // With this cleared, the next paint off the quiz map asks to leave at once instead of waiting
  // out the repeat time.
  LeaveAsked = false;
  if (PortraitFigure) PortraitFigure->FrameIndex = 0;
}

// Runs at each Open, so the figures follow the player's present look. LifeFigureId has to come
// last, since it is worked out from the body kind and look just copied.
void TConundrumGame::SetupFigures() {
  for (THuman* f : {OwnFigure.get(), PortraitFigure.get(), LifeFigure.get()}) {
    f->CopyLocalPlayerLook();
    f->TargetId = -2;
    f->PosX = f->PosY = 1;
    f->LookReady = 1;
    f->FrameIndex = 0;
  }
  OwnFigure->ScreenX = 678;
  OwnFigure->ScreenY = 420;
  OwnFigure->FrameSet = 11;
  PortraitFigure->ScreenX = 676;
  PortraitFigure->ScreenY = 250;
  PortraitFigure->FrameSet = 2;
  LifeFigure->FrameSet = 2;
  LifeFigureId = QuizLifeFigureId(LifeFigure->BodyType, LifeFigure->LookVariant);
}

void TConundrumGame::Open() {
  SetupFigures();
  Reset();
  Show();
  if (AllFormManager) AllFormManager->CloseAllFeatureWindows();
  if (HotKeyForm) HotKeyForm->Hide();
  if (MainBtnForm) MainBtnForm->Hide();
  if (FuncBtnForm) FuncBtnForm->Hide();
  if (InputBar) InputBar->Show();
  if (TalkMsgForm) TalkMsgForm->Show();
  Eliminated = 0;
}

// Shows the bars again whatever their state was before Open. It sends nothing to the server.
void TConundrumGame::Close() {
  Reset();
  Hide();
  if (HotKeyForm) HotKeyForm->Show();
  if (MainBtnForm) MainBtnForm->Show();
  if (FuncBtnForm) FuncBtnForm->Show();
  if (InputBar) InputBar->Show();
  if (TalkMsgForm) TalkMsgForm->Show();
}

// Only asks; the window stays until the server answers with minor 4.
void TConundrumGame::RequestLeave() {
  if (FConnect) FConnect->Send(57, 8, 2);
}

// The rows must match those in DrawAnswers: their tops lie at 184, 252, 320 and 388, each 24 high.
// A Y of 260 with X in range gives row 2, while 215 falls between rows and gives 0.
uint8_t TConundrumGame::HitTestAnswer(int32_t X, int32_t Y) {
  for (uint8_t n = 1; n <= 4; ++n) {
    const int32_t left = 250, top = 116 + 68 * n;
    if (X >= left && X < left + 288 && Y >= top && Y < top + 24) return n;
  }
  return 0;
}

void TConundrumGame::CheckBattleAndHover() {
  if (LocalPlayer && LocalPlayer->InBattle()) {
    Close();
    return;
  }
  if (MouseInfo) Hovered = HitTestAnswer(MouseInfo->x, MouseInfo->y);
}

void TConundrumGame::MouseUpAt(int32_t X, int32_t Y) {
  if (!Visible || CanAnswer != 1 || Correct != 0 || Chosen != 0) return;
  const uint8_t n = HitTestAnswer(X, Y);
  if (n == 0) return;
  // Chosen must be set before the Send, because the builder for argument 3 reads it from this
  // window. Together with CanAnswer it also shuts out a second click.
  Chosen = n;
  CanAnswer = 0;
  if (FConnect) FConnect->Send(57, 8, 3);
  PlaySoundByName("Sound\\Wav0152.wav");
  // In the ranking phase the text stays in QuestionText, where ClearKept does not reach it after a
  // result.
  if (RankingPhase == 0) KeepCurrentQuestion();
}

// Run again without new text, this would overwrite the kept copy with empty strings; RevResult and
// minor 9 therefore look at PrevQuestion first.
void TConundrumGame::KeepCurrentQuestion() {
  PrevQuestion = QuestionText;
  QuestionText.clear();
  for (int n = 1; n <= 4; ++n) {
    PrevAnswers[size_t(n)] = AnswerTexts[size_t(n)];
    AnswerTexts[size_t(n)].clear();
  }
}

void TConundrumGame::ClearKept() {
  PrevQuestion.clear();
  for (std::string& a : PrevAnswers)
    a.clear();
}

void TConundrumGame::LeaveWhenOffMap() {
  if (!Visible || !LocalPlayer || LocalPlayer->MapNo == kQuizMap) return;
  // Asked once at once, then again only while the server keeps the window
  // open: a request every frame would flood the send queue.
  if (LeaveAsked && TicksSince(LeaveSent) < kLeaveRepeatMs) return;
  LeaveAsked = true;
  LeaveSent = GetTickCount();
  RequestLeave();
}

int32_t TConundrumGame::SecondsLeft() const {
  if (CountdownStart == 0) return 0;
  // Rounds up, so 0.5 s after the start it still gives 6, and from 6 s to just under 7 s it gives
  // 0. Taking off 1e-9 keeps a remainder a hair above a whole number from counting as the next
  // second.
  return int32_t(std::ceil(6.0 - QuizSecondsSince(CountdownStart) - 1e-9));
}

uint8_t TConundrumGame::PortraitFrame() const {
  return PortraitFigure ? PortraitFigure->FrameIndex : 0;
}

// --- 57/8 ---------------------------------------------------------------------------------

void TConundrumGame::RevQuizMessage(std::string_view P) {
  net::Reader in(P);
  switch (in.u8()) {
    case 1:
      return RevQuestion(P);
    case 2:
      return RevRanking(P);
    case 3:
      return Open();
    case 4:
      return Close();
    case 5:
      return RevResult(P);
    case 6:
      QuizChatLine(0, kQuizEliminated);
      return;
    case 7: {
      std::string text;
      // A text cut short leaves both the question and the countdown as they were.
      if (!QuizReadText(in, text)) return;
      QuestionText = text;
      CountdownStart = Now();
      return;
    }
    case 8: {
      const uint8_t which = in.u8();
      if (which == 1) QuizTimed(kQuizSchedule, 3000);
      if (which == 2) QuizTimed(kQuizBranch, 3000);
      return;
    }
    case 9:
      RankingPhase = 1;
      if (PrevQuestion.empty()) KeepCurrentQuestion();
      return;
    case 10:
      return RevWinners(P);
    case 11:
      // Gives the click back after a refused answer; the countdown runs on and is not restarted.
      Chosen = 0;
      CanAnswer = 1;
      QuizTimed(kQuizReselect, 2200);
      return;
    default:
      return;
  }
}

void TConundrumGame::RevQuestion(std::string_view P) {
  net::Reader in(P, 3);
  in.need(2);
  QuestionNo = in.u16();
  std::string text;
  if (!QuizReadText(in, text)) return;
  QuestionText = text;
  // The kept copies go as the new texts come in, or an empty new answer would show the old one in
  // its row.
  PrevQuestion.clear();
  for (size_t n = 1; n <= 4; ++n) {
    if (!QuizReadText(in, text)) return;
    AnswerTexts[n] = text;
    PrevAnswers[n].clear();
  }
  // Reached only when the question and all four answers were read, so a body cut short does not
  // open the question for a click.
  CanAnswer = 1;
  ResultKind = LifeGained = Chosen = Correct = 0;
  CountdownStart = Now();
  TickCounter = 2;
  // A new question ends a result still on screen. The portrait needs its frame 0 back here, since
  // DrawPortrait does not move on from 3 or 4.
  ShowingResult = 0;
  ResultStart = 0;
  if (PortraitFigure) PortraitFigure->FrameIndex = 0;
}

void TConundrumGame::RevRanking(std::string_view P) {
  net::Reader in(P, 3);
  for (std::string& n : RankNames)
    n.clear();
  // The player counts as unranked until the own name turns up. Names past the fifteenth are still
  // read and compared: with 20 entries, a player in place 18 is ranked but has no row.
  NotRanked = 1;
  const int32_t count = in.u8();
  RankCount = count;
  const std::string own = LocalPlayer ? LocalPlayer->Name : std::string();
  for (int32_t i = 1; i <= count; ++i) {
    in.need(4);
    const std::string name = QuizNameOfId(in.u32());
    if (i <= kRanks) RankNames[size_t(i)] = name;
    if (RankingPhase) {
      RankingReceived = 1;
      if (!own.empty() && name == own) NotRanked = 0;
    }
  }
}

void TConundrumGame::RevResult(std::string_view P) {
  net::Reader in(P, 3);
  SoundPending = 1;
  ShowingResult = 1;
  ResultStart = 0;
  const uint8_t correct = in.u8();
  // A correct answer beyond the four rows marks no row.
  Correct = correct <= 4 ? correct : 0;
  // The old count has to be saved before the next byte replaces it; going from 5 to 6 lives sets
  // LifeGained.
  const uint8_t old = Lives;
  Lives = in.u8();
  ResultKind = in.u8();
  // If the player never clicked, the question is still in the current texts. Moving it here lets
  // ClearKept remove it when the result ends.
  if (RankingPhase == 0 && PrevQuestion.empty()) KeepCurrentQuestion();
  LifeGained = Lives > old ? 1 : 0;
}

void TConundrumGame::RevWinners(std::string_view P) {
  net::Reader in(P, 3);
  for (std::string& n : RankNames)
    n.clear();
  const uint32_t me = LocalPlayer ? LocalPlayer->Id : 0;
  QuizChatLine(me, kQuizWinnersHead);
  const int32_t count = in.u8();
  for (int32_t n = 1; n <= count; ++n) {
    std::string name;
    if (!QuizReadText(in, name)) return;
    // Every winner gets a chat line, but only the first fifteen fit the list. A name cut short
    // ends the loop and keeps the lines already written.
    if (n <= kRanks) RankNames[size_t(n)] = name;
    QuizChatLine(me, QuizRankLine(n, name));
  }
}

void RegisterWindowClasses_quiz(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TConundrumGame",
                      registration::WindowClass<TConundrumGame>("minigames", {&ConundrumGame}));
  RegisterWindowClasses_quizZone(Factories);
}
