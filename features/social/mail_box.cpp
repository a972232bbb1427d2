/*
 * Keeps the character's letters in memory, newest first, and carries them to and from a file of
 * fixed-size records. Letters from the network, the file and the older logs all pass through
 * StoreRecord, which fixes the sender's name, drops duplicates and finds the place. A letter lives
 * in a numbered slot, while a separate position list gives the order, a bit set the free slots and
 * a hash table the duplicates; storing and deleting must keep all four in step. Entering the world
 * resets the box and then loads it, and leaving saves it and then resets it.
 */
#include "features/social/mail_box.h"

#include "features/social/friend_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "features/social/blocked_list.h"
#include "features/social/log_merge.h"
#include "features/social/mail_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "net/game_sockets.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {

// Field sizes count the leading length byte, so a name has room for 17 bytes and a text for 152.
constexpr size_t kNameField = 18;
constexpr size_t kTextField = 153;
constexpr const char* kGmName = "GM\xA4\xA4\xA4\xDF";
constexpr const char* kMailFile = "\\MailData.dat";

void PutShort(uint8_t* out, size_t field, const std::string& s) {
  // Longer text is cut without regard to two-byte characters, so callers shorten it with CutBig5
  // first. Bytes after the text are not written; they are zero because the encoder starts from a
  // zeroed array.
  const size_t n = std::min(s.size(), field - 1);
  out[0] = uint8_t(n);
  std::memcpy(out + 1, s.data(), n);
}

std::string GetShort(const uint8_t* in, size_t field) {
  // The length byte comes from the file: a value of 200 in the name field is held to 17, so the
  // copy does not run into the next field.
  const size_t n = std::min<size_t>(in[0], field - 1);
  return std::string(reinterpret_cast<const char*>(in + 1), n);
}

// Cuts a Big5 string to at most n bytes without leaving a lone lead byte.
std::string CutBig5(std::string_view s, size_t n) {
  if (s.size() <= n) return std::string(s);
  size_t i = 0;
  // Walks whole characters from the start, since a trail byte cannot be told from a lead byte on
  // its own. Two two-byte characters cut to 3 bytes give 2: the second would end at byte 4.
  while (i < n) {
    const size_t step = uint8_t(s[i]) > 128 ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  return std::string(s.substr(0, i));
}

// Between the years 1 and 9999, the range a date-time can show.
bool ValidTime(double t) {
  // Days count from 1899-12-30. The upper bound is the first day of year 10000 and is itself
  // excluded; NaN and infinities fail the first test.
  return std::isfinite(t) && t >= -693593.0 && t < 2958466.0;
}

}  // namespace

// The layout is fixed by these offsets: kind 0, read flag 1, sender 2, name 6, text 24 (6 + 18),
// time 177 (24 + 153), ending before 185. Numbers are written low byte first whatever the machine.
// Moving an offset makes existing mail files unreadable, and DecodeMailRecord must match.
std::array<uint8_t, kMailRecordSize> EncodeMailRecord(const TMailLogRecord& r) {
  std::array<uint8_t, kMailRecordSize> out{};
  out[0] = r.Kind;
  out[1] = r.ReadFlag;
  const uint32_t id = uint32_t(r.SenderId);
  for (int i = 0; i < 4; ++i)
    out[2 + i] = uint8_t(id >> (8 * i));
  PutShort(out.data() + 6, kNameField, r.SenderName);
  PutShort(out.data() + 24, kTextField, r.Text);
  uint64_t bits;
  std::memcpy(&bits, &r.Time, 8);
  for (int i = 0; i < 8; ++i)
    out[177 + i] = uint8_t(bits >> (8 * i));
  return out;
}

// The caller must supply a whole record, as there is no size to test here. Any bit pattern is
// accepted as a time, NaN included, which is why the box keeps a count of such letters.
TMailLogRecord DecodeMailRecord(const uint8_t* b) {
  TMailLogRecord r;
  r.Kind = b[0];
  r.ReadFlag = b[1];
  uint32_t id = 0;
  for (int i = 0; i < 4; ++i)
    id |= uint32_t(b[2 + i]) << (8 * i);
  r.SenderId = int32_t(id);
  r.SenderName = GetShort(b + 6, kNameField);
  r.Text = GetShort(b + 24, kTextField);
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= uint64_t(b[177 + i]) << (8 * i);
  std::memcpy(&r.Time, &bits, 8);
  return r;
}

uint16_t MailServerNumber(uint16_t Server, bool Grouped) {
  // Servers of a group share one folder: the integer division makes 127 into 120. Ungrouped
  // servers keep their number.
  return Grouped ? uint16_t(Server / 10 * 10) : Server;
}

