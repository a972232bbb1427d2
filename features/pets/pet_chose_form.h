#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TFollowNpc;
class TGy_ImgListItem;
class TGy_MiniPetInfo;

// The list both training choice windows share: the player's pets that
// qualify for the service, in the order of his pet list, six rows at a
// time; a chosen line opens the service for the pet of that line.
class TPetChoiceWindow : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 240;
  static constexpr int32_t kHeight = 292;
  static constexpr int32_t kPanels = 11;
  static constexpr int32_t kRows = 6;

  TPetChoiceWindow(const char* Class, const char* Picture, int32_t ExitX, const char* ExitPicture,
                   int32_t HelpX);

  TGy_ImgListItem* List = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* ExitButton = nullptr;
  TFq_FixedButton* HelpButton = nullptr;
  std::array<TGy_MiniPetInfo*, kPanels> Panels{};
  // The ids of the qualifying pets in list order, as last drawn.
  std::array<uint32_t, kPanels> Ids{};

  virtual bool Qualifies(const TFollowNpc& Pet) const = 0;
  // The qualifying pets in list order; false when a pet's NPC record is
  // missing (the pets before it are in Slots).
  bool QualifyingSlots(std::array<uint8_t, 10>& Slots, int32_t& Count) const;
  void FillList();
  void PaintTree(TFq_HInputDevice& Device) override;
  // The pet of the list line chosen: the highest slot with its id.
  uint8_t SlotOfLine(int32_t Line) const;
  virtual void PickPet(int32_t Line) = 0;

 protected:
  virtual void BeforeFill() {}
  // Called at the end of a frame with the pets drawn.
  virtual void AfterPaint(int32_t) {}
};

// The training class's choice, which the server opens (23/248): a pet
// chosen opens the class room; closing it ends the NPC's event step.
class TOq_PetChoseForm : public TPetChoiceWindow {
 public:
  TOq_PetChoseForm();
  ~TOq_PetChoseForm() override;

  bool HelpShown = false;
  TFq_FixedButton* HelpCloseSmall = nullptr;
  TFq_FixedButton* HelpClose = nullptr;

  bool Qualifies(const TFollowNpc& Pet) const override;
  void Show() override;
  void Hide() override;
  void Paint() override;
  void PickPet(int32_t Line) override;
  void ToggleHelp();

 protected:
  void BeforeFill() override;
};

// The extra training's choice, opened by an extra training item.
class TOq_PetChoseForm2 : public TPetChoiceWindow {
 public:
  TOq_PetChoseForm2();
  ~TOq_PetChoseForm2() override;

  bool Qualifies(const TFollowNpc& Pet) const override;
  void Show() override;
  void Hide() override;
  void PickPet(int32_t Line) override;
  void ShowHelp();

 protected:
  void AfterPaint(int32_t Count) override;
};

extern TOq_PetChoseForm* PetChoseForm;
extern TOq_PetChoseForm2* PetChoseForm2;
