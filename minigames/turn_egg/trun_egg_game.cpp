// The turn-egg machines (types 6 and 37): paid turns, the handle and egg
// animations, the prize announcement and leaving.
#include "minigames/turn_egg/trun_egg_game.h"

#include <algorithm>
#include <string>

#include "data/item_table.h"
#include "features/mall/activity_manager.h"
#include "features/mall/obt_item_form.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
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
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "text/offer_flags.h"

namespace {

// Runs a turn-egg machine from the paid request to the prize message. Play sends the request, the
// reply handler registered at the end passes the result to RevPlayResult, and that stores the
// prize and sets Turning. Animate, called from Draw, then moves from the handle phase (Turning) to
// the egg phase (Rolling) and announces the prize after the last egg frame. Quit announces a prize
// that is still pending, so leaving early doesn't swallow the message. The game shares CoinMode
// and the button visibility with TrunEggForm.
constexpr uint16_t kPrizes6[13] = {0,     34113, 35002, 34167, 25054, 25055, 14040,
                                   22141, 25053, 14062, 12041, 22136, 25045};
// Entry 0 is a filler, so the prize index 1..12 from the server is used without subtracting one.
// The type 6 table above is built the same way.
constexpr uint16_t kPrizes37[13] = {0,     35038, 34115, 35037, 25145, 25146, 23114,
                                    24155, 22134, 22008, 23154, 25148, 25147};
// Runs parallel to kPrizes37: a prize added or moved there needs its piece count at the same index
// here.
constexpr int32_t kPieces37[13] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The full-width exclamation mark, in Big5.
constexpr const char* kFullWidthBang = "\xA1\x49";
constexpr size_t kNameBytes = 14;

double EggNowTick() {
  return double(GetTickCount());
}

bool EggPassed(double Since, int32_t Ms) {
  return int64_t(TicksSince(Since)) >= Ms;
}

// A missing flag set or a missing flag counts as off.
bool Flag(int Number) {
  const uint8_t* f = SpecActionSet ? SpecActionSet->FlagAtByte(Number) : nullptr;
  return f && *f != 0;
}

void Timed(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, Ms, false, false);
}

void DrawPic(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

std::string ItemName(uint16_t Id) {
  std::string name = ItemTable ? ItemTable->GetName(Id) : std::string();
  if (name.size() > kNameBytes) name.resize(kNameBytes);
  return name;
}

void SendPoints() {
  if (FConnect) FConnect->Send(34, 1, 0);
}

}  // namespace

// An index outside 1..12 gives 0. Any type other than 37 reads the type 6 table.
uint16_t TTrunEggGame::PrizeItem(uint8_t Type, int32_t Index) {
  if (Index < 1 || Index > kPrizes) return 0;
  return Type == 37 ? kPrizes37[Index] : kPrizes6[Index];
}

TTrunEggGame::TTrunEggGame(uint8_t Type) {
  HandleTime = EggTime = EggNowTick();
  GameType = Type;
  const bool six = Type == 6;
  Background = SportJpg(six ? "TrunEggBG" : "TrunEgg2BG", true);
  HandlePicture = SportPictureOrFile(six ? "TrunEggButton" : "TrunEgg2Button");
  BadgePicture = SportPictureOrFile("EggPoint");
  BadgePicture2 = SportPictureOrFile("EggPoint2");
  SlotFrame = SportPictureOrFile("TrunEggItemDB");
  EggPicture = SportPictureOrFile("TrunEggA");
  CoinBackPicture = SportPicture("CoinBG");
  CoinAskPicture = SportPicture("CoinAsk");
  CoinUsePicture = SportPicture("CoinUse");
  Sleep(50);
  StopMusic();
  if (GameExplain) {
    // Must come before LayoutForGame, which reads the type from GameExplain to choose pictures and
    // prize icons.
    GameExplain->GameType = Type;
    GameExplain->SetExitButton();
  }
  if (TrunEggForm) TrunEggForm->LayoutForGame();
  // Until Started is set, Update shows no windows and Draw starts no music.
  Started = 0;
  PayKind = 1;
  if (MouseInfo) MouseInfo->SetCursorKind(0);
  Points = -1;
}

void TTrunEggGame::Play() {
  PayConfirmed = true;
  Announced = false;
  // AwaitingAck is set by a winning reply and cleared by reply code 3. While it is set, a click
  // during the animation gets a message; once it is clear, such a click is dropped silently
  // further down.
  if (AwaitingAck && (Turning || Rolling)) return Timed("Game in progress", 1000);
  if (AwaitingAck && RequestSent) {
    // With AwaitingAck set, a new request must wait 1500 ms after the last one. After a request at
    // 10000, a click at 11200 gets the message and one at 11500 goes through.
    if (!EggPassed(RequestTime, 1500)) return Timed("Game in progress", 1000);
    RequestSent = false;
  }
  if (Turning || Rolling) return;
  // Must be set before Send, because the request builder registered for this type writes PayKind
  // into the message body.
  PayKind = TrunEggForm && TrunEggForm->CoinMode ? 2 : 1;
  if (FConnect) FConnect->Send(71, GameType, 0);
  PayConfirmed = false;
  AskPayment = false;
  RequestSent = true;
  RequestTime = EggNowTick();
}

