#pragma once
#include <cstdint>
#include <string_view>

#include "player/player_partners.h"

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StartupRegistry;
class StepRegistry;
}  // namespace registration

// The inn manager: applies the inn replies of major 31 to the local player's
// inn block (LocalPlayerPartners()->InnPartners) and moves partners between
// that block and the partner slots. Handlers take the payload from the minor
// on; an entry or slot above 10 is an ERangeError that reaches the
// dispatcher, which logs it.
class TINNManage {
 public:
  // The partner slot the last reply 15/1 filled; 31/8 and 31/12 reset it.
  // The inn windows read and write it too.
  uint8_t SlotByte = 0;
  // The inn window's copy of the player's block; 31/11 loads partners from
  // it.
  TInnBlock Snapshot{};

  static void StorePartner(std::string_view payload);       // 31/3
  static void ClearInnEntry(std::string_view payload);      // 31/4
  static void TakePartner(std::string_view payload);        // 31/5
  static void RevInitINNFNpc(std::string_view payload);     // 31/6
  static void RevPartnerWindowDone(std::string_view);       // 31/8
  static void LoadSnapshotEntry(std::string_view payload);  // 31/11
  static void SwapPartner(std::string_view payload);        // 31/15

  // The inn's lists changed (31/12): the slot byte and the inn window's
  // pending flag are cleared and the shown lists rebuilt. The follower order
  // that follows is sent by the partner row of 31/12.
  static void ListsChanged();
  // The slot a new partner took (15/1); nothing without the manager.
  static void SetSlotByte(uint8_t slot);
  // The local player's whole inn block back to zero; nothing without one.
  static void ClearInnPartners();
};

// The singleton the loading routine makes.
extern TINNManage* INNManage;

// The inn windows' fields that the replies reach from below them: the
// pending flag the inn window's move requests set (features/pets), and the
// two busy flags of the inn partner window.
struct InnFormFields {
  uint8_t RequestPending = 0;
  uint8_t PartnerWindowBusy = 0;
  uint8_t PartnerWindowBusy2 = 0;
};
extern InnFormFields InnForm;

// The inn replies of major 31 (all but 31/12, which the partner rows own),
// with the rest question's replies and the inn windows' requests
// (inn_rest.h).
void RegisterInnMessages(net::Dispatcher& handlers, net::Composer& builders);
// The manager's start-up rows.
void RegisterStartup_inn(registration::StartupRegistry& tables);
// The world entry's row that clears the inn window's pending flag.
void RegisterInnEntry(registration::StepRegistry& entry);
