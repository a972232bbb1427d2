// The two per-character files of automatic play: the sd profile (the
// window's settings and the two method records, scrambled lines) and the adv
// profile (the auto-battle records of the player and its partners). Both are
// replaced through a temporary file, so a failed save keeps the old one.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/auto_battle_settings_form.h"
#include "battle/ui/auto_play_form.h"
#include "battle/ui/auto_play_form_plus.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/talk_settings.h"
#include "platform/files.h"
#include "player/player.h"

namespace auto_play_profile {

namespace {

// Both profiles are read under this limit; a read that fails is treated as if there were no file,
// so the defaults stay.
constexpr uint64_t kProfileReadLimit = 64 * 1024;

// Two raw bytes, low byte first: 300 (0x012C) becomes 2C 01. LineWord reads it back and tells the
// kind of a line only by its length.
std::string WordLine(uint16_t v) {
  return std::string{char(v & 0xFF), char(v >> 8)};
}

// Goes through uint32_t so that the shifts of a negative number give its plain two's complement
// bytes: -1 becomes FF FF FF FF.
std::string IntLine(int32_t v) {
  const uint32_t u = uint32_t(v);
  return std::string{char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24)};
}

// False when the line is absent or not exactly two bytes long; out then keeps its value. The
// uint8_t casts stop a char above 0x7F from being sign-extended into the high byte.
bool LineWord(const std::vector<std::string>& Lines, size_t i, uint16_t& out) {
  if (i >= Lines.size() || Lines[i].size() != 2) return false;
  out = uint16_t(uint8_t(Lines[i][0]) | uint8_t(Lines[i][1]) << 8);
  return true;
}

// The same rule as LineWord for four bytes. The bytes are joined as unsigned, since shifting a
// high byte into the sign bit of an int is what this avoids.
bool LineInt(const std::vector<std::string>& Lines, size_t i, int32_t& out) {
  if (i >= Lines.size() || Lines[i].size() != 4) return false;
  const auto b = [&](size_t k) { return uint32_t(uint8_t(Lines[i][k])); };
  out = int32_t(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
  return true;
}

// A byte field stored as an int; more than 255 (or below 0) is an error.
bool LineByte(const std::vector<std::string>& Lines, size_t i, uint8_t& out) {
  int32_t v = 0;
  if (!LineInt(Lines, i, v) || v < 0 || v > 255) return false;
  out = uint8_t(v);
  return true;
}

// Appends the low bytes of v, lowest first, and drops the rest: 300 with bytes = 2 adds 2C 01.
void PutLe(std::string& out, uint32_t v, int32_t bytes) {
  for (int32_t k = 0; k < bytes; ++k)
    out.push_back(char(v >> (8 * k) & 0xFF));
}

// Does not test the range: the caller must have at + bytes within the view. ReadAdvEntry does so
// once for the whole entry.
uint32_t GetLe(std::string_view in, size_t at, int32_t bytes) {
  uint32_t v = 0;
  for (int32_t k = 0; k < bytes; ++k)
    v |= uint32_t(uint8_t(in[at + size_t(k)])) << (8 * k);
  return v;
}

}  // namespace

std::string SdFileName(const std::string& Key) {
  return "User\\sd" + Key + ".asd";
}

std::string AdvFileName(const std::string& Key) {
  return "User\\adv" + Key + ".asd";
}

// Each line becomes one plain length byte and then its bytes XORed with kLineKey, so a two-byte
// word takes three bytes in the file. The length must fit its byte, hence a line over 255 bytes is
// cut there.
std::string EncodeLines(const std::vector<std::string>& Lines) {
  std::string out;
  for (const std::string& line : Lines) {
    out.push_back(char(std::min<size_t>(line.size(), 255)));
    for (size_t k = 0; k < line.size() && k < 255; ++k)
      out.push_back(char(line[k] ^ kLineKey));
  }
  return out;
}

// The reverse of EncodeLines; XOR with the same key restores the bytes. It reports no error: it
// returns the whole lines it found, and LoadProfile notices what is missing when it asks for a
// line by index.
std::vector<std::string> DecodeLines(std::string_view Bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  // at never passes the end, so the unsigned subtraction cannot wrap. A single byte left over is
  // ignored, which means that an empty last line does not come back.
  while (Bytes.size() - at >= 2) {
    const size_t len = uint8_t(Bytes[at]);
    ++at;
    // The length promises more than is left, as in a cut-off file: this line is dropped and the
    // ones before it are kept.
    if (len > Bytes.size() - at) break;
    std::string line(Bytes.substr(at, len));
    for (char& c : line)
      c = char(c ^ kLineKey);
    lines.push_back(std::move(line));
    at += len;
  }
  return lines;
}

void AppendMethodLines(const TAutoMethodRecord& R, std::vector<std::string>& Lines) {
  // All the checks share one word, entry j in bit j, so entries 0 and 2 alone give 5. The word has
  // room for 16 of them.
  uint16_t checks = 0;
  for (size_t j = 0; j < R.Checks.size(); ++j)
    if (R.Checks[j]) checks = uint16_t(checks | 1u << j);
  Lines.push_back(WordLine(checks));
  for (const int32_t v : R.DefaultSkills)
    Lines.push_back(IntLine(v));
  for (const int32_t v : R.SequenceSkills)
    Lines.push_back(IntLine(v));
  for (const uint8_t v : R.SequenceKinds)
    Lines.push_back(IntLine(v));
  for (const uint8_t v : R.SequenceTargets)
    Lines.push_back(IntLine(v));
  for (const int32_t v : R.Thresholds)
    Lines.push_back(IntLine(v));
  for (const uint8_t v : R.HealKinds)
    Lines.push_back(IntLine(v));
  for (const int32_t v : R.HealIds)
    Lines.push_back(IntLine(v));
  for (const int32_t v : R.HealTargets)
    Lines.push_back(IntLine(v));
  Lines.push_back(IntLine(R.CompareMode));
  Lines.push_back(IntLine(R.CompareValue));
  Lines.push_back(IntLine(R.FaintSkill));
  Lines.push_back(IntLine(R.FaintTarget));
}

// First is the index of the record's checks line. On false, R may already be partly filled, so
// callers read into a record of their own and use it only when the result is true.
bool ReadMethodLines(const std::vector<std::string>& Lines, size_t First, TAutoMethodRecord& R) {
  size_t i = First;
  uint16_t checks = 0;
  if (!LineWord(Lines, i++, checks)) return false;
  for (size_t j = 0; j < R.Checks.size(); ++j)
    R.Checks[j] = uint8_t(checks >> j & 1);
  // The two helpers share i and move it on by one line per element, stopping at the first bad
  // line. They differ in the element type: ints takes any four-byte value, bytes refuses one
  // outside 0..255.
  const auto ints = [&](auto& arr) {
    for (auto& v : arr)
      if (!LineInt(Lines, i++, v)) return false;
    return true;
  };
  const auto bytes = [&](auto& arr) {
    for (auto& v : arr)
      if (!LineByte(Lines, i++, v)) return false;
    return true;
  };
  // The && chain runs from left to right, and the reading depends on that: each part starts at the
  // line where the one before it stopped.
  return ints(R.DefaultSkills) && ints(R.SequenceSkills) && bytes(R.SequenceKinds) &&
         bytes(R.SequenceTargets) && ints(R.Thresholds) && bytes(R.HealKinds) && ints(R.HealIds) &&
         ints(R.HealTargets) && LineByte(Lines, i++, R.CompareMode) &&
         LineInt(Lines, i++, R.CompareValue) && LineInt(Lines, i++, R.FaintSkill) &&
         LineByte(Lines, i++, R.FaintTarget);
}

std::vector<std::string> SdLines(const TSdProfile& P) {
  std::vector<std::string> lines;
  lines.push_back(WordLine(P.Version));
  lines.push_back(WordLine(P.OptionBits));
  for (const int32_t v : P.Numbers)
    lines.push_back(IntLine(v));
  for (const int32_t v : P.SlotRange)
    lines.push_back(IntLine(v));
  for (const int32_t v : P.ThrowItems)
    lines.push_back(IntLine(v));
  for (const TAutoMethodRecord& r : P.Methods)
    AppendMethodLines(r, lines);
  for (const int32_t v : P.ExpItems)
    lines.push_back(IntLine(v));
  // A line of one byte, unlike the words and ints before it; LoadProfile takes it only at that
  // length.
  lines.push_back(std::string(1, char(P.TimedMode ? 1 : 0)));
  return lines;
}

// A fixed layout without lengths or separators. Its size must equal kAdvEntryBytes, because
// LoadAdvProfile finds entry k by multiplying, and its order must match ReadAdvEntry.
std::string AdvEntry(const TAutoBattleRecord& R) {
  std::string e;
  PutLe(e, uint32_t(R.PartnerId), 4);
  for (const uint8_t v : R.Options)
    e.push_back(char(v));
  for (const uint16_t v : R.DefaultSkills)
    PutLe(e, v, 2);
  for (const uint16_t v : R.SequenceSkills)
    PutLe(e, v, 2);
  for (const uint8_t v : R.SequenceTargets)
    e.push_back(char(v));
  for (const uint8_t v : R.SequenceKinds)
    e.push_back(char(v));
  // The heal fields are stored by row, not by array: 4 + 1 + 4 + 4 = 13 bytes for each of the
  // three.
  for (size_t j = 0; j < 3; ++j) {
    PutLe(e, uint32_t(R.Thresholds[j]), 4);
    e.push_back(char(R.HealKinds[j]));
    PutLe(e, uint32_t(R.HealIds[j]), 4);
    PutLe(e, uint32_t(R.HealTargets[j]), 4);
  }
  e.push_back(char(R.TargetMode));
  e.push_back(char(R.StandMode));
  return e;
}

// A view shorter than one entry gives a default record. That one test covers the reads below,
// which do not check again.
TAutoBattleRecord ReadAdvEntry(std::string_view E) {
  TAutoBattleRecord r;
  if (E.size() < kAdvEntryBytes) return r;
  size_t at = 0;
  r.PartnerId = int32_t(GetLe(E, at, 4));
  at += 4;
  for (uint8_t& v : r.Options)
    v = uint8_t(E[at++]);
  // The expression moves at past the word and hands GetLe the offset from before the move.
  for (uint16_t& v : r.DefaultSkills)
    v = uint16_t(GetLe(E, (at += 2) - 2, 2));
  for (uint16_t& v : r.SequenceSkills)
    v = uint16_t(GetLe(E, (at += 2) - 2, 2));
  for (uint8_t& v : r.SequenceTargets)
    v = uint8_t(E[at++]);
  for (uint8_t& v : r.SequenceKinds)
    v = uint8_t(E[at++]);
  // Offsets within a 13-byte row: threshold at 0, kind at 4, id at 5, target at 9.
  for (size_t j = 0; j < 3; ++j) {
    r.Thresholds[j] = int32_t(GetLe(E, at, 4));
    r.HealKinds[j] = uint8_t(E[at + 4]);
    r.HealIds[j] = int32_t(GetLe(E, at + 5, 4));
    r.HealTargets[j] = int32_t(GetLe(E, at + 9, 4));
    at += 13;
  }
  r.TargetMode = uint8_t(E[at]);
  r.StandMode = uint8_t(E[at + 1]);
  return r;
}

}  // namespace auto_play_profile

