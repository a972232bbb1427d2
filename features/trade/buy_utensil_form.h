#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_Memo;
class TStallUtensil;

namespace registration {
class WindowRegistry;
}

// The buyer's view of another player's furniture stall: one to three pieces
// reserved on a 5 x 10 map of the bag and bought in one request.
class TZi_BuyUtensilForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kPieces = 3;
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 10;

  TZi_BuyUtensilForm();
  ~TZi_BuyUtensilForm() override;

  uint32_t SellerId = 0;
  std::array<TStallUtensil*, kPieces + 1> Pieces{};  // [1..3]; item id 0 empty
  std::array<uint32_t, kPieces + 1> Prices{};        // one piece's price
  std::array<int32_t, kPieces + 1> GridSlots{};      // bag slot reserved for piece k, 0 none
  // The bag's 5 x 10 cells, column c and row r (from 1) at 5 (r - 1) + c - 1.
  std::array<bool, kColumns * kRows> Grid{};
  bool PressArmed = false;
  std::string BuyRecords;  // the whole 23/68 body
  int32_t ShownRecords = kPieces;

  std::array<TFq_Editor*, kPieces + 1> PriceBoxes{};
  std::array<TFq_Memo*, kPieces + 1> Memos{};
  std::array<TFq_GrBasic*, kPieces + 1> Panels{};
  TFq_Editor* TotalBox = nullptr;
  TFq_FixedButton* BuyButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;

  // 23/133, payload from the minor on.
  void RevStallContents(std::string_view Payload);
  // Piece k filled; item id 0 empties it.
  void SetPiece(uint16_t ItemId, int32_t Count, uint8_t Wear, uint16_t Counter16,
                uint32_t Counter32, int32_t K);
  // The selection dropped and the grid emptied.
  void ClearSlots();
  // The grid covered by the bag's items.
  void BuildInventoryGrid();
  // The first bag slot where the item's footprint finds free cells, 0 none.
  int32_t FindFreePlace(uint16_t ItemId) const;
  void MarkGrid(uint16_t ItemId, int32_t Slot, bool Set);
  void PieceMouseDown(int32_t K);
  void PieceClick(int32_t K);
  void Buy();
  // The sum of the selected pieces' prices, one price per piece.
  int64_t ShownTotal() const;
  void ResetView();
  // The view emptied, hidden.
  void CloseStall();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

 private:
  void ApplyLayout(int32_t Records);
};

extern TZi_BuyUtensilForm* BuyUtensilForm;

void RegisterWindowClasses_buyUtensil(registration::WindowRegistry& Factories);
