/*
 * Plays effects, ambient loops and voice clips by name on the streams of one global Tsound,
 * handing voice clips to OggPlayer. The play and stop functions ask SoundPlayerReady first, so
 * they do nothing until CreateSoundPlayer has succeeded. An effect or ambient request takes an
 * idle stream from the range kept for its kind, loads the file, sets it up and starts it.
 * AmbientEmitters runs parallel to the streams and ties a playing loop to its map point, so that
 * later calls find it again. HoldSoundForFocus closes PlayAllowed while the window is inactive and
 * reopens it after a delay.
 */
#include "sound/sound_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "sound/archive.h"
#include "sound/ogg_player.h"
#include "sound/wave_stream.h"

uint8_t SoundReady = 0;
Tsound* SoundPlayer = nullptr;
TMp3Player* Mp3Player = nullptr;
// Initialising this constant is what makes the TrackSingleton call run at start-up.
[[maybe_unused]] const bool kTrackedSoundPlayer =
    platform::TrackSingleton("SoundPlayer", SoundPlayer);
[[maybe_unused]] const bool kTrackedMp3Player = platform::TrackSingleton("Mp3Player", Mp3Player);
// An entry is not cleared when its loop ends, so it counts only while the stream of the same index
// is playing.
std::array<TAmbientEmitter, kStreamCount> AmbientEmitters{};
platform::AudioDevice* SoundDevice = nullptr;

// Built on first use, so code that fills the links during static initialisation finds a live
// object whatever the order of the source files.
TSoundLinks& SoundLinks() {
  static TSoundLinks links;
  return links;
}

namespace {

using sound::Tju_AudioFileStream;

// The voice archives asked for a clip, in this order (odd_a03 is not).
constexpr VoicePackId kVoiceSearchOrder[] = {
    VoiceOddD01, VoiceVoiceD01, VoiceVoiceA03, VoiceOddA01, VoiceVoiceA01,
    VoiceVoice,  VoiceOdd,      VoiceVoiceA02, VoiceOddA02,
};

// A loop at this volume still runs, so a later volume change makes it audible again.
constexpr int32_t kSilent = -10'000;

bool SettingsEffectsOn() {
  return links::Ask(SoundLinks().SettingsEffectsOn, false);
}

bool SettingsVoicesOn() {
  return links::Ask(SoundLinks().SettingsVoicesOn, false);
}

bool OptionsEffectsOn() {
  return links::Ask(SoundLinks().OptionsEffectsOn, false);
}

// Dereferences SoundPlayer without a check, as StreamAt does, so callers must have passed
// SoundPlayerReady.
bool EffectsOff() {
  return SoundPlayer->EffectsOff == 1;
}

// Null for a stream the constructor did not get to make. The index is not checked and must lie in
// 0 to 15.
Tju_AudioFileStream* StreamAt(int i) {
  return SoundPlayer->Streams[size_t(i)].get();
}

bool IsPlaying(int i) {
  Tju_AudioFileStream* s = StreamAt(i);
  return s && s->Playing();
}

// The first stream of a range that exists and is not playing.
Tju_AudioFileStream* FirstIdle(int first, int last, int* index = nullptr) {
  // Both bounds belong to the range. Nothing is reserved: the stream can be handed out again until
  // the caller plays it.
  for (int i = first; i <= last; ++i) {
    Tju_AudioFileStream* s = StreamAt(i);
    if (s && !s->Playing()) {
      if (index) *index = i;
      return s;
    }
  }
  return nullptr;
}

// Distance between listener and source, rounded to the nearest whole number
// (halves to even). Nothing when a square or their sum leaves 32 bits.
std::optional<int32_t> DistanceOf(int32_t lx, int32_t ly, int32_t sx, int32_t sy) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  const int64_t dx = int64_t(lx) - sx;
  const int64_t dy = int64_t(ly) - sy;
  // Bounding the differences first keeps each square below 2^62, so the 64-bit sum cannot
  // overflow.
  if (std::abs(dx) > kMax || std::abs(dy) > kMax) return std::nullopt;
  const int64_t sum = dx * dx + dy * dy;
  // Along one axis this allows 46,340 units: its square is 2,147,395,600, while 46,341 squared is
  // 2,147,488,281 and too large.
  if (dx * dx > kMax || dy * dy > kMax || sum > kMax) return std::nullopt;
  return int32_t(std::nearbyint(std::sqrt(double(sum))));
}

// Saturates instead of wrapping, so an extreme pan or volume keeps its sign.
int32_t ToInt32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// Repeated calls swing between two values instead of drifting: -1000 becomes -1001, then -1000
// again. Other values climb first, so -1050 needs 50 calls to reach -1000.
int32_t Nudged(int32_t volume) {
  return volume % 100 != 0 ? volume + 1 : volume - 1;
}

}  // namespace

