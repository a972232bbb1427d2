#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rect.h"

class TFq_Button;
class TFq_panel;
class TPlayer;

// What the reset reaches above the player; an unset slot answers neutrally.
struct TPlayerLinks {
  // The scene's music starts again; neutral: nothing.
  std::function<void()> PlaySceneMusic;
  // The battle bar's current button and panel; neutral: nullptr.
  std::function<TFq_Button*()> BattleBarButton;
  std::function<TFq_panel*()> BattleBarPanel;
  // Clears the special-floor item object when one exists; neutral: nothing.
  std::function<void()> ClearSpecFloorThing;
  // The battle command bar's member entry of (kind, pet slot) is registered;
  // its position mode takes the value; neutral: nothing.
  std::function<void(int32_t kind, int32_t petSlot)> SelectBattleMember;
  std::function<void(int32_t kind, int32_t petSlot, uint8_t mode)> SetBattleAutoMark;
  // The maid forgets her talk once the progress table was rewritten;
  // neutral: nothing.
  std::function<void()> ResetMaidTalk;
  // The job-change window opens on its higher jobs, in change mode for the
  // transfer mirror; neutral: nothing.
  std::function<void(bool changeMode)> ShowJobChange;
  // Slot 1..10 of the bookcase (desk 0) or the book desk (desk 1) now holds
  // the item (0 empty): its window's icon follows, shown or not; neutral:
  // nothing.
  std::function<void(uint8_t desk, uint8_t slot, uint16_t item)> BookSlotChanged;
};
TPlayerLinks& PlayerLinks();

// The bank money window above the player, told of every change of the two
// amounts and of the answers to its requests; neutral: nothing.
struct TMoneyAccountLinks {
  std::function<void()> UpdateMoneyTexts;
  std::function<void()> ClearWithdrawPending;  // 29/7
  std::function<void()> ClearDepositPending;   // 29/8
};
TMoneyAccountLinks& MoneyAccountLinks();

// What the local player's pet parts reach above the player; an unset slot
// answers neutrally.
struct TPlayerPetLinks {
  // The status bar lets go of its pet; neutral: nothing.
  std::function<void()> ClearStatusBarPet;
  // The battle field: whether the fighter whose command is being chosen is a
  // pet (neutral: false), and the move to the next own fighter (neutral:
  // nothing).
  std::function<bool()> ActingFighterIsPet;
  std::function<void()> SelectNextOwnFighter;
  // The event manager's state; neutral: 0.
  std::function<uint8_t()> EventState;
  // The map NPC 1..100 of the selected target when it is one; neutral: none.
  std::function<bool(int32_t& npc)> SelectedMapNpc;
  // The follower team menu asks about map NPC npc with the text; neutral:
  // nothing.
  std::function<void(int32_t npc, const std::string& text)> OpenNpcTeamMenu;
  // A partner value dropped: the pet training window shows itself again when
  // it is visible; neutral: nothing.
  std::function<void()> ReshowPetTrainingMenu;
};
TPlayerPetLinks& PlayerPetLinks();

// The own stall windows the closing stalls empty; neutral: nothing.
struct TPlayerStallLinks {
  std::function<void()> ClearPetStallSlots;
  std::function<void()> ClearUtensilStallSlots;
};
TPlayerStallLinks& PlayerStallLinks();

// What other subsystems do when a player object goes away: each drops the
// references it keeps into it (the bank window, the inn manager, the status
// bar's current pet). Called from the destructor.
using PlayerReferenceDrop = std::function<void(const TPlayer& player)>;
std::vector<PlayerReferenceDrop>& PlayerReferenceDrops();
