// The flag bytes (24/7) and progress entries (24/6) the server writes in
// bulk: whole pairs and records only, the changed marks always, and a bad
// byte number or entry stopping the message with what came before kept.
#include "player/server_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "net/field_codec.h"
#include "player/player_progress.h"
#include "tests/support/net_session.h"

namespace {

using nettest::B;

class ServerTables : public ::testing::Test {
 protected:
  ServerTables() {
    ServerTableLinks().ResetMaidTalk = [this] { ++maidResets_; };
  }
  ~ServerTables() override { ServerTableLinks() = {}; }

  TPlayerProgress p_;
  int maidResets_ = 0;
};

TEST_F(ServerTables, FlagBytesWriteEightFlagsAtOnce) {
  // Three whole pairs; the odd byte at the end is no pair.
  p_.FlagSet[2] = 0x0F;
  p_.RecvFlagBytes(B({7, 1, 0x01, 255, 0x80, 3, 0x30, 9}));
  EXPECT_EQ(p_.FlagSet[0], 0x01);
  EXPECT_EQ(p_.FlagSet[254], 0x80);
  EXPECT_EQ(p_.FlagSet[2], 0x30);  // replaced whole, not merged
  EXPECT_EQ(p_.TestFlagBit(1), 1);
  EXPECT_EQ(p_.TestFlagBit(2), 0);
  EXPECT_EQ(p_.TestFlagBit(2040), 1);
  EXPECT_EQ(p_.FlagsChanged, 1);

  TPlayerProgress empty;
  empty.RecvFlagBytes(B({7}));  // no pairs: still marked
  EXPECT_EQ(empty.FlagsChanged, 1);
}

TEST_F(ServerTables, FlagByteZeroStopsTheMessage) {
  EXPECT_THROW(p_.RecvFlagBytes(B({7, 4, 0xAA, 0, 0xFF, 5, 0xBB})), net::RangeError);
  EXPECT_EQ(p_.FlagSet[3], 0xAA);
  EXPECT_EQ(p_.FlagSet[4], 0);
  EXPECT_EQ(p_.FlagsChanged, 1);
}

TEST_F(ServerTables, ProgressRecordsCountEveryWriteAndResetTheMaid) {
  p_.RecvProgressEntries(B({6, 3, 0x2C, 0x01, 2, 0, 9, 0, 7, 200, 1, 1, 1}));
  EXPECT_EQ(p_.ProgressTable[3].Id, 300);
  EXPECT_EQ(p_.ProgressTable[3].Value, 2);
  EXPECT_EQ(p_.ProgressTable[0].Id, 9);
  EXPECT_EQ(p_.ProgressTable[200].Id, 257);
  EXPECT_EQ(p_.ProgressCount, 3);
  // An entry already in use is written again and counted again.
  p_.RecvProgressEntries(B({6, 3, 0x2D, 0x01, 5, 0xEE}));  // and a partial record
  EXPECT_EQ(p_.ProgressTable[3].Id, 301);
  EXPECT_EQ(p_.ProgressTable[3].Value, 5);
  EXPECT_EQ(p_.ProgressCount, 4);
  EXPECT_EQ(p_.ProgressChanged, 1);
  EXPECT_EQ(maidResets_, 2);
}

TEST_F(ServerTables, ShortProgressBodyWritesNothingButIsMarked) {
  p_.RecvProgressEntries(B({6, 3, 0x2C, 0x01}));
  EXPECT_EQ(p_.ProgressTable[3].Id, 0);
  EXPECT_EQ(p_.ProgressCount, 0);
  EXPECT_EQ(p_.ProgressChanged, 1);
  EXPECT_EQ(maidResets_, 1);
}

TEST_F(ServerTables, ProgressEntryAbove200StopsTheMessage) {
  EXPECT_THROW(p_.RecvProgressEntries(B({6, 1, 5, 0, 1, 201, 6, 0, 1, 2, 7, 0, 1})),
               net::RangeError);
  EXPECT_EQ(p_.ProgressTable[1].Id, 5);
  EXPECT_EQ(p_.ProgressTable[2].Id, 0);
  EXPECT_EQ(p_.ProgressCount, 1);
  EXPECT_EQ(p_.ProgressChanged, 1);
  EXPECT_EQ(maidResets_, 1);
}

}  // namespace
