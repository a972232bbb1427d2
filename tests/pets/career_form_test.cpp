// The job-change window: the cells' jobs and untransformed figures, the
// selection rules, the refusals of the confirmation and the requests and
// replies of major 79.
#include "features/pets/career_form.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "data/attribute_codes.h"
#include "features/pets/career_texts.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;

// Runs the window against a real player and question box, with a test connection on which just the
// career messages are registered. Timed messages end up in shown_ as "text/milliseconds", so one
// string comparison checks both the wording and the duration.
class CareerFormTest : public PicDbTest {
 protected:
  // The base goes first, then the globals are pointed at this fixture's members, through which the
  // window's code reaches the player, the question box and the window itself.
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = player_.get();
    MsgBox = &question_;
    CareerForm = &form_;
    P().SetAttribute(attr::kLevel, 125);
  }
  // gtest destroys the members after TearDown, so the globals are cleared while their targets
  // still exist. The base comes last, in reverse of SetUp.
  void TearDown() override {
    CareerForm = nullptr;
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  TPlayer& P() { return *player_; }
  // Swapping empties the record, so each call returns just what was shown since the call before.
  // An expectation on Shown() therefore also proves that nothing else appeared in between.
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }
  // A click on cell c's middle (screen coordinates, as the mouse gives them).
  void Click(int32_t c, bool right = false) {
    const TPoint cell = TCareerForm::kCellAt[size_t(c)];
    // kCellAt is relative to the window, so its absolute position is added. The 60 and 50 then
    // move the point from the cell's corner to its inside.
    const TPoint at = form_.AbsolutePos();
    const int32_t x = at.X + cell.X + 60, y = at.Y + cell.Y + 50;
    right ? form_.RightButtonDown({}, x, y) : form_.LeftButtonDown({}, x, y);
    // The test derives SelectedJob from SelectedCell here; cell 0 stands for no selection and
    // gives job 0. Cells count from 1, so index 0 is not read.
    form_.SelectedJob = form_.SelectedCell ? form_.Cells[size_t(form_.SelectedCell)]->Job : 0;
  }

  nettest::NetSession net_{RegisterCareerMessages};
  std::unique_ptr<TPlayer> player_ = std::make_unique<TPlayer>();
  TFq_TalkMsgFormPlus question_;
  TCareerForm form_;
  Lines shown_;
  // The callback writes to shown_, which is declared before box_ and so is built earlier and
  // destroyed later.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(CareerFormTest, PagesGiveTheirJobsAndTheFiguresShowTheUntransformedLook) {
  // The current look (900, digits 1) and the saved look (300, digits 2) get different values, so
  // the checks below can tell which one the figures were built from.
  P().TransformNpcId = 12'001;
  P().BodyPicture = 900;
  P().PattDigits.fill(1);
  P().PattDigits2.fill(2);
  P().SavedBodyType = 3;
  P().SavedBodyPicture = 300;
  form_.Open(false);
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(form_.Page, 3);
  for (int32_t c = 1; c <= 4; ++c) {
    // Page 3 starts at job 7: cell 1 gives 6 + 1 = 7 and cell 4 gives 10. Page 2 starts at job 4,
    // so its third cell gives 6.
    EXPECT_EQ(form_.Cells[size_t(c)]->Job, 6 + c);
    EXPECT_EQ(form_.Cells[size_t(c)]->TransformNpcId, 0);
    EXPECT_EQ(form_.Cells[size_t(c)]->BodyPicture, 300);
  }
  EXPECT_EQ(form_.PlayerCopy->PattDigits[0], 2);
  EXPECT_EQ(form_.PlayerCopy->BodyType, 3);
  EXPECT_EQ(form_.Cells[1]->Name, career::JobText(7).FigureName);
  // Page 2 fills three cells.
  form_.SetupFigures(2);
  EXPECT_EQ(form_.Cells[1]->Job, 4);
  EXPECT_EQ(form_.Cells[3]->Job, 6);
  EXPECT_FALSE(form_.Cells[3]->BonusText().empty());
  // No job, or one out of range, has no texts.
  for (const uint8_t job : {0, 11}) {
    TShowModel none;
    none.Job = job;
    EXPECT_TRUE(none.Description().empty());
    EXPECT_TRUE(none.BonusText().empty());
  }
}

