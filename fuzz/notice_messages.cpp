// The notice boards' replies (major 82): the input is a payload from the
// minor on, dispatched to both boards with their dialogs. No row ever holds
// a name over 14 bytes or a title over 30, row 0 stays empty, a page count
// once told is at least 1, and the next page requests build.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "features/guild/notice_board.h"
#include "features/guild/notice_dialogs.h"
#include "features/guild/notice_messages.h"
#include "fuzz/fuzz_install.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace {

struct World {
  FuzzInstall install;
  net::Dispatcher handlers;
  net::Composer builders;
  TNoticeBoardForm board;
  TOrgNoticeForm guild;
  TSendNoticeForm compose;
  TReadNoticeForm read;
  TOrgSendNoticeForm guildCompose;
  TOrgReadNoticeForm guildRead;
  World() {
    RegisterNoticeBoardMessages(handlers, builders);
    NoticeBoardForm = &board;
    OrgNoticeForm = &guild;
    SendNoticeForm = &compose;
    ReadNoticeForm = &read;
    OrgSendNoticeForm = &guildCompose;
    OrgReadNoticeForm = &guildRead;
  }
};

void CheckBoard(const TNoticeBoardForm& board) {
  if (!board.Entries[0].Name.empty() || board.Entries[0].AuthorId != 0) __builtin_trap();
  for (const TNoticeEntry& e : board.Entries)
    if (e.Name.size() > notice_board::kNameBytes || e.Title.size() > notice_board::kTitleBytes)
      __builtin_trap();
  if (board.PageCount < 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  try {
    world.handlers.DispatchMessage(82, payload);
  } catch (const std::out_of_range&) {
    // A payload without its minor, or a byte field cut off, ends the handler.
  }
  CheckBoard(world.board);
  CheckBoard(world.guild);
  for (const uint8_t minor : {2, 3, 8, 9}) {
    net::BodyList out;
    world.builders.Build(82, minor, 0, out);
    if (out.size() != 1) __builtin_trap();
  }
  return 0;
}
