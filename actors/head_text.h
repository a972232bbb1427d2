#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/ensign.h"

class THuman;

// Head texts: the lines above an actor (name, title, guild or server-tag
// line, win and PVP counters) and the guild emblem beside the guild line.

// Text colours, red in the low byte.
inline constexpr uint32_t kHeadWhite = 0xFFFFFF;
inline constexpr uint32_t kHeadYellow = 0x00FFFF;
inline constexpr uint32_t kHeadCyan = 0xFFFF00;
inline constexpr uint32_t kHeadOrange = 0x1594FF;
inline constexpr uint32_t kHeadPink = 0xE741F7;

// The NPC record fields the head height reads.
struct THeadNpcRecord {
  bool Found = false;
  uint16_t Picture = 0;    // word 14
  uint16_t ClassWord = 0;  // word 81
  uint8_t Byte56 = 0;      // 1: height from the frame's offset value
  uint8_t Byte93 = 0;      // 1: tall figure
};

// The loaded frame's height value m (the empty rows above the figure) and
// offset value v (its width metric), as the NPC setup reads them.
struct THeadFrameValues {
  int32_t TopRows = 0;
  int32_t WidthMetric = 0;
};

// The battle being shown, as the head texts see it.
struct THeadBattleView {
  bool Exists = false;
  bool Watching = false;
  bool CityBattle = false;
  bool HiddenMarkOn = false;
  uint32_t HiddenFighterId = 0;
  // The close-up: active while its rectangle's top edge is at least 1.
  bool CloseUp = false;
  double Zoom = 0;
};

// One drawn line, for the recording hook.
struct THeadLine {
  bool Battle = false;  // 12-pixel outlined form, else 16-pixel shadowed
  int32_t X = 0;
  int32_t Y = 0;
  uint32_t Colour = 0;
  int32_t WrapWidth = 0;
  std::string Text;
};

// What the head texts ask of other subsystems; each slot's neutral answer
// is noted beside it.
struct THeadTextLinks {
  // The character information viewer is visible; neutral: false.
  std::function<bool()> HumInfoViewerShown;
  // The star-sky introduction's state; neutral: 0.
  std::function<uint8_t()> StarSkyState;
  // The battle being shown; neutral: none.
  std::function<THeadBattleView()> Battle;
  // The side byte of the battle field's fighter in a slot; neutral: 0.
  std::function<uint8_t(uint8_t FighterIndex)> FighterSide;
  // Player-information option 1..11; neutral: on.
  std::function<bool(int32_t Option)> Option;
  // The player is on an interserver map; neutral: false.
  std::function<bool()> OnInterserver;
  // Settings switch 4; neutral: 1.
  std::function<uint8_t()> NameTagSwitch;
  // The server tag of a home server (0..99); neutral: "".
  // The player is a foe in the battle royale or the castle war; neutral:
  // false.
  std::function<bool(uint32_t PlayerId)> IsGuildFoe;
  // The player is an enemy in the castle war; neutral: false.
  std::function<bool(uint32_t PlayerId)> IsCastleWarEnemy;
  // The guild emblem at an index of the emblem store, when it has a picture;
  // neutral: nullptr.
  std::function<const TEnsignPixels*(int32_t Index)> Ensign;
  // A mini-game runs; neutral: false.
  std::function<bool()> MiniGameRunning;
  // The seat point of a rider on a vehicle standing at (X, Y); neutral: the
  // point itself (nothing changes).
  std::function<void(uint8_t BodyType, uint8_t FrameSet, uint8_t SeatKind, uint8_t VehicleKind,
                     int32_t& X, int32_t& Y)>
      WeaponOffset;
  // Any of the message box and the two choice boxes is visible; neutral:
  // false.
  std::function<bool()> TalkBoxShown;
  // The actor set's scene-ready flag; neutral: true.
  std::function<bool()> SceneReady;
  // The quiz event window is visible; neutral: false.
  std::function<bool()> QuizShown;
  // Receives every line instead of the text renderer (tests, tools);
  // neutral: the lines are drawn.
  std::function<void(const THeadLine& Line)> LineSpy;
};

THeadTextLinks& HeadTextLinks();

// The anchor of an actor's head texts, or false when it shows none this
// frame (the first half of THuman::DrawHeadTexts).
bool HeadTextAnchor(const THuman& Actor, int32_t Dx, int32_t Dy, int32_t& X, int32_t& Y);
// Draws the lines from the anchor and stores HeadTop (the second half).
void DrawHeadLines(THuman& Actor, int32_t X, int32_t Y, int32_t Side);

// One entry of the frame's draw list: a target id and its entry kind (1 the
// local player, 2 another player by slot, 3 a map NPC, 19 a vehicle).
struct TDrawListEntry {
  int32_t TargetId = 0;
  uint8_t Kind = 0;
};
// The per-frame emblem pass over the draw list (maps other than houses and
// cities, whose passes belong to the actor set's depth list).
void DrawGuildEmblems(const std::vector<TDrawListEntry>& DrawList);

// The server tag of a home server 0..99; empty above 99.
std::string ServerTagOf(uint16_t HomeServer);
