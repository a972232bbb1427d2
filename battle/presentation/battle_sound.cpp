/*
 * Runs the sounds of a skill show from a number in a record to a call of the sound player. The
 * Fill methods turn numbers into names and put them with a trigger into slots, Reset starts the
 * timers, Update compares triggers with the progress or the clock, and Play sounds what Update
 * marked. A sound therefore starts in the same frame only when Update runs before Play. Filling
 * does not touch slot states, so new names for a further show need a Reset before they can sound.
 */
#include "battle/presentation/battle_sound.h"

#include <algorithm>
#include <cstdio>

#include "battle/rules/motion_skill.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/sound_player.h"

namespace {

// Progress owns the values 1 to 100, so a delay that short cannot be given: 50 means half way
// through the skill, not 50 ms. A trigger of 0 is a delay that has already run out.
bool IsProgressTrigger(int32_t trigger) {
  return trigger >= 1 && trigger <= 100;
}

// At least t ms since the timer (a tick count; the difference taken modulo
// 2^32 so a wrapped count still measures): the timer restarts and the answer
// is true.
bool TickElapsed(double& timer, int32_t t) {
  const uint32_t now = GetTickCount();
  // The double holds a whole tick count, and the cast through 64 bits brings it back exactly. With
  // the timer at 4294967290 and now at 10, elapsed is 16.
  const uint32_t elapsed = now - static_cast<uint32_t>(static_cast<int64_t>(timer));
  // Both sides are widened so that a negative delay counts as elapsed; as an unsigned 32-bit
  // number, -1 would be a wait of about 49 days.
  if (int64_t(elapsed) < int64_t(t)) return false;
  timer = now;
  return true;
}

// One waiting slot: due when its trigger is met. needName: an empty name
// never comes due.
void MarkDue(const std::string& name, double& timer, uint8_t& state, int32_t trigger,
             int32_t progress, bool needName) {
  if (state != Pv_TBattleSound::kWaiting) return;
  bool due;
  // A progress trigger needs a name whatever needName says. With a delay, an unnamed effect slot
  // still comes due and is used up in silence. TickElapsed is asked before the name, so the timer
  // of an unnamed weapon or voice slot restarts whenever its delay runs out, and a name set later
  // waits from that moment.
  if (IsProgressTrigger(trigger))
    due = progress >= trigger && !name.empty();
  else
    due = TickElapsed(timer, trigger) && (!needName || !name.empty());
  if (due) state = Pv_TBattleSound::kDue;
}

void PlayDue(const std::string& name, uint8_t& state) {
  if (state != Pv_TBattleSound::kDue) return;
  // An empty name sounds nothing but still counts as played.
  if (!name.empty()) PlaySoundByName(name);
  state = Pv_TBattleSound::kPlayed;
}

template <size_t N>
void RestartGroup(Pv_TBattleSound::TGroup<N>& g, size_t last, double now) {
  // Slots count from 1, so element 0 is left alone. All slots get the same tick, which keeps their
  // delays relative to one common start.
  for (size_t i = 1; i <= last && i < N; ++i) {
    g.Timers[i] = now;
    g.States[i] = Pv_TBattleSound::kWaiting;
  }
}

// Changes the name and trigger but not the state or timer: a slot that has played stays silent
// under its new name until it is reset.
template <size_t N>
void SetSlot(Pv_TBattleSound::TGroup<N>& g, int32_t slot, int32_t last, std::string name,
             int32_t trigger) {
  if (slot < 1 || slot > last) return;
  g.Names[size_t(slot)] = std::move(name);
  g.Triggers[size_t(slot)] = trigger;
}

// Number 10287 gives SEB0287.WAV. The modulo keeps the name at 11 characters, so it fits the
// buffer.
std::string SebFile(uint32_t number) {
  char f[16];
  std::snprintf(f, sizeof f, "SEB%.4u.WAV", unsigned(number % 10'000));
  return f;
}

// The first decimal digit of a code.
uint32_t LeadingDigit(uint32_t code) {
  // Code 40287 shrinks to 4028, 402, 40 and 4. Zero stays zero, which is no known kind.
  while (code >= 10)
    code /= 10;
  return code;
}

// The voice prefixes the skill player chooses from (none: the bare number);
// anything else names no clip.
bool KnownVoicePrefix(std::string_view p) {
  return p.empty() || p == "km_" || p == "kw_" || p == "am_" || p == "aw_";
}

// Whether a path names the file (its last component, as spelt).
bool EndsWithFile(std::string_view path, std::string_view file) {
  // The size test must come first: with a shorter path the subtraction would wrap and substr would
  // throw.
  if (path.size() < file.size() || path.substr(path.size() - file.size()) != file) return false;
  if (path.size() == file.size()) return true;
  // Requiring a separator keeps a longer file name with the same ending from matching.
  const char before = path[path.size() - file.size() - 1];
  return before == '\\' || before == '/';
}

}  // namespace

Pv_TBattleSound::Pv_TBattleSound() {
  if (!SoundReady) return;
  const double now = GetTickCount();
  FEffects.Timers.fill(now);
  FWeapons.Timers.fill(now);
  FVoices.Timers.fill(now);
  FExtraTimer = now;
}

// Timers become 0 and not the current tick, so a Reset is needed after Clear for delays to count
// from the start of the show.
void Pv_TBattleSound::Clear() {
  FEffects = {};
  FWeapons = {};
  FVoices = {};
  FExtraName.clear();
  FExtraTimer = 0;
  FExtraState = kWaiting;
  FExtraTrigger = 0;
  FEffectCount = 0;
}

// Names, triggers and the effect count stay, so the same show can run again without being
// refilled.
void Pv_TBattleSound::Reset() {
  if (!SoundReady) return;
  const double now = GetTickCount();
  RestartGroup(FEffects, kEffectSlots, now);
  RestartGroup(FWeapons, kGroupSlots, now);
  RestartGroup(FVoices, kGroupSlots, now);
  FExtraTimer = now;
  FExtraState = kWaiting;
}

void Pv_TBattleSound::Update(int32_t progress) {
  if (!SoundReady) return;
  MarkDue(FExtraName, FExtraTimer, FExtraState, FExtraTrigger, progress, true);
  // Effect slots above the count are not looked at even if they hold a name. The field is public,
  // hence the second limit here.
  const size_t effects = std::min<size_t>(FEffectCount, kEffectSlots);
  for (size_t i = 1; i <= effects; ++i)
    MarkDue(FEffects.Names[i], FEffects.Timers[i], FEffects.States[i], FEffects.Triggers[i],
            progress, false);
  // Unnamed weapon and voice slots stay waiting, so a name set during the show can still sound.
  for (auto* g : {&FWeapons, &FVoices})
    for (size_t i = 1; i <= kGroupSlots; ++i)
      MarkDue(g->Names[i], g->Timers[i], g->States[i], g->Triggers[i], progress, true);
}

void Pv_TBattleSound::Play() {
  if (!SoundReady) return;
  const size_t effects = std::min<size_t>(FEffectCount, kEffectSlots);
  for (size_t i = 1; i <= effects; ++i)
    PlayDue(FEffects.Names[i], FEffects.States[i]);
  for (auto* g : {&FWeapons, &FVoices})
    for (size_t i = 1; i <= kGroupSlots; ++i)
      PlayDue(g->Names[i], g->States[i]);
  PlayDue(FExtraName, FExtraState);
}

void Pv_TBattleSound::SetEffectCount(int32_t count) {
  // Clamped before narrowing, because 256 would otherwise turn into 0.
  FEffectCount = uint8_t(std::clamp(count, 0, kEffectSlots));
}

void Pv_TBattleSound::SetEffect(int32_t slot, std::string name, int32_t trigger) {
  SetSlot(FEffects, slot, kEffectSlots, std::move(name), trigger);
}

void Pv_TBattleSound::SetWeapon(int32_t slot, std::string name, int32_t trigger) {
  SetSlot(FWeapons, slot, kGroupSlots, std::move(name), trigger);
}

void Pv_TBattleSound::SetVoice(int32_t slot, std::string name, int32_t trigger) {
  SetSlot(FVoices, slot, kGroupSlots, std::move(name), trigger);
}

std::string Pv_TBattleSound::WaveName(uint32_t number, bool voiceFirst) {
  const std::string f = SebFile(number);
  // The test uses the relative path and the result the one with ExeDir in front, so both must mean
  // the same folder.
  if (voiceFirst && platform::FileExists("Voice\\" + f)) return ExeDir + "Voice\\" + f;
  if (platform::FileExists("Sound\\" + f)) return ExeDir + "Sound\\" + f;
  return {};
}

// Item k goes to slot k, so skipped items leave gaps. A skipped slot keeps the name it had before;
// Clear first when filling for another motion.
void Pv_TBattleSound::FillEffects(const Pv_TMotionInfo_RunTime& m, const TEffectFill& rules) {
  const int32_t count = std::min<int32_t>(m.SoundCount, kEffectSlots);
  SetEffectCount(count);
  for (int32_t k = 1; k <= count && size_t(k) < m.Sounds.size(); ++k) {
    const TMotionSound& s = m.Sounds[size_t(k)];
    // Code 40287 is number 287 of kind 4. A code such as 40000 has number 0 and is skipped.
    const uint32_t number = s.SoundCode % 10'000u;
    if (number == 0) continue;
    switch (LeadingDigit(s.SoundCode)) {
      case 1: {
        std::string name = WaveName(number, rules.VoiceWaves);
        if (!name.empty()) SetEffect(k, std::move(name), s.SoundTrigger);
        break;
      }
      case 4: {
        if (!rules.Clips || !KnownVoicePrefix(rules.VoicePrefix)) break;
        if (!rules.ClipsToEffects && k > kGroupSlots) break;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%.4u", unsigned(number));
        std::string clip = std::string(rules.VoicePrefix) + digits + ".ogg";
        if (!VoiceExists(clip)) break;
        // Slots fill in rising order, so the look at slot 4 below sees a wave set in this pass
        // only when k is above 4.
        if (!rules.ClipsToEffects) {
          SetVoice(k, std::move(clip), s.SoundTrigger);
        } else if (clip != "aw_0287.ogg" || !EndsWithFile(FEffects.Names[4], "SEB0105.WAV")) {
          // That one clip yields to the wave it doubles.
          SetEffect(k, std::move(clip), s.SoundTrigger);
        }
        break;
      }
      default:
        break;
    }
  }
}

// Element 0 of both rows is not read. A column with number 0 or without a wave file leaves its
// slot as it was.
void Pv_TBattleSound::FillWeapons(const std::array<uint16_t, 6>& codes,
                                  const std::array<int32_t, 6>& triggers) {
  for (int32_t c = 1; c <= kGroupSlots; ++c) {
    const uint32_t number = codes[size_t(c)] % 10'000u;
    if (number == 0) continue;
    std::string name = WaveName(number, false);
    if (!name.empty()) SetWeapon(c, std::move(name), triggers[size_t(c)]);
  }
}

void Pv_TBattleSound::FillVoices(const std::array<uint16_t, 6>& codes,
                                 const std::array<int32_t, 6>& triggers,
                                 const std::function<std::string(uint16_t number)>& voiceClip) {
  for (int32_t c = 1; c <= kGroupSlots; ++c) {
    const auto number = uint16_t(codes[size_t(c)] % 10'000u);
    if (number == 0) continue;
    // Calling an empty std::function would throw, so a missing callback is treated like an empty
    // answer and the wave is tried next.
    std::string name = voiceClip ? voiceClip(number) : std::string();
    if (name.empty()) name = WaveName(number, false);
    if (!name.empty()) SetVoice(c, std::move(name), triggers[size_t(c)]);
  }
}
