// The dodge missile game: the falling missiles, the figure's walk and stun,
// the hearts, the server's moves (57/12) and the result.
#include "minigames/dodge_missile/dodge_missile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "minigames/dodge_missile/dodge_missile_form.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// Runs a whole round from the draw call: once the rules page has set Started, Draw steps the
// countdown, then the clock, the missiles and the figure, and at last the result. The pointer only
// sets a target column, and FigureStep walks there unless a hit is recent. Local collisions and
// the server's messages change the same missile records, hearts and end time, and both go through
// Hit. Over freezes movement while Finish shows the outcome, and Reported lets the result out
// once.
constexpr uint8_t kDodgeType = 27;
constexpr const char* kDodgeOwner = "minigames dodge missile";

double DodgeNow() {
  return double(GetTickCount());
}

void DodgeDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

// The left and top edges count as inside, the right and bottom ones do not: a box from 100 to 152
// holds 100 but not 152.
bool DodgeInside(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

// Slot 0 passes too. It indexes the spare first record, which the loops over 1..20 neither move
// nor draw, and the form ignores a name for it.
uint8_t DodgeSlot(net::Reader& In) {
  const uint8_t slot = In.u8();
  if (slot > TSport_DodgeMissile::kMissiles)
    throw net::RangeError("57/12 slot " + std::to_string(slot) + " above 20");
  return slot;
}

}  // namespace

TSport_DodgeMissile_roleplayer::TSport_DodgeMissile_roleplayer()
    : THuman(0), DeathLight(std::make_unique<TMLight>()) {
  DeathLight->Play("S10130", 10, 1, 80);
}

TSport_DodgeMissile_roleplayer::~TSport_DodgeMissile_roleplayer() = default;

TSport_DodgeMissile* RunningDodgeMissile() {
  return SportManage ? SportManage->Game<TSport_DodgeMissile>(kDodgeType) : nullptr;
}

TSport_DodgeMissile::TSport_DodgeMissile(uint16_t)
    : Figure(std::make_unique<TSport_DodgeMissile_roleplayer>()) {
  Hall = SportJpg("bgp10044", false);
  TimeLabel = SportPicture("MiniGame_Time_1");
  Digits = SportPicture("Num_White5_1");
  Bomb = SportPicture("bomb1");
  Heart = SportPicture("Heart");
  if (GameExplain) {
    GameExplain->GameType = kDodgeType;
    GameExplain->SetExitButton();
  }
  if (DodgeMissileForm) DodgeMissileForm->ResetList();
  // This covers record 0 as well, so each slot that DodgeSlot lets through has an explosion.
  for (TFalling& m : Missiles) {
    m.Explosion = std::make_unique<TMLight>();
    m.Explosion->Play("S10130", 12, 0, 50);
  }
  Sleep(50);
  StopMusic();
  Countdown.Prepare();
  TSport_DodgeMissile_roleplayer& f = *Figure;
  if (LocalPlayer) f.Assign(*LocalPlayer);
  // The placement follows Assign so that nothing copied from the local player can replace it.
  // ScreenY stays at 550 for the whole round; only ScreenX changes.
  f.ScreenX = 500;
  f.ScreenY = 550;
  f.PosX = f.PosY = 300;
  f.DestX = f.DestY = 50;
  f.FrameSet = 12;
}

TSport_DodgeMissile::~TSport_DodgeMissile() {
  if (MouseInfo) MouseInfo->SetCursorKind(0);
  if (GameExplain) GameExplain->Hide();
}

void TSport_DodgeMissile::PageStart() {
  Started = 1;
  Start();
}

void TSport_DodgeMissile::Start() {
  Sleep(50);
  PlayMusic("sound\\BGM0019.wav", false);
}

// Only X steers. Until the pointer first moves, TargetX is 0 and the figure heads for the left
// edge.
void TSport_DodgeMissile::MouseMove(uint8_t, int32_t X, int32_t Y) {
  TargetX = X;
  PointerY = Y;
}

void TSport_DodgeMissile::Hit(TFalling& M, bool CountHeart) {
  PlaySoundByName("Sound\\SEB0051.wav");
  if (Figure->BodyType == 4) PlaySoundByName("Sound\\SEB0221.wav");
  if (Figure->BodyType == 3) PlaySoundByName("Sound\\SEB0156.wav");
  Figure->FrameSet = 44;
  LastHit = DodgeNow();
  // The flag hides the bomb, makes Draw start the explosion, and has the next MoveMissiles send
  // the record back to the top.
  M.Exploding = true;
  // The server's hit stops here, because its message brings the new heart count itself.
  if (!CountHeart) return;
  --Figure->Hearts;
  // Testing for exactly zero sets EndAt once. Two hits in one pass with one heart left take the
  // count to -1, which Draw's <= 0 test still covers.
  if (Figure->Hearts == 0) {
    Figure->Dead = true;
    EndAt = DodgeNow();
  }
}

