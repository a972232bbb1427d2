// The partner stall windows: the seller's browsing, sale checks, opening
// request, stop and sale notices; the buyer's view filled from the stall's
// records, its layouts, selection and purchase request, read as bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/attribute_codes.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/trade/buy_pet_stall_form.h"
#include "features/trade/money_menu.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/pet_stall_messages.h"
#include "features/trade/stall_messages.h"
#include "features/trade/stall_name_file.h"
#include "features/trade/stall_windows.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/stall_writers.h"
#include "graphics/mouse_info.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "items/item_icon.h"
#include "net/body_writer.h"
#include "platform/files.h"
#include "tests/player/player_net.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace pet_stall_cases {

namespace {

namespace nf = tables::npc_field;
namespace itf = tables::item_field;

// As four bytes, low byte first, this is 90 27 0 0 (27 * 256 + 90), which is how the expected
// purchase requests show it.
constexpr uint32_t kSellerId = 7002;
constexpr uint16_t kFox = 12001;        // sellable
constexpr uint16_t kHoly = 12002;       // not for sale (byte 105)
constexpr uint16_t kMercenary = 12004;  // mercenary word
constexpr uint16_t kOwl = 12005;
constexpr uint16_t kBear = 12006;
constexpr uint16_t kLongName = 12007;
constexpr uint16_t kSword = 30002;
constexpr uint16_t kBound = 30011;  // restriction bit 2, a long name
constexpr uint16_t kRing = 30012;

using Lines = std::vector<std::string>;

// Fixture holding a seller's and a buyer's window over small item and NPC tables built in memory.
// Server messages enter through Receive, requests leave through Sent, and timed notices are read
// with Told. The last two empty what they return, so each check covers only what happened since
// the previous one.
class PetStall : public ::testing::Test {
 public:
  PetStall() {
    platform::SetInstallRoot(dir_.Path());
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kSword, "Sword").U8(itf::EquipPos, 1);
    // Long enough to show the cut in the refusal notice: "Inventory[ " takes 11 bytes, which
    // leaves 13 of the 24 for "Bound Blade o".
    AddItem(items, kBound, "Bound Blade of the Long Name").U16(itf::RestrictFlags, 2);
    AddItem(items, kRing, "Ring");
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();
    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
    npcs.Add().U16(nf::Id, kFox).Str(nf::Name, nf::NameCapacity, "Fox").U8(nf::AttributeType, 3);
    npcs.Add().U16(nf::Id, kHoly).Str(nf::Name, nf::NameCapacity, "Holy").U8(nf::Byte105, 1);
    npcs.Add()
        .U16(nf::Id, kMercenary)
        .Str(nf::Name, nf::NameCapacity, "Merc")
        .U16(nf::Mercenary, 1);
    npcs.Add().U16(nf::Id, kOwl).Str(nf::Name, nf::NameCapacity, "Owl");
    npcs.Add().U16(nf::Id, kBear).Str(nf::Name, nf::NameCapacity, "Bear");
    // Long enough to show the cut in the sale line: "Sell " takes 5 of the 15 bytes, so "Great
    // Horn" is what remains of the name.
    npcs.Add().U16(nf::Id, kLongName).Str(nf::Name, nf::NameCapacity, "Great Horned Owl");
    npcs_ = std::make_unique<TFNpc>();
    const fixtures::Bytes bytes = npcs.Write();
    npcs_->LoadFromBytes(bytes, kTestKeys, notices);
    NpcTable = npcs_.get();

    MoneyMenuLinks() = {};
    // The callback reads miniGame_ when it is called, so a test can change the flag at any time
    // after construction.
    MoneyMenuLinks().MiniGameRunning = [this] { return miniGame_; };
    RegisterPetStallMessages(net_.Connect.Handlers, net_.Connect.Builders);
    Me().CharId = 42;
    Me().Gold = 5000;
    seller_ = std::make_unique<TZi_PetStallForm>();
    buyer_ = std::make_unique<TZi_BuyPetSallForm>();
    // The globals don't own the windows. A test that replaces seller_ has to set PetStallForm
    // again.
    PetStallForm = seller_.get();
    BuyPetSallForm = buyer_.get();
  }
  // This body runs before the members are destroyed, so the globals are cleared while the windows
  // and tables still exist.
  ~PetStall() override {
    PetStallForm = nullptr;
    BuyPetSallForm = nullptr;
    MoneyMenuLinks() = {};
    FreePlayersArray();
    NpcTable = nullptr;
    ItemTable = nullptr;
  }

