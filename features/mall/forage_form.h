#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "gui/forms/form.h"
#include "items/item_icon.h"

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration
class THuman;
class TForageForm;

// One of the three item slots: right button up empties the slot under the
// mouse.
class TForageImg : public TComImage {
 public:
  explicit TForageImg(TForageForm* Owner);
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  TForageForm* owner_;
};

// A partner goes out to find items: the forage item (34017) opens the window
// beside the equipment window, the player drops up to three stackable,
// tradable items into its slots, and on OK the partner searches for them one
// after another, each time the server says what it brought back. The choice
// is kept per character in the forage file.
class TForageForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 188;
  static constexpr int32_t kHeight = 213;
  static constexpr uint16_t kForageItem = 34'017;
  static constexpr uint8_t kForageBusy = 12;  // busy kind of the forage item's icon

  TForageForm();
  ~TForageForm() override;

  std::array<TForageImg*, 4> Cells{};  // 1..3
  std::array<uint16_t, 4> Selected{};  // the item chosen in slot 1..3; 0 empty, [0] always 0
  std::array<uint16_t, 4> Saved{};     // the ids last read from the forage file
  std::unique_ptr<THuman> Partner;     // the partner who goes (or went)
  const THuman* SentPartner = nullptr;
  uint8_t DogboneSlot = 0;  // inventory slot of the forage item, 0 none
  uint8_t PetRow = 0;       // pet slot of the partner, 0 none
  uint16_t SearchedItem = 0;
  uint8_t SearchSlot = 0;
  uint8_t LastDropSlot = 0;
  uint8_t SelectedCount = 0;     // chosen items waiting when a search starts, that one included
  uint8_t SearchNumber = 0;      // searches started since opening
  bool ForageRunning = false;    // a partner is out foraging
  bool DogboneSelected = false;  // open for a forage item

  void OpenForDogbone(uint8_t Slot);
  // An inventory icon of bag slot Slot holding ItemId was dropped on the
  // window; the slot under the mouse takes it.
  void DropItem(uint8_t Slot, int32_t ItemId);
  void StartClick();
  void CancelClick();
  void CloseClick();
  void RemoveItemAtMouse();
  void Reset();
  // The partner is the one out foraging now.
  bool PartnerIsForaging(uint32_t PartnerId) const;

  // Replies of major 23 (payload from the minor on).
  void RevItemFound(std::string_view Body);
  void RevSearchEnded(std::string_view Body);
  void RevLockDogbone(std::string_view Body);

  // The slot 1..3 whose hit zone holds the window-relative point; 0 none.
  static int32_t SlotAt(int32_t X, int32_t Y);

  void Paint() override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  bool FindPartner();
  void StartSearch();
  void FillFromSaved();
  void EmptyCell(int32_t n);
  int32_t SlotAtMouse() const;
};

extern TForageForm* ForageForm;

void RegisterWindowClasses_forageForm(registration::WindowRegistry& Factories);
// The world entry's "ForageForm" row resets the window.
void RegisterForageEntry(registration::StepRegistry& Entry);
// Requests 23/88 (a search) and 23/91 (cancel); replies 23/146, 23/147, 23/152.
void RegisterForageMessages(net::Dispatcher& Handlers, net::Composer& Builders);
