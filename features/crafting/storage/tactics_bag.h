#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_DragItem;
class TFq_FixedButton;
class TWk_EquipImage;

// One tactics bag window: the cells of bag `Number` (window n shows the
// tactics cells 5n-4 .. 5n), the container it belongs to (an inventory slot
// or a fitted place), the fit button and the put and take requests.
class TOq_TacticsBagForm : public TFq_FixedForm {
 public:
  static constexpr uint8_t kTacticsKind = 48;

  explicit TOq_TacticsBagForm(int32_t Number);

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* FitButton = nullptr;
  // 0 is created with tag 0 and never placed.
  std::array<TWk_EquipImage*, 6> Cells{};
  uint8_t StagedSlot = 0;
  uint8_t StagedCell = 0;
  uint8_t StagedCount = 0;
  // 1..50 the inventory slot of the container; above 50 fitted, shown as
  // status-window equipment icon Location - 43; 0 none.
  uint8_t Location = 0;
  uint8_t EquipIcon = 0;
  int32_t DecorPicture = -1;

  int32_t Number() const { return Tag; }
  void OpenAt(uint8_t NewLocation);
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Refresh();
  void BeginDrag();
  // Only drags from an extra-pack cell are taken, and none of them moves
  // anything here: items leave a bag only through TakeBack.
  void DropItem(TFq_DragItem& Sender, TFq_GrBasic* Target);
  void PutItem(uint8_t Slot, int32_t Cell, uint8_t Count);
  void TakeBack(int32_t Cell);
  void FitClick();

  // The container's item id and bag number where Location says; 0 none.
  uint16_t ContainerItem() const;
  uint8_t ContainerBagNumber() const;
  bool Fitted() const { return Location > 50; }

 private:
  std::string fitPicture_;
  uint16_t shownContainer_ = 0;
};

// The tactics bags' model: the seven windows (index = window number) and the
// bytes every request of major 99 carries.
class TOq_TacticsBagManage {
 public:
  static constexpr int32_t kWindows = 7;
  static constexpr int32_t kCells = 30;

  // The windows are added to the window manager, which frees them.
  void CreateWindows();

  std::array<TOq_TacticsBagForm*, kWindows> Forms{};
  std::string RequestBytes;

  // Sends a request of major 99 with these bytes, then forgets them.
  void Send(uint8_t Minor, std::string Bytes);
  // Hides the window of bag 0..6 (the status window's member change and the
  // player pop-up's fitting).
  void HideBag(int32_t BagNumber);
  // A fitted container of the status window's icon opens its window.
  void OpenFitted(int32_t BagNumber, int32_t EquipIcon);

  // The replies (payload from the minor on).
  void RecvTacticsBags(std::string_view Payload);
  void RevList(std::string_view Payload);       // 99/0
  void RevPut(std::string_view Payload);        // 99/3
  void RevTake(std::string_view Payload);       // 99/4
  void RevOpen(std::string_view Payload);       // 99/5
  void RevClose(std::string_view Payload);      // 99/6
  void RevBagNumber(std::string_view Payload);  // 99/10
};

extern TOq_TacticsBagManage* TacticsBagManage;
