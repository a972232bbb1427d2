/*
 * Feeds server lists, mostly as text and twice from a file, to the reader and checks the groups it
 * returns and the tag tables it fills. A header line gives a two-digit group number, a name in
 * brackets, an optional colour mark and an optional home number; the lines after it hold a server
 * name and address parted by '*'. Group names go into ServerTags under the group number, and
 * server names under home number * 100 plus their place in the group. The tag tables belong to the
 * caller and outlast a reading, so tests that need empty ones make a new set.
 */
#include "data/server_ini.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/server_ini_writer.h"
#include "platform/files.h"

namespace {

std::string Text(const std::vector<std::string>& lines) {
  const fixtures::Bytes bytes = fixtures::MakeServerIni(lines);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Names(const ServerIniGroup& group) {
  std::vector<std::string> names;
  for (const auto& server : group.Servers)
    names.push_back(server.Name);
  return names;
}

class ServerIni : public ::testing::Test {
 protected:
  // The result is only half of the outcome: the same call also writes into tags_, which keeps
  // entries from earlier calls in the test.
  ServerIniList Parse(const std::vector<std::string>& lines) {
    return ParseServerIni(Text(lines), *tags_);
  }
  std::unique_ptr<ServerTagTables> tags_ = std::make_unique<ServerTagTables>();
};

TEST_F(ServerIni, ListsGroupsAscendingWithTagsAndSettingsGroup) {
  const ServerIniList list = Parse({
      "03[West]7",
      "Wa*10.0.3.1",
      "01[First]",
      "Old*10.0.1.9",
      "05[East]<R>12",
      "Sun*10.0.5.1",
      "",
      "Moon*10.0.5.2",
      "Gate*10.0.5.3",
      "95[Hall]",
      "Door*10.9.5.1",
      "Back*10.9.5.2",
      "02[South]<G>3",
      "Alpha",
      "*10.0.2.1",
      "Beta*",
      "01[North]",
      "Na*10.0.1.1",
  });
  EXPECT_FALSE(list.Stopped);
  ASSERT_EQ(list.Groups.size(), 4u);
  std::vector<int32_t> numbers;
  for (const auto& group : list.Groups)
    numbers.push_back(group.Number);
  // Sorted by number and not by place in the text. Group 95 is read as well but kept out of this
  // list.
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 5}));

  // The second header of group 1 replaces the first, servers and all.
  EXPECT_EQ(list.Groups[0].Name, "North");
  EXPECT_EQ(Names(list.Groups[0]), std::vector<std::string>{"Na"});

  // No '*' or nothing after it: dropped; nothing before it: "No Name".
  const ServerIniGroup& south = list.Groups[1];
  ASSERT_EQ(south.Servers.size(), 1u);
  EXPECT_EQ(south.Servers[0].Name, "No Name");
  EXPECT_EQ(south.Servers[0].Address, "10.0.2.1");
  EXPECT_TRUE(south.HasColor);
  EXPECT_EQ(south.Color, kMarkGreen);

  const ServerIniGroup& east = list.Groups[3];
  EXPECT_EQ(east.Name, "East");
  EXPECT_TRUE(east.HasColor);
  EXPECT_EQ(east.Color, kMarkRed);
  EXPECT_EQ(east.HomeNumber, 12);
  EXPECT_EQ(Names(east), (std::vector<std::string>{"Sun", "Moon", "Gate"}));
  EXPECT_EQ(east.Servers[2].Address, "10.0.5.3");

  EXPECT_EQ(tags_->ServerTags[5], "East");
  EXPECT_EQ(tags_->GroupOfHomeServer[12], 5);
  EXPECT_EQ(tags_->ServerTags[1201], "Sun");
  EXPECT_EQ(tags_->ServerTags[1203], "Gate");
  // The group with home number 7 has one server, so only 701 is written.
  EXPECT_EQ(tags_->ServerTags[703], "");
  EXPECT_EQ(tags_->ServerTags[701], "Wa");
  EXPECT_EQ(tags_->GroupOfHomeServer[7], 3);
  // The group's home number is 3. Its dropped lines use up no place, so the one server that
  // remains gets 3 * 100 + 1 although it is not the first line.
  EXPECT_EQ(tags_->ServerTags[301], "No Name");
  // Groups without a home number share entries 1..100 with the group names.
  EXPECT_EQ(tags_->ServerTags[1], "Na");
  // Groups 1 and 95 both have home number 0. The entry names 95, although the last header of group
  // 1 comes later in the text.
  EXPECT_EQ(tags_->GroupOfHomeServer[0], 95);

  // Group 95 is the settings window's: its name and last address.
  EXPECT_TRUE(list.HasSettingsGroup);
  EXPECT_EQ(list.SettingsGroupName, "Hall");
  EXPECT_EQ(list.SettingsGroupAddress, "10.9.5.2");
  EXPECT_EQ(tags_->ServerTags[95], "Hall");
}