namespace {

namespace profile = auto_play_profile;

bool AutoPlayReadFile(const std::string& Name, std::string& Out) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(Name, bytes, profile::kProfileReadLimit)) return false;
  Out.assign(bytes.begin(), bytes.end());
  return true;
}

// The error code form of remove keeps a file that is absent or locked from throwing. The directory
// cache is dropped afterwards so that a later lookup does not go by a listing from before the
// removal.
void AutoPlayRemoveFile(const std::string& Name) {
  const std::optional<std::string> path = platform::ResolvePath(Name);
  if (!path) return;
  std::error_code ec;
  std::filesystem::remove(*path, ec);
  platform::ForgetDirectoryCache();
}

void AutoPlayWriteFile(const std::string& Name, const std::string& Bytes) {
  // A failed write keeps the previous file and is not told.
  platform::CreateDir("User");
  platform::WriteFileAtomic(Name, Bytes.data(), Bytes.size());
}

// The method window's working record n (1 player, 2 partner); without the
// window, the applied one.
TAutoMethodRecord WorkingMethodRecord(size_t n) {
  // WorkingRecords counts from 0 and the player's MethodRecords from 1, so the player's record is
  // entry 0 here and entry 1 there.
  if (AutoPlayFormPlus) return AutoPlayFormPlus->WorkingRecords[n - 1];
  return LocalPlayer ? LocalPlayer->MethodRecords[n] : TAutoMethodRecord{};
}

