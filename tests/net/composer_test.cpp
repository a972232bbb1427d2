/*
 * Checks how a request's major and minor codes find a builder and how the bodies it makes reach
 * the send queue. The first tests use a bare Composer for lookup order and registration clashes.
 * The later ones send through a TFConnect inside a NetSession, which records what was sent. Bodies
 * are collected in a BodyList first and queued only when the builder returns, so a builder that
 * throws sends nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "net/composer.h"
#include "net/connect.h"
#include "tests/support/net_session.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;

// The lambda keeps its own copy of the body, so the builder stays valid after this call returns.
net::Builder Fixed(std::string body) {
  return [body](uint8_t, uint32_t, net::BodyList& out) { out.add(body); };
}

// Tells two empty outcomes apart: "none" means no builder matched, "refused" means one ran but
// added no body. Only the first body is returned.
std::string Built(const net::Composer& c, uint8_t major, uint8_t minor) {
  net::BodyList out;
  if (!c.Build(major, minor, 0, out)) return "none";
  return out.empty() ? "refused" : out.entries()[0].Body;
}

TEST(Composer, LooksUpTheKindThenTheMajorThenTheFallback) {
  net::Composer c;
  c.on(86, 12, Fixed("86/12"), "organised battles");
  // The fallback echoes the minor it was given, which shows that 86/1 came here while 86/12 went
  // to its own builder.
  c.onOtherMinors(
      86, [](uint8_t minor, uint32_t, net::BodyList& out) { out.add(net::Body(86, minor).take()); },
      "organised battles");
  c.onMajor(6, Fixed("walk"), "walking");
  c.on(9, {1, 3}, Fixed("create"), "character creation");
  c.on(
      35, 3, [](uint8_t, uint32_t, net::BodyList&) {}, "passwords");

  EXPECT_EQ(Built(c, 86, 12), "86/12");
  EXPECT_EQ(Built(c, 86, 1), B({86, 1}));
  EXPECT_EQ(Built(c, 6, 200), "walk");
  EXPECT_EQ(Built(c, 9, 3), "create");
  EXPECT_EQ(Built(c, 9, 0), "none");
  EXPECT_EQ(Built(c, 35, 3), "refused");
  EXPECT_EQ(Built(c, 17, 0), "none");
  EXPECT_EQ(Built(c, 250, 0), "none");
}

TEST(Composer, ClashesNameBothOwners) {
  // Only std::logic_error is turned into text; any other exception escapes and fails the test.
  const auto message = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "no error";
  };
  net::Composer c;
  c.on(2, 1, Fixed(""), "chat");
  c.onMajor(6, Fixed(""), "walking");
  EXPECT_EQ(message([&] { c.on(2, 1, Fixed(""), "mail"); }),
            "request 2/1 registered by mail is already registered by chat");
  // A builder for a whole major clashes with a single minor already taken in it, and the reverse
  // holds for 6/1 below.
  EXPECT_EQ(message([&] { c.onMajor(2, Fixed(""), "mail"); }),
            "request 2/any registered by mail is already registered by chat");
  EXPECT_EQ(message([&] { c.on(6, 1, Fixed(""), "teleport"); }),
            "request 6/1 registered by teleport is already registered by walking");
  EXPECT_EQ(message([&] { c.onOtherMinors(6, Fixed(""), "teleport"); }),
            "request 6/other registered by teleport is already registered by walking");
  // Major 202 is refused even before the freeze; after it, a kind that is otherwise free is
  // refused too.
  EXPECT_NE(message([&] { c.on(202, 0, Fixed(""), "late"); }), "no error");
  c.freeze();
  EXPECT_NE(message([&] { c.on(3, 0, Fixed(""), "late"); }), "no error");
}

TEST(Send, QueuesEachBodyOnceTheRequestIsBuilt) {
  nettest::NetSession w;
  TFConnect c;  // a connection of its own, so the test's kinds can be added
  c.Builders.on(
      22, 1,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        for (uint32_t i = 1; i <= arg; ++i)
          out.add(net::Body(22, 1).u16(uint16_t(i)).take());
      },
      "map NPC control");
  c.Builders.on(
      63, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // A body is added before the throw on purpose, so the test can tell that it is discarded.
        out.add(B({63, 1}));
        throw net::RangeError("account too long");
      },
      "login");

  c.Send(22, 1, 3);  // one body per map NPC, in order
  EXPECT_EQ(w.Sent(), (Strings{B({22, 1, 1, 0}), B({22, 1, 2, 0}), B({22, 1, 3, 0})}));
  w.ClearSent();

  EXPECT_THROW(c.Send(63, 1, 0), net::RangeError);  // reaches the caller ...
  EXPECT_TRUE(w.Sent().empty());                    // ... and nothing is half-sent
  c.Send(22, 2, 0);                                 // an unregistered minor
  c.Send(17, 0, 0);                                 // a major without requests
  EXPECT_TRUE(w.Sent().empty());

  // The builder for 22/1 is still registered, so only the flag can be what stops this request.
  SocketOpenedFlag = 0;  // no socket was ever opened
  c.Send(22, 1, 1);
  EXPECT_TRUE(w.Sent().empty());
}

TEST(Send, SensitiveBodiesAreNeverCaptured) {
  nettest::NetSession w;
  TFConnect c;
  c.Builders.on(
      63, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The second argument marks the body as sensitive: it is sent like the others but kept out
        // of the capture.
        out.add(B({63, 1, 's', 'e'}), true);
      },
      "login");
  c.Builders.on(
      2, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(B({2, 1, 'h', 'i'}));
      },
      "chat");
  net::Connection().CaptureProtocol = true;
  c.Send(63, 1, 0);
  EXPECT_EQ(CapturedProtocolBody, "");
  // This ordinary request proves that capturing was on, so the empty result before it came from
  // the mark.
  c.Send(2, 1, 0);
  EXPECT_EQ(CapturedProtocolBody, B({2, 1, 'h', 'i'}));
  EXPECT_EQ(w.Sent(), (Strings{B({63, 1, 's', 'e'}), B({2, 1, 'h', 'i'})}));
}

// Organised battles send their bare codes for every minor no family builds,
// and their replies read the minor, with or without a family owning some.
TEST(Connection, OrganisedBattleCodesStandWithoutAFamily) {
  // Declared outside the loop to collect from both rounds; only the round with the family can add
  // to it.
  std::vector<std::string> handled;
  const nettest::Family battles = [&](net::Dispatcher& handlers, net::Composer& builders) {
    builders.on(
        86, 12,
        [](uint8_t, uint32_t, net::BodyList& out) {
          out.add(B({86, 12, 7}));
        },
        "organised battles");
    handlers.on(
        86, 12, [&](std::string_view p) { handled.push_back(std::string(p)); },
        "organised battles");
  };
  for (const bool withFamily : {false, true}) {
    SCOPED_TRACE(withFamily);
    nettest::NetSession w;
    if (withFamily) battles(w.Connect.Handlers, w.Connect.Builders);
    w.Connect.Send(86, 1, 0);
    w.Connect.Send(86, 12, 0);
    EXPECT_EQ(w.Sent(), (Strings{B({86, 1}), withFamily ? B({86, 12, 7}) : B({86, 12})}));

    // A body without a minor is the one failure of the round, hence a single log line. The two
    // after it succeed with or without a handler.
    EXPECT_FALSE(w.Connect.DispatchBody(B({86})));
    EXPECT_TRUE(w.Connect.DispatchBody(B({86, 3})));
    EXPECT_TRUE(w.Connect.DispatchBody(B({86, 12, 9})));
    ASSERT_EQ(w.Log.Lines().size(), 1u);
    EXPECT_EQ(w.Log.Lines()[0].rfind("error: 86,- ", 0), 0u) << w.Log.Lines()[0];
  }
  // Handlers receive the body without its major byte, so 86 is gone.
  EXPECT_EQ(handled, Strings{B({12, 9})});
}

TEST(Send, StandInComposerReplacesTheTable) {
  nettest::NetSession w{[](net::Dispatcher&, net::Composer& builders) {
    builders.on(
        0, 0, [](uint8_t, uint32_t, net::BodyList& out) { out.add(B({0})); }, "hello");
  }};
  TFConnect::SetComposer([](uint8_t major, uint8_t minor, int32_t arg) {
    return major == 9
               ? std::string()
               : std::to_string(major) + "/" + std::to_string(minor) + "/" + std::to_string(arg);
  });
  w.Connect.Send(23, 52, 7);
  w.Connect.Send(9, 1, 0);  // empty: nothing sent
  TFConnect::SetComposer(nullptr);
  w.Connect.Send(0, 0, 0);
  EXPECT_EQ(w.Sent(), (Strings{"23/52/7", B({0})}));
}

}  // namespace
