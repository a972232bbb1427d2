#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class THuman;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The colour-change window: a dye item recolours one part (hair, skin or
// eyes) of the own character or of a companion pet. The arrows set the
// part's red, green and blue levels (0..9) over a portrait and a full
// figure; OK sends the dye request (23/38, or 23/150 for a pet).
class TZi_ChangeColorForm : public TFq_FixedForm {
 public:
  TZi_ChangeColorForm();
  ~TZi_ChangeColorForm() override;

  // Set by the item check before the window opens.
  uint8_t PetMode = 0;     // 0 own character, 1 a companion pet
  int32_t ColourPart = 1;  // 1 hair, 2 skin, 3 eyes
  // Set by the item use before it toggles the window.
  int32_t ItemSlot = 0;
  int32_t PetSlot = 0;                     // 1..10 in pet mode, 0 none
  std::array<int32_t, 4> OpeningLevels{};  // 1..3: red, green, blue
  std::array<int32_t, 4> Current{};
  std::string PartIcon;
  std::unique_ptr<THuman> Portrait;
  std::unique_ptr<THuman> Figure;
  TFq_FixedButton* PrevPetButton = nullptr;
  TFq_FixedButton* NextPetButton = nullptr;

  // Pet mode without a companion pet refuses and stays hidden.
  void Show() override;
  void Paint() override;
  void LevelDown(int32_t Row);
  void LevelUp(int32_t Row);
  void RestoreLevels();
  void Confirm();
  void LoadLevels();
  void PrevPet();
  void NextPet();
  // The level index of row 1..3 of the current part.
  int32_t LevelIndex(int32_t Row) const;

 private:
  void TakePet(int32_t Slot);
  void SetLevel(int32_t Row, int32_t Value);
};

extern TZi_ChangeColorForm* ChangeColorForm;

// The dye an item chose (part 1..3; flag 1 a pet dye), kept by the window
// for when it opens; nothing while there is no window.
void SetChangeColorMode(int32_t Mode, uint8_t ItemFlag);

// The dye requests the window confirms: 23/38 (own character) and 23/150
// (a pet), rows of the item service family registered here for it.
void RegisterChangeColorMessages(net::Dispatcher& handlers, net::Composer& builders);
