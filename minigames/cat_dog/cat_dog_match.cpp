// The cat-and-dog duel's match: the server's replies, the intro, the turn
// clock, the throw's flight and hit, the turn's end and the drawing.
#include <stdexcept>
#include <string>

#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/light.h"
#include "data/text_helpers.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/cat_dog/cat_dog_form.h"
#include "minigames/cat_dog/cat_dog_game.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/pic.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/installation.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "text/helpers.h"
#include "world/world_players.h"

namespace catdog {

// Plays a match from the server's replies, with the drawing as its motor. RevGame hands a 104/12
// message to its handler, which stores the result, sets Phase and zeroes that phase's clock.
// DrawMatch then calls the Run method of the current phase, which stamps its clock on the first
// frame, draws by elapsed time and reports back when its time is up. The usual round is kTurn,
// kThrowShown, kTurnEnded and kTurn again, until a winner sends the players back to the hall.
// Sides, Phase and the clocks are shared by the handlers and the Run methods.
constexpr uint32_t kWhite = 0xFFFFFF;
// "先攻" (attacks first) in Big5.
constexpr const char* kAttacksFirst = "\xA5\xFD\xA7\xF0";

bool Passed(double Clock, uint32_t Ms) {
  return ElapsedAtLeast(Ms, 0, Clock);
}

// A side from the server: 1 or 2; anything else drops the message.
uint8_t CheckedSide(uint8_t Sub, uint8_t Side) {
  if (Side == 1 || Side == 2) return Side;
  throw std::out_of_range("104/12/" + std::to_string(Sub) + ": side " + std::to_string(Side));
}

void DrawPicture(int32_t Pic, int32_t X, int32_t Y) {
  // Picture numbers start at -1, so a picture not loaded yet is skipped.
  if (PicDB && Pic >= 0) PicDB->Draw(Pic, X, Y, true, 0);
}

void DrawPart(int32_t Pic, int32_t X, int32_t Y, const TRect& Src) {
  if (PicDB && Pic >= 0) PicDB->DrawRect(Pic, X, Y, Src, true, 0);
}

// The whole picture stretched into Dst; nothing for an empty box.
void Stretch(int32_t Pic, const TRect& Dst) {
  if (!PicDB || Pic < 0 || Dst.Right <= Dst.Left || Dst.Bottom <= Dst.Top) return;
  PicDB->StretchDraw(Pic, Dst, TRect{0, 0, PicDB->PicWidth(Pic), PicDB->PicHeight(Pic)}, true, 0);
}

}  // namespace catdog

void TSport_CatAndDog::LoadPictures() {
  Background = SportJpg("CDGameBg", true);
  HallPicture = SportPictureOrFile("CDGameGameHall");
  WindPic = SportPictureOrFile("CDGameWind");
  WindLeft = SportPictureOrFile("CDGameWindL");
  WindRight = SportPictureOrFile("CDGameWindR");
  TurnMarker = SportPictureOrFile("Btn_View_3");
  SelectP1 = SportPictureOrFile("CDGameSelectP1");
  SelectP2 = SportPictureOrFile("CDGameSelectP2");
  for (int32_t p = 1; p <= 8; ++p) {
    // Poses count from 1 to 8, so slot 0 of both arrays stays unused.
    CatPoses[size_t(p)] = SportPictureOrFile("CDGameCat" + std::to_string(p));
    DogPoses[size_t(p)] = SportPictureOrFile("CDGameDog" + std::to_string(p));
  }
  Ball1 = SportPictureOrFile("CDGameBall1");
  Ball2 = SportPictureOrFile("CDGameBall2");
  PowBg = SportPictureOrFile("CDGamePOWBG");
  Pow = SportPictureOrFile("CDGamePOW");
  Blood = SportPictureOrFile("CDGameBlood");
  KoPic = SportPictureOrFile("CDGameKO");
  TimeNum = SportPictureOrFile("CDGameTimeNum");
  ItemIcon = SportPictureOrFile("CDGameATTX2");
  ActiveItemIcon = SportPictureOrFile("CDGameATTX2S");
}