// Code 2 reports missing points, code 1 a prize, and other codes are ignored. For code 1 the
// caller must have checked that Index is 1..12, as kPieces37 is read without a check.
void TTrunEggGame::RevPlayResult(uint8_t Code, uint8_t Index) {
  if (Code == 2) {
    Timed("Insufficient points!", 1000);
    Announced = true;
    return;
  }
  if (Code != 1) return;
  PrizePending = true;
  // A reply that arrives while an animation runs doesn't play the handle sound a second time.
  if (!Turning && !Rolling) PlaySoundByName("sound\\wav9914.wav");
  Turning = true;
  HandleFrame = 2;
  PrizeId = PrizeItem(GameType, Index);
  PrizeRecord = ItemTable ? ItemTable->IndexOf(PrizeId) : 0;
  if (GameType == 37) {
    PrizeCount = kPieces37[Index];
  } else {
    const bool coin = TrunEggForm && TrunEggForm->CoinMode;
    // Type 6 gives two pieces while activity 12 is on and coin mode is off, otherwise one.
    PrizeCount = ActivityOn(12) && !coin ? 2 : 1;
  }
  SendPoints();
  AwaitingAck = true;
}

// With two pieces the text reads " got  [Name]2 pcs " and the full-width mark; the closing bracket
// comes from the shared tail.
std::string TTrunEggGame::AnnouncementText() const {
  const std::string tail =
      ItemName(PrizeId) + "]" + std::to_string(PrizeCount) + " pcs " + kFullWidthBang;
  if (ObtItemForm && ObtItemForm->FromPrizeGame) return "Added to Extra  [" + tail;
  return " got  [" + tail;
}

// Setting Announced and clearing PrizePending keeps Animate and Quit from telling the same prize
// twice.
void TTrunEggGame::Announce() {
  Timed(AnnouncementText(), 1000);
  PlaySoundByName("sound\\wav0152.wav");
  Announced = true;
  PrizePending = false;
}

void TTrunEggGame::Update() {
  if (!Started) return;
  if (GameExplain && !GameExplain->Visible) GameExplain->Show();
  if (TrunEggForm && !TrunEggForm->Visible) TrunEggForm->Show();
}

// Each phase advances by at most one frame per call, however late the call comes, so slow drawing
// stretches the animation instead of skipping frames.
void TTrunEggGame::Animate() {
  if (Turning && !Rolling) {
    if (TrunEggForm) {
      TrunEggForm->CoinButton->Visible = false;
      TrunEggForm->PlayButton->Visible = false;
    }
    if (EggPassed(HandleTime, 200)) {
      ++HandleFrame;
      HandleTime = EggNowTick();
    }
    // The handle phase ends here. Turning gives way to Rolling, and since the Rolling block
    // follows, the egg phase begins within this same call.
    if (HandleFrame >= kHandleFrames) {
      if (TrunEggForm) TrunEggForm->PlayButton->Visible = true;
      HandleFrame = 0;
      Rolling = true;
      Turning = false;
      PlaySoundByName("sound\\wav9913.wav");
      Sleep(240);
    } else if (HandlePicture >= 0 && PicDB) {
      // The frames are stacked vertically, 125 pixels each: frame 3 is cut from rows 375 to 500.
      PicDB->DrawRectToBuffer(HandlePicture, 410, 382,
                              TRect{0, HandleFrame * 125, 125, HandleFrame * 125 + 125}, nullptr);
    }
  }
  if (Rolling) {
    if (EggPassed(EggTime, 100)) {
      ++EggFrame;
      EggTime = EggNowTick();
    }
    if (EggFrame >= kEggFrames) {
      if (PrizePending && !Announced) {
        Announce();
        // Coin mode is dropped when the remaining tokens no longer cover the price, so the next
        // turn doesn't ask for token payment.
        if (TrunEggForm && !TrunEggForm->HasEnoughTokens()) TrunEggForm->CoinMode = false;
        ShowDeferredNotice();
      }
      Sleep(360);
      EggFrame = 0;
      Rolling = false;
      // A reply received during the roll has set Turning again. Clearing it too ends both
      // together, without another handle animation.
      Turning = false;
      EggSoundPlayed = false;
    } else if (EggPicture >= 0 && PicDB) {
      PicDB->DrawRectToBuffer(EggPicture, 160, 421,
                              TRect{0, EggFrame * 116, 193, EggFrame * 116 + 116}, nullptr);
    }
  }
  // Frame 10 can last over several calls, so the flag limits the sound to one per roll; it is
  // reset when the roll ends.
  if (EggFrame == 10 && !EggSoundPlayed) {
    PlaySoundByName("sound\\wav9911.wav");
    EggSoundPlayed = true;
  }
}

