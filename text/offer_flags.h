#pragma once
#include <array>
#include <cstdint>

// The offer-event flags: one byte each (0 off, 1 on), switched by the server's
// event messages and read by the mall and the mini-games.
//
// Flags are numbered 1..14 here. Message tables elsewhere name them by their
// byte offset in the original object, which is the number + 3 ("byte 6" is
// flag 3, "flag 12" there is flag 9 here); FlagAtByte takes that numbering.
class TSpecActionSet {
 public:
  static constexpr int kFlagCount = 14;
  static constexpr int kByteOffset = 3;

  // Flag 1..14, or nullptr for any other number (an unknown number from a
  // message then changes nothing).
  uint8_t* Flag(int number);
  uint8_t* FlagAtByte(int byteIndex) { return Flag(byteIndex - kByteOffset); }

  // First group (flags 1..4), flag 5, second group (flags 6..14).
  uint8_t& MiniGameDoubleReward() { return flags_[0]; }    // 1
  uint8_t& EggMachineHalfPrice() { return flags_[1]; }     // 2
  uint8_t& TrainingLight() { return flags_[2]; }           // 3, map 10118 NPC test
  uint8_t& EggMachineDoubleReward() { return flags_[3]; }  // 4
  uint8_t& MallPointsDouble() { return flags_[4]; }        // 5
  uint8_t& MallBagsBuyTwoGetOne() { return flags_[6]; }    // 7
  uint8_t& MallBagsBuyOneGetOne() { return flags_[7]; }    // 8
  uint8_t& MallHalfPrice() { return flags_[8]; }           // 9, mall mini-games
  uint8_t& HalfPriceGame30() { return flags_[11]; }        // 12
  uint8_t& HalfPriceGame6() { return flags_[12]; }         // 13
  uint8_t& HalfPriceGame37() { return flags_[13]; }        // 14
  // Flags 6, 10 and 11 are never switched; reach them through Flag().

 private:
  std::array<uint8_t, kFlagCount> flags_{};
};

// The one instance, from start-up to shutdown; nullptr outside that time.
extern TSpecActionSet* SpecActionSet;

// 0 becomes 1; any other value stays.
void SpecFlagSet(uint8_t& flag);
// 1 becomes 0; any other value stays.
void SpecFlagClear(uint8_t& flag);
// The flag at a message table's byte offset switched on or off; nothing
// without the instance or for an offset that names no flag.
void SwitchSpecFlagAtByte(int byteIndex, bool on);

// Shell hooks. Create replaces nothing that exists; Free is safe when absent.
void CreateSpecActionSet();
void FreeSpecActionSet();
// Entering the world clears flags 7 and 8; going back to the server list
// clears flags 9, 12, 13 and 14. Both do nothing without the instance.
void ResetSpecFlagsOnEnterWorld();
void ResetSpecFlagsOnServerSelect();
