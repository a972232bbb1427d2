// The partner trade window: the partner arrows, the OK and Trade refusal
// chains with what they send, the other side's offer from the server (with
// records out of range and cut bodies) and the info pop-up's lines and box.
#include <gtest/gtest.h>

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
#include "features/trade/partner_info_popup.h"
#include "features/trade/partner_trade_menu.h"
#include "fixtures/partner_trade_writers.h"
#include "gui/lists/editor.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "net/body_writer.h"
#include "net/field_codec.h"
#include "tests/player/player_net.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace partner_trade_cases {

namespace {

namespace nf = tables::npc_field;
namespace itf = tables::item_field;

// The id names the player and the slot is his place in PlayersArray. The window is opened by id
// and must find the slot by itself.
constexpr uint32_t kOtherId = 7002;
constexpr int32_t kOtherSlot = 5;
// Partners of the NPC table.
constexpr uint16_t kFox = 12001;        // tradeable, element 3, flag 149, two skills
// Partners that pass or fail one trade rule each; a case switches the rule on by giving the chosen
// partner this id.
constexpr uint16_t kNoTrade = 12002;    // byte 105 set
constexpr uint16_t kReborn = 12003;     // kind 32
constexpr uint16_t kMercenary = 12004;  // mercenary flag
constexpr uint16_t kWolfLook = 12005;   // only lends its look
// Items.
constexpr uint16_t kSword = 30002;  // worn position 1
constexpr uint16_t kRing = 30010;   // worn position 7 (no place in the window)
constexpr uint16_t kBound = 30011;  // restriction bit 2
constexpr uint16_t kCharm = 30012;  // position 0
// This item may carry the model of a different item and still be traded, which the item rules test
// sets against a sword.
constexpr uint16_t kAnyModel = 34194;
// Its contents matter when it is carried and not when it is worn.
constexpr uint16_t kBag = 25154;
constexpr uint16_t kFireSkill = 20001;

using Lines = std::vector<std::string>;

// The fixture gives the window small item and NPC tables, a player Ann, a second player Ben in
// view and a connection whose bodies can be read back. A typical test prepares a partner, opens
// the window, chooses with the arrow, calls a button's method and then compares Told and Sent.
class PartnerTrade : public ::testing::Test {
 public:  // the case tables' arrangements reach in
  PartnerTrade() {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kSword, "Sword").U8(itf::EquipPos, 1);
    AddItem(items, kRing, "Ring").U8(itf::EquipPos, 7);
    // The name has 28 characters. The refusal in the OK test quotes the first 13 of them, "Bound
    // Blade o".
    AddItem(items, kBound, "Bound Blade of the Long Name")
        .U8(itf::EquipPos, 2)
        .U16(itf::RestrictFlags, 2);
    AddItem(items, kCharm, "Charm");
    AddItem(items, kAnyModel, "Mask").U8(itf::EquipPos, 3);
    AddItem(items, kBag, "Pouch");
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();

    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
    npcs.Add()
        .U16(nf::Id, kFox)
        .Str(nf::Name, nf::NameCapacity, "Fox")
        .U8(nf::AttributeType, 3)
        .U16(nf::Skills, 0)
        .U16(nf::Skills + 2, kFireSkill)
        .U16(nf::MarkWord, 1);
    npcs.Add().U16(nf::Id, kNoTrade).Str(nf::Name, nf::NameCapacity, "Holy").U8(nf::Byte105, 1);
    npcs.Add().U16(nf::Id, kReborn).Str(nf::Name, nf::NameCapacity, "Phoenix").U8(nf::Kind, 32);
    npcs.Add()
        .U16(nf::Id, kMercenary)
        .Str(nf::Name, nf::NameCapacity, "Merc")
        .U16(nf::Mercenary, 1);
    npcs.Add().U16(nf::Id, kWolfLook).Str(nf::Name, nf::NameCapacity, "Wolf");
    npcs_ = std::make_unique<TFNpc>();
    const fixtures::Bytes bytes = npcs.Write();
    npcs_->LoadFromBytes(bytes, kTestKeys, notices);
    NpcTable = npcs_.get();

