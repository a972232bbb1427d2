// The hunting game: the animals' spawning, wandering, charges and deaths,
// the shots, the screen shake and the reported result.
#include "minigames/hunting/hunting_game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/player_sounds.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace hunting {

namespace {

constexpr TAnimalKind HuntkKinds[] = {
    {17114, 0.1, 50, 1},  {17174, 0.12, 50, 2}, {17186, 0.18, 50, 3},
    {17036, 0.14, 50, 4}, {17064, 0.22, 50, 5}, {17199, 0.2, 250, 6},
};
// 17186 stands twice, so it is drawn for two of the seven entries and the others for one each.
constexpr uint32_t HuntkSpawnList[7] = {17114, 17174, 17186, 17186, 17036, 17064, 17199};

double HuntNow() {
  return double(GetTickCount());
}

// With the default rounding mode, halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
int32_t HuntRnd(double V) {
  return int32_t(std::nearbyint(V));
}

// Equal coordinates take the minus branch, so the caller has to pass a step of 0 for an axis with
// no distance left. MoveAnimal's ratio does that.
int32_t HuntToward(int32_t From, int32_t To, int32_t Step) {
  return From < To ? From + Step : From - Step;
}

}  // namespace

// 17198 shares the record of 17199. The pointer leads into a static table and must not be freed;
// for an unknown id it is null, and callers then use 50 HP and speed 0.1 or count no kind.
const TAnimalKind* AnimalKind(uint32_t Npc) {
  if (Npc == 17198) Npc = 17199;
  for (const TAnimalKind& k : HuntkKinds)
    if (k.Npc == Npc) return &k;
  return nullptr;
}

}  // namespace hunting

using namespace hunting;

TSport_Hunter::TSport_Hunter() {
  if (GameExplain) {
    GameExplain->GameType = 4;
    GameExplain->SetExitButton();
  }
  LoadPictures();
  Sleep(50);
  StopMusic();
}

TSport_Hunter::~TSport_Hunter() {
  for (auto& a : Animals)
    a.reset();
  if (MouseInfo) MouseInfo->SetCursorKind(0);
  if (GameExplain) GameExplain->Hide();
}

void TSport_Hunter::LoadPictures() {
  Ground = SportPicture("59091");
  Front = SportPicture("59093");
  Heart = SportPicture("icon_heart");
  Sight = SportPicture("sight");
  ShotPic = SportPicture("S10151");
  ScorePic = SportPicture("MiniGame_Score_1");
  TimePic = SportPicture("MiniGame_Time_1");
  LifePic = SportPicture("MiniGame_Life_1");
  Background = SportJpg("59092", false);
  AttackPic = SportPictureOrFile("animAtt");
}

// Five points a kill, whatever the kind: three kills of one kind and two of another give 25. Slot
// 0 of KindKills is not counted.
int32_t TSport_Hunter::Score() const {
  int32_t sum = 0;
  for (int32_t k = 1; k <= 6; ++k)
    sum += KindKills[size_t(k)];
  return 5 * sum;
}

void TSport_Hunter::PageStart() {
  Started = 1;
  StartPlay();
}

// Makes only the first animal; UpdateAnimals adds the rest over time.
void TSport_Hunter::StartPlay() {
  Sleep(50);
  PlayMusic("sound\\BGM0019.wav", false);
  MakeAnimal();
}

// The argument is ignored: leaving the game reports 0.
void TSport_Hunter::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  Over = 0;
  if (SportManage) SportManage->ReportResult(0);
  if (GameExplain) GameExplain->Hide();
}

// Animals fill slots 1, 2, 3 and so on, and Made never goes down. A slot freed after a death stays
// null and is not reused, so each loop over 1..Made has to test the pointer.
void TSport_Hunter::MakeAnimal() {
  if (Made >= kAnimals) return;
  const int32_t n = Made + 1;
  auto a = std::make_unique<THunter_role>(n);
  a->ApproachCountdown = 10;
  a->AttackTicks = 5;
  const uint32_t npc = HuntkSpawnList[Random(7)];
  a->SetupFromNpcRecord(npc);
  // The record keeps the kind: the figure's id is the NPC's.
  a->CharId = npc;
  const TAnimalKind* kind = AnimalKind(npc);
  // Set after the NPC record is loaded, so the hunting table's HP is what counts. With 50 a shot,
  // 17199 takes five hits and the other kinds one.
  a->Hp = a->MaxHp = kind ? kind->Hp : 50;
  // Start points lie in the lower part of the screen, Y from 300 up, matching the line at 300 that
  // MoveAnimal holds most kinds to.
  const int32_t x = Random(800), y = 300 + Random(300);
  a->PosX = a->ScreenX = a->PathStartX = x;
  a->PosY = a->ScreenY = a->PathStartY = y;
  a->DestX = Random(800);
  a->DestY = 300 + Random(300);
  a->MoveTick = HuntNow();
  Animals[size_t(n)] = std::move(a);
  Made = n;
}

