#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/form.h"

class TFq_FixedButton;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// One record of the news text: four fields, each ended by a carriage return.
struct TNewsRecord {
  std::string Address;
  std::string Kind;  // the kind number as sent
  std::string Note;
  std::string Title;
};

// The complete records of a news text, at most twelve. Reading stops at the
// first record that is cut short or whose kind is not a decimal number, and
// what came before it is kept.
std::vector<TNewsRecord> ParseNewsText(std::string_view Text);
// The title as the panel draws it: longer than 22 bytes, its first 20 (never
// half a Big5 character) and "...".
std::string NewsTitle(const std::string& Title);
// The kind number's word: 1 "EXP", 2 "Chat", 3 "INT", 4 "problem", else its
// digits.
std::string NewsKindWord(const std::string& Kind);
// The news source: the text of the file the "news.source" setting names,
// inside the installation folder; empty when there is none.
std::string ReadNewsSource();
// Opens a page address from outside in the browser: only an https address
// without control characters; anything else is logged and opens nothing.
bool OpenOutsidePage(const std::string& Address);

// What the panels ask of the mini-map frame and the web service, which lie
// above them; the program fills the slots (app/links_events_book.cpp). Neutral answers in
// the comments.
struct TForumLinks {
  // Whether the forum icon flashes (false) and starting its flash (nothing).
  std::function<bool()> ForumIconFlashing;
  std::function<void()> FlashForumIcon;
  // The web service's topic lines when a service address is set (nothing:
  // the news source is read).
  std::function<std::optional<std::string>()> ForumTopics;
};
TForumLinks& ForumLinks();

struct TNewsEntry {
  std::string Address;
  std::string Note;
  std::string Title;  // as drawn
  std::string KindWord;
  uint8_t Visited = 0;
};

struct TForumRec {
  std::string Title;
  uint8_t Read = 0;
};

// The news panel: twelve news entries of the news source with their kind
// words, the titles the player has read, an optional invitation line from
// "Data\Url.dat", and the request that tells the server which link was
// followed (88/20). One instance, Hv_ForumForm.
class THv_ForumForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 564;
  static constexpr int32_t kHeight = 417;
  static constexpr int32_t kPlainHeight = 384;
  static constexpr int32_t kEntries = 12;
  static constexpr int32_t kReadMemory = 20;
  static constexpr uint8_t kInvitationLink = 99;
  static constexpr int32_t kInvitationX = 33;
  static constexpr int32_t kInvitationY = 340;
  static constexpr const char* kInvitationText = "Accept the invitation to our community";
  static constexpr int32_t kTitleOffset = 104;
  static constexpr int32_t kCharWidth = 6;

  THv_ForumForm();
  ~THv_ForumForm() override;

  void Show() override;
  void Paint() override;
  void Click() override;
  void LoadNews();
  // Entry 1..12; other values do nothing.
  void OpenEntry(int32_t Index);
  // Replies, payload from the minor on.
  void RevNewsNotice(std::string_view Payload);  // 88/25
  void RevReadReward(std::string_view Payload);  // 88/28

  // The top-left corner of entry 1..12, relative to the window.
  static TPoint EntryPos(int32_t Index);
  // The entry 1..12 whose title box holds the screen point, 0 none.
  int32_t EntryAt(TPoint Screen) const;
  bool OverInvitation(TPoint Screen) const;

  std::array<TNewsEntry, kEntries + 1> Entries{};       // 1..12
  std::array<TForumRec, kReadMemory + 1> ReadMemory{};  // 1..20
  uint8_t LastLink = 0;
  uint8_t Invitation = 0;
  std::string InvitationAddress;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;

 private:
  void ApplyLayout();
};

// The link panel: three picture buttons, each opening one page of the
// settings "forum.link1" to "forum.link3", and a button that opens the news
// panel. Reached from the mini-map frame's forum icon. One instance,
// IY_ForumForm.
class TIY_ForumForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 346;
  static constexpr int32_t kHeight = 345;

  TIY_ForumForm();
  ~TIY_ForumForm() override;

  // Tag 1..3 opens its page; other tags do nothing.
  void OpenLink(int32_t Tag);
  void OpenNews();

  std::array<TFq_FixedButton*, 4> LinkButtons{};  // by tag 1..3
  TFq_FixedButton* NewsButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
};

extern THv_ForumForm* Hv_ForumForm;
extern TIY_ForumForm* IY_ForumForm;

// Replies 88/25 and 88/28 and the request 88/20.
void RegisterForumMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_forum(registration::WindowRegistry& Factories);
