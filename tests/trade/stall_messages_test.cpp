// The stall messages through the dispatcher: own stalls opened with their
// marks (cut records, slots past the table), the stalls of the players in
// view, the closings with "Stall closed" for the browsed seller only, the
// rename, the view requests, and the stall windows' sign tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "actors/stall_sign.h"
#include "features/trade/buy_item_stall_form.h"
#include "features/trade/buy_pet_stall_form.h"
#include "features/trade/buy_utensil_form.h"
#include "features/trade/item_stall_form.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/stall_messages.h"
#include "features/trade/stall_windows.h"
#include "features/trade/vender_menu.h"
#include "fixtures/sample_stalls.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "net/field_codec.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace {

// Sends message bodies through the registered handlers and checks what they change: the own
// player, the players in view, the stall windows and the timed messages. The minor number picks
// the kind of stall throughout, with 30 to 32 for items, 110 to 112 for pets and 130 to 132 for
// furniture, where the three steps are opening the own stall, showing those of others, and
// closing. Requests take the opposite way, from Send through the registered builders.
constexpr uint32_t kOwnId = 7001;
constexpr uint32_t kSellerId = 7002;
constexpr uint32_t kStrangerId = 7099;

using Lines = std::vector<std::string>;
using fixtures::StallClosedBody;
using fixtures::StallRecord;
using fixtures::StallSign;

class StallMessages : public ::testing::Test {
 protected:
  StallMessages() {
    RegisterStallMessages(net_.Connect.Handlers, net_.Connect.Builders);
    net_.Player.CharId = kOwnId;
    // The handlers reach the windows through these globals. The members are built before the
    // constructor body runs, so the pointers are valid here.
    ItemStallForm = itemStall_.get();
    PetStallForm = petStall_.get();
    BuyItemStallForm = buyItems_.get();
    BuyPetSallForm = buyPets_.get();
    BuyUtensilForm = buyUtensils_.get();
    VenderMenu = venderMenu_.get();
  }
  // PlayersArray is global, so the players a test put in view are removed before the next one
  // starts.
  ~StallMessages() override { FreePlayersArray(); }

  // A body as the fixture writes it (major first), dispatched.
  void Receive(const std::string& body) {
    // The first byte is the major number that selects the handler; the minor stays at the front of
    // the rest.
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // The reference holds until the slot is filled again or the array is freed. Calling this for a
  // used slot destroys the player that was there.
  TPlayers& InView(int32_t slot, uint32_t id) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    PlayersArray[size_t(slot)]->CharId = id;
    return *PlayersArray[size_t(slot)];
  }
  TPlayer& Me() { return net_.Player; }

