// The card game (type 16): payment, dealing, picks and flips, the pair
// judgement and its timing, the drawing of the table, leaving and the
// consolation prize.
#include "minigames/poke/poke_game.h"

#include <memory>
#include <string>
#include <string_view>

#include "actors/box_speaker.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/prize_texts.h"
#include "minigames/poke/poke_form.h"
#include "minigames/sport_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/rect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "text/offer_flags.h"

// Runs a game of two tries, each a pair of picks, whose card values come from the server. Payment
// leads to Prepare and a deal; a click in PokeForm then starts a flip and sends the request, and
// RevCardStage stores the value that comes back. Update moves the deal, the flip and the pause
// after a pair, in that order, and Draw paints whatever state they leave. The game and its window
// share Stage, the card values and the flip flags, while Busy holds back clicks. A face shows only
// where the card's button is hidden and its value is known, so hiding buttons is how cards are
// revealed.
uint8_t DealtCount = 8;

namespace {

constexpr uint8_t kPokeType = 16;
constexpr const char* kPokeNoRoom = "Clear at least 2 inv cells to get rewards!";

void PokeTimed(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, Ms, false, false);
}

// A missing flag set or byte reads as not set, which leaves Price at the full 10.
bool PokeFlag(int Number) {
  const uint8_t* f = SpecActionSet ? SpecActionSet->FlagAtByte(Number) : nullptr;
  return f && *f != 0;
}

bool PokeExplainShown() {
  return GameStartForm && GameStartForm->Visible;
}

// A modal confirmation whose OK runs on the game that still exists then.
void PokeConfirm(TFq_TalkMsgFormPlus* Box, const std::string& Text, void (TPoke::*OnOK)()) {
  if (!Box) return;
  Box->SetHideOthers(false);
  Box->ShowMessageBox(
      Text, true,
      [OnOK] {
        if (TPoke* g = RunningPoke()) (g->*OnOK)();
      },
      [] {}, false);
}

TFq_FixedButton* PokeCardButton(int32_t I) {
  return PokeForm ? PokeForm->CardButtons[size_t(I)] : nullptr;
}

}  // namespace

TPoke* RunningPoke() {
  return SportManage ? SportManage->Game<TPoke>(kPokeType) : nullptr;
}

TPoke::TPoke() {
  if (PokeForm) PokeForm->ShowCards(false);
  Background = SportJpg("PokeGameBG", false);
  CardBack = SportPicture("PokeCardBack");
  IntroPicture = SportPictureOrFile("Poke_Text_Tc");
  // Value v has its picture at index v - 1: value 1 is "PokeCard_1" at index 0.
  for (size_t v = 0; v < CardPictures.size(); ++v)
    CardPictures[v] = SportPicture("PokeCard_" + std::to_string(v + 1));
  HitPicture = SportPicture("Icon_Currect_1");
  MissPicture = SportPicture("Icon_Miss_1");
  NowPointPicture = SportPicture("Icon_DigHole_NowPoint");
  // Below either price, so PayPoints refuses for as long as this value stands.
  Points = -1;
  DealtCount = 8;
  if (FConnect) FConnect->Send(34, 1, 0);
}

TPoke::~TPoke() {
  if (PokeForm) PokeForm->Hide();
}

int32_t TPoke::Price() {
  return PokeFlag(12) ? 5 : 10;
}

int32_t TPoke::Tokens() {
  return LocalPlayer ? LocalPlayer->CountItems(kTokenA) + LocalPlayer->CountItems(kTokenB) : 0;
}

bool TPoke::HasTwoFreeCells() {
  return LocalPlayer && LocalPlayer->FreeInventorySlots() >= 2;
}

std::string TPoke::PointsQuestion(int32_t P) {
  return "Points:" + std::to_string(P) + "\r" + "Price per game is " + std::to_string(Price()) +
         " Points! Continue?";
}

// The token price told here is always the full one.
std::string TPoke::TokenQuestion(int32_t T) {
  return "Tokens:" + std::to_string(T) + "pcs " + "\r" + "Price per game is " + "10" +
         "Points\nContinue?";
}

// Empties the table and drops the window back to stage 0. It also clears Playing and Busy, so
// callers that start a game set these flags afterwards.
void TPoke::Prepare() {
  FrameCount = 0;
  Playing = false;
  Busy = false;
  if (PokeForm) {
    PokeForm->ClearValues();
    PokeForm->Stage = 0;
  }
  DealtCount = 0;
}

