#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/trade/stall_cells.h"
#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// An inventory slot of the vendor set-up window (side 6); a marked one gets
// an orange cover.
class TWk_VenderBody : public TGy_SelectImage {
 public:
  explicit TWk_VenderBody(TFq_GrBasic* Parent = nullptr);
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  bool Marked = false;
};

// A place of the vending list (side 7): the inventory slot it holds
// (SourceSlot, 0 free) and its mark.
class TWk_VenderImage : public TGy_SelectImage {
 public:
  explicit TWk_VenderImage(TFq_GrBasic* Parent = nullptr);
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  bool Marked = false;
};

// The vendor set-up window: inventory items are marked, moved into a list
// of five priced places, and put up as a stall (23/30). The system creates
// it hidden and no operation shows it: stalls are set up in the item stall
// window. The close of the own item stall hides it.
class TWk_VenderMenu : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 377;
  static constexpr int32_t kHeight = 481;
  static constexpr int32_t kSlots = 50;
  static constexpr int32_t kPlaces = 5;
  static constexpr int32_t kSigns = 6;
  static constexpr uint16_t kBuySellSkill = 14003;
  static constexpr size_t kNameLimit = 15;  // bytes; this many or more is too long

  TWk_VenderMenu();
  ~TWk_VenderMenu() override;

  std::array<TWk_VenderBody*, kSlots + 1> BodyIcons{};     // 1..50; 0 hidden
  std::array<TWk_VenderImage*, kPlaces + 1> PlaceIcons{};  // 1..5; 0 hidden
  std::array<TFq_Editor*, kPlaces + 1> PriceEditors{};
  TFq_Editor* NameEditor = nullptr;
  int32_t SignNumber = 1;
  uint32_t Price = 0;
  uint32_t Points = 0;
  uint32_t Days = 0;
  uint32_t Profit = 0;
  // The body of 23/30 after the name: per priced place its slot byte and
  // its 32-bit price.
  std::string Offer;

  // The local player's vending bytes, which only this window reads: where a
  // stall may stand, the vending flag and the stall lock, and walking.
  uint8_t StallPlaceFlag = 0;
  uint8_t VendingFlag = 0;
  uint8_t StallLock = 0;
  uint8_t Walking = 0;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* ToPlacesButton = nullptr;
  TFq_FixedButton* FromPlacesButton = nullptr;
  TFq_FixedButton* SignLeft = nullptr;
  TFq_FixedButton* SignRight = nullptr;
  TFq_FixedButton* KeepStallButton = nullptr;
  TFq_FixedButton* RevokeStallButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* VendCardButton = nullptr;

  void Show() override;
  void Paint() override;

  void BodyClick(TWk_VenderBody& Icon);
  void PlaceClick(TWk_VenderImage& Icon);
  // The left arrow: the marked inventory icons into the free places.
  void MoveToPlaces();
  // The right arrow: the marked places emptied.
  void MoveFromPlaces();
  void NextSign();
  void PreviousSign();
  void KeepStallClick();
  void RevokeStallClick();
  // Close and Cancel.
  void CloseClick();
  void VendCardClick();

 private:
  void Reset();
  void EmptyPlace(int32_t N);
  int32_t FreePlace() const;
};

extern TWk_VenderMenu* VenderMenu;

void RegisterWindowClasses_venderMenu(registration::WindowRegistry& Factories);