// The records read become the method window's and go into the player.
void TakeMethodRecordsIntoPlayer(const std::array<TAutoMethodRecord, 2>& Records) {
  // With the window present its Apply carries the records to the player, so both hold the same;
  // copying into the player alone would leave the window with older working records.
  if (AutoPlayFormPlus) {
    AutoPlayFormPlus->WorkingRecords = Records;
    AutoPlayFormPlus->Apply();
    return;
  }
  if (!LocalPlayer) return;
  LocalPlayer->MethodRecords[1] = Records[0];
  LocalPlayer->MethodRecords[2] = Records[1];
}

void ReloadAutoBattleWorkingRecords() {
  if (AutoBattleSettingsForm) AutoBattleSettingsForm->ReloadFromPlayer();
}

}  // namespace

// 0 stands for the local player; without one the key is made from 0 itself. The XORed number is
// printed as signed, so a file name can contain a minus sign: 0xFFFFFFFF gives "-1".
std::string TZi_AutoPlayForm::ProfileKey(int32_t CharacterId) {
  uint32_t id = uint32_t(CharacterId);
  if (id == 0 && LocalPlayer) id = LocalPlayer->Id;
  return std::to_string(int32_t(id ^ profile::kNameKey));
}

// Takes the settings from the window's own fields and editors, not from the player, so what is
// typed but not yet applied is saved too.
void TZi_AutoPlayForm::SaveProfile() {
  profile::TSdProfile p;
  p.Version = SdVersion;
  p.OptionBits = 0;
  // Options count from 1 and bits from 0: options 1 and 3 switched on give 5.
  for (int32_t n = 1; n <= kOptions; ++n)
    if (Options[size_t(n)]) p.OptionBits = uint16_t(p.OptionBits | 1u << (n - 1));
  for (size_t n = 1; n <= 7; ++n)
    p.Numbers[n - 1] = int32_t(EditorValue(*NumberEditors[n]));
  for (size_t n = 1; n <= 2; ++n)
    p.SlotRange[n - 1] = int32_t(EditorValue(*SlotRangeEditors[n]));
  for (size_t n = 1; n <= 5; ++n)
    p.ThrowItems[n - 1] = ThrowItemIds[n];
  p.Methods = {WorkingMethodRecord(1), WorkingMethodRecord(2)};
  for (size_t n = 1; n <= 2; ++n)
    p.ExpItems[n - 1] = ExpItemIds[n];
  p.TimedMode = TimedMode;
  AutoPlayWriteFile(profile::SdFileName(ProfileKey(0)), profile::EncodeLines(profile::SdLines(p)));
}

