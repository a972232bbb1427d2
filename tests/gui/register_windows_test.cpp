#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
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
