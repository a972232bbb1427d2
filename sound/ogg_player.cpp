#include "sound/ogg_player.h"

#include <stdexcept>

#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "sound/ogg_stream.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"

TZpOggPlayer* OggPlayer = nullptr;
[[maybe_unused]] const bool kTrackedOggPlayer = platform::TrackSingleton("OggPlayer", OggPlayer);

namespace {

constexpr const char* kDataFiles[kVoicePackCount] = {
    "Voice\\odd.dat",       "Voice\\odd_a01.dat",   "Voice\\odd_a02.dat",   "Voice\\odd_a03.dat",
    "Voice\\odd_d01.dat",   "Voice\\Voice.dat",     "Voice\\Voice_a01.dat", "Voice\\Voice_a02.dat",
    "Voice\\Voice_a03.dat", "Voice\\Voice_d01.dat",
};

// The entry name of a clip: what follows the last folder separator.
std::string_view BareName(std::string_view name) {
  const size_t slash = name.find_last_of("\\/");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

const TWk_WmgData* IndexOf(VoicePackId pack) {
  if (pack < 0 || pack >= kVoicePackCount) return nullptr;
  return VoicePacks[size_t(pack)];
}

}  // namespace

const char* VoicePackDataFile(VoicePackId pack) {
  if (pack < 0 || pack >= kVoicePackCount) return "";
  return kDataFiles[pack];
}

TAudioOggMemStream::TAudioOggMemStream(platform::AudioDevice& device) : AudioStream(device) {}

TAudioOggMemStream::~TAudioOggMemStream() {
  // The audio stream reads the clip; let go of it before the clip goes.
  SetWaveStream(nullptr);
}

Taudioogg::Taudioogg(platform::AudioDevice& device) : TAudioOggMemStream(device) {}

void Taudioogg::LoadFromPack(VoicePackId pack, std::string_view clipName) {
  if (CurrentName == clipName || Busy == 1) return;
  const TWk_WmgData* index = IndexOf(pack);
  if (!index) throw std::runtime_error("No such voice archive");

  // The new clip is read and opened beside the loaded one, which stays
  // playable until the new one is known to be good.
  struct BusyScope {
    uint8_t& busy;
    explicit BusyScope(uint8_t& b) : busy(b) { busy = 1; }
    ~BusyScope() { busy = 0; }
  } busyScope(Busy);

  const std::string_view entry = BareName(clipName);
  const int64_t offset = index->OffsetOf(entry);
  const int64_t size = index->SizeOf(entry);
  sound::FileByteSource archive(ExeDir + kDataFiles[pack]);
  if (size <= 0 || offset < 0 || offset + size > archive.Size()) throw platform::EReadError();

  auto clip = std::make_unique<TOggMemStream>();
  clip->SetMemSize(int32_t(size));
  archive.Seek(offset);
  if (archive.Read(clip->Mem(), int32_t(size)) != int32_t(size)) throw platform::EReadError();
  clip->OpenMem();
  if (!SetWaveStream(clip.get())) {
    SetWaveStream(OggStream.get());  // the loaded clip again
    throw platform::EWaveStreamError("Wave is invalid");
  }

  // Attached: from here the channel plays the new clip.
  OggStream = std::move(clip);
  CurrentName = std::string(clipName);
}

TZpOggPlayer::TZpOggPlayer(platform::AudioDevice* device) {
  if (SoundReady == 0 || !device) return;
  try {
    for (auto& channel : Channels) {
      channel = std::make_unique<Taudioogg>(*device);
      channel->SetAutoUpdate(true);
      channel->SetLooped(false);
    }
  } catch (...) {
    // The channels made so far stay; every operation skips a missing one.
  }
}

TZpOggPlayer::~TZpOggPlayer() = default;

void TZpOggPlayer::PlayFromPack(VoicePackId pack, std::string_view clipName) {
  if (SoundReady == 0) return;
  try {
    const TWk_WmgData* index = IndexOf(pack);
    if (!index || !platform::FileExists(ExeDir + kDataFiles[pack])) return;
    if (index->SizeOf(BareName(clipName)) == 0) return;
    if (SoundPlayer && SoundPlayer->EffectsOff == 1) return;
    for (auto& channel : Channels) {
      if (!channel || channel->Playing()) continue;
      channel->LoadFromPack(pack, clipName);
      channel->SetPosition(0);
      channel->SetVolume(SoundPlayer ? SoundPlayer->EffectVolume : 0);
      const bool effectsOn = links::Ask(SoundLinks().SettingsEffectsOn, false);
      const bool allowed = SoundPlayer && SoundPlayer->PlayAllowed == 1;
      if (effectsOn && allowed && !channel->CurrentName.empty()) channel->Play();
      return;
    }
  } catch (...) {
    // A clip that cannot be read or decoded does not play.
  }
}

void TZpOggPlayer::StopAll() {
  for (auto& channel : Channels) {
    if (!channel || !channel->Playing()) continue;
    Sleep(50);
    channel->Stop();
    Sleep(50);
  }
}
