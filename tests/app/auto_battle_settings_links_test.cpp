// The program's wiring of drops onto the auto-battle settings' method keys:
// bag items and hot-key skills reach the window by the key they land on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/links.h"
#include "battle/ui/auto_battle_settings_form.h"
#include "battle/ui/method_keys.h"
#include "hud/hotkey_links.h"
#include "items/item_window_links.h"
#include "player/player.h"
#include "tests/support/timed_msg_box.h"

namespace {

// Drives the two drop hooks set up by WireBattleLinks, one for bag items and one for hot-key
// skills, and checks both the returned flag and the messages shown. SetUp publishes the player and
// the window through globals. TearDown clears these and empties both link tables before the
// members go.
class AutoBattleSettingsLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    WireBattleLinks();
    LocalPlayer = &player_;
    AutoBattleSettingsForm = &form_;
  }
  void TearDown() override {
    AutoBattleSettingsForm = nullptr;
    LocalPlayer = nullptr;
    HotKeyLinks() = {};
    ItemWindowLinks() = {};
  }
  TPlayer player_;
  TAutoSlgPlayForm form_;
  std::vector<std::string> shown_;
  // Declared after shown_, so it is destroyed first and its callback never writes to a dead
  // vector.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t) { shown_.push_back(text); }};
};

TEST_F(AutoBattleSettingsLinks, OnlyTheWindowsOwnKeysTakeDrops) {
  TKz_MethodKey foreign;  // a key of the method window
  struct Case {
    const char* name;
    bool item;
    TFq_GrBasic* target;
    bool taken;
    std::vector<std::string> shown;
  };
  // A drop can be taken and still refused: item 20001 on DefaultKeys[0] returns true with a
  // message, while the foreign key returns false in silence.
  const std::vector<Case> cases = {
      {"an item on a default key", true, form_.DefaultKeys[0], true, {"Unable to set this item"}},
      {"an item on the window's ground", true, &form_, false, {}},
      {"an item on another window's key", true, &foreign, false, {}},
      {"an unknown skill on a sequence key",
       false,
       form_.SequenceKeys[1],
       true,
       {"Select player skill"}},
      {"a skill on another window's key", false, &foreign, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first row leaves a message behind, which would fail the second row, where none is
    // expected.
    shown_.clear();
    const bool taken = c.item ? ItemWindowLinks().DropOnAutoBattleKey(c.target, 20001)
                              : HotKeyLinks().DropOnAutoBattleKey(c.target, 12345);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(shown_, c.shown);
  }
}

}  // namespace