TEST_F(ServerIni, HeaderShapes) {
  struct Case {
    std::string line;
    int32_t number;  // 0: not listed
    std::string name;
    bool hasColor;
    uint32_t color;
    int32_t home;
  };
  // The number is exactly two characters, a leading blank allowed, and must lie in 1 to 99;
  // otherwise the header is ignored. A home number counts only directly after the bracket or the
  // colour mark, so "x5" and "]3" give 0, as does one too large to hold. An unknown colour letter
  // is passed over without a colour, and a name with no closing bracket loses its last character.
  const std::vector<Case> cases = {
      {"01[North]", 1, "North", false, 0, 0},
      {"02[South]<G>3", 2, "South", true, kMarkGreen, 3},
      {"03[West]7", 3, "West", false, 0, 7},
      {"04[Sea]<B>", 4, "Sea", true, kMarkBlue, 0},
      {"06[Odd]<X>4", 6, "Odd", false, 0, 4},
      {"07[Cut]<R", 7, "Cut", false, 0, 0},
      {"08[NoClose", 8, "NoClos", false, 0, 0},
      {"09[Huge]99999999999", 9, "Huge", false, 0, 0},
      {"10[]", 10, "", false, 0, 0},
      {"11[Tail]x5", 11, "Tail", false, 0, 0},
      {"12[Two]]3", 12, "Two", false, 0, 0},
      {"13[", 13, "", false, 0, 0},
      {" 5[Blank]", 5, "Blank", false, 0, 0},
      {"99[Last]<R>99", 99, "Last", true, kMarkRed, 99},
      {"00[Zero]", 0, "", false, 0, 0},
      {"-1[Minus]", 0, "", false, 0, 0},
      {"1x[Letter]", 0, "", false, 0, 0},
      {"1[Short", 0, "", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    tags_ = std::make_unique<ServerTagTables>();
    const ServerIniList list = Parse({c.line, "S*1.2.3.4"});
    EXPECT_FALSE(list.Stopped);
    // With the header ignored, the server line after it belongs to no group and is dropped too.
    if (c.number == 0) {
      EXPECT_TRUE(list.Groups.empty());
      continue;
    }
    ASSERT_EQ(list.Groups.size(), 1u);
    const ServerIniGroup& g = list.Groups[0];
    EXPECT_EQ(g.Number, c.number);
    EXPECT_EQ(g.Name, c.name);
    EXPECT_EQ(g.HasColor, c.hasColor);
    EXPECT_EQ(g.Color, c.color);
    EXPECT_EQ(g.HomeNumber, c.home);
    // The server's tag is home * 100 + 1, which group 1 shares at home 0.
    EXPECT_EQ(tags_->ServerTags[size_t(c.number)], c.number == c.home * 100 + 1 ? "S" : c.name);
    EXPECT_EQ(tags_->ServerTags[size_t(c.home * 100 + 1)], "S");
    EXPECT_EQ(Names(g), std::vector<std::string>{"S"});
  }
}

TEST_F(ServerIni, ReadsAtMost101LinesAfterAHeader) {
  std::vector<std::string> lines = {"04[Many]"};
  for (int i = 0; i < 150; ++i) {
    if (i == 10) lines.push_back("");
    lines.push_back(std::string("S").append(std::to_string(i)).append("*10.0.0.1"));
  }
  lines.push_back("06[After]");
  lines.push_back("A*10.0.0.2");
  const ServerIniList list = Parse(lines);
  ASSERT_EQ(list.Groups.size(), 2u);
  // The blank line counts among the 101.
  ASSERT_EQ(list.Groups[0].Servers.size(), 100u);
  EXPECT_EQ(list.Groups[0].Servers.back().Name, "S99");
  EXPECT_EQ(Names(list.Groups[1]), std::vector<std::string>{"A"});
}

TEST_F(ServerIni, HomeNinetyNineWith101ServersStaysInTheTable) {
  std::vector<std::string> lines = {"07[Full]99"};
  for (int i = 0; i < 101; ++i)
    lines.push_back(std::string("S").append(std::to_string(i)).append("*10.0.0.1"));
  const ServerIniList list = Parse(lines);
  ASSERT_EQ(list.Groups.size(), 1u);
  // The largest case the line limit allows. All 101 servers are listed; S98 has tag 99 * 100 + 99
  // = 9999, the last one looked at here.
  EXPECT_EQ(list.Groups[0].Servers.size(), 101u);
  EXPECT_EQ(tags_->ServerTags[9901], "S0");
  EXPECT_EQ(tags_->ServerTags[9999], "S98");
  EXPECT_EQ(tags_->GroupOfHomeServer[99], 7);
}

TEST_F(ServerIni, HomeNumberOutOfRangeEndsTheReading) {
  for (const std::string header : {"03[Far]100", "03[Neg]-1"}) {
    SCOPED_TRACE(header);
    tags_ = std::make_unique<ServerTagTables>();
    const ServerIniList list =
        Parse({"01[One]", "A*1.1.1.1", header, "B*2.2.2.2", "05[Five]", "C*3.3.3.3"});
    // A home number must lie in 0 to 99. One outside drops its own group and every later one,
    // while the groups already read stay in the list.
    EXPECT_TRUE(list.Stopped);
    ASSERT_EQ(list.Groups.size(), 1u);
    EXPECT_EQ(list.Groups[0].Name, "One");
    // The group's own tag is written before the home number is refused.
    EXPECT_NE(tags_->ServerTags[3], "");
    EXPECT_EQ(tags_->ServerTags[5], "");
  }
}

TEST_F(ServerIni, DuplicateNamesShareTheirFirstTag) {
  const ServerIniList list =
      Parse({"02[Dup]4", "Twin*1.1.1.1", "Solo*1.1.1.2", "TWIN*1.1.1.3", "Last*1.1.1.4"});
  ASSERT_EQ(list.Groups.size(), 1u);
  EXPECT_EQ(list.Groups[0].Servers.size(), 4u);
  // Names are compared without regard to case. The third server writes its spelling over the first
  // one's tag and leaves 403 empty, but it still takes up a place, so the fourth gets 404.
  EXPECT_EQ(tags_->ServerTags[401], "TWIN");
  EXPECT_EQ(tags_->ServerTags[402], "Solo");
  EXPECT_EQ(tags_->ServerTags[403], "");
  EXPECT_EQ(tags_->ServerTags[404], "Last");
}

TEST_F(ServerIni, LineEndsAndBig5Bytes) {
  // 0xA4 0x5D and 0xA4 0x5B: Big5 characters whose second byte looks like
  // ']' and '['.
  const std::string name = "\xA4\x5D\xB0\xCF";
  const std::string server = "A\xA4\x5B\xAA\xFC*9.9.9.9";
  // Each kind of line end has to give the same two servers, and the last line has none at all. The
  // brackets inside the Big5 characters must not end the name early, so the reader has to step
  // over both bytes of a character.
  for (const std::string eol : {"\r\n", "\n", "\r"}) {
    tags_ = std::make_unique<ServerTagTables>();
    const ServerIniList list =
        ParseServerIni("01[" + name + "]" + eol + server + eol + "S2*8.8.8.8", *tags_);
    ASSERT_EQ(list.Groups.size(), 1u);
    EXPECT_EQ(list.Groups[0].Name, name);
    ASSERT_EQ(list.Groups[0].Servers.size(), 2u);
    EXPECT_EQ(list.Groups[0].Servers[0].Name, "A\xA4\x5B\xAA\xFC");
    EXPECT_EQ(list.Groups[0].Servers[1].Address, "8.8.8.8");
  }
}

TEST_F(ServerIni, LaterReadingsKeepUnwrittenTags) {
  Parse({"01[One]2", "A*1.1.1.1", "B*1.1.1.2"});
  Parse({"01[Uno]2", "Z*1.1.1.1"});
  EXPECT_EQ(tags_->ServerTags[1], "Uno");
  EXPECT_EQ(tags_->ServerTags[201], "Z");
  // The second reading has only one server for home number 2, so 202 still holds the name from the
  // first.
  EXPECT_EQ(tags_->ServerTags[202], "B");
}

TEST(ServerDisplayName, ColourMarks) {
  struct Case {
    std::string name, text;
    bool hasColor;
    uint32_t color;
  };
  // A complete mark cuts the text at '<', dropping whatever follows it, even when the letter
  // stands for no colour. Without the closing '>' the name is shown unchanged.
  for (const Case& c : std::vector<Case>{{"Gate<G>", "Gate", true, kMarkGreen},
                                         {"Sea<B>x", "Sea", true, kMarkBlue},
                                         {"Odd<Q>", "Odd", false, 0},
                                         {"Half<R", "Half<R", false, 0},
                                         {"Plain", "Plain", false, 0}}) {
    SCOPED_TRACE(c.name);
    const ServerDisplayName shown = DisplayNameOf(c.name);
    EXPECT_EQ(shown.Text, c.text);
    EXPECT_EQ(shown.HasColor, c.hasColor);
    EXPECT_EQ(shown.Color, c.color);
  }
}

TEST(ServerIniFile, ReadsFromTheInstallationFolderAnyCase) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  auto tags = std::make_unique<ServerTagTables>();
  ServerIniList list;
  // No file has been written yet: the reading reports failure and leaves the list empty.
  EXPECT_FALSE(ReadServerIni(list, *tags));
  EXPECT_TRUE(list.Groups.empty());

  const fixtures::Bytes bytes = fixtures::MakeServerIni({"01[Test]", "Local*127.0.0.1"});
  dir.Write("server.ini", bytes);
  platform::ForgetDirectoryCache();
  ASSERT_TRUE(ReadServerIni(list, *tags));
  ASSERT_EQ(list.Groups.size(), 1u);
  EXPECT_EQ(list.Groups[0].Servers[0].Address, "127.0.0.1");
  // The installation folder is a global setting, and the temporary one is removed when this test
  // ends.
  platform::SetInstallRoot(".");
}

