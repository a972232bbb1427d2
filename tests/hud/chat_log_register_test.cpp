#include <gtest/gtest.h>

#include <string>

#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/chat_log_register.h"
#include "shell/loading/window_factories.h"
#include "shell/world/world_entry.h"
#include "tests/hud/chat_fixture.h"

TEST_F(ChatTest, RegistrationMakesTheLogsAndFillsTheWorldEntry) {
  shell::WindowFactoryRegistry factories;
  RegisterWindowClasses_chatLog(factories);
  const registration::WindowFactory* world = factories.FindWindow("TWorldMsgForm");
  const registration::WindowFactory* main = factories.FindWindow("TTalkMsgForm");
  ASSERT_TRUE(world && main);
  TFq_Component* w = world->Create();
  TFq_Component* m = main->Create();
  world->Bind(w, 0);
  main->Bind(m, 0);
  ASSERT_EQ(static_cast<TFq_Component*>(TalkMsgForm), m);
  ASSERT_EQ(static_cast<TFq_Component*>(WorldMsgForm), w);
  EXPECT_FALSE(TalkMsgForm->Visible);

  shell::ResetWorldEntry();
  RegisterChatLog(shell::WorldEntry().Entry);
  for (const shell::EntryRow& row : shell::WorldEntry().Entry.Rows()) {
    if (row.Key == "LoadChatSettings" || row.Key == "ChatLog" || row.Key == "WorldMsgForm") {
      EXPECT_TRUE(row.HasOwner()) << row.Key;
    }
  }

  shell::ResetWorldEntry();
  delete m;
  delete w;
  TalkMsgForm = nullptr;
  WorldMsgForm = nullptr;
}
