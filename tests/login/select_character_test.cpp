/*
 * Drives the character window from server replies to the requests it sends back, without a server.
 * Replies are built byte by byte from records and parsed into slots, and clicks or direct calls
 * then act on those slots. The requests go through the registered builders into a local queue,
 * where the tests read them as raw bodies. The window reads its surroundings from globals (player,
 * item table, connection, login window), so the fixture sets them before each test and clears them
 * after it.
 */
#include <gtest/gtest.h>
#include "tests/login/button_click.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/human.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "login/character_messages.h"
#include "login/login_messages.h"
#include "login/login_windows.h"
#include "login/register_windows.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "player/player.h"
#include "tests/login/role_recorder.h"
#include "tests/support/net_session.h"
#include "tests/support/recorded_windows.h"

namespace {

using Bytes = std::string;

// One worn pair of a record: the item and the item it is shown as, where a look of 0 means no
// other look.
struct Worn {
  uint16_t Item = 0, Look = 0;
};

// One 63/1 record: the name plus 71 bytes.
struct Record {
  uint8_t Slot = 1;
  std::string Name = "Ann";
  uint8_t Level = 10, Element = 3;
  uint32_t Hp = 100, MaxHp = 120, Sp = 50, MaxSp = 60;
  int32_t Exp = 1234;
  uint32_t Gold = 500;
  uint8_t BodyType = 3, HeadStyle = 0, FaceStyle = 1, FigureStyle = 2;
  uint32_t Look1 = 444'444'444, Look2 = 123'456'789;
  uint8_t Curve = 1, RankKind = 4;
  uint32_t RankValue = 77;
  uint8_t Job = 7;
  Worn Wear[6] = {};

  // Writes the fields in wire order. Beside the letters of the name that makes 1 slot, 1 name
  // length, 2 level and element, 16 for the four points, 4 + 4 experience and gold, 4 styles, 8
  // looks, 2 + 4 + 1 for curve, rank and job, and 6 x 4 worn bytes: 71.
  void AppendTo(fixtures::BodyWriter& w) const {
    w.u8(Slot).pstr(Name).u8(Level).u8(Element).u32(Hp).u32(MaxHp).u32(Sp).u32(MaxSp);
    w.i32(Exp).u32(Gold).u8(BodyType).u8(HeadStyle).u8(FaceStyle).u8(FigureStyle);
    w.u32(Look1).u32(Look2).u8(Curve).u8(RankKind).u32(RankValue).u8(Job);
    for (const Worn& worn : Wear)
      w.u16(worn.Item).u16(worn.Look);
  }
};

// The payload of a 63/1 reply (from the minor on).
Bytes ListPayload(const std::vector<Record>& records) {
  // The writer starts with the minor, 1. No record count follows, so an empty list is that one
  // byte and the records simply run to the end of the payload.
  fixtures::BodyWriter w(1);
  for (const Record& r : records)
    r.AppendTo(w);
  return w.take();
}

// Counts the requests for the password window instead of opening one, so deletion can be tested up
// to that point and continued by calling the window with the passwords.
struct SpyWindow : TFq_SelectCharacter {
  int PasswordWindowOpened = 0;
  void OpenDeletePassword() override { ++PasswordWindowOpened; }
};

// The window with the real request table, an opened socket, the sample item
// table and a local player; the globals are put back afterwards.
class SelectCharacter : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    tables::ListNoticeSink notices;
    const auto bytes = fixtures::SampleItemTable().Write();
    items_.LoadFromBytes(bytes, tables::TableKeys{}, notices);
    ItemTable = &items_;
    LocalPlayer = &player_;
    player_.AccountNumber = 5'000;  // an ordinary account
    FConnect = &connect_;
    // The requests the window sends: the choice and leaving (63), deletion (35).
    RegisterLoginMessages(connect_.Handlers, connect_.Builders);
    RegisterCharacterMessages(connect_.Handlers, connect_.Builders);
    // With the flag raised and a queue in place, a request ends up as a frame in the queue instead
    // of on a network.
    SendQueue = &queue_;
    SocketOpenedFlag = 1;
    IDPassoredForm = &login_;
  }
  void TearDown() override {
    IDPassoredForm = nullptr;
    SocketOpenedFlag = 0;
    SendQueue = nullptr;
    FConnect = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    // The clock is a member of the fixture, so the platform must not keep pointing at it.
    platform::SetClock(nullptr);
  }

  // The bodies sent so far, unframed.
  std::vector<Bytes> Sent() {
    std::vector<Bytes> bodies;
    for (const std::string& frame : queue_)
      bodies.push_back(frame.size() >= 4 ? frame.substr(4) : frame);
    // Emptying the queue makes each check cover just what was sent since the previous one.
    queue_.clear();
    return bodies;
  }

  platform::SteppedClock clock_;
  TFItem items_;
  TPlayer player_;
  TFConnect connect_;
  StringQueue queue_;
  TFq_IDPassored login_;
  SpyWindow window_;
};