    // The builder reads the window when the body is built and not when this is registered, so
    // menu_ may still be null here. The gold takes four bytes, low byte first, and the partner's
    // slot one: 1234 gold and slot 2 give 25 11 210 4 0 0 2.
    net_.Connect.Builders.on(
        25, 11,
        [this](uint8_t, uint32_t, net::BodyList& out) {
          net::Body b(25, 11);
          out.add(b.u32(menu_->OwnGoldValue()).u8(menu_->PartnerSlot));
        },
        "test");
    // The one value byte is the decision: 1 when the trade is accepted, 2 when it is cancelled.
    net_.Connect.Builders.on(
        25, 12,
        [this](uint8_t, uint32_t, net::BodyList& out) {
          net::Body b(25, 12);
          out.add(b.u8(menu_->Decision));
        },
        "test");
    Me().Name = "Ann";
    Me().Gold = 5000;
    // PlayersArray owns the player. This pointer holds until the slot is filled again or the array
    // is freed.
    other_ = &InView(kOtherSlot, kOtherId);
    other_->Name = "Ben";
    menu_ = std::make_unique<TWk_TradeFNpcMenu>();
    TradeFNpcMenu = menu_.get();
    ItemWindowLinks().MiniGameRunning = [this] { return miniGame_; };
  }
  ~PartnerTrade() override {
    // The hook captures this fixture and must be gone before it is.
    ItemWindowLinks().MiniGameRunning = nullptr;
    // The window goes before the players and tables that it refers to.
    menu_.reset();
    FreePlayersArray();
    NpcTable = nullptr;
    ItemTable = nullptr;
  }

  TPlayer& Me() { return net_.Player; }
  TPlayers& InView(int32_t slot, uint32_t id) {
    // Putting a player in a taken slot destroys the one before, and references to that one are
    // then invalid.
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    PlayersArray[size_t(slot)]->CharId = id;
    return *PlayersArray[size_t(slot)];
  }
  // A partner of NPC npc in slot, at list place order, with three lives.
  TFollowNpc& Partner(uint8_t slot, uint16_t npc, uint8_t order) {
    TFollowNpc& pet = *Me().Pets[slot];
    pet.LookReady = 1;
    pet.CharId = npc;
    pet.ListOrder = order;
    pet.StoreAttribute(attr::kLoyalty, 3);
    // Takes the larger value, so partners may be added in any order of list places. The count
    // never falls here, and a place above it would be out of the arrows' reach.
    Me().PetCount = std::max<uint8_t>(Me().PetCount, order);
    return pet;
  }
  // Opened with Ben and the partner of slot 2 chosen with the right arrow.
  TFollowNpc& OpenWithFox() {
    // The partner must be complete before the arrow moves, because the own side is filled at that
    // moment. The returned reference is the live partner, which a test may still change afterwards
    // to see what the buttons read.
    TFollowNpc& fox = Partner(2, kFox, 1);
    menu_->OpenForPlayer(kOtherId);
    menu_->NextPartner();
    return fox;
  }
  Lines Sent() {
    Lines out;
    for (const std::string& body : net_.Sent()) {
      std::string hex;
      for (const char c : body)
        hex += std::to_string(uint8_t(c)) + " ";
      // Cuts the last space. For an empty body size() - 1 wraps round to the largest value, and
      // substr then still gives an empty string.
      out.push_back(hex.substr(0, hex.size() - 1));
    }
    // Reading also empties the record, so each call reports what was sent since the one before.
    // Told works in the same way.
    net_.ClearSent();
    return out;
  }
  Lines Told() {
    Lines out;
    out.swap(told_);
    return out;
  }
  void Receive(const fixtures::PartnerTradeOffer& offer) {
    const std::string body = fixtures::PartnerTradeOfferBody(offer);
    // The reader starts at the body's second byte. The string is kept in a variable so that the
    // view stays valid during the call.
    menu_->RevPartnerOffer(std::string_view(body).substr(1));
  }

