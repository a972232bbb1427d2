#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"
#include "platform/rect.h"
#include "player/auto_play_records.h"

class TFq_Editor;
class TFq_FixedButton;
class TKz_MethodKey;

// The tabbed method window: it edits the working pair of method records
// (tab 1 the player's, tab 2 the partner's; tab 3 a page of its own). The
// automatic-play window loads it from the player, applies it when automatic
// play starts and saves its working records in the profile; no control of
// the game opens it, so its records keep what the profile gave them.
class TKz_AutoPlayFormPlus : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 271;
  static constexpr int32_t kHeight = 458;
  static constexpr int32_t kKeys = 9;
  // The quick choices of a key's double click.
  static constexpr int32_t kBasicAttack = 10001;
  static constexpr int32_t kWait = 60021;
  static constexpr int32_t kRunAway = 60041;

  TKz_AutoPlayFormPlus();
  ~TKz_AutoPlayFormPlus() override;

  // --- The records (read and written by the automatic-play window) ------------
  uint8_t CurrentTab = 1;  // 1 player, 2 partner, 3 the third page
  // Entry 0 the player's record, entry 1 the partner's.
  std::array<TAutoMethodRecord, 2> WorkingRecords{};
  bool Modified = false;
  int32_t CachedPlayerId = 0;

  // The working records := the player's applied method records.
  void LoadFromPlayer();
  // OK: AnyCheck computed, both records applied to the player, the window
  // hides (which cancels, reloading what was applied).
  void Apply();
  void Cancel();
  // Tab 1, default records, no popup, not modified, no cached player.
  void ResetRecords();
  // Modified unless every compared field of both records equals the
  // applied one (the sequence kinds and the compare mode are not compared).
  void UpdateDirty();

  // --- Target popup ----------------------------------------------------------------
  bool TargetPopupOpen = false;
  uint8_t TargetPopupType = 0;  // 1 sequence and emergency targets, 2 heal targets
  TPoint TargetPopupAnchor{0, 0};
  uint8_t TargetPopupSlot = 0;  // 1..3 sequence entry, 4 emergency, 11..13 heal entry

  // --- Controls -------------------------------------------------------------------------
  TFq_FixedButton* FCloseMark = nullptr;
  TFq_FixedButton* FCloseButton = nullptr;
  TFq_FixedButton* FOkButton = nullptr;
  TFq_FixedButton* FCancelButton = nullptr;
  std::array<TFq_FixedButton*, 4> FTabButtons{};         // 1..3
  std::array<TFq_FixedButton*, 7> FChecks{};             // 1..6 (4 hidden)
  std::array<TFq_FixedButton*, 5> FTargetButtons{};      // 1..3 sequence, 4 emergency
  std::array<TFq_FixedButton*, 4> FHealTargetButtons{};  // 1..3
  std::array<TFq_Editor*, 4> FEditors{};                 // 1..3
  TFq_FixedButton* FCompareButton = nullptr;
  std::array<TKz_MethodKey*, kKeys + 1> FKeys{};  // slots 1..9
  std::array<TKz_MethodKey*, 7> FChoiceKeys{};    // 1..3 popup type 1, 4..6 type 2

  void Show() override;
  void Hide() override;
  void Paint() override;

  // A skill dragged onto key Slot (tabs 1 and 2 only); an inventory item.
  void DropSkill(uint8_t Slot, int32_t SkillId);
  void DropItem(uint8_t Slot, int32_t ItemId);
  void TabClick(uint8_t Tab);
  void CheckClick(uint8_t N);
  void TargetButtonClick(uint8_t N);
  void HealTargetButtonClick(uint8_t N);
  void TargetChoiceClick(uint8_t Choice);
  void CompareModeClick();
  // A double click on a key: Basic Attack, then Wait, Run away, and round.
  void QuickChoice(uint8_t Slot);
  // A right click on a key.
  void ClearSlot(uint8_t Slot);

  // --- Steps --------------------------------------------------------------------------
  // Kind 1 item, 2 skill; false (with its message) when the slot refuses.
  bool CheckEntry(uint8_t Slot, uint8_t Kind, int32_t Picture, int32_t Id);
  bool ShowSlot(uint8_t Slot, uint8_t Kind, bool Clear, int32_t Picture, int32_t Id);
  void StoreSlot(uint8_t Slot, uint8_t Kind, bool Clear, int32_t Id);
  void ShowTab(uint8_t Tab);
  void SetCompareMode(uint8_t Mode);
  void OpenTargetPopup();
  void CloseTargetPopup();
  // False, closing the popup, when the mouse left it and its button.
  bool CheckTargetPopupHover(TPoint Mouse);
  // The record of the current tab (the player's for tab 3).
  TAutoMethodRecord& TabRecord();

 private:
  bool EditorsDiffer() const;
  void ShowChecks();
  void SetTargetPicture(TFq_FixedButton& Button, int32_t Code);
  int32_t SkillPicture(int32_t SkillId) const;
  uint8_t SkillSide(int32_t SkillId) const;
};

extern TKz_AutoPlayFormPlus* AutoPlayFormPlus;

namespace registration {
class WindowRegistry;
}
void RegisterWindowClasses_autoPlayMethods(registration::WindowRegistry& Factories);
