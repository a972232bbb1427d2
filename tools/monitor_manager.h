#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The server monitor, a tool window beside the game for the monitoring
// account (kind 8): it asks the server about its links, its load and
// players, watches up to three players, and writes the server's reports
// (major 200) into its memos. Made hidden at start-up; no part of the game
// shows it. Its controls are a model read and written by name.
class TForm5 {
 public:
  static constexpr int32_t kSlots = 3;

  TForm5();
  ~TForm5();
  TForm5(const TForm5&) = delete;
  TForm5& operator=(const TForm5&) = delete;

  struct Slot {
    std::string Caption;  // the group box: who is watched
    bool ProtocolMark = false, ChatMark = false;
    bool ProtocolCheck = false, ChatCheck = false;  // "協定追蹤", "對話內容"
    std::vector<std::string> ProtocolMemo;          // Memo4, Memo7, Memo10
    std::vector<std::string> ChatMemo;              // Memo3, Memo6, Memo9
  };

  bool Visible = false;
  std::vector<std::string> Memo1;  // answers of the server page's buttons
  std::vector<std::string> Memo2;  // the continuous watch
  std::vector<std::string> Memo5;  // player answers
  std::vector<std::string> Memo8;  // the support page
  bool ServerMark = false;         // the server watch mark "v"
  bool ServerLinkCheck = false;    // "伺服器連線狀態"
  std::string Edit1 = "0", Edit2, Edit3, Edit4;
  int32_t SlotPage = 0;  // the current page of PageControl2: slot SlotPage + 1
  std::array<Slot, kSlots> Slots;

  // The server page.
  void SetServerWatch();          // "設定監控": 200/1 with watch 1, when checked
  void CancelServerWatch();       // "取消監控": 200/1 with watch 0
  void AskServer(uint8_t Minor);  // 200/2 .. 200/5, no fields
  // The players page.
  void FindStream();       // "查所在分流": 200/101
  void FindSameAddress();  // "查同IP角色": 200/102
  void SetSlotWatch();     // "設定監控" of the current slot: 200/103
  void CancelSlotWatch();  // "取消監控" of the current slot: 200/103, flags 0
  void FindItem();         // "物品id": 200/104, 1
  void DeleteItem();       // "刪物品idx": 200/104, 2
  void SelectSlotPage(int32_t Page);
  // "協定存檔" / "對話存檔": the current slot's memo to Data\Save....txt.
  void SaveSlotMemo(bool Protocol);
  // The support page: 200/201 with kind 1 gold, 2 EXP, 3 IV, 4 sales.
  void AskBoost(uint8_t Kind);

  // The slot's group box caption for the watched id (0: nobody).
  void ShowSlotCaption(int32_t SlotIndex, uint32_t Id);

  // One control line, as the GM console's: an edit takes the text, a
  // button is pressed, "Page N" selects slot page N (1..3), a check box
  // takes "1" or "0". Answers "ok" or what went wrong.
  std::string RunControl(std::string_view Line);

 private:
  void Send(uint8_t Minor, std::string Request);
};

// The monitor's data side: the fields of the next 200/x request, the
// watched players, and the handler of every 200/x report.
class TMonitorManager {
 public:
  TMonitorManager();
  std::string Request;
  std::array<uint32_t, TForm5::kSlots> WatchedIds{};

  // Every reply of major 200; the payload from the minor on.
  void RevMonitorReport(std::string_view Payload);
  // Another player entered the map: a watched slot shows his name.
  void ShowWatchedPlayer(uint32_t Id);
};

extern TForm5* Form5;
extern TMonitorManager* MonitorManager;
