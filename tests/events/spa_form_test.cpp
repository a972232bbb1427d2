// The spa list: its pages from txt\SPAName.txt, the visit states of 62/63,
// the travels through the server's leave (20/8) and the wait that keeps
// door walk-in off.
#include "features/events/spa_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/events/scene_exp_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/scene_exp_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/field_codec.h"
#include "platform/files.h"
#include "platform/registration.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "text/constant_tables.h"

namespace {

using nettest::B;
using Texts = std::vector<std::pair<std::string, int32_t>>;

// Stands in for the program's step registries: it stores what is registered without running it, so
// a test can run a step by hand.
class StepRows final : public registration::StepRegistry {
 public:
  void Register(std::string_view Key, registration::Action Run) override {
    // The key is a view that may not outlive the call, so it is copied into a string.
    Rows.emplace_back(std::string(Key), std::move(Run));
  }
  std::vector<std::pair<std::string, registration::Action>> Rows;
};

class SpaTest : public ::testing::Test {
 protected:
  // The names file must be in place before MakeForm, because the form takes its page count from it
  // when it is built. Tests start with seven pages and no maid talking.
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    WriteNames(7);
    LocalPlayer = &player_;
    MsgBox = &box_;
    ResetTravelListLinks();
    TravelListLinks().MaidBusy = [this] { return maidBusy_; };
    MakeForm();
  }
  void TearDown() override {
    // The form goes first, while the player, the message box and the links it may use are still
    // set.
    form_.reset();
    ResetTravelListLinks();
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    platform::ForgetDirectoryCache();
  }
  // Pages 1..n: travel numbers 20001, 20002, ...
  void WriteNames(int32_t pages) {
    std::vector<std::pair<uint16_t, std::string>> lines;
    for (int32_t p = 1; p <= pages; ++p)
      lines.emplace_back(uint16_t(20000 + p), "Spa" + std::to_string(p));
    dir_.Write("txt/SPAName.txt", fixtures::SpaNamesFile(lines));
    // Without this the next form could still see the directory as it was before the file was
    // written.
    platform::ForgetDirectoryCache();
  }
  void MakeForm() {
    // The assignment destroys the previous form, so the global must be moved to the new one at
    // once. Tests call this again after changing the names file to have it read anew.
    form_ = std::make_unique<TOq_SpaForm>();
    Oq_SpaForm = form_.get();
  }
  void Receive(const std::string& body) {
    session_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  std::vector<std::string> Sent() const { return session_.Sent(); }
  // The eight states land in VisitStates[1] to [8]; index 0 is no spa and stays 0. The second
  // value, 3, is therefore found at VisitStates[2].
  void Open() { Receive(fixtures::SpaVisitStatesBody({0, 3, 0, 9, 10, 11, 0, 0})); }

  fixtures::TempDir dir_;
  nettest::NetSession session_{[](net::Dispatcher& h, net::Composer&) {
    h.on(62, 63, RecvSpaVisits, "test");  // the house's router hands it on in the program
  }};
  Texts texts_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }};
  TFq_TalkMsgFormPlus box_;
  TPlayer player_;
  bool maidBusy_ = false;
  std::unique_ptr<TOq_SpaForm> form_;
};

TEST(SpaPages, ShowEntriesOneTwoAndFourToEightAndTheirStateTexts) {
  // Entry 3 has no page, so from page 3 on the entry is one higher: page 3 gives 4 and page 7
  // gives 8. Pages 0 and 8 lie outside the list and give 0.
  const int32_t entries[] = {0, 1, 2, 4, 5, 6, 7, 8, 0};
  for (int32_t page = 0; page <= 8; ++page)
    EXPECT_EQ(TOq_SpaForm::EntryOfPage(page), entries[page]) << page;
  // States 1 and 9 are the two ends of the partly enjoyed range and 10 is the full visit; larger
  // values have an empty text.
  const struct {
    uint8_t State;
    const char* Text;
  } states[] = {{0, "Not visited"},
                {1, "Didn't fully enjoy"},
                {9, "Didn't fully enjoy"},
                {10, "Fully enjoyed bathe"},
                {11, ""},
                {255, ""}};
  for (const auto& s : states)
    EXPECT_STREQ(TOq_SpaForm::StateText(s.State), s.Text) << int(s.State);
}