void TSport_CatAndDog::RevGame(std::string_view P) {
  // Byte 0 is the minor and byte 1 selects the handler, so a shorter payload has nothing to
  // dispatch.
  if (P.size() <= 1) return;
  const uint8_t sub = uint8_t(P[1]);
  switch (sub) {
    case 1:
      return RevStart(P);
    case 2:
      return RevCharge(P);
    case 3:
      return RevThrow(P);
    case 4:
      return RevNextTurn(P);
    case 5:
      return RevWinner(P);
    case 6:
      return RevItem(P);
    case 254:
      return RevPlayerLeft(P);
    case 255:
      return RevLeave();
    default:
      return;
  }
}

void TSport_CatAndDog::RevStart(std::string_view P) {
  net::Reader in(P, 3);
  const uint8_t table = in.u8();
  const uint8_t first = in.u8();
  in.need(4);
  const int32_t wind = in.i32();
  if (table > TSport_CatAndDogForm::kTables)
    throw std::out_of_range("104/12/1: table " + std::to_string(table));
  catdog::CheckedSide(1, first);
  // State changes only after all fields are read and checked, so a bad table or side leaves the
  // running state as it was.
  InMatch = 1;
  MyTable = table;
  FirstSide = first;
  Wind = wind;
  TSport_CatAndDogForm* hall = Sport_CatAndDogForm;
  if (!hall) return;
  hall->ShowTableButtons(false);
  for (uint8_t seat = 1; seat <= 2; ++seat) {
    THuman& f = seat == 1 ? *CatFigure : *DogFigure;
    const THuman& from = hall->Figure(table, seat);
    f.PattDigits.fill(4);
    f.PattDigits = from.PattDigits;
    f.EquipLooks = from.EquipLooks;
    f.BodyType = from.BodyType;
    f.Kind = from.Kind;
    f.CharId = from.CharId;
    // Names are cut to 17 bytes. DrawPlayers places the dog's name by its length at 8 pixels a
    // byte, so 17 bytes take up 136 pixels.
    f.Name = from.Name.size() > 17 ? from.Name.substr(0, 17) : from.Name;
    f.BodyPicture = from.BodyPicture;
    f.ScreenX = seat == 1 ? 73 : 758;
    f.ScreenY = 109;
    f.PosX = f.PosY = 1;
  }
}

void TSport_CatAndDog::RevCharge(std::string_view P) {
  net::Reader in(P, 3);
  TSide& side = Sides[catdog::CheckedSide(2, in.u8())];
  // A charge message that comes after the side lost its turn must not restart the bar or the pose.
  if (!side.MayAct) return;
  side.Pose = 3;
  side.Charging = 1;
}

void TSport_CatAndDog::RevThrow(std::string_view P) {
  net::Reader in(P, 3);
  const uint8_t power = in.u8();
  const uint8_t cat = in.u8();
  const uint8_t dog = in.u8();
  if (TurnSide == 1 || TurnSide == 2) Sides[TurnSide].Power = power;
  // The new hit points wait in ServerHp while the bars go on showing ShownHp. If the dog falls
  // from 100 to 80, HpChanged becomes 1 and its bar stays at 100 until RunThrow sees the ball hit.
  Sides[1].ServerHp = cat;
  Sides[2].ServerHp = dog;
  HpChanged = Sides[1].ServerHp != Sides[1].ShownHp || Sides[2].ServerHp != Sides[2].ShownHp;
  HitRegistered = 0;
  HitLight->CurrentFrame = HitLight->StartFrame;
  // Takes the turn away, which ends repeated throw requests, and zeroes FlightTime so that
  // StepFlight builds a new path. Power is left alone, because the flight is computed from it.
  SetActive(0, 0);
  Phase = kThrowShown;
  ThrowClock = 0;
}

void TSport_CatAndDog::RevNextTurn(std::string_view P) {
  net::Reader in(P, 3);
  const uint8_t next = catdog::CheckedSide(4, in.u8());
  in.need(4);
  TurnSide = next;
  Wind = in.i32();
  for (uint8_t s = 1; s <= 2; ++s) {
    // Brings the bars level with the server even when the drawn ball touched nobody.
    Sides[s].ShownHp = Sides[s].ServerHp;
    Sides[s].Power = 0;
  }
  SetActive(next == 1, next == 2);
  // These two flags keep DrawMatch from running the turn clock and the throw again; clearing them
  // opens the next round.
  TimedOut = ThrowReported = 0;
  FullPowerSent = 0;
  // The new turn goes through kTurnEnded first: RunTurnEnd finds no winner, zeroes TurnClock and
  // moves on to kTurn.
  Phase = kTurnEnded;
  TurnEndClock = 0;
}

