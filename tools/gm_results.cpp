// The GM action results: the replies of major 16 as lines of the GM console.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "actors/base_player.h"
#include "data/map_rules.h"
#include "features/social/mail_windows.h"
#include "hud/chat_log.h"
#include "net/field_reader.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "tools/gm_form.h"
#include "tools/gm_manage.h"
#include "tools/gm_texts.h"
#include "world/world_players.h"

namespace {

using std::to_string;

// Without a console the line is dropped, so the list handlers below can run before the console
// exists; they still read their whole payload.
void Log(const std::string& line) {
  if (GmForm) GmForm->Memo5.push_back(line);
}

// Ids arrive unsigned but are shown as signed 32-bit numbers: 4294967295 is written as "-1".
std::string Signed(uint32_t v) {
  return to_string(int32_t(v));
}

std::string Folded(uint32_t id) {
  return to_string(FoldAccountNumber(int32_t(id)));
}

std::string Slot(uint32_t id) {
  return to_string(CharSlotOfAccountNumber(int32_t(id)));
}

// Turns seconds into whole days, hours and minutes, dropping the seconds left over: 93784 gives
// "1Day 2hr 3min", and anything under a minute gives "0Day 0hr 0min".
std::string TimeLeft(uint32_t s) {
  return to_string(s / 86400) + "Day " + to_string(s % 86400 / 3600) + "hr " +
         to_string(s % 3600 / 60) + "min";
}

// The four bytes are read into named variables first because declarators run left to right, while
// the order of function arguments is not fixed; reading inside the AddressText call could swap the
// parts.
std::string Address(net::Reader& r) {
  r.need(4);
  const uint8_t a = r.u8(), b = r.u8(), c = r.u8(), d = r.u8();
  return AddressText(a, b, c, d);
}

// An empty name stands for "not known here", whether the player manager is absent or has no name
// to give; RevMuteNotice tests for it.
std::string WorldName(uint32_t id) {
  return WHumManage ? WHumManage->NameById(id) : std::string();
}

// Indexed directly by the code of 16/9. Entry 0 is null and must never reach Log, which would
// build a string from it, so RevResultCode lets only 1 to 15 through. Adding a text means raising
// that limit too.
const char* const kResultCodes[] = {
    nullptr,
    "Name taken",
    "Lock success",
    "Lock space is full",
    "Account off",
    "Not locked",
    "Banned player messages",
    "Unable to find",
    "Unbanned player messages",
    "Player offline",
    "Name change success",
    "Teleported to Saved",
    "Failed to teleport",
    "Lock success",
    "Space is full",
    "Unlocked",
};

// The result text of an action of kind 1..13; "" for a result not listed.
std::string ActionResultText(uint8_t kind, uint8_t result) {
  namespace t = gmtext;
  // 0 and 255 mean the same for every kind, so they are settled before the kind is looked at. The
  // other results depend on it: 61 is "not muted" for kind 2 but "jail full" for kind 7.
  if (result == 0) return t::kSuccess;
  if (result == 255) return t::kOtherError;
  // Kinds 10 and 11 share the texts of 1 and 2, so the switches below need no cases for them: kind
  // 11 with result 61 gives kNotMuted.
  const uint8_t k = kind == 10 ? 1 : kind == 11 ? 2 : kind;  // the address forms read alike
  if (result == 1) {
    switch (k) {
      case 1:
        return t::kOverMute;
      case 3:
        return t::kOverLockChar;
      case 5:
        return t::kOverLockAccount;
      case 12:
        return t::kOverLockIp;
      default:
        return "";
    }
  }
  if (result == 61) {
    switch (k) {
      case 1:
      case 2:
        return t::kNotMuted;
      case 3:
        return t::kCharListFull;
      case 4:
        return t::kCharNotLocked;
      case 5:
        return t::kAccountListFull;
      case 6:
        return t::kAccountNotLocked;
      case 7:
        return t::kJailFull;
      case 8:
        return t::kNotJailed;
      case 9:
        return t::kNoSave;
      case 12:
        return t::kIpListFull;
      case 13:
        return t::kNotLocked;
      default:
        return "";
    }
  }
  if (result == 62) {
    // After the folding above this range also covers kinds 10 and 11.
    if (k >= 1 && k <= 4) return t::kNoSave;
    if (k == 9) return t::kPlayerOnline;
  }
  return "";
}

// The name lists of 16/14 and 16/15 into Memo1, then the console shows.
void FillNameList(net::Reader& r, uint16_t count) {
  // GmForm is used without a test, so both callers return early when there is no console. If a
  // record is cut short, the lines already added stay in Memo1 and ShowConsole is not reached.
  GmForm->Memo1.clear();
  for (uint16_t i = 0; i < count; ++i) {
    r.need(4);
    const uint32_t id = r.u32();
    GmForm->Memo1.push_back("ID:" + Signed(id) + " Name: " + r.pstr());
  }
  GmForm->ShowConsole();
}

// The SERVER.INI line of a stream, up to its first "*"; "" when none.
std::string StreamLine(const std::vector<std::string>& lines, uint32_t group, uint32_t stream) {
  // A group's section starts at a line holding both "[" and, for group 12, "]12"; a stream's line
  // inside it holds, for stream 3, "3(". The first match in file order wins.
  const std::string groupKey = "]" + to_string(group);
  const std::string streamKey = to_string(stream) + "(";
  size_t i = 0;
  while (i < lines.size() &&
         !(lines[i].find('[') != std::string::npos && lines[i].find(groupKey) != std::string::npos))
    ++i;
  // Starts on the line after the section head and stops at the next line with a "[", so streams of
  // other groups are not considered. When no head was found, i is already the line count and the
  // loop does not run.
  for (++i; i < lines.size() && lines[i].find('[') == std::string::npos; ++i) {
    if (lines[i].find(streamKey) == std::string::npos) continue;
    const size_t star = lines[i].find('*');
    // A matching line without a "*" gives "" as well, and the caller then shows the bare code.
    return star == std::string::npos ? std::string() : lines[i].substr(0, star);
  }
  return "";
}

// Reads the file anew on each call. A failed read raises net::RangeError, which RevPlayerStream
// does not catch, so that reply writes no line.
std::vector<std::string> ServerIniLines() {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile("SERVER.INI", bytes))
    throw net::RangeError("SERVER.INI cannot be read");
  // Starts with one empty line so that back() is valid from the first byte. Carriage returns are
  // dropped, which makes both line-end styles split alike.
  std::vector<std::string> lines(1);
  for (const uint8_t b : bytes) {
    if (b == '\n')
      lines.emplace_back();
    else if (b != '\r')
      lines.back().push_back(char(b));
  }
  return lines;
}

}  // namespace

