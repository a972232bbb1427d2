// The status page of the status and equipment window: the bars and their
// numbers on pixels, the values that cannot be drawn as given (a zero
// maximum, EXP below the level, huge values), the tip regions and the
// painting leaving the member as it was.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/map_rules.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "graphics/small_pictures.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_status_view.h"
#include "tests/items/item_window_fixture.h"

namespace itemtest {
namespace {

constexpr fixtures::Rgb kHpColour{200, 0, 0};
constexpr fixtures::Rgb kSpColour{0, 0, 200};
constexpr fixtures::Rgb kExpColour{200, 200, 0};
constexpr fixtures::Rgb kPowColour{0, 200, 0};
constexpr fixtures::Rgb kPow2Colour{200, 0, 200};
constexpr fixtures::Rgb kDigit{255, 255, 0};
constexpr fixtures::Rgb kYellowDigit{255, 128, 0};

uint16_t Rgb565(fixtures::Rgb c) {
  return uint16_t(((c.R >> 3) << 11) | ((c.G >> 2) << 5) | (c.B >> 3));
}

// The digit strip: 11 rows of 14 x 7 on black, digit d drawn as one
// yellow pixel in column d of its row's middle line (the per-cent row in
// column 10), so a digit is read back from where its pixel lands.
fixtures::Picture DigitStrip(fixtures::Rgb colour = kDigit) {
  fixtures::Picture p(14, 77, {0, 0, 0});
  for (int32_t d = 0; d <= 10; ++d)
    p.At(d, d * 7 + 3) = colour;
  return p;
}

TEST(EquipStatusView, BarsFillInSixtyFourBitsAndStayInsideTheirWidth) {
  struct Case {
    int64_t value, max;
    int32_t width, fill;
  };
  const Case cases[] = {
      {50, 200, 78, 20},                       // ceil(19.5)
      {200, 200, 78, 78},                      // full
      {0, 200, 78, 0},                         // empty
      {50, 0, 78, 0},                          // no maximum: ratio 0
      {300, 200, 78, 78},                      // more than the maximum
      {-5, 200, 78, 0},                        // below zero
      {2'000'000'000, 4'000'000'000, 80, 40},  // 32 bits would overflow
      {1, 4'000'000'000, 80, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.max));
    EXPECT_EQ(equip_status::BarFill(c.value, c.max, c.width), c.fill);
  }
}

TEST(EquipStatusView, HalvesRoundToEvenAndPendingCountsAlignRight) {
  // SPD with the halving flag: 5 - 2 = 3 and 7 - 4 = 3.
  EXPECT_EQ(equip_status::HalfRounded(5), 2);
  EXPECT_EQ(equip_status::HalfRounded(7), 4);
  EXPECT_EQ(equip_status::HalfRounded(3), 2);
  EXPECT_EQ(equip_status::PendingDigitsX(7, 6), 6);
  EXPECT_EQ(equip_status::PendingDigitsX(42, 6), 3);
  EXPECT_EQ(equip_status::PendingDigitsX(123, 6), 0);
  EXPECT_STREQ(equip_status::RankTitle(2), "Private");
  EXPECT_STREQ(equip_status::RankTitle(12), "");
}

class EquipStatusTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    const auto add = [this](const std::string& name, const fixtures::Picture& p) {
      Db().AddPicture(fixtures::MakeBmp(p), name, "", 0, true);
    };
    add("Main_Empty", fixtures::Picture(80, 8, {10, 10, 10}));
    add("Main_Hp", fixtures::Picture(78, 6, kHpColour));
    add("Main_Sp", fixtures::Picture(78, 6, kSpColour));
    add("Main_Exp", fixtures::Picture(78, 6, kExpColour));
    add("Main_Pow", fixtures::Picture(78, 6, kPowColour));
    add("Main_Pow2", fixtures::Picture(78, 6, kPow2Colour));
    add("Num_MainInfo", DigitStrip());
    add("Num_MainInfo_2", DigitStrip());
    add("Num_MainInfo_Yellow", DigitStrip(kYellowDigit));
    MainInfoPicture = -1;
    Calculator = &calc_;
    player_.Kind = 1;
    player_.StoreAttribute(attr::kLevel, 10);
    player_.StoreAttribute(attr::kCurve, 1);
    form_->Show();
    form_->ShowMember(0);
  }
  void TearDown() override {
    MarkTable = nullptr;
    MapRulesLinks() = {};
    Calculator = nullptr;
    MainInfoPicture = -1;
    ItemWindowTest::TearDown();
  }

