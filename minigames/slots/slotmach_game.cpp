// The slot machines (types 8, 10, 19): paid plays, the reels, the prize
// announcement and highlight, and leaving.
#include "minigames/slots/slotmach_game.h"

#include <algorithm>
#include <memory>
#include <string>

#include "actors/box_speaker.h"
#include "data/item_table.h"
#include "features/mall/obt_item_form.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "items/inventory_messages.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/frame/pic.h"
#include "minigames/sport_manage.h"
#include "minigames/turn_egg/trun_egg_form.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "text/offer_flags.h"

namespace {

// The server's prize index picks the entry, so the order of these tables is part of the protocol.
// Entry 0 is the consolation item; entries 1 to 10 match the icons on the board.
constexpr uint16_t kPrizes8[11] = {32402, 61009, 61008, 61007, 61006, 61005,
                                   61004, 61003, 61002, 61001, 61000};
constexpr uint16_t kPrizes10[11] = {32402, 25095, 25094, 25093, 25092, 25091,
                                    25090, 25089, 25088, 35007, 33029};
constexpr uint16_t kPrizes19[11] = {30063, 62011, 62010, 62007, 62006, 62005,
                                    62004, 62003, 62002, 62001, 62000};
// The first token pays for kind 2, the second for kind 3; CanPay() and AskKind() keep to the same
// pairing.
constexpr uint16_t kTokenA = 34475, kTokenB = 34476;
constexpr int32_t kThirdPrice = 10;
// The full-width exclamation mark, in Big5.
constexpr const char* kBang = "\xA1\x49";

double SlotNow() {
  return double(GetTickCount());
}

bool SlotPassed(double Since, int32_t Ms) {
  return int64_t(TicksSince(Since)) >= Ms;
}

void SlotTimed(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, Ms, false, false);
}

void SlotPic(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

bool SlotFlag(int Number) {
  // With no flag set loaded the flag reads as off.
  const uint8_t* f = SpecActionSet ? SpecActionSet->FlagAtByte(Number) : nullptr;
  return f && *f != 0;
}

int32_t SlotTokens(uint16_t Item) {
  return LocalPlayer ? LocalPlayer->CountItems(Item) : 0;
}

void ShowExitButton(bool Shown) {
  if (GameExplain && GameExplain->ExitButton) GameExplain->ExitButton->Visible = Shown;
}

uint8_t MachineOf(uint8_t Type) {
  return Type == 10 ? 2 : Type == 19 ? 3 : 1;
}

// The pieces ran into each other ("1" and the price read as 110); the box
// breaks lines only at "\r".
std::string PointsText(int32_t Points) {
  return "Points:" + std::to_string(Points) + "\r" + "Points required: 1 " +
         std::to_string(kThirdPrice) + " pts" + "\r" + "Want to play?";
}

std::string TokenText(int32_t Count) {
  return "Tokens:" + std::to_string(Count) + "pcs " + "\r" + "Tokens required: 1 " +
         std::to_string(kThirdPrice) + " Points" + "\r" + "Continue?";
}

// The box answers are plain functions that look the form up when the answer comes, so an open
// question holds no pointer to a form that may have gone by then.
void Confirmed() {
  if (TrunEggForm) TrunEggForm->PayConfirmed();
}

void Cancelled() {
  if (TrunEggForm) TrunEggForm->PayCancelled();
}

}  // namespace

TSlotmachGame* RunningSlotmach() {
  if (!SportManage) return nullptr;
  const uint8_t type = SportManage->GameType;
  // The type is checked before the lookup, so the cast to TSlotmachGame is asked for just the
  // three types registered with that class.
  if (type != 8 && type != 10 && type != 19) return nullptr;
  return SportManage->Game<TSlotmachGame>(type);
}

uint16_t TSlotmachGame::PrizeItem(uint8_t Type, int32_t Index) {
  // The upper bound is inclusive: the tables hold eleven entries, 0 to 10.
  if (Index < 0 || Index > kPrizes) return 0;
  if (Type == 10) return kPrizes10[Index];
  if (Type == 19) return kPrizes19[Index];
  return Type == 8 ? kPrizes8[Index] : 0;
}

