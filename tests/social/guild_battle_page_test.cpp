// The guild battle table (39/68, 39/61, 70/7, 70/17) and its page: the
// buttons by permission and war phase, entering, the schedule, the mail to
// the contact, and the page drawn from the sample installation's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "features/social/guild_battle_page.h"
#include "features/social/guild_page_links.h"
#include "features/social/social_form_links.h"
#include "fixtures/ensign_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/guild_battle_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_guild_emblem.h"
#include "fixtures/sample_screens.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace {

using fixtures::GuildBattleRecord;

// The number fields are derived from the id by different formulas, so a parser that swaps two of
// them or reads at a wrong offset gives a visible mismatch. Id 1 gives Value0 10, Count25 2,
// Value26 100001, Count30 3 and Value31 5001. The two counts are narrowed to a byte, so ids here
// should stay small: id 255 would wrap Count25 to 0.
GuildBattleRecord Guild(uint32_t id, const std::string& name, const std::string& contact = "") {
  GuildBattleRecord r;
  r.Value0 = id * 10;
  r.GuildId = id;
  r.Byte8 = 7;
  r.GuildName = name;
  r.Byte24 = 8;
  r.Count25 = uint8_t(id + 1);
  r.Value26 = 100000 + id;
  r.Count30 = uint8_t(id + 2);
  r.Value31 = 5000 + id;
  r.ContactName = contact;
  r.Level50 = uint8_t(id);
  return r;
}

// The table, the link hooks, MsgBox and LocalPlayer are globals, so this fixture installs its own
// before each test and puts them back afterwards. Without that, one test's guild records or hooks
// would decide the outcome of the next.
class GuildBattleTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    GuildBattleTable() = {};
    SocialFormLinks().InGuild = [] { return true; };
    // The hook captures the fixture and reads guildName_ on each call, so a test can rename the
    // player's guild halfway through without installing it again.
    GuildPageLinks().GuildName = [this] { return guildName_; };
    savedBox_ = MsgBox;
    MsgBox = &question_;
    me_.MapNo = 1001;
    LocalPlayer = &me_;
  }
  // The hooks capture this fixture and LocalPlayer and MsgBox point at its members, so all of them
  // must be detached before the members are destroyed.
  void TearDown() override {
    LocalPlayer = nullptr;
    MsgBox = savedBox_;
    GuildBattleTable() = {};
    GuildPageLinks() = {};
    SocialFormLinks() = {};
    PicDbTest::TearDown();
  }
  // The first byte of the body picks the handler and the rest is handed over as the payload, so
  // {39, 68} arrives as message 39 with the single byte 68. The body must not be empty, because
  // substr(1) would throw.
  void Receive(const std::string& body) {
    net_.Connect.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }

  nettest::NetSession net_{RegisterGuildBattleMessages};
  std::vector<std::string> shown_;
  // Each timed message is recorded as its text, a space and its duration in milliseconds, which
  // lets one string comparison check both, as in "In Battlefield 2000".
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus* savedBox_ = nullptr;
  std::string guildName_ = "Wolves";
  TPlayer me_{0};
  TFq_FixedForm host_;
};