  PlayerNet net_;
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TFNpc> npcs_;
  std::unique_ptr<TWk_TradeFNpcMenu> menu_;
  TPlayers* other_ = nullptr;
  bool miniGame_ = false;
  // Points at the stall flag a case wants set after the window has opened, or is null when it
  // wants none.
  uint8_t* stallLater_ = nullptr;
  Lines told_;
  // Declared after told_, which its callback fills, so it is destroyed first.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(PartnerTrade, OpensOnlyWithoutStallsAndShowsBothNames) {
  menu_->OpenForPlayer(9999);  // not in view
  EXPECT_FALSE(menu_->Visible);
  Me().PetStallOpen = 1;
  menu_->OpenForPlayer(kOtherId);
  Me().PetStallOpen = 0;
  other_->SecondStallOpen = 1;
  menu_->OpenForPlayer(kOtherId);
  // Two messages for three refused openings: the player who is not in view is ignored without a
  // word.
  EXPECT_EQ(Told(), (Lines{"Can't do. Stall open/2000", "Target is setting stall/2000"}));
  EXPECT_FALSE(menu_->Visible);
  other_->SecondStallOpen = 0;
  menu_->OpenForPlayer(kOtherId);
  EXPECT_TRUE(menu_->Visible);
  EXPECT_EQ(menu_->TargetSlot, kOtherSlot);
  EXPECT_EQ(menu_->OtherName->Text, "Ben");
  EXPECT_EQ(menu_->OwnName->Text, "Ann");
  EXPECT_EQ(menu_->OwnGold->Text, "0");
  EXPECT_TRUE(menu_->OkButton->Visible);
  EXPECT_FALSE(menu_->TradeButton->Visible);
}

TEST_F(PartnerTrade, ArrowsWrapThroughThePartnerList) {
  // List places 1..3 live in slots 4, 1 and 7.
  Partner(4, kFox, 1);
  Partner(1, kFox, 2);
  Partner(7, kFox, 3);
  menu_->OpenForPlayer(kOtherId);
  std::vector<int> steps;
  for (int i = 0; i < 5; ++i) {
    menu_->NextPartner();
    // Packs both numbers into one: 307 is list place 3, held by slot 7. After the last place comes
    // 0, no partner, and only then place 1 again.
    steps.push_back(menu_->ListPosition * 100 + menu_->PartnerSlot);
  }
  EXPECT_EQ(steps, (std::vector<int>{104, 201, 307, 0, 104}));
  steps.clear();
  // The five steps above ended on place 1, so this one goes to no partner. The next steps left
  // then start from the end of the list, at place 3.
  menu_->PreviousPartner();  // 1 -> 0
  for (int i = 0; i < 2; ++i) {
    menu_->PreviousPartner();
    steps.push_back(menu_->ListPosition * 100 + menu_->PartnerSlot);
  }
  EXPECT_EQ(steps, (std::vector<int>{307, 201}));
  // A list place nobody holds ends the choice.
  Me().Pets[4]->ListOrder = 9;
  // The window stood on place 2 and looks for place 1, whose holder now claims place 9. It falls
  // back to no partner instead of keeping the old slot.
  menu_->PreviousPartner();
  EXPECT_EQ(std::pair(menu_->ListPosition, menu_->PartnerSlot), std::pair(uint8_t(0), uint8_t(0)));
}

TEST_F(PartnerTrade, ChosenPartnerFillsTheOwnSide) {
  TFollowNpc& fox = Partner(2, kFox, 1);
  // The figure shows the NPC table's name, so a partner's own name does not appear there.
  fox.Name = "Renamed";
  fox.StoreAttribute(attr::kLevel, 17);
  fox.EquipLooks[1].ItemId = kSword;
  fox.CostumeLooks[7].ItemId = kCharm;
  fox.CostumeLooks[12].ItemId = kCharm;
  fox.Caged = 1;
  fox.Potential = 4;
  menu_->OpenForPlayer(kOtherId);
  menu_->NextPartner();
  EXPECT_EQ(menu_->OwnFigure->Name, "Fox");  // the NPC table's name
  EXPECT_EQ(menu_->OwnFigure->GetAttribute(attr::kLevel), 17);
  EXPECT_EQ(std::tuple(menu_->Own.Life, menu_->Own.InCage, menu_->Own.Potential),
            std::tuple(uint8_t(3), uint8_t(1), uint8_t(4)));
  EXPECT_TRUE(menu_->OwnWorn[1]->Visible);
  EXPECT_EQ(menu_->OwnWorn[1]->ItemId, kSword);
  EXPECT_TRUE(menu_->OwnCarried[7]->Visible);
  // Slot 12 is filled like the others but stays hidden. The other player's side treats it in the
  // same way.
  EXPECT_EQ(menu_->OwnCarried[12]->ItemId, kCharm);
  EXPECT_FALSE(menu_->OwnCarried[12]->Visible);
  // Stepping past the last partner empties the own side.
  menu_->NextPartner();
  // With one partner in the list, the second step goes to no partner, and the worn item must
  // vanish together with its picture.
  EXPECT_EQ(menu_->OwnWorn[1]->ItemId, 0);
  EXPECT_FALSE(menu_->OwnWorn[1]->Visible);
  EXPECT_EQ(TradedPartnerSlot(), 0);
}

