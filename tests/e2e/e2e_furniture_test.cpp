// The client as the program builds it, headless, against the scripted
// server, with a house's furniture manager holding a seat, a piano and a
// bath: after world entry Ben comes onto the map; the server seats the
// player (23/75) and stands her up again (23/74, with emote 12), seats Ben
// at the piano (23/75) and ends his playing (23/76), puts him into the bath
// (23/73) and into the gathering pose (23/233).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "actors/players_array.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "world/actor_set.h"

namespace {

using e2e::B;
using e2e::kAccountNumber;

constexpr uint16_t kMap = 100;
constexpr uint32_t kBen = 7'002;
constexpr uint16_t kSeat = 5, kPiano = 6, kBath = 7;
constexpr int32_t kSeatX = 450, kSeatY = 350;
constexpr int32_t kPianoX = 300, kPianoY = 300;
constexpr int32_t kBathX = 520, kBathY = 420;

// Another character on a map (major 4), as the players' road writes it.
std::string OtherPlayer(uint32_t id, uint16_t x, uint16_t y, const std::string& name) {
  fixtures::BodyWriter w(4);
  w.u32(id).u8(1).u8(2).u8(12).u16(kMap).u16(x).u16(y);
  w.u8(3).u8(4).u8(5).u32(0).u32(0);
  w.u8(0).u8(0);
  w.u8(0).u8(0).u8(0).u8(1).u8(0).u8(2).u8(0);
  w.pstr(name).pstr("").u8(0).i32(0).i32(0).i32(0);
  w.u8(0);
  return w.take();
}

class E2eFurniture : public e2e::ClientFixture {
 protected:
  // Into the furniture manager the program made at start-up.
  void Put(int32_t slot, uint16_t number, uint16_t item, int32_t x, int32_t y) {
    ASSERT_TRUE(UtensilManage);
    TGdUtensil& o = *UtensilManage->At(slot);
    o.FurnitureNo = number;
    o.ItemId = item;
    o.MapX = x;
    o.MapY = y;
  }
};

TEST_F(E2eFurniture, SeatsThePianoAndTheBathFollowTheServersWord) {
  fixtures::CharacterRecordBuilder own;
  own.Id = kAccountNumber;
  own.Map = kMap;
  own.X = 420;
  own.Y = 330;
  own.Name = "Ann";
  Start();

  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptRoadIntoWorld(server, own.Body());
  server.Send(OtherPlayer(kBen, 380, 280, "Ben"))
      .Send(B({5, 4}))
      .Hold()
      .Send(fixtures::BodyWriter(23, 75).u32(kAccountNumber).u16(kSeat).u8(1).take())
      .Hold()
      .Send(fixtures::BodyWriter(23, 74).u32(kAccountNumber).take())
      .Send(fixtures::BodyWriter(23, 75).u32(kBen).u16(kPiano).u8(2).take())
      .Hold()
      .Send(fixtures::BodyWriter(23, 76).u32(kBen).take())
      .Send(fixtures::BodyWriter(23, 73).u32(kBen).u16(kBath).u8(2).take())
      .Send(fixtures::BodyWriter(23, 233).u32(kBen).take());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  // The world entry empties the house: the pieces go in after it.
  ASSERT_TRUE(Pump([&] {
    return server.Holding() && UtensilManage && LocalPlayer && UtensilManage->OwnerId != 0;
  })) << e2e::FirstFailure(server);
  Put(1, kSeat, 39046, kSeatX, kSeatY);
  Put(2, kPiano, 39110, kPianoX, kPianoY);
  Put(3, kBath, 39005, kBathX, kBathY);
  server.Release();

  // Seated on the bench (its picture unnamed: the even pose).
  ASSERT_TRUE(Pump([] { return LocalPlayer->FurnitureInUse == kSeat; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->PosX, kSeatX);
  EXPECT_EQ(LocalPlayer->PosY, kSeatY);
  EXPECT_EQ(LocalPlayer->FrameSet, 51);

  // Stood up with emote 12; Ben at the piano, one seat.
  server.Release();
  const int32_t slot = HumManage->PlayerSlotById(kBen);
  ASSERT_GE(slot, 1);
  const TPlayers& ben = *PlayersArray[size_t(slot)];
  ASSERT_TRUE(Pump([&] { return ben.PianoPlaying == 1; })) << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->FurnitureInUse, 0);
  EXPECT_EQ(LocalPlayer->Action, 12);
  EXPECT_EQ(ben.FurnitureSeat, 1);
  EXPECT_EQ(ben.PosX, kPianoX + 45);
  EXPECT_EQ(ben.PosY, kPianoY + 20);

  // His playing ends; into the bath at place 2 (even: (X - 20, Y - 10) +
  // (24, 6)); then the gathering pose.
  server.Release();
  ASSERT_TRUE(Pump([&] { return ben.Gathering == 1; })) << e2e::FirstFailure(server);
  EXPECT_EQ(ben.PianoPlaying, 0);
  EXPECT_EQ(ben.BathFurniture, kBath);
  EXPECT_EQ(ben.Bathing, 1);
  EXPECT_EQ(ben.PosX, kBathX - 20 + 24);
  EXPECT_EQ(ben.PosY, kBathY - 10 + 6);
  EXPECT_EQ(ben.Action, 46);
  ASSERT_TRUE(Pump([&] { return server.Done(); }));
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
}

}  // namespace
