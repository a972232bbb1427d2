// The daily chat archive: one text file per character and day under
// user\chat\, written in batches by appending to the day's file.
#include "player/chat_archive.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"

namespace {

constexpr uint32_t kBatchBytes = 20'000;
constexpr double kPeriodMs = 900'000;
constexpr const char* kFolder = "user\\chat";
constexpr const char* kSeparator = "     ";
constexpr size_t kHeaderNameBytes = 21;
constexpr const char* kLineEnd = "\r\n";

bool IsLeadByte(uint8_t b) {
  return b >= 0x81 && b <= 0xFE;
}

// A Big5 second byte; '/' and the other separators below 0x40 never are.
bool IsTrailByte(uint8_t b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

bool IsUnsafeByte(uint8_t b) {
  if (b < 0x20 || b == 0x7F) return true;
  return std::string_view("\\/:*?\"<>|").find(char(b)) != std::string_view::npos;
}

// The bytes of a text up to n without splitting a Big5 pair.
std::string CutWhole(std::string_view text, size_t n) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = IsLeadByte(uint8_t(text[i])) && i + 1 < text.size() ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  return std::string(text.substr(0, i));
}

}  // namespace

TDateParts DecodeDateTime(double when) {
  using namespace std::chrono;
  // Days since 1899-12-30 to the Unix epoch's day count.
  constexpr int64_t kEpochShift = 25'569;
  const double ms =
      std::isfinite(when) ? std::clamp(when, -600'000.0, 2'900'000.0) * 86'400'000.0 : 0;
  const int64_t total = std::llround(ms);
  const int64_t dayIndex = total >= 0 ? total / 86'400'000 : -((-total + 86'399'999) / 86'400'000);
  const int64_t msOfDay = total - dayIndex * 86'400'000;
  const year_month_day ymd{sys_days{days{dayIndex - kEpochShift}}};
  TDateParts p;
  p.Year = int(ymd.year());
  p.Month = int(unsigned(ymd.month()));
  p.Day = int(unsigned(ymd.day()));
  p.Hour = int(msOfDay / 3'600'000);
  p.Minute = int(msOfDay / 60'000 % 60);
  p.Second = int(msOfDay / 1'000 % 60);
  return p;
}

std::string SafeFileNameComponent(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t b = uint8_t(name[i]);
    if (IsLeadByte(b) && i + 1 < name.size() && IsTrailByte(uint8_t(name[i + 1]))) {
      out.append(name.substr(i, 2));
      ++i;
      continue;
    }
    if (IsUnsafeByte(b)) continue;
    if (b == '.' && out.empty()) continue;
    out.push_back(char(b));
  }
  return out;
}

std::string ArchiveDayText(double when) {
  const TDateParts p = DecodeDateTime(when);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", p.Year, p.Month, p.Day);
  return text;
}

std::string ArchiveStampText(double when) {
  const TDateParts p = DecodeDateTime(when);
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour,
                p.Minute, p.Second);
  return text;
}

void TPlayer::AddChatLogLine(const std::string& line) {
  ChatArchiveLines.push_back(line);
  AddChatArchiveSize(uint32_t(std::min<size_t>(line.size(), UINT32_MAX)));
}

void TPlayer::AddChatArchiveSize(uint32_t count) {
  if (count == 0) return;
  ChatArchiveSize += count;
  // Unsigned: the difference stays right across a wrap of the total.
  if (ChatArchiveSize - ChatArchiveWritten > kBatchBytes) WriteChatArchive();
}

void TPlayer::ChatArchiveTick() {
  if (double(FrameTime) < ChatArchiveTime + kPeriodMs) return;
  WriteChatArchive();
  ChatArchiveTime = FrameTime;
}

void TPlayer::ResetChatArchive() {
  ChatArchiveLines.clear();
  ChatArchiveWritten = 0;
  ChatArchiveSize = 0;
  ChatArchiveTime = GetTickCount();
}

// The batch is appended: the day's file is never read back, so a long day
// costs no more to write than a short one. The bytes are those of reading
// the file, adding the batch and saving it whole.
void TPlayer::WriteChatArchive() {
  if (!ChatArchive || Name.empty() || CharId == 0) return;
  try {
    std::string file = SafeFileNameComponent(Name);
    if (file.empty()) file = std::to_string(CharId);
    const double now = ::Now();
    file += "_" + ArchiveDayText(now) + ".txt";
    if (platform::CreateDir(kFolder)) {
      const std::string name = std::string(kFolder) + "\\" + file;
      std::string batch =
          CutWhole(Name + "    ", kHeaderNameBytes) + ArchiveStampText(now) + kLineEnd;
      for (const std::string& line : ChatArchiveLines)
        batch += line + kLineEnd;
      // Appended only to a regular file: a FIFO or a link at the name
      // loses the batch instead of blocking or writing elsewhere.
      if (!platform::AppendFile(name, batch, std::string(kSeparator) + kLineEnd))
        platform::DeveloperLogLine("chat archive not written: " + name);
    }
  } catch (const std::exception&) {
    // The batch is lost; the game goes on.
  }
  ChatArchiveLines.clear();
  ChatArchiveWritten = ChatArchiveSize;
}

std::string ShortDateTimeText(double when) {
  const TDateParts p = DecodeDateTime(when);
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d/%d %02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour,
                p.Minute, p.Second);
  return text;
}
