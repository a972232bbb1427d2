#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A cut-scene script "sty\<id>.sty" as read: the header, the lead actor, up
// to 20 numbered actors and 30 pictures, the ground with its camera keys, the
// per-frame durations and effects, the talks and the actors' look overrides.
// The file has no magic and no version; its sections follow each other.

inline constexpr int32_t kMovieMaxActors = 20;
inline constexpr int32_t kMovieMaxPictures = 30;
inline constexpr int32_t kMovieMaxTalk = 100;
inline constexpr int32_t kMovieMaxStep = 255;  // last action or key index
inline constexpr size_t kMovieActionBytes = 45;
inline constexpr size_t kMovieKeyBytes = 33;
inline constexpr size_t kMovieFrameBytes = 11;
inline constexpr size_t kMovieTalkBytes = 16;
inline constexpr size_t kMovieLookCount = 12;

struct TMovieAction {
  int32_t Facing = 0;  // 0..7, 255 the way the actor moves
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Reached = 0;
  int32_t Speed = 0;
  int32_t Motion = 0;  // 255 keeps the previous motion; 88 and above hide
  int32_t FixedFrame = 0;
  int32_t Effect = 0;
  int32_t Sound = 0;
  uint8_t Loop = 0;
  int32_t Stream = 0;
};

struct TMovieKey {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Reached = 0;
  int32_t Speed = 0;
  int32_t FixedFrame = 0;
  int32_t Sound = 0;
  uint8_t Loop = 0;
  int32_t Stream = 0;
  uint16_t Scale = 0;  // key 0 of a picture: percent, 0 counts as 100
  uint8_t Mirror = 0;
};

struct TMovieHeader {
  uint8_t Kind = 0;  // 2: one ground name per camera key
  int32_t LeadFlag = 0;
  int32_t ActorCount = 0;
  int32_t PictureCount = 0;
  int32_t GroundFlag = 0;
  int32_t LastTalk = 0;
  int32_t LastFrame = 0;
};

struct TMovieActorSection {
  int32_t Identity = 0;
  int32_t StartFrame = 0;
  int32_t LastAction = 0;
  int32_t Direction = 0;
  std::vector<TMovieAction> Actions;  // as many as were read, at most 256
  int32_t DepthOffset = 0;            // numbered actors only
};

struct TMoviePictureSection {
  std::string Name;
  int32_t StartFrame = 0;
  int32_t LastKey = 0;
  int32_t ColourKey = 0;
  int32_t Intensity = 0;
  int32_t First = 0;
  int32_t Last = 0;
  int32_t FrameTime = 0;
  int32_t Loops = 0;
  std::vector<TMovieKey> Keys;  // as many as were read, at most 256
  int32_t DepthOffset = 0;
};

struct TMovieGroundSection {
  std::string Name;
  int32_t StartFrame = 0;
  int32_t LastKey = 0;
  std::vector<TMovieKey> Keys;
};

struct TMovieFrame {
  uint8_t Screen = 0;
  uint8_t ShakeA = 0;
  uint8_t ShakeB = 0;
  int32_t Music = 0;
  uint8_t Alpha = 0;
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
};

struct TMovieTalk {
  int32_t Speaker = 0;
  int32_t TalkNumber = 0;
  int32_t Frame = 0;
  int32_t MinTime = 0;
};

// The section in which reading stopped (a short file or a count beyond its
// table); None when the file was read to its end of looks.
enum class MovieStop : uint8_t {
  None,
  Missing,
  Header,
  Lead,
  Actors,
  Pictures,
  Ground,
  Durations,
  Effects,
  Talks,
  Ignored,
  GroundNames,
  Looks,
};

struct TMovieScript {
  TMovieHeader Header;
  bool HasLead = false;
  TMovieActorSection Lead;
  std::vector<TMovieActorSection> Actors;      // actors 1.. in order (index 0 = actor 1)
  std::vector<TMoviePictureSection> Pictures;  // pictures 1.. in order
  bool HasGround = false;
  TMovieGroundSection Ground;
  std::vector<int32_t> Durations;        // one per frame when the last frame index > 0
  std::vector<TMovieFrame> Frames;       // likewise
  std::vector<TMovieTalk> Talks;         // records 0..last talk index
  std::vector<std::string> GroundNames;  // kind 2: one per camera key
  std::vector<std::array<uint16_t, kMovieLookCount>> Looks;  // one per actor read
  MovieStop StoppedIn = MovieStop::None;
};

// Reads a script. Never fails: a short file or a count beyond its table
// stops the reading at that point and what was read so far stays (partly
// read sections included, holding the records read).
TMovieScript ReadMovieScript(std::span<const uint8_t> bytes);

// Reads "sty\<name>.sty" through the installation's path resolver; a missing
// file gives an empty script that stopped in Missing.
TMovieScript LoadMovieScript(std::string_view gamePath);

// What a ground name stands for. "JRP" first: the rest is a JPEG picture and
// the cut-scene is skipped in the short memory mode; then "Map" and a number:
// that map; anything else is a JPEG picture of that name.
struct TMovieGroundName {
  std::string Name;  // the picture name (without "JRP"), or the whole name
  bool IsMap = false;
  uint16_t MapNumber = 0;
  bool SkipInShortMemory = false;
};
TMovieGroundName ClassifyGroundName(std::string_view name);
