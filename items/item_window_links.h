#pragma once
#include <cstdint>
#include <functional>

class TFq_GrBasic;

// What the bag windows and the status window ask of floors above the items
// and of owners that have not landed. Filled in app/; an empty slot gives
// the neutral answer beside it.
struct TItemWindowLinks {
  // The main window's mouse mode (15 hot-key assignment); neutral: nothing.
  std::function<void(uint8_t mode)> SetupMouse;
  // The battle field's commanded fighter: its character id, 0 when there is
  // none (neutral: 0).
  std::function<uint32_t()> CommandedFighterId;
  // The battle field makes the item of this slot the commanded fighter's
  // action; neutral: nothing.
  std::function<void(uint16_t itemId, int32_t slot)> ChooseBattleItem;
  // The hot-key bar holds the item as its pending target use; neutral:
  // nothing.
  std::function<void(uint16_t itemId)> ArmHotKeyItem;
  // The hot-key bar forgets its pending item use; neutral: nothing.
  std::function<void()> ForgetHotKeyItem;
  // A bag item dropped on a control of another window: the hot-key bar
  // places the item when the control is one of its slots and answers true;
  // neutral: false.
  std::function<bool(TFq_GrBasic* target, uint16_t itemId)> PlaceOnHotKey;
  // The settings window's inter-server flag: the player is on an
  // inter-server (neutral: false).
  std::function<bool()> OnInterServer;
  // Main button 1 of the main button bar stops flashing when it flashes;
  // neutral: nothing.
  std::function<void()> StopFirstButtonFlash;
};

TItemWindowLinks& ItemWindowLinks();
