#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace registration {
class StepRegistry;
}

// The action page's per-character hot-key file "user\<player id>hotkey":
// nine (number, kind) slots, five quick phrases and the personal page's
// switch.
inline constexpr int32_t kHotKeySlots = 9;
inline constexpr int32_t kQuickPhrases = 5;
inline constexpr size_t kPhraseField = 30;
inline constexpr size_t kPhraseText = 29;  // the field less its length byte
inline constexpr size_t kHotKeyFileBytes = 223;

enum class HotKeyKind : int32_t { Empty = 0, Emotion = 1, Action = 2 };

struct THotKeySlot {
  int32_t Number = 0;  // emotion 1..24 or action 0..24
  HotKeyKind Kind = HotKeyKind::Empty;
};

struct THotKeySet {
  std::array<THotKeySlot, kHotKeySlots> Slots{};  // slot 1 first
  std::array<std::string, kQuickPhrases> Phrases{};
  bool MatchSwitch = false;
};
// The set the action page shows; kept between world entries.
THotKeySet& ActionHotKeys();

// The file's name for a player id; only the number goes into it.
std::string HotKeyFileName(uint32_t PlayerId);

// The file's 223 bytes; phrases longer than the field are cut.
std::string HotKeyFileBytes(const THotKeySet& Set);

// Reads the file's records into the set in order. A record cut short ends
// the read and keeps those before it; a slot with an unknown kind or a
// number outside its table is left empty; a phrase length above 29 is read
// as 29. The switch is read only when its byte is there. True when the whole
// file was read.
bool ReadHotKeyBytes(std::string_view Bytes, THotKeySet& Set);

// Every slot empty (the numbers stay) and every phrase empty.
void ClearHotKeys(THotKeySet& Set);

// Reads the player's file through the installation's resolver. A missing
// file gives a new character's slots (action 13 in slots 1 and 9) when
// DefaultsWhenMissing, else leaves the set. A short or unreadable file is
// logged once and read as far as it goes. Never throws.
void LoadHotKeys(uint32_t PlayerId, THotKeySet& Set, bool DefaultsWhenMissing);

// Writes the player's file whole through a temporary file; false when it
// could not be written.
bool SaveHotKeys(uint32_t PlayerId, const THotKeySet& Set);

// The world entry's "ActionHotKeys" step: the local player's file into
// ActionHotKeys(), after the slots and phrases are emptied.
void RegisterActionHotKeyEntry(registration::StepRegistry& Entry);
