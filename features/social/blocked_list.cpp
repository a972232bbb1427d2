/*
 * Holds the blocked players in memory, decides whether a typed name may join them, and stores them
 * in one file per server and character. On disk an entry is a "name=id" line XORed with the key
 * byte from the settings, followed by a plain CR LF. Entering the world loads the list, and
 * returning to the server list saves and then empties it. Senders are matched by id, while a name
 * typed again is recognised by its spelling.
 */
#include "features/social/blocked_list.h"

#include <algorithm>
#include <charconv>

#include "actors/base_player.h"
#include "data/map_rules.h"
#include "net/game_sockets.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "world/world_players.h"

namespace {

// Far more than any list a player keeps; a larger file is not read.
constexpr uint64_t kMaxListFileBytes = uint64_t(1) << 20;

// The whole text must be one number that fits: "12" and "-7" pass, while "12x", "+12" and
// "2147483648" fail.
bool ParseId(std::string_view text, int32_t& id) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, id);
  return ec == std::errc() && p == end;
}

}  // namespace

uint8_t BlockListKey() {
  // Only the low eight bits of the setting count, so 300 acts as 44. A file reads back only under
  // the key it was written with.
  return uint8_t(platform::ClientSettings().GetInt("social.block_key"));
}

uint32_t SocialFileIdConstant() {
  // Part of every list file's name: after a change to this setting, lists saved earlier are no
  // longer found.
  return uint32_t(platform::ClientSettings().GetInt("social.file_id"));
}

std::string ScrambleBlockLine(std::string_view line, uint8_t key) {
  std::string out(line);
  for (char& c : out)
    c = char(uint8_t(c) ^ key);
  return out;
}

std::vector<TBlockedEntry> ReadBlockedFile(const uint8_t* data, size_t size, uint8_t key) {
  std::vector<TBlockedEntry> entries;
  const std::string_view all(reinterpret_cast<const char*>(data), data ? size : 0);
  size_t start = 0;
  while (start < all.size()) {
    // Lines are split before they are decoded, because the line breaks are stored unscrambled.
    const size_t lf = all.find('\n', start);
    if (lf == std::string_view::npos) break;  // cut short
    std::string_view raw = all.substr(start, lf - start);
    start = lf + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string line = ScrambleBlockLine(raw, key);
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    TBlockedEntry e;
    if (!ParseId(std::string_view(line).substr(eq + 1), e.Id)) continue;
    e.Name = line.substr(0, eq);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<uint8_t> WriteBlockedFile(const std::vector<TBlockedEntry>& entries, uint8_t key) {
  std::vector<uint8_t> out;
  for (const TBlockedEntry& e : entries) {
    // A name holding '=' would read back cut at it with no number behind.
    if (e.Name.find('=') != std::string::npos) continue;
    const std::string line = ScrambleBlockLine(e.Name + "=" + std::to_string(e.Id), key);
    // XOR can turn an ordinary byte into CR or LF. Such a line would be split in two on reading,
    // so the entry is dropped.
    if (line.find_first_of("\r\n") != std::string::npos) continue;
    out.insert(out.end(), line.begin(), line.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

std::string BlockedListFileName(uint16_t server, uint32_t charId) {
  // The signed cast can give a minus sign: an XOR result of 0xFFFFFFFE makes the name end in
  // "BlkLst-2.dat".
  const int32_t k = int32_t(charId ^ SocialFileIdConstant());
  return "user\\Server" + std::to_string(server) + "\\BlkLst" + std::to_string(k) + ".dat";
}

const char* BlockResultText(BlockResult r) {
  switch (r) {
    case BlockResult::Listed:
      return "Player listed";
    case BlockResult::NotFound:
      return "Not found or offline";
    case BlockResult::Cupid:
      return "Cant block Cupid";
    default:
      return "";
  }
}

// Covers the same results that have a text in BlockResultText; a new refusal has to be added in
// both places.
bool BlockResultClearsEditor(BlockResult r) {
  return r == BlockResult::Listed || r == BlockResult::NotFound || r == BlockResult::Cupid;
}

bool TBlockedList::IsBlockedSender(uint32_t id) const {
  if (id == 0) return false;
  // Entries store the id as signed, so the sender's id is cast the same way: 4294967295 is
  // compared as -1.
  const int32_t want = int32_t(id);
  for (const TBlockedEntry& e : entries_)
    if (e.Id == want) return true;
  return false;
}

// The order of the checks decides the answer. A listed player who is offline gives Listed, not
// NotFound, and found is used only after its null check. Account kinds 105, 106 and 107 are
// refused.
BlockResult TBlockedList::Block(std::string_view typed, const TWorldPlayer* found, uint32_t ownId) {
  if (typed.empty()) return BlockResult::Nothing;
  // Exact, case-sensitive: another spelling goes on to the world list.
  for (const TBlockedEntry& e : entries_)
    if (e.Name == typed) return BlockResult::Listed;
  if (!found) return BlockResult::NotFound;
  const uint8_t kind = AccountKind(int32_t(found->Id));
  if (kind >= 105 && kind <= 107) return BlockResult::Cupid;
  if (found->Id == ownId) return BlockResult::Nothing;
  entries_.push_back({found->Name, int32_t(found->Id)});
  return BlockResult::Added;
}

BlockResult TBlockedList::BlockTyped(std::string_view typed) {
  if (typed.empty()) return BlockResult::Nothing;
  const TWorldPlayer* found = WHumManage ? WHumManage->WorldPlayerByName(typed) : nullptr;
  const uint32_t own = LocalPlayer ? LocalPlayerBase()->CharId : 0;
  return Block(typed, found, own);
}

bool TBlockedList::Unblock(size_t index) {
  if (index >= entries_.size()) return false;
  entries_.erase(entries_.begin() + std::ptrdiff_t(index));
  return true;
}

void TBlockedList::Load(std::string_view gameName) {
  if (!platform::FileExists(gameName)) return;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(gameName, bytes, kMaxListFileBytes)) return;
  entries_ = ReadBlockedFile(bytes.data(), bytes.size(), BlockListKey());
}

bool TBlockedList::Save(std::string_view gameName) const {
  // The folder is everything before the last backslash, "user\Server3" for a file in it. If it
  // can't be made, nothing is written.
  const size_t cut = gameName.rfind('\\');
  if (cut != std::string_view::npos && !platform::CreateDir(gameName.substr(0, cut))) return false;
  const std::vector<uint8_t> bytes = WriteBlockedFile(entries_, BlockListKey());
  return platform::WriteFileAtomic(gameName, bytes.data(), bytes.size());
}

void TBlockedList::LoadOwn() {
  if (!LocalPlayer) return;
  Load(BlockedListFileName(ChosenServerNumber, LocalPlayerBase()->CharId));
}

bool TBlockedList::SaveOwn() const {
  if (!LocalPlayer) return false;
  return Save(BlockedListFileName(ChosenServerNumber, LocalPlayerBase()->CharId));
}

TBlockedList& BlockedList() {
  static TBlockedList list;
  return list;
}

void RegisterBlockedListSteps(registration::StepRegistry& Entry,
                              registration::StepRegistry& Return) {
  Entry.Register("BlockMsgList", [] { BlockedList().LoadOwn(); });
  // Saving has to come before Clear, or an empty list would overwrite the file. Clear is needed
  // because Load keeps the current entries when the next character has no file.
  Return.Register("BlockMsgList", [] {
    BlockedList().SaveOwn();
    BlockedList().Clear();
  });
}
