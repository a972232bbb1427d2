#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/components/panel.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TFq_SelectText;

// The name list beside a window that sends to another player (the express
// window, the house mailbox): the names of the player's team, friends and
// guild, each source switched by its check, each name once. A picked line
// goes to the owner's OnPick.
class TNameListPanel : public TFq_panel {
 public:
  static constexpr int32_t kWidth = 228;
  static constexpr int32_t kHeight = 322;
  // Where a title picture stands: over the head band, left of the close.
  static constexpr int32_t kTitleX = 14;
  static constexpr int32_t kTitleY = 8;

  // The express window's list: rows 70..270 of the panel.
  static constexpr int32_t kListHeight = 200;

  // Placed at (Left, Top) of Parent, hidden.
  TNameListPanel(TFq_GrBasic* Parent, int32_t Left, int32_t Top);

  // The title picture over the panel's head band; none when empty.
  std::string TitlePicture;

  TFq_SelectText* List = nullptr;
  TFq_ScrollButton* Bar = nullptr;
  std::array<TFq_FixedButton*, 4> SourceChecks{};  // 1 team, 2 friends, 3 guild
  std::array<uint8_t, 4> SourceOn{0, 1, 1, 1};
  std::function<void(int32_t Line)> OnPick;

  // Shows or hides the panel with all its controls.
  void ShowPanel(bool Shown);
  // Shows it when hidden, hides it when shown; refills the list.
  void Toggle();
  void Rebuild();
  void ToggleSource(int32_t Source);
  // The name on a line; false for none.
  bool NameAt(int32_t Line, std::string& Name) const;
  // Beside the owner: at its right edge when the panel still fits on a
  // screen ScreenEdge wide, else outside its left edge.
  void PlaceBeside(int32_t OwnerLeft, int32_t OwnerWidth, int32_t ScreenEdge);
  // The list's rows end at panel row 70 + Height.
  void SetListHeight(int32_t Height);

  void Paint() override;
};
