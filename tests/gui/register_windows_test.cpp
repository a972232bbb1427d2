/*
 * Registers the gui windows with a recorder, makes them by class name and row from the recorded
 * factories, and checks which global pointer each one lands in. The unique_ptrs in made own the
 * windows; the globals are just second pointers to them. So a test sets its globals back to null
 * while made is still alive, as they would otherwise point at deleted windows once the test
 * returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/frame_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/forms/skin_select_form.h"
#include "gui/register_windows.h"
#include "tests/gui/window_registry_recorder.h"

// The plain boxes' rows in table order: the system box, 22 boxes of single
// features, the common box.
TEST(GuiWindows, TheMessageBoxesLandInTheirGlobalsByRow) {
  WindowRegistryRecorder factories;
  RegisterWindowClasses_gui(factories);
  std::vector<std::unique_ptr<TFq_Component>> made;
  for (int32_t row = 0; row < 24; ++row)
    made.emplace_back(factories.Make("TFq_TalkMsgFormPlus", row));
  for (const auto& window : made) {
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Visible);
  }
  EXPECT_EQ(static_cast<TFq_Component*>(SystemMsgBox), made.front().get());
  EXPECT_EQ(static_cast<TFq_Component*>(MsgBox), made.back().get());
  // Only the common box hides the other windows.
  for (size_t i = 0; i < made.size(); ++i)
    EXPECT_EQ(static_cast<TFq_TalkMsgFormPlus*>(made[i].get())->HideOthers, i + 1 == made.size())
        << i;
  SystemMsgBox = MsgBox = nullptr;
}

// The variants' rows: each box in its global, of its class.
TEST(GuiWindows, TheBoxVariantsLandInTheirGlobals) {
  WindowRegistryRecorder factories;
  RegisterWindowClasses_gui(factories);
  std::vector<std::unique_ptr<TFq_Component>> made;
  // Ownership stays in made, and the caller gets a plain pointer to compare. Growth of the vector
  // moves the unique_ptrs and not the windows.
  auto make = [&](const char* cls, int32_t row) {
    made.emplace_back(factories.Make(cls, row));
    return made.back().get();
  };
  // EXPECT_EQ takes its arguments by reference, so the global is read after make has run. The cast
  // gives null for a window of another class, which then differs from a filled global.
  EXPECT_EQ(dynamic_cast<TGy_TalkMsgFormPlus_1*>(make("TGy_TalkMsgFormPlus_1", 0)), TimedMsgBox);
  EXPECT_EQ(make("TGy_TalkMsgFormPlus_1", 1), TimedMsgBox3);
  EXPECT_EQ(make("TGy_TalkMsgFormPlus_2", 0), TimedMsgBox2);
  EXPECT_EQ(make("TAvgMsgForm", 0), StoryMsgBox);
  EXPECT_EQ(make("TKz_TalkMsgFormPlus_1", 0), PortraitMsgBox);
  EXPECT_EQ(make("TKz_TalkMsgFormPlus_2", 0), QuizMsgBox);
  EXPECT_EQ(make("THv_TalkMsgFormPlus", 0), ChoiceMsgBox);
  EXPECT_EQ(make("THv_TalkMsgFormPlus_2", 0), ChoiceMsgBox2);
  EXPECT_EQ(make("THv_TalkMsgFormPlus_2", 1), ChoiceMsgBox3);
  // A null window would have matched a global that was still null above; this loop catches that
  // pair.
  for (const auto& window : made) {
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Visible);
  }
  TimedMsgBox = nullptr;
  TimedMsgBox2 = nullptr;
  TimedMsgBox3 = nullptr;
  StoryMsgBox = nullptr;
  PortraitMsgBox = nullptr;
  QuizMsgBox = nullptr;
  ChoiceMsgBox = nullptr;
  ChoiceMsgBox2 = ChoiceMsgBox3 = nullptr;
}

// The skin choice: hidden, in its global and laid out once registered.
TEST(GuiWindows, TheSkinChoiceLaysItselfOutAfterRegistration) {
  WindowRegistryRecorder factories;
  RegisterWindowClasses_gui(factories);
  std::unique_ptr<TFq_Component> made(factories.Make("TFq_SkinSelectForm"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<TFq_Component*>(SkinSelectForm), made.get());
  EXPECT_FALSE(made->Visible);
  EXPECT_EQ(made->PictureName, "form_module_1");
  EXPECT_EQ(made->Width, 218);
  SkinSelectForm = nullptr;
}