TSlotmachGame::TSlotmachGame(uint8_t Type) : GameType(Type), Machine(MachineOf(Type)) {
  AskPayment = true;
  SpinSoundPending = false;
  SpinStart = StepTime = SlotNow();
  // Below the price of 10, so CanPay() refuses kind 1 until a real balance is stored here.
  Points = -1;
  const bool two = Machine == 2;
  Background = SportJpg("SlotmachBG", two);
  ButtonPicture = two ? SportPictureOrFile("SlotmachBtnBG") : SportPicture("SlotmachBtnBG");
  ReelPicture = SportPictureOrFile("SlotmachRing");
  HighlightPicture = SportPicture("SlotmachItemT");
  StarBackPicture = SportPicture("SlotmatchStarBG");
  StarAskPicture = SportPicture("SlotmatchStarAsk");
  StarUsePicture = SportPicture("SlotmatchStarUse");
  CoinBackPicture = SportPicture("CoinBG");
  CoinAskPicture = SportPicture("CoinAsk");
  CoinUsePicture = SportPicture("CoinUse");
  TitlePicture = SportPictureOrFile("SlotmachText");
  Sleep(50);
  StopMusic();
  if (GameExplain) {
    GameExplain->GameType = Type;
    GameExplain->SetExitButton();
  }
  if (TrunEggForm) TrunEggForm->LayoutForGame();
  // While this is 0, Update() does not bring the windows back and Draw() does not start the music.
  Started = 0;
  // Kind 0 on the second machine is a placeholder: StartSpinRequest() sets 1 or 2 before it sends
  // the request.
  PayKind = two ? 0 : 1;
  if (Machine == 1) {
    BadgePicture = SportPicture("GamePoint5");
    BadgePicture2 = SportPicture("GamePoint3");
  } else if (two) {
    BadgePicture = SportPicture("GamePoint3");
    BadgePicture2 = SportPicture("GamePoint2");
  }
  if (MouseInfo) MouseInfo->SetCursorKind(0);
  PrizeCount = 0;
}

void TSlotmachGame::Play() {
  // Free places in the inventory and in the extra store are added up; one place in either is
  // enough to play.
  const int32_t free = (LocalPlayer ? LocalPlayer->FreeInventorySlots() : 0) +
                       (ObtItemForm ? ObtItemForm->FreeSlotCount() : 0);
  if (free == 0) return SlotTimed("Insufficient storage space.", 1000);
  if (Machine == 3) {
    // The third machine needs two calls for a spin: the first asks, and the one after a confirmed
    // payment gets past this line. A confirmation that arrives during a spin is kept, since the
    // return below comes before StartSpinRequest() clears it.
    if (!PayConfirmed) return AskPaymentQuestion();
    Announced = false;
    if (Spinning) return;
    return StartSpinRequest();
  }
  if (Machine == 2) ShowExitButton(false);
  if (Machine == 1 && Spinning) return SlotTimed("Game is on?", 2000);
  Announced = false;
  if (Machine == 2 && Spinning) return SlotTimed("Game is on?", 2000);
  StartSpinRequest();
}

// Resets the clocks and reel flags and sends the request. Nothing turns yet: Spinning is set by
// RevPlayResult() when the server accepts the play.
void TSlotmachGame::StartSpinRequest() {
  // The confirmation is used up here, so it pays for one play and the third machine asks again
  // before the next.
  PayConfirmed = false;
  // With this off, the next question skips the choice between points and tokens and goes straight
  // to AskKind(); a cancel turns it on again.
  AskPayment = false;
  SpinSoundPending = false;
  SpinStart = StepTime = SlotNow();
  HighlightFrame = 1;
  ReelInterval.fill(50);
  ReelStopped.fill(false);
  // Must be set before the send, because the builder registered for major 71 takes the kind from
  // the game.
  PayKind = TrunEggForm && TrunEggForm->CoinMode ? 2 : 1;
  if (FConnect) FConnect->Send(71, GameType, 0);
}

