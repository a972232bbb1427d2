#pragma once
#include <cstdint>
#include <string>
#include <string_view>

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
