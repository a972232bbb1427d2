#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_panel;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The send-soldiers window: the player picks which of the city's five
// soldier groups (one per unit kind) march, with how many, and whether the
// player goes along in person; its sally hands the choice to the strategic
// map's action, which checks it and sends the request. The strategic
// actions read the choice from here.
class TSendSoldierMenu : public TFq_FixedForm {
 public:
  static constexpr int32_t kGroups = 5;
  static constexpr int32_t kWidth = 370;
  static constexpr int32_t kHeight = 476;
  // The two march items that let the player go along in person.
  static constexpr uint16_t kMarchItem = 34215;
  static constexpr uint16_t kMarchItem2 = 34291;
  struct TGroup {
    uint16_t Kind = 0;
    uint8_t Present = 0;  // the city's buildings of that kind
    uint8_t Count = 0;    // chosen at the last sally press
    uint8_t Chosen = 0;
  };
  struct TGroupControls {
    TFq_panel* Check = nullptr;
    TFq_Editor* Editor = nullptr;
    TFq_FixedButton* Less = nullptr;
    TFq_FixedButton* More = nullptr;
  };

  TSendSoldierMenu();
  ~TSendSoldierMenu() override;

  int32_t SoldierTotal = 0;
  uint8_t BaseMode = 0;
  uint16_t PresetKind = 0;
  uint8_t InPerson = 0;
  int32_t FoodNeeded = 0;
  uint8_t Mode = 1;  // 1 attack, 2 defend, 3 visit
  uint8_t RowCount = 0;
  std::array<TGroup, kGroups + 1> Groups{};  // 1..5
  uint8_t RowsPerPage = 4;
  uint8_t Page = 1;
  uint8_t Pages = 1;
  uint8_t FirstRow = 1;

  std::array<TGroupControls, kGroups + 1> Controls{};  // 1..5
  TFq_panel* InPersonCheck = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* SallyButton = nullptr;
  TFq_FixedButton* PageRight = nullptr;
  TFq_FixedButton* PageLeft = nullptr;

  void SetPresetKind(uint16_t kind) { PresetKind = kind; }
  // The player holds a usable march item (the "Manifesto"), in a slot
  // that is not busy.
  bool HasMarchItem() const;
  // 200 food per soldier of the chosen groups' editors, and 200 for the
  // player in person; 0 when an editor's text is not a number.
  int32_t ComputeFoodNeeded() const;
  // The chosen groups with a count, in order 1..5: their kind [2] and count
  // [1] each, after the soldier total's low byte and the number of groups.
  std::string GroupFields() const;
  // The group's editor text ("" without controls).
  std::string GroupText(int32_t Group) const;
  void SetGroupText(int32_t Group, const std::string& Text);

  void ResetRows();
  // Counts the city's groups, fills the editors with the ready units and
  // lays out the first page.
  void Show() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;

  void MoreClick(int32_t Group);
  void LessClick(int32_t Group);
  void CheckClick(int32_t Group);
  void InPersonClick();
  void PageClick(bool Forward);
  void SallyClick();
  // The text naming the target: an NPC base, a city or an occupied block.
  std::string TargetName() const;

 private:
  void LayoutRow(int32_t Group, int32_t Row);
  void HideGroupControls();
  void LayoutPage();
};

extern TSendSoldierMenu* SendSoldierMenu;

void RegisterWindowClasses_sendSoldier(registration::WindowRegistry& Factories);