bool TSlotmachGame::CanPay() const {
  switch (PayKind) {
    case 1:
      // Exactly the price is enough: 10 points pass, 9 do not.
      return Points >= kThirdPrice;
    case 2:
      return SlotTokens(kTokenA) >= kThirdPrice;
    case 3:
      return SlotTokens(kTokenB) >= kThirdPrice;
    default:
      return false;
  }
}

void TSlotmachGame::AskPaymentQuestion() {
  const int32_t t = SlotTokens(kTokenA), u = SlotTokens(kTokenB);
  // Without tokens of either sort there is nothing to choose, so the kind falls back to points and
  // the price question comes at once.
  if (t + u == 0) {
    PayKind = 1;
    ShowExitButton(false);
    if (AskMsgBox)
      AskMsgBox->ShowMessageBox(PointsText(Points), false, Confirmed, Cancelled, false);
    return;
  }
  if (AskPayment) {
    if (!AskMsgBox) return;
    AskMsgBox->SetHideOthers(false);
    if (LocalPlayer) SetBoxSpeaker(*AskMsgBox, LocalPlayer, 1, true);
    AskMsgBox->AskChoice(
        "How do you want to play?", "Points\nToken",
        [](int32_t Choice) {
          // The game is looked up again when the choice is made, since it may have ended while the
          // box was open.
          if (TSlotmachGame* m = RunningSlotmach()) m->PayChoice(Choice);
        },
        Cancelled, true, false);
    return;
  }
  AskKind();
}

void TSlotmachGame::PayChoice(int32_t Choice) {
  // The choice counts from 0 and the kinds from 1: "Points" is choice 0 and kind 1, "Token" is
  // choice 1 and kind 2.
  PayKind = uint8_t(Choice + 1);
  AskKind();
}

void TSlotmachGame::AskKind() {
  std::string text;
  bool modal = true;
  if (PayKind == 2) {
    text = TokenText(SlotTokens(kTokenA));
  } else if (PayKind == 3) {
    text = TokenText(SlotTokens(kTokenB));
  } else {
    // A kind other than 2 or 3 is turned into points, so the text shown and the kind that CanPay()
    // tests agree.
    PayKind = 1;
    text = PointsText(Points);
    modal = false;
  }
  // The exit button stays out of the way while the question stands; PayConfirmed() and
  // PayCancelled() in the form bring it back.
  ShowExitButton(false);
  if (!MsgBox) return;
  MsgBox->SetHideOthers(false);
  MsgBox->ShowMessageBox(text, modal, Confirmed, Cancelled, false);
}

// Takes the server's answer and sets the reels going. The outcome is fixed at this point:
// AnimateReels() just turns the reels until they show the three stops given here, and then tells
// the prize.
void TSlotmachGame::RevPlayResult(uint8_t Code, uint8_t Index, uint8_t Stop1, uint8_t Stop2,
                                  uint8_t Stop3, uint8_t Count) {
  if (Code == 2) {
    SlotTimed("Insufficient points!", 1000);
    // Play() had cleared this. Setting it again keeps Quit() from announcing a prize for a play
    // that was refused.
    Announced = true;
    return;
  }
  if (Code != 1) return;
  PrizeIndex = Index;
  PrizeRecord = ItemTable ? ItemTable->IndexOf(PrizeItem(GameType, Index)) : 0;
  // Index 0 has no place on the board, so it gets no highlight, though its item is still named in
  // the announcement.
  PrizePending = Index != 0;
  Highlighting = false;
  ReelStop = {Stop1, Stop2, Stop3};
  // The third machine's reply carries no count, so its PrizeCount is left alone.
  if (Machine != 3) PrizeCount = Count;
  Spinning = true;
  if (FConnect) FConnect->Send(34, 1, 0);
  PlaySoundByName("sound\\wav9916.wav");
  // Makes the next AnimateReels() start the reel sound and hide the star and coin buttons, once
  // per spin.
  SpinSoundPending = true;
}

