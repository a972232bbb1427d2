// The seller's item stall window: bag items reserved on the two tabs and
// released again, the line settings, the refusals before opening, the open
// request bodies (23/30 then 23/29 or 23/28) with the supply restock, the
// rename and stop requests, and the replies about sales and supply goods.
#include <gtest/gtest.h>
#include <algorithm>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "features/trade/item_stall_form.h"
#include "features/trade/item_stall_messages.h"
#include "features/trade/money_menu.h"
#include "features/trade/stall_cells.h"
#include "features/trade/stall_windows.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_item_stall.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_stalls.h"
#include "fixtures/stall_writers.h"
#include "graphics/grid_pictures.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "items/item_grid.h"
#include "player/layouts.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace itemtest {
namespace {

namespace f = tables::item_field;
using Lines = std::vector<std::string>;
using Tab = TGy_ItemStallForm::TTab;

// Plays the seller's side of one stall window through clicks, button presses and incoming
// messages, then checks the bag icons, the timed notices and the exact bytes sent. Bag slot
// numbers tie the parts together: a line remembers its slot in SourceSlot, and the bag icon of
// that slot carries a busy mark while it is reserved. Items must be in the bag before a line can
// take them, and what a test sets up is usually wiped from the records just before the step it
// checks. The windows, boxes, item table and hooks are reached through globals, so each test needs
// them set before it and cleared after it.
constexpr uint32_t kMe = 4321;
constexpr uint16_t kApple = 5001;  // stacks
constexpr uint16_t kPear = 5002;   // stacks
constexpr uint16_t kPlum = 5003;   // stacks
constexpr uint16_t kBlade = 5004;  // equipment
constexpr uint16_t kToken = 5005;  // cannot be traded
constexpr uint16_t kSled = 5006;   // a vehicle: not on a stall
constexpr uint16_t kSupply = TGy_ItemStallForm::kSupplyFurniture;
// Tail of the restock notice, kept as raw bytes so that it is compared byte for byte. Tests put
// the item name in front and the shown time behind.
const std::string kRestocked =
    "\xa6\xdb\xb0\xca\xb8\xc9\xb3\x66\xa8\xec\xb3\x63\xbd\xe6\xc5\x75\xa6\xec\xa4\x57\xa4\x46";

// Holds the stall window beside the bag window of the base fixture. The message boxes and the chat
// form are members whose addresses go into globals, so those globals must be null again before the
// members are destroyed.
class ItemStallTest : public ItemWindowTest {
 protected:
  // The base runs first because it provides the bag window, the player and the directory used
  // here. The new item table has to be in place before the stall window is made and shown, and the
  // last step, Show, already needs the character id and the hooks.
  void SetUp() override {
    ItemWindowTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kApple, "Apple").U8(f::Kind, 16).U16(f::Picture, kApple);
    AddItem(w, kPear, "Pear").U8(f::Kind, 16).U16(f::Picture, kPear);
    AddItem(w, kPlum, "Plum").U8(f::Kind, 16);
    // The blade gets an equip position and no Kind, which sets it apart from the stacking items:
    // it can be offered, but the bulk flag is refused for it.
    AddItem(w, kBlade, "Blade").U8(f::EquipPos, 1);
    // RestrictFlags 2 is what makes the token refused as not tradable.
    AddItem(w, kToken, "Token").U8(f::Kind, 16).U16(f::RestrictFlags, 2);
    AddItem(w, kSled, "Sled").U8(f::Kind, 39);
    AddItem(w, kSupply, "Store Box").U8(f::Kind, 28);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    form_->Grid->SetItemTable(nullptr);
    player_.CharId = kMe;
    // A map on which opening is allowed. The refusal test returns to it after each case.
    player_.MapNo = 1000;
    stall_ = new TGy_ItemStallForm();
    stall_->Grid->SetItemTable(nullptr);
    UIHandler->AddWindow(stall_);
    ItemStallForm = stall_;
    // Two separate boxes let a test answer one question without touching the other: closeBox_ for
    // closing with an unapplied name, bulkBox_ for switching bulk sale on.
    MsgBox = &closeBox_;
    MsgBox3 = &bulkBox_;
    TalkMsgForm = &chat_;
    SystemForm = nullptr;
    MoneyMenuLinks() = {};
    // The hook returns true for acceptable text. The search covers the whole name, so "damn shop"
    // is refused as well as "damn".
    StallWindowLinks().CheckNameText = [](std::string_view text) {
      return text.find("damn") == std::string_view::npos;
    };
    // The first show of a character creates its stall-name file.
    stall_->Show();
  }
  // Clears what SetUp put into the globals before the base tears down its windows. The hooks go
  // first, so none set by a test reaches the next one.
  void TearDown() override {
    StallWindowLinks() = {};
    MoneyMenuLinks() = {};
    TalkMsgForm = nullptr;
    MsgBox3 = nullptr;
    MsgBox = nullptr;
    ItemStallForm = nullptr;
    ItemWindowTest::TearDown();
  }

