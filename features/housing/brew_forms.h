#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TWk_EquipImage;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// A furniture window that takes up to five HP or SP restoring items from
// the bag, adds up what they restore and sends the load for a product the
// server makes from it. The oven and the beer barrel differ only in the
// product, the halved attribute, the points per piece and the marks.
class TBrewForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 223;
  static constexpr int32_t kHeight = 207;
  static constexpr int32_t kSlots = 5;
  static constexpr uint16_t kHpAttribute = 25;
  static constexpr uint16_t kSpAttribute = 26;

  // What sets one kind of the window apart.
  struct TKind {
    const char* ClassTag;
    const char* Picture;
    uint16_t Furniture;  // the item of the piece that opens the window
    uint16_t Product;
    uint16_t HalvedAttribute;  // its count x value is halved
    int32_t PointsPerPiece;
    uint8_t Mark;  // the busy kind of a bag slot that lies in the window
    uint8_t SlotKind;
    const char* SlotName;
  };

  ~TBrewForm() override;

  uint8_t FurnitureNo = 0;
  std::array<TWk_EquipImage*, kSlots + 1> Icons{};  // 1..5
  std::array<uint8_t, kSlots + 1> SourceSlots{};    // bag slot 1..50, 0 empty
  // The totals of the last paint: HP (attribute 25), SP (26), pieces.
  int64_t HpTotal = 0;
  int64_t SpTotal = 0;
  int64_t Pieces = 0;
  std::string RequestText;  // the body after the two code bytes

  void Show() override;
  void Hide() override;
  void Paint() override;
  // An item dragged from bag slot 1..50 onto the window or one of its icons.
  void DropItem(uint8_t BagSlot);
  // Right press on icon n: the item goes back.
  void RemoveSlot(int32_t N);
  void Recalc();
  // Whether bag slots 1..50 take n pieces of the item: an empty slot 50, a
  // slot of the same item what it lacks of 50.
  static bool HasRoomFor(uint16_t ItemId, int64_t N);

 protected:
  explicit TBrewForm(const TKind& Kind);
  // The load: furniture number, then id, count and bag slot per icon.
  std::string LoadText() const;
  void ClearIcons();
  // The bag slots this window marked lose the mark.
  void ReleaseMarks();
  const TKind& Kind_;
  int32_t ProductPicture_ = -1;

 private:
  void ClearIcon(int32_t N);
  std::bitset<51> marked_;
};

// The oven (item 39125) bakes item 32407 from the load (23/164): a piece
// per 400 points, SP counted half.
class TOvenForm : public TBrewForm {
 public:
  TOvenForm();
  ~TOvenForm() override;
  // The furniture manager's object in use when the window showed.
  uint16_t UtensilSlot = 0;
  void Show() override;
  // OK: the load with the object slot goes out; the oven empties.
  void Bake();
};

// The beer barrel (item 39002) brews beer (item 32029) from the load
// (23/130): a beer per 300 points, HP counted half.
class TBeerForm : public TBrewForm {
 public:
  TBeerForm();
  ~TBeerForm() override;
  // OK: the load goes out; the icons empty while their bag slots stay
  // marked until the window hides.
  void BrewClick();
};

extern TOvenForm* OvenWindow;
extern TBeerForm* BeerForm;

// Requests 23/164 and 23/130: the windows' request texts.
void RegisterBrewRequests(net::Composer& Builders);
void RegisterWindowClasses_brew(registration::WindowRegistry& Factories);
