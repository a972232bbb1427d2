// The guild emblems: the lookups name tags ask, the per-server cache that
// restores pictures of the listed versions, the requests for the missing
// ones (at most ten a second) and the replies that fill and change them.
#include "features/guild/guild_ensigns.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/guild/guild_manage.h"
#include "fixtures/ensign_writers.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "net/field_codec.h"
#include "net/game_sockets.h"
#include "platform/files.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;

// The dispatcher takes the first byte as a number of its own, so the payload starts at the second.
std::string EnsignPayload(const std::string& body) {
  return body.substr(1);
}

// A picture takes 288 bytes. Filled with 0xFF it counts as empty, so the tests choose other values
// for drawn ones.
std::string EnsignPicture(uint8_t fill) {
  return std::string(288, char(fill));
}

// The ids follow 39/19 directly, four bytes each and without a count, so the body's length tells
// how many there are.
std::string EnsignRequestBody(std::initializer_list<uint32_t> ids) {
  BodyWriter w(39, 19);
  for (uint32_t id : ids)
    w.u32(id);
  return w.take();
}

// Each test gets a temporary folder as install root, so the emblem cache it reads or writes is its
// own. Server bodies go in through Dispatch, and requests are read back from net_.
class GuildEnsigns : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    // Directory listings are remembered between lookups, and those of an earlier test's folder
    // would hide the files of this one.
    platform::ForgetDirectoryCache();
    // The server number is part of the cache path: 3 leads to User\Server3.
    ChosenServerNumber = 3;
    OrganManage = &organ_;
    me_.CharId = 1;
    me_.GuildId = 500;
    LocalPlayer = &me_;
  }
  void TearDown() override {
    OrganManage = nullptr;
    LocalPlayer = nullptr;
    ChosenServerNumber = 0;
    // The players array is global and these are the two slots the tests fill.
    for (int s : {1, 2})
      PlayersArray[size_t(s)].reset();
  }
  // Errors thrown while reading a body pass through here to the test, which is what the cut bodies
  // rely on.
  void Dispatch(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), EnsignPayload(body));
  }
  TOrgEnsignRec Record(int32_t id, uint8_t version, uint8_t fill) {
    TOrgEnsignRec r;
    r.GuildId = id;
    r.Version = version;
    r.Picture.fill(fill);
    return r;
  }

  fixtures::TempDir dir_;
  nettest::NetSession net_{{RegisterGuildEnsignMessages}};
  TWk_OrganManage organ_;
  TPlayer me_;
};