  // The item goes into the bag data and into the grid, and the sync then brings the bag window in
  // line with the data. The slot is narrowed to uint8_t, so it must stay below 256.
  void PutItem(int slot, uint16_t id, uint8_t count = 1) {
    Put(slot, id, count);
    uint8_t cell = uint8_t(slot);
    form_->Grid->AddItem(id, count, cell);
    form_->SyncFromInventory();
  }
  // One piece of supply furniture in the home layout is enough for the supply tab to accept items.
  void Furniture() { player_.HomeLayout->Items[7] = kSupply; }
  // Lines are counted from 1, as in the window's own calls such as SwitchToLotPrice(1). The
  // reference lets a test change a line directly.
  TGy_ItemStallForm::TLine& Sell(int n) { return stall_->Selling[size_t(n)]; }
  TGy_ItemStallForm::TLine& Spare(int n) { return stall_->Supply[size_t(n)]; }
  // 0 is a free icon, 4 one reserved by the selling tab and 30 one reserved by the supply tab.
  uint8_t Busy(int slot) { return form_->Icons[size_t(slot)]->BusyKind; }
  // The line of a tab holding a bag slot; nullptr when none.
  TGy_ItemStallForm::TLine* LineOf(Tab tab, int slot) {
    for (int n = 1; n <= TGy_ItemStallForm::kLines; ++n) {
      TGy_ItemStallForm::TLine& l = tab == Tab::Selling ? Sell(n) : Spare(n);
      if (l.Icon->SourceSlot == slot) return &l;
    }
    return nullptr;
  }
  // Puts bag slots onto a tab with prices.
  void Place(Tab tab, std::initializer_list<std::pair<int, const char*>> lines) {
    // The tab being shown decides where GridIconClick puts an item, so the supply tab has to be
    // opened before the first click.
    if (tab == Tab::Supply) stall_->ShowSupplyTab();
    for (const auto& [slot, price] : lines) {
      stall_->GridIconClick(slot);
      // A refused click leaves no line holding the slot. LineOf then gives nullptr and the price
      // is skipped.
      if (TGy_ItemStallForm::TLine* l = LineOf(tab, slot)) l->Price->SetText(price);
    }
    // Ends on the selling tab whichever tab was filled, so later clicks in a test start from
    // there.
    stall_->ShowSellingTab();
  }
  void Offer(std::initializer_list<std::pair<int, const char*>> lines) {
    Place(Tab::Selling, lines);
  }
  void Reserve(std::initializer_list<std::pair<int, const char*>> lines) {
    Place(Tab::Supply, lines);
  }
  // The first byte picks the handler and the rest is handed over as the payload, so the body must
  // not be empty.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  Lines Chat() const {
    Lines lines;
    for (const Tfq_MsgData& m : chat_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }
  // Forgets earlier notices and requests. Call it right before the step under test, or the
  // set-up's own notices would be compared too.
  void Fresh() {
    told_.clear();
    net_.ClearSent();
  }