std::string TSlotmachGame::AnnouncementText() const {
  const std::string n = ItemTable ? ItemTable->GetName(PrizeItem(GameType, PrizeIndex)) : "";
  // The number appears from two pieces up: 3 gives "3pcs ", while 0 and 1 give nothing. It is read
  // here, so PrizeCount may be cleared only after the announcement.
  const std::string c = PrizeCount > 1 ? std::to_string(PrizeCount) + "pcs " : "";
  const bool extra = ObtItemForm && ObtItemForm->FromPrizeGame;
  if (Machine == 3) return (extra ? "Added to Extra  [" : " got  [") + n + "]" + kBang;
  if (Machine == 1 && PrizeIndex == 0 && extra)
    return "Extra store" + c + "Obtain " + " [" + n + "]" + kBang;
  return (extra ? "Added to Extra " : "Obtain ") + c + " [" + n + "]" + kBang;
}

void TSlotmachGame::Announce() {
  SlotTimed(AnnouncementText(), 1000);
  PlaySoundByName("sound\\wav0152.wav");
}

void TSlotmachGame::Update() {
  if (!Started) return;
  if (GameExplain && !GameExplain->Visible) GameExplain->Show();
  if (TrunEggForm && !TrunEggForm->Visible) TrunEggForm->Show();
}

// Runs from Draw(), so the reels advance with the drawing. It steps the moving reels, stops them
// one by one on the server's symbols, announces the prize once the three stand, and then blinks
// the highlight over the prize.
void TSlotmachGame::AnimateReels() {
  if (Spinning) {
    if (SpinSoundPending) {
      PlaySoundByName("sound\\wav9915.wav");
      SpinSoundPending = false;
      if (TrunEggForm) {
        TrunEggForm->StarButton->Visible = false;
        TrunEggForm->CoinButton->Visible = false;
      }
    }
    // One clock and the first interval move the three reels together. A call makes at most one
    // step, however late it comes, so a slow frame can't carry a reel past its stop.
    if (SlotPassed(StepTime, ReelInterval[0])) {
      StepTime = SlotNow();
      for (size_t r = 0; r < 3; ++r)
        if (!ReelStopped[r]) ReelPos[r] = ReelPos[r] >= kSymbols ? 1 : ReelPos[r] + 1;
    }
    for (size_t r = 0; r < 3; ++r) {
      if (ReelStopped[r]) continue;
      const int32_t n = ReelPos[r];
      if (ReelPicture >= 0 && PicDB)
        PicDB->DrawRectToBuffer(ReelPicture, ReelX(int32_t(r)), kReelY,
                                TRect{0, (n - 1) * kSymbolH, kSymbolW, n * kSymbolH}, nullptr);
      // A reel stops when its minimum time is over and the wanted symbol is showing. The first one
      // turns for at least 1800 ms and then up to 15 steps more, about 750 ms at 50 ms a step.
      if (SlotPassed(SpinStart, kReelMs[r]) && ReelPos[r] == ReelStop[r]) {
        ReelStopped[r] = true;
        // The third reel has the longest minimum time, 4200 ms, so the sound is ended with its
        // stop.
        if (r == 2) StopEffects(0);
      }
    }
    if (ReelStopped[0] && ReelStopped[1] && ReelStopped[2]) {
      // The guard keeps the prize from being told twice, for instance when Quit() has told it
      // already.
      if (!Announced) {
        Announce();
        Announced = true;
        if (PrizePending) {
          // Cleared along with the announcement, so that a later Quit() has no prize left to tell.
          PrizePending = false;
          Highlighting = true;
          HighlightStart = HighlightTime = SlotNow();
        }
        if (TrunEggForm) {
          TrunEggForm->StarMode = false;
          // When the tokens have run out, coin mode is dropped, and the next request on these
          // machines pays with points.
          if (Machine != 3 && !TrunEggForm->HasEnoughTokens()) TrunEggForm->CoinMode = false;
        }
        ShowDeferredNotice();
        // Only after Announce(), whose text uses the count.
        if (Machine != 3) PrizeCount = 0;
      }
      Spinning = false;
    }
  }
  if (Highlighting) {
    // The highlight lasts 2400 ms and changes between its two frames every 150 ms or so, about
    // sixteen times.
    if (SlotPassed(HighlightStart, 2400)) Highlighting = false;
    if (SlotPassed(HighlightTime, 150)) {
      HighlightFrame = HighlightFrame == 1 ? 2 : 1;
      HighlightTime = SlotNow();
    }
    // Index 0 would give a place outside the board's two columns, so it is kept out here as well.
    // For prize 1 the frame is drawn at 110, 109, around the icon at 275, 112.
    if (HighlightPicture >= 0 && PicDB && PrizeIndex >= 1 && PrizeIndex <= kPrizes)
      PicDB->DrawRectToBuffer(HighlightPicture, PrizeX(PrizeIndex) - 165, PrizeY(PrizeIndex) - 3,
                              TRect{0, (HighlightFrame - 1) * 40, 202, HighlightFrame * 40},
                              nullptr);
  }
}

