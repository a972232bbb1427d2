// The guild model's member table: the slot moves each server message asks
// for, the guild tags on the players and the manager's figures.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/guild/guild_window.h"
#include "features/social/friend_list.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

// Slot 1 holds the leader, slots 2 to 5 the vice leaders and slots 6 onward the ordinary members.
// The four vice places are part of the table even when empty, and id 0 marks an empty one.
constexpr size_t kTableFirstVice = 2, kTableLastVice = 5, kTableFirstOrdinary = 6;
constexpr size_t kTableNameBytes14 = 14;
// "] was appointed vice leader" and "The guild leader is now [ ", in Big5.
constexpr std::string_view kViceAppointedTail =
    " ]\xB3\x51\xA5\xF4\xA5\xCE\xAC\xB0\xB0\xC6\xB2\xD5\xC2\xB4\xAA\xF8";
constexpr std::string_view kLeaderNowHead = "\xAD\x78\xB9\xCE\xAA\xF8\xA7\xF3\xB7\x73\xAC\xB0[ ";
// "Congratulations, your guild holds a stronghold", in Big5.
constexpr std::string_view kStrongholdWon =
    "\xAE\xA5\xB3\xDF\xB6\x51\xAD\x78\xB9\xCE\xC0\xF2\xB1\x6F\xBE\xDA\xC2\x49";

uint32_t TableOwnId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

TGuildMemberRec& TableSlot(size_t k) {
  return GuildMembers[k];
}

void TableClearSlot(size_t k) {
  GuildMembers[k] = TGuildMemberRec{};
}

size_t TableLastSlot() {
  return size_t(GuildMemberSlotsInUse());
}

// Reads a length byte and then the whole text, and cuts it to 14 bytes only afterwards. A 20-byte
// name is thus fully consumed and the next field still starts at the right byte.
std::string TableText14(net::Reader& in) {
  const uint8_t length = in.u8();
  in.need(length);
  std::string text = in.bytes(length);
  if (text.size() > kTableNameBytes14) text.resize(kTableNameBytes14);
  return text;
}

void TableLayoutButtons(uint8_t Mode) {
  if (FuncBtnForm) FuncBtnForm->LayoutButtons(Mode);
}

void TableGuildFlag(uint8_t Flag) {
  if (MainStatus) MainStatus->SetGuildFlag(Flag);
}

void TableRefreshMembers() {
  if (GuildPages) GuildPages->MembersChanged();
  if (FriendList) FriendList->GuildMemberJoined();
  RefreshMemberList();
}

// The slots From+1 .. To move down one place; slot To is emptied.
void TableCloseUp(size_t From, size_t To) {
  // Ascending order matters, since each slot is overwritten only after it has been copied down.
  // From 7 with To 9, slot 8 goes to 7, 9 goes to 8, and 9 is cleared.
  for (size_t i = From; i < To; ++i)
    GuildMembers[i] = GuildMembers[i + 1];
  if (To >= 1) TableClearSlot(To);
}

// Fields 2..12 of a member block (after the id).
void TableReadBlockTail(net::Reader& in, TGuildMemberRec& m) {
  m.Name = TableText14(in);
  // Six single bytes and two 32-bit look codes, checked together before they are read.
  in.need(6 + 8);
  m.Level = in.u8();
  m.ArmyRank = in.u8();
  m.Job = in.u8();
  // Derived, not sent: jobs 7 to 10 give 1, the others 0.
  m.AdvancedJob = m.Job >= 7 && m.Job <= 10 ? 1 : 0;
  m.Look1 = in.u8();
  m.Look2 = in.u8();
  m.Look3 = in.u8();
  m.LookCode1 = in.i32();
  m.LookCode2 = in.i32();
  m.Title = TableText14(in);
  in.need(4);
  m.ContributionC = in.i32();
}

// Nine look bytes read as decimal digits, the first the most significant.
// A byte above 9 would carry past 32 bits: the sum is made in 64 and its
// low 32 bits kept.
int32_t TableLookCode(const TWorldPlayer& e, std::initializer_list<size_t> Bytes) {
  uint64_t code = 0;
  for (size_t n : Bytes) {
    // The byte numbers start at 41, so byte 41 is LookDigits[0]. A number outside the array counts
    // as digit 0 and still takes its decimal place.
    const uint8_t digit = n >= 41 && n - 41 < e.LookDigits.size() ? e.LookDigits[n - 41] : 0;
    code = code * 10 + digit;
  }
  return int32_t(uint32_t(code));
}

}  // namespace

