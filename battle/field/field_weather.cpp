/*
 * Draws the battle field's weather in two kinds, built from light pictures on the scene's chips,
 * washes over the whole frame and timed flashes. Draw first tops the lights up to the number
 * WantedLights gives for the scene's size and the skill, then lays the wash over them and the
 * flashes over that. The wave is a separate pass that distorts the frame buffer, for kind 1 alone.
 * The setters ignore values they can't use, and Reset goes back to kind 0.
 */
#include <cstdint>
#include <memory>

#include "actors/light.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/rules/battle_grid.h"
#include "data/fight_scene_tables.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "graphics/primitives.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"

namespace {

constexpr int32_t kWeatherTries = 10;
constexpr uint8_t kMaxWeatherLights = 70;  // kind 2 on the largest scenes

// Scene records are numbered from 1; an index outside 1..Count gives nullptr, which the callers
// treat as a scene without chips.
const TChipRecord* WeatherSceneRecord(int32_t index) {
  if (!FightSceneTable || index < 1 || index > FightSceneTable->Count()) return nullptr;
  return &FightSceneTable->Record(uint32_t(index));
}

// The chips the weather may stand on.
bool WeatherChipKind(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6;
}

uint8_t WeatherSkillScale(uint16_t id) {
  if (!SkillTable || id == 0) return 0;
  return SkillTable->RecordOf(id).U8(tables::skill_field::WeatherScale);
}

// A wash over the whole frame.
void WashWeatherFrame(uint8_t alpha, uint8_t r, uint8_t g, uint8_t b) {
  if (!FrameBuffer) return;
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, ScreenWidth * 2, 0, 0, ScreenWidth,
                 ScreenHeight, MakeARGB(alpha, r, g, b));
}

bool WeatherTimeDue(double since, int64_t ms) {
  return int64_t(TicksSince(since)) >= ms;
}

}  // namespace

TRz_FieldWeather::TRz_FieldWeather() {
  Overlay = std::make_unique<TMAlphaLight>();
  Overlay->Play("S10778", 1, 1, 100);
  // A one-frame light shows only in its wave mode, which keeps the last frame up
  // and lets the shimmer pulse.
  Overlay->Wave = true;
  Overlay->Intensity = uint8_t(OverlayBlend);
  FlashInterval = (1 + Random(5)) * 1000;
  FlashTime = FlickerTimeA = FlickerTimeB = double(GetTickCount());
  Reset();
}

TRz_FieldWeather::~TRz_FieldWeather() = default;

// Entry 0 is a placeholder: AddLight takes LightCount + 1, so the first drawn light is number 1.
// FreeLights must zero LightCount for that numbering to start again.
void TRz_FieldWeather::Reset() {
  Kind = 0;
  RoundsLeft = 0;
  SkillId = 0;
  FreeLights();
  Lights.clear();
  Lights.push_back(std::make_unique<TMAlphaLight>());
}

void TRz_FieldWeather::FreeLights() {
  for (size_t i = Lights.size(); i-- > 0;)
    Lights[i].reset();
  LightCount = 0;
}

void TRz_FieldWeather::SetKind(uint8_t kind) {
  if (kind <= 2) Kind = kind;
}

// An id of 0 or one missing from the table leaves the earlier skill in place; Reset is what clears
// it.
void TRz_FieldWeather::SetSkill(uint16_t id) {
  if (SkillTable && id != 0 && SkillTable->IndexOf(id) != 0) SkillId = id;
}

// With a scale of 3 the skill holds while RoundsLeft is 2 to 6, but not at 7 or at 1. A scale of 0
// can't hold, because RoundsLeft must be at least 2.
bool TRz_FieldWeather::SkillHolds() const {
  return RoundsLeft >= 2 && 2 * int32_t(WeatherSkillScale(SkillId)) >= RoundsLeft;
}

// The limits are exclusive, so exactly 100 chips add nothing. A scene of 250 chips wants 8 + 4 + 2
// = 14 lights for kind 1 and 22 + 19 + 16 = 57 for kind 2; a skill that is set but doesn't hold
// cuts 57 to 19.
int32_t TRz_FieldWeather::WantedLights() const {
  const TChipRecord* scene = WeatherSceneRecord(SceneIndex);
  const int32_t c = scene ? scene->CellCount : 0;
  int32_t n = 0;
  if (Kind == 1) {
    n = 8 + (c > 100 ? 4 : 0) + (c > 200 ? 2 : 0);
  } else if (Kind == 2) {
    n = 22 + (c > 100 ? 19 : 0) + (c > 200 ? 16 : 0) + (c > 300 ? 13 : 0);
  }
  if (SkillId != 0 && !SkillHolds()) n /= 3;
  return n;
}

// Takes just the next number in line. If placing fails, the count and the entry are put back, so a
// later frame can try the same number again.
bool TRz_FieldWeather::AddLight(int32_t i) {
  if (i != LightCount + 1 || i > kMaxWeatherLights) return false;
  if (Lights.size() < size_t(i) + 1) Lights.resize(size_t(i) + 1);
  ++LightCount;
  if (!Lights[size_t(i)]) Lights[size_t(i)] = std::make_unique<TMAlphaLight>();
  if (PlaceLight(i)) return true;
  --LightCount;
  Lights[size_t(i)].reset();
  return false;
}

