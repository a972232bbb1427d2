// The local player's emotes through the real composer: the stop (6/2 while
// walking) goes out before the report 32/2, the end reports 32/3, and the
// house-spot flag of emote 46.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/light.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "platform/settings.h"
#include "player/emote_requests.h"
#include "player/layouts.h"
#include "player/walk_messages.h"
#include "tests/player/player_net.h"

namespace {

using Strings = std::vector<std::string>;

// Plays and cancels emotes on a local player and checks which request bodies went out and in which
// order. A second group puts a fireplace into the house layout, turns a cell beside it into a map
// point and asks whether that point counts as near, first directly and then through the flag
// PlayEmote sets. Walk and emote builders are both registered, since one emote can send 6/2 as
// well as 32/2.
constexpr uint32_t kOwnId = 5'000;
constexpr uint8_t kSit = 46;
constexpr uint16_t kHouseMap = 63501;

class PlayerEmote : public ::testing::Test {
 protected:
  PlayerEmote() {
    RegisterWalkMessages(w_.Connect.Handlers, w_.Connect.Builders);
    RegisterEmoteRequests(w_.Connect.Builders);
    w_.World.SetConnected(true);
    w_.Player.CharId = kOwnId;
    platform::ClientSettings().Set("walk.check", "0,0");
    platform::ClientSettings().Set("walk.marker", "0xA0,0xA0");
  }
  ~PlayerEmote() override {
    // The settings outlive the fixture, so without this the next test would start with the values
    // set above.
    for (const char* key : {"walk.check", "walk.marker"})
      platform::ClientSettings().Set(key, platform::Settings::Default(key));
    PlayerLinks() = {};
    EmoteRequestLinks() = {};
    // One test points NpcTable at a table on its own stack; clearing it here works even when that
    // test stops early.
    NpcTable = nullptr;
  }

  // The codes of each request sent so far, with the 32/2 body byte.
  Strings Codes() const {
    Strings out;
    for (const std::string& body : w_.Sent()) {
      // The casts matter where char is signed: a code above 127 would otherwise print as a
      // negative number.
      std::string line = std::to_string(uint8_t(body[0])) + "/" + std::to_string(uint8_t(body[1]));
      if (body.substr(0, 2) == nettest::B({32, 2}))
        line += " " + std::to_string(uint8_t(body.at(2))) + " (" + std::to_string(body.size()) +
                " bytes)";
      out.push_back(line);
    }
    return out;
  }

