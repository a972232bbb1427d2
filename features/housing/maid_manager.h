#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class THuman;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StartupRegistry;
class StepRegistry;
}  // namespace registration

// The house maid: a placed piece that talks to its owner through the choice
// box. Her menu opens the props keeper (76/1) or the partners keeper (76/2),
// changes her costume (76/3) or uses an implant on her (23/154); the server
// answers every request with one message of major 76.
class TKz_MaidManager {
 public:
  static constexpr uint16_t kImplantItem = 37090;

  TKz_MaidManager();
  ~TKz_MaidManager();
  TKz_MaidManager(const TKz_MaidManager&) = delete;
  TKz_MaidManager& operator=(const TKz_MaidManager&) = delete;

  int32_t MaidNo = 0;  // furniture number 1..130 of the maid talking; 0 none
  uint8_t Talking = 0;
  std::unique_ptr<THuman> Figure;  // the speaker; its id is the maid's item
  std::string RequestText;         // after the furniture number of 76/3, 23/154

  // Whether a talk runs: other furniture clicks wait for it to end.
  bool Busy() const { return Talking != 0; }
  // The furniture click on a maid piece.
  void Start(uint16_t FurnitureNo);
  // Steps 1 greeting, 2 menu, 3 costume question, 4 costume list.
  void Talk(int32_t Step);
  void MenuChoice(int32_t Index);
  void CostumeChoice(int32_t Index);
  void ConfirmCostume();
  // Every message of major 76 (the payload from the minor on).
  void RevMaid(std::string_view Payload);
  void Reset();
  // A last word: the talk ends.
  void Say(const std::string& Text);

  // 1 for costume 1 and 2 for 2..6, or the costume number itself when
  // Exact; 0 for any item that is no maid.
  static uint8_t CostumeNumber(uint16_t Item, bool Exact);
  // The word the costume list shows for costume 2..6 ("" otherwise), the
  // item needed to change into it and the maid's remark after the change.
  static const char* CostumeWord(int32_t Costume);
  static uint16_t CostumeItem(int32_t Costume);
  static const char* CostumeRemark(int32_t Costume);

 private:
  void SetSpeaker();
  void EndTalk();
  uint16_t MaidItem() const;
  void ChangeCostume(uint8_t Number, uint16_t Item);
};

extern TKz_MaidManager* MaidManager;

// The first inventory slot 1..50 holding the item that may be used; 0 none.
uint8_t MaidUsableSlotOf(uint16_t Item);

// Requests 76/1, 76/2, 76/3, 76/250 and 23/154; the replies of major 76.
void RegisterMaidMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterStartup_maidManager(registration::StartupRegistry& Tables);
// The window reset forgets a talk that was running.
void RegisterMaidWindowReset(registration::StepRegistry& WindowReset);