Tsound::Tsound(platform::AudioDevice* device) {
  if (SoundReady == 0 || !device) return;
  try {
    // The device always mixes 44,100 Hz 16-bit stereo: nothing to set up.
    for (auto& stream : Streams) {
      // A throw ends the loop and leaves the later slots null, which is why users of Streams test
      // the pointer.
      stream = std::make_unique<Tju_AudioFileStream>(*device);
      stream->SetAutoUpdate(true);
      stream->SetBufferLength(500);
    }
  } catch (...) {
    // The streams made so far stay.
  }
  SavedMusicPos = 0;
  SavedMusicFile.clear();
  ResumePending = 0;
  PlayAllowed = 1;
  ResumeTick = 0;
}

uint32_t Tsound::EffectStarts(std::string_view file) const {
  const auto it = effectStarts_.find(file);
  return it == effectStarts_.end() ? 0 : it->second;
}

// Names are compared as given, so two spellings of one file are counted apart.
void Tsound::CountEffectStart(std::string_view file) {
  const auto it = effectStarts_.find(file);
  if (it == effectStarts_.end())
    effectStarts_.emplace(std::string(file), 1);
  else
    ++it->second;
}

Tsound::~Tsound() {
  for (auto& stream : Streams)
    if (stream) stream->Stop();
}

void Tsound::StopOrNudgeAll(bool Stop) {
  for (int i = 0; i < kStreamCount; ++i) {
    Tju_AudioFileStream* s = Streams[size_t(i)].get();
    if (!s || !s->Playing()) continue;
    if (!Stop)
      s->SetVolume(Nudged(s->Volume()));
    else if (i >= kFirstEffectStream)
      s->Stop();
  }
  // OggPlayer is made after SoundPlayer, so a Tsound can exist without it.
  if (!OggPlayer) return;
  for (auto& channel : OggPlayer->Channels)
    if (channel && channel->Playing()) channel->SetVolume(Nudged(channel->Volume()));
}

void Tsound::ApplyVolumes() {
  for (auto& s : Streams)
    if (s && s->Playing()) s->SetVolume(EffectVolume);
  if (!OggPlayer) return;
  for (auto& channel : OggPlayer->Channels)
    if (channel && channel->Playing()) channel->SetVolume(EffectVolume);
}

// The subtraction is modulo 2^32: a ResumeTick of 4,294,967,000 and a count of 204 give 500, which
// is not yet more than an ms of 500.
void Tsound::CheckElapsed(double ms) {
  // Tick counts wrap; the difference of the two does not mind.
  const uint32_t since = GetTickCount() - uint32_t(int64_t(ResumeTick));
  if (double(since) > ms) PlayAllowed = 1;
}

void CreateSoundPlayer() {
  // Set before construction because the Tsound constructor makes its streams only while this is 1.
  SoundReady = 1;
  try {
    platform::AudioDevice* device = SoundDevice;
    if (!device) throw std::runtime_error("No sound device");
    FreeSoundPlayer();
    SoundPlayer = new Tsound(device);
    OggPlayer = new TZpOggPlayer(device);
  } catch (...) {
    // If the voice player's constructor throws, SoundPlayer is already set; this 0 keeps callers
    // off it until FreeSoundPlayer deletes it.
    SoundReady = 0;
  }
}

// May run with no players or twice in a row. SoundReady keeps its value; SoundPlayerReady turns
// false through the null pointer.
void FreeSoundPlayer() {
  delete SoundPlayer;
  SoundPlayer = nullptr;
  delete OggPlayer;
  OggPlayer = nullptr;
}

namespace {

// Effect names found missing, so that a sound asked for every frame costs
// one look; forgotten when the folders are listed anew (also for another
// installation).
bool KnownMissing(std::string_view name) {
  static std::unordered_set<std::string> names;
  static uint64_t generation = 0;
  const uint64_t now = platform::DirectoryCacheGeneration();
  if (generation != now) {
    names.clear();
    generation = now;
  }
  std::string key(name);
  // Only absences are remembered, so a file that exists is looked up again on each call.
  if (names.count(key)) return true;
  if (platform::FileExists(name)) return false;
  names.insert(std::move(key));
  return true;
}

}  // namespace

