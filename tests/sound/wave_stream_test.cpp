/*
 * Checks the wave reader, then the file stream and media player on top of it, with wave files
 * built by the fixture writers. The first group wraps bytes in memory: Prepare parses the chunks,
 * then reads and seeks are compared with the stored PCM or with what the encoder says its blocks
 * decode to. ADPCM is converted in steps of whole blocks, so many positions are chosen to fall on
 * or across a step boundary. The second group writes files into a temporary install root and opens
 * them by name against a null audio device.
 */
#include "sound/wave_stream.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "fixtures/sound_writers.h"
#include "platform/files.h"
#include "platform/media_player.h"

namespace {

using fixtures::Bytes;
using fixtures::WavChunk;
using sound::MemoryByteSource;
using sound::Tju_WaveStream;

// A wave reader over bytes held by the fixture.
struct Reader {
  // Members are initialised in the order they are declared, and each is built from the one before.
  // Keep bytes, source and wave in this order.
  explicit Reader(Bytes file) : bytes(std::move(file)), source(bytes), wave(source) {}
  Bytes bytes;
  MemoryByteSource source;
  Tju_WaveStream wave;

  // The result is cut to the count the reader reports, so a short read shows as a short result and
  // the end as an empty one. A negative count gets an empty buffer but is still passed on as it
  // is.
  Bytes Read(int32_t count) {
    Bytes out(size_t(std::max(count, 0)));
    out.resize(size_t(wave.Read(out.data(), count)));
    return out;
  }
  // Everything left, read in pieces of the given size.
  Bytes ReadAll(int32_t piece) {
    Bytes all;
    // An empty piece ends the loop, so a piece size of 0 returns nothing however much is left.
    for (Bytes b = Read(piece); !b.empty(); b = Read(piece))
      all.insert(all.end(), b.begin(), b.end());
    return all;
  }
};

// No bounds are checked: from + count must not exceed the size of b.
Bytes Slice(const Bytes& b, size_t from, size_t count) {
  return Bytes(b.begin() + ptrdiff_t(from), b.begin() + ptrdiff_t(from + count));
}

// 1.5 s of 22,050 Hz stereo ADPCM in 67 blocks of 512 bytes (500 frames
// each): 22,579 bytes a second make steps of 44 blocks (88,000 PCM bytes).
struct AdpcmFile {
  // The flags shape the file: whether it has a "fact" chunk, how long that chunk is, and whether
  // the last block is cut short.
  explicit AdpcmFile(bool fact = true, uint32_t factSize = 4, bool shortLast = false,
                     int32_t frames = 33'075) {
    pcm = fixtures::SineSamples(frames, 2, 330, 22'050, 9000);
    fixtures::EncodeMsAdpcm(pcm, 2, 512, shortLast, &decoded);
    // ADPCM is lossy, so readers are compared with decoded and not with pcm. Whole blocks hold
    // more than the sound: 67 x 500 = 33,500 frames for 33,075, and the resize brings decoded to
    // the true length.
    decoded.resize(pcm.size());
    // Block size, channels and shortLast must match the encoder call above, or decoded would no
    // longer describe the data in the file.
    file = fixtures::MakeAdpcmWav(22'050, 2, 512, pcm, {fact, factSize, shortLast});
  }
  std::vector<int16_t> pcm, decoded;
  Bytes file;
};

// The 1.5 s file, encoded once.
const AdpcmFile& Adpcm() {
  // Built on the first call and shared by the tests that follow, which is why it is handed out as
  // const.
  static const AdpcmFile file;
  return file;
}

TEST(WaveStream, ReadsPcmAsStoredWalkingOddChunksWithoutPadding) {
  Bytes data;
  for (int i = 0; i < 1001; ++i)
    data.push_back(uint8_t(i * 7));
  // A 3-byte chunk before "data": a reader that skipped a pad byte would
  // miss the "data" header.
  Reader r(fixtures::MakeWav({{"fmt ", fixtures::WavFmtPcm(11'025, 1, 8)},
                              {"LIST", Bytes{1, 2, 3}},
                              {"data", data},
                              {"junk", Bytes{9}}}));
  r.wave.Prepare();
  EXPECT_FALSE(r.wave.Converting());
  EXPECT_EQ(r.wave.Size(), 1001);
  EXPECT_EQ(r.wave.SampleCount(), 1001);
  // RIFF header 12, "fmt " 8 + 16, "LIST" 8 + 3 and the "data" header 8 make 55; a pad byte would
  // make it 56.
  EXPECT_EQ(r.wave.DataStart(), 12 + 8 + 16 + 8 + 3 + 8);
  EXPECT_EQ(r.wave.FormatSize(), 16);
  EXPECT_EQ(platform::ParseWaveFormat(r.wave.Format()).SamplesPerSec, 11'025u);
  EXPECT_EQ(r.ReadAll(300), data);
  EXPECT_EQ(r.wave.Position(), 1001);
  // Origin 2 counts from the end: 1001 - 2 = 999, so a request for 10 bytes yields just the last
  // two.
  r.wave.Seek(-2, 2);
  EXPECT_EQ(r.Read(10), Slice(data, 999, 2));
}

TEST(WaveStream, ConvertsAdpcmToPcmOfTheFactLength) {
  const AdpcmFile& f = Adpcm();
  Reader r(f.file);
  r.wave.Prepare();
  EXPECT_TRUE(r.wave.Converting());
  EXPECT_EQ(r.wave.SampleCount(), 33'075);
  // The length comes from "fact", not from the blocks: 33,075 frames of two 16-bit samples are
  // 132,300 bytes.
  EXPECT_EQ(r.wave.Size(), 33'075 * 4);
  // 22,579 bytes a second divided by 512 is a little over 44, rounded down to whole blocks: 22,528
  // bytes.
  EXPECT_EQ(r.wave.SrcChunk(), 44 * 512);
  const platform::WaveFormat pcm = platform::ParseWaveFormat(r.wave.Format());
  EXPECT_EQ(pcm.FormatTag, platform::kWaveFormatPcm);
  EXPECT_EQ(pcm.BitsPerSample, 16);
  EXPECT_EQ(pcm.Channels, 2);
  EXPECT_EQ(pcm.BlockAlign, 4);
  EXPECT_EQ(pcm.AvgBytesPerSec, 22'050u * 4);
  EXPECT_EQ(r.wave.FormatSize(), 50);  // the file's own "fmt " size
  // Odd piece sizes cross every step boundary.
  EXPECT_EQ(r.ReadAll(777), fixtures::SampleBytes(f.decoded));
}

// Negative predictions are floored: predictor 5 (460, -208) from s1 -1, s2 0
// with zero codes gives -460 >> 8 = -2, then -712 >> 8 = -3 (truncating
// would give -1, then 0).
TEST(WaveStream, AdpcmFloorsNegativePredictions) {
  const Bytes block = {0x05, 0x10, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00};
  Reader r(fixtures::MakeWav({{"fmt ", fixtures::WavFmtAdpcm(22'050, 1, 8)},
                              {"fact", fixtures::WavFact(4)},
                              {"data", block}}));
  r.wave.Prepare();
  // The older starting sample comes out first, so s2 and s1 give 0 and -1 before the two predicted
  // samples. That makes the four frames "fact" announces.
  EXPECT_EQ(r.ReadAll(64), fixtures::SampleBytes({0, -1, -2, -3}));
}

TEST(WaveStream, KeepsTheRestOfAStepForTheNextRead) {
  const AdpcmFile& f = Adpcm();
  Reader r(f.file);
  r.wave.Prepare();
  const Bytes all = fixtures::SampleBytes(f.decoded);
  EXPECT_EQ(r.Read(100), Slice(all, 0, 100));
  // Asking for 100 bytes converts the whole first step. The other 87,900 wait in the buffer, and
  // OutPos marks where the next read goes on.
  EXPECT_EQ(r.wave.DestUsed(), 88'000);
  EXPECT_EQ(r.wave.OutPos(), 100);
  EXPECT_EQ(r.wave.SrcPos(), 44 * 512);
  EXPECT_EQ(r.Read(87'950), Slice(all, 100, 87'900 + 50));
  // Step two takes the 23 blocks that remain, 67 - 44, and OutPos starts again from the front of
  // the new output.
  EXPECT_EQ(r.wave.SrcPos(), 67 * 512);  // the last 50 came from step two
  EXPECT_EQ(r.wave.OutPos(), 50);
}

TEST(WaveStream, ReadingAtPositionZeroRestartsTheConversion) {
  const AdpcmFile& f = Adpcm();
  Reader r(f.file);
  r.wave.Prepare();
  const Bytes first = r.Read(50'000);
  r.Read(50'000);
  // 100,000 bytes is past the first 88,000, so the second step is in the buffer. Going back to 0
  // must convert step one again and not serve what is buffered.
  EXPECT_EQ(r.wave.SrcPos(), 67 * 512);
  r.wave.SetPosition(0);
  EXPECT_EQ(r.Read(50'000), first);
  EXPECT_EQ(r.wave.SrcPos(), 44 * 512);
}

// Everything the stream gives when read from 0.
Bytes ReadFromStart(const Bytes& file) {
  Reader r(file);
  r.wave.Prepare();
  return r.ReadAll(4096);
}

TEST(WaveStream, ReadsAdpcmFromAnyPositionSetBeforehand) {
  const AdpcmFile& f = Adpcm();
  // The cases below hold references to the files and to the whole outputs, so these must outlive
  // the loop.
  static const AdpcmFile shortLast(true, 4, true);
  // The expected bytes come from the reader itself, read from 0. This test proves that seeking
  // agrees with reading straight through; that the decoding is right is proved by the tests that
  // compare with decoded.
  const Bytes all = ReadFromStart(f.file);
  const Bytes allShort = ReadFromStart(shortLast.file);
  ASSERT_EQ(all.size(), 33'075u * 4);
  // Blocks make 2,000 bytes, steps 88,000.
  struct Case {
    const char* what;
    const AdpcmFile& file;
    const Bytes& whole;
    // A byte offset into the PCM output, not into the file. 94,150 is 47 blocks plus 150 bytes, so
    // it lies in the second step; 132,100 is 100 bytes into the last block, which starts at 66 x
    // 2,000.
    int32_t position;
  } cases[] = {
      {"start", f, all, 0},
      {"odd byte of the first block", f, all, 3},
      {"inside the first block", f, all, 1234},
      {"block boundary", f, all, 10'000},
      {"step boundary", f, all, 88'000},
      {"later step", f, all, 94'150},
      {"near the end", f, all, 132'000},
      {"inside a short last block", shortLast, allShort, 132'100},
  };
  for (const Case& c : cases) {
    Reader r(c.file.file);
    r.wave.Prepare();
    r.wave.SetPosition(c.position);
    const size_t at = size_t(c.position);
    EXPECT_EQ(r.ReadAll(777), Slice(c.whole, at, c.whole.size() - at)) << c.what;
    EXPECT_EQ(r.wave.Position(), r.wave.Size()) << c.what;
  }
}

TEST(WaveStream, SeeksAdpcmBackAndForthAfterReadingAhead) {
  const AdpcmFile& f = Adpcm();
  const Bytes all = ReadFromStart(f.file);
  Reader r(f.file);
  r.wave.Prepare();
  r.Read(100'000);
  r.wave.SetPosition(30'001);
  // Goes back from step two to an odd byte of step one, then reads up to 90,001, across the
  // boundary at 88,000.
  EXPECT_EQ(r.Read(60'000), Slice(all, 30'001, 60'000));
  r.wave.SetPosition(5'000);
  EXPECT_EQ(r.Read(1'000), Slice(all, 5'000, 1'000));
  // The last read ended at 6,000, so origin 1, the current position, leads to 56,000.
  r.wave.Seek(50'000, 1);  // ahead within the same step
  EXPECT_EQ(r.Read(1'000), Slice(all, 56'000, 1'000));
  // Setting the position it stands at keeps the carry-over.
  const int32_t srcPos = r.wave.SrcPos();
  r.wave.SetPosition(57'000);
  EXPECT_EQ(r.Read(1'000), Slice(all, 57'000, 1'000));
  // The position was already 57,000. An unchanged SrcPos shows that setting it again converted
  // nothing anew.
  EXPECT_EQ(r.wave.SrcPos(), srcPos);
}

TEST(WaveStream, DecodesAShortLastBlockAtTheEnd) {
  AdpcmFile f(true, 4, true);
  Reader r(f.file);
  r.wave.Prepare();
  // 66 full blocks give 33,000 frames, and the cut block has to supply the last 75.
  EXPECT_EQ(r.ReadAll(65'536), fixtures::SampleBytes(f.decoded));
}

TEST(WaveStream, AdpcmWithoutAUsableFactChunkHasNoSound) {
  // The chunk is missing, too long or too short: just a body of exactly 4 bytes counts. Without it
  // the length is 0 and reads return nothing, though the data is there; Prepare does not throw.
  for (const AdpcmFile& f : {AdpcmFile(false, 4, false, 1000), AdpcmFile(true, 8, false, 1000),
                             AdpcmFile(true, 3, false, 1000)}) {
    Reader r(f.file);
    r.wave.Prepare();
    EXPECT_EQ(r.wave.SampleCount(), 0);
    EXPECT_EQ(r.wave.Size(), 0);
    EXPECT_TRUE(r.Read(1000).empty());
  }
  // A "fact" before the "fmt " does not count either.
  const auto pcm = fixtures::SineSamples(1000, 1, 100, 22'050, 1000);
  Reader r(fixtures::MakeWav({{"fact", fixtures::WavFact(1000)},
                              {"fmt ", fixtures::WavFmtAdpcm(22'050, 1, 256)},
                              {"data", fixtures::EncodeMsAdpcm(pcm, 1, 256)}}));
  r.wave.Prepare();
  EXPECT_EQ(r.wave.Size(), 0);
}

// The message of what Prepare (or a read after it) throws; "" when nothing.
std::string PrepareError(const Bytes& file, bool readToo = false) {
  Reader r(file);
  try {
    r.wave.Prepare();
    // Prepare does not look into the blocks, so a damaged one shows up only when a read converts
    // it.
    if (readToo) r.ReadAll(100'000);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Each bad file is a good one with a field overwritten, a chunk left out or its end cut off, and
// the message tells which check refused it. Where two faults meet, the earlier check wins: the
// 11-byte file also starts with 'X', but it fails on reading the 12-byte header first.
TEST(WaveStream, RefusesBadFilesWithTheirMessages) {
  const Bytes pcmFmt = fixtures::WavFmtPcm(22'050, 1, 16);
  const Bytes data(100, 1);
  Bytes notRiff = fixtures::MakePcmWav(22'050, 1, 16, data);
  notRiff[0] = 'X';
  Bytes notWave = fixtures::MakePcmWav(22'050, 1, 16, data);
  notWave[8] = 'X';
  Bytes blockZero = pcmFmt;
  // Offset 12 of a "fmt " body is the block size; below, offset 2 is the channel count and offset
  // 8 the bytes per second, from which the step is computed.
  fixtures::SetLe16(blockZero, 12, 0);
  Bytes fmtTooLong = fixtures::MakeWav({{"fmt ", pcmFmt}});
  // The size field of the first chunk: 12 bytes of RIFF header plus the 4-byte chunk name.
  fixtures::SetLe32(fmtTooLong, 16, 1000);
  Bytes hugeData = fixtures::MakeWav({{"fmt ", pcmFmt}, {"data", data}});
  fixtures::SetLe32(hugeData, 12 + 8 + 16 + 4, 0x80000000u);
  Bytes threeChannels = fixtures::WavFmtAdpcm(22'050, 1, 256);
  fixtures::SetLe16(threeChannels, 2, 3);
  Bytes bigStep = fixtures::WavFmtAdpcm(22'050, 1, 256);
  fixtures::SetLe32(bigStep, 8, 88'320);  // 345 whole blocks: above 88,200
  Bytes okStep = fixtures::WavFmtAdpcm(22'050, 1, 256);
  fixtures::SetLe32(okStep, 8, 88'319);             // rounds down to 344 blocks, 88,064
  Bytes hugeFact = fixtures::WavFact(0x40000000u);  // x 4 bytes does not fit 32 bits
  const auto pcm = fixtures::SineSamples(2000, 1, 100, 22'050, 1000);
  Bytes badBlock = fixtures::EncodeMsAdpcm(pcm, 1, 256);
  // Standard MS ADPCM has seven predictors, 0 to 6, so 9 names none.
  badBlock[256 * 3] = 9;  // predictor index of the fourth block
  const Bytes adpcmFmt = fixtures::WavFmtAdpcm(22'050, 1, 256);

  struct Case {
    const char* what;
    Bytes file;
    const char* message;
    bool readToo = false;
  } cases[] = {
      {"good", fixtures::MakePcmWav(22'050, 1, 16, data), ""},
      {"not RIFF", notRiff, "Wave is invalid"},
      {"not WAVE", notWave, "Wave is invalid"},
      {"too short for the header", Slice(notRiff, 0, 11), "Stream read error"},
      {"fmt beyond the end", fmtTooLong, "Stream read error"},
      {"no fmt", fixtures::MakeWav({{"data", data}}), "Wave is invalid"},
      {"block size 0", fixtures::MakeWav({{"fmt ", blockZero}, {"data", data}}), "Wave is invalid"},
      {"data above 2 GiB", hugeData, "Wave is invalid"},
      {"three ADPCM channels", fixtures::MakeWav({{"fmt ", threeChannels}, {"data", data}}),
       "Suggest format failed !"},
      {"step above 88,200", fixtures::MakeWav({{"fmt ", bigStep}, {"data", data}}),
       "Wave is invalid"},
      {"step of 88,064", fixtures::MakeWav({{"fmt ", okStep}, {"data", data}}), ""},
      {"size beyond 32 bits",
       fixtures::MakeWav({{"fmt ", adpcmFmt}, {"fact", hugeFact}, {"data", data}}),
       "Wave is invalid"},
      {"bad block",
       fixtures::MakeWav(
           {{"fmt ", adpcmFmt}, {"fact", fixtures::WavFact(2000)}, {"data", badBlock}}),
       "Convert data failed !", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrepareError(c.file, c.readToo), c.message) << c.what;
}

TEST(WaveStream, OpensOnceAndReadsOnlyWhenOpen) {
  Reader r(fixtures::MakePcmWav(22'050, 1, 16, Bytes(10, 1)));
  uint8_t b[4];
  EXPECT_EQ(r.wave.Size(), 0);
  // Before Prepare the size is 0 and seeking does nothing harmful; reading is what throws.
  r.wave.Seek(0, 0);
  EXPECT_THROW(
      {
        try {
          r.wave.Read(b, 4);
        } catch (const platform::EWaveStreamError& e) {
          // EXPECT_THROW checks just the type, so the text is compared here and the exception
          // thrown on to it.
          EXPECT_STREQ(e.what(), "Stream not opend");
          throw;
        }
      },
      platform::EWaveStreamError);
  r.wave.Prepare();
  EXPECT_THROW(r.wave.Prepare(), platform::EWaveStreamError);
}

TEST(WaveStream, ChunkSizesNeverWalkBackwards) {
  // 0xFFFFFFF8 would be -8 as a signed size and point back at its own header.
  Bytes file = fixtures::MakeWav(
      {{"fmt ", fixtures::WavFmtPcm(22'050, 1, 16)}, {"data", Bytes(8, 2)}, {"loop", Bytes(8, 0)}});
  // The last chunk is 8 bytes of header and 8 of body; its size field starts 4 bytes in, 12 before
  // the end of the file.
  fixtures::SetLe32(file, file.size() - 12, 0xFFFFFFF8u);
  Reader r(file);
  r.wave.Prepare();
  EXPECT_EQ(r.wave.Size(), 8);
}

class AudioFileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetInstallRoot(dir_.Path()); }
  // The next test has another folder as its root and must not be answered from this one's
  // listings.
  void TearDown() override { platform::ForgetDirectoryCache(); }

  fixtures::TempDir dir_;
  platform::NullAudioDevice device_;
};

TEST_F(AudioFileStreamTest, TheSameNameDoesNotReopen) {
  const auto pcm = fixtures::SineSamples(4410, 2, 441, 44'100, 5000);
  dir_.Write("Sound/a.wav", fixtures::MakePcmWav(44'100, 2, 16, fixtures::SampleBytes(pcm)));
  dir_.Write("Sound/b.wav", fixtures::MakeAdpcmWav(
                                22'050, 1, 256, fixtures::SineSamples(4410, 1, 441, 22'050, 5000)));
  sound::Tju_AudioFileStream s(device_);
  // The file was written as "Sound/a.wav": names take backslashes and ignore case.
  s.SetFileName("sound\\a.wav");
  sound::Tju_WaveFileStream* first = s.WaveFile();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(s.GetWaveStream(), first);
  // With the file gone, an attempt to open it again would throw, so keeping the same object proves
  // none was made.
  std::filesystem::remove(dir_.Path() + "/Sound/a.wav");
  s.SetFileName("sound\\a.wav");
  EXPECT_EQ(s.WaveFile(), first);  // kept, though the file is gone

  s.SetFileName("sound\\b.wav");
  ASSERT_NE(s.WaveFile(), nullptr);
  EXPECT_TRUE(s.WaveFile()->Converting());
  EXPECT_EQ(s.Size(), 4410 * 2);
  // An empty name closes the file without opening another.
  s.SetFileName("");
  EXPECT_EQ(s.WaveFile(), nullptr);
  EXPECT_EQ(s.GetWaveStream(), nullptr);
}

TEST_F(AudioFileStreamTest, AFailedOpenLeavesNoFile) {
  dir_.Write("bad.wav", fixtures::MakeWav({{"data", Bytes(10, 1)}}));
  dir_.Write("float.wav", fixtures::MakeWav({{"fmt ",
                                              [] {
                                                Bytes f = fixtures::WavFmtPcm(44'100, 1, 32);
                                                // Format tag 3 is IEEE float, which the stream does
                                                // not accept.
                                                fixtures::SetLe16(f, 0, 3);
                                                return f;
                                              }()},
                                             {"data", Bytes(16, 0)}}));
  dir_.Write("good.wav", fixtures::MakePcmWav(44'100, 1, 16, Bytes(400, 0)));
  sound::Tju_AudioFileStream s(device_);
  // Opened first so that the failure on "bad.wav" also has to drop a file that was open. The later
  // names start with none open.
  s.SetFileName("good.wav");
  // "../good.wav" is refused because it leads out of the install root.
  for (const char* name : {"bad.wav", "missing.wav", "float.wav", "../good.wav"}) {
    EXPECT_ANY_THROW(s.SetFileName(name)) << name;
    EXPECT_EQ(s.FileName(), "") << name;
    EXPECT_EQ(s.WaveFile(), nullptr) << name;
    EXPECT_EQ(s.GetWaveStream(), nullptr) << name;
  }
}

TEST_F(AudioFileStreamTest, PlaysAnAdpcmFileInALoop) {
  const auto pcm = fixtures::SineSamples(2205, 1, 441, 22'050, 8000);  // 100 ms
  dir_.Write("loop.wav", fixtures::MakeAdpcmWav(22'050, 1, 256, pcm));
  sound::Tju_AudioFileStream s(device_);
  s.SetFileName("loop.wav");
  s.SetBufferLength(500);
  s.SetLooped(true);
  s.Play();
  std::vector<int16_t> out;
  // Ten pumps of 30 ms are 300 ms, three passes of the 100 ms file. At 44,100 Hz a pass is 4,410
  // output frames, and the output is stereo, hence the factor 2 in the indexes below.
  for (int i = 0; i < 10; ++i) {
    device_.Pump();
    device_.Advance(30);
    out.insert(out.end(), device_.LastOutput().begin(), device_.LastOutput().end());
  }
  EXPECT_TRUE(s.Playing());
  // Every pass sounds alike: the conversion restarted at each wrap.
  for (size_t frame : {1010u, 2020u, 3030u})
    for (int pass = 1; pass <= 2; ++pass)
      EXPECT_NEAR(out[2 * (frame + 4410 * pass)], out[2 * frame], 40) << frame << " " << pass;
  // Silent passes would be alike too, so one sample must be clearly loud.
  EXPECT_GT(std::abs(out[2 * 1010]), 1000);
}

TEST_F(AudioFileStreamTest, TheMediaPlayerOpensWaveFiles) {
  dir_.Write(
      "Sound/BGM0001.wav",
      fixtures::MakeAdpcmWav(22'050, 2, 512, fixtures::SineSamples(44'100, 2, 50, 22'050, 100)));
  platform::MixerMediaPlayer player(device_, sound::OpenWaveFile);
  player.SetFileName("sound\\bgm0001.WAV");
  ASSERT_TRUE(player.Open());
  // 44,100 frames at 22,050 Hz last 2 s; the length is in milliseconds.
  EXPECT_EQ(player.Length(), 2000);
  player.SetFileName("sound\\none.wav");
  // The player reports a missing file by returning false, where SetFileName of the file stream
  // throws.
  EXPECT_FALSE(player.Open());
}

}  // namespace
