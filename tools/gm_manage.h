#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The GM centre's data side: the game master's pending replies to players'
// letters, and the handlers that turn the replies of majors 199 and 16 into
// the console's grids and memos (the console: tools/gm_form.h) and into
// chat lines. Every handler is given the payload from the minor on.
class TGmManage {
 public:
  struct GmMessage {
    uint16_t Index = 0;  // its own index, 0 when the entry is free
    uint32_t TargetId = 0;
    std::string Text;
    double Queued = 0;  // date-time it was written
  };
  static constexpr size_t kEntries = 1'500;
  // The pending-reply table: entries 1 to 1,500; entry 0 is never used.
  std::array<GmMessage, kEntries + 1> GmMessageTable;
  // The entry request 199/3 carries.
  uint16_t CurrentEntry = 0;

  // The first free entry, 0 when all are in use.
  uint16_t FirstFreeEntry() const;

  // --- Major 199: the GM centre --------------------------------------------------
  void RevPlayerReachable(std::string_view Payload);  // 199/1: sends that player's replies
  void RevGmChat(std::string_view Payload);           // 199/2
  void RevLetter(std::string_view Payload);           // 199/3
  void RevGmWhisper(std::string_view Payload);        // 199/4
  void RevGmShout(std::string_view Payload);          // 199/6
  void RevReplyDelivered(std::string_view Payload);   // 199/7: frees the entry
  void RevOnlineList(std::string_view Payload);       // 199/10
  void RevOnlineJoin(std::string_view Payload);       // 199/11
  void RevChannelLine(std::string_view Payload);      // 199/12
  void RevOnlineLeave(std::string_view Payload);      // 199/13
  void RevAnnounceLine(std::string_view Payload);     // 199/14

  // --- Major 16: the GM action results (gm_results.cpp) ----------------------------
  void RevMuteNotice(std::string_view Payload);         // 16/3
  void RevPlayerPosition(std::string_view Payload);     // 16/4
  void RevNameQuery(std::string_view Payload);          // 16/6
  void RevResultCode(std::string_view Payload);         // 16/9
  void RevJailList(std::string_view Payload);           // 16/10
  void RevCharacterLockList(std::string_view Payload);  // 16/11
  void RevChatBanList(std::string_view Payload);        // 16/12
  void RevNameList(std::string_view Payload);           // 16/14
  void RevNameListAlert(std::string_view Payload);      // 16/15
  void RevSystemLine(std::string_view Payload);         // 16/18
  void RevAccountLockList(std::string_view Payload);    // 16/21
  void RevPlayerStream(std::string_view Payload);       // 16/22
  void RevActionResult(std::string_view Payload);       // 16/23
  void RevPlayerIp(std::string_view Payload);           // 16/24
  void RevGuildRename(std::string_view Payload);        // 16/25
  void RevIpBanList(std::string_view Payload);          // 16/26
  void RevIpCheck(std::string_view Payload);            // 16/27
  void RevGameId(std::string_view Payload);             // 16/28
  void RevIpLockList(std::string_view Payload);         // 16/29
};

extern TGmManage* GmManage;

// The local player's character id; 0 outside the world.
uint32_t GmOwnId();

// "a.b.c.d" for address bytes in message order.
std::string AddressText(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
// The same for a 32-bit address value, lowest byte first.
std::string AddressText(uint32_t value);
