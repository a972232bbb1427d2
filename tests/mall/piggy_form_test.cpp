// The piggy bank and the purse: the refusal ladders of both buttons on both
// windows with their words and request bodies, the free slots a take needs,
// the frame's cuts of the amounts to the balance and the carried silver,
// the step buttons and the bar, the balance reply, the looks on opening, and
// the window as drawn.
#include "features/mall/piggy_form.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/piggy_messages.h"
#include "fixtures/piggy_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_piggy.h"
#include "fixtures/sample_screens.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace piggy_form_test {
namespace {

namespace f = tables::item_field;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kStone = 1001;  // what fills the bag's other slots
// Carry writes from slot 1 upward without looking at what is there, so the purse sits above the
// slots it uses. The largest amount carried here, 2,575, takes slots 1 to 3.
constexpr uint8_t kPurseSlot = 7;

// The fixture keeps both windows, the player and the bag as real objects behind the program's
// globals. A test puts silver in the bag, opens a window, types an amount and either presses a
// button or runs a frame. The outcome is then read from told_ (timed messages) and net_ (request
// bodies). The bag, the balance and the windows last for the whole test, so a test that loops over
// cases must reset what the next case reads.
class PiggyTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSamplePiggyPictures(dir_.Path());
    fixtures::WriteSampleFonts(dir_.Path());
    // The cache is dropped after the three writers have run, so that later lookups see the files
    // they wrote.
    platform::ForgetDirectoryCache();
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kStone, "Stone").U8(f::Kind, 3);
    AddItem(w, kSilverItem, "Silver").U8(f::Kind, 3).U16(f::Picture, 3000);
    AddItem(w, kSilverOf50Item, "Silver Pouch").U8(f::Kind, 3).U16(f::Picture, 3032);
    AddItem(w, kPurseItem, "Purse").U8(f::Kind, 3).U16(f::Picture, 3423);
    AddItem(w, kPiggyBankItem, "Piggy Bank").U8(f::Kind, 29).U16(f::Picture, 3912);
    AddItem(w, kTigerBankItem, "Tiger Bank").U8(f::Kind, 29).U16(f::Picture, 3944);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    ThingManage = &things_;
    // The windows are built last, when pictures, font, item table and player are all in place
    // behind their globals.
    piggy_ = std::make_unique<TPiggyForm>();
    PiggyForm = piggy_.get();
    purse_ = std::make_unique<TPurseForm>();
    PurseForm = purse_.get();
    Put(kPurseSlot, kPurseItem, 1);
    purse_->PurseSlot = kPurseSlot;
  }
  void TearDown() override {
    // The windows go first, while the globals they were built on still point at live objects. The
    // base class comes last, because SetUp started with it.
    purse_.reset();
    piggy_.reset();
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    // The glyph caches are static and outlast the font object, so they are emptied here or the
    // next test would start with this one's glyphs.
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }

  void Put(uint8_t slot, uint16_t id, uint8_t count) {
    // Id and Count are the two fields written. Whatever else the slot holds, such as a purse's
    // Content, stays as it was.
    player_.Inventory[slot].ItemId = id;
    player_.Inventory[slot].Count = count;
  }
  // Silver in the bag: fifties first (slots 1..), then the rest in one
  // stack; every other slot but the purse's filled so that `free` are left.
  void Carry(int32_t silver, int32_t free = 40) {
    uint8_t slot = 1;
    // One fifty-silver stack holds up to 50 pieces, or 2,500 silver. Carry(2575) has 51 fifties:
    // 50 go in slot 1, one in slot 2, and the remaining 25 single silver in slot 3. Silver from an
    // earlier call is not removed first.
    for (int32_t fifties = silver / 50; fifties > 0; fifties -= 50)
      Put(slot++, kSilverOf50Item, uint8_t(std::min(fifties, 50)));
    if (silver % 50 != 0) Put(slot++, kSilverItem, uint8_t(silver % 50));
    Fill(free);
  }
  void Fill(int32_t free) {
    int32_t empty = 0;
    for (uint8_t s = 1; s <= 50; ++s)
      if (player_.Inventory[s].ItemId == 0) ++empty;
    // Stones go in from slot 50 downward, which leaves the low slots free. A bag that already has
    // no more than `free` empty slots is left alone. The counter is unsigned, and stopping at 0
    // keeps it from wrapping.
    for (uint8_t s = 50; s >= 1 && empty > free; --s)
      if (player_.Inventory[s].ItemId == 0) {
        Put(s, kStone, 1);
        --empty;
      }
  }
  void Frame() {
    // The stop object of the previous frame is cleared before either window is painted.
    device_.ClearStopObject();
    for (TSilverStoreForm* w : {static_cast<TSilverStoreForm*>(piggy_.get()),
                                static_cast<TSilverStoreForm*>(purse_.get())})
      if (w->Visible) w->PaintTree(device_);
  }
  // A press and release on a point of the screen, each after a frame.
  void ClickAt(int32_t x, int32_t y) {
    // The release has no frame after it, so checks after ClickAt see what the click itself did. A
    // test that wants the amounts cut or the displays refreshed has to call Frame again.
    device_.InputMouseMove(0, x, y);
    Frame();
    device_.InputMouseDown(mbLeft, ssLeft, x, y);
    Frame();
    device_.InputMouseUp(mbLeft, 0, x, y);
  }

  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TThingManage things_;
  std::unique_ptr<TPiggyForm> piggy_;
  std::unique_ptr<TPurseForm> purse_;
  TFq_HInputDevice device_;
  // The drop requests need just the composer, as they add request builders and no handlers.
  nettest::NetSession net_{RegisterPiggyMessages,
                           [](net::Dispatcher&, net::Composer& b) { RegisterItemDropRequests(b); }};
  Told told_;
  // Messages are kept as text and milliseconds in one string, as in "Not enough space/1000", so
  // one comparison covers both. The callback writes to told_, which is declared before it and so
  // outlives it.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