TEST(ServerAddress, APortIsNamedOnlyByDigitsInRangeAfterTheLastColon) {
  struct Case {
    const char* Address;
    const char* Host;
    uint16_t Port;
  };
  // Port 0 means that none was named, and then Host is the whole text, colon included. The range
  // is 1 to 65535, there must be a host before the colon, and a number padded to seven digits is
  // refused although its value would fit.
  const Case cases[] = {
      {"10.0.0.3", "10.0.0.3", 0},
      {"127.0.0.1:6500", "127.0.0.1", 6500},
      {"game.example:65535", "game.example", 65'535},
      {"10.0.0.3:65536", "10.0.0.3:65536", 0},
      {"10.0.0.3:0", "10.0.0.3:0", 0},
      {"10.0.0.3:", "10.0.0.3:", 0},
      {"10.0.0.3:64x", "10.0.0.3:64x", 0},
      {":6500", ":6500", 0},
      {"10.0.0.3:0006500", "10.0.0.3:0006500", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    const ServerAddress a = SplitServerAddress(c.Address);
    EXPECT_EQ(a.Host, c.Host) << c.Address;
    EXPECT_EQ(a.Port, c.Port) << c.Address;
  }
}

TEST(ServerIniFile, AReplacementTextIsReadInPlaceOfTheFile) {
  fixtures::TempDir dir;
  dir.Write("SERVER.INI", fixtures::MakeServerIni({"01[File]", "F*10.0.0.1"}));
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  auto tags = std::make_unique<ServerTagTables>();
  ServerIniList list;

  // The replacement is held globally and takes precedence over the file just written, until it is
  // cleared below. Left in place, it would also be what later readings get.
  SetServerIniReplacement(Text({"01[Demo]", "Demo*127.0.0.1:6500"}));
  ASSERT_TRUE(ReadServerIni(list, *tags));
  ASSERT_EQ(list.Groups.size(), 1u);
  EXPECT_EQ(list.Groups[0].Name, "Demo");
  ASSERT_EQ(list.Groups[0].Servers.size(), 1u);
  EXPECT_EQ(list.Groups[0].Servers[0].Address, "127.0.0.1:6500");

  // Cleared, the installation's file holds again (and was never touched).
  ClearServerIniReplacement();
  // Reading into the same list replaces its content, so one group is left and not two.
  ASSERT_TRUE(ReadServerIni(list, *tags));
  ASSERT_EQ(list.Groups.size(), 1u);
  EXPECT_EQ(list.Groups[0].Name, "File");
  platform::SetInstallRoot(".");
}

}  // namespace