std::string MailBoxFolder(uint16_t Server, bool Grouped, uint32_t CharId) {
  // The combined id is written as a signed number, so a folder name may contain a minus sign.
  // Changing the type would make existing folders impossible to find.
  const int32_t k = int32_t(CharId ^ SocialFileIdConstant());
  return "user\\Server" + std::to_string(MailServerNumber(Server, Grouped)) + "\\MailBoxMsgLog" +
         std::to_string(k);
}

// One element more than there are slots, because slots count from 1. Slot 0 is not marked free,
// which lets 0 stand for "no slot" throughout the class.
TMailBox::TMailBox() : Slots(kMailSlots + 1) {
  FreeSlots.fill(0);
  for (int32_t s = 1; s <= kMailSlots; ++s)
    SetSlotFree(s, true);
}

// Throws away unsaved changes together with the dirty flag, so a caller that wants to keep the
// letters must save first. The merged flags are left alone; the world entry clears them.
void TMailBox::Reset() {
  CurrentPage = 1;
  SelectedPosition = 0;
  // Only the held letters' slots need emptying: a slot is emptied when its
  // letter is deleted, and the box leaves the world with every exit.
  for (const int32_t s : Positions)
    Slots[size_t(s)] = TMailLogRecord{};
  Positions.clear();
  Keys.clear();
  NanLetters = 0;
  for (int32_t s = 1; s <= kMailSlots; ++s)
    SetSlotFree(s, true);
  UnreadCount = 0;
  Dirty = false;
}

void TMailBox::SetSlotFree(int32_t Slot, bool Free) {
  // Slot 130 is bit 2 of word 2, since 2 * 64 + 2 = 130.
  uint64_t& word = FreeSlots[size_t(Slot) / 64];
  const uint64_t bit = uint64_t(1) << (Slot % 64);
  word = Free ? word | bit : word & ~bit;
}

int32_t TMailBox::LowestFreeSlot() const {
  // The lowest set bit of the first word that is not zero is the answer: if word 0 is empty and
  // bit 3 is the lowest of word 1, slot 67 comes out. A full box gives 0.
  for (size_t w = 0; w < FreeSlots.size(); ++w)
    if (FreeSlots[w] != 0) return int32_t(64 * w) + std::countr_zero(FreeSlots[w]);
  return 0;
}

