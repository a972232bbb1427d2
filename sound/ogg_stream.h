#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wave_base.h"

// Ogg Vorbis sound as a wave stream: libvorbisfile decodes to 16-bit
// little-endian PCM while the audio stream reads. The decoder is reached only
// through the caller's four data-source operations, so a clip can be decoded
// straight from memory.

struct OggVorbis_File;

// The data-source operations handed to the decoder (libvorbisfile's
// ov_callbacks, spelt out here so this header stays free of the library's).
struct TOggCallbacks {
  size_t (*Read)(void* destination, size_t elementSize, size_t elementCount, void* source);
  int (*Seek)(void* source, int64_t offset, int whence);
  int (*Close)(void* source);
  long (*Tell)(void* source);
};

class TOggStream : public platform::WaveStream {
 public:
  TOggStream();
  ~TOggStream() override;

  // Opens the decoder over a data source. Throws EWaveStreamError when the
  // stream is already open ("Stream has already been opened"), when the bytes
  // are not Ogg Vorbis ("Open ogg file failed !"), or when the decoded size
  // does not fit a 32-bit count.
  void Open(void* dataSource, const TOggCallbacks& callbacks);
  // Clears the decoder; Size becomes 0.
  void Close();
  bool Opened() const { return opened_ != 0; }

  // Limited to 0 .. Size and to a whole sample frame; the decoder follows.
  int32_t Seek(int64_t offset, int origin) override;
  // Decoded bytes: samples per channel x channels x 2.
  int32_t Size() const override { return size_; }

 protected:
  int32_t ReadWave(void* buffer, int32_t count) override;

 private:
  struct VorbisFileDeleter {
    void operator()(OggVorbis_File* file) const;
  };

  int32_t size_ = 0;
  std::unique_ptr<OggVorbis_File, VorbisFileDeleter> vorbisFile_;
  uint8_t opened_ = 0;
  int32_t frameBytes_ = 0;
};

// A whole compressed clip held in memory and decoded from there. The memory
// has one owner, this object: the decoder's close operation leaves it alone.
class TOggMemStream : public TOggStream {
 public:
  TOggMemStream() = default;
  ~TOggMemStream() override;

  // Resizes the memory when n differs from its size; the read position is
  // kept within it.
  void SetMemSize(int32_t n);
  uint8_t* Mem() { return mem_.data(); }
  int32_t MemSize() const { return int32_t(mem_.size()); }
  int32_t MemPos() const { return memPos_; }

  // Opens the decoder over this object's memory.
  void OpenMem();

 private:
  friend struct OggMemOps;
  std::vector<uint8_t> mem_;
  int32_t memPos_ = 0;
};

// The four memory operations; the data source is the TOggMemStream.
extern const TOggCallbacks OggCallbacks;