  PlayerNet w_;
};

TEST_F(PlayerEmote, AWalkingPlayerStopsWith62BeforeReportingItsNewFrameSet) {
  TPlayer& p = w_.Player;
  p.PosX = 100;
  p.PosY = 120;
  p.DestX = p.SentDestX = 400;  // the server has the walk's end
  p.DestY = p.SentDestY = 120;
  p.Idle = 0;
  p.PathCount = 3;
  p.FrameSet = 6;  // walking right
  p.PlayEmote(kSit, 255);
  // The report carries 52 and not the emote code 46, so the frame set has already changed when
  // 32/2 is composed.
  EXPECT_EQ(Codes(), (Strings{"6/2", "32/2 52 (3 bytes)"}));
  // The stop drops the path and makes the player's own place the destination. That is why the
  // second emote below sends no 6/2.
  EXPECT_EQ(std::tuple(p.PathCount, p.DestX, p.DestY), std::tuple(0, 100, 120));

  // Standing still: only the report.
  w_.ClearSent();
  p.PlayEmote(kSit, 255);
  EXPECT_EQ(Codes(), (Strings{"32/2 52 (3 bytes)"}));

  // A refused emote sends nothing.
  w_.ClearSent();
  // Furniture in use makes PlayEmote refuse before anything is sent.
  p.FurnitureInUse = 3;
  p.PlayEmote(kSit, 255);
  EXPECT_EQ(Codes(), Strings{});
}

TEST_F(PlayerEmote, OnlyTheLocalPlayerReportsTheEndOfItsEmote) {
  TPlayer& p = w_.Player;
  p.PlayEmote(kSit, 255);
  // Drops the report of the start, so that only the end is left to compare.
  w_.ClearSent();
  p.CancelEmote();
  p.CancelEmote();  // nothing playing any more
  EXPECT_EQ(Codes(), (Strings{"32/3"}));
  EXPECT_EQ(p.EmotePlaying, 0);

  // Another player and a window's copy of the local player end silently.
  TPlayers other(4);
  other.CharId = 7'000;
  // The copy has the local player's own id, which shows that a matching id is not enough for 32/3
  // to go out.
  TPlayer copy(-1);
  copy.CharId = kOwnId;
  for (THuman* h : {static_cast<THuman*>(&other), static_cast<THuman*>(&copy)}) {
    h->PlayEmote(kSit, 255);
    h->CancelEmote();
    EXPECT_EQ(h->EmotePlaying, 0);
  }
  // Still the one request from the first cancel, as the list was not cleared in between.
  EXPECT_EQ(Codes(), (Strings{"32/3"}));
}

TEST_F(PlayerEmote, CancellingFreesTheEmoteLights) {
  TPlayer& p = w_.Player;
  p.PlayEmote(kSit, 255);
  // The lights are set up by hand here, without drawing a frame, so the test covers only their
  // release.
  p.EmoteLightsOn = 1;
  p.EmoteLightA = std::make_unique<TLight>();
  p.EmoteLightB = std::make_unique<TLight>();
  p.CancelEmote();
  EXPECT_EQ(p.EmoteLightsOn, 0);
  EXPECT_EQ(p.EmoteLightA, nullptr);
  EXPECT_EQ(p.EmoteLightB, nullptr);
}

// A fireplace of the house layout at (33, 40), facing 0 (stored as it is,
// covering its anchor cell on floors 1 and 6); the map point of a cell's
// middle.
void PlaceFireplace(TPlayer& p, uint8_t facing, int32_t x = 33, int32_t y = 40) {
  TFurnitureRec fire;
  fire.ItemId = 39126;
  fire.X = x;
  fire.Y = y;
  fire.Z = 1;
  fire.Rotation = facing;
  p.HomeLayout->PutRecord(1, fire);
  // The record alone does not make a fireplace count: its cell must be marked on the player's
  // floor too, as the last check of the next test shows.
  for (uint8_t floor : {0, 1, 5, 6})
    p.HomeLayout->SetCellValue(x, y, 1, 1, floor);
}

TPoint CellMiddle(const TPlayer& p, int32_t x, int32_t y) {
  const TPoint top = p.HomeLayout->CellToScreen(x, y, 1);
  // The layout gives the cell's top point; 15 px lower the point lies within the cell and off its
  // border.
  return {top.X, top.Y + 15};
}

TEST_F(PlayerEmote, TheHouseSpotIsInFrontOfAFireplaceFacingIt) {
  TPlayer& p = w_.Player;
  ASSERT_TRUE(p.HomeLayout);
  struct Case {
    std::string What;
    uint16_t Item;
    uint8_t Facing;
    int32_t X, Y;  // the player's cell
    bool Near;
  };
  // Facing 0 looks along y: from (33, 40) the cells (33, 41) and (33, 42) count and (33, 43) is
  // too far. Facing 1 looks along x in the same way, to (34, 40) and (35, 40).
  const Case cases[] = {
      {"one cell in front, facing 0", 39126, 0, 33, 41, true},
      {"two cells in front, facing 0", 39126, 0, 33, 42, true},
      {"three cells in front", 39126, 0, 33, 43, false},
      {"beside it along x, facing 0", 39126, 0, 34, 40, false},
      {"one cell in front, facing 1", 39126, 1, 34, 40, true},
      {"two cells in front, facing 1", 39126, 1, 35, 40, true},
      {"in front along y, facing 1", 39126, 1, 33, 41, false},
      {"another piece", 39125, 0, 33, 41, false},
  };
  for (const Case& c : cases) {
    p.HomeLayout->Clear();
    PlaceFireplace(p, c.Facing);
    // Swapped after placing, so the row with another piece differs from the first row in nothing
    // but the item.
    p.HomeLayout->Records[1].ItemId = c.Item;
    p.FloorKind = 1;
    const TPoint at = CellMiddle(p, c.X, c.Y);
    EXPECT_EQ(p.IsNearPiece39126(at.X, at.Y), c.Near) << c.What;
  }
  // Another floor's fireplace is not the player's.
  p.HomeLayout->Clear();
  PlaceFireplace(p, 0);
  // Unmarks the cell on floor 1 only; the record and the marks on the other floors stay.
  p.HomeLayout->SetCellValue(33, 40, 1, 0, 1);
  p.FloorKind = 1;
  const TPoint at = CellMiddle(p, 33, 41);
  EXPECT_FALSE(p.IsNearPiece39126(at.X, at.Y));
}

TEST_F(PlayerEmote, Emote46AtTheHouseSpotSetsTheFlag) {
  TPlayer& p = w_.Player;
  ASSERT_TRUE(p.HomeLayout);
  PlaceFireplace(p, 0);
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  // Byte 47 decides whether a player transformed into this NPC can get the flag: 3100 has it at 1
  // and is refused, 3101 leaves it at 0 and is accepted.
  npcs.Add().U16(tables::npc_field::Id, 3100).U8(47, 1);  // barred transformation
  npcs.Add().U16(tables::npc_field::Id, 3101);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;

  struct Case {
    std::string What;
    uint16_t Map;
    uint8_t Floor;
    uint8_t Code;
    bool Near;
    uint16_t Transform;
    uint8_t Flag;
  };
  const Case cases[] = {
      {"at the spot", kHouseMap, 1, kSit, true, 0, 1},
      {"floor 6", kHouseMap, 6, kSit, true, 0, 1},
      {"floor 2", kHouseMap, 2, kSit, true, 0, 0},
      {"not a house map", 10001, 1, kSit, true, 0, 0},
      {"another emote", kHouseMap, 1, 8, true, 0, 0},
      {"away from the spot", kHouseMap, 1, kSit, false, 0, 0},
      {"transformed, byte 47 = 1", kHouseMap, 1, kSit, true, 3100, 0},
      {"transformed, byte 47 = 0", kHouseMap, 1, kSit, true, 3101, 1},
  };
  for (const Case& c : cases) {
    // Starting from 1 makes the rows that expect 0 prove that PlayEmote writes the flag and does
    // not just leave it alone.
    p.HouseSpotEmote = 1;
    p.SceneNumber = c.Map;
    p.FloorKind = c.Floor;
    p.TransformNpcId = c.Transform;
    // Row 41 is one cell in front of the fireplace, row 44 is four cells away and past the two
    // that count.
    const TPoint at = CellMiddle(p, 33, c.Near ? 41 : 44);
    // PlayEmote is given no position, so the spot is judged from the player's own PosX and PosY.
    p.PosX = at.X;
    p.PosY = at.Y;
    p.PlayEmote(c.Code, 255);
    EXPECT_EQ(p.HouseSpotEmote, c.Flag) << c.What;
  }
}

}  // namespace

TEST_F(PlayerEmote, AnEmotionCarriesTheSocialWindowsCode) {
  w_.Connect.Send(32, 1, 0);
  EXPECT_TRUE(w_.Sent().empty()) << "no social window, no emotion";
  // The link's value becomes the third byte of the body, after the codes 32 and 1.
  EmoteRequestLinks().EmotionCode = [] { return uint8_t(107); };
  w_.Connect.Send(32, 1, 0);
  EXPECT_EQ(w_.Sent(), Strings{nettest::B({32, 1, 107})});
}