  // Registers the stall's message handlers, which is how bodies passed to Receive reach the
  // window.
  nettest::NetSession net_{{RegisterItemStallMessages}};
  TGy_ItemStallForm* stall_ = nullptr;
  TFq_TalkMsgFormPlus closeBox_;
  TFq_TalkMsgFormPlus bulkBox_;
  TTalkMsgForm chat_;
  Lines told_;
  // Stores each notice as text, slash and milliseconds, so one string comparison covers both:
  // "Enter a name" shown for 1200 ms becomes "Enter a name/1200".
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

// Each line is given as slot, price, sale mode and bulk flag: {4, 14, 2, 0} is bag slot 4 at price
// 14, sold as a lot, without bulk sale.
std::string OpenBody(const std::string& name, uint8_t style,
                     const std::vector<fixtures::StallLine>& lines) {
  return fixtures::OpenItemStallRequest(name, style, lines);
}

TEST_F(ItemStallTest, AddingReservesTheIconOrTellsWhyNot) {
  struct Case {
    const char* Why;
    uint16_t Id;
    std::function<void(TThing&)> Setup;
    const char* Told;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"plain", kApple, nullptr, ""},
      {"not tradable", kToken, nullptr, "Can't trade this/2000"},
      {"vehicle", kSled, nullptr, "Can't sell it on stall/2000"},
      {"forged", kBlade, [](TThing& t) { t.ForgeLevel = 3; }, "Can't trade this/2000"},
      {"other look", kBlade, [](TThing& t) { t.LookItemId = kApple; }, "Can't trade this/2000"},
      {"locked", kApple, [](TThing& t) { t.Attribute6 = 1; },
       "Item locked. Please contact support/2000"},
  };
  for (const Case& c : cases) {
    stall_->ResetLines();
    PutItem(3, c.Id, 2);
    // Changes the bag item only after PutItem has written it. The stall must therefore judge the
    // item's present state when the icon is clicked.
    if (c.Setup) c.Setup(player_.Inventory[3]);
    Fresh();
    stall_->GridIconClick(3);
    const bool accepted = std::string(c.Told).empty();
    EXPECT_EQ(told_, accepted ? Lines{} : Lines{c.Told}) << c.Why;
    // SourceSlot 0 means the line holds nothing, which is why bag slots start at 1.
    EXPECT_EQ(Sell(1).Icon->SourceSlot, accepted ? 3 : 0) << c.Why;
    EXPECT_EQ(Busy(3), accepted ? 4 : 0) << c.Why;
    // Puts the icon and the slot back to blank, so neither a reservation nor a changed attribute
    // carries over to the next case.
    form_->Icons[3]->BusyKind = 0;
    player_.Inventory[3] = TThing(3);
  }
}

TEST_F(ItemStallTest, TheSameItemTwiceAndASixthItemAreRefused) {
  for (int s = 1; s <= 6; ++s)
    PutItem(s, kApple, 1);
  stall_->GridIconClick(1);
  Fresh();
  stall_->GridIconClick(1);
  EXPECT_EQ(told_, Lines{"Item selected for sale/2000"});
  for (int s = 2; s <= 6; ++s)
    stall_->GridIconClick(s);
  EXPECT_EQ(Sell(5).Icon->SourceSlot, 5);
  EXPECT_EQ(Busy(6), 0);
  EXPECT_EQ(stall_->FreeSellingLine(), 0);
}

TEST_F(ItemStallTest, TheSupplyTabNeedsTheFurniture) {
  PutItem(2, kPear, 4);
  stall_->ShowSupplyTab();
  Fresh();
  // Without the furniture the click does nothing and shows no notice. The same click after
  // Furniture() reserves the item, so the layout is looked up at click time.
  stall_->GridIconClick(2);
  EXPECT_EQ(Spare(1).Icon->ItemId, 0);
  EXPECT_TRUE(told_.empty());
  Furniture();
  stall_->GridIconClick(2);
  EXPECT_EQ(Spare(1).Icon->SourceSlot, 2);
  EXPECT_EQ(Busy(2), 30);
  // The selling tab's right click leaves a supply reservation alone.
  stall_->ShowSellingTab();
  stall_->RemoveByGridIcon(2);
  EXPECT_EQ(Busy(2), 30);
  stall_->ShowSupplyTab();
  stall_->RemoveByGridIcon(2);
  EXPECT_EQ(Busy(2), 0);
  EXPECT_EQ(Spare(1).Icon->ItemId, 0);
}

TEST_F(ItemStallTest, RemovingALineFreesItsIconAndBulkFlag) {
  PutItem(4, kApple, 5);
  Offer({{4, "120"}});
  Sell(1).BulkFlag = true;
  Sell(1).SaleMode = 2;
  // The right click goes to the line's own icon, not to the bag icon, and has to find its way back
  // to bag slot 4 to free it.
  Sell(1).Icon->RightButtonUp({}, 0, 0);
  EXPECT_EQ(Busy(4), 0);
  EXPECT_EQ(Sell(1).Icon->ItemId, 0);
  EXPECT_EQ(Sell(1).Price->Text, "0");
  EXPECT_FALSE(Sell(1).BulkFlag);
  EXPECT_EQ(Sell(1).BulkButton->PictureName, "btn_buysame_1");
  EXPECT_EQ(Sell(1).SaleMode, 2);  // the mode stays with the line
}

TEST_F(ItemStallTest, EmptyingTheLinesReleasesWhatTheyReserved) {
  Furniture();
  PutItem(1, kApple, 2);
  PutItem(2, kPear, 2);
  // One item on each tab, because the two tabs use different busy marks and both have to be
  // released.
  Offer({{1, "10"}});
  Reserve({{2, "20"}});
  // Hidden by the business menu, shown again: a fresh set-up.
  stall_->Hide();
  stall_->Show();
  EXPECT_EQ((std::vector<int>{Busy(1), Busy(2)}), (std::vector<int>{0, 0}));
  EXPECT_EQ(Sell(1).Icon->ItemId, 0);
  // The close buttons release them as well.
  Offer({{1, "10"}});
  Reserve({{2, "20"}});
  stall_->CloseButton->Press();
  EXPECT_EQ((std::vector<int>{Busy(1), Busy(2)}), (std::vector<int>{0, 0}));
  EXPECT_FALSE(stall_->Visible);
}

