// The quiz-zone overlay and its 57/10 replies.
#include "minigames/quiz/water_melon_game.h"

#include <cmath>
#include <string>

#include "actors/human.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/frame_msg_box.h"
#include "gui/lists/select_text.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/window_registry.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "minigames/frame/pic.h"
#include "minigames/quiz/quiz_common.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

// Runs the quiz zone as an overlay on the map, driven by the server's messages. Questions and
// results appear in the shared QuizMsgBox, while the overlay itself paints the lives, the top
// picture and the ranking. Painting also moves the countdown on, hands its seconds to the box and
// asks to leave when the player is off the zone's map. Open and Close swap the usual bars for the
// overlay and back, and both reset the state.
TWaterMelonGame* WaterMelonGame = nullptr;

namespace {

constexpr double kZoneDaySeconds = 86'400.0;

std::string ZoneSpaces(int32_t N) {
  // The check must come before the cast: a negative count turned into size_t would ask for an
  // enormous string.
  return N > 0 ? std::string(size_t(N), ' ') : std::string();
}

void ClearQuizBoxChoices() {
  if (QuizMsgBox && QuizMsgBox->ChoiceList) QuizMsgBox->ChoiceList->Clear();
}

}  // namespace

bool QuizZoneShown() {
  return WaterMelonGame && WaterMelonGame->Visible;
}

TWaterMelonGame::TWaterMelonGame() {
  ClassTag = "TWaterMelonGame";
  Movable = false;
  ClampToScreen = false;
  SetPosition(0, 0);
  SetSize(800, 600);
  LifeFigureId = -1;
  TopPicture = SportPicture("WaterMelonGame_Top");
  Figure = std::make_unique<THuman>(-2);
  Visible = false;
}

TWaterMelonGame::~TWaterMelonGame() {
  if (WaterMelonGame == this) WaterMelonGame = nullptr;
}

// The player walks the map under the overlay: it takes no press.
bool TWaterMelonGame::HitTest(int32_t, int32_t) {
  return false;
}

// Also empties the choices in QuizMsgBox, which lives outside this overlay and would otherwise
// keep those of the last question.
void TWaterMelonGame::Reset() {
  QuestionText.clear();
  for (std::string& a : AnswerTexts)
    a.clear();
  CountdownStart = 0;
  TickCounter = 2;
  Lives = 3;
  ClearQuizBoxChoices();
  for (std::string& n : RankNames)
    n.clear();
  RankCount = 0;
  LeaveSent = 0;
  LeaveAsked = false;
}

void TWaterMelonGame::SetupFigure() {
  THuman& f = *Figure;
  f.CopyLocalPlayerLook();
  f.FrameSet = 2;
  f.FrameIndex = 0;
  f.TargetId = -2;
  f.LookReady = 1;
  // While the player is transformed, the figure takes the body kind saved from before.
  if (LocalPlayer && LocalPlayer->TransformNpcId != 0 && LocalPlayer->SavedBodyType != 0)
    f.BodyType = LocalPlayer->SavedBodyType;
  const uint8_t kind = LocalPlayer ? LocalPlayer->BodyType : f.BodyType;
  LifeFigureId = QuizLifeFigureId(kind, f.LookVariant);
}

// The figure and the cleared state are ready before Show, so the first paint has nothing left over
// from an earlier run.
void TWaterMelonGame::Open() {
  SetupFigure();
  Reset();
  Show();
  if (AllFormManager) AllFormManager->CloseAllFeatureWindows();
  if (HotKeyForm) HotKeyForm->Hide();
  if (FuncBtnForm) FuncBtnForm->Hide();
  if (MainStatus) MainStatus->Hide();
  if (InputBar) InputBar->Show();
  if (TalkMsgForm) TalkMsgForm->Show();
}

void TWaterMelonGame::Close() {
  Reset();
  Hide();
  // The box is a window of its own, so hiding the overlay would leave the question standing.
  if (QuizMsgBox) QuizMsgBox->Hide();
  if (MainStatus) MainStatus->Show();
  if (HotKeyForm) HotKeyForm->Show();
  if (FuncBtnForm) FuncBtnForm->Show();
}

