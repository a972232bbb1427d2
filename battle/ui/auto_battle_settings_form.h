#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"
#include "player/auto_play_records.h"

class TFq_Editor;
class TFq_FixedButton;
class TKz_MethodKey;

// The auto-battle settings: per role (the player, then each partner in list
// order) the option switches, two default skills, a sequence of three skills
// with their targets, three healing methods with HP and SP limits, the stand
// mode and the target mode. The controls edit working records; OK copies
// them into the player's applied records, which the battle reads. Shown only
// together with the automatic-play window.
class TAutoSlgPlayForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 263;
  static constexpr int32_t kHeight = 502;
  static constexpr uint8_t kSlots = 10;  // partner slots 1..10
  static constexpr uint16_t kBasicAttack = 10001;
  static constexpr uint16_t kWait = 60021;
  static constexpr uint16_t kRunAway = 60041;

  TAutoSlgPlayForm();
  ~TAutoSlgPlayForm() override;

  // Index 0 the player, 1..10 the partner slots.
  std::array<TAutoBattleRecord, 11> Working{};
  uint8_t CurrentRole = 0;  // 0 the player, n the partner at list position n
  uint32_t CachedPlayerId = 0;
  bool Dirty = false;
  bool TargetPopupOpen = false;
  uint8_t TargetPopupEntry = 0;  // 1..3
  int32_t TargetPopupLeft = 0;   // the entry's target button, window-relative
  int32_t TargetPopupTop = 0;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* PrevRoleButton = nullptr;
  TFq_FixedButton* NextRoleButton = nullptr;
  std::array<TFq_FixedButton*, 7> OptionMarks{};
  std::array<TKz_MethodKey*, 2> DefaultKeys{};
  std::array<TKz_MethodKey*, 3> SequenceKeys{};
  std::array<TKz_MethodKey*, 3> HealKeys{};
  std::array<TFq_FixedButton*, 3> TargetButtons{};
  std::array<TFq_FixedButton*, 3> TargetChoices{};
  TFq_FixedButton* TargetModeButton = nullptr;
  TFq_FixedButton* StandModeButton = nullptr;
  std::array<TFq_FixedButton*, 3> HealRolePictures{};
  std::array<TFq_FixedButton*, 3> ComparePictures{};
  std::array<TFq_Editor*, 3> ThresholdEditors{};

  // Picture indexes looked up once at creation.
  int32_t PicCheck = -1, PicUnCheck = -1, PicBasicAttack = -1, PicWait = -1, PicRunAway = -1;
  int32_t PicStandNormal = -1, PicStandOrigin = -1, PicIconTo = -1;
  std::array<int32_t, 3> PicRole{-1, -1, -1};
  std::array<int32_t, 3> PicTargetMode{-1, -1, -1};  // modes 1..3

  void Show() override;
  void Paint() override;

  void LoadPictures();
  // The state of a new world entry: player page, no edits, reset records.
  void ResetSettings();
  // Working records := applied records; the page stays.
  void ReloadFromPlayer();
  void RefreshControls();
  // OK: the applied records take the working ones, the window hides.
  void Apply();
  void CancelEdits();
  // A partner left: its records go, applied and working.
  void ForgetPartner(int32_t PartnerId);
  void UpdateDirty();

  // Drops onto the method keys (entry counts from 1).
  void DropSkillGroup1(uint8_t Entry, uint16_t SkillId);
  void DropSkillGroup2(uint8_t Entry, uint16_t SkillId);
  void DropSkillGroup3(uint8_t Entry, uint16_t SkillId);
  void DropItemGroup3(uint8_t Entry, uint16_t ItemId);
  void RefuseItemDrop(uint8_t Entry, uint16_t ItemId);
  // A skill dropped on a key of this window, routed by the key's group.
  void DropSkillOnKey(const TKz_MethodKey& Key, uint16_t SkillId);
  // An item dropped on a key: group 3 takes it, the others refuse it.
  void DropItemOnKey(const TKz_MethodKey& Key, uint16_t ItemId);
  // Right click on a filled key.
  void ClearSlot(uint8_t Group, uint8_t Entry);
  // Double click: Basic Attack, Wait, Run away in turn.
  void QuickChoice(uint8_t Group, uint8_t Entry);

  void TargetButtonClick(uint8_t Entry);
  void OpenTargetPopup();
  void CloseTargetPopup();
  // Screen coordinates of the mouse.
  void CheckTargetPopupHover(int32_t X, int32_t Y);
  void TargetChoiceClick(uint8_t Code);

  void OptionClick(uint8_t N);
  void StandModeClick();
  void TargetModeClick();
  // Tag 1 the previous role, 2 the next.
  void RoleArrowClick(int32_t Tag);

  // The working record of a list position; all zero where no partner is.
  TAutoBattleRecord GetRoleRecord(uint8_t Position) const;
  // The hint of a slot's item (kind 1) or skill (kind 2); false for nothing.
  static bool SlotHintText(uint8_t Kind, int32_t Id, std::string& Text);

 private:
  // The current role's working record; nullptr at a position without a
  // partner, where edits change nothing.
  TAutoBattleRecord* CurrentRecord();
  bool CanUseSkillForRole(uint16_t SkillId);
  bool CheckEntry(uint8_t Group, uint8_t Entry, uint8_t Kind, int32_t Picture, int32_t Id);
  bool ShowSlot(uint8_t Group, uint8_t Entry, uint8_t Kind, bool Clear, int32_t Picture,
                int32_t Id);
  void StoreEntry(uint8_t Group, uint8_t Entry, uint8_t Kind, bool Clear, int32_t Id);
  void DropSkill(uint8_t Group, uint8_t Entry, uint16_t SkillId);
  TKz_MethodKey* KeyOf(uint8_t Group, uint8_t Entry);
  void PlaceHealKey(uint8_t Entry, bool Item);
  void SetRolePicture(TFq_FixedButton& Button, uint8_t Code);
  void SetTargetModePicture(uint8_t Mode);
  void SetStandModePicture(uint8_t Mode);
  void SetMark(uint8_t N, bool On);
  std::string RoleName() const;
};

extern TAutoSlgPlayForm* AutoBattleSettingsForm;

// The picture of a skill in a method key: the three quick choices have
// their own, any other skill its "icon_sk" picture (-1 when missing).
int32_t AutoBattleSkillPicture(uint16_t SkillId, bool Special);

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration
void RegisterWindowClasses_autoBattleSettings(registration::WindowRegistry& Factories);
// The window reset of every world entry starts the settings afresh.
void RegisterAutoBattleSettingsReset(registration::StepRegistry& WindowReset);
