/*
 * Tests how the lines of a server list file become groups, servers and states, and how choosing a
 * row ends in a socket connection. Load fills the rows and the tag tables, SelectGroup then lists
 * one group, and ConnectServer takes a row of that group. The status tables, the sockets and the
 * send queue are globals, so SetUp and TearDown put them back between tests.
 */
#include "login/server_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/server_ini_writer.h"
#include "net/connect.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "platform/files.h"
#include "tests/support/loopback_listener.h"

namespace {

class ServerList : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    ServerStatusTable.fill(0);
    ServerNumberTable.fill(0);
  }
  // FConnect and ClientSocket1 are created by the tests that need them and owned here; deleting
  // null is harmless in the others. SendQueue points at the fixture's own queue_, so it is
  // cleared, not deleted.
  void TearDown() override {
    platform::SetInstallRoot(".");
    TFConnect::SetComposer(nullptr);
    delete FConnect;
    FConnect = nullptr;
    delete ClientSocket1;
    ClientSocket1 = nullptr;
    SocketOpenedFlag = 0;
    SendQueue = nullptr;
  }
  void Write(const std::vector<std::string>& lines) {
    dir_.Write("SERVER.INI", fixtures::MakeServerIni(lines));
    // The directory cache is dropped after the write so that Load finds the new file.
    platform::ForgetDirectoryCache();
  }

  fixtures::TempDir dir_;
  std::unique_ptr<ServerTagTables> tags_ = std::make_unique<ServerTagTables>();
  TServerListRows rows_;
  StringQueue queue_;
};

TEST_F(ServerList, GroupRowsGiveBaseTagsAndStates) {
  Write({"03[Third]2", "C1*10.0.3.1", "C2*10.0.3.2", "01[One]", "A1*10.0.1.1", "A2*10.0.1.2",
         "A3*10.0.1.3", "02[Two]5", "B1*10.0.2.1", "B2*10.0.2.2", "Odd*10.0.9.9"});
  ASSERT_TRUE(rows_.Load(*tags_));
  // The last tag that carries a name wins the search: "Odd" is 503.
  ServerStatusTable[503] = 7;  // out of range: shown as 0
  ServerStatusTable[201] = 2;
  ServerStatusTable[202] = 3;

  // Rows follow the group numbers, not the order in the file: row 2 is group 03 although it is
  // written first. Its base is the count of servers in the groups before it, 3 + 3 = 6, so its two
  // servers take numbers 6 and 7.
  rows_.SelectGroup(2, *tags_);
  EXPECT_EQ(rows_.ShownGroup, 3);
  EXPECT_EQ(rows_.GroupBase, 3 + 3);
  EXPECT_EQ(rows_.ServerNumber, 6);
  EXPECT_EQ(rows_.ServerAddresses, (std::vector<std::string>{"10.0.3.1", "10.0.3.2"}));
  EXPECT_EQ(ServerNumberTable[6], 201);
  EXPECT_EQ(ServerNumberTable[7], 202);
  EXPECT_EQ(rows_.States, (std::vector<uint8_t>{2, 3}));

  rows_.SelectGroup(1, *tags_);
  EXPECT_EQ(rows_.GroupBase, 3);
  EXPECT_EQ(ServerNumberTable[5], 503);
  EXPECT_EQ(rows_.States, (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_STREQ(ServerStateText(rows_.States[2]), "Offine");
  EXPECT_STREQ(ServerStateText(7), "Offine");
  EXPECT_STREQ(ServerStateText(4), "Crowded");

  // Positions count from 1 here: 3 changes index 2, while 0 and 4 fall outside the three rows and
  // change nothing.
  rows_.SetServerState(3, 1);
  rows_.SetServerState(4, 1);  // no such row
  rows_.SetServerState(0, 1);
  EXPECT_EQ(rows_.States, (std::vector<uint8_t>{0, 0, 1}));

  // A row past the groups lists nothing.
  rows_.SelectGroup(7, *tags_);
  EXPECT_TRUE(rows_.ServerAddresses.empty());
  EXPECT_EQ(rows_.GroupBase, 8);
}

TEST_F(ServerList, MissingFileGivesNoRows) {
  EXPECT_FALSE(rows_.Load(*tags_));
  EXPECT_TRUE(rows_.List().Groups.empty());
  rows_.SelectGroup(0, *tags_);
  EXPECT_TRUE(rows_.ServerAddresses.empty());
  EXPECT_FALSE(rows_.ConnectServer(0));
}

TEST_F(ServerList, ChoosingAServerOpensTheGameSocketAndQueuesTheHello) {
  fixtures::Listener server;
  Write({"01[Test]", "Far*10.0.0.1", "02[Local]", "Other*10.0.0.2", "Local*127.0.0.1"});
  ClientSocket1 = new platform::TcpSocket(server.Port());
  FConnect = new TFConnect();
  TFConnect::SetComposer([](uint8_t major, uint8_t, int32_t) {
    return major == 0 ? std::string(1, '\0') : std::string();
  });
  queue_ = {"stale"};
  SendQueue = &queue_;
  ASSERT_TRUE(rows_.Load(*tags_));
  rows_.SelectGroup(1, *tags_);

  // Refused calls leave the number at base + row: it never drifts.
  EXPECT_FALSE(rows_.ConnectServer(5));
  EXPECT_FALSE(rows_.ConnectServer(5));
  // The second group starts at base 1, after the single server of the first. The refused row 5
  // gives 1 + 5 = 6 both times, and row 1 below gives 1 + 1 = 2.
  EXPECT_EQ(rows_.ServerNumber, 6);
  EXPECT_EQ(SocketOpenedFlag, 0);

  ASSERT_TRUE(rows_.ConnectServer(1));
  EXPECT_EQ(rows_.ServerNumber, 2);
  EXPECT_EQ(rows_.LastServerNumber, 2);
  EXPECT_EQ(rows_.LastServerAddress, "127.0.0.1");
  EXPECT_EQ(rows_.ChosenServer, 1);
  EXPECT_EQ(SocketOpenedFlag, 1);
  EXPECT_EQ(ClientSocket1->Address, "127.0.0.1");
  EXPECT_EQ(ClientSocket1->Port, server.Port());
  EXPECT_TRUE(ClientSocket1->Active());
  EXPECT_GE(server.Accept(), 0);
  // The stale frame is dropped; only the hello waits.
  ASSERT_EQ(SendQueue->size(), 1u);
  EXPECT_EQ(SendQueue->front().back(), '\0');
}

TEST_F(ServerList, AnAddressNamingAPortConnectsThere) {
  fixtures::Listener server;
  Write({"01[Demo]", "Demo*127.0.0.1:" + std::to_string(server.Port())});
  // The socket starts with kGamePort, and the port after the colon in the row must replace it.
  ClientSocket1 = new platform::TcpSocket(kGamePort);
  FConnect = new TFConnect();
  SendQueue = &queue_;
  ASSERT_TRUE(rows_.Load(*tags_));
  rows_.SelectGroup(0, *tags_);

  ASSERT_TRUE(rows_.ConnectServer(0));
  EXPECT_EQ(ClientSocket1->Address, "127.0.0.1");
  EXPECT_EQ(ClientSocket1->Port, server.Port());
  EXPECT_GE(server.Accept(), 0);
}

}  // namespace
