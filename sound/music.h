#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class MediaPlayer;
}

// Background music: one wave file at a time, looped, on stream 0 of the sound
// player (music mode 2) or through the main window's media player (mode 1).
// Every operation does nothing while SoundReady is 0 and swallows its own
// errors; PlayMusic, StopMusic and SetMusicLooped also do nothing in the
// ShortMemory mode.

enum : uint8_t { MusicThroughMediaPlayer = 1, MusicThroughStream = 2 };

// 1 at start (the login music on the media player); the settings window's
// sound settings set 2.
extern uint8_t MusicMode;
// The last file given to PlayMusic that exists; ResumeMusic plays it again.
extern std::string LastMusicFile;
// The media player of media-player mode (null: none); the program owns it.
extern platform::MediaPlayer* MusicMediaPlayer;

// The local player's scene and its memory of the music of the last two
// scenes (entries 1 and 2): the scene and where its music had got to.
struct TMusicMemory {
  uint16_t Scene;
  uint8_t BattleRole;
  std::span<uint16_t, 3> Scenes;
  std::span<int32_t, 3> Positions;
};

// What the music asks of the running game.
struct TMusicLinks {
  std::function<bool()> InWorld;         // neutral: false
  std::function<bool()> OnBattleGround;  // neutral: false
  // A sport game (a minigame) is running.
  std::function<bool()> SportRunning;  // neutral: false
  std::function<bool()> HasSceneMap;   // neutral: false
  // The scene table's type of a scene.
  std::function<uint8_t(uint16_t scene)> SceneType;  // neutral: 0
  // The local player's music memory; none without a local player.
  std::function<std::optional<TMusicMemory>()> LocalPlayerMusic;  // neutral: none
};

TMusicLinks& MusicLinks();

// Starts the scene music (a game name) on stream 0, looped. Returning to one
// of the last two scenes (or from a battle) continues that scene's music
// where it was. KeepIfSame: the position stays when the file is already on
// stream 0.
void PlayMusic(std::string_view fileName, bool KeepIfSame);
void StopMusic();
void SetMusicLooped(bool looped);
// Plays LastMusicFile again, from where SuspendMusic stopped it when it is
// the same file.
void ResumeMusic();
// Reapplies the music volume; outside the game world the music is muted
// (stream) or stopped (media player).
void RestoreMusicVolume();
// Plays or stops the media player by the options window's music switch
// (media-player mode only).
void UpdateLoginMusic();
// Restarts the media player's music once it reached its end.
void LoopMediaMusic();
// Where the music on stream 0 has got to, and moving it (a cut-scene gives
// the scene music back where it was).
int32_t MusicStreamPosition();
void SetMusicStreamPosition(int32_t position);
// The file played for a music name: empty while there is no scene map; in
// media-player mode "Sound\BGM0003.wav" plays as "Sound\BGM0014.wav".
std::string MapMusicName(std::string_view fileName);
