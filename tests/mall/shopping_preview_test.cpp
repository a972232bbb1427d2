// The mall's try-on and preview panel: goods put on and taken off the figure,
// the contents requests of eggs and packs, the partner seat and the poses,
// the stat differences, the snapshot and the panel's bars and icons.
#include <gtest/gtest.h>
#include <algorithm>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "features/mall/shopping_preview.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_mall_preview.h"
#include "fixtures/sample_screens.h"
#include "gui/components/panel.h"
#include "items/item_menu.h"
#include "net/body_writer.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace {
namespace preview_cases {

namespace f = tables::item_field;

constexpr uint16_t kHat = 3001;     // position 1, DEF -5
constexpr uint16_t kCap = 3002;     // position 1, max HP +20, ATK +10
constexpr uint16_t kEgg = 3003;     // a lottery egg (word 425 set)
constexpr uint16_t kPack = 3004;    // kind 26
constexpr uint16_t kGear = 3005;    // machine part of position 18, ATK +3
constexpr uint16_t kShoe = 3006;    // position 3
constexpr uint16_t kOwnHat = 3007;  // the player's own hat
constexpr uint16_t kVisor = 3008;   // part slot 1, max HP +30
constexpr uint16_t kSpear = 3010;   // held (position 6), drawn with the two-handed look
constexpr uint16_t kSaddle = 3009;  // a riding partner item for NPC 4321

// Writes the goods into a table file and loads it back through the item loader, so the panel reads
// them as loaded table data. Bonus values are stored with 100 added: the hat's 95 counts as -5,
// the cap's 120 and 110 as +20 and +10, the gear's 103 as +3.
std::unique_ptr<TFItem> PreviewItems() {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, kHat, "Hat")
      .U8(f::EquipPos, 1)
      .U16(f::BonusAttr1, 211)
      .I32(f::BonusValue1, 95)
      .I32(f::ValueBlock, 123123123)       // look group 1, body type 1
      .I32(f::ValueBlock + 4, 987987987);  // body type 2
  AddItem(w, kCap, "Cap")
      .U8(f::EquipPos, 1)
      .U16(f::BonusAttr1, 207)
      .I32(f::BonusValue1, 120)
      .U16(f::BonusAttr2, 210)
      .I32(f::BonusValue2, 110);
  // Egg and pack carry position 1 like the hat. If they were dressed instead of asked about, they
  // would land in look slot 1 and displace the player's own hat, which the contents test looks
  // for.
  AddItem(w, kEgg, "Egg").U8(f::EquipPos, 1).U16(f::Content, 7);
  AddItem(w, kPack, "Pack").U8(f::Kind, 26).U8(f::EquipPos, 1);
  AddItem(w, kGear, "Gear").U8(f::EquipPos, 18).U16(f::BonusAttr1, 210).I32(f::BonusValue1, 103);
  AddItem(w, kShoe, "Shoe").U8(f::EquipPos, 3);
  AddItem(w, kOwnHat, "Own hat").U8(f::EquipPos, 1);
  AddItem(w, kVisor, "Visor").U8(f::EquipPos, 11).U16(f::BonusAttr1, 207).I32(f::BonusValue1, 130);
  // The two look records hold different digits, so a look built from the wrong one shows up when
  // the digits are compared.
  AddItem(w, kSpear, "Spear")
      .U8(f::EquipPos, 6)
      .U8(f::UseFlags, 0x20)
      .I32(f::ValueBlock, 321321321)
      .I32(f::ValueBlock + 16, 213213213);
  // The saddle has no equip position: it names partner 4321, and trying it seats the figure
  // instead of filling a look slot.
  AddItem(w, kSaddle, "Saddle").U8(f::SubKind, 146).U16(f::ExclusivePartner, 4321);
  tables::ListNoticeSink notices;
  return LoadItems(w, notices);
}

// An offer needs Valid and a price in the section's currency to take a page slot. Without either
// it is passed over and later goods move up, so the fixed slot numbers used below would point at
// other goods. Category is one less than the tab number: category 1 is shown on tab 2.
TMallOffer Offer(uint16_t item, uint8_t category) {
  TMallOffer o;
  o.ItemId = item;
  o.Category = category;
  o.Valid = 1;
  o.PackCount = 1;
  // Priced in every currency, so a page shows it in any section.
  o.PointPrice = o.BonusPrice = o.GoldPrice = 10;
  return o;
}

