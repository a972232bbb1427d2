#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the chat logs ask of the subsystems above them; every call goes
// through links::Call or links::Ask, so an empty entry gives its neutral
// answer.
struct TChatLinks {
  // --- Senders -------------------------------------------------------------------
  std::function<bool(uint32_t Id)> IsBlockedSender;  // neutral: false
  // The server-side blacklist window; by id alone unless ByName. neutral:
  // false
  std::function<bool(uint32_t Id, const std::string& Name, bool ByName)> IsBlacklisted;
  // The friend list and the guild name list (asked only while the server
  // info flag is set); empty when not found. neutral: empty
  std::function<std::string(uint32_t Id)> FriendName;
  std::function<std::string(uint32_t Id)> GuildListName;
  std::function<bool()> ServerInfoFlag;  // neutral: false
  // The forbidden-word check. neutral: true (every text is clean)
  std::function<bool(const std::string& Text)> IsTextClean;

  // --- Chat input bar (neutral: nothing, unless named) ------------------------------
  // Every outgoing chat line passes it before it is sent: trimmed, banned
  // words masked. neutral: the line as it is
  std::function<std::string(const std::string& Line)> MaskBannedWords;
  // Windowed (not full-screen) play, where the chat may move into its own
  // window. neutral: false
  std::function<bool()> Windowed;
  // World lines are spaced 5 s apart while this holds. neutral: false
  std::function<bool()> InOwnCityWithCountedItem;
  std::function<bool()> InAlliance;  // neutral: false
  // A friend or guild member of that name: its id and whether it is
  // offline. neutral: false (none)
  std::function<bool(const std::string& Name, uint32_t& Id, bool& Offline)> FriendByName;
  std::function<bool(const std::string& Name, uint32_t& Id, bool& Offline)> GuildMemberByName;
  // A friend, guild member or mailbox still holds an unread message.
  // neutral: false
  std::function<bool()> AnyUnreadMessage;
  // The message log window (the notice icon's click).
  std::function<void()> ShowMessageLog;
  // The main button bar's compact layout narrows the ticker. neutral: false

  // --- Other windows (neutral: nothing, unless named) -------------------------------
  std::function<void()> HidePlayerPopup;
  std::function<void()> ClearShopMessages;
  // The bulletin window's text, emptied or added to.
  std::function<void()> ClearBulletin;
  std::function<void(const std::string& Text)> AddBulletinText;
  // Queues a line for the shop window's scrolling banner.
  std::function<void(const std::string& Text, uint8_t Kind)> AddBannerLine;
  // The blacklist window's name box, when that window is visible.
  std::function<void(const std::string& Name)> PutBlacklistName;
  // The GM console's headset box: a game master hears world lines only
  // while it is ticked. neutral: true (nothing hides them)
  std::function<bool()> GmHeadsetOn;
  // The EXP-bonus scene window's page while the window is shown (pages
  // start at 1). neutral: 0 (not shown)
  std::function<uint32_t()> SceneExpPage;
  // Request 23/77 at the start of loading the layout.
  std::function<void()> SendLayoutRequest;
  // Draws the small figure of a sender at (X, Y); answers whether the
  // mouse is over it. neutral: false (no figure)
  std::function<bool(uint32_t SenderId, int32_t X, int32_t Y)> DrawSenderFigure;
};

TChatLinks& ChatLinks();
// Empties every entry (tests, program end).
void ResetChatLinks();
