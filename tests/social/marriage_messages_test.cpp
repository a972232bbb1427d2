// Major 45 as a family: the requests and their married-only rule, the
// couple's marks and places, the walk's couple request, the refusal texts,
// ignored minors and bodies cut short.
#include "features/social/marriage_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/social/marriage_fixture.h"

namespace marriage_messages_cases {
namespace {

using marriagetest::MarriageTest;
using nettest::B;
using Strings = std::vector<std::string>;

// The lambda clears the sent list before its four sends, so each call returns its own batch alone.
// Unmarried, the list stays empty; with SpouseId 6000 the same four minors each give one body, in
// the order asked. That shows the spouse id by itself opens these requests.
TEST_F(MarriageTest, MarriedOnlyRequestsWaitForASpouse) {
  const auto sendAll = [this] {
    net_.ClearSent();
    for (const uint8_t minor : {7, 8, 9, 10})
      net_.Connect.Send(45, minor, 1);
    return net_.Sent();
  };
  EXPECT_EQ(sendAll(), Strings{}) << "not married: nothing, and no error";
  me_.SpouseId = 6000;
  EXPECT_EQ(sendAll(), (Strings{B({45, 7}), fixtures::CoupleWalkRequest(kMe),
                                fixtures::DivorceConsentRequest(1), B({45, 10})}));
}

// The chosen id has four different bytes, so a swapped byte order would show in the proposal's
// body. Minor 11 takes both figures' ids from the dialog and ends with the argument 1 given to
// Send. Five sends give four bodies, because 101 is not a known request.
TEST_F(MarriageTest, RequestsCarryTheirWindowsFields) {
  partners_.ChosenId = 0x01020304;
  application_.OwnFigure->CharId = kMe;
  application_.PartnerFigure->CharId = 7000;
  for (const uint8_t minor : {1, 3, 11, 100, 101})
    net_.Connect.Send(45, minor, 1);
  EXPECT_EQ(
      net_.Sent(),
      (Strings{fixtures::ProposalRequest(0x01020304), fixtures::MarryBareRequest(3),
               fixtures::ApplicationAnswerRequest(kMe, 7000, 1), fixtures::MarryBareRequest(100)}))
      << "an unknown minor sends nothing";
}

// Mark 14 sets InMarriageAction on the player whose id it carries, and mark 15 clears it. On the
// local player the next walk also clears it: that walk sends 45/8 ahead of its own message, and
// the second walk finds no mark and adds none.
TEST_F(MarriageTest, ACoupleMarkOnTheLocalPlayerReportsTheFirstWalkOnly) {
  me_.SpouseId = 6000;
  ASSERT_TRUE(Receive(fixtures::MarryIdBody(14, kMe)));
  EXPECT_EQ(me_.InMarriageAction, 1);
  me_.WalkTo(600, 415);
  me_.WalkTo(650, 415);
  const Strings sent = net_.Sent();
  // Stops the test here if fewer than two bodies went out, since the next lines index both.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], fixtures::CoupleWalkRequest(kMe)) << "before the walk";
  EXPECT_EQ(uint8_t(sent[1][0]), 6);
  int couple = 0;
  // Compares the major and minor alone, so a second couple request would be counted whatever
  // fields followed.
  for (const std::string& s : sent)
    couple += s.substr(0, 2) == B({45, 8}) ? 1 : 0;
  EXPECT_EQ(couple, 1);
  EXPECT_EQ(me_.InMarriageAction, 0);

  // Another player's mark comes and goes; an unknown id changes nobody.
  TPlayers& other = AddPlayer(3, 7000, "Ann");
  ASSERT_TRUE(Receive(fixtures::MarryIdBody(14, 7000)));
  EXPECT_EQ(other.InMarriageAction, 1);
  ASSERT_TRUE(Receive(fixtures::MarryIdBody(15, 7000)));
  EXPECT_EQ(other.InMarriageAction, 0);
  ASSERT_TRUE(Receive(fixtures::MarryIdBody(14, 9999)));
  EXPECT_EQ(other.InMarriageAction + me_.InMarriageAction, 0);
}

// The first body names an id nobody has, so both players must keep their starting columns, 520 and
// 402. Such a body is still accepted: Receive returns true although nothing moves.
TEST_F(MarriageTest, PlacingMovesOnlyAPlayerOnTheMap) {
  TPlayers& other = AddPlayer(3, 7000, "Ann");
  // After the major and minor come the 32-bit id, a 16-bit zero, then x and y. Without that zero
  // the coordinates would be read two bytes too early.
  const auto place = [](uint32_t id, uint16_t x, uint16_t y) {
    return fixtures::BodyWriter(45, 13).u32(id).u16(0).u16(x).u16(y).take();
  };
  ASSERT_TRUE(Receive(place(9999, 100, 120)));
  EXPECT_EQ(other.PosX, 520);
  EXPECT_EQ(me_.PosX, 402);
  ASSERT_TRUE(Receive(place(7000, 100, 120)));
  EXPECT_EQ(other.PosX, 100);
  EXPECT_EQ(other.PosY, 120);
  ASSERT_TRUE(Receive(place(kMe, 300, 310)));
  EXPECT_EQ(me_.PosX, 300);
}

// Each expected string is the text followed by its display time in milliseconds, here 2000
// throughout.
TEST_F(MarriageTest, RefusalTextsShowForTwoSeconds) {
  // The name has 26 characters, so the table's limit of 14 leaves "Wedding bed of". The text after
  // it adds 20 more, which lands exactly on the limit of 34.
  LoadItems({{39111, "Wedding bed of the kingdom"}});
  struct Row {
    uint8_t Minor;
    std::string Shown;
  };
  const Row rows[] = {
      {26, "Can't team here 2000"},
      {27, "Only for owner and spouse 2000"},
      {28, "Can't drop here 2000"},
      {29, "Furniture full, reissue after maint 2000"},
      // The item's name (14 in the table) and the text together are cut at 34.
      {33, "Wedding bed of: can't place on 2nd 2000"},
      {34, "Marriage turned off 2000"},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(Receive(fixtures::MarryBareBody(r.Minor)));
    EXPECT_EQ(TakeShown(), Strings{r.Shown}) << int(r.Minor);
  }
  // The chat is not cleared between rows, so a single line at the end proves that the other five
  // minors wrote nothing there.
  EXPECT_EQ(ChatLines(), Strings{"Furniture full, reissue after maint"}) << "29 only";
}

// Ignoring is not failing: Receive must return true for these minors, or an unknown message would
// be reported as a broken one.
TEST_F(MarriageTest, MinorsOutsideTheFamilyAreIgnored) {
  for (const uint8_t minor : {0, 35, 200})
    EXPECT_TRUE(Receive(fixtures::MarryIdBody(minor, kMe)));
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_TRUE(ChatLines().empty());
  EXPECT_FALSE(application_.Visible);
}

// Minor 20 appears several times because its result code decides how much must follow: a code
// without its fields is as short as a body with no code at all. The ceremony step has three bytes
// after it, one too few for a 32-bit id.
TEST_F(MarriageTest, BodiesCutShortAreRangeErrors) {
  const std::string bodies[] = {
      fixtures::MarryBareBody(1),     fixtures::MarryBareBody(2),
      fixtures::MarryBareBody(11),    fixtures::MarryBareBody(12),
      fixtures::MarryBareBody(16),    fixtures::MarryBareBody(17),
      fixtures::MarryBareBody(19),    fixtures::MarryBareBody(20),
      fixtures::MarryBareBody(21),    fixtures::CeremonyStepBody(5).append(3, '\0'),
      fixtures::MarryByteBody(20, 7), fixtures::MarryByteBody(20, 19),
      fixtures::MarryByteBody(20, 8), fixtures::MarryResultBody(23, 0),
  };
  // The size is printed beside the minor because several bodies share a minor and could not be
  // told apart otherwise.
  for (const std::string& body : bodies)
    EXPECT_FALSE(Receive(body)) << int(body[1]) << " size " << body.size();
  EXPECT_TRUE(TakeShown().empty());
  // The pose swallows its own error.
  EXPECT_TRUE(Receive(fixtures::MarryBareBody(30)));
}

}  // namespace
}  // namespace marriage_messages_cases