// Fills the window line by line and touches the player's settings only after both method records
// have been read. A return on a bad line therefore leaves the values read so far in the window,
// while the copying at the end does not happen.
void TZi_AutoPlayForm::LoadProfile() {
  ResetSettings();
  if (AutoPlayFormPlus) AutoPlayFormPlus->LoadFromPlayer();
  const std::string name = profile::SdFileName(ProfileKey(0));
  std::string bytes;
  if (!AutoPlayReadFile(name, bytes)) {
    // Without a file the records just taken from the player are applied unchanged, which still
    // runs the rest of Apply.
    if (AutoPlayFormPlus) AutoPlayFormPlus->Apply();
    return;
  }
  const std::vector<std::string> lines = profile::DecodeLines(bytes);
  uint16_t version = 0;
  if (!profile::LineWord(lines, 0, version)) return;
  // A file of another version is removed either way, as its line numbers cannot be relied on; only
  // an older one raises the reminder.
  if (version != SdVersion) {
    if (version < SdVersion) UpgradedReminder = true;
    AutoPlayRemoveFile(name);
    return;
  }
  uint16_t bits = 0;
  if (!profile::LineWord(lines, 1, bits)) return;
  for (int32_t n = 1; n <= kOptions; ++n)
    SetOption(n, (bits >> (n - 1) & 1) != 0);
  int32_t v = 0;
  for (size_t n = 1; n <= 7; ++n) {
    if (!profile::LineInt(lines, 1 + n, v)) return;
    NumberEditors[n]->SetText(std::to_string(v));
  }
  for (size_t n = 1; n <= 2; ++n) {
    if (!profile::LineInt(lines, 8 + n, v)) return;
    SlotRangeEditors[n]->SetText(std::to_string(v));
  }
  for (size_t n = 1; n <= 5; ++n)
    if (!profile::LineInt(lines, 10 + n, ThrowItemIds[n])) return;
  // Read into a local pair first, so that a broken second record does not leave the window with
  // one new record and one old.
  std::array<TAutoMethodRecord, 2> methods{};
  if (!profile::ReadMethodLines(lines, 16, methods[0]) ||
      !profile::ReadMethodLines(lines, 44, methods[1]))
    return;
  // A bad line here ends only this loop. The items not read keep their values, and everything
  // before them is still applied.
  for (size_t n = 1; n <= 2; ++n)
    if (!profile::LineInt(lines, 71 + n, ExpItemIds[n])) break;
  if (lines.size() > 74 && lines[74].size() == 1) TimedMode = uint8_t(lines[74][0]);

  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  for (size_t n = 1; n <= size_t(kOptions); ++n)
    p.AutoPlayOptions[n] = Options[n];
  // Read back from the editors rather than from the lines, so the player gets the same number that
  // the window will report later.
  for (size_t n = 1; n <= 7; ++n)
    p.AutoPlayNumbers[n] = int32_t(EditorValue(*NumberEditors[n]));
  for (size_t n = 1; n <= 5; ++n)
    p.ThrowItems[n] = uint32_t(ThrowItemIds[n]);
  for (size_t n = 1; n <= 2; ++n)
    p.ExpItems[n] = uint32_t(ExpItemIds[n]);
  // Clamped before narrowing: 300 becomes 255, where a bare cast would give 44.
  p.SupplySlotFirst = uint8_t(std::clamp<int64_t>(EditorValue(*SlotRangeEditors[1]), 0, 255));
  p.SupplySlotLast = uint8_t(std::clamp<int64_t>(EditorValue(*SlotRangeEditors[2]), 0, 255));
  TakeMethodRecordsIntoPlayer(methods);
}