TEST_F(ItemStallTest, ModesBulkFlagAndStyles) {
  PutItem(1, kApple, 3);
  PutItem(2, kBlade, 1);
  Offer({{1, "10"}, {2, "20"}});
  // Mode 2 prices the whole lot and mode 1 a single piece. The two buttons share one place, so
  // just the one for the current mode is visible.
  stall_->SwitchToLotPrice(1);
  EXPECT_EQ(Sell(1).SaleMode, 2);
  EXPECT_TRUE(Sell(1).TotalButton->Visible);
  EXPECT_FALSE(Sell(1).SingleButton->Visible);
  stall_->SwitchToUnitPrice(1);
  EXPECT_EQ(Sell(1).SaleMode, 1);
  EXPECT_TRUE(Sell(1).SingleButton->Visible);

  Fresh();
  stall_->SellingBulkClick(2);
  EXPECT_EQ(told_, Lines{"Can't buy this/2000"});
  stall_->SellingBulkClick(1);
  bulkBox_.CancelClick();
  EXPECT_FALSE(Sell(1).BulkFlag);
  stall_->SellingBulkClick(1);
  bulkBox_.OkClick();
  EXPECT_TRUE(Sell(1).BulkFlag);
  EXPECT_EQ(Sell(1).BulkButton->PictureName, "btn_buysame_2");
  // Switching bulk sale off needs no answer: the flag falls on the click itself.
  stall_->SellingBulkClick(1);
  EXPECT_FALSE(Sell(1).BulkFlag);

  // Styles run from 1 to 6 and wrap at both ends. Starting at 1, two steps back give 6 and 5, and
  // three steps forward give 6, 1 and 2.
  std::vector<int> styles;
  for (int i = 0; i < 2; ++i) {
    stall_->PreviousStyle();
    styles.push_back(stall_->StallStyle);
  }
  for (int i = 0; i < 3; ++i) {
    stall_->NextStyle();
    styles.push_back(stall_->StallStyle);
  }
  EXPECT_EQ(styles, (std::vector<int>{6, 5, 6, 1, 2}));
}

TEST_F(ItemStallTest, OpeningSendsTheOfferThenNoSupply) {
  PutItem(1, kApple, 3);
  PutItem(2, kPear, 1);
  Offer({{1, "9999999"}, {2, "45"}});
  stall_->SwitchToLotPrice(1);
  stall_->SellingBulkClick(1);
  bulkBox_.OkClick();
  stall_->NameEditor->SetText("Fruit");
  stall_->NextStyle();
  Fresh();
  stall_->OpenStallClick();
  EXPECT_EQ(net_.Sent(), (Lines{OpenBody("Fruit", 2, {{1, 9999999, 2, 1}, {2, 45, 1, 0}}),
                                std::string("\x17\x1c", 2)}));
  // The busy marks are dropped and the window locks itself on the click. No reply is fed in here,
  // so none of this waits for the server.
  EXPECT_EQ((std::vector<int>{Busy(1), Busy(2)}), (std::vector<int>{0, 0}));
  EXPECT_FALSE(stall_->OkButton->Visible);
  EXPECT_TRUE(stall_->StopButton->Visible);
  EXPECT_TRUE(Sell(2).Price->ReadOnly);
  EXPECT_EQ(player_.SavedStallName, "Fruit");
  EXPECT_EQ(player_.SavedStallStyle, 2);
  // "Fruit" and its line end make 7 bytes, so only the first line of the file is compared.
  EXPECT_EQ(fixtures::ReadStallNameFile(dir_.Path(), kMe).substr(0, 7), "Fruit\r\n");
}