using nettest::B;

TEST_F(SelectCharacter, ListParsesIntoSlots) {
  Record slot2;
  slot2.Slot = 2;
  slot2.Name = "Bo";
  slot2.Level = 55;
  // A negative value shows that experience is read as signed.
  slot2.Exp = -5;
  struct Case {
    const char* name;
    std::vector<Record> records;
    std::vector<std::string> names;  // slots 1..3
  };
  const Case cases[] = {
      {"empty list", {}, {"", "", ""}},
      {"slot 1", {Record{}}, {"Ann", "", ""}},
      {"only slot 2", {slot2}, {"", "Bo", ""}},
      {"two records", {slot2, Record{}}, {"Ann", "Bo", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No case fills slot 3, so the stale name has to go by the parse itself: a new list replaces
    // every slot, not just those it names.
    window_.Characters[3].Name = "stale";
    window_.ParseCharacterList(ListPayload(c.records));
    for (int slot = 1; slot <= 3; ++slot)
      EXPECT_EQ(window_.Characters[slot].Name, c.names[size_t(slot - 1)]);
  }

  // The slots still hold the last case, which has both records, so the fields of both can be
  // checked here.
  const CharacterInfo& a = window_.Characters[1];
  EXPECT_EQ(a.Level, 10);
  EXPECT_EQ(a.Element, 3);
  EXPECT_EQ(a.Hp, 100u);
  EXPECT_EQ(a.MaxHp, 120u);
  EXPECT_EQ(a.Sp, 50u);
  EXPECT_EQ(a.MaxSp, 60u);
  EXPECT_EQ(a.Exp, 1234);
  EXPECT_EQ(a.Gold, 500u);
  EXPECT_EQ(a.BodyType, 3);
  EXPECT_EQ(a.HeadStyle, 0);
  EXPECT_EQ(a.FaceStyle, 1);
  EXPECT_EQ(a.FigureStyle, 2);
  EXPECT_EQ(a.Look1, 444'444'444u);
  EXPECT_EQ(a.Look2, 123'456'789u);
  EXPECT_EQ(a.Curve, 1);
  EXPECT_EQ(a.RankKind, 4);
  EXPECT_EQ(a.RankValue, 77u);
  EXPECT_EQ(a.Job, 7);
  // The facing is not in the record; parsing sets this starting direction.
  EXPECT_EQ(a.Facing, 11);
  EXPECT_EQ(window_.Characters[2].Exp, -5);
}

TEST_F(SelectCharacter, BrokenListRaisesAndKeepsTheShownOne) {
  // A whole list of one "Ann" is 1 + 3 + 71 = 75 bytes, so the cut below leaves 74.
  const Bytes whole = ListPayload({Record{}});
  Record second;
  second.Slot = 2;
  Record slot0;
  slot0.Slot = 0;
  Record slot4;
  slot4.Slot = 4;
  struct Case {
    const char* name;
    Bytes payload;
  };
  const Case cases[] = {
      {"no minor", ""},
      {"slot byte only", B({1, 1})},
      {"name cut", B({1, 1, 3, 'A'})},
      {"record one byte short", whole.substr(0, whole.size() - 1)},
      {"slot 0", ListPayload({slot0})},
      {"slot 4", ListPayload({slot4})},
      {"good record then a short one", ListPayload({second}) + whole.substr(1, 10)},
  };
  Record shown;
  shown.Name = "Kept";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from a good list again, so that what survives is the list shown before
    // this very payload.
    window_.ParseCharacterList(ListPayload({shown}));
    EXPECT_THROW(window_.ParseCharacterList(c.payload), net::RangeError);
    EXPECT_EQ(window_.Characters[1].Name, "Kept");
    // The last case carries a complete record for slot 2 before the short one. The slot stays
    // empty, so nothing is taken over until the whole payload has been parsed.
    EXPECT_EQ(window_.Characters[2].Name, "");
  }
  // The reply path survives the same: the list stays, the window stays hidden.
  window_.RevCharacterList(whole.substr(0, 20));
  EXPECT_FALSE(window_.Visible);
  EXPECT_EQ(window_.Characters[1].Name, "Kept");
}

TEST_F(SelectCharacter, WornItemsLandUnderTheirOwnPosition) {
  // The place of a pair in the record says nothing about where the item is worn; the item table
  // decides. Pair 2 lands on position 1 and pair 0 on position 3, while the herb and the unknown
  // item are dropped.
  Record r;
  r.Wear[2] = {1002, 0};     // a cap in the third pair: position 1
  r.Wear[0] = {1001, 1002};  // a sword shown as another item: position 3
  r.Wear[3] = {2001, 0};     // a herb is no equipment
  r.Wear[4] = {4242, 9};     // unknown
  window_.ParseCharacterList(ListPayload({r}));
  const CharacterInfo& c = window_.Characters[1];
  EXPECT_EQ(c.Worn[1], 1002);
  EXPECT_EQ(c.WornLook[1], 0);
  EXPECT_EQ(c.Worn[3], 1001);
  EXPECT_EQ(c.WornLook[3], 1002);
  for (const int pos : {0, 2, 4, 5, 6})
    EXPECT_EQ(c.Worn[pos], 0) << pos;
}

TEST_F(SelectCharacter, GameMasterFigureIgnoresTheRecord) {
  // The account number alone makes the difference: 5000 in the fixture is ordinary, 150 is not.
  // The record's body type 3 and figure style 2 then give way to fixed values.
  player_.AccountNumber = 150;  // a game master's account
  window_.ParseCharacterList(ListPayload({Record{}}));
  EXPECT_EQ(window_.Characters[1].BodyType, 0);
  EXPECT_EQ(window_.Characters[1].FigureStyle, 206);
  EXPECT_EQ(window_.Characters[1].HeadStyle, 84);
}

TEST_F(SelectCharacter, ReplyShowsTheListAndClearsTheLoginTime) {
  // Any value but 0 will do; the reply has to reset it.
  login_.LoginSentTime = 99;
  window_.RevCharacterList(ListPayload({Record{}}));
  EXPECT_TRUE(window_.Visible);
  EXPECT_EQ(window_.DoorState, 1);
  EXPECT_EQ(login_.LoginSentTime, 0);
  EXPECT_EQ(window_.Characters[1].Name, "Ann");
}

TEST_F(SelectCharacter, ButtonsSendChoiceAndCreation) {
  // Tags 1 and 2 belong to slot 1, tags 3 and 4 to slot 2. The odd tag enters; the even one
  // creates in an empty slot and deletes in an occupied one.
  Record occupied;
  occupied.Slot = 2;
  window_.ParseCharacterList(ListPayload({occupied}));
  window_.Show();

  // Slot 1 is empty: its create button asks for a creation and stays.
  window_.ButtonClick(2);
  // Creation and entry send the same request, 63/2 with the slot. What differs is the window: it
  // stays for a creation and hides for an entry.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{B({63, 2, 1})}));
  EXPECT_EQ(window_.LastSlot, 1);
  EXPECT_TRUE(window_.Visible);

  // Slot 2 is occupied: entering chooses it and hides the window.
  window_.ButtonClick(3);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{B({63, 2, 2})}));
  EXPECT_EQ(window_.LastSlot, 2);
  EXPECT_FALSE(window_.Visible);

  // Tags outside 1..4 are ignored.
  for (const int tag : {0, 5, -1})
    window_.ButtonClick(tag);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SelectCharacter, ButtonsFollowTheSlotsAndReachTheirRequests) {
  Record occupied;
  occupied.Slot = 2;
  window_.RevCharacterList(ListPayload({occupied}));
  ASSERT_TRUE(window_.Visible);
  // Behind the closing doors no button shows.
  for (const auto* buttons : {window_.EnterButtons, window_.CreateButtons, window_.DeleteButtons})
    EXPECT_FALSE(buttons[0]->Visible || buttons[1]->Visible);
  // 400 ms is well past the 265 ms the doors need. The buttons change in the paint that finds the
  // doors open, so advancing the clock alone would not show them.
  clock_.Advance(400);
  window_.Paint();
  ASSERT_TRUE(window_.Doors.Open);
  // Slot 1 is empty: only create; slot 2 is occupied: enter and delete.
  EXPECT_FALSE(window_.EnterButtons[0]->Visible);
  EXPECT_FALSE(window_.DeleteButtons[0]->Visible);
  EXPECT_TRUE(window_.CreateButtons[0]->Visible);
  EXPECT_TRUE(window_.EnterButtons[1]->Visible);
  EXPECT_TRUE(window_.DeleteButtons[1]->Visible);
  EXPECT_FALSE(window_.CreateButtons[1]->Visible);

  Click(window_.EnterButtons[0]);  // hidden: nothing
  EXPECT_TRUE(Sent().empty());
  Click(window_.CreateButtons[0]);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{B({63, 2, 1})}));
  Click(window_.DeleteButtons[1]);
  EXPECT_EQ(window_.PasswordWindowOpened, 1);
  EXPECT_FALSE(window_.Visible);

  // The delete click hid the window, so it is shown again before the next click.
  window_.Show();
  Click(window_.EnterButtons[1]);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{B({63, 2, 2})}));
  EXPECT_FALSE(window_.Visible);

  window_.Show();
  Click(window_.BackButton);
  // Leaving carries no argument: the body is just the major and the minor.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{B({63, 0})}));
  EXPECT_TRUE(login_.Visible);
}

