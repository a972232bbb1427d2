#pragma once
// The moving parts of a cut-scene: its actors, its ground with the camera,
// its pictures, its talk balloons and the per-frame tables. The player
// (features/events/movie.h) owns one set of them and decides when each takes
// part in a frame; these classes only move, animate and draw themselves.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/events/movie_cast.h"
#include "features/events/movie_script.h"

// The steps of actions and keys: 256 of the file and a spare one, since the
// step index moves one past a last index of 255 when its last frame ends.
inline constexpr size_t kMovieStepTable = 257;

// A step table, made on its first change: a cut-scene holds one for each of
// its 21 actors and 31 pictures, and most scenes use a few of them. Until
// then every step reads as an empty one.
template <class T>
class TMovieSteps {
 public:
  using Table = std::array<T, kMovieStepTable>;
  TMovieSteps() = default;
  TMovieSteps(TMovieSteps&&) noexcept = default;
  TMovieSteps& operator=(TMovieSteps&&) noexcept = default;

  static constexpr size_t size() { return kMovieStepTable; }
  const T& operator[](size_t i) const { return table_ ? (*table_)[i] : Empty(); }
  T& operator[](size_t i) { return Made()[i]; }
  T* begin() { return Made().data(); }
  T* end() { return Made().data() + kMovieStepTable; }
  void fill(const T& value) { Made().fill(value); }

 private:
  static const T& Empty() {
    static const T empty{};
    return empty;
  }
  Table& Made() {
    if (!table_) table_ = std::make_unique<Table>();
    return *table_;
  }
  std::unique_ptr<Table> table_;
};

class THuman;

// What the parts read of the playing movie while they move and draw.
struct TMovieStage {
  int32_t ViewX = 0;  // the ground's view origin
  int32_t ViewY = 0;
  int32_t ShakeX = 0;
  int32_t ShakeY = 0;
  bool Playing = true;
  bool Fading = false;
  int32_t Brightness = 255;
  // A shuffled party actor shows another player: character figures are
  // drawn as plain figures.
  bool OtherPlayerShown = false;
  int32_t OffsetX() const { return ViewX + ShakeX; }
  int32_t OffsetY() const { return ViewY + ShakeY; }
};

// --- Movement shared by actors, pictures and the camera ----------------------
// Pixels per millisecond of a speed code (other codes move as 4).
double MovieSpeedFactor(int32_t code);
// Milliseconds per animation frame of an actor's speed code.
int32_t MovieFrameDelay(int32_t code);
// Rounds to the nearest integer, halves to even.
int64_t RoundHalfEven(double v);
// Moves (x, y) toward (tx, ty) by `step` pixels along the longer axis.
void MovieMoveToward(int32_t& x, int32_t& y, int32_t tx, int32_t ty, int64_t step);
// One movement step: the time since the clock times the speed code's factor,
// rounded half to even; the clock restarts.
void MovieMoveStep(int32_t& x, int32_t& y, int32_t targetX, int32_t targetY, int32_t speedCode,
                   uint32_t& clock);

// Clocks are tick counts (GetTickCount) of when they last started.
// Milliseconds since a clock started.
uint32_t MovieElapsed(uint32_t clock);
// True, and the clock restarts, when more than ms have passed on it.
bool MovieDue(uint32_t& clock, int32_t ms);

// Plays the sound of a new action or key: n above 0 that differs from the
// previous one, or equals it while the previous was not looped. A looped
// sound keeps its stream in *stream; a previous looped sound that differs
// stops. Sounds past the sound table play nothing.
void MovieStepSound(int32_t sound, uint8_t loop, int32_t& stream, int32_t prevSound,
                    uint8_t prevLoop, int32_t prevStream);
// Stops a looped sound's stream (0 and 1 are no stream).
void MovieStopStream(int32_t stream);

// --- Actors ------------------------------------------------------------------
class Tkq_Role {
 public:
  // Kind 1: the lead actor (identity 65535); kind 2: a numbered actor.
  explicit Tkq_Role(int32_t kind = 2);
  ~Tkq_Role();
  Tkq_Role(Tkq_Role&&) noexcept;
  Tkq_Role& operator=(Tkq_Role&&) noexcept;

