// The beer game: the bartender's lanes and serves, the customers' walk in
// and out, the mugs' slide, catch and fall, the clock and the result.
#include "minigames/beer/beer_game.h"

#include <memory>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "features/pets/change_body.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace beer {

namespace {

// Held as a double so that the clocks can be subtracted and compared as plain milliseconds.
double BeerNow() {
  return double(GetTickCount());
}

// A wait of Ms on a clock: true once Ms have passed, and the clock restarts.
bool BeerPassed(double& Clock, double Ms) {
  // The clock restarts from now, not from the moment it was due, so a late frame delays later
  // ticks instead of causing a burst of them.
  if (BeerNow() - Clock < Ms) return false;
  Clock = BeerNow();
  return true;
}

void BeerPlayAfterPause(const char* Sound) {
  Sleep(50);
  PlaySoundByName(Sound);
}

// All four edges count as inside. The click areas keep apart by starting one pixel on (220, then
// 221), so a point matches one of them at most.
bool BeerInside(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

// Lanes count from 1; entry 0 only fills the place.
constexpr int32_t BeerkBartenderY[5] = {0, 198, 315, 430, 547};
constexpr TRect BeerkPourRects[4] = {
    {420, 80, 575, 220}, {420, 221, 575, 336}, {420, 337, 575, 452}, {420, 453, 575, 590}};
constexpr TRect BeerkLaneRects[4] = {
    {576, 80, 745, 220}, {576, 221, 745, 336}, {576, 337, 745, 452}, {576, 453, 745, 590}};

}  // namespace

}  // namespace beer

using namespace beer;

// A lane outside 1..4 gets the height of lane 1 instead of reading past the table.
int32_t TSportBeer::BartenderY(uint8_t L) {
  return L >= 1 && L <= 4 ? BeerkBartenderY[L] : BeerkBartenderY[1];
}

int32_t TSportBeer::CustomerY(uint8_t L) {
  return BartenderY(L) - 100;
}

// Puts the four lanes' first customers in place, but nothing moves yet: Update returns at once
// until PageStart sets Started.
TSportBeer::TSportBeer() {
  LoadPictures();
  Bartender = std::make_unique<THuman>(-1);
  THuman& b = *Bartender;
  if (LocalPlayer) b.Assign(*LocalPlayer);
  // The copy shows its own look.
  TChangeBody::EndTransform(b, false);
  b.ScreenX = 600;
  b.ScreenY = 198;
  b.PosX = b.DestX = 1;
  b.PosY = b.DestY = 1;
  // Frame set 12 with loop 255 is the resting pose; PlayStep returns to these same values after a
  // serve.
  b.FrameSet = 12;
  b.FrameIndex = 0;
  b.FrameLoop = 255;
  // The looks copied from the player are all cleared first, so that only the three items set below
  // remain.
  for (TEquip& e : b.EquipLooks)
    e.ItemId = 0;
  b.EquipLooks[2].ItemId = 21000;
  b.EquipLooks[4].ItemId = 23003;
  b.EquipLooks[5].ItemId = 24000;
  Lane = 1;
  for (uint8_t l = 1; l <= 4; ++l)
    SpawnCustomer(l);
  // MouseDown relies on this layout: area r and area r + 4 belong to the same lane.
  for (size_t l = 0; l < 4; ++l) {
    ClickRects[l + 1] = BeerkPourRects[l];
    ClickRects[l + 5] = BeerkLaneRects[l];
  }
  Score = 0;
  Lives = 3;
  TimeLeft = 30;
  State = kReady;
  if (GameExplain) {
    GameExplain->GameType = 38;
    GameExplain->SetExitButton();
  }
  Started = 0;
  MusicOn = 0;
  Sleep(50);
}

TSportBeer::~TSportBeer() {
  Bartender.reset();
  if (GameExplain) GameExplain->Hide();
}

// The countdown runs from 10 to 1, so the "Ready" pictures at 6..10 show first and the "Start"
// pictures at 1..5 after them.
void TSportBeer::LoadPictures() {
  for (int32_t k = 1; k <= 5; ++k) {
    CountPics[size_t(k)] = SportPicture("Start" + std::to_string(k));
    CountPics[size_t(k + 5)] = SportPicture("Ready" + std::to_string(k));
  }
  Background = SportJpg("59067", false);
  ScorePic = SportPicture("MiniGame_Score_1");
  TimePic = SportPicture("MiniGame_Time_1");
  LifePic = SportPicture("MiniGame_Life_1");
  LifeIcon = SportPicture("4547");
  FullMug = SportPicture("4549");
  EmptyMug = SportPicture("4548");
  for (int32_t k = 1; k <= 3; ++k)
    for (int32_t s = 1; s <= 2; ++s)
      CustomerPics[size_t(k)][size_t(s)] =
          SportPicture("Customer" + std::to_string(k) + "_" + std::to_string(s));
}