TEST_F(GuildBattleTest, TheTableTakesThreeWholeRecordsAndIsAskedForWithItsPairs) {
  // With no guild in the table the request still goes out, carrying a pair count of 0: the bytes
  // 39, 61, 0.
  SendOrgBattleEntries();
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{fixtures::OrgBattleEntriesRequest({})}));
  EXPECT_EQ(fixtures::Hex(net_.Sent()[0]), fixtures::Hex(nettest::B({39, 61, 0})));

  std::vector<GuildBattleRecord> five;
  for (uint32_t id = 1; id <= 5; ++id)
    five.push_back(Guild(id, "G" + std::to_string(id), "Pl" + std::to_string(id)));
  // Five records are sent on purpose: the table has room for three, so the fourth and fifth must
  // be dropped without spilling over.
  Receive(fixtures::GuildBattleTableBody(five));
  // This is a reference to the live table, so the later checks through it see each newly received
  // message.
  const TGuildBattleTable& t = GuildBattleTable();
  for (uint32_t i = 1; i <= 3; ++i) {
    const TGuildBattleEntry& e = t.Entries[i];
    EXPECT_EQ(e.GuildId, i);
    EXPECT_EQ(e.Value0, i * 10);
    EXPECT_EQ(e.Byte8, 7);
    // Names keep the space padding of their 14-character field: "G1" is followed by 12 spaces, and
    // the contact "Pl1" below by 11. Code that compares or shows them has to trim first.
    EXPECT_EQ(e.GuildName, "G" + std::to_string(i) + std::string(12, ' '));
    EXPECT_EQ(e.Byte24, 8);
    EXPECT_EQ(e.Count25, i + 1);
    EXPECT_EQ(e.Value26, 100000 + i);
    EXPECT_EQ(e.Count30, i + 2);
    EXPECT_EQ(e.Value31, 5000 + i);
    EXPECT_EQ(e.ContactName, "Pl" + std::to_string(i) + std::string(11, ' '));
    EXPECT_EQ(e.Level50, i);
  }
  // Guild entries are numbered from 1. Entry 0 is not filled by a message and keeps id 0.
  EXPECT_EQ(t.Entries[0].GuildId, 0u);

  // Entries 1 and 3 only: their pairs in order.
  GuildBattleTable().Entries[2].GuildId = 0;
  net_.ClearSent();
  SendOrgBattleEntries();
  // Each pair is a guild id with that entry's Value31, so id 1 goes with 5000 + 1. Entry 2 was
  // given id 0, which marks it as unused, and it is skipped without leaving a gap.
  EXPECT_EQ(net_.Sent(),
            (std::vector<std::string>{fixtures::OrgBattleEntriesRequest({{1, 5001}, {3, 5003}})}));

  // A record cut short ends the reading; what came before stays.
  Receive(fixtures::GuildBattleTableBody(five, 3, 1 + 49 + 30));
  // The body claims three records but is cut to 80 bytes: one leading byte, one whole record of 49
  // and 30 bytes of the next. Only the first record can be completed.
  EXPECT_EQ(t.Entries[1].GuildId, 1u);
  EXPECT_EQ(t.Entries[2].GuildId, 0u);
  // A count of 0, a body of the minor alone and 70/7 each leave it empty.
  for (const std::string& body : {fixtures::GuildBattleTableBody(five, 0), nettest::B({39, 68}),
                                  fixtures::GuildBattleClearBody()}) {
    // The table is filled again before each body, so an empty result can only come from the body
    // under test and not from the round before.
    Receive(fixtures::GuildBattleTableBody(five));
    Receive(body);
    EXPECT_EQ(t.Entries[1].GuildId, 0u) << fixtures::Hex(body);
  }
  Receive(fixtures::GuildBattleRefreshBody());
  EXPECT_TRUE(t.BattlePageRefresh);
}

TEST_F(GuildBattleTest, TheOwnGuildIsFoundRightTrimmedWithoutRegardToCase) {
  Receive(fixtures::GuildBattleTableBody({Guild(4, "Bears"), Guild(9, "WOLVES")}));
  EXPECT_TRUE(IsOwnGuildListed());
  // Spaces on the right and letter case are ignored on both sides, so "wolves  " finds the padded
  // "WOLVES". The result is the entry's 1-based position, here 2, and not its guild id 9.
  EXPECT_EQ(GuildBattleTable().EntryOfGuild("wolves  "), 2);
  // A shared beginning is not enough: the whole trimmed name has to match. An empty own name finds
  // nothing either, although entry 3 is unfilled at this point.
  guildName_ = "Wolve";
  EXPECT_FALSE(IsOwnGuildListed());
  guildName_ = "";
  EXPECT_FALSE(IsOwnGuildListed());
}

