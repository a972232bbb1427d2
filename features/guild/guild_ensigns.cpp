/*
 * Keeps the guilds' emblem pictures in one list, fills it from a cache file and asks the server
 * for what the cache lacks. An index message replaces the list with ids and versions,
 * LoadAllEnsigns takes over cached pictures of the same version, and the rest wait in
 * MissingEnsigns. RequestMissingEnsigns sends that queue in small batches, and the pictures that
 * come back are stored, linked to players and saved. Players hold a position in EnsignList, not a
 * pointer, so their links depend on the order of the list.
 */
#include "features/guild/guild_ensigns.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_window_emblem.h"
#include "graphics/ensign.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "net/game_sockets.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/helpers.h"
#include "world/actor_set.h"

namespace {

constexpr std::string_view kEnsignOwner = "guild ensigns";
constexpr size_t kEnsignsPerRequest = 10;

// A blank picture is all 0xFF. HasEnsign takes it as not yet received, so a single other byte
// makes it a real one.
bool IsEmptyPicture(const TEnsignPixels& Picture) {
  return std::all_of(Picture.begin(), Picture.end(), [](uint8_t b) { return b == 0xFF; });
}

// Callers check with need() that the whole picture is there before they change a record.
void ReadPicture(net::Reader& R, TEnsignPixels& Picture) {
  const std::string bytes = R.bytes(kEnsignBytes);
  std::copy(bytes.begin(), bytes.end(), Picture.begin());
}

// The map's player slots in use; all of them while no actor set counts.
int32_t HighestPlayerSlot() {
  // The clamp keeps the slot loops within the player slots even if the counter is out of range.
  return HumManage ? std::clamp(HumManage->HighestSlot, 0, kMaxPlayerSlot) : kMaxPlayerSlot;
}

// Runs Then even when the body is cut short: what was read before applies.
template <typename Read, typename Then>
void ReadThen(Read&& read, Then&& then) {
  // Then runs exactly once on either path, and the error goes on to the caller after it. The
  // normal call stands outside the try, so a RangeError thrown by Then itself cannot run it a
  // second time.
  try {
    read();
  } catch (const net::RangeError&) {
    then();
    throw;
  }
  then();
}

}  // namespace

std::string EnsignCacheFolder() {
  // On the interserver the last digit is dropped, so numbers 50 to 59 all share the folder
  // User\Server5.
  const uint16_t server = PlayingOnInterserver() ? ChosenServerNumber / 10 : ChosenServerNumber;
  return "User\\Server" + std::to_string(server);
}

std::string EnsignCacheFile() {
  return EnsignCacheFolder() + "\\AllOrgEnsign.dat";
}

// Each record is the id with its lowest byte first, the picture, the version and three zero bytes;
// id 261 begins 05 01 00 00. The sum must equal kFileSize, the step DecodeEnsignCache uses, so
// change both functions together.
std::string EncodeEnsignCache(const TWk_OrganManage& Organ) {
  std::string out;
  out.reserve(Organ.EnsignList.size() * TOrgEnsignRec::kFileSize);
  for (const TOrgEnsignRec& r : Organ.EnsignList) {
    const uint32_t id = uint32_t(r.GuildId);
    for (int shift = 0; shift < 32; shift += 8)
      out.push_back(char(id >> shift));
    out.append(reinterpret_cast<const char*>(r.Picture.data()), r.Picture.size());
    out.push_back(char(r.Version));
    out.append(3, '\0');
  }
  return out;
}

std::vector<TOrgEnsignRec> DecodeEnsignCache(const std::vector<uint8_t>& Bytes) {
  std::vector<TOrgEnsignRec> out;
  // A cut-off record at the end of the file is ignored. Adding on the left avoids subtracting from
  // the size, which would wrap for a file shorter than one record.
  for (size_t at = 0; at + TOrgEnsignRec::kFileSize <= Bytes.size();
       at += TOrgEnsignRec::kFileSize) {
    TOrgEnsignRec r;
    // The bytes are widened to unsigned before shifting, so a high top byte is not shifted into
    // the sign of an int.
    r.GuildId = int32_t(uint32_t(Bytes[at]) | uint32_t(Bytes[at + 1]) << 8 |
                        uint32_t(Bytes[at + 2]) << 16 | uint32_t(Bytes[at + 3]) << 24);
    std::copy_n(Bytes.begin() + std::ptrdiff_t(at + 4), kEnsignBytes, r.Picture.begin());
    r.Version = Bytes[at + 4 + kEnsignBytes];
    out.push_back(r);
  }
  return out;
}

// --- Lookups ---------------------------------------------------------------------------

const TOrgEnsignRec* TWk_OrganManage::EnsignAt(int64_t Index) const {
  // Players without an emblem carry -1, which ends here as null. The pointer goes into the vector,
  // so it must not be kept across a change of the list.
  if (Index < 0 || Index >= int64_t(EnsignList.size())) return nullptr;
  return &EnsignList[size_t(Index)];
}

