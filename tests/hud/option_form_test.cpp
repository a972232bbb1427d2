// The options window through its buttons: the option switches and what
// they send, the chat colours and background it steps on the main chat log,
// the sound switches, mode and sliders as volumes, and the drawn channel
// names and help.
#include "hud/option_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/ensign.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/channel_forms.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/option_messages.h"
#include "hud/system_form.h"
#include "platform/audio.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "tests/hud/chat_fixture.h"
#include "tests/support/net_session.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;

class OptionFormTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    RegisterOptionMessages(net_.Connect.Handlers, net_.Connect.Builders);
    SystemForm = &system_;
    TalkMsgForm = &log_;
    Kq_ChannelForm = &channels_;
  }
  void TearDown() override {
    SystemForm = nullptr;
    TalkMsgForm = nullptr;
    Kq_ChannelForm = nullptr;
    ChatTest::TearDown();
  }
  static void Click(TFq_Button* b) { b->OnLeftUp(); }
  // The colour entry a kind of the main log is drawn in.
  int32_t Entry(uint8_t kind) {
    for (size_t i = 0; i < TextColors.size(); ++i)
      if (TextColors[i] == log_.ChatList->KindColours[kind]) return int32_t(i);
    return -1;
  }

  nettest::NetSession net_;
  TFq_SystemForm system_;
  TTalkMsgForm log_;
  TKq_ChannelForm channels_;
  TWk_OptionForm form_;
};

TEST_F(OptionFormTest, OptionSwitchesSendTheSettingsWindowsStatesAndCycleLevels) {
  // The first two show the settings window's PK and join switches, and a
  // click flips those, whose states the requests carry.
  system_.Switches[1] = 2;
  system_.Switches[2] = 1;
  form_.Show();
  EXPECT_EQ(form_.OptionButtons[0]->PictureName, "btn_off");
  EXPECT_EQ(form_.OptionButtons[1]->PictureName, "btn_on");
  Click(form_.OptionButtons[0]);
  Click(form_.OptionButtons[1]);
  EXPECT_EQ(system_.Switches[1], 1);
  EXPECT_EQ(system_.Switches[2], 2);
  EXPECT_EQ(form_.OptionButtons[0]->PictureName, "btn_on");
  EXPECT_EQ(form_.OptionButtons[1]->PictureName, "btn_off");
  EXPECT_EQ(net_.Sent(), (Lines{B({33, 1, 1}), B({33, 2, 2})}));
  // A switch the server changes shows on the next frame.
  system_.SetSwitch(1, 2);
  TFq_HInputDevice device;
  form_.PaintTree(device);
  EXPECT_EQ(form_.OptionButtons[0]->PictureName, "btn_off");

  // The third opens and closes the client-only channel window.
  Click(form_.OptionButtons[2]);
  EXPECT_TRUE(channels_.Visible);
  Click(form_.OptionButtons[2]);
  EXPECT_FALSE(channels_.Visible);

  // The fourth steps 1 -> 5 -> 1.
  const Lines pictures = {"btn_no2", "btn_no3", "btn_no4", "btn_no5", "btn_no1"};
  for (const std::string& picture : pictures) {
    Click(form_.OptionButtons[3]);
    EXPECT_EQ(form_.OptionButtons[3]->PictureName, picture);
  }
  EXPECT_EQ(form_.Levels, (std::array<uint8_t, 2>{1, 1}));
}

TEST_F(OptionFormTest, ArrowsStepChannelColoursAndTheBackgroundWithWrapping) {
  log_.SetKindColor(3, 10);
  Click(form_.RightArrows[1]);  // whispers: 10 wraps to 0
  EXPECT_EQ(Entry(3), 0);
  Click(form_.LeftArrows[1]);
  EXPECT_EQ(Entry(3), 10);
  // Row 4 colours the alliance lines (kind 7), row 5 the world lines (1).
  log_.SetKindColor(7, 4);
  log_.SetKindColor(1, 0);
  Click(form_.RightArrows[4]);
  Click(form_.LeftArrows[5]);
  EXPECT_EQ(Entry(7), 5);
  EXPECT_EQ(Entry(1), 10);
  // The first row's left arrow also steps the world lines.
  log_.SetKindColor(2, 6);
  Click(form_.LeftArrows[0]);
  EXPECT_EQ(Entry(2), 5);
  EXPECT_EQ(Entry(1), 9);
  Click(form_.RightArrows[0]);
  EXPECT_EQ(Entry(2), 6);
  EXPECT_EQ(Entry(1), 9);

  // The background: 0 -> 1 -> 2 -> 0 to the right, and the preview follows.
  form_.Show();
  Click(form_.RightArrows[6]);
  EXPECT_EQ(log_.BackgroundNo, 1);
  EXPECT_EQ(form_.Preview->PictureName, log_.Pictures[1]);
  Click(form_.LeftArrows[6]);
  Click(form_.LeftArrows[6]);
  EXPECT_EQ(log_.BackgroundNo, 2);
  EXPECT_EQ(form_.Preview->PictureName, log_.Pictures[2]);
}

