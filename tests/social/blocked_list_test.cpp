// The player's own blocked list: blocking by the world list, removal that
// keeps names and ids together, the scrambled list file and the chat filter.
#include "features/social/blocked_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "fixtures/fixture_writers.h"
#include "fixtures/social_blocked_writers.h"
#include "net/game_sockets.h"
#include "platform/files.h"
#include "platform/registration.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

constexpr uint32_t kOwn = 777001;

// Stands in for the world list's answer. Block takes the found player as a pointer, or null when
// nobody was found, so these tests need no global world list.
TWorldPlayer Player(uint32_t id, const std::string& name) {
  TWorldPlayer p;
  p.Id = id;
  p.Name = name;
  return p;
}

// Ids and Names both follow the order of the entries, so comparing the two results shows whether a
// name still sits beside its own id.
std::vector<int32_t> Ids(const TBlockedList& l) {
  std::vector<int32_t> out;
  for (const auto& e : l.Entries())
    out.push_back(e.Id);
  return out;
}
std::vector<std::string> Names(const TBlockedList& l) {
  std::vector<std::string> out;
  for (const auto& e : l.Entries())
    out.push_back(e.Name);
  return out;
}

TEST(BlockedList, RemovingTheMiddleEntryKeepsNamesAndIdsTogether) {
  TBlockedList list;
  const TWorldPlayer a = Player(600001, "Ann"), b = Player(600002, "Ben"),
                     c = Player(600003, "Cid");
  for (const TWorldPlayer* p : {&a, &b, &c})
    ASSERT_EQ(list.Block(p->Name, p, kOwn), BlockResult::Added);
  ASSERT_TRUE(list.Unblock(1));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Ann", "Cid"}));
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{600001, 600003}));
  EXPECT_TRUE(list.IsBlockedSender(600001));
  EXPECT_FALSE(list.IsBlockedSender(600002));
  EXPECT_TRUE(list.IsBlockedSender(600003));
  // Two entries are left, at indexes 0 and 1. Index 2 is refused and the list stays as it was.
  EXPECT_FALSE(list.Unblock(2));
  EXPECT_EQ(list.Count(), 2u);
}

TEST(BlockedList, BlockRefusalsAndTheirTexts) {
  const TWorldPlayer ann = Player(600001, "Ann");
  const TWorldPlayer gm = Player(150, "Cupid");  // a game master's account
  const TWorldPlayer me = Player(kOwn, "Me");
  struct Case {
    const char* typed;
    const TWorldPlayer* found;
    BlockResult want;
    const char* text;
    bool clears;
  } cases[] = {
      {"", nullptr, BlockResult::Nothing, "", false},
      {"Ann", &ann, BlockResult::Listed, "Player listed", true},
      // Another spelling is not "listed": the world list decides.
      {"ANN", &ann, BlockResult::Added, "", false},
      {"Nobody", nullptr, BlockResult::NotFound, "Not found or offline", true},
      {"Cupid", &gm, BlockResult::Cupid, "Cant block Cupid", true},
      {"Me", &me, BlockResult::Nothing, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case gets a new list holding just Ann, so an added entry gives a count of 2 and a
    // refusal leaves 1.
    TBlockedList list;
    ASSERT_EQ(list.Block("Ann", &ann, kOwn), BlockResult::Added);
    // "ANN" is found as the same player as "Ann" and is still added: the check for a listed player
    // compares the typed spelling, not the id.
    EXPECT_EQ(list.Block(c.typed, c.found, kOwn), c.want);
    EXPECT_STREQ(BlockResultText(c.want), c.text);
    EXPECT_EQ(BlockResultClearsEditor(c.want), c.clears);
    EXPECT_EQ(list.Count(), c.want == BlockResult::Added ? 2u : 1u);
  }
}

TEST(BlockedList, SystemLinesAlwaysPass) {
  TBlockedList list;
  const std::string bytes =
      fixtures::BlockedListFileBytes({fixtures::BlockedListLine("zero", 0)}, 0x1F);
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  fixtures::WriteBlockedListFile(dir.Path(), "user/Server3/BlkLst5.dat", bytes);
  list.Load("user\\Server3\\BlkLst5.dat");
  ASSERT_EQ(list.Count(), 1u);
  // The line with id 0 was loaded and counted, so it is the sender check that lets id 0 through,
  // not the loader that drops it.
  EXPECT_FALSE(list.IsBlockedSender(0));
}

// Each test has its own install root. kName is the path as the game writes it, and Real() is the
// same file on disk. Put and Read go around the list's own Load and Save, so each of those is
// checked against bytes it did not produce itself.
class BlockedListFile : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
  }
  // The file is written without the platform layer knowing, so its remembered directories are
  // dropped; otherwise Load could miss the new file.
  void Put(const std::string& bytes) {
    fixtures::WriteBlockedListFile(dir_.Path(), "user/Server31/BlkLst42.dat", bytes);
    platform::ForgetDirectoryCache();
  }
  std::string Real() const { return dir_.Path() + "/user/Server31/BlkLst42.dat"; }
  // Opened as binary so that no line end conversion changes the scrambled bytes. A file that can't
  // be opened also reads as an empty string.
  std::string Read() const {
    std::ifstream in(Real(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static constexpr const char* kName = "user\\Server31\\BlkLst42.dat";
  fixtures::TempDir dir_;
};

TEST_F(BlockedListFile, MalformedLinesAreSkippedAndACutLastLineEndsTheRead) {
  const uint8_t key = BlockListKey();
  // Skipped are the lines without an equals sign, the empty one, "12x" for its trailing letter,
  // 99999999999 because it exceeds the int32_t limit of 2147483647, and the one with two equals
  // signs. A negative id such as -5 is valid. The good lines after bad ones must still load, which
  // is why Cid stands near the end.
  Put(fixtures::BlockedListFileBytes(
      {fixtures::BlockedListLine("Ann", 600001), "no equals sign", "", "Bob=12x", "Big=99999999999",
       "Eq=a=1", fixtures::BlockedListLine("Neg", -5), fixtures::BlockedListLine("Cid", 600003)},
      key, fixtures::BlockedListLine("Cut", 12)));
  TBlockedList list;
  list.Load(kName);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Ann", "Neg", "Cid"}));
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{600001, -5, 600003}));
}

