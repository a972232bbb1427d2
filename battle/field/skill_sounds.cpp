// The sounds and voices of a skill: what each fighter's channel plays, named
// only from numbers of the motion table and the NPC and item tables, and the
// field's pass that plays what came due.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_sound.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/companion_rules.h"
#include "data/form_rules.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "sound/sound_player.h"

namespace {

namespace SoundNpc = tables::npc_field;
// NPC record byte 36: what the NPC's blows sound like.
constexpr uint16_t kSoundNpcMaterial = 36;
constexpr int32_t kSoundBodyRows = 5;  // body-kind rows 0..4

bool SoundIsPlayer(const TFightHum& f) {
  return f.Kind == 1 || f.Kind == 2;
}

bool SoundIsCompanion(const TFightHum& f) {
  return f.Kind == 4 || f.Kind == 24;
}

uint8_t SoundNpcByte(uint32_t id, uint16_t offset) {
  return NpcTable ? NpcTable->RecordOf(id).U8(offset) : 0;
}

// A fighter that is not a player takes the NPC table's body kind before its
// sounds are named, unless a look slot gave it one for the battle.
void SoundSettleBodyKind(TFightHum& f, uint32_t slot, const Pv_TMotionInfo_RunTime& m) {
  if (SoundIsPlayer(f)) return;
  const TFightField* field = FightField();
  if (field && field->IsFighterTurnReady(slot)) return;
  const size_t last = std::min<size_t>(m.SoundCount, m.Sounds.empty() ? 0 : m.Sounds.size() - 1);
  for (size_t i = 1; i <= last; ++i) {
    if (m.Sounds[i].SoundCode % 10'000u == 0) continue;
    f.BodyType = SoundNpcByte(f.CharId, SoundNpc::BodyType);
    return;
  }
}

std::string_view SoundVoicePrefix(const TFightHum& f) {
  switch (MotionBodyType(f.CharId, f.BodyType, f.Kind)) {
    case 1:
      return "km_";
    case 2:
      return "kw_";
    case 3:
      return "am_";
    case 4:
      return "aw_";
    default:
      return {};
  }
}

// The effect sounds and clips of the entry. The acting fighter hears the
// "Voice\" waves only with the voice option on and keeps its clips among
// the effects; a hit or countering fighter always takes the "Voice\" wave.
void SoundFillList(TFightHum& f, uint32_t slot, const Pv_TMotionInfo_RunTime& m,
                   Pv_TBattleSound& sound, bool acting) {
  SoundSettleBodyKind(f, slot, m);
  Pv_TBattleSound::TEffectFill rules;
  rules.VoicePrefix = SoundVoicePrefix(f);
  rules.VoiceWaves = !acting || links::Ask(SoundLinks().SettingsVoicesOn, false);
  rules.Clips = SoundIsPlayer(f) || GetNpcByte110(f.CharId) != 0;
  rules.ClipsToEffects = acting;
  sound.FillEffects(m, rules);
}

// The row of the body-kind table a fighter sounds by; -1: none. A row past
// the table (a body kind above 4) is none as well.
int32_t SoundBodyRow(const TFightHum& f) {
  int32_t row = 0;
  if (SoundIsPlayer(f)) {
    row = f.BodyType;
  } else {
    const uint8_t form = SoundNpcByte(f.CharId, SoundNpc::PartnerForm);
    if (form != 0 && form != 2) return -1;
    row = SoundNpcByte(f.CharId, SoundNpc::BodyType);
  }
  return row < kSoundBodyRows ? row : -1;
}

// The material row the hitter's blows sound by.
int32_t SoundMaterialRow(const TFightHum& hitter) {
  const auto weaponKind = [&]() -> int32_t {
    return ItemTable ? ItemTable->GetKind(hitter.EquipLooks[3].ItemId) : 0;
  };
  int32_t key = -1;
  if (hitter.BodyType != 0) {
    key = weaponKind();
  } else if (SoundIsCompanion(hitter)) {
    const uint8_t form = SoundNpcByte(hitter.CharId, SoundNpc::PartnerForm);
    if (form == 0 || form == 2)
      key = weaponKind();
    else if (form == 1)
      key = SoundNpcByte(hitter.CharId, kSoundNpcMaterial);
  } else {
    const uint32_t id =
        SoundIsPlayer(hitter) && hitter.FLookId != 0 ? uint32_t(hitter.FLookId) : hitter.CharId;
    key = SoundNpcByte(id, kSoundNpcMaterial);
  }
  static constexpr int32_t kRowOfKey[] = {2, 1, 1, 1, 4, 3, 1, 2, 1, 2, 3, 5};
  if (key < 0 || key >= int32_t(std::size(kRowOfKey))) return 0;
  return kRowOfKey[key];
}

void SoundFillMaterial(Pv_TBattleSound& sound, const Pv_TMotionInfo_RunTime& m,
                       const TFightHum& hitter) {
  sound.FillWeapons(m.WeaponSounds[size_t(SoundMaterialRow(hitter))], m.WeaponSoundTriggers);
}

// The first part of a cry clip's name: "10" and the body kind's parity for
// players, "20" and NPC byte 110 for others (none when that byte is 0).
// Companions cry only when they fight with weapons or bare-handed (NPC
// byte 89 below 3); other NPC fighters only when anyFighter. Cries need the
// installation's "data" folder.
std::string SoundCryPrefix(const TFightHum& f, bool anyFighter) {
  if (!platform::DirExists("data")) return {};
  char text[16];
  if (SoundIsPlayer(f)) {
    std::snprintf(text, sizeof text, "10%.2d", int(OddEvenKind(f.BodyType)));
    return text;
  }
  if (!anyFighter && (!SoundIsCompanion(f) || SoundNpcByte(f.CharId, SoundNpc::PartnerForm) >= 3))
    return {};
  const uint8_t voice = GetNpcByte110(f.CharId);
  if (voice == 0) return {};
  std::snprintf(text, sizeof text, "20%.2d", int(voice));
  return text;
}

bool SoundInList(uint16_t value, std::initializer_list<uint16_t> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void TGY_Skill::PrepareActionSounds(uint8_t, TOffset, TOffset) {
  TFightHum* actor = skill_stage::FighterAt(AttackerSlot);
  if (!actor) return;
  const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(MotionIndex);
  Pv_TBattleSound& sound = actor->Channel(0).Sound;
  SoundFillList(*actor, AttackerSlot, m, sound, true);
  if (const int32_t row = SoundBodyRow(*actor); row >= 0)
    sound.FillVoices(m.VoiceCodes[size_t(row)], m.VoiceTriggers, nullptr);

  // The battle cry; one that cannot be named leaves the rest as it is.
  try {
    const std::string prefix = SoundCryPrefix(*actor, false);
    if (prefix.empty()) return;
    const tables::RecordView record = skill_stage::SkillRecord(SkillId);
    const uint8_t element = record.U8(tables::skill_field::WeaponClass);
    const uint16_t skillClass = record.U16(tables::skill_field::Id);
    const bool atSelf = TargetSlot == AttackerSlot;
    const bool player = SoundIsPlayer(*actor);
    const char* suffix = nullptr;
    if (element == 8) {
      suffix = atSelf ? "_bt81" : TargetSide == AttackerSide ? "_bt82" : "_bt83";
    } else if (element == 0) {
      const bool attack =
          player ? (skillClass >= 10001 && skillClass <= 10007) || skillClass == 10026
                 : (skillClass >= 10001 && skillClass <= 10007) ||
                       SoundInList(skillClass, {10010, 10018, 10020, 10026, 10027, 10056});
      const bool selfSkill = player ? skillClass == 10024 : SoundInList(skillClass, {10024, 10025});
      if (attack) {
        const int32_t draw = Random(100) + 1;
        suffix = draw <= 25 ? "_bt44" : draw <= 50 ? "_bt43" : draw <= 75 ? "_bt42" : "_bt41";
      } else if (selfSkill && atSelf) {
        suffix = "_bt81";
      }
    }
    if (!suffix) return;
    const std::string clip = prefix + suffix + ".ogg";
    if (!VoiceExists(clip)) return;
    sound.FExtraName = clip;
    sound.FExtraTrigger = 0;
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("battle cry: ") + e.what());
  }
}

void TGY_Skill::PrepareReactionSounds(uint32_t slot, uint16_t motionIndex) {
  TFightHum* target = skill_stage::FighterAt(slot);
  if (!target) return;
  const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(motionIndex);
  Pv_TBattleSound& sound = target->Channel(1).Sound;
  SoundFillList(*target, slot, m, sound, false);

  // A player, pet or partner the blow did not harm makes no body sounds;
  // an NPC fighter makes them either way.
  const bool unharmed =
      (SoundIsPlayer(*target) || SoundIsCompanion(*target)) && target->FStruck != 0;
  if (const int32_t row = SoundBodyRow(*target); row >= 0 && !unharmed) {
    std::string cry = SoundCryPrefix(*target, true);
    if (!cry.empty()) cry += "_bt12.ogg";
    if (!cry.empty() && VoiceExists(cry))
      sound.FillVoices(m.VoiceCodes[size_t(row)], m.VoiceTriggers,
                       [&cry](uint16_t) { return cry; });
    else
      sound.FillVoices(m.VoiceCodes[size_t(row)], m.VoiceTriggers, nullptr);
  }
  if (const TFightHum* hitter = skill_stage::FighterAt(target->FAttackerSlot))
    SoundFillMaterial(sound, m, *hitter);
}

void TGY_Skill::PrepareCounterSounds(uint32_t slot, uint16_t motionIndex) {
  TFightHum* actor = skill_stage::FighterAt(slot);
  if (!actor) return;
  const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(motionIndex);
  Pv_TBattleSound& sound = actor->Channel(0).Sound;
  SoundFillList(*actor, slot, m, sound, false);
  if (const int32_t row = SoundBodyRow(*actor); row >= 0)
    sound.FillVoices(m.VoiceCodes[size_t(row)], m.VoiceTriggers, nullptr);
  if (const TFightHum* hitter = skill_stage::FighterAt(TargetSlot))
    SoundFillMaterial(sound, m, *hitter);
}

// The field's resets, on the running field; a slot above 100 raises
// RangeError first.
void TGY_Skill::ClearActionSound(uint32_t slot) {
  skill_stage::FighterAt(slot);
  if (TFightField* field = FightField()) field->ClearActionSound(int32_t(slot));
}

void TGY_Skill::ClearReactionSound(uint32_t slot) {
  skill_stage::FighterAt(slot);
  if (TFightField* field = FightField()) field->ClearReactionSound(int32_t(slot));
}

void TGY_Skill::StepReactionSound(uint32_t slot) {
  TFightHum* f = skill_stage::FighterAt(slot);
  if (!f || f->FShown == 0 || f->FHitPending == 0 || f->FReacting == 0) return;
  TFightChannel& reaction = f->Channel(1);
  reaction.Sound.Update(reaction.Motion.FStep);
}

namespace {

// Skill sounds play only with the battle sounds on, the effects option set
// and the sound player's effects enabled.
bool SoundBattleSoundsOn() {
  return SoundReady != 0 && SoundPlayerReady() && SoundPlayer->EffectsOff == 0 &&
         links::Ask(SoundLinks().SettingsEffectsOn, false);
}

}  // namespace

void TFightField::PlayBattleSounds() {
  if (!SoundBattleSoundsOn()) return;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    const TAttack* attack = Attacks[size_t(slot)].get();
    TFightHum* f = Fighter(slot);
    if (!attack || !attack->Player || !f) continue;
    f->Channel(0).Sound.Play();
  }
}

void TFightField::PlayReactionSounds() {
  if (!SoundBattleSoundsOn()) return;
  // The attacker's skill of a fighter's blow, when it has started.
  const auto startedSkill = [this](const TFightHum& f) -> const TGY_Skill* {
    const size_t by = f.FAttackerSlot;
    if (by >= size_t(kSlots) || !Attacks[by] || !Attacks[by]->Player) return nullptr;
    const TGY_Skill* skill = Attacks[by]->Player.get();
    return skill->Started != 0 ? skill : nullptr;
  };
  if (TFightHum* spare = Fighter(0); spare && startedSkill(*spare)) spare->Channel(1).Sound.Play();
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = ShownCandidate(slot);
    if (!f || f->FShown == 0 || f->FReacting == 0 || f->FHitPending == 0) continue;
    const TGY_Skill* skill = startedSkill(*f);
    if (skill && skill->Phase != 1) f->Channel(1).Sound.Play();
  }
}