using Told = std::vector<std::string>;

// Joins the window, its manager, an item table and a local player through the globals the mall
// reads. Items and manager are members and outlive TearDown, so only their pointers are cleared
// there. Player and form are made late in SetUp, once pictures, item table and catalogue are in
// place, and are freed in TearDown.
class MallPreview : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleMallPreviewPictures(dir_.Path());
    std::vector<std::string> names = {"Icon_Berserker_2", "Icon_Speeder_2"};
    for (const fixtures::NamedPicture& p : fixtures::SampleMallPreviewPictures())
      names.push_back(p.Name);
    for (const std::string& name : names) {
      std::ifstream in(dir_.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      // A picture that can't be read ends SetUp here and the test body is not run. TearDown still
      // runs, so it has to cope with a form and a player that were never made.
      ASSERT_FALSE(bytes.empty()) << name;
      PicDB->AddPicture(bytes, name, "", 0, true);
    }
    ItemTable = items_.get();
    ShoppingManager = &manager_;
    // Tab 2 (category 1): hat, cap, egg, pack, gear; tab 4 (category 3):
    // shoe, egg.
    TOfferSet& points = manager_.Offers(TMallCurrency::Points);
    // List positions count from 1, the array from 0. All five goods fit on page 1, so the slot
    // number is the list position: slot 1 is the hat, slot 5 the gear.
    const uint16_t tab2[] = {kHat, kCap, kEgg, kPack, kGear};
    for (int32_t k = 1; k <= 5; ++k)
      *points.At(1, k) = Offer(tab2[k - 1], 1);
    points.Count[1] = 5;
    *points.At(3, 1) = Offer(kShoe, 3);
    *points.At(3, 2) = Offer(kEgg, 3);
    points.Count[3] = 2;
    manager_.CatalogueValid = 1;
    manager_.CurrentPage = 1;

    player_ = std::make_unique<TPlayer>();
    player_->Name = "Ann";
    player_->Kind = 1;
    // The player wears a hat of their own in the slot the tried hat takes. That lets a test tell a
    // slot left empty from one put back to the player's hat.
    player_->EquipLooks[1].ItemId = kOwnHat;
    // The link reads player_ at each call and captures the fixture, so TearDown has to unhook it
    // before the player is freed.
    ActorContextLinks().LocalActor = [this]() -> TBasePlayer* { return player_.get(); };
    form_ = std::make_unique<TKz_ShoppingForm>();
    ShoppingForm = form_.get();
    form_->CurrentSection = 2;
    form_->CurrentTab = 2;
  }
  // Each pointer is cleared before the object behind it is freed: the global form before form_,
  // the actor link before player_.
  void TearDown() override {
    ShoppingForm = nullptr;
    form_.reset();
    ActorContextLinks().LocalActor = nullptr;
    player_.reset();
    ShoppingManager = nullptr;
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }

  THuman& Figure() { return *form_->TryOnFigure; }
  // Index 0 is max HP, 2 is ATK and 3 is DEF, as the cap's {20, 0, 10, 0, ...} and the hat's {0,
  // 0, 0, -5, ...} show. An array of zeros means that the tried goods change nothing.
  std::array<int32_t, 7> Diffs() const { return form_->TryOnDiffs; }

  std::unique_ptr<TFItem> items_ = PreviewItems();
  TKz_ShoppingManager manager_;
  std::unique_ptr<TPlayer> player_;
  std::unique_ptr<TKz_ShoppingForm> form_;
  // The egg's 75/10 is the item menu's request; the pack's 75/11 the item
  // stall's, which lies above the mall: built here as its owner does.
  nettest::NetSession net_{[](net::Dispatcher&, net::Composer& b) {
    RegisterItemMenuRequests(b);
    b.on(
        75, 11,
        [](uint8_t, uint32_t arg, net::BodyList& out) {
          out.add(net::Body(75, 11).u16(uint16_t(arg)).take());
        },
        "test");
  }};
  // Declared before box_, whose recorder appends to it, so it is built first and destroyed last.
  // An entry is the text and its display time, as in "Try on [Hat]/1500".
  Told told_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& t, int32_t ms) { told_.push_back(t + "/" + std::to_string(ms)); }};
};