TEST_F(SelectCharacter, AListKeepsTheLoggedInAccountAmongTheSavedNames) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  login_.LastAccount = "Xy102";
  // Even a reply without characters proves that the login succeeded, so the account name is
  // stored.
  window_.RevCharacterList(ListPayload({}));
  EXPECT_TRUE(login_.Accounts.Contains("Xy102"));
  TSavedAccounts reread;
  // The reply wrote the file just now; the second list must look at the folder afresh to find it.
  platform::ForgetDirectoryCache();
  ASSERT_TRUE(reread.Load());
  EXPECT_TRUE(reread.Contains("Xy102"));
  platform::SetInstallRoot(".");
}

TEST(LoginWindowFactories, MakeAndBindTheLoginAndCharacterWindows) {
  fixtures::RecordedWindows factories;
  RegisterWindowClasses_login(factories);
  const registration::WindowFactory* login = factories.FindWindow("TFq_IDPassored");
  const registration::WindowFactory* list = factories.FindWindow("TFq_SelectCharacter");
  ASSERT_NE(login, nullptr);
  ASSERT_NE(list, nullptr);
  std::unique_ptr<TFq_Component> madeLogin(login->Create());
  std::unique_ptr<TFq_Component> madeList(list->Create());
  EXPECT_FALSE(madeLogin->Visible);
  EXPECT_FALSE(madeList->Visible);
  // Creating a window does not publish it; binding sets the global pointer that the rest of the
  // program uses.
  login->Bind(madeLogin.get(), 0);
  list->Bind(madeList.get(), 0);
  EXPECT_EQ(static_cast<TFq_Component*>(IDPassoredForm), madeLogin.get());
  EXPECT_EQ(static_cast<TFq_Component*>(SelectCharacterForm), madeList.get());
  EXPECT_EQ(madeLogin->ClassTag, "TFq_IDPassored");
  EXPECT_EQ(madeList->ClassTag, "TFq_SelectCharacter");
  // The windows die with their owners at the end of this scope, so the globals must let go of them
  // first.
  IDPassoredForm = nullptr;
  SelectCharacterForm = nullptr;
}

