/*
 * Checks how the reconnect store derives its keys, keeps one record per key and wipes passwords
 * when records are moved. Settings and records are shared state, so the first test clears both
 * when done with them.
 */
#include "login/reconnect_store.h"

#include <gtest/gtest.h>

#include "platform/settings.h"

namespace {

TEST(ReconnectStore, KeysFollowTheSettingAndRecordsAreKeptPerKey) {
  // 0x10 ^ 0x5A is 0x4A, or 74, the number used in the file name below.
  EXPECT_EQ(ReconnectKeyOf(0x10), 0x10 ^ 0x5A);
  EXPECT_EQ(ReconnectFileName(74), "user\\74Connect.dat");
  platform::ClientSettings().Set("login.reconnect_key", "0x21");
  // The setting is read as hexadecimal: 0x10 ^ 0x21 = 0x31.
  EXPECT_EQ(ReconnectKeyOf(0x10), 0x31);
  // A key outside one byte falls back to the built-in constant.
  platform::ClientSettings().Set("login.reconnect_key", "300");
  EXPECT_EQ(ReconnectKeyOf(0x10), 0x10 ^ 0x5A);
  platform::ClientSettings().Clear();

  EXPECT_FALSE(FindReconnectRecord(1));
  SaveReconnectRecord(1, {2, 3, "Xy1", "one", 1});
  SaveReconnectRecord(2, {0, 0, "Xy2", "two", 2});
  SaveReconnectRecord(1, {4, 5, "Xy1", "uno", 2});  // replaces
  const auto first = FindReconnectRecord(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GroupRow, 4);
  EXPECT_EQ(first->ServerRow, 5);
  EXPECT_EQ(first->Password, "uno");
  EXPECT_EQ(first->Slot, 2);
  EraseReconnectRecord(1);
  EXPECT_FALSE(FindReconnectRecord(1));
  // Replacing and erasing under key 1 must leave key 2 alone.
  EXPECT_EQ(FindReconnectRecord(2)->Account, "Xy2");
  ClearReconnectRecords();
  EXPECT_FALSE(FindReconnectRecord(2));
}

TEST(ReconnectStore, AMovedRecordLeavesNoPasswordBehind) {
  TReconnectRecord a{0, 0, "Xy1", "secret", 1};
  TReconnectRecord b(std::move(a));
  EXPECT_EQ(b.Password, "secret");
  // The moved-from buffer is zeroed over its whole capacity.
  EXPECT_EQ(a.Password.find("secret"), std::string::npos);  // NOLINT(bugprone-use-after-move)
  // Looks past the string's size, since a short password can remain in the inline buffer after a
  // move.
  EXPECT_EQ(std::string(a.Password.data(), a.Password.capacity()).find("sec"),
            std::string::npos);  // NOLINT(bugprone-use-after-move)
  TReconnectRecord c;
  // Move assignment is checked apart from move construction, as each has to wipe its source.
  c = std::move(b);
  EXPECT_EQ(c.Password, "secret");
  EXPECT_EQ(std::string(b.Password.data(), b.Password.capacity()).find("sec"),
            std::string::npos);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