void TGmManage::RevMuteNotice(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t muted = r.u32();
  const uint8_t action = r.u8();
  const uint32_t by = r.u32();
  const uint32_t own = GmOwnId();
  const std::string mutedName = muted == own ? "You" : WorldName(muted);
  // The name is checked before the action, so an unknown player is reported even when the action
  // is neither 1 nor 2.
  if (mutedName.empty()) return Log(gmtext::kNotOnline);
  // The local player's own name comes from LocalPlayer, not from the world's list; with no local
  // player it is empty and the notice ends below.
  const std::string byName =
      by == own ? (LocalPlayer ? LocalPlayerBase()->Name : "") : WorldName(by);
  if (byName.empty() || (action != 1 && action != 2)) return;
  // Action 1 sets the mail window's flag and action 2 clears it; other values have already
  // returned.
  if (SendMailForm) SendMailForm->MuteFlag = action == 1;
  if (TalkMsgForm)
    TalkMsgForm->AddMessage(own, mutedName + gmtext::kBy + byName + gmtext::kMuted, 0, 255, 0);
}

void TGmManage::RevPlayerPosition(std::string_view Payload) {
  net::Reader r(Payload);
  // Four bytes of id plus three 16-bit values make the 10 checked here.
  r.need(10);
  const uint32_t id = r.u32();
  const uint16_t map = r.u16(), x = r.u16(), y = r.u16();
  Log("Player " + Signed(id) + ", maps" + " " + to_string(map) + ", X : " + to_string(x) +
      ", Y : " + to_string(y));
}

