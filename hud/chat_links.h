#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the chat logs ask of other subsystems. Each owner fills its entries
// when it lands; an empty entry gives the neutral answer (false, 0, an empty
// name, nothing happens), so the logs work before their neighbours exist.
struct TChatLinks {
  // --- Local player ------------------------------------------------------------
  std::function<std::string()> LocalPlayerName;
  // The item in the given one of the player's seven look slots (1..7).
  std::function<uint32_t(int32_t Slot)> LookSlotItem;
  // 2 or 3 while a speaker item is worn, else 0.
  std::function<uint8_t()> SpeakerItemKind;
  // Counts a line written to the player's chat archive. It keeps nothing
  // here: the archive decides what it stores.
  std::function<void(const std::string& Line)> AddChatLogLine;

  // --- Senders -------------------------------------------------------------------
  std::function<std::string(uint32_t Id)> WorldPlayerNameById;
  // The first two characters' source for the interserver tag.
  std::function<std::string(uint32_t Id)> ServerNameOfPlayer;
  std::function<bool(uint32_t Id)> IsBlockedSender;
  std::function<uint8_t(uint32_t Id)> AccountKind;
  // The friend list and the guild name list (asked only while the server
  // info flag is set); empty when not found.
  std::function<std::string(uint32_t Id)> FriendName;
  std::function<std::string(uint32_t Id)> GuildListName;
  std::function<bool()> ServerInfoFlag;
  std::function<bool()> OnInterserver;
  // The forbidden-word check; empty: every text is clean.
  std::function<bool(const std::string& Text)> IsTextClean;

  // --- Chat input bar ------------------------------------------------------------
  std::function<void(const std::string& Name)> AddRecentWhisperName;
  std::function<void()> NoteGmYell;
  std::function<void(uint32_t Id)> SetWhisperTarget;
  std::function<void(uint8_t Channel)> SetChannelButton;
  std::function<void(uint8_t Mode)> ApplyChatLayout;
  std::function<void()> ToggleDetachedChat;
  std::function<void(uint8_t Channel)> SetChannelByte;
  std::function<uint8_t()> ChannelByte;  // empty: 2
  // The main button bar's compact layout narrows the ticker.
  std::function<bool()> MainButtonsCompact;

  // --- Other windows -------------------------------------------------------------
  std::function<void()> HidePlayerPopup;
  std::function<void()> ClearShopMessages;
  // The blacklist window's name box, when that window is visible.
  std::function<void(const std::string& Name)> PutBlacklistName;
  // Request 23/77 at the start of loading the layout.
  std::function<void()> SendLayoutRequest;
  // Alpha of the translucent background in display mode 0; empty: no fill.
  std::function<uint8_t()> PanelAlpha;
  // Draws the small figure of a sender at (X, Y); answers whether the
  // mouse is over it. Empty: no figure.
  std::function<bool(uint32_t SenderId, int32_t X, int32_t Y)> DrawSenderFigure;
};

TChatLinks& ChatLinks();
// Empties every entry (tests, program end).
void ResetChatLinks();
