// The house maid: her menu by costume, the costume list and the costume it
// asks for, the implant, the requests' bodies (76/1-3, 23/154, 76/250),
// her replies (76/x) and the pieces she holds while she talks.
#include "features/housing/maid_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/bank_item_form.h"
#include "features/housing/utensil_manage.h"
#include "features/pets/inn_form.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/components/panel.h"
#include "gui/lists/select_text.h"
#include "net/field_codec.h"
#include "player/layouts.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using nettest::B;
using Bodies = std::vector<std::string>;

constexpr uint16_t kMaid1 = 39096;  // costume 1
constexpr uint16_t kMaid3 = 39117;  // costume 3
constexpr uint16_t kMaid4 = 39118;  // costume 4
constexpr uint16_t kMaid5 = 39119;  // costume 5
// The two keeper ids follow the costume rules too: kKeeper1 gets the first costume's menu with the
// implant, while kKeeper2 counts as costume 2, so her costume list starts at summer.
constexpr uint16_t kKeeper1 = 39301;
constexpr uint16_t kKeeper2 = 39303;
constexpr uint16_t kMaidNo = 12;

// The choice box as the maid uses it, recording what she says.
class SpokenBox : public THv_TalkMsgFormPlus_2 {
 public:
  // The base method is not called, so Visible is set here by hand; a later check that the box was
  // hidden depends on it.
  void ShowMessage(const std::string& text, int32_t, bool, bool) override {
    Said.push_back(text);
    Visible = true;
  }
  // The list may not exist before a menu has been opened, hence the empty result for null.
  std::vector<std::string> Choices() const {
    return ChoiceList ? ChoiceList->Lines : std::vector<std::string>();
  }
  std::vector<std::string> Said;
};

// A talk needs three things that agree: a furniture record in the player's layout, a piece with
// the same number in the utensil manager, and the manager's own state. PlaceMaid sets up the first
// two and Start the third. The box drives the rest, since closing a line moves the talk on.
class MaidTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    // The two place words give the picture numbers: 39119 yields 7119 and 8119, the two pictures
    // added below. Their sizes differ, so a width tells which one was used.
    for (const uint16_t id : {kMaid1, kMaid3, kMaid4, kMaid5, kKeeper1, kKeeper2})
      AddItem(w, id, "Maid" + std::to_string(id))
          .U16(f::PlaceWord1, uint16_t(id - 32000))
          .U16(f::PlaceWord2, uint16_t(id - 31000));
    AddItem(w, TKz_MaidManager::kImplantItem, "Chip");
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    PicDB->AddPicture(fixtures::MakeBmp(Solid(20, 30, {9, 9, 9})), "7119", "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(Solid(40, 50, {9, 9, 9})), "8119", "", 0, true);

    // The same id as OwnerId below makes this the player's own house.
    player_.Id = 77;
    player_.FloorKind = 1;
    if (!player_.HomeLayout) player_.HomeLayout = std::make_unique<TGY_FurnitureMng>();
    LocalPlayer = &player_;
    manage_.OwnerId = 77;
    UtensilManage = &manage_;
    ChoiceMsgBox2 = &box_;
    net_.emplace(std::initializer_list<nettest::Family>{RegisterMaidMessages});
    MaidManager = &maid_;
  }
  void TearDown() override {
    // The globals are cleared before the members they point to are destroyed and before the base
    // fixture takes down its own part.
    MaidManager = nullptr;
    net_.reset();
    ChoiceMsgBox2 = nullptr;
    UtensilManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }

  // The default floor 1 equals the player's FloorKind from SetUp; passing another floor puts her
  // out of the player's reach for replies.
  void PlaceMaid(uint16_t item, uint8_t floor = 1, uint8_t rotation = 0) {
    TGY_FurnitureMng::TPlace place;
    place.X = 30;
    place.Y = 30;
    place.Level = 1;
    place.Rotation = rotation;
    place.Floor = floor;
    player_.HomeLayout->AddFurniture(kMaidNo, item, place);
    TGdUtensil& o = *manage_.At(3);
    // Tests place her several times in slot 3, so whatever the last placing left there is wiped
    // first.
    o.Reset();
    o.Slot = 3;
    o.FurnitureNo = kMaidNo;
    o.ItemId = item;
  }
  void Carry(int32_t slot, uint16_t item) {
    player_.Inventory[size_t(slot)].ItemId = item;
    player_.Inventory[size_t(slot)].Count = 1;
  }
  // The greeting closed: the menu.
  void OpenMenu(uint16_t item) {
    // Start only shows the greeting. The menu is filled when that line is closed, so a test that
    // skips Close would find no menu lines to click.
    PlaceMaid(item);
    maid_.Start(kMaidNo);
    box_.Close();
  }
  void Receive(const std::string& body) {
    // The dispatcher gets the family 76 as an argument, so the body handed over starts at the
    // message number, one byte further on.
    net_->Connect.Handlers.DispatchMessage(76, std::string_view(body).substr(1));
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TUtensilManage manage_;
  SpokenBox box_;
  std::optional<nettest::NetSession> net_;
  TKz_MaidManager maid_;
};

