#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The sound player: sixteen streaming buffers playing wave files by name.
// Stream 0 plays the music (sound/music.h), 1 has no role, 2 to 7 play the
// ambient loops of map points, 8 to 15 the effects. Voice clips (".ogg"
// names) go to the voice player (sound/ogg_player.h).
//
// Volumes are hundredths of a decibel: 0 full, -10000 silent.

namespace platform {
class AudioDevice;
}
namespace sound {
class Tju_AudioFileStream;
}

constexpr int kStreamCount = 16;
constexpr int kMusicStream = 0;
constexpr int kFirstAmbientStream = 2;
constexpr int kLastAmbientStream = 7;
constexpr int kFirstEffectStream = 8;
constexpr int kLastEffectStream = 15;
// What PlayLoopedEffect answers when it started nothing; every value outside
// 0..15 means "no stream" to it.
constexpr int32_t kNoStream = 255;

class Tsound {
 public:
  // The streams are made on the device only while SoundReady is 1.
  explicit Tsound(platform::AudioDevice* device);
  ~Tsound();
  Tsound(const Tsound&) = delete;
  Tsound& operator=(const Tsound&) = delete;

  // Stop false: every playing stream and voice channel has its volume nudged
  // by one unit (a multiple of 100 goes one lower, anything else one
  // higher). Stop true: the playing effect streams stop; the voice channels
  // are still nudged.
  void StopOrNudgeAll(bool Stop);
  // Every playing stream and voice channel to EffectVolume.
  void ApplyVolumes();
  // PlayAllowed := 1 once more than ms milliseconds passed since ResumeTick.
  void CheckElapsed(double ms);
  // Remembers the playing music's file and position, then stops it
  // (sound/music.cpp).
  void SuspendMusic();

  // How many times an effect of the file (as its play named it) was started
  // on a stream; the streams only show the file each holds now.
  uint32_t EffectStarts(std::string_view file) const;
  void CountEffectStart(std::string_view file);

  int32_t MusicVolume = 0;
  int32_t EffectVolume = 0;
  int32_t MusicStartPos = 0;
  uint8_t MusicOff = 0;
  uint8_t EffectsOff = 0;
  std::array<std::unique_ptr<sound::Tju_AudioFileStream>, kStreamCount> Streams;
  int32_t SavedMusicPos = 0;
  std::string SavedMusicFile;
  uint8_t ResumePending = 0;
  double ResumeTick = 0;
  uint8_t PlayAllowed = 1;

 private:
  std::map<std::string, uint32_t, std::less<>> effectStarts_;
};

// A map point's ambient loop, per stream (entries 2 to 7 are used).
struct TAmbientEmitter {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Range = 0;
};

// An object without behaviour that the shell creates and frees.
struct TMp3Player {
  int32_t Reserved = 0;
};

// 1 once the sound device came up and the players were made; while it is 0
// every play, stop and music operation does nothing.
extern uint8_t SoundReady;
// The device is open and the player exists.
bool SoundPlayerReady();
extern Tsound* SoundPlayer;
extern TMp3Player* Mp3Player;
extern std::array<TAmbientEmitter, kStreamCount> AmbientEmitters;

// The program's sound device (null: none); the program owns it.
extern platform::AudioDevice* SoundDevice;

// What the sound system asks of the running game.
struct TSoundLinks {
  // The settings window's music, effects and voices switches.
  std::function<bool()> SettingsMusicOn;    // neutral: false
  std::function<bool()> SettingsEffectsOn;  // neutral: false
  std::function<bool()> SettingsVoicesOn;   // neutral: false
  // The settings window gives its volume levels to the sound player.
  std::function<void()> ApplySoundSettings;  // neutral: nothing
  // The options window's music and effects switches.
  std::function<bool()> OptionsMusicOn;    // neutral: false
  std::function<bool()> OptionsEffectsOn;  // neutral: false
  // The battle volume window forgets that its effect volume changed.
  std::function<void()> ClearVolumeFormMark;  // neutral: nothing
};

TSoundLinks& SoundLinks();

// Brings the sound system up on SoundDevice: without one, or when anything
// fails, SoundReady stays 0 and the game runs silent.
void CreateSoundPlayer();
void FreeSoundPlayer();

// Plays a wave file (a game name, resolved inside the installation) on the
// first idle effect stream, or a voice clip (a bare name ending exactly in
// ".ogg") from the first voice archive that holds it.
void PlaySoundByName(std::string_view name);
// 0: every playing effect stream, pausing 50 ms before and after each;
// 8..15: that stream.
void StopEffects(uint8_t selector);
void StopVoices();
// Stops the previous looped effect (any index outside 0..15 is none) and
// starts the file looped on an idle effect stream. The stream used, or
// kNoStream when none was taken.
int32_t PlayLoopedEffect(std::string_view fileName, int32_t previous);
// Starts or updates the ambient loop of a map point for a listener.
void PlaySoundAt(std::string_view fileName, int32_t listenerX, int32_t listenerY, int32_t sourceX,
                 int32_t sourceY, int32_t range);
// Lets ambient loops out of the listener's range end; (-1, -1) stops all,
// pausing 50 ms before and after each.
void StopAmbient(int32_t listenerX, int32_t listenerY);
void UnloopAmbient();
void StopStream1();
// Whether one of the nine searched voice archives holds the clip.
bool VoiceExists(std::string_view name);
void ClearVolumeFormMark();

// The focus hold, run by the frame loop each frame while the application is
// not minimised, SoundReady is 1 and the character is in the world.
// windowActive: the main window or the detached chat window is active.
void HoldSoundForFocus(bool windowActive);
