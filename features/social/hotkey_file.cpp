/*
 * Turns a hot-key set into a fixed-size byte record and back, and keeps that record in one file
 * per player id. On world entry the shared set is emptied, then the file is decoded straight into
 * it, so whatever the file does not supply keeps its earlier value. Saving encodes the whole set
 * in memory before the file is written. Encoder and decoder must agree on the order: slots,
 * phrases, then the switch byte.
 */
#include "features/social/hotkey_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr size_t kHotKeySlotRecord = 8;
constexpr size_t kHotKeyPhrasesAt = kHotKeySlotRecord * kHotKeySlots;                // 72
// The offsets build on each other: 9 * 8 = 72 for the slots, plus 5 * 30 = 150 for the phrases. A
// changed size or count moves all that follows and makes existing files unreadable.
constexpr size_t kHotKeySwitchAt = kHotKeyPhrasesAt + kPhraseField * kQuickPhrases;  // 222
constexpr int32_t kHotKeyLastEntry = 24;
constexpr int32_t kNewCharacterHotKey = 13;

// Lowest byte first on any machine. The caller must have checked that four bytes are there.
int32_t ReadHotKeyI32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
  return int32_t(v);
}

void PutHotKeyI32(std::string& b, int32_t value) {
  const uint32_t v = uint32_t(value);
  for (size_t i = 0; i < 4; ++i)
    b.push_back(char((v >> (8 * i)) & 0xFF));
}

// A number the page's tables hold for the kind; emotions go out as code
// number + 100, which must stay a byte.
THotKeySlot CheckedHotKeySlot(int32_t number, int32_t kind) {
  // Number 0 is refused for emotions but allowed for the other kinds. Anything refused, such as
  // action 25, becomes an empty slot with number 0.
  if (kind == int32_t(HotKeyKind::Emotion) && number >= 1 && number <= kHotKeyLastEntry)
    return {number, HotKeyKind::Emotion};
  if (kind == int32_t(HotKeyKind::Action) && number >= 0 && number <= kHotKeyLastEntry)
    return {number, HotKeyKind::Action};
  if (kind == int32_t(HotKeyKind::Empty) && number >= 0 && number <= kHotKeyLastEntry)
    return {number, HotKeyKind::Empty};
  return {};
}

}  // namespace

THotKeySet& ActionHotKeys() {
  static THotKeySet set;
  return set;
}

std::string HotKeyFileName(uint32_t PlayerId) {
  return "user\\" + std::to_string(PlayerId) + "hotkey";
}

std::string HotKeyFileBytes(const THotKeySet& Set) {
  std::string b;
  b.reserve(kHotKeyFileBytes);
  for (const THotKeySlot& s : Set.Slots) {
    PutHotKeyI32(b, s.Number);
    PutHotKeyI32(b, int32_t(s.Kind));
  }
  for (const std::string& phrase : Set.Phrases) {
    // The cut counts bytes, and the unused rest of the field stays zero.
    const size_t n = std::min(phrase.size(), kPhraseText);
    std::string field(kPhraseField, '\0');
    field[0] = char(n);
    std::memcpy(field.data() + 1, phrase.data(), n);
    b += field;
  }
  b.push_back(Set.MatchSwitch ? 1 : 0);
  return b;
}

// Writes into the set as it goes, so a false result still leaves the records read so far in place.
bool ReadHotKeyBytes(std::string_view Bytes, THotKeySet& Set) {
  for (size_t i = 0; i < size_t(kHotKeySlots); ++i) {
    const size_t at = i * kHotKeySlotRecord;
    if (Bytes.size() < at + kHotKeySlotRecord) return false;
    Set.Slots[i] = CheckedHotKeySlot(ReadHotKeyI32(Bytes, at), ReadHotKeyI32(Bytes, at + 4));
  }
  for (size_t k = 0; k < size_t(kQuickPhrases); ++k) {
    const size_t at = kHotKeyPhrasesAt + k * kPhraseField;
    if (Bytes.size() < at + kPhraseField) return false;
    // The cap keeps a bad length byte from reaching into the next field.
    const size_t n = std::min(size_t(uint8_t(Bytes[at])), kPhraseText);
    Set.Phrases[k] = std::string(Bytes.substr(at + 1, n));
  }
  // A file without the switch byte leaves the switch as it was.
  if (Bytes.size() > kHotKeySwitchAt) Set.MatchSwitch = Bytes[kHotKeySwitchAt] == 1;
  return true;
}

void ClearHotKeys(THotKeySet& Set) {
  for (THotKeySlot& s : Set.Slots)
    s.Kind = HotKeyKind::Empty;
  for (std::string& p : Set.Phrases)
    p.clear();
}

void LoadHotKeys(uint32_t PlayerId, THotKeySet& Set, bool DefaultsWhenMissing) {
  // World entry runs this unguarded, so nothing may escape.
  try {
    const std::string name = HotKeyFileName(PlayerId);
    if (!platform::FileExists(name)) {
      // Sets just these two slots; the others are empty only if the caller cleared the set before.
      if (DefaultsWhenMissing) {
        Set.Slots[0] = {kNewCharacterHotKey, HotKeyKind::Action};
        Set.Slots[8] = {kNewCharacterHotKey, HotKeyKind::Action};
      }
      return;
    }
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(name, bytes)) {
      platform::ReportBadFile(name, "not read");
      return;
    }
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!ReadHotKeyBytes(view, Set)) platform::ReportBadFile(name, "cut short");
  } catch (const std::exception&) {
    platform::ReportBadFile(HotKeyFileName(PlayerId), "not read");
  }
}

bool SaveHotKeys(uint32_t PlayerId, const THotKeySet& Set) {
  // The folder may not exist before the first save.
  if (!platform::DirExists("user") && !platform::CreateDir("user")) return false;
  const std::string b = HotKeyFileBytes(Set);
  return platform::WriteFileAtomic(HotKeyFileName(PlayerId), b.data(), b.size());
}

void RegisterActionHotKeyEntry(registration::StepRegistry& Entry) {
  Entry.Register("ActionHotKeys", [] {
    if (!LocalPlayer) return;
    THotKeySet& set = ActionHotKeys();
    // Must come before the load, or the previous character's slots and phrases would remain where
    // the file is missing or short.
    ClearHotKeys(set);
    LoadHotKeys(LocalPlayer->Id, set, true);
  });
}