TEST_F(MallPreview, AHatClickedTwiceIsWornThenTakenOffLeavingThePlaceEmpty) {
  form_->OpenMall();
  ASSERT_EQ(Figure().EquipLooks[1].ItemId, kOwnHat);
  EXPECT_EQ(Figure().CharId, 9'999'999u);

  // TryOn takes either a page slot with item id 0, as here, or slot 0 with the id of the item
  // itself.
  form_->TryOn(1, 0);
  EXPECT_EQ(Figure().EquipLooks[1].ItemId, kHat);
  EXPECT_EQ(form_->TryOnItems[1], kHat);
  // The window keeps a second figure beside the first, and a piece put on has to reach both.
  EXPECT_EQ(form_->FigureCopy->EquipLooks[1].ItemId, kHat);

  form_->TryOn(1, 0);
  EXPECT_EQ(Figure().EquipLooks[1].ItemId, 0);  // not the player's own hat
  EXPECT_EQ(form_->TryOnItems[1], 0);
  EXPECT_EQ(told_, (Told{"Try on [Hat]/1500", "Try on [Hat] unset/1500"}));
  // The player's own figure is left alone.
  EXPECT_EQ(player_->EquipLooks[1].ItemId, kOwnHat);
}

TEST_F(MallPreview, EggsAndPacksAskForTheirContentsAndDressNothing) {
  struct Case {
    const char* name;
    int32_t tab;
    int32_t slot;
    uint16_t item;
    std::string body;
  };
  using nettest::B;
  // The item id follows the two message numbers as 16 bits, low byte first: the egg's 3003 is
  // 0x0BBB and goes out as 0xBB, 0x0B. The egg is asked for from tab 4 too, although wearables
  // there are refused.
  const Case cases[] = {
      {"egg on tab 2", 2, 3, kEgg, B({75, 10, kEgg & 0xFF, kEgg >> 8})},
      {"pack on tab 2", 2, 4, kPack, B({75, 11, kPack & 0xFF, kPack >> 8})},
      {"egg on tab 4", 4, 2, kEgg, B({75, 10, kEgg & 0xFF, kEgg >> 8})},
  };
  form_->OpenMall();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.ClearSent();
    // Cleared in each case so that an id left by the case before can't pass for the one this click
    // should store.
    form_->BoxQueryItem = 0;
    form_->CurrentTab = c.tab;
    form_->TryOn(c.slot, 0);
    EXPECT_EQ(net_.Sent(), std::vector<std::string>{c.body});
    EXPECT_EQ(form_->BoxQueryItem, c.item);
    EXPECT_EQ(Figure().EquipLooks[1].ItemId, kOwnHat);
  }
  EXPECT_EQ(told_, Told{});
}

TEST_F(MallPreview, RefusalsAreSilent) {
  form_->OpenMall();
  struct Case {
    const char* name;
    uint8_t section;
    int32_t tab;
    int32_t slot;
  };
  // Most cases break one condition only. The game section case points at the hat's slot, which tab
  // 2 of the normal goods would put on; the last saved case asks for a second entry while the
  // saved order has one.
  const Case cases[] = {
      {"wearable on tab 4 (category 3)", 2, 4, 1},
      {"empty slot", 2, 2, 7},
      {"slot 9", 2, 2, 9},
      {"game section", 1, 2, 1},
      {"saved entry 0", 6, 2, 1},
      {"saved position below the list", 6, 2, 2},
      {"slot 0", 2, 2, 0},
  };
  // The saved order names entry 0, which holds goods that may not show.
  manager_.Saved[0] = Offer(kShoe, 1);
  manager_.SavedOrder = {"0"};
  manager_.SavedCount = 1;
  // The same window serves all cases without being opened again. That works because a refusal
  // changes nothing; a case that did dress the figure would make the later ones fail as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->CurrentSection = c.section;
    form_->CurrentTab = c.tab;
    form_->TryOn(c.slot, 0);
    // Both the shoe on tab 4 and the saved one would land in look slot 3. A hat put on by mistake
    // would show in TryOnItems instead.
    EXPECT_EQ(Figure().EquipLooks[3].ItemId, 0);
    EXPECT_EQ(form_->TryOnItems, (std::array<uint16_t, 7>{}));
    EXPECT_EQ(Diffs(), (std::array<int32_t, 7>{}));
  }
  EXPECT_EQ(told_, Told{});
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{});
}

