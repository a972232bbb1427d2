#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Pv_TTrafficTool;
class THuman;
class TLight;
class TPlayer;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The vehicles parked on the current map, the wrecks of broken vehicles and
// the fields the vehicle requests carry. One manager lives from start-up to
// the end (TrafficManage); a return to the server list makes a new one and a
// scene change resets it.
class Pv_TTrafficManage {
 public:
  static constexpr int32_t kMaxVehicles = 50;
  static constexpr int32_t kWreckSlots = 5;
  static constexpr uint32_t kWreckMs = 60000;

  struct TWreck {
    std::unique_ptr<TLight> Light;
    uint32_t Start = 0;  // tick count
    int32_t PictureIndex = -1;
    uint16_t PictureId = 0;
    int32_t MapX = 0;
    int32_t MapY = 0;
    uint8_t Active = 0;
    uint32_t OwnerId = 0;  // CharId the wreck-seen request goes out for; 0 once sent
  };

  Pv_TTrafficManage();
  ~Pv_TTrafficManage();
  Pv_TTrafficManage(const Pv_TTrafficManage&) = delete;
  Pv_TTrafficManage& operator=(const Pv_TTrafficManage&) = delete;

  // [1..50] parked vehicles; [0] unused. Always present.
  std::array<std::unique_ptr<Pv_TTrafficTool>, kMaxVehicles + 1> Vehicles;
  uint8_t DeployedCount = 0;
  uint8_t PendingSlot = 0;  // bag slot of 15/8, 15/9, 15/10, 15/14
  uint16_t PendingItemId = 0;
  uint8_t SelectedIndex = 0;                   // carried by 15/7
  uint32_t WreckOwnerId = 0;                   // carried by 15/13
  std::array<TWreck, kWreckSlots + 1> Wrecks;  // [1..5]

  // Frees every parked vehicle and starts with fresh ones (scene change).
  void Reset();
  bool Deploy(int32_t index, uint32_t owner, bool withLight, uint8_t bagSlot, int32_t x, int32_t y,
              uint16_t item);
  void Remove(uint32_t owner, uint16_t item);
  bool HasVehicle(uint32_t owner, uint16_t item) const;
  int32_t FindVehicle(uint32_t owner, uint16_t item) const;
  int32_t FreeIndex() const;
  int32_t FreeWreckSlot() const;
  // The parked vehicle 1..50; nullptr for any other index.
  Pv_TTrafficTool* Vehicle(int32_t index) const;
  // Puts the owner (and a leader's team) into the vehicle (15/10).
  void Board(uint32_t owner, uint16_t item, uint8_t slot);

  // The local player's actions: each refuses with a timed text or sends its
  // request.
  void UseVehicleItem(uint8_t slot);
  void RequestBoard(int32_t index);
  void RequestBoardAfterDeploy(int32_t index);
  void RequestPark(TPlayer& player);
  // A right click on parked vehicle 1..50: it becomes the selection and,
  // while parked, is marked and asked back into the bag (15/10).
  void RequestCollect(int32_t index);
  // The Clicked marks of the parked vehicles go.
  void ClearHighlights();
  // The inventory window's stop: the vehicle of a bag slot that is out goes
  // back (15/10).
  void StopVehicleItem(uint8_t slot);

  // Once per frame, after the actors.
  void DrawWrecks();
  void DrawDeployLights();

  // Replies: the body from the minor on.
  void RevBoard(std::string_view payload);             // 15/10
  void RevDismount(std::string_view payload);          // 15/11
  void RevDeployed(std::string_view payload);          // 15/12
  void RevCollected(std::string_view payload);         // 15/13
  void RevVehicleDamaged(std::string_view payload);    // 15/15
  void RevDeployedAndBoard(std::string_view payload);  // 15/18
  void RevRemoved(std::string_view payload);           // 15/22
  void RevVehicleList(std::string_view payload);       // 23/102
  void RevRiderList(std::string_view payload);         // 23/115

 private:
  // 15/12 and 15/18: the index parked, 0 when the body was ignored.
  int32_t ParkFromBody(std::string_view payload, bool hideInventory);
  void LoadWreckPicture(TWreck& wreck);
  void ClearWreck(TWreck& wreck);
};

extern Pv_TTrafficManage* TrafficManage;

// The vehicle mark (0 in the bag, 1 parked, 2 ridden) and wear of a bag
// slot 1..50 of the local player; 0 for any other slot or without a player.
uint8_t VehicleMark(uint8_t slot);
uint32_t VehicleWear(uint8_t slot);

// What the manager asks of the windows above the player; filled in app/.
struct TTrafficLinks {
  // The bag window's icon of a slot 1..50 shows the vehicle mark; neutral:
  // nothing.
  std::function<void(uint8_t slot, uint8_t mark)> MarkVehicleIcon;
  // The bag window (EquipForm) hides with the windows attached to it;
  // neutral: nothing.
  std::function<void()> HideInventory;
  // The status bar shows the ridden vehicle's picture; neutral: nothing.
  std::function<void(int32_t pictureIndex)> SetStatusVehiclePicture;
};
TTrafficLinks& TrafficLinks();

// The vehicle rows of majors 15 and 23.
void RegisterTrafficMessages(net::Dispatcher& handlers, net::Composer& builders);
