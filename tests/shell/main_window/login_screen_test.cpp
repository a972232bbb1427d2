// The login screens' background, logo and web-shop button area; the login
// music with its loop, its closing at world entry and its replay; the
// application's volume levels; the map's ambient sound in the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/jpeg_writers.h"
#include "fixtures/sound_writers.h"
#include "hud/system_form.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/media_player.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/start/login_background.h"
#include "shell/world/game_control.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/shell/main_window/shell_fixture.h"
#include "world/map.h"

namespace {

TEST(LoginWebShopButton, HitAreaIsItsDrawnStrip) {
  const struct {
    int32_t x, y;
    bool hit;
  } cases[] = {
      {48, 576, true},   {236, 589, true},  {237, 580, false}, {47, 580, false},
      {100, 575, false}, {100, 590, false}, {100, 580, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TForm1::CheckBrowser(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// --- Background and logo --------------------------------------------------------

constexpr fixtures::Rgb kGroundColour{0x80, 0x80, 0x80};
constexpr fixtures::Rgb kLogoColour{0xF8, 0x00, 0x00};
constexpr int32_t kLogoWidth = 30;
constexpr int32_t kLogoHeight = 20;

class LoginScreenTest : public ShellTest {
 protected:
  // Loose pictures show whole 64-pixel tiles only: this one covers the screen.
  void WriteGround() {
    dir_.Write("pic/LogPic1.jpg", fixtures::MakeJpeg(fixtures::Picture(832, 640, kGroundColour)));
  }
  void WriteLogo() {
    dir_.Write("menu/skins/default/Icon_LoginLogo_1.bmp",
               fixtures::MakeBmp(fixtures::Picture(kLogoWidth, kLogoHeight, kLogoColour)));
  }
  // A frame, then two more that must not touch the file system.
  void ExpectSteadyFrames(const char* what) {
    Frame();
    const uint64_t before = platform::LookupCount();
    Frame();
    Frame();
    EXPECT_EQ(platform::LookupCount(), before) << what;
  }
  // Each colour channel within a JPEG's rounding of the expected one.
  static bool Near(uint16_t got, fixtures::Rgb want) {
    const uint16_t w = To565(want);
    return std::abs(int(got >> 11) - int(w >> 11)) <= 1 &&
           std::abs(int((got >> 5) & 63) - int((w >> 5) & 63)) <= 2 &&
           std::abs(int(got & 31) - int(w & 31)) <= 1;
  }
};

TEST_F(LoginScreenTest, BackgroundAtTheTopLeftAndLogoAtTheTopRight) {
  WriteGround();
  WriteLogo();
  Start();
  Frame();
  EXPECT_TRUE(Near(BackPixel(0, 0), kGroundColour));
  EXPECT_TRUE(Near(BackPixel(400, 300), kGroundColour));
  EXPECT_TRUE(Near(BackPixel(799, 599), kGroundColour));
  // The logo's right edge is the screen's.
  EXPECT_EQ(BackPixel(800 - kLogoWidth, 0), To565(kLogoColour));
  EXPECT_EQ(BackPixel(799, kLogoHeight - 1), To565(kLogoColour));
  EXPECT_TRUE(Near(BackPixel(800 - kLogoWidth - 1, 0), kGroundColour));
  EXPECT_TRUE(Near(BackPixel(799, kLogoHeight), kGroundColour));
  // The web-shop button is drawn over the background.
  EXPECT_EQ(BackPixel(5, 560), To565(kWebLooks[0]));
  ASSERT_NE(Ground, nullptr);
  EXPECT_GE(Ground->LogoIndex, 0);
}

TEST_F(LoginScreenTest, MissingBackgroundAndLogoDrawNothingAndStartUpGoesOn) {
  Start();
  EXPECT_FALSE(form_->SetupFailed);
  EXPECT_TRUE(boxes_.Log.empty());
  ASSERT_NE(Ground, nullptr);
  Frame();
  Frame();
  EXPECT_EQ(BackPixel(0, 0), 0);
  EXPECT_EQ(BackPixel(799, 0), 0);
  EXPECT_EQ(Ground->LogoIndex, -1);
  EXPECT_EQ(BackPixel(5, 560), To565(kWebLooks[0]));  // the rest of the screen still draws
  // A background that turns up later is drawn from then on.
  WriteGround();
  platform::ForgetDirectoryCache();
  Frame();
  EXPECT_TRUE(Near(BackPixel(0, 0), kGroundColour));
}

TEST_F(LoginScreenTest, ABrokenBackgroundFileDrawsNothing) {
  dir_.Write("pic/LogPic1.jpg", std::string("not a picture"));
  WriteLogo();
  Start();
  Frame();
  EXPECT_EQ(BackPixel(0, 0), 0);
  EXPECT_EQ(BackPixel(799, 0), To565(kLogoColour));
}

// Once the background has been looked for, further frames neither look for
// nor read it again.
TEST_F(LoginScreenTest, SteadyFramesTouchNoFileWhetherTheBackgroundIsMissingOrDrawn) {
  WriteLogo();
  Start();
  ExpectSteadyFrames("missing");
  EXPECT_EQ(BackPixel(0, 0), 0);
  WriteGround();
  platform::ForgetDirectoryCache();
  ExpectSteadyFrames("drawn");
  EXPECT_TRUE(Near(BackPixel(0, 0), kGroundColour));
}

// --- Music, volume and ambient sound --------------------------------------------

class LoginSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    clock_.Advance(10'000);
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    ExeDir = platform::InstallRoot();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    form_->MediaPlayer1 = &login_;
    form_->DXSound1 = &device_;
    SoundDevice = &device_;
    MusicMediaPlayer = &second_;
    SoundLinks().SettingsEffectsOn = [] { return true; };
    SoundLinks().OptionsEffectsOn = [] { return true; };
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
    FCtrl = &ctrl_;
    LocalPlayer = &player_;
    SceneMap = &map_;
    SystemForm = &system_;
  }
  void TearDown() override {
    SoundLinks() = {};
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    MusicMediaPlayer = nullptr;
    MusicMode = MusicThroughMediaPlayer;
    FCtrl = nullptr;
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    SystemForm = nullptr;
    Form1 = nullptr;
    form_.reset();
    platform::SetInstallRoot(".");
    platform::SetClock(nullptr);
  }

  void WriteWave(const std::string& name) {
    dir_.Write(name, fixtures::MakePcmWav(22'050, 1, 16, fixtures::Bytes(4'410, 0)));
  }
  static size_t Count(const std::vector<std::string>& log, const std::string& entry) {
    return size_t(std::count(log.begin(), log.end(), entry));
  }
  // The ambient streams' files that play.
  std::vector<std::string> AmbientFiles() const {
    std::vector<std::string> files;
    for (int i = 2; i <= 7; ++i) {
      const auto& s = SoundPlayer->Streams[size_t(i)];
      if (s && s->Playing()) files.push_back(s->FileName());
    }
    return files;
  }
  // The world: the player at (x, y) in the world, effects switched on.
  void EnterWorld(int32_t x, int32_t y) {
    ctrl_.InWorld = 1;
    player_.X = x;
    player_.Y = y;
  }
  void AddSoundArea(uint16_t cx, uint16_t cy, uint8_t sound, uint8_t range) {
    ++map_.SoundAreaCount;
    map_.SoundAreas[size_t(map_.SoundAreaCount)] = {cx, cy, sound, range};
  }

  // Public for the table of conditions below.
 public:
  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  platform::NullAudioDevice device_;
  platform::FakeMediaPlayer login_;
  platform::FakeMediaPlayer second_;
  std::unique_ptr<TForm1> form_;
  TFCtrl ctrl_;
  TPlayer player_;
  TMap map_;
  TFq_SystemForm system_;
};

TEST_F(LoginSoundTest, StartUpPlaysTheLoginMusicAndPreparesTheSecondTrack) {
  WriteWave("Sound/BGM0013.wav");
  WriteWave("Sound/BGM0011.wav");
  MusicMode = MusicThroughStream;
  form_->StepLoginMusic();
  EXPECT_EQ(login_.Log,
            (std::vector<std::string>{"open " + ExeDir + "Sound\\BGM0013.wav", "play"}));
  EXPECT_TRUE(login_.Enabled());
  EXPECT_TRUE(login_.Playing());
  EXPECT_TRUE(form_->LoginMusicOn);
  EXPECT_EQ(second_.Log,
            (std::vector<std::string>{"open " + ExeDir + "Sound\\BGM0011.wav", "stop"}));
  EXPECT_TRUE(second_.Enabled());
  EXPECT_EQ(MusicMode, MusicThroughMediaPlayer);
}

TEST_F(LoginSoundTest, MissingLoginMusicLeavesThePlayersOffAndSilent) {
  form_->StepLoginMusic();
  EXPECT_FALSE(login_.Enabled());
  EXPECT_TRUE(login_.Log.empty());
  EXPECT_TRUE(second_.Log.empty());
  form_->LoginMusicOn = true;  // the end of start-up sets it in any case
  for (int i = 0; i < 3; ++i)
    form_->CheckStartMusic();
  EXPECT_TRUE(login_.Log.empty());
  // A second track that cannot open leaves only its player off.
  WriteWave("Sound/BGM0013.wav");
  second_.SetOpenFails(true);
  form_->StepLoginMusic();
  EXPECT_TRUE(login_.Enabled());
  EXPECT_FALSE(second_.Enabled());
}

TEST_F(LoginSoundTest, MusicLoopsAtItsEndAndOpensAgainAfterTheWorldClosedIt) {
  WriteWave("Sound/BGM0013.wav");
  form_->StepLoginMusic();
  login_.Log.clear();
  login_.SetPlayedPosition(30'000);
  form_->CheckStartMusic();
  EXPECT_TRUE(login_.Log.empty());   // still playing
  login_.SetPlayedPosition(60'000);  // its end
  form_->CheckStartMusic();
  EXPECT_EQ(login_.Log, (std::vector<std::string>{"seek 0", "play"}));
  EXPECT_TRUE(login_.Playing());

  form_->CloseLoginMusic();  // entering the world
  EXPECT_FALSE(login_.Enabled());
  EXPECT_FALSE(login_.IsOpen());
  login_.Log.clear();
  form_->CheckStartMusic();  // back on the login screens
  EXPECT_EQ(login_.Log,
            (std::vector<std::string>{"open " + ExeDir + "Sound\\BGM0013.wav", "play"}));
  EXPECT_TRUE(login_.Enabled());
  EXPECT_TRUE(login_.Playing());
}

TEST_F(LoginSoundTest, PausedMusicWaitsForAMousePress) {
  WriteWave("Sound/BGM0013.wav");
  form_->StepLoginMusic();
  login_.Stop();
  form_->LoginMusicOn = false;  // an outside movie player took over
  login_.SetPlayedPosition(60'000);
  login_.Log.clear();
  form_->CheckStartMusic();
  EXPECT_TRUE(login_.Log.empty());
  form_->DXDraw1MouseDown(0, 0, 300, 300);
  EXPECT_TRUE(form_->LoginMusicOn);
  EXPECT_EQ(Count(login_.Log, "play"), 1u);
  form_->DXDraw1MouseDown(0, 0, 300, 300);
  EXPECT_EQ(Count(login_.Log, "play"), 1u);  // once
}

TEST_F(LoginSoundTest, VolumeLevelsSetTheMasterVolumeOnlyWhenTheLevelChanges) {
  form_->SetSystemVolume(1);
  EXPECT_FLOAT_EQ(device_.MasterVolume(), 0.8f);
  EXPECT_EQ(form_->VolumeLevel, 1);
  device_.SetMasterVolume(0.5f);
  form_->SetSystemVolume(1);  // the same level: the device is not touched
  EXPECT_FLOAT_EQ(device_.MasterVolume(), 0.5f);
  form_->SetSystemVolume(2);
  EXPECT_FLOAT_EQ(device_.MasterVolume(), 0.8f);
  form_->SetSystemVolume(3);
  EXPECT_FLOAT_EQ(device_.MasterVolume(), 1.0f);
  for (const int32_t other : {0, 4, 255}) {
    device_.SetMasterVolume(0.25f);
    form_->SetSystemVolume(other);
    EXPECT_FLOAT_EQ(device_.MasterVolume(), 0.25f) << other;
    EXPECT_EQ(form_->VolumeLevel, 3) << other;
  }
}

TEST_F(LoginSoundTest, AmbientSoundOfTheAreaUnderThePlayer) {
  const struct {
    uint8_t sound;
    const char* file;
  } cases[] = {{7, "wav0007.wav"}, {123, "wav0123.wav"}, {255, "wav0255.wav"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteWave(std::string("sound/") + c.file);
    map_.SoundAreaCount = 0;
    AddSoundArea(10, 10, c.sound, 5);
    AddSoundArea(10, 10, 1, 5);  // the first area wins
    EnterWorld(200, 210);
    form_->AboutSound();
    EXPECT_EQ(AmbientFiles(), (std::vector<std::string>{ExeDir + "sound\\" + c.file}));
    StopAmbient(-1, -1);
    clock_.Advance(500);
  }
}

TEST_F(LoginSoundTest, NoAreaPlaysNothingButLoopsLeftBehindStillEnd) {
  WriteWave("sound/wav0003.wav");
  AddSoundArea(10, 10, 3, 2);
  EnterWorld(200, 200);
  form_->AboutSound();
  ASSERT_EQ(AmbientFiles().size(), 1u);
  const auto& stream = SoundPlayer->Streams[2];
  ASSERT_TRUE(stream->Looped());
  // Far away, on no area: no new sound, and the old loop ends its pass.
  player_.X = 2'000;
  player_.Y = 2'000;
  clock_.Advance(500);
  const double before = Now();
  form_->AboutSound();
  EXPECT_EQ(AmbientFiles().size(), 1u);
  EXPECT_FALSE(stream->Looped());
  EXPECT_NEAR((Now() - before) * 86'400'000.0, 50.0, 0.5);  // the pause, on the injected clock
}

TEST_F(LoginSoundTest, AmbientUpkeepWaitsForItsTurnAndItsConditions) {
  WriteWave("sound/wav0007.wav");
  AddSoundArea(10, 10, 7, 5);
  struct Case {
    const char* name;
    void (*set)(LoginSoundTest&);
  } cases[] = {
      {"outside the world", [](LoginSoundTest& t) { t.ctrl_.InWorld = 0; }},
      {"in battle", [](LoginSoundTest& t) { t.player_.BattleState = 1; }},
      {"view mode 3", [](LoginSoundTest& t) { t.ctrl_.ViewMode = 3; }},
      {"effects off", [](LoginSoundTest& t) { t.system_.Switches[8] = 2; }},
      {"within 500 ms", [](LoginSoundTest& t) { t.form_->AboutSoundTime = Now(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterWorld(200, 200);
    player_.BattleState = 0;
    ctrl_.ViewMode = 0;
    system_.Switches[8] = 1;
    form_->AboutSoundTime = 0;
    c.set(*this);
    form_->AboutSound();
    EXPECT_TRUE(AmbientFiles().empty());
  }
  form_->AboutSoundTime = 0;
  EnterWorld(200, 200);
  ctrl_.ViewMode = 2;  // not a mode that stops it
  form_->AboutSound();
  EXPECT_EQ(AmbientFiles().size(), 1u);
}

}  // namespace
