#pragma once

// The local mail box: every letter the player received, newest first, kept
// per character and server in user\Server<n>\MailBoxMsgLog<k>\MailData.dat.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace net {
class Dispatcher;
}
namespace registration {
class StepRegistry;
}

inline constexpr size_t kMailRecordSize = 185;
inline constexpr int32_t kMailSlots = 1000;
inline constexpr int32_t kMailLimit = 999;

// One stored letter (185 bytes in the file, little-endian, packed).
struct TMailLogRecord {
  uint8_t Kind = 0;
  uint8_t ReadFlag = 0;
  int32_t SenderId = 0;    // 0 marks a free slot
  std::string SenderName;  // at most 17 bytes
  std::string Text;        // at most 152 bytes
  double Time = 0;         // days since 30 December 1899
};

// The 185 bytes of a record; the short strings' unused bytes are zero.
std::array<uint8_t, kMailRecordSize> EncodeMailRecord(const TMailLogRecord& r);
// A record from 185 bytes; a length byte larger than its field is clamped.
TMailLogRecord DecodeMailRecord(const uint8_t* bytes);

// Server number as the folders use it: rounded down to ten in a server group.
uint16_t MailServerNumber(uint16_t Server, bool Grouped);
// "user\Server<n>\MailBoxMsgLog<k>" for a character id.
std::string MailBoxFolder(uint16_t Server, bool Grouped, uint32_t CharId);

class TMailBox {
 public:
  TMailBox();

  void Reset();
  int32_t MessageCount() const { return int32_t(Positions.size()); }
  int32_t SlotAt(int32_t Position) const;
  const TMailLogRecord* At(int32_t Position) const;

  void AddMessage(int32_t SenderId, std::string_view SenderName, std::string_view Text, double Time,
                  uint8_t Kind);
  bool StoreRecord(TMailLogRecord Record);
  bool DeleteMessage(int32_t Position, bool ShowMessages);
  // Marks the letter at Position read and selects it; false without one.
  bool MarkOpened(int32_t Position);

  // Loads the folder's MailData.dat; a missing file leaves the box empty, a
  // record cut short ends the read. False when the file could not be read.
  bool LoadMailData(const std::string& Folder);
  bool LoadMailBytes(const uint8_t* data, size_t size);
  // Writes the box in list order through a temporary file; an empty box
  // removes the file. False when it could not be written.
  bool SaveMailData(const std::string& Folder);
  std::vector<uint8_t> SaveBytes() const;

  int32_t UnreadCount = 0;
  int32_t CurrentPage = 1;
  int32_t SelectedPosition = 0;
  bool Dirty = false;
  // The merge marks of the friend and guild read windows.
  bool FriendLogMerged = false;
  bool GuildLogMerged = false;
  // The name for a sender without one (world list, guild, friends).
  std::function<std::string(int32_t)> NameOf;

 private:
  bool SameLetter(const TMailLogRecord& a, const TMailLogRecord& b) const;
  static uint64_t LetterKey(const TMailLogRecord& r);
  bool HoldsLetter(const TMailLogRecord& r) const;
  void ForgetKey(int32_t Slot);
  void SetSlotFree(int32_t Slot, bool Free);
  int32_t LowestFreeSlot() const;

  std::vector<TMailLogRecord> Slots;  // 0..1000, slot 0 unused
  // Slot numbers, position 1 first; letters read oldest first go in front.
  std::deque<int32_t> Positions;
  // The stored letters by key, to find one again without a scan; the free
  // slots (bit s); the letters with a NaN time, which no key finds.
  std::unordered_multimap<uint64_t, int32_t> Keys;
  std::array<uint64_t, (kMailSlots + 64) / 64> FreeSlots{};
  int32_t NanLetters = 0;
};

TMailBox& MailBox();

// A character the server deleted: slot 1 is the account's own id, slot 2 the
// id 4,500,000 above it. Empties the box and removes that character's folder
// and its .dat files; any other slot does nothing.
void DeleteMailBoxOf(uint32_t Account, uint8_t Slot, uint16_t Server, bool Grouped);

// Where this session's mail box lies (server and character of the login).
std::string CurrentMailBoxFolder();

// Merges the older log folder of kind 1 (friend), 2 (guild) or 3 (house
// letters) of this session's character into the box.
void MergeOldMailLog(uint8_t Kind);
// Removes the regular "*.dat" files directly inside a folder of the
// installation, then the folder when that left it empty. Nothing else.
void RemoveDatFolder(const std::string& Folder);
// The same for kind 1 or 2, once until the next world entry.
void MergeOldMailLogOnce(uint8_t Kind);

// 14/1: a friend's letter, stored unread.
void OnFriendMail(std::string_view Payload);
void RegisterMailMessages(net::Dispatcher& Handlers);
void RegisterMailBoxEntry(registration::StepRegistry& Entry);
// Leaving the world saves the box whether changed or not, then empties it.
void RegisterMailBoxReturn(registration::StepRegistry& Return);
