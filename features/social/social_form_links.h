#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class TFq_FixedForm;

// The guild tab's pages as the frame drives them; the guild subsystem,
// above this folder, builds them.
class TSocialGuildPagesBase {
 public:
  virtual ~TSocialGuildPagesBase() = default;
  virtual void Open() = 0;   // the guild tab chosen: its last page shows
  virtual void Close() = 0;  // another tab chosen: every guild control hides
  virtual void Paint() = 0;  // each frame while the tab shows
  // World entry: the row ticks and the member table's ticks and states.
  virtual void ResetSocialState() = 0;
  // A double click at a point relative to the window; true when a page
  // took it.
  virtual bool DblClick(int32_t, int32_t) { return false; }
  // Told each sub-page (1..6) the pages switch to, so the frame can keep
  // its own page number and open the pages it holds itself.
  std::function<void(uint8_t Page)> PageChosen;
};

// What the social window asks of subsystems above it; filled in app/.
struct TSocialFormLinks {
  // The player belongs to a guild (the guild model). neutral: false
  std::function<bool()> InGuild;
  // Builds the guild pages on the window. neutral: none (the tab shows an
  // empty page)
  std::function<std::unique_ptr<TSocialGuildPagesBase>(TFq_FixedForm& Owner)> MakeGuildPages;
};
TSocialFormLinks& SocialFormLinks();
