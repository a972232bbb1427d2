// The character list's doors, panels and buttons on the screen, its turn
// arrows, the entry voice and the automatic entry of a reconnection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "fixtures/sample_font.h"
#include "fixtures/sound_writers.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "login/reconnect_store.h"
#include "login/test_account_windows.h"
#include "net/connect.h"
#include "player/player.h"
#include "sound/archive.h"
#include "tests/login/login_paint_fixture.h"
#include "text/draw_font.h"

namespace {

using Lines = std::vector<std::string>;

// The payload of a 63/1 reply with one character (from the minor on).
std::string OneCharacter(uint8_t slot, uint8_t bodyType, uint8_t job) {
  fixtures::BodyWriter w(1);
  w.u8(slot).pstr("Ann").u8(10).u8(3).u32(100).u32(120).u32(50).u32(60);
  w.i32(1234).u32(500).u8(bodyType).u8(0).u8(1).u8(2);
  w.u32(444'444'444).u32(444'444'444).u8(1).u8(0).u32(0).u8(job);
  // Six pairs of zeros: the character wears nothing.
  for (int i = 0; i < 6; ++i)
    w.u16(0).u16(0);
  return w.take();
}

// One recorded call of the figure hook. The defaulted equality lets a test compare the whole list
// of calls at once.
struct Figure {
  int32_t Slot, X, Y;
  std::string Name;
  friend bool operator==(const Figure&, const Figure&) = default;
};

// Runs the character list on a paint fixture with a stepped clock. Each picture is one solid
// colour, so a single pixel tells which picture was drawn at a place. Figures and requests are
// recorded instead of being drawn or sent.
class CharacterListScreen : public LoginPaintTest {
 protected:
  void SetUp() override {
    LoginPaintTest::SetUp();
    Solid("Form_SelectRole_Empty_L", 4, 4, kRed);
    Solid("Form_SelectRole_Empty_R", 4, 4, kGreen);
    Solid("Form_SelectRole_Info_L", 4, 4, kBlue);
    Solid("Form_SelectRole_Info_R", 4, 4, kYellow);
    Solid("Icon_Berserker_2", 22, 22, kGrey);
    // Three looks of 27 x 17 stacked.
    Solid("Btn_ArrowL_1", 27, 51, kBlue);
    Solid("Btn_ArrowR_1", 27, 51, kYellow);
    // The hook belongs to the class, not to this window, and the lambda holds this fixture, so
    // TearDown has to clear it before the fixture goes away.
    TFq_SelectCharacter::DrawFigure = [this](int32_t slot, const CharacterInfo& info, int32_t x,
                                             int32_t y) {
      figures_.push_back({slot, x, y, info.Name});
    };
    LocalPlayer = &player_;
    player_.AccountNumber = 5'000;
    FConnect = &connect_;
    SocketOpenedFlag = 1;
    // Notes each request as "major/minor argument", for example "63/2 1" for entering with slot 1,
    // and composes an empty body.
    TFConnect::SetComposer([this](uint8_t major, uint8_t minor, int32_t arg) {
      sent_.push_back(std::to_string(major) + "/" + std::to_string(minor) + " " +
                      std::to_string(arg));
      return std::string();
    });
    IDPassoredForm = &login_;
    SystemForm = &system_;
  }
  void TearDown() override {
    TFq_SelectCharacter::DrawFigure = nullptr;
    TFConnect::SetComposer(nullptr);
    SocketOpenedFlag = 0;
    FConnect = nullptr;
    LocalPlayer = nullptr;
    IDPassoredForm = nullptr;
    SystemForm = nullptr;
    SelectServerForm = nullptr;
    // Reconnect records and the kept player id live outside the fixture; left in place they would
    // leak into the next test.
    ClearReconnectRecords();
    KeptPlayerId() = 0;
    LoginPaintTest::TearDown();
  }
  // Advances the clock, then paints one frame on a cleared buffer, so pixels of an earlier door
  // position cannot satisfy a check.
  void Frame(uint32_t ms) {
    clock_.Advance(ms);
    ClearFrame();
    window_.Paint();
  }