bool TWk_OrganManage::HasEnsign(int64_t Index) {
  const TOrgEnsignRec* record = EnsignAt(Index);
  // Version 0 counts as having no emblem and is not requested. Another version with a blank
  // picture means one exists but has not arrived, so it is queued below.
  if (!record || record->Version == 0) return false;
  if (!IsEmptyPicture(record->Picture)) return true;
  // Queued once: a name tag drawn every frame must not grow the queue
  // faster than the requests drain it.
  QueueMissingEnsign(uint32_t(record->GuildId));
  return false;
}

int32_t TWk_OrganManage::IndexOfEnsign(uint32_t GuildId) const {
  // Ids are stored signed, so one from 0x80000000 up would turn negative in the comparison and
  // could match a wrong record.
  if (GuildId >= 0x8000'0000u) return -1;
  for (size_t i = 0; i < EnsignList.size(); ++i)
    if (EnsignList[i].GuildId == int32_t(GuildId)) return int32_t(i);
  return -1;
}

TOrgEnsignRec* TWk_OrganManage::FindEnsign(uint32_t GuildId) {
  const int32_t index = IndexOfEnsign(GuildId);
  return index < 0 ? nullptr : &EnsignList[size_t(index)];
}

bool TWk_OrganManage::QueueMissingEnsign(uint32_t GuildId) {
  // An id already waiting is refused and keeps its place, so the oldest are requested first.
  if (std::find(MissingEnsigns.begin(), MissingEnsigns.end(), GuildId) != MissingEnsigns.end())
    return false;
  MissingEnsigns.push_back(GuildId);
  return true;
}

// --- The cache and the links -------------------------------------------------------------

void TWk_OrganManage::FreeEnsigns() {
  EnsignList.clear();
}

void TWk_OrganManage::SaveAllEnsigns() const {
  // An empty list leaves the cache file on disk as it is instead of overwriting it with nothing.
  if (EnsignList.empty()) return;
  if (!platform::CreateDir(EnsignCacheFolder())) return;
  const std::string bytes = EncodeEnsignCache(*this);
  platform::WriteFileAtomic(EnsignCacheFile(), bytes.data(), bytes.size());
}

void TWk_OrganManage::LoadAllEnsigns() {
  // Every guild in the list is first taken as missing, and cached pictures then strike ids off.
  // Ids queued for an earlier list are dropped.
  MissingEnsigns.clear();
  for (const TOrgEnsignRec& r : EnsignList)
    QueueMissingEnsign(uint32_t(r.GuildId));
  std::vector<uint8_t> bytes;
  if (!platform::FileExists(EnsignCacheFile()) ||
      !platform::ReadWholeFile(EnsignCacheFile(), bytes)) {
    RequestMissingEnsigns();
    return;
  }
  for (const TOrgEnsignRec& cached : DecodeEnsignCache(bytes)) {
    const auto queued =
        std::find(MissingEnsigns.begin(), MissingEnsigns.end(), uint32_t(cached.GuildId));
    // Skips guilds that are no longer listed, and a second cached record for an id already filled.
    if (queued == MissingEnsigns.end()) continue;
    TOrgEnsignRec* record = FindEnsign(uint32_t(cached.GuildId));
    // An outdated picture is not used: with version 3 listed and version 2 cached, the id stays
    // queued and is requested.
    if (!record || record->Version != cached.Version) continue;
    record->Picture = cached.Picture;
    MissingEnsigns.erase(queued);
  }
  RequestMissingEnsigns();
  RelinkEnsigns();
}

void TWk_OrganManage::RelinkEnsigns() {
  // One index of the list for the whole pass: up to 1,500 players each
  // looked up in up to thousands of records.
  std::unordered_map<int32_t, int32_t> first;
  first.reserve(EnsignList.size());
  // emplace keeps the first position for a repeated id, the same answer IndexOfEnsign gives.
  for (size_t i = 0; i < EnsignList.size(); ++i)
    first.emplace(EnsignList[i].GuildId, int32_t(i));
  const auto indexOf = [&first](uint32_t guild) {
    if (guild >= 0x8000'0000u) return -1;
    const auto it = first.find(int32_t(guild));
    return it == first.end() ? -1 : it->second;
  };
  // The local player is linked separately from the slots, which are counted from 1. A guild
  // without a record gets -1.
  if (LocalPlayer) LocalPlayer->EnsignIndex = indexOf(LocalPlayer->GuildId);
  for (int32_t s = 1; s <= HighestPlayerSlot(); ++s)
    if (TPlayers* p = PlayerInSlot(s)) p->EnsignIndex = indexOf(p->GuildId);
}

void TWk_OrganManage::RequestMissingEnsigns() {
  if (MissingEnsigns.empty()) return;
  // 0 means nothing has been requested yet, so the one-second wait is counted from this call.
  if (LastEnsignRequest == 0) LastEnsignRequest = Now();
  if (!TimePassed(1'000, LastEnsignRequest)) return;
  LastEnsignRequest = Now();
  // At most ten ids go out at a time: 23 waiting ids need three requests of 10, 10 and 3. Calls
  // within the same second return above and leave the queue untouched.
  const size_t n = std::min(kEnsignsPerRequest, MissingEnsigns.size());
  // The 39/19 builder takes its ids from EnsignRequest, so the batch is copied there before Send
  // and cleared after it.
  EnsignRequest.assign(MissingEnsigns.begin(), MissingEnsigns.begin() + std::ptrdiff_t(n));
  MissingEnsigns.erase(MissingEnsigns.begin(), MissingEnsigns.begin() + std::ptrdiff_t(n));
  if (!EnsignRequest.empty() && FConnect) FConnect->Send(39, 19, 0);
  EnsignRequest.clear();
}

// --- Replies -------------------------------------------------------------------------------

void TWk_OrganManage::RecvEnsignIndex(std::string_view Payload) {
  net::Reader r(Payload);
  // The message carries the complete index, so the old list goes first. Pictures are not part of
  // it; LoadAllEnsigns brings them back from the cache, even after a body that was cut short.
  FreeEnsigns();
  ReadThen(
      [&] {
        while (!r.atEnd()) {
          r.need(5);
          TOrgEnsignRec record;
          record.GuildId = r.i32();
          record.Version = r.u8();
          EnsignList.push_back(record);
        }
      },
      [this] { LoadAllEnsigns(); });
}

void TWk_OrganManage::RecvEnsignList(std::string_view Payload) {
  net::Reader r(Payload);
  ReadThen(
      [&] {
        while (!r.atEnd()) {
          // The whole record is checked before the list is touched, so a short body cannot leave a
          // new version beside an old picture.
          r.need(5 + size_t(kEnsignBytes));
          const int32_t id = r.i32();
          const uint8_t version = r.u8();
          TOrgEnsignRec* record = id < 0 ? nullptr : FindEnsign(uint32_t(id));
          if (!record) {
            // Appending may move the list in memory, so the pointer is taken only after it.
            EnsignList.emplace_back();
            record = &EnsignList.back();
            record->GuildId = id;
          }
          record->Version = version;
          ReadPicture(r, record->Picture);
        }
      },
      [this] {
        // New records give players a position they did not have, so the links are renewed before
        // the list is saved.
        RelinkEnsigns();
        SaveAllEnsigns();
      });
}

void TWk_OrganManage::RecvOwnEnsign(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(1 + size_t(kEnsignBytes));
  const uint8_t version = r.u8();
  const uint32_t own = LocalPlayer ? LocalPlayer->GuildId : 0;
  TOrgEnsignRec* record = FindEnsign(own);
  if (!record) {
    EnsignList.emplace_back();
    record = &EnsignList.back();
    record->GuildId = int32_t(own);
  }
  record->Version = version;
  ReadPicture(r, record->Picture);
  // A new record is appended at the end, so other guilds keep their positions and only players of
  // this guild need the new index.
  const int32_t index = IndexOfEnsign(own);
  if (LocalPlayer) LocalPlayer->EnsignIndex = index;
  for (int32_t s = 1; s <= HighestPlayerSlot(); ++s)
    if (TPlayers* p = PlayerInSlot(s); p && p->GuildId == own) p->EnsignIndex = index;
  ShowTimedMessage("Icon updated", 3'000);
  GuildEmblemFilesChanged();
}

void TWk_OrganManage::RecvEnsignChanged(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(5);
  const int32_t id = r.i32();
  // The message names a sample by number and carries no picture, so it is loaded from the local
  // sample file. If that fails, nothing changes and no message is shown.
  const uint8_t sample = r.u8();
  TEnsignPixels picture;
  if (!LoadEnsignFile(EnsignSampleFileName(sample), picture)) return;
  // Only a guild already in the list gets the picture; its version stays as it was.
  if (TOrgEnsignRec* record = id < 0 ? nullptr : FindEnsign(uint32_t(id)))
    record->Picture = picture;
  ShowTimedMessage("Guild icon changed", 3'000);
}

void RegisterGuildEnsignMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      39, 19,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(39, 19);
        // The body is one 32-bit id after another with no count, so ten ids take 40 bytes.
        if (OrganManage)
          for (uint32_t id : OrganManage->EnsignRequest)
            body.u32(id);
        out.add(body);
      },
      kEnsignOwner);
  const auto route = [&Handlers](uint8_t Minor,
                                 void (TWk_OrganManage::*Handler)(std::string_view)) {
    Handlers.on(
        39, Minor,
        [Handler](std::string_view Payload) {
          // OrganManage is looked up when a message arrives, not at registration, so it may be
          // created later; until then the replies are ignored.
          if (OrganManage) (OrganManage->*Handler)(Payload);
        },
        kEnsignOwner);
  };
  route(30, &TWk_OrganManage::RecvOwnEnsign);
  route(31, &TWk_OrganManage::RecvEnsignIndex);
  route(32, &TWk_OrganManage::RecvEnsignList);
  route(34, &TWk_OrganManage::RecvEnsignChanged);
  // 35 has the same layout as 32 and shares its handler.
  route(35, &TWk_OrganManage::RecvEnsignList);
}
