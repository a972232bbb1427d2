#pragma once
// The alliance list: the guilds the alliance part of the guild model knows,
// with their status seen from the own guild, members and leader. For the
// guild leader it is the alliance console (the function switch, refresh,
// leave, and asking an unallied guild); other members see the own alliance
// in one line.

#include <array>
#include <cstdint>
#include <vector>

#include "features/guild/alliance_manage.h"
#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_panel;
class TFq_ScrollButton;
class TFq_SelectText;
struct TOrgEnsignRec;
namespace registration {
class WindowRegistry;
}

class TFq_AllyListForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 506;
  static constexpr int32_t kLeaderHeight = 332;
  static constexpr int32_t kMemberHeight = 163;
  static constexpr int32_t kLines = 5;

  TFq_AllyListForm();

  // The entries the lines show, in list order (copies: the model may
  // rebuild its list between two frames).
  std::vector<TFq_OrgData> Rows;
  std::array<bool, kLines> LineOnline{};
  std::array<int32_t, kLines> LineEnsign{};  // the emblem store's index; -1 none
  std::array<bool, kLines> LineHasEnsign{};
  uint8_t TextStyle = 0;

  TFq_panel* ListPanel = nullptr;
  TFq_SelectText* List = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* FunctionButton = nullptr;
  TFq_FixedButton* RefreshButton = nullptr;
  TFq_FixedButton* LeaveButton = nullptr;

  void SetColor(uint32_t Colour) override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Show() override;
  void ToggleVisible();

  void Rebuild();
  void UpdateLayout();
  void ButtonClick(int32_t Tag);
  void RowClick(int32_t Index);
  void ListScrolled();
  void RestoreSurfaces();
  void ClearEnsigns();
};

extern TFq_AllyListForm* AllyListForm;

void RegisterWindowClasses_allyList(registration::WindowRegistry& Factories);