TEST_F(ItemStallTest, OpeningRestocksFromTheSupplyLines) {
  Furniture();
  for (int s = 1; s <= 6; ++s)
    PutItem(s, s <= 3 ? kApple : kPlum, 2);
  Offer({{1, "11"}, {2, "12"}, {3, "13"}});
  Reserve({{4, "14"}, {5, "15"}, {6, "16"}});
  // A mode other than the default shows that the setting travels with the item: slot 4 is sent
  // with mode 2.
  Spare(1).SaleMode = 2;
  stall_->NameEditor->SetText("Orchard");
  Fresh();
  stall_->OpenStallClick();
  // One notice for each line moved up, so two and not three.
  EXPECT_EQ(told_, (Lines{"Plum" + kRestocked + "/2000", "Plum" + kRestocked + "/2000"}));
  EXPECT_EQ(
      net_.Sent(),
      (Lines{OpenBody("Orchard", 1,
                      {{1, 11, 1, 0}, {2, 12, 1, 0}, {3, 13, 1, 0}, {4, 14, 2, 0}, {5, 15, 1, 0}}),
             fixtures::SupplyLinesRequest({{6, 16, 1, 0}})}));
}

TEST_F(ItemStallTest, WithoutTheFurnitureNoSupplyIsSent) {
  // The furniture has to be there while Reserve runs, or the supply tab would take nothing. It is
  // removed from the layout only afterwards, before the opening.
  Furniture();
  PutItem(1, kApple, 2);
  PutItem(2, kPear, 2);
  Offer({{1, "5"}});
  Reserve({{2, "6"}});
  player_.HomeLayout->Items.fill(0);
  stall_->NameEditor->SetText("Shop");
  Fresh();
  stall_->OpenStallClick();
  // The supply line still refills the stall; only its own request is left out.
  EXPECT_EQ(net_.Sent(),
            (Lines{OpenBody("Shop", 1, {{1, 5, 1, 0}, {2, 6, 1, 0}}), std::string("\x17\x1c", 2)}));
}

TEST_F(ItemStallTest, LinesAndNamesThatDoNotOpen) {
  struct Case {
    const char* Why;
    const char* Price;
    std::string Name;
    Lines Told;
  };
  // An emptied price stops the opening silently, while a price of zero is told. Names are measured
  // in bytes and 15 is already too long.
  const std::vector<Case> cases = {
      {"emptied price", "", "Shop", {}},
      {"zero price", "0", "Shop", {"Price can't be zero/1200"}},
      {"no name", "5", "", {"Enter a name/1200"}},
      {"15 bytes", "5", std::string(15, 'n'), {"Name is too long/1200"}},
      {"banned word", "5", "damn shop", {"Don't swear!/2000"}},
  };
  PutItem(1, kApple, 2);
  for (const Case& c : cases) {
    stall_->ResetLines();
    form_->Icons[1]->BusyKind = 0;
    Offer({{1, c.Price}});
    stall_->NameEditor->SetText(c.Name);
    Fresh();
    stall_->OpenStallClick();
    EXPECT_EQ(told_, c.Told) << c.Why;
    EXPECT_TRUE(net_.Sent().empty()) << c.Why;
    // A refused opening must not store the name. The check after the loop shows that the file
    // still has its default lines too.
    EXPECT_EQ(player_.SavedStallName, "") << c.Why;
  }
  EXPECT_EQ(fixtures::ReadStallNameFile(dir_.Path(), kMe),
            "Private Shop\r\nPrivate Shop\r\nPrivate Shop\r\n");
  // 14 bytes is the longest name accepted. Two requests sent, the offer and the supply one, show
  // that the opening went through.
  stall_->NameEditor->SetText(std::string(14, 'n'));
  Sell(1).Price->SetText("5");
  Fresh();
  stall_->OpenStallClick();
  EXPECT_EQ(net_.Sent().size(), 2u);
}

