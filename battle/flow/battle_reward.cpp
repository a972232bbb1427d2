// What a battle brought the local player and its pets: no message tells it,
// so the values are taken when the field is made and compared when it is
// freed, after the server's attribute messages have updated them.
#include <array>
#include <cstdint>
#include <exception>
#include <string>

#include "actors/follow_npc.h"
#include "battle/flow/fight_manage.h"
#include "data/calculator.h"
#include "data/companion_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "world/world_players.h"

namespace {

namespace reward_attr {
constexpr int32_t Level = 35, Exp = 36, Curve = 39, Lives = 65, Rank = 67, Exploit = 69;
constexpr int32_t TrustType = 2, HateType = 6;  // partner table value types
}  // namespace reward_attr

constexpr int32_t kRewardShowMs = 6000;
// The player's name with its EXP label is kept to this many bytes.
constexpr int32_t kRewardNameCut = 29;
constexpr const char* kRewardRaised = "\xBC\x57\xA5\x5B";
constexpr const char* kRewardLowered = "\xB4\xEE\xA4\xD6";

const std::array<const char*, 12> kRankTexts = {"",         "Recruit",  "Private", "PFC",
                                                "Corporal", "Sergeant", "SSG",     "2d Lieut",
                                                "1t Lieut", "Captain",  "Major",   "Colonel"};

const char* RankText(int32_t rank) {
  return rank >= 1 && rank <= 11 ? kRankTexts[size_t(rank)] : "";
}

uint8_t RewardCurve(const THuman& h) {
  return uint8_t(h.StoredAttribute(reward_attr::Curve));
}

// The levels of the EXP now and before. Where the curve cannot be followed
// (a sum past 32 bits) both are the stored level: no level line, the other
// lines still show.
void RewardLevels(const TCalculator& calc, uint32_t expNow, uint32_t expBefore, const THuman& h,
                  int32_t& levelNow, int32_t& levelBefore) {
  try {
    levelNow = calc.LevelOfExp(expNow, RewardCurve(h), 1);
    levelBefore = calc.LevelOfExp(expBefore, RewardCurve(h), 1);
  } catch (const std::exception&) {
    levelNow = levelBefore = h.StoredAttribute(reward_attr::Level);
  }
}

// The rank of exploit plus level; a sum past the top threshold keeps the top
// rank instead of falling back to the level floor.
int32_t RewardRank(const TCalculator& calc, int32_t exploit, int32_t level) {
  if (int64_t(exploit) + level >= calc.TierThreshold(11)) return 11;
  return calc.TierOfPoints(exploit, level);
}

// The text grows line by line; a line after a break starts with "\r"
// unless it is the first.
void AddRewardLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += '\r';
  text += line;
}

// The auto-battle counters, counted only while the auto-battle runs with
// the matching switch on.
void CountAutoBattle(TPlayer& p, int32_t option, int32_t& counter) {
  if (p.IsAutoBattle() && p.AutoPlayOptions[size_t(option)]) ++counter;
}

bool RewardEventRunning() {
  return links::Ask(FightManageLinks().EventRunning, false);
}

}  // namespace

void TFightManage::SnapshotParty() {
  PartySnapshot = {};
  TPlayer* p = LocalPlayer;
  if (!p) return;
  PartySnapshot.Exp[0] = p->GetUnsignedAttribute(reward_attr::Exp);
  PartySnapshot.Exploit[0] = p->StoredAttribute(reward_attr::Exploit);
  PartySnapshot.Lives[0] = p->StoredAttribute(reward_attr::Lives);
  for (size_t i = 1; i <= size_t(kMaxPetSlot); ++i) {
    const TFollowNpc* pet = p->Pets[i].get();
    if (!pet || pet->CharId == 0) {
      PartySnapshot.Lives[i] = PartySnapshot.Exploit[i] = -1;
      PartySnapshot.Trust[i] = PartySnapshot.Hate[i] = -1;
      continue;
    }
    PartySnapshot.Ids[i] = pet->CharId;
    PartySnapshot.Exp[i] = pet->GetUnsignedAttribute(reward_attr::Exp);
    PartySnapshot.Lives[i] = pet->StoredAttribute(reward_attr::Lives);
    PartySnapshot.Exploit[i] = pet->StoredAttribute(reward_attr::Exploit);
    PartySnapshot.Trust[i] = p->PetTableValue(pet->CharId, reward_attr::TrustType);
    PartySnapshot.Hate[i] = p->PetTableValue(pet->CharId, reward_attr::HateType);
  }
}

