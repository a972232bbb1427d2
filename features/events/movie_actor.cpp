// Cut-scene actors and the ground with its camera: movement, turning, the
// action list, after-images, shadows and the figure drawing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/players_array.h"
#include "actors/role_show.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/events/movie.h"
#include "features/events/movie_parts.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/rect.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "world/map.h"

// Pixels an actor, picture or the camera covers per millisecond. Code 4, the speed roles and
// ground start with, falls to the default: 16 ms give 1.92, rounded to 2 pixels.
double MovieSpeedFactor(int32_t code) {
  switch (code) {
    case 1:
      return 0.0008;
    case 2:
      return 0.008;
    case 3:
      return 0.08;
    case 5:
      return 0.4;
    case 6:
      return 4;
    case 7:
      return 40;
    default:
      return 0.12;
  }
}

int32_t MovieFrameDelay(int32_t code) {
  static constexpr int32_t kDelays[] = {0, 500, 400, 300, 230, 100, 50, 1};
  return code >= 1 && code <= 7 ? kDelays[code] : 0;
}

int64_t RoundHalfEven(double v) {
  return int64_t(std::nearbyint(v));  // the default rounding mode: halves to even
}

// Unsigned subtraction keeps the result right when the tick counter wraps: clock 0xFFFFFFF0 and a
// count of 0x10 give 32 ms.
uint32_t MovieElapsed(uint32_t clock) {
  return GetTickCount() - clock;
}

// Strictly more than ms must have passed: with 100, an elapsed 100 is not due and 101 is. Only a
// due call restarts the clock, and it restarts from now, so lateness is not carried over.
bool MovieDue(uint32_t& clock, int32_t ms) {
  if (int64_t(MovieElapsed(clock)) <= ms) return false;
  clock = GetTickCount();
  return true;
}

// The longer axis takes the whole step and the shorter one a proportional share, so the path stays
// nearly straight. From (0,0) to (300,100) with step 30 the result is (30,10). Differences are
// taken in 64 bits because far-apart coordinates would overflow 32.
void MovieMoveToward(int32_t& x, int32_t& y, int32_t tx, int32_t ty, int64_t step) {
  const int64_t dx = std::llabs(int64_t(tx) - x), dy = std::llabs(int64_t(ty) - y);
  if (step > dx && step > dy) {
    x = tx;
    y = ty;
    return;
  }
  const bool xLonger = dx >= dy;
  const double longer = double(xLonger ? dx : dy), shorter = double(xLonger ? dy : dx);
  // The 0.001 terms prevent a division by zero when an axis is already at its target, and the
  // minimum stops the shorter axis from outrunning the longer one.
  const double side = std::min(double(step), double(step) / (longer / (shorter + 0.001) + 0.001));
  const int64_t sideStep = RoundHalfEven(side);
  // The step is cut to the distance left, so a coordinate lands on its target instead of swinging
  // past it.
  const auto toward = [](int32_t& v, int32_t target, int64_t by) {
    if (v == target) return;
    by = std::min<int64_t>(by, std::llabs(int64_t(target) - v));
    v = int32_t(v < target ? v + by : v - by);
  };
  toward(xLonger ? x : y, xLonger ? tx : ty, step);
  toward(xLonger ? y : x, xLonger ? ty : tx, sideStep);
}

// The distance comes from the time since the clock was last set, so a clock left running through a
// pause makes the next step a long jump.
void MovieMoveStep(int32_t& x, int32_t& y, int32_t targetX, int32_t targetY, int32_t speedCode,
                   uint32_t& clock) {
  const int64_t step = RoundHalfEven(double(MovieElapsed(clock)) * MovieSpeedFactor(speedCode));
  clock = GetTickCount();
  MovieMoveToward(x, y, targetX, targetY, step);
}

void MovieStopStream(int32_t stream) {
  // Only the looped effect streams can hold a cut-scene sound.
  if (stream >= kFirstEffectStream && stream <= kLastEffectStream) StopEffects(uint8_t(stream));
}

