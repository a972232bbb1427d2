#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "tests/support/net_session.h"

namespace {

using nettest::B;

// A dispatcher whose handlers record which of them ran.
struct Recording {
  net::Dispatcher d;
  std::vector<std::string> calls;
  net::Handler Record(const std::string& name) {
    return [this, name](std::string_view payload) {
      calls.push_back(name + ":" + std::to_string(payload.size()));
    };
  }
};

TEST(Dispatcher, RoutesByMajorMinorAndSubCode) {
  Recording r;
  r.d.onMajor(3, r.Record("own character"), "world entry");
  r.d.on(20, 55, r.Record("20/55"), "event talk");
  r.d.onSub(20, 55, 7, r.Record("20/55/7"), "prize account");
  r.d.onSub(23, 140, 1, r.Record("23/140/1"), "items");
  r.d.on(25, {1, 2}, r.Record("trade"), "trade");
  r.d.readMinorOnly(56, "ignored");

  struct Case {
    uint8_t major;
    std::string payload;
    std::string want;  // the handler that ran, "" none, "range" RangeError
  };
  const Case cases[] = {
      {3, "", "own character:0"},  // a whole major takes even an empty payload
      {3, B({9, 9}), "own character:2"},
      {20, B({55, 7, 1}), "20/55/7:3"},  // the sub-code wins
      {20, B({55, 8}), "20/55:2"},       // other sub-codes go to the minor's handler
      {20, B({55}), "range"},            // no sub-code to select on
      {20, B({54, 1}), ""},              // a minor without a handler
      {20, "", "range"},                 // no minor
      {23, B({140, 2}), ""},             // a sub-code without a handler, no minor handler
      {25, B({2}), "trade:1"},
      {56, B({200, 1, 2}), ""},
      {56, "", "range"},
      {17, "", ""},  // majors without a case ignore the payload unread
      {17, B({1}), ""},
      {202, "", ""},
      {255, B({1, 2}), ""},
  };
  for (const Case& c : cases) {
    r.calls.clear();
    std::string got;
    try {
      r.d.DispatchMessage(c.major, c.payload);
      got = r.calls.empty() ? "" : r.calls.front();
    } catch (const net::RangeError&) {
      got = "range";
    }
    EXPECT_EQ(got, c.want) << int(c.major) << " payload of " << c.payload.size();
    EXPECT_LE(r.calls.size(), 1u);
  }
}

TEST(Dispatcher, ClashesNameBothOwners) {
  const auto message = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "no error";
  };
  net::Dispatcher d;
  const net::Handler h = [](std::string_view) {};
  d.on(2, 1, h, "chat");
  d.onMajor(3, h, "world entry");
  d.onSub(20, 55, 7, h, "prize account");
  EXPECT_EQ(message([&] { d.on(2, 1, h, "mail"); }),
            "reply 2/1 registered by mail is already registered by chat");
  EXPECT_EQ(message([&] { d.onMajor(2, h, "mail"); }),
            "reply 2 registered by mail is already registered by chat");
  EXPECT_EQ(message([&] { d.on(3, 1, h, "walking"); }),
            "reply 3/1 registered by walking is already registered by world entry");
  EXPECT_EQ(message([&] { d.onSub(20, 55, 7, h, "events"); }),
            "reply 20/55 sub-code 7 registered by events is already registered by prize account");
  EXPECT_NE(message([&] { d.on(202, 1, h, "late"); }), "no error");
  d.freeze();
  EXPECT_NE(message([&] { d.on(4, 1, h, "late"); }), "no error");
  // Shared majors are fine as long as the kinds differ.
  net::Dispatcher shared;
  shared.on(20, 1, h, "event talk");
  shared.on(20, 2, h, "announcements");
  shared.onSub(20, 1, 9, h, "prize account");
  EXPECT_EQ(shared.registeredKinds().size(), 3u);
  EXPECT_EQ(shared.ownerOf(20, B({2})), "announcements");
  EXPECT_EQ(shared.ownerOf(20, B({1, 9})), "prize account");
  EXPECT_EQ(shared.ownerOf(20, B({3})), "");
}

