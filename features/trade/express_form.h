#pragma once
// The express delivery window: a partner of the player's carries up to five
// bag items to another player who is online. The items are picked in the
// window's bag, the receiver typed or taken from the name panel, and the
// server reports the start and the end of the run (25/20, handled by the
// status window, which calls StateChanged).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/item_grid_form.h"

class TComImage;
class TFq_Editor;
class TFq_FixedButton;
class TFq_panel;
class TFq_ScrollButton;
class TFq_SelectText;
class TNameListPanel;
class TFollowNpc;
class THuman;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration
namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// What the window asks of owners that lie elsewhere. Filled in app/; an
// empty slot gives the neutral answer beside it.
struct TExpressLinks {
  // The guild member table as (id, name). neutral: none
  std::function<std::vector<std::pair<uint32_t, std::string>>()> GuildMembers;
};
TExpressLinks& ExpressLinks();

class TZi_ExpressForm : public TGy_ItemGridForm {
 public:
  static constexpr int32_t kPlaces = 5;
  static constexpr uint8_t kExpressBusy = 6;       // BusyKind of a picked bag slot
  static constexpr uint8_t kDeliveryLock = 2;      // BusyAux while the delivery runs
  static constexpr int32_t kNamePanelWidth = 228;  // TNameListPanel::kWidth

  TZi_ExpressForm();
  ~TZi_ExpressForm() override;

  std::array<TComImage*, kPlaces + 1> DeliveryIcons{};  // 1..5
  std::array<uint8_t, kPlaces + 1> DeliverySlots{};     // 1..5: bag slot, 0 empty
  std::array<uint8_t, kSlots + 1> Picked{};             // by bag slot
  int32_t CurrentSlot = 0;
  TFq_Editor* ReceiverEdit = nullptr;
  std::unique_ptr<THuman> Courier;  // its CharId is the partner's NPC id
  std::string DeliveryBody;         // the 25/20 body after the minor code
  TNameListPanel* NamePanel = nullptr;
  TFq_SelectText* NameList = nullptr;  // the panel's list

  void Show() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void SetCurrentSlot(int32_t Slot) override { CurrentSlot = Slot; }
  void SyncFromInventory() override;

  // The partner page's express button: the window shows with this partner
  // as the courier, drawn without equipment.
  void OpenFor(const TFollowNpc& Partner);
  void SetCourierFigure(const TFollowNpc& Partner);

  void PickForDelivery(int32_t Slot);
  void UnpickSlot(int32_t Slot);
  void UnpickDeliveryIcon(int32_t Place);
  void SendClick();
  void StopDelivery();
  void CloseClick();
  // The window's part of a delivery state reply: 1 started, 2 ended, 3
  // released.
  void StateChanged(uint8_t State);
  void MarkSendingItems();
  void ReleaseItems();
  // Every place emptied of a bag slot whose item changed under it.
  void DropSlot(uint8_t Slot);
  void Reset();
  void SyncDeliveryIcons();

  void ToggleNameList();
  void RebuildNameList();
  void ToggleSource(int32_t Source);
  void PickName(int32_t Line);
  void HideNamePanel();

  // The running delivery's courier: its NPC id, 0 when none runs.
  uint32_t RunningCourier() const;

 private:
  void PlaceCourier();
  void DrawCourier();
};

extern TZi_ExpressForm* ExpressForm;

// The delivery flag of the local player (set by the state reply).
bool ExpressRunning();

// "User\SN<id>SendName.txt": the receiver of the last delivery sent.
std::string LastReceiverFileName(uint32_t CharId);
// The file's one line; empty when it is missing, unreadable or not of
// exactly one line.
std::string ReadLastReceiver(uint32_t CharId);
// Rewrites the file whole with Name as its only line; errors are logged.
void WriteLastReceiver(uint32_t CharId, const std::string& Name);

void RegisterWindowClasses_express(registration::WindowRegistry& Factories);
// The world entry's reset of the window.
void RegisterExpressReset(registration::StepRegistry& WindowReset);
// The return to the server list lets the receiver editor take keys again.
void RegisterExpressReturn(registration::StepRegistry& Return);
// The requests 25/20 (start, with DeliveryBody) and 25/21 (stop).
void RegisterExpressMessages(net::Dispatcher& Handlers, net::Composer& Builders);
