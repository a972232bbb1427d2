/*
 * Runs the weather particles and falling pouches and paints them, with screen tints, on the frame
 * buffer. Each layer call decides from the forced kind or the current map which effects apply;
 * Tick then spawns into idle slots and moves the active ones, and DrawPool draws either the landed
 * or the airborne ones. The under layer also ticks leaves, rain, bubbles and ribbons for the over
 * layer, so it belongs first in a frame. Positions are map pixels, and the view origin is
 * subtracted only when drawing. Pouches run separately: AddPouch queues one, and PouchFrame
 * releases, moves, lands and draws it.
 */
#include "world/weather.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

#include "data/map_rules.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "items/ground_items.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_message_state.h"
#include "player/player_scene_state.h"
#include "player/player_walk_state.h"
#include "text/helpers.h"
#include "world/map.h"

TKq_EffectManage* EffectManage = nullptr;

namespace weather_parts {
namespace {

TWeatherLinks g_links;

constexpr uint16_t kEffectHouseMap = 10081;
constexpr uint16_t kStarMap = 10993;
constexpr uint16_t kRibbonWeddingMap = 10085;
constexpr uint16_t kSnowFurniture = 39540;

// Per class: frames shown, the sway gate and hold, how a draw blends.
struct ClassRules {
  uint8_t Frames;     // frames cycled
  uint32_t SwayGate;  // 0 with SwayHold 0 too for the plain sway
  uint32_t SwayHold;
  bool Sways;
  uint8_t AddLevel;      // 0: colour-keyed, else additive at this level
  uint32_t RemoveAfter;  // ms after arriving
};

ClassRules RulesOf(WeatherClass c) {
  switch (c) {
    case WeatherClass::Leaf:
    case WeatherClass::Leaf2:
      return {5, 50, 200, true, 0, 0};
    case WeatherClass::Snow:
      return {4, 0, 0, true, 0, 0};
    case WeatherClass::Rain:
      return {4, 0, 0, false, 0, 450};
    case WeatherClass::Star:
      return {11, 0, 0, false, 200, 0};
    case WeatherClass::Steam:
      return {10, 0, 0, true, 10, 50};
    case WeatherClass::Bubble:
      return {4, 0, 0, false, 0, 50};
    case WeatherClass::Ribbon:
      return {4, 0, 0, true, 0, 0};
    case WeatherClass::Pouch:
      return {0, 50, 200, true, 0, 0};
  }
  return {};
}

int32_t Picture(const char* name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}
int32_t WidthOf(int32_t index) {
  return PicDB && index >= 0 ? PicDB->PicWidth(index) : 0;
}
int32_t HeightOf(int32_t index) {
  return PicDB && index >= 0 ? PicDB->PicHeight(index) : 0;
}

// "±": plus when Random(2) is 0.
int32_t PlusMinus(int32_t amount) {
  return Random(2) == 0 ? amount : -amount;
}

// A slot is reused after its last flight, so Arrived and the sway state have to be cleared along
// with the frame.
void ResetMotion(TWeatherParticle& p, uint32_t now) {
  p.Frame = 0;
  p.Clock = now;
  p.Arrived = false;
  p.SwayDirection = 1;
  p.SwayPhase = 0;
  p.SwayOffset = 0;
}

// One picture for every variant, sized from picture 1.
void SetPictures(TWeatherParticle& p, std::span<const char* const> names, int32_t frameDivisor,
                 bool ownSizes) {
  for (size_t i = 0; i < names.size() && i < p.Pictures.size(); ++i) {
    p.Pictures[i] = Picture(names[i]);
    // Without ownSizes every variant is cut to picture 1's frame size, so the pictures of one
    // class have to share a layout. A strip 80 high with a divisor of 5 gives frames 16 high.
    const int32_t from = ownSizes ? p.Pictures[i] : p.Pictures[0];
    p.Widths[i] = WidthOf(from);
    p.FrameHeights[i] = HeightOf(from) / frameDivisor;
  }
}

double FallSpeed(uint8_t speedClass) {
  return speedClass == 1 ? 0.01 : speedClass == 3 ? 0.02 : 0.015;
}

// Fills a slot with a new flight placed relative to the view origin (ox, oy), but leaves Active to
// the caller. Start and target are fixed in map pixels, so later scrolling does not drag the
// particle along.
void Spawn(WeatherClass c, TWeatherParticle& p, int32_t ox, int32_t oy, uint32_t now) {
  ResetMotion(p, now);
  p.Variant = 1;
  switch (c) {
    case WeatherClass::Leaf:
    case WeatherClass::Leaf2: {
      static constexpr const char* kLeaf[] = {"icon_leaves"};
      static constexpr const char* kLeaf2[] = {"icon_leaves_2"};
      SetPictures(p, c == WeatherClass::Leaf ? kLeaf : kLeaf2, 5, false);
      p.FrameInterval = uint32_t(100 * Random(3) + 200);
      p.SpeedClass = uint8_t(Random(3) + 1);
      p.Speed = FallSpeed(p.SpeedClass);
      p.Amplitude = Random(30);
      p.X = ox + Random(800);
      p.Y = oy;
      p.TargetX = p.X + PlusMinus(50 * Random(5));
      p.TargetY = oy + 600;
      break;
    }
    case WeatherClass::Snow: {
      static constexpr const char* kNames[] = {"icon_Snow1", "icon_Snow2", "icon_Snow3"};
      const int32_t r = Random(100);
      p.Variant = r < 60 ? 1 : r < 90 ? 2 : 3;
      SetPictures(p, kNames, 4, false);
      p.FrameInterval = uint32_t(100 * Random(3) + 200);
      p.SpeedClass = uint8_t(Random(3) + 1);
      p.Speed = FallSpeed(p.SpeedClass);
      p.Amplitude = Random(20);
      p.X = ox + Random(800);
      p.Y = oy;
      p.TargetX = p.X + PlusMinus(50 * Random(5));
      p.TargetY = oy + 600;
      break;
    }
    case WeatherClass::Rain: {
      static constexpr const char* kNames[] = {"icon_Rains"};
      SetPictures(p, kNames, 4, false);
      p.FrameInterval = 150;
      p.SpeedClass = uint8_t(Random(3) + 1);
      p.Speed = p.SpeedClass == 1 ? 0.3 : p.SpeedClass == 2 ? 0.4 : 0.5;
      p.Amplitude = 0;
      // Drops slant 300 pixels left, so they start across 1200 pixels to cover the right side of
      // the 800-wide view too: one from ox + 1000 lands at ox + 700.
      p.X = ox + Random(1200);
      p.Y = oy;
      p.TargetX = p.X - 300;
      p.TargetY = oy + 150 + Random(450);
      break;
    }
    case WeatherClass::Star: {
      static constexpr const char* kNames[] = {"icon_Star1"};
      SetPictures(p, kNames, 11, false);
      p.FrameInterval = 50;
      p.SpeedClass = uint8_t(Random(3) + 1);
      p.Speed = p.SpeedClass == 1 ? 0.1 : p.SpeedClass == 2 ? 0.15 : 0.2;
      p.Amplitude = 0;
      p.X = ox + Random(1200);
      p.Y = oy;
      p.TargetX = p.X - 300;
      p.TargetY = oy + 600;
      break;
    }
    case WeatherClass::Steam: {
      static constexpr const char* kNames[] = {"icon_steam_1", "icon_steam_2", "icon_steam_3",
                                               "icon_steam_4"};
      p.Variant = uint8_t(Random(4) + 1);
      SetPictures(p, kNames, 10, true);
      p.FrameInterval = uint32_t(100 * Random(3) + 200);
      p.SpeedClass = uint8_t(Random(3) + 1);
      p.Speed = p.SpeedClass == 1 ? 0.005 : p.SpeedClass == 2 ? 0.007 : 0.009;
      p.Amplitude = Random(10);
      p.X = ox + Random(800);
      p.Y = oy + 500 + Random(100);
      p.TargetX = p.X + PlusMinus(50 * Random(5));
      p.TargetY = oy;
      break;
    }
    case WeatherClass::Bubble: {
      static constexpr const char* kNames[] = {"Icon_Bubble_1", "Icon_Bubble_2"};
      p.Variant = Random(100) < 60 ? 1 : 2;
      SetPictures(p, kNames, 4, true);
      p.FrameInterval = uint32_t(10 * Random(3) + 200);
      p.SpeedClass = p.Variant;
      p.Speed = p.Variant == 1 ? 0.02 : 0.015;
      p.Amplitude = 0;
      p.X = ox + Random(1000);
      // Bubbles start 200 to 299 pixels below the view's bottom edge and rise straight up, to its
      // top or beyond.
      p.Y = oy + 800 + Random(100);
      p.TargetX = p.X;
      p.TargetY = oy - Random(300);
      break;
    }
    case WeatherClass::Ribbon: {
      static constexpr const char* kNames[] = {"Icon_Ribbon1", "Icon_Ribbon2", "Icon_Ribbon3",
                                               "Icon_Ribbon4", "Icon_Ribbon5"};
      p.Variant = uint8_t(Random(5) + 1);
      // The strip is cut into 6 rows, but RulesOf gives 4 frames, so the last two rows are not
      // shown.
      SetPictures(p, kNames, 6, false);
      p.FrameInterval = uint32_t(100 * Random(3) + 200);
      p.SpeedClass = uint8_t(Random(5) + 1);
      p.Speed = p.SpeedClass == 1 ? 0.01 : p.SpeedClass == 3 ? 0.02 : 0.015;
      p.Amplitude = Random(10);
      p.X = ox + Random(800);
      p.Y = oy;
      p.TargetX = p.X + PlusMinus(50 * Random(5));
      p.TargetY = oy + 600;
      break;
    }
    case WeatherClass::Pouch:
      break;  // made by AddPouch
  }
  p.FrameCount = RulesOf(c).Frames;
}

// The frame step of the classes that restart their clock at each change.
void FrameStep(TWeatherParticle& p, uint32_t now) {
  // Advances at most one frame per call, however late the call comes. Restarting Clock also resets
  // the time Move measures its step by.
  if (!TicksPassed(p.FrameInterval, p.Clock)) return;
  p.Frame = uint8_t(p.Frame + 1);
  if (p.Frame >= p.FrameCount) p.Frame = 0;
  p.Clock = now;
}

// A falling drop stays on frame 0 and only restarts its clock every 150 ms, which keeps Move's
// step from growing on and on. After landing the clock is left alone, so the removal delay can run
// out.
void RainFrameStep(TWeatherParticle& p, uint32_t now) {
  if (!p.Arrived) {
    if (TicksPassed(150, p.Clock)) p.Clock = now;
    return;
  }
  // A landed drop splashes through frames 1..3 on the clock of its landing.
  if (TicksPassed(150, p.Clock) && now % 150 > 75)
    p.Frame = p.Frame >= 3 ? 1 : uint8_t(p.Frame + 1);
}

// From one coordinate toward another by a rounded amount.
int32_t Toward(int32_t from, int32_t to, double amount) {
  const auto step = int32_t(std::nearbyint(amount));
  if (from == to) return from;
  return from < to ? from + step : from - step;
}

// Steps a particle toward its target by the time since Clock, not since the last call. The step is
// therefore added again at each call and grows until Clock restarts: at speed 0.015 it is 1 pixel
// after 50 ms and 3 after 200.
void Move(WeatherClass c, TWeatherParticle& p, uint32_t now) {
  // Measured before the frame steps below, which may restart Clock; taken after a restart, the
  // step would be zero.
  const double elapsed = double(now) - double(p.Clock);
  const double step = std::nearbyint(elapsed * p.Speed);
  const double dx = std::abs(double(p.TargetX) - double(p.X));
  const double dy = std::abs(double(p.TargetY) - double(p.Y));
  // Rain steps its frames ahead of the arrival return, because a landed drop takes that return at
  // later calls and still has to splash.
  if (c == WeatherClass::Rain) RainFrameStep(p, now);
  if (c == WeatherClass::Star) FrameStep(p, now);
  // The step has to exceed both distances. Landing snaps to the exact target, and a particle
  // already there lands again at any step above zero.
  if (step > dx && step > dy) {
    p.X = p.TargetX;
    p.Y = p.TargetY;
    p.Arrived = true;
    return;
  }
  double kx = 0;
  double ky = 0;
  // The longer axis takes the whole step and the shorter one its share, which keeps the path
  // nearly straight. With dx 300, dy 450 and a step of 5, kx is about 1.5, giving 3 across and 5
  // down. The 0.001 terms keep the divisors above zero.
  if (dy > dx) {
    kx = dy / (dx + 0.001);
  } else {
    ky = dx / (dy + 0.001);
  }
  const double sx = std::min(step, step / (kx + 0.001));
  const double sy = std::min(step, step / (ky + 0.001));
  // Neither share is longer than the distance left on its axis, so the particle cannot overshoot.
  p.X = Toward(p.X, p.TargetX, sx);
  p.Y = Toward(p.Y, p.TargetY, sy);
  if (c != WeatherClass::Rain && c != WeatherClass::Star) FrameStep(p, now);
}

// Swings the draw offset out to one side, holds it, brings it back to 0 and then does the same on
// the other side. It moves once per draw, by a quarter of the amplitude: with amplitude 30 the
// offset runs 7, 14, 21, 28, then 35 clamped to 30. An amplitude below 4 has a quarter of 0, so
// that particle does not swing.
void Sway(const ClassRules& rules, TWeatherParticle& p) {
  if (!rules.Sways || !TicksPassed(rules.SwayGate, p.Clock)) return;
  const int32_t a = p.Amplitude / 4;
  switch (p.SwayPhase) {
    case 0:
      if (p.SwayDirection == 1) {
        p.SwayOffset += a;
        if (p.SwayOffset > p.Amplitude) {
          p.SwayOffset = p.Amplitude;
          p.SwayPhase = 1;
        }
      } else {
        p.SwayOffset -= a;
        if (p.SwayOffset < -p.Amplitude) {
          p.SwayOffset = -p.Amplitude;
          p.SwayPhase = 1;
        }
      }
      break;
    case 1:
      // The hold is timed on Clock, which frame changes restart, not from the moment the swing
      // reached its end.
      if (TicksPassed(rules.SwayHold, p.Clock)) p.SwayPhase = 2;
      break;
    default:
      if (p.SwayDirection == 1) {
        p.SwayOffset -= a;
        if (p.SwayOffset < 0) {
          p.SwayOffset = 0;
          p.SwayDirection = 2;
          p.SwayPhase = 0;
        }
      } else {
        p.SwayOffset += a;
        if (p.SwayOffset >= 0) {
          p.SwayOffset = 0;
          p.SwayDirection = 1;
          p.SwayPhase = 0;
        }
      }
      break;
  }
}

// Cuts the current frame from a vertical strip: frame 2 at height 16 runs from row 32 up to 48. A
// landed particle drops its sway offset so that it rests on its target.
void DrawParticle(const ClassRules& rules, TWeatherParticle& p, int32_t ox, int32_t oy) {
  Sway(rules, p);
  const size_t v = p.Variant >= 1 && p.Variant <= p.Pictures.size() ? p.Variant - 1u : 0u;
  const int32_t index = p.Pictures[v];
  if (index < 0 || !PicDB) return;
  const int32_t fh = p.FrameHeights[v];
  const TRect src{0, p.Frame * fh, p.Widths[v], (p.Frame + 1) * fh};
  const int32_t x = p.X - ox + (p.Arrived ? 0 : p.SwayOffset);
  const int32_t y = p.Y - oy;
  if (rules.AddLevel != 0) {
    PicDB->DrawAddRectFast(index, x, y, src, rules.AddLevel);
  } else {
    PicDB->DrawRectToBuffer(index, x, y, src, FrameBuffer);
  }
}

struct View {
  int32_t X = 0;
  int32_t Y = 0;
};

View WeatherView() {
  View v;
  if (links::Ask(g_links.MovieViewOrigin, false, v.X, v.Y)) return v;
  if (SceneMap) {
    v.X = SceneMap->ViewX;
    v.Y = SceneMap->ViewY;
  }
  return v;
}

// Spawns due particles and moves the active ones.
template <typename Pool>
void Tick(WeatherClass c, Pool& pool, uint32_t interval, int perSpawn, uint32_t& clock,
          const View& view) {
  const uint32_t now = GetTickCount();
  // The clock moves on only when something spawns, so a full pool stays due and refills as soon as
  // a slot is idle.
  if (TicksPassed(interval, clock)) {
    int spawned = 0;
    for (size_t i = 1; i < pool.size() && spawned < perSpawn; ++i) {
      if (pool[i].Active) continue;
      Spawn(c, pool[i], view.X, view.Y, now);
      pool[i].Active = true;
      clock = now;
      ++spawned;
    }
  }
  const uint32_t removeAfter = RulesOf(c).RemoveAfter;
  for (size_t i = 1; i < pool.size(); ++i) {
    TWeatherParticle& p = pool[i];
    if (!p.Active) continue;
    Move(c, p, now);
    // A landed drop's Clock no longer restarts, so its 450 ms count from the last restart before
    // landing, not from the landing itself.
    if (p.Arrived && TicksPassed(removeAfter, p.Clock)) p.Active = false;
  }
}

template <typename Pool>
void DrawPool(WeatherClass c, Pool& pool, bool landed, const View& view) {
  const ClassRules rules = RulesOf(c);
  for (size_t i = 1; i < pool.size(); ++i) {
    TWeatherParticle& p = pool[i];
    if (p.Active && p.Arrived == landed) DrawParticle(rules, p, view.X, view.Y);
  }
}

uint16_t CurrentMap() {
  return LocalPlayer ? LocalPlayerWalkState()->SceneNumber : uint16_t(0);
}

// Forced 3 passes rain and refuses leaves even on a leaf map; forced 0 leaves the answer to the
// map.
bool Applies(uint8_t kind, uint8_t forced) {
  return (forced == 0 && TKq_EffectManage::MapHasEffect(kind, CurrentMap())) || forced == kind;
}

bool RibbonsAllowed() {
  return CurrentMap() != kRibbonWeddingMap ||
         (LocalPlayer && LocalPlayerWalkState()->WeddingEffect != 0);
}

// Event snow and house snow are decided without looking at forced, so they can fall during another
// forced effect or a tint.
bool Snows(uint8_t forced) {
  const uint16_t map = CurrentMap();
  if (forced == 2 || (forced == 0 && TKq_EffectManage::MapHasEffect(2, map))) return true;
  if (LocalPlayer && LocalPlayerMessageState()->ChristmasEvent != 0 && TPlayer::IsEffectMap(map))
    return true;
  return IsHouseMap(map) && LocalPlayer && IsKind0156(LocalPlayerSceneState()->HouseKind) &&
         links::Ask(g_links.HouseHasFurniture, false, kSnowFurniture);
}

// Index 0 means the map has no record; the 0 returned then matches none of the kinds tested.
uint8_t EffectByte(uint16_t map) {
  if (!SceneTable || SceneTable->IndexOf(map) == 0) return 0;
  return SceneTable->RecordOf(map).U8(tables::scene_field::EffectKind);
}

// The layers and the pouch step, on the manager's pools.

bool MapHasEffect(uint8_t kind, uint32_t map) {
  // Narrowing a larger number could hit a real map: 76529 would become 10993, the star map.
  if (map > 0xFFFF) return false;
  const auto m = uint16_t(map);
  // Kinds are not the table's byte values: kind 3 looks for byte 4, and kind 10 for byte 3.
  switch (kind) {
    case 1:
      if (EffectByte(m) == 1) return true;
      return IsHouseMap(m) && LocalPlayer && LocalPlayerSceneState()->HouseKind == 2 &&
             EffectByte(kEffectHouseMap) == 1;
    case 2:
      return EffectByte(m) == 2;
    case 3:
      return EffectByte(m) == 4;
    case 4:
    case 5:
      return m == kStarMap;
    case 10:
      return EffectByte(m) == 3;
    case 11:
      return EffectByte(m) == 5;
    case 12:
      return EffectByte(m) == 6;
    case 13:
      return EffectByte(m) == 7;
    default:
      return false;
  }
}

// Ticking does not depend on drawing, so particles go on spawning and falling while a mini-game
// suppresses their pictures.
void DrawUnder(TKq_EffectManage& fx, uint8_t forced, bool drawing) {
  const View view = WeatherView();
  if (Applies(12, forced)) Tick(WeatherClass::Bubble, fx.Bubbles, 200, 1, fx.BubblesClock, view);
  if (Applies(1, forced)) {
    Tick(WeatherClass::Leaf, fx.Leaves, 900, 1, fx.LeavesClock, view);
    if (drawing) DrawPool(WeatherClass::Leaf, fx.Leaves, true, view);
  }
  if (Applies(11, forced)) {
    Tick(WeatherClass::Leaf2, fx.Leaves2, 900, 1, fx.LeavesClock, view);
    if (drawing) DrawPool(WeatherClass::Leaf2, fx.Leaves2, true, view);
  }
  if (Applies(3, forced)) {
    // Darkens the scene before the splashes are drawn, so these keep their own brightness.
    FillWeatherScreen(MakeARGB(200, 40, 40, 40));
    Tick(WeatherClass::Rain, fx.Rain, 30, 10, fx.RainClock, view);
    if (drawing) DrawPool(WeatherClass::Rain, fx.Rain, true, view);
  }
  if (Applies(5, forced)) {
    Tick(WeatherClass::Star, fx.Stars, 2000, 1, fx.StarsClock, view);
    if (drawing) DrawPool(WeatherClass::Star, fx.Stars, true, view);
  }
  if (Applies(13, forced) && RibbonsAllowed()) {
    Tick(WeatherClass::Ribbon, fx.Ribbons, 500, 1, fx.RibbonsClock, view);
    DrawPool(WeatherClass::Ribbon, fx.Ribbons, false, view);
  }
}

void DrawOver(TKq_EffectManage& fx, uint8_t forced, bool drawing) {
  const View view = WeatherView();
  if (drawing && Applies(1, forced)) DrawPool(WeatherClass::Leaf, fx.Leaves, false, view);
  if (drawing && Applies(11, forced)) DrawPool(WeatherClass::Leaf2, fx.Leaves2, false, view);
  if (drawing && Applies(12, forced)) DrawPool(WeatherClass::Bubble, fx.Bubbles, false, view);
  if (forced == 8) FillWeatherScreen(MakeARGB(175, 125, 125, 125));
  if (forced == 7) FillWeatherScreen(MakeARGB(125, 250, 125, 125));
  uint32_t tint = 0;
  if (forced == 9 && links::Ask(g_links.MovieTint, false, tint)) FillWeatherScreen(tint);
  if (Applies(3, forced)) {
    if (drawing) DrawPool(WeatherClass::Rain, fx.Rain, false, view);
    // Lightning flashes on 10 rolls in 400, about one call in 40.
    if (Random(400) < 10) FillWeatherScreen(MakeARGB(200, 200, 200, 200));
  }
  if (Snows(forced)) {
    Tick(WeatherClass::Snow, fx.Snow, 500, 1, fx.SnowClock, view);
    if (drawing) DrawPool(WeatherClass::Snow, fx.Snow, false, view);
  }
  if (Applies(10, forced)) {
    Tick(WeatherClass::Steam, fx.Steam, 200, 1, fx.SteamClock, view);
    DrawPool(WeatherClass::Steam, fx.Steam, false, view);
  }
  if (Applies(5, forced)) {
    // Stars tick in this layer as well as the under layer, so a frame that runs both moves each
    // star twice. The shared spawn clock still keeps new ones about 2000 ms apart.
    Tick(WeatherClass::Star, fx.Stars, 2000, 1, fx.StarsClock, view);
    if (drawing) DrawPool(WeatherClass::Star, fx.Stars, false, view);
  }
  if (Applies(13, forced) && RibbonsAllowed())
    DrawPool(WeatherClass::Ribbon, fx.Ribbons, false, view);
}

// Numbers out of range and empty slots are ignored, so PouchCount stays equal to the number of
// pouches held.
void RemovePouch(TKq_EffectManage& fx, int32_t n) {
  if (n < 1 || n > TKq_EffectManage::kPouches || !fx.Pouches[size_t(n)]) return;
  fx.Pouches[size_t(n)].reset();
  --fx.PouchCount;
}

bool AddPouch(TKq_EffectManage& fx, int32_t Slot, int32_t TargetX, int32_t TargetY) {
  const int capacity = std::min<int>(fx.PouchCapacity, TKq_EffectManage::kPouches);
  for (int n = 1; n <= capacity; ++n) {
    if (fx.Pouches[size_t(n)]) continue;
    // The new pouch stays inactive until PouchFrame releases it.
    auto pouch = std::make_unique<TBribe>();
    pouch->GroundSlot = Slot;
    const uint32_t now = GetTickCount();
    ResetMotion(*pouch, now);
    pouch->FrameInterval = 300;
    pouch->Speed = 0.015;
    const char* name = "Icon_Pouch_2";
    uint8_t frames = 5;
    int32_t amplitude = 35;
    switch (fx.PouchKind) {
      case 2:
        name = "Icon_Pouch_1", frames = 4, amplitude = 10;
        break;
      case 3:
        name = "Icon_Pouch_3", frames = 4, amplitude = 10;
        break;
      case 4:
        name = "Icon_dodo1", frames = 4, amplitude = Random(10);
        break;
      default:
        break;
    }
    pouch->Pictures[0] = Picture(name);
    pouch->Widths[0] = WidthOf(pouch->Pictures[0]);
    pouch->FrameHeights[0] = HeightOf(pouch->Pictures[0]) / frames;
    pouch->FrameCount = frames;
    pouch->Amplitude = amplitude;
    pouch->Variant = 1;
    // The pouch starts over the middle of the 800-wide view, up to two screen heights above its
    // target: TargetY 1500 starts at 300, 700 at 100, and 500 at the map's top edge, 0.
    pouch->X = (SceneMap ? SceneMap->ViewX : 0) + 400;
    pouch->Y = TargetY > 1200 ? TargetY - 1200 : TargetY > 600 ? TargetY - 600 : 0;
    pouch->TargetX = TargetX;
    pouch->TargetY = TargetY;
    fx.Pouches[size_t(n)] = std::move(pouch);
    ++fx.PouchCount;
    return true;
  }
  return false;
}

// Releases at most one waiting pouch per call, in slot order, so several added together start
// falling one after another.
void PouchFrame(TKq_EffectManage& fx) {
  if (fx.PouchCount <= 0) return;
  for (size_t n = 1; n <= TKq_EffectManage::kPouches; ++n) {
    if (fx.Pouches[n] && !fx.Pouches[n]->Active) {
      fx.Pouches[n]->Active = true;
      break;
    }
  }
  const uint32_t now = GetTickCount();
  for (int n = 1; n <= TKq_EffectManage::kPouches; ++n) {
    TBribe* p = fx.Pouches[size_t(n)].get();
    if (!p || !p->Active) continue;
    Move(WeatherClass::Pouch, *p, now);
    if (p->Arrived) {
      // The item is shown before the removal, which destroys the pouch and its GroundSlot. Until
      // the delay has passed, a landed pouch shows it again at each call.
      if (GdThingManage) GdThingManage->ShowItem(p->GroundSlot);
      if (TicksPassed(10, p->Clock)) RemovePouch(fx, n);
    }
  }
  if (links::Ask(g_links.MiniGameRunning, false)) return;
  // Pouches are placed by the map's own view, not by the cut-scene origin that WeatherView
  // prefers.
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0;
  const int32_t vy = SceneMap ? SceneMap->ViewY : 0;
  const ClassRules rules = RulesOf(WeatherClass::Pouch);
  for (size_t n = 1; n <= TKq_EffectManage::kPouches; ++n) {
    TBribe* p = fx.Pouches[n].get();
    if (p && p->Active && !p->Arrived) DrawParticle(rules, *p, vx, vy);
  }
}

// Drops pouches without showing their ground items, and reaches only the slots within the present
// PouchCapacity.
void ClearPouches(TKq_EffectManage& fx) {
  const int capacity = std::min<int>(fx.PouchCapacity, TKq_EffectManage::kPouches);
  for (int n = 1; n <= capacity; ++n)
    RemovePouch(fx, n);
}

}  // namespace
}  // namespace weather_parts