  std::vector<Figure> figures_;
  Lines sent_;
  TPlayer player_;
  TFConnect connect_;
  TFq_SystemForm system_;
  TFq_IDPassored login_;
  TFq_SelectCharacter window_;
};

TEST_F(CharacterListScreen, DoorsOpenOnThePanelsAndTheOccupiedSlotsFigure) {
  window_.RevCharacterList(OneCharacter(2, 3, 7));
  ASSERT_TRUE(window_.Visible);
  Frame(200);  // offset 105
  // The doors move in from their closed places by the offset: the left one stands at 105 - 70 =
  // 35, the right one at 554 - 105 = 449.
  EXPECT_EQ(Fb(105 - 70, 80), Rgb565(kRed));
  EXPECT_EQ(Fb(554 - 105, 80), Rgb565(kGreen));
  EXPECT_TRUE(figures_.empty());
  EXPECT_FALSE(window_.CreateButtons[0]->Visible);

  // 200 + 65 = 265 ms is the moment the doors reach their full offset; one millisecond less would
  // still leave them closed.
  Frame(65);
  ASSERT_TRUE(window_.Doors.Open);
  EXPECT_EQ(Fb(59, 80), Rgb565(kRed));              // slot 1 empty
  EXPECT_EQ(Fb(425, 80), Rgb565(kYellow));          // slot 2 occupied
  // Job icons are 365 apart: slot 2 has its icon at 730 - 73 = 657, slot 1 would have it at 292.
  EXPECT_EQ(Fb(2 * 365 - 73, 209), Rgb565(kGrey));  // its job icon
  EXPECT_EQ(Fb(1 * 365 - 73, 209), 0);
  EXPECT_EQ(figures_, (std::vector<Figure>{{2, 425 + 166, 370, "Ann"}}));
  EXPECT_TRUE(window_.CreateButtons[0]->Visible);
  EXPECT_TRUE(window_.EnterButtons[1]->Visible);
  // The first two turn buttons belong to slot 1, which is empty, the next two to slot 2.
  EXPECT_FALSE(window_.TurnButtons[0]->Visible);
  EXPECT_TRUE(window_.TurnButtons[2]->Visible);
}

// The name and the values stand on one line each: a wrap width of 0 would
// put every letter of "Ann" on a line of its own.
TEST_F(CharacterListScreen, TextsStayOnOneLine) {
  fixtures::WriteSampleFonts(dir_.Path());
  TDrawFont font(dir_.Path() + "/Font");
  font.SetTarget(800, 600, FrameBuffer);
  TDrawFont* was = DrawFont;
  // The font is local to this test, so the global has to be put back before the test returns.
  DrawFont = &font;
  window_.RevCharacterList(OneCharacter(1, 3, 7));
  Frame(300);
  DrawFont = was;
  TDrawFont::ResetGlyphCaches();
  // The second and third letters of the name at (89, 100), beside the first.
  bool beside = false;
  for (int32_t y = 100; y < 116; ++y)
    for (int32_t x = 97; x < 120; ++x)
      beside = beside || Fb(x, y) != 0;
  EXPECT_TRUE(beside);
}

TEST_F(CharacterListScreen, TurnArrowsAreSizedFromTheirPictureAndTurnTheFigure) {
  window_.RevCharacterList(OneCharacter(1, 3, 7));
  Frame(300);
  TFq_FixedButton* left = window_.TurnButtons[0];
  ClearFrame();
  left->Paint();
  // The size comes from the picture: 27 wide, and 51 / 3 looks = 17 high. The pixel at offset 27
  // is therefore already outside.
  EXPECT_EQ(left->Width, 27);
  EXPECT_EQ(left->Height, 17);
  EXPECT_EQ(Fb(165, 380), Rgb565(kBlue));
  EXPECT_EQ(Fb(165 + 26, 380 + 16), Rgb565(kBlue));
  EXPECT_EQ(Fb(165 + 27, 380), 0);
  ASSERT_EQ(window_.Characters[1].Facing, 11);
  // The facing goes 10, 9, 8 and then 15. No mouse press is simulated, so the pressed flag is set
  // by hand before each release.
  for (int32_t step = 0; step < 4; ++step) {
    left->PressedInside = true;
    left->LeftButtonUp(0, 0, 0);
  }
  EXPECT_EQ(window_.Characters[1].Facing, 15);  // 11 down past 8 wraps to 15
}

TEST_F(CharacterListScreen, AnEntryVoiceLeavesTheEntryToTheShell) {
  std::vector<int> deferred;
  // The link refers to a local vector, which is why the links are reset at the end of the test.
  LoginWindowsLinks().DeferAction = [&](uint8_t action) { deferred.push_back(action); };
  // The archive holds a voice for "1001" alone. Body type 3 finds it and the entry is deferred;
  // body type 4 looks for "1002", finds nothing and sends its request at once.
  const auto archive = TWk_WmgData::FromBytes(
      fixtures::MakeTrailingIndexArchive({{"1001_nm01.ogg", fixtures::Bytes(4, 1)}}));
  TWk_WmgData* was = VoicePacks[VoiceOdd];
  VoicePacks[VoiceOdd] = const_cast<TWk_WmgData*>(&archive);
  struct Case {
    uint8_t bodyType;
    bool voice;
  } cases[] = {{3, true}, {4, false}};  // "1001" for odd body types, "1002" for even
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.bodyType));
    sent_.clear();
    deferred.clear();
    window_.RevCharacterList(OneCharacter(1, c.bodyType, 7));
    window_.ButtonClick(1);
    EXPECT_FALSE(window_.Visible);
    if (c.voice) {
      EXPECT_TRUE(sent_.empty());
      EXPECT_EQ(deferred, std::vector<int>{3});
    } else {
      EXPECT_EQ(sent_, (Lines{"63/2 1"}));
      EXPECT_TRUE(deferred.empty());
    }
  }
  VoicePacks[VoiceOdd] = was;
  LoginWindowsLinks() = {};
}

