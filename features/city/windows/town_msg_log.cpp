/*
 * Turns city notices into fixed-size records and back, and reads, rewrites and removes the files
 * that hold them. A text is cut to fit when its record is made; encoding and decoding share one
 * byte layout, and the list functions run them back to back over a whole file's bytes. Nothing is
 * remembered between calls: callers pass the file name and the record list each time.
 */
#include "features/city/windows/town_msg_log.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "features/social/blocked_list.h"
#include "features/social/mail_box.h"
#include "platform/files.h"

TTownMsgRecord TTownMsgRecord::Make(std::string_view text, double time) {
  TTownMsgRecord r;
  // A 130-byte text gives Length 100 and loses its last 30 bytes. The bytes behind a shorter text
  // stay zero, and Encode writes them out too.
  r.Length = uint8_t(std::min(text.size(), kTextBytes));
  std::memcpy(r.Text.data(), text.data(), r.Length);
  r.Time = time;
  return r;
}

std::string_view TTownMsgRecord::View() const {
  // Length is a plain byte that may hold up to 255, so it is capped again before it bounds a read
  // of Text.
  return std::string_view(Text.data(), std::min<size_t>(Length, kTextBytes));
}

bool TTownMsgRecord::SameMessage(const TTownMsgRecord& other) const {
  return Time == other.Time && View() == other.View();
}

void TTownMsgRecord::Encode(std::string& out) const {
  out.push_back(char(Length));
  out.append(Text.data(), kTextBytes);
  uint64_t bits = 0;
  // Shifting the bits out of an integer puts the low byte first whatever the machine's own byte
  // order; Decode reverses it the same way.
  std::memcpy(&bits, &Time, sizeof bits);
  for (int i = 0; i < 8; ++i)
    out.push_back(char(uint8_t(bits >> (8 * i))));
}

TTownMsgRecord TTownMsgRecord::Decode(const uint8_t* bytes) {
  TTownMsgRecord r;
  r.Length = std::min<uint8_t>(bytes[0], uint8_t(kTextBytes));
  std::memcpy(r.Text.data(), bytes + 1, kTextBytes);
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= uint64_t(bytes[1 + kTextBytes + i]) << (8 * i);
  std::memcpy(&r.Time, &bits, sizeof bits);
  return r;
}

std::vector<TTownMsgRecord> DecodeTownMsgs(const uint8_t* bytes, size_t size) {
  std::vector<TTownMsgRecord> records;
  records.reserve(size / TTownMsgRecord::kSize);
  // With 250 bytes, records start at 0 and 109; one at 218 would need 327 bytes, so the last 32
  // are dropped.
  for (size_t at = 0; at + TTownMsgRecord::kSize <= size; at += TTownMsgRecord::kSize)
    records.push_back(TTownMsgRecord::Decode(bytes + at));
  return records;
}

std::string EncodeTownMsgs(const std::vector<TTownMsgRecord>& records) {
  std::string out;
  out.reserve(records.size() * TTownMsgRecord::kSize);
  for (const TTownMsgRecord& r : records)
    r.Encode(out);
  return out;
}

std::vector<TTownMsgRecord> WithoutRepeats(const std::vector<TTownMsgRecord>& records) {
  std::vector<TTownMsgRecord> kept;
  for (const TTownMsgRecord& r : records) {
    // The cap counts kept records, not those read, and so also bounds the search each new record
    // makes through the list.
    if (kept.size() >= 1000) break;
    const bool seen = std::any_of(kept.begin(), kept.end(),
                                  [&](const TTownMsgRecord& k) { return k.SameMessage(r); });
    if (!seen) kept.push_back(r);
  }
  return kept;
}

std::string TownMsgServerFolder(uint16_t server, bool grouped) {
  return "user\\Server" + std::to_string(MailServerNumber(server, grouped));
}

std::string TownMsgFolder(uint16_t server, bool grouped, uint32_t charId) {
  // The key is signed, so a combined value of 0xFFFFFFFF names the folder TownMsgLog-1. Changing
  // the type would lose the existing folders of such characters.
  const int32_t key = int32_t(charId ^ SocialFileIdConstant());
  return TownMsgServerFolder(server, grouped) + "\\TownMsgLog" + std::to_string(key);
}

bool ReadTownMsgFile(const std::string& name, std::vector<TTownMsgRecord>& out) {
  std::vector<uint8_t> bytes;
  // Far more than a log this client writes; a larger file is not ours.
  if (!platform::ReadWholeFile(name, bytes, uint64_t(1) << 24)) return false;
  // Reached after a good read, so a failure leaves the caller's list as it was.
  out = DecodeTownMsgs(bytes.data(), bytes.size());
  return true;
}

bool WriteTownMsgFile(const std::string& name, const std::vector<TTownMsgRecord>& records) {
  const size_t cut = name.find_last_of('\\');
  if (cut != std::string::npos && !platform::CreateDir(name.substr(0, cut))) return false;
  const std::string bytes = EncodeTownMsgs(records);
  return platform::WriteFileAtomic(name, bytes.data(), bytes.size());
}

void RemoveTownMsgFile(const std::string& name) {
  namespace fs = std::filesystem;
  const auto path = platform::ResolvePath(name);
  if (!path) return;
  std::error_code ec;
  // symlink_status looks at the link itself, so a link or a folder of this name is left in place.
  if (fs::is_regular_file(fs::symlink_status(*path, ec))) fs::remove(*path, ec);
  platform::ForgetDirectoryCache();
}