void TGmManage::RevNameQuery(std::string_view Payload) {
  net::Reader r(Payload);
  Log("Queried name:" + r.pstr());
  // After the queried name come id and name pairs until the payload ends; a reply with the name
  // alone writes just the first line.
  while (!r.atEnd()) {
    r.need(4);
    const uint32_t id = r.u32();
    Log("ID : " + Folded(id) + ", Role : " + Slot(id) + ", Name : " + r.pstr());
  }
}

void TGmManage::RevResultCode(std::string_view Payload) {
  const uint8_t code = net::Reader(Payload).u8();
  // Keeps the index inside kResultCodes and off its null entry; other codes are ignored.
  if (code >= 1 && code <= 15) Log(kResultCodes[code]);
}

void TGmManage::RevJailList(std::string_view Payload) {
  net::Reader r(Payload);
  // An empty payload is the answer "nobody is jailed", not an error.
  if (r.atEnd()) return Log(gmtext::kNoneJailed);
  while (!r.atEnd()) {
    const std::string name = r.pstr();
    // The name has a variable length, so the fixed part can be checked only once it has been read.
    // The reason follows the two numbers and is read last.
    r.need(8);
    const uint32_t gm = r.u32(), left = r.u32();
    Log("Name: " + name + " GMID:" + Signed(gm) + " left:" + TimeLeft(left) +
        " reason:" + r.pstr());
  }
}

void TGmManage::RevCharacterLockList(std::string_view Payload) {
  net::Reader r(Payload);
  // The head and end lines frame the list even when it is empty. A record cut short leaves the
  // list without its end line.
  Log(gmtext::kCharLocksHead);
  while (!r.atEnd()) {
    const std::string name = r.pstr();
    r.need(8);
    const uint32_t gm = r.u32(), left = r.u32();
    Log("Name: " + name + " GMID:" + Signed(gm) + " left:" + TimeLeft(left));
  }
  Log(gmtext::kListEnd);
}

void TGmManage::RevChatBanList(std::string_view Payload) {
  net::Reader r(Payload);
  while (!r.atEnd()) {
    const std::string name = r.pstr();
    // Id, key byte and time: 4 + 1 + 4 bytes.
    r.need(9);
    const uint32_t gm = r.u32();
    const uint8_t key = r.u8();
    const uint32_t left = r.u32();
    // The remaining time is in seconds and shown in whole minutes, so 150 reads as 2min.
    Log("Name: " + name + " GMID:" + Signed(gm) + ", " + "Forbidden:" + to_string(key) + ", " +
        " remain" + to_string(left / 60) + "min");
  }
}

void TGmManage::RevNameList(std::string_view Payload) {
  if (!GmForm) return;
  net::Reader r(Payload);
  const uint16_t count = r.u16();
  // Cleared before the count is tested, so an empty reply also wipes the old names; its notice
  // goes to Memo5 and the console is not brought up.
  GmForm->Memo1.clear();
  if (count == 0) return Log("Can't use same name");
  FillNameList(r, count);
}

void TGmManage::RevNameListAlert(std::string_view Payload) {
  if (!GmForm) return;
  net::Reader r(Payload);
  const uint16_t count = r.u16();
  // Unlike 16/14, an empty reply opens a message box and leaves the names in Memo1 as they were.
  if (count == 0) return platform::ShowMessage("Can't use same name");
  FillNameList(r, count);
}

void TGmManage::RevSystemLine(std::string_view Payload) {
  net::Reader r(Payload);
  // Read only to step over it: the text begins after these four bytes.
  r.u32();
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, r.rest(), 0, 255, 0);
}

void TGmManage::RevAccountLockList(std::string_view Payload) {
  net::Reader r(Payload);
  Log(gmtext::kAccountLocksHead);
  while (!r.atEnd()) {
    r.need(12);
    const uint32_t account = r.u32(), gm = r.u32(), left = r.u32();
    Log("Acc num:" + Signed(account) + ", GMID:" + Signed(gm) + " left:" + TimeLeft(left));
  }
  Log(gmtext::kListEnd);
}