  void Paint() {
    std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
    form_->Paint();
  }
  // Columns of a colour in the filling's first row of the bar at y.
  int32_t Filled(int32_t barY, fixtures::Rgb c) const {
    int32_t n = 0;
    for (int32_t x = 0; x < 100; ++x)
      n += Fb(form_->Left + 44 + x, form_->Top + barY + 1) == Rgb565(c);
    return n;
  }
  // The digits read back along a number row: the x offsets (from x0) of
  // the lit pixels and the digit each one shows.
  std::string Digits(int32_t x0, int32_t y, fixtures::Rgb colour = kDigit,
                     int32_t width = 160) const {
    std::string s;
    for (int32_t x = 0; x < width; ++x)
      if (Fb(form_->Left + x0 + x, form_->Top + y + 3) == Rgb565(colour))
        s += std::to_string(x) + ",";
    return s;
  }

  // Mark 21279 naming flag bit 9.
  void LoadHalfMatkMark() {
    namespace mf = tables::mark_field;
    fixtures::TableFileWriter w(tables::kMarkLayout);
    w.Add().Str(mf::Name, mf::TextCapacity, "Mark").U16(mf::Id, 21279).U16(mf::Number, 9);
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
  }

  TCalculator calc_;
  TFMark marks_;
};

TEST_F(EquipStatusTest, BarsOnPixelsWithTheirEdgeCases) {
  player_.StoreAttribute(attr::kHp, 50);
  player_.StoreAttribute(attr::kMaxHp, 200);
  player_.StoreAttribute(attr::kSp, 10);
  player_.StoreAttribute(attr::kMaxSp, 0);  // the SP bar follows HP
  player_.StoreAttribute(66, 150);          // power: one whole bar and half the second
  Paint();
  EXPECT_EQ(Filled(297, kHpColour), 20);
  EXPECT_EQ(Filled(311, kSpColour), 20);
  // The second layer covers the left half of the whole first one.
  EXPECT_EQ(Filled(339, kPowColour), 39);
  EXPECT_EQ(Filled(339, kPow2Colour), 39);

  // A zero maximum HP draws an empty bar.
  player_.StoreAttribute(attr::kMaxHp, 0);
  Paint();
  EXPECT_EQ(Filled(297, kHpColour), 0);
  EXPECT_EQ(Filled(311, kSpColour), 0);
}

TEST_F(EquipStatusTest, ExpBelowTheLevelShowsAFullBarAndLeavesTheMemberAlone) {
  const uint32_t base = calc_.TotalExp(10, 1);
  player_.SetUnsignedAttribute(attr::kExp, base - 1);
  Paint();
  EXPECT_EQ(Filled(325, kExpColour), 78);
  EXPECT_EQ(player_.GetUnsignedAttribute(attr::kExp), base - 1);
  const equip_status::TExpView v = equip_status::ExpView(10, base - 1, 1);
  EXPECT_EQ(v.Progress, 0u);
  EXPECT_EQ(v.Next, calc_.LevelExp(11, 1));
  EXPECT_EQ(v.Percent, 100);

  // Half way into the level: half the bar, 50 per cent.
  player_.SetUnsignedAttribute(attr::kExp, base + calc_.LevelExp(11, 1) / 2);
  Paint();
  EXPECT_EQ(Filled(325, kExpColour), 39);
  EXPECT_EQ(equip_status::ExpView(10, base + calc_.LevelExp(11, 1) / 2, 1).Percent, 50);
}

TEST_F(EquipStatusTest, NumbersBesideTheBarsAndThePendingPoints) {
  // Step = strip width - 4 = 10; digit d lights column d of its glyph.
  player_.StoreAttribute(attr::kHp, 1234);
  player_.StoreAttribute(attr::kMaxHp, 5678);
  Paint();
  // 1, 2, 3, 4 at steps 0..3, an empty step, then 5, 6, 7, 8 at steps 5..8.
  EXPECT_EQ(Digits(124, 296), "1,12,23,34,55,66,77,88,");

  // Points moved into CON show in the second strip; the free points drop.
  player_.StoreAttribute(38, 3);
  form_->RaiseStatPoint(2);
  form_->RaiseStatPoint(2);
  Paint();
  EXPECT_EQ(Digits(158, 374 + 14), "12,");  // one digit: one step in, digit 2
  EXPECT_EQ(Digits(165, 359), "1,");        // one free point left
}

TEST_F(EquipStatusTest, HugeValuesAndTheHalvingFlagPaintWithoutOverflow) {
  player_.StoreAttribute(attr::kHp, INT32_MAX);
  player_.StoreAttribute(attr::kMaxHp, INT32_MAX - 1);
  player_.StoreAttribute(42, INT32_MAX);  // DEF and its half pass 32 bits
  player_.StoreAttribute(45, INT32_MAX);
  player_.StoreAttribute(102, 1);
  Paint();
  EXPECT_EQ(Filled(297, kHpColour), 78);
}

TEST_F(EquipStatusTest, MagicAttackOfTheMarkedPartnerGrowsByHalfOnlyWithTheFlag) {
  LoadHalfMatkMark();
  AddPartner(7, 1);
  TFollowNpc& pet = *player_.Pets[7];
  pet.StoreAttribute(43, 7);  // MATK, row 3
  pet.StoreAttribute(102, 1);
  form_->ShowMember(1);
  constexpr int32_t kMatkY = 374 + 28;
  struct Case {
    const char* what;
    uint32_t npc;
    bool flag, halving;
    const char* white;
    const char* yellow;
  };
  const Case cases[] = {
      {"flag held: 7 + 4 in yellow", 12052, true, true, "", "1,11,"},
      {"flag not held", 12052, false, true, "7,", ""},
      {"another partner", 14007, true, true, "7,", ""},
      {"no halving flag", 12052, true, false, "7,", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pet.CharId = c.npc;
    pet.StoreAttribute(102, c.halving ? 1 : 0);
    player_.FlagSet[1] = c.flag ? 1 : 0;  // bit 9
    Paint();
    // The combat column only: the base stats start at 125.
    EXPECT_EQ(Digits(44, kMatkY, kDigit, 80), c.white);
    EXPECT_EQ(Digits(44, kMatkY, kYellowDigit, 80), c.yellow);
  }
  EXPECT_EQ(pet.StoredAttribute(43), 7);
}

TEST_F(EquipStatusTest, TheBodyFigureCountsItsWidthInHundredthsOnARobotMap) {
  MapRulesLinks().Flight = [] {
    FlightState s;
    s.RobotStyleSwitch = true;
    return s;
  };
  player_.MapNo = FlightMaps[1];
  Paint();
  EXPECT_EQ(form_->BodyFigure->FigureScaleX, 100);
  player_.MapNo = 1;
  Paint();
  EXPECT_EQ(form_->BodyFigure->FigureScaleX, 10);
}

TEST_F(EquipStatusTest, TipRegionsFollowTheWindowAndVanishInTheBagOnlyMode) {
  form_->Left = 100;
  form_->Top = 50;
  form_->LayoutHoverRegions();
  EXPECT_EQ(form_->HoverRegion(100 + 18, 50 + 109), 1);              // Head
  EXPECT_EQ(form_->HoverRegion(100 + 95 + 32, 50 + 373 + 14), 8);    // CON label
  EXPECT_EQ(form_->HoverRegion(100 + 22, 50 + 373 + 56), 16);        // Speed
  EXPECT_EQ(form_->HoverRegion(100 + 162 + 32, 50 + 253 + 34), 21);  // Special5
  EXPECT_EQ(form_->HoverRegion(100 + 5, 50 + 5), -1);
  EXPECT_STREQ(TFq_EquipForm2::TipText(14), "Magic Attack");
  form_->DisplayMode = 3;
  EXPECT_EQ(form_->HoverRegion(100 + 18, 50 + 109), -1);
}

TEST_F(EquipStatusTest, HoveringTheFigureShowsTheMemberInTheHeadFrame) {
  struct Seen {
    int32_t Id;
    bool RoleSet;
    std::array<uint8_t, 45> Look;
    std::string Name;
    int32_t Left, Right, Top;
    bool Dim;
  };
  std::vector<Seen> seen;
  ItemWindowLinks().ShowMemberHead =
      [&](int32_t id, bool roleSet, const std::array<uint8_t, 45>& look, const std::string& name,
          int32_t l, int32_t r, int32_t t, bool dim) {
        seen.push_back({id, roleSet, look, name, l, r, t, dim});
      };
  form_->Left = 120;
  form_->Top = 40;
  player_.Name = "Ann";
  player_.BodyType = 3;
  player_.LookVariant = 2;
  player_.PattDigits.fill(7);
  Paint();
  EXPECT_TRUE(seen.empty()) << "only while the figure is hovered";

  form_->Figure->MouseOver = 1;
  Paint();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Id, 4603);
  EXPECT_TRUE(seen[0].RoleSet);
  EXPECT_EQ(seen[0].Look[20], 7);
  EXPECT_EQ(seen[0].Name, "Ann");
  EXPECT_EQ(seen[0].Left, 120);
  EXPECT_EQ(seen[0].Right, 120 + form_->Width);
  EXPECT_EQ(seen[0].Top, 140);
  EXPECT_FALSE(seen[0].Dim);

  player_.BodyType = 4;
  form_->Figure->MouseOver = 1;
  Paint();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].Id, 5603);

  // A figure without an NPC record: plain colours, no picture.
  player_.BodyType = 0;
  form_->Figure->MouseOver = 1;
  Paint();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].Id, 0);
  EXPECT_FALSE(seen[2].RoleSet);
  std::array<uint8_t, 45> plain{};
  plain.fill(4);
  EXPECT_EQ(seen[2].Look, plain);

  // A partner without lives is dimmed; the player never is.
  AddPartner(7, 1);
  player_.Pets[7]->Name = "Mira";
  form_->ShowMember(1);
  form_->Figure->MouseOver = 1;
  Paint();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3].Name, "Mira");
  EXPECT_TRUE(seen[3].Dim);

  form_->DisplayMode = 3;
  form_->Figure->MouseOver = 1;
  Paint();
  EXPECT_EQ(seen.size(), 4u) << "the bag-only mode shows no head";
  ItemWindowLinks().ShowMemberHead = nullptr;
}