TEST_F(MallPreview, ItemsByIdAreTriedOnWhateverTheTab) {
  form_->OpenMall();
  form_->CurrentTab = 4;
  // Given by id, the shoe is worn with tab 4 selected, although a click on its slot there is
  // refused. The tab rule belongs to slot clicks alone.
  form_->TryOn(0, kShoe);
  EXPECT_EQ(Figure().EquipLooks[3].ItemId, kShoe);
  EXPECT_EQ(form_->TryOnItems[3], kShoe);
}

TEST_F(MallPreview, APartOfPosition18GoesToPartSlot12AndComesOffAgain) {
  form_->OpenMall();
  // Slot 5 is the gear. A machine part goes to CostumeLooks and TryOnParts, not to EquipLooks and
  // TryOnItems, and its slot there differs from its position in the item table.
  form_->TryOn(5, 0);
  EXPECT_EQ(Figure().CostumeLooks[12].ItemId, kGear);
  EXPECT_EQ(form_->TryOnParts[12], kGear);
  EXPECT_EQ(Diffs()[2], 3);
  form_->TryOn(5, 0);
  EXPECT_EQ(Figure().CostumeLooks[12].ItemId, 0);
  EXPECT_EQ(form_->TryOnParts[12], 0);
  // The part's own bonus went away with it.
  EXPECT_EQ(Diffs(), (std::array<int32_t, 7>{}));
  EXPECT_EQ(told_, (Told{"Try on [Gear]/1500", "Try on [Gear] unset/1500"}));
}

TEST_F(MallPreview, OnlyTheLastTriedItemOfAPositionCounts) {
  form_->OpenMall();
  form_->TryOn(1, 0);  // hat: DEF -5
  EXPECT_EQ(Diffs(), (std::array<int32_t, 7>{0, 0, 0, -5, 0, 0, 0}));
  form_->TryOn(2, 0);  // cap over it: max HP +20, ATK +10
  EXPECT_EQ(Figure().EquipLooks[1].ItemId, kCap);
  // The cap replaces the hat instead of adding to it. Were both counted, DEF would still read -5
  // here.
  EXPECT_EQ(Diffs(), (std::array<int32_t, 7>{20, 0, 10, 0, 0, 0, 0}));
  form_->TryOn(2, 0);  // the cap again: no difference
  EXPECT_EQ(Diffs(), (std::array<int32_t, 7>{}));
}

TEST_F(MallPreview, RidingAPartnerKeepsItsFrameSetOverPoseChanges) {
  form_->OpenMall();
  struct Pose {
    uint8_t pose;
    uint8_t frameSet;
  };
  // On foot the pose picks the frame set. Pose 7 gives 11 like pose 0, so a pose without a frame
  // set of its own doesn't leave the 49 of the pose before it.
  for (const Pose& p : {Pose{0, 11}, Pose{1, 16}, Pose{2, 49}, Pose{7, 11}}) {
    form_->SetFigurePose(p.pose);
    EXPECT_EQ(Figure().FrameSet, p.frameSet) << int(p.pose);
  }
  form_->SetTryOnPartner(4321);
  // The reference is used again after the second OpenMall, so the window has to keep the same
  // figure object and only reset it.
  TBasePlayer& figure = *form_->TryOnFigure;
  ASSERT_NE(figure.RidePetFigure.get(), nullptr);
  ASSERT_NE(figure.Pets[0].get(), nullptr);
  EXPECT_EQ(figure.FrameSet, 21);
  EXPECT_EQ(figure.RidingPet, 1);
  // The slot number counts from 1 while Pets counts from 0: slot 1 is the partner in Pets[0].
  EXPECT_EQ(figure.RidePetSlot, 1);
  EXPECT_EQ(figure.RidePetFigure->OwnerId, 9'999'999u);
  EXPECT_EQ(figure.RidePetFigure->FrameSet, 3);
  EXPECT_EQ(figure.RidePetFigure->TargetId, 1901);
  // On foot these poses would give 16, 49 and 11. Seated, the figure has to stay on 21 through all
  // of them.
  for (int pose : {1, 2, 0}) {
    form_->SetFigurePose(uint8_t(pose));
    EXPECT_EQ(figure.FrameSet, 21);
  }
  // The panel draws the partner under the figure, where the figure stands.
  form_->DrawPreviewPanel();
  EXPECT_EQ(figure.Pets[0]->ScreenX, form_->Left + 668);
  EXPECT_EQ(figure.Pets[0]->ScreenY, form_->Top + 206);
  // The copy is not seated with the figure: it keeps a frame set of its own, 12, while the figure
  // rides on 21.
  EXPECT_EQ(form_->FigureCopy->FrameSet, 12);
  // The next opening gets off the partner; the pose follows the tab again.
  form_->CurrentTab = 3;
  form_->OpenMall();
  EXPECT_EQ(figure.RidingPet, 0);
  EXPECT_EQ(figure.Pets[0].get(), nullptr);
  EXPECT_EQ(figure.FrameSet, 16);
}

