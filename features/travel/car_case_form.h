#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TWk_EquipImage;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// What the vehicle case asks of the house's furniture, which lies above it;
// an empty slot gives the neutral answer beside it.
struct TCarCaseLinks {
  // The item of the placed furniture object with this number; 0 when there
  // is none (neutral: 0, so the case never opens).
  std::function<uint16_t(uint16_t number)> ObjectItem;
  // The display-case window lets go of case slot 1..4 when it shows it: its
  // shown slot becomes 0 and its 62/49 goes out; neutral: nothing.
  std::function<void(uint8_t slot)> ReleaseDisplaySlot;
};
TCarCaseLinks& CarCaseLinks();

// The vehicle case: a piece of house furniture that keeps up to four
// vehicles. Vehicles go in by a drop from the bag and come out by the right
// button; the server's replies fill and empty the slots.
class TUseCarCaseForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kSlots = 4;
  static constexpr uint16_t kCaseItem = 39069;
  static constexpr uint8_t kSlotKind = 16;  // the bag drop's target kind
  static constexpr int32_t kRecordSize = 50;

  TUseCarCaseForm();
  ~TUseCarCaseForm() override;

  uint16_t ObjectId = 0;  // furniture number of the case opened
  // 0 normal; 1 slots 3 and 4 only give vehicles back; 2 as 0.
  uint8_t Mode = 0;
  std::array<TWk_EquipImage*, kSlots + 1> Slots{};  // 1..4
  std::string RequestBody;                          // of the last 62/47 or 62/48
  int32_t RestrainPicture = -1;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  // Shows only for a placed vehicle case.
  void Show() override;
  void Hide() override;
  void Paint() override;

  // A click on the placed case: the window keeps its number and asks the
  // server to open it (62/51).
  void Open(uint16_t Number);
  // The first empty slot 1..4; 0 when all four hold a vehicle.
  uint8_t FreeSlot() const;
  // The vehicle of bag slot BagSlot dropped on case slot CaseSlot.
  void DropItem(uint8_t BagSlot, int32_t CaseSlot);
  // The vehicle of case slot CaseSlot goes back to the bag.
  void TakeOut(int32_t CaseSlot);
  // Slot 1..4 shows the item of a 50-byte goods record; the whole record is
  // needed.
  void FillSlot(int32_t Slot, std::string_view Record);
  void ClearSlot(int32_t Slot);

 private:
  bool ShowsCase() const;
  void Send(uint8_t Minor, std::string Body);
};

extern TUseCarCaseForm* UseCarCaseForm;

// Requests 62/47, 62/48 and 62/51; replies 62/47, 62/48, 62/51 (the case's
// contents and its opening) and 23/136 sub-codes 8 and 9 (its mode).
void RegisterVehicleMessages(net::Dispatcher& Handlers, net::Composer& Builders);
// The vehicle case's replies 62/47, 62/48 and 62/51, reached through the
// furniture manager's RecvHome; other minors: nothing.
void RecvVehicleCaseReply(uint8_t minor, std::string_view payload);