void TSport_CatAndDog::RevWinner(std::string_view P) {
  net::Reader in(P, 3);
  const uint8_t w = in.u8();
  if (w == 1 || w == 2) Winner = w;
  Phase = kTurnEnded;
  TurnEndClock = 0;
}

void TSport_CatAndDog::RevItem(std::string_view P) {
  net::Reader in(P, 3);
  const uint8_t s = catdog::CheckedSide(6, in.u8());
  const uint8_t item = in.u8();
  if (item < 1 || item > 3)
    throw std::out_of_range("104/12/6: item " + std::to_string(item) + " above 3");
  TSide& side = Sides[s];
  // Setting this blocks a second item in ItemClick until the next turn starts.
  side.ActiveItem = item;
  // A count the server spends twice stays at 0, so the icon goes.
  if (side.Items[item] > 0) --side.Items[item];
  Sleep(50);
  PlaySoundByName("Sound\\wav0152.Wav");
}

void TSport_CatAndDog::SetActive(uint8_t Cat, uint8_t Dog) {
  Sides[1].MayAct = Cat;
  Sides[2].MayAct = Dog;
  for (uint8_t s = 1; s <= 2; ++s) {
    Sides[s].Charging = 0;
    Sides[s].ChargeTime = 0;
  }
  FlightTime = 0;
}

uint8_t TSport_CatAndDog::FirstAttackerPicture(uint8_t First, int32_t Draw) {
  static constexpr uint8_t kMap[7] = {0, 1, 3, 5, 2, 4, 6};
  // The draw is clamped so that the index stays within 1 to 6. A first side of 1 gives pictures 2,
  // 4 and 6, the other side 1, 3 and 5: side 1 with draw 2 reads kMap[6], which is 6. RunIntro
  // relies on odd and even to place its text.
  const int32_t n = (First == 1 ? 4 : 1) + (Draw < 0 ? 0 : Draw > 2 ? 2 : Draw);
  return kMap[n];
}

TPoint TSport_CatAndDog::ThrowEnd(uint8_t Side, int32_t P, int32_t W) {
  // One unit of power or wind is worth 5 pixels, and positive wind moves both sides' end points to
  // the right. With power 50 and wind 10 the cat's ball ends at 206 + 550 = 756 and the dog's at
  // 560 - 450 = 110. Y 605 lies below both hit boxes, so a hit happens on the way down.
  if (Side == 1) return {206 + RoundHalfUp(5.0 * (P + 50 + W)), 605};
  return {560 - RoundHalfUp(5.0 * (P + 50 - W)), 605};
}

TPoint TSport_CatAndDog::ThrowControl(uint8_t Side, int32_t P, int32_t W) {
  const TPoint start = Side == 1 ? TPoint{156, 400} : TPoint{655, 426};
  const TPoint end = ThrowEnd(Side, P, W);
  // The control point sits halfway between start and end and rises with power. For the cat at
  // power 50 and wind 10 it is (456, -150), above the top of the screen, which bends the path into
  // an arc.
  return {(start.X + end.X) / 2, -RoundHalfUp(2.5 * (Side == 1 ? P + W : P - W))};
}

void TSport_CatAndDog::StepFlight(uint8_t S) {
  // The whole path is computed once per throw, from the power and wind at that moment. After that
  // each call moves the ball one point, so its speed follows the drawn frames and not the clock.
  if (FlightTime == 0) {
    FlightTime = Now();
    const int32_t p = Sides[S].Power;
    BallStart = S == 1 ? TPoint{156, 400} : TPoint{655, 426};
    BallEnd = ThrowEnd(S, p, Wind);
    const TPoint control = ThrowControl(S, p, Wind);
    Ball = BallStart;
    for (int32_t k = 1; k <= kPathPoints; ++k)
      Path[size_t(k)] = BezierPoint(BallStart, BallEnd, control, kPathPoints, k);
    FlightStep = 0;
  }
  // The step is raised before it is read, so Path[0] is never used. After point 20 the ball rests
  // at its end.
  if (FlightStep < kPathPoints) ++FlightStep;
  Ball = Path[FlightStep];
}

