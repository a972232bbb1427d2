#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/forms/fixed_form.h"
#include "gui/widgets/fixed_button.h"

class TMLight;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// A button of the skill tree start window: the fixed button plus a level
// drawn in digits and its own looping light. While its overlay animation
// runs, the animation's frame is drawn instead of its picture.
class TSkillTreeButton : public TFq_FixedButton {
 public:
  explicit TSkillTreeButton(TFq_GrBasic* Parent = nullptr);
  ~TSkillTreeButton() override;

  uint8_t Level = 0;  // 0 draws no number
  std::unique_ptr<TMLight> Light;

  void Paint() override;
};

// The skill tree the server opens at a skill teacher (23/244): one of four
// pages of the player's element, marking the skills learnable now (an icon
// in its learnable look with an animated frame), learned (the coloured icon
// with its level) and mastered (a light). A click asks for one more grade
// (23/139); the server decides on the prerequisites.
class TSkillTreeForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 557, kHeight = 502;
  static constexpr int32_t kButtons = 50;  // per kind; index 0 is made, never placed

  TSkillTreeForm();
  ~TSkillTreeForm() override;

  uint8_t Page = 1;  // 1..4
  std::array<TSkillTreeButton*, kButtons + 1> Frames{};
  std::array<TSkillTreeButton*, kButtons + 1> Lights{};
  std::array<TSkillTreeButton*, kButtons + 1> Icons{};
  std::array<TSkillTreeButton*, kButtons + 1> LearnIcons{};
  TFq_FixedButton* CloseMark = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* UpButton = nullptr;
  TFq_FixedButton* DownButton = nullptr;
  // The body of 23/139 after the two codes.
  static inline std::string RequestText;

  // 23/244: shown on page 1 with the element's first background.
  void ShowForPlayer();
  void PageUp();
  void PageDown();
  // Tag: the skill-menu entry of the clicked icon.
  void LearnSkill(int32_t Tag);
  void BuildPage();
  void UpdateButtons();
  void Paint() override;

  // The top-left of an entry's cell.
  static int32_t CellLeft(int32_t Column) { return Column * 40 - 4; }
  static int32_t CellTop(int32_t Row) { return Row * 34 + 39; }

 private:
  void SetBackground(bool SecondLook);
};

extern TSkillTreeForm* SkillTreeForm;

// 23/244 to the window; 23/139 from its request text.
void RegisterSkillTreeMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_skillTree(registration::WindowRegistry& Factories);
