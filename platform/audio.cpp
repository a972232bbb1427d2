/*
 * Mixes sound streams into one 16-bit stereo output. On the main thread AudioStream::Update reads
 * a WaveStream, converts it where needed and writes it to the ring of its MixChannel; on the
 * callback thread MixerCore::Mix empties the rings into the output. The core's mutex guards what
 * both touch and is not recursive, so methods release it before calling others that lock. Pump has
 * to run often enough to refill the rings before they run dry.
 */
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/wave_base.h"

namespace platform {

// What the callback thread shares with the main thread, guarded by the
// core's mutex: the ring of converted sound and the state that decides
// whether it is mixed.
struct MixChannel {
  // Interleaved stereo at kMixRate, capFrames long once the first sound is
  // written: a stream that never plays holds none.
  std::vector<int16_t> ring;
  // The filled part starts at readFrame and runs for countFrames, wrapping at capFrames; writing
  // continues at (readFrame + countFrames) % capFrames. countFrames stays at or below capFrames.
  size_t capFrames = 0;
  size_t readFrame = 0;
  size_t countFrames = 0;
  StereoGain gain;
  bool playing = false;
  bool dataEnded = false;  // nothing more will be written
  // Counts frames taken from the ring, so the silence of an underrun does not add to it.
  int64_t framesPlayed = 0;
};

struct MixerCore {
  std::mutex mutex;
  std::vector<std::unique_ptr<MixChannel>> channels;  // under mutex
  std::vector<AudioStream*> streams;                  // main thread only
  float master = 1;                                   // under mutex

  void Mix(int16_t* out, int32_t frames);
};

namespace {

constexpr int32_t kMixBlockFrames = 512;
constexpr int32_t kMaxReadBytes = 64 * 1024;

// Multiplies in 64 bits, so a long buffer cannot overflow before the division.
size_t RingFrames(int32_t ms) {
  return size_t(int64_t(ms) * kMixRate / 1000);
}

// Converts hundredths of a decibel to a linear factor: 0 gives 1 and -2000, which is 20 dB down,
// gives 0.1. At the silent bound the factor is exactly 0.
float Attenuation(int32_t hundredthsDb) {
  if (hundredthsDb <= kVolumeSilent) return 0;
  return float(std::pow(10.0, double(hundredthsDb) / 2000.0));
}

// Adds frames of a channel's ring to the accumulator, scaled by its gains.
void AddFrames(const int16_t* src, size_t frames, float gl, float gr, float* acc) {
  for (size_t i = 0; i < frames; ++i) {
    acc[2 * i] += float(src[2 * i]) * gl;
    acc[2 * i + 1] += float(src[2 * i + 1]) * gr;
  }
}

}  // namespace

// Pan lowers the opposite side and leaves the other at full volume: volume 0 with pan 2000 gives
// Left 0.1 and Right 1. A volume above 0 counts as 0, so nothing is amplified.
StereoGain GainOf(int32_t volume, int32_t pan) {
  const float g = Attenuation(std::min(volume, 0));
  StereoGain s{g, g};
  if (pan > 0) s.Left *= Attenuation(-pan);
  if (pan < 0) s.Right *= Attenuation(pan);
  return s;
}

// Sums the playing channels as floats in blocks of up to 512 frames and clamps once at the end, so
// loud channels do not wrap around between additions. The lock is held throughout, which keeps
// channels and rings from changing in the middle of a mix.
void MixerCore::Mix(int16_t* out, int32_t frames) {
  float acc[2 * kMixBlockFrames];
  std::lock_guard lock(mutex);
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(kMixBlockFrames, frames - done);
    std::fill(acc, acc + 2 * n, 0.0f);
    for (auto& ch : channels) {
      if (!ch->playing) continue;
      size_t take = std::min(size_t(n), ch->countFrames);
      size_t at = 0;
      while (take > 0) {
        // A run stops at the end of the ring. With capacity 1000, readFrame 900 and 512 frames to
        // take, the runs are 100 and 412, and readFrame ends at 412.
        const size_t run = std::min(take, ch->capFrames - ch->readFrame);
        AddFrames(ch->ring.data() + 2 * ch->readFrame, run, ch->gain.Left, ch->gain.Right,
                  acc + 2 * at);
        ch->readFrame = (ch->readFrame + run) % ch->capFrames;
        ch->countFrames -= run;
        ch->framesPlayed += int64_t(run);
        at += run;
        take -= run;
      }
      // Running dry before the end is an underrun: silence, still playing.
      if (ch->countFrames == 0 && ch->dataEnded) ch->playing = false;
    }
    for (int32_t i = 0; i < 2 * n; ++i)
      out[2 * done + i] = int16_t(std::clamp(std::lrint(acc[i] * master), -32768L, 32767L));
    done += n;
  }
}

