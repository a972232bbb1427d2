#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TGPSList;

// The Teleport tab of the GPS: the server's location list, five entries a
// page, each with a teleport button and a go-to button.
class TGPS2Form : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 333;
  static constexpr int32_t kHeight = 294;
  static constexpr int32_t kRows = 5;
  static constexpr size_t kNameLength = 29;  // names are padded with blanks to it

  // What a row's teleport button does.
  enum class TRowAction : uint8_t { Teleport, GoHome, Walk };

  TGPS2Form();
  ~TGPS2Form() override;

  // Entries 1..Count (index 0 unused); at least kRows + 1 elements.
  std::vector<std::string> Names;
  std::vector<uint16_t> Ids;
  int32_t Count = 0;
  int32_t PageCount = 0;
  int32_t Page = 1;
  int32_t Selected = 0;  // (Page - 1) * 5 + row of the button pressed last

  TGPSList* List = nullptr;
  std::array<TFq_FixedButton*, 3> Tabs{};
  // Rows 1..5 (index 0 unused).
  std::array<TFq_FixedButton*, kRows + 1> TeleportButtons{};
  std::array<TFq_FixedButton*, kRows + 1> GoButtons{};
  std::array<TRowAction, kRows + 1> RowActions{};
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* SceneExpButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Show() override;
  void Paint() override;

  // The location list (88/12), payload from the minor on.
  void RecvList(std::string_view Payload);
  void RefreshList();
  void PrevPage();
  void NextPage();
  // A list line, with the part from "Lv" on as its lower row.
  void AddEntryLine(const std::string& Text);
  // The buttons of row 1..5.
  void TeleportToEntry(int32_t Row);
  void WalkToEntry(int32_t Row);
  void GoHome();
  void SendTeleportByItem(int32_t Entry);
  void SendTeleportByService(int32_t Entry);
  // The page text drawn under the list.
  std::string PageText() const;

 private:
  // Entry number of a row on this page; 0 when it holds no entry.
  int32_t EntryOfRow(int32_t Row) const;
};

extern TGPS2Form* GPS2Form;