// Slots are not reused: the count only grows, and a customer who has gone keeps his place. Four at
// the start and four more at about 9, 15, 21 and 26 seconds make 20 in a full game.
void TSportBeer::SpawnCustomer(uint8_t L) {
  // The table holds 30; a longer game than its 30 s brings no more.
  if (CustomerCount >= kCustomers) return;
  TCustomer& c = Customers[size_t(CustomerCount) + 1];
  c.X = 100;
  c.Y = CustomerY(L);
  c.WalkFrame = 0;
  c.Kind = uint8_t(1 + Random(3));
  c.State = kComing;
  c.WalkClock = BeerNow();
  ++CustomerCount;
}

// Both kinds of mug start at a height their catcher can reach. In lane 1 a full mug starts at 198
// - 60 = 138, within the customer's 98..166; an empty one starts at 98 + 40 = 138, within the
// bartender's 128..198.
void TSportBeer::StartMug(uint8_t Kind, int32_t Customer) {
  if (State == kOver || ActiveMugs > kMugs) return;
  TMug& m = Mugs[size_t(NextMug) + 1];
  if (Kind == kFull) {
    m.X = Bartender ? Bartender->ScreenX - 60 : 540;
    m.Y = (Bartender ? Bartender->ScreenY : BartenderY(Lane)) - 60;
  } else {
    const TCustomer& c = Customers[size_t(Customer)];
    m.X = c.X + 30;
    m.Y = c.Y + 40;
  }
  m.Kind = Kind;
  // A mug that tips over the end of the counter drops 50 pixels before it breaks.
  m.FloorY = m.Y + 50;
  m.State = kSliding;
  m.Falling = 0;
  // Slots are taken in a ring: NextMug runs 0..49 and stands for slots 1..50, so after slot 50
  // comes slot 1 again.
  NextMug = uint8_t((NextMug + 1) % kMugs);
  ++ActiveMugs;
}

void TSportBeer::PageStart() {
  StartPlay();
  Started = 1;
}

// Ten ticks of 100 ms: nine bring Counter from 10 to 1 and the tenth starts the play, about one
// second in all.
void TSportBeer::StartPlay() {
  State = kCountdown;
  Counter = 10;
  CountClock = BeerNow();
}

void TSportBeer::Finish(uint8_t R) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(R);
  if (GameExplain) GameExplain->Hide();
}

// The argument is ignored; leaving early always reports a loss.
void TSportBeer::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameExplain) GameExplain->Hide();
}

// Loop 1 marks a pour that has begun. MouseUp looks for exactly this pair of values before it
// serves.
void TSportBeer::PourPose() {
  if (!Bartender) return;
  Bartender->FrameSet = 42;
  Bartender->FrameLoop = 1;
}

// Changing the loop from 1 to 3 ends the pour, so a second mouse release finds nothing to serve.
// ServePose 6 makes PlayStep restore the resting pose after 100 ms.
void TSportBeer::Serve() {
  if (Bartender) {
    Bartender->FrameSet = 42;
    Bartender->FrameLoop = 3;
  }
  ServePose = 6;
  PoseClock = BeerNow();
  StartMug(kFull, 0);
  BeerPlayAfterPause("sound\\Seb0023.wav");
}

// Up and down move one lane and stop at 1 and 4; the figure follows in the next PlayStep. Space
// only takes the pose here, and the mug leaves when the key is released.
void TSportBeer::KeyDown(uint16_t& Key, uint8_t) {
  if (State != kPlaying) return;
  if (Key == 38 && Lane >= 2) --Lane;
  if (Key == 40 && Lane <= 3) ++Lane;
  if (Key == 32) PourPose();
}

void TSportBeer::KeyUp(uint16_t& Key, uint8_t) {
  if (State == kPlaying && Key == 32) Serve();
}

void TSportBeer::MouseDown(uint8_t, uint8_t, int32_t X, int32_t Y) {
  if (State != kPlaying) return;
  for (size_t r = 1; r <= 8; ++r) {
    if (!BeerInside(ClickRects[r], X, Y)) continue;
    Lane = uint8_t(r <= 4 ? r : r - 4);
    // Areas 5..8 only choose the lane. Areas 1..4 also start a pour, and the figure is moved at
    // once so that a quick release serves from the new lane.
    if (r <= 4 && Bartender) {
      Bartender->ScreenY = BartenderY(Lane);
      PourPose();
    }
    return;
  }
}

void TSportBeer::MouseUp(uint8_t, uint8_t, int32_t, int32_t) {
  if (State != kPlaying || !Bartender) return;
  if (Bartender->FrameSet == 42 && Bartender->FrameLoop == 1) Serve();
}

