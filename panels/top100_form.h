#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TOq_Top100Form_IV;
class TopReader;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
}

// The rows of the ranking lists as the server sends them. Names keep their
// first 14 bytes (owner names 10), even where that splits a character.
struct TTopLevelRec {
  uint8_t Job = 0;
  uint16_t Level = 0;
  std::string Name;
  uint32_t GuildId = 0;
  std::string GuildName;
};
struct TTopGoldRec {
  uint32_t Gold = 0;
  std::string Name;
  uint32_t GuildId = 0;
  std::string GuildName;
  uint8_t Job = 0;
};
// City prosperity and equipment score share one shape.
struct TTopScoreRec {
  uint16_t Score = 0;
  std::string Name;
  uint32_t GuildId = 0;
  std::string GuildName;
  uint8_t Job = 0;
};
struct TTopPartnerRec {
  uint16_t Score = 0;
  std::string Name;   // the partner's
  std::string Owner;  // at most 10 bytes
  uint32_t GuildId = 0;
  std::string GuildName;
  uint8_t Level = 0;
  uint8_t Job = 0;
};
struct TTopGuildRec {
  uint16_t Score = 0;
  uint32_t GuildId = 0;
  uint32_t Hidden = 0;  // kept, never shown
  std::string Name;
  std::string Leader;
  uint8_t EnsignFlag = 0;
  uint8_t Level = 0;
};
struct TTopPKRec {
  uint8_t Rank = 0;
  uint8_t Job = 0;
  std::string Name;
  uint16_t Wins = 0;
  uint32_t GuildId = 0;
  std::string GuildName;
};
struct TTopWarRec {
  uint8_t Rank = 0;
  uint8_t Job = 0;
  std::string Name;
  std::string Server;  // the label, at most 10 characters
  uint16_t Wins = 0;
};

// The ranking kinds of the wire; 0 is the counts message, 6 the detail.
enum : uint8_t {
  kTopCounts = 0,
  kTopLevel = 1,
  kTopGold = 2,
  kTopPK = 4,
  kTopEquip = 5,
  kTopDetail = 6,
  kTopCity = 7,
  kTopGuild = 8,
  kTopPartner = 9,
  kTopWar1 = 10,
  kTopWar3 = 12,
};

// Rows a page of a kind: 13, 12 or 10 (0 for the kinds without a list).
int32_t TopRowsPerPage(uint8_t Kind);
// A cross-server server label: the part before "(" when the name holds
// both parentheses, else the first 8 characters padded with blanks to 8.
std::string TopServerLabel(std::string_view ServerName);
// "Rank" and the number right-aligned in three characters and one blank.
std::string TopRankText(int64_t Number);

