/*
 * Sets the choice that HouseShapeChoice() holds, has the registered builder compose message 23/94,
 * and checks that the body is those two ids followed by the slot and kind bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "features/housing/house_shape_request.h"
#include "net/body_writer.h"
#include "net/composer.h"

namespace {

TEST(HouseShapeRequest, CarriesTheWindowsTwoChoiceBytes) {
  net::Composer builders;
  RegisterHouseShapeRequest(builders);
  struct Case {
    uint8_t slot, kind;
  };
  for (const Case c : {Case{0, 0}, Case{7, 1}, Case{50, 2}}) {
    HouseShapeChoice() = {c.slot, c.kind};
    net::BodyList out;
    ASSERT_TRUE(builders.Build(23, 94, 0, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.entries()[0].Body, (std::string{char(23), char(94), char(c.slot), char(c.kind)}));
  }
  // The choice outlives the test, so zeros go back in.
  HouseShapeChoice() = {};
}

}  // namespace