TEST_F(OptionFormTest, SoundSwitchesModeAndSlidersSetTheVolumes) {
  platform::NullAudioDevice device;
  SoundDevice = &device;
  CreateSoundPlayer();
  ASSERT_EQ(SoundReady, 1);
  const uint8_t musicMode = MusicMode;

  Click(form_.EffectButton);  // off
  EXPECT_FALSE(form_.EffectsOn());
  EXPECT_EQ(form_.EffectButton->PictureName, "btn_off");
  EXPECT_EQ(SoundPlayer->EffectVolume, -10'000);
  EXPECT_EQ(SoundPlayer->MusicVolume, 8 * 300 - 3000);
  Click(form_.EffectButton);
  EXPECT_EQ(SoundPlayer->EffectVolume, 9 * 300 - 3000);
  Click(form_.MusicButton);
  EXPECT_EQ(SoundPlayer->MusicVolume, -10'000);
  Click(form_.MusicButton);

  // Mode 2 shows the music slider; its arrows step it within 0..10 and are
  // heard at once.
  EXPECT_FALSE(form_.MusicSlider->Visible);
  Click(form_.SoundModeButton);
  EXPECT_EQ(form_.SoundMode, 2);
  EXPECT_EQ(MusicMode, 2);
  EXPECT_TRUE(form_.MusicSlider->Visible && form_.MusicArrows[1]->Visible);
  for (int i = 0; i < 4; ++i)
    Click(form_.MusicArrows[1]);
  EXPECT_EQ(form_.MusicSlider->Position, 10);
  EXPECT_EQ(SoundPlayer->MusicVolume, 0);
  for (int i = 0; i < 12; ++i)
    Click(form_.MusicArrows[0]);
  EXPECT_EQ(SoundPlayer->MusicVolume, -3000);
  Click(form_.SoundModeButton);
  EXPECT_EQ(form_.SoundModeButton->PictureName, "btn_No1");
  EXPECT_FALSE(form_.MusicSlider->Visible);

  MusicMode = musicMode;
  FreeSoundPlayer();
  SoundReady = 0;
  SoundDevice = nullptr;
}

TEST_F(OptionFormTest, ChannelNamesAreDrawnInTheirColoursAndTheHoveredRowsHelp) {
  UseFonts();
  log_.SetKindColor(2, 1);  // Local in entry 1
  TFq_HInputDevice device;
  form_.Show();
  ClearFrameBuffer();
  device.SetMousePos(0, 0);
  form_.PaintTree(device);
  EXPECT_EQ(form_.SelectedRow, TWk_OptionForm::kNoRow);
  // Some pixel of the first name is in Local's colour.
  // The colour table holds $00BBGGRR.
  const uint32_t c = TextColors[1];
  const uint16_t local = To565({uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
  bool found = false;
  for (int32_t y = 46; y < 62 && !found; ++y)
    for (int32_t x = 384; x < 430 && !found; ++x)
      found = Fb(344 + x, y) == local;
  EXPECT_TRUE(found);

  // Over the third colour row's icon: that row's help, written in the
  // help panel.
  ClearFrameBuffer();
  device.SetMousePos(344 + 265, 47 + 2 * 35 + 5);
  form_.PaintTree(device);
  EXPECT_EQ(form_.SelectedRow, 7);
  int32_t ink = 0;
  for (int32_t y = 298; y < 314; ++y)
    for (int32_t x = 256; x < 428; ++x)
      ink += Fb(344 + x, y) == To565({255, 255, 255});
  EXPECT_GT(ink, 20);
}

}  // namespace
