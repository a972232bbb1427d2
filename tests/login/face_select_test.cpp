// The face selection window: faces wrap within 1..7, OK keeps the choice
// and sends nothing (9/0 has no request row), Cancel returns to the list;
// OK and Cancel click, and the current face is drawn over the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/sound_writers.h"
#include "gui/lists/editor.h"
#include "login/creation_messages.h"
#include "login/face_select.h"
#include "platform/audio.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/login/login_paint_fixture.h"
#include "tests/login/login_world.h"
#include "world/actor_set.h"

namespace {

TEST(FaceSelect, FacesWrapAndOkKeepsTheChoiceWithoutSending) {
  logintest::LoginWorld w{RegisterCreationMessages};
  TFq_SelectCharacter characters;
  SelectCharacterForm = &characters;
  TVu_FaceSel window;
  window.Show();
  window.PrevFace();
  EXPECT_EQ(window.Face, 7);
  window.NextFace();
  EXPECT_EQ(window.Face, 1);
  window.NextFace();
  EXPECT_EQ(window.NameBox->Text, "Newbie");
  window.Confirm();
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(window.Choice.Name, "Newbie");
  EXPECT_EQ(window.Choice.Face, 2);
  EXPECT_TRUE(w.Sent().empty());
  window.Show();
  window.Cancel();
  EXPECT_FALSE(window.Visible);
  EXPECT_TRUE(characters.Visible);
  EXPECT_EQ(characters.DoorState, 1);
  SelectCharacterForm = nullptr;
}

// A drawing screen whose sound player notes each effect it starts.
class FaceSelScreen : public LoginPaintTest {
 protected:
  void SetUp() override {
    LoginPaintTest::SetUp();
    dir_.Write("sound/wav0151.wav",
               fixtures::MakePcmWav(22'050, 1, 16, fixtures::Bytes(441 * 2, 0)));
    platform::ForgetDirectoryCache();
    SoundDevice = &audio_;
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
    SoundLinks().SettingsEffectsOn = [this] {
      const std::string& file = SoundPlayer->Streams[kFirstEffectStream]->FileName();
      played_.push_back(file.substr(ExeDir.size()));
      return false;
    };
  }
  void TearDown() override {
    SoundLinks().SettingsEffectsOn = nullptr;
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    LoginPaintTest::TearDown();
  }

  platform::NullAudioDevice audio_;
  std::vector<std::string> played_;
};

TEST_F(FaceSelScreen, OkAndCancelClick) {
  logintest::LoginWorld w{RegisterCreationMessages};
  TVu_FaceSel window;
  window.Show();
  window.Confirm();
  window.Show();
  window.Cancel();
  EXPECT_EQ(played_, (std::vector<std::string>{"sound\\wav0151.wav", "sound\\wav0151.wav"}));
}

TEST_F(FaceSelScreen, TheCurrentFaceIsDrawnCutToItsShownPart) {
  Solid("form_module", 500, 330, kGrey);
  Solid("f002", 200, 200, kRed);
  Solid("f003", 200, 200, kGreen);
  THumManage actors;   // finds the faces f001..f007 (and is the actor manager while it lives)
  TVu_FaceSel window;  // centred: (150, 135)
  window.Show();
  const struct {
    uint8_t face;
    uint16_t inside;  // at the picture's top left and bottom right
  } cases[] = {{2, Rgb565(kRed)}, {3, Rgb565(kGreen)}, {5, Rgb565(kGrey)}};  // 5: no picture
  for (const auto& c : cases) {
    ClearFrame();
    window.Face = c.face;
    window.Paint();
    EXPECT_EQ(Fb(150 + 70, 135 + 30), c.inside) << int(c.face);
    EXPECT_EQ(Fb(150 + 70 + 139, 135 + 30 + 174), c.inside) << int(c.face);
    // Only 140 x 175 of the picture shows.
    EXPECT_EQ(Fb(150 + 70 + 140, 135 + 30), Rgb565(kGrey)) << int(c.face);
    EXPECT_EQ(Fb(150 + 70, 135 + 30 + 175), Rgb565(kGrey)) << int(c.face);
  }
}

}  // namespace