TEST(Dispatcher, AMajorsStepRunsBeforeEveryMessageOfIt) {
  Recording r;
  r.d.beforeMajor(20, r.Record("step"), "events");
  r.d.on(20, 8, r.Record("20/8"), "events");
  r.d.on(21, 1, r.Record("21/1"), "other");
  const auto run = [&](uint8_t major, const std::string& payload) {
    r.calls.clear();
    try {
      r.d.DispatchMessage(major, payload);
    } catch (const net::RangeError&) {
      r.calls.push_back("range");
    }
    return r.calls;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(run(20, B({8})), (V{"step:1", "20/8:1"}));
  EXPECT_EQ(run(20, B({99, 1})), (V{"step:2"}));   // a minor without a handler
  EXPECT_EQ(run(20, ""), (V{"step:0", "range"}));  // before the minor is read
  EXPECT_EQ(run(21, B({1})), (V{"21/1:1"}));
  EXPECT_THROW(r.d.beforeMajor(20, r.Record("again"), "other"), std::logic_error);
}

TEST(Dispatcher, AMajorsLastStepRunsAfterEveryMessageOfIt) {
  Recording r;
  r.d.beforeMajor(15, r.Record("first"), "partners");
  r.d.afterMajor(15, r.Record("after"), "house");
  r.d.on(15, 1, r.Record("15/1"), "partners");
  r.d.on(
      15, 2, [](std::string_view) { throw net::RangeError("short"); }, "partners");
  const auto run = [&](const std::string& payload) {
    r.calls.clear();
    try {
      r.d.DispatchMessage(15, payload);
    } catch (const net::RangeError&) {
      r.calls.push_back("range");
    }
    return r.calls;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(run(B({1})), (V{"first:1", "15/1:1", "after:1"}));
  EXPECT_EQ(run(B({40})), (V{"first:1", "after:1"}));  // a minor without a handler
  // A failing handler still has the step run, and its failure passes on.
  EXPECT_EQ(run(B({2})), (V{"first:1", "after:1", "range"}));
  EXPECT_THROW(r.d.afterMajor(15, r.Record("again"), "other"), std::logic_error);
}

TEST(Dispatcher, HandlersMayDispatchAgain) {
  net::Dispatcher d;
  std::vector<uint32_t> money;
  d.on(
      26, {1, 2},
      [&](std::string_view p) {
        net::Reader r(p);
        money.push_back(r.minor() == 1 ? r.u32() : 0);
      },
      "money");
  // A board game settles through the money handler from inside a reply.
  d.on(
      60, 9,
      [&](std::string_view) {
        d.DispatchMessage(26, B({1, 0x10, 0x27, 0, 0}));
      },
      "chess");
  d.DispatchMessage(60, B({9}));
  EXPECT_EQ(money, std::vector<uint32_t>{10'000});
}

// The receive loop's side: a failing message is logged and the next one is
// still handled.
TEST(DispatchBody, FailuresAreLoggedWithAHexDumpAndSurvived) {
  nettest::NetSession w;
  // A major no family uses.
  constexpr uint8_t kSpare = 150;
  std::vector<std::string> handled;
  net::Dispatcher& d = w.Connect.Handlers;
  d.on(
      kSpare, 1, [&](std::string_view p) { handled.push_back("8/1 " + std::to_string(p.size())); },
      "status");
  d.on(
      kSpare, 2, [](std::string_view) { throw std::runtime_error("no such item\x01"); }, "status");
  d.on(
      kSpare, 3, [](std::string_view p) { net::Reader(p).u8(); }, "status");
  d.on(
      63, 99, [](std::string_view) { throw std::runtime_error("secret"); }, "login");
  d.markSensitive(63);

  const std::vector<std::string> bodies = {
      B({kSpare, 2, 0xAB}),             // a handler throws
      B({kSpare, 1, 5}),                // still handled
      B({kSpare, 3}),                   // a field read past the end
      B({kSpare}),                      // no minor
      B({63, 99, 'p', 'w', 'd', '1'}),  // a login reply: no body in the log
      "",                               // an empty body is dropped quietly
      B({kSpare, 1}),
  };
  std::vector<bool> ok;
  for (const std::string& body : bodies)
    ok.push_back(w.Connect.DispatchBody(body));
  EXPECT_EQ(ok, (std::vector<bool>{false, true, false, false, false, true, true}));
  EXPECT_EQ(handled, (std::vector<std::string>{"8/1 2", "8/1 1"}));
  EXPECT_EQ(w.Log.Lines(),
            (std::vector<std::string>{
                "error: 150,2 [status]: 96 02 AB (no such item?)",
                "error: 150,3 [status]: 96 03 (byte read past the end of the message)",
                "error: 150,- [status]: 96 (message without a minor)",
                "error: 63,99 [login]: 6 bytes",
            }));
  for (const std::string& line : w.Log.Lines())
    EXPECT_EQ(line.find("pwd"), line.npos);
}

TEST(DispatchBody, LongBodiesAreDumpedInPart) {
  nettest::NetSession w;
  w.Connect.Handlers.on(
      10, 1, [](std::string_view) { throw 5; }, "rename");
  std::string body = B({10, 1});
  body.append(2'000, '\x7F');
  EXPECT_FALSE(w.Connect.DispatchBody(body));
  ASSERT_EQ(w.Log.Lines().size(), 1u);
  const std::string& line = w.Log.Lines()[0];
  EXPECT_EQ(line.rfind("error: 10,1 [rename]: 0A 01 7F", 0), 0u);
  EXPECT_NE(line.find("... (2002 bytes) (unknown exception)"), line.npos);
  EXPECT_LT(line.size(), 3'200u);
}

}  // namespace

namespace {

// A server sending bad messages for as long as the client is connected
// leaves the developer log within its budget, the newest line last, and a
// run of one same error as one counted line.
TEST(DispatchBody, EndlessFailingBodiesKeepTheLogWithinItsBudget) {
  nettest::NetSession w;
  w.Connect.Handlers.on(
      10, 1, [](std::string_view) { throw 5; }, "rename");
  const auto body = [](int i) {
    std::string b = B({10, 1});
    b += std::to_string(i);
    b.append(1'000, '\x7F');
    return b;
  };
  for (int i = 0; i < 20'000; ++i)
    ASSERT_FALSE(w.Connect.DispatchBody(body(i)));
  const std::vector<std::string>& lines = w.Log.Lines();
  EXPECT_LE(lines.size(), platform::DebugLog::kDefaultMaxLines);
  EXPECT_LE(w.Log.Bytes(), platform::DebugLog::kDefaultMaxBytes);
  EXPECT_GT(lines.size(), 100u);
  // "19999" is in the dump as the bytes 31 39 39 39 39.
  EXPECT_NE(lines.back().find("0A 01 31 39 39 39 39 7F"), std::string::npos) << lines.back();

  for (int i = 0; i < 57; ++i)
    ASSERT_FALSE(w.Connect.DispatchBody(body(7)));
  const std::string suffix = " (repeated 57 times)";
  ASSERT_GE(w.Log.Lines().back().size(), suffix.size());
  EXPECT_EQ(w.Log.Lines().back().substr(w.Log.Lines().back().size() - suffix.size()), suffix);
  EXPECT_NE(w.Log.Lines().back().find("0A 01 37 7F"), std::string::npos);
}

}  // namespace
