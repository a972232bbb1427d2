#pragma once
#include <cstdint>
#include <string_view>

#include "actors/item_object.h"

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class StartupRegistry;
}  // namespace registration

// The one item the server may lay on a special floor of a house: the copy of
// the local player's own house (which the owner picks up) and the copy of the
// house being visited (only seen).
class TGdThingInSpecFloor : public TFq_itemObject {
 public:
  struct TFloorItem {
    int32_t X = 0;  // top-left corner in map pixels
    int32_t Y = 0;
    uint16_t ItemId = 0;
    uint8_t Shown = 0;
  };
  // Map pixels of each spot by kind 1..2 and spot 1..3.
  static TFloorItem SpotOf(uint8_t kind, uint8_t spot);
  // How far from the item the owner may stand to pick it up, in x and in y.
  static constexpr int32_t kReach = 170;

  TFloorItem OwnerItem{};
  TFloorItem VisitorItem{};
  int32_t PicWidth = 0;
  int32_t PicHeight = 0;

  // 81/1 (the payload from the minor on): kind, item, spot and owner lay an
  // item; a kind outside 1..2 or a spot outside 1..3 is ignored.
  void Recv(std::string_view Payload);
  // 81/2 (the player id: the own clears the owner's copy, any other the
  // visitor's) and 81/4 (the owner's copy).
  void RecvRemoved(std::string_view Payload);
  void RecvOwnerRemoved() { OwnerItem.Shown = 0; }
  // The copy of the house shown: the owner's in the own house.
  TFloorItem& InUse();
  // On a special floor of a house: hover, focus and drawing.
  void PaintTree(TFq_HInputDevice& Device) override;
  void Draw();
  void DrawAt(int32_t Picture);
  // The item's name beside the mouse while it is hovered.
  void DrawLabel();
  // The owner's pick-up: the refusals, then 81/1.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void ClearFlags() {
    OwnerItem.Shown = 0;
    VisitorItem.Shown = 0;
  }

 private:
  bool Guarded() const;
};

extern TGdThingInSpecFloor* SpecFloorItem;

void RegisterSpecFloorMessages(net::Dispatcher& Handlers, net::Composer& Builders);
// The start-up row that makes the object and frees it at the end.
void RegisterStartup_specFloorItem(registration::StartupRegistry& Tables);
