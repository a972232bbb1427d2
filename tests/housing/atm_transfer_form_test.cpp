// The house ATM's transfer: the checks before 29/5, the question, the body
// byte for byte, and the pick list that fills the receiver.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/housing/atm_deposit_form.h"
#include "features/housing/atm_transfer_form.h"
#include "features/housing/utensil_object_click.h"
#include "features/social/atm_sub_form.h"
#include "features/social/friend_list.h"
#include "features/social/marry_sub_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"
#include "world/world_players.h"

namespace housepiece {
namespace {

using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// Each test starts with the transfer window already shown, Ann online and befriended, and Gone
// befriended but not online, so every check has both a good and a bad receiver at hand.
class AtmTransferTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    // The furniture click requests are registered beside the ATM's own because a visitor's click
    // on the ATM sends 62/60, which is not one of the transfer's messages.
    net_.emplace(std::initializer_list<nettest::Family>{[](net::Dispatcher&, net::Composer& c) {
      RegisterAtmRequests(c);
      RegisterFurnitureClickRequests(c);
    }});
    CreateWorldPlayers();
    WHumManage = &world_;
    Online(0x01020304, "Ann");
    FriendCount = 2;
    FriendTable[1].Name = "Ann";
    FriendTable[2].Name = "Gone";
    form_.emplace();
    list_.emplace();
    AtmTransferForm = &*form_;
    AtmSubForm = &*list_;
    // The pick list reaches the receiver field through this link. It captures the fixture, so
    // TearDown clears it before the forms are destroyed.
    AtmListLinks().SetReceiver = [this](const std::string& name) {
      form_->NameEditor->SetText(name);
    };
    form_->Show();
  }
  // The globals are cleared first and the objects they pointed to are destroyed after, so no
  // global is left pointing at a dead window.
  void TearDown() override {
    AtmListLinks() = {};
    AtmSubForm = nullptr;
    AtmTransferForm = nullptr;
    list_.reset();
    form_.reset();
    ClearFriendTable();
    WHumManage = nullptr;
    FreeWorldPlayers();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // The id picks the index in WorldPlayers through FindWorldSlot, so the entry stands where a
  // lookup by id expects it. An entry already there is replaced.
  void Online(uint32_t id, const std::string& name) {
    auto& entry = WorldPlayers[size_t(world_.FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
  }
  // Looks the line up by its text, so the tests need not know the list's order. GetLine returns
  // false past the last line, which ends the loop with -1.
  int32_t LineOf(const std::string& name) {
    std::string line;
    for (int32_t i = 0; list_->NameList->GetLine(i, line); ++i)
      if (line == name) return i;
    return -1;
  }
  std::optional<nettest::NetSession> net_;
  TWHumManage world_;
  std::optional<TATMTransferForm> form_;
  std::optional<TATMSubForm> list_;
};

TEST_F(AtmTransferTest, TheChecksComeBeforeTheQuestionAndOkSendsTheReceiverAndTheSum) {
  struct Case {
    const char* name;
    const char* amount;
    uint32_t balance;
    const char* refusal;
    int32_t ms;
  };
  // Each row fails one check and passes those before it: "000" is not blank but is zero, 101 is
  // one more than the balance of 100, and the last row's 100 is exactly covered, which leaves the
  // unknown name as the reason.
  const Case cases[] = {
      {"Ann", "  ", 100, "Can't be blank", 1300},
      {"Ann", "000", 100, "Can't be 0", 1300},
      {"Ann", "101", 100, "Insufficient", 1300},
      {"Nobody", "100", 100, "Player offline or doesn't exist", 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    shown_.clear();
    player_.AtmBalance = c.balance;
    form_->NameEditor->SetText(c.name);
    form_->AmountEditor->SetText(c.amount);
    form_->TransferClick();
    EXPECT_EQ(shown_, (Shown{{c.refusal, c.ms}}));
    EXPECT_TRUE(question_.Asked.empty());
  }
  // A balance past the signed range still covers the sum.
  player_.AtmBalance = 4'000'000'000u;
  form_->NameEditor->SetText("Ann");
  // 65538 is 0x00010002, so the low-first sum in the body reads 2, 0, 1, 0 and a swapped or
  // shortened field would show. Ann's id 0x01020304 likewise goes out as 4, 3, 2, 1.
  form_->AmountEditor->SetText("65538");
  form_->TransferClick();
  ASSERT_EQ(question_.Asked, (std::vector<std::string>{"You'll trade65538TransferAnnis in acct?"}));
  EXPECT_TRUE(net_->Sent().empty()) << "nothing goes before the answer";
  question_.OkClick();
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{B({29, 5, 4, 3, 2, 1, 2, 0, 1, 0})}));
  EXPECT_FALSE(form_->Visible);
}

TEST_F(AtmTransferTest, TheAtmsClickOffersItsServicesToTheOwnerOnly) {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 39114, "ATM").U16(tables::item_field::PlaceWord1, 7001);
  items_ = LoadItems(w, notices_);
  ItemTable = items_.get();
  TGdUtensil& atm = Place(4, 6, 39114, 500, 400);
  player_.PosX = 500;
  player_.PosY = 420;
  // SetUp showed the window, so it has to be hidden here for the later Visible check to prove that
  // choice 1 opened it.
  form_->Hide();
  atm.Click();
  EXPECT_EQ(question_.Asked, (std::vector<std::string>{"What to use?"}));
  question_.ChoiceClick(1);
  EXPECT_TRUE(form_->Visible);
  EXPECT_TRUE(net_->Sent().empty());
  // A visitor's click asks the server.
  manage_.OwnerId = 4242;
  // The same click now asks no question: it sends the bare 62/60, without the ATM's number or the
  // owner's id.
  atm.Click();
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{B({62, 60})}));
}

TEST_F(AtmTransferTest, ThePickListFillsTheReceiverOnlyWithAPlayerOnline) {
  form_->ListClick();
  ASSERT_TRUE(list_->Visible);
  // Both friends are listed, online or not; whether one is online is tested at the pick.
  EXPECT_EQ(list_->NameList->Count(), 2);
  list_->SelectLine(LineOf("Gone"));
  EXPECT_EQ(shown_, (Shown{{"Player offline or doesn't exist", 1500}}));
  EXPECT_TRUE(list_->Visible) << "an offline pick keeps the list open";
  list_->SelectLine(LineOf("Ann"));
  EXPECT_EQ(form_->NameEditor->Text, "Ann");
  EXPECT_FALSE(list_->Visible);
  EXPECT_EQ(MarrySubForm, nullptr) << "the marriage window's global stays its own";
  // Hiding the transfer takes the list with it.
  form_->ListClick();
  // The successful pick had closed the list, so it was opened once more to give Hide something to
  // close.
  form_->Hide();
  EXPECT_FALSE(list_->Visible);
}

}  // namespace
}  // namespace housepiece
