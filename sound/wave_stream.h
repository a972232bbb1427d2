#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/wave_base.h"
#include "sound/adpcm.h"

// Wave files (RIFF WAVE) read as sound for the audio streams: PCM handed out
// as stored, Microsoft ADPCM converted to 16-bit PCM while read.
namespace sound {

// Bytes a wave reader reads from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int64_t Position() const = 0;
  virtual int64_t Size() const = 0;
  // Any position at or after 0; reads past the end give nothing.
  virtual void Seek(int64_t position) = 0;
  // Up to count bytes; fewer at the end.
  virtual int32_t Read(void* buffer, int32_t count) = 0;
};

class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t Position() const override { return position_; }
  int64_t Size() const override { return int64_t(bytes_.size()); }
  void Seek(int64_t position) override { position_ = position < 0 ? 0 : position; }
  int32_t Read(void* buffer, int32_t count) override;

 private:
  std::span<const uint8_t> bytes_;
  int64_t position_ = 0;
};

// A file of the installation, opened read-only through platform/files.h.
class FileByteSource : public ByteSource {
 public:
  // Throws std::runtime_error ("Cannot open file ...") when the name does not
  // resolve or the file cannot be opened.
  explicit FileByteSource(std::string_view fileName);
  ~FileByteSource() override;
  int64_t Position() const override { return position_; }
  int64_t Size() const override { return size_; }
  void Seek(int64_t position) override { position_ = position < 0 ? 0 : position; }
  int32_t Read(void* buffer, int32_t count) override;

 private:
  std::FILE* file_ = nullptr;
  int64_t size_ = 0;
  int64_t position_ = 0;
};

constexpr int32_t kMaxSrcChunk = 88'200;      // compressed bytes per conversion step
constexpr int32_t kOutBufferBytes = 352'800;  // PCM bytes a step can make

// The wave reader. Prepare reads the chunks; then Read hands out decoded
// sound. Errors are thrown: platform::EWaveStreamError ("Stream has already
// been opened", "Wave is invalid", "Stream not opend"), platform::EReadError
// (a file too short for its header or its "fmt " chunk), and
// std::runtime_error for the conversion ("Suggest format failed !",
// "Convert data failed !").
//
// Chunks are walked from the RIFF header; each header follows the previous
// chunk's last byte directly (no pad byte after an odd size) and the walk
// stops at an id of 0 or the end of the file. The last "fmt " and "data"
// count; "fact" counts for ADPCM when it is 4 bytes and follows the "fmt ".
//
// ADPCM is converted one step at a time, a step being the source's bytes per
// second rounded down to whole blocks (SrcChunk, at most 88,200); what a read
// did not take of a step's output waits in the carry-over buffer for the
// next read. A read at position 0 restarts the conversion from the start of
// the data. A read at any other position than where the conversion stands
// (after a seek) restarts it at the block holding that position, blocks
// decoding independently, and drops the block's bytes before it. The decoded
// size is the PCM block size x the "fact" count: an ADPCM file without
// "fact" has size 0.
class Tju_WaveStream : public platform::WaveStream {
 public:
  // Reads from source (not owned), starting at its current position.
  explicit Tju_WaveStream(ByteSource& source);
  ~Tju_WaveStream() override;

  void Prepare();

  std::span<const uint8_t> Format() const override;
  int32_t FormatSize() const override { return platform::WaveStream::FormatSize(); }
  int32_t Size() const override { return opened_ ? dataSize_ : 0; }

  bool Opened() const { return opened_; }
  bool Converting() const { return converting_; }
  int32_t DataStart() const { return dataStart_; }
  int32_t SampleCount() const { return sampleCount_; }
  int32_t SrcChunk() const { return srcChunk_; }
  int32_t SrcPos() const { return srcPos_; }
  int32_t OutPos() const { return outPos_; }
  // Bytes of the last converted step (the carry-over is OutPos .. this).
  int32_t DestUsed() const { return destUsed_; }

 protected:
  // For readers that own their source.
  explicit Tju_WaveStream(std::unique_ptr<ByteSource> owned);
  int32_t ReadWave(void* buffer, int32_t count) override;

 private:
  void ReadChunks();
  void StartConversion();
  void RewindConversion();
  void MoveConversion(int32_t position);
  int32_t ReadSourceStep();
  void ConvertStep(bool end);
  int32_t HandOut(uint8_t* buffer, int32_t wanted);

  std::unique_ptr<ByteSource> owned_;
  ByteSource& source_;
  int64_t startPos_ = 0;
  bool opened_ = false;
  bool converting_ = false;
  int32_t dataStart_ = 0;
  int32_t dataSize_ = 0;
  int32_t sampleCount_ = 0;
  int32_t srcChunk_ = 0;
  int32_t srcPos_ = 0;
  int32_t srcDataSize_ = 0;
  int32_t srcLength_ = 0;  // bytes in srcBuf_ for the current step
  int32_t outPos_ = 0;
  int32_t destUsed_ = 0;
  int32_t outAt_ = 0;      // decoded position of the next byte handed out
  int32_t dropBytes_ = 0;  // decoded bytes still to skip after a move
  std::vector<uint8_t> pcmFormat_;
  // Left unfilled: only what a step read or made is ever handed on, and
  // zeroing the 350 KB on every open was most of the cost of a short sound.
  std::unique_ptr<uint8_t[]> srcBuf_;
  std::unique_ptr<int16_t[]> outBuf_;
  MsAdpcmDecoder decoder_;
};

// A wave reader on a file it opens and owns.
class Tju_WaveFileStream : public Tju_WaveStream {
 public:
  // Throws when the file cannot be opened; Prepare is left to the caller.
  explicit Tju_WaveFileStream(std::string_view fileName);
};

// A prepared reader of a wave file, for the media player; throws as above.
std::unique_ptr<platform::WaveStream> OpenWaveFile(const std::string& fileName);

// An audio stream that plays a wave file set by name.
class Tju_AudioFileStream : public platform::AudioStream {
 public:
  explicit Tju_AudioFileStream(platform::AudioDevice& device);
  ~Tju_AudioFileStream() override;

  // Loads a file (a game name; see platform/files.h). The same name as now
  // (exactly, case-sensitive) changes nothing: neither file nor conversion
  // state. Another name stops the stream and drops the old file; "" leaves
  // none. A file that cannot be opened, read or played throws, leaving no
  // file and an empty FileName.
  void SetFileName(const std::string& name);
  const std::string& FileName() const { return fileName_; }
  Tju_WaveFileStream* WaveFile() const { return waveFile_.get(); }

 private:
  std::string fileName_;
  std::unique_ptr<Tju_WaveFileStream> waveFile_;
};

}  // namespace sound
