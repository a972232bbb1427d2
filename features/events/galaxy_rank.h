#pragma once
// The cross-server ranking pages: one page per server (or round of the
// final) and contest kind, kept in arrival order, each page's entries in
// ranking order, and the window whose two-column list shows one page.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TFq_SelectText;

// One ranked player as received (72 bytes); the client reads three fields.
struct TGalaxyRankEntry {
  static constexpr size_t kSize = 72;
  std::array<uint8_t, kSize> Bytes{};

  uint8_t Server() const { return Bytes[4]; }
  // The length byte at 5 and up to 14 bytes of text.
  std::string Name() const;
  uint8_t OrderKey() const { return Bytes[20]; }
};

struct TGalaxyRankPageInfo {
  uint8_t Number = 0;  // server number, or 96..99 for a round of the final
  uint8_t Kind = 0;    // 1 PVP, 2 melee
  uint8_t Count = 0;   // entries as last received
  std::string Title;   // built when the page is first added
};

// "[Round 1]".."[Round 4]" for 99, 97, 98, 96, else "Rank<n> Server"; the
// kind's "  PVP" or "  Melee", then "game".
std::string GalaxyRankPageTitle(uint8_t Number, uint8_t Kind);
// Ascending by the order key; equal keys keep their order.
void SortGalaxyRankEntries(std::vector<TGalaxyRankEntry>& Entries);

class TGalaxyRankForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 330;
  static constexpr int32_t kHeight = 360;
  static constexpr int32_t kLineHeight = 20;
  // Room for the header and 101 entries; the page count is a byte.
  static constexpr size_t kMaxEntries = 101;
  static constexpr size_t kMaxPages = 255;
  static constexpr uint32_t kWhite = 0xFFFFFF;
  static constexpr uint32_t kNameColour = 0x1594FF;

  TGalaxyRankForm();
  ~TGalaxyRankForm() override;

  // Reply 36/9 (payload from the minor): number, kind, u16 count, entries.
  // Only whole entries present in the body are read, at most 101. A new
  // page beyond the 255th raises RangeError and changes nothing.
  void ParseGalaxyRankPage(std::string_view Payload);
  // Appends a page record; the first page becomes the shown page. Answers
  // the new page's number (1-based).
  int32_t AddGalaxyRankPage(uint8_t Number, uint8_t Kind, uint8_t Count);
  void SortGalaxyRankEntries(int32_t Page);
  // Fills the two columns from a page (1-based); a page that does not exist
  // leaves them as they are.
  void ShowGalaxyRankPage(int32_t Page);
  // The page arrows: the shown page moves by Step when that page exists.
  void TurnPage(int32_t Step);
  void Paint() override;

  std::vector<TGalaxyRankPageInfo> Pages;
  std::vector<std::vector<TGalaxyRankEntry>> Entries;  // per page, in ranking order
  uint8_t PageCount = 0;
  uint8_t ShownPage = 0;  // 0 until the first page arrives

  TFq_panel* ListPanel = nullptr;
  TFq_SelectText* Names = nullptr;
  TFq_SelectText* Servers = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
};

// The one ranking window; no row of the loading routine makes it, so it is
// made, hidden and registered with the window manager, by the first reply
// that needs it (GalaxyRankWindow) and freed with the other windows.
extern TGalaxyRankForm* Hv_GalaxyRankForm;
TGalaxyRankForm& GalaxyRankWindow();

namespace net {
class Dispatcher;
}  // namespace net
// Replies 36/9 (a page) and 36/10 (show the window).
void RegisterGalaxyRankMessages(net::Dispatcher& Handlers);
