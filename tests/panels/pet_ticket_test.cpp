// The adoption tickets: the choice lines of a two-pet and a three-pet
// ticket, the body of the chosen line, other items left to the bag, and the
// refusal texts of the answer.
#include "panels/pet_ticket.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace pet_ticket_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

class PetTicketTest : public ::testing::Test {
 protected:
  PetTicketTest() {
    MsgBox = &box_;
    PetTicket = &ticket_;
  }
  // The globals are cleared in the destructor's body, which runs before the members they point to
  // are destroyed.
  ~PetTicketTest() override {
    PetTicket = nullptr;
    MsgBox = nullptr;
  }
  Told Said() { return std::exchange(told_, {}); }

  TFq_TalkMsgFormPlus box_;
  TPetTicket ticket_;
  nettest::NetSession net_{RegisterPetTicketMessages};
  Told told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(PetTicketTest, ATicketAsksForItsPetsAndSendsTheSlotAndTheLine) {
  // The second argument is the bag slot; it comes back as the third byte of the request.
  EXPECT_TRUE(ticket_.UseTicket(30457, 7));
  EXPECT_EQ(box_.Text, "\xbd\xd0\xbf\xef\xbe\xdc\xad\x6e\xa6\xac\xbe\x69\xaa\xba\xc3\x64\xaa\xab");
  ASSERT_NE(box_.ChoiceList, nullptr);
  EXPECT_EQ(box_.ChoiceList->Count(), 2);
  // rfind with position 0 tests only the start of the line, so the rest of its text is left open.
  EXPECT_EQ(box_.ChoiceList->Lines[0].rfind("higher ATK", 0), 0u);
  EXPECT_EQ(box_.ChoiceList->Lines[1].rfind("higher MATK", 0), 0u);
  box_.ChoiceClick(1);
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 19, 7, 2})});

  net_.ClearSent();
  EXPECT_TRUE(ticket_.UseTicket(30795, 3));
  // Stops the test before Lines[2] is read from a shorter list.
  ASSERT_EQ(box_.ChoiceList->Count(), 3);
  EXPECT_EQ(box_.ChoiceList->Lines[2].rfind("\xb1\xd3\xb1\xb6\xab\xd7\xb8\xfb\xb0\xaa\xaa\xba", 0),
            0u);
  box_.ChoiceClick(2);
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 19, 3, 3})});
}

TEST_F(PetTicketTest, OtherItemsAndEmptyUsesAreLeftToTheBag) {
  EXPECT_FALSE(ticket_.UseTicket(30458, 7));
  EXPECT_FALSE(ticket_.UseTicket(0, 7));
  // A known ticket with slot 0 is refused too, so both arguments must be usable before the box
  // opens.
  EXPECT_FALSE(ticket_.UseTicket(30457, 0));
  EXPECT_FALSE(box_.Visible);
  EXPECT_EQ(net_.Sent(), Bodies{});
}

TEST_F(PetTicketTest, TheAnswerNamesTheRefusal) {
  const std::pair<std::string, Told> cases[] = {
      {B({104, 16, 1}), {"Identical pet in team or at partner keeper/1500"}},
      {B({104, 16, 2}), {"Team is full/1500"}},
      {B({104, 16, 3}), {}},
      {B({104, 16}), {}},
  };
  for (const auto& [body, want] : cases) {
    // Bodies with reason 3 or with no reason byte still count as handled; they just say nothing.
    EXPECT_TRUE(net_.Connect.DispatchBody(body));
    EXPECT_EQ(Said(), want);
  }
}

}  // namespace
}  // namespace pet_ticket_test