void TSportBeer::Update() {
  if (Started != 1) return;
  if (GameExplain && !GameExplain->Visible) GameExplain->Show();
  switch (State) {
    case kCountdown:
      if (BeerPassed(CountClock, 100)) {
        if (Counter <= 1) {
          State = kPlaying;
          // Both clocks start with the play, so the time spent on the rules page and the countdown
          // is not charged to the player.
          TimeClock = SpawnClock = BeerNow();
        } else {
          --Counter;
        }
      }
      break;
    case kPlaying:
      if (!MusicOn) {
        Sleep(50);
        PlayMusic("Sound\\BGM0019.wav", false);
        MusicOn = 1;
      }
      PlayStep();
      break;
    case kOver:
      // CheckEnd set EndClock, so the verdict stays on screen for three seconds before the result
      // goes out.
      if (BeerPassed(EndClock, 3000)) Finish(Result);
      break;
    default:
      break;
  }
}

// One frame of play. Hits only marks mugs as scored and the loop further down counts and frees
// them in the same frame; CheckEnd comes last so that it sees every point and life of the frame.
void TSportBeer::PlayStep() {
  if (BeerPassed(TimeClock, 1000)) --TimeLeft;
  Hits();
  if (Bartender) {
    Bartender->ScreenY = BartenderY(Lane);
    if (ServePose == 6 && BeerPassed(PoseClock, 100)) {
      ServePose = 0;
      Bartender->FrameSet = 12;
      Bartender->FrameLoop = 255;
    }
  }
  // Waves come faster as time runs out: every 9 s above 20 seconds left, every 6 s from 20 down to
  // 9, every 5 s below that.
  const double interval = TimeLeft > 20 ? 9000 : TimeLeft >= 9 ? 6000 : 5000;
  if (BeerPassed(SpawnClock, interval))
    for (uint8_t l = 1; l <= 4; ++l)
      SpawnCustomer(l);
  CustomerEnds();
  for (int32_t i = 1; i <= kCustomers; ++i) {
    TCustomer& c = Customers[size_t(i)];
    if (c.State == kComing) {
      // Steps are per frame, not per millisecond. From 100, an unserved customer passes 549 after
      // 225 frames.
      c.X += 2;
      if (BeerPassed(c.WalkClock, 150)) c.WalkFrame = 1 - c.WalkFrame;
    } else if (c.State == kLeaving) {
      c.X -= 3;
    }
  }
  for (int32_t i = 1; i <= kCustomers; ++i) {
    TCustomer& c = Customers[size_t(i)];
    // A served customer who has not reached the left end within 3.5 s turns round and slides his
    // empty mug back. One served at X 200 needs 47 steps of 3 to get to 59, so he is normally gone
    // before that.
    if (c.State != kLeaving || BeerNow() - c.ServeClock < 3500) continue;
    c.State = kComing;
    StartMug(kEmpty, i);
  }
  for (int32_t i = 1; i <= kMugs; ++i) {
    TMug& m = Mugs[size_t(i)];
    if (m.State != kScored) continue;
    if (ActiveMugs > 0) --ActiveMugs;
    // A full mug delivered gives 1 point, an empty one caught gives 2.
    Score += m.Kind == kFull ? 1 : 2;
    m = TMug{};
  }
  MoveMugs();
  CheckEnd();
}

// Mugs already falling are passed over, so a mug past the end of its counter can no longer be
// caught.
void TSportBeer::Hits() {
  for (int32_t i = 1; i <= kMugs; ++i) {
    TMug& m = Mugs[size_t(i)];
    if (m.State != kSliding || m.Falling) continue;
    if (m.Kind == kFull) {
      for (int32_t k = 1; k <= CustomerCount; ++k) {
        TCustomer& c = Customers[size_t(k)];
        // Mug and customer close in by 6 + 2 = 8 pixels a frame, so the mug cannot jump over the
        // 30 pixel wide zone.
        if (c.State != kComing || m.X < c.X || m.X > c.X + 30 || m.Y < c.Y || m.Y > c.Y + 68)
          continue;
        c.ServeClock = BeerNow();
        c.State = kLeaving;
        m.State = kScored;
        BeerPlayAfterPause("Sound\\SEB0036.Wav");
        // One mug serves one customer; without the break it would also serve others standing in
        // the same spot.
        break;
      }
    } else if (Bartender) {
      const int32_t bx = Bartender->ScreenX, by = Bartender->ScreenY;
      // With the bartender at 600 the catch begins at X 550, and MoveMugs tips the mug over beyond
      // 569. At 3 pixels a frame that leaves six or seven frames to be in the right lane.
      if (m.X >= bx - 50 && m.X <= bx + 15 && m.Y >= by - 70 && m.Y <= by) {
        m.State = kScored;
        BeerPlayAfterPause("Sound\\SEB0036.Wav");
      }
    }
  }
}