TEST_F(MallPreview, TheTriedPieceRewritesItsPartOfTheLook) {
  // Body type and look digits are set before OpenMall, because that is where the figure takes them
  // over from the player.
  player_->BodyType = 1;
  player_->PattDigits.fill(4);
  form_->OpenMall();
  struct Case {
    const char* name;
    uint16_t item;
    uint8_t part;
  };
  for (const Case& c : {Case{"hat", kHat, 1}, Case{"two-handed spear", kSpear, 2}}) {
    SCOPED_TRACE(c.name);
    // The expected look starts from what the figure shows now. The spear case therefore builds on
    // the hat of the case before, and a try that wiped the other parts would fail.
    TPattDigits want = Figure().PattDigits;
    ApplyLookRecord(want, c.item, c.part, 1);
    // Guards the comparison below: if the record left the digits as they were, the test would pass
    // even if TryOn did nothing.
    ASSERT_NE(want, Figure().PattDigits);
    form_->TryOn(0, c.item);
    EXPECT_EQ(Figure().PattDigits, want);
    EXPECT_EQ(form_->FigureCopy->PattDigits, want);
  }
}

TEST_F(MallPreview, ARidingPartnerItemOfTheContentsWindowSeatsTheFigure) {
  form_->OpenMall();
  MallTryContentItem(kHat);  // without a player allowed to wear it: nothing
  EXPECT_EQ(Figure().EquipLooks[1].ItemId, kOwnHat);
  EXPECT_EQ(Figure().RidingPet, 0);
  // The same player gets the saddle through, so the check that stopped the hat doesn't apply to
  // riding partner items. The result matches SetTryOnPartner: seated, with frame set 21.
  MallTryContentItem(kSaddle);
  EXPECT_EQ(Figure().RidingPet, 1);
  EXPECT_EQ(Figure().FrameSet, 21);
}

TEST_F(MallPreview, TheSnapshotTakesTheWindowsOwnBonusAndOpeningResetsTheTries) {
  // The attributes have to be stored before OpenMall, which takes the snapshot from them.
  player_->StoreAttribute(205, 500);  // max HP with the server's bonus 50
  player_->StoreAttribute(207, 50);
  player_->StoreAttribute(42, 80);  // DEF with no bonus
  player_->StoreAttribute(35, 12);
  player_->StoreAttribute(31, 7);
  player_->StoreAttribute(25, 300);
  player_->CostumeLooks[1].ItemId = kVisor;  // max HP +30, counted by the window
  form_->OpenMall();
  const TKz_ShoppingForm::TPreviewSnapshot& s = form_->Snapshot;
  EXPECT_EQ(s.Name, "Ann");
  EXPECT_EQ(s.Level, 12);
  EXPECT_EQ(s.Job, 7);
  EXPECT_EQ(s.Hp, 300);
  // The stored maximum of 500 already holds the server's bonus of 50. That is taken out and the
  // visor's +30, which the window counts itself, is added, giving 480. Without the subtraction
  // worn goods would count twice.
  EXPECT_EQ(s.MaxHp, 500 - 50 + 30);
  EXPECT_EQ(s.Def, 80);
  EXPECT_EQ(Diffs(), (std::array<int32_t, 7>{}));

  form_->TryOn(1, 0);
  ASSERT_EQ(form_->TryOnItems[1], kHat);
  form_->OpenMall();
  EXPECT_EQ(form_->TryOnItems[1], 0);
  EXPECT_EQ(Diffs(), (std::array<int32_t, 7>{}));
  EXPECT_EQ(Figure().EquipLooks[1].ItemId, kOwnHat);
}

