#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"
#include "platform/rect.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TGy_ImgListItem;
class TGy_MiniPetInfo;

namespace registration {
class WindowRegistry;
}  // namespace registration

namespace pet_gift {

inline constexpr uint8_t kGiftBusy = 20;  // the bag icon's mark of the item being given
inline constexpr const char* kNotHere = "Can't use here";
inline constexpr const char* kRefused = "I dont dislike you";
// Big5 "give to" and the question mark word.
inline constexpr const char* kGiveTo = "\xB5\xB9";
inline constexpr const char* kQuestion = "\xB6\xDC";

// "Send " and the item's name (18 bytes at most), "give to", the partner's
// name and the question word, each step cut as the question box's short
// string holds it.
std::string GiftQuestion(const std::string& ItemName, const std::string& PartnerName);

}  // namespace pet_gift

// A gift item given to one of the player's companions: the window lists the
// companions with their small panels, asks, and uses the item on the one
// chosen.
class TPetGiftForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kPanels = 11;
  static constexpr int32_t kRows = 6;
  static constexpr int32_t kListX = 21;
  static constexpr int32_t kListY = 53;
  static constexpr int32_t kRowStep = 34;  // 31-pixel lines, 3 between
  // The level and the bars stand right of the companion's name, not over it.
  static constexpr int32_t kBarsX = 112;

  TPetGiftForm();
  ~TPetGiftForm() override;

  int32_t MarkedSlot = 0;  // bag slot 1..50 of the gift item, 0 none
  int32_t GiftPartnerSlot = 0;
  bool Raised = false;
  std::array<uint32_t, kPanels> CompanionIds{};
  std::array<TGy_MiniPetInfo*, kPanels> PetPanels{};
  TGy_ImgListItem* CompanionList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* UpButton = nullptr;
  TFq_FixedButton* DownButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  static constexpr TPoint NameOffset{38, 10};

  // The bag's use of the gift item in Slot.
  void OpenForItem(uint8_t Slot);
  void MarkItem(int32_t Index);
  void Show() override;
  void Hide() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Refresh();
  void LineClick(int32_t Index);
  void GiveConfirmed();
  void GiveDeclined() {}
};

extern TPetGiftForm* PetGiftForm;

void RegisterWindowClasses_petGift(registration::WindowRegistry& Factories);
