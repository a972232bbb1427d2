#pragma once
// The summon window of the castle siege: for each of the three castles the
// battles the server has opened, a battle box to pick one and two summon
// buttons, one per mercenary kind. It also keeps the summoned list, which
// the server fills and empties and which the join-war window, the actor
// passes and the battle requests read in place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class THv_ComboBox;
class TFq_FixedButton;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// One summoned mercenary as the server sends it (8 bytes on the wire).
struct TSummonedRec {
  static constexpr size_t kWireSize = 8;
  uint16_t Key = 0;  // the mercenary battle's number (the join target)
  uint8_t Kind = 0;  // 1 or 2
  int32_t GuildId = 0;
  uint8_t Index = 0;  // sent as the join request's index

  // In use for placing only with every field set.
  bool InUse() const { return Key != 0 && Kind != 0 && GuildId != 0 && Index != 0; }
  bool Empty() const { return Key == 0 && Kind == 0 && GuildId == 0 && Index == 0; }
  bool operator==(const TSummonedRec& O) const {
    return Key == O.Key && Kind == O.Kind && GuildId == O.GuildId && Index == O.Index;
  }
};

class TSummonMercenaryForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 312;
  static constexpr int32_t kHeight = 187;
  static constexpr size_t kMaxEntries = 150;
  static constexpr uint8_t kCastles = 3;
  // Summoned mercenaries a castle's battle holds.
  static constexpr uint16_t kPerBattle = 15;

  TSummonMercenaryForm();

  std::array<THv_ComboBox*, kCastles + 1> BattleBoxes{};     // castles 1..3
  std::array<TFq_FixedButton*, 2 * kCastles + 1> Buttons{};  // tags 1..6
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  // --- Battle data (70/9, 70/10) ---
  bool BattleDataLoaded = false;
  uint8_t CastleCount = 0;  // as the server sent it; castles above 3 unused
  std::array<uint8_t, kCastles + 1> BattleCounts{};
  // Open flags of battles 1..255 per castle (index 0 unused).
  std::array<std::array<bool, 256>, kCastles + 1> BattleOpen{};
  std::string RequestBody;  // what the next 70/13 carries

  // --- The summoned list, records 1..150 ---
  std::array<TSummonedRec, kMaxEntries + 1> Mercenaries{};
  uint16_t SummonedCount = 0;  // the used length
  uint16_t SummonedLimit = kMaxEntries;

  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void ResetBattleData();
  // A battle box's change: 0 empties it, a number above the castle's
  // battle count becomes that count.
  void ClampBattleEntries();
  // Tags 1..3 summon kind 1 into castle Tag, 4..6 kind 2 into Tag - 3.
  void Summon(uint8_t Tag);

  void SetListLimit(uint8_t Castle);
  void AddSummoned(const TSummonedRec& Rec);
  void RemoveSummoned(const TSummonedRec& Rec);
  // Closes the gaps; answers the records in use.
  uint16_t CompactSummoned();
  // Record N of the list; nullptr outside 1..150.
  const TSummonedRec* SummonedAt(int64_t N) const {
    return N >= 1 && N <= int64_t(kMaxEntries) ? &Mercenaries[size_t(N)] : nullptr;
  }
  // The first of records 1..150 whose key is Id: its key and index byte.
  bool FindMercenary(int32_t Id, uint32_t& FoundId, uint8_t& FoundIndex) const;

  // --- Replies (payloads from the minor on) ---
  void RecvBattleData(std::string_view Payload);       // 70/9
  void RecvBattleState(std::string_view Payload);      // 70/10
  void RecvSummonResult(std::string_view Payload);     // 70/12
  void RecvSummonedGone(std::string_view Payload);     // 70/13
  void RecvSummonedAdded(std::string_view Payload);    // 70/14
  void RecvSummonedList(std::string_view Payload);     // 70/15
  void RecvSummonedKeyGone(std::string_view Payload);  // 70/16

 private:
  // The battle box's number; -1 when it is empty or no number.
  int32_t BoxNumber(uint8_t Castle) const;
  void ColourBattle(uint8_t Castle, uint8_t Battle);
};

extern TSummonMercenaryForm* SummonMercenaryForm;

// The mercenary right (7) of the local player's own guild member record.
bool OwnMercenaryRight();
// Shows or hides the summon window (the guild battle page's button).
void ToggleSummonMercenaryForm();

void RegisterWindowClasses_summonMercenary(registration::WindowRegistry& Factories);
// Replies 70/9, 70/10, 70/12-70/16; requests 70/12, 70/13.
void RegisterSummonMercenaryMessages(net::Dispatcher& Handlers, net::Composer& Builders);
