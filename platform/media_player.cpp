/*
 * Plays one wave file through a mixer stream and keeps its place in milliseconds, next to a
 * headless player that logs calls and follows similar states. Open works out the byte rate and
 * length, which later calls use to convert times. While stopped, positionMs_ is the place itself;
 * while playing, it is the starting point to which the time played is added.
 */
#include "platform/media_player.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/wave_base.h"

namespace platform {

MixerMediaPlayer::MixerMediaPlayer(AudioDevice& device, WaveOpener opener)
    : opener_(std::move(opener)), stream_(device) {}

MixerMediaPlayer::~MixerMediaPlayer() {
  stream_.SetWaveStream(nullptr);
}

bool MixerMediaPlayer::Open() {
  Close();
  std::unique_ptr<WaveStream> wave;
  try {
    wave = opener_ ? opener_(fileName_) : nullptr;
  } catch (...) {
    wave.reset();
  }
  if (!wave || !stream_.SetWaveStream(wave.get())) return false;
  const WaveFormat f = ParseWaveFormat(wave->Format());
  bytesPerSecond_ = int32_t(f.AvgBytesPerSec);
  // The rate is a divisor below and in Play.
  if (bytesPerSecond_ <= 0) {
    stream_.SetWaveStream(nullptr);
    return false;
  }
  // 88,200 bytes at 44,100 bytes per second give 2000 ms. The product needs 64 bits: times 1000, a
  // size above about 2.1 MB overflows 32.
  lengthMs_ = int32_t(int64_t(std::max(wave->Size(), 0)) * 1000 / bytesPerSecond_);
  wave_ = std::move(wave);
  positionMs_ = 0;
  return true;
}

void MixerMediaPlayer::Close() {
  // Detach first: the stream was handed a raw pointer to the wave that wave_ frees.
  stream_.SetWaveStream(nullptr);
  wave_.reset();
  playing_ = false;
  lengthMs_ = 0;
  positionMs_ = 0;
}

bool MixerMediaPlayer::Play() {
  if (!wave_) return false;
  if (playing_ && stream_.Playing()) return true;
  // Read before playing_ is cleared, because Position looks at that flag. After a natural end it
  // gives the length, so the next test returns without restarting.
  positionMs_ = Position();
  playing_ = false;
  if (positionMs_ >= lengthMs_) return true;  // at the end: nothing to play
  stream_.SetLooped(false);
  stream_.SetPosition(int32_t(int64_t(positionMs_) * bytesPerSecond_ / 1000));
  stream_.Play();
  playing_ = true;
  return true;
}

void MixerMediaPlayer::Stop() {
  if (!wave_) return;
  // Must come before the stream stops, or CurrentMs would take the silence for the end and return
  // the length.
  positionMs_ = Position();
  stream_.Stop();
  playing_ = false;
}

bool MixerMediaPlayer::Playing() const {
  return playing_ && stream_.Playing();
}

bool MixerMediaPlayer::Seek(int32_t ms) {
  if (!wave_) return false;
  Stop();
  // Set after Stop, which overwrites positionMs_.
  positionMs_ = std::clamp(ms, 0, lengthMs_);
  return true;
}

int32_t MixerMediaPlayer::CurrentMs() const {
  if (!stream_.Playing()) return lengthMs_;  // ended by itself
  const int64_t played = stream_.FramesPlayed() * 1000 / kMixRate;
  return int32_t(std::min<int64_t>(positionMs_ + played, lengthMs_));
}

int32_t MixerMediaPlayer::Position() const {
  if (!wave_) return 0;
  return playing_ ? CurrentMs() : positionMs_;
}

bool FakeMediaPlayer::Open() {
  Log.push_back("open " + fileName_);
  open_ = !openFails_ && FileExists(fileName_);
  playing_ = false;
  position_ = 0;
  return open_;
}

void FakeMediaPlayer::Close() {
  Log.push_back("close");
  open_ = false;
  playing_ = false;
}

bool FakeMediaPlayer::Play() {
  Log.push_back("play");
  if (!open_) return false;
  // At the end Play still succeeds but nothing runs, as in the mixer player.
  playing_ = position_ < length_;
  return true;
}

void FakeMediaPlayer::Stop() {
  Log.push_back("stop");
  playing_ = false;
}

bool FakeMediaPlayer::Seek(int32_t ms) {
  Log.push_back("seek " + std::to_string(ms));
  if (!open_) return false;
  playing_ = false;
  position_ = std::clamp(ms, 0, length_);
  return true;
}

void FakeMediaPlayer::SetPlayedPosition(int32_t ms) {
  position_ = std::clamp(ms, 0, length_);
  if (position_ >= length_) playing_ = false;
}

}  // namespace platform
