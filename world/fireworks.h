#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/light.h"

// Map fireworks: rockets thrown along an arc that burst where they land, and
// for one update leave a burst area that actors standing in it react to.

// A light of the fireworks pool. Finished (inherited) marks a free light.
class TFireworksLight : public TLight {
 public:
  TFireworksLight() { Finished = true; }

  uint8_t Kind = 0;    // 1..3 a rocket, 0 a burst
  uint8_t Follow = 0;  // 1: keeps to its map point while the view scrolls
  int32_t LaunchViewX = 0;
  int32_t LaunchViewY = 0;
  // The position kept while a draw moves the light with the view.
  int32_t HeldX = 0;
  int32_t HeldY = 0;

  // Starts on a free light only; the view origin at launch is the scene
  // map's.
  void Launch(const std::string& Name, int32_t FrameDurationMs, uint8_t First, uint8_t Last,
              uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY, uint8_t Level, bool Looped,
              uint16_t OffsetY, int32_t ToX, int32_t ToY, double PixelsPerMs, uint8_t FollowMode,
              uint8_t LightKind);
  bool DrawOnMap();
  void FollowView(int32_t ViewX, int32_t ViewY);
};

struct TBurstArea {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  uint8_t Kind = 0;  // 0: empty slot
};

class TKz_EffectManage {
 public:
  static constexpr int kLights = 40;
  static constexpr int kAreas = 40;

  TKz_EffectManage();

  std::array<std::unique_ptr<TFireworksLight>, kLights + 1> Lights;  // 1..40
  int32_t LightsInUse = 0;
  std::array<TBurstArea, kAreas + 1> Areas{};  // 1..40
  int32_t AreasInUse = 0;

  void Launch(const std::string& Name, int32_t FrameDurationMs, uint8_t First, uint8_t Last,
              uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY, uint8_t Level, bool Looped,
              uint16_t OffsetY, int32_t ToX, int32_t ToY, double PixelsPerMs, uint8_t Follow,
              uint8_t Kind);
  // A rocket of kind 1..3 from screen point (X, Y) to (ToX, ToY), as the
  // fireworks items throw it.
  void LaunchRocket(uint8_t Kind, int32_t X, int32_t Y, int32_t ToX, int32_t ToY);
  void Update();
  void DrawAll();
  uint8_t BurstKindAt(int32_t X, int32_t Y) const;
  void AddBurstArea(int32_t CentreX, int32_t CentreY, int32_t HalfWidth, int32_t HalfHeight,
                    uint8_t Kind);
  void RemoveBurstArea(int32_t Slot);

 private:
  void Burst(TFireworksLight& light);
};

extern TKz_EffectManage* FireworksManage;

// --- Centre light ------------------------------------------------------------------

// The seven-frame strip shown once mid-screen; made by the first
// ShowCenterLight.
extern TLight* CenterStripLight;
// The pulse light of the scene titles.
extern TEffectLight* CenterLight;

void ShowCenterLight(const std::string& Name, uint8_t Intensity);
void DrawCenterLight();
void StopCenterLight();
// Frees both centre lights (program end).
void FreeCenterLights();
