// Cut-scene pictures: still and animated pictures, picture sequences, JPEG
// pictures and animation sets that glide from key to key.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/role_show.h"
#include "features/events/movie.h"
#include "features/events/movie_parts.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/rect.h"

namespace {

// Each byte passes through unsigned char because toupper is undefined for negative values, which a
// char above 127 can be.
std::string Upper(std::string s) {
  for (char& c : s)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// The set name is folded to upper case first, so "004cg" matches too. DrawAnimationSet picks the
// drawn set from the figure's body type and head when this holds.
bool Tkq_Picture::ShowsViewer() const {
  const std::string set = Upper(SetName);
  return set == "004CG" || set == "005CG";
}

// Both clocks start at the current tick, so the first step measures time from here and not from
// zero.
Tkq_Picture::Tkq_Picture() : Figure(std::make_unique<THuman>(-2)) {
  Figure->CopyLocalPlayerLook();
  MoveClock = GetTickCount();
  FrameClock = GetTickCount();
}

Tkq_Picture::~Tkq_Picture() = default;
Tkq_Picture::Tkq_Picture(Tkq_Picture&&) noexcept = default;
Tkq_Picture& Tkq_Picture::operator=(Tkq_Picture&&) noexcept = default;

// The name is classified anew on each call, so the answer follows Name without a stored copy to
// keep in step. Names without a class count as animation sets, and Other is treated as a sheet.
Tkq_Picture::Kind Tkq_Picture::KindOf() const {
  switch (ClassifyPictureName(Name).Class) {
    case MoviePictureClass::Sequence:
      return Kind::Sequence;
    case MoviePictureClass::JpegSequence:
      return Kind::JpgSequence;
    // "AB" counts as written: "abc" is an ordinary sequence.
    case MoviePictureClass::WholeSequence:
      return Name.rfind("AB", 0) == 0 ? Kind::Whole : Kind::Sequence;
    case MoviePictureClass::Jpeg:
      return Kind::Jpg;
    case MoviePictureClass::AnimationSet:
    case MoviePictureClass::None:
      return Kind::AnimationSet;
    case MoviePictureClass::Sheet:
    case MoviePictureClass::Other:
      break;
  }
  return Kind::Sheet;
}

// The precision pads to at least two digits: frame 7 of "AB" is "AB07", frame 123 is "AB123".
std::string Tkq_Picture::FrameName(int32_t n) const {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.2d", n);
  return Name + digits;
}

// Resolves Name to a picture index and a size. An animation set only splits its name into set,
// number, animation and frame count; it keeps index -1 and its present Width and Height, and needs
// no PicDB.
void Tkq_Picture::Attach() {
  PictureIndex = -1;
  const size_t dot = Name.find('.');
  if (KindOf() == Kind::AnimationSet) {
    const TMoviePictureName set = ClassifyPictureName(Name);
    SetName = set.SetName;
    SetNumber = set.SetNumber;
    SetAnimation = set.Animation;
    SetFrames = set.FrameCount;
    return;
  }
  if (!PicDB) return;
  // Names from the file reach the disk only as plain file names.
  const bool plain = IsPlainMovieName(Name);
  const std::string base = dot == std::string::npos ? Name : Name.substr(0, dot);
  switch (KindOf()) {
    // A numbered sequence is measured by its frame 01 here; Draw looks up the current frame and
    // its size again.
    case Kind::Sequence:
    case Kind::Whole:
      PictureIndex = PicDB->IndexOrLoad(FrameName(1));
      break;
    case Kind::JpgSequence:
      PictureIndex = PicDB->IndexOfJpg(FrameName(1));
      // Loading gives no index back, so the lookup is repeated after it. A name that is not plain
      // can still match a picture already in PicDB.
      if (PictureIndex < 0 && plain) {
        PicDB->LoadJpgFile(ExeDir + "pic\\", FrameName(1));
        PictureIndex = PicDB->IndexOfJpg(FrameName(1));
      }
      break;
    case Kind::Sheet:
      PictureIndex = PicDB->IndexOrLoad(base);
      if (PictureIndex < 0 && plain) {
        PicDB->LoadBmpFile(ExeDir + "Pic\\", base, 0, true);
        PictureIndex = PicDB->IndexOfName(base);
      }
      // The last try uses the full name: "x.bmp" is looked up as "x" first, then as "x.bmp".
      if (PictureIndex < 0) PictureIndex = PicDB->IndexOrLoad(Name);
      break;
    case Kind::Jpg:
      PictureIndex = PicDB->IndexOfJpg(base);
      if (PictureIndex < 0 && plain) {
        PicDB->LoadJpgFile(ExeDir + "Pic\\", base);
        PictureIndex = PicDB->IndexOfJpg(base);
      }
      if (PictureIndex < 0) PictureIndex = PicDB->IndexOfJpg(Name);
      break;
    case Kind::AnimationSet:
      return;
  }
  // A failed lookup leaves the earlier Width and Height standing.
  if (PictureIndex < 0) return;
  const Kind kind = KindOf();
  if (kind == Kind::Jpg || kind == Kind::JpgSequence) {
    Width = PicDB->JpgWidth(PictureIndex);
    Height = PicDB->JpgHeight(PictureIndex);
  } else {
    Width = PicDB->PicWidth(PictureIndex);
    Height = PicDB->PicHeight(PictureIndex);
  }
}

// Loads a script section and puts the picture on its first key. Name must be set before Attach,
// which reads it, and Keys must be filled before SetPosition. Loops of 255 means endless.
void Tkq_Picture::Take(const TMoviePictureSection& section) {
  Name = section.Name;
  StartFrame = section.StartFrame;
  LastKey = std::clamp(section.LastKey, 0, kMovieMaxStep);
  ColourKey = section.ColourKey;
  Intensity = section.Intensity;
  First = section.First;
  Last = section.Last;
  FrameTime = section.FrameTime;
  Loops = section.Loops;
  Endless = Loops == 255 ? 1 : 0;
  DepthOffset = section.DepthOffset;
  // The table is cleared first so that keys of an earlier section do not linger past the new ones.
  // The copy stops one short of the table, which leaves its last entry at the default.
  Keys = {};
  for (size_t i = 0; i < section.Keys.size() && i + 1 < kMovieStepTable; ++i)
    Keys[i] = section.Keys[i];
  Attach();
  SetPosition(Keys[0].X, Keys[0].Y, Keys[0].X, Keys[0].Y);
  StartX = X;
  StartY = Y;
  KeyIndex = 0;
  Speed = 4;
  // Cells of a dotted picture count from 1, while a numbered sequence begins at the frame the
  // section names.
  Frame = HasDot() ? 1 : First;
  MoveClock = GetTickCount();
  FrameClock = GetTickCount();
}

// Both ends count: StartFrame 10 with LastKey 3 covers frames 10 to 13. The sum is taken in 64
// bits so that a large StartFrame cannot overflow.
bool Tkq_Picture::TakesPart(int32_t frame) const {
  return frame >= StartFrame && int64_t(frame) <= int64_t(StartFrame) + LastKey;
}

// Unlike TakesPart, the start frame itself is left out: StartFrame 10 with LastKey 3 gives 11 to
// 13.
bool Tkq_Picture::Shown(int32_t frame) const {
  return frame > StartFrame && int64_t(frame) <= int64_t(StartFrame) + LastKey;
}

// Marks the current key as reached; an index past LastKey is left alone, since no key of the
// section belongs to it.
void Tkq_Picture::Arrive() {
  if (KeyIndex <= LastKey) Keys[size_t(KeyIndex)].Reached = 1;
}

void Tkq_Picture::SetPosition(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  X = x;
  Y = y;
  TargetX = tx;
  TargetY = ty;
}

// The distance is elapsed time times the speed factor, rounded half to even. It has to be worked
// out before MoveClock restarts, or the elapsed time would be lost.
void Tkq_Picture::MoveStep() {
  const int64_t step = RoundHalfEven(double(MovieElapsed(MoveClock)) * MovieSpeedFactor(Speed));
  MoveClock = GetTickCount();
  MovieMoveToward(X, Y, TargetX, TargetY, step);
}

// Only the target and speed change, so the picture glides on from where it stands. The index stops
// at the last table entry, and as it is at least 1 after the step, the previous key exists. Both
// keys' sound settings go to MovieStepSound.
void Tkq_Picture::NextKey() {
  KeyIndex = std::min<int32_t>(KeyIndex + 1, int32_t(kMovieStepTable) - 1);
  TMovieKey& key = Keys[size_t(KeyIndex)];
  const TMovieKey& prev = Keys[size_t(KeyIndex - 1)];
  TargetX = key.X;
  TargetY = key.Y;
  Speed = key.Speed;
  MovieStepSound(key.Sound, key.Loop, key.Stream, prev.Sound, prev.Loop, prev.Stream);
}

// Advances the picture by at most one frame a call. Loops of 0 freezes it, and a positive
// FixedFrame in the current key overrides the clock. A sequence runs backwards when First is above
// Last; when they are equal it stays on First and no pass ends, so Loops is not used up.
void Tkq_Picture::Animate() {
  if (Loops == 0) return;
  const bool named = !HasDot();
  const int32_t fixed =
      Keys[size_t(std::min<int32_t>(KeyIndex, int32_t(kMovieStepTable) - 1))].FixedFrame;
  if (fixed > 0) {
    Frame = fixed;
  } else if (Loops > 0 && MovieDue(FrameClock, FrameTime)) {
    if (!named || First < Last) {
      ++Frame;
    } else if (First > Last) {
      --Frame;
    } else {
      Frame = First;
    }
  }
  // With First 3 and Last 5, reaching 6 ends the pass and returns to 3. On the final pass the
  // frame stays at 5 instead, and Loops drops to 0, which holds it there. A dotted picture goes
  // back to 1 after its last cell. Endless pictures keep their Loops.
  bool passEnded = false;
  if (named) {
    if (First < Last && Frame > Last) passEnded = true;
    if (First > Last && Frame < Last) passEnded = true;
    if (passEnded) Frame = Loops == 1 ? Last : First;
  } else if (int64_t(Frame) > int64_t(Down()) * Across()) {
    passEnded = true;
    Frame = 1;
  }
  if (passEnded && !Endless && Loops > 0) --Loops;
}

// Leaves Loops untouched, so waiting for a talk uses up no passes.
void Tkq_Picture::TalkWaitFrame() {
  if (!MovieDue(FrameClock, FrameTime)) return;
  ++Frame;
  if (int64_t(Frame) > int64_t(Down()) * Across()) Frame = 1;
}

// The point x, y is the middle of the cell's bottom edge, before the camera offset is taken off.
// With Height 300 and three rows, cells are 100 high and Frame 2 shows rows 100 to 200. Sizes are
// held to at least 1 so that a tiny picture still gives a cell.
void Tkq_Picture::DrawCell(int32_t x, int32_t y, bool additive, uint8_t level,
                           const TMovieStage& stage) {
  const int32_t cellW = std::max(1, Width / Across()), cellH = std::max(1, Height / Down());
  const int32_t k = std::max(1, Frame);
  // Only the first column holds cells; a cell below the picture shows none.
  const int64_t cellTop = int64_t(k - 1) * cellH;
  if (cellTop >= Height) return;
  const TRect cell{0, int32_t(cellTop), cellW, int32_t(std::min<int64_t>(cellTop + cellH, Height))};
  const int32_t left = x - cellW / 2 - stage.OffsetX(), top = y - cellH - stage.OffsetY();
  if (additive) {
    PicDB->DrawAddRect(PictureIndex, left, top, level, cell);
  } else {
    PicDB->DrawRect(PictureIndex, left, top, cell, true, uint16_t(ColourKey));
  }
}

void Tkq_Picture::Draw(const TMovieStage& stage) {
  if (!stage.Playing || !PicDB) return;
  const Kind kind = KindOf();
  const bool named = !HasDot();
  if (named) {
    const std::string frame = FrameName(Frame);
    // A frame that failed once is skipped from then on, which spares a lookup and a load at every
    // draw.
    if (std::find(missed_.begin(), missed_.end(), frame) != missed_.end()) return;
    if (kind == Kind::JpgSequence) {
      PictureIndex = PicDB->IndexOfJpg(frame);
      if (PictureIndex < 0 && IsPlainMovieName(frame)) {
        PicDB->LoadJpgFile(ExeDir + "pic\\", frame);
        PictureIndex = PicDB->IndexOfJpg(frame);
      }
      if (PictureIndex >= 0) {
        Width = PicDB->JpgWidth(PictureIndex);
        Height = PicDB->JpgHeight(PictureIndex);
      } else {
        missed_.push_back(frame);
      }
    } else {
      // Asked before IndexOrLoad, because afterwards the name would be known either way. Only
      // frames first loaded by this draw are added to MoviePicNames.
      const bool known = PicDB->IndexOfName(frame) >= 0;
      PictureIndex = PicDB->IndexOrLoad(frame);
      if (PictureIndex >= 0) {
        Width = PicDB->PicWidth(PictureIndex);
        Height = PicDB->PicHeight(PictureIndex);
        if (!known && MoviePicNames) MoviePicNames->push_back(frame);
        // The top left pixel decides how the frame is drawn: anything but 0 there makes a
        // full-intensity sequence additive.
        Additive = PicDB->GetPixel(PictureIndex, 0, 0) != 0;
      } else {
        missed_.push_back(frame);
      }
    }
  }
  // The first key's scale serves the whole picture, and 0 stands for 100 per cent. A width of 140
  // at scale 50 becomes 70, so the left edge lies 35 before X.
  const uint16_t scale = Keys[0].Scale == 0 ? 100 : Keys[0].Scale;
  const int32_t ox = stage.OffsetX(), oy = stage.OffsetY();
  const auto centredLeft = [&](int32_t w) { return X - w / 2 - ox; };
  const auto centredTop = [&](int32_t h) { return Y - h / 2 - oy; };
  if (kind == Kind::AnimationSet) {
    if (!stage.Fading && Intensity == 255) DrawAnimationSet(stage);
    return;
  }
  if (PictureIndex < 0) return;
  const bool jpeg = kind == Kind::Jpg || kind == Kind::JpgSequence;
  const TRect whole{0, 0, Width, Height};
  // While the stage fades, pictures are drawn additively. Numbered ones are centred on X, Y;
  // dotted ones stand with their bottom edge on Y.
  if (stage.Fading) {
    if (named) {
      const int32_t w = Width * scale / 100, h = Height * scale / 100;
      if (jpeg)
        PicDB->DrawJpgAdd(PictureIndex, centredLeft(w), centredTop(h), scale, whole);
      else
        PicDB->DrawAddScaled(PictureIndex, centredLeft(w), centredTop(h), whole, 30, scale);
    } else if (jpeg) {
      PicDB->DrawJpgAdd(PictureIndex, X - Width / 2 - ox, Y - Height - oy, 100, whole);
    } else {
      DrawCell(X, Y, true, uint8_t(std::clamp(Intensity, 0, 255)), stage);
    }
    return;
  }
  // Each kind returns from this switch, so the code after it serves only intensities other than
  // 255.
  if (Intensity == 255) {
    switch (kind) {
      case Kind::Sheet:
        DrawCell(X, Y, false, 255, stage);
        return;
      case Kind::Sequence: {
        const int32_t w = Width * scale / 100, h = Height * scale / 100;
        if (Additive)
          PicDB->DrawAddScaled(PictureIndex, centredLeft(w), centredTop(h), whole, 30, scale);
        else if (scale == 100)
          PicDB->DrawRect(PictureIndex, centredLeft(w), centredTop(h), whole, true,
                          uint16_t(ColourKey));
        else
          PicDB->DrawScaledToBuffer(PictureIndex, centredLeft(w), centredTop(h), whole, scale);
        return;
      }
      case Kind::Whole:
        PicDB->DrawRect(PictureIndex, centredLeft(Width), centredTop(Height), whole, true,
                        uint16_t(ColourKey));
        return;
      case Kind::Jpg:
      case Kind::JpgSequence:
        // Screen coordinates: the picture stays put while the camera moves.
        PicDB->DrawJpg(PictureIndex, X - Width / 2, Y - Height / 2, 0);
        return;
      case Kind::AnimationSet:
        return;
    }
  }
  // Clamped before the cast, as 300 would otherwise wrap to 44.
  const uint8_t level = uint8_t(std::clamp(Intensity, 0, 255));
  if (kind == Kind::Whole) {
    PicDB->DrawAddRect(PictureIndex, centredLeft(Width), centredTop(Height), level, whole);
  } else if (jpeg) {
    PicDB->DrawJpgAdd(PictureIndex, X - Width / 2 - ox, Y - Height - oy, 100, whole);
  } else {
    DrawCell(X, Y, true, level, stage);
  }
}

// Sets up the figure's pose and place at each draw, then hands it to the role drawer. The picture
// number is 8000 plus SetNumber, so SetNumber 5 gives 8005.
void Tkq_Picture::DrawAnimationSet(const TMovieStage& stage) {
  if (SetName.empty() || !Figure) return;
  THuman& f = *Figure;
  f.RoleDraw.FlipH = Keys[0].Mirror == 1 ? 1 : 0;
  f.FrameSet = uint8_t(SetAnimation);
  f.FrameCount = uint8_t(SetFrames);
  f.TargetId = -2;
  std::string set = SetName;
  int32_t picture = 8000 + SetNumber;
  int32_t dx = 0, dy = 0;
  // The set and picture come from the figure here: body type 3 with HeadPicture 2 draws 4703 from
  // set 004. Body types other than 3 and 4 draw nothing.
  if (ShowsViewer()) {
    if (f.BodyType == 3) {
      set = "004";
      picture = 4701 + f.HeadPicture;
    } else if (f.BodyType == 4) {
      set = "005";
      picture = 5701 + f.HeadPicture;
      dx = -48;
      dy = -32;
    } else {
      return;
    }
  }
  // Centred on the frame the set loaded last; a set that has shown none yet
  // stands in with the picture's own size.
  int32_t w = Width, h = Height;
  if (const Trole_show* s = RoleShowSet(set); s && s->HasCurrentFrame()) {
    w = s->Width;
    h = s->Height;
  }
  // With X 400, width 140 and a camera offset of 100 the left edge is 230; the shift for set 005
  // moves it to 182.
  f.ScreenX = f.PosX = X - w / 2 - stage.OffsetX() + dx;
  f.ScreenY = f.PosY = Y - h / 2 - stage.OffsetY() + dy;
  RoleDrawer().DrawRole(set, picture, f.FrameSet, f.FrameCount, f.FrameIndex, f, 0, 255, 1, 255, 0,
                        0, 0);
}
