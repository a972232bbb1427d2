#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "actors/item_object.h"

// The sign over an open stall: a map object owned by the seller's character,
// placed and painted by the owner's stall drawing every frame, and
// double-clicked to open the stall (the own stall's windows, or a request
// for another player's goods).
class TVenderItem : public TFq_itemObject {
 public:
  static constexpr const char* kPictureName = "panel_VenderName_1";

  TVenderItem();
  // The focus is let go when it rests on the sign.
  ~TVenderItem() override;
  TVenderItem(const TVenderItem&) = delete;
  TVenderItem& operator=(const TVenderItem&) = delete;

  // The sign picture, its size and half sizes (when the picture is there),
  // and the owner's id. The name is kept for nothing else than reading.
  void Setup(const std::string& name, uint32_t ownerId);
  void SetPosition(int32_t x, int32_t y) {
    Left = x;
    Top = y;
  }
  // Nothing while the role picture viewer is shown.
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  // The own sign shows the own stall windows; another's asks the server for
  // the goods of each stall kind its owner has open.
  void DblClick() override;

  std::string Name;
  uint32_t OwnerId = 0;
  uint8_t HalfWidth = 0;
  uint8_t HalfHeight = 0;
};

// What the stalls reach in the trade windows and the local player's checks
// above the actors. Each slot's neutral answer is noted.
struct TStallLinks {
  // The sign picture of a style in the item stall window's table (item and
  // furniture stalls) and in the pet stall window's table; neutral: -1.
  std::function<int32_t(int32_t style)> ItemStallSignPicture;
  std::function<int32_t(int32_t style)> PetStallSignPicture;
  // The security lock refuses trading (and says so); neutral: false.
  std::function<bool()> TradeLocked;
  // The own stall windows of the kinds that are open are shown; neutral:
  // nothing.
  std::function<void(bool item, bool pet, bool furniture)> ShowOwnStallWindows;
  // The vendor manager's stall owner, read by the view requests; neutral:
  // nothing.
  std::function<void(uint32_t ownerId)> SetStallOwner;
};
TStallLinks& StallLinks();
