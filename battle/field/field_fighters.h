#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/made_on_first_use.h"
#include "battle/fighters/fight_hum_draws.h"

class TAttack;
class TFightHum;
class THuman;

// The fighters of a battle field: the slots and their action slots, the
// list of placed fighters and what placement and the server's changes keep
// about them (field_update.cpp, fighter_init_steps.cpp, fighter_changes.cpp).
struct TFieldFighters {
  static constexpr int kSlots = 101;  // fighters 0..100; 0 is a spare
  // No free fighter slot.
  static constexpr uint8_t kNoSlot = 255;

  // --- Look-ups by slot and id (field_fighters.cpp) --------------------------------
  // The slot's fighter (0..100), made when first reached; nullptr off the
  // slots or when its making failed.
  TFightHum* Fighter(int32_t slot) const;
  // The slot's fighter if it was made; nullptr for a slot not yet reached,
  // whose fresh fighter is not shown and holds nothing of a round: for
  // searches that pass over fighters not shown, and for passes over every
  // slot that leave a fresh fighter as it is (a pass that made each slot
  // would make the whole field for every round).
  TFightHum* ShownCandidate(int32_t slot) const;
  TFightHum* CommandedFighter() const;
  int8_t FighterIndexById(uint32_t id) const;
  // A pet or partner on the field by its id and owner; 0 outside a battle.
  uint8_t PetIndexByOwner(uint32_t id, uint32_t ownerId) const;
  // By PetIndexByOwner with an owner, else by FighterIndexById.
  TFightHum* FighterByIdAndOwner(uint32_t id, uint32_t ownerId) const;
  // The slot (1..100) holds a shown fighter whose turn value (not 0) the
  // field's turn counter (not 0) has reached.
  bool IsFighterTurnReady(int64_t slot) const;
  // The fighters with the slot's id, owner and side, itself included; 0 for
  // an empty slot (field_rules.cpp).
  uint8_t CountSameFighter(int32_t slot) const;
  // The slots 1..100 of this side, shown or not (skill_choice.cpp).
  uint8_t CountSide(uint8_t side) const;
  // The fighter the command bar works for; 0 none.
  int32_t CommandedSlot = 0;

  // --- Fighter placement and the frame's update (field_update.cpp) ------------------
  // The 32-byte fighter block of a battle-start record.
  using TFighterBlock = std::array<uint8_t, 32>;
  std::unique_ptr<THuman> PortraitFigure;
  uint8_t OwnPartnerPlaced = 0;
  // A slot's fighter is made when Fighter() first reaches it: most battles
  // place a few of the 101, and each costs 7 KB and a dozen lights to make.
  // It is made as the field's opening would have made it (MakeSlotsOnDemand):
  // with the random draws, clock, frame time and pictures of that moment.
  // Read directly, an empty entry is a fresh fighter not yet reached: not
  // shown, no id, no side.
  mutable std::array<std::unique_ptr<TFightHum>, kSlots> Fighters;
  TMadeOnFirstUse<TAttack, kSlots> Attacks;  // made when first reached
  uint8_t UsedSlotCount = 0;
  // From now on the slots are made when first reached, each as if made now.
  void MakeSlotsOnDemand();
  // From now on an empty slot stays empty (the field is being freed).
  void EndSlotsOnDemand() { onDemand_ = false; }
  // Whether the slot's fighter was made (or its making failed).
  bool SlotReached(int32_t slot) const;
  // A round started: slots 1..100 not yet reached count it, as a made
  // fighter's ResetRound does.
  void CountRoundForSlotsNotReached();
  uint8_t LastRemovedSlot = 0;
  int32_t EnterIndex = 0;
  uint16_t PendingSummonSkill = 0;
  uint16_t PendingSummonNpc = 0;
  int32_t PendingSummonSlot = 0;
  uint8_t OwnFighterMoved = 0;
  uint8_t PetMoved = 0;
  uint8_t HeadTextHidden = 0;
  uint16_t HeadTextHiddenId = 0;
  uint8_t PlayerSide = 0;
  uint8_t OwnUnitInCityWar = 0;
  int32_t TopEnemySlot = 0;
  int32_t RestoreFollowerId = 0;
  int32_t OwnSide = 0;
  int32_t ReachPlayerId = 0;
  // The fighter slot of entries 1..4 of the last look message (53/25).
  std::array<uint8_t, 5> LookFighterSlots{};
  // No fighter draws its head texts while set.
  uint8_t NamesHidden = 0;
  // The side a spectator watches.
  uint8_t WatchedSide = 0;
  // The entry count of the last look message, and each slot's entry number
  // in the message that last listed it (0: none; cleared with a fresh
  // fighter): a fighter whose number is within the count shows its
  // replaced look.
  uint8_t TurnCounter = 0;
  std::array<uint8_t, kSlots> TurnValues{};
  // When set, Update appends the name of each step it runs (tests only).
  std::vector<std::string>* UpdateTrace = nullptr;
  // The local player's own fighter was placed by the battle start.
  uint8_t OwnFighterPlaced = 0;
  // Set when this frame's placements told the local player to wait for the
  // next turn: later placements of the frame leave the timed box showing.
  uint8_t JoinNoticeShown = 0;
  // The frame's step of the fighters' step calls (tests only; see
  // UpdateTrace).
  std::vector<std::string>* FighterStepTrace = nullptr;
  // --- Fighter changes of the server (battle/flow/fighter_changes.cpp) ------
  // Enemy NPCs that fell, the local player's pet that fell, the escape
  // light's sound already played, and the escape rules (style 1 plays
  // skill 60040; from 100 removals every escaper leaves at once).
  int16_t DefeatedEnemies = 0;
  int32_t OwnPetDownId = 0;
  uint8_t EscapeStyle = 0;
  int32_t RemovalCount = 0;

 private:
  // The moment the slots' fighters are made in.
  struct TSlotMoment {
    uint32_t Ticks = 0;
    double Now = 0;
    uint32_t FrameTime = 0;
    int32_t HpBar = -1, HpRail = -1, SpBar = -1, SpRail = -1, SpecEffectBg = -1;
    uint8_t RoundsInBattle = 0;  // rounds started since the slots were set up
  };
  TSlotMoment slotMoment_;
  std::array<TFightHumDraws, kSlots> slotDraws_{};
  mutable std::array<bool, kSlots> slotReached_{};
  bool onDemand_ = false;
};

// The running battle's fighters (FightField()'s); nullptr outside battles.
// Code that only looks fighters up includes this and fight_hum.h instead of
// fight_field.h.
TFieldFighters* FightFieldFighters();

// The id is the local player's.
bool IsLocalPlayerId(uint32_t id);
// The local player only watches this battle.
bool LocalPlayerSpectates();