// Changes sound between two steps. A loop that continues with the same number is not started
// again; only its stream number is handed on. A one-shot sound repeats even when the step before
// had the same number, and a step with sound 0 after a loop stops that loop.
void MovieStepSound(int32_t sound, uint8_t loop, int32_t& stream, int32_t prevSound,
                    uint8_t prevLoop, int32_t prevStream) {
  if (sound > 0 && (sound != prevSound || prevLoop != 1)) {
    const std::string name = links::Ask(MovieLinks().SoundName, std::string(), sound);
    if (!name.empty()) {
      const std::string path = "sound\\" + name;
      if (loop == 1) {
        // Only a looped effect stream of the step before is offered again;
        // the file's 0 is no stream (stream 0 carries the music).
        const bool reusable =
            prevLoop == 1 && prevStream >= kFirstEffectStream && prevStream <= kLastEffectStream;
        stream = PlayLoopedEffect(path, reusable ? prevStream : kNoStream);
      } else {
        PlaySoundByName(path);
      }
    }
  }
  if (prevLoop == 1 && prevSound != sound && prevStream != 0 && prevStream != 1)
    MovieStopStream(prevStream);
  // A looped sound that goes on into this step keeps its stream here, so the
  // end of the movie finds and stops it.
  if (prevLoop == 1 && prevSound == sound && sound > 0) stream = prevStream;
}

// --- Tkq_Role ------------------------------------------------------------------

Tkq_Role::Tkq_Role(int32_t kind) : Figure(std::make_unique<THuman>(-2)) {
  // Both values are above 0, so the role counts as somebody until Take puts in the identity from
  // the file.
  Identity = kind == 1 ? 65535 : 10001;
  MoveClock = GetTickCount();
  FrameClock = GetTickCount();
  TrailClock = GetTickCount();
}

Tkq_Role::~Tkq_Role() = default;
Tkq_Role::Tkq_Role(Tkq_Role&&) noexcept = default;
Tkq_Role& Tkq_Role::operator=(Tkq_Role&&) noexcept = default;

// Loads one actor from the script and puts its playing state back to the start. Position and
// target both become the first action's point, so the actor stands still until NextAction gives it
// another target.
void Tkq_Role::Take(const TMovieActorSection& section) {
  Identity = section.Identity;
  StartFrame = section.StartFrame;
  // Later code indexes Actions by values up to LastAction, so a count from the file must be held
  // within the table here.
  LastAction = std::clamp(section.LastAction, 0, kMovieMaxStep);
  Direction = section.Direction;
  DepthOffset = section.DepthOffset;
  Actions = {};
  // The last table entry is left at its default, because NextAction may step onto it.
  for (size_t i = 0; i < section.Actions.size() && i + 1 < kMovieStepTable; ++i)
    Actions[i] = section.Actions[i];
  SetPosition(Actions[0].X, Actions[0].Y, Actions[0].X, Actions[0].Y);
  StartX = X;
  StartY = Y;
  ActionIndex = 0;
  Speed = 4;
  // Motion 255 means "keep the motion of the step before"; the first action has none before it, so
  // it takes 0.
  Motion = Actions[0].Motion == 255 ? 0 : Actions[0].Motion;
  Finished = 0;
  Trail = {};
  MoveClock = GetTickCount();
  FrameClock = GetTickCount();
  TrailClock = GetTickCount();
}

// With StartFrame 10 and LastAction 3 the actor takes part in frames 10 to 13. The sum is made in
// 64 bits so a huge start frame from the file cannot overflow.
bool Tkq_Role::TakesPart(int32_t frame) const {
  // An actor whose identity names nobody is neither moved nor drawn.
  if (Identity < 1) return false;
  return frame >= StartFrame && int64_t(frame) <= int64_t(StartFrame) + LastAction;
}

// Leaves out the start frame itself: in the same example the actor is shown in frames 11 to 13.
bool Tkq_Role::Shown(int32_t frame) const {
  return frame > StartFrame && int64_t(frame) <= int64_t(StartFrame) + LastAction;
}

void Tkq_Role::SetPosition(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  X = x;
  Y = y;
  TargetX = tx;
  TargetY = ty;
}