  TMovieCast Cast;          // who the identity code shows (set at load)
  int32_t Picture = 0;      // NPC picture number
  uint8_t FigureClass = 0;  // 0 NPC, 1 display-figure copy, 3 and 4 body types
  std::array<uint8_t, 45> Look{};
  uint8_t HeadNo = 0;
  uint8_t BodyCode = 0;
  std::array<uint16_t, 13> LookOverride{};  // 1..12
  int32_t Identity = 10001;
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t Frame = 0;
  int32_t Motion = 0;
  int32_t Direction = 0;
  uint8_t FrameOffset = 0;
  struct TPoint {
    int32_t X = 0, Y = 0;
  };
  std::array<TPoint, 6> Trail{};  // 1..5, 1 the newest
  int32_t StartFrame = 0;
  int32_t LastAction = 0;
  int32_t ActionIndex = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Finished = 0;
  int32_t Speed = 4;
  uint32_t MoveClock = 0, FrameClock = 0, TrailClock = 0;
  std::array<uint8_t, 2> IdleBits{};
  int32_t DepthOffset = 0;
  TMovieSteps<TMovieAction> Actions;
  // The display figure drawn for the actor.
  std::unique_ptr<THuman> Figure;

  // Takes a section of the file: the actions (the spare entry stays), and
  // position, target and start at action 0's point, speed 4, clocks now.
  void Take(const TMovieActorSection& section);
  // Moves and animates in frames [start frame, start frame + last action].
  bool TakesPart(int32_t frame) const;
  // Drawn in frames (start frame, start frame + last action].
  bool Shown(int32_t frame) const;
  void SetPosition(int32_t x, int32_t y, int32_t tx, int32_t ty);
  // One movement step toward the target; records the trail.
  void MoveStep();
  bool FrameDue(int32_t ms) { return MovieDue(FrameClock, ms); }
  bool OnTarget() const { return X == TargetX && Y == TargetY; }
  // The actor arrived in a frame it takes part in.
  void Arrive();
  // The end of a frame the actor took part in: the next action.
  void NextAction(bool lead);
  // The direction toward the target, by the current action's facing.
  int32_t DirectionTo() const;
  // The motion's direction offset; sets FrameOffset.
  int32_t MapDirection(int32_t direction);
  static int32_t FrameDelay(int32_t speed) { return MovieFrameDelay(speed); }
  // Code c into look group 1..5.
  void SetLookGroup(int32_t code, int32_t group);
  // Overrides 1..7 onto the display figure's equipment (at load).
  void ApplyLookOverrides();
  // The display figure, picture and figure class from the cast (at load;
  // the drawing does it once when the loader did not).
  void SetUpFigure();
  bool FigureReady = false;
  const TMovieAction& Action() const { return Actions[size_t(ActionIndex)]; }

  // The whole drawing by the current action's effect.
  void Draw(const TMovieStage& stage);
  // The after-images (mode 2 only).
  void DrawTrail(int32_t mode, int32_t effect, const TMovieStage& stage);

  // What the last drawing chose (tests and the benchmark read it).
  int32_t DrawnAnimation = 0;
  int32_t DrawnFrame = 0;
  int32_t DrawnShadow = 0;  // 0 none, 1 small, 2 large

 private:
  void DrawOnce(bool afterImage, int32_t index, int32_t effect, const TMovieStage& stage);
  // The shadow kind (0 none, 1 small, 2 large) and how far an NPC's small
  // shadow moves down.
  int32_t ShadowKind(int32_t effect, int32_t& down) const;
  // How far a resized NPC's small shadow rises.
  int32_t NpcShadowRise() const;
};

// Sets a display figure up as the cast shows it: the NPC of the table, or a
// copy of the viewer or of a player on the map. The NPC picture number and
// the figure class (0 NPC, 1 display-figure copy, 3 or 4 the body type of a
// character) come back; false when nobody can be shown.
bool SetUpCastFigure(const TMovieCast& cast, THuman& figure, int32_t& picture,
                     uint8_t& figureClass);

// --- Ground and camera -------------------------------------------------------
class Tkq_Ground {
 public:
  std::string Name = "50041";
  int32_t PictureIndex = -1;  // of the JPEG ground
  bool IsMap = false;
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0, StartX = 0, StartY = 0;
  int32_t Width = 0, Height = 0;
  TMovieSteps<TMovieKey> Keys;
  int32_t StartFrame = 0;
  int32_t LastKey = 0;
  int32_t KeyIndex = 0;
  int32_t Speed = 4;
  uint32_t MoveClock = 0;
  int32_t MapNumber = 0;  // of a map ground

  // Takes the ground section (not its name: see Prepare).
  void Take(const TMovieGroundSection& section);
  bool TakesPart(int32_t frame) const;
  // One step of the camera; clamped to the ground.
  void MoveStep();
  bool OnTarget() const { return X == TargetX && Y == TargetY; }
  // Targets key k's centre point.
  void AimAt(int32_t k);
  // Takes a ground name: "JRP" JPEG, "Map<n>" map, else a JPEG. True when
  // the name was marked "JRP".
  bool Prepare(const std::string& name);
  // A picture ground draws itself.
  void Draw(const TMovieStage& stage);
};

