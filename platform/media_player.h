#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"

// The stand-in for the MCI media player component: plays one wave file,
// with positions and length in milliseconds.
namespace platform {

class WaveStream;

// Mirrors what the game asks of an MCI wave player. Seek stops playback, as
// MCI's seek does; Play goes on from Position; once the end is reached the
// player stops by itself with Position equal to Length. Every operation on a
// player that is not open does nothing (false where there is a result).
class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string name) { fileName_ = std::move(name); }
  // Opens FileName, closing what was open; false (and closed) on failure.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  virtual bool Play() = 0;
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
  // Stops and moves to ms, limited to 0 .. Length.
  virtual bool Seek(int32_t ms) = 0;
  virtual int32_t Position() const = 0;  // ms; 0 when closed
  virtual int32_t Length() const = 0;    // ms; 0 when closed

  // The component's Enabled flag and its From setting (the start position a
  // rewind seeks to); neither changes playback here.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  int32_t From() const { return from_; }
  void SetFrom(int32_t ms) { from_ = ms; }

 protected:
  std::string fileName_;
  bool enabled_ = true;
  int32_t from_ = 0;
};

// Opens a file by name (game name, through platform/files.h) as a prepared
// wave stream; nothing (or a throw) when it cannot.
using WaveOpener = std::function<std::unique_ptr<WaveStream>(const std::string& name)>;

// A media player that plays through an AudioStream of a device.
class MixerMediaPlayer : public MediaPlayer {
 public:
  MixerMediaPlayer(AudioDevice& device, WaveOpener opener);
  ~MixerMediaPlayer() override;

  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return wave_ != nullptr; }
  bool Play() override;
  void Stop() override;
  bool Playing() const override;
  bool Seek(int32_t ms) override;
  int32_t Position() const override;
  int32_t Length() const override { return lengthMs_; }

 private:
  int32_t CurrentMs() const;

  WaveOpener opener_;
  std::unique_ptr<WaveStream> wave_;
  AudioStream stream_;
  int32_t bytesPerSecond_ = 0;
  int32_t lengthMs_ = 0;
  int32_t positionMs_ = 0;  // while not playing
  bool playing_ = false;
};

// The headless player for tests: opens any file that exists under the
// installation folder, plays nothing and records each call in Log ("open x",
// "close", "play", "stop", "seek 1200"). Tests set the length and move the
// position by hand.
class FakeMediaPlayer : public MediaPlayer {
 public:
  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  bool Play() override;
  void Stop() override;
  bool Playing() const override { return playing_; }
  bool Seek(int32_t ms) override;
  int32_t Position() const override { return open_ ? position_ : 0; }
  int32_t Length() const override { return open_ ? length_ : 0; }

  void SetLength(int32_t ms) { length_ = ms; }
  // Moves the play position as playing would; reaching Length stops.
  void SetPlayedPosition(int32_t ms);
  void SetOpenFails(bool fails) { openFails_ = fails; }
  std::vector<std::string> Log;

 private:
  bool open_ = false;
  bool playing_ = false;
  bool openFails_ = false;
  int32_t length_ = 60'000;
  int32_t position_ = 0;
};

}  // namespace platform