// Moves by elapsed time, then samples the new position for the after-images whenever more than 100
// ms have passed. Entry 1 is the newest and 5 the oldest; the shift runs from the top down so no
// entry is overwritten before it is copied.
void Tkq_Role::MoveStep() {
  const int64_t step = RoundHalfEven(double(MovieElapsed(MoveClock)) * MovieSpeedFactor(Speed));
  MoveClock = GetTickCount();
  MovieMoveToward(X, Y, TargetX, TargetY, step);
  if (MovieDue(TrailClock, 100)) {
    for (size_t i = 5; i > 1; --i)
      Trail[i] = Trail[i - 1];
    Trail[1] = {X, Y};
  }
}

// Marks the current action as reached and the figure as idle. Motion 0 changes to 8 here unless
// the action holds a fixed frame of 5 or more.
void Tkq_Role::Arrive() {
  if (ActionIndex > LastAction) return;
  Actions[size_t(ActionIndex)].Reached = 1;
  Finished = 1;
  Figure->Idle = 1;
  if (Motion == 0 && Actions[size_t(ActionIndex)].FixedFrame < 5) Motion = 8;
}

void Tkq_Role::NextAction(bool lead) {
  // The spare entry takes the step past a last index of 255.
  ActionIndex = std::min<int32_t>(ActionIndex + 1, int32_t(kMovieStepTable) - 1);
  TMovieAction& a = Actions[size_t(ActionIndex)];
  const TMovieAction& prev = Actions[size_t(ActionIndex - 1)];
  // The entry at LastAction ends the list and is no target. With LastAction 3, the first two calls
  // set off for actions 1 and 2, and the third stops the actor where it stands.
  if (ActionIndex < LastAction) {
    TargetX = a.X;
    TargetY = a.Y;
    Speed = a.Speed;
    Finished = 0;
    Figure->Idle = 0;
    if (a.Motion != 255) {
      Motion = a.Motion;
    } else {
      // The inherited motion is written back so that a run of 255s passes it on: 5, 255, 255 plays
      // as 5, 5, 5.
      a.Motion = prev.Motion;
      Motion = prev.Motion;
    }
    // This blocks the calling thread for 50 ms, before the step's sound starts.
    if (lead) Sleep(50);
    MovieStepSound(a.Sound, a.Loop, a.Stream, prev.Sound, prev.Loop, prev.Stream);
    return;
  }
  // Aiming at its own position keeps the actor in place if MoveStep still runs. The fixed frame of
  // the step before is copied below so that a held pose does not change at the end.
  Finished = 1;
  TargetX = X;
  TargetY = Y;
  Figure->Idle = 1;
  a.FixedFrame = prev.FixedFrame;
}

// Directions run counter-clockwise from 0 (up) through 2 (left), 4 (down) and 6 (right), with the
// diagonals between them. A facing other than 255 overrides the movement, and an actor already at
// its target keeps its direction. For dx 100 and dy -50 the ratio is 0.5, a diagonal, giving 7.
int32_t Tkq_Role::DirectionTo() const {
  const int32_t facing = Action().Facing;
  if (facing != 255) return facing;
  const double dx = double(TargetX) - X, dy = double(TargetY) - Y;
  if (dx == 0 && dy == 0) return Direction;
  // The 0.001 keeps a purely vertical move from dividing by zero; its very large ratio then falls
  // through to 4 or 0.
  const double r = std::fabs(dy) / (std::fabs(dx) + 0.001);
  const bool diagonal = r > 0.25 && r < 2;
  if (dx < 0 && diagonal) return dy > 0 ? 3 : 1;
  if (dx > 0 && diagonal) return dy > 0 ? 5 : 7;
  if (dx > 0 && r <= 0.25) return 6;
  if (dx < 0 && r <= 0.25) return 2;
  return dy > 0 ? 4 : 0;
}

