#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// The sound device and its streaming buffers, our stand-in for DirectSound
// and the DelphiX audio streams.
//
// One device mixes every stream in software into 44,100 Hz, 16-bit stereo.
// Each AudioStream plays one WaveStream (platform/wave_base.h): a ring buffer
// of converted sound that the main thread keeps topped up, and that the
// device's callback thread only mixes. Every read of a WaveStream (hence
// every decoder) runs on the main thread: in Play, SetPosition, Update, and in
// AudioDevice::Pump, which the frame loop calls once a frame and which
// refills every playing stream with automatic refill on.
//
// Sources may be PCM of 8 (unsigned) or 16 (signed) bits, mono or stereo, at
// 100 to 200,000 samples a second; anything else cannot be attached.
//
// Units as in DirectSound: volume in hundredths of a decibel, 0 (full) down
// to -10000 (silence), gain 10^(v / 2000); pan -10000 (left only) .. 10000
// (right only), attenuating the other side by |pan| hundredths of a decibel.
// Values outside are clamped when set.
//
// Two devices: CreateSdlAudioDevice (the real one) and NullAudioDevice
// (headless: mixes only when a test advances its time).
namespace platform {

class WaveStream;
class AudioStream;
struct MixerCore;
struct MixChannel;

constexpr int32_t kMixRate = 44'100;
constexpr int32_t kVolumeSilent = -10'000;
constexpr int32_t kVolumeFull = 0;
constexpr int32_t kPanLeft = -10'000;
constexpr int32_t kPanRight = 10'000;
constexpr int32_t kDefaultBufferMs = 1'000;

// Linear gains of a volume and pan (a volume of -10000 or less is 0).
struct StereoGain {
  float Left = 1;
  float Right = 1;
};
StereoGain GainOf(int32_t volume, int32_t pan);

class AudioDevice {
 public:
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Main thread, once a frame: refills every playing stream whose automatic
  // refill is on, and notes streams whose sound has ended.
  void Pump();

  // The application's own master volume, a linear factor on everything the
  // device mixes: 0 silent .. 1 full (clamped; 1 at start). The desktop's
  // volume is left alone.
  void SetMasterVolume(float level);
  float MasterVolume() const;

 protected:
  AudioDevice();
  // Mixes frames of interleaved stereo into out (the device's callback).
  void Mix(int16_t* out, int32_t frames);
  // Streams keep the core alive, so a device may go before its streams.
  std::shared_ptr<MixerCore> core_;

 private:
  friend class AudioStream;
};

// The headless device: sound is consumed only by Advance.
class NullAudioDevice : public AudioDevice {
 public:
  NullAudioDevice() = default;
  // Mixes ms milliseconds of output (44.1 frames a millisecond; the tenths
  // carry over to the next call). Does not refill: call Pump as the frame
  // loop would.
  void Advance(uint32_t ms);
  // The interleaved stereo samples of the last Advance.
  const std::vector<int16_t>& LastOutput() const { return output_; }
  int64_t FramesMixed() const { return frames_; }

 private:
  std::vector<int16_t> output_;
  int64_t frames_ = 0;
  uint32_t tenths_ = 0;
};

// The SDL2 device (44,100 Hz, S16, stereo; SDL converts if the hardware
// differs); nothing, with a line on stderr, when SDL has no audio device.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

// A streaming buffer on a device (DelphiX's audio stream). Main thread only.
//
// Position is in bytes of decoded sound handed to the buffer, that is the
// attached WaveStream's Position: it runs ahead of what is heard by up to the
// buffer length. A stream plays until Stop, or, when not looped, until its
// data ended and the buffered rest was mixed; Playing then turns false by
// itself. A looped stream seeks its WaveStream to 0 at the end and goes on
// (a reader that restarts work at position 0, like an ADPCM converter, sees
// that as a rewind).
class AudioStream {
 public:
  explicit AudioStream(AudioDevice& device);
  virtual ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Attaches a wave stream (not owned; it must outlive the attachment) and
  // makes the buffer for its format; nullptr detaches. Either way the stream
  // stops and its buffered sound is dropped. False, and nothing attached,
  // when the format cannot be played.
  bool SetWaveStream(WaveStream* wave);
  WaveStream* GetWaveStream() const { return wave_; }

  // Starts or resumes output. Fills the buffer first, so sound is there
  // before the next Pump. A stream whose non-looped data had ended plays
  // again from position 0. Nothing without a wave stream.
  void Play();
  // Pauses output; the buffered sound and Position are kept for Play.
  void Stop();
  bool Playing() const;

  // Bytes of decoded sound handed to the buffer (0 without a wave stream).
  int32_t Position() const;
  // Limited to 0 .. Size - 1 and rounded down to a whole sample frame; drops
  // the buffered sound; a playing stream restarts output there at once.
  void SetPosition(int32_t position);
  // The wave stream's size (0 without one).
  int32_t Size() const;

  int32_t Volume() const { return volume_; }
  void SetVolume(int32_t volume);
  int32_t Pan() const { return pan_; }
  void SetPan(int32_t pan);
  bool Looped() const { return looped_; }
  void SetLooped(bool looped) { looped_ = looped; }
  // Automatic refill: whether Pump tops this stream up (on by default).
  bool AutoUpdate() const { return autoUpdate_; }
  void SetAutoUpdate(bool on) { autoUpdate_ = on; }
  // Buffer length in milliseconds, 10 .. 10,000 (default 1,000). Changing
  // it drops the buffered sound; set it before playing.
  int32_t BufferLength() const { return bufferMs_; }
  void SetBufferLength(int32_t ms);

  // Tops the buffer up now (what Pump does for automatic refill). A reader
  // that throws ends the stream's data as if it had reached its end.
  void Update();

  // Output frames (44,100 a second) mixed since the last SetPosition,
  // SetWaveStream or restart at 0: how far the listener got.
  int64_t FramesPlayed() const;

 private:
  struct Converter;
  friend class AudioDevice;

  void Reset();
  void ReadMore(std::vector<int16_t>& out, int32_t wantFrames);
  void EndData();

  std::shared_ptr<MixerCore> core_;
  MixChannel* channel_ = nullptr;  // owned by core_
  std::unique_ptr<Converter> converter_;
  WaveStream* wave_ = nullptr;
  int32_t frameBytes_ = 0;
  int32_t volume_ = 0;
  int32_t pan_ = 0;
  int32_t bufferMs_ = kDefaultBufferMs;
  bool looped_ = false;
  bool autoUpdate_ = true;
  bool dataEnded_ = false;
  int32_t bytesSinceRewind_ = 0;
  std::vector<uint8_t> pending_;  // bytes of a partial sample frame
  std::vector<uint8_t> readBuf_;
  std::vector<int16_t> convBuf_;
};

}  // namespace platform
