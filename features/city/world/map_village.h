#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/item_object.h"

// The strategic map's clickable pieces: one icon per city id, one per NPC
// base and one occupation flag per grid cell. The map places those in view
// every frame, sets how the view edge cuts them, and passes them the mouse.

// How the view's edge cuts an icon of aw x ah: the control's size and the
// visible part of the picture (left, top, right, bottom). A right cut is
// as wide as its visible part, so it never reaches past the view.
struct TIconClip {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t SrcLeft = 0;
  int32_t SrcTop = 0;
  int32_t SrcRight = 0;
  int32_t SrcBottom = 0;
};
TIconClip MapIconClip(uint8_t clipKind, int32_t clipX, int32_t clipY, int32_t aw, int32_t ah);

class TMapVillage : public TFq_itemObject {
 public:
  static constexpr int32_t kIconW = 79;
  static constexpr int32_t kIconH = 63;
  static constexpr int32_t kFoundingW = 94;
  static constexpr int32_t kFoundingH = 72;

  explicit TMapVillage(int32_t id);

  int32_t CityIndex = 0;
  int16_t WorldX = 0;
  int16_t WorldY = 0;
  int16_t MarkX = 0;
  int16_t MarkY = 0;
  uint8_t Alarm = 0;
  uint8_t ClipKind = 0;
  uint8_t ClipX = 0;
  uint8_t ClipY = 0;
  std::array<uint16_t, 24 * 24> Emblem{};  // the owner guild's emblem

  // Its block (x, y) of the world grid: the world and thumbnail places.
  void SetBlock(int32_t x, int32_t y);
  // The picture's full size: a city still being founded is larger.
  virtual void FullSize(int32_t& aw, int32_t& ah) const;
  // Width and Height from the cut (every frame, after the placement).
  void ApplyClip();

  void Paint() override;
  void Click() override;
  void DblClick() override;
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

 protected:
  virtual bool IsBase() const { return false; }
};

class TGdNpcTownBase : public TMapVillage {
 public:
  explicit TGdNpcTownBase(int32_t index);
  // The record's picture (ruined or standing) on the base's block.
  void ShowRecord(bool destroyed, int32_t x, int32_t y);
  void FullSize(int32_t& aw, int32_t& ah) const override;
  void Click() override;

 protected:
  bool IsBase() const override { return true; }
};

class TOccupyImage : public TFq_itemObject {
 public:
  TOccupyImage(int32_t x, int32_t y);

  int32_t CellX = 0;
  int32_t CellY = 0;
  int16_t WorldX = 0;
  int16_t WorldY = 0;
  int16_t MarkX = 0;
  int16_t MarkY = 0;
  bool ShowsSubTown = false;

  void SetBlock(int32_t x, int32_t y);
  // The picture of the cell's kind: 2 the subordinate town, else the flag.
  void ShowKind(uint8_t kind);
  // The whole picture, again additively (30) while hovered; no blink.
  void Paint() override;
  void Click() override;
};

// Every icon of the map, each made on its first use: cities 1..2000, NPC bases
// 1..10 and the occupation flags of cells 1..50 x 1..50.
struct TVillageMapIcons {
  TVillageMapIcons();
  TMapVillage& City(int32_t id);        // RangeError outside 1..2000
  TGdNpcTownBase& Base(int32_t index);  // RangeError outside 1..10
  TOccupyImage& Flag(int32_t x, int32_t y);
  // Those already made (nullptr otherwise, and outside the ranges).
  TMapVillage* FindCity(int32_t id) const;
  TGdNpcTownBase* FindBase(int32_t index) const;
  TOccupyImage* FindFlag(int32_t x, int32_t y) const;
  // Drops every icon: they belong to one session of the world registry.
  void Reset();

 private:
  std::array<std::unique_ptr<TMapVillage>, 2001> cities_;
  std::array<std::unique_ptr<TGdNpcTownBase>, 11> bases_;
  std::array<std::unique_ptr<TOccupyImage>, 51 * 51> flags_;
};
TVillageMapIcons& VillageMapIcons();