// Each case starts from a partner that would pass and breaks a rule, so the one message told names
// the check that stopped it. The caged case sets several things at once to show which checks the
// cage lifts.
TEST_F(PartnerTrade, OkRefusesInChainOrder) {
  struct Case {
    const char* What;
    std::function<void(PartnerTrade&, TFollowNpc&)> Arrange;
    const char* Told;
  };
  // The stalls open after the window did.
  const std::vector<Case> cases = {
      {"own stall", [](PartnerTrade& t, TFollowNpc&) { t.stallLater_ = &t.Me().ItemStallOpen; },
       "Can't do. Stall open/2000"},
      {"other's stall",
       [](PartnerTrade& t, TFollowNpc&) { t.stallLater_ = &t.other_->PetStallOpen; },
       "Target is setting stall/2000"},
      {"not for trade", [](PartnerTrade&, TFollowNpc& p) { p.CharId = kNoTrade; },
       "Can't trade/1200"},
      {"foraging", [](PartnerTrade&, TFollowNpc& p) { p.Foraging = 1; },
       "Remove equips first/1200"},
      {"battle line-up", [](PartnerTrade& t, TFollowNpc&) { t.Me().BattleParty[2] = 2; },
       "Partner in battle mode/2000"},
      {"dead", [](PartnerTrade& t, TFollowNpc&) { t.Me().PetDeadFlags[2] = 1; },
       "Unavailable to dead partners/1200"},
      {"reborn", [](PartnerTrade&, TFollowNpc& p) { p.CharId = kReborn; },
       "Can't trade reborn/1200"},
      {"potential uncaged", [](PartnerTrade&, TFollowNpc& p) { p.Potential = 2; },
       "Can't trade w/Potential/1200"},
      {"altered uncaged", [](PartnerTrade&, TFollowNpc& p) { p.LookNpcId = kWolfLook; },
       "Use Pet Cage for altered pet/1200"},
      // Caged, potential and an altered look pass; the lives are next.
      {"caged, no lives",
       [](PartnerTrade&, TFollowNpc& p) {
         // Potential and an altered look are each refused without a cage, as the two cases before
         // show. With it the chain goes on and stops at the lives, which are kept in the loyalty
         // attribute.
         p.Caged = 1;
         p.Potential = 2;
         p.LookNpcId = kWolfLook;
         p.StoreAttribute(attr::kLoyalty, 0);
       },
       "Partner's life is 0!/1200"},
      {"mercenary", [](PartnerTrade&, TFollowNpc& p) { p.CharId = kMercenary; },
       "Can't trade mercenary/1200"},
      {"ridden",
       [](PartnerTrade& t, TFollowNpc&) {
         // Riding counts against the partner in the ridden slot, and the fox stands in slot 2.
         t.Me().RidingPet = 1;
         t.Me().RidePetSlot = 2;
       },
       "Riding, can't trade/1200"},
      {"upgraded item", [](PartnerTrade&, TFollowNpc& p) { p.EquipLooks[4].ForgeLevel = 1; },
       "Inventory[ Sword ]Item is non-tradeable/2000"},
      {"bound item, long name cut",
       [](PartnerTrade&, TFollowNpc& p) { p.CostumeLooks[9].ItemId = kBound; },
       "Inventory[ Bound Blade o ]Item is non-tradeable/2000"},
      {"too much gold", [](PartnerTrade& t, TFollowNpc&) { t.Me().Gold = 0; },
       "Not enough gold/1200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // A new partner object drops all that the last case changed in it. The old reference is
    // invalid from here on, so fox is fetched again below.
    Me().Pets[2] = std::make_unique<TFollowNpc>(2, 0);
    Me().ItemStallOpen = 0;
    other_->PetStallOpen = 0;
    Me().BattleParty = {};
    Me().PetDeadFlags = {};
    Me().RidingPet = 0;
    Me().Gold = 5000;
    // The partner's values are taken when the arrow chooses it.
    TFollowNpc& fox = Partner(2, kFox, 1);
    // A plain sword is no obstacle. It is put on before Arrange runs, so the upgraded item case
    // needs to raise nothing but its ForgeLevel.
    fox.EquipLooks[4].ItemId = kSword;
    stallLater_ = nullptr;
    c.Arrange(*this, fox);
    menu_->OpenForPlayer(kOtherId);
    menu_->NextPartner();
    // One gold is covered by the 5000 and exceeds the 0 of the last case.
    menu_->OwnGold->SetText("1");
    // A stall that is already open would make OpenForPlayer refuse, and OK would never be reached.
    // The flag is therefore set once the window is open.
    if (stallLater_) *stallLater_ = 1;
    menu_->ConfirmOffer();
    EXPECT_EQ(Told(), (Lines{c.Told}));
    EXPECT_EQ(Sent(), Lines{});
    // After a refusal the offer stays unconfirmed and OK stays visible, so the player can put the
    // matter right and press again.
    EXPECT_FALSE(menu_->OwnConfirmed);
    EXPECT_TRUE(menu_->OkButton->Visible);
  }
}

// OK checks more than Trade does: an upgrade value and a filled carried container stop OK alone,
// while a foreign model stops both.
TEST_F(PartnerTrade, ItemRulesOfOkAndTrade) {
  struct Case {
    const char* What;
    bool Carried;  // slot 8, else worn 3
    uint16_t Item, Model, UpgradeValue;
    uint8_t BagNumber;
    bool OkRefuses, TradeRefuses;
  };
  const Case cases[] = {
      {"model is the item itself", false, kSword, kSword, 0, 0, false, false},
      {"any model on item 34194", false, kAnyModel, kSword, 0, 0, false, false},
      {"other model", false, kSword, kCharm, 0, 0, true, true},
      {"upgrade value: OK only", false, kSword, 0, 5, 0, true, false},
      {"filled container: OK only", true, kBag, 0, 0, 2, true, false},
      {"empty container", true, kBag, 0, 0, 0, false, false},
      {"worn container is not checked for contents", false, kBag, 0, 0, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Me().Pets[2] = std::make_unique<TFollowNpc>(2, 0);
    TFollowNpc& fox = OpenWithFox();
    // The item is put on after the partner was chosen, so a refusal shows that the checks read the
    // partner himself and not the values copied to the own side.
    TEquip& e = c.Carried ? fox.CostumeLooks[8] : fox.EquipLooks[3];
    e.ItemId = c.Item;
    e.LookItemId = c.Model;
    e.InsertedItemId = c.UpgradeValue;
    e.BagNumber = c.BagNumber;
    // Trade is called before OK, and Told and Sent are emptied in between, so each method is
    // counted by itself.
    menu_->AcceptTrade();
    EXPECT_EQ(Told().size(), c.TradeRefuses ? 1u : 0u);
    EXPECT_EQ(Sent().size(), c.TradeRefuses ? 0u : 1u);
    menu_->ConfirmOffer();
    EXPECT_EQ(Told().size(), c.OkRefuses ? 1u : 0u);
    EXPECT_EQ(Sent().size(), c.OkRefuses ? 0u : 1u);
  }
}

TEST_F(PartnerTrade, CarriedSlotTwelveIsNeverChecked) {
  TFollowNpc& fox = OpenWithFox();
  // A bound item is refused in carried slot 9 and a raised ForgeLevel on a worn item, yet in slot
  // 12 neither holds up OK or Trade.
  fox.CostumeLooks[12].ItemId = kBound;
  fox.CostumeLooks[12].ForgeLevel = 3;
  menu_->AcceptTrade();
  menu_->ConfirmOffer();
  EXPECT_EQ(Told(), Lines{});
  EXPECT_EQ(Sent(), (Lines{"25 12 1", "25 11 0 0 0 0 2"}));
}

TEST_F(PartnerTrade, OkSendsTheOfferAndLocksTheArrows) {
  OpenWithFox();
  // A second partner gives the arrow somewhere to go. With the fox alone, a step right could not
  // reach another slot.
  Partner(3, kFox, 2);
  // An empty gold field is sent as 0 and is also rewritten to show 0.
  menu_->OwnGold->SetText("");
  menu_->ConfirmOffer();
  EXPECT_EQ(menu_->OwnGold->Text, "0");
  // Takes back the confirmation by hand, so that a second offer can go out from the same opened
  // window.
  menu_->OwnConfirmed = false;
  menu_->OkButton->Visible = true;
  menu_->OwnGold->SetText("1234");
  menu_->ConfirmOffer();
  // The last byte is the partner's slot. The four before it are the gold, and 1234 is 210 + 4 *
  // 256.
  EXPECT_EQ(Sent(), (Lines{"25 11 0 0 0 0 2", "25 11 210 4 0 0 2"}));
  EXPECT_TRUE(menu_->OwnConfirmed);
  EXPECT_FALSE(menu_->OkButton->Visible);
  EXPECT_FALSE(menu_->TradeButton->Visible);
  EXPECT_EQ(TradedPartnerSlot(), 2);
  menu_->NextPartner();
  menu_->PreviousPartner();
  EXPECT_EQ(menu_->PartnerSlot, 2);
  // Shown again, the arrows work again.
  menu_->Show();
  // The slot is 2 and not 3, because stepping starts again from no partner and place 1 belongs to
  // slot 2.
  menu_->NextPartner();
  EXPECT_EQ(menu_->PartnerSlot, 2);
}

TEST_F(PartnerTrade, WithoutPartnerOnlyStallsGoldAndMiniGameCount) {
  // This partner may not be traded, but it counts only once chosen. The offer goes out with slot 0
  // in its last byte.
  Partner(2, kNoTrade, 1);  // never chosen
  menu_->OpenForPlayer(kOtherId);
  menu_->ConfirmOffer();
  EXPECT_EQ(Sent(), (Lines{"25 11 0 0 0 0 0"}));
  menu_->AcceptTrade();
  // Switched on after one accepted trade, so a single 25 12 1 is sent and the second call gives
  // the message instead.
  miniGame_ = true;
  menu_->AcceptTrade();
  EXPECT_EQ(Told(), (Lines{"Feature disabled/1200"}));
  EXPECT_EQ(Sent(), (Lines{"25 12 1"}));
}

TEST_F(PartnerTrade, TradeRefusesStallsAndUntradeablePartner) {
  TFollowNpc& fox = OpenWithFox();
  other_->ItemStallOpen = 1;
  menu_->AcceptTrade();
  other_->ItemStallOpen = 0;
  // The partner was tradeable when the arrow chose it. Changing it now shows that Trade looks at
  // its NPC again.
  fox.CharId = kNoTrade;
  menu_->AcceptTrade();
  EXPECT_EQ(Told(), (Lines{"Target is setting stall/2000", "Can't trade/1200"}));
  EXPECT_EQ(Sent(), Lines{});
}

TEST_F(PartnerTrade, CancelSendsTwoAndHides) {
  OpenWithFox();
  // Cancelling runs no refusal checks here: it sends decision 2, hides the window and drops the
  // chosen partner.
  menu_->CancelTrade();
  EXPECT_EQ(Sent(), (Lines{"25 12 2"}));
  EXPECT_FALSE(menu_->Visible);
  EXPECT_EQ(menu_->PartnerSlot, 0);
  EXPECT_EQ(TradedPartnerSlot(), 0);
  // Esc cancels the same way.
  OpenWithFox();
  menu_->CloseByEsc();
  EXPECT_EQ(Sent(), (Lines{"25 12 2"}));
  EXPECT_FALSE(menu_->Visible);
}

// An offer whose numbers differ from field to field, so that values read in the wrong order would
// show. It also holds entries with special treatment: a worn item without a position, a carried
// record for slot 0 and one for the hidden slot 12.
fixtures::PartnerTradeOffer FoxOffer() {
  fixtures::PartnerTradeOffer o;
  o.Gold = 123456;
  o.NpcId = kFox;
  o.Level = 21;
  o.MaxHp = 300, o.Hp = 250, o.MaxSp = 80, o.Sp = 60;
  o.Skipped = "xyz";
  // InCage is sent as 4 and expected as 1, so the window keeps it as a yes or no.
  o.Friendship = 77, o.Life = 5, o.Byte19 = 9, o.Potential = 3, o.InCage = 4, o.ExpConverted = 0;
  o.AlteredLook = kWolfLook;
  // A worn record names no place. The place comes from the item table, which puts the sword at 1
  // and item 34194 at 3.
  o.Worn = {{.ItemId = kSword, .UpgradeByte = 2, .ModelId = kSword},
            {.ItemId = kCharm},  // position 0: skipped
            {.ItemId = kAnyModel}};
  o.Carried = {
      {.ItemId = kCharm, .Slot = 7}, {.ItemId = kCharm, .Slot = 0}, {.ItemId = kSword, .Slot = 12}};
  // The friendship of 1 and the look of 0 differ from the offer's 77 and Wolf, so the test can
  // tell which of the two ends up in the pop-up.
  o.Info = {.NpcId = kFox,
            .Hp = 250,
            .Sp = 60,
            .Str = 11,
            .Con = 12,
            .Int = 13,
            .Wis = 14,
            .Agi = 15,
            .Level = 21,
            .Friendship = 1,
            .AlteredLook = 0};
  return o;
}

TEST_F(PartnerTrade, OfferFillsTheOtherSideAndThePopup) {
  menu_->OpenForPlayer(kOtherId);
  Receive(FoxOffer());
  EXPECT_EQ(menu_->OtherGold->Text, "123456");
  const TFollowNpc& fig = *menu_->OtherFigure;
  EXPECT_EQ(fig.Name, "Fox");
  EXPECT_EQ(std::vector<int>({fig.GetAttribute(attr::kLevel), fig.GetAttribute(attr::kMaxHp),
                              fig.GetAttribute(attr::kHp), fig.GetAttribute(attr::kMaxSp),
                              fig.GetAttribute(attr::kSp)}),
            (std::vector<int>{21, 300, 250, 80, 60}));
  const TPartnerTradeValues& v = menu_->Other;
  EXPECT_EQ(std::vector<int>({v.Friendship, v.Life, v.Carried19, v.Potential, v.InCage,
                              v.ExpConverted, v.AlteredLook}),
            (std::vector<int>{77, 5, 9, 3, 1, 0, kWolfLook}));
  EXPECT_EQ(std::tuple(menu_->OtherWorn[1]->ItemId, menu_->OtherWorn[1]->ForgeLevel,
                       menu_->OtherWorn[1]->Visible),
            std::tuple(int32_t(kSword), uint8_t(2), true));
  EXPECT_EQ(menu_->OtherWorn[3]->ItemId, kAnyModel);
  EXPECT_EQ(menu_->OtherWorn[1]->Hint, "Sword");
  EXPECT_TRUE(menu_->OtherCarried[7]->Visible);
  EXPECT_EQ(menu_->OtherCarried[12]->ItemId, kSword);
  EXPECT_FALSE(menu_->OtherCarried[12]->Visible);
  EXPECT_TRUE(menu_->OfferReceived);
  // The block carries the offer's friendship and look, not its own.
  EXPECT_EQ(menu_->InfoBlock[35], 77);
  // The look is stored low byte first: 12005 is 229 + 46 * 256.
  EXPECT_EQ(menu_->InfoBlock[125] | (menu_->InfoBlock[126] << 8), kWolfLook);
  // The lines draw on several sources: the name and the element come from the NPC table, the
  // maximum values from the offer, and the strength and its neighbours from the info block.
  EXPECT_EQ(menu_->InfoPopup->Lines,
            (Lines{"[Fox]", "LV: 21", "HP: 250", "SP: 60", "Max HP:300", "Max SP:80", "Friend77",
                   "STR:11", "CON:12", "INT:13", "WIS:14", "AGI:15", "Element:Fire", "Appear:Wolf",
                   "Skill: "}));
}

TEST_F(PartnerTrade, EmptyOfferStillFillsFigureAndPopup) {
  fixtures::PartnerTradeOffer o = FoxOffer();
  o.Worn.clear();
  o.Carried.clear();
  // Without an altered look the Appear line is left out, which makes 14 lines instead of 15.
  o.AlteredLook = 0;
  menu_->OpenForPlayer(kOtherId);
  Receive(o);
  EXPECT_EQ(menu_->OtherFigure->Name, "Fox");
  EXPECT_EQ(menu_->InfoPopup->Lines.size(), 14u);
  EXPECT_EQ(menu_->InfoPopup->Lines.back(), "Skill: ");
  EXPECT_TRUE(menu_->OfferReceived);
}

// A bad record ends the reading with an exception. What was read before it stays in the window,
// but OfferReceived remains false, so half an offer does not count as one.
TEST_F(PartnerTrade, RecordsOutOfRangeStopTheOffer) {
  struct Case {
    const char* What;
    std::function<void(fixtures::PartnerTradeOffer&)> Spoil;
  };
  const std::vector<Case> cases = {
      {"worn position 7", [](auto& o) { o.Worn.push_back({.ItemId = kRing}); }},
      {"carried slot 13", [](auto& o) { o.Carried.insert(o.Carried.begin() + 1, {.Slot = 13}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    menu_->OpenForPlayer(kOtherId);
    fixtures::PartnerTradeOffer o = FoxOffer();
    c.Spoil(o);
    EXPECT_THROW(Receive(o), net::RangeError);
    EXPECT_EQ(menu_->OtherWorn[1]->ItemId, kSword);  // read before the bad record
    EXPECT_FALSE(menu_->OfferReceived);
  }
  // In the last case the bad record stood second among the carried ones. Slot 7 was read before
  // it, and the record for slot 12 behind it was never reached.
  EXPECT_EQ(menu_->OtherCarried[7]->ItemId, kCharm);
  EXPECT_EQ(menu_->OtherCarried[12]->ItemId, 0);
}

TEST_F(PartnerTrade, ShortBodyStopsAtTheMissingRecord) {
  menu_->OpenForPlayer(kOtherId);
  std::string body = fixtures::PartnerTradeOfferBody(FoxOffer());
  // Cut inside the second carried record.
  const size_t carriedAt = 1 + 1 + 4 + 2 + 1 + 8 + 1 + 3 + 8 + 1 + 3 * 19 + 1;
  // Keeps one whole carried record of 20 bytes and ten bytes of the next, 118 bytes in all.
  body.resize(carriedAt + 20 + 10);
  EXPECT_THROW(menu_->RevPartnerOffer(std::string_view(body).substr(1)), net::RangeError);
  EXPECT_EQ(menu_->OtherCarried[7]->ItemId, kCharm);
  EXPECT_FALSE(menu_->OfferReceived);
  // Cut after the gold: the gold is shown, the rest waits for a whole offer.
  EXPECT_THROW(menu_->RevPartnerOffer(body.substr(1, 5)), net::RangeError);
  EXPECT_EQ(menu_->OtherGold->Text, "123456");
}

// Fifteen lines make a box 150 wide and 330 high. It opens at the given point and is pushed back
// where it would leave the 800 by 600 screen: from 790, 590 it moves to 650, 270, while from 700,
// 100 it moves sideways only.
TEST(PartnerInfoPopup, FifteenLinesStayOnScreen) {
  TWk_PopFNpcInfoForm popup;
  popup.Lines.assign(15, "x");
  struct Case {
    int32_t X, Y;
    TRect Box;
  };
  const Case cases[] = {
      {100, 50, {100, 50, 250, 380}},
      {790, 590, {650, 270, 800, 600}},
      {700, 100, {650, 100, 800, 430}},
  };
  for (const Case& c : cases) {
    const TRect r = popup.BoxAt(c.X, c.Y);
    EXPECT_EQ(std::vector<int>({r.Left, r.Top, r.Right, r.Bottom}),
              std::vector<int>({c.Box.Left, c.Box.Top, c.Box.Right, c.Box.Bottom}));
  }
  EXPECT_EQ(popup.BoxAt(0, 0).Height(), 330);
}

TEST(PartnerInfoPopup, UnknownNpcEndsAfterTheElementAndNamesAreCut) {
  TWk_PopFNpcInfoForm popup;
  // NPC 999 has no row, so the name is empty and the element is None. The text ends there at 13
  // lines, without the Appear and Skill lines.
  const auto block = fixtures::PartnerTradeInfoBlock({.NpcId = 999, .Level = 3});
  popup.SetInfo(block);
  EXPECT_EQ(popup.Lines.size(), 13u);
  EXPECT_EQ(popup.Lines.front(), "[]");
  EXPECT_EQ(popup.Lines.back(), "Element:None");
}

}  // namespace

namespace {

// Painting also updates the window's state: it brings up the Trade button once both offers are in,
// and it cancels the trade when the player is in battle.
TEST_F(PartnerTrade, PaintShowsTradeAfterBothOffersAndCancelsInBattle) {
  OpenWithFox();
  Receive(FoxOffer());
  menu_->Paint();
  EXPECT_FALSE(menu_->TradeButton->Visible);  // the own offer is not sent yet
  menu_->ConfirmOffer();
  menu_->Paint();
  EXPECT_TRUE(menu_->TradeButton->Visible);
  EXPECT_TRUE(menu_->OwnElement->Visible);
  EXPECT_TRUE(menu_->OwnExpIcon->Visible);  // flag 149, EXP not converted
  // Throws away the body sent by OK, so the check below sees the cancellation alone.
  Sent();
  // No button is pressed after this. The next paint notices the battle, sends decision 2, hides
  // the window and forgets the received offer.
  Me().BattleState = 4;
  menu_->Paint();
  EXPECT_EQ(Sent(), (Lines{"25 12 2"}));
  EXPECT_FALSE(menu_->Visible);
  EXPECT_FALSE(menu_->OfferReceived);
}

}  // namespace

}  // namespace partner_trade_cases
