#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "player/auto_play_records.h"

// The local player's remote auto-play: the frame's automatic use reads and
// paces these.
struct TPlayerRemotePlay {
  // Switches 1..11: 3 supplies, 4 return when supplies run out, 5 and 6
  // return after player and partner deaths, 7 weakest supply first, 9 take
  // off worn equipment, 10 drop listed items, 11 use the once-items.
  std::array<uint8_t, 12> AutoPlayOptions{};
  // 1..4 own HP %, own SP %, partner HP %, partner SP %; 5 and 6 the death
  // limits of the player and the partner.
  // 7 the minutes until the timed log-out or return.
  std::array<int32_t, 8> AutoPlayNumbers{0, 50, 50, 50, 50, 3, 3, 0};
  uint8_t SupplySlotFirst = 1;  // the slot range searched for supplies
  uint8_t SupplySlotLast = 50;
  std::array<uint32_t, 6> ThrowItems{};  // 1..5, 0 empty
  std::array<uint32_t, 3> ExpItems{};    // 1..2, 0 empty
  uint8_t ExpItemUsed = 0;
  int32_t PlayerLossCount = 0;
  int32_t PartnerLossCount = 0;
  uint8_t AutoPlayRunning = 0;
  // 23/87: a remote request awaits its answer; the remote is ready.
  uint8_t RemotePending = 0;
  uint8_t RemoteReady = 0;
  uint8_t ReturnPending = 0;
  double ReturnTime = 0;  // date-time of the return request
  uint8_t TakeOffPending = 0;
  uint8_t TakeOffChecked = 0;  // cleared when a battle ends
  // 0 idle, 1 an item arrived or the settings were applied, 2 drop now.
  uint8_t ThrowStep = 0;
  uint8_t InventoryReceived = 0;
  // The applied method records 1 (player) and 2 (partner); index 0 unused.
  std::array<TAutoMethodRecord, 3> MethodRecords{};
  // The bag slot of the remote control in use (request 23/76).
  uint8_t RemoteSlot = 0;

  // The settings a new character or a fresh profile starts from; number 7
  // keeps its value.
  void ResetAutoPlaySettings() {
    AutoPlayOptions.fill(0);
    for (size_t n = 1; n <= 4; ++n)
      AutoPlayNumbers[n] = 50;
    AutoPlayNumbers[5] = AutoPlayNumbers[6] = 3;
    PlayerLossCount = PartnerLossCount = 0;
    SupplySlotFirst = 1;
    SupplySlotLast = 50;
    ThrowItems.fill(0);
    ExpItems.fill(0);
    MethodRecords.fill(TAutoMethodRecord{});
  }
};
