// What the storage furniture keeps (cupboards, beds, cases, the exhibit),
// the house's notices (door plates, broken pieces, the server's time, a
// machine's run), the investment offer and the item on a special floor, read
// through the furniture manager's router and the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/housing/bed_form.h"
#include "features/housing/cupboard_forms.h"
#include "features/housing/spec_floor_item.h"
#include "features/housing/transmit_fur_form.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/img_list_item.h"
#include "items/item_icon.h"
#include "net/field_codec.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"
#include "world/world_players.h"

namespace housepiece {
namespace {

using fixtures::BodyWriter;
using nettest::B;
using StorageShown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kCupboard = 39018;  // five places
constexpr uint16_t kOneBed = 39009;    // one place
constexpr uint16_t kCarCase = 39069;

// Puts storage pieces, a message session and the special-floor item on top of the house fixture.
// House messages go straight to the manager through Home, while those of the two families
// registered in SetUp go through the dispatcher with Receive. Pieces come from Piece, which fills
// an object slot without adding furniture to the player's layout.
class HouseStorageTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    // The fixture's bed has two places; a cupboard and a one-place bed join
    // the table for these tests.
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    // This table takes the place of the base fixture's instead of adding to it, so the bed and the
    // table are entered again and pieces not listed here cannot be looked up.
    AddItem(w, kBed, "Bed").U16(f::PlaceWord1, 7001);
    AddItem(w, kCupboard, "Cupboard").U16(f::PlaceWord1, 7001);
    AddItem(w, kOneBed, "Cot").U16(f::PlaceWord1, 7001);
    AddItem(w, kCarCase, "Car case").U16(f::PlaceWord1, 7001);
    AddItem(w, kTable, "Table").U16(f::PlaceWord1, 7001);
    // Picture 9017 is the 32 x 32 one the base fixture added; the pick-up test counts on that
    // size.
    AddItem(w, 4600, "Carrot").U16(f::Picture, 9017);
    items_ = LoadItems(w, notices_);
    // The assignment above destroyed the table the global pointed at, so it has to be set again
    // before anything looks up an item.
    ItemTable = items_.get();
    net_.emplace(std::initializer_list<nettest::Family>{[](net::Dispatcher& h, net::Composer& c) {
      RegisterSpecFloorMessages(h, c);
      RegisterInvestmentMessages(h, c);
    }});
    floorItem_ = std::make_unique<TGdThingInSpecFloor>();
    SpecFloorItem = floorItem_.get();
    // Replaces the base fixture's question box. The base TearDown puts back the box saved before
    // either, so nothing is restored here.
    MsgBox = &timedBox_;
  }
  // Runs against the order of SetUp: the global is cleared before the item it points at is freed,
  // and the session goes while the player and the manager are still set.
  void TearDown() override {
    SpecFloorItem = nullptr;
    floorItem_.reset();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // RecvHome takes the body without its leading 62, so the first byte it sees is the message id,
  // such as 41. The body may not be empty, as substr(1) would throw.
  void Home(const std::string& body) { manage_.RecvHome(std::string_view(body).substr(1)); }
  void Receive(const std::string& body) {
    // The first byte selects the family and the rest is handed on. The cast keeps ids above 127
    // from turning negative where char is signed.
    net_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Object slot s of furniture number n holding item.
  TGdUtensil& Piece(int32_t slot, uint16_t n, uint16_t item) {
    TGdUtensil& o = *manage_.At(slot);
    o.Reset();
    o.Slot = slot;
    o.FurnitureNo = n;
    o.ItemId = item;
    // Messages name a piece by its furniture number, and this entry leads from the number to the
    // object. It is one byte wide, so the slot must stay below 256.
    manage_.UtensilOfNumber[n] = uint8_t(slot);
    return o;
  }
  // A 50-byte goods record with the item id at bytes 1 and 2, low byte first: 4600 is 0x11F8,
  // stored as F8 11. The mark in the last byte shows whether the whole record was copied.
  static std::string Goods(uint16_t item) {
    std::string g(50, '\0');
    g[1] = char(item & 0xFF);
    g[2] = char(item >> 8);
    g[49] = char(0x5A);
    return g;
  }
  // A 786-byte partner record: the NPC id at bytes 0 and 1, EXP at 28 to 31, both low byte first,
  // and a mark in the last byte. The name length at byte 2 stays 0 unless a test sets it.
  static std::string Partner(uint16_t npc, uint32_t exp) {
    std::string p(786, '\0');
    p[0] = char(npc & 0xFF);
    p[1] = char(npc >> 8);
    for (int i = 0; i < 4; ++i)
      p[size_t(28 + i)] = char(exp >> (8 * i));
    p[785] = char(0x77);
    return p;
  }

  // A box that records the timed question and keeps its answers.
  class TimedBox : public TFq_TalkMsgFormPlus {
   public:
    // Only the text is kept and no answer is given, so a test plays the player by calling OnOK
    // itself.
    void ShowMessage(const std::string& text, int32_t, bool, bool) override {
      Asked.push_back(text);
    }
    std::vector<std::string> Asked;
  };

  // Optional so that it can be built in SetUp, once the base fixture has set its globals, and
  // dropped before they are cleared.
  std::optional<nettest::NetSession> net_;
  std::unique_ptr<TGdThingInSpecFloor> floorItem_;
  TimedBox timedBox_;
};

// --- Cupboards, beds and cases -------------------------------------------------------------

TEST_F(HouseStorageTest, ACupboardKeepsGoodsInItsFreePlacesOnly) {
  TGdUtensil& cupboard = Piece(2, 8, kCupboard);
  // The fields are the furniture number, the place in the piece and the index of the house-wide
  // record. Both sides get linked: record 5 names piece 8 and place 2, and Contents[2] holds 5. A
  // 0 in Contents means the place is free.
  Home(BodyWriter(62, 41).u16(8).u8(2).u8(5).take() + Goods(4600));
  EXPECT_EQ(manage_.ShelfGoods[5].Number, 8);
  EXPECT_EQ(manage_.ShelfGoods[5].Position, 2);
  EXPECT_EQ(manage_.ShelfGoods[5].Goods[49], 0x5A);
  EXPECT_EQ(cupboard.Contents[2], 5);
  // A taken place and a piece that is no cupboard drop the message.
  TGdUtensil& table = Piece(3, 9, kTable);
  Home(BodyWriter(62, 41).u16(8).u8(2).u8(6).take() + Goods(4600));
  Home(BodyWriter(62, 41).u16(9).u8(2).u8(6).take() + Goods(4600));
  // Both dropped messages named record 6, so this one check covers them.
  EXPECT_EQ(manage_.ShelfGoods[6].Number, 0);
  EXPECT_EQ(table.Contents[2], 0);

  // A number without an object (the piece is on another floor) still fills
  // the table; an index above 50 is dropped; a cut record is malformed.
  Home(BodyWriter(62, 41).u16(20).u8(4).u8(7).take() + Goods(4600));
  EXPECT_EQ(manage_.ShelfGoods[7].Number, 20);
  Home(BodyWriter(62, 41).u16(20).u8(4).u8(51).take() + Goods(4600));
  // Entry 50 is the last valid one, which is where a clamped 51 would have ended up.
  EXPECT_EQ(manage_.ShelfGoods[50].Number, 0);
  EXPECT_THROW(Home(BodyWriter(62, 41).u16(20).u8(4).u8(8).take() + std::string(10, '\0')),
               net::RangeError);
  EXPECT_THROW(Home(BodyWriter(62, 41).u16(8).u8(11).u8(8).take() + Goods(4600)), net::RangeError)
      << "a position beyond the piece's ten";

  // Out again: the record's head is cleared, the place freed.
  Home(BodyWriter(62, 42).u16(8).u8(2).u8(5).take());
  EXPECT_EQ(manage_.ShelfGoods[5].Number, 0);
  // Byte 1 held F8, the low byte of 4600, so a zero here shows that the item id is gone.
  EXPECT_EQ(manage_.ShelfGoods[5].Goods[1], 0);
  EXPECT_EQ(cupboard.Contents[2], 0);
}

TEST_F(HouseStorageTest, BedsTakePartnersIntoTheirPlacesAndGiveThemBack) {
  TGdUtensil& bed = Piece(4, 11, kBed);  // two places
  // The highest values accepted together: place 2 of two, record 6 of six, and an EXP of 2^31 - 1.
  Home(BodyWriter(62, 43).u16(11).u8(2).u8(6).take() + Partner(3001, 2'147'483'647u));
  EXPECT_EQ(manage_.BedRecords[6].Number, 11);
  EXPECT_EQ(manage_.BedRecords[6].Place, 2);
  EXPECT_EQ(manage_.BedRecords[6].Partner[785], 0x77);
  EXPECT_EQ(bed.Contents[2], 6);

  // Places count from 1, so a two-place bed takes 1 and 2, and 3 is already beyond it. These
  // messages are well formed and are dropped without an exception.
  const struct {
    const char* what;
    uint16_t n;
    uint8_t place, record;
  } dropped[] = {
      {"a taken place", 11, 2, 5},     {"a place beyond the bed", 11, 3, 5},
      {"a record beyond 6", 11, 1, 7}, {"place 2 of a one-place bed", 12, 2, 5},
      {"no object", 13, 1, 5},
  };
  // Number 12 gets an object here while 13 never does, which makes the last row a piece without an
  // object.
  Piece(6, 12, kOneBed);
  for (const auto& c : dropped) {
    Home(BodyWriter(62, 43).u16(c.n).u8(c.place).u8(c.record).take() + Partner(3002, 1));
    EXPECT_EQ(manage_.BedRecords[5].Number, 0) << c.what;
  }
  EXPECT_THROW(Home(BodyWriter(62, 43).u16(11).u8(1).u8(5).take() + Partner(3002, 2'147'483'648u)),
               net::RangeError)
      << "an EXP of 2^31 is malformed";
  // Place 1 was named by the malformed message and by the row with record 7; neither may leave a
  // link behind.
  EXPECT_EQ(bed.Contents[1], 0);

  // Out again into partner slot 3; a slot beyond 10 is malformed.
  EXPECT_THROW(Home(BodyWriter(62, 44).u16(11).u8(2).u8(6).u8(11).take()), net::RangeError);
  // The bad partner slot is found before anything is changed, so the partner is still in the bed.
  EXPECT_EQ(bed.Contents[2], 6);
  Home(BodyWriter(62, 44).u16(11).u8(2).u8(6).u8(3).take());
  EXPECT_EQ(bed.Contents[2], 0);
  EXPECT_EQ(manage_.BedRecords[6].Number, 0);
  // The last byte is cleared as well, unlike in the vehicle case, whose records keep their tail.
  EXPECT_EQ(manage_.BedRecords[6].Partner[785], 0);
}

TEST_F(HouseStorageTest, APartnerHandedBackTakesItsSlotWithItsRecord) {
  namespace nf = tables::npc_field;
  tables::ListNoticeSink sink;
  fixtures::TableFileWriter npcWriter(tables::kNpcLayout, {});
  // The table's name differs from the record's "Rex", so the later name check tells which of the
  // two was used.
  npcWriter.Add().U16(nf::Id, 3001).Str(nf::Name, nf::NameCapacity, "Fox");
  TFNpc npcs;
  npcs.LoadFromBytes(npcWriter.Write(), {}, sink);
  // The global points at a local from here on and has to be cleared before the test returns.
  NpcTable = &npcs;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  namespace f = tables::item_field;
  AddItem(w, kBed, "Bed").U16(f::PlaceWord1, 7001);
  AddItem(w, 4610, "Hat").U8(f::EquipPos, 1);
  items_ = LoadItems(w, notices_);
  ItemTable = items_.get();

  std::string p = Partner(3001, 123456);
  const auto put16 = [&p](size_t at, uint16_t v) {
    p[at] = char(v & 0xFF);
    p[at + 1] = char(v >> 8);
  };
  // The name's length, followed by its letters from byte 3. The replace below swaps three bytes
  // for three, so the later offsets do not move.
  p[2] = 3;
  p.replace(3, 3, "Rex");
  // Offsets 13 to 25 hold HP, SP, Str, Con, Int, Wis and Agi in that order. Offset 32 comes back
  // as attribute 37 and 757 as attribute 66; 0x0102 has two different bytes, so a swapped order
  // would show.
  const std::pair<size_t, uint16_t> words[] = {{13, 40}, {15, 20}, {17, 7},      {19, 9},   {21, 5},
                                               {23, 6},  {25, 8},  {32, 0x0102}, {757, 300}};
  for (const auto& [at, v] : words)
    put16(at, v);
  p[27] = 12;  // level
  p[34] = 3;   // the state bytes
  p[35] = 4;
  p[309] = 5;
  // Comes back as attribute 67, and the loyalty byte at 759 as attr::kLoyalty.
  p[756] = 7;
  p[759] = 2;              // loyalty
  // Skill entries are five bytes long and start at 36, so entry 2 begins at 46 and its level is at
  // 50.
  put16(36 + 5 * 2, 777);  // skill entry 2: its value, then its level
  p[36 + 5 * 2 + 4] = 3;
  // Looks are 34 bytes apart from 71 on: look 1 begins at 105 with the item id, and the wear is at
  // 107.
  put16(71 + 34 * 1, 4610);  // equipment look 1: the hat, worn 9
  p[71 + 34 * 1 + 2] = 9;

  Piece(4, 11, kBed);
  TFollowNpc& pet = *player_.Pets[3];
  pet.EquipLooks[2].ItemId = 4611;  // what the slot wore before goes
  Home(BodyWriter(62, 43).u16(11).u8(1).u8(2).take() + p);
  // Message 44 carries no partner data, only the piece, the place, the record and the partner
  // slot. The record therefore has to be in the bed first, and everything checked below is read
  // from it.
  Home(BodyWriter(62, 44).u16(11).u8(1).u8(2).u8(3).take());
  EXPECT_EQ(pet.LookReady, 1);
  EXPECT_EQ(pet.NpcId(), 3001);
  EXPECT_EQ(player_.PetSlotByOrder(1), 3) << "back in the party";
  EXPECT_EQ(pet.Name, "Rex");
  const std::pair<int32_t, int32_t> stats[] = {
      {attr::kHp, 40}, {attr::kSp, 20},     {attr::kStr, 7}, {attr::kCon, 9},
      {attr::kInt, 5}, {attr::kWis, 6},     {attr::kAgi, 8}, {attr::kLevel, 12},
      {37, 0x0102},    {attr::kLoyalty, 2}, {66, 300},       {67, 7}};
  for (const auto& [a, v] : stats)
    EXPECT_EQ(pet.StoredAttribute(a), v) << a;
  EXPECT_EQ(uint32_t(pet.StoredAttribute(attr::kExp)), 123456u);
  EXPECT_EQ(pet.SetupByte, 3);
  EXPECT_EQ(pet.PartnerState, 4);
  EXPECT_EQ(pet.StallByte, 5);
  EXPECT_EQ(pet.InnateSkillPoints[2], 777);
  EXPECT_EQ(pet.InnateSkillLevels[2], 3);
  EXPECT_EQ(pet.EquipLooks[1].ItemId, 4610);
  EXPECT_EQ(pet.EquipLooks[1].Wear, 9);
  EXPECT_EQ(pet.EquipLooks[2].ItemId, 0);
  // The derived stats are worked out again.
  EXPECT_EQ(pet.StoredAttribute(attr::kMaxHp), TCalculator().MaxHpOf(12, 9, 0, 0, 0, nullptr));
  NpcTable = nullptr;
}

TEST_F(HouseStorageTest, AStoredPartnersIdAndNameComeFromItsRecord) {
  TUtensilManage::TBedRecord r;
  r.Partner[0] = 3001 & 0xFF;
  r.Partner[1] = 3001 >> 8;
  const std::string name = "Rex";
  r.Partner[2] = uint8_t(name.size());
  std::copy(name.begin(), name.end(), r.Partner.begin() + 3);
  EXPECT_EQ(r.NpcId(), 3001);
  EXPECT_EQ(r.Name(), "Rex");
  // A length byte beyond the ten bytes of room stops at the HP field.
  r.Partner[2] = 200;
  // Twelve letters fill bytes 3 to 14 and so run over the HP field at 13 and 14. A name longer
  // than ten would show that those bytes were read.
  std::fill(r.Partner.begin() + 3, r.Partner.begin() + 15, uint8_t('A'));
  EXPECT_EQ(r.Name(), std::string(10, 'A'));
}

TEST_F(HouseStorageTest, TheOpenCupboardAndBedWindowsFollowTheirMessages) {
  TZi_UseCupboardForm cupboardForm;
  TZi_UseBedForm bedForm;
  UseCupboardForm = &cupboardForm;
  UseBedForm = &bedForm;
  Piece(2, 8, kCupboard);
  // The window follows a message only when its own number matches; this stands in for opening it
  // on piece 8. Icons are indexed by the place in the cupboard, not by the record.
  cupboardForm.FurnitureNo = 8;
  cupboardForm.Capacity = 5;
  Home(BodyWriter(62, 41).u16(8).u8(2).u8(5).take() + Goods(4600));
  EXPECT_EQ(cupboardForm.Icons[2]->ItemId, 4600);
  // Another cupboard's goods stay out of the window.
  Piece(3, 9, kCupboard);
  Home(BodyWriter(62, 41).u16(9).u8(3).u8(6).take() + Goods(4600));
  EXPECT_EQ(cupboardForm.Icons[3]->ItemId, 0);
  Home(BodyWriter(62, 42).u16(8).u8(2).u8(5).take());
  EXPECT_EQ(cupboardForm.Icons[2]->ItemId, 0);
  EXPECT_EQ(cupboardForm.Icons[2]->PictureIndex, -1);

  Piece(4, 11, kBed);
  bedForm.FurnitureNo = 11;
  bedForm.Show();
  Home(BodyWriter(62, 43).u16(11).u8(1).u8(2).take() + Partner(3001, 1));
  EXPECT_EQ(bedForm.BedList->Count(), 1);
  Home(BodyWriter(62, 44).u16(11).u8(1).u8(2).u8(3).take());
  EXPECT_EQ(bedForm.BedList->Count(), 0);
  // Both windows are locals, so the globals are cleared before they go out of scope.
  UseCupboardForm = nullptr;
  UseBedForm = nullptr;
}

TEST_F(HouseStorageTest, TheVehicleCaseKeepsItsRecordsAndClearsTheirHeads) {
  TGdUtensil& carCase = Piece(5, 14, kCarCase);
  // Same layout as the cupboard's message 41, but the record goes into the garage table.
  Home(BodyWriter(62, 47).u16(14).u8(3).u8(2).take() + Goods(4600));
  EXPECT_EQ(manage_.GarageRecord[2].Number, 14);
  EXPECT_EQ(carCase.Contents[3], 2);
  Home(BodyWriter(62, 47).u16(14).u8(5).u8(1).take() + Goods(4600));
  EXPECT_EQ(manage_.GarageRecord[1].Number, 0) << "position 5 is dropped";

  Home(BodyWriter(62, 48).u16(14).u8(3).u8(2).take());
  EXPECT_EQ(manage_.GarageRecord[2].Number, 0);
  EXPECT_EQ(manage_.GarageRecord[2].Goods[1], 0);
  EXPECT_EQ(manage_.GarageRecord[2].Goods[49], 0x5A) << "only the first 26 bytes are cleared";
  EXPECT_EQ(carCase.Contents[3], 0);

  // The display case needs a vehicle case in the house.
  Home(BodyWriter(62, 54).u8(0).take());
  EXPECT_TRUE(shown_.empty());
  // Takes the only vehicle case out of the house without a message, so the same request now brings
  // up the notice.
  carCase.ItemId = 0;
  Home(BodyWriter(62, 54).u8(0).take());
  EXPECT_EQ(shown_, (StorageShown{{"Display requires garage", 2000}}));
}

TEST_F(HouseStorageTest, TheExhibitSpeaksOnlyToItsOwner) {
  Home(BodyWriter(62, 55).u32(4242).u32(9).u16(9).u16(4600).take());
  // The exhibit is stored whoever owns it; only the notice depends on the owner being the local
  // player, 77.
  EXPECT_EQ(UtensilGoods().ExhibitItem.ItemId, 4600);
  EXPECT_TRUE(shown_.empty()) << "a visitor's exhibit is silent";
  Home(BodyWriter(62, 55).u32(77).u32(0x10009).u16(9).u16(4600).take());
  EXPECT_EQ(UtensilGoods().ExhibitItem.OwnerStandNo, 9u);
  // Differs from the message before only in its second number: zero takes the item off display,
  // any other value tried here puts it there.
  Home(BodyWriter(62, 55).u32(77).u32(0).u16(9).u16(4600).take());
  EXPECT_EQ(shown_, (StorageShown{{"Placed on display", 2000}, {"Displayed item removed ", 2000}}));
}

// --- Notices -------------------------------------------------------------------------------

TEST_F(HouseStorageTest, DoorPlatesAreCutAndAnUnknownIdEndsTheList) {
  Home(BodyWriter(62, 46).u32(77).u8(20).bytes("ABCDEFGHIJKLMNOPQRST").take());
  // Fourteen of the twenty letters are kept.
  EXPECT_EQ(player_.DoorPlate, "ABCDEFGHIJKLMN");
  Home(BodyWriter(62, 45).u32(77).take());
  EXPECT_EQ(player_.DoorPlate, "");

  // Three entries, the second id in neither place: only the first is kept.
  Home(BodyWriter(62, 46)
           .u32(77)
           .u8(3)
           .bytes("One")
           .u32(9999)
           .u8(3)
           .bytes("Two")
           .u32(77)
           .u8(5)
           .bytes("Three")
           .take());
  // Had the list been read on past 9999, the third entry would have left "Three" here.
  EXPECT_EQ(player_.DoorPlate, "One");
  // A length past the end takes what is there.
  Home(BodyWriter(62, 46).u32(77).u8(40).bytes("Short").take());
  EXPECT_EQ(player_.DoorPlate, "Short");
}

TEST_F(HouseStorageTest, BrokenPiecesTheServerTimeAndAMachineRun) {
  Piece(7, 30, kTable);
  Home(BodyWriter(62, 49).u8(30).take());
  // Number 31 has no object, so the notice still appears but with an empty name, which explains
  // the leading space in the expected text.
  Home(BodyWriter(62, 49).u8(31).take());
  // Half a second before midnight is still the last second of the day.
  Home(BodyWriter(62, 60).u8(2).f64(45'000.9999942).take());
  // The fraction is the part of the day: 0.5 is noon, and 0.9999942 x 86400 is about 86399.5
  // seconds, shown as 23:59:59. The whole days do not appear in the text.
  Home(BodyWriter(62, 60).u8(2).f64(45'000.5).take());
  EXPECT_EQ(shown_, (StorageShown{{"Table got broken!", 3000},
                                  {" got broken!", 3000},
                                  {"Game Time 23:59:59", 2000},
                                  {"Game Time 12:00:00", 2000}}));

  Home(BodyWriter(62, 61).u16(30).take());
  EXPECT_EQ(manage_.At(7)->MachineState, 1) << "the number's object, whatever its slot";
  // A number within range but without an object is ignored; only one above 130 counts as
  // malformed.
  EXPECT_NO_THROW(Home(BodyWriter(62, 61).u16(31).take()));
  EXPECT_NO_THROW(Home(BodyWriter(62, 61).u16(130).take())) << "130 is the last number";
  EXPECT_THROW(Home(BodyWriter(62, 61).u16(131).take()), net::RangeError);

  TTransmitFurForm pad;
  TransmitFurForm = &pad;
  Home(BodyWriter(62, 64).u8(3).take());
  TransmitFurForm = nullptr;
  EXPECT_EQ(pad.TeleportsLeft, 3);
}

TEST_F(HouseStorageTest, TheInvestmentAsksWithFiftyGoldAndChecksAgainOnOk) {
  // One below the price, so the offer ends in a notice and no question is asked.
  player_.Gold = 49;
  Receive(BodyWriter(23, 72).take());
  EXPECT_TRUE(timedBox_.Asked.empty());
  EXPECT_EQ(shown_, (StorageShown{{"Not enough gold", 2000}}));

  player_.Gold = 50;
  // Four different bytes make the order visible: the request carries the owner as 4, 3, 2, 1.
  manage_.OwnerId = 0x01020304;
  Receive(BodyWriter(23, 72).take());
  ASSERT_EQ(timedBox_.Asked, std::vector<std::string>{"Invest 50g"});
  ASSERT_TRUE(timedBox_.OnOK);
  timedBox_.OnOK();
  EXPECT_EQ(net_->Sent(), std::vector<std::string>{B({23, 69, 4, 3, 2, 1, 0, 0})});

  // The gold spent while the question was open: nothing is sent.
  player_.Gold = 10;
  // Called directly, as if OK had been pressed. Invest checks the gold itself, so the check made
  // before the question is not the only one.
  manage_.Invest();
  EXPECT_EQ(net_->Sent().size(), 1u);
  EXPECT_EQ(shown_.back(), (std::pair<std::string, int32_t>{"Not enough gold", 2000}));
}

// --- The special-floor item ----------------------------------------------------------------

TEST_F(HouseStorageTest, TheFloorItemIsLaidForTheOwnerOrOnTheVisitorsFloor) {
  // kind, item, spot, owner
  Receive(BodyWriter(81, 1).u8(2).u16(4600).u8(3).u32(77).take());
  // Laid although the player stands on floor kind 1 and the item is of kind 2: the floor does not
  // matter for the owner's item.
  EXPECT_EQ(floorItem_->OwnerItem.Shown, 1);
  EXPECT_EQ(floorItem_->OwnerItem.ItemId, 4600);
  EXPECT_EQ(floorItem_->OwnerItem.X, 372);
  EXPECT_EQ(floorItem_->OwnerItem.Y, 635);

  // Another player's item shows only on the floor of its kind.
  player_.FloorKind = 3;
  Receive(BodyWriter(81, 1).u8(1).u16(4600).u8(1).u32(500).take());
  EXPECT_EQ(floorItem_->VisitorItem.Shown, 0);
  // Kind 1 belongs to floor kind 2, so the same message that was ignored on floor kind 3 now lays
  // the item.
  player_.FloorKind = 2;
  Receive(BodyWriter(81, 1).u8(1).u16(4600).u8(1).u32(500).take());
  EXPECT_EQ(floorItem_->VisitorItem.Shown, 1);
  EXPECT_EQ(floorItem_->VisitorItem.X, 622);

  // Kinds and spots off the table are ignored.
  floorItem_->ClearFlags();
  // Kinds run from 1 to 2 and spots from 1 to 3. The owner is 77, whose item is laid on any floor,
  // so only the range can stop these.
  for (const auto& [kind, spot] : {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 4}})
    Receive(BodyWriter(81, 1).u8(uint8_t(kind)).u16(4600).u8(uint8_t(spot)).u32(77).take());
  EXPECT_EQ(floorItem_->OwnerItem.Shown, 0);

  // 81/2 names whose copy goes; 81/4 takes the owner's.
  floorItem_->OwnerItem.Shown = floorItem_->VisitorItem.Shown = 1;
  // 500 is not the local player, so the visitor's copy goes and the owner's stays.
  Receive(BodyWriter(81, 2).u32(500).take());
  EXPECT_EQ(floorItem_->VisitorItem.Shown, 0);
  EXPECT_EQ(floorItem_->OwnerItem.Shown, 1);
  Receive(BodyWriter(81, 2).u32(77).take());
  EXPECT_EQ(floorItem_->OwnerItem.Shown, 0);
  floorItem_->OwnerItem.Shown = 1;
  Receive(BodyWriter(81, 4).take());
  EXPECT_EQ(floorItem_->OwnerItem.Shown, 0);
}

TEST_F(HouseStorageTest, TheOwnerPicksTheItemUpWithinReach) {
  player_.FloorKind = 2;
  Receive(BodyWriter(81, 1).u8(1).u16(4600).u8(1).u32(77).take());
  // Hovered: the mouse over the item's 32 x 32 icon at (622, 575); the
  // first drawing takes the icon's size.
  device_.SetMousePos(630, 580);
  floorItem_->PaintTree(device_);
  // The size was not yet known when the mouse was tested, so only the second drawing finds the
  // item under it.
  EXPECT_EQ(player_.FloorItemHover, 0);
  EXPECT_EQ(floorItem_->PicWidth, 32);
  floorItem_->PaintTree(device_);
  ASSERT_EQ(player_.FloorItemHover, 1);
  EXPECT_EQ(device_.StopObject(), floorItem_.get());

  // The reach is 170 along x with y equal: 171 away is refused and sends nothing, 170 is accepted.
  player_.PosX = 622 + 171;
  player_.PosY = 575;
  floorItem_->LeftButtonUp({}, 630, 580);
  EXPECT_EQ(shown_, (StorageShown{{"Too far away", 1500}}));
  EXPECT_TRUE(net_->Sent().empty());
  player_.PosX = 622 + 170;
  floorItem_->LeftButtonUp({}, 630, 580);
  // The request is only the two ids, with no fields after them.
  EXPECT_EQ(net_->Sent(), std::vector<std::string>{B({81, 1})});
  EXPECT_EQ(player_.FloorItemHover, 0);

  // A visitor is told whose item it is.
  manage_.OwnerId = 500;
  // The player is still 170 away and so within reach, which leaves the owner as the reason for the
  // refusal.
  floorItem_->LeftButtonUp({}, 630, 580);
  EXPECT_EQ(shown_.back(), (std::pair<std::string, int32_t>{"Different owner", 1500}));
}

}  // namespace
}  // namespace housepiece