// Runs once for each animal that is attacking at its target, so two attackers move the shake on
// two steps per Update. The modulo keeps ShakeStep inside the seven rows.
void TSport_Hunter::StepShake() {
  static constexpr int32_t kOffsets[7][2] = {{15, -15}, {-15, 15}, {15, 6}, {-15, -15},
                                             {0, 0},    {15, 15},  {0, -6}};
  ShakeX = kOffsets[ShakeStep][0];
  ShakeY = kOffsets[ShakeStep][1];
  ShakeStep = uint8_t((ShakeStep + 1) % 7);
}

void TSport_Hunter::Update() {
  for (int32_t i = 1; i <= Made; ++i) {
    const THunter_role* a = Animals[size_t(i)].get();
    if (a && a->Arrived && a->Attacking) StepShake();
  }
  if (Started != 1) return;
  if (Lives <= 0 || Kills >= 50 || TimeLeft <= 0) Over = 1;
  if (Over) {
    --EndCountdown;
    if (EndCountdown <= 0) {
      // The condition that ended the game still holds, so the next Update sets Over again.
      // EndCountdown is already used up, so this point is reached on each later Update and the
      // clock below spaces out the reports.
      Over = 0;
      // The repeated result would fill the send queue: the first goes out
      // at once, the later ones 3000 ms apart.
      if (!Reported || HuntNow() - ReportClock >= 3000) {
        Reported = 1;
        ReportClock = HuntNow();
        // Outlasting the clock is what reports 1; with time still left the result is 0.
        if (SportManage) SportManage->ReportResult(TimeLeft <= 0 ? 1 : 0);
      }
    }
  }
  // Counted before UpdateAnimals, so the first value it sees is 1 and the modulo tests there do
  // not all fire at once on 0.
  ++Frames;
  UpdateAnimals();
  // Time is counted in Updates rather than milliseconds: 50 of them take one off TimeLeft.
  if (Frames % 50 == 0 && !Over) --TimeLeft;
}

void TSport_Hunter::UpdateAnimals() {
  if (Over) return;
  for (int32_t i = 1; i <= Made; ++i) {
    THunter_role* a = Animals[size_t(i)].get();
    // The Dead flag makes each kill count once, although the body keeps its slot and its HP stays
    // at or below 0 for a while.
    if (!a || a->Dead || a->Hp > 0) continue;
    a->Dead = 1;
    a->DeadCountdown = 3;
    a->SetAction(26);
    ++Kills;
    if (const TAnimalKind* k = AnimalKind(a->CharId)) ++KindKills[size_t(k->Counter)];
  }
  for (int32_t i = 1; i <= Made; ++i) {
    THunter_role* a = Animals[size_t(i)].get();
    if (!a || !(a->Arrived || Frames % 150 == 0 || a->DestY < 125)) continue;
    if (!a->Attacking) {
      // Each new destination uses up one count. From 10, nine arrivals or timed changes give
      // random targets and the tenth starts a charge.
      if (--a->ApproachCountdown <= 0) {
        a->Attacking = 1;
        a->PathStartX = a->PosX;
        a->PathStartY = a->PosY;
        // A charge heads for the bottom centre of the screen. Arrived is cleared so that the
        // attack in DrawAnimals waits until the animal gets there.
        a->DestX = 400;
        a->DestY = 560;
        a->Arrived = 0;
        a->MoveTick = HuntNow();
        a->ApproachCountdown = 10;
        Shake = 1;
      }
    }
    if (!a->Attacking) {
      a->PathStartX = a->PosX;
      a->PathStartY = a->PosY;
      a->DestX = Random(800);
      a->DestY = a->CharId == 17064 ? 125 + Random(475) : 300 + Random(300);
      a->Arrived = 0;
      a->MoveTick = HuntNow();
    }
  }
  // The body countdown of 3 moves only on every 50th Update, so a dead animal stays for 100 to 149
  // Updates, depending on when it fell.
  if (Frames % 50 == 0) {
    for (int32_t i = 1; i <= Made; ++i) {
      auto& a = Animals[size_t(i)];
      if (a && a->Dead && --a->DeadCountdown <= 0) a.reset();
    }
  }
  // Spawning speeds up as animals are made: with 1 made the interval is 64 Updates, with 10 it is
  // 55, and from 25 on it stays at 40.
  const int32_t limit = std::max(65 - Made, 40);
  if (Frames % limit == 0 && Made < kAnimals) MakeAnimal();
}