TEST_F(GuildEnsigns, LookupsAnswerByVersionAndPicture) {
  TOrgEnsignRec lastByte = Record(7, 1, 0xFF);
  // One byte that isn't 0xFF, the last of the 288, is enough to count as drawn, so the lookup has
  // to check the whole picture.
  lastByte.Picture[287] = 0xFE;
  // Guild 7 stands at indexes 0 and 3, so a lookup by id has to settle for one of them.
  organ_.EnsignList = {lastByte, Record(8, 0, 0x11), Record(9, 2, 0xFF), Record(7, 3, 0x22)};
  EXPECT_TRUE(organ_.HasEnsign(0)) << "only the last byte drawn";
  EXPECT_FALSE(organ_.HasEnsign(1)) << "version 0: no emblem";
  EXPECT_TRUE(organ_.MissingEnsigns.empty()) << "version 0 queues nothing";
  EXPECT_FALSE(organ_.HasEnsign(2));
  EXPECT_FALSE(organ_.HasEnsign(2));
  EXPECT_EQ(organ_.MissingEnsigns, std::vector<uint32_t>{9}) << "queued once";
  // The list has four records, so 4 is the first index past its end.
  for (int64_t bad : {-1, 4, 1'000'000})
    EXPECT_FALSE(organ_.HasEnsign(bad)) << bad;
  EXPECT_EQ(organ_.IndexOfEnsign(7), 0) << "the first record";
  EXPECT_EQ(organ_.IndexOfEnsign(6), -1);
  // As a signed 32-bit number this id is negative.
  EXPECT_EQ(organ_.IndexOfEnsign(0x8000'0007u), -1) << "negative ids never match";
  EXPECT_EQ(organ_.FindEnsign(9), &organ_.EnsignList[2]);
}

// 39/31 lists the guilds with their versions; the cache restores the
// pictures whose version still holds, the rest are asked for a second later.
TEST_F(GuildEnsigns, TheIndexRestoresCachedPicturesAndAsksForTheRest) {
  // Cache entries are id, picture and version. Against the index below, 500 and 700 agree, 600 is
  // held at version 1 but listed at 2, and 800 isn't held at all.
  fixtures::WriteEnsignCache(dir_.Path(), 3,
                             fixtures::MakeEnsignCache({{500, fixtures::Bytes(288, 0x12), 4},
                                                        {600, fixtures::Bytes(288, 0x34), 1},
                                                        {700, fixtures::Bytes(288, 0x56), 2}}));
  PlayersArray[1] = std::make_unique<TPlayers>(1);
  PlayersArray[1]->GuildId = 700;
  Dispatch(BodyWriter(39, 31).i32(500).u8(4).i32(600).u8(2).i32(700).u8(2).i32(800).u8(1).take());
  ASSERT_EQ(organ_.EnsignList.size(), 4u);
  EXPECT_EQ(organ_.EnsignList[0].Picture[0], 0x12);
  EXPECT_EQ(organ_.EnsignList[1].Picture[0], 0xFF) << "another version stays empty";
  EXPECT_EQ(organ_.EnsignList[2].Picture[0], 0x56);
  EXPECT_EQ(organ_.MissingEnsigns, (std::vector<uint32_t>{600, 800}));
  EXPECT_EQ(me_.EnsignIndex, 0);
  // The index also sets the emblem of players already present: guild 700 is the third listed, so
  // this one gets 2.
  EXPECT_EQ(PlayersArray[1]->EnsignIndex, 2);
  EXPECT_TRUE(net_.Sent().empty()) << "the first request waits a second";
  // At 999 ms the call still does nothing; one more millisecond completes the second and the
  // request goes out.
  net_.Clock.Advance(999);
  organ_.RequestMissingEnsigns();
  EXPECT_TRUE(net_.Sent().empty());
  net_.Clock.Advance(1);
  organ_.RequestMissingEnsigns();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{EnsignRequestBody({600, 800})});
  // Ids leave the queue when they are asked for, so the next call doesn't repeat them.
  EXPECT_TRUE(organ_.MissingEnsigns.empty());
}

TEST_F(GuildEnsigns, TenIdsGoInOneRequestAndTheEleventhWaits) {
  for (uint32_t id = 1; id <= 11; ++id)
    organ_.MissingEnsigns.push_back(id);
  // Two calls a second apart send one request, so this first call only starts the wait.
  organ_.RequestMissingEnsigns();
  net_.Clock.Advance(1'000);
  organ_.RequestMissingEnsigns();
  EXPECT_EQ(net_.Sent(),
            std::vector<std::string>{EnsignRequestBody({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})});
  net_.ClearSent();
  // The second is counted again from the last request, and the eleventh id goes out alone after
  // it.
  net_.Clock.Advance(999);
  organ_.RequestMissingEnsigns();
  EXPECT_TRUE(net_.Sent().empty());
  net_.Clock.Advance(1);
  organ_.RequestMissingEnsigns();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{EnsignRequestBody({11})});
}

// Without a cache every listed guild is asked for; a short last record of
// the cache ends the reading with the records before it applied.
TEST_F(GuildEnsigns, AMissingOrShortCacheRestoresWhatItHolds) {
  Dispatch(BodyWriter(39, 31).i32(500).u8(1).take());
  EXPECT_EQ(organ_.MissingEnsigns, std::vector<uint32_t>{500});
  fixtures::Bytes cache = fixtures::MakeEnsignCache(
      {{500, fixtures::Bytes(288, 0x12), 1}, {600, fixtures::Bytes(288, 0x34), 1}});
  // One byte less cuts the last record, guild 600's, while guild 500's stays whole.
  cache.resize(cache.size() - 1);
  fixtures::WriteEnsignCache(dir_.Path(), 3, cache);
  // The first index already looked for the cache and found none; the remembered listing must go
  // before the new file can be seen.
  platform::ForgetDirectoryCache();
  Dispatch(BodyWriter(39, 31).i32(500).u8(1).i32(600).u8(1).take());
  EXPECT_EQ(organ_.EnsignList[0].Picture[0], 0x12);
  EXPECT_EQ(organ_.EnsignList[1].Picture[0], 0xFF);
  EXPECT_EQ(organ_.MissingEnsigns, std::vector<uint32_t>{600});
  // A cut index entry: the entries before it are listed and loaded.
  EXPECT_THROW(Dispatch(BodyWriter(39, 31).i32(500).u8(1).i32(600).take()), net::RangeError);
  // Guild 600 lacks its version byte and isn't listed. Guild 500 has its picture, so the cache was
  // still applied although the handler ended with an error.
  ASSERT_EQ(organ_.EnsignList.size(), 1u);
  EXPECT_EQ(organ_.EnsignList[0].Picture[0], 0x12);
}

// 39/32 and 39/35 fill or add pictures and rewrite the cache, which a later
// index restores; the return to the server list saves and frees the list.
TEST_F(GuildEnsigns, PicturesRewriteTheCacheForTheNextIndex) {
  organ_.EnsignList = {Record(500, 1, 0xFF)};
  // Guild 500 is in the list, so its record gets the new version and picture in place; guild 900
  // below isn't and is appended.
  Dispatch(BodyWriter(39, 32).i32(500).u8(2).bytes(EnsignPicture(0x21)).take());
  Dispatch(BodyWriter(39, 35).i32(900).u8(5).bytes(EnsignPicture(0x43)).take());
  ASSERT_EQ(organ_.EnsignList.size(), 2u);
  EXPECT_EQ(organ_.EnsignList[0].Version, 2);
  EXPECT_EQ(me_.EnsignIndex, 0);
  std::vector<uint8_t> file;
  ASSERT_TRUE(platform::ReadWholeFile("User\\Server3\\AllOrgEnsign.dat", file));
  EXPECT_EQ(file.size(), 2 * TOrgEnsignRec::kFileSize);
  // The file holds the records in list order, each with the version that came with its picture.
  EXPECT_EQ(file, fixtures::MakeEnsignCache({{500, fixtures::Bytes(288, 0x21), 2},
                                             {900, fixtures::Bytes(288, 0x43), 5}}));
  organ_.FreeEnsigns();
  // The guilds come in the opposite order to the cache, so the pictures must be matched by id and
  // not by position.
  Dispatch(BodyWriter(39, 31).i32(900).u8(5).i32(500).u8(2).take());
  EXPECT_EQ(organ_.EnsignList[0].Picture[0], 0x43);
  EXPECT_EQ(organ_.EnsignList[1].Picture[0], 0x21);
  EXPECT_TRUE(organ_.MissingEnsigns.empty());
  // A picture cut short changes nothing of its record.
  EXPECT_THROW(
      Dispatch(BodyWriter(39, 32).i32(900).u8(6).bytes(EnsignPicture(0x55).substr(1)).take()),
      net::RangeError);
  // The version byte 6 was read before the picture ran short, so the record may only be changed
  // once the whole body is read.
  EXPECT_EQ(organ_.EnsignList[0].Version, 5);
}

TEST_F(GuildEnsigns, TheOwnEmblemAndThePresetsChangeSinglePictures) {
  std::vector<std::string> told;
  fixtures::RecordingTimedMsgBox box(
      [&](const std::string& text, int32_t) { told.push_back(text); });
  PlayersArray[2] = std::make_unique<TPlayers>(2);
  PlayersArray[2]->GuildId = 500;
  // This body has no guild id: the picture belongs to the player's own guild, 500, whose record is
  // added as the list was empty.
  Dispatch(BodyWriter(39, 30).u8(3).bytes(EnsignPicture(0x77)).take());
  ASSERT_EQ(organ_.EnsignList.size(), 1u);
  EXPECT_EQ(organ_.EnsignList[0].GuildId, 500);
  EXPECT_EQ(organ_.EnsignList[0].Version, 3);
  EXPECT_EQ(PlayersArray[2]->EnsignIndex, 0);
  EXPECT_FALSE(platform::FileExists("User\\Server3\\AllOrgEnsign.dat")) << "no cache rewrite";
  // A solid file of colour 4 gives picture bytes of 0x44, since two pixels share a byte; colour 5
  // gives 0x55.
  fixtures::WriteEnsignFile(dir_.Path(), "sample07.ens", fixtures::SolidEnsignFile(4));
  fixtures::WriteEnsignFile(dir_.Path(), "sample12.ens", fixtures::SolidEnsignFile(5));
  platform::ForgetDirectoryCache();
  // The preset number becomes a file name with two digits: 7 reads sample07.ens and 12 reads
  // sample12.ens.
  Dispatch(BodyWriter(39, 34).i32(500).u8(7).take());
  EXPECT_EQ(organ_.EnsignList[0].Picture[0], 0x44);
  Dispatch(BodyWriter(39, 34).i32(500).u8(12).take());
  EXPECT_EQ(organ_.EnsignList[0].Picture[0], 0x55);
  Dispatch(BodyWriter(39, 34).i32(500).u8(8).take());
  EXPECT_EQ(organ_.EnsignList[0].Picture[0], 0x55) << "no sample08.ens";
  // Four messages were dispatched but three texts told: the preset without a file changes nothing
  // and says nothing.
  EXPECT_EQ(told,
            (std::vector<std::string>{"Icon updated", "Guild icon changed", "Guild icon changed"}));
}

}  // namespace