void TSportBeer::CustomerEnds() {
  for (int32_t i = 1; i <= kCustomers; ++i) {
    TCustomer& c = Customers[size_t(i)];
    if (c.State == kComing && c.X > 549) {
      if (Lives > 0) --Lives;
      BeerPlayAfterPause("sound\\seb0036.wav");
      c.State = kGone;
    } else if (c.State == kLeaving && c.X <= 60) {
      // Seeing a customer off is worth 8, which with the point for his mug makes 9: seven such
      // customers give 63, enough for the 60 needed.
      Score += 8;
      c.State = kGone;
    }
  }
}

// The life is lost when the mug lands, not when it tips over: 50 pixels at 8 a frame take seven
// frames. A full mug that starts at 540 tips after 84 steps, at X 36.
void TSportBeer::MoveMugs() {
  for (int32_t i = 1; i <= kMugs; ++i) {
    TMug& m = Mugs[size_t(i)];
    if (m.State != kSliding) continue;
    if (m.Falling) {
      m.Y += 8;
      if (m.Y < m.FloorY) continue;
      if (ActiveMugs > 0) --ActiveMugs;
      m = TMug{};
      if (Lives > 0) --Lives;
      BeerPlayAfterPause("sound\\wav9931.wav");
    } else if (m.Kind == kFull) {
      m.X -= 6;
      if (m.X <= 39) m.Falling = 1;
    } else {
      m.X += 3;
      if (m.X > 569) m.Falling = 1;
    }
  }
}

// Reaching 60 points does not end the game early; the score is judged only when the time or the
// lives run out, and with no lives left it does not help.
void TSportBeer::CheckEnd() {
  if (Lives > 0 && TimeLeft > 0) return;
  EndClock = BeerNow();
  State = kOver;
  StopMusic();
  Sleep(50);
  Sleep(50);
  if (Lives > 0 && Score >= 60) {
    PlaySoundByName("sound\\wav0150.wav");
    Result = 1;
  } else {
    PlaySoundByName("sound\\wav1607.wav");
    Result = 0;
  }
}

bool TSportBeer::DrawCoversScreen() const {
  // Its background, drawn first, covers the screen.
  return PicDB && Background >= 0 && PicDB->JpgCoversScreen(Background, 0, 0);
}

void TSportBeer::Draw() {
  if (!PicDB) return;
  if (Background >= 0) PicDB->DrawJpg(Background, 0, 0, 0);
  if (State == kCountdown) {
    const int32_t pic = Counter >= 1 && Counter <= 10 ? CountPics[size_t(Counter)] : -1;
    if (pic >= 0) PicDB->Draw(pic, 303, 258, true, 0);
    // Nothing of the bar but its background shows during the countdown.
    return;
  }
  if (ScorePic >= 0) PicDB->Draw(ScorePic, 630, 10, true, 0);
  DrawNumberByName(740, 13, Score, "Num_White5_1", 3, true, true);
  if (TimePic >= 0) PicDB->Draw(TimePic, 330, 10, true, 0);
  DrawNumberByName(430, 13, TimeLeft, "Num_White5_1", 3, true, true);
  if (LifePic >= 0) PicDB->Draw(LifePic, 15, 10, true, 0);
  if (LifeIcon >= 0)
    for (int32_t i = 1; i <= Lives; ++i)
      PicDB->StretchToBuffer(LifeIcon, TRect{40 * i + 50, 10, 40 * i + 80, 35}, nullptr);
  if (Bartender) figure::Draw(*Bartender, 1, 1, 255, 0);
  for (int32_t i = 1; i <= kCustomers; ++i) {
    const TCustomer& c = Customers[size_t(i)];
    // The state also serves as picture index below, where only 1 and 2 have a picture, so
    // customers who have gone must be skipped here.
    if (c.State != kComing && c.State != kLeaving) continue;
    const int32_t pic = c.Kind >= 1 && c.Kind <= 3 ? CustomerPics[c.Kind][c.State] : -1;
    if (pic >= 0) PicDB->Draw(pic, c.X, c.Y + c.WalkFrame, true, 0);
  }
  for (int32_t i = 1; i <= kMugs; ++i) {
    const TMug& m = Mugs[size_t(i)];
    const int32_t pic = m.Kind == kFull ? FullMug : EmptyMug;
    if (m.State == kSliding && pic >= 0) PicDB->Draw(pic, m.X, m.Y, true, 0);
  }
  if (State == kOver && Started == 1)
    DrawLetterText(400, 300, Result == 1 ? "You Win" : "You Lose", 0, 1.0f, 80, 0, true, true);
}

void RegisterSportGame_beer() {
  // The number must match the GameType the constructor gives to the rules page.
  RegisterSportGame(38, [](const TSportArgs&) -> std::unique_ptr<TBaseSport> {
    return std::make_unique<TSportBeer>();
  });
}
