/*
 * Runs the timed parts of a cut-scene: pictures gliding between keys, the hold for a talk, frame
 * durations and effect clocks. Take copies a script section into a picture and ends in Prepare,
 * which finds the image and its size; MoveStep, Arrive and NextKey then carry it along its keys.
 * The waits compare the tick count with a stored clock as an unsigned 32-bit difference, which
 * stays right when the count wraps, and they need strictly more than the given milliseconds. A
 * clock has to be started before its first wait, or the time is measured from zero.
 */
#include "features/events/movie_pictures.h"

#include <algorithm>
#include <cstdio>

#include "features/events/movie.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display_globals.h"

namespace {

// Holds an index inside the key table, whatever the caller computed.
int32_t KeyIndexIn(int32_t index) {
  return std::clamp<int32_t>(index, 0, int32_t(kMovieStepTable) - 1);
}

}  // namespace

// --- Tkq_Picture ---------------------------------------------------------------

void Tkq_Picture::Take(const TMoviePictureSection& s) {
  Name = s.Name;
  StartFrame = s.StartFrame;
  // Only the upper end is limited. With a negative LastKey, TakesPart is false for every frame,
  // because the last frame then lies before the first.
  LastKey = std::min(s.LastKey, kMovieMaxStep);
  ColourKey = s.ColourKey;
  Intensity = s.Intensity;
  First = s.First;
  Last = s.Last;
  FrameTime = s.FrameTime;
  Loops = s.Loops;
  Endless = s.Loops == 255 ? 1 : 0;
  DepthOffset = s.DepthOffset;
  // Clearing first removes keys left by an earlier section. At most one less than the table size
  // is copied, so the last entry keeps its default.
  Keys.fill({});
  std::copy_n(s.Keys.begin(), std::min(s.Keys.size(), kMovieStepTable - 1), Keys.begin());
  // Target and position start out equal, so OnTarget holds until NextKey sets a new goal.
  X = TargetX = StartX = Keys[0].X;
  Y = TargetY = StartY = Keys[0].Y;
  KeyIndex = 0;
  Speed = 4;
  Frame = Name.find('.') == std::string::npos ? First : 1;
  MoveClock = FrameClock = GetTickCount();
  // Must come before Prepare, which chooses its lookup by this class.
  Kind = ClassifyPictureName(Name);
  Prepare();
}

namespace {
namespace movie_pic {

// The number of a sequence frame as the pictures are named: 01, 02 ...
std::string FrameName(const std::string& base, int32_t frame) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.2d", frame);
  return base + digits;
}

// Tries the name without extension in PicDB, then its bitmap file, then the whole name if that
// differs. The result is negative when all three fail.
int32_t OrdinaryPicture(const std::string& base, const std::string& whole) {
  int32_t index = PicDB->IndexOrLoad(base);
  if (index < 0) {
    PicDB->LoadBmpFile(ExeDir + "Pic\\", base, 0, true);
    index = PicDB->IndexOfName(base);
  }
  if (index < 0 && whole != base) index = PicDB->IndexOrLoad(whole);
  return index;
}

// The lookup is repeated after loading because the index comes from PicDB, not from the load call.
int32_t JpegPicture(const std::string& base) {
  int32_t index = PicDB->IndexOfJpg(base);
  if (index < 0) {
    PicDB->LoadJpgFile(ExeDir + "Pic\\", base);
    index = PicDB->IndexOfJpg(base);
  }
  return index;
}

}  // namespace movie_pic
}  // namespace

// The index is reset first, so a failed lookup does not leave the previous picture in place. Width
// and Height then keep their old values.
void Tkq_Picture::Prepare() {
  using movie_pic::FrameName;
  using movie_pic::JpegPicture;
  using movie_pic::OrdinaryPicture;
  PictureIndex = -1;
  if (!PicDB) return;
  using C = MoviePictureClass;
  switch (Kind.Class) {
    case C::Sheet:
    case C::Other:
      PictureIndex = OrdinaryPicture(Kind.Base, Name);
      break;
    case C::Jpeg:
      PictureIndex = JpegPicture(Kind.Base);
      break;
    case C::Sequence:
    // Frame 1 stands for the whole sequence when measuring: the base "AB" is looked up as "AB01".
    case C::WholeSequence:
      PictureIndex = PicDB->IndexOrLoad(FrameName(Kind.Base, 1));
      break;
    case C::JpegSequence:
      PictureIndex = JpegPicture(FrameName(Kind.Base, 1));
      break;
    default:
      return;  // an animation set keeps the size it was made with
  }
  if (PictureIndex < 0) return;
  const bool jpeg = Kind.Class == C::Jpeg || Kind.Class == C::JpegSequence;
  Width = jpeg ? PicDB->JpgWidth(PictureIndex) : PicDB->PicWidth(PictureIndex);
  Height = jpeg ? PicDB->JpgHeight(PictureIndex) : PicDB->PicHeight(PictureIndex);
}