TEST(MallPreviewRules, BarsAndTexts) {
  struct Bar {
    int32_t width;
    double part, whole;
    int32_t columns;
  };
  // The share is rounded up: 1 of 3 over 100 columns is 33.3 and gives 34. It is held between 0
  // and the full width, and a whole of 0 or below gives 0 instead of a division. The percent text
  // further down differs: 1 of 3 reads 33%, and 150% stays as it is.
  const Bar bars[] = {
      {100, 50, 100, 50}, {100, 1, 3, 34}, {100, 150, 100, 100}, {100, -5, 100, 0},
      {100, 5, 0, 0},     {100, 5, -1, 0}, {0, 5, 10, 0},        {104, 50, 100, 52},
  };
  for (const Bar& b : bars)
    EXPECT_EQ(PreviewBarWidth(b.width, b.part, b.whole), b.columns)
        << b.width << " " << b.part << "/" << b.whole;

  EXPECT_EQ(PreviewExpPercentText(150, 100), "150%");  // not capped
  EXPECT_EQ(PreviewExpPercentText(1, 3), "33%");
  EXPECT_EQ(PreviewExpPercentText(5, 0), "0%");
  EXPECT_EQ(PreviewExpPercentText(5, -2), "0%");

  struct Row {
    int32_t stat, diff;
    const char* text;
    uint32_t colour;
  };
  // A gain and a loss share one colour, and only a difference of 0 leaves the row white. A loss
  // brings its own minus sign, while a gain needs the plus added.
  for (const Row& r :
       {Row{80, -5, "80-5", 255}, Row{80, 3, "80+3", 255}, Row{80, 0, "80", 0xFFFFFF}}) {
    const TPreviewStatText t = PreviewStatText(r.stat, r.diff);
    EXPECT_EQ(t.Text, r.text);
    EXPECT_EQ(t.Colour, r.colour);
  }
}

TEST_F(MallPreview, JobIconOnlyForTheFourLaterJobs) {
  struct Case {
    uint8_t job;
    bool shown;
    const char* hint;
  };
  // Jobs 6 and 11 lie just outside the range with an icon. Job 11 comes right after a job that has
  // one, so an icon or hint left over from job 10 would be noticed.
  const Case cases[] = {{1, false, ""},       {3, false, ""},      {6, false, ""},
                        {7, true, "Berserk"}, {10, true, "Envoy"}, {11, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.job));
    player_->StoreAttribute(31, c.job);
    form_->OpenMall();
    form_->DrawPreviewPanel();
    const TFq_panel& job = *form_->JobIconPanel;
    EXPECT_EQ(job.Visible, c.shown);
    EXPECT_EQ(job.Hint, c.hint);
    EXPECT_EQ(job.Left, 669);
    EXPECT_EQ(job.Top, 73);
    EXPECT_EQ(job.Width, 22);
  }
}

class MallPreviewBars : public MallPreview {
 protected:
  // Answers the top left pixel of a picture as drawn, which the bar tests use as that bar's
  // colour. This holds only while the sample pictures have the same colour along the tested row.
  // The screen is cleared afterwards so the sample can't be mistaken for part of the panel.
  uint16_t Corner(const char* name) {
    Clear();
    PicDB->Draw(PicDB->IndexOfName(name), 0, 0, true, 0);
    const uint16_t c = Fb(0, 0);
    Clear();
    return c;
  }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  // Draws the panel and answers the pixels of a bar's row, from its left.
  std::vector<uint16_t> Row(int32_t dy, int32_t n) {
    // Without clearing, columns drawn by the previous call would remain, and a bar that got
    // shorter would still look long.
    Clear();
    form_->DrawPreviewPanel();
    std::vector<uint16_t> out;
    for (int32_t i = 0; i < n; ++i)
      out.push_back(Fb(form_->Left + 621 + i, form_->Top + dy));
    return out;
  }
};

