#pragma once
// The emblem editor page of the guild window: the 24 x 24 drawing grid, the
// palette, eight tool buttons, the strip of emblems (the guild's own and the
// player's emblem files), Load, Store and the leader's Upload (39/18). It
// draws with the social window's editor core and keeps this page's own
// rules: "sample255" always last in the strip, a file's name up to its
// ".ens", the strip moving while a picture lies beyond the five shown.
// The hosting window passes its paint and mouse calls on while the page is
// open; the page's controls are children of the host.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/social/emblem_editor.h"

class TFq_FixedButton;
class TFq_GrBasic;
class TFq_HInputDevice;
class TFq_panel;

class TGuildEmblemEditor {
 public:
  // Places relative to the hosting window.
  static constexpr int32_t kGridX = 25, kGridY = 125, kCell = 10;
  static constexpr int32_t kPaletteX = 140, kPaletteY = 372, kSwatchStep = 15;
  static constexpr int32_t kPreviewX = 242, kPreviewY = 68;
  static constexpr int32_t kStripX = 56, kStripY = 68, kStripStep = 28;
  static constexpr int32_t kTools = 8;

  explicit TGuildEmblemEditor(TFq_GrBasic& Host);

  TEmblemEditor Core;

  // Every control shown (Upload only to the guild leader), the strip
  // rebuilt; Close hides them and drops a stroke.
  void Open();
  void Close();
  bool IsOpen() const { return open_; }

  // Blank picture as the one snapshot, the pen, the strip emptied.
  void ResetEditor();
  // k 0..4 the tools Point, Line, Box, Circle, Fill; 5 Undo, 6 Redo,
  // 7 Delete.
  void ToolClick(int32_t K);
  // The guild's emblem, then the user folder's emblem files.
  void ListEnsignFiles();
  void LoadClick();
  void SaveEnsignFile();
  // The drawn picture is what 39/18 carries.
  void UploadEnsign();
  void ScrollFilesLeft();
  void ScrollFilesRight();

  // The host's paint: the palette picture and the preview frame.
  void Paint();
  // After the host's controls: the colour mark, the grid, preview, strip,
  // stroke preview and the strip's name tip.
  void PaintOverlay(const TFq_HInputDevice& Device);
  // The host's mouse in screen coordinates. Down answers whether the page
  // took the press; Move whether the window must not be dragged by it.
  bool LeftButtonDown(int32_t X, int32_t Y);
  bool MouseMove(int32_t X, int32_t Y);
  void LeftButtonUp();

  std::array<TFq_FixedButton*, kTools> ToolButtons{};
  TFq_FixedButton* LoadButton = nullptr;
  TFq_FixedButton* StoreButton = nullptr;
  TFq_FixedButton* UploadButton = nullptr;
  TFq_FixedButton* LeftArrow = nullptr;
  TFq_FixedButton* RightArrow = nullptr;
  TFq_panel* GridFrame = nullptr;

 private:
  std::vector<TFq_GrBasic*> Controls() const;
  void DrawSwatch(uint8_t Colour, int32_t X, int32_t Y);

  TFq_GrBasic& host_;
  bool open_ = false;
  int32_t palette_ = -1;
  int32_t previewFrame_ = -1;
};

// The strip's files in listing order: the name up to the final ".ens",
// "sample255" held back to the end. Each pair is (shown name, file).
std::vector<std::pair<std::string, std::string>> GuildEmblemStripFiles(
    const std::vector<std::string>& Listed);
