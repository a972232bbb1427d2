/*
 * Drives the audio mixer without sound hardware. Samples made by a function of the frame index go
 * into a memory wave, an AudioStream reads that wave into its buffer, and NullAudioDevice mixes
 * the playing streams when Advance is called, so exact output samples can be compared. Time moves
 * only through Advance, and Pump tops up the buffers, so a test chooses when a stream runs dry.
 * The last tests put a media player on top of the mixer and run one real SDL device against the
 * clock.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

#include "platform/media_player.h"
#include "platform/wave_base.h"

namespace {

using platform::AudioStream;
using platform::MemoryWaveStream;
using platform::NullAudioDevice;
using platform::WaveFormat;

// Frames of 44.1 kHz 16-bit stereo made by a function of the frame index.
std::vector<uint8_t> Stereo(int frames, const std::function<std::pair<int16_t, int16_t>(int)>& f) {
  // One frame is 4 bytes: a 16-bit left sample, then a 16-bit right one. The byte positions in the
  // tests below are therefore frame numbers times 4.
  std::vector<uint8_t> bytes(size_t(frames) * 4);
  for (int i = 0; i < frames; ++i) {
    const auto [l, r] = f(i);
    const int16_t s[2] = {l, r};
    std::memcpy(bytes.data() + size_t(i) * 4, s, 4);
  }
  return bytes;
}

// The caller keeps ownership: streams get only the raw pointer, so each test declares the wave
// before the stream and thereby destroys it after. Keeping the pointer also lets tests ask the
// wave for its position and read count.
std::unique_ptr<MemoryWaveStream> Constant(int frames, int16_t l, int16_t r) {
  return std::make_unique<MemoryWaveStream>(platform::PcmWaveFormat(44'100, 2, 16),
                                            Stereo(frames, [&](int) {
                                              return std::pair{l, r};
                                            }));
}

// A ramp: frame i holds (i, -i), so any frame of the output names its source.
std::unique_ptr<MemoryWaveStream> Ramp(int frames) {
  return std::make_unique<MemoryWaveStream>(platform::PcmWaveFormat(44'100, 2, 16),
                                            Stereo(frames, [](int i) {
                                              // The 16-bit casts wrap for ramps longer than 32768
                                              // frames: frame 39690 holds -25846. A value still
                                              // names one frame only, because 44,100 frames are
                                              // fewer than 65,536.
                                              return std::pair{int16_t(i), int16_t(-i)};
                                            }));
}

// Output is interleaved left, right. It covers only the latest Advance, so the frame index starts
// at 0 again with every call.
int16_t L(const NullAudioDevice& d, size_t frame) {
  return d.LastOutput()[2 * frame];
}
int16_t R(const NullAudioDevice& d, size_t frame) {
  return d.LastOutput()[2 * frame + 1];
}

// Runs the device as the frame loop would: pump, then 30 ms of output.
void RunFrames(NullAudioDevice& device, int frames) {
  for (int i = 0; i < frames; ++i) {
    device.Pump();
    device.Advance(30);
  }
}

// The factor is 10^(value / 2000), so -2000 gives 0.1 and -600 gives about 0.501. Volume lowers
// both sides; a positive pan lowers only the left, a negative one only the right. The two
// multiply: volume -2000 with pan -4000 leaves 0.1 on the left and 0.1 * 0.01 = 0.001 on the
// right.
TEST(AudioGain, VolumeAndPanInHundredthsOfADecibel) {
  struct Case {
    int32_t volume, pan;
    float left, right;
  } cases[] = {
      {0, 0, 1.0f, 1.0f},         {-2000, 0, 0.1f, 0.1f},       {-600, 0, 0.50119f, 0.50119f},
      {-10000, 0, 0, 0},          {0, 10000, 0, 1.0f},          {0, -10000, 1.0f, 0},
      {-2000, 2000, 0.01f, 0.1f}, {-2000, -4000, 0.1f, 0.001f},
  };
  for (const Case& c : cases) {
    const platform::StereoGain g = platform::GainOf(c.volume, c.pan);
    EXPECT_NEAR(g.Left, c.left, 1e-5) << c.volume << " " << c.pan;
    EXPECT_NEAR(g.Right, c.right, 1e-5) << c.volume << " " << c.pan;
  }
}

TEST(AudioMix, AppliesVolumeAndPanToSamples) {
  struct Case {
    int32_t volume, pan;
    int16_t left, right;
  } cases[] = {
      {0, 0, 10000, -8000},    {-2000, 0, 1000, -800}, {0, 2000, 1000, -8000},
      {0, -2000, 10000, -800}, {-10000, 0, 0, 0},      {-20000, 99999, 0, 0},  // clamped
      {500, 0, 10000, -8000},                                                  // clamped to 0
  };
  for (const Case& c : cases) {
    NullAudioDevice device;
    auto wave = Constant(4410, 10000, -8000);
    AudioStream s(device);
    ASSERT_TRUE(s.SetWaveStream(wave.get()));
    s.SetVolume(c.volume);
    s.SetPan(c.pan);
    s.Play();
    // 10 ms at 44.1 kHz is 441 frames, so frame 100 lies well inside the output.
    device.Advance(10);
    EXPECT_EQ(L(device, 100), c.left) << c.volume << " " << c.pan;
    EXPECT_EQ(R(device, 100), c.right) << c.volume << " " << c.pan;
  }
}

// Left adds up to 40000 and is held at 32767 instead of wrapping negative; right is -20000 + 5000
// = -15000 and passes unchanged.
TEST(AudioMix, SumsStreamsAndSaturates) {
  NullAudioDevice device;
  auto a = Constant(4410, 20000, -20000);
  auto b = Constant(4410, 20000, 5000);
  AudioStream sa(device), sb(device);
  ASSERT_TRUE(sa.SetWaveStream(a.get()));
  ASSERT_TRUE(sb.SetWaveStream(b.get()));
  EXPECT_EQ(sa.Volume(), 0);
  sa.Play();
  sb.Play();
  device.Advance(10);
  EXPECT_EQ(L(device, 0), 32767);
  EXPECT_EQ(R(device, 0), -15000);
}

// The master volume scales the whole mix, after the streams' own volume and
// before saturation; it starts full and stays within 0..1.
TEST(AudioMix, MasterVolumeScalesTheWholeMix) {
  struct Case {
    float master, stored;
    int16_t left, right;
  } cases[] = {
      {1.0f, 1.0f, 32767, -15000},  // the sum saturates at full volume
      {0.8f, 0.8f, 32000, -12000},  // 40000 * 0.8 no longer does
      {0.5f, 0.5f, 20000, -7500},  {0.0f, 0.0f, 0, 0},
      {2.0f, 1.0f, 32767, -15000}, {-1.0f, 0.0f, 0, 0},
  };
  for (const Case& c : cases) {
    NullAudioDevice device;
    // The master volume belongs to the device, so a new device per case keeps one case's setting
    // from leaking into the next.
    EXPECT_EQ(device.MasterVolume(), 1.0f);
    auto a = Constant(4410, 20000, -20000);
    auto b = Constant(4410, 20000, 5000);
    AudioStream sa(device), sb(device);
    ASSERT_TRUE(sa.SetWaveStream(a.get()));
    ASSERT_TRUE(sb.SetWaveStream(b.get()));
    device.SetMasterVolume(c.master);
    EXPECT_EQ(device.MasterVolume(), c.stored) << c.master;
    sa.Play();
    sb.Play();
    device.Advance(10);
    EXPECT_EQ(L(device, 0), c.left) << c.master;
    EXPECT_EQ(R(device, 0), c.right) << c.master;
  }
}

TEST(AudioStream, StopsByItselfAtTheEndOfData) {
  NullAudioDevice device;
  auto wave = Ramp(4410);  // 100 ms
  AudioStream s(device);
  ASSERT_TRUE(s.SetWaveStream(wave.get()));
  s.Play();
  EXPECT_TRUE(s.Playing());
  // Position counts the bytes taken from the wave, not those heard, so it stands at the end before
  // any output is made.
  EXPECT_EQ(s.Position(), 4410 * 4);  // the whole file was handed to the buffer
  // 90 ms plays frames 0 to 3968, which leaves 441 of the 4410.
  device.Advance(90);
  EXPECT_TRUE(s.Playing());
  device.Advance(20);  // frames 3969 .. 4850: the last 441 are silence
  EXPECT_FALSE(s.Playing());
  EXPECT_EQ(L(device, 0), 3969);
  EXPECT_EQ(L(device, 440), 4409);
  EXPECT_EQ(L(device, 441), 0);
  // The silence that filled up the last output is not counted as played.
  EXPECT_EQ(s.FramesPlayed(), 4410);

  // Playing a finished stream starts it over.
  s.Play();
  device.Advance(1);
  // 1 ms yields 44 whole frames, so 43 is the last index that can be checked.
  EXPECT_EQ(L(device, 0), 0);
  EXPECT_EQ(L(device, 43), 43);
}

TEST(AudioStream, LoopsSeamlesslyUntilTheFlagIsCleared) {
  NullAudioDevice device;
  auto wave = Ramp(1000);
  AudioStream s(device);
  // A 100 ms buffer holds 4410 frames, more than four passes of the 1000-frame ramp, so a single
  // fill has to rewind the wave several times.
  s.SetBufferLength(100);
  ASSERT_TRUE(s.SetWaveStream(wave.get()));
  s.SetLooped(true);
  s.Play();
  int64_t frame = 0;
  for (int i = 0; i < 20; ++i) {
    device.Pump();
    device.Advance(30);
    // The frame counter runs on across all 20 steps, so a frame lost or repeated at a loop seam or
    // between two refills shifts every later comparison.
    for (size_t k = 0; k < device.LastOutput().size() / 2; ++k, ++frame)
      ASSERT_EQ(L(device, k), frame % 1000) << "frame " << frame;
  }
  EXPECT_TRUE(s.Playing());
  s.SetLooped(false);
  // 300 ms is enough for the buffered sound, at most 100 ms, and the rest of the current pass,
  // under 23 ms.
  RunFrames(device, 10);
  EXPECT_FALSE(s.Playing());
}

TEST(AudioStream, UnderrunIsSilenceNotAnEnd) {
  NullAudioDevice device;
  auto wave = Ramp(44'100);
  AudioStream s(device);
  s.SetBufferLength(100);
  ASSERT_TRUE(s.SetWaveStream(wave.get()));
  s.Play();
  // 200 ms asks for 8820 frames while the buffer holds 4410, so output index 4409 is the last
  // sound and 5000 is silence. The wave still has data, which is why the stream must stay playing.
  device.Advance(200);  // no Pump: the buffer runs dry after 100 ms
  EXPECT_TRUE(s.Playing());
  EXPECT_EQ(L(device, 4409), 4409);
  EXPECT_EQ(L(device, 5000), 0);
  device.Pump();
  device.Advance(1);
  // Sound resumes with the first frame not yet heard; the silent gap skips nothing in the wave.
  EXPECT_EQ(L(device, 0), 4410);
}

TEST(AudioStream, PumpRefillsOnlyPlayingStreamsWithAutomaticRefill) {
  NullAudioDevice device;
  auto a = Ramp(44'100), b = Ramp(44'100), c = Ramp(44'100);
  AudioStream sa(device), sb(device), sc(device);
  for (AudioStream* s : {&sa, &sb, &sc})
    s->SetBufferLength(100);
  sa.SetWaveStream(a.get());
  sb.SetWaveStream(b.get());
  sc.SetWaveStream(c.get());
  sa.Play();
  sb.Play();
  sb.SetAutoUpdate(false);
  // Half of each playing buffer is drained first, so that a refill has room and shows up as a
  // further read.
  device.Advance(50);
  const int32_t ra = a->Reads(), rb = b->Reads(), rc = c->Reads();
  device.Pump();
  EXPECT_GT(a->Reads(), ra);
  EXPECT_EQ(b->Reads(), rb);
  EXPECT_EQ(c->Reads(), rc);
  EXPECT_EQ(rc, 0);  // never played: nothing read
}

TEST(AudioStream, SetPositionLimitsRoundsAndRestartsOutput) {
  NullAudioDevice device;
  auto wave = Ramp(4410);
  AudioStream s(device);
  ASSERT_TRUE(s.SetWaveStream(wave.get()));
  s.Play();
  device.Advance(10);
  // Positions are bytes: 4003 is cut to 4000, the start of frame 1000. A position inside a frame
  // would mix up the bytes of the two channels.
  s.SetPosition(1000 * 4 + 3);  // rounded down to frame 1000
  device.Advance(1);
  EXPECT_EQ(L(device, 0), 1000);
  // The count starts again at the seek: the 441 frames played before it are gone and only the 44
  // of the last millisecond remain.
  EXPECT_EQ(s.FramesPlayed(), 44);

  // While stopped, a seek does not fill the buffer, so the wave's own position shows exactly where
  // the limit put it.
  s.Stop();
  s.SetPosition(1 << 30);  // limited to the last frame
  EXPECT_EQ(wave->Position(), 4409 * 4);
  s.SetPosition(-5);
  EXPECT_EQ(wave->Position(), 0);
  EXPECT_FALSE(s.Playing());
  device.Advance(10);
  EXPECT_EQ(L(device, 0), 0);  // stopped: nothing mixed
}

TEST(AudioStream, StopPausesAndPlayResumes) {
  NullAudioDevice device;
  auto wave = Ramp(4410);
  AudioStream s(device);
  ASSERT_TRUE(s.SetWaveStream(wave.get()));
  s.Play();
  device.Advance(10);  // frames 0 .. 440
  s.Stop();
  device.Advance(10);
  EXPECT_EQ(L(device, 5), 0);
  s.Play();
  device.Advance(1);
  // Stop keeps the place: frames 0 to 440 were heard, so the next is 441, although the device ran
  // on for 10 ms in between.
  EXPECT_EQ(L(device, 0), 441);
}

TEST(AudioStream, ConvertsRateChannelsAndSampleSize) {
  NullAudioDevice device;
  // 22,050 Hz mono 8-bit at 192: (192 - 128) << 8 = 16384 on both sides.
  platform::MemoryWaveStream wave(platform::PcmWaveFormat(22'050, 1, 8),
                                  std::vector<uint8_t>(2205, 192));
  AudioStream s(device);
  ASSERT_TRUE(s.SetWaveStream(&wave));
  s.Play();
  // 50 ms is 2205 output frames, so frame 2000 is in range and far from the start, where the
  // resampler has yet to settle.
  device.Advance(50);
  EXPECT_NEAR(L(device, 2000), 16384, 64);  // the resampler ripples a little
  EXPECT_NEAR(R(device, 2000), 16384, 64);
  RunFrames(device, 5);
  EXPECT_FALSE(s.Playing());
  // 100 ms of source became about 4,410 output frames.
  EXPECT_EQ(s.FramesPlayed(), 4410);
}

TEST(AudioStream, RefusesFormatsItCannotPlay) {
  NullAudioDevice device;
  AudioStream s(device);
  WaveFormat adpcm = platform::PcmWaveFormat(22'050, 1, 16);
  adpcm.FormatTag = platform::kWaveFormatAdpcm;
  WaveFormat badAlign = platform::PcmWaveFormat(22'050, 2, 16);
  // 16-bit stereo needs 4 bytes a frame, so a block of 3 contradicts the other fields. The rest of
  // the list covers a compressed format, 24-bit samples, three channels, a rate of 50 Hz and no
  // channels.
  badAlign.BlockAlign = 3;
  for (const WaveFormat& f :
       {adpcm, badAlign, platform::PcmWaveFormat(44'100, 2, 24),
        platform::PcmWaveFormat(44'100, 3, 16), platform::PcmWaveFormat(50, 1, 16),
        platform::PcmWaveFormat(44'100, 0, 16)}) {
    MemoryWaveStream wave(f, std::vector<uint8_t>(64));
    EXPECT_FALSE(s.SetWaveStream(&wave));
    // A refused wave must not stay attached: it is destroyed at the end of each pass while the
    // stream lives on.
    EXPECT_EQ(s.GetWaveStream(), nullptr);
    s.Play();
    EXPECT_FALSE(s.Playing());
  }
}

// A reader that fails after its first piece.
class FailingWave : public MemoryWaveStream {
 public:
  FailingWave()
      : MemoryWaveStream(platform::PcmWaveFormat(44'100, 2, 16), Stereo(44'100, [](int) {
                           return std::pair<int16_t, int16_t>{7, 7};
                         })) {}

 protected:
  int32_t ReadWave(void* buffer, int32_t count) override {
    // The first read moves position_ off 0, so the second one throws. With at most 400 bytes
    // delivered, exactly 100 frames can be heard.
    if (position_ > 0) throw platform::EWaveStreamError("broken");
    return MemoryWaveStream::ReadWave(buffer, std::min(count, 400));
  }
};

TEST(AudioStream, AReaderThatThrowsEndsTheData) {
  NullAudioDevice device;
  FailingWave wave;
  AudioStream s(device);
  ASSERT_TRUE(s.SetWaveStream(&wave));
  // Looping is on and the wave claims a full second, so within these 60 ms only the exception can
  // end playback. It must neither escape from Pump nor cause a rewind.
  s.SetLooped(true);
  s.Play();
  EXPECT_TRUE(s.Playing());
  RunFrames(device, 2);
  EXPECT_FALSE(s.Playing());
  EXPECT_EQ(s.FramesPlayed(), 100);
}

TEST(AudioStream, AnEmptyLoopedStreamEndsAtOnce) {
  NullAudioDevice device;
  auto wave = Ramp(0);
  AudioStream s(device);
  ASSERT_TRUE(s.SetWaveStream(wave.get()));
  // Rewinding a wave with no frames never yields data, so Play has to give up instead of looping
  // forever.
  s.SetLooped(true);
  s.Play();
  EXPECT_FALSE(s.Playing());
  s.SetPosition(100);
  EXPECT_EQ(s.Position(), 0);
}

TEST(AudioStream, OutlivesItsDevice) {
  auto wave = Ramp(100);
  auto device = std::make_unique<NullAudioDevice>();
  AudioStream s(*device);
  ASSERT_TRUE(s.SetWaveStream(wave.get()));
  s.Play();
  // The stream still refers to the device here. Stop, and the stream's destructor after it, must
  // work with the device gone.
  device.reset();
  EXPECT_TRUE(s.Playing());
  s.Stop();
}

TEST(MixerMediaPlayer, PlaysSeeksAndStopsAtTheEnd) {
  NullAudioDevice device;
  int opened = 0;
  platform::MixerMediaPlayer player(device, [&](const std::string& name) {
    ++opened;
    if (name != "music.wav") throw std::runtime_error("Cannot open file");
    return std::unique_ptr<platform::WaveStream>(Ramp(44'100).release());
  });
  // A failed open leaves nothing to play and a length of 0, and Play does not try the opener
  // again; the count of 2 at the end depends on that.
  player.SetFileName("missing.wav");
  EXPECT_FALSE(player.Open());
  EXPECT_FALSE(player.Play());
  EXPECT_EQ(player.Length(), 0);

  player.SetFileName("music.wav");
  ASSERT_TRUE(player.Open());
  // Length and position are in milliseconds: 44,100 frames at 44.1 kHz are 1000.
  EXPECT_EQ(player.Length(), 1000);
  EXPECT_EQ(player.Position(), 0);
  ASSERT_TRUE(player.Play());
  RunFrames(device, 10);
  EXPECT_EQ(player.Position(), 300);
  EXPECT_TRUE(player.Playing());

  // Seeking stops; playing goes on from there and stops at the end.
  ASSERT_TRUE(player.Seek(900));
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(player.Position(), 900);
  device.Advance(30);
  EXPECT_EQ(player.Position(), 900);
  ASSERT_TRUE(player.Play());
  device.Advance(1);
  // 900 ms is frame 39690; the cast wraps it just as the ramp did.
  EXPECT_EQ(L(device, 0), int16_t(900 * 441 / 10));
  RunFrames(device, 5);
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(player.Position(), player.Length());
  // At the end Play plays nothing until a seek back to From.
  player.Play();
  EXPECT_FALSE(player.Playing());
  player.Seek(player.From());
  player.Play();
  EXPECT_TRUE(player.Playing());
  // One call for the missing name and one for the music: seeking and replaying reuse the wave
  // already open.
  EXPECT_EQ(opened, 2);
}

TEST(SdlAudioDevice, PlaysUnderTheDummyDriver) {
  // The last argument 0 keeps a driver already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto device = platform::CreateSdlAudioDevice();
  if (!device) GTEST_SKIP() << "SDL has no audio device here";
  auto wave = Ramp(2205);  // 50 ms
  AudioStream s(*device);
  ASSERT_TRUE(s.SetWaveStream(wave.get()));
  s.Play();
  // The callback consumes the sound in real time; allow plenty.
  for (int i = 0; i < 300 && s.Playing(); ++i) {
    device->Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(s.Playing());
  EXPECT_EQ(s.FramesPlayed(), 2205);
}

}  // namespace
