#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// The in-game shortcut keys as an ordered table of rows, which TForm1's
// ShortcutKeys walks; the owners of windows not built yet replace the rows of
// their keys from app/.
namespace shell {

// What a row makes of a key: go on to the next row, stop with the key used,
// or stop with it not used.
enum class KeyAnswer : uint8_t { Pass, Used, Refused };

using ShortcutAction = std::function<KeyAnswer(uint16_t& key, uint8_t shift)>;

// A row matches a key when Key is 0 (any key) or equal, and
// (shift & ShiftMask) == ShiftValue.
struct TShortcutRow {
  uint16_t Key = 0;
  uint8_t ShiftMask = 0;
  uint8_t ShiftValue = 0;
  ShortcutAction Action;  // empty: Pass
};

class TShortcutKeyTable {
 public:
  TShortcutKeyTable() { Reset(); }

  // Replaces the row of a key (not 0) with the same shift test in place; a
  // new row goes at the end, among the Ctrl rows.
  void Set(uint16_t key, uint8_t shiftMask, uint8_t shiftValue, ShortcutAction action);
  // A Ctrl row: the key is used; the action runs unless mini-game 18 runs.
  void SetCtrlKey(uint16_t key, std::function<void()> action);
  // The first row that does not pass decides; none: Pass.
  KeyAnswer Run(uint16_t& key, uint8_t shift) const;
  // Back to the game's own rows: the social window, F1..F8 (the hot-key
  // bar's slots), the chat input bar, keys without Ctrl refused, then Ctrl+E,
  // F, G, S and T (empty until their windows set them), A the character
  // status window, I the equipment window, M the quest log.
  void Reset();

  std::vector<TShortcutRow> Rows;
};

TShortcutKeyTable& ShortcutKeyTable();

// Whether a point lies in the ellipse of radii (rx, ry) about the origin:
// (dx/rx)^2 + (dy/ry)^2 <= 1, the edge inside, in integers.
bool InsideEllipse(int32_t dx, int32_t dy, int32_t rx, int32_t ry);

// Event triggers sweep the feature windows and the main button bar with
// them, and a talk that ends without a story box shows it nowhere again: once
// no event runs and the chat log and the hot-key bar are up (no cut-scene,
// story box or game holds the screen), the bar is made visible again.
void RestoreMainButtonBar();

}  // namespace shell
