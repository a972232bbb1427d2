#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TGy_ImgListItem;
class TGy_MiniPetInfo;
struct TMiniPetValues;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The bed: the own partners (right) and the partners kept in this bed
// (left) in two check lists. The left arrow stores the checked own partners
// (62/43 each), the right arrow takes the checked stored ones out (62/44
// each); every check is validated at once.
class TZi_UseBedForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 472;
  static constexpr int32_t kHeight = 254;
  static constexpr int32_t kPartners = 10;

  TZi_UseBedForm();
  ~TZi_UseBedForm() override;

  static constexpr int32_t kPanels = 14;

  // 2 draws the "Pan_addBed_1" panel; the bed's click sets 0, nothing sets 2.
  uint8_t BedMode = 0;
  uint16_t FurnitureNo = 0;
  // 1..10 the own partners' rows, 12..13 the stored partners'; 0 and 11
  // are made but never placed.
  std::array<TGy_MiniPetInfo*, kPanels> PetPanels{};
  TGy_ImgListItem* PartnerList = nullptr;
  TGy_ImgListItem* BedList = nullptr;
  // Bytes 4..13 the partner slots chosen for storing; bytes 1.. the bed
  // places chosen for taking out.
  std::array<uint8_t, 14> Selection{};
  TFq_FixedButton* SmallClose = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* LeftArrow = nullptr;
  TFq_FixedButton* RightArrow = nullptr;
  std::string RequestText;
  int32_t AddBedPicture = -1;
  std::array<int32_t, 9> ElementPictures{-1, -1, -1, -1, -1, -1, -1, -1, -1};

  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void ClearSelection() { Selection.fill(0); }
  // Rebuilds both lists from the partners and the bed's places.
  void Refresh();
  // The stored record of list row k (from 1); 0 when none.
  uint8_t StoredIndexOfRow(int32_t Row) const;
  void TogglePartnerRow(int32_t Row);
  void ToggleBedRow(int32_t Row);
  void Store();
  void TakeOut();
  // The values of the partner stored at place 1..2 of the bed shown, for
  // its panel; false when the place holds none.
  bool StoredValues(uint8_t Place, TMiniPetValues& Out) const;

 private:
  uint8_t Capacity() const;
  uint8_t PlaceValue(int32_t Place) const;
  void Send(uint8_t Minor, uint8_t Byte);
  // The record index kept at a place, 0 for an empty place or one outside
  // the six records.
  uint8_t StoredAt(int32_t Place) const;
  void DrawElement(uint8_t Element, int32_t X, int32_t Y);
};

extern TZi_UseBedForm* UseBedForm;

// 62/43 and 62/44: the window's RequestText.
void RegisterBedRequests(net::Composer& Builders);
// After every partner message (major 15) the bed window, while shown, is
// built again.
void RegisterBedRefresh(net::Dispatcher& Handlers);
void RegisterWindowClasses_bed(registration::WindowRegistry& Factories);
