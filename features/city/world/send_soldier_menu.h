#pragma once
#include <array>
#include <cstdint>
#include <string>

// What the send-soldiers choice holds for the strategic actions: the five
// soldier groups (one per unit kind), which are chosen and with how many,
// the player going along in person, and the action it was opened for. The
// window that lets the player choose draws and edits this later.
class TSendSoldierMenu {
 public:
  static constexpr int32_t kGroups = 5;
  // The two march items that let the player go along in person.
  static constexpr uint16_t kMarchItem = 34215;
  static constexpr uint16_t kMarchItem2 = 34291;
  struct TGroup {
    uint16_t Kind = 0;
    uint8_t Present = 0;  // the city's buildings of that kind
    uint8_t Count = 0;    // chosen at the last sally press
    uint8_t Chosen = 0;
  };

  TSendSoldierMenu();

  int32_t SoldierTotal = 0;
  uint8_t BaseMode = 0;
  uint16_t PresetKind = 0;
  uint8_t InPerson = 0;
  uint8_t Mode = 1;                          // 1 attack, 2 defend, 3 visit
  std::array<TGroup, kGroups + 1> Groups{};  // 1..5

  // The group editors' texts (the window writes them): a text that is not a
  // number makes the food need 0.
  std::array<std::string, kGroups + 1> GroupTexts{};

  void SetPresetKind(uint16_t kind) { PresetKind = kind; }
  // The player holds a usable march item (the "Manifesto"), in a slot
  // that is not busy.
  bool HasMarchItem() const;
  // 200 food per chosen soldier, and 200 for the player in person.
  int32_t ComputeFoodNeeded() const;
  // The chosen groups with a count, in order 1..5: their kind [2] and count
  // [1] each, after the soldier total's low byte and the number of groups.
  std::string GroupFields() const;
};

extern TSendSoldierMenu* SendSoldierMenu;