// Writes straight into the model as it reads, so a RangeError part way leaves the earlier fields
// already replaced. RecvGuildInfoRecord relies on this when it refreshes the views before passing
// the error on.
void TWk_OrganManage::RecvGuildInfo(std::string_view Payload) {
  net::Reader in(Payload);
  GuildName = TableText14(in);
  in.need(2);
  ViceCount = in.u8();
  const uint8_t slots = in.u8();
  // The table holds 100 slots: a larger count stops the reading there.
  GuildMemberCount = std::min<int32_t>(slots, kGuildMemberSlots);
  const uint32_t own = TableOwnId();
  for (size_t k = 1; k <= slots; ++k) {
    // The first 100 slots have been stored by the time this throws.
    if (k > size_t(kGuildMemberSlots)) throw net::RangeError("guild slot above 100");
    TGuildMemberRec& m = TableSlot(k);
    // Vice places beyond ViceCount have no bytes in the message, so nothing may be read for them.
    // With ViceCount 2, slots 2 and 3 are read, while slot 4 (4 - 1 = 3 > 2) and slot 5 are marked
    // empty.
    if (k >= kTableFirstVice && k <= kTableLastVice && k - 1 > ViceCount) {
      m.Id = 0;
      OfficerIds[k] = 0;
      continue;
    }
    in.need(4);
    m.Id = in.u32();
    TableReadBlockTail(in, m);
    // Two contributions, seven rights and three bytes that are skipped.
    in.need(4 + 4 + 7 + 3);
    m.Contribution = in.i32();
    m.ContributionB = in.i32();
    for (size_t r = 1; r <= 7; ++r)
      m.Rights[r] = in.u8() == 1 ? 1 : 0;
    in.skip(3);
    if (k <= kTableLastVice) {
      // OfficerIds mirrors the ids of slots 1 to 5; the appointment code looks there for a free
      // place.
      OfficerIds[k] = int32_t(m.Id);
      if (k == 1) GuildLeaderId = m.Id;
      if (m.Id == own) TableGuildFlag(1);
    }
    if (m.Id == own && own != 0) {
      // Right 2 of the player's own record picks the button layout, here and in RecvRightsChanged.
      TableLayoutButtons(m.Rights[2] != 0 ? 1 : 0);
      OwnIndex = uint8_t(k);
    }
  }
  RulesText = [&] {
    const uint8_t length = in.u8();
    in.need(length);
    return in.bytes(length);
  }();
  if (GuildPages) GuildPages->SetGuildNotice(RulesText);
  if (ArmyForm) ArmyForm->SetRulesText(RulesText);
  // The fixed tail of 25 bytes, checked as a whole so that these fields are replaced together or
  // not at all.
  in.need(8 + 8 + 1 + 4 + 1 + 2 + 1);
  DisbandDate = in.f64();
  EstablishedDate = in.f64();
  AllianceOff = in.u8();
  GuildPoints = in.u32();
  StrongholdState = in.u8();
  StrongholdId = in.u16();
  StrongholdFlag = in.u8();
  if (LocalPlayer) LocalPlayer->GuildName = GuildName;
}

// Appends the member after the last slot in use. It returns false and changes nothing when the
// table is full.
bool TWk_OrganManage::RecvMemberJoined(uint32_t Id) {
  if (GuildMemberCount >= kGuildMemberSlots || GuildMemberCount < 0) return false;
  ++GuildMemberCount;
  TGuildMemberRec& m = TableSlot(size_t(GuildMemberCount));
  // Wipes what an earlier member may have left in the slot, since the lines below may fill in
  // nothing but the id.
  m = TGuildMemberRec{};
  m.Id = Id;
  const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr;
  // A player unknown to the world list still joins, with only the id set; RecvMemberRefresh can
  // supply the rest later.
  if (!e) return true;
  m.Look0 = e->Look[kLookFigure];
  m.Look2 = e->Look[kLookBody];
  m.Look3 = e->Look[kLookFigure + 1];
  m.Name = e->Name.substr(0, kTableNameBytes14);
  m.Level = e->Look[kLookLevel];
  m.Job = e->Look[kLookJob];
  m.Look1 = e->Look[kLookType];
  m.Title = e->Title.substr(0, kTableNameBytes14);
  m.LookCode1 = TableLookCode(*e, {41, 42, 43, 44, 45, 46, 47, 48, 49});
  // The last three digits come from bytes 65 to 67, not from those following 55.
  m.LookCode2 = TableLookCode(*e, {50, 51, 52, 53, 54, 55, 65, 66, 67});
  return true;
}

