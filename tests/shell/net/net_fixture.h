#pragma once
#include "shell/net/socket_events.h"
#include "tests/net/net_fixture.h"

// The connection's fixture, with the socket events' hooks emptied
// afterwards.
class SocketTest : public NetTest {
 protected:
  void TearDown() override {
    shell::ResetConnectionLinks();
    NetTest::TearDown();
  }
};