bool TSport_CatAndDog::BallHits(uint8_t Thrower) const {
  // Tests the four corners of a 35 by 35 ball against the opponent's box. Corners are enough
  // because both boxes are larger than the ball; a box smaller than 35 pixels could slip between
  // them.
  const TRect& box = Sides[Thrower == 1 ? 2 : 1].HitBox;
  for (const TPoint c : {Ball, TPoint{Ball.X + 35, Ball.Y}, TPoint{Ball.X, Ball.Y + 35},
                         TPoint{Ball.X + 35, Ball.Y + 35}})
    if (c.X >= box.Left && c.X < box.Right && c.Y >= box.Top && c.Y < box.Bottom) return true;
  return false;
}

void TSport_CatAndDog::RunIntro() {
  if (IntroClock == 0) IntroClock = Now();
  int32_t frame = 0;
  if (catdog::Passed(IntroClock, 500)) frame = 1;
  // The last time passed wins: frame 2 starts at 600 ms, frame 21 at 2500 ms and frame 22 at 2600
  // ms. Frames 2 to 21 show 20 strips, each 59 pixels high, frame 22 shows who begins, and frame
  // 23 at 5000 ms opens the first turn.
  for (int32_t i = 2; i <= 22; ++i)
    if (catdog::Passed(IntroClock, uint32_t(400 + 100 * i))) frame = i;
  if (catdog::Passed(IntroClock, 5000)) frame = 23;
  if (frame >= 2 && frame <= 21)
    catdog::DrawPart(SelectP1, 380, 45, TRect{0, 59 * (frame - 2), 74, 59 * (frame - 1)});
  if (frame >= 22) {
    // Drawn once and kept, since a new random number on each frame would make the picture flicker.
    if (FirstPicture == 0) FirstPicture = FirstAttackerPicture(FirstSide, Random(3));
    catdog::DrawPart(SelectP2, 380, 45, TRect{0, 59 * (FirstPicture - 1), 74, 59 * FirstPicture});
    std::string text;
    if (FirstSide == MySide()) {
      text = (LocalPlayer ? LocalPlayer->Name : std::string()) + catdog::kAttacksFirst;
    } else if (const TSport_CatAndDogForm* hall = Sport_CatAndDogForm) {
      const THallTable& t = hall->Tables[MyTable];
      const uint32_t id = FirstSide == 1 ? t.Seat1 : t.Seat2;
      text = (WHumManage ? WHumManage->NameById(id) : std::string()) + "1st atk";
    }
    // Odd pictures belong to the dog, so their text stands on the right; the cat's stands on the
    // left.
    Tju_Chinese::DrawText24(FirstPicture % 2 == 1 ? 500 : 150, 285, 0, catdog::kWhite, 0, 300, 24,
                            text);
  }
  if (frame == 23) {
    SetActive(FirstSide == 1, FirstSide == 2);
    TurnSide = FirstSide;
    Sides[FirstSide].Pose = 2;
    Phase = kTurn;
  }
}

void TSport_CatAndDog::RunTurnClock() {
  if (TurnClock == 0) {
    TurnClock = Now();
    for (uint8_t s = 1; s <= 2; ++s) {
      Sides[s].Pose = 1;
      Sides[s].ActiveItem = 0;
    }
    Sides[TurnSide].Pose = 2;
  }
  int32_t seconds = 0;
  // Counts whole seconds up to 11. At 3200 ms it gives 3 and the display reads 07; 00 shows from
  // 10 seconds, and the turn ends at 11.
  for (int32_t q = 1; q <= 11; ++q)
    if (catdog::Passed(TurnClock, uint32_t(1000 * q))) seconds = q;
  if (seconds < 11) {
    const int32_t left = 10 - seconds;
    DrawNumberByName(372, 38, left / 10, "Num_YellowRed10_5", 11, true, true);
    DrawNumberByName(418, 38, left % 10, "Num_YellowRed10_5", 11, true, true);
    return;
  }
  // Stops further calls from DrawMatch, so the timeout is reported once. RevNextTurn clears it.
  TimedOut = 1;
  if (TurnSide != MySide()) return;
  // A turn that ran out without a charge sends 5 and 0, while a charge already begun is thrown
  // with the power it has. The list form keeps the zero byte, which a plain string literal would
  // drop.
  if (Sides[TurnSide].Power < 1)
    SendPayload(std::string{'\x05', '\x00'});
  else
    SendThrow(TurnSide);
}