void TPoke::PageStart() {
  Started = 1;
  if (PokeForm) PokeForm->Show();
}

void TPoke::MouseDown(uint8_t Button, uint8_t, int32_t, int32_t) {
  // Clicks on the table only open the payment, so they are ignored while the start page shows,
  // during a game or a deal, and for other buttons than 0.
  if (PokeExplainShown() || Playing || Dealing || Button != 0) return;
  IntroDone = true;
  AskPayment();
}

void TPoke::AskPayment() {
  if (FConnect) FConnect->Send(34, 1, 0);
  if (!AskMsgBox) return;
  // The choice appears only with enough tokens for a game; otherwise the question goes straight to
  // points. The check for free cells then follows in PayChoice.
  if (Tokens() >= Price()) {
    AskMsgBox->SetHideOthers(false);
    if (LocalPlayer) SetBoxSpeaker(*AskMsgBox, LocalPlayer, 1, true);
    AskMsgBox->AskChoice(
        "How do you want to play?", "Points\nToken",
        [](int32_t Choice) {
          if (TPoke* g = RunningPoke()) g->PayChoice(Choice);
        },
        [] {}, true, false);
    return;
  }
  if (!HasTwoFreeCells()) return PokeTimed(kPokeNoRoom, 1300);
  PokeConfirm(AskMsgBox, PointsQuestion(Points), &TPoke::PayPoints);
}

void TPoke::PayChoice(int32_t Choice) {
  if (!HasTwoFreeCells()) return PokeTimed(kPokeNoRoom, 1300);
  // The choice came from AskMsgBox, so the question that follows uses the other box. A choice
  // other than 0 or 1 does nothing.
  if (Choice == 0) PokeConfirm(MsgBox, PointsQuestion(Points), &TPoke::PayPoints);
  if (Choice == 1) PokeConfirm(MsgBox, TokenQuestion(Tokens()), &TPoke::PayTokens);
}

// Only sends the request; the table stays as it is until RevCardStage gets code 5 and calls
// BeginGame.
void TPoke::PayPoints() {
  if (Points < Price()) return PokeTimed("Insufficient points!", 1300);
  PayKind = 1;
  if (FConnect) FConnect->Send(71, kPokeType, 0);
}

// Tokens and free cells are checked again, since the inventory may have changed while the question
// was open. Unlike payment by points, the deal starts here at once, without waiting for an answer.
void TPoke::PayTokens() {
  if (Tokens() < Price()) return PokeTimed("Not enough token", 1300);
  if (!HasTwoFreeCells()) return PokeTimed(kPokeNoRoom, 1300);
  Prepare();
  PayKind = 2;
  Playing = Dealing = Busy = true;
  PlayMusic("sound\\BGM0019.wav", false);
  if (FConnect) FConnect->Send(71, kPokeType, 0);
}

void TPoke::BeginGame() {
  Prepare();
  Playing = Dealing = Busy = true;
  PlayMusic("sound\\BGM0019.wav", false);
  PokeTimed("Remain 2 times", 1300);
}

// Lays one card every fifth frame. After Prepare the cards come at frames 5, 10 and so on to 40,
// and at 45 the buttons appear and clicks are accepted.
void TPoke::DealStep() {
  if (PokeForm) {
    // Repeated on each frame of the deal, so no button can be pressed and no earlier value can
    // show a face.
    PokeForm->ShowCards(false);
    PokeForm->ClearValues();
  }
  if (FrameCount % 5 != 0) return;
  if (DealtCount < kCards) {
    ++DealtCount;
    PlaySoundByName("Sound\\wav0154.wav");
    return;
  }
  if (PokeForm) PokeForm->ShowCards(true);
  Dealing = false;
  Busy = false;
}

// FlipWidth is what DrawCard cuts off each side of the chosen card. It runs 75, 150, 75, 0 over
// four frames; at 150 the card is edge-on and FlipTurned changes the direction.
void TPoke::FlipStep() {
  if (!PokeForm) return;
  if (!PokeForm->FlipTurned) {
    FlipWidth = uint8_t(FlipWidth + 75 > 150 ? 150 : FlipWidth + 75);
    if (FlipWidth == 150) {
      PokeForm->FlipTurned = true;
      PlaySoundByName("Sound\\wav0154.wav");
    }
    return;
  }
  FlipWidth = uint8_t(FlipWidth < 75 ? 0 : FlipWidth - 75);
  // Both flags must fall together, because CardClick refuses a pick while either is set.
  if (FlipWidth == 0) PokeForm->Flipping = PokeForm->FlipTurned = false;
}

