// The house blackboard: the board reply's reading (filler, skipped long
// fields, lengths past the body, rows above 5), who may write or delete
// which row, and the 72/2 and 72/3 requests byte for byte.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/housing/black_board_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/field_codec.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"
#include "text/word_lists.h"

namespace housepiece {
namespace {

using nettest::B;
using BoardBodies = std::vector<std::string>;
using BoardShown = std::vector<std::pair<std::string, int32_t>>;

// One row of the board reply; the handlers get the payload from the minor on.
void BoardEntry(net::Body& b, uint8_t row, const std::string& name, double when,
                const std::string& text) {
  b.u8(row).u32(uint32_t(name.size())).bytes(name).f64(when);
  b.u32(uint32_t(text.size())).bytes(text);
}

class BlackBoardTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher& d, net::Composer& c) { RegisterBlackBoardMessages(d, c); }});
    form_.emplace();
    BlackBoardForm = &*form_;
    player_.Name = "Me";
    form_->Show();
  }
  void TearDown() override {
    BlackBoardForm = nullptr;
    form_.reset();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // Row 1 mine, row 2 another visitor's, rows 3-5 free.
  void Board() {
    net::Body b(72, 1);
    BoardEntry(b, 1, "Me", 46000.0, "hello");
    BoardEntry(b, 2, "Other", 46001.0, "hi");
    form_->RevBlackBoard(b.take().substr(1));
  }
  void Type(const std::string& text) { form_->Editor->SetText(text); }
  std::optional<nettest::NetSession> net_;
  std::optional<Zi_BlackBoardForm> form_;
};

TEST_F(BlackBoardTest, TheBoardReplyFillsRowsAndStopsAtBadLengthsOrRows) {
  Board();
  EXPECT_EQ(form_->Entries[1].Author, "Me");
  EXPECT_EQ(form_->Entries[2].Text, "hi");
  EXPECT_DOUBLE_EQ(form_->Entries[2].Time, 46001.0);

  // Filler zeros are skipped; a name over 14 or a text over 20 bytes is
  // dropped but the read goes on after it.
  {
    net::Body b(72, 1);
    b.u8(0);
    BoardEntry(b, 3, std::string(15, 'n'), 1.0, std::string(21, 't'));
    BoardEntry(b, 4, std::string(14, 'n'), 2.0, std::string(20, 't'));
    form_->RevBlackBoard(b.take().substr(1));
  }
  EXPECT_TRUE(form_->Entries[1].Author.empty()) << "the reply clears first";
  EXPECT_TRUE(form_->Entries[3].Author.empty());
  EXPECT_TRUE(form_->Entries[3].Text.empty());
  EXPECT_EQ(form_->Entries[4].Author, std::string(14, 'n'));
  EXPECT_EQ(form_->Entries[4].Text, std::string(20, 't'));

  // Only the code bytes: an empty board.
  form_->RevBlackBoard(B({1}));
  EXPECT_TRUE(form_->Entries[4].Author.empty());

  // A length past the body or a row above 5 ends the read; rows before stay.
  for (const uint8_t bad : {0, 6}) {
    SCOPED_TRACE(int(bad));
    net::Body b(72, 1);
    BoardEntry(b, 1, "Me", 1.0, "x");
    if (bad == 0)
      b.u8(2).u32(0xFFFFFFF0u).bytes("abc");
    else
      BoardEntry(b, 6, "Zed", 1.0, "y");
    EXPECT_THROW(form_->RevBlackBoard(b.take().substr(1)), net::RangeError);
    EXPECT_EQ(form_->Entries[1].Text, "x");
    EXPECT_TRUE(form_->Entries[2].Author.empty());
  }

  form_->RevBlackBoard(B({2, 1}));
  form_->RevBlackBoard(B({2, 0}));
  EXPECT_EQ(shown_, (BoardShown{{"Already present", 1000}}));
}

TEST_F(BlackBoardTest, WritingSendsTheRowAndTextAfterTheOwnerId) {
  manage_.OwnerId = 0x01020304;  // a visitor
  Board();
  form_->SelectEntry(3);
  EXPECT_EQ(form_->EditingRow, 3);
  EXPECT_TRUE(form_->OkButton->Visible);
  EXPECT_FALSE(form_->DeleteButton->Visible) << "a free row has nothing to delete";
  form_->OkClick();
  std::string_view swear;
  for (const std::string_view w : ForbiddenWords)
    if (swear.empty()) swear = w;
  ASSERT_FALSE(swear.empty());
  Type("nice" + std::string(swear) + "house");
  form_->OkClick();
  Type("nice house");
  form_->OkClick();
  EXPECT_EQ(shown_, (BoardShown{{"Enter message", 1000}, {"Don't swear!", 2000}}));
  EXPECT_EQ(
      net_->Sent(),
      (BoardBodies{B({72, 2, 4, 3, 2, 1, 3, 'n', 'i', 'c', 'e', ' ', 'h', 'o', 'u', 's', 'e'})}));
  EXPECT_EQ(form_->EditingRow, 0);
  EXPECT_FALSE(form_->OkButton->Visible);
}

TEST_F(BlackBoardTest, OnlyTheAuthorOrTheHouseOwnerDeletes) {
  manage_.OwnerId = 5;  // a visitor
  Board();
  form_->DeleteClick();
  form_->SelectEntry(2);
  EXPECT_EQ(form_->SelectedRow, 0);
  // Typing into one's own row, a second row is refused, Delete deletes it.
  form_->SelectEntry(1);
  form_->SelectEntry(3);
  EXPECT_EQ(form_->EditingRow, 1);
  form_->DeleteClick();
  EXPECT_EQ(shown_, (BoardShown{{"Select message first", 1000},
                                {"You're not author", 1000},
                                {"Still comments in editor", 1000}}));
  EXPECT_EQ(net_->Sent(), (BoardBodies{B({72, 3, 5, 0, 0, 0, 1})}));

  // The owner deletes another player's row but gets no editor for it.
  net_->ClearSent();
  shown_.clear();
  manage_.OwnerId = player_.Id;
  form_->SelectEntry(2);
  EXPECT_EQ(form_->EditingRow, 0);
  EXPECT_TRUE(form_->DeleteButton->Visible);
  EXPECT_FALSE(form_->OkButton->Visible);
  form_->DeleteClick();
  EXPECT_EQ(net_->Sent(), (BoardBodies{B({72, 3, 77, 0, 0, 0, 2})}));
  // Editing row 3 while row 2 is selected: Delete refuses.
  form_->SelectEntry(3);
  form_->SelectedRow = 2;
  form_->DeleteClick();
  EXPECT_EQ(shown_, (BoardShown{{"Still comments in editor", 1000}}));
  form_->Hide();
  EXPECT_EQ(form_->EditingRow, 0);
  EXPECT_EQ(form_->SelectedRow, 0);
}

}  // namespace
}  // namespace housepiece
