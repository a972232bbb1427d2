#include "sound/ogg_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

using platform::EWaveStreamError;

void TOggStream::VorbisFileDeleter::operator()(OggVorbis_File* file) const {
  delete file;
}

TOggStream::TOggStream() : vorbisFile_(new OggVorbis_File{}) {}

TOggStream::~TOggStream() {
  Close();
}

void TOggStream::Open(void* dataSource, const TOggCallbacks& callbacks) {
  if (opened_) throw EWaveStreamError("Stream has already been opened");
  const ov_callbacks cb{callbacks.Read, callbacks.Seek, callbacks.Close, callbacks.Tell};
  *vorbisFile_ = OggVorbis_File{};
  if (ov_open_callbacks(dataSource, vorbisFile_.get(), nullptr, 0, cb) != 0)
    throw EWaveStreamError("Open ogg file failed !");

  // From here the decoder is open and must be cleared on any failure.
  const vorbis_info* info = ov_info(vorbisFile_.get(), -1);
  const ogg_int64_t samples = ov_pcm_total(vorbisFile_.get(), -1);
  const int64_t channels = info ? info->channels : 0;
  const int64_t rate = info ? info->rate : 0;
  const int64_t bytes =
      samples >= 0 && channels > 0 && channels <= 255 ? samples * channels * 2 : -1;
  if (bytes < 0 || bytes > std::numeric_limits<int32_t>::max() || rate <= 0 ||
      rate > std::numeric_limits<int32_t>::max()) {
    ov_clear(vorbisFile_.get());
    throw EWaveStreamError("Open ogg file failed !");
  }

  const platform::WaveFormat format =
      platform::PcmWaveFormat(uint32_t(rate), uint16_t(channels), 16);
  const std::vector<uint8_t> record = platform::WaveFormatBytes(format);
  SetFormatSize(int32_t(record.size()));
  std::copy(record.begin(), record.end(), FormatBytes().begin());

  frameBytes_ = int32_t(channels) * 2;
  size_ = int32_t(bytes);
  position_ = 0;
  opened_ = 1;
}

void TOggStream::Close() {
  if (!opened_) return;
  ov_clear(vorbisFile_.get());
  opened_ = 0;
  size_ = 0;
}

int32_t TOggStream::Seek(int64_t offset, int origin) {
  WaveStream::Seek(offset, origin);
  if (frameBytes_ > 0) position_ -= position_ % frameBytes_;
  // A seek the decoder cannot make leaves the next read where the decoder is;
  // the position handed out stays the one asked for.
  if (opened_ && frameBytes_ > 0) ov_pcm_seek(vorbisFile_.get(), position_ / frameBytes_);
  return position_;
}

int32_t TOggStream::ReadWave(void* buffer, int32_t count) {
  if (!opened_) throw EWaveStreamError("Stream not opend");
  // The floating-point exceptions the decoder might raise are masked by
  // default here, so there is no control word to save and restore.
  char* out = static_cast<char*>(buffer);
  int32_t given = 0;
  while (given < count) {
    int bitstream = 0;
    const long got = ov_read(vorbisFile_.get(), out + given, count - given, 0, 2, 1, &bitstream);
    if (got <= 0) break;  // the end, or a damaged stretch: keep what was decoded
    given += int32_t(std::min<long>(got, count - given));
  }
  return given;
}

// The memory operations. The decoder calls them with the TOggMemStream as its
// data source; nothing here reads or moves outside the memory block.
struct OggMemOps {
  static size_t Read(void* destination, size_t elementSize, size_t elementCount, void* source) {
    auto* s = static_cast<TOggMemStream*>(source);
    if (elementSize == 0 || elementCount == 0) return 0;
    const size_t left = size_t(s->MemSize() - s->memPos_);
    size_t bytes = left;
    if (elementCount <= left / elementSize) bytes = elementSize * elementCount;
    if (bytes == 0) return 0;
    std::memcpy(destination, s->mem_.data() + s->memPos_, bytes);
    s->memPos_ += int32_t(bytes);
    return bytes / elementSize;
  }

  static int Seek(void* source, int64_t offset, int whence) {
    auto* s = static_cast<TOggMemStream*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR)
      base = s->memPos_;
    else if (whence == SEEK_END)
      base = s->MemSize();
    else if (whence != SEEK_SET)
      return -1;
    int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target)) return -1;
    if (target < std::numeric_limits<int32_t>::min() ||
        target > std::numeric_limits<int32_t>::max())
      return -1;
    s->memPos_ = int32_t(std::clamp<int64_t>(target, 0, s->MemSize()));
    return 0;
  }

  // The memory belongs to the TOggMemStream alone.
  static int Close(void*) { return 0; }

  static long Tell(void* source) { return static_cast<TOggMemStream*>(source)->memPos_; }
};

const TOggCallbacks OggCallbacks{OggMemOps::Read, OggMemOps::Seek, OggMemOps::Close,
                                 OggMemOps::Tell};

TOggMemStream::~TOggMemStream() {
  // Clear the decoder while the memory it reads is still here.
  Close();
}

void TOggMemStream::SetMemSize(int32_t n) {
  n = std::max(n, 0);
  if (n == MemSize()) return;
  mem_.resize(size_t(n));
  memPos_ = std::min(memPos_, n);
}

void TOggMemStream::OpenMem() {
  memPos_ = 0;
  Open(this, OggCallbacks);
}
