// The agreement viewer's text (the scrambled file, its damage, the plain
// fallback and the key setting) and the officer list, which stays inert.
#include "features/events/agree_officer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/task_view.h"
#include "fixtures/start_writers.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text_plus.h"
#include "gui/widgets/fixed_button.h"
#include "platform/settings.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using nettest::B;

// Lengths are read as stored, without the key: a plain 0, 0 tail yields an empty record, after
// which one byte is left and reading stops. A lone 0 is therefore no record, and a length of 5
// with two bytes behind it drops that record only.
TEST(AgreementTextTest, RecordsAreReadWhileTwoBytesRemain) {
  const uint8_t key = 0x5C;
  const fixtures::Bytes two = fixtures::MakeAgreementDat({"Ab", "c"}, key);
  const auto with = [&](std::initializer_list<uint8_t> tail) {
    fixtures::Bytes b = two;
    b.insert(b.end(), tail);
    return b;
  };
  const struct {
    const char* What;
    fixtures::Bytes Bytes;
    Lines Read;
  } cases[] = {
      {"two records", two, {"Ab", "c"}},
      {"a lone trailing zero length", with({0}), {"Ab", "c"}},
      {"a zero-length record", with({0, 0}), {"Ab", "c", ""}},
      {"a record past the end keeps those before", with({5, 'x' ^ key, 'y' ^ key}), {"Ab", "c"}},
      {"an empty file", {}, {}},
      {"a single byte", {3}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeAgreementText(c.Bytes, key), c.Read) << c.What;
}

class AgreeViewerTest : public PicDbTest {
 protected:
  void TearDown() override {
    // The settings are shared by the whole process, so a key set by one test would otherwise
    // unscramble the next test's file wrongly.
    platform::ClientSettings().Clear();
    PicDbTest::TearDown();
  }
  static uint8_t Key() { return uint8_t(platform::ClientSettings().GetInt("agreement.key")); }
  // The viewer reads its file while it is constructed, so a test must write the files and set the
  // key before calling this. Each call builds a new viewer and reads again.
  static std::string Body() {
    Tkq_Agree viewer;
    return viewer.Body->Text;
  }
};

TEST_F(AgreeViewerTest, TheScrambledFileWinsAndEmptyLinesAreDropped) {
  // The decoder keeps a zero-length record as an empty string; it is the viewer that drops it.
  // Each line that stays ends in a carriage return, the last one too.
  Write("txt/Agree1.dat", fixtures::MakeAgreementDat({"First", "", "Second"}, Key()));
  Write("txt/Agree1.txt", fixtures::MakeTextLines({"Plain"}));
  EXPECT_EQ(Body(), "First\rSecond\r");
}

TEST_F(AgreeViewerTest, ThePlainFileIsReadWithoutTheScrambledOne) {
  Write("txt/Agree1.txt", fixtures::MakeTextLines({"One", "", "Two"}));
  EXPECT_EQ(Body(), "One\rTwo\r");
}

TEST_F(AgreeViewerTest, NoFileGivesAnEmptyViewerWithItsTitle) {
  Tkq_Agree viewer;
  EXPECT_TRUE(viewer.Body->Text.empty());
  EXPECT_EQ(viewer.Title, "Use contract");
  EXPECT_FALSE(viewer.Visible);
}

TEST_F(AgreeViewerTest, TheKeyComesFromTheSetting) {
  Write("txt/Agree1.dat", fixtures::MakeAgreementDat({"Keyed"}, 0x21));
  // The file is scrambled with 0x21 while the setting still has its default, so the text comes out
  // different. The setting accepts the key as hexadecimal text.
  EXPECT_NE(Body(), "Keyed\r");
  platform::ClientSettings().Set("agreement.key", "0x21");
  EXPECT_EQ(Body(), "Keyed\r");
}

TEST_F(AgreeViewerTest, BothButtonsHideTheViewer) {
  Tkq_Agree viewer;
  for (TFq_FixedButton* button : {viewer.SmallCloseButton, viewer.CloseButton}) {
    viewer.Visible = true;
    button->OnLeftUp();
    EXPECT_FALSE(viewer.Visible);
  }
}

class OfficerViewTest : public PicDbTest {};

TEST_F(OfficerViewTest, EveryEntryPointLeavesTheListAsItIs) {
  nettest::NetSession session({RegisterOfficerMessages});
  TKq_OfficerView view;
  view.Show();
  view.ShowOfficer(12, true);
  view.ShowOfficer(0xFFFFFFFF, false);
  view.RevOfficer(B({6, 1, 2, 3}));
  // The same kind of body also arrives through the registered handler, so both the direct call and
  // the dispatch are shown to leave the list empty and send nothing.
  session.Connect.Handlers.DispatchMessage(5, B({6, 9, 9}));
  view.NameClick(0);
  EXPECT_FALSE(view.Visible);
  EXPECT_EQ(view.Names->Count(), 0);
  EXPECT_FALSE(view.FigureShown);
  EXPECT_TRUE(session.Sent().empty());

  // The request nothing sends is the bare codes.
  session.Connect.Send(5, 6, 0);
  EXPECT_EQ(session.Sent(), (std::vector<std::string>{B({5, 6})}));
}

}  // namespace
