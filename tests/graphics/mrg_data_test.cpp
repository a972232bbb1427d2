/*
 * Builds small packs from known entries and checks that payloads come back by name, from a single
 * pack in either index format and from a list in which later packs win. Entry lists become bytes,
 * which are opened as a temporary file or straight from memory through FromBytes; damaged packs
 * are made by cutting or patching those bytes. The install root and the directory cache are shared
 * state, so tests that use files set the root, write, and forget the cache before opening a pack.
 * The last test reads plain list files instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "graphics/mrg_data.h"
#include "platform/files.h"

using fixtures::Bytes;
using fixtures::PackEntry;

namespace {

Bytes Payload(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

Bytes MakePack(int format, const std::vector<PackEntry>& entries) {
  return format == 2 ? fixtures::MakePackSecondFormat(entries)
                     : fixtures::MakePackFirstFormat(entries);
}

// A BMP pack's file name in each format, as the game spells it.
std::string BmpPackName(int format) {
  return format == 2 ? "pic\\images.BMeg" : "pic\\images.Bmg";
}

// The parameter is the index format, 1 or 2. Each test gets a directory of its own, which SetUp
// makes the install root, so pack names are given relative to it.
class PackTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { platform::SetInstallRoot(dir_.Path()); }

  // Writes the pack under a differently cased name than the game's.
  std::string WritePack(const Bytes& bytes, const std::string& file = "Pic/IMAGES") {
    const std::string ext = GetParam() == 2 ? ".bmeg" : ".BMG";
    dir_.Write(file + ext, bytes);
    // A test can write several packs in turn, so a listing remembered from before this write is
    // dropped to let the new file be found.
    platform::ForgetDirectoryCache();
    return BmpPackName(GetParam());
  }

  fixtures::TempDir dir_;
};

}  // namespace

TEST_P(PackTest, ReadsIndexAndPayloadsByNameWithoutRegardToCase) {
  const std::string pack = WritePack(
      MakePack(GetParam(), {{"Icon_Life.bmp", Payload("life")}, {"Sky_1.bmp", Payload("sky")}}));
  TFq_MrgData data(pack, GetParam());
  EXPECT_EQ(data.Kind, PackKindBmp);
  ASSERT_EQ(data.Entries.size(), 2u);
  // The second format also fills Entries36, which keeps names at full length; Entries is filled in
  // both formats and is what lookups go by.
  EXPECT_EQ(data.Entries36.size(), GetParam() == 2 ? 2u : 0u);
  EXPECT_EQ(data.IndexOfEntry("SKY_1.BMP"), 1);
  EXPECT_EQ(data.IndexOfEntry("Sky_1"), -1);  // entry names carry the extension

  std::vector<uint8_t> out;
  EXPECT_TRUE(data.ReadByName("icon_life", out));
  EXPECT_EQ(out, Payload("life"));
  EXPECT_TRUE(data.ReadByName("Sky_1", out));
  EXPECT_EQ(out, Payload("sky"));
  EXPECT_FALSE(data.ReadByName("Missing", out));
  // ReadByName adds the extension itself, so a name that already has one is looked up with two and
  // misses.
  EXPECT_FALSE(data.ReadByName("Sky_1.bmp", out));
  EXPECT_EQ(out, Payload("sky"));  // a miss leaves the bytes alone
}

// Many entries, stored in an order that crosses their names' order and with
// repeats in another letter case: every name finds the first entry of it.
TEST_P(PackTest, EveryNameFindsItsFirstEntryAmongMany) {
  std::vector<fixtures::PackEntry> entries;
  std::vector<int32_t> first;  // by name number
  constexpr int kNames = 60;
  first.assign(kNames, -1);
  // 37 and 60 share no factor, so each run of 60 steps visits every name once, out of order: 0,
  // 37, 14 and so on. Name 37 is thus stored at 1, 61 and 121, the last two with a small n, and
  // must be found at 1.
  for (int n = 0; n < 3 * kNames; ++n) {
    const int name = n * 37 % kNames;
    std::string entry = "N" + std::to_string(name) + ".bmp";
    if (n >= kNames) entry[0] = 'n';
    if (first[size_t(name)] < 0) first[size_t(name)] = n;
    entries.push_back({entry, Payload(std::to_string(n))});
  }
  TFq_MrgData data(WritePack(MakePack(GetParam(), entries)), GetParam());
  EXPECT_EQ(data.NameCount(), kNames);
  for (int name = 0; name < kNames; ++name)
    EXPECT_EQ(data.IndexOfEntry("N" + std::to_string(name) + ".BMP"), first[size_t(name)]) << name;
  EXPECT_EQ(data.IndexOfEntry("N60.bmp"), -1);
  EXPECT_EQ(data.IndexOfEntry(""), -1);
}

TEST_P(PackTest, RepeatedNameKeepsTheFirstEntry) {
  const std::string pack = WritePack(MakePack(
      GetParam(), {{"Dup.bmp", Payload("first")}, {"x.bmp", {}}, {"DUP.bmp", Payload("second")}}));
  TFq_MrgData data(pack, GetParam());
  EXPECT_EQ(data.NameCount(), 2);
  EXPECT_EQ(data.IndexOfEntry("dup.bmp"), 0);
  std::vector<uint8_t> out;
  EXPECT_TRUE(data.ReadByName("DUP", out));
  EXPECT_EQ(out, Payload("first"));
  EXPECT_TRUE(data.ReadByName("x", out));  // an empty payload is a payload
  EXPECT_TRUE(out.empty());
}

TEST_P(PackTest, IndexClaimingMoreThanTheFileHoldsIsAReadError) {
  Bytes bytes = MakePack(GetParam(), {{"a.bmp", Payload("aa")}, {"b.bmp", Payload("bb")}});
  // Entry 2 would start right after an index of two entries, so cutting there keeps the count and
  // the whole index and drops the payloads.
  const Bytes indexOnly = fixtures::Truncated(bytes, fixtures::PackEntryOffset(2, GetParam() == 2));
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"half a count", {3}},
      {"count 500",
       [&] {
         Bytes b = bytes;
         fixtures::SetLe16(b, 0, 500);
         return b;
       }()},
      {"index cut short", fixtures::Truncated(indexOnly, indexOnly.size() - 1)},
  };
  for (const auto& [name, b] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(TFq_MrgData(WritePack(b), GetParam()), EPackReadError);
    EXPECT_THROW(TFq_MrgData::FromBytes(b, "x.bmg", GetParam()), EPackReadError);
  }
  // An index that exactly fills the file opens; its payloads lie past the end.
  TFq_MrgData data(WritePack(indexOnly), GetParam());
  std::vector<uint8_t> out;
  EXPECT_FALSE(data.ReadByName("a", out));
}

TEST_P(PackTest, PayloadPastTheEndIsAbsent) {
  Bytes bytes = MakePack(GetParam(), {{"wraps.bmp", Payload("12345")},
                                      {"ok.bmp", Payload("fine")},
                                      {"edge.bmp", {}},
                                      {"past.bmp", Payload("12345")}});  // the last payload
  const bool second = GetParam() == 2;
  // An entry keeps its payload's offset at byte 24 and its length at byte 28. Here 0xFFFFFFF0 +
  // 0x20 comes to 0x10 in 32 bits, which looks like an end inside the file, so a bounds check done
  // in 32 bits would let it through.
  fixtures::SetLe32(bytes, fixtures::PackEntryOffset(0, second) + 24, 0xFFFFFFF0u);
  fixtures::SetLe32(bytes, fixtures::PackEntryOffset(0, second) + 28, 0x20);  // wraps in 32 bits
  fixtures::SetLe32(bytes, fixtures::PackEntryOffset(2, second) + 24, uint32_t(bytes.size()));
  fixtures::SetLe32(bytes, fixtures::PackEntryOffset(3, second) + 28, 6);  // one byte too many
  std::vector<std::unique_ptr<TFq_MrgData>> packs;
  packs.push_back(std::make_unique<TFq_MrgData>(WritePack(bytes), GetParam()));
  packs.push_back(TFq_MrgData::FromBytes(bytes, "x.bmg", GetParam()));
  for (const auto& data : packs) {
    // Filled anew for each pack, so that a miss which cleared or overwrote the buffer would show.
    std::vector<uint8_t> out = Payload("keep");
    EXPECT_FALSE(data->ReadByName("past", out));
    EXPECT_FALSE(data->ReadByName("wraps", out));
    EXPECT_EQ(out, Payload("keep"));
    EXPECT_TRUE(data->ReadByName("edge", out));  // empty, right at the end
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(data->ReadByName("ok", out));
    EXPECT_EQ(out, Payload("fine"));
  }
}

TEST_P(PackTest, MissingOrUnreadableFileIsAReadError) {
  EXPECT_THROW(TFq_MrgData("pic\\nothing.Bmg", GetParam()), EPackReadError);
  // Writing a file inside it makes folder.bmg a directory: the name exists, but it cannot be read
  // as a pack.
  dir_.Write("pic/folder.bmg/inside", Payload("x"));
  platform::ForgetDirectoryCache();
  EXPECT_THROW(TFq_MrgData("pic\\folder.bmg", GetParam()), EPackReadError);
  EXPECT_THROW(TFq_MrgData("..\\outside.bmg", GetParam()), EPackReadError);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, PackTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "First" : "Second"; });

TEST(PackIndex, SecondFormatNameIsFoundUnderItsFirstTwentyCharacters) {
  const std::string stored = "Very_Long_Name_1.bmpXY";  // 22 characters
  const Bytes bytes = fixtures::MakePackSecondFormat({{stored, Payload("long")}});
  auto data = TFq_MrgData::FromBytes(bytes, "pic\\a.BMeg", 2);
  ASSERT_EQ(data->Entries36.size(), 1u);
  // Entries36 keeps the stored name and its length of 22, while Entries cuts the name to 20
  // characters. Looking up the full name therefore fails, and very_long_name_1 plus .bmp, exactly
  // 20 characters, succeeds.
  EXPECT_EQ(data->Entries36[0].NameLength, 22);
  EXPECT_EQ(data->Entries36[0].Name, stored);
  EXPECT_EQ(data->Entries[0].Name, "Very_Long_Name_1.bmp");
  EXPECT_EQ(data->IndexOfEntry(stored), -1);
  std::vector<uint8_t> out;
  EXPECT_TRUE(data->ReadByName("very_long_name_1", out));
  EXPECT_EQ(out, Payload("long"));
}

TEST(PackIndex, FirstFormatLengthByteBeyondTheNameFieldIsCut) {
  Bytes bytes = fixtures::MakePackFirstFormat({{"Icon_Life.bmp", Payload("x")}});
  // An entry starts with the length byte of its name. At 200 it exceeds the 20-character field, so
  // the name is cut there: 13 known characters, then whatever fills the rest of the field, which
  // is why the last check compares just the first 13.
  bytes[fixtures::PackEntryOffset(0, false)] = 200;
  auto data = TFq_MrgData::FromBytes(bytes, "a.bmg", 1);
  EXPECT_EQ(data->Entries[0].Name.size(), 20u);
  EXPECT_EQ(data->Entries[0].Name.substr(0, 13), "Icon_Life.bmp");
}

TEST(PackIndex, KindFollowsTheExtensionOfEachFormat) {
  struct Case {
    const char* Name;
    int Format;
    int Kind;
  };
  // An extension can count in one format and not in the other: .bmg is a BMP pack in format 1 and
  // unknown (-1) in format 2, while .ini is known in format 2 alone. What counts is the part after
  // the last dot of the file name itself, so a.bmg.x and pic.bmg\a have no kind.
  const Case cases[] = {
      {"pic\\images.Bmg", 1, 0},
      {"a.bmg", 1, 0},
      {"a.BMG", 1, 0},
      {"a.jMg", 1, 1},
      {"a.TMG", 1, 2},
      {"a.bMeg", 2, 0},
      {"a.INI", 2, 1},
      {"a.tmeg", 2, 2},
      {"a.ini", 1, -1},
      {"a.bmeg", 1, -1},
      {"a.bmg", 2, -1},
      {"a.bmp", 1, -1},
      {"bmg", 1, -1},
      {"a.bmg.x", 1, -1},
      {"pic.bmg\\a", 1, -1},
      {"pic.bmg/a", 1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PackKindOf(c.Name, c.Format), c.Kind) << c.Name << " format " << c.Format;

  // The kind chooses the extension a looked-up name gets; none of the table's is a BMP pack.
  const Bytes bytes = fixtures::MakePackFirstFormat(
      {{"map.jpg", Payload("j")}, {"map.tga", Payload("t")}, {"map.bmp", Payload("b")}});
  // The three entries share the name map, so the payload read tells which extension was added. An
  // unknown pack kind, as a.dat has, falls back to .bmp.
  const std::vector<std::pair<const char*, std::string>> packs = {
      {"a.Jmg", "j"}, {"a.tmg", "t"}, {"a.bmg", "b"}, {"a.dat", "b"}};
  for (const auto& [name, want] : packs) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(TFq_MrgData::FromBytes(bytes, name, 1)->ReadByName("MAP", out)) << name;
    EXPECT_EQ(out, Payload(want)) << name;
  }
}

TEST(PackList, PackOpenedLastWins) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  dir.Write("pic/images.bmg", fixtures::MakePackFirstFormat({{"Icon_Life.bmp", Payload("old")},
                                                             {"Only_Old.bmp", Payload("o")}}));
  dir.Write("pic/images1.BMeg",
            fixtures::MakePackSecondFormat({{"ICON_LIFE.BMP", Payload("new")}}));
  platform::ForgetDirectoryCache();

  TMrgDataList list;
  list.AddPack(platform::InstallRoot() + "pic\\images.Bmg");
  list.AddPackEx(platform::InstallRoot() + "pic\\images1.BMeg");
  // A pack that fails to open adds nothing: the count below stays 2.
  EXPECT_THROW(list.AddPack("pic\\missing.Bmg"), EPackReadError);
  ASSERT_EQ(list.Count(), 2u);

  std::vector<uint8_t> out;
  EXPECT_TRUE(list.ReadLastFirst("Icon_Life", out));
  EXPECT_EQ(out, Payload("new"));
  EXPECT_TRUE(list.ReadLastFirst("only_old", out));
  EXPECT_EQ(out, Payload("o"));
  EXPECT_FALSE(list.ReadLastFirst("nowhere", out));
  EXPECT_EQ(out, Payload("o"));
  EXPECT_EQ(list.Get(0)->NameCount(), 2);
}

namespace {

// ReadManyLastFirst's finds as texts, and whether they are the ones asking
// name by name gives.
std::vector<std::string> ReadMany(const TMrgDataList& list, const std::vector<std::string>& names,
                                  std::vector<size_t>& order) {
  std::vector<std::string> read;
  // The callback's i is the position in names; a name that is found nowhere gets no call. The
  // bytes are copied at once into a string, as a span does not own what it points to.
  list.ReadManyLastFirst(names, [&](size_t i, std::span<const uint8_t> bytes) {
    order.push_back(i);
    read.emplace_back(bytes.begin(), bytes.end());
  });
  // Reading one name at a time serves as the reference. Comparing whole vectors also checks order:
  // finds must arrive in the order in which the names were asked for, not in which they are
  // stored.
  std::vector<std::string> oneByOne;
  for (const std::string& name : names) {
    std::vector<uint8_t> out;
    if (list.ReadLastFirst(name, out)) oneByOne.emplace_back(out.begin(), out.end());
  }
  EXPECT_EQ(read, oneByOne);
  return read;
}

}  // namespace

TEST(PackList, ManyNamesReadAsOneByOne) {
  // The last pack: a repeated name whose first entry lies past the end (so
  // the earlier pack's is read, not the second entry) and a name cut at 20
  // characters.
  Bytes late = fixtures::MakePackSecondFormat({{"dup.bmp", Payload("past")},
                                               {"DUP.bmp", Payload("second")},
                                               {"ICON_LIFE.BMP", Payload("new")},
                                               {"ABCDEFGHIJKLMNOPQ.bmp", Payload("long")},
                                               {"zz.bmp", Payload("zz")}});
  fixtures::SetLe32(late, fixtures::PackEntryOffset(0, true) + 24, uint32_t(late.size()));
  TMrgDataList list;
  list.Add(TFq_MrgData::FromBytes(fixtures::MakePackFirstFormat({{"Icon_Life.bmp", Payload("old")},
                                                                 {"dup.bmp", Payload("early dup")},
                                                                 {"Only_Old.bmp", Payload("o")}}),
                                  "a.bmg", 1));
  list.Add(TFq_MrgData::FromBytes(fixtures::MakePackFirstFormat({{"zz.bmp", Payload("middle")}}),
                                  "b.bmg", 1));
  list.Add(TFq_MrgData::FromBytes(late, "c.bmeg", 2));
  std::vector<size_t> order;
  const std::vector<std::string> read = ReadMany(
      list,
      {"icon_life", "dup", "nowhere", "Only_Old", "zz", "ICON_LIFE", "ABCDEFGHIJKLMNOPQ", "dup"},
      order);
  EXPECT_EQ(read, (std::vector<std::string>{"new", "early dup", "o", "zz", "new", "early dup"}));
  // Position 2 is in no pack. Position 6 asks for 21 characters once .bmp is added, while the
  // entry's name was cut to 20 (ABCDEFGHIJKLMNOPQ.bm), so it is missing too.
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 3, 4, 5, 7}));
}

TEST(PackList, ManyLargePayloadsAcrossReadsAndWindows) {
  // Twelve payloads of 300 KB with small ones between them fill several
  // windows, and nearby payloads more than one read holds; one far from the
  // others is read on its own. A later pack overrides two names.
  const auto pattern = [](size_t size, int seed) {
    // The seed sets the first byte: seed 2 begins with 14 and seed 52 with 108. The seeds used
    // here differ, stay below 256 and are multiplied by an odd number, so no two patterns begin
    // alike and a mix-up of payloads shows.
    Bytes b(size);
    for (size_t j = 0; j < size; ++j)
      b[j] = uint8_t(j * 31 + size_t(seed) * 7);
    return b;
  };
  std::vector<PackEntry> early;
  for (int k = 0; k < 12; ++k) {
    early.push_back({"big" + std::to_string(k) + ".bmp", pattern(300'001, k)});
    early.push_back({"s" + std::to_string(k) + ".bmp", pattern(10 + size_t(k), 50 + k)});
    early.push_back({"unasked" + std::to_string(k) + ".bmp", pattern(100, 90 + k)});
  }
  // The 9,000 bytes on either side of far.bmp are not asked for, which sets it apart from the
  // other wanted payloads.
  early.push_back({"gap1.bmp", pattern(9000, 120)});
  early.push_back({"far.bmp", pattern(33, 121)});
  early.push_back({"gap2.bmp", pattern(9000, 122)});
  TMrgDataList list;
  list.Add(TFq_MrgData::FromBytes(fixtures::MakePackFirstFormat(early), "a.bmg", 1));
  list.Add(TFq_MrgData::FromBytes(fixtures::MakePackFirstFormat({{"BIG2.bmp", pattern(5000, 200)},
                                                                 {"s7.bmp", Payload("late s7")}}),
                                  "b.bmg", 1));
  std::vector<std::string> names;
  // This order is unlike the stored one, so the finds have to be put back in asking order.
  for (int k : {5, 0, 11, 3, 2, 7, 9, 1, 10, 4, 8, 6}) {
    names.push_back("s" + std::to_string(k));
    names.push_back("big" + std::to_string(k));
  }
  // The miss goes in at position 7, ahead of big3, s2, big2 and s7. It yields no find, so big2
  // (position 10) is read[9] and s7 (position 11) is read[10].
  names.insert(names.begin() + 7, "nowhere");
  names.push_back("S5");
  names.push_back("far");
  names.push_back("big0");
  std::vector<size_t> order;
  const std::vector<std::string> read = ReadMany(list, names, order);
  ASSERT_EQ(read.size(), names.size() - 1);
  EXPECT_EQ(order.size(), names.size() - 1);
  EXPECT_EQ(read[10], "late s7");
  EXPECT_EQ(read[9].size(), 5000u);
}

TEST(PackList, ManyNamesWithAPackCutShortAfterOpening) {
  // The later pack's file loses its last bytes once open: what can no longer
  // be read there comes from the earlier pack.
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  // cut.bmp is stored last, so losing 3 bytes leaves 5 of its 8 and does not touch kept.bmp.
  const Bytes late = fixtures::MakePackFirstFormat(
      {{"kept.bmp", Payload("late kept")}, {"cut.bmp", Payload("late cut")}});
  dir.Write("pic/images.bmg", fixtures::MakePackFirstFormat(
                                  {{"cut.bmp", Payload("early cut")}, {"kept.bmp", Payload("k")}}));
  dir.Write("pic/images1.bmg", late);
  platform::ForgetDirectoryCache();
  TMrgDataList list;
  list.AddPack(platform::InstallRoot() + "pic\\images.Bmg");
  list.AddPack(platform::InstallRoot() + "pic\\images1.Bmg");
  // Cut after AddPack has taken in the index, whose offsets and lengths still describe the full
  // file. The failure thus appears when the payload is read, not on opening.
  std::filesystem::resize_file(dir.Path() + "/pic/images1.bmg", late.size() - 3);
  std::vector<size_t> order;
  EXPECT_EQ(ReadMany(list, {"cut", "kept"}, order),
            (std::vector<std::string>{"early cut", "late kept"}));
}

TEST(ListFile, SecondLineMustBeAnInteger) {
  struct Case {
    const char* Name;
    std::string Text;
    bool Ok;
    std::vector<std::string> Names;
  };
  // The number has to be an integer but does not set how many names are read: 0 still gives two
  // names and 7 gives none. A $ marks hexadecimal, and 99999999999 fails because it does not fit
  // in 32 bits.
  const Case cases[] = {
      {"title, 2, Icon_Life", "title\r\n2\r\nIcon_Life\r\n", true, {"Icon_Life"}},
      {"LF lines, no final end of line", "t\n0\nA\nB", true, {"A", "B"}},
      {"empty lines skipped", "t\r\n1\r\n\r\nA\r\n\r\n", true, {"A"}},
      {"only the two lines", "t\r\n7\r\n", true, {}},
      {"spaces around the number", "t\n 12 \nA", true, {"A"}},
      {"negative", "t\n-3\nA", true, {"A"}},
      {"hexadecimal", "t\n$1F\nA", true, {"A"}},
      {"text", "t\nabc\nA", false, {}},
      {"number then text", "t\n2x\nA", false, {}},
      {"empty second line", "t\n\nA", false, {}},
      {"too large", "t\n99999999999\nA", false, {}},
      {"sign only", "t\n-\nA", false, {}},
      {"one line", "title", false, {}},
      {"empty", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A failed read leaves the list as it was and a good one replaces it, so "before" may remain
    // only after a failure.
    std::vector<std::string> names = {"before"};
    const Bytes bytes(c.Text.begin(), c.Text.end());
    EXPECT_EQ(ReadListFile(bytes, names), c.Ok);
    EXPECT_EQ(names, c.Ok ? c.Names : std::vector<std::string>{"before"});
  }
  std::vector<std::string> names;
  EXPECT_TRUE(ReadListFile(fixtures::MakeListFile({"Icon_Life", "Sky_1"}, "title", "2"), names));
  EXPECT_EQ(names, (std::vector<std::string>{"Icon_Life", "Sky_1"}));
}
