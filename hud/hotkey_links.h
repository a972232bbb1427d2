#pragma once
#include <cstdint>
#include <functional>

class TFq_GrBasic;

// The battle field's commanded fighter as the hot-key rules read it.
// Found false: no fighter is commanded (the rules that need one do nothing).
struct THotKeyFighter {
  bool Found = false;
  uint8_t State1 = 0;  // the fighter's two status bytes (178, 181, 182 seal)
  uint8_t State2 = 0;
  bool ItemUsed = false;
  uint16_t ChosenSkill = 0;
};

// The player's flags that block item uses from the bar.
enum class THotKeyBlock : uint8_t {
  SubKind120,  // items of sub-kind 120
  SprintBag,   // the sprint bag is in use
  Items34210,  // items 34210 and 34299
  PlacePick,   // items that pick a place
};

// What the hot-key rules ask of the battle field, the battle bar and the
// battle panel, which lie above the bar. Filled in app/; an empty slot gives
// the neutral answer beside it.
struct THotKeyLinks {
  // The running mini-game's type; neutral: 0 (none).
  std::function<uint8_t()> MiniGameType;
  // The player watches a castle war; neutral: false.
  std::function<bool()> InCastleWar;
  // The player's side is an enemy in the castle war; neutral: false.
  std::function<bool()> IsWarEnemy;
  // The weapon item a command form needs (the first word of its weapon
  // table entry, by form code 1..13); neutral: 0 (none needed).
  std::function<uint16_t(uint8_t code)> CommandWeapon;
  // The player's block flag; neutral: false (not blocked).
  std::function<bool(THotKeyBlock block)> PlayerBlocked;
  // The world map window uses its map item from the inventory slot;
  // neutral: nothing.
  std::function<void(uint8_t slot)> UseMapItem;
  // A battle field is shown; neutral: false.
  std::function<bool()> FieldShown;
  // neutral: none found.
  std::function<THotKeyFighter()> CommandedFighter;
  // The field's battle kind; neutral: 0.
  std::function<uint8_t()> BattleKind;
  // A fighter of the field is a player of this map whose battle state is
  // 2; neutral: false.
  std::function<bool()> PlayerFighterInState2;
  // The team leader's fighter has no HP left (the player's own side);
  // neutral: false.
  std::function<bool()> TeamLeaderDead;
  // The item of the inventory slot becomes the commanded fighter's action;
  // neutral: nothing.
  // Item 34166: the fighter marked as having used an item, the target cell
  // its own cell, the item action (50/2), the battle bar's buttons off, the
  // fighter's chosen skill cleared and the next own fighter commanded;
  // neutral: nothing.
  std::function<void()> CommitItemAction;
  // The battle panel remembers the slot and asks whether to win with the
  // Victory Medal; neutral: nothing.
  std::function<void(uint8_t slot)> AskVictoryMedal;
  // The skill rules: the field lacks the glaze item the skill needs (it
  // says so itself); neutral: false.
  std::function<bool(uint16_t skillId)> LacksGlazeItem;
  // The commanded fighter stands on a trap cell; neutral: false.
  std::function<bool()> OnTrapCell;
  // Skill 21087 aimed at the commanded fighter's owner: false when the
  // field has no such fighter, so the plain selection follows; otherwise the
  // field answers it (nothing, "Player busy", or the skill action 50/1 at
  // the owner's cell); neutral: false.
  std::function<bool(uint16_t skillId)> UseOnOwner;
  // The skill becomes the commanded fighter's action (a chosen command
  // skill 65535 turns into the player's own command skill; a skill aimed
  // at side 3 is checked by the fighter); neutral: nothing.
  std::function<void(uint16_t skillId)> SelectSkill;
  // A skill of the bar dropped on a control of the auto-battle settings:
  // the window takes it when the control is one of its method keys and
  // answers true; neutral: false.
  std::function<bool(TFq_GrBasic* target, uint16_t skillId)> DropOnAutoBattleKey;
  // Once a frame while the bar is visible, before its slots paint: the
  // slots of the shown page follow the player's state (items carried,
  // skills usable, blocked marks); neutral: nothing.
  std::function<void()> RefreshSlotMarks;
  // A skill of the bar dropped on a control of the skill memory page: the
  // page remembers it when the control is its memory list and answers true;
  // neutral: false.
  std::function<bool(TFq_GrBasic* target, uint16_t skillId)> DropOnSkillMemory;
};
THotKeyLinks& HotKeyLinks();
