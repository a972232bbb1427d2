// The program's list of message families: every family registers without
// a clash, and the connection object is made with both tables filled.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "app/message_families.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "shell/start/startup_tables.h"

namespace {

TEST(MessageFamilies, RegisterWithoutClashesAndOnlyOnce) {
  net::Dispatcher d;
  net::Composer c;
  ASSERT_NO_THROW(RegisterMessageFamilies(d, c));
  EXPECT_FALSE(d.registeredKinds().empty());
  EXPECT_FALSE(c.registeredKinds().empty());
  for (const auto& k : d.registeredKinds())
    EXPECT_FALSE(k.Owner.empty());
  EXPECT_TRUE(d.isSensitive(63));
  EXPECT_FALSE(d.isSensitive(0));
  // A family registered twice is caught.
  net::Dispatcher d2;
  net::Composer c2;
  RegisterMessageFamilies(d2, c2);
  EXPECT_THROW(RegisterMessageFamilies(d2, c2), std::logic_error);
}

// The developer menu asks for minors 3 to 13 of major 28, which have no
// body: nothing may reach the send queue; its other requests have builders.
TEST(MessageFamilies, DeveloperRequestsOfMajor28ComposeNothing) {
  net::Dispatcher d;
  net::Composer c;
  RegisterMessageFamilies(d, c);
  for (uint8_t minor = 3; minor <= 13; ++minor) {
    net::BodyList out;
    c.Build(28, minor, 0, out);
    EXPECT_EQ(out.size(), 0u) << int(minor);
  }
  for (const auto& [major, minor] :
       {std::pair{22, 1}, {24, 4}, {45, 4}, {10, 1}, {16, 3}, {16, 4}, {13, 4}, {67, 1}, {8, 2}})
    EXPECT_NE(c.find(uint8_t(major), uint8_t(minor)), nullptr) << major << "/" << minor;
}

TEST(MessageFamilies, StartUpCreatesTheConnectionWithFrozenTables) {
  shell::StartupTables tables;
  RegisterStartup_net(tables, RegisterMessageFamilies);
  const shell::Action* create = nullptr;
  for (const shell::SetupRow& row : tables.SetupRows())
    if (row.Key == "FConnect") create = &row.Create;
  ASSERT_TRUE(create && *create);
  (*create)();
  ASSERT_NE(FConnect, nullptr);
  EXPECT_TRUE(FConnect->Handlers.frozen());
  EXPECT_TRUE(FConnect->Builders.frozen());
  EXPECT_EQ(FConnect->Builders.find(201, 0) != nullptr, true);
  for (const shell::FreeRow& row : tables.FreeRows())
    if (row.Key == "FConnect" && row.Free) row.Free();
  EXPECT_EQ(FConnect, nullptr);
}

}  // namespace