// At rest the title is drawn whole. During a spin it sinks out of view by one pixel per 10 ms:
// after 200 ms it is drawn at y 63 without its lowest 20 rows, and once the shift reaches its
// height nothing is drawn.
void TSlotmachGame::DrawTitle() {
  if (TitlePicture < 0 || !PicDB) return;
  if (!Spinning) {
    // Zero means that no slide has begun; the first call during a spin then takes the time.
    TitleStart = 0;
    SlotPic(TitlePicture, 235, 43);
    return;
  }
  if (TitleStart == 0) TitleStart = SlotNow();
  const int32_t e = int32_t(TicksSince(TitleStart) / 10);
  const int32_t h = PicDB->PicHeight(TitlePicture);
  const int32_t w = PicDB->PicWidth(TitlePicture);
  if (e < h) PicDB->DrawRectToBuffer(TitlePicture, 235, 43 + e, TRect{0, 0, w, h - e}, nullptr);
}

void TSlotmachGame::Draw() {
  if (Started && !MusicStarted) {
    Sleep(50);
    PlayMusic("Sound\\BGM0019.wav", false);
    MusicStarted = true;
  }
  if (Background >= 0 && PicDB) {
    if (Machine == 3)
      PicDB->DrawJpg(Background, 70, 25, 0);
    else
      PicDB->DrawJpg(Background, -121, -91, 0);
  }
  for (int32_t i = 1; i <= kPrizes; ++i)
    if (ItemTable)
      SlotPic(ItemTable->GetPictureIndex(PrizeItem(GameType, i)), PrizeX(i), PrizeY(i));
  for (size_t r = 0; r < 3; ++r) {
    // Keeps the source rectangle inside the strip whatever the position holds. AnimateReels()
    // draws the moving reels again over these.
    const int32_t n = std::clamp(ReelPos[r], 1, kSymbols);
    if (ReelPicture >= 0 && PicDB)
      PicDB->DrawRectToBuffer(ReelPicture, ReelX(int32_t(r)), kReelY,
                              TRect{0, (n - 1) * kSymbolH, kSymbolW, n * kSymbolH}, nullptr);
  }
  const bool star = TrunEggForm && TrunEggForm->StarMode;
  if (Started && TrunEggForm && TrunEggForm->HasStarItem()) {
    if (star)
      SlotPic(StarUsePicture, 690, 194);
    else if (!Spinning)
      SlotPic(StarAskPicture, 698, 194);
  }
  if (star) SlotPic(StarBackPicture, 708, 129);
  if (Machine != 3) {
    const bool coin = TrunEggForm && TrunEggForm->CoinMode;
    if (Started) {
      if (coin)
        SlotPic(CoinUsePicture, 697, 99);
      else if (!Spinning && TrunEggForm && TrunEggForm->HasEnoughTokens())
        SlotPic(CoinAskPicture, 705, 99);
    }
    if (coin) SlotPic(CoinBackPicture, 716, 33);
  }
  // After the background and the resting reels, since it draws over both, and before the title and
  // the points.
  AnimateReels();
  const bool half = SlotFlag(12) || SlotFlag(14);
  const std::string points = std::to_string(LocalPlayer ? LocalPlayer->MallPoints : 0);
  if (Machine == 1) {
    const int32_t badge = half ? BadgePicture2 : BadgePicture;
    if (badge >= 0 && PicDB) PicDB->DrawRectToBuffer(badge, 441, 557, TRect{0, 0, 34, 30}, nullptr);
    Tju_Chinese::DrawText(572, 564, 2, 0xFFFF, 0, 100, 24, points);
    DrawTitle();
  } else if (Machine == 2) {
    if (half)
      SlotPic(BadgePicture2, 421, 562);
    else
      SlotPic(BadgePicture, 441, 557);
    DrawTitle();
    Tju_Chinese::DrawText(572, 564, 2, 0xFFFF, 0, 100, 24, points);
    // Set at each drawing, so on this machine the exit button follows the spin: hidden while the
    // reels turn, back when they stand.
    ShowExitButton(!Spinning);
  } else {
    DrawTitle();
  }
}

