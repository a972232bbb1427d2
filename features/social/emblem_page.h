#pragma once
// The emblem editor page of the social window's guild tab: the magnified
// canvas, the palette, the tool buttons, the strip of emblems to start from,
// saving to user\MySample.ens and the upload of the emblem (39/18).

#include <array>
#include <cstdint>

#include "features/social/emblem_editor.h"

class TFq_FixedButton;
class TFq_FixedForm;
class TFq_HInputDevice;
class TFq_panel;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net

class TSocialEmblemPage {
 public:
  // Window coordinates of the page's parts.
  static constexpr int32_t kCanvasX = 48, kCanvasY = 145, kCell = 10;
  static constexpr int32_t kPaletteX = 105, kPaletteY = 422, kPaletteStep = 15;
  static constexpr int32_t kPreviewX = 253, kPreviewY = 83;
  static constexpr int32_t kStripX = 67, kStripY = 83, kStripStep = 28;

  explicit TSocialEmblemPage(TFq_FixedForm& Owner);

  TEmblemEditor Editor;

  // The page's own controls shown (the thirteen buttons and the preview
  // frame) with the preview and the strip; the guild tab's sub-page switch
  // runs its common steps first.
  void Open();
  // Every control of the page hidden.
  void Close();
  bool IsOpen() const { return open_; }

  // The page painter: the canvas backdrop and the palette while in a guild.
  void Paint();
  // After the window's controls: the palette mark, the canvas, the preview,
  // the strip, the shape being drawn and the strip's name tip.
  void PaintOverlay(const TFq_HInputDevice& Device);
  // The window's mouse, in screen coordinates; true when the page took it.
  bool LeftButtonDown(int32_t X, int32_t Y);
  void LeftButtonUp();
  void MouseMove(int32_t X, int32_t Y);

  void ChoosePointTool() { ChooseTool(TEmblemEditor::kPoint); }
  void ChooseLineTool() { ChooseTool(TEmblemEditor::kLine); }
  void ChooseSquareTool() { ChooseTool(TEmblemEditor::kSquare); }
  void ChooseCircleTool() { ChooseTool(TEmblemEditor::kCircle); }
  void ChooseFillTool() { ChooseTool(TEmblemEditor::kFill); }
  void UndoEmblem() { Editor.Undo(); }
  void RedoEmblem() { Editor.Redo(); }
  void ClearEmblem() { Editor.Clear(); }
  void StripLeft() { Editor.StripLeft(); }
  void StripRight() { Editor.StripRight(); }
  // 39/18 with the canvas, for a member with the emblem permission.
  void UploadEmblem();
  // Writes user\MySample.ens and rebuilds the strip.
  void SaveEmblem();
  void ReloadEmblems();
  // The own guild's, the allies' and the user folder's emblems.
  void LoadEmblemList();

  std::array<TFq_FixedButton*, 5> ToolButtons{};  // by tool number
  TFq_FixedButton* UndoButton = nullptr;
  TFq_FixedButton* RedoButton = nullptr;
  TFq_FixedButton* ClearButton = nullptr;
  TFq_FixedButton* ReadButton = nullptr;
  TFq_FixedButton* SaveButton = nullptr;
  TFq_FixedButton* UploadButton = nullptr;
  TFq_FixedButton* LeftArrow = nullptr;
  TFq_FixedButton* RightArrow = nullptr;
  TFq_panel* PreviewFrame = nullptr;

 private:
  void ChooseTool(uint8_t Tool);
  void DrawColourSquare(uint8_t Colour, int32_t X, int32_t Y);
  int32_t Picture(int32_t& Index, const char* Name);

  TFq_FixedForm& owner_;
  bool open_ = false;
  int32_t colours_ = -1;   // "icon_mixpaints_1"
  int32_t palette_ = -1;   // "Icon_mixpaints_1"
  int32_t backdrop_ = -1;  // "Icon_drafting_1"
};

// What the next 39/18 carries: the window that uploads puts its own
// packed picture here just before sending.
void SetUploadEmblem(const TEnsignPixels& Packed);

// Request 39/18 (the emblem of the social window's editor) and reply 43/10
// (the strip is rebuilt).
void RegisterEmblemMessages(net::Dispatcher& handlers, net::Composer& builders);
