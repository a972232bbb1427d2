#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_GrBasic;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The GPS: one window of three tabs, each tab a window of its own lying at
// the same place. The GPS tab (TGPSForm) holds the two points the player
// records; it also keeps the state the three share and takes the GPS items
// and the server's GPS replies.
namespace gps {

constexpr uint16_t kGpsItem = 34006;      // one point
constexpr uint16_t kGpsItemPlus = 34195;  // both points
constexpr uint16_t kUpgradeKit = 34300;   // turns the first into the second

enum TGpsMode : uint8_t { kNoMode = 0, kItemMode = 1, kServiceMode = 2 };

// The tabs, in their order on every window.
enum TGpsTab : uint8_t { kTeleportTab = 0, kGpsTab = 1, kGotoTab = 2 };

// The three tab buttons of a window, its own one drawn pressed; a tab shows
// its window where the current one stands and hides the current one.
std::array<TFq_FixedButton*, 3> AddTabs(TFq_GrBasic* window, TGpsTab own);

// Whether the scene is one where the go-to tab refuses to work.
bool SceneRefusesGoto(uint16_t scene);

}  // namespace gps

// What the GPS reaches above its floor or of owners not landed; an empty
// slot gives the neutral answer beside it.
struct TGpsLinks {
  // The guild member list's (id, name) records in order, empty slots
  // included; neutral: none.
  std::function<std::vector<std::pair<uint32_t, std::string>>()> GuildMembers;
};
TGpsLinks& GpsLinks();

class TGPSForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 340;
  static constexpr int32_t kHeight = 300;

  TGPSForm();
  ~TGPSForm() override;

  uint16_t ItemId = 0;  // the GPS item that opened the windows
  uint8_t Mode = gps::kNoMode;
  // Which point (1 or 2) the last record, teleport or walk concerned; 74/1
  // and 74/2 carry it.
  uint8_t PointNumber = 0;
  // The body of 74/5 (kit slot, material slot) while its question is open.
  std::string UpgradeBody;
  // Written by the local player's teleport light: 0 departure, 1 arrival;
  // the castle variant sends 70/7 in place of 74/2.
  uint8_t TeleportPhase = 0;
  uint8_t CastleVariant = 0;
  int32_t Order2Picture = -1;
  int32_t Teleport2Picture = -1;
  int32_t PayMoneyPicture = -1;
  int32_t GotoGrayPicture = -1;

  std::array<TFq_FixedButton*, 3> Tabs{};
  // Points 1 and 2 (index 0 unused).
  std::array<TFq_FixedButton*, 3> RecordButtons{};
  std::array<TFq_FixedButton*, 3> TeleportButtons{};
  std::array<TFq_FixedButton*, 3> WalkButtons{};
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Paint() override;

  // A GPS item (or the service reply with item 0) opens the Teleport tab;
  // the caller sets Mode first.
  void OpenForItem(uint16_t Item);
  // The GPS upgrade kit used from the bag slot 1..50.
  void UseItem(uint8_t Slot);
  void RecordPoint(uint8_t N);
  void SendRecordPoint();
  void TeleportToPoint(uint8_t N);
  void ConfirmTeleport();
  void WalkToPoint(uint8_t N);
  void SendUpgrade();

  // Replies, payload from the minor on.
  void RecvPoint(std::string_view Payload);             // 74/1
  void RecvClearPlayerFlags(std::string_view Payload);  // 74/2
  void RecvGroupRefusal(std::string_view Payload);      // 88/30 sub-code 11

 private:
  void PaintPoint(uint8_t N, int32_t Y);
};

extern TGPSForm* GPSForm;

// The three GPS windows.
void RegisterWindowClasses_gps(registration::WindowRegistry& Factories);
// Replies 74/1, 74/2, 88/12, 88/30 sub-code 11 and 104/5; requests 74/1,
// 74/5, 88/16, 88/103, 94/12, 5/22 and 23/161.
void RegisterGpsMessages(net::Dispatcher& Handlers, net::Composer& Builders);