TEST_F(MaidTest, TheMenuOffersTheImplantOnlyInTheFirstCostume) {
  struct Case {
    uint16_t item;
    std::vector<std::string> lines;
  };
  // The first costume has no "Change costume" line, so "Other~" is index 2 for her but 3 for the
  // others, and "Implant" comes last at index 4. The tests below click by these indexes.
  const Case cases[] = {
      {kMaid1, {"Props keeper", "Partners keeper", "Other~", "Nevermind ", "Implant"}},
      {kKeeper1, {"Props keeper", "Partners keeper", "Other~", "Nevermind ", "Implant"}},
      {kMaid3, {"Props keeper", "Partners keeper", "Change costume", "Other~", "Nevermind "}},
  };
  for (const Case& c : cases) {
    box_.Said.clear();
    OpenMenu(c.item);
    EXPECT_EQ(box_.Said.front(), "Master~ What I can do for you?");
    EXPECT_EQ(box_.Choices(), c.lines) << c.item;
    EXPECT_EQ(maid_.Figure->CharId, c.item);
    EXPECT_TRUE(maid_.Busy());
    // Ends the talk so that the next case starts from an idle manager.
    maid_.Reset();
  }
}

// She speaks as her whole figure (an item figure), standing at (180, 568)
// of the screen, or at x 140 in the keeper costume 39440.
TEST_F(MaidTest, SheSpeaksAsAFullFigureWhereSheStands) {
  // 39440 has no row in the item table built by SetUp, so this case also runs without table data
  // for her.
  for (const auto& [item, x] : {std::pair<uint16_t, int32_t>{kMaid3, 180}, {39440, 140}}) {
    PlaceMaid(item);
    maid_.Start(kMaidNo);
    EXPECT_TRUE(box_.FullFigure) << item;
    EXPECT_EQ(box_.SpeakerLookType, 250);
    EXPECT_EQ(box_.SpeakerId, item);
    EXPECT_EQ(std::pair(maid_.Figure->ScreenX, maid_.Figure->ScreenY), std::pair(x, 568));
    maid_.Reset();
  }
}

