// The gift exchange window: opening a card (asking the server first, then at
// once), the table replies through the dispatcher with the file they write,
// the card list kept off the wire, paging and ticking, the exchange's card
// and space checks with the bytes it sends, the result line, closing by
// itself, and the window drawn with the sample pictures.
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "features/trade/gift_exchange_form.h"
#include "fixtures/gift_card_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_gift.h"
#include "fixtures/sample_screens.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "items/item_icon.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace {
namespace gift_form_cases {

using fixtures::GiftCardEntry;
using Lines = std::vector<std::string>;

constexpr uint8_t kCardSlot = 5;
constexpr uint16_t kCard = 41001;
constexpr uint16_t kOtherCard = 41002;
constexpr uint16_t kFiller = 30001;
// Gifts: stacking herbs, a sword (equipment: one slot each), a two-cell
// chest, a bound ring (not transferable).
constexpr uint16_t kHerb = 20001;
constexpr uint16_t kSword = 20002;
constexpr uint16_t kChest = 20003;
constexpr uint16_t kRing = 20004;

GiftCardEntry NineGifts() {
  GiftCardEntry e{kCard, 3, {}};
  for (uint8_t i = 1; i <= 9; ++i)
    e.Gifts.push_back({uint16_t(kHerb + (i - 1) % 4), i});
  return e;
}

class GiftFormTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kCard, "Gift Card").U8(f::Kind, 40);
    AddItem(w, kOtherCard, "Lucky Card").U8(f::Kind, 40);
    AddItem(w, kFiller, "Stone");
    AddItem(w, kHerb, "Herb");
    AddItem(w, kSword, "Sword").U8(f::EquipPos, 1);
    AddItem(w, kChest, "Chest").U8(f::Width, 2);
    AddItem(w, kRing, "Ring").U16(f::RestrictFlags, 2).U8(f::EquipPos, 5);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    FillBag(0);
    things_.IconState = [this](uint8_t slot) { return &icons_[slot]; };
    ThingManage = &things_;
    MsgBox4 = &question_;
    TalkMsgForm = &chat_;
    form_ = std::make_unique<TGiftExchangeCardForm>();
    GiftExchangeCardForm = form_.get();
  }
  void TearDown() override {
    GiftExchangeCardForm = nullptr;
    form_.reset();
    TalkMsgForm = nullptr;
    MsgBox4 = nullptr;
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }

  // The card in its slot, `empty` free slots at the end, stones elsewhere.
  void FillBag(int32_t empty) {
    for (int32_t s = 1; s <= 50; ++s) {
      player_.Inventory[size_t(s)].ItemId = s > 50 - empty ? 0 : kFiller;
      player_.Inventory[size_t(s)].Count = s > 50 - empty ? 0 : 1;
    }
    player_.Inventory[kCardSlot].ItemId = kCard;
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // The card known to the table and confirmed by the server: the window open.
  void OpenCard(const GiftCardEntry& card) {
    Receive(fixtures::GiftDetailsBody({card}));
    Receive(fixtures::GiftOpenBody(kCardSlot));
    net_.ClearSent();
  }
  std::string FileOnDisk() {
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile("Data\\Gec.Dat", bytes)) return "<none>";
    return std::string(bytes.begin(), bytes.end());
  }
  static std::string Str(const fixtures::Bytes& b) { return std::string(b.begin(), b.end()); }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (int32_t i = 1; i <= 4; ++i)
      shown.push_back(form_->GiftIcons[size_t(i)]->Visible);
    return shown;
  }
  Lines Ticks() const {
    Lines ticks;
    for (int32_t i = 1; i <= 4; ++i)
      ticks.push_back(form_->ChoiceChecks[size_t(i)]->PictureName);
    return ticks;
  }

  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TThingManage things_;
  std::array<TSlotState, 51> icons_{};
  TFq_TalkMsgFormPlus question_;
  TTalkMsgForm chat_;
  Lines told_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
  nettest::NetSession net_{RegisterGiftCardMessages};
  std::unique_ptr<TGiftExchangeCardForm> form_;
};

