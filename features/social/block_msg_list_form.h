#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_ScrollButton;
class TFq_SelectText;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The window of the player's own blocked list (blocked_list.h keeps the
// list): a name typed and blocked, a name removed by the button beside it.
// The chat channel window's block button toggles it.
class TFq_BlockMsgList : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 228;
  static constexpr int32_t kHeight = 350;
  static constexpr int32_t kRows = 10;

  TFq_BlockMsgList();
  ~TFq_BlockMsgList() override;

  TFq_SelectText* NameList = nullptr;
  TFq_Editor* NameEditor = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* BlockButton = nullptr;
  std::array<TFq_FixedButton*, kRows> UnblockButtons{};

  // The block button and the editor's Enter.
  void BlockTyped();
  // The button of a visible row: removes the line shown on it.
  void UnblockRow(int32_t Row);
  void RefreshUnblockButtons();
  // The list's lines again from the blocked list (after a load or a reset).
  void RefreshNames();
  // Empties the lines and the editor (the list itself is the model's).
  void Clear();

  void Show() override;
  void Paint() override;
};

extern TFq_BlockMsgList* BlockMsgList;

void RegisterWindowClasses_blockMsgList(registration::WindowRegistry& Factories);
