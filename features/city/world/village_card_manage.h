#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TMapVillage;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class StartupRegistry;
}  // namespace registration

// A city card played from the own city: the bag slot of the card, the
// strategic map turned into a target picker with a flipping card in its
// corner, the chosen city and the request that plays the card (90/37), and
// the server's three answers (92/56-58).
class TRz_VillageCardManage {
 public:
  // The bag slot of a chosen card is marked with this busy kind.
  static constexpr uint8_t kCardBusy = 31;
  static constexpr uint32_t kFlipMs = 200;

  TRz_VillageCardManage();

  uint8_t CardSlot = 0;  // bag slot 1..50, 0 none
  uint16_t CardItem = 0;
  uint8_t Targeting = 0;  // 1 while the map picks a target
  int32_t TargetOwner = 0;
  std::string TargetName;
  uint16_t TargetX = 0;
  uint16_t TargetY = 0;
  // [0] the back, [1..3] the faces of the kinds; -1 not looked up yet.
  std::array<int32_t, 4> Pictures{-1, -1, -1, -1};
  int32_t CardHeight = 0;
  int32_t CardWidth = 0;
  uint32_t LastFlip = 0;  // tick count
  uint8_t Phase = 0;      // 1..6 once the card turns

  uint8_t CardKind() const;
  void Reset();
  void EndTargeting();
  // The refusals of a card's use; true when the card may be played.
  static bool MayPlay();
  void BeginTargeting(uint8_t Slot);
  void ApplyToCity(const TMapVillage& Icon);
  void Confirm();
  void ForgetTarget();
  void LoadPictures();
  // The flipping card at the map's corner (MapLeft, MapTop).
  void DrawCard(int32_t MapLeft, int32_t MapTop);
  // The fields of 90/37: slot, cell x and y, owner.
  std::string Payload() const;

  // 92/56-58, the payload from the sub-kind on.
  void RecvCardReply(std::string_view Payload);
  void RecvCardResult(std::string_view Payload);
  void RecvCardUsedOnYou(std::string_view Payload);
  void RecvCardRefused(std::string_view Payload);

  // The bag slot's card mark set or (only while it is still the card's)
  // cleared.
  static void MarkSlot(uint8_t Slot);
  static void UnmarkSlot(uint8_t Slot);
};

extern TRz_VillageCardManage* VillageCardManage;

void RegisterVillageCardRequests(net::Composer& Builders);
void RegisterStartup_villageCardManage(registration::StartupRegistry& Tables);
