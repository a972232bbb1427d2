#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TGy_ElementIconPanel;
class THuman;

namespace registration {
class WindowRegistry;
}

// The collection book: the NPCs the player has collected, ten names a page,
// and the chosen one in detail (name, figure, element and eight of its NPC
// table numbers). The local player's collection replies hand it the list;
// the book only pages through it. One instance, Zi_CellectionForm.
class TZi_CellectionForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 463;
  static constexpr int32_t kHeight = 367;
  static constexpr int32_t kCapacity = 50;
  static constexpr int32_t kRows = 10;
  static constexpr int32_t kPageX = 100;
  static constexpr int32_t kPageY = 302;
  static constexpr uint32_t kHoverColour = 0x00016CFF;  // RGB(255, 108, 1) as $00BBGGRR
  static constexpr uint8_t kHoverAlpha = 80;

  TZi_CellectionForm();
  ~TZi_CellectionForm() override;

  // The list anew: NPC record numbers in key order. Only the first 50 are
  // kept, and the page count follows what was kept.
  void Rebuild(const std::vector<uint16_t>& Records, int32_t Pages);
  void ToggleVisible();
  // Row 1..10 of the current page; an entry beyond the count selects none.
  void SelectRow(int32_t Row);
  void NextPage();
  void PrevPage();
  void Paint() override;

  // The row 1..10 whose hover rectangle holds the screen point; 0 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  // The record number of entry 1..Count; 0 outside.
  uint16_t EntryRecord(int32_t Entry) const;

  int32_t PageCount = 1;
  int32_t CurrentPage = 1;
  std::array<uint16_t, kCapacity + 1> Entries{};  // 1..Count
  int32_t Count = 0;
  int32_t Selected = 0;  // entry 1..50 across all pages, 0 none
  std::array<TFq_Editor*, kRows + 1> NameRows{};
  TFq_Editor* DetailName = nullptr;
  TGy_ElementIconPanel* ElementIcon = nullptr;
  std::unique_ptr<THuman> Figure;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;

 private:
  void ClearRows();
  void FillRows();
  void DrawPageNumber(int32_t X, int32_t Y);
  void DrawSelected(int32_t X, int32_t Y);
  uint16_t FigureNpc = 0;  // the NPC the figure was last set up from
};

extern TZi_CellectionForm* Zi_CellectionForm;

void RegisterWindowClasses_collection(registration::WindowRegistry& Factories);