// Called from the drawing, yet the distance comes from the milliseconds since MoveTick, so at
// speed 0.1 a gap of 30 ms moves an animal 3 pixels. Destination (0, 0) means none and counts as
// arrived.
void TSport_Hunter::MoveAnimal(THunter_role& A) {
  if ((A.DestX == 0 && A.DestY == 0) || (A.PosX == A.DestX && A.PosY == A.DestY)) {
    A.SetAction(8);
    A.Arrived = 1;
  } else {
    const TAnimalKind* kind = AnimalKind(A.CharId);
    const double now = HuntNow();
    const int32_t s = HuntRnd(HuntRnd(now - A.MoveTick) * (kind ? kind->Speed : 0.1));
    A.MoveTick = now;
    const int32_t dx = std::abs(A.DestX - A.PosX), dy = std::abs(A.DestY - A.PosY);
    // Lands exactly on the target when the step would pass it on both axes. The arrival test
    // compares for equality, so overshooting would leave the animal swinging around the point.
    if (s > dx && s > dy) {
      A.PosX = A.DestX;
      A.PosY = A.DestY;
    } else if (dy > dx) {
      const double ratio = double(dy) / (dx + 0.001) + 0.001;
      A.PosX = HuntToward(A.PosX, A.DestX, HuntRnd(std::min<double>(s, s / ratio)));
      A.PosY = HuntToward(A.PosY, A.DestY, s);
    } else {
      // The longer axis takes the full step and the shorter one its share. With dx 100, dy 50 and
      // a step of 4, the ratio is about 2 and Y moves 2. The added 0.001 avoids dividing by zero
      // when an axis has no distance.
      const double ratio = double(dx) / (dy + 0.001) + 0.001;
      A.PosX = HuntToward(A.PosX, A.DestX, s);
      A.PosY = HuntToward(A.PosY, A.DestY, HuntRnd(std::min<double>(s, s / ratio)));
    }
  }
  A.ScreenX = A.PosX;
  A.ScreenY = A.PosY;
  // For kinds other than 17036, Y 300 is the upper limit. Touching it counts as arrival, which
  // lets UpdateAnimals choose a new target.
  if (A.CharId != 17036 && A.PosY <= 300) {
    A.PosY = A.ScreenY = A.DestY = 300;
    A.Arrived = 1;
  }
}

void TSport_Hunter::MouseDown(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button == 1 || Started != 1 || Over) return;
  Sleep(50);
  PlaySoundByName("sound\\SEB0057.wav");
  SightX = ShotX = X;
  SightY = ShotY = Y;
  Shot = 1;
  // The shot goes through: every animal under the pointer loses 50. Only HP changes here; the next
  // UpdateAnimals marks the death and counts the kill.
  for (int32_t i = 1; i <= Made; ++i) {
    THunter_role* a = Animals[size_t(i)].get();
    if (a && a->MouseOver) a->Hp -= 50;
  }
}

void TSport_Hunter::MouseMove(uint8_t, int32_t X, int32_t Y) {
  SightX = X;
  SightY = Y;
}

void TSport_Hunter::Draw() {
  // The charges and the shot's frames run in the drawing: they go on
  // without pictures too.
  if (PicDB) DrawScene();
  DrawAnimals();
  DrawSightAndShot();
  if (TimeLeft <= 0) DrawLetterText(400, 200, "You Win", 0, 1.0f, 65, 0, true, true);
  if (Lives <= 0) DrawLetterText(400, 200, "You Lose", 0, 1.0f, 65, 0, true, true);
}

void TSport_Hunter::DrawScene() {
  const int32_t sx = Shake ? ShakeX : 0, sy = Shake ? ShakeY : 0;
  // The 50 and 150 pixels of overhang exceed the largest shake offset of 15, so no gap opens at
  // the left or top edge.
  if (Background >= 0) PicDB->DrawJpg(Background, sx - 50, sy - 150, 0);
  if (Ground >= 0) PicDB->DrawToBuffer(Ground, sx - 50, sy - 150, nullptr);
  if (Front >= 0) PicDB->DrawToBuffer(Front, sx - 50, sy + 230, nullptr);
  if (Heart >= 0)
    for (int32_t i = 1; i <= std::min(Lives, 3); ++i)
      PicDB->StretchToBuffer(Heart, TRect{40 * i + 50, 25, 40 * i + 80, 50}, nullptr);
  if (ScorePic >= 0) PicDB->Draw(ScorePic, 630, 25, true, 0);
  if (TimePic >= 0) PicDB->Draw(TimePic, 345, 25, true, 0);
  if (LifePic >= 0) PicDB->Draw(LifePic, 15, 25, true, 0);
  const int32_t digits = SportPicture("Num_White5_1");
  DrawStripNumber(digits, 730, 25, Score(), true);
  DrawStripNumber(digits, 445, 25, TimeLeft, true);
  if (Started == 1 && GameExplain && !GameExplain->Visible) GameExplain->Show();
}

