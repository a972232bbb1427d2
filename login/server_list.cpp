/*
 * Keeps the server list as rows and opens the game connection to the chosen one. Load must come
 * first, then SelectGroup, which fills addresses and states side by side, one entry per server;
 * ConnectServer takes its row from those. Server numbers run on through all groups, so each is the
 * group's base plus the row.
 */
#include "login/server_list.h"

#include <exception>

#include "net/connect.h"
#include "net/game_sockets.h"
#include "net/queues.h"

bool TServerListRows::Load(ServerTagTables& tags) {
  ServerAddresses.clear();
  States.clear();
  ShownGroup = 0;
  GroupBase = 0;
  return ReadServerIni(list_, tags);
}

void TServerListRows::SelectGroup(int32_t Row, const ServerTagTables& tags) {
  if (Row < 0 || Row >= 99) return;
  ServerAddresses.clear();
  // With groups of 3 and 5 servers, row 2 starts at number 8.
  int64_t base = 0;
  for (int32_t i = 0; i < Row && size_t(i) < list_.Groups.size(); ++i)
    base += int64_t(list_.Groups[size_t(i)].Servers.size());
  static const std::vector<ServerIniServer> none;
  const std::vector<ServerIniServer>& servers =
      size_t(Row) < list_.Groups.size() ? list_.Groups[size_t(Row)].Servers : none;
  for (const auto& server : servers)
    ServerAddresses.push_back(server.Address);
  States.assign(servers.size(), 0);
  GroupBase = int32_t(base);
  ServerNumber = GroupBase;

  for (size_t i = 0; i < servers.size(); ++i) {
    const int64_t at = base + int64_t(i);
    if (at >= int64_t(kServerTableSize)) break;
    // Goes from the highest tag down, so that one wins if names repeat. Tag 0 is not compared, and
    // a name without a match keeps its earlier table entry.
    for (size_t tag = kServerTagCount - 1; tag >= 1; --tag) {
      if (tags.ServerTags[tag] == servers[i].Name) {
        ServerNumberTable[size_t(at)] = uint16_t(tag);
        break;
      }
    }
    SetServerState(int32_t(i) + 1, ServerStatusTable[ServerNumberTable[size_t(at)]]);
  }
  ShownGroup = Row + 1;
}

bool TServerListRows::ConnectServer(int32_t Row, bool Hello) {
  // The number is set, not added to, so a refused call cannot drift it.
  ServerNumber = GroupBase + Row;
  if (!ClientSocket1 || ClientSocket1->Connected()) return false;
  if (Row < 0 || size_t(Row) >= ServerAddresses.size()) return false;
  try {
    const ServerAddress address = SplitServerAddress(ServerAddresses[size_t(Row)]);
    ClientSocket1->Address = address.Host;
    // Only a named port changes the socket's (the game's own by default).
    if (address.Port != 0) ClientSocket1->Port = address.Port;
    ClientSocket1->Open();
    SocketOpenedFlag = 1;
    LastServerAddress = ServerAddresses[size_t(Row)];
    // Numbers that do not fit below 255 are stored as 255.
    LastServerNumber = ServerNumber >= 0 && ServerNumber < 255 ? uint8_t(ServerNumber) : 255;
    net::DropUnsentFrames();
    if (Hello && FConnect) FConnect->Send(0, 0, 0);
    ChosenServer = Row;
    // Means the opening was started without an error, not that the server has answered.
    return true;
  } catch (const std::exception&) {
    ClientSocket1->Close();
    return false;
  }
}

void TServerListRows::SetServerState(int32_t Row1, uint8_t State) {
  // Rows count from 1 here; a state above 4 is stored as 0.
  if (Row1 < 1 || size_t(Row1) > States.size()) return;
  States[size_t(Row1) - 1] = State <= 4 ? State : 0;
}

const char* ServerStateText(uint8_t State) {
  static const char* const texts[] = {"Offine", "Online", "Lively", "Crowded", "Crowded"};
  return State <= 4 ? texts[State] : texts[0];
}