void TTrunEggGame::Draw() {
  if (Started && !MusicStarted) {
    Sleep(50);
    PlayMusic("Sound\\BGM0019.wav", false);
    MusicStarted = true;
  }
  // The buffer holds 16-bit pixels, and the whole screen is blacked before the background is drawn
  // over it.
  if (FrameBuffer && !platform::IsAppMinimised())
    std::fill_n(FrameBuffer, size_t(ScreenWidth) * ScreenHeight, uint16_t(0));
  if (Background >= 0 && PicDB) PicDB->DrawJpg(Background, -102, -82, 0);
  for (int32_t i = 1; i <= kPrizes; ++i) {
    DrawPic(SlotFrame, SlotX(i), SlotY(i));
    const uint16_t id = PrizeItem(GameType, i);
    if (ItemTable) DrawPic(ItemTable->GetPictureIndex(id), SlotX(i) + 6, SlotY(i) + 6);
  }
  // Type 6 shows its badge for flag 12, flag 16 or activity 15; type 37 uses another picture, for
  // flag 12 or 17.
  if (GameType == 6) {
    if (Flag(12) || Flag(16)) DrawPic(BadgePicture2, 539, 521);
    if (ActivityOn(15)) DrawPic(BadgePicture2, 539, 521);
  } else if (Flag(12) || Flag(17)) {
    DrawPic(BadgePicture, 539, 520);
  }
  const bool coin = TrunEggForm && TrunEggForm->CoinMode;
  if (Started) {
    if (coin)
      DrawPic(CoinUsePicture, 697, 99);
    else if (!Turning && !Rolling && TrunEggForm && TrunEggForm->HasEnoughTokens())
      DrawPic(CoinAskPicture, 705, 99);
  }
  if (coin) DrawPic(CoinBackPicture, 716, 33);
  // Drawn after the background and slots so that the moving handle and egg lie on top. The turn
  // advances only through this call.
  Animate();
  const int32_t points = LocalPlayer ? LocalPlayer->MallPoints : 0;
  Tju_Chinese::DrawText(450, 550, 0, 0, 0xFFFFFF, 100, 24, std::to_string(points));
}

void TTrunEggGame::DrawOverlay() {
  for (int32_t i = 1; i <= kPrizes; ++i) {
    const std::string name = ItemName(PrizeItem(GameType, i));
    // The width allows 8 pixels per byte of the name, so the longest name of 14 bytes gets 112.
    Tju_Chinese::DrawText(SlotX(i) + 50, SlotY(i) + 12, 2, 0xFFFFFF, 0, 8 * int32_t(name.size()),
                          15, name);
  }
}

void TTrunEggGame::Quit(uint8_t Result) {
  if (PrizePending && !Announced) {
    Announce();
    ShowDeferredNotice();
  }
  MusicStarted = false;
  AskPayment = true;
  PayConfirmed = false;
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(Result);
  if (GameStartForm) GameStartForm->Hide();
  if (TrunEggForm) TrunEggForm->Hide();
  if (GameExplain) GameExplain->Hide();
}

void RegisterTrunEggMessages() {
  for (const uint8_t type : {uint8_t(6), uint8_t(37)}) {
    RegisterPrizeRequest(type, [](uint8_t minor, uint32_t, net::BodyList& out) {
      const auto* game = SportManage ? SportManage->Game<TTrunEggGame>(minor) : nullptr;
      // Without a running game object the body carries payment kind 1, the constructor's default.
      out.add(net::Body(71, minor).u8(game ? game->PayKind : 1).take());
    });
    RegisterPrizeReply(type, [](std::string_view payload) {
      net::Reader in(payload);
      const uint8_t minor = in.minor();
      auto* game = SportManage ? SportManage->Game<TTrunEggGame>(minor) : nullptr;
      if (!game) return;
      switch (in.u8()) {
        case 1: {
          const uint8_t index = in.u8();
          // This check protects the direct table read in RevPlayResult; a bad index is logged and
          // the reply dropped before any state changes.
          if (index < 1 || index > TTrunEggGame::kPrizes) {
            platform::DeveloperLogLine("71/" + std::to_string(minor) + ": prize index " +
                                       std::to_string(index) + " outside 1..12; dropped");
            return;
          }
          return game->RevPlayResult(1, index);
        }
        case 2:
          return game->RevPlayResult(2, 0);
        case 3:
          game->AwaitingAck = false;
          return;
        default:
          return;
      }
    });
  }
}

// One factory serves both machines; the type in the arguments decides pictures, prizes and piece
// counts.
void RegisterSportGame_trunEgg() {
  const auto create = [](const TSportArgs& a) -> std::unique_ptr<TBaseSport> {
    return std::make_unique<TTrunEggGame>(a.Type);
  };
  const auto hide = [] {
    if (TrunEggForm) TrunEggForm->Hide();
  };
  RegisterSportGame(6, create, hide);
  RegisterSportGame(37, create, hide);
}