// Writes the version, low byte first, and then kAdvEntries entries of equal size. Entries without
// a partner are written as well, with PartnerId 0, to keep the later ones at their offsets.
void TZi_AutoPlayForm::SaveAdvProfile() {
  if (!LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  std::string out;
  out.push_back(char(AdvVersion & 0xFF));
  out.push_back(char(AdvVersion >> 8));
  for (uint8_t k = 0; k < profile::kAdvEntries; ++k) {
    TAutoBattleRecord r;
    p.GetAutoBattleRecord(k, false, r);
    // k is the partner's place in the order and slot its place in Pets; slot 0 means there is
    // none. The entry stores the CharId instead of either, so it can find the partner again after
    // the slots have changed.
    const uint8_t slot = k == 0 ? 0 : p.PetSlotByOrder(k);
    const TFollowNpc* pet = slot != 0 ? p.Pets[slot].get() : nullptr;
    r.PartnerId = pet ? int32_t(static_cast<const THuman*>(pet)->CharId) : 0;
    out += profile::AdvEntry(r);
  }
  AutoPlayWriteFile(profile::AdvFileName(ProfileKey(0)), out);
}

void TZi_AutoPlayForm::LoadAdvProfile() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  // The reset comes first because the returns below leave records unread, and those must hold
  // defaults.
  p.ResetAutoBattleRecords();
  ReloadAutoBattleWorkingRecords();
  const std::string name = profile::AdvFileName(ProfileKey(0));
  std::string bytes;
  if (!AutoPlayReadFile(name, bytes) || bytes.size() < 2) return;
  const uint16_t version = uint16_t(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8);
  if (version != AdvVersion) {
    if (version < AdvVersion) UpgradedReminder = true;
    AutoPlayRemoveFile(name);
    return;
  }
  for (size_t k = 0; k < profile::kAdvEntries; ++k) {
    const size_t at = 2 + k * profile::kAdvEntryBytes;
    // A file cut short: the whole entries before this point are already in place, and the rest
    // keep their reset values.
    if (bytes.size() < at + profile::kAdvEntryBytes) return;
    const TAutoBattleRecord r =
        profile::ReadAdvEntry(std::string_view(bytes).substr(at, profile::kAdvEntryBytes));
    // Entry 0 belongs to the player and is taken without looking at its PartnerId, which
    // SaveAdvProfile writes as 0.
    if (k == 0) {
      p.AutoBattleRecords[0] = r;
      continue;
    }
    if (r.PartnerId == 0) continue;
    // An entry whose partner is not in the list is dropped.
    for (size_t slot = 1; slot <= 10; ++slot) {
      // The partner may sit in another slot than when the file was saved, so all ten are compared
      // by CharId. A slot whose LookReady is still 0 does not match.
      const TFollowNpc* pet = p.Pets[slot].get();
      if (pet && pet->LookReady != 0 &&
          static_cast<const THuman*>(pet)->CharId == uint32_t(r.PartnerId))
        p.AutoBattleRecords[slot] = r;
    }
  }
}

void TZi_AutoPlayForm::DeleteProfileOf(uint32_t AccountNumber, uint8_t Slot) {
  const uint32_t id = DeletedSettingsId(AccountNumber, Slot);
  // This return is essential: ProfileKey turns 0 into the local player's id, so going on would
  // delete the profile of the character in play.
  if (id == 0) return;
  // Only the sd profile goes; the adv profile stays.
  AutoPlayRemoveFile(profile::SdFileName(ProfileKey(int32_t(id))));
}