TEST_F(GiftFormTest, AnUnconfirmedCardAsksTheServerWhichOpensItThenItOpensAtOnce) {
  // Not in the table: asked for with revision 0.
  form_->OpenForItem(kCardSlot, false);
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(net_.Sent(), Lines{fixtures::GiftOpenRequest(kCardSlot, kCard, 0)});
  net_.ClearSent();
  // A card the table does not know opens nothing on the server's word.
  Receive(fixtures::GiftOpenBody(kCardSlot));
  EXPECT_FALSE(form_->Visible);
  // Known from the file of an earlier session: asked for with its revision.
  form_->GiftTable.ReadFileBytes(Str(fixtures::GiftTableFileBytes({NineGifts()})));
  form_->OpenForItem(kCardSlot, false);
  EXPECT_EQ(net_.Sent(), Lines{fixtures::GiftOpenRequest(kCardSlot, kCard, 3)});
  net_.ClearSent();
  Receive(fixtures::GiftOpenBody(kCardSlot));
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->CardSlot, kCardSlot);
  form_->Hide();
  form_->OpenForItem(kCardSlot, false);
  EXPECT_TRUE(form_->Visible);
  EXPECT_TRUE(net_.Sent().empty());
  // A slot outside the bag from the server opens nothing.
  form_->Hide();
  Receive(fixtures::GiftOpenBody(51));
  EXPECT_FALSE(form_->Visible);
}

TEST_F(GiftFormTest, TheTableRepliesKeepTheFileAndTheCardListStaysOffTheWire) {
  const GiftCardEntry other{kOtherCard, 1, {{kSword, 1}}};
  Receive(fixtures::GiftDetailsBody({NineGifts(), other}));
  EXPECT_EQ(FileOnDisk(), Str(fixtures::GiftTableFileBytes({NineGifts(), other})));
  std::vector<std::string> handed;
  form_->SendCardList = [&](const std::string& body) { handed.push_back(body); };
  // The server no longer lists the other card and has a newer first one.
  Receive(fixtures::GiftRevisionsBody({{kCard, 4, {}}, {41003, 1, {}}}));
  EXPECT_TRUE(net_.Sent().empty());
  // The stale card and the unknown one, in the server's order.
  EXPECT_EQ(handed, Lines{nettest::B({2, 0, kCard & 0xFF, kCard >> 8, 41003 & 0xFF, 41003 >> 8})});
  // The blanked card is gone from the next file.
  const GiftCardEntry newer{kCard, 4, {{kHerb, 1}}};
  Receive(fixtures::GiftDetailsBody({newer}));
  EXPECT_EQ(FileOnDisk(), Str(fixtures::GiftTableFileBytes({newer})));
  // A cut body changes neither the table nor the file.
  EXPECT_ANY_THROW(Receive(fixtures::GiftDetailsBody({other}, 2)));
  EXPECT_EQ(form_->GiftTable.Find(kOtherCard), 0);
  EXPECT_EQ(FileOnDisk(), Str(fixtures::GiftTableFileBytes({newer})));
}