// Inclusive at both ends: StartFrame 5 with LastKey 2 covers frames 5, 6 and 7. The 64-bit sum
// cannot overflow.
bool Tkq_Picture::TakesPart(int32_t frame) const {
  return frame >= StartFrame && int64_t(frame) <= int64_t(StartFrame) + LastKey;
}

void Tkq_Picture::MoveStep() {
  MovieMoveStep(X, Y, TargetX, TargetY, Speed, MoveClock);
}

void Tkq_Picture::Arrive() {
  if (KeyIndex <= LastKey) Keys[size_t(KeyIndexIn(KeyIndex))].Reached = 1;
}

// Position is left as it is, so the glide goes on from the present place. At the end of the table
// the index stays on the last entry.
void Tkq_Picture::NextKey() {
  KeyIndex = KeyIndexIn(KeyIndex + 1);
  const TMovieKey& key = Keys[size_t(KeyIndex)];
  TargetX = key.X;
  TargetY = key.Y;
  Speed = key.Speed;
}

// With ms 200, an elapsed 200 is still too early and 201 is due. The clock restarts at the present
// tick, so time lost to a late call is not made up by extra frames.
bool Tkq_Picture::FrameDue(int32_t ms) {
  const uint32_t now = GetTickCount();
  if (int64_t(uint32_t(now - FrameClock)) <= int64_t(ms)) return false;
  FrameClock = now;
  return true;
}

// First and Last are multiplied as the number of cells: 4 and 2 give frames 1 to 8, then 1 again.
// Values below 1 count as 1.
void Tkq_Picture::TalkWaitFrame() {
  if (!FrameDue(FrameTime)) return;
  ++Frame;
  if (int64_t(Frame) > int64_t(std::max(First, 1)) * std::max(Last, 1)) Frame = 1;
}

void Tkq_Picture::Draw(TMovie&) {}

// --- Tkq_Talk ------------------------------------------------------------------

bool Tkq_Talk::TimeUp(int32_t ms) {
  const uint32_t now = GetTickCount();
  if (int64_t(uint32_t(now - Clock)) <= int64_t(ms)) return false;
  Clock = now;
  return true;
}

void Tkq_Talk::Start(TMovie&) {
  Clock = GetTickCount();
  // A speaker that cannot be found shows nothing; the cut-scene still holds
  // for the talk's minimum time.
  Done = Speaker <= 0 ? 1 : 0;
}

// --- Tkq_Crunode, Tkq_Efficacy ---------------------------------------------------

int32_t Tkq_Crunode::Duration(int32_t frame) const {
  // A frame outside the table lasts 0 milliseconds.
  if (frame < 0 || size_t(frame) >= Durations.size()) return 0;
  return Durations[size_t(frame)];
}

// Leaves FrameStart alone, so it stays true until the caller starts a new frame.
bool Tkq_Crunode::TimeUp(int32_t ms) const {
  return int64_t(uint32_t(GetTickCount() - FrameStart)) > int64_t(ms);
}

// The empty record is static, so the returned reference outlives the call. A reference into Frames
// holds only until that vector is resized or replaced.
const TMovieFrame& Tkq_Efficacy::At(int32_t frame) const {
  static const TMovieFrame kNone{};
  if (frame < 0 || size_t(frame) >= Frames.size()) return kNone;
  return Frames[size_t(frame)];
}

// Clocks run from 1 to 4 and any other number is never due. Only the clock asked for restarts, so
// the others keep their own time.
bool Tkq_Efficacy::TimeUp(int32_t ms, int32_t clock) {
  if (clock < 1 || clock > 4) return false;
  const uint32_t now = GetTickCount();
  if (int64_t(uint32_t(now - Clocks[size_t(clock)])) <= int64_t(ms)) return false;
  Clocks[size_t(clock)] = now;
  return true;
}

void Tkq_Efficacy::RestartClocks() {
  Clocks.fill(GetTickCount());
}