TEST_F(CareerFormTest, ASecondOrRightClickDeselectsAndChangeModeRefusesTheOwnJob) {
  form_.Open(false);
  Click(2);
  EXPECT_EQ(form_.SelectedCell, 2);
  Click(2);
  EXPECT_EQ(form_.SelectedCell, 0);
  Click(3);
  Click(3, true);
  EXPECT_EQ(form_.SelectedCell, 0);
  EXPECT_EQ(form_.SelectedJob, 0);
  // Nothing is selected at this point, so this checks that a click beside the cells selects none.
  form_.LeftButtonDown({}, form_.AbsolutePos().X + 200, form_.AbsolutePos().Y + 480);  // outside
  EXPECT_EQ(form_.SelectedCell, 0);

  // Job 8 is in cell 2 of page 3 (6 + 2), so in change mode that cell is the player's own job and
  // cell 1 is a different one.
  P().SetAttribute(attr::kJob, 8);
  form_.Open(true);
  Click(2);
  EXPECT_EQ(form_.SelectedCell, 0);
  // The count is asserted first because Shown() empties the record and the next line indexes its
  // first entry.
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(Shown()[0].find("/1500"), std::string::npos);
  Click(1);
  EXPECT_EQ(form_.SelectedCell, 1);
}

TEST_F(CareerFormTest, TheFirstHigherJobIsAskedAndSentOnce) {
  form_.Open(false);
  form_.ConfirmClick();
  EXPECT_EQ(Shown(), Lines{"Haven't selected job/3000"});
  Click(3);
  // A value other than 0 in attribute 38 stops the confirmation before the question; setting it
  // back to 0 lets the same selection through.
  P().SetAttribute(38, 4);
  form_.ConfirmClick();
  EXPECT_EQ(Shown(), Lines{"Distribute all stat points first/3000"});
  P().SetAttribute(38, 0);
  form_.ConfirmClick();
  EXPECT_EQ(question_.Text,
            "becomesWizardLV reduces to6\rCant change job\rWant to switch to Wizard?");
  EXPECT_TRUE(net_.Sent().empty());
  // The request leaves on the answer, not on the confirmation. Cell 3 of page 3 is job 9, the last
  // byte of the body.
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), Lines{B({79, 1, 9})});
  EXPECT_FALSE(form_.Visible);
  // A job of the first pages confirms nothing.
  form_.SetupFigures(1);
  form_.Show();
  Click(1);
  // The box keeps the text of the question answered above, so it has to be emptied before the
  // check that no new one was asked.
  question_.Text.clear();
  form_.ConfirmClick();
  EXPECT_TRUE(question_.Text.empty());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(CareerFormTest, TheChangeModeNeedsTheSuitAndTheMirror) {
  P().SetAttribute(attr::kJob, 8);
  form_.Open(true);
  Click(1);
  // No item manager: neither the suit nor the mirror is found.
  form_.ConfirmClick();
  EXPECT_EQ(Shown(), Lines{"#RJob suit/#R is not in your #Rinventory/#R/3000"});
  // ConfirmClick stops at the missing suit, so the mirror check is reached by calling the next
  // step directly.
  form_.ConfirmChange();
  EXPECT_EQ(Shown(), Lines{"Transfer mirror required/3000"});
  EXPECT_TRUE(net_.Sent().empty());
  // The request's body from the window's fields.
  form_.MirrorSlot = 4;
  form_.SuitSlot = 9;
  // The 7 passed here goes first in the body, followed by the mirror's slot 4 and the suit's slot
  // 9.
  FConnect->Send(79, 2, 7);
  EXPECT_EQ(net_.Sent(), Lines{B({79, 2, 7, 4, 9})});
}

TEST_F(CareerFormTest, TheServersRepliesTellTheirResults) {
  // The payload starts at the minor number. A body too short for its handler throws, which becomes
  // false here.
  const auto receive = [this](const std::string& payload) {
    try {
      net_.Connect.Handlers.DispatchMessage(79, payload);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  };
  EXPECT_TRUE(receive(B({2, 1})));
  EXPECT_TRUE(receive(B({2, 0})));
  EXPECT_EQ(Shown(), Lines{"Cant apply, not enough space/3000"});
  // After the 1 come the old and the new job: 8 is named Warrior and 10 Envoy. Old job 2 leaves
  // the first name empty, and a 0 in place of the 1 shows nothing, so three replies give two
  // messages.
  EXPECT_TRUE(receive(B({3, 1, 8, 10})));
  EXPECT_TRUE(receive(B({3, 1, 2, 10})));
  EXPECT_TRUE(receive(B({3, 0, 8, 10})));
  EXPECT_EQ(Shown(), (Lines{"Already #RWarrior/#RTrans to#REnvoy/#R\xA4\x46\xA1\x43/3000",
                            "Already #R/#RTrans to#REnvoy/#R\xA4\x46\xA1\x43/3000"}));
  EXPECT_FALSE(receive(B({3})));
  EXPECT_FALSE(receive(B({2})));
}

}  // namespace
