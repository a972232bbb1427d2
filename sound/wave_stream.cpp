/*
 * Reads RIFF wave data from a byte source and hands it out as samples. Prepare must run once
 * before reading: it walks the chunks, checks the format and sets up a decoder for ADPCM, after
 * which Format describes 16-bit PCM. ReadWave copies other formats straight from the source, while
 * ADPCM passes through srcBuf_, the decoder and outBuf_. Tju_AudioFileStream opens a file by name,
 * lends it to the audio stream and keeps ownership.
 */
#include "sound/wave_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/bytes.h"
#include "platform/files.h"

namespace sound {
namespace {

using platform::EReadError;
using platform::EWaveStreamError;

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

bool IdIs(const uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

}  // namespace

int32_t MemoryByteSource::Read(void* buffer, int32_t count) {
  const int64_t left = int64_t(bytes_.size()) - position_;
  // A negative count or a position past the end reads nothing; with 10 bytes left, a count of 16
  // gives 10.
  const int32_t n = int32_t(std::clamp<int64_t>(count, 0, std::max<int64_t>(left, 0)));
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, size_t(n));
  position_ += n;
  return n;
}

FileByteSource::FileByteSource(std::string_view fileName) {
  const auto path = platform::ResolvePath(fileName);
  if (path) file_ = platform::OpenRegularStream(*path, UINT64_MAX);
  if (!file_ || fseeko(file_, 0, SEEK_END) != 0 || (size_ = ftello(file_)) < 0) {
    // A constructor that throws runs no destructor, so the file must be closed here.
    if (file_) std::fclose(file_);
    file_ = nullptr;
    throw std::runtime_error("Cannot open file \"" + std::string(fileName) + "\"");
  }
}

FileByteSource::~FileByteSource() {
  std::fclose(file_);
}

int32_t FileByteSource::Read(void* buffer, int32_t count) {
  if (count <= 0 || position_ >= size_) return 0;
  // The file is repositioned for each read, so position_ alone decides where the bytes come from.
  if (fseeko(file_, position_, SEEK_SET) != 0) return 0;
  const size_t n = std::fread(buffer, 1, size_t(count), file_);
  position_ += int64_t(n);
  return int32_t(n);
}

// The wave is taken to begin at the source's current position, so it may sit inside a longer
// source.
Tju_WaveStream::Tju_WaveStream(ByteSource& source)
    : source_(source), startPos_(source.Position()) {}

// source_ refers to the object owned_ holds, so owned_ must be initialised before it, and
// startPos_ last.
Tju_WaveStream::Tju_WaveStream(std::unique_ptr<ByteSource> owned)
    : owned_(std::move(owned)), source_(*owned_), startPos_(source_.Position()) {}

Tju_WaveStream::~Tju_WaveStream() = default;

// The stored ADPCM format stays reachable through the base class, which is why Prepare and
// StartConversion name the base explicitly.
std::span<const uint8_t> Tju_WaveStream::Format() const {
  if (converting_) return pcmFormat_;
  return platform::WaveStream::Format();
}

void Tju_WaveStream::Prepare() {
  ReadChunks();
  const platform::WaveFormat f = platform::ParseWaveFormat(platform::WaveStream::Format());
  // Without a "fmt " chunk or with a block size of 0 nothing below can be
  // computed; the file is refused.
  if (platform::WaveStream::FormatSize() == 0 || f.BlockAlign == 0)
    throw EWaveStreamError("Wave is invalid");
  if (f.FormatTag == platform::kWaveFormatAdpcm) {
    converting_ = true;
    StartConversion();
    // Two channels and 1,000 samples give 4,000 bytes. StartConversion must come first: it saves
    // the stored size in srcDataSize_ before dataSize_ is replaced.
    const int64_t size = int64_t(f.Channels) * 2 * sampleCount_;
    if (size > kInt32Max) throw EWaveStreamError("Wave is invalid");
    dataSize_ = int32_t(size);
  } else {
    // A trailing partial block is not counted: 1,002 bytes in blocks of 4 give 250.
    sampleCount_ = dataSize_ / f.BlockAlign;
  }
}

void Tju_WaveStream::ReadChunks() {
  if (opened_) throw EWaveStreamError("Stream has already been opened");
  // Set before any reading, so a failed attempt cannot be repeated on the same object.
  opened_ = true;
  source_.Seek(startPos_);
  uint8_t riff[12];
  if (source_.Read(riff, 12) != 12) throw EReadError();
  if (!IdIs(riff, "RIFF") || !IdIs(riff + 8, "WAVE")) throw EWaveStreamError("Wave is invalid");

  for (;;) {
    // Zeroed so that a read finding nothing leaves the id 0, which ends the loop.
    uint8_t header[8] = {};
    source_.Read(header, 8);
    if (platform::LoadLE32(header) == 0) break;
    const int64_t size = platform::LoadLE32(header + 4);
    const int64_t at = source_.Position();
    if (IdIs(header, "fmt ")) {
      if (size > source_.Size() - at) throw EReadError();
      SetFormatSize(int32_t(size));
      if (source_.Read(FormatBytes().data(), int32_t(size)) != size) throw EReadError();
    } else if (IdIs(header, "data")) {
      // Only place and size are noted here; ReadWave fetches the samples later.
      if (size > kInt32Max || at > kInt32Max) throw EWaveStreamError("Wave is invalid");
      dataSize_ = int32_t(size);
      dataStart_ = int32_t(at);
    } else if (IdIs(header, "fact") && size == 4 &&
               platform::ParseWaveFormat(platform::WaveStream::Format()).FormatTag ==
                   platform::kWaveFormatAdpcm) {
      // Reached only when a "fmt " chunk came earlier and named ADPCM; a count placed before it is
      // passed over.
      uint8_t count[4];
      if (source_.Read(count, 4) != 4) throw EReadError();
      if (platform::LoadLE32(count) > uint32_t(kInt32Max))
        throw EWaveStreamError("Wave is invalid");
      sampleCount_ = int32_t(platform::LoadLE32(count));
    }
    // Measured from the chunk's start, so unrecognised chunks are stepped over whatever was read
    // of them.
    source_.Seek(at + size);
  }
}

void Tju_WaveStream::StartConversion() {
  srcDataSize_ = dataSize_;
  const std::span<const uint8_t> fmt = platform::WaveStream::Format();
  if (!decoder_.Setup(fmt)) throw std::runtime_error("Suggest format failed !");
  const platform::WaveFormat f = platform::ParseWaveFormat(fmt);
  pcmFormat_ = platform::WaveFormatBytes(platform::PcmWaveFormat(f.SamplesPerSec, f.Channels, 16));
  const int64_t perSecond = f.AvgBytesPerSec;
  // About one second, cut to whole blocks: 11,100 bytes per second with 512-byte blocks give
  // 10,752, or 21 blocks.
  const int64_t chunk = perSecond - perSecond % f.BlockAlign;
  // A step must hold a block and fit the step buffer.
  if (chunk <= 0 || chunk > kMaxSrcChunk) throw EWaveStreamError("Wave is invalid");
  srcChunk_ = int32_t(chunk);
  srcBuf_ = std::make_unique_for_overwrite<uint8_t[]>(size_t(srcChunk_));
  outBuf_ = std::make_unique_for_overwrite<int16_t[]>(kOutBufferBytes / 2);
  RewindConversion();
}

void Tju_WaveStream::RewindConversion() {
  srcPos_ = 0;
  outPos_ = 0;
  destUsed_ = 0;
  srcLength_ = 0;
  outAt_ = 0;
  dropBytes_ = 0;
}

// Decoding restarts at a block boundary, and HandOut drops the bytes before the position. If a
// 1,024-byte block decodes to 4,000 bytes, position 9,000 gives block 2, srcPos_ 2,048 and
// dropBytes_ 1,000.
void Tju_WaveStream::MoveConversion(int32_t position) {
  RewindConversion();
  const int64_t perBlock = int64_t(decoder_.SamplesPerBlock()) * decoder_.Channels() * 2;
  if (perBlock <= 0) return;
  const int64_t block = position / perBlock;
  srcPos_ = int32_t(std::min<int64_t>(block * decoder_.BlockAlign(), srcDataSize_));
  dropBytes_ = int32_t(position % perBlock);
  outAt_ = position;
}

int32_t Tju_WaveStream::ReadSourceStep() {
  const int64_t left = int64_t(srcDataSize_) - srcPos_;
  const int32_t want = int32_t(std::clamp<int64_t>(left, 0, srcChunk_));
  source_.Seek(int64_t(dataStart_) + srcPos_);
  srcLength_ = std::max(source_.Read(srcBuf_.get(), want), 0);
  return srcLength_;
}

void Tju_WaveStream::ConvertStep(bool end) {
  int32_t used = 0, made = 0;
  // The old output is overwritten, so HandOut must have emptied outBuf_ before this runs.
  outPos_ = 0;
  destUsed_ = 0;
  const bool ok =
      decoder_.Convert(srcBuf_.get(), srcLength_, end, outBuf_.get(), kOutBufferBytes, used, made);
  if (!ok) throw std::runtime_error("Convert data failed !");
  // Advances by what the decoder used, not by what was read; the next step reads the unused rest
  // again.
  srcPos_ += used;
  destUsed_ = made;
}

int32_t Tju_WaveStream::HandOut(uint8_t* buffer, int32_t wanted) {
  // The bytes to drop may exceed this buffer; the remainder stays in dropBytes_ for the next one.
  const int32_t drop = std::min(dropBytes_, destUsed_ - outPos_);
  if (drop > 0) {
    outPos_ += drop;
    dropBytes_ -= drop;
  }
  const int32_t n = std::min(wanted, destUsed_ - outPos_);
  if (n <= 0) return 0;
  std::memcpy(buffer, reinterpret_cast<const uint8_t*>(outBuf_.get()) + outPos_, size_t(n));
  outPos_ += n;
  // Dropped bytes are not added, because MoveConversion already set outAt_ to the requested
  // position.
  outAt_ += n;
  return n;
}

int32_t Tju_WaveStream::ReadWave(void* buffer, int32_t count) {
  if (!opened_) throw EWaveStreamError("Stream not opend");
  auto* out = static_cast<uint8_t*>(buffer);
  if (!converting_) {
    source_.Seek(int64_t(dataStart_) + position_);
    return source_.Read(out, count);
  }
  // A read at outAt_ continues with what is left in outBuf_; other positions restart the decoder.
  if (position_ == 0)
    RewindConversion();
  else if (position_ != outAt_)
    MoveConversion(position_);
  int32_t given = HandOut(out, count);
  if (given >= count) return given;

  while (srcPos_ < srcDataSize_) {
    ReadSourceStep();
    ConvertStep(false);
    // Without output, another pass could repeat forever; the tail below tries again with the end
    // flag.
    if (destUsed_ == 0) break;
    given += HandOut(out + given, count - given);
    if (given >= count) return given;
  }
  // The tail: a last short block, converted with the end flag.
  do {
    // Once the source is used up, the decoder gets no input and can only give out what it still
    // holds.
    srcLength_ = 0;
    if (srcPos_ < srcDataSize_ && ReadSourceStep() == 0) return given;
    ConvertStep(true);
    if (destUsed_ == 0) return given;
    given += HandOut(out + given, count - given);
    if (given >= count) return given;
  } while (destUsed_ > 0);
  return given;
}

Tju_WaveFileStream::Tju_WaveFileStream(std::string_view fileName)
    : Tju_WaveStream(std::make_unique<FileByteSource>(fileName)) {}

std::unique_ptr<platform::WaveStream> OpenWaveFile(const std::string& fileName) {
  auto wave = std::make_unique<Tju_WaveFileStream>(fileName);
  // If this throws, the unique_ptr frees the stream and with it the file.
  wave->Prepare();
  return wave;
}

Tju_AudioFileStream::Tju_AudioFileStream(platform::AudioDevice& device)
    : platform::AudioStream(device) {}

Tju_AudioFileStream::~Tju_AudioFileStream() {
  // waveFile_ is destroyed before the base class, so the base must let go of it first.
  SetWaveStream(nullptr);
}

void Tju_AudioFileStream::SetFileName(const std::string& name) {
  if (name == fileName_) return;
  fileName_ = name;
  if (waveFile_) {
    // Detached before the reset, or the audio stream would keep a pointer to a destroyed wave.
    SetWaveStream(nullptr);
    waveFile_.reset();
  }
  if (name.empty()) return;
  try {
    auto wave = std::make_unique<Tju_WaveFileStream>(name);
    wave->Prepare();
    if (!SetWaveStream(wave.get())) throw EWaveStreamError("Wave format cannot be played");
    // Moving the unique_ptr leaves the object at the same address, so the pointer just handed over
    // stays valid.
    waveFile_ = std::move(wave);
  } catch (...) {
    SetWaveStream(nullptr);
    // Cleared so that asking for the same name again retries instead of returning early.
    fileName_.clear();
    throw;
  }
}

}  // namespace sound