// The in-game rankings window: nine lists under eight tabs, kept from
// world entry to leaving it, asked for one page at a time and only for the
// rows it lacks.
class TOq_Top100Form : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 423;
  static constexpr int32_t kHeight = 538;
  static constexpr int32_t kLevelLimit = 300;
  static constexpr int32_t kEquipLimit = 100;

  TOq_Top100Form();
  ~TOq_Top100Form() override;

  // --- State ---------------------------------------------------------------
  uint8_t Kind = 0;
  uint8_t Page = 1;
  uint8_t EventList = 0;
  uint8_t ServerGroup = 0;
  uint8_t OpenRow = 0;
  uint32_t OwnPKRank = 0;
  uint32_t OwnLevel = 0, OwnGold = 0, OwnCity = 0, OwnEquip = 0, OwnPartner = 0, OwnGuild = 0;
  uint32_t LevelCount = 0, GoldCount = 0, EquipCount = 0, PartnerCount = 0;
  uint16_t CityCount = 0;
  uint8_t PKCount = 0, GuildCount = 0;
  std::array<uint8_t, 3> WarCount{};
  std::string Note;  // the text that comes with level page 1

  // Stores indexed by rank position from 1.
  std::vector<TTopLevelRec> Levels = std::vector<TTopLevelRec>(kLevelLimit + 1);
  std::vector<TTopGoldRec> Golds = std::vector<TTopGoldRec>(kLevelLimit + 1);
  std::vector<TTopScoreRec> Cities = std::vector<TTopScoreRec>(kLevelLimit + 1);
  std::vector<TTopScoreRec> Equips = std::vector<TTopScoreRec>(kEquipLimit + 1);
  std::vector<TTopPartnerRec> Partners = std::vector<TTopPartnerRec>(kEquipLimit + 1);
  std::vector<TTopGuildRec> Guilds = std::vector<TTopGuildRec>(kEquipLimit + 1);
  std::vector<TTopPKRec> PKs;                     // replaced whole, from index 0
  std::array<std::vector<TTopWarRec>, 3> Wars{};  // replaced whole, from index 0

  // --- Controls ------------------------------------------------------------
  std::array<TFq_FixedButton*, 8> Tabs{};  // table order: level .. event
  std::array<TFq_FixedButton*, 3> EventTabs{};
  TFq_FixedButton* PriorButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  std::array<TFq_FixedButton*, 13> LookUps{};  // 1..12
  // The rank column texts and their visibility (1..13), and the
  // cross-server ones (1..12).
  std::array<std::string, 14> RankLabels{};
  std::array<bool, 14> RankShown{};
  std::array<std::string, 13> WarLabels{};
  std::array<bool, 13> WarShown{};
  std::array<int32_t, 14> JobIcons{};  // the job of each icon shown; 0 hidden

  // --- Operations ----------------------------------------------------------
  void Show() override;
  void Hide() override;
  void Paint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  void ClearAll();
  // The eight tab handlers, by the tab's kind (the event tab: 10).
  void OpenTab(uint8_t TabKind);
  void SelectEventList(uint8_t List);
  void PagePrior();
  void PageNext();
  void LookUpClick(int32_t Row);
  void CloseClick();

  // Reply 84/2 (payload from the minor). A position above the store, page
  // 0, gold or a guild id of 2^31 or more, a score above 65,535 or a server
  // number above 99 raise net::RangeError with the rows read before kept.
  void RevTop100(std::string_view Payload);

  // The count and own rank of a kind; 0 for kinds without them.
  uint32_t CountOf(uint8_t ListKind) const;
  uint32_t OwnRankOf(uint8_t ListKind) const;
  // The row at a position (1-based) has arrived.
  bool RowHeld(uint8_t ListKind, int64_t Position) const;

 private:
  void SendRanking();
  void HideDetail();
  void HidePageControls();
  void ResetRankLabels();
  void ApplyTabRule();
  void QueueEnsign(uint32_t GuildId, bool Compare, uint8_t Flag);
  void ReadPaged(uint8_t ListKind, uint8_t PageByte, TopReader& r);
  void ReadWhole(uint8_t ListKind, TopReader& r);
  void ReadDetail(TopReader& r);
  void PaintPage(uint8_t ListKind, bool Counter);
  void PaintOwnRank(const std::string& Prefix, uint32_t Rank);
  void PaintRows();
  void PaintEmblem(uint32_t GuildId, const std::string& GuildName, int32_t X, int32_t Y);
  void PaintJobIcon(int32_t Slot, uint8_t Job, int32_t X, int32_t Y);
};

extern TOq_Top100Form* Oq_Top100Form;

// Request 84/1 ([Kind][Page] of the window); 84/1 shows the window, 84/2
// fills it.
void RegisterTop100Messages(net::Dispatcher& Handlers, net::Composer& Builders);
// World entry clears the stores ("Top100", "RankingsValues"); the return
// to the server list forgets the own ranks ("RankingsValues").
void RegisterTop100Steps(registration::StepRegistry& Entry, registration::StepRegistry& WindowReset,
                         registration::StepRegistry& Return);