// Her lists stand at (200, 20) of the box with all their lines in view:
// the menu 200 wide, 100 high for four lines and 125 for five; the costume
// list 350 by 125.
TEST_F(MaidTest, HerListsStandBesideHerWithEveryLineInView) {
  struct Case {
    uint16_t item;
    bool costumes;
    int32_t width, height;
  };
  // Each line takes 25 of the height: five lines make 125. All three cases have five lines.
  const Case cases[] = {
      {kMaid1, false, 200, 125}, {kMaid3, false, 200, 125}, {kMaid3, true, 350, 125}};
  for (const Case& c : cases) {
    OpenMenu(c.item);
    if (c.costumes) {
      // Index 2 is "Change costume" in this menu. Her question has to be closed before the costume
      // list replaces the menu.
      box_.ChoiceClick(2);
      box_.Close();
    }
    const TFq_SelectText& list = *box_.ChoiceList;
    // Measured from the box's own corner, so the result does not depend on where the box stands on
    // the screen.
    const TPoint at = list.AbsolutePos(), box = box_.AbsolutePos();
    EXPECT_EQ(at.X - box.X, 200) << c.item;
    EXPECT_EQ(at.Y - box.Y, 20) << c.item;
    EXPECT_EQ(list.Width, c.width) << c.item;
    EXPECT_EQ(list.Height, c.height) << c.item;
    // Its panel holds the whole list.
    const TFq_panel& panel = *box_.ChoicePanel;
    EXPECT_GE(panel.Height, list.Top + list.Height) << c.item;
    EXPECT_GE(panel.Width, list.Left + list.Width) << c.item;
    maid_.Reset();
  }
}

TEST_F(MaidTest, TheMenuAnswersByLine) {
  OpenMenu(kMaid3);
  box_.ChoiceClick(0);
  // The first talk is still busy here; starting again without a Reset is allowed and the second
  // request goes out as well.
  OpenMenu(kMaid3);
  box_.ChoiceClick(1);
  EXPECT_EQ(net_->Sent(), (Bodies{B({76, 1, kMaidNo}), B({76, 2, kMaidNo})}));
  EXPECT_TRUE(maid_.Busy()) << "the keeper window holds the talk";

  struct Case {
    uint16_t item;
    int index;
    std::string said;
  };
  // The costume question has to stay the last case, because the check after the loop expects a
  // talk that is still going on.
  const Case cases[] = {
      {kMaid1, 2, "Master, you're so funny~ (blush)"}, {kMaid1, 3, "Take care, Master~ (ehe)"},
      {kMaid3, 3, "Master, you're so funny~ (blush)"}, {kMaid3, 4, "Take care, Master~ (ehe)"},
      {kMaid3, 2, "Ok~ What dress to change into?"},
  };
  for (const Case& c : cases) {
    OpenMenu(c.item);
    box_.Said.clear();
    box_.ChoiceClick(c.index);
    ASSERT_EQ(box_.Said.size(), 1u);
    EXPECT_EQ(box_.Said[0], c.said) << c.item << " line " << c.index;
  }
  EXPECT_TRUE(maid_.Busy()) << "the costume question goes on";
  OpenMenu(kMaid3);
  // "Other~" ends the talk once she has answered, and the furniture number goes back to 0.
  box_.ChoiceClick(3);
  EXPECT_FALSE(maid_.Busy());
  EXPECT_EQ(maid_.MaidNo, 0);
}

TEST_F(MaidTest, TheImplantSendsTheFirstUsableSlotOrSaysNone) {
  OpenMenu(kMaid1);
  box_.Said.clear();
  // With no chip carried she says so, sends nothing and the talk is over.
  box_.ChoiceClick(4);
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_EQ(box_.Said, (std::vector<std::string>{"No bodyChipCan be used"}));
  EXPECT_FALSE(maid_.Busy());

  // Slot 9 is filled before slot 4, so the 4 in the request shows that the lowest slot wins, not
  // the one filled first.
  Carry(9, TKz_MaidManager::kImplantItem);
  Carry(4, TKz_MaidManager::kImplantItem);
  OpenMenu(kMaid1);
  box_.ChoiceClick(4);
  EXPECT_EQ(net_->Sent(), (Bodies{B({23, 154, kMaidNo, 4})}));
}

