#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The data side of the GM console: the queue of messages a game master sends
// to players who may be offline, and the handlers of the GM replies. Only the
// message delivery is built so far; the console's grids and chat lines come
// with the GM tools, which override the other handlers.
class TGmManage {
 public:
  virtual ~TGmManage() = default;

  struct GmMessage {
    uint16_t Index = 0;  // its own index, 0 when the entry is free
    uint32_t TargetId = 0;
    std::string Text;
    double Queued = 0;  // date-time it was queued
  };
  static constexpr size_t kEntries = 1'500;
  // Entries 1 to 1,500; entry 0 is never used.
  std::array<GmMessage, kEntries + 1> GmMessageTable;
  // The entry request 199/3 carries.
  uint16_t CurrentEntry = 0;

  // The first free entry, 0 when all are in use.
  uint16_t FirstFreeEntry() const;

  // Replies, each given the payload from the minor on.
  // A player is online: every message queued for them goes out as 199/3, in
  // table order.
  virtual void RevPlayerOnline(std::string_view Payload);
  // A message was delivered: its entry is freed.
  virtual void RevMessageDelivered(std::string_view Payload);
  virtual void RevGmMessage(std::string_view) {}
  virtual void RevMessageLogRow(std::string_view) {}
  virtual void RevWhisperLine(std::string_view) {}
  virtual void RevWorldLine(std::string_view) {}
  virtual void RevPlayerList(std::string_view) {}
  virtual void RevPlayerRow(std::string_view) {}
  virtual void RevReportRow(std::string_view) {}
  virtual void RevPlayerLeft(std::string_view) {}
  virtual void RevAnnouncement(std::string_view) {}
};

// The GM administration form, as far as the protocol reads it.
class TGmForm {
 public:
  virtual ~TGmForm() = default;
  std::string StrEdit;  // the text box of GM texts and shouts
  // The result memo: the lines of the GM replies and of the target tools.
  std::vector<std::string> Memo5;
  // The mute settings request 16/3 carries after the target; nothing on the
  // console sets them yet.
  uint8_t MuteKind = 0;
  int32_t MuteValue = 0;
};

extern TGmManage* GmManage;
extern TGmForm* GmForm;
