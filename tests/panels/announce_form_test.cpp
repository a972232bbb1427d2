/*
 * Drives the announcement window through dispatched messages: 36/2 stores the text and fills the
 * memo, 36/1 shows the window, and closing it sets Continue on the event manager. The globals
 * point at locals of the test, so they are set before the first message and cleared at the end.
 */
#include "panels/announce_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/event_manage.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/memo.h"
#include "tests/support/net_session.h"

namespace {

TEST(Announcement, TheServersTextFillsTheMemoAndShowingStartsAtTheTop) {
  nettest::NetSession net(
      {[](net::Dispatcher& handlers, net::Composer&) { RegisterAnnounceMessages(handlers); }});
  TEventManage events;
  TXe_AnnounceForm form;
  Xe_AnnounceForm = &form;
  EventManage = &events;

  const std::string text = "Castle war tonight. " + std::string(60, 'x');
  ASSERT_TRUE(net.Connect.DispatchBody(fixtures::BodyWriter(36, 2).bytes(text).take()));
  EXPECT_EQ(form.Text, text);
  EXPECT_FALSE(form.Visible);
  ASSERT_TRUE(net.Connect.DispatchBody(fixtures::BodyWriter(36, 1).take()));
  EXPECT_TRUE(form.Visible);
  // Word-wrapped: the text spans several lines of the memo, in order.
  std::vector<std::string> shown;
  // Empty lines are left out, so the count below covers lines with text; the 80 characters have to
  // take more than one.
  for (const std::string& line : form.Memo->Lines)
    if (!line.empty()) shown.push_back(line);
  ASSERT_GT(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("Castle", 0), 0u);
  // An empty text empties the memo.
  ASSERT_TRUE(net.Connect.DispatchBody(fixtures::BodyWriter(36, 2).take()));
  EXPECT_EQ(form.Text, "");

  // Starts at 0 so that the 1 after closing can only come from CloseClick.
  events.Continue = 0;
  form.CloseClick();
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(events.Continue, 1);
  EventManage = nullptr;
  Xe_AnnounceForm = nullptr;
}

}  // namespace