  PlayerNet net_;
  std::unique_ptr<TGy_ItemStallForm> itemStall_ = std::make_unique<TGy_ItemStallForm>();
  std::unique_ptr<TZi_PetStallForm> petStall_ = std::make_unique<TZi_PetStallForm>();
  std::unique_ptr<TGy_BuyItemStallForm> buyItems_ = std::make_unique<TGy_BuyItemStallForm>();
  std::unique_ptr<TZi_BuyPetSallForm> buyPets_ = std::make_unique<TZi_BuyPetSallForm>();
  std::unique_ptr<TZi_BuyUtensilForm> buyUtensils_ = std::make_unique<TZi_BuyUtensilForm>();
  std::unique_ptr<TWk_VenderMenu> venderMenu_ = std::make_unique<TWk_VenderMenu>();
  Lines told_;
  // Records each timed message as "text/milliseconds". The callback writes to told_, which is
  // declared before it and so outlives it.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

// What an own stall's record marked, by kind: the bag slot's mark and price,
// or the pet's.
std::string Mark(TPlayer& p, uint8_t minor, uint8_t slot) {
  if (minor == 110) {
    const TFollowNpc& pet = *p.Pets[slot];
    return pet.InPetStall ? std::to_string(pet.PetStallPrice) : "-";
  }
  const TThing& t = p.Inventory[slot];
  const bool marked = minor == 30 ? t.StallMarked : t.SecondStallMarked;
  return marked ? std::to_string(t.StallPrice) : "-";
}

uint8_t Opened(TPlayer& p, uint8_t minor) {
  return minor == 30 ? p.ItemStallOpen : minor == 110 ? p.PetStallOpen : p.SecondStallOpen;
}

TEST_F(StallMessages, OwnStallMarksWholeRecordsThenOpens) {
  for (const uint8_t minor : {30, 110, 130}) {
    // The last valid slot of each table, 10 for pets and 50 for the bag, to check that the upper
    // edge is still accepted.
    const uint8_t last = minor == 110 ? 10 : 50;
    // Three bytes of a third record end the body: it is ignored.
    std::string body =
        fixtures::OwnStallOpenedBody(minor, "Fine Swords Cheap", 2, {{3, 500}, {last, 900}});
    // The length is given because the bytes contain a zero, which would otherwise end the string.
    // They name slot 4, which must stay unmarked.
    body += std::string("\x04\x01\x00", 3);
    // Both windows are shown so that the check below sees the message hide one; the furniture
    // stall shares the item stall's window.
    ItemStallForm->Show();
    PetStallForm->Show();
    Receive(body);
    EXPECT_EQ((Lines{Mark(Me(), minor, 3), Mark(Me(), minor, last), Mark(Me(), minor, 4)}),
              (Lines{"500", "900", "-"}))
        << int(minor);
    EXPECT_EQ(Opened(Me(), minor), 1) << int(minor);
    // The 17 characters sent come back as 13.
    EXPECT_EQ(Me().StallName, "Fine Swords C");
    EXPECT_FALSE(minor == 110 ? PetStallForm->Visible : ItemStallForm->Visible) << int(minor);
  }
  EXPECT_EQ(Me().StallStyle, 3);  // the furniture stall's 2 x 2 - 1
}

TEST_F(StallMessages, SlotPastTheTableEndsAfterEarlierMarks) {
  for (const uint8_t minor : {30, 110, 130}) {
    // One past the last valid slot. The record for slot 4 behind it is good, but is never reached.
    const uint8_t beyond = minor == 110 ? 11 : 51;
    const std::string body =
        fixtures::OwnStallOpenedBody(minor, "Goods", 1, {{2, 70}, {beyond, 80}, {4, 90}});
    EXPECT_THROW(Receive(body), net::RangeError) << int(minor);
    // The error does not undo the mark on slot 2, while the stall itself stays closed: opening
    // comes after the last record.
    EXPECT_EQ((Lines{Mark(Me(), minor, 2), Mark(Me(), minor, 4)}), (Lines{"70", "-"}));
    EXPECT_EQ(Opened(Me(), minor), 0) << int(minor);
  }
  EXPECT_FALSE(Me().StallSign);
}

TEST_F(StallMessages, StallsOfOthersOpenOnThePlayersInView) {
  TPlayers& ann = InView(4, kSellerId);
  TPlayers& bob = InView(9, 7003);
  // The record in the middle belongs to nobody in view. It is passed over and Bob's, which follows
  // it, still counts.
  Receive(fixtures::StallSignsBody(
      31, {{kSellerId, "Ann's", 1}, {kStrangerId, "Gone", 2}, {7003, "Bob's", 3}}));
  EXPECT_EQ(std::tuple(ann.ItemStallOpen, ann.StallName, bob.ItemStallOpen, bob.StallStyle),
            std::tuple(uint8_t(1), std::string("Ann's"), uint8_t(1), uint8_t(3)));
  ASSERT_TRUE(ann.StallSign);
  EXPECT_EQ(ann.StallSign->OwnerId, kSellerId);

  Receive(fixtures::StallSignsBody(111, {{kSellerId, "Pets", 2}}));
  EXPECT_EQ(ann.PetStallOpen, 1);
  Receive(fixtures::StallSignsBody(131, {{7003, "Chairs", 2}}));
  // The furniture style is converted here as for the own stall: 2 is sent and 2 x 2 - 1 = 3 is
  // kept.
  EXPECT_EQ(std::tuple(bob.SecondStallOpen, bob.StallStyle), std::tuple(uint8_t(1), uint8_t(3)));

  // A record cut inside raises after the whole ones.
  ann.CloseStall();
  std::string cut = fixtures::StallSignsBody(31, {{kSellerId, "Again", 1}, {7003, "Cut", 1}});
  // Taking off one byte cuts the second record only. The name "Again" was not used before, so
  // finding it shows that the first record was applied before the error.
  cut.pop_back();
  EXPECT_THROW(Receive(cut), net::RangeError);
  EXPECT_EQ(ann.StallName, "Again");
}

TEST_F(StallMessages, ClosingTellsOnlyTheBrowsingBuyer) {
  struct Case {
    const char* What;
    uint8_t Minor;
    uint32_t Id;
    uint32_t Browsed;  // the seller the buyer window shows (0: hidden)
    Lines Told;
  } cases[] = {
      {"item, browsed", 32, kSellerId, kSellerId, {"Stall closed/2000"}},
      {"item, another seller browsed", 32, kSellerId, 7003, {}},
      {"item, not in view", 32, kStrangerId, kStrangerId, {}},
      {"pet, browsed", 112, kSellerId, kSellerId, {"Stall closed/2000"}},
      {"furniture, browsed", 132, kSellerId, kSellerId, {"Stall closed/2000"}},
      {"furniture, not browsed", 132, kSellerId, 0, {}},
  };
  for (const Case& c : cases) {
    // Frees the seller of the previous case, so each case starts with all three stalls open.
    FreePlayersArray();
    TPlayers& seller = InView(5, kSellerId);
    seller.OpenItemStall("Goods", 1);
    seller.OpenPetStall("Goods", 1);
    seller.OpenSecondStall("Goods", 1);
    // The casts give the three branches one common type, which the conditional needs for unrelated
    // window classes.
    TFq_FixedForm& window = c.Minor == 32    ? static_cast<TFq_FixedForm&>(*BuyItemStallForm)
                            : c.Minor == 112 ? static_cast<TFq_FixedForm&>(*BuyPetSallForm)
                                             : static_cast<TFq_FixedForm&>(*BuyUtensilForm);
    for (TFq_FixedForm* w :
         {static_cast<TFq_FixedForm*>(BuyItemStallForm),
          static_cast<TFq_FixedForm*>(BuyPetSallForm), static_cast<TFq_FixedForm*>(BuyUtensilForm)})
      w->Visible = false;
    window.Visible = c.Browsed != 0;
    // All three windows get the same seller, so only the message's minor and the visible window
    // can tell the cases apart.
    BuyItemStallForm->OwnerId = BuyPetSallForm->SellerId = BuyUtensilForm->SellerId = c.Browsed;
    told_.clear();
    Receive(StallClosedBody(c.Minor, c.Id));
    EXPECT_EQ(told_, c.Told) << c.What;
    // The window closes exactly when the message is told. The seller who is not in view shows this
    // best: his window is open with a matching id, but it stays open and nothing is told.
    EXPECT_EQ(window.Visible, c.Told.empty() && c.Browsed != 0) << c.What;
    const bool closed = c.Id == kSellerId;
    const uint8_t open = c.Minor == 32    ? seller.ItemStallOpen
                         : c.Minor == 112 ? seller.PetStallOpen
                                          : seller.SecondStallOpen;
    EXPECT_EQ(open, closed ? 0 : 1) << c.What;
  }
}

TEST_F(StallMessages, ClosingOwnStallsClearsTheirMarks) {
  // Marks slot 0 too, which the two closings treat differently: the item stall clears 1 to 50, the
  // furniture stall 0 to 50.
  for (uint8_t slot = 0; slot <= 50; ++slot) {
    Me().Inventory[slot].SetStallMark(10);
    Me().Inventory[slot].SecondStallMarked = true;
  }
  Me().OpenItemStall("Goods", 1);
  VenderMenu->Show();
  Receive(StallClosedBody(32, kOwnId));
  EXPECT_EQ(std::tuple(Me().ItemStallOpen, Me().Inventory[1].StallMarked,
                       Me().Inventory[50].StallPrice, VenderMenu->Visible),
            std::tuple(uint8_t(0), false, 0, false));
  EXPECT_TRUE(Me().Inventory[0].StallMarked);  // not a bag slot

  Me().Pets[10]->MarkForStall(300);
  Me().PetStallOpen = 1;
  Receive(StallClosedBody(112, kOwnId));
  EXPECT_EQ(std::tuple(Me().PetStallOpen, Me().Pets[10]->InPetStall), std::tuple(0, 0));

  Me().OpenSecondStall("Chairs", 1);
  Receive(StallClosedBody(132, kOwnId));
  EXPECT_EQ(std::tuple(Me().SecondStallOpen, Me().Inventory[0].SecondStallMarked,
                       Me().Inventory[50].SecondStallMarked),
            std::tuple(0, false, false));
  // Closing an own stall tells nothing, for any of the three kinds.
  EXPECT_TRUE(told_.empty());
}

TEST_F(StallMessages, RenameKeepsTheNewStyleAndTellsTheSeller) {
  Me().OpenItemStall("Old", 4);
  // Ann has no stall open; the new name and style are set on her all the same.
  TPlayers& ann = InView(2, kSellerId);
  Receive(fixtures::StallRenamedBody({kOwnId, "New name", 1}));
  Receive(fixtures::StallRenamedBody({kSellerId, "Ann's", 6}));
  EXPECT_EQ(std::tuple(Me().StallName, Me().StallStyle, ann.StallName, ann.StallStyle),
            std::tuple(std::string("New name"), uint8_t(1), std::string("Ann's"), uint8_t(6)));
  // Two renames arrived but there is one message, for the own stall.
  EXPECT_EQ(told_, Lines{"Name changed/1500"});
}

TEST_F(StallMessages, ViewRequestsCarryTheRecordedOwner) {
  // The owner is not an argument of Send. The builders read it from here, so it has to be set
  // before the request goes out.
  VenderManage.OwnerId = kSellerId;
  for (const uint8_t minor : {32, 62, 67})
    FConnect->Send(23, minor, 1);
  EXPECT_EQ(net_.Sent(), (Lines{fixtures::StallViewRequest(32, kSellerId),
                                fixtures::StallViewRequest(62, kSellerId),
                                fixtures::StallViewRequest(67, kSellerId)}));
}

TEST(StallWindows, SignTablesPairLeftAndRightPictures) {
  // The picture store and its memory count are global and this test has no fixture, so it sets
  // them up and puts them back itself.
  PictureMemoryTotal = 0;
  PicDB = new TFq_CachePicDB;
  PicDB->SetPixelBudget(15'728'640);
  for (const auto& [name, picture] : fixtures::SampleStallPictures())
    PicDB->AddPicture(fixtures::MakeBmp(picture), name, "", 0, true);
  const auto index = [](const char* name) { return PicDB->IndexOfName(name); };
  EXPECT_EQ(TGy_ItemStallForm::SignPicture(1), index("Icon_ThingStall_L_1"));
  // Odd styles take the left picture and even ones the right, with the number (style + 1) / 2
  // rounded down: 4 gives R_2, 5 gives L_3.
  EXPECT_EQ(TGy_ItemStallForm::SignPicture(4), index("Icon_ThingStall_R_2"));
  EXPECT_EQ(TGy_ItemStallForm::SignPicture(5), index("Icon_ThingStall_L_3"));
  EXPECT_EQ(TZi_PetStallForm::SignPicture(3), index("Icon_PetStall_L_2"));
  for (const int32_t style : {0, 7, 255})
    EXPECT_EQ(TGy_ItemStallForm::SignPicture(style), -1) << style;
  // Style 5 is valid for the item stall but already past the end for pets.
  EXPECT_EQ(TZi_PetStallForm::SignPicture(5), -1);
  // A missing picture also has index -1, so two failed lookups would compare equal above. This
  // shows that the sample pictures can be found.
  EXPECT_NE(index("Icon_ThingStall_R_3"), -1);
  delete PicDB;
  PicDB = nullptr;
  PictureMemoryTotal = 0;
}

}  // namespace
