#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// What an automatic reconnection logs in and enters with: the server list's
// group and server rows, the account, its password and the character slot.
// Kept in memory for this run only, never written to disk, under the key
// the reconnect file would be named from.
struct TReconnectRecord {
  int32_t GroupRow = 0;
  int32_t ServerRow = 0;
  std::string Account;
  std::string Password;  // zeroed whenever a copy goes
  uint8_t Slot = 0;

  TReconnectRecord() = default;
  TReconnectRecord(int32_t groupRow, int32_t serverRow, std::string account, std::string password,
                   uint8_t slot)
      : GroupRow(groupRow),
        ServerRow(serverRow),
        Account(std::move(account)),
        Password(password),
        Slot(slot) {
    std::fill(password.begin(), password.end(), '\0');
  }
  TReconnectRecord(const TReconnectRecord&) = default;
  TReconnectRecord(TReconnectRecord&& other);
  TReconnectRecord& operator=(const TReconnectRecord&);
  TReconnectRecord& operator=(TReconnectRecord&&);
  ~TReconnectRecord();
};

// The key of a player id: the id XORed with the "login.reconnect_key"
// setting (a fixed constant when unset), as the file name would carry it.
int64_t ReconnectKeyOf(uint32_t PlayerId);
// The name the record would have as a file ("user\<k>Connect.dat").
std::string ReconnectFileName(int64_t Key);

// Stores (replacing) or drops the record of a key; the settings window keeps
// it after each entry while its auto-reconnect option is on.
void SaveReconnectRecord(int64_t Key, TReconnectRecord Record);
void EraseReconnectRecord(int64_t Key);
// Every record dropped, passwords zeroed (log-out, exit, tests).
void ClearReconnectRecords();
// A copy of the record of a key; nothing when there is none.
std::optional<TReconnectRecord> FindReconnectRecord(int64_t Key);

// The player id kept across the return to the server list; the readers of
// the record form its key from it.
uint32_t& KeptPlayerId();
