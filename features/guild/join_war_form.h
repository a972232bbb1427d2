#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class THuman;
class TPlayers;
namespace net {
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The battle list of the current map: the battles of other players, the
// siege against the monsters attacking the castle and the battles of the
// summoned guild mercenaries, fifteen rows a page, each with a Guest and a
// Join button that send the battle request (11/2). Made hidden by the
// loading routine; the function bar's battle-list button and the player
// menu's war list open it.
class TOq_JoinWarForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 423;
  static constexpr int32_t kHeight = 538;
  static constexpr int32_t kRows = 15;
  static constexpr uint16_t kSiegeScene = 10065;
  static constexpr const char* kSiegeEntry = "OrgNPCAtk";
  static constexpr const char* kMercenaryEntry = "OrgMercenary";
  // The request kinds of the battle request.
  static constexpr uint8_t kWatchPlayer = 4, kJoinPlayer = 5;
  static constexpr uint8_t kJoinMercenary = 41, kWatchMercenary = 42;
  static constexpr uint8_t kJoinSiege = 43, kWatchSiege = 44;

  TOq_JoinWarForm();
  ~TOq_JoinWarForm() override;

  // One text per listed battle: a player's decimal id, the siege entry, or
  // the mercenary entry followed by a record number 1..150.
  const std::vector<std::string>& Entries() const { return entries_; }
  int32_t Page = 1;
  int32_t MercenaryEntryCount = 0;
  // The siege against the monsters is open (39/74).
  uint8_t NpcAttackOn = 0;
  // The players whose battle the local player asked to watch: their row
  // shows the second smoke.
  std::unordered_set<uint32_t> WatchMarkers;
  // The figures that stand on the castle maps for the battles: 0 the siege
  // (target id 9000, kind 34), 1 and 2 the mercenary battles of kinds 1
  // and 2 (9001, 9002, kind 33). A click on one asks to watch or join.
  static constexpr int32_t kFigureIds = 9000;
  std::array<std::unique_ptr<THuman>, 3> Figures;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  // Rows 1..15 (0 unused).
  std::array<TFq_FixedButton*, kRows + 1> PlayerGuest{}, PlayerJoin{};
  std::array<TFq_FixedButton*, kRows + 1> MercenaryGuest{}, MercenaryJoin{};
  TFq_FixedButton* SiegeGuest = nullptr;
  TFq_FixedButton* SiegeJoin = nullptr;
  TFq_FixedButton* PrevPageButton = nullptr;
  TFq_FixedButton* NextPageButton = nullptr;

  // Nothing while the local player is in a battle; else the list is built
  // anew and the window shown on page 1.
  void Show() override;
  void ToggleVisible();
  // Keeps the list current, then draws the page.
  void Paint() override;

  void PlayerGuestClick(int32_t Row);
  void PlayerJoinClick(int32_t Row);
  void MercenaryGuestClick(int32_t Row);
  void MercenaryJoinClick(int32_t Row);
  void SiegeGuestClick();
  void SiegeJoinClick();
  void PrevPageClick();
  void NextPageClick();

  // The record number of a mercenary entry at a list position; 0 for any
  // other entry, a position outside the list or a number outside 1..150.
  int32_t MercenaryNumberOf(int32_t Position) const;
  // The local player is free for the mercenary buttons; otherwise the
  // refusal is shown.
  static bool CanActNow();
  // 39/74: state 0 closes the siege, 1 opens it, 2 tells the rally in the
  // chat and opens it.
  void RecvNpcAttack(uint8_t State);
  // Figure 0..2; none outside.
  THuman* Figure(int32_t Number) const;
  // Each frame: the siege figure while the siege is open, walking to its
  // place on map 10065; the mercenary figures while mercenaries are
  // summoned, walking to their places on the three castle maps.
  void UpdateSiegeFigures(uint16_t Map);
  // Out of battle on a castle map: the siege figure on map 10065 while the
  // siege is open, and the figure of each mercenary kind that is summoned.
  void DrawSiegeFigures(uint16_t Map);
  // Which of the three figures that draws on the map.
  std::array<bool, 3> SiegeFiguresShown(uint16_t Map) const;
  // The pages the list fills; 1 for an empty list.
  int32_t PageCount() const;

  void SyncSiegeEntry();
  void SyncMercenaryEntries();
  // A summoned record emptied: its entry leaves the list and the count.
  void RemoveMercenaryEntry(size_t Number);
  void SyncPlayerEntries();

 private:
  std::vector<std::string> entries_;
  std::unordered_set<std::string> entrySet_;  // the same texts, for the per-frame tests
  std::unordered_set<uint32_t> listedIds_;    // the ids of the player entries
  bool Has(const std::string& Entry) const { return entrySet_.count(Entry) != 0; }
  void Add(const std::string& Entry);
  void Remove(const std::string& Entry);
  void RemoveAt(size_t Position);
  void ClearEntries();
  // The list position of row s of the page shown.
  size_t PositionOfRow(int32_t Row) const;
  const std::string* EntryOfRow(int32_t Row) const;
  void HideRowButtons();
  void DrawPageNumbers();
  void DrawPlayerRow(int32_t Row, const TPlayers& Player);
  void DrawMercenaryRow(int32_t Row, int32_t Number);
  void DrawSiegeRow();
  void DrawRowTexts(int32_t Row, const std::string& Name, int32_t Number);
  // Sends the battle request from the battle manager's fields.
  static void SendBattleRequest(uint8_t Kind, uint32_t Target, uint16_t Index);
};

extern TOq_JoinWarForm* JoinWarForm;

// The summoned mercenaries as the join-war window reads them in place:
// record 1..150 of the summon window's list.
struct TJoinWarMercenary {
  uint8_t Kind = 0;  // 1 or 2; 0: no longer summoned
  int32_t GuildId = 0;
  uint16_t Key = 0;
  uint8_t Index = 0;
};
// The used length of the summoned list (at most 150); 0 without the window.
int32_t JoinWarSummonedLength();
// Record n; an empty one outside 1..the used length.
TJoinWarMercenary JoinWarMercenaryRecord(int32_t Number);

// Reply 39/74, the siege flag.
void RegisterJoinWarMessages(net::Dispatcher& Handlers);
void RegisterWindowClasses_joinWar(registration::WindowRegistry& Factories);
