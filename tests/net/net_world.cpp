/*
 * Points the globals the protocol code works through at this object's members for one test, then
 * clears them, and reads back what was queued for sending. Because the destructor nulls the
 * globals whoever set them, the lifetimes of two worlds must not overlap.
 */
#include "tests/net/net_world.h"

#include "net/messages/families.h"

namespace nettest {

NetWorld::NetWorld() {
  platform::SetClock(&Clock);
  shell::ResetConnection();
  Form1 = &Form;
  SendQueue = &sendQueue_;
  ReceiveQueue = &receiveQueue_;
  RegisterMessageFamilies(Connect.Handlers, Connect.Builders);
  FConnect = &Connect;
  FCtrl = &Ctrl;
  LocalPlayer = &Player;
  SystemForm = &System;
  WillCloseForm1 = &WillClose;
  IDPassoredForm = &Login;
  PhoneLockForm = &PhoneLock;
  CBAccChangePass = &TestAccount;
  TimedMsgBox = &Timed;
  Vu_GMForm = &GmTarget;
  GmManage = &Gm;
  GmForm = &GmConsole;
  MonitorManager = &Monitor;
  SocketOpenedFlag = 1;
}

// The body runs before the members are destroyed, so no global is left pointing at a member that
// is going away.
NetWorld::~NetWorld() {
  SocketOpenedFlag = 0;
  MonitorManager = nullptr;
  GmForm = nullptr;
  GmManage = nullptr;
  Vu_GMForm = nullptr;
  TimedMsgBox = nullptr;
  CBAccChangePass = nullptr;
  PhoneLockForm = nullptr;
  IDPassoredForm = nullptr;
  WillCloseForm1 = nullptr;
  SystemForm = nullptr;
  LocalPlayer = nullptr;
  FCtrl = nullptr;
  FConnect = nullptr;
  ReceiveQueue = nullptr;
  SendQueue = nullptr;
  Form1 = nullptr;
  shell::ResetConnection();
  CapturedProtocolBody.clear();
  platform::SetClock(nullptr);
}

std::vector<std::string> NetWorld::Sent() const {
  std::vector<std::string> bodies;
  for (const std::string& item : sendQueue_) {
    // A framed item: F4 44, the body's length (16-bit, low byte first), the body.
    if (item.size() >= 4 && uint8_t(item[0]) == 0xF4 && uint8_t(item[1]) == 0x44 &&
        size_t(uint8_t(item[2]) | (uint8_t(item[3]) << 8)) == item.size() - 4) {
      // F4 44 02 00 06 01 gives 06 01, since the length 2 equals 6 - 4.
      bodies.push_back(item.substr(4));
    } else {
      // An item without the marker, or whose length does not match its size, is passed on whole.
      bodies.push_back(item);
    }
  }
  return bodies;
}

void NetWorld::ClearSent() {
  sendQueue_.clear();
}

// Zero bytes are kept, where a plain string literal would end at the first one.
std::string B(std::initializer_list<int> bytes) {
  std::string out;
  for (const int b : bytes)
    out.push_back(char(uint8_t(b)));
  return out;
}

}  // namespace nettest
