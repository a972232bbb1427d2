#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The GM console: a window of the operating system beside the game, kept as
// a model of its live controls, read and written by control name. Created
// hidden at start-up; only the name-list replies (16/14, 16/15) show it.
// Most of its buttons carry captions only and are not modelled.
class TGmForm {
 public:
  TGmForm();
  virtual ~TGmForm() = default;

  using GridRow = std::array<std::string, 3>;
  using Grid = std::vector<GridRow>;  // grows row by row; starts with one empty row

  static constexpr int32_t kPages = 9;
  static constexpr int32_t kFunctionPage = 4;
  static constexpr int32_t kShoutLines = 5;
  static constexpr int32_t kChannelBoxes = 7;

  bool Visible = false;
  int32_t PageIndex = kFunctionPage;
  bool IpPageVisible = false;  // the hidden page "IP:"

  // --- Function page ------------------------------------------------------------
  std::string StrEdit;             // the text box of GM texts (199/4, 199/6 read it)
  std::string GSIDEdit;            // the account text of the mapped-id query 16/43
  std::vector<std::string> Memo1;  // name lists (16/14, 16/15)
  std::vector<std::string> Memo5;  // the console log
  std::vector<std::string> Memo10;
  std::vector<std::string> Memo11;  // address checks (16/27), on the hidden page
  // Channel boxes 全 1, 輕 2, 密 4, 隊 8, 組 16, 盟 32 (hidden), GM 64.
  std::array<bool, kChannelBoxes> ChannelChecks{true, true, false, false, false, false, false};
  std::string Label26 = "3";  // the channel key: the sum of the checked boxes
  bool HeadsetCheck = false;  // "戴耳機": a game master hears the world channel
  std::vector<std::string> Memo6;
  // The mute length box: "1", "3", "5" or "永久" (read by nothing).
  std::string ComboBox1 = "1";
  int32_t CharacterChoice = 0;  // "選擇角色": 0 "角色1", 1 "角色2" (read by nothing)
  // The message board and organisation pages' memos (filled by nothing).
  std::vector<std::string> Memo2{"Memo2"};
  std::vector<std::string> Memo3;
  std::vector<std::string> Memo4;
  // The mute settings request 16/3 carries after the target; no control sets
  // them.
  uint8_t MuteKind = 0;
  int32_t MuteValue = 0;

  // --- GM centre ------------------------------------------------------------------
  Grid StringGrid3;                     // online list: id, name, scene; row 0 the headings
  Grid StringGrid4;                     // watched channels: channel, sender id, text
  Grid StringGrid5;                     // letters: player id, date and time, text
  std::vector<std::string> Memo7;       // the watched lines as text
  std::vector<std::string> Memo8;       // the recipients shown
  std::string Edit4;                    // the reply text
  std::vector<std::string> Recipients;  // player-id texts, in pick order
  bool AddMode = false;

  // --- Automatic shout ----------------------------------------------------------------
  struct ShoutLine {
    std::string MsgEdit;
    std::string TimeEdit = "1";
    bool Running = false;     // idle lines have their edits and start button enabled
    uint32_t LastShout = 0;   // tick count of the start or the last shout
    uint32_t IntervalMs = 0;  // fixed when the line starts
  };
  std::array<ShoutLine, kShoutLines> Shouts;

  // --- Letters page ---------------------------------------------------------------------
  // A key goes down on the letters grid: add mode only for exactly Ctrl with
  // the left mouse button held.
  void LetterGridKeyDown(bool CtrlAndLeftButtonOnly);
  void LetterGridKeyUp();
  // A click with Row the grid's current row; row 0 does nothing.
  void LetterGridClick(int32_t Row);
  void Button46Click();  // "傳送": one pending reply and one 199/1 per recipient
  void Button47Click();  // "清除"
  void Button48Click();  // "查玩家": one 199/1 per recipient

  // --- Function page --------------------------------------------------------------------
  void Button62Click();  // "查對應Id": 16/43 when the account text is not empty
  void ChannelBoxClick(int32_t Box, bool Checked);
  void Button36Click();  // "Close Form"
  void Button37Click();  // clears Memo5
  void Button53Click();  // clears Memo10
  void Button61Click();  // the hidden "Clear" of the page "IP:"

  // --- Automatic shout (lines 0..4) ----------------------------------------------------
  void StartShout(int32_t Line);
  void StopShout(int32_t Line);
  void Button59Click();  // "全停": stops every line without asking
  // Once a frame, while in the world and for accounts allowed to shout.
  void AutoShoutTick();

  // Selects the first page and shows the console.
  void ShowConsole();

  // Replies 16/31 and 16/32 (payloads from the minor on).
  void RevNumberRows(std::string_view Payload);
  void RevTextLine(std::string_view Payload);

  // One control line: a control name, then its text. An edit takes the text,
  // a button is pressed (its text ignored), "StringGrid5" clicks the row
  // given ("StringGrid5+" clicks it in add mode), "CheckBoxN" sets channel
  // box N (1..7) and "Headset" the headset box to the text "1" or "0".
  // "Show <memo or grid>" answers its lines. Answers "ok" (with the lines
  // shown) or what went wrong.
  std::string RunControl(std::string_view Line);
  // A memo's lines or a grid's rows as one line of text.
  std::string Contents(std::string_view Control) const;

 private:
  // The recipient's id, or a conversion error.
  int32_t RecipientId(const std::string& Text) const;
  // Sends 199/1 for the recipient and answers its id.
  int32_t AskForRecipient(const std::string& Text);
};

extern TGmForm* GmForm;