TEST_F(BlockedListFile, SaveThenLoadGivesTheSameListThroughTheScrambledFile) {
  TBlockedList list;
  // The second name consists of bytes above 0x7F, so the scrambling and the line format must carry
  // names as raw bytes.
  const TWorldPlayer a = Player(600001, "Ann"), b = Player(600002, "\xA4\xA4\xA4\xE5");
  list.Block(a.Name, &a, kOwn);
  list.Block(b.Name, &b, kOwn);
  ASSERT_TRUE(list.Save(kName));  // makes user\Server31
  // The expected file lists the entries in the order they were blocked.
  const std::string want = fixtures::BlockedListFileBytes(
      {fixtures::BlockedListLine(a.Name, 600001), fixtures::BlockedListLine(b.Name, 600002)},
      BlockListKey());
  EXPECT_EQ(Read(), want);
  EXPECT_EQ(Read().find("Ann"), std::string::npos);  // not stored in plain text

  TBlockedList back;
  back.Load(kName);
  EXPECT_EQ(Names(back), Names(list));
  EXPECT_EQ(Ids(back), Ids(list));
}

TEST_F(BlockedListFile, EmptyListWritesAnEmptyFileAndAMissingFileKeepsTheList) {
  TBlockedList list;
  ASSERT_TRUE(list.Save(kName));
  EXPECT_EQ(Read(), "");
  // An empty file is a valid list with no entries.
  list.Load(kName);
  EXPECT_EQ(list.Count(), 0u);

  const TWorldPlayer a = Player(600001, "Ann");
  list.Block(a.Name, &a, kOwn);
  // Nothing has written this file. Unlike an empty file, a missing one leaves the entries in
  // memory, so Ann remains.
  list.Load("user\\Server31\\BlkLst43.dat");
  EXPECT_EQ(list.Count(), 1u);
}

TEST(BlockedListName, NumbersOnlyWithTheServerNeverRounded) {
  // The number in the name is the character id XORed with this constant. Passing c ^ 42 cancels
  // the constant, (c ^ 42) ^ c = 42, so the test holds whatever value it has.
  const uint32_t c = SocialFileIdConstant();
  EXPECT_EQ(BlockedListFileName(31, c ^ 42u), "user\\Server31\\BlkLst42.dat");
  // k is written signed.
  EXPECT_EQ(BlockedListFileName(7, c ^ 0xFFFFFFFFu), "user\\Server7\\BlkLst-1.dat");
}

TEST(BlockedListName, TheDefaultKeyTurnsNoNameByteIntoALineBreak) {
  const uint8_t key = BlockListKey();
  // The counter is wider than a byte on purpose: a uint8_t would wrap from 0xFF to 0, never reach
  // 0x100 and loop forever.
  for (unsigned b = 0x20; b < 0x100; ++b) {
    const uint8_t s = uint8_t(b ^ key);
    EXPECT_TRUE(s != '\r' && s != '\n') << b;
  }
}

}  // namespace

// The world entry loads the character's list; leaving saves and empties it,
// so the next entry starts from the file alone.
namespace {

// Collects the registered actions without running them, so the test can call entry and leaving
// when it wants. The key is copied into a std::string because a string_view doesn't own its
// characters. A missing key makes at() throw, which fails the test.
struct Steps final : registration::StepRegistry {
  void Register(std::string_view key, registration::Action run) override {
    rows.emplace(std::string(key), std::move(run));
  }
  std::map<std::string, registration::Action> rows;
};

TEST_F(BlockedListFile, WorldEntryLoadsAndLeavingSavesThenEmpties) {
  TPlayer me;
  // Together with server 31 this id leads to BlkLst42.dat, the file that Put and Read use.
  me.CharId = SocialFileIdConstant() ^ 42u;  // k = 42
  LocalPlayer = &me;
  // The server number is a global, so it is kept here and put back at the end for the tests that
  // follow.
  const uint16_t oldServer = ChosenServerNumber;
  ChosenServerNumber = 31;
  Put(fixtures::BlockedListFileBytes({fixtures::BlockedListLine("Ann", 600001)}, BlockListKey()));
  Steps entry, leave;
  RegisterBlockedListSteps(entry, leave);
  // With the list empty beforehand, Ann can only come from the file.
  BlockedList().Clear();
  entry.rows.at("BlockMsgList")();
  EXPECT_TRUE(BlockedList().IsBlockedSender(600001));

  const TWorldPlayer cid = Player(600003, "Cid");
  BlockedList().Block("Cid", &cid, me.CharId);
  // The save must come before the emptying. In the reverse order the list would be just as empty
  // afterwards, but the file would have lost Ann and Cid, which the comparison of its bytes would
  // show.
  leave.rows.at("BlockMsgList")();
  EXPECT_EQ(BlockedList().Count(), 0u);
  EXPECT_EQ(Read(), fixtures::BlockedListFileBytes({fixtures::BlockedListLine("Ann", 600001),
                                                    fixtures::BlockedListLine("Cid", 600003)},
                                                   BlockListKey()));
  ChosenServerNumber = oldServer;
  LocalPlayer = nullptr;
}

}  // namespace