// Stage 2 compares the values of picks 1 and 2, stage 4 those of picks 3 and 4: 7 and 7 make a
// hit, 7 and 9 a miss.
void TPoke::Judge(uint8_t Stage) {
  const size_t a = Stage == 4 ? 2 : 0;
  // The pair is cleared after judging, so a repeated message finds 0 here and leaves the verdict
  // as it was.
  if (StageValues[a] != 0) Correct = StageValues[a] == StageValues[a + 1];
  StageValues[a] = StageValues[a + 1] = 0;
  SoundPending = true;
}

// Holds the table after a pair so that the result can be seen. RevealPending is set by
// RevCardStage and cleared here, which ends the mark that the window paints.
void TPoke::PairTiming() {
  if (!RevealPending || !PokeForm) return;
  const uint32_t passed = TicksSince(StageTime);
  const uint8_t stage = PokeForm->Stage;
  if (stage == 2 && passed >= 1000) {
    if (Correct) {
      PokeForm->ShowCards(false);
    } else {
      // A miss: showing the buttons covers the faces again, and the same table is open for the
      // second try.
      PokeForm->ShowCards(true);
      RevealPending = false;
      Busy = false;
    }
  }
  // A hit: the table is dealt again for the second try.
  if (stage == 2 && RevealPending && passed >= 2000) {
    RevealPending = false;
    DealtCount = 0;
    Dealing = Busy = true;
    return;
  }
  // The second pair ends the game, hit or miss. Stage goes back to 0 and the server is told.
  if (stage == 4 && passed >= 2000) {
    RevealPending = false;
    Playing = false;
    PokeForm->Stage = 0;
    if (FConnect) FConnect->Send(57, 9, 4);
  }
}

void TPoke::Update() {
  // Counted before DealStep, so the frame 0 that Prepare sets does not lay a card at once.
  FrameCount = FrameCount >= 10000 ? 0 : FrameCount + 1;
  if (Dealing) DealStep();
  if (PokeForm && PokeForm->Flipping) FlipStep();
  PairTiming();
}

void TPoke::RevCardStage(std::string_view Body) {
  net::Reader in(Body);
  in.minor();
  switch (in.u8()) {
    case 3: {
      in.need(3);
      const uint8_t card = in.u8();
      const uint8_t value = in.u8();
      const uint8_t stage = in.u8();
      // Card and stage become array indexes below and the value picks a picture, so a message out
      // of range is dropped before it changes anything.
      if (card < 1 || card > kCards || value > 13 || stage < 1 || stage > 4) {
        platform::DeveloperLogLine("57/9: card " + std::to_string(card) + ", value " +
                                   std::to_string(value) + ", stage " + std::to_string(stage) +
                                   " out of range; dropped");
        return;
      }
      if (!PokeForm) return;
      PokeForm->CardValue[card] = value;
      PokeForm->Stage = stage;
      // Must come before Judge, which reads this value as the second of its pair.
      StageValues[size_t(stage - 1)] = value;
      if (stage == 2 || stage == 4) {
        RevealPending = true;
        StageTime = GetTickCount();
        Judge(stage);
        if (stage == 4) PokeForm->ShowCards(false);
      }
      // After the first pick of a pair the next may follow at once. After stage 2 Busy stays set
      // until PairTiming reopens the table or the new deal ends.
      if (stage != 2) Busy = false;
      if (stage == 2) PokeTimed("Remain 1 time", 1300);
      return;
    }
    case 4: {
      in.need(kCards);
      // All eight values are read and checked before one is stored, so a bad message leaves the
      // table unchanged.
      std::array<uint8_t, kCards> values{};
      for (uint8_t& v : values)
        v = in.u8();
      for (const uint8_t v : values) {
        if (v <= 13) continue;
        platform::DeveloperLogLine("57/9: card value " + std::to_string(v) + "; dropped");
        return;
      }
      if (!PokeForm) return;
      // With the second pair done, hiding the buttons lays all the cards open.
      if (PokeForm->Stage == 4) PokeForm->ShowCards(false);
      for (size_t i = 0; i < values.size(); ++i)
        PokeForm->CardValue[i + 1] = values[i];
      return;
    }
    case 5:
      return BeginGame();
    default:
      return;
  }
}

void TPoke::RevPlayResult(uint8_t Code) {
  if (Code != 2) return;
  Playing = false;
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage("Insufficient points!", 1300, false, false);
}

