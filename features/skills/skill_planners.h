#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/forms/fixed_form.h"
#include "gui/widgets/fixed_button.h"

class THuman;
namespace registration {
class WindowRegistry;
}

// The placeholder of the skill trees: a skill hidden or not yet opened.
inline constexpr uint16_t kPlaceholderSkill = 14026;

// One node of a skill-point planner. Its tag is page × 100 + node.
class TFq_TreeNodeBtn : public TFq_FixedButton {
 public:
  explicit TFq_TreeNodeBtn(TFq_GrBasic* Parent = nullptr);

  uint32_t SkillId = 0;  // 0: an empty node
  uint8_t Level = 0;     // held when the window was filled
  uint8_t Pending = 0;   // added since
  uint8_t Spent = 0;     // points spent since, given back by Cancel
  TFq_TreeNodeBtn* Prerequisite1 = nullptr;
  TFq_TreeNodeBtn* Prerequisite2 = nullptr;
  std::string Description;
  bool Locked = true;     // not raised since the window was filled
  bool Disabled = false;  // an empty slot
  int32_t IconPicture = -1;
  uint8_t LookRow = 0;  // 0 normal, 1 hovered, 2 locked, 3 disabled

  uint8_t TotalLevel() const { return uint8_t(Level + Pending); }

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

// The word of a skill's target kind (byte 29) and of its target count
// (byte 31); empty outside the tables.
std::string TargetKindWord(uint8_t Kind);
std::string TargetCountWord(uint8_t Count);

// The last skills of the four element lines.
bool IsElementFinalSkill(uint32_t SkillId);
// The items that open a partner's final skill when worn in slot 6.
bool IsFinalSkillItem(uint16_t ItemId);
// A partner's innate skill n (1..3) from its NPC record; 0 without one.
uint16_t InnateSkillOf(const THuman& Partner, uint8_t N);
// A partner's innate skill n (1..3) as the planners and the battle list show
// it: a final skill stays hidden behind the placeholder unless the partner
// wears an opening item. 0 without a skill or an NPC record.
uint16_t ShownInnateSkill(const THuman& Partner, uint8_t N);

// The player's skill-point planner: five pages, a tree of nodes on each of
// the first four. The plan lives only while the window is open.
class TFq_SkillTreeForm : public TFq_FixedForm {
 public:
  static constexpr int kPages = 5;
  static constexpr std::array<int, kPages> kNodeCounts = {16, 16, 16, 15, 62};

  TFq_SkillTreeForm();

  std::array<std::vector<TFq_TreeNodeBtn*>, kPages> Nodes;
  std::array<TFq_FixedButton*, kPages> PageButtons{};
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* ReadmeButton = nullptr;
  int32_t CurrentPage = 0;
  int32_t Points = 0;
  std::string DescriptionText;
  uint8_t MarkFrame = 0;
  uint32_t MarkStepTime = 0;
  uint8_t TextStyle = 0;

  // The player's type (1..4) and the page it may not open (0-based), -1 for
  // none; another type has page 0 as its own and no refused page.
  static int32_t OwnPage(int32_t Type);
  static int32_t RefusedPage(int32_t Type);

  void Show() override;
  void Prepare();
  void ResetNodes();
  void PrepareNode(int32_t Tag);
  void SelectPage(int32_t Index);
  void NodeClick(int32_t Tag);
  void OkClick();
  void CancelClick();
  void ReadmeClick();
  TFq_TreeNodeBtn* NodeAt(int32_t Page, int32_t Node) const;

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void SetColor(uint32_t Color) override;

 private:
  int32_t PlayerType() const;
  void LinkPages();
};

// The partner's skill-point planner: its three innate skills.
class TFq_NPCSkillTreeForm : public TFq_FixedForm {
 public:
  TFq_NPCSkillTreeForm();

  THuman* Partner = nullptr;
  int32_t Points = 0;
  std::array<TFq_TreeNodeBtn*, 4> Nodes{};  // 1..3
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* ReadmeButton = nullptr;
  std::string DescriptionText;
  uint8_t MarkFrame = 0;
  uint32_t MarkStepTime = 0;
  uint8_t TextStyle = 0;
  // The plan of the last OK: per raised node the skill id (two bytes, low
  // first) and its new level; and the player's pet slot 1..4 of the partner
  // (0 none). Nothing sends it: the server has no request for a plan.
  std::string PlanBody;
  uint8_t PlanPetSlot = 0;

  void Show() override;
  void ClearNodes();
  void ShowPartner(THuman* APartner);
  void Refresh();
  void NodeClick(int32_t Tag);
  void OkClick();
  void CloseClick();
  void ReadmeClick();

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void SetColor(uint32_t Color) override;

 private:
  // The partner while it is still one of the local player's pets; else the
  // window drops it.
  THuman* CarriedPartner();
};

extern TFq_SkillTreeForm* SkillPlannerForm;
extern TFq_NPCSkillTreeForm* NPCSkillTreeForm;

// The openers: Ctrl+K toggles the player's planner; Ctrl+Shift+K the
// partner's for the current pet (nothing without one).
void ToggleSkillTreePlanner();
void TogglePartnerSkillTreePlanner();
// After the equipment replies: the partner planner refills while shown.
void RefreshPartnerSkillTree();

void RegisterWindowClasses_skillPlanners(registration::WindowRegistry& Factories);