TEST_F(ItemStallTest, TheRefusalsBeforeOpeningInTheirOrder) {
  struct Case {
    const char* Why;
    std::function<void(TPlayer&)> Setup;
    const char* Told;
  };
  // This hook shows its own notice and returns true to refuse. The stall must add none of its own,
  // since exactly one notice is expected.
  const auto castle = [](uint16_t map) {
    if (map == 10068) ShowTimedMessage("castle: no stall", 2000);
    return map == 10068;
  };
  const std::vector<Case> cases = {
      {"map 12064", [](TPlayer& p) { p.MapNo = 12064; }, "Can't sell here/2000"},
      {"map 100", [](TPlayer& p) { p.MapNo = 100; }, "Can't sell here/2000"},
      {"map 10066", [](TPlayer& p) { p.MapNo = 10066; }, "Can't sell here/2000"},
      {"castle", [](TPlayer& p) { p.MapNo = 10068; }, "castle: no stall/2000"},
      {"bath", [](TPlayer& p) { p.Bathing = 1; }, "Can't craft in bath/2000"},
      {"remote", [](TPlayer& p) { p.AutoPlayRunning = 1; },
       "Can't perform during remote control/2000"},
      {"fishing", [](TPlayer& p) { p.Fishing = 1; }, "Fishing. Can't use/2000"},
      {"collecting", [](TPlayer& p) { p.ToolAction = 1; }, "Can't set stall now/2000"},
      {"mining", [](TPlayer& p) { p.Gathering = 1; }, "Can't set a stall /2000"},
      {"team", [](TPlayer& p) { p.TeamRole = 2; }, "Can't use stall/2000"},
      {"pet stall", [](TPlayer& p) { p.PetStallOpen = 1; }, "Can't set two stalls at once/2000"},
      {"riding", [](TPlayer& p) { p.RidingPet = 1; }, "Cant do while riding/2000"},
      {"vehicle out", [](TPlayer& p) { p.Inventory[9].VehicleState = 1; },
       "Collect vehicle before set stall/2000"},
      // The first refusal decides.
      {"bath and fishing", [](TPlayer& p) { p.Bathing = p.Fishing = 1; },
       "Can't craft in bath/2000"},
  };
  MoneyMenuLinks().CheckStallBan = castle;
  PutItem(1, kApple, 2);
  // The offer and the name are valid, so the state set by a case is the only thing that can stop
  // the opening.
  Offer({{1, "5"}});
  stall_->NameEditor->SetText("Shop");
  for (const Case& c : cases) {
    c.Setup(player_);
    Fresh();
    stall_->OpenStallClick();
    EXPECT_EQ(told_, Lines{c.Told}) << c.Why;
    EXPECT_TRUE(net_.Sent().empty()) << c.Why;
    // Every changed field goes back before the next case. If Bathing stayed 1, for example, the
    // fishing case would get the bath notice, because that check comes first.
    player_.MapNo = 1000;
    player_.Bathing = player_.Fishing = player_.ToolAction = player_.Gathering = 0;
    player_.AutoPlayRunning = player_.TeamRole = player_.PetStallOpen = player_.RidingPet = 0;
    player_.Inventory[9].VehicleState = 0;
  }
}

TEST_F(ItemStallTest, RenameStopAndCloseOfAnOpenStall) {
  // With the stall marked open before Show, the window takes the saved name into the editor rather
  // than starting a new set-up.
  player_.ItemStallOpen = 1;
  player_.SavedStallName = "Shop";
  stall_->Show();
  EXPECT_EQ(stall_->NameEditor->Text, "Shop");
  stall_->RefreshLines();
  EXPECT_TRUE(stall_->ChangeNameButton->Visible);
  // The unchanged name "Shop" is refused without a notice, as there is nothing to rename.
  const std::vector<std::pair<std::string, Lines>> refused = {
      {"", {"Enter a name/1200"}},
      {std::string(15, 'x'), {"Name is too long/1200"}},
      {"damn", {"Don't swear!/2000"}},
      {"Shop", {}},
  };
  for (const auto& [name, told] : refused) {
    stall_->NameEditor->SetText(name);
    Fresh();
    stall_->ChangeNameClick();
    EXPECT_EQ(told_, told) << name;
    EXPECT_TRUE(net_.Sent().empty()) << name;
  }
  stall_->NameEditor->SetText(std::string(14, 'x'));
  stall_->ChangeNameClick();
  // The rename body is 23 and 57, then the length byte 14, then the name. The saved name changes
  // at once, without a reply.
  EXPECT_EQ(net_.Sent(), Lines{std::string("\x17\x39\x0e", 3) + std::string(14, 'x')});
  EXPECT_EQ(player_.SavedStallName, std::string(14, 'x'));

  // An unapplied name asks before the window goes.
  stall_->NameEditor->SetText("Other");
  stall_->CloseClick();
  EXPECT_TRUE(stall_->Visible);
  closeBox_.OkClick();
  EXPECT_FALSE(stall_->Visible);

  stall_->Show();
  stall_->NextStyle();
  Fresh();
  // Stopping sends just 23 and 31, hides the window and saves the style chosen while the stall was
  // open.
  stall_->StopStallClick();
  EXPECT_EQ(net_.Sent(), Lines{std::string("\x17\x1f", 2)});
  EXPECT_FALSE(stall_->Visible);
  EXPECT_EQ(player_.SavedStallStyle, stall_->StallStyle);
}

