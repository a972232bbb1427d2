#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/body_writer.h"
#include "platform/message_box.h"
#include "platform/registration.h"
#include "tests/tools/gm_world.h"
#include "tools/gm_texts.h"

namespace {

using Grid = TGmForm::Grid;

struct GmCentreTest : ::testing::Test {
  GmWorld w;
  TGmForm& gm = w.GmConsole;
  platform::RecordingMessageBox box;
  GmCentreTest() {
    w.Player.Id = 7;
    platform::SetMessageBoxService(&box);
  }
  ~GmCentreTest() override { platform::SetMessageBoxService(nullptr); }
  void Letters(std::initializer_list<const char*> ids) {
    for (const char* id : ids)
      gm.StringGrid5.push_back({id, "when", "letter"});
  }
  static std::string Ask(uint32_t target) { return net::Body(199, 1).u32(target).u32(7).take(); }
  bool Dispatch(const std::string& body) { return w.Connect.DispatchBody(body); }
};

TEST_F(GmCentreTest, RecipientsArePickedFromTheLettersGrid) {
  Letters({"101", "102"});
  gm.RunControl("StringGrid5 0");  // the empty first row picks nobody
  EXPECT_TRUE(gm.Recipients.empty());
  EXPECT_TRUE(gm.Memo8.empty());
  gm.RunControl("StringGrid5 1");
  gm.RunControl("StringGrid5 2");
  EXPECT_EQ(gm.Recipients, Strings{"102"});
  EXPECT_EQ(gm.Memo8, (Strings{gmtext::kSendTo, std::string(gmtext::kPlayerId) + "102"}));
  gm.RunControl("StringGrid5+ 1");  // Ctrl with the left button adds
  EXPECT_EQ(gm.Recipients, (Strings{"102", "101"}));
  EXPECT_EQ(gm.Memo8.size(), 3u);
  gm.RunControl("StringGrid5 9");  // past the last row
  EXPECT_EQ(gm.Recipients.size(), 2u);
  gm.RunControl("Button47");
  EXPECT_TRUE(gm.Recipients.empty());
  EXPECT_EQ(gm.Memo8, Strings{gmtext::kSendTo});
}

TEST_F(GmCentreTest, SendStoresOneReplyPerRecipientAndAsksForEach) {
  gm.Recipients = {"101", "4500102"};
  gm.RunControl("Button46");  // no reply text: nothing
  EXPECT_TRUE(w.Sent().empty());

  gm.RunControl("Edit4 see you");
  w.Clock.SetNow(46'100.25);
  EXPECT_EQ(gm.RunControl("Button46"), "ok");
  EXPECT_EQ(w.Sent(), (Strings{Ask(101), Ask(4'500'102)}));
  const TGmManage::GmMessage& first = w.Gm.GmMessageTable[1];
  const TGmManage::GmMessage& second = w.Gm.GmMessageTable[2];
  EXPECT_EQ(first.Index, 1);
  EXPECT_EQ(first.TargetId, 101u);
  EXPECT_EQ(second.TargetId, 4'500'102u);
  EXPECT_EQ(second.Text, "see you");
  EXPECT_EQ(second.Queued, 46'100.25);
  EXPECT_EQ(gm.Edit4, "see you");

  // The server finds the second player: his reply goes out.
  w.ClearSent();
  Dispatch(B({199, 1, 0x86, 0xAA, 0x44, 0}));  // 4,500,102
  EXPECT_EQ(
      w.Sent(),
      Strings{
          net::Body(199, 3).u32(7).u16(2).u32(4'500'102).f64(46'100.25).rest("see you").take()});
}

TEST_F(GmCentreTest, SendStopsAtARecipientThatIsNoNumberAndAFullTableKeepsNothing) {
  gm.Edit4 = "hi";
  gm.Recipients = {"5", "x5", "6"};
  EXPECT_NE(gm.RunControl("Button46"), "ok");
  EXPECT_EQ(w.Sent(), Strings{Ask(5)});
  EXPECT_EQ(w.Gm.GmMessageTable[2].Index, 0);

  for (uint16_t i = 1; i <= TGmManage::kEntries; ++i)
    w.Gm.GmMessageTable[i].Index = i;
  w.ClearSent();
  gm.Recipients = {"9"};
  gm.RunControl("Button46");
  EXPECT_EQ(w.Sent(), Strings{Ask(9)});  // still asked for
  EXPECT_EQ(w.Gm.GmMessageTable[0].Index, 0);
  EXPECT_EQ(w.Gm.GmMessageTable[0].Text, "");
  EXPECT_EQ(gm.Memo5.size(), 1u);

  // "查玩家" only asks.
  w.ClearSent();
  gm.Recipients = {"11", "12"};
  gm.RunControl("Button48");
  EXPECT_EQ(w.Sent(), (Strings{Ask(11), Ask(12)}));
  EXPECT_EQ(w.GmTarget.TargetId, 12u);
}

TEST_F(GmCentreTest, MappedIdQueryCarriesItsTextCutToWhatItsLengthByteCounts) {
  gm.RunControl("Button62");
  EXPECT_TRUE(w.Sent().empty());
  gm.RunControl("GSIDEdit abc");
  gm.RunControl("Button62");
  gm.GSIDEdit = std::string(300, 'a');
  gm.RunControl("Button62");
  const Strings sent = w.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], B({16, 43, 3, 'a', 'b', 'c'}));
  EXPECT_EQ(sent[1], B({16, 43, 255}) + std::string(255, 'a'));
}

TEST_F(GmCentreTest, ChannelKeyIsTheSumOfTheTickedBoxes) {
  EXPECT_EQ(gm.Label26, "3");
  struct Case {
    std::vector<int> ticked;  // boxes 1..7
    const char* key;
  } cases[] = {{{1, 2, 3, 4, 5, 7}, "95"}, {{}, "0"}, {{6}, "32"}, {{3, 7}, "68"}};
  for (const Case& c : cases) {
    for (int b = 1; b <= 7; ++b)
      gm.RunControl("CheckBox" + std::to_string(b) + " 0");
    for (int b : c.ticked)
      gm.RunControl("CheckBox" + std::to_string(b) + " 1");
    EXPECT_EQ(gm.Label26, c.key);
  }
  EXPECT_EQ(gm.RunControl("CheckBox8 1"), "no such control");
}

TEST_F(GmCentreTest, ShoutLinesSpeakOnceAnIntervalHasPassedStrictly) {
  gm.RunControl("MsgEdit1 come to town");
  gm.RunControl("TimeEdit1 1");
  gm.RunControl("BtnStart1");
  ASSERT_EQ(box.Log.size(), 1u);
  EXPECT_EQ(box.Log[0].Text, "Msg : come to town\r1 1 post a minute\rSend this message?\r");
  EXPECT_TRUE(gm.Shouts[0].Running);
  const std::string shout = B({199, 6, 7, 0, 0, 0}) + "come to town";

  w.Clock.Advance(60'000);
  gm.AutoShoutTick();
  EXPECT_TRUE(w.Sent().empty());
  w.Clock.Advance(1);
  gm.AutoShoutTick();
  gm.AutoShoutTick();
  EXPECT_EQ(w.Sent(), Strings{shout});
  w.Clock.Advance(60'001);
  gm.AutoShoutTick();
  EXPECT_EQ(w.Sent(), (Strings{shout, shout}));

  // "No" keeps a line running, or idle; "全停" asks nothing.
  box.Answer = 1;
  gm.RunControl("BtnStop1");
  EXPECT_TRUE(gm.Shouts[0].Running);
  gm.RunControl("BtnStart2");
  EXPECT_FALSE(gm.Shouts[1].Running);
  const size_t asked = box.Log.size();
  gm.RunControl("Button59");
  EXPECT_FALSE(gm.Shouts[0].Running);
  EXPECT_EQ(box.Log.size(), asked);
}

TEST_F(GmCentreTest, AShoutLineWithBadMinutesStaysIdleAndTheOthersGoOn) {
  for (const char* minutes : {"x", "", "1.5", "35792", "-1"}) {
    gm.Shouts[0] = {};
    gm.RunControl(std::string("TimeEdit1 ") + minutes);
    gm.RunControl("BtnStart1");
    EXPECT_FALSE(gm.Shouts[0].Running) << minutes;
  }
  EXPECT_EQ(gm.Memo5.size(), 5u);
  gm.RunControl("TimeEdit1 35791");  // the longest interval that fits
  gm.RunControl("BtnStart1");
  EXPECT_TRUE(gm.Shouts[0].Running);
  gm.Shouts[4].MsgEdit = "five";
  gm.RunControl("BtnStart5");
  w.Clock.Advance(60'001);
  gm.AutoShoutTick();
  EXPECT_EQ(w.Sent(), Strings{B({199, 6, 7, 0, 0, 0}) + "five"});
}

TEST_F(GmCentreTest, OnlineListGrowsWithWhatArrives) {
  const auto record = [](const std::string& name, uint32_t id, uint16_t scene) {
    return net::Body(0, 0).u8(uint8_t(name.size())).rest(name).take().substr(2) +
           net::Body(0, 0).u32(id).u16(scene).take().substr(2);
  };
  const Grid::value_type headings{gmtext::kHeadId, gmtext::kHeadName, gmtext::kHeadScene};
  Dispatch(B({199, 10, 0, 0, 0, 0}));
  EXPECT_EQ(gm.StringGrid3, Grid{headings});

  Dispatch(B({199, 10, 3, 0, 0, 0}) + record("Ann", 5, 40'000) + record("Bo", 6, 2) +
           record("Cy", 5, 3));
  EXPECT_EQ(gm.StringGrid3,
            (Grid{headings, {"5", "Ann", "40000"}, {"6", "Bo", "2"}, {"5", "Cy", "3"}}));
  // Adjacent rows of one id: the one moved into place is not looked at again.
  Dispatch(B({199, 13, 5, 0, 0, 0}));
  EXPECT_EQ(gm.StringGrid3, (Grid{headings, {"6", "Bo", "2"}}));
  Dispatch(B({199, 11}) + record("Di", 9, 1));
  Dispatch(B({199, 11}) + record("Di", 9, 1));
  Dispatch(B({199, 13, 9, 0, 0, 0}));
  EXPECT_EQ(gm.StringGrid3, (Grid{headings, {"6", "Bo", "2"}, {"9", "Di", "1"}}));
  Dispatch(B({199, 13, 9, 0, 0, 0}));  // the last row only shrinks the grid
  EXPECT_EQ(gm.StringGrid3, (Grid{headings, {"6", "Bo", "2"}}));

  // A count of a billion on a short body stops at its end.
  EXPECT_FALSE(Dispatch(B({199, 10, 0, 0xCA, 0x9A, 0x3B}) + record("Ed", 1, 1) + B({2, 'F'})));
  EXPECT_EQ(gm.StringGrid3, (Grid{headings, {"1", "Ed", "1"}}));
}

TEST_F(GmCentreTest, WatchedChannelsLettersAndAnnouncements) {
  Dispatch(B({199, 14}) + "early");  // before any line: row 0
  EXPECT_EQ(gm.StringGrid4, (Grid{{"(Announce):", "", "early"}}));
  Dispatch(B({199, 12, 1, 8, 0, 0, 0}) + "hello");
  Dispatch(B({199, 12, 4, 9, 0, 0, 0}) + "odd");
  EXPECT_EQ(gm.StringGrid4[1], (Grid::value_type{gmtext::kChannelWorld, "8", "hello"}));
  EXPECT_EQ(gm.StringGrid4[2], (Grid::value_type{"", "9", "odd"}));
  EXPECT_EQ(gm.Memo7, (Strings{std::string(gmtext::kChannelWorld) + gmtext::kWideColon + "8  hello",
                               std::string(gmtext::kWideColon) + "9  odd"}));
  Dispatch(B({199, 14}) + "news");
  EXPECT_EQ(gm.StringGrid4.size(), 3u);
  EXPECT_EQ(gm.StringGrid4[2], (Grid::value_type{"(Announce):", "", "news"}));

  Dispatch(net::Body(199, 3).u32(4711).f64(46'000.5).rest("help me").take());
  ASSERT_EQ(gm.StringGrid5.size(), 2u);
  EXPECT_EQ(gm.StringGrid5[1], (Grid::value_type{"4711", "2025/12/9 12:00:00", "help me"}));
}

struct OneStep : registration::StepRegistry {
  void Register(std::string_view Key, registration::Action Run) override {
    EXPECT_EQ(Key, "GmStopAll");
    run = std::move(Run);
  }
  void Run() const { run(); }
  registration::Action run;
};

TEST(GmReturnStep, StopsTheShoutsOfGameMastersOnly) {
  GmWorld w;
  OneStep steps;
  RegisterGmReturnSteps(steps);
  for (const auto& [id, stops] : std::vector<std::pair<uint32_t, bool>>{
           {150, true}, {4'500'400, true}, {50, false}, {0, false}}) {
    w.Player.Id = id;
    w.GmConsole.Shouts[2].Running = true;
    steps.Run();
    EXPECT_EQ(w.GmConsole.Shouts[2].Running, !stops) << id;
  }
}

}  // namespace