void TWaterMelonGame::RequestLeave() {
  if (FConnect) FConnect->Send(57, 10, 2);
}

// Sets the four answers in two columns by padding with spaces, counted in bytes. With "Yes" and
// "No", the first part has 12 bytes and is filled up to 35, the whole line has 41, and the lead is
// (56 - 41) / 2 = 7 spaces. The second line takes the same lead, so the columns line up while
// neither left part is longer than 35.
std::array<std::string, 2> TWaterMelonGame::ChoiceLines(const std::array<std::string, 5>& A) {
  const auto line = [](const std::string& First, const std::string& Second,
                       const std::string& FirstNo, const std::string& SecondNo) {
    std::string part = "     (" + FirstNo + ") " + First;
    part += ZoneSpaces(35 - int32_t(part.size())) + "(" + SecondNo + ") " + Second;
    return part;
  };
  const std::string one = line(A[1], A[2], "1", "2");
  const std::string lead = ZoneSpaces((56 - int32_t(one.size())) / 2);
  return {lead + one, lead + line(A[3], A[4], "3", "4")};
}

std::string TWaterMelonGame::CentredQuestion(const std::string& Question) {
  // A question of 20 bytes gets 18 spaces on both sides; one of 56 or more gets none.
  const std::string pad = ZoneSpaces((56 - int32_t(Question.size())) / 2);
  return pad + Question + pad;
}

// --- 57/10 --------------------------------------------------------------------------------

void TWaterMelonGame::RevQuizZoneMessage(std::string_view P) {
  net::Reader in(P);
  switch (in.u8()) {
    case 1:
      QuizChatLine(0, kQuizZoneMoveHint);
      return Open();
    case 2:
      return Close();
    case 3:
      return RevQuestion(P);
    case 4:
      return RevResult(P);
    case 5:
      return RevWinners(P);
    case 6:
      QuizChatLine(0, kQuizEliminated);
      return;
    case 7:
      return RevRanking(P);
    case 8: {
      const uint8_t which = in.u8();
      if (which == 1) QuizTimed(kQuizZoneSchedule, 3000);
      if (which == 2) QuizTimed(kQuizZoneBranch, 3000);
      return;
    }
    default:
      return;
  }
}

void TWaterMelonGame::RevQuestion(std::string_view P) {
  net::Reader in(P, 3);
  ClearQuizBoxChoices();
  std::string text;
  // When the question itself is cut short, the box has already lost its choices, but the old text
  // and countdown stay.
  if (!QuizReadText(in, text)) return;
  QuestionText = text;
  // An answer whose bytes run out is left empty, and so are those after it.
  bool more = true;
  for (size_t n = 1; n <= 4; ++n) {
    AnswerTexts[n].clear();
    more = more && QuizReadText(in, text);
    if (more) AnswerTexts[n] = text;
  }
  const std::array<std::string, 2> lines = ChoiceLines(AnswerTexts);
  if (QuizMsgBox) {
    QuizMsgBox->SetHideOthers(false);
    QuizMsgBox->AskChoice(
        CentredQuestion(QuestionText), lines[0] + "\r" + lines[1],
        [](int32_t) {
          // A choice in the box is the player's own note: the server judges by
          // where the player stands.
        },
        [] {}, false, false);
    if (TFq_SelectText* list = QuizMsgBox->ChoiceList)
      for (std::string& data : list->LineData)
        data = "0";
  }
  CountdownStart = Now();
}

void TWaterMelonGame::RevResult(std::string_view P) {
  net::Reader in(P, 3);
  const uint8_t n = in.u8();
  const int32_t lives = in.u8();
  // Compared before Lives is overwritten below. Going from 3 to 2 gives the sound and pose of a
  // loss, an equal count the plain sound, and a higher one the sound of a gained life.
  const bool fewer = lives < Lives;
  PlaySoundByName(fewer            ? "Sound\\Wav1609.wav"
                  : lives == Lives ? "Sound\\Wav1610.wav"
                                   : "Sound\\Wav0150.wav");
  if (LocalPlayer) {
    LocalPlayer->FrameSet = fewer ? 27 : 58;
    LocalPlayer->Action = fewer ? 26 : 54;
    // Making the present position the destination leaves no walk to finish during the pose.
    LocalPlayer->DestX = LocalPlayer->PosX;
    LocalPlayer->DestY = LocalPlayer->PosY;
    LocalPlayer->ActionFlag = 1;
  }
  Lives = lives;
  ClearQuizBoxChoices();
  // An answer number beyond the four shows the text without an answer.
  const std::string answer = n >= 1 && n <= 4 ? AnswerTexts[n] : std::string();
  if (QuizMsgBox)
    QuizMsgBox->ShowMessage("Correct answer (" + std::to_string(n) + ")" + answer, 3000, false,
                            false);
}