// Turns a direction into the offset added to Motion, for motions that do not have eight animations
// in a row. Motion 62 with direction 3 gives offset 1 and FrameOffset 4, so animation 63 from
// frame 4; direction 4 gives the same animation from frame 0. Other motions, and pictures 2000 to
// 2999, keep the direction unchanged.
int32_t Tkq_Role::MapDirection(int32_t direction) {
  FrameOffset = 0;
  if (Picture >= 2000 && Picture <= 2999) return direction;
  // Anything outside 0 to 7 would index past the row, so it is passed through.
  if (direction < 0 || direction > 7) return direction;
  struct Row {
    std::array<int8_t, 8> Offsets;
    bool OddOffset;
  };
  static constexpr Row kFour16{{0, -7, 0, -5, 1, -3, 1, -1}, true};
  static constexpr Row kFour42{{0, -2, 0, -1, 1, 0, 1, 1}, true};
  static constexpr Row kFourOdd{{0, 0, 0, 1, 1, 2, 1, 3}, true};
  static constexpr Row kFour{{0, 0, 0, 1, 1, 2, 1, 3}, false};
  static constexpr Row kTwo{{0, 0, 0, 0, 1, 1, 1, 1}, false};
  const Row* row = nullptr;
  switch (Motion) {
    case 16:
      row = &kFour16;
      break;
    case 42:
      row = &kFour42;
      break;
    case 34:
    case 62:
      row = &kFourOdd;
      break;
    case 26:
    case 30:
      row = &kFour;
      break;
    case 28:
    case 32:
    case 36:
    case 38:
    case 40:
    case 44:
    case 64:
      row = &kTwo;
      break;
    default:
      return direction;
  }
  if (row->OddOffset && direction % 2 == 1) FrameOffset = 4;
  return row->Offsets[size_t(direction)];
}