// --- The buttons' ladders ---------------------------------------------------------

struct LadderCase {
  const char* Name;
  int32_t Carried;
  int32_t Balance;
  int32_t Amount;
  const char* Told;   // "" when the request goes out
  // The default of -1 marks a case in which no request may go out.
  int32_t Sent = -1;  // the amount sent
};

TEST_F(PiggyTest, PiggyDepositRefusesInItsOrderUpTo40000) {
  // The second case breaks both rules, with 101 wanted of 100 carried and the bank already full,
  // which fixes the order of the checks. The limit is inclusive: 39,000 + 1,000 passes and 39,000
  // + 1,001 does not. In the case at the top of the range, balance plus 1 does not fit a signed
  // 32-bit figure, so a wrapped sum would slip under the limit.
  const LadderCase cases[] = {
      {"more than carried", 100, 0, 101, "Insufficient Silver/1200"},
      {"more than carried before the limit", 100, 40'000, 101, "Insufficient Silver/1200"},
      {"up to exactly 40,000", 1'500, 39'000, 1'000, "", 1'000},
      {"one more", 1'500, 39'000, 1'001, "Can't store more than 40K silver/1200"},
      {"a balance at the top of its range", 1'500, 2'147'483'647, 1,
       "Can't store more than 40K silver/1200"},
      {"zero", 0, 0, 0, "Amount cant be zero/1200"},
      {"all that is carried", 2'550, 0, 2'550, "", 2'550},
  };
  for (const LadderCase& c : cases) {
    SCOPED_TRACE(c.Name);
    player_.Inventory = {};
    Carry(c.Carried);
    player_.PiggyBalance = c.Balance;
    piggy_->OpenForBank(2, 17);
    // The amount is typed after opening, because OpenForBank sets both amounts back to 0.
    piggy_->DepositAmount->SetText(std::to_string(c.Amount));
    told_.clear();
    net_.ClearSent();
    // No frame runs between typing and pressing. A frame would cut 101 to the 100 carried, and the
    // refusal for too much could not be reached.
    piggy_->DepositClick();
    EXPECT_EQ(told_, c.Told[0] ? Told{c.Told} : Told{});
    // The bank number given to OpenForBank, 17, has to come back in the request. The leading 1
    // marks a deposit, where a take has 2.
    EXPECT_EQ(net_.Sent(), c.Sent >= 0 ? Bodies{fixtures::PiggyRequest(1, 17, c.Sent)} : Bodies{});
  }
}

TEST_F(PiggyTest, TakingSilverNeedsASlotForTheRestAndOnePerFiftyFifties) {
  // 51 is one fifty and one single silver, so two slots. 2,500 is fifty fifties and fits one slot,
  // 2,550 is 51 fifties and needs two, and 5,000 is two full stacks with no rest.
  const struct {
    int32_t Amount, Slots;
  } cases[] = {{1, 1}, {49, 1}, {50, 1}, {51, 2}, {2'500, 1}, {2'501, 2}, {2'550, 2}, {5'000, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Amount);
    EXPECT_EQ(SlotsForSilver(c.Amount), c.Slots);
    player_.PiggyBalance = 40'000;
    piggy_->OpenForBank(1, 3);
    // Each amount is tried with exactly the slots it needs and then with one fewer. For an amount
    // that needs one slot, the second try is a completely full bag.
    for (const int32_t free : {c.Slots, c.Slots - 1}) {
      player_.Inventory = {};
      // The purse is put back before filling, so its slot counts as taken and is not filled with a
      // stone.
      Put(kPurseSlot, kPurseItem, 1);
      Fill(free);
      // If the bag were not as full as planned, the checks below would prove nothing, so the test
      // stops here.
      ASSERT_EQ(things_.CountFreeSlots(), free);
      piggy_->TakeAmount->SetText(std::to_string(c.Amount));
      told_.clear();
      net_.ClearSent();
      piggy_->TakeClick();
      if (free == c.Slots) {
        EXPECT_EQ(told_, Told{});
        EXPECT_EQ(net_.Sent(), Bodies{fixtures::PiggyRequest(2, 3, c.Amount)});
      } else {
        EXPECT_EQ(told_, Told{"Not enough space/1000"});
        EXPECT_EQ(net_.Sent(), Bodies{});
      }
    }
  }
  piggy_->TakeAmount->SetText("0");
  told_.clear();
  piggy_->TakeClick();
  // The wording for zero differs between the buttons, "can't" here and "cant" on this window's
  // deposit, and the texts are compared letter for letter.
  EXPECT_EQ(told_, Told{"Amount can't be zero/1200"});
}

TEST_F(PiggyTest, PurseRefusesInItsOrderUpTo20000) {
  const LadderCase deposits[] = {
      {"zero", 0, 0, 0, "Amount can't be zero/1200"},
      {"more than carried", 100, 0, 101, "Insufficient Silver/1200"},
      {"up to exactly 20,000", 1'500, 19'000, 1'000, "", 1'000},
      {"one more", 1'500, 19'000, 1'001, "Can't store more than 20,000 silver/1200"},
  };
  for (const LadderCase& c : deposits) {
    SCOPED_TRACE(c.Name);
    player_.Inventory = {};
    // The cleared bag gets its purse back before Carry runs, so Carry counts that slot as taken.
    // The purse's balance is the Content of this item, not a field of the player.
    Put(kPurseSlot, kPurseItem, 1);
    player_.Inventory[kPurseSlot].Content = uint16_t(c.Balance);
    Carry(c.Carried);
    purse_->OpenForSlot(kPurseSlot);
    purse_->DepositAmount->SetText(std::to_string(c.Amount));
    told_.clear();
    net_.ClearSent();
    purse_->DepositClick();
    EXPECT_EQ(told_, c.Told[0] ? Told{c.Told} : Told{});
    // A purse deposit is request 3 and names the bag slot, where the piggy bank's deposit is 1 and
    // names the bank.
    EXPECT_EQ(net_.Sent(),
              c.Sent >= 0 ? Bodies{fixtures::PurseRequest(3, kPurseSlot, c.Sent)} : Bodies{});
  }
  // The window is not reopened between these cases. Each one changes Content alone, and the press
  // has to go by the new figure: the first refuses 101 against 100, although the last deposit case
  // had left 19,000.
  const LadderCase takes[] = {
      {"more than the purse holds", 0, 100, 101, "Can't take Silver, not space/1200"},
      {"zero", 0, 100, 0, "Amount cant be zero/1200"},
      {"all it holds", 0, 100, 100, "", 100},
  };
  for (const LadderCase& c : takes) {
    SCOPED_TRACE(c.Name);
    player_.Inventory[kPurseSlot].Content = uint16_t(c.Balance);
    purse_->TakeAmount->SetText(std::to_string(c.Amount));
    told_.clear();
    net_.ClearSent();
    purse_->TakeClick();
    EXPECT_EQ(told_, c.Told[0] ? Told{c.Told} : Told{});
    EXPECT_EQ(net_.Sent(),
              c.Sent >= 0 ? Bodies{fixtures::PurseRequest(2, kPurseSlot, c.Sent)} : Bodies{});
  }
}

// --- The frame ----------------------------------------------------------------------

TEST_F(PiggyTest, EachFrameCutsTheAmountsToWhatTheBankAndTheBagHold) {
  Carry(120);
  player_.PiggyBalance = 1'234;
  piggy_->OpenForBank(1, 1);
  piggy_->TakeAmount->SetText("999999");
  piggy_->DepositAmount->SetText("");
  // The frame does the cutting: 999999 becomes the balance of 1,234, the bar moves along with it,
  // and an empty editor becomes 0.
  Frame();
  EXPECT_EQ(piggy_->StoredDisplay->Text, "1234");
  EXPECT_EQ(piggy_->CarriedDisplay->Text, "120");
  EXPECT_EQ(piggy_->TakeAmount->Text, "1234");
  EXPECT_EQ(piggy_->TakeBar->Position, 1'234);
  EXPECT_EQ(piggy_->DepositAmount->Text, "0");
  piggy_->DepositAmount->SetText("500");
  Frame();
  EXPECT_EQ(piggy_->DepositAmount->Text, "120");
  EXPECT_EQ(piggy_->DepositBar->Position, 120);
  // An amount within the limit moves the bar to it.
  piggy_->TakeAmount->SetText("30");
  Frame();
  EXPECT_EQ(piggy_->TakeBar->Position, 30);
  // The steps stay on the bar.
  piggy_->StepTake(true);
  EXPECT_EQ(piggy_->TakeAmount->Text, "31");
  piggy_->StepDeposit(true);
  // The deposit already stood at the 120 carried, so a step up has nowhere to go. The step down
  // from 0 below is the other end.
  EXPECT_EQ(piggy_->DepositAmount->Text, "120");
  piggy_->DepositAmount->SetText("0");
  Frame();
  piggy_->StepDeposit(false);
  EXPECT_EQ(piggy_->DepositAmount->Text, "0");
  // While its thumb is held, the editor follows the bar.
  piggy_->TakeBar->Dragging = true;
  // The editor still says 31 here. Without Dragging the frame would move the bar back to 31
  // instead of writing 700 into the editor.
  piggy_->TakeBar->SetPosition(700);
  Frame();
  EXPECT_EQ(piggy_->TakeAmount->Text, "700");
  piggy_->TakeBar->Dragging = false;
  // The purse's balance is its bag item's.
  player_.Inventory[kPurseSlot].Content = 300;
  purse_->OpenForSlot(kPurseSlot);
  purse_->TakeAmount->SetText("301");
  Frame();
  EXPECT_EQ(purse_->StoredDisplay->Text, "300");
  EXPECT_EQ(purse_->TakeAmount->Text, "300");
}

TEST_F(PiggyTest, ClicksOnTheButtonsSend) {
  Carry(100);
  player_.PiggyBalance = 50;
  piggy_->OpenForBank(1, 9);
  // The click points are offsets from the window's corner, added to its place on the screen.
  const TPoint at = piggy_->AbsolutePos();
  // Where the two buttons touch, the deposit button takes the click.
  ClickAt(at.X + 165 + 16, at.Y + 133);
  EXPECT_EQ(told_, Told{"Amount cant be zero/1200"});
  piggy_->TakeAmount->SetText("20");
  ClickAt(at.X + 165 + 16, at.Y + 145);
  // Sent holds everything since the test began, so this also shows that the refused deposit click
  // sent nothing.
  EXPECT_EQ(net_.Sent(), Bodies{fixtures::PiggyRequest(2, 9, 20)});
  ClickAt(at.X + 154 + 6, at.Y + 145 + 11);
  // 20 became 21, so the take before it left the typed amount standing.
  EXPECT_EQ(piggy_->TakeAmount->Text, "21");
  ClickAt(at.X + 138 + 44, at.Y + 187 + 12);
  EXPECT_FALSE(piggy_->Visible);
}

// --- The balance reply ----------------------------------------------------------------

TEST_F(PiggyTest, TheBalanceReplySetsThePlayersBalanceWhateverItsResult) {
  for (const uint8_t result : {0, 1, 2}) {
    EXPECT_TRUE(net_.Connect.DispatchBody(fixtures::PiggyBalanceBody(result, 1'000 + result)));
    EXPECT_EQ(player_.PiggyBalance, 1'000 + result);
  }
  // A body too short for the balance changes nothing.
  const std::string body = fixtures::PiggyBalanceBody(0, 77);
  EXPECT_FALSE(net_.Connect.DispatchBody(body.substr(0, body.size() - 1)));
  EXPECT_EQ(player_.PiggyBalance, 1'002);
}

// --- Opening ---------------------------------------------------------------------------

TEST_F(PiggyTest, OpeningChoosesTheLookAndClearsTheAmounts) {
  player_.PiggyBalance = 900;
  const struct {
    uint8_t Kind;
    const char* Picture;
    uint16_t Icon;
  } kinds[] = {{1, "Form_Piggy", kPiggyBankItem},
               {2, "Form_Tiger", kTigerBankItem},
               {5, "Form_Purse", kPurseItem}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.Picture);
    // An amount and a position that opening must change are set first, so that values left over
    // from the pass before cannot satisfy the checks.
    piggy_->TakeAmount->SetText("12");
    piggy_->SetPosition(0, 0);
    piggy_->OpenForBank(k.Kind, 4);
    EXPECT_TRUE(piggy_->Visible);
    EXPECT_EQ(piggy_->PictureName, k.Picture);
    EXPECT_EQ(piggy_->BankIcon, ItemTable->GetPictureIndex(k.Icon));
    EXPECT_EQ(piggy_->TakeAmount->Text, "0");
    EXPECT_EQ((TPoint{piggy_->Left, piggy_->Top}), (TPoint{220, 191}));
    Frame();
    EXPECT_EQ(piggy_->StoredDisplay->Text, "900");
  }
  // The purse opens level with the equipment window and raises once again.
  TFq_EquipForm2 equip;
  equip.SetPosition(40, 66);
  EquipForm = &equip;
  purse_->Raised = true;
  purse_->DepositAmount->SetText("5");
  // Slot 12 is empty and is not the slot set up earlier, so PurseSlot must come from the argument,
  // and opening does not depend on what lies in the slot.
  purse_->OpenForSlot(12);
  EXPECT_EQ(purse_->PurseSlot, 12);
  EXPECT_EQ(purse_->Top, 66);
  EXPECT_FALSE(purse_->Raised);
  EXPECT_EQ(purse_->DepositAmount->Text, "0");
  // equip is local to this test, so the global must let go of it before it is destroyed.
  EquipForm = nullptr;
}

TEST_F(PiggyTest, TheTigerBankAsDrawn) {
  Carry(2'575);
  player_.PiggyBalance = 12'345;
  piggy_->OpenForBank(2, 1);
  piggy_->TakeAmount->SetText("345");
  // The mouse is parked in the screen's corner, away from the window at 220, 191, so that no
  // button is drawn as pointed at.
  device_.InputMouseMove(0, 0, 0);
  Frame();
  // The picture is taken after a second frame, so that what the first one sets, such as the bar's
  // place for 345, is surely in it.
  Frame();
  std::vector<uint16_t> shot;
  for (int32_t y = piggy_->Top; y < piggy_->Top + TPiggyForm::kHeight; ++y)
    for (int32_t x = piggy_->Left; x < piggy_->Left + TPiggyForm::kWidth; ++x)
      shot.push_back(Fb(x, y));
  // CheckGolden answers with an empty text when the picture matches. Any other text is shown by
  // the failed comparison.
  EXPECT_EQ(fixtures::CheckGolden("tests/mall/golden/piggy_form_tiger.png", shot,
                                  TPiggyForm::kWidth, TPiggyForm::kHeight),
            "");
}

}  // namespace
}  // namespace piggy_form_test
