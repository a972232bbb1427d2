// The developer log's echo: a bounded number of lines a second, then one
// line telling how many were held back; the log itself keeps them all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/debug_log.h"

namespace {

// What a stream opened on memory received, line by line.
class Captured {
 public:
  Captured() : out_(open_memstream(&text_, &size_)) {}
  ~Captured() {
    std::fclose(out_);
    std::free(text_);
  }
  std::FILE* Stream() { return out_; }
  std::vector<std::string> Lines() {
    std::fflush(out_);
    std::vector<std::string> lines;
    for (const std::string_view l : platform::TextLines(std::string_view(text_, size_)))
      lines.emplace_back(l);
    return lines;
  }

 private:
  char* text_ = nullptr;
  size_t size_ = 0;
  std::FILE* out_;
};

constexpr size_t kCap = platform::DebugLog::kEchoLinesPerSecond;

TEST(DebugLogEcho, EchoesUpToTheCapASecondThenTellsWhatWasHeldBack) {
  const struct {
    size_t Lines;
    size_t Echoed;
  } cases[] = {{kCap - 1, kCap - 1}, {kCap, kCap}, {kCap + 1, kCap}, {2 * kCap, kCap}};
  for (const auto& c : cases) {
    Captured out;
    platform::SteppedClock clock;
    platform::DebugLog log;
    log.SetEcho(true, &clock, out.Stream());
    for (size_t i = 0; i < c.Lines; ++i) {
      log.Add("bad body " + std::to_string(i));
      clock.Advance(999 / uint32_t(c.Lines));  // all within one second
    }
    std::vector<std::string> want;
    for (size_t i = 0; i < c.Echoed; ++i)
      want.push_back("bad body " + std::to_string(i));
    EXPECT_EQ(out.Lines(), want) << c.Lines;
    // The next second's first line comes after the count of the held ones.
    clock.Advance(1000);
    log.Add("next");
    if (c.Lines > c.Echoed)
      want.push_back("(debug log: " + std::to_string(c.Lines - c.Echoed) + " lines not echoed)");
    want.push_back("next");
    EXPECT_EQ(out.Lines(), want) << c.Lines;
    EXPECT_EQ(log.Lines().size(), c.Lines + 1) << "the log keeps every line";
  }
}

TEST(DebugLogEcho, TheHeldBackCountIsToldWhenTheLogEnds) {
  Captured out;
  platform::SteppedClock clock;
  {
    platform::DebugLog log;
    log.SetEcho(true, &clock, out.Stream());
    for (size_t i = 0; i < kCap + 7; ++i)
      log.Add(std::to_string(i));
  }
  const std::vector<std::string> lines = out.Lines();
  ASSERT_EQ(lines.size(), kCap + 1);
  EXPECT_EQ(lines.back(), "(debug log: 7 lines not echoed)");
}

// A repeated line's counts are echoed now and then, within the same cap.
TEST(DebugLogEcho, RepeatCountsShareTheCap) {
  Captured out;
  platform::SteppedClock clock;
  platform::DebugLog log;
  log.SetEcho(true, &clock, out.Stream());
  for (size_t i = 0; i < 3000; ++i)
    log.Add("same");
  for (size_t i = 0; i < kCap; ++i)
    log.Add(std::to_string(i));
  const std::vector<std::string> lines = out.Lines();
  ASSERT_EQ(lines.size(), kCap);
  EXPECT_EQ(lines[0], "same");
  EXPECT_EQ(lines[1], "same (repeated 2 times)");
  EXPECT_EQ(lines[4], "same (repeated 3000 times)");
}

}  // namespace