void TGmManage::RevPlayerStream(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(6);
  const uint32_t id = r.u32();
  const uint16_t code = r.u16();
  // Code 0 stands for an offline player, so it must be caught before the code is split.
  if (code == 0) return Log("ID:" + Signed(id) + " " + "Player offline");
  // The code packs both numbers in decimal: 1203 is group 12, stream 3. A 16-bit code could give
  // groups up to 655; those above 255 are dropped before the file is read.
  const uint32_t group = code / 100, stream = code % 100;
  if (group > 255) return;
  const std::string line = StreamLine(ServerIniLines(), group, stream);
  // Falls back to the bare code when SERVER.INI has no usable line for the stream.
  Log("ID:" + Folded(id) + " ," + "Char:" + Slot(id) + " ," +
      "Player stream:" + (line.empty() ? to_string(code) : line));
}

// Each kind has its own fields between the kind byte and the closing result byte. The branches
// build the head while reading them, so a branch must consume exactly its own fields or the result
// at the end is taken from the wrong place. Kinds 14 and 15 are laid out differently and finish on
// their own.
void TGmManage::RevActionResult(std::string_view Payload) {
  namespace t = gmtext;
  net::Reader r(Payload);
  const uint8_t kind = r.u8();
  if (kind == 14 || kind == 15) {
    r.need(4);
    const uint32_t id = r.u32();
    const uint8_t result = r.u8();
    // The count is optional: kind, id, result and count take 1 + 4 + 1 + 2 = 8 bytes, so it is
    // read only from a payload of at least 8. A shorter one counts as 0 and gets the plain success
    // text.
    const uint16_t count = Payload.size() + 1 > 8 ? r.u16() : 0;
    std::string text;
    if (result == 0)
      text = count != 0
                 ? "Player:" + to_string(id) + " " + "Items" + to_string(count) + " " + t::kSuccess
                 : t::kSuccess;
    else if (result == 1)
      text = t::kNoCharData;
    else if (result == 2)
      text = "Item not found";
    // A result above 2 leaves the text empty, so the head is logged alone.
    return Log((kind == 14 ? "lock equip)]--" : "Unlocked items)]") + text);
  }
  // Leaves kinds 1 to 13 for the code below, as 14 and 15 have returned.
  if (kind == 0 || kind > 15) return;
  std::string head;
  if (kind == 10 || kind == 11) {
    const std::string ip = Address(r);
    if (kind == 11) {
      head = "[Remove ban (IP:" + ip + ")]--";
    } else {
      // Read in a statement of its own so that the key is taken before the minutes; two reads
      // within one string expression would have no fixed order.
      const uint8_t key = r.u8();
      r.need(4);
      head =
          "[Block (IP:" + ip + t::kKind + to_string(key) + t::kMinutes + to_string(r.u32()) + "]--";
    }
  } else if (kind == 12 || kind == 13) {
    // Here the address is one 32-bit value, lowest byte first, not four bytes as in kinds 10 and
    // 11.
    r.need(4);
    const std::string ip = AddressText(r.u32());
    // Only the chosen side of the conditional runs, so the day byte is consumed for kind 12 alone.
    head = kind == 12 ? t::kHeadLockIp + ip + t::kDays + to_string(r.u8()) + "]--"
                      : t::kHeadUnlockIp + ip + ")]--";
  } else {
    r.need(4);
    const uint32_t id = r.u32();
    const std::string who = Folded(id);
    const std::string withSlot = who + t::kRole + Slot(id);
    switch (kind) {
      case 1: {
        const uint8_t key = r.u8();
        r.need(4);
        head = t::kHeadMute + withSlot + t::kKind + to_string(key) + t::kMinutes +
               to_string(r.u32()) + "]--";
        break;
      }
      case 2:
        head = t::kHeadUnmute + withSlot + ")]--";
        break;
      case 3:
        head = t::kHeadLockChar + withSlot + t::kDays + to_string(r.u8()) + "]--";
        break;
      case 4:
        head = t::kHeadUnlockChar + withSlot + ")]--";
        break;
      case 5:
        // Account actions name the account without a role slot, since they are not tied to one
        // character.
        head = t::kHeadLockAccount + who + t::kDays + to_string(r.u8()) + "]--";
        break;
      case 6:
        head = t::kHeadUnlockAccount + who + ")]--";
        break;
      case 7:
        head = t::kHeadJail + withSlot + t::kDays + to_string(r.u8()) + "]--";
        break;
      case 8:
        head = t::kHeadRelease + withSlot + ")]--";
        break;
      // Only kind 9 gets here: 1 to 8 have their cases and the rest were handled above.
      default:
        head = t::kHeadCheatScene + withSlot + ")]--";
        break;
    }
  }
  // The result byte closes the payload in all these kinds. An unlisted result adds nothing to the
  // head.
  Log(head + ActionResultText(kind, r.u8()));
}

