#pragma once
// The solo games' roads against the demo server of --demo-minigame: the
// world entered by input, a word typed into the local chat starts the game
// of a type on its rules page, and from then on the game's draws come from
// the test's values, whatever the way into the world drew before.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/base/gr_basic.h"
#include "gui/lists/editor.h"
#include "hud/chat_input_bar.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/sport_manage.h"
#include "platform/random.h"
#include "tests/e2e/e2e_client.h"

namespace e2e {

// The screen point at a control's centre, as the input script writes it.
inline std::string CentreOf(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

class SoloGameFixture : public InputClientFixture {
 protected:
  explicit SoloGameFixture(std::vector<uint32_t> values) : values_(std::move(values)) {
    platform::SetRng(&rng_);
  }
  ~SoloGameFixture() override { platform::SetRng(nullptr); }

  // Logs in, types the word and waits for the game of the type.
  void Open(const std::string& word, uint8_t type) {
    Start();
    EnterDemoWorld();
    if (HasFatalFailure()) return;
    rng_.Set(values_);
    EXPECT_TRUE(Run(
        "2 move " + CentreOf(*InputBar->TextBox) + "\n3 click " + CentreOf(*InputBar->TextBox) +
            "\n4 text " + word + "\n5 key 13\n",
        nullptr, [type] { return SportManage->GameType == type; }, 120));
    EXPECT_TRUE(GameStartForm && GameStartForm->Visible) << "the rules page";
  }
  // How many results of the value the server was sent.
  static size_t Reports(const fixtures::FakeGameServer& demo, uint8_t result) {
    const auto& got = demo.Received();
    return size_t(
        std::count(got.begin(), got.end(), fixtures::BodyWriter(57, 1).u8(result).take()));
  }

  std::vector<uint32_t> values_;
  platform::ScriptedRng rng_{values_};
};

}  // namespace e2e
