/*
 * Holds reconnection records in one in-process map and overwrites their passwords when storage is
 * given up. The record's own assignment, move and destruction do the wiping, so the map functions
 * can replace, erase and clear entries without any wiping of their own. Saving, finding and
 * erasing a record all need the same key, formed by ReconnectKeyOf.
 */
#include "login/reconnect_store.h"

#include <map>

#include "platform/secret.h"
#include "platform/settings.h"

namespace {

constexpr int64_t kFallbackNameKey = 0x5A;

std::map<int64_t, TReconnectRecord>& Records() {
  static std::map<int64_t, TReconnectRecord> records;
  return records;
}

}  // namespace

// The password is copied and its source wiped, not moved, because moving a short string can leave
// its characters behind in the source's own buffer.
TReconnectRecord::TReconnectRecord(TReconnectRecord&& other)
    : GroupRow(other.GroupRow),
      ServerRow(other.ServerRow),
      Account(std::move(other.Account)),
      Password(other.Password),
      Slot(other.Slot) {
  platform::WipeSecret(other.Password);
}

TReconnectRecord& TReconnectRecord::operator=(const TReconnectRecord& other) {
  // Without this test, assigning a record to itself would wipe the password before copying it.
  if (this != &other) {
    platform::WipeSecret(Password);
    GroupRow = other.GroupRow;
    ServerRow = other.ServerRow;
    Account = other.Account;
    Password = other.Password;
    Slot = other.Slot;
  }
  return *this;
}

TReconnectRecord& TReconnectRecord::operator=(TReconnectRecord&& other) {
  if (this != &other) {
    platform::WipeSecret(Password);
    GroupRow = other.GroupRow;
    ServerRow = other.ServerRow;
    Account = std::move(other.Account);
    Password = other.Password;
    platform::WipeSecret(other.Password);
    Slot = other.Slot;
  }
  return *this;
}

TReconnectRecord::~TReconnectRecord() {
  platform::WipeSecret(Password);
}

int64_t ReconnectKeyOf(uint32_t PlayerId) {
  int64_t key = platform::ClientSettings().GetInt("login.reconnect_key");
  // Only 1 to 255 is accepted. With a setting of 0 the fallback applies, and player id 1000 gives
  // 1000 ^ 90 = 946.
  if (key <= 0 || key > 255) key = kFallbackNameKey;
  return int64_t(PlayerId ^ uint32_t(key));
}

std::string ReconnectFileName(int64_t Key) {
  return "user\\" + std::to_string(Key) + "Connect.dat";
}

void SaveReconnectRecord(int64_t Key, TReconnectRecord Record) {
  Records()[Key] = std::move(Record);
}

void EraseReconnectRecord(int64_t Key) {
  auto& records = Records();
  records.erase(Key);
}

void ClearReconnectRecords() {
  Records().clear();
}

std::optional<TReconnectRecord> FindReconnectRecord(int64_t Key) {
  const auto& records = Records();
  const auto it = records.find(Key);
  if (it == records.end()) return std::nullopt;
  return it->second;
}

uint32_t& KeptPlayerId() {
  static uint32_t id = 0;
  return id;
}