void TGmManage::RevPlayerIp(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t result = r.u8();
  r.need(4);
  const std::string id = Signed(r.u32());
  // Read before the result is examined, so the address bytes must be present even in an offline
  // reply.
  const std::string ip = Address(r);
  if (result == 0)
    Log("ID:" + id + gmtext::kIpIs + ip);
  else if (result == 1)
    Log("ID:" + id + " " + "Player offline");
  else if (result == 2)
    Log("ID:" + id + " " + gmtext::kIpWrong);
}

void TGmManage::RevGuildRename(std::string_view Payload) {
  static const char* const kTexts[] = {gmtext::kGuildRenamed, gmtext::kNoGuild,
                                       gmtext::kGuildNameTaken, gmtext::kPlayerNotFound};
  const uint8_t result = net::Reader(Payload).u8();
  // The result is the index into the four texts; larger values are ignored.
  if (result < 4) Log(kTexts[result]);
}

void TGmManage::RevIpBanList(std::string_view Payload) {
  net::Reader r(Payload);
  while (!r.atEnd()) {
    // Address, GM id, key and time: 4 + 4 + 1 + 4 bytes.
    r.need(13);
    const std::string ip = Address(r);
    const uint32_t gm = r.u32();
    const uint8_t key = r.u8();
    const uint32_t left = r.u32();
    Log("IP:" + ip + " GMID:" + Signed(gm) + ", " + "Forbidden:" + to_string(key) + ", " +
        " remain" + to_string(left / 60) + "min");
  }
}

void TGmManage::RevIpCheck(std::string_view Payload) {
  // The memo is filled directly, not through Log, so the console must exist before anything is
  // read.
  if (!GmForm) return;
  net::Reader r(Payload);
  r.need(4);
  const uint32_t gm = r.u32();
  const std::string ip = Address(r);
  r.need(8);
  const uint32_t returning = r.u32(), found = r.u32();
  std::vector<std::string>& memo = GmForm->Memo11;
  memo.push_back("GM ID:" + Signed(gm) + "  returning to: " + to_string(returning) +
                 "    Check IP: " + ip + "    Same IP found: " + to_string(found));
  // The count comes from the wire: one line per id read, none reserved.
  for (uint32_t i = 0; i < found; ++i) {
    // Checked per id, so a count larger than the payload ends in an error at the first missing id,
    // with the earlier lines kept and no closing rule.
    r.need(4);
    memo.push_back(Signed(r.u32()));
  }
  if (found == 0)
    memo.push_back("  returning to: " + to_string(returning) + "Check of IP didn't find ID");
  memo.push_back(std::string(48, '='));
}

void TGmManage::RevGameId(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(4);
  const uint32_t id = r.u32();
  // Id 0 is the reply for "no such player".
  Log(id == 0 ? std::string("Unable to find") : "Game ID:" + Signed(id));
}

void TGmManage::RevIpLockList(std::string_view Payload) {
  net::Reader r(Payload);
  Log(gmtext::kIpLocksHead);
  while (!r.atEnd()) {
    r.need(12);
    const uint32_t value = r.u32(), gm = r.u32(), left = r.u32();
    Log("IP:" + AddressText(value) + ", GMID:" + Signed(gm) + " left:" + TimeLeft(left));
  }
  Log(gmtext::kListEnd);
}