std::string TFightManage::BuildBattleReward(bool& playerLeveled) {
  playerLeveled = false;
  std::string text;
  TPlayer* p = LocalPlayer;
  if (!p) return text;
  const TCalculator calc;
  const TPartySnapshot& s = PartySnapshot;
  const bool eventRunning = RewardEventRunning();
  const std::string& name = p->Name;

  // EXP is unsigned 32-bit: the difference is taken in 64 bits so a value
  // past 2^31 is no huge gain or loss.
  const uint32_t exp = p->GetUnsignedAttribute(reward_attr::Exp);
  int32_t newLevel = 0, oldLevel = 0;
  RewardLevels(calc, exp, s.Exp[0], *p, newLevel, oldLevel);
  const int64_t expChange = int64_t(exp) - int64_t(s.Exp[0]);
  if (expChange > 0) {
    text = CutBig5Text(name + " EXP gained: ", kRewardNameCut) + std::to_string(expChange);
  } else if (expChange < 0) {
    text = CutBig5Text(name + "  EXP lost ", kRewardNameCut) + std::to_string(-expChange);
    CountAutoBattle(*p, 5, p->PlayerLossCount);
  }
  if (newLevel > oldLevel) {
    text += "\r" + name + " leveled up " + std::to_string(newLevel) + " LV";
    p->StoreAttribute(reward_attr::Level, newLevel);
    if (!eventRunning) p->Say("LevelUP", 0);
    playerLeveled = true;
    p->PlayerLevelUpHeld = 1;
  }
  const int32_t exploit = p->StoredAttribute(reward_attr::Exploit);
  if (exploit > s.Exploit[0]) {
    AddRewardLine(text, name + " Exploit Up: " + std::to_string(int64_t(exploit) - s.Exploit[0]));
    CountAutoBattle(*p, 6, p->PartnerLossCount);
  }
  const int32_t newRank = RewardRank(calc, exploit, newLevel);
  if (newRank > RewardRank(calc, s.Exploit[0], oldLevel)) {
    AddRewardLine(text, name + " risen to " + RankText(newRank));
    p->StoreAttribute(reward_attr::Rank, newRank);
  }

  for (size_t i = 1; i <= size_t(kMaxPetSlot); ++i) {
    TFollowNpc* pet = p->Pets[i].get();
    // A pet that joined during the battle, or another pet now in the slot,
    // has nothing to compare with.
    if (!pet || pet->CharId == 0 || s.Ids[i] == 0 || pet->CharId != s.Ids[i]) continue;
    const std::string& petName = pet->Name;
    const uint32_t petExp = pet->GetUnsignedAttribute(reward_attr::Exp);
    const int64_t petExpChange = int64_t(petExp) - int64_t(s.Exp[i]);
    if (petExpChange < 0)
      AddRewardLine(text, petName + " EXP lost " + std::to_string(-petExpChange));
    else if (petExpChange > 0)
      AddRewardLine(text, petName + " EXP gained: " + std::to_string(petExpChange));
    const int32_t petLives = pet->StoredAttribute(reward_attr::Lives);
    if (petLives < s.Lives[i]) {
      AddRewardLine(text,
                    petName + " Lives drops " + std::to_string(int64_t(s.Lives[i]) - petLives));
      CountAutoBattle(*p, 6, p->PartnerLossCount);
    }
    // The player's own lives are reported with the first pet slot only.
    const int32_t lives = p->StoredAttribute(reward_attr::Lives);
    if (i == 1 && lives < s.Lives[0]) {
      AddRewardLine(text, name + " Lives drops " + std::to_string(int64_t(s.Lives[0]) - lives));
      CountAutoBattle(*p, 6, p->PartnerLossCount);
    }
    int32_t petNewLevel = 0, petOldLevel = 0;
    RewardLevels(calc, petExp, s.Exp[i], *pet, petNewLevel, petOldLevel);
    if (petNewLevel > petOldLevel) {
      text += "\r" + petName + " leveled up " + std::to_string(petNewLevel) + " LV";
      pet->StoreAttribute(reward_attr::Level, petNewLevel);
      if (!eventRunning) pet->Say("LevelUp", 0);
      p->PetLevelUpHeld = 1;
      p->PetLevelUpSlot = uint8_t(i);
    }
    const int32_t petExploit = pet->StoredAttribute(reward_attr::Exploit);
    if (petExploit != s.Exploit[i]) {
      if (petExploit > s.Exploit[i]) {
        AddRewardLine(
            text, petName + " Exploit Up: " + std::to_string(int64_t(petExploit) - s.Exploit[i]));
        CountAutoBattle(*p, 6, p->PartnerLossCount);
      }
      const int32_t petNewRank = RewardRank(calc, petExploit, petNewLevel);
      if (petNewRank > RewardRank(calc, s.Exploit[i], petOldLevel)) {
        AddRewardLine(text, petName + " risen to " + RankText(petNewRank));
        pet->StoreAttribute(reward_attr::Rank, petNewRank);
      }
    }
    if (CompanionIndexOfId(pet->CharId) == 0) continue;
    const auto relation = [&](int32_t type, int32_t before, const char* label) {
      const int32_t change = p->PetTableValue(pet->CharId, type) - before;
      if (change == 0) return;
      AddRewardLine(text, petName + " " + label + " " +
                              (change > 0 ? kRewardRaised : kRewardLowered) + " " +
                              std::to_string(change > 0 ? change : -change));
    };
    relation(reward_attr::TrustType, s.Trust[i], "Trust");
    relation(reward_attr::HateType, s.Hate[i], "Hate");
  }
  return text;
}

void TFightManage::ShowBattleReward() {
  TPlayer* p = LocalPlayer;
  if (!p) return;
  // A reward still held from an earlier battle of the same event stays, so
  // both texts show when the event ends.
  if (!p->RewardHeld) p->ClearHeldReward();
  bool playerLeveled = false;
  const std::string text = BuildBattleReward(playerLeveled);
  if (RewardEventRunning()) {
    if (text.empty()) return;
    p->RewardHeld = 1;
    if (playerLeveled) p->PlayerLevelUpHeld = 1;
    if (!p->HeldRewardText.empty()) p->HeldRewardText += '\r';
    p->HeldRewardText += text;
    return;
  }
  if (playerLeveled) PlaySoundByName(ExeDir + "sound\\wav0153.wav");
  if (!text.empty()) ShowTimedMessage(text, kRewardShowMs);
}
