// The social window's own steps for its emblem and guild battle pages: the
// table asked for on show in a guild, the strip rebuilt on show and by
// 43/10, the window's mouse drawing on guild page 3 without dragging it, and
// the pages' controls hidden with the guild pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/social/emblem_page.h"
#include "features/social/guild_battle_page.h"
#include "features/social/social_form.h"
#include "features/social/social_form_links.h"
#include "fixtures/ensign_writers.h"
#include "fixtures/guild_battle_writers.h"
#include "gui/components/panel.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace {

class SocialGuildPagesTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &me_;
    SocialFormLinks().InGuild = [this] { return inGuild_; };
    form_ = std::make_unique<TFq_EmotiomForm>();
    EmotiomForm = form_.get();
    form_->Left = 100;
    form_->Top = 40;
  }
  // The battle table is shared between tests, so it is emptied here to keep one test's entries
  // from the next.
  void TearDown() override {
    form_.reset();
    SocialFormLinks() = {};
    GuildBattleTable() = {};
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  // The first byte of a body is the message number; the rest goes to its handler.
  void Receive(const std::string& body) {
    net_.Connect.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }

  nettest::NetSession net_{RegisterEmblemMessages, RegisterGuildBattleMessages};
  TPlayer me_{0};
  bool inGuild_ = false;
  std::unique_ptr<TFq_EmotiomForm> form_;
};

TEST_F(SocialGuildPagesTest, ShowAsksForTheTableInAGuildAndRebuildsTheStrip) {
  fixtures::WriteEnsignFile(dir_.Path(), "Mine.ens", fixtures::SolidEnsignFile(2));
  platform::ForgetDirectoryCache();
  form_->Show();
  // Outside a guild, showing the window still lists the emblem files but sends no request.
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(form_->EmblemPage->Editor.EmblemNames, (std::vector<std::string>{"Mine"}));

  form_->Hide();
  inGuild_ = true;
  form_->Show();
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{fixtures::OrgBattleEntriesRequest({})}));

  fixtures::WriteEnsignFile(dir_.Path(), "Other.ens", fixtures::SolidEnsignFile(3));
  platform::ForgetDirectoryCache();
  // The second emblem is already on the disk; this message alone, with no new Show, must make the
  // window list it.
  Receive(fixtures::EmblemListChangedBody());
  EXPECT_EQ(form_->EmblemPage->Editor.EmblemNames, (std::vector<std::string>{"Mine", "Other"}));
}

TEST_F(SocialGuildPagesTest, TheWindowsMouseDrawsOnGuildPageThreeOnly) {
  inGuild_ = true;
  form_->Show();
  TSocialEmblemPage& page = *form_->EmblemPage;
  page.Editor.Colour = 5;
  // The canvas starts at (48, 145) in the window. An offset of 15 falls in cell 1 and one of 45 in
  // cell 4, so cells are 10 pixels wide.
  const int32_t x = 100 + 48 + 15, y = 40 + 145 + 15;  // cell (1, 1)
  form_->LeftButtonDown(ssLeft, x, y);
  form_->LeftButtonUp(ssLeft, x, y);
  // Cells are stored column by column, 24 to a column. The value must still be 15, not the chosen
  // colour 5.
  EXPECT_EQ(page.Editor.Canvas[1 * 24 + 1], 15) << "another page is shown";

  form_->GuildTabShown = true;
  form_->GuildPage = 3;
  page.Open();
  form_->LeftButtonDown(ssLeft, x, y);
  // One move jumps from cell 1 to cell 4, and the cells between must be coloured too, so a fast
  // mouse leaves no gaps.
  form_->MouseMove(ssLeft, x + 30, y);
  EXPECT_EQ(form_->Left, 100) << "the window stays while drawing";
  form_->LeftButtonUp(ssLeft, x + 30, y);
  for (int32_t cx = 1; cx <= 4; ++cx)
    EXPECT_EQ(page.Editor.Canvas[size_t(cx * 24 + 1)], 5) << cx;

  // Leaving by another tab must hide the tools of both guild pages and clear the flag that sends
  // the mouse to the canvas.
  form_->ShowFriendsTab();
  EXPECT_FALSE(page.ToolButtons[0]->Visible);
  EXPECT_FALSE(form_->BattlePage->MailIcon->Visible);
  EXPECT_FALSE(form_->GuildTabShown);
}

}  // namespace