// Writes to the chat only and leaves the ranking on screen alone. Names past kRanks are not read.
void TWaterMelonGame::RevWinners(std::string_view P) {
  net::Reader in(P, 3);
  const uint32_t me = LocalPlayer ? LocalPlayer->Id : 0;
  QuizChatLine(me, kQuizZoneWinnersHead);
  const int32_t count = in.u8();
  for (int32_t n = 1; n <= count && n <= kRanks; ++n) {
    std::string name;
    if (!QuizReadText(in, name)) return;
    QuizChatLine(me, QuizRankLine(n, name));
  }
}

void TWaterMelonGame::RevRanking(std::string_view P) {
  net::Reader in(P, 3);
  for (std::string& n : RankNames)
    n.clear();
  const int32_t count = in.u8();
  // Keeps the full count even when fewer names are stored; QuizDrawRanking puts its own limit of
  // 15 on the rows.
  RankCount = count;
  for (int32_t i = 1; i <= count && i <= kRanks; ++i) {
    in.need(4);
    RankNames[size_t(i)] = QuizNameOfId(in.u32());
  }
}

// --- Drawing ------------------------------------------------------------------------------

void TWaterMelonGame::Paint() {
  if (!Visible) return;
  if (LocalPlayer && LocalPlayer->MapNo != kZoneMap) {
    // Asked at once, then at most once a second until the server closes
    // the overlay.
    if (!LeaveAsked || TicksSince(LeaveSent) >= kLeaveRepeatMs) {
      LeaveAsked = true;
      LeaveSent = GetTickCount();
      RequestLeave();
    }
    // Off the map nothing is drawn, and the countdown stands unread until the player is back or
    // the overlay closes.
    return;
  }
  TFq_FixedForm::Paint();
  DrawFigure();
  DrawCountdown();
  // Drawn before the ranking, so the names lie on top of the picture.
  if (PicDB && TopPicture >= 0) PicDB->Draw(TopPicture, 0, 40, true, 0);
  QuizDrawRanking(RankNames.data(), RankCount, 30, 80, 25);
}

void TWaterMelonGame::DrawFigure() {
  QuizDrawLifeFigure(*Figure, LifeFigureId, 730, 488);
  Tju_Chinese::DrawText(747, 504, 0, 0xFFFFFF, 0, 144, 16, "x");
  // The lives are a number beside one figure, not a row of figures as in the scheduled quiz.
  DrawNumberByName(773, 500, Lives, "Num_White5_1", 0, false, true);
}

void TWaterMelonGame::DrawCountdown() {
  if (CountdownStart == 0) return;
  const int32_t s = int32_t(std::ceil(6.0 - (Now() - CountdownStart) * kZoneDaySeconds - 1e-9));
  // s is already worked out, so the last tick and the box below still get the final value. From
  // the next paint on, the early return leaves that value in the box.
  if (s <= 0) CountdownStart = 0;
  if (s == TickCounter) {
    PlaySoundByName("sound\\wav0145.wav");
    // The counter goes 2, 1, 0 and then over 3 back to 2, which readies it for the next question;
    // RevQuestion does not set it.
    if (TickCounter == 0) TickCounter = 3;
    --TickCounter;
  }
  if (QuizMsgBox) QuizMsgBox->Countdown = s;
}

void RegisterWindowClasses_quizZone(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWaterMelonGame",
                      registration::WindowClass<TWaterMelonGame>("minigames", {&WaterMelonGame}));
}
