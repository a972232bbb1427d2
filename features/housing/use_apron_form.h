#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TWk_EquipImage;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The display case: the house owner puts one of the vehicles kept in the
// house's vehicle case on show. Its four places mirror the case's; a left
// press on a filled place exhibits that vehicle, a right press on the one
// chosen here takes it back (both 62/49). The server confirms the exhibit.
class TUseApronForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kPlaces = 4;
  static constexpr uint16_t kDisplayItem = 39001;
  static constexpr uint8_t kSlotKind = 16;

  TUseApronForm();
  ~TUseApronForm() override;

  uint16_t FurnitureNo = 0;                           // the display piece clicked
  int32_t SelectedSlot = 0;                           // the place last put on show from here
  uint8_t RestrictFlag = 0;                           // 1 draws the restriction panel
  uint8_t GarageFlag = 0;                             // 1 once the house showed a vehicle case
  std::string RequestText;                            // the body of the next 62/49
  std::array<TWk_EquipImage*, kPlaces + 1> Places{};  // 1..4
  int32_t TitlePicture = -1;
  int32_t RestrainPicture = -1;

  // Shows only for a placed display piece.
  void Show() override;
  void Hide() override;
  void Paint() override;

  // Place p 1..4 takes the vehicle of a 50-byte goods record (62/47).
  void SetSlotItem(int32_t Place, std::string_view Record);
  void ChoosePlace(int32_t Place);
  void ReleasePlace(int32_t Place);
  // The stand's own take-down: the exhibit of furniture number Number goes
  // back.
  void TakeDown(uint16_t Number);

 private:
  bool ShowsPiece() const;
  void Send(uint16_t First, uint32_t Second, uint32_t Third);
};

extern TUseApronForm* DisplayCaseWindow;

// Request 62/49: the window's request text.
void RegisterDisplayCaseRequests(net::Composer& Builders);
void RegisterWindowClasses_useApron(registration::WindowRegistry& Factories);
