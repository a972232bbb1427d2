// The organisation-battle page's entry button and the hand-over from the
// social window to the lover card.
#include "features/social/org_battle_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "gui/widgets/fixed_button.h"
#include "tests/support/net_session.h"

namespace {

using nettest::B;

// Either mercenary control, normal or grey, moves the entry from 127 to 81, which is 46 to the
// left. The guild being listed changes the picture of the normal button but neither its place nor
// the grey picture.
TEST(OrgBattleEntry, TheEntrySitsBesideTheMercenariesAndAListedGuildDefends) {
  TFq_FixedForm social;
  TOrgBattlePage page = MakeOrgBattlePage(&social);
  bool listed = false;
  // The callback captures the flag by reference, so a change in the loop is seen by the next
  // update without setting the callback again.
  page.OwnGuildListed = [&] { return listed; };
  const struct {
    bool Merc, MercGrey, Listed;
    int32_t X;
    const char* Picture;
  } cases[] = {
      {false, false, false, 127, "Btn_EnterOrgBattle"},
      {true, false, false, 81, "Btn_EnterOrgBattle"},
      {false, true, false, 81, "Btn_EnterOrgBattle"},
      {false, false, true, 127, "Btn_EnterOrgDef"},
  };
  for (const auto& c : cases) {
    page.CallMercButton->Visible = c.Merc;
    page.CallMercGrey->Visible = c.MercGrey;
    listed = c.Listed;
    emotion_form::UpdateOrgBattleButton(page);
    EXPECT_EQ(page.EntryButton->Left, c.X) << c.Merc << c.MercGrey;
    EXPECT_EQ(page.EntryGrey->Left, c.X);
    EXPECT_EQ(page.EntryButton->Top, 470);
    EXPECT_EQ(page.EntryButton->Width, 88);
    EXPECT_EQ(page.EntryButton->PictureName, c.Picture);
    EXPECT_EQ(page.EntryGrey->PictureName, "Btn_EnterOrgBattle_g");
  }
}

TEST(OrgBattleEntry, TheLoverCardOpensWhereTheSocialWindowStoodAndClosesTheSecondTime) {
  nettest::NetSession net;
  // The composer needs a builder for 45/4 before the card is opened. This one writes the major and
  // minor with no payload, which gives the two bytes expected below.
  net.Connect.Builders.on(
      45, 4,
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        net::Body body(45, minor);
        out.add(body);
      },
      "test");
  // The facades record calls in shared state, so they are reset before the test and again after
  // it.
  gui::ResetWindowFacades();
  TFq_HInputDevice device;
  TFq_UIHandler handler(&device);
  TFq_FixedForm social, card;
  social.ClassName = "TFq_EmotiomForm";
  card.ClassName = "TMarryCard";
  handler.AddWindow(&social);
  handler.AddWindow(&card);
  UIHandler = &handler;
  social.SetPosition(120, 40);
  social.Visible = true;
  card.Visible = false;

  // The first call sends the request, hides the social window and shows the card at the same 120,
  // 40.
  emotion_form::OpenLoverCard();
  EXPECT_EQ(net.Sent(), std::vector<std::string>{B({45, 4})});
  EXPECT_FALSE(social.Visible);
  EXPECT_TRUE(card.Visible);
  EXPECT_EQ(card.Left, 120);
  EXPECT_EQ(card.Top, 40);
  EXPECT_EQ(gui::WindowFacade("TFq_EmotiomForm").Calls, std::vector<std::string>{"SetPage(4)"});

  // The second call finds the card visible and closes it, but still sends, so the running total is
  // 2.
  emotion_form::OpenLoverCard();
  EXPECT_EQ(net.Sent().size(), 2u);
  EXPECT_FALSE(card.Visible);

  // The global pointer is cleared before the local handler goes away. The windows are declared
  // after the handler and destroyed before it, so they are removed first.
  UIHandler = nullptr;
  handler.RemoveWindow(&social);
  handler.RemoveWindow(&card);
  gui::ResetWindowFacades();
}

}  // namespace