void TSport_DodgeMissile::MoveMissiles() {
  const int32_t fx = Figure->ScreenX, fy = Figure->ScreenY;
  for (int32_t i = 1; i <= kMissiles; ++i) {
    TFalling& m = Missiles[size_t(i)];
    // A Bottom of 0 marks a record not yet placed, so the first pass gives all twenty their start.
    // The other cases are a box past the lower edge and one that hit in the pass before.
    if (m.Box.Bottom == 0 || m.Box.Bottom > 599 || m.Exploding) {
      const int32_t left = Random(750), g = Random(600);
      // The new box lies wholly above the screen, and g spreads the arrivals: g = 100 gives Top
      // -152 and Bottom -100.
      m.Box = TRect{left, -g - 52, left + 52, -g};
      m.Step = 3 + Random(5);
      m.Exploding = false;
    }
    // Three points stand for the figure, one high in the middle and two lower at the sides. At
    // 500, 550 they are 510, 500 and 500, 470 and 490, 500. The test comes before the step, so it
    // uses the box as last drawn.
    if (DodgeInside(m.Box, fx + 10, fy - 50) || DodgeInside(m.Box, fx, fy - 80) ||
        DodgeInside(m.Box, fx - 10, fy - 50))
      Hit(m, true);
    m.Box.Top += m.Step;
    m.Box.Bottom += m.Step;
  }
}

void TSport_DodgeMissile::FigureStep() {
  TSport_DodgeMissile_roleplayer& f = *Figure;
  if (f.ScreenX == TargetX) {
    f.FrameSet = 12;
  } else if (f.ScreenX < TargetX) {
    // The clamp stops the walk exactly on the target: from 500 toward 502 it lands on 502, not
    // 504. Without it the figure would swing around the pointer and never stand still.
    f.ScreenX = std::min(f.ScreenX + 4, TargetX);
    f.FrameSet = 6;
  } else {
    f.ScreenX = std::max(f.ScreenX - 4, TargetX);
    f.FrameSet = 2;
  }
}

void TSport_DodgeMissile::Draw() {
  if (Hall >= 0 && PicDB) PicDB->DrawJpg(Hall, -18, -40, 0);
  figure::Draw(*Figure, 0, 1, 255, 0);
  if (Started != 1) return;
  if (GameExplain && !GameExplain->Visible) GameExplain->Show();
  if (!Countdown.Ended) {
    // The round's clock starts when Step reports true, so the countdown takes nothing from the
    // thirty seconds.
    if (Countdown.Step()) PlayStart = LastMove = DodgeNow();
    return;
  }
  DodgeDraw(TimeLabel, 345, 25);
  DrawStripNumber(Digits, 445, 25, TimeLeft, true);
  if (!Over) {
    // Rounding to the nearest second brings the time to 0 about 29.5 seconds after PlayStart.
    TimeLeft = int32_t(std::nearbyint(30.0 - (DodgeNow() - PlayStart) / 1000.0));
    if (TimeLeft < 1) {
      TimeLeft = 0;
      EndAt = DodgeNow();
    }
    // Missiles move every 60 ms at first and every 12 ms once ten seconds or fewer show, about
    // five times as fast.
    if (TicksSince(LastMove) >= (TimeLeft >= 11 ? 60u : 12u)) {
      MoveMissiles();
      LastMove = DodgeNow();
    }
    // During the half second of stun FigureStep is skipped, which also keeps the frame set that
    // Hit chose.
    if (TicksSince(LastHit) >= 500) FigureStep();
  }
  for (int32_t i = 1; i <= Figure->Hearts; ++i)
    DodgeDraw(Heart, 35 * i + 20, 100);
  // Going downward draws the lower-numbered missiles over the higher ones.
  for (int32_t i = kMissiles; i >= 1; --i) {
    TFalling& m = Missiles[size_t(i)];
    if (m.Exploding) {
      const TPoint middle = BoxMiddle(m.Box);
      // The centre is kept apart from the box because the box soon returns to the top while the
      // explosion must play on where the hit was.
      m.CentreX = middle.X;
      m.CentreY = middle.Y;
      // Each explosion plays from its first frame.
      if (!m.Animating) m.Explosion->Rewind();
      m.Animating = true;
    }
    if (m.Animating) {
      m.Explosion->Draw(m.CentreX, m.CentreY);
      if (m.Explosion->IsFinished()) m.Animating = false;
    }
    if (!m.Exploding) DodgeDraw(Bomb, m.Box.Left, m.Box.Top);
  }
  if (Figure->Hearts <= 0) {
    Figure->FrameSet = 84;
    Figure->DeathLight->Draw(Figure->ScreenX, Figure->ScreenY);
  }
  // Death is tested first, so losing the last heart as the time runs out still loses.
  if (Figure->Dead) {
    Over = true;
    Lose();
  } else if (TimeLeft == 0) {
    Over = true;
    Win();
  }
}