TEST_F(MaidTest, TheCostumeListSkipsTheCostumeWornAndAsksForItsItem) {
  // Two of the item again: the request must name slot 3, the lower one.
  Carry(7, 34530);  // cat ears
  Carry(3, 34530);
  OpenMenu(kMaid4);
  box_.ChoiceClick(2);
  box_.Close();
  EXPECT_EQ(box_.Choices(),
            (std::vector<std::string>{"winter suit", "Summer suit", "Cat Ears suit", "X-mas suit",
                                      "Better to keep original suit."}));
  box_.Said.clear();
  // The list runs through costumes 2 to 6 without the one worn. For costume 4 that leaves 2, 3, 5,
  // 6, so index 2 means costume 5, and the request ends in 5 and inventory slot 3.
  box_.ChoiceClick(2);
  EXPECT_EQ(box_.Said, (std::vector<std::string>{"This one.. Ok.. Wait a moment.."}));
  EXPECT_TRUE(net_->Sent().empty()) << "sent when the player closes the line";
  box_.Close();
  EXPECT_EQ(net_->Sent(), (Bodies{B({76, 3, kMaidNo, 5, 3})}));

  // The keeper kind's words end in "Keeper", without a blank.
  maid_.Reset();
  OpenMenu(kKeeper2);
  box_.ChoiceClick(2);
  box_.Close();
  EXPECT_EQ(box_.Choices().front(), "SummerKeeper");
}

TEST_F(MaidTest, ChoosingACostumeNeedsItsItem) {
  struct Case {
    uint16_t maid;
    int index;
    uint16_t carried;  // in slot 5; 0 nothing
    std::string said;
    std::string request;  // empty: nothing sent
  };
  // The index skips the costume worn: index 1 is costume 3 for kMaid4 but costume 4 for kMaid3,
  // and index 3 is costume 6 for kMaid5. Item 34527 serves both winter and summer. Index 4 keeps
  // the present costume and asks for nothing, even with an item in the bag. In the last case the
  // item carried belongs to costume 4, not to the winter suit asked for.
  const Case cases[] = {
      {kMaid3, 0, 34527, "Ok~ Wait a moment~", B({76, 3, kMaidNo, 2, 5})},  // winter
      {kMaid4, 1, 34527, "Ok~ Wait a moment~", B({76, 3, kMaidNo, 3, 5})},  // summer
      {kMaid3, 1, 34529, "This one.. Ok.. Wait a moment..", B({76, 3, kMaidNo, 4, 5})},
      {kMaid5, 3, 34528, "Ok~ Wait a moment~", B({76, 3, kMaidNo, 6, 5})},
      {kMaid3, 4, 34527, "Master, wait while I change my costume~", ""},
      {kMaid3, 0, 34529, "Master, this costume is absent.", ""},
  };
  for (const Case& c : cases) {
    // Slot 5 would otherwise keep the item of the case before.
    player_.Inventory = {};
    if (c.carried != 0) Carry(5, c.carried);
    OpenMenu(c.maid);
    box_.ChoiceClick(2);
    box_.Close();
    box_.Said.clear();
    net_->ClearSent();
    box_.ChoiceClick(c.index);
    ASSERT_EQ(box_.Said.size(), 1u) << c.said;
    EXPECT_EQ(box_.Said[0], c.said);
    // Closing the line is what sends the request, so it is closed in the refused cases too, to
    // show that nothing follows there.
    box_.Close();
    EXPECT_EQ(net_->Sent(), c.request.empty() ? Bodies{} : Bodies{c.request}) << c.said;
    maid_.Reset();
  }
}

