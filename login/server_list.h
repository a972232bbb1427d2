#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/server_ini.h"

// The server list's rows and the choice of a server, apart from drawing:
// the groups read from "SERVER.INI", the servers of the group shown with
// their states, and the connection of the game socket to the one chosen.
class TServerListRows {
 public:
  // Rereads the file; the group rows are replaced, the tag tables written
  // (see ParseServerIni). False when the file is missing (no rows then).
  bool Load(ServerTagTables& tags = GlobalServerTags());
  const ServerIniList& List() const { return list_; }

  // Lists the servers of group row Row (from 0): their addresses, states
  // from ServerStatusTable, and their tag numbers in ServerNumberTable from
  // the group's base on (the servers of all earlier rows).
  void SelectGroup(int32_t Row, const ServerTagTables& tags = GlobalServerTags());
  // Points the game socket (ClientSocket1) at the server of row Row, opens
  // it and queues the hello. False when it is already connected, the row
  // does not exist or the socket failed (it is closed then).
  // Hello false leaves the hello to a reconnection already logging in.
  bool ConnectServer(int32_t Row, bool Hello = true);
  // State of row Row1 (from 1); 5 and above are stored as 0.
  void SetServerState(int32_t Row1, uint8_t State);

  std::vector<std::string> ServerAddresses;  // of the group shown, by row
  std::vector<uint8_t> States;               // of the group shown, by row
  int32_t ShownGroup = 0;                    // group position (row + 1); 0 none
  int32_t GroupBase = 0;                     // servers listed before the group shown
  int32_t ChosenServer = -1;                 // row of the server last connected
  // The local player's server number: the chosen server's position over all
  // groups (base + row).
  int32_t ServerNumber = 0;
  std::string LastServerAddress;
  // 255: no usable last server (also for positions that do not fit).
  uint8_t LastServerNumber = 255;

 private:
  ServerIniList list_;
};

// State tips, by state byte.
const char* ServerStateText(uint8_t State);

// Picks the row the status probe asks about, 0 .. Count - 1 (random; tests
// replace it).
using ProbeRowChooser = std::function<int32_t(int32_t Count)>;
ProbeRowChooser& ProbeRowRandom();