void TSport_DodgeMissile::Finish(uint8_t Result) {
  if (Over) DrawLetterText(400, 200, Result ? "You Win" : "You Lose", 0, 1.0f, 65, 0, true, true);
  // After a played-out round this holds the report for three seconds while Draw keeps calling.
  // Leaving in mid-play finds EndAt at 0 and reports at once.
  if (EndAt != 0 && TicksSince(EndAt) < 3000) return;
  if (Reported) return;
  Reported = true;
  StopEffects(0);
  StopMusic();
  if (SportManage) SportManage->ReportResult(Result);
  if (GameStartForm) GameStartForm->Hide();
  Started = 0;
}

void TSport_DodgeMissile::Receive(std::string_view Body) {
  net::Reader in(Body);
  const uint8_t sub = in.u8();
  switch (sub) {
    case 0: {
      const uint8_t slot = DodgeSlot(in);
      in.need(10);
      const std::string name = in.bytes(10);
      if (DodgeMissileForm) {
        DodgeMissileForm->SetName(slot, name);
        DodgeMissileForm->Count = slot;
      }
      return;
    }
    case 1:
    case 3: {
      const bool full = sub == 1;
      const uint8_t slot = DodgeSlot(in);
      // The length is checked before the record is touched: two corners of four bytes and the step
      // make 9, hearts and time make 11.
      in.need(full ? 11 : 9);
      // A box far off the field stays far off, with room for its size and
      // its steps: the server's corner may be any 32-bit value.
      constexpr int32_t kFar = 1 << 24;
      const int32_t x = std::clamp(in.i32(), -kFar, kFar);
      const int32_t y = std::clamp(in.i32(), -kFar, kFar);
      TFalling& m = Missiles[slot];
      m.Box = TRect{x, y, x + 52, y + 52};
      m.Step = in.u8();
      if (!full) {
        m.Exploding = false;
        return;
      }
      Figure->Hearts = in.u8();
      TimeLeft = in.u8();
      return;
    }
    case 2:
      TimeLeft = in.u8();
      return;
    case 4: {
      const uint8_t slot = DodgeSlot(in);
      const uint8_t hearts = in.u8();
      Hit(Missiles[slot], false);
      Figure->Hearts = hearts;
      // Only the first fatal message sets EndAt; a repeat must not restart the three-second wait.
      if (hearts == 0 && !Figure->Dead) {
        Figure->Dead = true;
        EndAt = DodgeNow();
      }
      return;
    }
    case 5:
      // This only steps the boxes, with no collision test and no return to the top.
      for (int32_t i = 1; i <= kMissiles; ++i) {
        TFalling& m = Missiles[size_t(i)];
        m.Box.Top += m.Step;
        m.Box.Bottom += m.Step;
      }
      return;
    case 6:
      // Ten bytes a name, from the first button on.
      for (int32_t slot = 1; slot <= kMissiles && in.remaining() >= 10; ++slot) {
        const std::string name = in.bytes(10);
        if (DodgeMissileForm) DodgeMissileForm->SetName(slot, name);
      }
      return;
    case 7: {
      const uint8_t slot = DodgeSlot(in);
      if (DodgeMissileForm) DodgeMissileForm->SetName(slot, TSport_DodgeMissile_Form::kNoName);
      return;
    }
    default:
      return;
  }
}

void RegisterSportGame_dodgeMissile() {
  RegisterSportGame(kDodgeType, [](const TSportArgs& Args) {
    return std::make_unique<TSport_DodgeMissile>(Args.Param);
  });
}

void RegisterDodgeMissileMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      57, 12,
      [](std::string_view p) {
        if (TSport_DodgeMissile* g = RunningDodgeMissile()) g->Receive(p);
      },
      kDodgeOwner);
  // The two-player variant's requests; the solo game sends none.
  Builders.on(
      57, 12,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        if (arg <= 2) {
          out.add(net::Body(57, 12).u8(uint8_t(arg)).take());
          return;
        }
        // Request 3 needs a running game, since it carries the figure's column and frame set.
        // Without one, or for a higher argument, nothing is added.
        const TSport_DodgeMissile* g = RunningDodgeMissile();
        if (arg != 3 || !g) return;
        out.add(net::Body(57, 12)
                    .u8(3)
                    .u32(uint32_t(g->Figure->ScreenX))
                    .u8(g->Figure->FrameSet)
                    .take());
      },
      kDodgeOwner);
}