TEST_F(ItemStallTest, ASaleEmptiesOnlyALineWhoseStackIsGone) {
  PutItem(1, kApple, 3);
  PutItem(2, kPear, 2);
  Offer({{1, "10"}, {2, "20"}});
  player_.ItemStallOpen = 1;
  // The bag is changed by hand before the message. It is the bag's remaining count, not the sold
  // amount in the message, that decides whether the line is emptied.
  player_.Inventory[1].Count = 0;
  Receive(fixtures::StallSoldBody(1, kApple, 3, 30, 1));
  Receive(fixtures::StallSoldBody(1, kPear, 1, 20, 2));
  // An unknown slot still gives a chat line and adds to the total, but no line is touched.
  Receive(fixtures::StallSoldBody(1, kPear, 1, 20, 60));  // no such slot
  Receive(fixtures::StallSoldBody(2, 65535, 1, 500, 0));
  EXPECT_EQ(Chat(), (Lines{"Sold Apple 3pcs", "Sold Pear 1pcs", "Sold Pear 1pcs",
                           "Your points card was sold"}));
  EXPECT_EQ(Sell(1).Icon->ItemId, 0);
  EXPECT_EQ(Sell(1).Price->Text, "0");
  EXPECT_EQ(Sell(2).Icon->SourceSlot, 2);
  // All four sales count: 30 + 20 + 20 + 500 = 570, including the one without a slot and the
  // points card.
  EXPECT_EQ(stall_->SoldTotal, 570);
}

TEST_F(ItemStallTest, SupplyMarksAndRestockReplies) {
  Furniture();
  PutItem(3, kPlum, 5);
  PutItem(4, kPear, 5);
  // Slot 5 holds a real item, so its missing mark below can only come from the list having ended
  // early.
  PutItem(5, kApple, 1);
  Reserve({{3, "30"}, {4, "40"}});
  // A slot above 50 ends the list; the record after it is not applied.
  Receive(fixtures::SupplyMarksBody({{3, 30}, {4, 40}, {51, 1}, {5, 50}}));
  EXPECT_TRUE(player_.Inventory[4].ItemStallMarked);
  EXPECT_FALSE(player_.Inventory[5].ItemStallMarked);

  player_.ItemStallOpen = 1;
  Fresh();
  // Two records promised, the second's slot is outside the bag: it ends.
  Receive(fixtures::RestockedBody(3, {{3, 2, 1}, {0, 1, 0}, {4, 1, 0}}));
  EXPECT_EQ(told_, Lines{"Plum" + kRestocked + "/2000"});
  EXPECT_EQ(Sell(1).Icon->SourceSlot, 3);
  EXPECT_EQ(Sell(1).Price->Text, "30");
  EXPECT_EQ(Sell(1).SaleMode, 2);
  EXPECT_TRUE(Sell(1).BulkFlag);
  // The item trades its supply mark for a selling mark, so it does not count for both tabs.
  EXPECT_TRUE(player_.Inventory[3].StallMarked);
  EXPECT_FALSE(player_.Inventory[3].ItemStallMarked);
  EXPECT_EQ(Spare(1).Icon->ItemId, 0);
  EXPECT_EQ(Spare(2).Icon->SourceSlot, 4);

  player_.ItemStallOpen = 0;
  // With the stall no longer open, the reply clears what is left of the supply: the mark on slot
  // 4, its line and its busy icon.
  Receive(fixtures::SupplyClearedBody());
  EXPECT_FALSE(player_.Inventory[4].ItemStallMarked);
  EXPECT_EQ(Spare(2).Icon->ItemId, 0);
  EXPECT_EQ(Busy(4), 0);
}

TEST_F(ItemStallTest, AnInterserverShowHidesAgain) {
  TFq_SystemForm system;
  system.OnInterserver = true;
  SystemForm = &system;
  Fresh();
  stall_->Show();
  // The system form is a local of this test, so the global must be null again before the test
  // returns.
  SystemForm = nullptr;
  EXPECT_FALSE(stall_->Visible);
  EXPECT_EQ(told_, Lines{"Doesn't work on Interserver/2000"});
}

