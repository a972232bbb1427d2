#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_form.h"
#include "shell/net/keep_alive.h"
#include "tests/support/net_session.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;

// The connection with the main window, which keeps the keep-alive's state.
struct KeepAliveWorld : nettest::NetSession {
  KeepAliveWorld() : NetSession{RegisterKeepAliveMessages} { Form1 = &Form; }
  ~KeepAliveWorld() { Form1 = nullptr; }
  TForm1 Form;
};

// The game socket as the frame sees it: the keep-alive may close it.
struct KeepAliveTest : ::testing::Test {
  KeepAliveWorld w;
  int closes = 0;
  KeepAliveAction Check() {
    return CheckKeepAlive(w.Form, [this] { ++closes; });
  }
  size_t KeepAlivesSent() const { return w.Sent().size(); }
};

TEST_F(KeepAliveTest, FirstGoesOutAtOnceAndAnUnansweredOneClosesTheSocket) {
  w.Clock.SetTicks(5'000);  // a clock that reads below a minute
  EXPECT_EQ(Check(), KeepAliveAction::Sent);
  EXPECT_EQ(w.Sent(), Strings{B({201})});
  EXPECT_EQ(w.Form.KeepAliveTick, 5'000);
  EXPECT_EQ(w.Form.KeepAlivePending, 1);

  w.Clock.Advance(59'999);
  EXPECT_EQ(Check(), KeepAliveAction::None);
  w.Clock.Advance(1);
  EXPECT_EQ(Check(), KeepAliveAction::Closed);  // no second keep-alive
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(KeepAlivesSent(), 1u);
  EXPECT_EQ(w.Form.KeepAlivePending, 0);
}

TEST_F(KeepAliveTest, AnAnswerRestartsTheMinute) {
  EXPECT_EQ(Check(), KeepAliveAction::Sent);
  w.Clock.Advance(20'000);
  // Any minor and any length answer it; the minor is not read.
  EXPECT_TRUE(w.Connect.DispatchBody(B({201, 77, 1, 2, 3})));
  EXPECT_EQ(w.Form.KeepAlivePending, 0);
  w.Clock.Advance(59'999);
  EXPECT_EQ(Check(), KeepAliveAction::None);
  w.Clock.Advance(1);
  EXPECT_EQ(Check(), KeepAliveAction::Sent);  // 60 s after the answer
  EXPECT_EQ(KeepAlivesSent(), 2u);
  EXPECT_EQ(closes, 0);
  // A bare 201 answers too.
  EXPECT_TRUE(w.Connect.DispatchBody(B({201})));
  EXPECT_EQ(w.Form.KeepAlivePending, 0);
}

TEST_F(KeepAliveTest, AnAnswerWithNoneOutstandingOnlyRestartsTheClock) {
  w.Clock.SetTicks(1'000'000);
  w.Form.KeepAliveTick = 900'000;
  w.Connect.DispatchBody(B({201, 0}));
  EXPECT_EQ(w.Form.KeepAliveTick, 1'000'000);
  EXPECT_EQ(w.Form.KeepAlivePending, 0);
  EXPECT_EQ(Check(), KeepAliveAction::None);
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(KeepAliveTest, BodyIsTheSingleByte201WhateverTheMinor) {
  w.Connect.Send(201, 5, 99);
  EXPECT_EQ(w.Sent(), Strings{B({0xC9})});
}

}  // namespace
