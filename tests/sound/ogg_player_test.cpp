/*
 * Tests Ogg playback in two layers. The OggStream tests put a generated clip into a TOggMemStream
 * and check decoded sizes, seeking, the memory callbacks and the errors for bad input. The
 * VoicePlayerTest tests go a level up: clips are packed into archives, Start opens them, and
 * PlayFromPack carries a clip from its archive to a channel, where Run plays it out. Archives are
 * therefore written before Start, and a clip that is meant to finish needs enough mixed time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/sound/sound_fixture.h"

namespace {

using fixtures::ArchiveEntry;
using fixtures::Bytes;

// A clip held by the test and decoded from memory.
struct MemClip {
  // SetMemSize has to come first, as it makes the room that Mem points to. The stream is left
  // unopened, so that a test can check a failing OpenMem itself.
  explicit MemClip(const Bytes& bytes) {
    stream.SetMemSize(int32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), stream.Mem());
  }
  // Reads piece by piece until Read returns 0. Only the n bytes reported are kept, since a piece
  // may come back shorter than asked: a request for 1,001 bytes yields 1,000 at most, because
  // frames are not split.
  Bytes ReadAll(int32_t piece) {
    Bytes all;
    Bytes buf(static_cast<size_t>(piece));
    for (int32_t n; (n = stream.Read(buf.data(), piece)) > 0;)
      all.insert(all.end(), buf.begin(), buf.begin() + n);
    return all;
  }
  TOggMemStream stream;
};

TEST(OggStream, DecodedLengthIsSamplesTimesChannelsTimesTwo) {
  struct Case {
    int32_t frames;
    uint32_t rate;
    uint16_t channels;
  } cases[] = {{4'410, 22'050, 1}, {1'000, 44'100, 2}, {1, 8'000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.channels << " channels");
    MemClip clip(fixtures::MakeOggSine(c.frames, c.rate, c.channels));
    clip.stream.OpenMem();
    // Two bytes per sample: 1,000 stereo frames give 1,000 x 2 x 2 = 4,000 bytes.
    const int32_t size = c.frames * c.channels * 2;
    EXPECT_EQ(clip.stream.Size(), size);
    const platform::WaveFormat f = platform::ParseWaveFormat(clip.stream.Format());
    EXPECT_EQ(f.FormatTag, platform::kWaveFormatPcm);
    EXPECT_EQ(f.SamplesPerSec, c.rate);
    EXPECT_EQ(f.Channels, c.channels);
    EXPECT_EQ(f.BitsPerSample, 16);
    // Odd piece sizes: reads give whole sample frames and add up to the size.
    EXPECT_EQ(clip.ReadAll(1001).size(), size_t(size));
  }
}

TEST(OggStream, DecodesTheSineItWasGiven) {
  MemClip clip(fixtures::MakeOggSine(2'205, 22'050, 1, 441.0));
  clip.stream.OpenMem();
  const Bytes pcm = clip.ReadAll(4096);
  ASSERT_EQ(pcm.size(), 4'410u);
  // 441 Hz at 22,050 Hz: one period every 50 samples, amplitude 0.5.
  int32_t peak = 0, crossings = 0;
  int16_t last = 0;
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    // The low byte of a sample comes first; the joined 16 bits are then read as a signed value.
    const auto v = int16_t(pcm[i] | pcm[i + 1] << 8);
    peak = std::max(peak, std::abs(int32_t(v)));
    // A change of sign between neighbours is a zero crossing, and the first sample has no
    // neighbour before it. 2,205 samples hold 44.1 periods with two crossings apiece, which makes
    // about 88.
    if (i > 0 && (last < 0) != (v < 0)) ++crossings;
    last = v;
  }
  // Vorbis is lossy, so the peak of 0.5 x 32,768 = 16,384 and the crossings are checked with a
  // margin.
  EXPECT_NEAR(peak, 16'384, 2'000);
  EXPECT_NEAR(crossings, 88, 4);
}

TEST(OggStream, SeekIsLimitedToTheSizeAndWholeFrames) {
  MemClip clip(fixtures::MakeOggSine(1'000, 22'050, 2));
  clip.stream.OpenMem();
  const int32_t size = clip.stream.Size();
  // A stereo frame has 4 bytes and the clip 4,000. Results stay within 0 to 4,000 and are rounded
  // down to a frame, so 1,003 gives 1,000. Origin 0 counts from the start, 2 from the end. The
  // largest 64-bit offset must be cut to the size and not wrap round.
  struct Case {
    int64_t offset;
    int origin;
    int32_t expected;
  } cases[] = {
      {size + 500, 0, size},
      {std::numeric_limits<int64_t>::max(), 0, size},
      {-8, 0, 0},
      {1'003, 0, 1'000},
      {-4, 2, size - 4},
      {10, 2, size},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
    EXPECT_EQ(clip.stream.Seek(c.offset, c.origin), c.expected);
  }
  // Past the end nothing more comes; back at a frame the decoder follows.
  clip.stream.Seek(size + 10, 0);
  Bytes buf(64);
  EXPECT_EQ(clip.stream.Read(buf.data(), 64), 0);
  // This is byte 3,960, a multiple of 4, so exactly 40 bytes remain to be read.
  clip.stream.Seek(size - 40, 0);
  EXPECT_EQ(clip.ReadAll(16).size(), 40u);
}

TEST(OggStream, MemoryOperationsStayInsideTheClip) {
  TOggMemStream s;
  s.SetMemSize(100);
  // Byte i holds the value i, so a byte read back shows the position it came from.
  for (int i = 0; i < 100; ++i)
    s.Mem()[i] = uint8_t(i);
  uint8_t out[200] = {};
  // The cases run in order on one stream: -500 from the current position starts at 90 and is
  // limited to 0. An offset of 500 is limited to 100, while 2^32, the 64-bit maximum and the
  // unknown whence 7 return -1 and leave the position where it was.
  struct SeekCase {
    int64_t offset;
    int whence;
    int result;
    int32_t pos;
  } seeks[] = {
      {40, SEEK_SET, 0, 40},
      {500, SEEK_SET, 0, 100},
      {-10, SEEK_END, 0, 90},
      {-500, SEEK_CUR, 0, 0},
      {int64_t(1) << 32, SEEK_SET, -1, 0},
      {std::numeric_limits<int64_t>::max(), SEEK_END, -1, 0},
      {3, 7, -1, 0},
  };
  for (const SeekCase& c : seeks) {
    SCOPED_TRACE(testing::Message() << c.offset << " whence " << c.whence);
    EXPECT_EQ(OggCallbacks.Seek(&s, c.offset, c.whence), c.result);
    EXPECT_EQ(s.MemPos(), c.pos);
    EXPECT_EQ(OggCallbacks.Tell(&s), c.pos);
  }
  OggCallbacks.Seek(&s, 95, SEEK_SET);
  EXPECT_EQ(OggCallbacks.Read(out, 1, 200, &s), 5u);  // only what is left
  EXPECT_EQ(out[0], 95);
  EXPECT_EQ(OggCallbacks.Read(out, 1, 10, &s), 0u);
  OggCallbacks.Seek(&s, 0, SEEK_SET);
  EXPECT_EQ(OggCallbacks.Read(out, 0, 10, &s), 0u);
  EXPECT_EQ(OggCallbacks.Read(out, 4, 0, &s), 0u);
  // Element size times count does not fit in size_t, so a plain product would wrap. No whole
  // element is left to deliver, hence the result of 0.
  EXPECT_EQ(OggCallbacks.Read(out, std::numeric_limits<size_t>::max(), 2, &s), 0u);
  EXPECT_EQ(s.MemPos(), 100);  // an element larger than the rest takes the rest
  // The decoder's close leaves the memory to its owner.
  EXPECT_EQ(OggCallbacks.Close(&s), 0);
  EXPECT_EQ(s.MemSize(), 100);
}

TEST(OggStream, RefusesBadClipsAndMisuse) {
  MemClip corrupt(fixtures::MakeCorruptOgg());
  // The inner try checks the message and throws again so that EXPECT_THROW can check the type. If
  // nothing is thrown, the catch is skipped and EXPECT_THROW fails.
  EXPECT_THROW(
      try { corrupt.stream.OpenMem(); } catch (const platform::EWaveStreamError& e) {
        EXPECT_STREQ(e.what(), "Open ogg file failed !");
        throw;
      },
      platform::EWaveStreamError);
  // A failed open must leave the stream closed, with a size of 0.
  EXPECT_FALSE(corrupt.stream.Opened());
  EXPECT_EQ(corrupt.stream.Size(), 0);

  MemClip empty(Bytes{});
  EXPECT_THROW(empty.stream.OpenMem(), platform::EWaveStreamError);

  Bytes buf(16);
  EXPECT_THROW(
      try { empty.stream.Read(buf.data(), 16); } catch (const platform::EWaveStreamError& e) {
        EXPECT_STREQ(e.what(), "Stream not opend");
        throw;
      },
      platform::EWaveStreamError);

  MemClip good(fixtures::MakeOggSineClip());
  good.stream.OpenMem();
  EXPECT_THROW(
      try { good.stream.OpenMem(); } catch (const platform::EWaveStreamError& e) {
        EXPECT_STREQ(e.what(), "Stream has already been opened");
        throw;
      },
      platform::EWaveStreamError);
  EXPECT_EQ(good.stream.Size(), 4'410 * 2);  // the open stream goes on
}

TEST(OggStream, CutClipGivesNoMoreThanItsSize) {
  // 110,250 mono frames at 22,050 Hz last five seconds and decode to 220,500 bytes; a cut clip
  // that still opens must report less.
  const Bytes whole = fixtures::MakeOggSine(110'250, 22'050, 1);
  struct Case {
    size_t keep;
    bool opens;
    bool sound;  // some sound decodes
  } cases[] = {
      {200, false, false},                  // inside the headers
      {whole.size() * 2 / 3, true, false},  // no whole page of sound left
      {whole.size() - 7, true, true},       // the last page cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    MemClip clip(fixtures::Truncated(whole, c.keep));
    if (!c.opens) {
      EXPECT_THROW(clip.stream.OpenMem(), platform::EWaveStreamError);
      // The remaining checks need an open stream.
      continue;
    }
    clip.stream.OpenMem();
    EXPECT_LT(clip.stream.Size(), 110'250 * 2);
    const size_t got = clip.ReadAll(4096).size();
    EXPECT_LE(got, size_t(clip.stream.Size()));
    EXPECT_EQ(got > 0, c.sound);
  }
}

// Holds two clips of different length, 4,410 and 11,025 samples, so that the size of a channel
// tells which of them it has loaded.
class VoicePlayerTest : public SoundSystemTest {
 protected:
  void SetUp() override {
    SoundSystemTest::SetUp();
    clip02_ = fixtures::MakeOggSineClip();
    clip05_ = fixtures::MakeOggSine(11'025);
  }
  // Plays until every channel finished.
  void Finish() {
    // Ten rounds of 200 ms mix two seconds of sound in all.
    for (int i = 0; i < 10; ++i)
      Run(200);
  }
  Bytes clip02_, clip05_;
};

TEST_F(VoicePlayerTest, SameClipRewindsAnotherClipReloads) {
  WriteArchive("voice/Voice.dat", {{"x.ogg", clip02_}, {"y.ogg", clip02_}});
  Start();
  OggPlayer->PlayFromPack(VoiceVoice, "x.ogg");
  ASSERT_TRUE(Channel(0).Playing());
  EXPECT_EQ(Channel(0).Size(), 4'410 * 2);
  Finish();
  ASSERT_FALSE(Channel(0).Playing());

  // The archive now holds a longer x.ogg: only a reload would see it.
  WriteArchive("voice/Voice.dat", {{"x.ogg", clip05_}, {"y.ogg", clip02_}});
  // A new pack object is needed to take up the index of the rewritten file. The old one is deleted
  // by hand because VoicePacks holds plain pointers.
  delete VoicePacks[VoiceVoice];
  VoicePacks[VoiceVoice] = new TWk_WmgData(ExeDir + "voice\\Voice.dat");

  OggPlayer->PlayFromPack(VoiceVoice, "x.ogg");  // X again: rewound, not reread
  EXPECT_TRUE(Channel(0).Playing());
  // 8,820 bytes again shows that the channel reused the clip it had. The rewritten x.ogg decodes
  // to 22,050 bytes, which is what the last request finds once y.ogg has taken the channel in
  // between.
  EXPECT_EQ(Channel(0).Size(), 4'410 * 2);
  Finish();
  OggPlayer->PlayFromPack(VoiceVoice, "y.ogg");
  EXPECT_EQ(Channel(0).CurrentName, "y.ogg");
  Finish();
  OggPlayer->PlayFromPack(VoiceVoice, "x.ogg");  // X after Y: read afresh
  EXPECT_EQ(Channel(0).CurrentName, "x.ogg");
  EXPECT_EQ(Channel(0).Size(), 11'025 * 2);
  EXPECT_TRUE(Channel(0).Playing());
}

TEST_F(VoicePlayerTest, BadClipsPlayNothingAndLeaveChannelsAsTheyWere) {
  WriteArchive("voice/odd.dat", {{"good.ogg", clip02_},
                                 {"bad.ogg", fixtures::MakeCorruptOgg()},
                                 {"empty.ogg", {}},
                                 {"cut.ogg", fixtures::Truncated(clip02_, 30)}});
  Start();
  OggPlayer->PlayFromPack(VoiceOdd, "good.ogg");
  Finish();
  // Kept for comparison only; the channel goes on owning the stream. The same address afterwards
  // means that a refused clip did not replace the loaded one.
  const TOggMemStream* loaded = Channel(0).OggStream.get();
  for (const char* name : {"bad.ogg", "empty.ogg", "cut.ogg", "absent.ogg"}) {
    SCOPED_TRACE(name);
    OggPlayer->PlayFromPack(VoiceOdd, name);
    EXPECT_EQ(Channel(0).CurrentName, "good.ogg");
    EXPECT_EQ(Channel(0).OggStream.get(), loaded);
    EXPECT_EQ(Channel(0).GetWaveStream(), loaded);
    // A refusal must not leave the channel marked, or good.ogg might not get it back below.
    EXPECT_EQ(Channel(0).Busy, 0);
    for (int i = 0; i < TZpOggPlayer::kChannels; ++i)
      EXPECT_FALSE(Channel(i).Playing()) << i;
  }
  // The kept clip still plays.
  OggPlayer->PlayFromPack(VoiceOdd, "good.ogg");
  EXPECT_TRUE(Channel(0).Playing());
}

TEST_F(VoicePlayerTest, MissingArchiveOrEffectsOffPlaysNothing) {
  WriteArchive("voice/odd.dat", {{"a.ogg", clip02_}});
  Start();
  // Tried while effects are still on, so that only the missing archive can keep it silent.
  OggPlayer->PlayFromPack(VoiceOddA01, "a.ogg");  // no such archive file
  SoundPlayer->EffectsOff = 1;
  OggPlayer->PlayFromPack(VoiceOdd, "a.ogg");
  for (int i = 0; i < TZpOggPlayer::kChannels; ++i)
    EXPECT_TRUE(Channel(i).CurrentName.empty()) << i;
}

TEST_F(VoicePlayerTest, TenthClipIsDroppedWhileNinePlay) {
  std::vector<ArchiveEntry> entries;
  for (int i = 0; i < 10; ++i)
    entries.push_back({"v" + std::to_string(i) + ".ogg", clip02_});
  WriteArchive("voice/Voice_a02.dat", entries);
  Start();
  // The settings cannot yield -700, as level x 300 - 3000 gives -900 or -600 around it. Finding it
  // on a channel shows that the volume was taken from EffectVolume when the clip was played.
  SoundPlayer->EffectVolume = -700;
  // No time is mixed inside this loop, so no channel becomes free: v0 to v8 take channels 0 to 8
  // in order and v9 finds none.
  for (int i = 0; i < 10; ++i)
    OggPlayer->PlayFromPack(VoiceVoiceA02, "v" + std::to_string(i) + ".ogg");
  for (int i = 0; i < TZpOggPlayer::kChannels; ++i) {
    EXPECT_EQ(Channel(i).CurrentName, "v" + std::to_string(i) + ".ogg");
    EXPECT_TRUE(Channel(i).Playing());
    EXPECT_EQ(Channel(i).Volume(), -700);
    EXPECT_FALSE(Channel(i).Looped());
  }
  // Once one has finished, the next clip takes its channel.
  Finish();
  OggPlayer->PlayFromPack(VoiceVoiceA02, "v9.ogg");
  EXPECT_EQ(Channel(0).CurrentName, "v9.ogg");
}

TEST_F(VoicePlayerTest, StopAllPausesAroundEachPlayingChannel) {
  WriteArchive("voice/Voice.dat", {{"a.ogg", clip02_}, {"b.ogg", clip02_}});
  Start();
  OggPlayer->PlayFromPack(VoiceVoice, "a.ogg");
  OggPlayer->PlayFromPack(VoiceVoice, "b.ogg");
  const uint32_t before = GetTickCount();
  OggPlayer->StopAll();
  // Two playing channels cost 200 ticks in total on the stepped clock; the idle ones add no wait.
  EXPECT_EQ(GetTickCount() - before, 200u);
  EXPECT_FALSE(Channel(0).Playing());
  EXPECT_FALSE(Channel(1).Playing());
}

TEST_F(VoicePlayerTest, NoChannelsWithoutSound) {
  // Must be 0 before the constructor runs, which then creates no channels. PlayFromPack and
  // StopAll have to cope with the null entries.
  SoundReady = 0;
  TZpOggPlayer silent(&device_);
  for (const auto& channel : silent.Channels)
    EXPECT_EQ(channel, nullptr);
  silent.PlayFromPack(VoiceVoice, "a.ogg");
  silent.StopAll();
}

}  // namespace
