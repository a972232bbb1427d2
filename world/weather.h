#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// Weather and scene particles of the current map (falling leaves, snow, rain
// with darkening and lightning, shooting stars, steam, bubbles, ribbons), the
// cut-scene tints, and the pouches that fall before certain dropped items.
// Every particle lives in a fixed pool made once; a frame allocates nothing
// but a new pouch.

// What the weather asks of layers above the map. Empty slots give the answer
// noted beside them.
struct TWeatherLinks {
  std::function<bool()> MiniGameRunning;  // empty: false
  // While a cut-scene holds the view (view modes 1, 3 and 4): its view
  // origin, the ground's plus its scroll offset. Empty: false.
  std::function<bool(int32_t& x, int32_t& y)> MovieViewOrigin;
  // The cut-scene's tint ($AARRGGBB) at its current position; false once the
  // position is past its tint count. Empty: false.
  std::function<bool(uint32_t& argb)> MovieTint;
  // The house shown has this item among its placed furniture. Empty: false.
  std::function<bool(uint16_t item)> HouseHasFurniture;
};
TWeatherLinks& WeatherLinks();
void ResetWeatherLinks();

// One particle; the classes below differ only in their pictures and rules.
struct TWeatherParticle {
  static constexpr int kMaxPictures = 5;
  bool Active = false;
  std::array<int32_t, kMaxPictures> Pictures{-1, -1, -1, -1, -1};
  uint8_t Frame = 0;
  uint8_t FrameCount = 0;
  uint8_t Variant = 1;  // 1-based: which picture is drawn
  std::array<int32_t, kMaxPictures> Widths{};
  std::array<int32_t, kMaxPictures> FrameHeights{};
  int32_t X = 0;  // map pixels
  int32_t Y = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  uint32_t Clock = 0;  // tick count: start of the current movement and frame
  uint32_t FrameInterval = 0;
  int32_t Amplitude = 0;  // sway, pixels
  uint8_t SpeedClass = 0;
  double Speed = 0;  // pixels per millisecond
  bool Arrived = false;
  uint8_t SwayDirection = 1;
  uint8_t SwayPhase = 0;
  int32_t SwayOffset = 0;
};

struct TLeaf : TWeatherParticle {};
struct TLeaf2 : TWeatherParticle {};
struct TSnow : TWeatherParticle {};
struct TRain : TWeatherParticle {};
struct TStar : TWeatherParticle {};
struct TSteam : TWeatherParticle {};
struct TBubble : TWeatherParticle {};
struct TRibbon : TWeatherParticle {};
struct TBribe : TWeatherParticle {
  int32_t GroundSlot = 0;  // the ground item shown when the pouch lands
};

// Which of the tables' rules a pool follows.
enum class WeatherClass : uint8_t { Leaf, Leaf2, Snow, Rain, Star, Steam, Bubble, Ribbon, Pouch };

class TKq_EffectManage {
 public:
  static constexpr int kLeaves = 8;
  static constexpr int kSnow = 100;
  static constexpr int kRain = 200;
  static constexpr int kStars = 10;
  static constexpr int kPouches = 200;
  static constexpr int kSteam = 200;
  static constexpr int kBubbles = 10;
  static constexpr int kRibbons = 200;

  TKq_EffectManage();

  // Spawn clocks; leaves and leaves2 share the first.
  uint32_t LeavesClock = 0;
  uint32_t SnowClock = 0;
  uint32_t RainClock = 0;
  uint32_t StarsClock = 0;
  uint32_t SteamClock = 0;
  uint32_t BubblesClock = 0;  // 0: the first spawn is immediate
  uint32_t RibbonsClock = 0;
  int32_t PouchCount = 0;
  uint8_t PouchCapacity = 0;  // the callers of AddPouch set 200
  int32_t PouchKind = 1;      // 1..4

  // Index 0 of every pool is unused, as the game numbers from 1.
  std::array<TLeaf, kLeaves + 1> Leaves{};
  std::array<TLeaf2, kLeaves + 1> Leaves2{};
  std::array<TSnow, kSnow + 1> Snow{};
  std::array<TRain, kRain + 1> Rain{};
  std::array<TStar, kStars + 1> Stars{};
  std::array<std::unique_ptr<TBribe>, kPouches + 1> Pouches{};
  std::array<TSteam, kSteam + 1> Steam{};
  std::array<TBubble, kBubbles + 1> Bubbles{};
  std::array<TRibbon, kRibbons + 1> Ribbons{};

  // Whether a map has an effect kind (1..13) by its scene record.
  static bool MapHasEffect(uint8_t kind, uint32_t map);

  // The two layer steps; forced 0 lets the map decide.
  void DrawUnderLayer(uint8_t forced);
  void DrawOverLayer(uint8_t forced);

  // Starts a falling pouch that reveals the ground item of Slot when it
  // lands at (TargetX, TargetY). False when every slot up to the capacity
  // holds a pouch: the caller then shows the ground item itself.
  bool AddPouch(int32_t Slot, int32_t TargetX, int32_t TargetY);
  void RemovePouch(int32_t n);
  void ClearPouches();
  void PouchFrame();
};

extern TKq_EffectManage* EffectManage;

// The screen-wide translucent fill of the tints, darkening and flashes.
void FillWeatherScreen(uint32_t argb);