void TSport_CatAndDog::RunThrow() {
  if (ThrowClock == 0) {
    ThrowClock = Now();
    BallPicture = TurnSide == 1 ? Ball1 : Ball2;
    Ball = {0, 0};
  }
  const uint8_t target = TurnSide == 1 ? 2 : 1;
  if (catdog::Passed(ThrowClock, 450) && !catdog::Passed(ThrowClock, 550)) {
    Sides[TurnSide].Pose = 4;
    Sleep(50);
    PlaySoundByName("Sound\\Wav1608.Wav");
  }
  // The ball flies from 550 ms, a struck target changes to pose 6 at 2500 ms, and the throw closes
  // at 3200 ms.
  if (catdog::Passed(ThrowClock, 550)) {
    StepFlight(TurnSide);
    catdog::DrawPicture(BallPicture, Ball.X, Ball.Y);
    // The first touch is latched, so the sound and the drop of the bar happen once. A touch
    // without HpChanged has no effect, because damage is the server's decision.
    if (!HitRegistered) {
      HitRegistered = BallHits(TurnSide);
      if (HitRegistered && HpChanged) {
        Sides[target].Pose = 5;
        Sleep(50);
        PlaySoundByName(TurnSide == 1 ? "Sound\\wav1528.WAV" : "Sound\\wav1541.WAV");
        for (uint8_t s = 1; s <= 2; ++s)
          Sides[s].ShownHp = Sides[s].ServerHp;
      }
    }
    if (HitRegistered && HpChanged) HitLight->Draw(Ball.X, Ball.Y);
  }
  if (catdog::Passed(ThrowClock, 2500) && HitRegistered && HpChanged) Sides[target].Pose = 6;
  if (catdog::Passed(ThrowClock, 3200)) {
    Sides[1].Pose = Sides[2].Pose = 1;
    ThrowReported = 1;
    // Both clients play the throw, but only the thrower's reports its end. ThrowReported keeps it
    // to one report.
    if (TurnSide == MySide()) SendPayload(std::string(1, '\x05'));
  }
}

void TSport_CatAndDog::RunTurnEnd() {
  if (TurnEndClock == 0) {
    TurnEndClock = Now();
    if (Winner) GameOver = 1;
  }
  // Without a winner this phase lasts a single frame and hands over to a fresh turn clock.
  if (!Winner && !GameOver) {
    Phase = kTurn;
    TurnClock = 0;
    return;
  }
  if (!Winner) return;
  if (!catdog::Passed(TurnEndClock, 3000)) {
    Sides[1].Pose = Winner == 1 ? 8 : 7;
    Sides[2].Pose = Winner == 1 ? 7 : 8;
    catdog::DrawPicture(KoPic, 320, 240);
    return;
  }
  // After 3 seconds of the KO picture the match state is reset, which also clears Winner.
  BackToHall();
}

void TSport_CatAndDog::DrawPoses() {
  // A pose above 8 would index past the array, so it falls back to 1.
  catdog::DrawPicture(CatPoses[Sides[1].Pose <= 8 ? Sides[1].Pose : 1], -36, 325);
  catdog::DrawPicture(DogPoses[Sides[2].Pose <= 8 ? Sides[2].Pose : 1], 615, 377);
}

void TSport_CatAndDog::Draw() {
  if (GameExplain && Started && !GameExplain->Visible) GameExplain->Show();
  if (!InMatch) {
    catdog::DrawPicture(HallPicture, 0, 0);
    return;
  }
  DrawMatch();
}