// Spreads a code of nine decimal digits over the look table, leading zeros included: 123456789
// becomes 1 to 9. Groups 1 to 4 each fill their own nine places. The whole table then goes to the
// figure, so each call takes effect at once; a group outside 1 to 5 changes nothing.
void Tkq_Role::SetLookGroup(int32_t code, int32_t group) {
  if (group < 1 || group > 5) return;
  const uint32_t c = uint32_t(code);
  const uint32_t parts[3] = {c / 1'000'000, (c / 1'000) % 1'000, c % 1'000};
  std::array<uint8_t, 9> digits{};
  for (size_t i = 0; i < 3; ++i) {
    digits[i * 3] = uint8_t(parts[i] / 100 % 10);
    digits[i * 3 + 1] = uint8_t(parts[i] / 10 % 10);
    digits[i * 3 + 2] = uint8_t(parts[i] % 10);
  }
  if (group <= 4) {
    for (size_t i = 0; i < 9; ++i)
      Look[size_t(group - 1) * 9 + i] = digits[i];
  } else {
    // Group 5 straddles two others: its first six digits replace the start of group 2 and its last
    // three the end of group 3.
    for (size_t i = 0; i < 6; ++i)
      Look[9 + i] = digits[i];
    for (size_t i = 0; i < 3; ++i)
      Look[24 + i] = digits[6 + i];
  }
  Figure->PattDigits = Look;
}

// An override of 0 leaves the slot alone, 1 empties it, and any other value is the item to wear.
void Tkq_Role::ApplyLookOverrides() {
  for (size_t slot = 1; slot <= 6; ++slot) {
    const uint16_t item = LookOverride[slot];
    if (item == 0) continue;
    Figure->EquipLooks[slot].ItemId = item == 1 ? 0 : item;
    Figure->EquipLooks[slot].LookItemId = 0;
  }
  // Entry 7 goes to slot 0 without the tests above, so a 0 there clears that slot.
  Figure->EquipLooks[0].ItemId = LookOverride[7];
}

// Fills the figure from an NPC record, the viewer, one of the viewer's partners or another player,
// tested in that order. It returns false when the record or person is not there. The class it
// reports steers the drawing: 0 for an NPC, 1 for a display copy, otherwise the body type.
bool SetUpCastFigure(const TMovieCast& cast, THuman& figure, int32_t& picture,
                     uint8_t& figureClass) {
  if (cast.Figure == MovieFigure::Npc) {
    figureClass = 0;
    if (!NpcTable || cast.NpcNumber == 0) return false;
    const uint16_t record = NpcTable->IndexOf(cast.NpcNumber);
    // Index 0 means the table has no such NPC.
    if (record == 0) return false;
    const tables::RecordView r = NpcTable->Record(record);
    picture = cast.FollowerPicture ? r.U16(83) : r.U16(14);
    figure.SetupFromNpcRecord(cast.NpcNumber);
    return true;
  }
  const THuman* source = nullptr;
  const bool partner = cast.PetSlot != 0;
  if (cast.Viewer) {
    figure.CopyLocalPlayerLook();
    source = LocalPlayer;
  } else if (partner) {
    // A partner's copy is made of the partner's own figure.
    if (LocalPlayer && cast.PetSlot < LocalPlayer->Pets.size())
      source = LocalPlayer->Pets[cast.PetSlot].get();
    if (source) figure.Assign(*source);
  } else {
    source = PlayerInSlot(PlayerSlotById(cast.PlayerId));
    if (source) figure.Assign(*source);
  }
  if (!source) return false;
  figure.Name = source->Name;
  picture = 0;
  // A transformed player keeps his own body type for the character drawing;
  // the figure draws the transformation itself.
  const uint8_t bodyType = source->TransformNpcId != 0 ? source->SavedBodyType : figure.BodyType;
  figureClass = cast.Figure == MovieFigure::DisplayCopy ? 1 : bodyType;
  // Emptied costumes win over the filling-in below, so a display copy with this flag really has
  // slot 12 empty.
  if (cast.CostumesEmptied) {
    for (size_t slot = 1; slot <= 12; ++slot)
      figure.CostumeLooks[slot].ItemId = 0;
  } else if (cast.Figure == MovieFigure::DisplayCopy && figure.CostumeLooks[12].ItemId == 0) {
    // A copy never shows an empty costume slot 12: players wear item 19001,
    // partners the item of their record's look word 120.
    uint16_t item = 19001;
    if (partner) {
      // The slot stays empty if a table is not loaded or the partner has no record.
      item = 0;
      if (NpcTable && ItemTable && NpcTable->IndexOf(cast.NpcNumber) != 0)
        item = ItemTable->ItemOfLook(NpcTable->RecordOf(cast.NpcNumber).U16(120));
    }
    figure.CostumeLooks[12].ItemId = item;
    figure.CostumeLooks[12].LookItemId = 0;
  }
  return true;
}

// Runs once, from the first DrawOnce. The ready flag is set before anything can fail, so a figure
// whose source is absent is not looked up again on every draw.
void Tkq_Role::SetUpFigure() {
  FigureReady = true;
  Figure->TargetId = -2;
  if (!SetUpCastFigure(Cast, *Figure, Picture, FigureClass)) return;
  if (FigureClass == 0 && NpcTable) {
    // An NPC figure's look: all digits 4, then the record's four look codes.
    const tables::RecordView r = NpcTable->Record(NpcTable->IndexOf(Cast.NpcNumber));
    // The four codes lie at record offsets 18, 22, 26 and 30.
    Look.fill(4);
    for (int32_t g = 1; g <= 4; ++g)
      SetLookGroup(r.I32(18 + 4 * size_t(g - 1)), g);
  } else {
    Look = Figure->PattDigits;
    BodyCode = uint8_t(Figure->BodyPicture);
    HeadNo = uint8_t(Figure->HeadPicture);
  }
  // Bit 0 becomes the frame and bit 1 the mirroring of the plain pose in DrawOnce: 2 gives frame 0
  // mirrored, 3 gives frame 1 mirrored.
  IdleBits = {uint8_t(Cast.IdleBits & 1), uint8_t((Cast.IdleBits >> 1) & 1)};
  // This comes last because copying the source's look would overwrite the overrides.
  ApplyLookOverrides();
}

// Returns 0 for no shadow, 1 for the small one and 2 for the monster one; down is the vertical
// shift DrawOnce adds to the small one. The fixed identity ranges decide first, and only other
// identities are looked up in the NPC table.
int32_t Tkq_Role::ShadowKind(int32_t effect, int32_t& down) const {
  down = 0;
  if (effect >= 99) return 0;
  const int32_t id = Identity;
  if (FigureClass != 0) {
    if ((id >= 99901 && id <= 99904) || id == 99930) return 0;
    return 1;
  }
  if ((id >= 99901 && id <= 99904) || (id >= 99914 && id <= 99917) || id == 99930) return 0;
  if ((id >= 99905 && id <= 99913) || (id >= 99918 && id <= 99929) || id == 99931) return 1;
  if (!NpcTable || id < 1) return 0;
  const uint16_t record = NpcTable->IndexOf(uint32_t(id));
  if (record == 0) return 0;
  const tables::RecordView r = NpcTable->Record(record);
  const uint8_t kind = r.U8(80);
  if (kind == 0 && r.U8(93) == 1) down = 68;
  if (kind == 0) down -= NpcShadowRise();
  return kind == 0 ? 1 : kind == 1 ? 2 : 0;
}

int32_t Tkq_Role::NpcShadowRise() const {
  // A resized NPC's shadow follows its feet: by the vertical value of the
  // frame its set holds now, in the figure's size factor.
  const std::string_view name = RoleDrawer().SelectRoleShowPart(Picture, "001");
  if (name.empty()) return 0;
  const Trole_show* set = RoleShowSet(name);
  if (!set || !set->HasCurrentFrame()) return 0;
  const int32_t v = int32_t(uint16_t(set->OffsetY));
  // Factor 10 is normal size and gives 0. With v 30, factor 20 gives 30, so the caller moves the
  // shadow up by 30; factor 5 gives -15 and moves it down.
  return (int32_t(Figure->FigureScaleX) - 10) * v / 10;
}

// The last two digits of the effect choose the drawing: 1 to 3 add after-images, 4 to 6 draw the
// figure alone, and the rest draw it only for motions below 88. After-images go from oldest to
// newest so that the figure ends up on top.
void Tkq_Role::Draw(const TMovieStage& stage) {
  const int32_t effect = Action().Effect;
  const int32_t e = effect % 100;
  if (e >= 1 && e <= 3) {
    for (int32_t i = 5; i >= 1; --i) {
      // A zero coordinate marks a trail entry not filled yet.
      if (Trail[size_t(i)].X == 0 || Trail[size_t(i)].Y == 0) continue;
      const int32_t saveX = X, saveY = Y;
      // DrawOnce draws at X and Y, so the trail position is put there for the call and the real
      // one restored afterwards.
      X = Trail[size_t(i)].X;
      Y = Trail[size_t(i)].Y;
      DrawOnce(true, i, effect, stage);
      X = saveX;
      Y = saveY;
    }
    DrawOnce(false, 0, effect, stage);
  } else if (e >= 4 && e <= 6) {
    DrawOnce(false, 0, effect, stage);
  } else if (Motion < 88) {
    DrawOnce(false, 0, effect, stage);
  }
}

// Draws only the after-images, and only in mode 2; the figure itself is left to the caller.
void Tkq_Role::DrawTrail(int32_t mode, int32_t effect, const TMovieStage& stage) {
  if (mode != 2) return;
  const int32_t saveX = X, saveY = Y;
  for (int32_t i = 5; i >= 1; --i) {
    X = Trail[size_t(i)].X;
    Y = Trail[size_t(i)].Y;
    DrawOnce(true, i, effect, stage);
  }
  X = saveX;
  Y = saveY;
}

// Draws the role once at X, Y: it places the figure, draws the shadow beneath, picks direction and
// frame, then hands over to the drawing for its class. The animation clock also advances here, so
// frames progress only while the role is drawn.
void Tkq_Role::DrawOnce(bool afterImage, int32_t index, int32_t effect, const TMovieStage& stage) {
  if (Identity < 1) return;
  if (!FigureReady) SetUpFigure();
  static constexpr uint8_t kTrailAlpha[6] = {255, 200, 160, 120, 80, 40};
  const int32_t e = effect % 100;
  const uint8_t alpha = afterImage ? kTrailAlpha[std::clamp(index, 1, 5)] : 255;
  const uint8_t blend = afterImage && e >= 1 && e <= 3 ? uint8_t(e + 1) : 1;
  THuman& f = *Figure;
  const int32_t sx = X - stage.OffsetX(), sy = Y - stage.OffsetY();
  f.ScreenX = f.PosX = sx;
  f.ScreenY = f.PosY = sy;
  // The scale is reset on every draw, since effects 5 and 6 change the width and it would
  // otherwise stick. This must precede ShadowKind, which reads the factor.
  f.FigureScaleX = f.FigureScaleY = 10;
  f.TargetId = -2;
  f.RoleDraw.FlipV = e == 4 ? 1 : 0;
  if (e == 5) f.FigureScaleX = 20;
  if (e == 6) f.FigureScaleX = 5;

  // The ground shadow.
  DrawnShadow = 0;
  if (!afterImage && !stage.Fading && PicDB) {
    int32_t down = 0;
    DrawnShadow = ShadowKind(effect, down);
    if (DrawnShadow == 1) {
      const int32_t idx = PicDB->IndexOrLoad("Shadow_B");
      const int32_t dy = FigureClass == 1 && e == 5 ? 60 : 4;
      if (idx >= 0) PicDB->DrawAlphaRect(idx, sx - 15, sy - dy + down, 90, TRect{49, 88, 80, 105});
    } else if (DrawnShadow == 2) {
      const int32_t idx = PicDB->IndexOrLoad("Monster_Shadow");
      if (idx >= 0) PicDB->Draw(idx, sx - 47, sy - 18, true, 0);
    }
  }

  // A finished actor keeps the direction of its last move.
  if (!Finished) {
    Direction = DirectionTo();
    if (FigureClass != 1) Direction = MapDirection(Direction);
  }
  int32_t animation = Direction + Motion;
  const int32_t fixed = Action().FixedFrame;
  int32_t count = f.FrameCount;
  if (FigureClass == 1) {
    // A display copy counts the frames of its body's animation in the
    // character sets, whatever its own layers hold.
    count = RoleFrames().FrameCount(2000 + BodyCode, uint8_t(std::clamp(animation, 0, 255)));
    f.FrameCount = uint8_t(std::clamp(count, 0, 255));
  }
  // Fixed frame 0 lets the animation run and wrap at its count. Other values are frame numbers
  // from 1, held to the last frame: 9 in an animation of 6 gives index 5.
  if (fixed == 0) {
    if (FrameDue(MovieFrameDelay(Speed))) ++Frame;
    if (count > 0 && Frame >= count) Frame = 0;
  } else {
    Frame = count > 0 && fixed > count ? count - 1 : fixed - 1;
  }
  // The offset is added after wrapping, so the frame count limits only the part before it.
  int32_t frame = std::max(0, Frame) + FrameOffset;
  if (FigureClass == 0 && Picture >= 8300 && Picture <= 8399) {
    animation = Identity == 99930 ? 1 : 0;
    frame = 0;
  }
  // Another player shown by a shuffled actor: characters stand in their
  // plain pose, frame and mirror chosen at load.
  const bool plain = (FigureClass == 3 || FigureClass == 4) && stage.OtherPlayerShown;
  if (plain) {
    animation = 0;
    frame = IdleBits[0];
  }
  f.RoleDraw.FlipH = plain && IdleBits[1] ? 1 : 0;
  DrawnAnimation = animation;
  DrawnFrame = frame;
  f.FrameSet = uint8_t(std::clamp(animation, 0, 255));
  TDrawParams p;
  p.Hit = 0;
  p.Blend = blend;
  p.Alpha = alpha;
  p.Selector = uint8_t(std::clamp(frame, 0, 254));
  if (FigureClass == 0) {
    const std::string set(RoleDrawer().SelectRoleShowPart(Picture, "001"));
    if (set.empty()) return;
    RoleDrawer().DrawRole(set, Picture, f.FrameSet, f.FrameCount, f.FrameIndex, f, 0, p.Selector,
                          blend, alpha, 0, 0, 0);
    return;
  }
  if (FigureClass == 1) {
    // Display copies take the overrides as costumes, in the same code of 0, 1 or item. They are
    // also drawn opaque, so their after-images do not fade.
    for (size_t slot = 1; slot <= 12; ++slot) {
      if (LookOverride[slot] == 1) f.CostumeLooks[slot].ItemId = 0;
      if (LookOverride[slot] > 1) f.CostumeLooks[slot].ItemId = LookOverride[slot];
    }
    p.Blend = 1;
    p.Alpha = 255;
  }
  figure::DrawFigure(f, p);
}

// --- Tkq_Ground ----------------------------------------------------------------

void Tkq_Ground::Take(const TMovieGroundSection& section) {
  StartFrame = section.StartFrame;
  LastKey = std::clamp(section.LastKey, 0, kMovieMaxStep);
  Keys = {};
  for (size_t i = 0; i < section.Keys.size() && i + 1 < kMovieStepTable; ++i)
    Keys[i] = section.Keys[i];
  KeyIndex = 0;
  Speed = 4;
  // AimAt must run first: the start position is taken from the target it sets.
  AimAt(0);
  X = StartX = TargetX;
  Y = StartY = TargetY;
  MoveClock = GetTickCount();
}

bool Tkq_Ground::TakesPart(int32_t frame) const {
  return frame >= StartFrame && int64_t(frame) <= int64_t(StartFrame) + LastKey;
}

// A key names the centre of the 800 by 600 view, while the ground keeps the top-left corner: key
// (1000, 700) aims at (600, 400).
void Tkq_Ground::AimAt(int32_t k) {
  const TMovieKey& key = Keys[size_t(std::clamp<int32_t>(k, 0, int32_t(kMovieStepTable) - 1))];
  // Keys at the far end of the range aim without overflow.
  TargetX = int32_t(std::max<int64_t>(int64_t(key.X) - 400, INT32_MIN));
  TargetY = int32_t(std::max<int64_t>(int64_t(key.Y) - 300, INT32_MIN));
}

void Tkq_Ground::MoveStep() {
  const int64_t step = RoundHalfEven(double(MovieElapsed(MoveClock)) * MovieSpeedFactor(Speed));
  MoveClock = GetTickCount();
  MovieMoveToward(X, Y, TargetX, TargetY, step);
  // A ground smaller than the view stays at its corner.
  const int32_t maxX = std::max(0, Width - 800), maxY = std::max(0, Height - 600);
  const auto clamp = [](int32_t& v, int32_t most) {
    if (v < 1) v = 0;
    if (v >= most) v = most;
  };
  // The target is held to the same limits as the position. A target beyond the edge could never be
  // reached, and the frame waits for the camera to arrive.
  clamp(X, maxX);
  clamp(Y, maxY);
  clamp(TargetX, maxX);
  clamp(TargetY, maxY);
}

// Finds or loads the ground and takes its size, which limits the camera in MoveStep. If nothing
// loads, the size stays 0, which pins the view to the corner, and Draw shows nothing. The result
// is the name's short-memory flag, not success.
bool Tkq_Ground::Prepare(const std::string& name) {
  const TMovieGroundName ground = ClassifyGroundName(name);
  Name = ground.Name;
  IsMap = ground.IsMap;
  MapNumber = ground.MapNumber;
  PictureIndex = -1;
  Width = Height = 0;
  if (IsMap) {
    // The map of that number, by number only: never a path from the name.
    if (!MovieMap) return ground.SkipInShortMemory;
    MovieMap->LoadMap(MovieMap->DataFolder + "\\DATA\\" + std::to_string(MapNumber) + ".Map",
                      false);
    MovieMap->ViewX = MovieMap->ViewY = 0;
    Width = MovieMap->Width;
    Height = MovieMap->Height;
    return ground.SkipInShortMemory;
  }
  if (PicDB) {
    // A picture already held is used as it is; after a load the index is asked for again, and
    // stays negative if the load failed.
    PictureIndex = PicDB->IndexOfJpg(Name);
    if (PictureIndex < 0) {
      PicDB->LoadJpgFile(ExeDir + "pic\\", Name);
      PictureIndex = PicDB->IndexOfJpg(Name);
    }
    if (PictureIndex >= 0) {
      Width = PicDB->JpgWidth(PictureIndex);
      Height = PicDB->JpgHeight(PictureIndex);
    }
  }
  return ground.SkipInShortMemory;
}

// Draws picture grounds only; a map ground returns at once.
void Tkq_Ground::Draw(const TMovieStage& stage) {
  if (IsMap || !stage.Playing || !PicDB || PictureIndex < 0) return;
  // A picture of exactly this size stays at the screen corner and ignores camera and shake, except
  // during a fade.
  const bool whole = Width == 832 && Height == 640;
  if (whole && !stage.Fading) {
    PicDB->DrawJpg(PictureIndex, 0, 0, 0);
  } else {
    PicDB->DrawJpg(PictureIndex, -stage.OffsetX(), -stage.OffsetY(), 0);
  }
  if (stage.Fading && FrameBuffer) {
    // The fade is a black cover over the picture: brightness 255 gives alpha 0, and 100 gives 155.
    const uint8_t cover = uint8_t(255 - std::clamp(stage.Brightness, 0, 255));
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, ScreenWidth * 2, 0, 0, 800, 600,
                   MakeARGB(cover, 0, 0, 0));
  }
}
