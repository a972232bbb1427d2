#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "platform/rect.h"
#include "world/scene_element.h"

// A placed scene element: one building, road, gate or structure of the
// city, a battle or the fort editor. Its owner copies a template into it,
// sets its damage, flags and states every frame and draws it strip by
// strip; the element chooses its picture from the damage, the animation or
// the gate state.
class TSetSceElement : public TSceElement {
 public:
  // The pictures an element looks up as it is made.
  struct TMadePictures {
    int32_t HpBar = -1;
    int32_t Rail = -1;
    int32_t RailWidth = 0;
    int32_t BrokenRoad = -1;
  };
  // Looked up now, loading them from the packs where needed.
  static TMadePictures LookUpMadePictures();
  TSetSceElement();
  // Made with pictures looked up before: an element made later reads as one
  // made then.
  explicit TSetSceElement(const TMadePictures& pictures);

  // Owner data, kept for the owners.
  uint16_t OwnerValue1 = 0;
  uint16_t OwnerValue2 = 0;
  std::array<uint8_t, 124> OwnerBlock{};
  // The durability bar's pictures.
  int32_t HpBarPic = -1;
  int32_t RailPic = -1;
  int32_t RailWidth = 0;
  uint16_t Damage = 0;
  uint16_t DamageGate = 0;
  uint8_t HitReaction = 0;
  uint8_t HitSound = 0;
  uint8_t Highlight = 0;                                 // an additive glow over every strip
  uint8_t Translucent = 0;                               // drawn alpha-blended by the owner's alpha
  uint32_t HitStart = 0;                                 // frame time
  uint32_t HitWait = 0;                                  // ms
  std::array<int32_t, 4> FootprintPics{-1, -1, -1, -1};  // by damage level 1..3
  std::array<int32_t, 5> FramePics{-1, -1, -1, -1, -1};  // 0..4
  int32_t RoadPic = -1;
  int32_t BrokenRoadPic = -1;
  // 1 closed, 2 opening, 3 open, 4 closing.
  uint8_t GateState = 1;
  uint8_t GateHold = 0;
  uint8_t GateRequest = 0;
  uint8_t Struck = 0;
  uint8_t Destroyed = 0;
  uint8_t Standing = 1;
  // 0 looping, 1 hold the last frame, 2 play once then a single frame, 3
  // play once then hold, 5 back to a single frame at once.
  uint8_t AnimMode = 0;

  void DrawFrame(int32_t x, int32_t y, int32_t strip) override;
  void DrawFrameAlpha(int32_t x, int32_t y, int32_t strip, uint8_t alpha);
  void Assign(const TSceElement& source) override;
  void DrawDoor(int32_t x, int32_t y, int32_t strip, uint8_t alpha);
  void DrawRoad(int32_t x, int32_t y, int32_t strip);
  void DrawBase(int32_t x, int32_t y) const;
  void DrawBaseSlice(int32_t x, int32_t y, int32_t strip, TPoint& at) const;
  void DrawFootprintSlice(int32_t x, int32_t y, int32_t strip, int32_t percent, TPoint& at) const;
  void DrawWholeAlpha(int32_t x, int32_t y, uint8_t alpha) const;

  // damage / durability in percent, rounded; 0 unless the damage gate is set
  // and within the durability.
  int32_t DamagePercent() const;
  static int32_t DamageLevel(int32_t percent);  // 3 above 66, 2 above 33, else 1
  int32_t StatePicture(int32_t percent) const;
  int32_t FootprintPicture(int32_t percent) const;

  // --- The durability bar and its text (scene_element_bar.cpp) -------------
  // The battle field draws them over the building under the mouse; the city
  // over its buildings.
  // The bar's distance below the drawing point.
  int32_t BarOffsetY = 0;
  // What the bar shows when no values are given: the maximum and the part
  // of it lost.
  virtual uint16_t BarMaximum() const { return Durability; }
  virtual uint16_t BarLost() const { return Damage; }
  // The 40 x 4 bar centred over the element drawn at (x, y): the rail, then
  // the fill for the given current and maximum (or the element's own); with
  // a city unit index, the text at the same point. A maximum of 0 draws the
  // rail only.
  void DrawDurabilityBar(int32_t x, int32_t y, int32_t max, int32_t current, bool given,
                         int32_t unitIndex) const;
  // "current/max" in the 8 x 10 cells of "Num_MainInfo", one cell a
  // character from (x, y + 10): the given values, or those of the local
  // player's city unit (nothing while the city does not answer).
  void DrawDurabilityText(int32_t x, int32_t y, int32_t max, int32_t current, bool given,
                          int32_t unitIndex) const;
  // The fill's width in pixels, 0..40.
  static int32_t DurabilityFillWidth(int32_t max, int32_t current);
  // The element's number text as a number; 0 when it is empty or not one.
  int32_t NameNumber() const;

  void LoadBarPictures();
  void LoadFootprintPictures();
  void LoadFramePictures();
  void LoadFramePicture(int32_t n);
  void RunAnimMode();
  void StartHitReaction(int32_t fighterSlot);
  void PlayHitSoundOnce();

 private:
  void AnimatedDraw(int32_t x, int32_t y, int32_t strip, bool alpha, uint8_t level);
  void DrawStrip(int32_t picture, int32_t x, int32_t y, int32_t strip, bool alpha,
                 uint8_t level) const;
  void NextFrame();
  void DoorOpening(int32_t x, int32_t y, int32_t strip, bool alpha, uint8_t level);
  void DoorClosing(int32_t x, int32_t y, int32_t strip, bool alpha, uint8_t level);
};

// What placed elements ask of the battle field; empty slots answer as noted.
struct TSceElementLinks {
  // The duration in ms of the hit motion of the fighter's current action
  // (its skill's second motion); empty: -1, no reaction.
  std::function<int32_t(int32_t fighterSlot)> HitMotionMs;
  // The current and maximum durability of the local player's city unit at
  // the index; empty: false, no text.
  std::function<bool(int32_t unitIndex, int32_t& current, int32_t& max)> CityUnitDurability;
};
TSceElementLinks& SceElementLinks();