void TSport_Hunter::DrawAnimals() {
  const int32_t sx = Shake ? ShakeX : 0, sy = Shake ? ShakeY : 0;
  const int32_t bar = SportPicture("Color_R");
  // The full bar is 80 pixels shorter than its picture. A missing or narrower picture gives no
  // bar, and the animals are still drawn.
  const int32_t barW = bar >= 0 && PicDB ? PicDB->PicWidth(bar) - 80 : 0;
  for (int32_t i = 1; i <= Made; ++i) {
    THunter_role* a = Animals[size_t(i)].get();
    if (!a) continue;
    // Dead animals, and all of them once the game is over, stay where they are but are still
    // drawn.
    if (!a->Dead && !Over) {
      a->TurnToTarget();
      MoveAnimal(*a);
    }
    const int32_t fh = figure::FrameHeight(*a);
    if (bar >= 0 && barW > 0 && a->MaxHp > 0) {
      // An animal shot below 0 HP shows no bar rather than a reversed one.
      const int32_t len = std::clamp(a->Hp, 0, a->MaxHp) * barW / a->MaxHp;
      if (len > 0)
        PicDB->DrawRectToBuffer(bar, a->ScreenX - len / 2 + sx, a->ScreenY - fh - 30 + sy,
                                TRect{0, 0, len, 5}, nullptr);
    }
    // The shake is added for the drawing only and taken off again. MoveAnimal does not refresh the
    // screen position of a dead animal, so without the subtraction it would drift with each frame.
    a->ScreenX += sx;
    a->ScreenY += sy;
    figure::Draw(*a, 1, 1, 255, 0);
    a->ScreenX -= sx;
    a->ScreenY -= sy;
    if (!a->Arrived || !a->Attacking) continue;
    if (AttackPic >= 0 && PicDB) PicDB->Draw(AttackPic, 300, 300, true, 0);
    a->AnimationSpeed = 20;
    if (!a->Dead) a->FrameSet = 4;
    // Frames advances in Update while this runs in the drawing, so the attack keeps its pace of
    // one tick per ten Updates only if each Update is followed by one Draw.
    if (Frames % 10 != 0) continue;
    // The life goes on the first of the five attack ticks; the other four only hold the attack on
    // screen. AttackTicks must be back at 5 before the next charge, or that charge would cost
    // nothing.
    if (a->AttackTicks == 5) {
      --Lives;
      Sleep(50);
      if (const char* s = PlayerHurtSound()) PlaySoundByName(s);
    }
    if (--a->AttackTicks <= 0) {
      a->AnimationSpeed = 10;
      a->Attacking = 0;
      a->AttackTicks = 5;
      a->ApproachCountdown = 10;
      Shake = 0;
    }
  }
}

void TSport_Hunter::DrawSightAndShot() {
  if (Sight >= 0 && PicDB) PicDB->Draw(Sight, SightX - 14, SightY - 14, true, 0);
  if (!Shot) return;
  // Counted before the picture check, so a shot also ends without its picture. Steps 1..4 are
  // drawn and the fifth clears the shot.
  if (++ShotFrames >= 5) {
    Shot = 0;
    ShotFrames = 0;
    return;
  }
  if (ShotPic < 0 || !PicDB) return;
  const int32_t sx = Shake ? ShakeX : 0, sy = Shake ? ShakeY : 0;
  const int32_t w = PicDB->PicWidth(ShotPic), h = PicDB->PicHeight(ShotPic);
  const int32_t n = ShotFrames;
  // One tenth of the height is half of one frame in a strip of five, which centres the frame on
  // the shot: a 500-pixel strip is drawn 50 above ShotY.
  PicDB->DrawAddRectFast(ShotPic, ShotX - w / 2 + sx, ShotY - h / 10 + sy,
                         TRect{0, 100 * (n - 1), 100, 100 * n}, 25);
}

// Type 4 matches the GameType set in the constructor. The arguments are unused, as this game has
// no variants.
void RegisterSportGame_hunting() {
  RegisterSportGame(4, [](const TSportArgs&) -> std::unique_ptr<TBaseSport> {
    return std::make_unique<TSport_Hunter>();
  });
}