TEST_F(GiftFormTest, OneLargeDetailsBodyFillsTheTable) {
  std::vector<GiftCardEntry> many;
  for (uint16_t id = 1; id <= 16'000; ++id)
    many.push_back({id, 1, {}});
  Receive(fixtures::GiftDetailsBody(many));
  ASSERT_EQ(form_->GiftTable.Count(), 16'000u);
  EXPECT_EQ(form_->GiftTable.Ready.back(), 1);
  // The revision list names every card but the first.
  many.erase(many.begin());
  Receive(fixtures::GiftRevisionsBody(many));
  EXPECT_TRUE(form_->GiftTable.Entries.front().Blank());
  EXPECT_EQ(form_->GiftTable.Find(16'000), 16'000);
  // A count far above what the body holds is a cut body.
  EXPECT_ANY_THROW(Receive(fixtures::GiftDetailsBody({{1, 1, {}}}, 65'535)));
}

TEST_F(GiftFormTest, NineGiftsMakeThreePagesAndTicksFollowTheRows) {
  OpenCard(NineGifts());
  ASSERT_TRUE(form_->Visible);
  EXPECT_EQ(form_->PageTotal(), 3);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(form_->GiftIcons[2]->ItemId, kSword);
  EXPECT_EQ(form_->GiftIcons[2]->Count, 2);
  form_->ChooseGift(2);
  form_->ChooseGift(3);  // the tick moves
  EXPECT_EQ(form_->Choice, 3);
  EXPECT_EQ(Ticks(), (Lines{"btn_UnCheck_1", "btn_UnCheck_1", "btn_Check_1", "btn_UnCheck_1"}));
  form_->NextPage();
  form_->NextPage();
  EXPECT_EQ(form_->Page, 3);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
  form_->NextPage();
  EXPECT_EQ(told_, Lines{"At the last page/2000"});
  form_->ChooseGift(1);
  EXPECT_EQ(form_->Choice, 9);
  form_->ChooseGift(2);  // gift 10 does not exist
  EXPECT_EQ(form_->Choice, 9);
  EXPECT_EQ(Ticks()[0], "btn_Check_1");
  form_->ChooseGift(1);  // again: unticked
  EXPECT_EQ(form_->Choice, 0);
  form_->PrevPage();
  form_->PrevPage();
  form_->PrevPage();
  EXPECT_EQ(form_->Page, 1);
}

struct SpaceCase {
  const char* Name;
  GiftCardEntry Card;
  int32_t Empty;
  std::string Told;  // empty: the exchange is sent
};

TEST_F(GiftFormTest, TheExchangeChecksTheCardAndTheBagSpace) {
  const std::string lacking(gift_texts::kNoSpace);
  const std::vector<SpaceCase> cases = {
      {"120 herbs stack into 3 slots", {kCard, 1, {{kHerb, 120}}}, 3, ""},
      {"120 herbs lack 1 of 3 slots",
       {kCard, 1, {{kHerb, 120}}},
       2,
       lacking + "1" + std::string(gift_texts::kCells) + "/2000"},
      {"4 swords take 4 slots",
       {kCard, 1, {{kSword, 4}}},
       3,
       lacking + "1" + std::string(gift_texts::kCells) + "/2000"},
      {"a two-cell chest sends nothing", {kCard, 1, {{kChest, 1}}}, 50, "-"},
  };
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FillBag(c.Empty);
    form_->GiftTable = {};
    OpenCard(c.Card);
    told_.clear();
    form_->ChooseGift(1);
    form_->Exchange();
    const Lines sent = net_.Sent();
    if (c.Told.empty()) {
      EXPECT_EQ(sent, Lines{fixtures::GiftExchangeRequest(kCardSlot, 1, c.Card.Gifts[0].ItemId)});
      EXPECT_TRUE(form_->GiftRequest.empty());
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(told_, c.Told == "-" ? Lines{} : Lines{c.Told});
    }
  }
  // A card held by another window cannot be exchanged.
  FillBag(3);
  form_->GiftTable = {};
  OpenCard({kCard, 1, {{kHerb, 1}}});
  form_->ChooseGift(1);
  icons_[kCardSlot].LockFlags[0] = 1;
  told_.clear();
  form_->Exchange();
  EXPECT_EQ(told_, Lines{std::string(gift_texts::kNoCard) + "/2000"});
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(GiftFormTest, ConfirmAsksWithTheGiftAndOkExchanges) {
  FillBag(3);
  OpenCard({kCard, 1, {{kRing, 1}, {kHerb, 12}}});
  form_->ConfirmClick();  // nothing ticked
  EXPECT_TRUE(question_.Text.empty());
  form_->ChooseGift(2);
  form_->ConfirmClick();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(question_.Text, std::string(gift_texts::kExchange) + "Herb/#R] 12pcs \r" +
                                std::string(gift_texts::kSure));
  ASSERT_TRUE(question_.OnOK);
  question_.OnOK();
  EXPECT_EQ(net_.Sent(), Lines{fixtures::GiftExchangeRequest(kCardSlot, 2, kHerb)});
  form_->Show();
  form_->ChooseGift(1);
  form_->ConfirmClick();
  EXPECT_EQ(question_.Text,
            std::string(gift_texts::kExchange) + "Ring/#R] \r" + std::string(gift_texts::kSure));
}

TEST_F(GiftFormTest, TheResultGoesToTheChatLog) {
  Receive(fixtures::GiftResultBody(kCard, 2, kHerb, 5));
  ASSERT_EQ(chat_.ChatList->Store.size(), 1u);
  EXPECT_NE(chat_.ChatList->Store[0].Text.find("Exchanged [Gift Card] 2pcs got Herb 10pcs"),
            std::string::npos);
}

TEST_F(GiftFormTest, TheWindowClosesWhenTheCardLeavesOrABattleStarts) {
  OpenCard(NineGifts());
  TFq_HInputDevice device;
  form_->PaintTree(device);
  EXPECT_TRUE(form_->Visible);
  player_.BattleState = 1;
  form_->PaintTree(device);
  EXPECT_FALSE(form_->Visible);
  form_->Show();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(told_, Lines{"Can't use here/2000"});
  player_.BattleState = 0;
  form_->Show();
  ASSERT_TRUE(form_->Visible);
  player_.Inventory[kCardSlot].ItemId = kOtherCard;
  form_->PaintTree(device);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(GiftFormTest, TheWindowIsDrawnWithTheSamplePictures) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleGiftPictures(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  PicDB->ForgetMisses();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  OpenCard({kCard, 1, {{kRing, 1}, {kHerb, 12}}});
  form_->ChooseGift(1);
  TFq_HInputDevice device;
  device.MouseX = -100;
  form_->PaintTree(device);
  const int32_t x = form_->Left;
  const int32_t y = form_->Top;
  const auto rgb = [](fixtures::Rgb c) { return P565(c.R, c.G, c.B); };
  EXPECT_EQ(Fb(x + 5, y + 5), rgb(fixtures::kSampleGiftFormBack));
  EXPECT_EQ(Fb(x + 320, y + 225), rgb(fixtures::kSampleGiftMark));
  // The ticked row's check differs from the unticked one's.
  EXPECT_NE(Fb(x + 35, y + 60 + 34 + 8), Fb(x + 35, y + 60 + 68 + 8));
  // White text: the names, and the bound ring's mark at the right end.
  const auto whites = [&](int32_t left, int32_t top, int32_t w, int32_t h) {
    int n = 0;
    for (int32_t yy = top; yy < top + h; ++yy)
      for (int32_t xx = left; xx < left + w; ++xx)
        n += Fb(xx, yy) == 0xFFFF;
    return n;
  };
  EXPECT_GT(whites(x + 92, y + 92, 60, 16), 0);
  EXPECT_GT(whites(x + 410 - 64, y + 92, 64, 16), 0);
  EXPECT_EQ(whites(x + 410 - 64, y + 126, 64, 16), 0);
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

// Each Big5 text reads as the system's own text.
TEST(GiftTexts, TheBig5TextsAreTheSystemsTexts) {
  const std::vector<std::pair<std::string_view, std::string>> texts = {
      {gift_texts::kNoCard, "\u514C\u63DB\u5361\u6578\u91CF\u4E0D\u8DB3"},
      {gift_texts::kNoSpace,
       "\u8EAB\u4E0A\u6B04\u4F4D\u7A7A\u9593\u4E0D\u8DB3\r\u5C1A\u9700\u7269\u54C1"
       "\u6B04\u4F4D"},
      {gift_texts::kCells, "\u683C"},
      {gift_texts::kNotTransferable, "\u4E0D\u53EF\u8F49\u8B93"},
      {gift_texts::kExchange, "\u514C\u63DB [#R"},
      {gift_texts::kSure, "\u78BA\u5B9A\u55CE? "},
  };
  for (const auto& [big5, utf8] : texts) {
    iconv_t cd = iconv_open("UTF-8", "BIG5");
    ASSERT_NE(cd, iconv_t(-1));
    std::string in(big5);
    std::string out(in.size() * 3, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t left = in.size(), room = out.size();
    EXPECT_NE(iconv(cd, &src, &left, &dst, &room), size_t(-1));
    iconv_close(cd);
    EXPECT_EQ(std::string(out.data(), dst), utf8);
  }
}

}  // namespace gift_form_cases
}  // namespace