TEST_F(SpaTest, TheVisitStatesOpenTheListOnItsFirstPageWithNoTravelSet) {
  // Leftover values from an earlier use, which the opening has to reset.
  form_->Page = 5;
  form_->TravelMode = TOq_SpaForm::kWalk;
  form_->TravelNumber = form_->RouteIndex = 9;
  Open();
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->VisitStates, (std::array<uint8_t, 9>{0, 0, 3, 0, 9, 10, 11, 0, 0}));
  EXPECT_EQ(std::tuple(form_->Page, form_->TravelMode, form_->TravelNumber, form_->RouteIndex),
            std::tuple(1, TOq_SpaForm::kNoTravel, 0, 0));
  // Page 3 is the spa of map 11185; wrapping both ways.
  form_->NextPage();
  form_->NextPage();
  EXPECT_EQ(SpaMaps.At(TOq_SpaForm::EntryOfPage(form_->Page)), 11185);
  form_->Page = 1;
  form_->PrevPage();
  EXPECT_EQ(form_->Page, 7);
  form_->NextPage();
  EXPECT_EQ(form_->Page, 1);
  // A short body fails at the first missing byte; what came before stays.
  form_->Hide();
  // The two bytes after 62 and 63 fill entries 1 and 2, and reading the third throws. The list is
  // shown after the states are read, so it stays hidden.
  EXPECT_THROW(Receive(B({62, 63, 7, 7})), net::RangeError);
  EXPECT_EQ(form_->VisitStates[2], 7);
  EXPECT_EQ(form_->VisitStates[3], 0);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(SpaTest, MoreLinesThanSpasStopAtSevenPagesAndNoFileHidesTheList) {
  EXPECT_EQ(form_->PageCount, 7);
  WriteNames(12);
  MakeForm();
  EXPECT_EQ(form_->PageCount, 7);
  form_->Show();
  // Page 9 is past the seven pages there are.
  form_->Page = 9;
  form_->Paint();  // clamped back to page 1
  EXPECT_EQ(form_->Page, 1);
  std::filesystem::remove(dir_.Path() + "/txt/SPAName.txt");
  platform::ForgetDirectoryCache();
  MakeForm();
  EXPECT_EQ(form_->PageCount, 0);
  // Show does not look at the page count here; it is the following Paint that finds no pages and
  // hides the list.
  form_->Show();
  form_->Paint();
  EXPECT_FALSE(form_->Visible);
}

TEST_F(SpaTest, AWalkAsksLeaveFirstAndGoesWhenTheEventEnds) {
  Open();
  form_->NextPage();  // page 2: travel number 20002
  form_->GoToClick();
  EXPECT_FALSE(form_->Visible);
  // The click sends just the request to leave; the travel is kept in the form until
  // SendPendingRequest, which the test calls in place of the server's answer.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({20, 8, 1, 0})});
  form_->SendPendingRequest();
  // 20002 = 0x4E22; the mode is spent, so another 20/8 sends nothing.
  form_->SendPendingRequest();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({20, 8, 1, 0}), B({88, 15, 0x22, 0x4E})}));
  // A walk sets no map to wait for, unlike a teleport.
  EXPECT_EQ(form_->PendingMap, 0);
}