// An open stall: the OK place shows its greyed picture, the line buttons
// are gone, and resting the pointer on a line's bulk place tells that bulk
// sale is on.
TEST_F(ItemStallTest, AnOpenStallIsDrawnLockedWithTheBulkTip) {
  // Flat single-colour pictures let one pixel tell which picture was drawn at a place.
  Solid("Form_KeepItemStall_1", TGy_ItemStallForm::kWidth, TGy_ItemStallForm::kHeight,
        {30, 28, 40});
  Solid("btn_ok_gray", 67, 25, {0, 200, 200});
  Solid("btn_buysame_gray_2", 21, 18, {200, 0, 200});
  PutItem(1, kApple, 3);
  Offer({{1, "120"}});
  Sell(1).BulkFlag = true;
  player_.ItemStallOpen = 1;
  form_->Hide();
  const auto draw = [this](int32_t x, int32_t y) {
    device_.MouseX = x;
    device_.MouseY = y;
    // Blanks the whole frame before each draw, so a pixel left by the previous draw cannot be
    // taken for a new one.
    std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
    device_.ClearStopObject();
    UIHandler->DrawWindows();
  };
  const int32_t x0 = stall_->Left, y0 = stall_->Top;
  draw(-100, -100);
  // The buttons are looked at after a draw, since ItemStallOpen was set directly and no click
  // locked the window.
  EXPECT_FALSE(stall_->OkButton->Visible);
  EXPECT_FALSE(Sell(1).BulkButton->Visible);
  EXPECT_FALSE(Sell(1).SingleButton->Visible);
  EXPECT_EQ(Fb(x0 + 81 + 30, y0 + 425 + 12), Fb(x0 + 81 + 31, y0 + 425 + 12));
  const uint16_t okGrey = Fb(x0 + 81 + 30, y0 + 425 + 12);
  const uint16_t bulkGrey = Fb(x0 + 173 + 10, y0 + 99 + 9);
  EXPECT_NE(okGrey, 0);
  EXPECT_NE(bulkGrey, okGrey);
  // The tip's box ends 30 right of and 5 below the pointer.
  const int32_t mx = x0 + 180, my = y0 + 105;
  draw(mx, my);
  // The point lies at x0 + 205, inside the tip's reach but right of the 21 wide bulk picture that
  // starts at x0 + 173. A change there when the flag is cleared comes from the tip, not from the
  // picture.
  const uint16_t withTip = Fb(mx + 25, my);
  Sell(1).BulkFlag = false;
  draw(mx, my);
  EXPECT_NE(withTip, Fb(mx + 25, my));
}

// The set-up window with two selling lines, as the sample installation
// draws it: the lines' icons, prices, mode and bulk buttons, the name, the
// sign of style 3, the greyed stop button and the bag.
TEST_F(ItemStallTest, TheWindowWithTwoSellingLines) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  // These pictures exist as files only, so they are read back and added to the picture store by
  // name. An empty read stops the test and names the missing picture.
  for (const char* name :
       {"btn_ok_2", "Btn_Close_2", "Btn_Close_s_1", "Btn_ArrowL_1", "Btn_ArrowR_1"}) {
    std::ifstream in(dir_.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(bytes.empty()) << name;
    Db().AddPicture(bytes, name, "", 0, true);
  }
  for (const auto& p : fixtures::SampleItemStallPictures())
    Db().AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  for (const auto& [name, picture] : fixtures::SampleStallPictures())
    Db().AddPicture(fixtures::MakeBmp(picture), name, "", 0, true);
  Solid(std::to_string(kApple), 32, 32, {200, 40, 40});
  Solid(std::to_string(kPear), 32, 32, {220, 200, 60});
  // The sample installation holds no reserved-item marks: none is drawn.
  LoadGridPictures();
  fixtures::WriteSampleFonts(dir_.Path());
  // The font files must be written before this line, which loads them. The test owns the font and
  // deletes it after the pixels are copied.
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);

  PutItem(1, kApple, 3);
  PutItem(7, kPear, 1);
  Offer({{1, "120"}, {7, "45"}});
  stall_->SwitchToLotPrice(1);
  stall_->SellingBulkClick(1);
  bulkBox_.OkClick();
  stall_->NameEditor->SetText("Fruit Stand");
  // Two steps from style 1 give style 3.
  stall_->NextStyle();
  stall_->NextStyle();
  stall_->SoldTotal = 1234;
  form_->Hide();  // the status window would lie over the bag
  device_.MouseX = -100;
  device_.MouseY = -100;
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  device_.ClearStopObject();
  UIHandler->DrawWindows();
  // The window has to be centred on the 800 by 600 screen. The position is asserted before its
  // pixels are read out.
  ASSERT_EQ(stall_->Left, (800 - TGy_ItemStallForm::kWidth) / 2);
  ASSERT_EQ(stall_->Top, (600 - TGy_ItemStallForm::kHeight) / 2);

  std::vector<uint16_t> window;
  for (int32_t y = 0; y < stall_->Height; ++y)
    for (int32_t x = 0; x < stall_->Width; ++x)
      window.push_back(Fb(stall_->Left + x, stall_->Top + y));
  delete DrawFont;
  DrawFont = nullptr;
  // Glyphs cached from this font must not be used by a later test with another font.
  TDrawFont::ResetGlyphCaches();
  // CheckGolden returns an empty string on a match, so a failure prints its message.
  EXPECT_EQ(fixtures::CheckGolden("tests/trade/golden/item_stall_form.png", window, stall_->Width,
                                  stall_->Height),
            "");
}

}  // namespace
}  // namespace itemtest
