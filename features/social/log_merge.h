#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The older per-kind message log folders a character may still own: read
// once into the mail box store, newest first, then deleted.
//   1 "user\Server<n>\MsgFriendLog<k>"   165-byte friend letters -> kind 1
//   2 "user\Server<n>\MsgArmyLog<k>"     165-byte guild letters  -> kind 2
//   3 "user\Server<n>\MsgMailBoxLog<k>"  183-byte house letters  -> kind 0
// n is the mail box's folder number (the caller rounds it for grouped
// servers), k the character id combined with the id constant.

struct TMergedMessage {
  uint8_t Kind = 0;      // 0 general, 1 friend, 2 guild, 3 system
  uint8_t ReadFlag = 1;  // 0 unread
  int32_t SenderId = 0;
  std::string Name;  // house letters only
  std::string Text;
  double Time = 0;  // days since 1899-12-30, the fraction the time of day
};

struct TLogMergeStore {
  std::function<size_t()> MessageCount;
  // Stores one message (the store drops its own duplicates).
  std::function<void(const TMergedMessage&)> Store;
};

// The folder of a merge kind; empty for any other kind.
std::string OldLogFolderName(uint8_t kind, uint16_t serverFolder, uint32_t charId);

// Merges the folder of that kind into the store. A file is deleted only when
// every record in it was taken (collected, or a duplicate of one collected),
// so nothing is lost to a read failure or the 1,000-record cap: the file and
// its folder stay and the next merge retries. Never throws.
void MergeOldLog(uint8_t kind, uint16_t serverFolder, uint32_t charId, const TLogMergeStore& store);

// "yyyy/mm/dd hh:nn:ss" of a date-time; false when it is not finite or
// outside years 1..9999.
bool FormatMailTime(double t, std::string& out);
