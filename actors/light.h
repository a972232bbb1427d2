#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rect.h"

// Light effects: short picture animations laid over the scene or a window.
// A light belongs to whoever shows it; nothing here keeps a list of lights.
//
// TMLight plays numbered frame pictures (name + two-digit frame) on the frame
// clock; TLight plays a vertical strip of one picture on the tick clock,
// standing, flying or thrown along an arc; TEffectLight pulses one picture in
// and out.

struct TLightPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// What lights ask of subsystems that keep their own state. Each hook is empty
// until its owner fills it; an empty hook gives the neutral answer noted.
struct TLightLinks {
  // True while a battle field exists, with its current shake offset.
  // Empty: no battle field.
  std::function<bool(TLightPoint& shake)> BattleShake;
  // Scene element 1..200 of the battle field: false when there is none, else
  // its destroyed and explosion-started flags. Empty: false.
  std::function<bool(int32_t element, bool& destroyed, bool& exploding)> BattleElement;
  // Sets the element's explosion-started flag. Empty: nothing.
  std::function<void(int32_t element)> StartElementExplosion;
  // Screen point of a cell of the local player's city grid; (-1, -1) outside
  // it. Empty: (-1, -1).
  std::function<TLightPoint(int32_t column, int32_t row)> CityCellToScreen;
};

TLightLinks& LightLinks();

// --- Numbered frame pictures ---------------------------------------------------

class TMLight {
 public:
  TMLight();
  virtual ~TMLight() = default;
  TMLight(const TMLight&) = delete;
  TMLight& operator=(const TMLight&) = delete;

  std::string PictureName;  // prefix of the frame pictures
  uint8_t FrameCount = 0;   // last frame number; 0: nothing to play
  bool Additive = false;    // additive at intensity 25, else colour-keyed
  int32_t PictureIndex = -1;
  int32_t MapX = 0;
  int32_t MapY = 0;
  uint8_t StartFrame = 0;
  uint8_t CurrentFrame = 0;
  double LastStepTime = 0;  // FrameTime of the last frame step
  int32_t Interval = 0;     // milliseconds between frame steps
  std::string SoundFile;
  uint8_t SoundFrame = 0;
  int32_t BoxWidth = 0;  // size of the first frame drawn since the last clear
  int32_t BoxHeight = 0;
  int16_t Scale = 0;  // percent; 0 is drawn as 100

  void Clear();
  void Play(const std::string& Name, uint8_t Frames, uint8_t Start, uint16_t IntervalMs);
  void SetFrameSound(uint8_t Frame, const std::string& FileName);
  // One frame with the box's bottom centre at screen point (X, Y).
  virtual void Draw(int32_t X, int32_t Y);
  bool IsFinished() const;
  void Rewind() { CurrentFrame = StartFrame; }
  void AdvanceFrame();
  void PlayFrameSound();

 protected:
  // Frame counts on this many milliseconds of the frame clock since the last
  // step.
  bool StepDue(double Ms) const;
  // The preset lights set only their own fields; the rest keeps its zero.
  struct Unset {};
  explicit TMLight(Unset) {}
  // The frame step of the preset map and battle draws: Sound plays when the
  // frame left is frame 2.
  void AdvanceFrameWithSound(const char* Sound);
  // Finds the current frame's picture and measures the box on first use;
  // (OffsetX, OffsetY) centres this frame in the box.
  void ResolveFrame(int32_t& OffsetX, int32_t& OffsetY);
  // Top-left corner of the current frame for a bottom-centre anchor.
  void PlaceInBox(int32_t X, int32_t Y, int32_t& Left, int32_t& Top);
};

class TExplodeLight : public TMLight {
 public:
  TExplodeLight() : TMLight(Unset{}) { Reset(); }
  void Reset();
  void ResetWithSound();
  // The explosion of a destroyed battle scene element, 600 ms after it fell.
  void DrawOnBattleElement(int32_t X, int32_t Y, int32_t Element);
};

class TcalamityLight : public TMLight {
 public:
  TcalamityLight() : TMLight(Unset{}) { Preset(); }
  void ResetWithSound();
  // At (MapX, MapY) of the map, colour-keyed at 70 %.
  void DrawOnMap();

 private:
  void Preset();
};

class TtyphoonLight : public TMLight {
 public:
  TtyphoonLight();
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  int32_t StepX = 0;
  int32_t StepY = 0;
  bool Flying = false;
  uint8_t Direction = 0;  // 1 toward lower columns, 2 otherwise

  void SetPath(int32_t FromColumn, int32_t FromRow, int32_t ToColumn, int32_t ToRow);
  void Move();
  void DrawOnMap();
};

class TDefendSmoke : public TMLight {
 public:
  TDefendSmoke();
};

class TGodFeather : public TMLight {
 public:
  TGodFeather();
};