TEST_F(SelectCharacter, GameMasterCannotUseTheSecondSlot) {
  player_.AccountNumber = 150;
  // No list was parsed, so both slots are empty and tag 4 would mean a creation.
  window_.Show();
  window_.ButtonClick(4);  // empty slot 2: no creation
  window_.ButtonClick(3);
  window_.EnterGame(2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(window_.Visible);
  // The refused attempts do not move the last slot to 2.
  EXPECT_EQ(window_.LastSlot, 1);
  window_.EnterGame(1);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{B({63, 2, 1})}));
}

TEST_F(SelectCharacter, DeletionAsksThePasswordThenSends) {
  Record occupied;
  occupied.Slot = 2;
  window_.ParseCharacterList(ListPayload({occupied}));
  window_.Show();
  window_.ButtonClick(4);
  // The chosen slot is remembered while the password is asked, since the window is hidden and the
  // request goes out later.
  EXPECT_EQ(window_.DeleteSlot, 2);
  EXPECT_EQ(window_.PasswordWindowOpened, 1);
  EXPECT_FALSE(window_.Visible);
  EXPECT_TRUE(Sent().empty());

  window_.DeletePasswordEntered("pw", "dark");
  // The body is 35/2, the slot, then each password behind its length byte: 2 for "pw", 4 for
  // "dark".
  EXPECT_EQ(Sent(), (std::vector<Bytes>{B({35, 2, 2, 2, 'p', 'w', 4, 'd', 'a', 'r', 'k'})}));
  // The request object outlives the sending, so both passwords are wiped from it at once.
  EXPECT_TRUE(DeleteCharacterRequest().Password.empty());
  EXPECT_TRUE(DeleteCharacterRequest().SecondPassword.empty());
  // After the request the list returns with its doors starting again.
  EXPECT_TRUE(window_.Visible);
  EXPECT_EQ(window_.DoorState, 1);

  // A password too long for its length byte sends nothing and is wiped.
  EXPECT_THROW(window_.DeletePasswordEntered(std::string(256, 'x'), ""), net::RangeError);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(DeleteCharacterRequest().Password.empty());

  // Without a slot to delete nothing goes out.
  window_.DeleteSlot = 0;
  window_.DeletePasswordEntered("pw", "dark");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SelectCharacter, BackToLoginLeavesTheAccount) {
  player_.Id = 7;
  window_.Show();
  window_.BackToLogin();
  EXPECT_EQ(Sent(), (std::vector<Bytes>{B({63, 0})}));
  EXPECT_FALSE(window_.Visible);
  EXPECT_TRUE(login_.Visible);
  // Both identity fields are reset, the id from 7 and the account number from 5000, so nothing of
  // the old account reaches the next login.
  EXPECT_EQ(player_.Id, 0u);
  EXPECT_EQ(player_.AccountNumber, 0u);
}