TEST_F(MallPreviewBars, PowerAbove100DrawsAFullGaugeAndTheRestOverIt) {
  const uint16_t pow = Corner("Panel_Pow");
  const uint16_t pow2 = Corner("Panel_Pow2");
  form_->OpenMall();
  struct Case {
    int32_t power;
    int32_t second;  // columns of Panel_Pow2
    int32_t first;   // columns of Panel_Pow
  };
  // The gauge is 104 wide.
  for (const Case& c : {Case{150, 52, 104}, Case{100, 0, 104}, Case{25, 0, 26}, Case{260, 104, 104},
                        Case{-3, 0, 0}}) {
    SCOPED_TRACE(c.power);
    // The window is not opened again between the cases, so the gauge has to read the power when it
    // is drawn and not from the opening.
    player_->StoreAttribute(66, c.power);
    const std::vector<uint16_t> row = Row(407 + 5, 104);
    for (int32_t i = 0; i < 104; ++i) {
      // Power 150 fills all 104 columns with the first picture and covers 104 * 50 / 100 = 52 of
      // them with the second. Past both bars the pixel is compared with itself, which always
      // holds, so the check below is what proves the gauge ends there.
      const uint16_t want = i < c.second ? pow2 : i < c.first ? pow : row[size_t(i)];
      ASSERT_EQ(row[size_t(i)], want) << "column " << i;
      if (i >= c.first) {
        ASSERT_NE(row[size_t(i)], pow) << "column " << i;
      }
    }
  }
}

TEST_F(MallPreviewBars, BarsWithoutAWholeStayEmpty) {
  const uint16_t hp = Corner("Panel31");
  player_->StoreAttribute(25, 40);  // HP
  player_->StoreAttribute(205, 80);
  form_->OpenMall();
  std::vector<uint16_t> row = Row(365 + 3, 100);
  EXPECT_EQ(row[0], hp);
  // HP 40 of 80 fills half of the 100 columns, so column 49 is the last filled one and column 50
  // the first empty one.
  EXPECT_EQ(row[49], hp);
  EXPECT_NE(row[50], hp);
  // A maximum brought to 0 or below by the tried goods fills nothing.
  form_->TryOnDiffs[0] = -80;
  row = Row(365 + 3, 100);
  EXPECT_NE(row[0], hp);
  // The difference is added to the stored maximum when the panel is drawn: -80 brings 80 to 0, and
  // -200 brings it to -120.
  form_->TryOnDiffs[0] = -200;
  row = Row(365 + 3, 100);
  EXPECT_NE(row[0], hp);
}

// The panel of a player who tried a hat on: bars, figures and the DEF row
// in red with its difference.
TEST_F(MallPreviewBars, GoldenPanelWithATriedHat) {
  fixtures::WriteSampleFonts(dir_.Path());
  // The font files have just been written, so a directory listing remembered from before would not
  // contain them.
  platform::ForgetDirectoryCache();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  player_->StoreAttribute(25, 300);
  player_->StoreAttribute(205, 400);
  player_->StoreAttribute(26, 20);
  player_->StoreAttribute(206, 80);
  player_->StoreAttribute(41, 120);
  player_->StoreAttribute(42, 80);
  player_->StoreAttribute(43, 60);
  player_->StoreAttribute(44, 55);
  player_->StoreAttribute(45, 33);
  // Above 100, so the picture shows both power gauges, one over the other.
  player_->StoreAttribute(66, 150);
  player_->StoreAttribute(38, 4);
  player_->StoreAttribute(28, 12);
  form_->OpenMall();
  form_->TryOn(1, 0);  // the hat: DEF -5
  Clear();
  form_->DrawPreviewPanel();
  // The cut-out is 200 by 480 pixels, starting 580 right of and 40 below the window's corner. The
  // same size is passed to the golden check, so the loops and that call have to change together.
  const int32_t x0 = form_->Left + 580;
  const int32_t y0 = form_->Top + 40;
  std::vector<uint16_t> shot;
  for (int32_t y = y0; y < y0 + 480; ++y)
    for (int32_t x = x0; x < x0 + 200; ++x)
      shot.push_back(Fb(x, y));
  // The font is freed and the glyph caches are emptied before the comparison, so a differing
  // picture leaves nothing of this font to the tests that follow.
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
  EXPECT_EQ(fixtures::CheckGolden("tests/mall/golden/preview_panel.png", shot, 200, 480), "");
}

}  // namespace preview_cases
}  // namespace