TWeatherLinks& WeatherLinks() {
  return weather_parts::g_links;
}
void ResetWeatherLinks() {
  weather_parts::g_links = {};
}

void FillWeatherScreen(uint32_t argb) {
  if (!FrameBuffer) return;
  // The pitch of 1600 is 800 pixels at 2 bytes each, so the frame buffer has to hold at least 800
  // by 600 pixels in 16-bit colour.
  FillRectARGB16(800, 600, FrameBuffer, 1600, 0, 0, 800, 600, argb);
}

TKq_EffectManage::TKq_EffectManage() {
  const uint32_t now = GetTickCount();
  LeavesClock = SnowClock = RainClock = StarsClock = SteamClock = now;
}

bool TKq_EffectManage::MapHasEffect(uint8_t kind, uint32_t map) {
  return weather_parts::MapHasEffect(kind, map);
}

void TKq_EffectManage::DrawUnderLayer(uint8_t forced) {
  weather_parts::DrawUnder(*this, forced,
                           !links::Ask(weather_parts::g_links.MiniGameRunning, false));
}

void TKq_EffectManage::DrawOverLayer(uint8_t forced) {
  weather_parts::DrawOver(*this, forced,
                          !links::Ask(weather_parts::g_links.MiniGameRunning, false));
}

bool TKq_EffectManage::AddPouch(int32_t Slot, int32_t TargetX, int32_t TargetY) {
  return weather_parts::AddPouch(*this, Slot, TargetX, TargetY);
}

void TKq_EffectManage::RemovePouch(int32_t n) {
  weather_parts::RemovePouch(*this, n);
}

void TKq_EffectManage::ClearPouches() {
  weather_parts::ClearPouches(*this);
}

void TKq_EffectManage::PouchFrame() {
  weather_parts::PouchFrame(*this);
}