TEST_F(MaidTest, ACostumeReplyChangesThePieceAndTheLayout) {
  OpenMenu(kMaid3);
  // Drops the picture first, so the width of 20 checked below has to come from the reply.
  manage_.At(3)->UsePicture(-1);
  box_.Said.clear();
  // The new item id travels low byte first: 39119 is 0x98CF, sent as 0xCF, 0x98.
  Receive(B({76, 3, kMaidNo, kMaid5 & 0xFF, kMaid5 >> 8}));
  EXPECT_EQ(manage_.At(3)->ItemId, kMaid5);
  EXPECT_EQ(manage_.At(3)->Width, 20) << "picture 7119 of the unturned piece";
  // The piece on screen and the layout record are separate copies of the item id; the reply has to
  // update both.
  EXPECT_EQ(player_.HomeLayout->RecordAt(kMaidNo)->ItemId, kMaid5);
  EXPECT_EQ(maid_.Figure->CharId, kMaid5);
  EXPECT_EQ(box_.Said, (std::vector<std::string>{"Master.. Is it good? Meow.."}));
  EXPECT_FALSE(maid_.Busy());

  // Another maid's number ends the talk and changes nothing.
  OpenMenu(kMaid3);
  box_.Said.clear();
  Receive(B({76, 3, kMaidNo + 1, kMaid5 & 0xFF, kMaid5 >> 8}));
  EXPECT_EQ(manage_.At(3)->ItemId, kMaid3);
  EXPECT_EQ(maid_.Figure->CharId, kMaid3);
  EXPECT_TRUE(box_.Said.empty()) << "no remark for another maid";
  EXPECT_FALSE(maid_.Busy());
}

TEST_F(MaidTest, RepliesOutsideATalkOrCutShortChangeNothing) {
  PlaceMaid(kMaid3);
  // She is placed but no talk was started, so a complete and valid reply is still ignored.
  Receive(B({76, 3, kMaidNo, kMaid5 & 0xFF, kMaid5 >> 8}));
  EXPECT_EQ(manage_.At(3)->ItemId, kMaid3);

  OpenMenu(kMaid3);
  // The item id needs two bytes and only one is there. The read fails before anything is written,
  // so the piece keeps its old costume.
  EXPECT_THROW(Receive(B({76, 3, kMaidNo, 1})), net::RangeError);
  EXPECT_EQ(manage_.At(3)->ItemId, kMaid3);
  EXPECT_FALSE(maid_.Busy()) << "a failed read resets the manager";

  OpenMenu(kMaid3);
  // 76/250 from the server ends the talk and hides the box as well.
  Receive(B({76, 250}));
  EXPECT_FALSE(maid_.Busy());
  EXPECT_FALSE(box_.Visible);
}

TEST_F(MaidTest, AMaidOnAnotherFloorTakesTheRequestButHerAnswerIsIgnored) {
  // Floor 5 while the player stands on floor 1. The request still goes out, but the talk ends with
  // it, so the answer finds no talk and the bank window stays hidden.
  PlaceMaid(kMaid3, 5);
  maid_.Start(kMaidNo);
  box_.Close();
  box_.ChoiceClick(0);
  EXPECT_EQ(net_->Sent(), (Bodies{B({76, 1, kMaidNo})}));
  EXPECT_FALSE(maid_.Busy());
  TZi_BankItemForm bank;
  BankItemForm = &bank;
  bank.Visible = false;
  Receive(B({76, 1}));
  EXPECT_FALSE(bank.Visible);
  // The window is local to this test, so the global must not outlive it.
  BankItemForm = nullptr;
}

TEST_F(MaidTest, TheKeeperRepliesShowTheirWindowsAndTheTalkStaysOn) {
  TZi_BankItemForm bank;
  TGy_InnForm inn;
  BankItemForm = &bank;
  InnWindow = &inn;
  bank.Visible = inn.Visible = false;
  OpenMenu(kMaid3);
  // Neither keeper reply ends the talk, so the second is accepted right after the first.
  Receive(B({76, 1}));
  Receive(B({76, 2}));
  EXPECT_TRUE(bank.Visible);
  EXPECT_TRUE(inn.Visible);
  EXPECT_TRUE(maid_.Busy());
  // Closing the keeper sends the furniture number again.
  maid_.RequestText.clear();
  // The call passes no furniture number and RequestText is empty, so the 12 in the body has to
  // come from the talk that is still open.
  FConnect->Send(76, 250, 0);
  EXPECT_EQ(net_->Sent().back(), B({76, 250, kMaidNo}));
  BankItemForm = nullptr;
  InnWindow = nullptr;
}

}  // namespace