class TMAlphaLight : public TMLight {
 public:
  TMAlphaLight();
  uint8_t Intensity = 18;
  // The owner's second blend value beside the intensity; the frame drawing
  // reads the intensity only. Clear leaves both.
  uint8_t SecondBlend = 0;
  bool Backward = false;
  uint8_t BackwardEnd = 0;  // 255: none
  bool Wave = false;
  int32_t WavePhase = 0;
  int32_t WaveStep = 2;
  int32_t WaveAmplitude = 30;
  int32_t WaveHalfPeriod = 50;

  // Clears as TMLight does, back to forward play without wave; keeps the
  // intensity.
  void Clear();
  void PlayBackTo(uint8_t Frame);
  bool IsBackDone() const;
  void Draw(int32_t X, int32_t Y) override;

 private:
  void AdvanceAlphaFrame();
  void WaveTick();
};

// --- Strip of frames in one picture --------------------------------------------

class TLight {
 public:
  TLight();
  TLight(const TLight&) = delete;
  TLight& operator=(const TLight&) = delete;

  int32_t Number = 0;  // 0: inactive
  std::string PictureName;
  TRect SourceRect;
  uint8_t FirstFrame = 0;  // from 1; above LastFrame plays backwards
  uint8_t LastFrame = 0;
  uint8_t StripFrames = 0;
  int32_t GroundX = 0;
  int32_t GroundY = 0;
  int32_t X = 0;  // bottom centre of the frame
  int32_t Y = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  bool Arrived = false;
  uint16_t FrameWidth = 0;
  uint16_t FrameHeight = 0;
  int32_t PictureIndex = -1;
  uint8_t FrameCounter = 0;
  uint32_t LastFrameTime = 0;  // tick count
  uint32_t LastMoveTime = 0;   // tick count
  int32_t FrameDuration = 0;
  uint8_t Intensity = 0;  // 255 colour-keyed, else additive at this level
  bool Loop = false;
  uint16_t YOffset = 0;
  // 0, 1 standing; 2 standing, off after the last frame; 3 flying straight;
  // 4 thrown along an arc.
  uint8_t MoveType = 0;
  uint16_t ArcLength = 0;
  int32_t SavedY = 0;
  double Speed = 0;  // pixels per millisecond
  bool Shadow = false;
  int32_t ShadowPicture = -1;
  int32_t ShakeX = 0;
  int32_t ShakeY = 0;
  bool Finished = false;

  void Start(const std::string& Name, int32_t FrameDurationMs, uint8_t First, uint8_t Last,
             uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY, uint8_t Level, bool Looped,
             uint16_t OffsetY, int32_t ToX, int32_t ToY, double PixelsPerMs);
  void StartNumbered(int32_t PictureNumber, int32_t FrameDurationMs, uint8_t First, uint8_t Last,
                     uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY, uint8_t Level,
                     bool Looped, uint16_t OffsetY, int32_t ToX, int32_t ToY, double PixelsPerMs);
  void StartByIndex(int32_t Index, int32_t FrameDurationMs, uint8_t First, uint8_t Last,
                    uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY, uint8_t Level,
                    bool Looped, uint16_t OffsetY, int32_t ToX, int32_t ToY, double PixelsPerMs);
  // As Start, but an unknown picture comes from the loose "SkillLight\" folder.
  void StartSkillLight(const std::string& Name, int32_t FrameDurationMs, uint8_t First,
                       uint8_t Last, uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY,
                       uint8_t Level, bool Looped, uint16_t OffsetY, int32_t ToX, int32_t ToY,
                       double PixelsPerMs);
  void Update();
  // False only on the frames where a non-looping light passes its last frame.
  bool Draw(bool Plain);
  bool UpdateAndDraw(bool Plain);

 private:
  enum class Source { Packs, SkillFolder, Known };
  void StartWith(Source From, int32_t Index, const std::string& Name, int32_t FrameDurationMs,
                 uint8_t First, uint8_t Last, uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY,
                 uint8_t Level, bool Looped, uint16_t OffsetY, int32_t ToX, int32_t ToY,
                 double PixelsPerMs);
  void SetArc(int32_t AtX, int32_t AtY, int32_t ToX, int32_t ToY);
  bool TimeUp(int32_t Ms);
  void MoveStep();
  void ArcStep();
};

// --- Pulse of one picture ---------------------------------------------------------

class TEffectLight {
 public:
  TEffectLight() { Reset(); }

  std::string PictureName;
  uint8_t Intensity = 0;
  int32_t PictureIndex = -1;
  uint32_t LastTick = 0;
  int32_t X = 0;  // centre of the picture
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Holding = false;
  bool FadingOut = false;
  int32_t PulsesLeft = 0;

  void Reset();
  void Start(const std::string& Name, int32_t AtX, int32_t AtY);
  // Rises by 10 a frame to 250, holds 500 ms, falls by 10 a frame to 0.
  void Draw();

 private:
  void PulseStep();
};