void PlaySoundByName(std::string_view name) {
  if (!SoundPlayerReady()) return;
  try {
    // The ending is case-sensitive. The size test must come first, as size() - 4 would wrap for a
    // shorter name.
    const bool voice = name.size() >= 4 && name.substr(name.size() - 4) == ".ogg";
    // Voice names are archive entries, not files, so they skip this check.
    if (!voice && KnownMissing(name)) {
      if (!name.empty()) platform::ReportBadFile(name, "missing");
      return;
    }
    if (EffectsOff()) return;
    if (voice) {
      if (!OggPlayer) return;
      for (VoicePackId pack : kVoiceSearchOrder) {
        const TWk_WmgData* index = VoicePacks[size_t(pack)];
        if (!index || !index->Contains(name)) continue;
        if (SettingsVoicesOn()) OggPlayer->PlayFromPack(pack, name);
        // The first archive holding the clip ends the search, even when the voices switch kept it
        // from playing.
        return;
      }
      return;
    }
    Tju_AudioFileStream* s = FirstIdle(kFirstEffectStream, kLastEffectStream);
    if (!s) return;  // eight effects already play
    s->SetFileName(std::string(name));
    // SetFileName returns early when the stream already holds this file, so the position may still
    // be where the last play left it.
    s->SetPosition(0);
    s->SetVolume(SoundPlayer->EffectVolume);
    // With the switch off or during the focus hold the file is loaded but neither started nor
    // counted, and the stream stays idle.
    if (SettingsEffectsOn() && SoundPlayer->PlayAllowed == 1) {
      s->Play();
      SoundPlayer->CountEffectStart(name);
    }
  } catch (const std::exception& e) {
    // An unreadable or invalid file plays nothing; it is named once.
    platform::ReportBadFile(name, e.what());
  } catch (...) {
    platform::ReportBadFile(name, "cannot be played");
  }
}

void StopEffects(uint8_t selector) {
  if (!SoundPlayerReady() || EffectsOff()) return;
  try {
    // Values 1 to 7 and above 15 match neither branch, so music and ambient loops cannot be
    // stopped from here.
    if (selector == 0) {
      for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
        if (!IsPlaying(i)) continue;
        // The pauses block the calling thread: eight playing effects take about 800 ms.
        Sleep(50);
        StreamAt(i)->Stop();
        Sleep(50);
      }
    } else if (selector >= kFirstEffectStream && selector <= kLastEffectStream) {
      if (IsPlaying(selector)) StreamAt(selector)->Stop();
    }
  } catch (...) {
  }
}

void StopVoices() {
  if (!SoundPlayerReady() || EffectsOff() || !OggPlayer) return;
  OggPlayer->StopAll();
}

int32_t PlayLoopedEffect(std::string_view fileName, int32_t previous) {
  if (!SoundPlayerReady()) return kNoStream;
  // The old loop stops before the new file is checked, so a missing file still ends it.
  if (previous >= 0 && previous < kStreamCount) {
    if (Tju_AudioFileStream* old = StreamAt(previous)) {
      old->Stop();
      // The stream returns to the shared effect range, and PlaySoundByName does not touch this
      // flag; left set, it would make a later effect repeat.
      old->SetLooped(false);
    }
  }
  int32_t result = kNoStream;
  try {
    if (!platform::FileExists(fileName) || EffectsOff()) return kNoStream;
    int index = 0;
    Tju_AudioFileStream* s = FirstIdle(kFirstEffectStream, kLastEffectStream, &index);
    if (!s) return kNoStream;
    // Recorded before loading, so the index is returned even if loading throws or the switches
    // prevent the start.
    result = index;
    s->SetFileName(std::string(fileName));
    s->SetPosition(0);
    s->SetVolume(SoundPlayer->EffectVolume);
    if (SettingsEffectsOn() && SoundPlayer->PlayAllowed == 1) {
      s->SetLooped(true);
      s->Play();
    }
  } catch (...) {
  }
  return result;
}