TEST_F(SpaTest, ATeleportTakesTheFirstRouteToTheSpaAndWaitsForItsMap) {
  // Routes are counted from 1. Routes 2 and 3 both lead to 20004, and the first match wins, so the
  // request carries index 2 as the bytes 2, 0.
  player_.GpsRouteCount = 3;
  player_.GpsRoute[1].StepId = 20003;
  player_.GpsRoute[2].StepId = 20004;
  player_.GpsRoute[3].StepId = 20004;
  Open();
  form_->Page = 4;  // entry 5, map 11568, travel number 20004
  // The click merely asks; nothing is sent until the box is confirmed.
  form_->TeleportClick();
  EXPECT_EQ(box_.Text, "Consumes 1 Point. Are you sure?");
  EXPECT_TRUE(Sent().empty());
  box_.OkClick();
  form_->SendPendingRequest();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({20, 8, 1, 0}), B({88, 19, 2, 0})}));
  EXPECT_EQ(SpaWaitScene(), 11568);
  ClearSpaWait();
  EXPECT_EQ(SpaWaitScene(), 0);
  // No stored route: route index 0 still goes.
  session_.ClearSent();
  player_.GpsRouteCount = 0;
  Open();
  // Starts without the question. Open has put the list back on page 1, so the map waited for is
  // 11034.
  form_->StartTeleport();
  form_->SendPendingRequest();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({20, 8, 1, 0}), B({88, 19, 0, 0})}));
  EXPECT_EQ(SpaWaitScene(), 11034);
}

TEST_F(SpaTest, RefusalsHideTheListAndSendNothing) {
  const struct {
    const char* What;
    std::function<void(TPlayer&, bool&)> Set;
    Texts Told;
  } cases[] = {
      {"in battle", [](TPlayer& p, bool&) { p.BattleRole = 1; }, {}},
      {"in an event", [](TPlayer& p, bool&) { p.EventBusy = 1; }, {}},
      {"at a stall", [](TPlayer& p, bool&) { p.ItemStallOpen = 1; }, {}},
      {"maid busy", [](TPlayer&, bool& maid) { maid = true; }, {}},
      {"bathing", [](TPlayer& p, bool&) { p.Bathing = 1; }, {{"Can't do in bath", 1000}}},
      {"crafting", [](TPlayer& p, bool&) { p.CraftJob = 5; }, {{"Can't craft", 1000}}},
  };
  for (const auto& c : cases) {
    // A new player per case keeps one reason for refusal from hiding another. The maid flag lives
    // in the fixture and has to be reset separately.
    TPlayer player;
    LocalPlayer = &player;
    maidBusy_ = false;
    texts_.clear();
    c.Set(player, maidBusy_);
    for (const bool teleport : {false, true}) {
      Open();
      // The teleport skips its confirmation box, so both kinds of travel meet the refusal
      // directly.
      teleport ? form_->StartTeleport() : form_->GoToClick();
      EXPECT_FALSE(form_->Visible) << c.What;
      EXPECT_EQ(form_->TravelMode, TOq_SpaForm::kNoTravel) << c.What;
    }
    EXPECT_TRUE(Sent().empty()) << c.What;
    EXPECT_EQ(form_->PendingMap, 0) << c.What;
    Texts told = c.Told;
    // The walk and the teleport each give the notice, so a case with a text expects it twice.
    if (!told.empty()) told.push_back(told.front());
    EXPECT_EQ(texts_, told) << c.What;
  }
  // The last case's player is gone, so the global must not keep pointing at it.
  LocalPlayer = &player_;
}

TEST_F(SpaTest, EnteringTheWorldAndReturningToTheServerListForgetTheWait) {
  StepRows entry, back;
  RegisterSpaSteps(entry, back);
  ASSERT_EQ(entry.Rows.size(), 1u);
  ASSERT_EQ(back.Rows.size(), 1u);
  for (const auto* rows : {&entry, &back}) {
    // Set again for each step, or the second would pass on what the first had already cleared.
    form_->PendingMap = 11034;
    rows->Rows.front().second();
    EXPECT_EQ(SpaWaitScene(), 0);
  }
  Oq_SpaForm = nullptr;
  ClearSpaWait();  // no window: nothing to forget
}

}  // namespace
