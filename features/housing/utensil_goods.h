#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/item_object.h"
#include "platform/rect.h"

class TGdUtensil;
class TFq_HInputDevice;

// A good shown in a piece of furniture: its item, the piece (furniture
// number), its own index, the content slot that shows it and where it
// stands on the map. The sale windows give it its hints and clicks.
class TStallInFurItem : public TFq_itemObject {
 public:
  TStallInFurItem();
  uint16_t ItemId = 0;
  uint16_t FurnitureNo = 0;
  int32_t Index = 0;
  uint8_t Position = 0;
  int32_t MapX = 0;  // centre on the map
  int32_t MapY = 0;
  int32_t ScreenX = 0;  // centre on the screen at the last draw
  int32_t ScreenY = 0;
  uint8_t Count = 0;
  int32_t Price = 0;
  uint8_t Active = 1;
  // The owner's bag slot of the item (own house only; 0 none) and the
  // item's data as the server sent it.
  uint8_t OwnerSlot = 0;
  std::array<uint8_t, 50> ItemData{};
  // The picture with its size; the source SourceW x SourceH from its corner.
  void UsePicture(int32_t Index, int32_t SourceW, int32_t SourceH);
  // Centred on its map point less the scroll (15 pixels lower) and drawn,
  // brighter while hovered; nothing while it holds no item.
  void DrawAt(int32_t ViewX, int32_t ViewY);
  // A visitor's click opens the buy dialog (sale pieces and the stall
  // case); the owner's opens the stall case's window for its goods.
  void Click() override;
  // The owner's right click asks to stop selling a sale piece's good.
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // 62/22 with the good's index, for a good of a sale piece only.
  void StopSelling();
  // A press starts the drag of its picture (dropped on the house, it
  // changes nothing) and keeps the mouse less the good's centre in GrabX,
  // GrabY; only a good on sale follows the mouse.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  // While hovered: its name, plus level and count over its price, centred
  // over its anchor and raised by the item's depth, and its item pop-up.
  void DrawLabel();
  // The label's two lines and the screen point of the second; false when
  // no label shows.
  bool LabelText(int32_t& X, int32_t& Y, std::string& First, std::string& Second) const;
  // Empty for the next good: no item, index or piece, active, unplaced.
  void Reset();
};

// The exhibit on a display stand (mode 1) or the swinging gauge over the
// gauge machine (mode 2), placed every frame at the piece's screen anchor.
class TExhibitFurItem : public TFq_itemObject {
 public:
  TExhibitFurItem();
  uint16_t ItemId = 0;
  uint32_t OwnerStandNo = 0;  // the owner's stand holding an exhibit; 0 none
  uint8_t Refresh = 0;
  int32_t ScreenX = 0;
  int32_t ScreenY = 0;
  uint8_t Mode = 0;
  std::array<int32_t, 4> Pictures{-1, -1, -1, -1};  // bar 1, bar 2, poise 1, poise 2
  uint64_t PicturesDb = 0;                          // the Serial of the picture store they index
  int32_t GaugeValue = 0;                           // 0..19
  uint8_t GaugeDirection = 0;                       // 0 rising, 1 falling
  double GaugeTime = 0;

  // Looks the four gauge pictures up (again when missing) and sets the
  // gauge to its start.
  void LoadPictures();
  // The four gauge pictures by name, when the picture store is not the one
  // they were looked up in: the goods outlive any one store.
  void LookUpPictures();
  void PaintTree(TFq_HInputDevice& Device) override;
  // The gauge step and drawing (mode 2) or the exhibit's icon (mode 1) for
  // the piece of furniture number n.
  void UpdateFor(uint16_t n);
  // The exhibit's top-left corner for an icon w x h at the screen anchor.
  static TPoint ExhibitCorner(uint16_t Item, int32_t X, int32_t Y, int32_t W, int32_t H);
};

// The goods objects of the house on view (index 0 unused).
struct TUtensilGoods {
  static constexpr int32_t kSaleItems = 50;
  static constexpr int32_t kCaseItems = 4;
  static constexpr int32_t kVendItems = 20;
  std::array<TStallInFurItem, kSaleItems + 1> SaleItems;
  std::array<TStallInFurItem, kCaseItems + 1> CaseItems;
  std::array<TStallInFurItem, kVendItems + 1> VendItems;
  TExhibitFurItem ExhibitItem;
  // The prize machines' stock, records 1..60.
  struct TEggPrize {
    uint16_t FurnitureNo = 0;
    uint8_t Position = 0;
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    uint8_t Spare = 0;
  };
  static constexpr int32_t kEggPrizes = 60;
  // The piece and position the buy dialog shows.
  uint16_t BuyFurnitureNo = 0;
  uint8_t BuyPosition = 0;
  std::array<TEggPrize, kEggPrizes + 1> EggPrizes{};
};
TUtensilGoods& UtensilGoods();

// Where a good at display position p stands on a piece at map point (X, Y)
// in its left or right view (sale goods, or the large case goods).
TPoint GoodsPosition(bool Large, bool LeftView, int32_t X, int32_t Y, int32_t P);

// The goods shown on piece n follow it after a move, by the view its
// picture shows: sale goods at positions 1..5 (not on the pieces whose
// goods live in their windows), case goods at 1..2.
void MoveUtensilGoods(uint16_t Number);
// A piece back from the depot takes its goods again: each sale, case,
// vending and shelf good of number n fills the content slot of its
// position; the sale and case goods are placed by the rotation.
void RelinkUtensilGoods(uint16_t Number, uint8_t Rotation);

// The sale good k (1..50) at position p (1..10) of piece n (1..130) from a
// 50-byte goods record; an index outside its table raises net::RangeError.
// False for a piece number outside 1..130 or an unknown item.
bool PutSaleItem(uint32_t n, uint32_t p, std::string_view Record, uint32_t k);
// The case good k (1..4) from a 9-byte sale entry (number, position, item,
// count, price); same rules.
bool PutCaseItem(uint32_t k, std::string_view Entry);
// The exhibit shown on stand n; false for a number outside 1..130.
bool PutExhibitItem(uint32_t n, uint32_t p, std::string_view Record);

namespace net {
class Composer;
}  // namespace net
// 62/22: a good taken off sale (the manager's RequestText).
void RegisterGoodsRequests(net::Composer& Builders);

// The goods and prize machine replies of major 62 (minors 21, 22, 24, 25,
// 31..34; the payload from the minor on). An index, position or prize
// record outside its table abandons the message (net::RangeError).
void RecvGoodsMessage(std::string_view Payload);

// A piece's goods drawn over it: its sale goods (positions 1..5) or its
// case goods (slots 1..10 holding 1..4).
void DrawUtensilGoods(TGdUtensil& Piece);