void TSport_CatAndDog::DrawPlayers() {
  const std::string& cat = CatFigure->Name;
  const std::string& dog = DogFigure->Name;
  Tju_Chinese::DrawText(109, 119, 2, catdog::kWhite, 0, 176, 16, cat);
  // Aligned to the right at X 718, counting 8 pixels per byte: a name of 10 bytes starts at 638.
  Tju_Chinese::DrawText(718 - 8 * int32_t(dog.size()), 119, 2, catdog::kWhite, 0, 176, 16, dog);
  // Only the small figure kinds have a duel pose; the others are not drawn.
  for (TFollowNpc* f : {CatFigure.get(), DogFigure.get()}) {
    if (f->CharId == 0 || (f->BodyType != 3 && f->BodyType != 4)) continue;
    const bool kind3 = f->BodyType == 3;
    const int32_t base = (kind3 ? 4664 : 5668) + (ExpansionLevel == 5 ? 1 : 0);
    RoleDrawer().DrawRole(kind3 ? "004" : "005", base + f->BodyPicture, f->FrameSetForAction(0),
                          f->FrameCount, f->FrameIndex, *f, 0, 255, 1, 255, 0, 0, 0);
  }
}

void TSport_CatAndDog::DrawBars() {
  const TSide& cat = Sides[1];
  const TSide& dog = Sides[2];
  if (!GameOver && (TurnSide == 1 || TurnSide == 2)) {
    catdog::DrawPart(TurnMarker, TurnSide == 1 ? 68 : 715, TurnSide == 1 ? 325 : 375,
                     TRect{0, 0, 46, 39});
    if (cat.ActiveItem) catdog::DrawPicture(ActiveItemIcon, 70, 250);
    if (dog.ActiveItem) catdog::DrawPicture(ActiveItemIcon, 720, 300);
  }
  if (Phase == kTurn) {
    if (cat.Power > 0) {
      catdog::DrawPicture(PowBg, 180, 300);
      // The cat's bar grows to the left from 253 and the dog's to the right from 551. Power 50 is
      // 36 pixels, so the cat's covers 217 to 253.
      catdog::Stretch(Pow, {253 - RoundHalfUp(0.72 * cat.Power), 301, 253, 308});
    }
    if (dog.Power > 0) {
      catdog::DrawPicture(PowBg, 550, 300);
      catdog::Stretch(Pow, {551, 301, 551 + RoundHalfUp(0.72 * dog.Power), 308});
    }
  }
  if (cat.MaxHp > 0)
    catdog::Stretch(Blood, {84, 87, 84 + RoundHalfUp(279.0 * cat.ShownHp / cat.MaxHp), 98});
  if (dog.MaxHp > 0)
    catdog::Stretch(
        Blood, {466 + RoundHalfUp(279.0 * (dog.MaxHp - dog.ShownHp) / dog.MaxHp), 87, 745, 98});
  if (Wind <= 0) {
    catdog::DrawPicture(WindLeft, 368, 109);
    // Wind -50 fills 385 to 417. At wind 0 the left edge would be 421, beyond the right one, and
    // Stretch draws nothing.
    catdog::Stretch(WindPic, {421 + RoundHalfUp(0.72 * Wind), 134, 417, 141});
  } else {
    catdog::DrawPicture(WindRight, 452, 109);
    catdog::Stretch(WindPic, {421, 134, 417 + RoundHalfUp(0.72 * Wind), 141});
  }
  if (cat.Items[1] > 0) catdog::DrawPart(ItemIcon, 301, 115, TRect{0, 0, 29, 29});
  if (dog.Items[1] > 0) catdog::DrawPart(ItemIcon, 502, 115, TRect{0, 0, 29, 29});
}

void TSport_CatAndDog::DrawMatch() {
  if (PicDB && Background >= 0) PicDB->DrawJpg(Background, 0, 0, 0);
  DrawPlayers();
  if (Phase != kIntro) DrawBars();
  // Phases are tested one after the other and not as alternatives, so the intro can open the first
  // turn within the same frame. The poses are drawn last because the steps above may change them.
  if (Phase == kIntro && !GameOver) RunIntro();
  // A turn or a throw needs a side whose it is.
  const bool sided = TurnSide == 1 || TurnSide == 2;
  if (Phase == kTurn && !GameOver && !TimedOut && sided) RunTurnClock();
  if (Phase == kThrowShown && !GameOver && !ThrowReported && sided) RunThrow();
  if (Phase == kTurnEnded) RunTurnEnd();
  DrawPoses();
}
