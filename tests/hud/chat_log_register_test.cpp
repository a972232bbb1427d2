/*
 * Checks that making a window through its registered factory also publishes it in the global
 * pointer for its form, and that windows start hidden. A recorder collects the factories, and Make
 * then builds a window from its class name. The test owns each window through a unique_ptr while
 * the global is only an alias, so the globals are set back to null before the owners go out of
 * scope. The world-entry steps are checked by key alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "hud/channel_forms.h"
#include "hud/chat_copy_form.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/chat_log_register.h"
#include "hud/huminfo_form.h"
#include "hud/option_form.h"
#include "hud/register_windows.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "platform/registration.h"
#include "tests/gui/window_registry_recorder.h"
#include "tests/hud/chat_fixture.h"

namespace {

// Keeps the keys and drops the actions, so registering runs no step. A key registered twice fails
// at the insert, since the set alone would hide the duplicate.
struct StepRecorder : registration::StepRegistry {
  void Register(std::string_view Key, registration::Action) override {
    EXPECT_TRUE(Keys.insert(std::string(Key)).second) << Key;
  }
  std::set<std::string> Keys;
};

}  // namespace

TEST_F(ChatTest, RegistrationMakesTheLogsAndFillsTheWorldEntry) {
  WindowRegistryRecorder factories;
  RegisterWindowClasses_chatLog(factories);
  std::unique_ptr<TFq_Component> w(factories.Make("TWorldMsgForm"));
  std::unique_ptr<TFq_Component> m(factories.Make("TTalkMsgForm"));
  // Stops here if a factory gave null, because the lines below dereference the globals.
  ASSERT_TRUE(w && m);
  ASSERT_EQ(static_cast<TFq_Component*>(TalkMsgForm), m.get());
  ASSERT_EQ(static_cast<TFq_Component*>(WorldMsgForm), w.get());
  EXPECT_FALSE(TalkMsgForm->Visible);
  std::unique_ptr<TFq_Component> copy(factories.Make("TTalkForm"));
  ASSERT_EQ(static_cast<TFq_Component*>(TalkCopyForm), copy.get());
  EXPECT_FALSE(TalkCopyForm->Visible);
  TalkCopyForm = nullptr;

  StepRecorder entry;
  RegisterChatLog(entry);
  // Set equality is exact: a missing key fails and so does an extra one, but the order of
  // registration is not checked.
  EXPECT_EQ(entry.Keys, (std::set<std::string>{"LoadChatSettings", "ChatLog", "HvChatLog",
                                               "WorldMsgForm", "HvWorldMsgForm"}));

  // The globals outlive this test; left set, they would dangle once the unique_ptrs free the
  // windows.
  TalkMsgForm = nullptr;
  WorldMsgForm = nullptr;
}

TEST(HudWindows, RegistrationMakesTheSettingsOptionsAndNoticeWindowsHidden) {
  WindowRegistryRecorder factories;
  RegisterWindowClasses_hud(factories);
  std::unique_ptr<TFq_Component> system(factories.Make("TFq_SystemForm"));
  std::unique_ptr<TFq_Component> options(factories.Make("TWk_OptionForm"));
  std::unique_ptr<TFq_Component> notice(factories.Make("TQo_WillCloseForm1"));
  ASSERT_TRUE(system && options && notice);
  EXPECT_EQ(static_cast<TFq_Component*>(SystemForm), system.get());
  EXPECT_EQ(static_cast<TFq_Component*>(Wk_OptionForm), options.get());
  EXPECT_EQ(static_cast<TFq_Component*>(WillCloseForm1), notice.get());
  for (const TFq_Component* window : {system.get(), options.get(), notice.get()})
    EXPECT_FALSE(window->Visible);
  // The sound switches start on.
  EXPECT_TRUE(SystemForm->EffectsOn());
  // Each of the two forms answers for its own switch, so both are asked.
  EXPECT_TRUE(Wk_OptionForm->EffectsOn());
  SystemForm = nullptr;
  Wk_OptionForm = nullptr;
  WillCloseForm1 = nullptr;
}

TEST(HudWindows, RegistrationMakesTheChannelAndPlayerInfoWindowsHidden) {
  WindowRegistryRecorder factories;
  RegisterWindowClasses_hud(factories);
  std::unique_ptr<TFq_Component> server(factories.Make("TZi_channelForm"));
  std::unique_ptr<TFq_Component> local(factories.Make("TKq_ChannelForm"));
  std::unique_ptr<TFq_Component> info(factories.Make("TZi_HuminfoForm"));
  ASSERT_TRUE(server && local && info);
  // The two channel windows differ in class and global; comparing addresses catches a swap between
  // them.
  EXPECT_EQ(static_cast<TFq_Component*>(Zi_channelForm), server.get());
  EXPECT_EQ(static_cast<TFq_Component*>(Kq_ChannelForm), local.get());
  EXPECT_EQ(static_cast<TFq_Component*>(Zi_HuminfoForm), info.get());
  for (const TFq_Component* window : {server.get(), local.get(), info.get()})
    EXPECT_FALSE(window->Visible);
  Zi_channelForm = nullptr;
  Kq_ChannelForm = nullptr;
  Zi_HuminfoForm = nullptr;
}
