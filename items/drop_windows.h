#pragma once
#include <functional>
#include <string_view>

// The windows that take items dropped on them come to the top of the main
// screen when a drag starts on an item icon, each only while its "raised"
// flag is clear; the flag is set then and the window clears it itself (when
// it opens). The flags of the windows that have not landed live on their
// facades.
void RaiseDropWindows();

// The raised flags of the drop windows that live above the items. Filled in
// app/; an empty slot (neutral: nullptr) leaves its window out.
struct TDropWindowLinks {
  // The purse window's flag.
  std::function<bool*()> PurseRaised;
  // The HP/SP balance window's flag.
  std::function<bool*()> BalanceRaised;
  // The service panels' flags by window class; neutral: nullptr (the
  // window's facade keeps the flag).
  std::function<bool*(std::string_view name)> PanelRaised;
  // The raised flags of the potential and potential recovery windows;
  // neutral: nullptr (the window's facade keeps the flag).
  std::function<bool*(std::string_view name)> PotentialRaised;
  // The forging window's flag.
  std::function<bool*()> ForgingRaised;
};
TDropWindowLinks& DropWindowLinks();