// Works by repeated calls: the first in range starts the loop, later ones update it. A loop is
// recognised by its source coordinates alone, so another file name for the same point does not
// replace it.
void PlaySoundAt(std::string_view fileName, int32_t listenerX, int32_t listenerY, int32_t sourceX,
                 int32_t sourceY, int32_t range) {
  if (!SoundPlayerReady()) return;
  try {
    if (!platform::FileExists(fileName)) return;
    if (EffectsOff()) {
      for (int i = kFirstAmbientStream; i <= kLastAmbientStream; ++i)
        if (IsPlaying(i)) StreamAt(i)->Stop();
      return;
    }
    const std::optional<int32_t> distance = DistanceOf(listenerX, listenerY, sourceX, sourceY);
    if (!distance) return;
    const int32_t d = *distance;
    // Ten pan units per unit of x: a source 30 higher in x gives 300. Volume drops 3 per unit of
    // distance, so -500 at distance 100 becomes -800.
    const int32_t pan = ToInt32((int64_t(sourceX) - listenerX) * 10);
    const int32_t volume = ToInt32(int64_t(SoundPlayer->EffectVolume) - 3 * int64_t(d));

    bool emitting = false;
    for (int i = kFirstAmbientStream; i <= kLastAmbientStream; ++i) {
      const TAmbientEmitter& e = AmbientEmitters[size_t(i)];
      if (IsPlaying(i) && e.X == sourceX && e.Y == sourceY) emitting = true;
    }

    if (!emitting) {
      // A distance equal to the range counts as outside: range 100 starts a loop at 99 but not at
      // 100.
      if (range <= d) return;
      int index = 0;
      Tju_AudioFileStream* s = FirstIdle(kFirstAmbientStream, kLastAmbientStream, &index);
      if (!s) return;  // six ambient loops already play
      s->SetFileName(std::string(fileName));
      s->SetPan(pan);
      s->SetVolume(OptionsEffectsOn() ? volume : kSilent);
      s->SetPosition(0);
      s->SetLooped(true);
      s->Play();
      AmbientEmitters[size_t(index)] = {sourceX, sourceY, range};
      return;
    }

    for (int i = kFirstAmbientStream; i <= kLastAmbientStream; ++i) {
      const TAmbientEmitter& e = AmbientEmitters[size_t(i)];
      if (!IsPlaying(i) || e.X != sourceX || e.Y != sourceY) continue;
      Tju_AudioFileStream* s = StreamAt(i);
      if (range > d) {
        s->SetPan(pan);
        s->SetVolume(volume);
      } else {
        s->SetLooped(false);  // ends after this pass
      }
      // Comes last so that it overrides the volume set just above.
      if (!OptionsEffectsOn()) s->SetVolume(kSilent);
    }
  } catch (...) {
  }
}

void StopAmbient(int32_t listenerX, int32_t listenerY) {
  if (!SoundPlayerReady() || EffectsOff()) return;
  try {
    const bool all = listenerX == -1 && listenerY == -1;
    for (int i = kFirstAmbientStream; i <= kLastAmbientStream; ++i) {
      if (!IsPlaying(i)) continue;
      Tju_AudioFileStream* s = StreamAt(i);
      if (all) {
        Sleep(50);
        s->Stop();
        Sleep(50);
      } else {
        const TAmbientEmitter& e = AmbientEmitters[size_t(i)];
        const std::optional<int32_t> d = DistanceOf(listenerX, listenerY, e.X, e.Y);
        // A distance too large to compute also ends the whole check.
        if (!d) return;
        // A loop still in range ends the whole check, as the game always did:
        // the loops after it wait for the next call.
        if (e.Range > *d) return;
        s->SetLooped(false);
      }
      // A loop let go while effects are switched off finishes its last pass unheard.
      if (!SettingsEffectsOn()) s->SetVolume(kSilent);
    }
  } catch (...) {
  }
}

void UnloopAmbient() {
  if (!SoundPlayerReady()) return;
  for (int i = kFirstAmbientStream; i <= kLastAmbientStream; ++i)
    if (IsPlaying(i)) StreamAt(i)->SetLooped(false);
}

void StopStream1() {
  if (!SoundPlayerReady()) return;
  if (Tju_AudioFileStream* s = StreamAt(1)) s->Stop();
}

// Reads only the archive indexes, so it needs no sound player.
bool VoiceExists(std::string_view name) {
  for (VoicePackId pack : kVoiceSearchOrder) {
    const TWk_WmgData* index = VoicePacks[size_t(pack)];
    if (index && index->Contains(name)) return true;
  }
  return false;
}

void ClearVolumeFormMark() {
  if (!SoundPlayerReady()) return;
  links::Call(SoundLinks().ClearVolumeFormMark);
}

void HoldSoundForFocus(bool windowActive) {
  if (!SoundPlayerReady()) return;
  Tsound& p = *SoundPlayer;
  if (!windowActive) {
    p.ApplyVolumes();
    p.PlayAllowed = 0;
    p.ResumePending = 1;
    return;
  }
  // The flag makes the tick be taken once, on the first active call after a hold; otherwise the
  // wait would restart every frame.
  if (p.ResumePending == 1) {
    p.ResumeTick = GetTickCount();
    p.ResumePending = 0;
  }
  p.StopOrNudgeAll(false);
  if (p.ResumeTick == 0) p.ResumeTick = GetTickCount();
  if (p.PlayAllowed == 0) p.CheckElapsed(500);
}

// Both tests are needed: FreeSoundPlayer leaves SoundReady at 1, and a failed CreateSoundPlayer
// can leave the pointer set.
bool SoundPlayerReady() {
  return SoundReady == 1 && SoundPlayer;
}