// The light is written to after a chip has been found, so a failed call leaves its picture and
// position as they were.
bool TRz_FieldWeather::PlaceLight(int32_t i) {
  if (i < 0 || size_t(i) >= Lights.size() || !Lights[size_t(i)]) return false;
  const char* name = nullptr;
  int32_t frames = 0, interval = 0, start = 0, alpha = 0;
  if (Kind == 1) {
    name = "S10703";
    frames = 9;
    interval = 100 + Random(50);
    start = 1;
    alpha = 100;
  } else if (Kind == 2) {
    const bool strong = SkillHolds();
    name = "S10771";
    frames = 8 - 2 + Random(2);
    interval = 10 + Random(20);
    if (strong) interval = interval * 2 / 3;
    start = 1 + Random(2);
    alpha = strong ? 85 + Random(16) : 75;
  } else {
    return false;
  }
  const TChipRecord* scene = WeatherSceneRecord(SceneIndex);
  const int32_t chips = scene ? scene->CellCount : 0;
  const TChipCell* found = nullptr;
  // Ten random picks at most, so a scene with few suitable chips can fail here even though it has
  // one.
  for (int32_t t = 0; t < kWeatherTries && !found; ++t) {
    const int32_t pick = 1 + Random(chips);
    // A count beyond the cells read gives no chip.
    if (!scene || size_t(pick) >= scene->Cells.size()) continue;
    const TChipCell& chip = scene->Cells[size_t(pick)];
    if (IsValidBattleCell(chip.X, chip.Y) && WeatherChipKind(chip.Kind)) found = &chip;
  }
  if (!found) return false;
  const TBattleCell anchor = BattleOneStep(found->X, found->Y, GridRB);
  const TFieldPixel at = BattleCellToScreen(anchor.X, anchor.Y);
  TMAlphaLight& light = *Lights[size_t(i)];
  light.Play(name, uint8_t(frames), uint8_t(start), uint16_t(interval));
  light.Intensity = uint8_t(alpha);
  light.MapX = at.X + Random(100) - Random(100);
  light.MapY = at.Y + Random(50) - Random(50);
  return true;
}

void TRz_FieldWeather::UpdateLights(int32_t cameraX, int32_t cameraY) {
  const int32_t wanted = WantedLights();
  for (int32_t i = 1; i <= wanted; ++i) {
    // Only a picture past the last one is added; the pictures stay numbered
    // 1..LightCount without gaps, so a failed placement ends this frame.
    if (i > LightCount && !AddLight(i)) break;
    if (size_t(i) >= Lights.size() || !Lights[size_t(i)]) break;
    TMAlphaLight& light = *Lights[size_t(i)];
    light.Draw(light.MapX - cameraX, light.MapY - cameraY);
    if (light.IsFinished()) {
      // Kind 2 moves a finished light to a new chip; if none is found it plays again where it
      // stood.
      if (Kind == 2) PlaceLight(i);
      light.Rewind();
    }
  }
}

void TRz_FieldWeather::DrawFlashes() {
  if (Kind == 1) {
    Overlay->Draw(OverlayX, OverlayY);
    if (Overlay->IsFinished()) Overlay->Rewind();
    return;
  }
  if (Kind != 2) return;
  bool flashed = false;
  if (WeatherTimeDue(FlashTime, FlashInterval)) {
    WashWeatherFrame(uint8_t(40 + Random(20)), 250, 250, 250);
    FlashTime = double(GetTickCount());
    flashed = true;
  }
  // One draw shared by both flickers. With a = 2 and a FlashInterval of 4000, the first flicker is
  // due 4200 ms after its last one.
  const int32_t a = 1 + Random(3);
  if (Random(3) > 0 && WeatherTimeDue(FlickerTimeA, int64_t(a) * 100 + FlashInterval)) {
    WashWeatherFrame(uint8_t(30 + Random(10)), 250, 250, 250);
    FlickerTimeA = double(GetTickCount());
  }
  if (Random(3) == 0 &&
      WeatherTimeDue(FlickerTimeB, int64_t(Random(5) + a) * 100 + FlashInterval)) {
    WashWeatherFrame(uint8_t(30 + Random(10)), 250, 250, 250);
    FlickerTimeB = double(GetTickCount());
  }
  // The new interval is drawn last, so the flicker tests above still use the one that has just run
  // out.
  if (flashed) FlashInterval = (6 + Random(3) + Random(2) + Random(2)) * 1000;
}

void TRz_FieldWeather::Draw(int32_t cameraX, int32_t cameraY) {
  if (Kind != 1 && Kind != 2) return;
  UpdateLights(cameraX, cameraY);
  if (Kind == 1)
    WashWeatherFrame(uint8_t(WashAlpha), 255, 125, 0);
  else
    WashWeatherFrame(20, 0, 120, 255);
  DrawFlashes();
}

// The phase returns to 0 on a multiple of twice the band: with a band of 8 and a step of 4,
// starting from 0, that is every fourth call.
void TRz_FieldWeather::DrawWave() {
  if (Kind != 1) return;
  WavePhase += WaveStep;
  if (WaveBand > 0 && WavePhase > 0 && WavePhase % (2 * WaveBand) == 0) WavePhase = 0;
  // The frame buffer is source and target: the rows are copied out first.
  BlitWave16(ScreenWidth, ScreenHeight, FrameBuffer, FrameBuffer, ScreenWidth, ScreenHeight,
             OverlayX, OverlayY, WaveBand, WaveAmplitude, WavePhase, uint8_t(WaveStrength), false);
}

void TFightField::DrawWeather() {
  if (Weather) Weather->Draw(CameraX, CameraY);
}

void TFightField::DrawWeatherWave() {
  if (Weather) Weather->DrawWave();
}