AudioDevice::AudioDevice() : core_(std::make_shared<MixerCore>()) {}

AudioDevice::~AudioDevice() = default;

// Walks a copy of the list, so a stream created during an update does not upset the loop. Streams
// without AutoUpdate need their own calls to Update.
void AudioDevice::Pump() {
  const std::vector<AudioStream*> streams = core_->streams;
  for (AudioStream* s : streams)
    if (s->AutoUpdate() && s->Playing()) s->Update();
}

void AudioDevice::SetMasterVolume(float level) {
  std::lock_guard lock(core_->mutex);
  // std::clamp lets NaN through, which would then reach every sample, so NaN is replaced by full
  // volume.
  core_->master = std::isnan(level) ? 1.0f : std::clamp(level, 0.0f, 1.0f);
}

float AudioDevice::MasterVolume() const {
  std::lock_guard lock(core_->mutex);
  return core_->master;
}

void AudioDevice::Mix(int16_t* out, int32_t frames) {
  core_->Mix(out, frames);
}

// Advances by 44.1 frames per millisecond and carries the remaining tenths over. One millisecond
// gives 44 frames and leaves 1 tenth; ten such calls give 441 frames, with no drift.
void NullAudioDevice::Advance(uint32_t ms) {
  const uint64_t tenths = uint64_t(ms) * 441 + tenths_;
  const int32_t frames = int32_t(tenths / 10);
  tenths_ = uint32_t(tenths % 10);
  output_.assign(size_t(frames) * 2, 0);
  if (frames > 0) Mix(output_.data(), frames);
  frames_ += frames;
}

// Rate, channel and sample-size conversion to the mix format.
// SDL's resampler holds back a tail that its flush does not always give up,
// so the end of the data is pushed out with silence and the output cut to
// the length the input makes.
struct AudioStream::Converter {
  SDL_AudioStream* stream = nullptr;
  int64_t inFrames = 0;    // source frames put since the last clear
  int64_t outFrames = 0;   // output frames taken since the last clear
  int64_t endFrames = -1;  // output frames the input makes, once it ended
  uint32_t rate = 0;
  uint8_t silence = 0;
  ~Converter() {
    if (stream) SDL_FreeAudioStream(stream);
  }
  void Clear() {
    SDL_AudioStreamClear(stream);
    inFrames = outFrames = 0;
    endFrames = -1;
  }
  // The frames that may still be taken.
  int32_t Available() const {
    // An output frame is four bytes, two 16-bit samples. Once the end is known, the count is cut
    // to endFrames so that the padding is not played.
    int64_t frames = SDL_AudioStreamAvailable(stream) / 4;
    if (endFrames >= 0) frames = std::min(frames, endFrames - outFrames);
    return int32_t(std::max<int64_t>(frames, 0));
  }
};

AudioStream::AudioStream(AudioDevice& device) : core_(device.core_) {
  auto ch = std::make_unique<MixChannel>();
  ch->capFrames = RingFrames(bufferMs_);
  // The vector holds unique_ptrs, so this plain pointer stays valid when the vector grows.
  channel_ = ch.get();
  std::lock_guard lock(core_->mutex);
  core_->channels.push_back(std::move(ch));
  core_->streams.push_back(this);
}

// Removing the channel under the lock means the callback cannot be mixing it while it is freed.
AudioStream::~AudioStream() {
  std::lock_guard lock(core_->mutex);
  std::erase(core_->streams, this);
  std::erase_if(core_->channels, [this](const auto& c) { return c.get() == channel_; });
}

