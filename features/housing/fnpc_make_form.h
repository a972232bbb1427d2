#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TGy_ImgListItem;
class TGy_MiniPetInfo;

namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// Who crafts a recipe that needs a crafter: the player (line 0) or one of
// his partners (lines 1..). The choice starts the job: through the crafting
// computer, by resuming a waiting job of the house (64/2) or as a new job
// (64/1).
class TFNPC_MakeForm : public TFq_FixedForm {
 public:
  TFNPC_MakeForm();
  ~TFNPC_MakeForm() override;

  static constexpr int32_t kBadges = 11;
  static constexpr int32_t kRows = 6;
  static constexpr int32_t kListX = 21;
  static constexpr int32_t kListY = 53;
  static constexpr int32_t kRowStep = 34;  // 31-pixel lines, 3 between
  // Where a row's badge draws its level and bars, from the row's left.
  static constexpr int32_t kBadgeBarsX = 112;

  uint8_t ComputerMode = 0;   // set by the crafting computer before it shows the window
  uint16_t RecipeNumber = 0;  // the crafting tree's last chosen recipe
  int32_t RememberedLine = 0;
  std::array<uint32_t, kBadges> PartnerIds{};      // line 0 the player (0)
  std::array<TGy_MiniPetInfo*, kBadges> Badges{};  // row widgets
  TGy_ImgListItem* List = nullptr;
  TFq_FixedButton* UpButton = nullptr;
  TFq_FixedButton* DownButton = nullptr;

  void Show() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  // Rebuilds the list: the player, then the partners that may craft. With
  // none the window closes and the player crafts at once.
  void Refill();
  void PaintRows();
  void ChooseCrafter(int32_t Line);
  void ConfirmCrafter();
  void StartCrafting(int32_t Line);

  // The furniture and job fields of the 64/1 and 64/2 bodies.
  uint16_t RequestFurniture = 0;
  uint8_t RequestJob = 0;
  std::string RequestBody;  // the recipe window's body after the recipe number
};

extern TFNPC_MakeForm* FNPC_MakeForm;

// Pet slots 1..10 of the partners that may be listed, in list order.
std::array<uint8_t, 11> CrafterSlots(int32_t& Count);

void RegisterCraftChoiceRequests(net::Composer& builders);
void RegisterWindowClasses_craftChoice(registration::WindowRegistry& Factories);
