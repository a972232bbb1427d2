#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class StartupRegistry;
}

// The item bank's service object: it answers where an item lies in the
// local player's bank and where a new one would go, applies the server's
// bank replies of major 30 to the player's fifty bank cells, and keeps the
// marks and pending flags of the store and withdraw requests that the bank
// window fills and sends.
class TBankThingManage {
 public:
  static constexpr uint8_t kCells = 50;

  uint8_t FindItemSlot(uint16_t id, bool onlyNotFull) const;
  uint8_t FindFreeSlot(uint16_t id) const;

  // --- Replies, payload from the minor on. A slot outside 1..50 or a record
  // cut short ends the reply with net::RangeError; what was applied stays.
  void RevBankList(std::string_view payload);      // 30/1
  void RevAddItems(std::string_view payload);      // 30/2
  void RevRemoveItems(std::string_view payload);   // 30/3
  void RevAddAtSlot(std::string_view payload);     // 30/4
  void RevTakeFromSlot(std::string_view payload);  // 30/5
  void RevWithdrawDone();                          // 30/6
  void RevDepositDone();                           // 30/7
  void EmptyAll();                                 // 30/8

  // --- Requests. The marked bank cells (withdraw) or inventory slots
  // (store), 1..50, go out in ascending order; with none marked the player
  // is asked to select items and nothing is sent. A withdrawal waits while
  // either request is pending; a store does not.
  std::array<bool, kCells + 1> WithdrawMarks{};
  std::array<bool, kCells + 1> DepositMarks{};
  bool WithdrawPending = false;
  bool DepositPending = false;
  bool Withdraw();
  bool Deposit();
};
extern TBankThingManage* BankThingManage;

void RegisterBankMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterStartup_bank(registration::StartupRegistry& tables);