void TPoke::RevPrize(uint8_t Code, uint32_t ItemId) {
  // The prize is announced only if QuitWithConsolation was used; otherwise the message is ignored.
  if (Code != 4 || !ConsolationWanted) return;
  // Without an item table, or with an id above 16 bits, the text goes out with an empty name.
  const std::string name =
      ItemTable && ItemId <= 0xFFFF ? ItemTable->GetName(uint16_t(ItemId)) : std::string();
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(kConsolationPrefix + name + " ]", 3500, false, false);
  PlaySoundByName("sound\\wav0152.wav");
  Quit(0);
}

void TPoke::QuitWithConsolation() {
  ConsolationWanted = true;
  Quit(0);
}

// The result reported is 0 whatever the argument, and the steps run in full on each call, also on
// the second one that RevPrize makes.
void TPoke::Quit(uint8_t) {
  Prepare();
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (PokeForm) PokeForm->Hide();
  if (FConnect) FConnect->Send(57, 9, 2);
}

// The card back's picture holds the buttons' three looks: the table shows
// the first.
void TPoke::DrawCard(int32_t I, int32_t Pic) {
  if (Pic < 0 || !PicDB) return;
  const int32_t x = CardX(I);
  const int32_t y = CardY(I);
  // The chosen card is squeezed from both sides: with FlipWidth 75 the 160 pixels shrink to a
  // strip of 10 in the middle.
  if (PokeForm && PokeForm->Flipping && I == ChosenCard) {
    // Edge-on at the turn: the rectangle closes up and nothing shows.
    const TRect dst{x + FlipWidth, y, x + 160 - FlipWidth, y + 230};
    if (dst.IsEmpty()) return;
    PicDB->StretchDraw(Pic, dst, TRect{0, 0, 160, 230}, true, 0);
    return;
  }
  PicDB->DrawRect(Pic, x, y, TRect{0, 0, 160, 230}, true, 0);
}

bool TPoke::DrawCoversScreen() const {
  // Its background, drawn first, covers the screen.
  return PicDB && Background >= 0 && PicDB->JpgCoversScreen(Background, 0, 0);
}

void TPoke::Draw() {
  if (Background >= 0 && PicDB) PicDB->DrawJpg(Background, 0, 0, 0);
  const bool explain = PokeExplainShown();
  if (IntroPicture >= 0 && PicDB && !Playing && !explain && !IntroDone)
    PicDB->Draw(IntroPicture, (800 - PicDB->PicWidth(IntroPicture)) / 2,
                (600 - PicDB->PicHeight(IntroPicture)) / 2, true, 0);
  if (NowPointPicture >= 0 && PicDB)
    PicDB->DrawRect(NowPointPicture, 522, 550, TRect{0, 0, 147, 26}, true, 0);
  Tju_Chinese::DrawText(596, 557, 0, 0, 0, 100, 24, std::to_string(Points));
  const uint8_t stage = PokeForm ? PokeForm->Stage : 0;
  // After a finished game the intro picture returns at the bottom, once two seconds have passed
  // since the last pair; before the first click it stands in the centre instead.
  if (IntroPicture >= 0 && PicDB && StageTime != 0 && TicksSince(StageTime) > 2000 && stage == 0 &&
      !RevealPending && !Playing && !explain && IntroDone)
    PicDB->Draw(IntroPicture, 70, 520, true, 0);
  if (explain) return;
  const int32_t dealt = DealtCount > kCards ? kCards : DealtCount;
  for (int32_t i = 1; i <= dealt; ++i) {
    DrawCard(i, CardBack);
    // During a deal only backs are drawn, whatever values are stored.
    if (dealt < kCards || Dealing || !PokeForm) continue;
    const TFq_FixedButton* b = PokeCardButton(i);
    const uint8_t value = PokeForm->CardValue[size_t(i)];
    // The face goes over the back through the same DrawCard, so it takes part in the flip. Value 0
    // means not known yet and leaves the back showing.
    if (b && !b->Visible && value >= 1 && value <= 13) DrawCard(i, CardPictures[value - 1]);
    if (b && b->Visible && b->Look == 1 && CardBack >= 0 && PicDB)
      PicDB->DrawAddRect(CardBack, CardX(i), CardY(i), 15, TRect{0, 0, 160, 230});
  }
}

void RegisterSportGame_poke() {
  RegisterSportGame(
      kPokeType, [](const TSportArgs&) { return std::make_unique<TPoke>(); },
      [] {
        if (PokeForm) PokeForm->Hide();
      });
}