bool TWk_OrganManage::RecvMemberLeft(uint32_t Id) {
  const size_t i = MemberIndexOf(Id);
  // Index 0 means that the id is not in the table.
  if (i == 0) return false;
  // Must come before the slots move, or the name would be another member's.
  ShowTimedMessage("Player " + TableSlot(i).Name + " leave the guild", 2'000);
  if (i == 1 || i > kTableLastVice) {
    TableCloseUp(i, TableLastSlot());
    --GuildMemberCount;
    return true;
  }
  // A leaving vice is closed up within slots 2 to 5 only, and GuildMemberCount stays because it
  // counts the vice places, filled or not. With ViceCount 3 the last vice is in slot 4; if slot 3
  // leaves, 4 moves to 3, slot 4 is cleared and ViceCount becomes 2.
  const size_t lastVice = std::min<size_t>(size_t(ViceCount) + 1, kTableLastVice);
  for (size_t k = i; k < lastVice; ++k) {
    GuildMembers[k] = GuildMembers[k + 1];
    OfficerIds[k] = OfficerIds[k + 1];
  }
  // The maximum covers a vice found beyond the place ViceCount implies: the loop then moves
  // nothing and the vice's own slot is cleared.
  TableClearSlot(std::max(i, lastVice));
  OfficerIds[std::max(i, lastVice)] = 0;
  if (ViceCount > 0) --ViceCount;
  return true;
}

// Moves an ordinary member into the first free vice place. Both the place and the member are
// looked up before anything changes, so a failed call leaves the table as it was.
bool TWk_OrganManage::RecvViceAppointed(uint32_t Id) {
  if (Id == 0) return false;
  size_t place = 0;
  for (size_t k = kTableFirstVice; k <= kTableLastVice && place == 0; ++k)
    if (OfficerIds[k] == 0) place = k;
  const size_t last = TableLastSlot();
  size_t from = 0;
  for (size_t i = kTableFirstOrdinary; i <= last && from == 0; ++i)
    if (TableSlot(i).Id == Id) from = i;
  if (place == 0 || from == 0) return false;
  OfficerIds[place] = int32_t(Id);
  // The copy must precede TableCloseUp, which overwrites the old slot.
  GuildMembers[place] = GuildMembers[from];
  TableCloseUp(from, last);
  // The ordinary part loses a slot while the vice places were counted already. With 10 slots and
  // the member in 8, slots 9 and 10 move down and the count becomes 9.
  if (GuildMemberCount > int32_t(kTableLastVice)) --GuildMemberCount;
  ++ViceCount;
  TableRefreshMembers();
  if (Id == TableOwnId()) {
    RefreshGuildWindow();
    TableGuildFlag(1);
  }
  // The name is read from the new place, because the old slot now holds the next member or
  // nothing.
  ShowTimedMessage("[ " + TableSlot(place).Name + std::string(kViceAppointedTail), 2'500);
  return true;
}

// The reverse of an appointment: the vice is appended after the last slot, then the vice places
// close up. The append needs a free slot, so a full table refuses the change.
bool TWk_OrganManage::RecvViceRemoved(uint32_t Id) {
  if (Id == 0) return false;
  size_t vice = 0;
  for (size_t k = kTableFirstVice; k <= kTableLastVice && vice == 0; ++k)
    if (TableSlot(k).Id == Id) vice = k;
  if (vice == 0 || GuildMemberCount >= kGuildMemberSlots) return false;
  ++GuildMemberCount;
  // Copied before the loop below overwrites the vice's slot.
  GuildMembers[size_t(GuildMemberCount)] = GuildMembers[vice];
  const size_t lastVice = std::min<size_t>(size_t(ViceCount) + 1, kTableLastVice);
  for (size_t k = vice; k < lastVice; ++k) {
    GuildMembers[k] = GuildMembers[k + 1];
    OfficerIds[k] = OfficerIds[k + 1];
  }
  const size_t emptied = std::max(vice, lastVice);
  TableClearSlot(emptied);
  OfficerIds[emptied] = 0;
  if (ViceCount > 0) --ViceCount;
  TableRefreshMembers();
  if (Id == TableOwnId()) {
    RefreshGuildWindow();
    // The player has lost office, so these windows close and the officer flag goes down.
    HideGuildWindows({.Command = true, .AllyList = true});
    TableGuildFlag(0);
  }
  return true;
}

bool TWk_OrganManage::RecvLeaderChanged(uint32_t NewLeaderId, uint8_t Mode) {
  // A copy, not a reference: slot 1 is overwritten below, and modes 2 and 3 still need the old
  // leader's record.
  const TGuildMemberRec old = TableSlot(1);
  const size_t last = TableLastSlot();
  size_t i = 0;
  // Starts at slot 2, so a message naming the current leader finds nobody and changes nothing.
  for (size_t k = 2; k <= last && i == 0; ++k)
    if (NewLeaderId != 0 && TableSlot(k).Id == NewLeaderId) i = k;
  if (i == 0) return false;
  GuildMembers[1] = GuildMembers[i];
  OfficerIds[1] = int32_t(NewLeaderId);
  GuildLeaderId = NewLeaderId;
  const bool fromVice = i >= kTableFirstVice && i <= kTableLastVice;
  // A promoted vice leaves a gap among slots 2 to 5. It is closed in every mode, which also frees
  // a place there for mode 2.
  if (fromVice) {
    const size_t lastVice = std::min<size_t>(size_t(ViceCount) + 1, kTableLastVice);
    for (size_t k = i; k < lastVice; ++k) {
      GuildMembers[k] = GuildMembers[k + 1];
      OfficerIds[k] = OfficerIds[k + 1];
    }
    const size_t emptied = std::max(i, lastVice);
    TableClearSlot(emptied);
    OfficerIds[emptied] = 0;
    if (ViceCount > 0) --ViceCount;
  }
  // Removes the new leader's old slot among the ordinary members. For a former vice there is
  // nothing to do, as the gap is closed already.
  const auto closeOrdinary = [&] {
    if (fromVice) return;
    TableCloseUp(i, TableLastSlot());
    --GuildMemberCount;
  };
  // Mode 0 does not put the old leader back, so the old record leaves the table.
  if (Mode == 0) closeOrdinary();
  // Mode 2 makes the old leader a vice in the first free place.
  if (Mode == 2) {
    for (size_t k = kTableFirstVice; k <= kTableLastVice; ++k)
      if (OfficerIds[k] == 0) {
        OfficerIds[k] = int32_t(old.Id);
        GuildMembers[k] = old;
        ++ViceCount;
        break;
      }
    closeOrdinary();
    if (NewLeaderId == TableOwnId()) HideGuildWindows({.Form = true, .List = true});
  }
  // Mode 3 makes the old leader an ordinary member. If the new leader was one too, they trade
  // slots and the count stays; if the new leader was a vice, the old leader is appended and the
  // count grows by one.
  if (Mode == 3) {
    if (fromVice) {
      if (GuildMemberCount < kGuildMemberSlots) GuildMembers[size_t(++GuildMemberCount)] = old;
    } else {
      GuildMembers[i] = old;
    }
    if (old.Id == TableOwnId()) {
      HideGuildWindows({.List = true, .Command = true, .WeaponBank = true});
      TableGuildFlag(0);
    }
  }
  if (NewLeaderId == TableOwnId()) {
    TableGuildFlag(1);
    RefreshGuildWindow();
  }
  TableRefreshMembers();
  return true;
}

bool TWk_OrganManage::RecvLeaderSwapped(uint32_t Id) {
  const size_t i = MemberIndexOf(Id);
  if (i == 0) return false;
  // Whole records trade places, so the number of members does not change.
  std::swap(GuildMembers[1], GuildMembers[i]);
  GuildLeaderId = TableSlot(1).Id;
  // Read after the swap, so slot 1 already holds the new leader's name.
  ShowTimedMessage(std::string(kLeaderNowHead) + TableSlot(1).Name + " ]", 2'500);
  TableRefreshMembers();
  return true;
}

void TWk_OrganManage::RecvMemberRefresh(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(4);
  const uint32_t id = in.u32();
  // Read into a separate record first, so a body cut short leaves the table untouched.
  TGuildMemberRec read;
  read.Id = id;
  TableReadBlockTail(in, read);
  const size_t i = MemberIndexOf(id);
  if (i == 0) return;
  TGuildMemberRec& m = TableSlot(i);
  // Copied field by field because the message lacks the rights, Contribution and ContributionB;
  // assigning the whole record would wipe them.
  m.Name = read.Name;
  m.Level = read.Level;
  m.ArmyRank = read.ArmyRank;
  m.Job = read.Job;
  m.AdvancedJob = read.AdvancedJob;
  m.Look1 = read.Look1;
  m.Look2 = read.Look2;
  m.Look3 = read.Look3;
  m.LookCode1 = read.LookCode1;
  m.LookCode2 = read.LookCode2;
  m.Title = read.Title;
  m.ContributionC = read.ContributionC;
  TableRefreshMembers();
}

// Kinds other than 1 to 4 and unknown ids are ignored. The views are not refreshed here.
void TWk_OrganManage::RecvMemberValue(uint8_t Kind, uint32_t Id, int32_t Value) {
  const size_t i = MemberIndexOf(Id);
  if (i == 0) return;
  TGuildMemberRec& m = TableSlot(i);
  if (Kind == 1) m.Contribution = Value;
  if (Kind == 2) m.ContributionB = Value;
  if (Kind == 3) m.ContributionC = Value;
  if (Kind == 4) m.ArmyRank = uint8_t(Value);
}

void TWk_OrganManage::RecvRightsChanged(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(5);
  const uint32_t id = in.u32();
  const uint8_t pairs = in.u8();
  // Two bytes for each pair, checked before the first change, so the rights are applied either all
  // or not at all.
  in.need(size_t(pairs) * 2);
  const uint32_t own = TableOwnId();
  for (uint8_t p = 0; p < pairs; ++p) {
    const uint8_t right = in.u8();
    const uint8_t value = in.u8();
    // Both bytes of the pair are read before this test, so skipping an unknown right keeps the
    // reader in step.
    if (right < 1 || right > 7 || id == 0) continue;
    for (size_t k = 1; k <= TableLastSlot(); ++k) {
      if (TableSlot(k).Id != id) continue;
      TableSlot(k).Rights[right] = value == 1 ? 1 : 0;
      if (id == own && right == 2) TableLayoutButtons(value == 1 ? 1 : 0);
    }
  }
  TableRefreshMembers();
}

void TWk_OrganManage::RecvGuildTags(std::string_view Payload) {
  net::Reader in(Payload);
  const uint32_t own = TableOwnId();
  // The body has no count: entries of player id, guild id and length-prefixed name follow each
  // other until the bytes run out.
  while (in.remaining() > 0) {
    in.need(8);
    const uint32_t player = in.u32();
    const int32_t guild = in.i32();
    const uint8_t length = in.u8();
    in.need(length);
    const std::string name = in.bytes(length);
    // The player's own entry also renames the model's guild, and then skips the lookups for other
    // players.
    if (player == own && LocalPlayer) {
      LocalPlayer->GuildName = name;
      LocalPlayer->GuildId = uint32_t(guild);
      GuildName = name;
      continue;
    }
    // The player slot and the world list are separate records, and either may lack this player, so
    // each is updated on its own.
    if (TPlayers* p = PlayerInSlot(PlayerSlotById(player))) {
      p->GuildName = name;
      p->GuildId = uint32_t(guild);
    }
    if (TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(player) : nullptr)
      e->GuildNumber = guild;
  }
}

void TWk_OrganManage::RecvGuildNameChanged(std::string_view Name) {
  GuildName = std::string(Name);
  const uint32_t own = LocalPlayer ? LocalPlayer->GuildId : 0;
  if (LocalPlayer) LocalPlayer->GuildName = GuildName;
  // Renames players in the slots who share the own guild id. Without the test for 0, a guildless
  // player would give the name to others without a guild.
  for (int32_t s = 1; s <= kMaxPlayerSlot; ++s)
    if (TPlayers* p = PlayerInSlot(s); p && own != 0 && p->GuildId == own) p->GuildName = GuildName;
}

void TWk_OrganManage::RecvResource(uint8_t Index, int32_t Value) {
  // Tables are indexed from 1; an index outside the range is dropped.
  if (Index >= 1 && Index <= 7) Resources[Index] = Value;
}

void TWk_OrganManage::RecvCountersLow(uint8_t Index, int32_t Value) {
  if (Index >= 1 && Index <= 4) GuildCounters[Index] = Value;
}

void TWk_OrganManage::RecvCountersHigh(uint8_t Index, int32_t Value) {
  // Shares GuildCounters with RecvCountersLow, which fills 1 to 4: index 1 lands in 5 and index 7
  // in 11.
  if (Index >= 1 && Index <= 7) GuildCounters[size_t(4 + Index)] = Value;
}

void TWk_OrganManage::RecvGuildResources(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(4 + 3 * 4);
  const int32_t id = int32_t(in.u32());
  // Four places for three values, so that the indices 1 to 3 match GuildResources.
  std::array<int32_t, 4> values{};
  for (size_t k = 1; k <= 3; ++k)
    values[k] = in.i32();
  // The figures are taken only when the id is that of the officer in slot 1. OfficerIds is signed,
  // hence the cast above.
  if (id != OfficerIds[1] || !LocalPlayer) return;
  for (size_t k = 1; k <= 3; ++k)
    LocalPlayer->GuildResources[k] = values[k];
}

void TWk_OrganManage::RecvGuildStatus(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(4 + 4 + 4 + 1 + 2 + 1 + 1);
  in.skip(4);
  GuildPoints = in.u32();
  in.i32();  // the guild the alliance window's entry names
  StrongholdState = in.u8();
  StrongholdId = in.u16();
  // Not stored: 1 only brings up the stronghold message this once.
  const uint8_t announce = in.u8();
  StrongholdFlag = in.u8();
  if (announce == 1) ShowTimedMessage(kStrongholdWon, 2'000);
}

void TWk_OrganManage::ClearGuild() {
  GuildName.clear();
  OfficerIds.fill(0);
  ViceCount = 0;
  RulesText.clear();
  DisbandDate = EstablishedDate = 0;
  AnswerCode = 0;
  Resources.fill(0);
  GuildCounters.fill(0);
  GuildPoints = 0;
  // Reset to 1, not 0; 1 is the state in which Tick considers its 39/60 request.
  StrongholdState = 1;
  StrongholdId = 0;
  OwnIndex = 0;
  GuildLeaderId = 0;
  OrganAlliance().ClearAlliance();
  links::Call(GuildLinks().RefreshAllianceFilters);
  ResetGuildMembers();
  TableLayoutButtons(0);
}

void TWk_OrganManage::Tick() {
  // Missing emblems are asked for at their own pace, ten a second.
  RequestMissingEnsigns();
  const uint32_t now = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000300
  // is 1024 ms. The emblem requests above are not held back by this one-second limit.
  if (LastUpgradeCheck != 0 && now - LastUpgradeCheck < 1'000) return;
  const bool first = LastUpgradeCheck == 0;
  // 0 stands for "not started yet", so a clock reading of 0 is stored as 1. The first call only
  // starts the timer.
  LastUpgradeCheck = now == 0 ? 1 : now;
  if (first) return;
  // GuildMemberCount includes the four vice places, so they are taken off and the filled ones
  // added back: 22 slots with 2 vices make 22 - 4 + 2 = 20 members, just enough.
  if (StrongholdState != 1 || GuildPoints < 2'000 || GuildMemberCount - 4 + int32_t(ViceCount) < 20)
    return;
  const uint32_t guild = LocalPlayer ? LocalPlayer->GuildId : 0;
  // Nothing records that the request went out, so it is repeated about every second while the
  // conditions hold.
  if (links::Ask(GuildLinks().CountGuildCities, int32_t(0), guild) >= 10 && FConnect)
    FConnect->Send(39, 60, 0);
}