  TPlayer& Me() { return net_.Player; }
  // A partner of NPC npc in slot at list place order, with three lives.
  TFollowNpc& Partner(uint8_t slot, uint16_t npc, uint8_t order) {
    // Slot and list place are independent: Partner(4, kFox, 1) puts the partner of slot 4 first in
    // the browsing order. The partner object already in the slot is changed, not replaced.
    TFollowNpc& pet = *Me().Pets[slot];
    pet.LookReady = 1;
    pet.CharId = npc;
    pet.ListOrder = order;
    pet.Name = "Pet" + std::to_string(slot);
    // This attribute is the life count that the sale checks read; a stored 0 gives the "life is 0"
    // refusal.
    pet.StoreAttribute(attr::kLoyalty, 3);
    // The count only grows here, up to the highest list place given, so a test that starts over
    // has to reset PetCount itself.
    Me().PetCount = std::max<uint8_t>(Me().PetCount, order);
    return pet;
  }
  // The partner shown on the left put on sale at price.
  void Sell(const std::string& price) {
    // The price goes through the text box, which lets a test try an empty box as well as "0".
    seller_->PriceInput->SetText(price);
    seller_->ConfirmSell();
  }
  // Turns each sent body into decimal byte values with single spaces between them, so "Zoo" reads
  // "90 111 111". Clearing the record afterwards keeps earlier requests out of the next check.
  Lines Sent() {
    Lines out;
    for (const std::string& body : net_.Sent()) {
      std::string hex;
      // The cast keeps bytes above 127 positive where char is signed.
      for (const char c : body)
        hex += std::to_string(uint8_t(c)) + " ";
      out.push_back(hex.substr(0, hex.size() - 1));
    }
    net_.ClearSent();
    return out;
  }
  Lines Told() {
    Lines out;
    // The swap hands over the collected "text/milliseconds" lines and leaves told_ empty.
    out.swap(told_);
    return out;
  }
  // A server message, major first, through the registered rows.
  void Receive(const std::string& body) {
    // The first byte picks the handler group and is not passed on; the handler's view starts at
    // the second byte. The body must not be empty.
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // A stall record of NPC npc from the seller's slot src at price.
  static fixtures::StallPartner Offer(uint8_t src, uint16_t npc, uint32_t price,
                                      uint8_t lives = 2) {
    // Lives default to 2 so that an offer can be selected; pass 0 to get the refusal. Fields not
    // set here keep the defaults of the record.
    fixtures::StallPartner p;
    p.SourceSlot = src;
    p.NpcId = npc;
    p.Price = price;
    p.Lives = lives;
    p.Level = 7;
    return p;
  }
  // A left click at a point relative to the buyer's window.
  void ClickBuyer(int32_t x, int32_t y) {
    // The window takes screen coordinates, hence the added Left and Top. Button down and up at the
    // same point make one click.
    buyer_->LeftButtonDown(TShiftState{}, buyer_->Left + x, buyer_->Top + y);
    buyer_->LeftButtonUp(TShiftState{}, buyer_->Left + x, buyer_->Top + y);
  }

  // Declared first and so destroyed last, after the members that were set up while it was the
  // install root.
  fixtures::TempDir dir_;
  PlayerNet net_;
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TFNpc> npcs_;
  std::unique_ptr<TZi_PetStallForm> seller_;
  std::unique_ptr<TZi_BuyPetSallForm> buyer_;
  bool miniGame_ = false;
  Lines told_;
  // Declared after told_, which its callback writes to, so the recorder is destroyed before the
  // list.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

// --- The seller's window ---------------------------------------------------------------

TEST_F(PetStall, OpeningWithoutPartnersRefusesAndAFreshNameFileIsWritten) {
  seller_->Show();
  EXPECT_EQ(Told(), Lines{"Can't set stall, no pets/2000"});
  EXPECT_FALSE(seller_->Visible);

  Partner(3, kFox, 1);
  seller_->Show();
  EXPECT_TRUE(seller_->Visible);
  EXPECT_EQ(seller_->CurrentOrder, 1);
  // Place 1 in the list leads to slot 3: the window looks the slot up by list place and doesn't
  // take one for the other.
  EXPECT_EQ(seller_->CurrentSlot, 3);
  EXPECT_EQ(seller_->CurrentName->Text, "Pet3");
  EXPECT_EQ(seller_->StallName->Text, "Private Shop");
  std::vector<uint8_t> file;
  // The file is named by character id, 42 from the fixture. Showing the window created it, with
  // the default name on three lines.
  ASSERT_TRUE(platform::ReadWholeFile(stall_names::FileName(42), file, 1000));
  EXPECT_EQ(std::string(file.begin(), file.end()),
            "Private Shop\r\nPrivate Shop\r\nPrivate Shop\r\n");
  // The session's cached name wins over the file.
  seller_->Hide();
  // Entry 2 is the partner stall's name, the same entry that opening the stall writes. The window
  // is hidden and shown again because the name is read on showing.
  Me().StallNames[2] = "Zoo";
  seller_->Show();
  EXPECT_EQ(seller_->StallName->Text, "Zoo");
}

TEST_F(PetStall, BrowsingWrapsAndStopsWhenNoPositionYieldsAPartner) {
  Partner(4, kFox, 1);
  Partner(1, kOwl, 2);
  seller_->Show();
  // Place and slot packed into one number: 104 is place 1 with slot 4, 201 is place 2 with slot 1.
  // The second step forward wraps to 104, and the step back from there wraps to 201.
  std::vector<int> steps{seller_->CurrentOrder * 100 + seller_->CurrentSlot};
  for (int i = 0; i < 2; ++i) {
    seller_->NextPartner();
    steps.push_back(seller_->CurrentOrder * 100 + seller_->CurrentSlot);
  }
  seller_->PrevPartner();
  steps.push_back(seller_->CurrentOrder * 100 + seller_->CurrentSlot);
  EXPECT_EQ(steps, (std::vector<int>{104, 201, 104, 201}));

  // A count of three without any listed partner: each way ends at none.
  for (int k = 1; k <= 10; ++k)
    Me().Pets[size_t(k)]->LookReady = 0;
  // The count promises three places but no partner is ready, so the search has to give up after
  // trying them instead of wrapping for ever.
  Me().PetCount = 3;
  seller_->NextPartner();
  EXPECT_EQ(seller_->CurrentOrder * 100 + seller_->CurrentSlot, 0);
  seller_->PrevPartner();
  EXPECT_EQ(seller_->CurrentOrder * 100 + seller_->CurrentSlot, 0);
  EXPECT_EQ(seller_->CurrentName->Text, "");
}

TEST_F(PetStall, PutOnSaleRefusesInOrder) {
  struct Case {
    const char* Name;
    uint16_t Npc;
    // Runs after the partner is placed and before the window is shown. An empty Want means that
    // the sale must succeed.
    std::function<void(PetStall&, TFollowNpc&)> Set;
    std::string Price;
    Lines Want;
  };
  const auto none = [](PetStall&, TFollowNpc&) {};
  const std::vector<Case> cases = {
      {"not for sale", kHoly, none, "10", {"Can't be sold/1200"}},
      {"potential outside the cage",
       kFox,
       [](PetStall&, TFollowNpc& p) { p.Potential = 2; },
       "10",
       {"Can't sell  w/Potential/1200"}},
      {"potential in the cage",
       kFox,
       [](PetStall&, TFollowNpc& p) {
         p.Potential = 2;
         p.Caged = 1;
       },
       "10",
       {}},
      {"altered outside the cage",
       kFox,
       [](PetStall&, TFollowNpc& p) { p.LookNpcId = kOwl; },
       "10",
       {"Use Pet Cage for altered pet/1200"}},
      {"no lives",
       kFox,
       [](PetStall&, TFollowNpc& p) { p.StoreAttribute(attr::kLoyalty, 0); },
       "10",
       {"Partner's life is 0!/2000"}},
      {"no price", kFox, none, "", {"Can't be 0/2000"}},
      {"zero price", kFox, none, "0", {"Can't be 0/2000"}},
      {"foraging",
       kFox,
       [](PetStall&, TFollowNpc& p) { p.Foraging = 1; },
       "10",
       {"This partner can't be sold/2000"}},
      {"ridden",
       kFox,
       [](PetStall& t, TFollowNpc&) {
         // Slot 2 is where the loop below puts the partner on sale, so the ridden partner is the
         // offered one.
         t.Me().RidingPet = 1;
         t.Me().RidePetSlot = 2;
       },
       "10",
       {"Can't sell while riding/2000"}},
      {"stall open",
       kFox,
       [](PetStall& t, TFollowNpc&) { t.seller_->StallOpen = true; },
       "10",
       {"Cancel stall first/2000"}},
      {"mercenary",
       kMercenary,
       none,
       "10",
       {std::string("\xB6\xC4\xA7\x4C\xB5\x4C\xAA\x6B\xB6\x69\xA6\xE6\xA5\xE6\xA9\xF6\xC2\xE0"
                    "\xB2\xBE") +
        "/2000"}},
      // "Inventory[ " and the name together are cut to 24 bytes.
      {"bound item worn",
       kFox,
       [](PetStall&, TFollowNpc& p) { p.EquipLooks[3].ItemId = kBound; },
       "10",
       {"Inventory[ Bound Blade o ]Item is non-tradeable/2000"}},
      {"forged item carried",
       kFox,
       [](PetStall&, TFollowNpc& p) {
         // Entry 8 is a carried item, while EquipLooks holds the worn ones. Its forge level alone
         // blocks the sale, as the ring has no restriction.
         p.CostumeLooks[8].ItemId = kRing;
         p.CostumeLooks[8].ForgeLevel = 1;
       },
       "10",
       {"Inventory[ Ring ]Item is non-tradeable/2000"}},
      // A carried item is not tested for an attached item; entry 12 is not
      // tested at all.
      {"attached item carried",
       kFox,
       [](PetStall&, TFollowNpc& p) {
         p.CostumeLooks[8].ItemId = kRing;
         p.CostumeLooks[8].InsertedItemId = kSword;
         p.CostumeLooks[12].ItemId = kBound;
       },
       "10",
       {}},
      {"attached item worn",
       kFox,
       [](PetStall&, TFollowNpc& p) {
         p.EquipLooks[1].ItemId = kSword;
         p.EquipLooks[1].InsertedItemId = kRing;
       },
       "10",
       {"Inventory[ Sword ]Item is non-tradeable/2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new window for each case drops the placed slots and the open flag that an earlier case
    // left.
    seller_ = std::make_unique<TZi_PetStallForm>();
    // The assignment above destroyed the window this global pointed at, so it is set again before
    // anything uses it.
    PetStallForm = seller_.get();
    for (int k = 1; k <= 10; ++k)
      Me().Pets[size_t(k)] = std::make_unique<TFollowNpc>(k, 0);
    Me().PetCount = 0;
    Me().RidingPet = 0;
    Me().RidePetSlot = 0;
    TFollowNpc& pet = Partner(2, c.Npc, 1);
    // Comes after Partner, which stores three lives and would otherwise undo the "no lives" case.
    c.Set(*this, pet);
    seller_->Show();
    // Throws away whatever showing the window may have reported, so that only the sale's own
    // notices are compared.
    Told();
    Sell(c.Price);
    EXPECT_EQ(Told(), c.Want);
    // A refusal must leave no trace: neither a taken stall slot nor a mark on the partner.
    EXPECT_EQ(seller_->PlacedCount, c.Want.empty() ? 1 : 0);
    EXPECT_EQ(pet.InPetStall, c.Want.empty() ? 1 : 0);
  }
}

TEST_F(PetStall, SlotsFillInOrderAndTakingOffEmptiesTheSlot) {
  Partner(1, kFox, 1);
  Partner(2, kOwl, 2);
  seller_->Show();
  Sell("100");
  Sell("100");  // already on the stall: nothing
  EXPECT_EQ(seller_->PlacedCount, 1);
  seller_->NextPartner();
  Sell("250");
  EXPECT_EQ(seller_->PlacedCount, 2);
  EXPECT_EQ(seller_->Slots[2]->SourceSlot, 2u);
  EXPECT_EQ(seller_->Slots[2]->Name, "Owl");
  EXPECT_EQ(seller_->SlotPrices[2]->Text, "250");
  // Taking off acts on the partner shown, so the window first goes back to the fox.
  seller_->PrevPartner();
  seller_->CancelSell();
  EXPECT_EQ(seller_->PlacedCount, 1);
  // NPC id 0 marks an empty slot. The owl isn't moved up, so slot 1 stays free while slot 2 is
  // taken.
  EXPECT_EQ(seller_->Slots[1]->NpcId(), 0);
  EXPECT_EQ(seller_->SlotPrices[1]->Text, "0");
  EXPECT_EQ(Me().Pets[1]->InPetStall, 0);
  // The next sale takes the first empty slot again.
  Sell("300");
  EXPECT_EQ(seller_->Slots[1]->NpcId(), kFox);
  // Nothing has read the notices since the test began, so this also shows that the repeated sale
  // was ignored silently.
  EXPECT_TRUE(Told().empty());
}

TEST_F(PetStall, OpeningSendsTheOccupiedSlotsAndStoppingSends61) {
  Partner(1, kFox, 1);
  Partner(2, kOwl, 2);
  Partner(5, kBear, 3);
  seller_->Show();
  Sell("100");
  seller_->NextPartner();
  Sell("70000");
  seller_->NextPartner();
  Sell("5");
  // Slot 2 taken off again: slots 1 and 3 remain.
  seller_->PrevPartner();
  seller_->CancelSell();
  // An empty slot whose price box is not "0": the first press only resets it.
  seller_->SlotPrices[2]->SetText("9");
  seller_->StallName->SetText("Zoo");
  seller_->OpenStall();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(seller_->SlotPrices[2]->Text, "0");
  EXPECT_FALSE(seller_->StallOpen);
  // Only occupied slots are sent, so the count is 2. Each record holds the partner's own slot and
  // a four-byte price, low byte first: the bear goes out as 5, its source slot, although it stands
  // in stall slot 3.
  seller_->OpenStall();
  // [23][60][3]"Zoo"[2] then (slot 1, 100) and (slot 5, 5).
  EXPECT_EQ(Sent(), Lines{"23 60 3 90 111 111 2 1 100 0 0 0 5 5 0 0 0"});
  EXPECT_TRUE(seller_->StallOpen);
  EXPECT_EQ(Me().PetStallOpen, 1);
  EXPECT_FALSE(seller_->Visible);
  EXPECT_EQ(Me().StallNames[2], "Zoo");
  // The name is kept in two places on opening, the session's list and the name file; this reads
  // the file side.
  EXPECT_EQ(stall_names::Load(stall_names::kPartnerStall), "Zoo");
  // While open the sale buttons refuse.
  seller_->Show();
  Sell("1");
  EXPECT_EQ(Told(), Lines{"Cancel stall first/2000"});

  // Stopping tells the server and also clears locally: the slots are emptied and both partners
  // lose their mark, so they can be offered again.
  seller_->StopStall();
  EXPECT_EQ(Sent(), Lines{"23 61"});
  EXPECT_FALSE(seller_->StallOpen);
  EXPECT_EQ(seller_->PlacedCount, 0);
  EXPECT_EQ(Me().Pets[1]->InPetStall, 0);
  EXPECT_EQ(Me().Pets[5]->InPetStall, 0);
}

TEST_F(PetStall, OpeningRefusesInOrder) {
  struct Case {
    const char* Name;
    std::function<void(PetStall&)> Set;
    std::string Want;
  };
  const std::vector<Case> cases = {
      {"no-stall map", [](PetStall& t) { t.Me().MapNo = 12064; }, "Can't sell here/2000"},
      {"bathing", [](PetStall& t) { t.Me().Bathing = 1; }, "Can?t set stall here/2000"},
      {"riding", [](PetStall& t) { t.Me().RidingPet = 1; }, "Cant do while riding/2000"},
      {"another stall", [](PetStall& t) { t.Me().ItemStallOpen = 1; },
       "Can't set two stalls at once/2000"},
      {"no name", [](PetStall& t) { t.seller_->StallName->SetText(""); }, "Enter a name/1200"},
      {"banned name",
       [](PetStall& t) {
         // The hook answers whether a name is allowed, so false for "Zoo" stands for a banned
         // name. It is global and has to be reset after the case.
         StallWindowLinks().CheckNameText = [](std::string_view s) { return s != "Zoo"; };
         t.seller_->StallName->SetText("Zoo");
       },
       "Don't swear!/2000"},
      {"nothing placed", [](PetStall& t) { t.seller_->CancelSell(); },
       "Use at least 1 partner/2000"},
      {"fishing", [](PetStall& t) { t.Me().Fishing = 1; }, "Fishing. Can't use/2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    seller_ = std::make_unique<TZi_PetStallForm>();
    PetStallForm = seller_.get();
    Me().MapNo = 1000;
    Me().Bathing = Me().RidingPet = Me().ItemStallOpen = Me().Fishing = 0;
    // A new window doesn't clear the mark the last case left on the partner, and a partner still
    // marked as on the stall would not be placed again.
    Me().Pets[1]->UnmarkStall();
    StallWindowLinks() = {};
    Partner(1, kFox, 1);
    seller_->Show();
    Sell("10");
    Told();
    // Applied only after the sale, because a state such as riding would already refuse the sale,
    // and showing the window would fill the name box again.
    c.Set(*this);
    seller_->OpenStall();
    EXPECT_EQ(Told(), Lines{c.Want});
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(seller_->StallOpen);
  }
  // The last reset, so that no hook set by a case stays behind for other tests.
  StallWindowLinks() = {};
}

TEST_F(PetStall, ASaleEmptiesItsSlotAndCountsTheGold) {
  TTalkMsgForm chat;
  // The chat window lives on this test's stack, so the global is cleared again at the end of the
  // test.
  TalkMsgForm = &chat;
  const auto chatLines = [&chat] {
    Lines lines;
    for (const Tfq_MsgData& m : chat.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  };
  Partner(1, kFox, 1);
  Partner(2, kOwl, 2);
  seller_->Show();
  Sell("100");
  seller_->NextPartner();
  Sell("200");
  // The arguments are the kind (1 for a partner, 2 for a points card), the NPC id and the gold.
  const std::string fox = fixtures::PartnerSoldBody(1, kFox, 100);
  Receive(fox);
  EXPECT_EQ(seller_->Slots[1]->NpcId(), 0);
  // The sold partner is found by NPC id, so the owl keeps its slot when the fox goes.
  EXPECT_EQ(seller_->Slots[2]->NpcId(), kOwl);
  EXPECT_EQ(seller_->PlacedCount, 1);
  EXPECT_EQ(Me().Pets[1]->InPetStall, 0);
  EXPECT_EQ(seller_->TotalEarned, 100);
  // The points card matches no slot: only the gold counts.
  Receive(fixtures::PartnerSoldBody(2, 0, 40));
  EXPECT_EQ(seller_->PlacedCount, 1);
  EXPECT_EQ(seller_->TotalEarned, 140);
  // The line is cut to 15 bytes; an unknown kind's empty line leaves the
  // log as it was.
  Receive(fixtures::PartnerSoldBody(1, kLongName, 1));
  Receive(fixtures::PartnerSoldBody(9, kOwl, 1));
  // "Points card sold" is 16 bytes and appears whole, so the cut to 15 applies to the partner line
  // and not to this one.
  EXPECT_EQ(chatLines(), (Lines{"Sell Fox", "Points card sold", "Sell Great Horn"}));
  // Whatever the kind, the partner of the NPC id leaves its slot.
  EXPECT_EQ(seller_->Slots[2]->NpcId(), 0);
  EXPECT_EQ(seller_->PlacedCount, 0);
  TalkMsgForm = nullptr;
}

// --- The buyer's view ------------------------------------------------------------------

TEST_F(PetStall, TheRecordCountPicksTheLayout) {
  // Cut is the number of bytes dropped from the end of the message. A last record lacking 5 bytes
  // still counts; lacking 6 it doesn't, so one record then gives a count of 0.
  struct Case {
    const char* Name;
    size_t Records;
    size_t Cut;
    int32_t WantCount;
    const char* Picture;
    int32_t Left, Width, Buy, Close, SmallClose;
  };
  // Each case follows the one before: a count outside 1..3 keeps its layout.
  const std::vector<Case> cases = {
      {"one, 5 bytes short", 1, 5, 1, "Form_BuyPet1Stall_1", 294, 211, 39, 111, 189},
      {"one, 6 bytes short", 1, 6, 0, "Form_BuyPet1Stall_1", 294, 211, 39, 111, 189},
      {"two", 2, 0, 2, "Form_BuyPet2Stall_1", 206, 388, 123, 204, 366},
      {"four", 4, 0, 4, "Form_BuyPet2Stall_1", 206, 388, 123, 204, 366},
      {"three, the last 5 bytes short", 3, 5, 3, "Form_BuyPet3Stall_1", 112, 575, 218, 299, 553},
  };
  // The fourth record is counted but has no slot to go to, so its NPC id is never expected in a
  // panel.
  const uint16_t npcs[4] = {kFox, kOwl, kBear, kFox};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<fixtures::StallPartner> offers;
    for (size_t i = 0; i < c.Records; ++i)
      offers.push_back(Offer(uint8_t(i + 1), npcs[i], 100));
    Receive(fixtures::PartnerStallBody(kSellerId, offers, c.Cut));
    // The view opens even when no complete record arrived.
    EXPECT_TRUE(buyer_->Visible);
    EXPECT_EQ(buyer_->SellerId, kSellerId);
    EXPECT_EQ(buyer_->PartnerCount, c.WantCount);
    EXPECT_EQ(buyer_->PictureName, c.Picture);
    // The window is centred on a screen 800 wide, rounded down: (800 - 211) / 2 gives 294 and (800
    // - 575) / 2 gives 112.
    EXPECT_EQ(buyer_->Left, c.Left);
    EXPECT_EQ(buyer_->Width, c.Width);
    EXPECT_EQ(buyer_->BuyButton->Left, c.Buy);
    EXPECT_EQ(buyer_->CloseButton->Left, c.Close);
    EXPECT_EQ(buyer_->SmallCloseButton->Left, c.SmallClose);
    // PartnerCount keeps the number of records read, 4 in one case, but there are only three slots
    // to fill. The slots past the count must be empty, which also proves that the previous case's
    // partners were removed.
    const int32_t filled = std::min(c.WantCount, 3);
    for (int32_t k = 1; k <= 3; ++k)
      EXPECT_EQ(buyer_->Slots[size_t(k)]->NpcId(), k <= filled ? npcs[k - 1] : 0) << k;
  }
}

TEST_F(PetStall, ARecordFillsItsPanel) {
  fixtures::StallPartner fox = Offer(6, kFox, 1234, 4);
  fox.Level = 12;
  fox.Hp = 80;
  fox.MaxHp = 90;
  fox.InCage = true;
  fox.Potential = 3;
  // Record entries count from 0 and the figure's from 1: Equipment[0] arrives in EquipLooks[1],
  // and Carried[7] in CostumeLooks[8].
  fox.Equipment[0] = {.ItemId = kSword, .Wear = 9, .ForgeLevel = 2};
  fox.Equipment[1] = {.ItemId = 0, .Wear = 77};  // empty: the rest not read
  fox.Carried[7] = {.ItemId = kRing, .Extra2 = 5};
  // Filled with ones so that a byte the window sets to 0 stands out from the bytes it merely
  // copies.
  fox.InfoRecord = std::string(132, '\x01');
  Receive(fixtures::PartnerStallBody(kSellerId, {fox}));
  const TstallPet& fig = *buyer_->Slots[1];
  EXPECT_EQ(fig.SourceSlot, 6u);
  EXPECT_EQ(fig.Price, 1234u);
  EXPECT_EQ(fig.GetAttribute(attr::kLevel), 12);
  EXPECT_EQ(fig.GetAttribute(attr::kHp), 80);
  EXPECT_EQ(fig.GetAttribute(attr::kMaxHp), 90);
  EXPECT_EQ(fig.Lives, 4);
  EXPECT_EQ(fig.Caged, 1);
  EXPECT_EQ(fig.Potential, 3);
  // The offer carries no name; this one comes from the NPC table by id.
  EXPECT_EQ(fig.Name, "Fox");
  EXPECT_EQ(fig.EquipLooks[1].ItemId, kSword);
  EXPECT_EQ(fig.EquipLooks[1].ForgeLevel, 2);
  // Still 0 and not 77, since an entry with item id 0 ends before its wear is taken.
  EXPECT_EQ(fig.EquipLooks[2].Wear, 0);
  EXPECT_EQ(fig.CostumeLooks[8].ItemId, kRing);
  EXPECT_EQ(fig.CostumeLooks[8].PlusLevel, 5);
  EXPECT_TRUE(buyer_->Cells[1].Worn[1]->Visible);
  EXPECT_TRUE(buyer_->Cells[1].Carried[8]->Visible);
  EXPECT_EQ(buyer_->PopupRecords[1][0], 1);
  EXPECT_EQ(buyer_->PopupRecords[1][125], 0);  // the altered model, none
}

TEST_F(PetStall, ClicksSelectAndTheTotalFollows) {
  TMouseInfo mouse;
  // Points at a local of this test, so it is cleared before the test returns.
  MouseInfo = &mouse;
  Receive(fixtures::PartnerStallBody(
      kSellerId, {Offer(1, kFox, 300), Offer(2, kOwl, 500, 0), Offer(3, kBear, 40)}));
  const TRect p1 = TZi_BuyPetSallForm::PanelClickRect(1);
  const TRect p2 = TZi_BuyPetSallForm::PanelClickRect(2);
  const TRect p3 = TZi_BuyPetSallForm::PanelClickRect(3);
  ClickBuyer(p1.Left + 5, p1.Top + 5);
  // Right and Bottom lie just outside the panel, so one less is the last point that still hits it.
  ClickBuyer(p3.Right - 1, p3.Bottom - 1);
  buyer_->Paint();
  // 300 for the fox and 40 for the bear.
  EXPECT_EQ(buyer_->TotalPrice, 340);
  // The refused owl must not add its 500: once the bear is unselected, the total below is 300.
  ClickBuyer(p2.Left + 5, p2.Top + 5);  // no lives
  EXPECT_EQ(Told(), Lines{"Life is not 0!/2000"});
  ClickBuyer(p3.Left + 5, p3.Top + 5);  // unselects
  ClickBuyer(p1.Left - 1, p1.Top + 5);  // outside every panel
  buyer_->Paint();
  EXPECT_EQ(buyer_->TotalPrice, 300);
  // A fresh reply drops the selection.
  Receive(fixtures::PartnerStallBody(kSellerId, {Offer(1, kFox, 300)}));
  buyer_->Paint();
  // The same fox at the same price is on offer again, so a selection that had survived would give
  // 300.
  EXPECT_EQ(buyer_->TotalPrice, 0);
  MouseInfo = nullptr;
}

TEST_F(PetStall, BuyingRefusesInOrderAndSendsTheSourceSlots) {
  struct Case {
    const char* Name;
    std::function<void(PetStall&)> Set;
    std::vector<int> Select;
    Lines Told, Sent;
  };
  const std::vector<Case> cases = {
      {"too little gold",
       [](PetStall& t) { t.Me().Gold = 399; },
       {1, 3},
       {"Not enough gold/2000"},
       {}},
      {"mini-game", [](PetStall& t) { t.miniGame_ = true; }, {1}, {"Disabled for now/1200"}, {}},
      {"own the same partner",
       [](PetStall& t) { t.Partner(7, kBear, 1); },
       {3},
       {"Can't buy same partner/2000"},
       {}},
      {"nine partners, two selected",
       [](PetStall& t) {
         // Nine partners plus two selected would make eleven, one more than the ten slots. Owls
         // are used because neither selected partner is one, which keeps the "same partner"
         // refusal out of the way.
         for (uint8_t s = 1; s <= 9; ++s)
           t.Partner(s, kOwl, s);
       },
       {1, 3},
       {"No space to get partner/2000"},
       {}},
      {"nothing selected", [](PetStall&) {}, {}, {"Select partner to buy/2000"}, {}},
      // [23][63][seller id 7002][source slots 9 and 4].
      {"two bought", [](PetStall&) {}, {1, 3}, {}, {"23 63 90 27 0 0 9 4"}},
      {"nine partners, one selected",
       [](PetStall& t) {
         // With one partner selected the total is exactly ten, so the same nine owls no longer
         // block the purchase.
         for (uint8_t s = 1; s <= 9; ++s)
           t.Partner(s, kOwl, s);
       },
       {3},
       {},
       {"23 63 90 27 0 0 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Fresh partners for each case, as those added by an earlier one would set off the "same
    // partner" or "no space" refusal.
    for (int k = 1; k <= 10; ++k)
      Me().Pets[size_t(k)] = std::make_unique<TFollowNpc>(k, 0);
    Me().PetCount = 0;
    // Enough for every selection below. Panels 1 and 3 cost 100 + 300 = 400, so the case with 399
    // is one short.
    Me().Gold = 5000;
    miniGame_ = false;
    // The source slots 9, 2 and 4 differ from the panel numbers 1, 2 and 3, so the sent bytes show
    // which of the two is used.
    Receive(fixtures::PartnerStallBody(
        kSellerId, {Offer(9, kFox, 100), Offer(2, kOwl, 500), Offer(4, kBear, 300)}));
    for (const int k : c.Select)
      buyer_->Slots[size_t(k)]->Selected = true;
    // Painted between selecting and buying, so that the total belongs to the current selection.
    buyer_->Paint();
    c.Set(*this);
    buyer_->Buy();
    EXPECT_EQ(Told(), c.Told);
    EXPECT_EQ(Sent(), c.Sent);
    // A purchase request closes the view and a refusal leaves it open. The next case's reply shows
    // it again.
    EXPECT_EQ(buyer_->Visible, c.Sent.empty());
  }
}

TEST_F(PetStall, TheBrowsedStallClosingClosesTheView) {
  // The fixture registers only the partner stall's messages; the closing notice 23/112 used here
  // belongs to this other set.
  RegisterStallMessages(net_.Connect.Handlers, net_.Connect.Builders);
  Receive(fixtures::PartnerStallBody(kSellerId, {Offer(1, kFox, 300)}));
  // Another seller's stall closing leaves the view alone.
  Receive(net::Body(23, 112).u32(kSellerId + 1).str());
  EXPECT_TRUE(buyer_->Visible);
  // The seller is not in view; the view closes all the same.
  Receive(net::Body(23, 112).u32(kSellerId).str());
  EXPECT_FALSE(buyer_->Visible);
  EXPECT_EQ(buyer_->Slots[1]->NpcId(), 0);
  // A single line for the whole test: the other seller's closing gave no notice.
  EXPECT_EQ(Told(), Lines{"Stall closed/2000"});
}

}  // namespace

}  // namespace pet_stall_cases
