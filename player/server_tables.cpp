// The flag bytes and progress entries the server writes in bulk.
#include "player/server_tables.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player_progress.h"

namespace {

constexpr uint8_t kLastProgressEntry = 200;

// Runs the writes, then the marks: also when a bad pair or record stops
// the message, since the ones before it were written and their readers
// must look again.
template <class Write, class Mark>
void WriteThenMarkChanged(Write write, Mark mark) {
  try {
    write();
  } catch (...) {
    mark();
    throw;
  }
  mark();
}

}  // namespace

void TPlayerProgress::RecvFlagBytes(std::string_view payload) {
  WriteThenMarkChanged(
      [&] {
        const size_t pairs = payload.empty() ? 0 : (payload.size() - 1) / 2;
        net::Reader r(payload);
        for (size_t k = 0; k < pairs; ++k) {
          const uint8_t number = r.u8();
          const uint8_t value = r.u8();
          // One byte names at most byte 255 of the 500: only 0 lies outside.
          if (number == 0) throw net::RangeError("flag byte 0");
          FlagSet[size_t(number) - 1] = value;
        }
      },
      [this] { FlagsChanged = 1; });
}

void TPlayerProgress::RecvProgressEntries(std::string_view payload) {
  WriteThenMarkChanged(
      [&] {
        // A body of fewer than five bytes from the minor on holds no record.
        const size_t records = payload.size() < 5 ? 0 : (payload.size() - 1) / 4;
        net::Reader r(payload);
        for (size_t k = 0; k < records; ++k) {
          const uint8_t entry = r.u8();
          const uint16_t id = r.u16();
          const uint8_t value = r.u8();
          if (entry > kLastProgressEntry) throw net::RangeError("progress entry above 200");
          ProgressTable[entry] = {id, value};
          ++ProgressCount;
        }
      },
      [this] {
        ProgressChanged = 1;
        links::Call(ServerTableLinks().ResetMaidTalk);
      });
}

TServerTableLinks& ServerTableLinks() {
  static TServerTableLinks links;
  return links;
}
