#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registration.h"

struct TWorldPlayer;

// The player's own list of blocked players: their chat lines are dropped on
// this client only; nothing of it reaches the server (the server's blacklist
// is a separate list in panels/). Kept per character and server in
// "user\Server<n>\BlkLst<k>.dat".

// The two values the list file's name and lines are scrambled with, from
// the client's settings ("social.block_key", "social.file_id"). This is
// obfuscation against casual reading, not protection: anyone with the client
// can undo it. The key byte must turn no name byte, '=' or digit into a line
// break; the default turns CR and LF into control bytes no name holds.
uint8_t BlockListKey();
// Shared by every per-character social file name.
uint32_t SocialFileIdConstant();

struct TBlockedEntry {
  std::string Name;
  int32_t Id = 0;
};

// Each byte combined with the key byte; undoes itself.
std::string ScrambleBlockLine(std::string_view line, uint8_t key);

// The entries of a list file's bytes. A line without '=', with an id that is
// no signed 32-bit decimal number, or empty is skipped; a last line without
// its line break was cut short and ends the read. Never throws.
std::vector<TBlockedEntry> ReadBlockedFile(const uint8_t* data, size_t size, uint8_t key);
// The file's bytes: one scrambled "name=id" line each, CR LF after it. An
// entry whose scrambled line would hold a line break, or could not be read
// back as written, is left out.
std::vector<uint8_t> WriteBlockedFile(const std::vector<TBlockedEntry>& entries, uint8_t key);

// "user\Server<n>\BlkLst<k>.dat": numbers only, k the character id combined
// with the id constant, in signed decimal.
std::string BlockedListFileName(uint16_t server, uint32_t charId);

enum class BlockResult : uint8_t {
  Nothing,   // empty name, or the player himself: no message, text kept
  Added,     // text kept
  Listed,    // "Player listed"
  NotFound,  // "Not found or offline"
  Cupid,     // "Cant block Cupid"
};
// The timed message of a refusal; empty for the others.
const char* BlockResultText(BlockResult r);
// Whether the editor is emptied after that result.
bool BlockResultClearsEditor(BlockResult r);

class TBlockedList {
 public:
  const std::vector<TBlockedEntry>& Entries() const { return entries_; }
  size_t Count() const { return entries_.size(); }

  // A linear search, so it stays cheap for the short lists players keep;
  // sender 0 (system lines) always passes.
  bool IsBlockedSender(uint32_t id) const;

  // Blocks the typed name: Found is the world player list's entry of that
  // name (null when none), OwnId the local character's id.
  BlockResult Block(std::string_view typed, const TWorldPlayer* found, uint32_t ownId);
  // The same, asking the world player list and the local player.
  BlockResult BlockTyped(std::string_view typed);
  // Removes the entry at index; false when there is none.
  bool Unblock(size_t index);
  void Clear() { entries_.clear(); }

  // Replaces the list with the file's entries; a missing or unreadable file
  // leaves the list as it is. Never throws.
  void Load(std::string_view gameName);
  // Writes the list (an empty one gives an empty file), making the folder.
  bool Save(std::string_view gameName) const;
  // The file of the character now in the world.
  void LoadOwn();
  bool SaveOwn() const;

 private:
  std::vector<TBlockedEntry> entries_;
};

TBlockedList& BlockedList();

// The world entry's "BlockMsgList" row loads the list; the return to the
// server list saves and empties it.
void RegisterBlockedListSteps(registration::StepRegistry& Entry,
                              registration::StepRegistry& Return);
