#pragma once
#include <cstdint>
#include <functional>

class THuman;
class TFq_GrBasic;

// What the frame's automatic use, the display resize and the shortcut keys
// ask of subsystems that are not built yet (the inventory, the auto-play
// windows, the HUD bars). The program's wiring (app/) fills them. An empty
// hook does nothing; an empty question answers "nothing to use": 0, false or
// none, unless noted beside it.
namespace shell {

// The partner of the fight line-up: its figure and its order byte (its
// target number).
struct TAutoUsePartner {
  THuman* Figure = nullptr;
  uint8_t Order = 0;
};

struct TAutoUseLinks {
  // --- The inventory (slots 1..50) ----------------------------------------------
  // The item id the inventory window's icon of the slot shows.
  std::function<uint16_t(int32_t slot)> SlotItemId;
  std::function<int32_t(int32_t slot)> SlotCount;
  std::function<uint8_t(int32_t slot)> SlotBusyState;  // empty: 0
  std::function<bool(int32_t slot)> CanUseSlot;
  // kind 3 HP, 4 SP, 0 a once-item; target 0 the player, else the partner's
  // order byte.
  std::function<void(int32_t slot, int32_t count, int32_t mode, int32_t kind, int32_t target)>
      UseItem;
  std::function<void(int32_t slot, int32_t count, uint16_t itemId, int32_t to)> DropItem;
  // The partner of the fight line-up; empty: none.
  std::function<TAutoUsePartner()> CurrentPartner;

  // --- Auto-play windows --------------------------------------------------------------
  // The magic-bottle window's target (a pet slot) and kind (1 HP, 2 SP).
  std::function<void(uint8_t petSlot, uint8_t kind)> SetBottleTarget;
  // A line of the auto-play return log (1 "No supplies, return to Saved").
  std::function<void(uint8_t reason)> RecordReturn;
  // The timed-effect bar: true when 5,000 ms have passed since it last did
  // this, remembering now; and its mode.
  std::function<bool()> TimeEffectBarDue;
  std::function<void(uint8_t mode)> SetTimeEffectMode;

  // --- The resize --------------------------------------------------------------------
  // The function and main button bars lay out their buttons in their
  // current modes.
  std::function<void()> LayoutFuncButtons;
  std::function<void()> LayoutMainButtons;
  std::function<TFq_GrBasic*()> InputBar;                   // the chat input bar
  std::function<TFq_GrBasic*(int32_t frame)> MiniMapFrame;  // frame 1 or 2
  std::function<TFq_GrBasic*()> HotKeyBar;

  // --- Shortcut keys (the rows of the key table are shell/frame/display_helpers.h)
  // The social window exists and takes the key (true).
  std::function<bool(uint16_t& key, uint8_t shift)> SocialWindowTakesKey;
  // The chat input bar takes the key (true).
  std::function<bool(uint16_t& key, uint8_t shift)> ChatInputBarTakesKey;
  std::function<void()> OpenTaskView;  // the quest log
};

// The hooks in force.
TAutoUseLinks& AutoUseLinks();
// Empties every hook (tests).
void ResetAutoUseLinks();

}  // namespace shell