TEST_F(SelectCharacter, FigureTurnsWrapWithinEightDirections) {
  Record r2;
  r2.Slot = 2;
  window_.ParseCharacterList(ListPayload({Record{}, r2}));
  struct Case {
    int32_t tag, from, to;
  };
  // Facings run from 8 to 15. Odd tags turn down (8 wraps to 15), even tags turn up (15 wraps to
  // 8); tags 1 and 2 turn slot 1, tags 3 and 4 slot 2.
  const Case cases[] = {{1, 8, 15}, {2, 15, 8}, {1, 11, 10}, {2, 11, 12}, {3, 8, 15}, {4, 15, 8}};
  for (const Case& c : cases) {
    CharacterInfo& info = window_.Characters[c.tag <= 2 ? 1 : 2];
    info.Facing = c.from;
    window_.TurnFigure(c.tag);
    EXPECT_EQ(info.Facing, c.to) << c.tag << " from " << c.from;
  }
  // An empty slot does not turn.
  window_.ClearSlot(1);
  // The facing is set after clearing the slot, so an unchanged 9 can be put down to the refused
  // turn.
  window_.Characters[1].Facing = 9;
  window_.TurnFigure(1);
  EXPECT_EQ(window_.Characters[1].Facing, 9);
}

// The list dresses each slot's face and standing figure from its record and
// sets its element icon; the face is drawn in its own set over the figure,
// which stands in its facing.
TEST_F(SelectCharacter, TheListDressesAndDrawsEachSlotsFaceAndFigure) {
  logintest::RoleRecorder role;
  Record r;
  r.BodyType = 4;
  r.FaceStyle = 2;
  r.Element = 5;
  r.Wear[2] = {1002, 0};  // the cap, in the third pair
  window_.RevCharacterList(ListPayload({r}));
  ASSERT_NE(window_.ElementPanels[0], nullptr);
  EXPECT_EQ(window_.ElementPanels[0]->PictureName, "Icon_Element_5_1");
  // The figure arrays count from 0, so index 0 is slot 1.
  const THuman& body = *window_.StandFigures[0];
  EXPECT_EQ(body.BodyType, 4);
  EXPECT_EQ(body.LookVariant, 2);
  EXPECT_EQ(body.EquipLooks[1].ItemId, 1002);
  // Look2 (123456789) splits into part 5; the cap's look record rewrites
  // the figure's digits of its own group only.
  const THuman& face = *window_.FaceFigures[0];
  // The digits of the first look start at index 0 and those of the second at index 9. Index 11 is
  // thus the third digit of 123456789.
  EXPECT_EQ(face.PattDigits[9], 1);
  EXPECT_EQ(face.PattDigits[11], 3);
  EXPECT_EQ(face.PattDigits[0], 4);
  EXPECT_EQ(body.PattDigits[11], 3);

  // The facing is read when the figure is drawn, not when it is dressed: 13 comes back as fs13 in
  // the recorded body call.
  window_.Characters[1].Facing = 13;
  window_.DrawSlotFigures(1, 225, 370);
  ASSERT_FALSE(role.Calls.empty());
  EXPECT_EQ(role.Calls[0], "005f:5603 fs37 s0");
  EXPECT_NE(std::find(role.Calls.begin(), role.Calls.end(), "005:5000 fs13 s255"), role.Calls.end())
      << ::testing::PrintToString(role.Calls);
  EXPECT_EQ(role.Points.back(), std::make_pair(225, 370));

  // A game master's figure: no face, the figure in style word 206.
  player_.AccountNumber = 150;
  // The figure is dressed when a list arrives, so a changed account number takes effect with a new
  // reply.
  window_.RevCharacterList(ListPayload({r}));
  // Clearing the calls leaves just those of the next drawing for the search below.
  role.Calls.clear();
  window_.DrawSlotFigures(1, 225, 370);
  EXPECT_EQ(window_.StandFigures[0]->BodyPicture, 206);
  for (const std::string& call : role.Calls)
    EXPECT_EQ(call.find("005f"), std::string::npos) << call;
}

}  // namespace