// Stops and empties the stream before looking at the new wave, so after a refusal it holds no wave
// and Play does nothing. The wave is kept as a plain pointer and must outlive its use here. Null
// detaches and succeeds.
bool AudioStream::SetWaveStream(WaveStream* wave) {
  Stop();
  Reset();
  converter_.reset();
  wave_ = nullptr;
  frameBytes_ = 0;
  if (!wave) return true;

  const WaveFormat f = ParseWaveFormat(wave->Format());
  const bool bitsOk = f.BitsPerSample == 8 || f.BitsPerSample == 16;
  const bool channelsOk = f.Channels == 1 || f.Channels == 2;
  // BlockAlign must agree with channels and sample size, because later code divides by it to count
  // frames.
  if (f.FormatTag != kWaveFormatPcm || !bitsOk || !channelsOk || f.SamplesPerSec < 100 ||
      f.SamplesPerSec > 200'000 || f.BlockAlign != f.Channels * f.BitsPerSample / 8)
    return false;
  // Sound already in the mix format needs no converter and is copied straight through; a null
  // converter_ marks that path.
  if (f.BitsPerSample != 16 || f.Channels != 2 || f.SamplesPerSec != uint32_t(kMixRate)) {
    auto c = std::make_unique<Converter>();
    c->stream =
        SDL_NewAudioStream(f.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB, uint8_t(f.Channels),
                           int(f.SamplesPerSec), AUDIO_S16SYS, 2, kMixRate);
    if (!c->stream) return false;
    c->rate = f.SamplesPerSec;
    // 8-bit PCM is unsigned with its midpoint at 0x80, while 16-bit silence is 0.
    c->silence = f.BitsPerSample == 8 ? 0x80 : 0;
    converter_ = std::move(c);
  }
  frameBytes_ = f.BlockAlign;
  wave_ = wave;
  return true;
}

// Drops buffered sound and end marks but leaves the wave's position and the playing flag alone;
// callers that want another position seek afterwards.
void AudioStream::Reset() {
  {
    std::lock_guard lock(core_->mutex);
    channel_->readFrame = 0;
    channel_->countFrames = 0;
    channel_->dataEnded = false;
    channel_->framesPlayed = 0;
  }
  if (converter_) converter_->Clear();
  pending_.clear();
  dataEnded_ = false;
  bytesSinceRewind_ = 0;
}

// A stream that played to its end starts again from the beginning, while a stopped one continues.
// Update fills the ring before playing is set, so the callback finds sound at once.
void AudioStream::Play() {
  if (!wave_) return;
  bool finished;
  {
    std::lock_guard lock(core_->mutex);
    finished = channel_->dataEnded && channel_->countFrames == 0;
  }
  if (finished && !looped_) {
    Reset();
    wave_->Seek(0, 0);
  }
  Update();
  std::lock_guard lock(core_->mutex);
  channel_->playing = true;
}

void AudioStream::Stop() {
  std::lock_guard lock(core_->mutex);
  channel_->playing = false;
}

bool AudioStream::Playing() const {
  std::lock_guard lock(core_->mutex);
  return channel_->playing && !(channel_->dataEnded && channel_->countFrames == 0);
}

int32_t AudioStream::Position() const {
  return wave_ ? wave_->Position() : 0;
}

int32_t AudioStream::Size() const {
  return wave_ ? std::max(wave_->Size(), 0) : 0;
}

// Clamps to the last byte, then rounds down to a whole frame: with size 100 and 4-byte frames, 150
// becomes 99 and then 96. A negative size skips the upper bound.
void AudioStream::SetPosition(int32_t position) {
  if (!wave_) return;
  const int32_t size = wave_->Size();
  int64_t p = std::max(position, 0);
  if (size >= 0) p = std::min<int64_t>(p, std::max(size - 1, 0));
  p -= p % frameBytes_;
  Reset();
  wave_->Seek(p, 0);
  if (Playing()) Update();
}

void AudioStream::SetVolume(int32_t volume) {
  volume_ = std::clamp(volume, kVolumeSilent, kVolumeFull);
  const StereoGain g = GainOf(volume_, pan_);
  std::lock_guard lock(core_->mutex);
  channel_->gain = g;
}

void AudioStream::SetPan(int32_t pan) {
  pan_ = std::clamp(pan, kPanLeft, kPanRight);
  const StereoGain g = GainOf(volume_, pan_);
  std::lock_guard lock(core_->mutex);
  channel_->gain = g;
}

void AudioStream::SetBufferLength(int32_t ms) {
  ms = std::clamp(ms, 10, 10'000);
  if (ms == bufferMs_) return;
  bufferMs_ = ms;
  std::lock_guard lock(core_->mutex);
  // The old contents are laid out for the old capacity and are dropped; Update allocates the new
  // ring at its next write.
  channel_->capFrames = RingFrames(ms);
  channel_->ring = {};
  channel_->readFrame = 0;
  channel_->countFrames = 0;
}

int64_t AudioStream::FramesPlayed() const {
  std::lock_guard lock(core_->mutex);
  return channel_->framesPlayed;
}

// Marks the end of the source and drops an incomplete last frame. The padding is not added to
// inFrames, so endFrames covers real input only, rounded up: at twice the mix rate 101 source
// frames make 51. The endFrames test prevents padding twice.
void AudioStream::EndData() {
  dataEnded_ = true;
  pending_.clear();
  if (!converter_ || converter_->endFrames >= 0) return;
  Converter& c = *converter_;
  constexpr int64_t kPadFrames = 4096;  // beyond the resampler's widest tail
  const std::vector<uint8_t> pad(size_t(kPadFrames) * size_t(frameBytes_), c.silence);
  SDL_AudioStreamPut(c.stream, pad.data(), int(pad.size()));
  SDL_AudioStreamFlush(c.stream);
  c.endFrames = (c.inFrames * kMixRate + c.rate - 1) / c.rate;
}

// Measures the free space under the lock, reads without it so that slow reading does not hold up
// the callback, then locks again to write. Meanwhile the callback can only free more room, so the
// measured space still fits.
void AudioStream::Update() {
  if (!wave_) return;
  size_t freeFrames;
  {
    std::lock_guard lock(core_->mutex);
    freeFrames = channel_->capFrames - channel_->countFrames;
    if (dataEnded_ && looped_ && channel_->playing) {
      // Looping was switched on after the data ended: go round again.
      channel_->dataEnded = false;
      dataEnded_ = false;
      if (converter_) converter_->Clear();
    } else if (dataEnded_ && !converter_) {
      return;
    }
  }
  convBuf_.clear();
  if (freeFrames > 0) ReadMore(convBuf_, int32_t(freeFrames));
  const size_t frames = convBuf_.size() / 2;
  std::lock_guard lock(core_->mutex);
  MixChannel& ch = *channel_;
  if (frames > 0 && ch.ring.size() != ch.capFrames * 2) ch.ring.assign(ch.capFrames * 2, 0);
  // With capacity 1000, readFrame 700 and 200 frames held, writing starts at 900; 150 new frames
  // go 100 to the end and 50 to the start.
  size_t write = (ch.readFrame + ch.countFrames) % ch.capFrames;
  for (size_t done = 0; done < frames;) {
    const size_t run = std::min(frames - done, ch.capFrames - write);
    std::memcpy(ch.ring.data() + 2 * write, convBuf_.data() + 2 * done, run * 4);
    write = (write + run) % ch.capFrames;
    done += run;
  }
  ch.countFrames += frames;
  // The source may end while the converter still holds output, so the channel is told of the end
  // only when that is empty too.
  const bool drained = !converter_ || converter_->Available() == 0;
  if (dataEnded_ && drained) ch.dataEnded = true;
}

// Appends up to wantFrames converted frames to out; reads the wave stream as
// needed. Ends the data at the end of a non-looped stream, or when a reader
// throws or gives nothing even right after a rewind.
void AudioStream::ReadMore(std::vector<int16_t>& out, int32_t wantFrames) {
  int32_t produced = 0;
  while (produced < wantFrames) {
    const int32_t left = wantFrames - produced;
    if (converter_) {
      const int32_t avail = converter_->Available();
      if (avail > 0) {
        const int32_t take = std::min(avail, left);
        const size_t at = out.size();
        out.resize(at + size_t(take) * 2);
        const int got = SDL_AudioStreamGet(converter_->stream, out.data() + at, take * 4);
        const int32_t gotFrames = std::max(got, 0) / 4;
        out.resize(at + size_t(gotFrames) * 2);
        converter_->outFrames += gotFrames;
        produced += gotFrames;
        // Leaves when SDL delivers nothing despite reporting output, which would otherwise repeat
        // forever.
        if (gotFrames == 0) break;
        continue;
      }
    }
    if (dataEnded_) break;

    int64_t want = int64_t(left) * 4;
    if (converter_) {
      const WaveFormat f = ParseWaveFormat(wave_->Format());
      // Scales the wanted output to source frames and adds one, so the division cannot round the
      // request down to nothing.
      want = (int64_t(left) * f.SamplesPerSec / kMixRate + 1) * frameBytes_;
    }
    want = std::clamp<int64_t>(want, frameBytes_, kMaxReadBytes);
    const size_t keep = pending_.size();
    readBuf_.resize(keep + size_t(want));
    std::copy(pending_.begin(), pending_.end(), readBuf_.begin());
    int32_t n = 0;
    try {
      n = wave_->Read(readBuf_.data() + keep, int32_t(want));
    } catch (...) {
      EndData();
      continue;
    }
    if (n <= 0) {
      // A rewind needs bytes read since the last one; an empty looped wave therefore ends instead
      // of rewinding endlessly.
      if (looped_ && bytesSinceRewind_ > 0) {
        bytesSinceRewind_ = 0;
        wave_->Seek(0, 0);
      } else {
        EndData();
      }
      continue;
    }
    bytesSinceRewind_ += n;
    const size_t total = keep + size_t(n);
    // Passes on whole frames and keeps the rest for the next read: with 4-byte frames, 3 kept
    // bytes and 6 new ones make 8 to use and 1 pending.
    const size_t whole = total - total % size_t(frameBytes_);
    pending_.assign(readBuf_.begin() + ptrdiff_t(whole), readBuf_.begin() + ptrdiff_t(total));
    if (whole == 0) continue;
    if (converter_) {
      if (SDL_AudioStreamPut(converter_->stream, readBuf_.data(), int(whole)) != 0) EndData();
      converter_->inFrames += int64_t(whole) / frameBytes_;
    } else {
      const size_t at = out.size();
      out.resize(at + whole / 2);
      std::memcpy(out.data() + at, readBuf_.data(), whole);
      produced += int32_t(whole / 4);
    }
  }
}

}  // namespace platform