void TSlotmachGame::Quit(uint8_t Result) {
  // Leaving in the middle of a spin must not lose the news of the prize, so it is told here,
  // without waiting for the reels.
  if (!Announced) {
    const bool named = ItemTable && !ItemTable->GetName(PrizeItem(GameType, 0)).empty();
    if (PrizePending || named) {
      Announce();
      Announced = true;
      PrizePending = false;
      ShowDeferredNotice();
    }
  }
  // The count goes after the announcement, as in AnimateReels().
  if (Machine != 3) PrizeCount = 0;
  // Lets Draw() start the music again if the game is started once more.
  MusicStarted = false;
  Sleep(50);
  StopEffects(0);
  StopMusic();
  if (SportManage) SportManage->ReportResult(Result);
  if (GameStartForm) GameStartForm->Hide();
  if (TrunEggForm) TrunEggForm->Hide();
  if (GameExplain) GameExplain->Hide();
}

void RegisterSlotmachMessages() {
  for (const uint8_t type : {uint8_t(8), uint8_t(10), uint8_t(19)}) {
    RegisterPrizeRequest(type, [](uint8_t minor, uint32_t, net::BodyList& out) {
      // The minor number is the game type, so the message itself says which machine to look up.
      // Without one the request carries kind 1, points.
      const TSlotmachGame* m = SportManage ? SportManage->Game<TSlotmachGame>(minor) : nullptr;
      const bool star = TrunEggForm && TrunEggForm->StarMode;
      out.add(net::Body(71, minor).u8(m ? m->PayKind : 1).u8(star ? 1 : 0).take());
    });
    RegisterPrizeReply(type, [](std::string_view payload) {
      net::Reader in(payload);
      const uint8_t minor = in.minor();
      TSlotmachGame* m = SportManage ? SportManage->Game<TSlotmachGame>(minor) : nullptr;
      if (!m) return;
      const uint8_t code = in.u8();
      if (code == 2) return m->RevPlayResult(2, 0, 0, 0, 0, 0);
      if (code != 1) return;
      // The rest of the body is asked for before it is read: the index and three stops, and a
      // count that the third machine doesn't send.
      in.need(minor == 19 ? 4 : 5);
      const uint8_t index = in.u8();
      const uint8_t s1 = in.u8(), s2 = in.u8(), s3 = in.u8();
      const uint8_t count = minor == 19 ? 0 : in.u8();
      const auto drop = [minor](const std::string& why) {
        // A dropped reply changes nothing in the game: the reels don't start, and the reason goes
        // to the log.
        platform::DeveloperLogLine("71/" + std::to_string(minor) + ": " + why + "; dropped");
      };
      if (index > TSlotmachGame::kPrizes)
        return drop("prize index " + std::to_string(index) + " outside 0..10");
      // A stop no reel shows would keep the reels spinning for good.
      for (const uint8_t s : {s1, s2, s3})
        if (s < 1 || s > TSlotmachGame::kSymbols)
          return drop("reel stop " + std::to_string(s) + " outside 1..16");
      m->RevPlayResult(1, index, s1, s2, s3, count);
    });
  }
}

void RegisterSportGame_slotmach() {
  const auto hide = [] {
    if (TrunEggForm) TrunEggForm->Hide();
  };
  RegisterSportGame(
      8, [](const TSportArgs&) { return std::make_unique<TSlotmachGame>(8); }, hide);
  RegisterSportGame(
      10, [](const TSportArgs&) { return std::make_unique<TSlotmach2Game>(); }, hide);
  RegisterSportGame(
      19, [](const TSportArgs&) { return std::make_unique<TSlotmach3Game>(); }, hide);
}
