#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFollowNpc;
class TFq_FixedButton;
class TFq_ScrollButton;
class TGy_ImgListItem;
class TGy_MiniPetInfo;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

constexpr uint16_t kPartnerSummonItem = 34'301;
constexpr uint16_t kPartnerCageItem = 34'413;

// The partner list an item works on: the summon item calls the chosen
// partner into the battle (86/16), the pet cage puts it into the cage
// (19/7). Both instances list the same partners; the instance decides the
// checks, the request and the cage icon.
class THv_SummonFNpcForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kPanels = 11;
  static constexpr int32_t kRows = 6;
  static constexpr int32_t kListX = 21;
  static constexpr int32_t kListY = 53;
  static constexpr int32_t kRowStep = 34;  // 31-pixel lines, 3 between
  static constexpr TPoint NameOffset{38, 10};
  // Where a row's panel draws its level and bars, from the row's left.
  static constexpr int32_t kBarsX = 112;

  explicit THv_SummonFNpcForm(bool Cage = false);
  ~THv_SummonFNpcForm() override;

  const bool IsCage;
  uint8_t ItemSlot = 0;  // the bag slot of the item; 0: a click does nothing
  std::array<uint32_t, kPanels> LineIds{};
  std::string RequestText;  // partner slot, item slot
  TGy_ImgListItem* PartnerList = nullptr;
  std::array<TGy_MiniPetInfo*, kPanels> PartnerPanels{};
  TFq_ScrollButton* ScrollBar = nullptr;

  void Show() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  // Rebuilds the lines from the player's partners.
  void FillList();
  void PartnerClick(int32_t Line);
  // 86/20: [code]; code 1 is the server's refusal.
  static void RevSummonResult(std::string_view Payload);

 protected:
  // The pet slot 1..10 of the line's partner (the last with its id), 0 none.
  uint8_t SlotOfLine(int32_t Line) const;
  void DrawCageIcon();
};

class THv_NPCCageForm : public THv_SummonFNpcForm {
 public:
  THv_NPCCageForm();
  ~THv_NPCCageForm() override;

  void CagePartner(int32_t Line);
  // 19/12: [action][pet slot]; 1 caged (the window closes), 2 released.
  static void RevCage(std::string_view Payload);
};

extern THv_SummonFNpcForm* HvSummonFNpcForm;
extern THv_NPCCageForm* HvNPCCageForm;

// The bag's item uses: the summon window opens armed with the item's slot;
// the cage window is armed first and shown when the player agrees.
void OpenPartnerSummon(uint8_t Slot);
void ArmPartnerCage(uint8_t Slot);
void ShowPartnerCage();
// The cage window's two bytes of 19/7; empty while it has none.
std::string CageRequestText();

void RegisterPartnerCageWindows(registration::WindowRegistry& Factories);
// 86/16 out, 86/20 in (19/7 and 19/12 belong to the partner line-up).
void RegisterPartnerSummonMessages(net::Dispatcher& Handlers, net::Composer& Builders);