TEST_F(GuildBattleTest, TheScheduleAndTheContactFollowTheirTexts) {
  // The start is written as hours times 100 plus minutes and the length is in minutes, so the end
  // has to carry at 60: 2030 plus 45 gives 21:15, not 20:75. The day digit stands directly before
  // the start time, which is why day 3 at 20:30 reads "320:30". Day 9 loses its digit but keeps
  // the times, while day 0 gives the same text as no event at all.
  const struct {
    std::optional<TGuildWarEvent> Event;
    const char* Want;
  } cases[] = {
      {TGuildWarEvent{3, 2030, 30}, "Guild War  \nEvery week 320:30-21:00"},
      {TGuildWarEvent{3, 2030, 45}, "Guild War  \nEvery week 320:30-21:15"},
      {TGuildWarEvent{7, 2000, 120}, "Guild War  \nEvery week 720:00-22:00"},
      {TGuildWarEvent{1, 930, 30}, "Guild War  \nEvery week 109:30-10:00"},
      {TGuildWarEvent{9, 1200, 60}, "Guild War  \nEvery week 12:00-13:00"},
      {TGuildWarEvent{0, 1200, 60}, "Guild War  \nEvery week "},
      {std::nullopt, "Guild War  \nEvery week "},
  };
  for (const auto& c : cases) {
    GuildPageLinks().GuildWarEvent = [&c] { return c.Event; };
    EXPECT_EQ(GuildWarScheduleText(), c.Want);
  }

  // The recipient is whatever stands before the first two spaces in a row. "A B  C" therefore
  // yields "A B", and a name that fills its field or ends in one space is reported as not found.
  // Two leading spaces count as found with an empty recipient, so a caller must check the text as
  // well as the result.
  const struct {
    const char* Contact;
    bool Found;
    const char* Recipient;
  } contacts[] = {
      {"Bob           ", true, "Bob"}, {"A B  C        ", true, "A B"},
      {"FourteenChars!", false, ""},   {"Thirteen Chr ", false, ""},
      {"  lead        ", true, ""},
  };
  for (const auto& c : contacts) {
    std::string recipient;
    EXPECT_EQ(BattleContactRecipient(c.Contact, recipient), c.Found) << c.Contact;
    EXPECT_EQ(recipient, c.Recipient) << c.Contact;
  }
}

TEST_F(GuildBattleTest, ButtonsFollowTheListPermissionsAndWarPhase) {
  TSocialGuildBattlePage page(host_);
  uint8_t phase = 0;
  bool build = false, merc = false;
  // Both hooks read the local variables by reference, so each row below takes effect by assigning
  // them. Permission 6 governs the build button and 7 the mercenary button.
  GuildPageLinks().CastleWarPhase = [&phase] { return phase; };
  GuildPageLinks().OwnPermission = [&](uint8_t n) { return n == 6 ? build : n == 7 && merc; };
  // Build controls need a listed guild with permission 6, and turn grey in phase 3. Mercenary
  // controls need an unlisted guild with permission 7, and are live in phase 3 but grey in phase
  // 2. A listed guild can enter in the phases tried, an unlisted one only in phase 3. The entry
  // button moves from x 127 to 81 whenever a mercenary control, live or grey, needs the room.
  const struct {
    bool Listed, Build, Merc;
    uint8_t Phase;
    bool BuildShown, BuildGrey, MercShown, MercGrey, Entry;
    int32_t EntryX;
  } cases[] = {
      {true, true, false, 0, true, false, false, false, true, 127},
      {true, true, false, 3, false, true, false, false, true, 127},
      {true, false, true, 3, false, false, false, false, true, 127},
      {false, false, true, 3, false, false, true, false, true, 81},
      {false, false, true, 2, false, false, false, true, false, 81},
      {false, false, false, 0, false, false, false, false, false, 127},
  };
  for (const auto& c : cases) {
    page.Close();
    // The table must be emptied for each row, or an unlisted case would still find the guild
    // received by the row before.
    GuildBattleTable() = {};
    if (c.Listed) Receive(fixtures::GuildBattleTableBody({Guild(9, "Wolves")}));
    build = c.Build;
    merc = c.Merc;
    phase = c.Phase;
    page.UpdateGuildBattleButtons();
    EXPECT_TRUE(page.MailIcon->Visible);
    EXPECT_EQ(page.BuildButton->Visible, c.BuildShown);
    EXPECT_EQ(page.BuildGrey->Visible, c.BuildGrey);
    EXPECT_EQ(page.Controls.CallMercButton->Visible, c.MercShown);
    EXPECT_EQ(page.Controls.CallMercGrey->Visible, c.MercGrey);
    EXPECT_EQ(page.Controls.EntryButton->Visible, c.Entry);
    EXPECT_EQ(page.Controls.EntryGrey->Visible, !c.Entry);
    EXPECT_EQ(page.Controls.EntryButton->Left, c.EntryX);
    EXPECT_EQ(page.Controls.EntryButton->PictureName,
              c.Listed ? "Btn_EnterOrgDef" : "Btn_EnterOrgBattle");
  }
}

