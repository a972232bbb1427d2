// The GPS under the program's wiring: a GPS item opens it in the item mode,
// and the teleport light started by the GPS tab sends the point once its
// departure has run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/links.h"
#include "features/guild/guild_members.h"
#include "features/travel/gps_form.h"
#include "features/travel/gps_list_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/item_window_links.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "tests/player/player_net.h"

namespace {

// Opens the GPS through the item link and follows a teleport from the confirming box through the
// departure to the request sent. The forms, the message box and the links are reached through
// globals, which the fixture fills before a test and clears after it. Time moves only when a test
// advances the clock and updates the player, so the departure runs in fixed steps. This helper
// builds a member record for the guild list test.
TGuildMemberRec TravelGpsGuildMember(uint32_t Id, const char* Name) {
  TGuildMemberRec m;
  m.Id = Id;
  m.Name = Name;
  return m;
}

class TravelGpsLinks : public ::testing::Test {
 protected:
  TravelGpsLinks() {
    RegisterPlayerFrameMessages(w_.Connect.Builders);
    RegisterGpsMessages(w_.Connect.Handlers, w_.Connect.Builders);
    WireTravelGpsLinks();
    MsgBox = &box_;
    points_ = std::make_unique<TGPSForm>();
    list_ = std::make_unique<TGPS2Form>();
    GPSForm = points_.get();
    GPS2Form = list_.get();
    w_.Player.SceneNumber = 10001;
  }
  // The forms are destroyed first, while the message box and the links they were wired to are
  // still in place.
  ~TravelGpsLinks() override {
    list_.reset();
    points_.reset();
    MsgBox = nullptr;
    PlayerFrameLinks() = {};
    ItemWindowLinks() = {};
    GpsLinks() = {};
  }

  // Moves the clock before each update, so the player sees 100 ms pass per frame: 1500 ms gives 15
  // updates, and a remainder counts as a full step.
  void RunFor(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 100) {
      w_.Clock.Advance(100);
      w_.Player.UpdateAndDraw();
    }
  }

  PlayerNet w_;
  TFq_TalkMsgFormPlus box_;
  std::unique_ptr<TGPSForm> points_;
  std::unique_ptr<TGPS2Form> list_;
};

TEST_F(TravelGpsLinks, AGpsItemOpensTheTeleportTabInItemMode) {
  ItemWindowLinks().OpenGps(34195);
  EXPECT_EQ(points_->Mode, 1);
  EXPECT_EQ(points_->ItemId, 34195);
  EXPECT_TRUE(list_->Visible);
  EXPECT_EQ(list_->PictureName, "GPS_Form2");
}

TEST_F(TravelGpsLinks, TheTeleportAfterTheDepartureLightSendsThePoint) {
  ItemWindowLinks().OpenGps(34195);
  points_->TeleportToPoint(2);
  // The teleport waits for this confirmation. The phase is still 0 right after it, as the
  // departure has yet to run.
  box_.OkClick();
  EXPECT_EQ(points_->TeleportPhase, 0);
  RunFor(1'500);
  std::vector<std::string> gps;
  // Other requests may go out during the frames, so only bodies with major 74 are compared.
  for (const std::string& b : w_.Sent())
    if (uint8_t(b[0]) == 74) gps.push_back(b);
  EXPECT_EQ(gps, (std::vector<std::string>{nettest::B({74, 2, 2})}));
  // The light goes on as the arrival, waiting.
  EXPECT_EQ(points_->TeleportPhase, 1);
}

TEST_F(TravelGpsLinks, TheGoToTabGetsTheGuildMembersInTheirSlots) {
  GuildMembers[1] = TravelGpsGuildMember(77, "Cid");
  GuildMembers[3] = TravelGpsGuildMember(78, "Dee");
  const auto members = GpsLinks().GuildMembers();
  // The table is cleared before the checks, so a failed assertion leaves no members behind; the
  // list holds its own copies of the names.
  GuildMembers[1] = {};
  GuildMembers[3] = {};
  ASSERT_EQ(members.size(), size_t(kGuildMemberSlots));
  EXPECT_EQ(members[0], (std::pair<uint32_t, std::string>{77, "Cid"}));
  // Table slot n lands at index n - 1, and the empty slot 2 stays as id 0 instead of closing the
  // gap, so Dee keeps index 2.
  EXPECT_EQ(members[1].first, 0u);
  EXPECT_EQ(members[2], (std::pair<uint32_t, std::string>{78, "Dee"}));
}

}  // namespace
