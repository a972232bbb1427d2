#pragma once
// The guild battle page of the social window's guild tab: the table of the
// (up to three) guilds of the weekly guild battle from reply 39/68, asked
// for with 39/61, and the buttons to enter, build, call mercenaries and see
// the schedule.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/social/org_battle_entry.h"

class TFq_FixedButton;
class TFq_FixedForm;
class TFq_panel;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
}  // namespace registration

struct TGuildBattleEntry {
  static constexpr size_t kRecordSize = 49;
  static constexpr size_t kNameSize = 14;
  uint32_t Value0 = 0;
  uint32_t GuildId = 0;  // 0: an empty entry
  uint8_t Byte8 = 0;
  std::string GuildName;  // 14 bytes as sent
  uint8_t Byte24 = 0;
  uint8_t Count25 = 0;
  uint32_t Value26 = 0;
  uint8_t Count30 = 0;
  uint32_t Value31 = 0;
  std::string ContactName;  // 14 bytes as sent
  uint8_t Level50 = 0;
};

// Entries 1..3 are used; entry 0 is only cleared.
struct TGuildBattleTable {
  std::array<TGuildBattleEntry, 4> Entries{};
  // Set by 70/17; the page shows itself again when it next paints a table.
  bool BattlePageRefresh = false;

  void Clear();
  // Reply 39/68, payload from the minor on: a count, then 49-byte records
  // into entries 1..3; a record cut short or a fourth ends the reading.
  void RecvGuildBattleTable(std::string_view Payload);
  // Request 39/61's body after the codes: the count of non-empty entries,
  // then each one's guild id and Value31.
  std::string RequestBody() const;
  // The entry (1..3) holding the guild of this name (right-trimmed, case
  // folded); 0 when none.
  int32_t EntryOfGuild(std::string_view GuildName) const;
};
TGuildBattleTable& GuildBattleTable();

// The player's guild (the guild model's name) is in the table.
bool IsOwnGuildListed();
// Asks the server for the table, returning the entries known (39/61).
void SendOrgBattleEntries();
// "Guild War  \nEvery week " and the day and times of the guild-war event
// of the calendar, or without them when the calendar has none.
std::string GuildWarScheduleText();
// The recipient a contact name gives: the text before its first two spaces
// in a row; false when it has none.
bool BattleContactRecipient(std::string_view ContactName, std::string& Recipient);

class TSocialGuildBattlePage {
 public:
  explicit TSocialGuildBattlePage(TFq_FixedForm& Owner);

  // The page's own steps after the guild tab's common ones: background,
  // the table asked for, the buttons placed.
  void Show();
  // Every control of the page hidden.
  void Close();
  bool IsOpen() const { return open_; }

  void UpdateGuildBattleButtons();
  void Paint();
  void EnterGuildBattle();
  void JoinGuildBattle();
  void ShowGuildWarSchedule();
  void MailBattleContact();

  TOrgBattlePage Controls;
  TFq_panel* MailIcon = nullptr;
  TFq_FixedButton* BuildButton = nullptr;
  TFq_panel* BuildGrey = nullptr;

 private:
  void PaintEntry(const TGuildBattleEntry& Entry, int32_t EmblemX, int32_t EmblemY, int32_t NameY,
                  int32_t ContactY, int32_t CountY, int32_t Count2Y, int32_t ValueY);
  void BlankHalf(int32_t Top, int32_t Bottom, const char* Picture, int32_t PicX, int32_t PicY);

  TFq_FixedForm& owner_;
  bool open_ = false;
};

// Requests 39/61 and 39/62, replies 39/68, 70/7 and 70/17.
void RegisterGuildBattleMessages(net::Dispatcher& handlers, net::Composer& builders);
// The world entry's "OrgBattleEntries": the table is asked for.
void RegisterGuildBattleEntry(registration::StepRegistry& Entry);