TEST_F(GuildBattleTest, EnteringAsksByPlaceAndAListedGuildJoinsWith3962) {
  TSocialGuildBattlePage page(host_);
  // The same scene gives different results by side: in 10066 an unlisted guild is told it is
  // already in the battlefield, while a listed one is asked about the sanctuary. A row expects
  // either a timed message or a question, not both.
  const struct {
    bool Listed;
    uint16_t Scene;
    const char* Shown;
    const char* Question;
  } cases[] = {
      {false, 10066, "In Battlefield 2000", ""},
      {true, 10068, "In Sanctuary 2000", ""},
      {true, 10066, "", "Want to join battle?Sanct?"},
      {false, 1001, "", "Want to join battle?map?"},
  };
  for (const auto& c : cases) {
    GuildBattleTable() = {};
    if (c.Listed) Receive(fixtures::GuildBattleTableBody({Guild(9, "Wolves")}));
    me_.MapNo = c.Scene;
    shown_.clear();
    question_.Hide();
    // The old question text is cleared because a row that shows only a timed message would
    // otherwise still see the previous question.
    question_.Text.clear();
    page.EnterGuildBattle();
    EXPECT_EQ(shown_.empty() ? "" : shown_[0], std::string(c.Shown)) << c.Scene;
    EXPECT_EQ(question_.Text, c.Question) << c.Scene;
  }
  // The last question (not listed) goes to the calendar, the listed one sends.
  bool wentToEvent = false;
  // The assignment records the call and also returns true, so the page is told that the move
  // succeeded.
  GuildPageLinks().GoToGuildWarEvent = [&] { return wentToEvent = true; };
  // The last row left the table empty, so joining takes the calendar path and must send nothing to
  // the server.
  page.JoinGuildBattle();
  EXPECT_TRUE(wentToEvent);
  EXPECT_TRUE(net_.Sent().empty());
  Receive(fixtures::GuildBattleTableBody({Guild(9, "Wolves")}));
  page.JoinGuildBattle();
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{fixtures::GuildBattleJoinRequest()}));

  // With a battle role set, entering is ignored: no question appears although the guild is listed
  // and the player is on map 1001, outside both battle scenes.
  me_.BattleRole = 1;
  question_.Text.clear();
  page.EnterGuildBattle();
  EXPECT_EQ(question_.Text, "");
}