// --- Pictures ----------------------------------------------------------------
class Tkq_Picture {
 public:
  enum class Kind : uint8_t { Sequence, JpgSequence, Whole, Sheet, Jpg, AnimationSet };
  // The display figure of the animation sets copies the local player.
  Tkq_Picture();
  ~Tkq_Picture();
  Tkq_Picture(Tkq_Picture&&) noexcept;
  Tkq_Picture& operator=(Tkq_Picture&&) noexcept;
  std::string Name = "L10058";
  int32_t PictureIndex = -1;
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t Width = 140, Height = 180;
  int32_t First = 1, Last = 1;
  int32_t StartFrame = 0, LastKey = 0, KeyIndex = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t Speed = 4;
  int32_t Intensity = 255;
  int32_t ColourKey = 2016;
  int32_t FrameTime = 200;
  int32_t Loops = 0;
  uint8_t Endless = 0;
  int32_t Frame = 1;
  uint32_t MoveClock = 0, FrameClock = 0;
  int32_t DepthOffset = 0;
  int32_t Number = 0;
  bool Additive = false;  // a sequence frame whose top-left pixel is not 0
  TMovieSteps<TMovieKey> Keys;
  // Animation sets: the parts of the name.
  std::string SetName;
  int32_t SetNumber = 0, SetAnimation = 0, SetFrames = 0;
  // The sets "004CG" and "005CG" show the viewer's own character.
  bool ShowsViewer() const;

  // Classifies the name; loads nothing.
  Kind KindOf() const;
  bool HasDot() const { return Name.find('.') != std::string::npos; }
  // Takes a section of the file and attaches the picture.
  void Take(const TMoviePictureSection& section);
  bool TakesPart(int32_t frame) const;
  bool Shown(int32_t frame) const;
  // Reached its target in a frame it takes part in.
  void Arrive();
  bool FrameDue(int32_t ms) { return MovieDue(FrameClock, ms); }
  // Looks the picture up (and loads it) and takes its size.
  void Attach();
  void SetPosition(int32_t x, int32_t y, int32_t tx, int32_t ty);
  void MoveStep();
  bool OnTarget() const { return X == TargetX && Y == TargetY; }
  // The end of a frame the picture took part in: the next key.
  void NextKey();
  // One animation pass before drawing.
  void Animate();
  // The frame advance while the movie waits for a talk.
  void TalkWaitFrame();
  void Draw(const TMovieStage& stage);
  // The picture of frame n of a named sequence ("%.2d").
  std::string FrameName(int32_t n) const;
  int32_t Across() const { return Last == 0 ? 1 : Last; }
  int32_t Down() const { return First == 0 ? 1 : First; }

  std::unique_ptr<THuman> Figure;

 private:
  void DrawAnimationSet(const TMovieStage& stage);
  // Sequence frames found nowhere: a steady frame does not look again.
  std::vector<std::string> missed_;
  void DrawCell(int32_t x, int32_t y, bool additive, uint8_t level, const TMovieStage& stage);
};

// --- Talk balloons -------------------------------------------------------------
class Tkq_Talk {
 public:
  int32_t Speaker = 10001;
  int32_t TalkNumber = 10001;
  int32_t Frame = 0;
  int32_t MinTime = 0;
  uint8_t Done = 0;
  uint32_t Clock = 0;

  // Shows the talk in the story box; a speaker that cannot be found shows
  // nothing and marks the talk done.
  void Start();
  bool TimeUp(int32_t ms) { return MovieDue(Clock, ms); }
};

// The speaker figure of the talks (the movie's shared talk figure).
THuman* MovieTalkFigure();
void FreeMovieTalkFigure();
// Any of the game's dialogue and message boxes is shown: the story box of
// the talks, the message boxes and the choice boxes.
bool MovieBoxShown();

// --- Frame tables ----------------------------------------------------------------
class Tkq_Crunode {
 public:
  std::vector<int32_t> Durations{0};
  uint32_t FrameStart = 0;  // when the current frame began
  bool TimeUp(int32_t ms) const { return int64_t(MovieElapsed(FrameStart)) > ms; }
  int32_t Duration(int32_t frame) const;
};

class Tkq_Efficacy {
 public:
  std::vector<TMovieFrame> Frames{TMovieFrame{}};
  std::array<uint32_t, 5> Clocks{};  // 1..4
  // Frame f's record; an empty record outside the table.
  const TMovieFrame& At(int32_t frame) const;
  bool TimeUp(int32_t ms, int32_t clock);
  void RestartClocks();
  // The tint of a frame ($AARRGGBB); false past the table.
  bool Tint(int32_t frame, uint32_t& argb) const;
};