TEST_F(CharacterListScreen, AReconnectionEntersWithTheKeptSlotOrLeavesTheListShown) {
  TFq_SelectServer servers;
  SelectServerForm = &servers;
  system_.AutoReconnect = 1;
  login_.AutoLogin = true;
  login_.AccountText = "Xy5";
  login_.LastAccount = "Xy5";
  login_.LastPassword = "pw";
  servers.ReconnectKey = ReconnectKeyOf(9);
  // The last field is the kept slot. Key, account and password match what the login window and the
  // server window hold, so the reply enters with slot 2 without a click.
  SaveReconnectRecord(servers.ReconnectKey, {0, 0, "Xy5", "pw", 2});
  window_.RevCharacterList(OneCharacter(2, 3, 7));
  EXPECT_EQ(sent_, (Lines{"63/2 2"}));
  EXPECT_FALSE(window_.Visible);
  // What the list copies for a later reconnection of this run.
  EXPECT_EQ(login_.ReconnectAccount, "Xy5");
  EXPECT_EQ(login_.ReconnectPassword, "pw");

  // A kept slot outside 1..2 enters with the last slot used.
  sent_.clear();
  SaveReconnectRecord(servers.ReconnectKey, {0, 0, "Xy5", "pw", 7});
  // This reply has a character in slot 1, yet slot 2 is sent: 7 is out of range and the first
  // entry above left 2 as the last slot. The order of these steps therefore matters.
  window_.RevCharacterList(OneCharacter(1, 3, 7));
  EXPECT_EQ(sent_, (Lines{"63/2 2"}));

  // Nothing kept: the option goes off and the player chooses.
  sent_.clear();
  EraseReconnectRecord(servers.ReconnectKey);
  window_.RevCharacterList(OneCharacter(1, 3, 7));
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(system_.AutoReconnect, 0);
  EXPECT_TRUE(window_.Visible);
}

TEST_F(CharacterListScreen, BackToLoginHidesThePhoneLock) {
  TPhoneLockForm lock;
  PhoneLockForm = &lock;
  window_.Show();
  lock.Show();
  window_.BackToLogin();
  EXPECT_FALSE(lock.Visible);
  EXPECT_EQ(sent_, (Lines{"63/0 0"}));
  PhoneLockForm = nullptr;
}

}  // namespace
