/*
 * Feeds raw server results, mostly family 16, to the dispatcher and checks where their text ends
 * up. Most results append lines to Memo5 of the console; name lists fill Memo1, address checks
 * Memo11, and some notices go to the message box or the chat log. The fixture owns the world and a
 * recording message box, and Lines() clears Memo5 before a dispatch so that a case sees its own
 * output. The last test checks the encoded text constants that the other tests compare with.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/server_ini_writer.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "net/body_writer.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "tests/tools/gm_world.h"
#include "tools/gm_texts.h"

namespace {

namespace t = gmtext;

std::string Hex(const std::string& body) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : body) {
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed: 0xFF
    // gives 15 and 15, so "FF ".
    out += digits[uint8_t(c) >> 4];
    out += digits[uint8_t(c) & 15];
    out += ' ';
  }
  return out;
}

struct GmResultsTest : ::testing::Test {
  GmWorld w;
  TGmForm& gm = w.GmConsole;
  platform::RecordingMessageBox box;
  GmResultsTest() {
    w.Player.Id = 7;
    // The service is a global pointer to a member of this fixture, so the destructor has to clear
    // it before the box is gone.
    platform::SetMessageBoxService(&box);
  }
  ~GmResultsTest() override { platform::SetMessageBoxService(nullptr); }
  // The Memo5 lines one reply writes.
  Strings Lines(const std::string& body) {
    gm.Memo5.clear();
    w.Connect.DispatchBody(body);
    return gm.Memo5;
  }
  // A name travels as one length byte and its characters, so "Ann" becomes 3, 'A', 'n', 'n'; the
  // helper holds for names up to 255 bytes.
  static std::string Name(const std::string& n) { return char(n.size()) + n; }
  // The body writer starts with two message bytes; substr(2) drops them and leaves the four value
  // bytes, lowest first.
  static std::string U32(uint32_t v) { return net::Body(0, 0).u32(v).take().substr(2); }
};

// Ids above 4,500,000 stand for an account's second character: 4,500,010 is shown as ID 10, Role
// 2, and 9 as ID 9, Role 1. Times are in seconds and are cut down, not rounded: 90,061 = 86,400 +
// 3,600 + 60 + 1 gives 1Day 1hr 1min, and 119 gives 1min. Addresses packed in a number print from
// the lowest byte, so 0x800000C0 is 192.0.0.128.
TEST_F(GmResultsTest, ResultLinesOfTheLogMemo) {
  struct Case {
    std::string body;
    // The cases with an empty list are result codes that must stay silent, such as 16 for 16/9 or
    // 3 for 16/24. For 16/31 a count of 2 is followed by records of eight bytes: 1, 0, 2, 3, 0, 0,
    // 0, 4 prints as "1 2 3 4".
    Strings lines;
  } cases[] = {
      {B({16, 4}) + U32(-5) + B({1, 1, 2, 0, 3, 0}), {"Player -5, maps 257, X : 2, Y : 3"}},
      {B({16, 6}) + Name("Ann") + U32(4'500'010) + Name("Ann2") + U32(9) + Name("Bo"),
       {"Queried name:Ann", "ID : 10, Role : 2, Name : Ann2", "ID : 9, Role : 1, Name : Bo"}},
      {B({16, 9, 0}), {}},
      {B({16, 9, 1}), {"Name taken"}},
      {B({16, 9, 15}), {"Unlocked"}},
      {B({16, 9, 16}), {}},
      {B({16, 10}), {t::kNoneJailed}},
      {B({16, 10}) + Name("Cy") + U32(3) + U32(90'061) + Name("spam"),
       {"Name: Cy GMID:3 left:1Day 1hr 1min reason:spam"}},
      {B({16, 11}) + Name("Cy") + U32(3) + U32(3'600),
       {t::kCharLocksHead, "Name: Cy GMID:3 left:0Day 1hr 0min", t::kListEnd}},
      {B({16, 12}) + Name("Di") + U32(4) + B({6}) + U32(119),
       {"Name: Di GMID:4, Forbidden:6,  remain1min"}},
      {B({16, 21}) + U32(77) + U32(5) + U32(86'400),
       {t::kAccountLocksHead, "Acc num:77, GMID:5 left:1Day 0hr 0min", t::kListEnd}},
      {B({16, 24, 0}) + U32(12) + B({10, 0, 0, 1}), {"ID:12" + S(t::kIpIs) + "10.0.0.1"}},
      {B({16, 24, 1}) + U32(12) + B({10, 0, 0, 1}), {"ID:12 Player offline"}},
      {B({16, 24, 2}) + U32(12) + B({10, 0, 0, 1}), {"ID:12 " + S(t::kIpWrong)}},
      {B({16, 24, 3}) + U32(12) + B({10, 0, 0, 1}), {}},
      {B({16, 25, 2}) + U32(0), {t::kGuildNameTaken}},
      {B({16, 25, 4}) + U32(0), {}},
      {B({16, 26, 1, 2, 3, 4}) + U32(8) + B({2}) + U32(600),
       {"IP:1.2.3.4 GMID:8, Forbidden:2,  remain10min"}},
      {B({16, 28}) + U32(0), {"Unable to find"}},
      {B({16, 28}) + U32(31), {"Game ID:31"}},
      {B({16, 29}) + U32(0x800000C0) + U32(1) + U32(60),
       {t::kIpLocksHead, "IP:192.0.0.128, GMID:1 left:0Day 0hr 1min", t::kListEnd}},
      {B({16, 31, 2, 0, 1, 0, 2, 3, 0, 0, 0, 4, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}),
       {"1 2 3 4", "65535 255 0 0"}},
      {B({16, 32}) + U32(0) + Name("free text"), {"free text"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(c.body), c.lines) << Hex(c.body);
}

TEST_F(GmResultsTest, ListsCutShortKeepWhatWasWrittenBefore) {
  // The first record is whole at twelve bytes; the two bytes after it begin a second one that
  // cannot be read, so the dispatch fails before the end line is written.
  EXPECT_FALSE(w.Connect.DispatchBody(B({16, 21}) + U32(77) + U32(5) + U32(60) + B({1, 2})));
  EXPECT_EQ(gm.Memo5.size(), 2u);  // the head and the whole record, no end line
  gm.Memo5.clear();
  // With two of the id's four bytes present, reading fails before a line is added.
  EXPECT_FALSE(w.Connect.DispatchBody(B({16, 4, 1, 0})));
  EXPECT_TRUE(gm.Memo5.empty());
}

// The byte after 16/23 picks the action, and the same result code reads differently by action: 61
// is a full list for a character lock, "not locked" for an account unlock and "not muted" for an
// address. A code without a text, such as 7 for a mute, leaves the head alone. Account actions 5
// and 6 show the folded id without a role, while the item count of action 14 shows the unfolded
// 4500123.
TEST_F(GmResultsTest, ActionResultsJoinAHeadAndTheTextOfTheResult) {
  const std::string id = U32(4'500'123);  // folded 123, second character
  const std::string who = "123" + S(t::kRole) + "2";
  struct Case {
    std::string body;
    std::string line;
  } cases[] = {
      {B({16, 23, 1}) + id + B({6}) + U32(30) + B({1}),
       t::kHeadMute + who + t::kKind + "6" + t::kMinutes + "30]--" + t::kOverMute},
      {B({16, 23, 1}) + id + B({6}) + U32(30) + B({7}),
       t::kHeadMute + who + t::kKind + "6" + t::kMinutes + "30]--"},
      {B({16, 23, 2}) + id + B({62}), t::kHeadUnmute + who + ")]--" + t::kNoSave},
      {B({16, 23, 3}) + id + B({200, 61}),
       t::kHeadLockChar + who + t::kDays + "200]--" + t::kCharListFull},
      {B({16, 23, 4}) + id + B({62}), t::kHeadUnlockChar + who + ")]--" + t::kNoSave},
      {B({16, 23, 5}) + id + B({3, 0}),
       t::kHeadLockAccount + S("123") + t::kDays + "3]--" + t::kSuccess},
      {B({16, 23, 6}) + id + B({61}), t::kHeadUnlockAccount + S("123)]--") + t::kAccountNotLocked},
      {B({16, 23, 8}) + id + B({255}), t::kHeadRelease + who + ")]--" + t::kOtherError},
      {B({16, 23, 9}) + id + B({62}), t::kHeadCheatScene + who + ")]--" + t::kPlayerOnline},
      {B({16, 23, 10, 10, 0, 0, 1, 4}) + U32(0xFFFFFFFF) + B({61}),
       "[Block (IP:10.0.0.1" + S(t::kKind) + "4" + t::kMinutes + "4294967295]--" + t::kNotMuted},
      {B({16, 23, 11, 10, 0, 0, 1, 1}), "[Remove ban (IP:10.0.0.1)]--"},
      {B({16, 23, 12}) + U32(0xFE000001) + B({9, 1}),
       t::kHeadLockIp + S("1.0.0.254") + t::kDays + "9]--" + t::kOverLockIp},
      {B({16, 23, 13}) + U32(0x04030201) + B({61}),
       t::kHeadUnlockIp + S("1.2.3.4)]--") + t::kNotLocked},
      {B({16, 23, 14}) + id + B({0}), "lock equip)]--" + S(t::kSuccess)},
      {B({16, 23, 14}) + id + B({0, 3, 0}),
       "lock equip)]--Player:4500123 Items3 " + S(t::kSuccess)},
      {B({16, 23, 15}) + id + B({1, 3, 0}), "Unlocked items)]" + S(t::kNoCharData)},
      {B({16, 23, 15}) + id + B({2}), "Unlocked items)]Item not found"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(c.body), Strings{c.line}) << Hex(c.body);
  // Six zeros are as many bytes as the mute result reads after its id, so the empty memo comes
  // from the unknown action and not from a short body.
  for (const uint8_t kind : {0, 16, 255})
    EXPECT_TRUE(Lines(B({16, 23, kind}) + id + B({0, 0, 0, 0, 0, 0})).empty()) << int(kind);
}

// The two bytes after the subtype are a record count, low byte first. With a count of zero, 16/15
// opens a message box and keeps Memo1, whereas 16/14 writes to Memo5 and empties Memo1; neither
// shows the console.
TEST_F(GmResultsTest, NameListsFillTheirMemoAndShowTheConsole) {
  gm.Memo1 = {"old"};
  w.Connect.DispatchBody(B({16, 15, 0, 0}));
  ASSERT_EQ(box.Log.size(), 1u);
  EXPECT_EQ(box.Log[0].Text, "Can't use same name");
  EXPECT_EQ(gm.Memo1, Strings{"old"});
  EXPECT_FALSE(gm.Visible);

  EXPECT_EQ(Lines(B({16, 14, 0, 0})), Strings{"Can't use same name"});
  EXPECT_TRUE(gm.Memo1.empty());
  EXPECT_FALSE(gm.Visible);

  // Starting on another page proves that a filled list brings the console back to page 0.
  gm.PageIndex = 6;
  w.Connect.DispatchBody(B({16, 14, 2, 0}) + U32(5) + Name("Ann") + U32(-1) + Name("Bo"));
  EXPECT_EQ(gm.Memo1, (Strings{"ID:5 Name: Ann", "ID:-1 Name: Bo"}));
  EXPECT_TRUE(gm.Visible);
  EXPECT_EQ(gm.PageIndex, 0);
  w.Connect.DispatchBody(B({16, 15, 1, 0}) + U32(6) + Name("Cy"));
  // The new list replaces the two earlier names instead of joining them.
  EXPECT_EQ(gm.Memo1, Strings{"ID:6 Name: Cy"});
}

TEST_F(GmResultsTest, AddressCheckGoesToTheHiddenMemo) {
  const std::string rule(48, '=');
  // The fields are the GM id, the checked address, the id it returns to, the number found and then
  // that many ids. The second body, with 2 followed by 0, tells the two middle numbers apart.
  w.Connect.DispatchBody(B({16, 27}) + U32(3) + B({1, 2, 3, 4}) + U32(2) + U32(2) + U32(10) +
                         U32(11));
  EXPECT_EQ(gm.Memo11, (Strings{"GM ID:3  returning to: 2    Check IP: 1.2.3.4    Same IP found: 2",
                                "10", "11", rule}));
  gm.Memo11.clear();
  w.Connect.DispatchBody(B({16, 27}) + U32(3) + B({1, 2, 3, 4}) + U32(2) + U32(0));
  EXPECT_EQ(gm.Memo11, (Strings{"GM ID:3  returning to: 2    Check IP: 1.2.3.4    Same IP found: 0",
                                "  returning to: 2Check of IP didn't find ID", rule}));
  // A found count far beyond the body reserves nothing and stops at its end.
  gm.Memo11.clear();
  EXPECT_FALSE(w.Connect.DispatchBody(B({16, 27}) + U32(3) + B({1, 2, 3, 4}) + U32(2) +
                                      U32(1'000'000'000) + U32(10)));
  // The head and the one id present are kept; the closing rule is not reached.
  EXPECT_EQ(gm.Memo11.size(), 2u);
}

// The code splits into group and entry: 305 is group 3, entry 5. The text shown runs up to the
// "*", so "5(five) stream*rest" gives "5(five) stream", and the "5(x)" of group 2 is passed over.
// If no usable entry is found, the number itself is shown.
TEST_F(GmResultsTest, PlayerStreamLooksItsLineUpInTheServerList) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  const std::string ini = dir.Path() + "/SERVER.INI";
  EXPECT_FALSE(w.Connect.DispatchBody(B({16, 22}) + U32(5) + B({0x31, 0x01})));  // no file
  EXPECT_TRUE(gm.Memo5.empty());
  fixtures::WriteServerIni(dir.Path(), {"[Group]2", "5(x)*a", "[Group]3", "4(four)*",
                                        "5(five) stream*rest", "15(no)", "[Group]4", "6(six)*"});
  // The dispatch above looked for the file before it existed, so a remembered directory listing
  // could still hide it.
  platform::ForgetDirectoryCache();
  const std::string id = U32(4'500'001);
  struct Case {
    uint16_t code;
    std::string line;
  } cases[] = {
      {305, "ID:1 ,Char:2 ,Player stream:5(five) stream"},
      {315, "ID:1 ,Char:2 ,Player stream:315"},  // "15(no)" has no "*"
      {306, "ID:1 ,Char:2 ,Player stream:306"},  // six is in the next group
      {0, "ID:4500001 Player offline"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(B({16, 22}) + id + B({uint8_t(c.code), uint8_t(c.code >> 8)})), Strings{c.line})
        << c.code;
  // The bytes 0x00, 0x64 are 100 * 256 = 25,600, a code that leaves no line, not even the bare
  // number.
  EXPECT_TRUE(Lines(B({16, 22}) + id + B({0x00, 0x64})).empty());  // 25,600
  platform::SetInstallRoot("");
}

TEST_F(GmResultsTest, MuteNoticesSystemLinesAndGmChatReachTheChatLog) {
  TTalkMsgForm chat;
  // The global points at a local object here, so it is set back to nullptr before the test ends.
  TalkMsgForm = &chat;
  w.Player.Name = "Gm";
  // Reading empties the store, so a later call returns just the lines added since this one.
  const auto stored = [&chat] {
    Strings texts;
    for (const Tfq_MsgData& m : chat.ChatList->Store)
      texts.push_back(m.Text);
    chat.ChatList->Store.clear();
    return texts;
  };
  // Muted and by the own player: "You" and the own name; the flag is not
  // reached without the mail window.
  w.Connect.DispatchBody(B({16, 3, 7, 0, 0, 0, 1, 7, 0, 0, 0}));
  const Strings own = stored();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_NE(own[0].find("You" + S(t::kBy) + "Gm" + t::kMuted), std::string::npos) << own[0];
  // An unknown muted id: the console says so; an unknown GM: nothing.
  EXPECT_EQ(Lines(B({16, 3, 9, 0, 0, 0, 1, 7, 0, 0, 0})), Strings{t::kNotOnline});
  EXPECT_TRUE(Lines(B({16, 3, 7, 0, 0, 0, 1, 9, 0, 0, 0})).empty());
  w.Connect.DispatchBody(B({16, 3, 7, 0, 0, 0, 3, 7, 0, 0, 0}));  // another action
  // This also covers the two bodies with unknown ids above: none of the three added a chat line.
  EXPECT_TRUE(stored().empty());

  w.Connect.DispatchBody(B({16, 18, 1, 2, 3, 4}) + "server news");
  // After the sender's id comes a name with its length byte, 2 and "Gm", and then the text; 199/6
  // below has no name field.
  w.Connect.DispatchBody(B({199, 2, 7, 0, 0, 0, 2, 'G', 'm'}) + "gm line");
  w.Connect.DispatchBody(B({199, 6, 7, 0, 0, 0}) + "shouted");
  const Strings lines = stored();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("server news"), std::string::npos);
  EXPECT_NE(lines[1].find("gm line"), std::string::npos);
  EXPECT_EQ(lines[1].find("Gmgm line"), std::string::npos);  // the name field is skipped
  EXPECT_NE(lines[2].find("shouted"), std::string::npos);
  TalkMsgForm = nullptr;
}

// A Big5 character may end in 0x5C, the backslash, as the second one of kSuccess does, and is then
// easily damaged in a string literal. Decoding the constants to UTF-8 shows such damage.
TEST(GmTexts, AreTheGameCodePageFormsOfTheirWords) {
  const std::pair<const char*, const char*> texts[] = {
      {t::kSendTo, "傳送玩家"},
      {t::kWideColon, "："},
      {t::kSuccess, "成功"},
      {t::kPlayerOnline, "失敗，玩家在線上"},
      {t::kHeadCheatScene, "[抓到外掛場景(Id:"},
      {t::kNoSave, "失敗, 該Id沒有Save檔"},
  };
  iconv_t cd = iconv_open("UTF-8", "CP950");
  ASSERT_NE(cd, iconv_t(-1));
  for (const auto& [big5, utf8] : texts) {
    std::string in = big5, out(256, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t left = in.size(), room = out.size();
    // iconv moves src and dst and lowers left and room as it converts; it returns -1 for a byte
    // sequence that is not valid in the code page.
    ASSERT_NE(iconv(cd, &src, &left, &dst, &room), size_t(-1)) << utf8;
    // What is left in room was never written: 6 bytes of output leave 250 of 256, and the string
    // is cut to 6.
    out.resize(out.size() - room);
    EXPECT_EQ(out, utf8);
  }
  iconv_close(cd);
}

}  // namespace
