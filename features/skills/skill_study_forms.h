#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/widgets/fixed_button.h"

class TFollowNpc;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// The skill teacher's windows: up to five offered skills as icons, for the
// player (23/251) or for a partner (23/252). Every frame each slot walks
// down the chain of unfinished first prerequisites and stands for the first
// grade still to be learned; a click asks the server for one more grade
// (23/146, 23/149). Nothing of the skill state is copied: a later update of
// the skill tables shows on the next frame.

// The levels drawn on the icons: digits at (17, 15) for one digit, (12, 15)
// for more, from the icon's top-left.
void DrawStudyLevel(int32_t X, int32_t Y, uint8_t Level, uint32_t Colour);

// A player icon: the coloured one (with the hover look) or the grey one.
// Its Tag is the skill-menu entry of the slot's skill; it draws its level
// and the skill name under it.
class TSkillStudy : public TFq_panel {
 public:
  explicit TSkillStudy(TFq_GrBasic* Parent = nullptr);
  uint8_t Level = 0;  // 0 draws no number
  void Paint() override;
};

// The partner window's coloured icon; its Tag is the slot number 1..5.
class TSkillNpcStudy : public TFq_FixedButton {
 public:
  explicit TSkillNpcStudy(TFq_GrBasic* Parent = nullptr);
  uint8_t Level = 0;
  void Paint() override;
};

// The partner window's grey icon; its Tag is the slot number 1..5.
class TSkillNpcStudyg : public TFq_panel {
 public:
  explicit TSkillNpcStudyg(TFq_GrBasic* Parent = nullptr);
  uint8_t Level = 0;
  void Paint() override;
};

class TSkillStudyForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kSlots = 5;
  static constexpr int32_t kWidth = 256, kHeight = 179;
  static constexpr int32_t kIconTop = 87;

  TSkillStudyForm();
  ~TSkillStudyForm() override;

  // Slots 1..5 (index 0 unused).
  std::array<TSkillStudy*, kSlots + 1> Icons{};
  std::array<TSkillStudy*, kSlots + 1> GreyIcons{};
  std::array<uint16_t, kSlots + 1> OfferedIds{};
  std::array<uint16_t, kSlots + 1> ShownIds{};
  TFq_FixedButton* CloseMark = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  // The body of 23/146 after the two codes.
  static inline std::string RequestText;

  // 23/251: [n][n skill ids]; only the first five are kept.
  void RevStudyList(std::string_view Payload);
  // Tag: the skill-menu entry of the clicked icon.
  void LearnSkill(int32_t Tag);
  void Close();
  void RefreshSlots();
  void Paint() override;

  // The first skill-menu entry of the skill; 0 when none.
  static uint16_t MenuEntryOfSkill(uint16_t SkillId);
  // For 14010, 14012, 14013, 14025 and 14028: the first entry of the skill
  // with no first or second prerequisite; 0 for every other skill.
  static uint16_t SpecialMenuEntry(uint16_t SkillId);
  // The left edge of slot Index (1-based) of a list of Count icons.
  static int32_t SlotLeft(int32_t Width, int32_t Count, int32_t Index);

 private:
  void ClearSlots();
  void StandFor(int32_t Slot, uint16_t SkillId);
};

class TSkillNpcStudyForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kSlots = 5;

  TSkillNpcStudyForm();
  ~TSkillNpcStudyForm() override;

  std::array<TSkillNpcStudy*, kSlots + 1> Icons{};
  std::array<TSkillNpcStudyg*, kSlots + 1> GreyIcons{};
  std::array<uint16_t, kSlots + 1> OfferedIds{};
  std::array<uint16_t, kSlots + 1> ShownIds{};
  TFq_FixedButton* CloseMark = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  static inline std::string RequestText;

  // 23/252: as 23/251; the window opens even for an empty list.
  void RevStudyList(std::string_view Payload);
  // Tag: the slot number 1..5.
  void LearnSkill(int32_t Tag);
  void Close();
  void RefreshSlots();
  void Paint() override;
  // The skill a slot (1..5) currently stands for; 0 outside the slots.
  uint16_t ShownIdOfSlot(int32_t Slot) const;

 private:
  void ClearSlots();
  void StandFor(int32_t Slot, uint16_t SkillId, uint8_t Level);
};

extern TSkillStudyForm* SkillStudyForm;
extern TSkillNpcStudyForm* SkillNpcStudyForm;

// The first pet (slots 1..10) whose NPC has the skill among its six innate
// skills, with that skill's entry 1..6; null when none.
TFollowNpc* PetWithInnateSkill(uint16_t SkillId, uint8_t& Entry);

// 23/251 and 23/252 to the windows; 23/146 and 23/149 from their request
// texts.
void RegisterSkillStudyMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_skillStudy(registration::WindowRegistry& Factories);