// Records the role sets the page draws from.
class RoleRecorder : public TRoleDrawer {
 public:
  std::vector<std::string> Draws;
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t&, uint8_t&,
                THuman&, uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    Draws.push_back(std::string(set) + ":" + std::to_string(picture) + "/" +
                    std::to_string(frameSet));
    return false;
  }
  std::string_view SelectRoleShowPart(int32_t picture, std::string_view family) override {
    return family == "002" && picture >= 2000 && picture < 3000 ? "002_a01" : "";
  }
};

TEST_F(EquipStatusTest, ACreaturePartnerIsDrawnAloneFromItsOwnPicture) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add().Str(nf::Name, nf::NameCapacity, "Slime").U16(nf::Id, 14007).U8(11, 11);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  RoleRecorder roles;
  SetRoleDrawer(&roles);
  AddPartner(7, 1);
  player_.Pets[7]->BodyPicture = 15;
  form_->ShowMember(1);
  Paint();
  EXPECT_TRUE(form_->CreatureShown);
  EXPECT_EQ(roles.Draws, std::vector<std::string>{"002_a01:2015/11"});
  SetRoleDrawer(nullptr);
  NpcTable = nullptr;
}

TEST_F(EquipStatusTest, APartnerPagePaintsWithoutTouchingThePartner) {
  AddPartner(7, 1);
  TFollowNpc& pet = *player_.Pets[7];
  pet.StoreAttribute(attr::kHp, 30);
  pet.StoreAttribute(attr::kMaxHp, 60);
  pet.StoreAttribute(attr::kLevel, 5);
  pet.StoreAttribute(attr::kCurve, 1);
  pet.SetUnsignedAttribute(attr::kExp, 0);
  form_->ShowMember(1);
  Paint();
  EXPECT_EQ(Filled(297, kHpColour), 39);
  EXPECT_EQ(pet.GetUnsignedAttribute(attr::kExp), 0u);
  // No stat arrows for a partner, whatever the player's free points.
  player_.StoreAttribute(38, 4);
  Paint();
  EXPECT_FALSE(form_->RaiseButtons[1]->Visible);
}

}  // namespace
}  // namespace itemtest