// Letters that SameLetter calls the same hash alike: the time's bits with
// -0 as 0 (a NaN time equals nothing and is never hashed).
uint64_t TMailBox::LetterKey(const TMailLogRecord& r) {
  const double time = r.Time == 0 ? 0.0 : r.Time;
  uint64_t bits;
  std::memcpy(&bits, &time, sizeof bits);
  // Covers the same five fields as SameLetter and must change with it, or equal letters would land
  // under different keys and be stored twice. The read flag is left out of both.
  uint64_t h = std::hash<std::string>{}(r.Text);
  h ^= std::hash<std::string>{}(r.SenderName) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= bits + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= (uint64_t(uint32_t(r.SenderId)) << 8 | r.Kind) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

bool TMailBox::HoldsLetter(const TMailLogRecord& r) const {
  if (std::isnan(r.Time)) return false;
  const auto [first, last] = Keys.equal_range(LetterKey(r));
  // The hash only narrows the search; different letters may share a key, so each candidate is
  // compared in full.
  for (auto it = first; it != last; ++it)
    if (SameLetter(Slots[size_t(it->second)], r)) return true;
  return false;
}

// Must run while the slot still holds its letter, because the key is computed again from the
// contents. Entries with the same key are told apart by slot number, so another letter's entry
// stays.
void TMailBox::ForgetKey(int32_t Slot) {
  const TMailLogRecord& r = Slots[size_t(Slot)];
  if (std::isnan(r.Time)) {
    --NanLetters;
    return;
  }
  const auto [first, last] = Keys.equal_range(LetterKey(r));
  for (auto it = first; it != last; ++it)
    if (it->second == Slot) {
      Keys.erase(it);
      return;
    }
}

int32_t TMailBox::SlotAt(int32_t Position) const {
  // Positions are 1-based, the newest letter being 1. Anything outside gives 0, which callers
  // treat as "no letter".
  if (Position <= 0 || Position > MessageCount()) return 0;
  const int32_t slot = Positions[size_t(Position - 1)];
  return slot >= 1 && slot <= kMailSlots ? slot : 0;
}

// Points into the slot itself, so after a deletion or a new letter it may show other contents. Do
// not keep it across such calls.
const TMailLogRecord* TMailBox::At(int32_t Position) const {
  const int32_t slot = SlotAt(Position);
  return slot ? &Slots[size_t(slot)] : nullptr;
}

bool TMailBox::SameLetter(const TMailLogRecord& a, const TMailLogRecord& b) const {
  // The read flag is not compared: an unread copy of a letter already read is a duplicate. NaN
  // differs from itself, so letters with such a time do not match anything.
  return a.Time == b.Time && a.SenderId == b.SenderId && a.Kind == b.Kind && a.Text == b.Text &&
         a.SenderName == b.SenderName;
}

void TMailBox::AddMessage(int32_t SenderId, std::string_view SenderName, std::string_view Text,
                          double Time, uint8_t Kind) {
  // Both system senders become one id, so the same notice under 100 and 101 is one letter.
  if (SenderId == 101) SenderId = 100;
  // SaveBytes leaves out letters with no text or time 0, so they are not taken in here either.
  if (Text.empty() || Time == 0) return;
  TMailLogRecord r;
  r.Kind = Kind;
  r.SenderId = SenderId;
  // The limits are the field sizes less the length byte, cut between characters so that encoding
  // has nothing more to cut.
  r.SenderName = CutBig5(SenderName, 17);
  r.Text = CutBig5(Text, 152);
  r.Time = Time;
  StoreRecord(std::move(r));
}

bool TMailBox::StoreRecord(TMailLogRecord r) {
  // Id 0 marks a free slot: such a letter would vanish from the position list.
  if (r.SenderId == 0) return false;
  // Name and kind are settled before the duplicate test, because both are part of what makes two
  // letters equal.
  if (r.SenderId == 100 || r.SenderId == 101) {
    r.SenderName = kGmName;
    r.Kind = 3;
  }
  if (r.SenderName.empty() && NameOf) r.SenderName = CutBig5(NameOf(r.SenderId), 17);
  if (HoldsLetter(r)) return false;
  // The letter goes behind the last one that is newer. Every letter goes in
  // so, so the times stand in falling order (a NaN time compares with
  // nothing and goes first) and the place is found by halving, unless a NaN
  // time breaks the order.
  int32_t insert = 1;
  if (NanLetters == 0 || std::isnan(r.Time)) {
    if (!std::isnan(r.Time)) {
      // Finds the first letter that is not newer. With times 9, 7, 4 and a new 7 that is index 1,
      // so the letter goes to position 2, ahead of the older one with the same time.
      const auto newer = std::partition_point(Positions.begin(), Positions.end(), [&](int32_t s) {
        return Slots[size_t(s)].Time > r.Time;
      });
      insert = int32_t(newer - Positions.begin()) + 1;
    }
  } else {
    // With a NaN time in the list halving cannot be used, so each letter is looked at and the last
    // newer one decides.
    for (int32_t p = 1; p <= MessageCount(); ++p)
      if (const TMailLogRecord* old = At(p); old && old->Time > r.Time) insert = p + 1;
  }
  // The box stays one below kMailSlots: the last letter, normally the oldest, makes room. Deleting
  // it shortens the list, so an insert position behind the old end has to be pulled back to the
  // new end.
  if (MessageCount() + 1 >= kMailSlots) {
    DeleteMessage(MessageCount(), false);
    insert = std::min(insert, MessageCount() + 1);
  }
  const int32_t slot = LowestFreeSlot();
  if (!slot) return false;
  // Taken now because the record is moved into its slot below; for the same reason the key is
  // computed before the move.
  const bool unread = r.ReadFlag == 0;
  if (std::isnan(r.Time))
    ++NanLetters;
  else
    Keys.emplace(LetterKey(r), slot);
  SetSlotFree(slot, false);
  Slots[size_t(slot)] = std::move(r);
  if (insert > MessageCount())
    Positions.push_back(slot);
  else
    Positions.insert(Positions.begin() + (insert - 1), slot);
  if (unread) ++UnreadCount;
  if (UnreadCount > 0)
    StartChatBlink();
  else
    StopChatBlinkIfAllRead();
  if (SelectedPosition != 0) ++SelectedPosition;
  if (MessageCount() > 900 && TalkMsgForm)
    TalkMsgForm->AddMessage(0, "Mailbox at 90%. Upon reaching limit old letters will be deleted", 0,
                            255, 0);
  Dirty = true;
  return true;
}

bool TMailBox::DeleteMessage(int32_t Position, bool ShowMessages) {
  if (MessageCount() == 0) {
    ShowTimedMessage("No mail letters", 2000);
    return false;
  }
  const int32_t slot = SlotAt(Position);
  if (!slot) return false;
  // The count, the key and the free bit are dealt with before the record is wiped, since the first
  // two are read from its contents.
  if (Slots[size_t(slot)].ReadFlag == 0 && UnreadCount > 0) --UnreadCount;
  ForgetKey(slot);
  SetSlotFree(slot, true);
  Slots[size_t(slot)] = TMailLogRecord{};
  Positions.erase(Positions.begin() + (Position - 1));
  // The selection follows its letter: with position 5 selected, deleting position 2 makes it 4.
  if (SelectedPosition > Position) --SelectedPosition;
  // Ten letters a page, rounded up: 21 letters make 3 pages and 20 make 2. An empty box gives 0
  // pages, which the next line raises to page 1.
  const int32_t pages = (MessageCount() + 9) / 10;
  CurrentPage = std::max(1, std::min(CurrentPage, pages));
  if (ShowMessages) {
    ShowTimedMessage("Message deleted", 2000);
    if (MessageCount() == 0) ShowTimedMessage("Mailbox cleared", 2000);
  }
  Dirty = true;
  return true;
}

bool TMailBox::MarkOpened(int32_t Position) {
  const int32_t slot = SlotAt(Position);
  if (!slot) return false;
  TMailLogRecord& r = Slots[size_t(slot)];
  // Opening the same letter again must not lower the unread count a second time.
  if (r.ReadFlag == 0) {
    r.ReadFlag = 1;
    if (UnreadCount > 0) --UnreadCount;
    Dirty = true;
  }
  SelectedPosition = Position;
  if (UnreadCount == 0) StopChatBlinkIfAllRead();
  return true;
}

// Adds to what the box holds and does not clear it. Each record goes through StoreRecord, so the
// file's order need not be relied on and duplicates in it are dropped.
bool TMailBox::LoadMailBytes(const uint8_t* data, size_t size) {
  // A tail shorter than a record is a record cut short: it ends the read.
  for (size_t off = 0; off + kMailRecordSize <= size; off += kMailRecordSize)
    StoreRecord(DecodeMailRecord(data + off));
  return true;
}

bool TMailBox::LoadMailData(const std::string& Folder) {
  const std::string name = Folder + kMailFile;
  const auto path = platform::ResolvePath(name);
  // A file that does not exist counts as success with nothing to load; only a file that is there
  // but cannot be read gives false.
  if (!path) return true;
  std::vector<uint8_t> bytes;
  if (!platform::ReadRealFile(*path, bytes)) return false;
  return LoadMailBytes(bytes.data(), bytes.size());
}

std::vector<uint8_t> TMailBox::SaveBytes() const {
  std::vector<uint8_t> out;
  out.reserve(size_t(MessageCount()) * kMailRecordSize);
  for (int32_t p = 1; p <= MessageCount(); ++p) {
    const TMailLogRecord* r = At(p);
    // Letters left out of the file stay in the box. The time test also keeps NaN times out of the
    // saved records.
    if (!r || r->Text.empty() || r->Time == 0 || !ValidTime(r->Time)) continue;
    const auto bytes = EncodeMailRecord(*r);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

bool TMailBox::SaveMailData(const std::string& Folder) {
  const std::string name = Folder + kMailFile;
  // An empty box is saved by removing its file; otherwise the deleted letters would come back at
  // the next load.
  if (MessageCount() == 0) {
    if (const auto path = platform::ResolvePath(name)) std::remove(path->c_str());
    platform::ForgetDirectoryCache();
    return true;
  }
  if (!platform::CreateDir(Folder)) return false;
  const std::vector<uint8_t> bytes = SaveBytes();
  if (!platform::WriteFileAtomic(name, bytes.data(), bytes.size())) {
    ShowTimedMessage("Can't save file", 1000);
    return false;
  }
  return true;
}

TMailBox& MailBox() {
  // A letter comes with its sender's id only: the name is the world list's.
  static TMailBox box = [] {
    TMailBox b;
    // Used by StoreRecord only for a letter that arrives with an empty name.
    b.NameOf = [](int32_t id) { return WorldPlayerNameById(uint32_t(id)); };
    return b;
  }();
  return box;
}

std::string CurrentMailBoxFolder() {
  const bool grouped = links::Ask(MailLinks().ServerGrouped, false);
  // Built from the current player and server at each call, so load and save reach the same folder
  // only while these are unchanged. Without a local player the id is 0.
  return MailBoxFolder(ChosenServerNumber, grouped, LocalPlayer ? LocalPlayer->Id : 0);
}

void OnFriendMail(std::string_view Payload) {
  net::Reader in(Payload);
  // The body is a 4-byte sender, an 8-byte time and then text to the end without a length, so the
  // text must be read last.
  const int32_t sender = in.i32();
  const double time = in.f64();
  const std::string text = in.rest();
  MailBox().AddMessage(sender, {}, text, time, 1);
  PlaySoundByName("sound\\wav0155.wav");
  StartChatBlink();
}

void RegisterMailMessages(net::Dispatcher& Handlers) {
  Handlers.on(14, 1, OnFriendMail, "social mail");
}

void RegisterMailBoxEntry(registration::StepRegistry& Entry) {
  // Clearing these lets the older friend and guild logs be merged once more after each world
  // entry.
  Entry.Register("MailReadFlags", [] {
    MailBox().FriendLogMerged = false;
    MailBox().GuildLogMerged = false;
  });
  // Has to run before the load below, which only adds letters: otherwise those of the previous
  // character would be mixed in.
  Entry.Register("MailSaveBoxReset", [] { MailBox().Reset(); });
  // The house letters' older folder merges after this, with the mailbox.
  Entry.Register("MailSaveBoxLog", [] { MailBox().LoadMailData(CurrentMailBoxFolder()); });
}

void DeleteMailBoxOf(uint32_t Account, uint8_t Slot, uint16_t Server, bool Grouped) {
  if (Slot != 1 && Slot != 2) return;
  // The second character of an account has the account number plus 4500000 as its id: account 1000
  // gives 4501000. Slots other than 1 and 2 delete nothing.
  const uint32_t id = Slot == 1 ? Account : Account + 4500000u;
  // The box in memory is emptied too, whichever character it belonged to.
  MailBox().Reset();
  RemoveDatFolder(MailBoxFolder(Server, Grouped, id));
}

void RemoveDatFolder(const std::string& Folder) {
  namespace fs = std::filesystem;
  if (Folder.empty()) return;
  const auto path = platform::ResolvePath(Folder);
  if (!path) return;
  std::error_code ec;
  // The status of the link itself is asked for, so a link in place of the folder is not followed
  // and nothing behind it is deleted.
  if (!fs::is_directory(fs::symlink_status(*path, ec))) return;
  for (const std::string& name : platform::ListFiles(Folder + "\\*.dat")) {
    const fs::path file = fs::path(*path) / name;
    // Only regular files that match the pattern go. Errors land in ec and do not throw, so one
    // file that cannot be removed does not stop the rest.
    if (fs::is_regular_file(fs::symlink_status(file, ec))) fs::remove(file, ec);
  }
  // A folder that still holds anything else stays.
  if (fs::is_empty(*path, ec)) fs::remove(*path, ec);
  platform::ForgetDirectoryCache();
}

void MergeOldMailLog(uint8_t Kind) {
  TLogMergeStore store;
  store.MessageCount = [] { return size_t(MailBox().MessageCount()); };
  // Goes to StoreRecord and not to AddMessage, because the old letter's read flag has to be kept.
  store.Store = [](const TMergedMessage& m) {
    TMailLogRecord r;
    r.Kind = m.Kind;
    r.ReadFlag = m.ReadFlag;
    r.SenderId = m.SenderId;
    r.SenderName = m.Name;
    r.Text = m.Text;
    r.Time = m.Time;
    MailBox().StoreRecord(std::move(r));
  };
  const bool grouped = links::Ask(MailLinks().ServerGrouped, false);
  MergeOldLog(Kind, MailServerNumber(ChosenServerNumber, grouped),
              LocalPlayer ? LocalPlayer->Id : 0, store);
}

void MergeOldMailLogOnce(uint8_t Kind) {
  // Any kind other than 1 uses the guild flag, so this is meant for kinds 1 and 2. The flag is set
  // before the merge, and later calls in the same world return at once.
  bool& done = Kind == 1 ? MailBox().FriendLogMerged : MailBox().GuildLogMerged;
  if (done) return;
  done = true;
  MergeOldMailLog(Kind);
}

void RegisterMailBoxReturn(registration::StepRegistry& Return) {
  Return.Register("MailSaveBox", [] {
    // Saving must come first: a reset box is empty, and saving an empty box removes the mail file.
    MailBox().SaveMailData(CurrentMailBoxFolder());
    MailBox().Reset();
  });
}

TMailLinks& MailLinks() {
  static TMailLinks links;
  return links;
}