TEST_F(GuildBattleTest, AnEmptyTableWashesBothHalvesAndASecondlessOneTheLower) {
  TSocialGuildBattlePage page(host_);
  // The frame starts at 0, so a nonzero pixel means that something was painted there.
  const auto washed = [](int32_t x, int32_t y) { return Fb(x, y) != 0; };
  page.Paint();
  // The corners prove inclusive bounds: the upper wash covers x 25 to 316 and y 103 to 242, the
  // lower one the same columns and y 267 to 465. The three unwashed points each lie one pixel
  // outside an edge.
  const uint16_t wash = Fb(25, 103);
  EXPECT_NE(wash, 0);
  EXPECT_EQ(Fb(316, 242), wash);
  EXPECT_EQ(Fb(25, 267), wash);
  EXPECT_EQ(Fb(316, 465), wash);
  EXPECT_FALSE(washed(24, 103));
  EXPECT_FALSE(washed(25, 243));
  EXPECT_FALSE(washed(317, 465));

  // The frame has to be blanked between the paints, since the first wash would otherwise still be
  // there and hide that the upper half is now left alone.
  std::fill_n(FrameBuffer, 800 * 600, uint16_t(0));
  Receive(fixtures::GuildBattleTableBody({Guild(9, "Wolves")}));
  page.Paint();
  EXPECT_FALSE(washed(25, 103)) << "the first entry is shown";
  EXPECT_EQ(Fb(25, 267), wash);
  EXPECT_EQ(Fb(316, 465), wash);
}

TEST_F(GuildBattleTest, ThePageMatchesGolden) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleGuildEmblemPictures(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  // The pictures and fonts were written after the directory may have been listed, so the cached
  // listing is dropped before anything looks them up.
  platform::ForgetDirectoryCache();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  // The guard frees the global font on each way out of the test, and the glyph caches are reset so
  // that later tests do not draw with this font's glyphs. The page is declared later and is
  // therefore destroyed first.
  struct FontGone {
    ~FontGone() {
      delete DrawFont;
      DrawFont = nullptr;
      TDrawFont::ResetGlyphCaches();
    }
  } fontGone;
  InitEnsignPalette();
  TEnsignPixels emblem{};
  // The emblem is a checkerboard of 6-pixel squares: pixel (0, 0) gets colour 6, (6, 0) gets 1 and
  // (6, 6) gets 6 again. A shifted or mirrored copy would show in the picture.
  const fixtures::Bytes file = fixtures::MakeEnsignFile(
      [](int32_t x, int32_t y) { return uint8_t((x / 6 + y / 6) % 2 ? 1 : 6); });
  std::copy(file.begin(), file.end(), emblem.begin());
  // Only guild 9 has an emblem, so the picture covers an entry with one and an entry for which the
  // lookup returns null.
  GuildPageLinks().FindEnsign = [&emblem](uint32_t id) { return id == 9 ? &emblem : nullptr; };
  GuildPageLinks().OwnPermission = [](uint8_t n) { return n == 6; };
  Receive(fixtures::GuildBattleTableBody({Guild(9, "Wolves", "Ann"), Guild(4, "Bears", "Bo")}));

  // The host starts with another page's picture, so the check after Show proves that the page
  // swaps in its own background.
  host_.SetPicture("Form_Emblem_1", 0, 0, 334, 538, false, 0, 0, 0, 0);
  TSocialGuildBattlePage page(host_);
  page.Show();
  EXPECT_EQ(host_.PictureName, "Form_OrgBattle");
  host_.Visible = true;
  TFq_HInputDevice device;
  // The pointer is kept off the form so that no control is drawn in its hover state.
  device.MouseX = -100;
  // The host tree goes first because the page paints its own content over it.
  host_.PaintTree(device);
  page.Paint();
  std::vector<uint16_t> shot;
  for (int32_t y = 0; y < 538; ++y)
    for (int32_t x = 0; x < 334; ++x)
      shot.push_back(Fb(x, y));
  // The pixels were gathered row by row over the form's 334 by 538 area, and CheckGolden reports a
  // match as an empty string.
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/guild_battle_page.png", shot, 334, 538), "");
}

}  // namespace
