#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_DragItem;
class TFq_FixedButton;
class TGy_ImgListItem;
class TFq_SelectText;
namespace net {
class Composer;
}
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// What the skill window reaches above its floor; an unset slot answers
// neutrally.
struct TSkillFormLinks {
  // The main window's pointer mode (15 a skill waits for its target, 0
  // normal); neutral: nothing.
  std::function<void(uint8_t Mode)> SetupMouse;
};
TSkillFormLinks& SkillFormLinks();

// The skill window: the skills of the player or of one partner on four
// pages by target kind, the details of the hovered skill, and the place a
// skill is picked for use. Outside a battle a line of a skill used on a
// person arms it, and the next click on a player or pet sends 51/1; in a
// battle a line becomes the commanded fighter's chosen skill. Lines drag
// onto hot-key slots and method keys.
class TGy_SkillForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 287;
  static constexpr int32_t kHeight = 483;
  static constexpr int32_t kListX = 25;
  static constexpr int32_t kListY = 100;
  static constexpr int32_t kLineStep = 31;  // 28 high, 3 apart
  static constexpr int32_t kVisibleLines = 7;
  static constexpr int32_t kMaxLines = 255;
  static constexpr uint16_t kBasicAttack = 10001;
  static constexpr uint16_t kCatch = 10008;
  static constexpr uint16_t kItemUse = 60021;
  static constexpr uint16_t kCommandSkill = 65535;
  static constexpr uint16_t kOwnerSkill = 21087;
  static constexpr uint16_t kBattleOnlySkill = 17011;

  struct TLine {
    uint16_t SkillId = 0;
    uint8_t Level = 0;
  };

  TGy_SkillForm();
  ~TGy_SkillForm() override;

  uint8_t ShownRow = 0;  // 0 the player, n the partner at place n of the pet list
  int32_t Page = 1;
  uint16_t SavedTop = 0;
  std::array<TLine, 501> Lines{};  // entry i describes list line i - 1
  uint8_t LineCount = 0;
  // The armed skill outside a battle, whose it is (0 the player, else the
  // pet slot) and the target last clicked (2 a player, 4 a pet).
  uint32_t PendingSkill = 0;
  uint8_t PendingSlot = 0;
  uint8_t TargetKind = 0;
  uint32_t TargetId = 0;
  uint32_t TargetOwner = 0;
  std::array<int32_t, 6> WeaponIcons{-1, -1, -1, -1, -1, -1};  // 1..5
  int32_t PageBackground = -1;

  TFq_FixedButton* FCloseSmall = nullptr;
  TFq_FixedButton* FClose = nullptr;
  TFq_FixedButton* FPrev = nullptr;
  TFq_FixedButton* FNext = nullptr;
  TFq_FixedButton* FTree = nullptr;
  std::array<TFq_FixedButton*, 5> FTabs{};  // 1..4
  TFq_FixedButton* FPartnerTab = nullptr;
  TGy_ImgListItem* FList = nullptr;
  TFq_FixedButton* FPageUp = nullptr;
  TFq_FixedButton* FPageDown = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void RebuildPage(int32_t P);
  void AddSkillLine(uint16_t SkillId, uint8_t Level);
  void AddEquipmentSkills(uint8_t Slot);
  void AddItemSkill(uint8_t Slot, int32_t ItemId);
  void LineClick(int32_t Index);
  void UseSkillOnTarget(uint8_t Kind, uint32_t Id, uint32_t Owner);
  void CancelSkillTarget();
  // Forgets the armed skill without touching the pointer (a right release).
  void ClearSkillTarget();
  bool SkillPending() const { return PendingSkill != 0; }
  void ResetView();
  void SelectPage(int32_t N);
  void PressTab(int32_t N);
  void PrevNextClick(int32_t Tag);
  void OpenPartnerSkills();
  void TreeClick();
  void UpdatePageCounter();
  void ListLeftDown();
  // A skill line dropped on a hot-key slot or a method key; the battle
  // skill picker's lines drop through it too.
  static void DropSkill(TFq_DragItem& Drag, TFq_GrBasic* Target);

  // The caption of a line: name and cost text.
  std::string Caption(uint16_t SkillId) const;
  // "Maxed", or the progress per cent right-aligned in seven characters.
  static std::string ProgressText(bool Maxed, double Percent);
  // The progress per cent between the grade's EXP bounds; 0 when the
  // bounds do not rise.
  static double ProgressPercent(int64_t Exp, int64_t Low, int64_t High);
  // The skill id of list line Index; 0 for none.
  uint16_t LineSkill(int32_t Index) const;

 private:
  void ClearArmed();
  void LineClickOutside(uint16_t S);
  void LineClickInBattle(uint16_t S);
  void PaintDetails();
  void DrawSkillDetails(uint16_t S, int32_t X0, int32_t Y0);
};

extern TGy_SkillForm* SkillForm;

// "無法對自己使用": the refusal of a skill used on its own user, in Big5.
extern const char kSelfTargetText[];

// 51/1: [51][1][pending slot][target kind][target id: 4][owner id: 4][skill: 2].
void RegisterSkillFormRequests(net::Composer& Builders);
void RegisterWindowClasses_skillForm(registration::WindowRegistry& Factories);
// The world entry's "SkillSelection" row: the window shows the player again.
void RegisterSkillFormEntry(registration::StepRegistry& Entry);
// The battle skill picker's lines drop through the skill window's drop.
void WireBattlePickerSkillDrops();
