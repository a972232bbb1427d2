// The emblem editor page of the social window.
#include "features/social/emblem_page.h"

#include <string>

#include "features/social/guild_page_links.h"
#include "features/social/social_form.h"
#include "features/social/social_form_links.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

// Puts the emblem editor on its owner window and turns buttons and mouse into calls on Editor,
// which holds the drawing. The window passes screen coordinates; the page subtracts the window's
// position and divides by the cell size to get canvas cells. PaintOverlay draws everything afresh
// from Editor's state. An upload copies the packed canvas into a buffer shared by the whole
// program, and the builder registered for 39/18 reads the request body from there. The strip is
// rebuilt after a save, on the read button and when 43/10 arrives.
constexpr const char* kEmblemOwner = "emblem editor";
// 24 cells of 10 pixels, 240 in all.
constexpr int32_t kEmblemCanvasSide = kEnsignSide * TSocialEmblemPage::kCell;
constexpr int32_t kEmblemMessageMs = 3000;

// What 39/18 carries: the canvas packed by the last upload.
TEnsignPixels& UploadedEmblem() {
  // Made on the first call and filled with 0xFF, so a request built before any upload still has a
  // body of full size.
  static TEnsignPixels packed = [] {
    TEnsignPixels blank{};
    blank.fill(0xFF);
    return blank;
  }();
  return packed;
}

TFq_FixedButton* EmblemButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                              int32_t w = 33, int32_t h = 26) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  // Hidden until Open shows the page.
  b->Visible = false;
  return b;
}

// The right and bottom edges are outside, so adjoining cells never both claim a pixel and the last
// canvas pixel, 239, falls in cell 23.
bool InEmblemRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t w, int32_t h) {
  return x >= left && x < left + w && y >= top && y < top + h;
}

}  // namespace

// The page keeps a reference to the window and its button handlers keep this, so the window must
// outlive the page and the page must not be moved or copied while the buttons exist.
TSocialEmblemPage::TSocialEmblemPage(TFq_FixedForm& Owner) : owner_(Owner) {
  // The emblems are drawn through the palette; until now nothing filled it.
  InitEnsignPalette();
  struct ToolLook {
    const char* Picture;
    int32_t X;
    uint8_t Tool;
  };
  // Listed as they stand on the toolbar, left to right, while ToolButtons is indexed by tool
  // number: the fill is tool 1 but comes last, at 169.
  constexpr ToolLook kTools[] = {{"Btn_drawpoint_1", 37, TEmblemEditor::kPoint},
                                 {"Btn_drawLine_1", 70, TEmblemEditor::kLine},
                                 {"Btn_drawsquare_1", 103, TEmblemEditor::kSquare},
                                 {"Btn_darwcircle_1", 136, TEmblemEditor::kCircle},
                                 {"btn_fillColor_1", 169, TEmblemEditor::kFill}};
  for (const ToolLook& t : kTools) {
    TFq_FixedButton* b = EmblemButton(&Owner, t.Picture, t.X, 394);
    // Copied because the handler runs long after the loop's t is gone.
    const uint8_t tool = t.Tool;
    b->OnLeftUp = [this, tool] { ChooseTool(tool); };
    ToolButtons[tool] = b;
  }
  UndoButton = EmblemButton(&Owner, "Btn_Updo_1", 202, 394);
  UndoButton->OnLeftUp = [this] { UndoEmblem(); };
  RedoButton = EmblemButton(&Owner, "Btn_ReDo_1", 235, 394);
  RedoButton->OnLeftUp = [this] { RedoEmblem(); };
  ClearButton = EmblemButton(&Owner, "Btn_Delete_2", 268, 394);
  ClearButton->OnLeftUp = [this] { ClearEmblem(); };
  ReadButton = EmblemButton(&Owner, "Btn_readFile_1", 52, 113);
  ReadButton->OnLeftUp = [this] { ReloadEmblems(); };
  SaveButton = EmblemButton(&Owner, "Btn_saveFile_1", 92, 113);
  SaveButton->OnLeftUp = [this] { SaveEmblem(); };
  UploadButton = EmblemButton(&Owner, "Btn_UpLoad_1", 250, 113);
  UploadButton->OnLeftUp = [this] { UploadEmblem(); };
  LeftArrow = EmblemButton(&Owner, "Btn_ArrowL_1", 40, 81, 17, 27);
  LeftArrow->OnLeftUp = [this] { StripLeft(); };
  RightArrow = EmblemButton(&Owner, "Btn_ArrowR_1", 215, 81, 17, 27);
  RightArrow->OnLeftUp = [this] { StripRight(); };
  PreviewFrame = new TFq_panel(&Owner);
  PreviewFrame->SetPicture("icon_portentFram_1", 252, 82, 28, 28, false, 0, 0, 0, 0);
  PreviewFrame->HoverLook = false;
  PreviewFrame->Visible = false;
  // Has to come after the loop above, as ChooseTool uses all five tool buttons without a null
  // check.
  ChooseTool(TEmblemEditor::kPoint);
}

void TSocialEmblemPage::Open() {
  open_ = true;
  for (TFq_FixedButton* b : ToolButtons)
    b->Visible = true;
  // The casts give the list one element type, as the frame is not a button. A control added to the
  // page belongs both here and in Close.
  for (TFq_GrBasic* c :
       {static_cast<TFq_GrBasic*>(UndoButton), static_cast<TFq_GrBasic*>(RedoButton),
        static_cast<TFq_GrBasic*>(ClearButton), static_cast<TFq_GrBasic*>(ReadButton),
        static_cast<TFq_GrBasic*>(SaveButton), static_cast<TFq_GrBasic*>(UploadButton),
        static_cast<TFq_GrBasic*>(LeftArrow), static_cast<TFq_GrBasic*>(RightArrow),
        static_cast<TFq_GrBasic*>(PreviewFrame)})
    c->Visible = true;
  Editor.PackCanvas();
}

void TSocialEmblemPage::Close() {
  open_ = false;
  // Drops a shape still being drawn, so it does not show up when the page opens again. The canvas
  // and its history are kept.
  Editor.Leave();
  for (TFq_FixedButton* b : ToolButtons)
    b->Visible = false;
  for (TFq_GrBasic* c :
       {static_cast<TFq_GrBasic*>(UndoButton), static_cast<TFq_GrBasic*>(RedoButton),
        static_cast<TFq_GrBasic*>(ClearButton), static_cast<TFq_GrBasic*>(ReadButton),
        static_cast<TFq_GrBasic*>(SaveButton), static_cast<TFq_GrBasic*>(UploadButton),
        static_cast<TFq_GrBasic*>(LeftArrow), static_cast<TFq_GrBasic*>(RightArrow),
        static_cast<TFq_GrBasic*>(PreviewFrame)})
    c->Visible = false;
}

// Exactly the chosen tool's button stays down. Undo, redo and clear act once and select nothing,
// so they are raised again.
void TSocialEmblemPage::ChooseTool(uint8_t Tool) {
  Editor.Tool = Tool;
  for (size_t t = 0; t < ToolButtons.size(); ++t)
    ToolButtons[t]->StayDown = t == Tool;
  for (TFq_FixedButton* b : {UndoButton, RedoButton, ClearButton})
    if (b) b->StayDown = false;
}

// Looks the picture up once and keeps the index in the caller's field. A name not found is loaded
// from the packs and looked up again; if that fails too, Index stays negative and the next paint
// tries anew.
int32_t TSocialEmblemPage::Picture(int32_t& Index, const char* Name) {
  if (Index >= 0 || !PicDB) return Index;
  Index = PicDB->IndexOfName(Name);
  if (Index < 0) {
    PicDB->LoadFromPacks(Name, 0, 0, false);
    Index = PicDB->IndexOfName(Name);
  }
  return Index;
}

void TSocialEmblemPage::Paint() {
  if (!links::Ask(SocialFormLinks().InGuild, false) || !PicDB) return;
  const TPoint at = owner_.AbsolutePos();
  // Four pixels left of and above the canvas origin at (48, 145), so the backdrop starts just
  // outside the cells.
  if (Picture(backdrop_, "Icon_drafting_1") >= 0)
    PicDB->Draw(backdrop_, at.X + 44, at.Y + 141, true, 0);
  if (Picture(palette_, "Icon_mixpaints_1") >= 0)
    PicDB->Draw(palette_, at.X + kPaletteX, at.Y + kPaletteY, true, 0);
}

void TSocialEmblemPage::DrawColourSquare(uint8_t Colour, int32_t X, int32_t Y) {
  if (!PicDB || Picture(colours_, "icon_mixpaints_1") < 0) return;
  // The palette picture holds two rows of eight squares, 15 apart. Colour 10 is column 2, row 1,
  // so it is cut from (34, 19) to (43, 28).
  const int32_t sx = 4 + kPaletteStep * (Colour % 8), sy = 4 + kPaletteStep * (Colour / 8);
  PicDB->DrawRect(colours_, X, Y, TRect{sx, sy, sx + 9, sy + 9}, true, 0);
}

// The drawing order is what layers the page: the shape in progress goes over the canvas, and the
// name tip comes last so that nothing covers it.
void TSocialEmblemPage::PaintOverlay(const TFq_HInputDevice& Device) {
  const TPoint at = owner_.AbsolutePos();
  // The palette's mark.
  const int32_t column = Editor.Colour % 8, row = Editor.Colour / 8;
  // For colour 10 the mark starts at (138, 440) from the window's corner: 105 + 30 + 3 and 422 +
  // 15 + 3.
  const int32_t mx = at.X + kPaletteX + kPaletteStep * column + 3;
  const int32_t my = at.Y + kPaletteY + kPaletteStep * row + 3;
  TRect mark{mx, my, mx + 16, my + 16};
  FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, mark, 0xFFFF, 2);
  // The canvas.
  for (int32_t x = 0; x < kEnsignSide; ++x)
    for (int32_t y = 0; y < kEnsignSide; ++y)
      DrawColourSquare(Editor.Canvas[size_t(x * kEnsignSide + y)], at.X + kCanvasX + kCell * x,
                       at.Y + kCanvasY + kCell * y);
  // The preview at its actual size, and the strip.
  Editor.PackCanvas();
  DrawEnsign(Editor.Packed, at.X + kPreviewX, at.Y + kPreviewY);
  for (int32_t k = 0; k < kEmblemStripCells; ++k) {
    const size_t index = size_t(Editor.StripStart) + size_t(k);
    if (index >= Editor.EmblemList.size()) break;
    // The strip holds unpacked canvases, so each is packed into a local for drawing, which leaves
    // Editor.Packed with the canvas.
    TEnsignPixels packed{};
    PackEmblem(Editor.EmblemList[index], packed);
    DrawEnsign(packed, at.X + kStripX + kStripStep * k, at.Y + kStripY);
  }
  // The shape being drawn, without touching the canvas.
  if (Editor.Drawing && Editor.Tool != TEmblemEditor::kPoint &&
      Editor.Tool != TEmblemEditor::kFill) {
    // Takes the same cells as Release and applies the same bounds as PaintCell, so the preview
    // shows what letting go will paint.
    for (const TEmblemCell& c : Editor.ShapeCells())
      if (c.X >= 0 && c.X < kEnsignSide && c.Y >= 0 && c.Y < kEnsignSide)
        DrawColourSquare(Editor.Colour, at.X + kCanvasX + kCell * c.X,
                         at.Y + kCanvasY + kCell * c.Y);
  }
  // The name of the strip cell under the mouse.
  for (int32_t k = 0; k < kEmblemStripCells; ++k) {
    const size_t index = size_t(Editor.StripStart) + size_t(k);
    if (index >= Editor.EmblemList.size()) break;
    const int32_t left = at.X + kStripX + kStripStep * k, top = at.Y + kStripY;
    if (!InEmblemRect(Device.MouseX, Device.MouseY, left, top, kEnsignSide, kEnsignSide)) continue;
    DrawTipBox(left + 60, top, Editor.EmblemNames[index], 0xFFFFFF, 0xF98B3D, 0xFF0000);
    break;
  }
}

// Tries the strip, then the palette, then the canvas, and returns false when none was hit so the
// window can use the press itself. None of the mouse methods looks at open_, so the window must
// call them only while the page is open.
bool TSocialEmblemPage::LeftButtonDown(int32_t X, int32_t Y) {
  const TPoint at = owner_.AbsolutePos();
  const int32_t x = X - at.X, y = Y - at.Y;
  for (int32_t k = 0; k < kEmblemStripCells; ++k) {
    const size_t index = size_t(Editor.StripStart) + size_t(k);
    if (index >= Editor.EmblemList.size()) break;
    // Strip emblems are 24 wide and 28 apart. The first takes x 67 to 90 and the second 95 to 118;
    // a press in the gap between them takes no emblem.
    if (InEmblemRect(x, y, kStripX + kStripStep * k, kStripY, kEnsignSide, kEnsignSide)) {
      Editor.TakeEmblem(index);
      return true;
    }
  }
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t column = 0; column < 8; ++column)
      if (InEmblemRect(x, y, kPaletteX + kPaletteStep * column + 4,
                       kPaletteY + kPaletteStep * row + 4, 14, 14)) {
        // The second row starts at 8, so column 2 of row 1 is colour 10.
        Editor.Colour = uint8_t(8 * row + column);
        return true;
      }
  if (!InEmblemRect(x, y, kCanvasX, kCanvasY, kEmblemCanvasSide, kEmblemCanvasSide)) return false;
  // The rectangle test above keeps both differences from going negative, where division would
  // round towards zero and give cell 0. An x of 127 gives (127 - 48) / 10 = 7.
  Editor.Press({(x - kCanvasX) / kCell, (y - kCanvasY) / kCell});
  return true;
}

void TSocialEmblemPage::LeftButtonUp() {
  // Does nothing without a stroke under way, so the window may pass on every release.
  Editor.Release();
}

void TSocialEmblemPage::MouseMove(int32_t X, int32_t Y) {
  const TPoint at = owner_.AbsolutePos();
  const int32_t x = X - at.X, y = Y - at.Y;
  if (InEmblemRect(x, y, kCanvasX, kCanvasY, kEmblemCanvasSide, kEmblemCanvasSide)) {
    // Drawing on the canvas must not drag the window along.
    owner_.Grabbed = false;
    Editor.Move({(x - kCanvasX) / kCell, (y - kCanvasY) / kCell});
    return;
  }
  // Leaving the canvas ends the stroke for good: coming back with the button still down draws
  // nothing until the next press.
  Editor.Leave();
  // The strip and the palette do not drag the window either. The first rectangle spans x 63 to
  // 202, up to the right edge of the fifth emblem; the second is eight by two palette steps.
  if (InEmblemRect(x, y, 63, 79, 140, 28) || InEmblemRect(x, y, kPaletteX, kPaletteY, 120, 30))
    owner_.Grabbed = false;
}

void TSocialEmblemPage::UploadEmblem() {
  // Asked before the buffer is touched, so a refusal leaves the picture of the last upload in
  // place.
  if (!links::Ask(GuildPageLinks().OwnPermission, false, uint8_t(5))) {
    ShowTimedMessage("No right to change emblem", kEmblemMessageMs);
    return;
  }
  Editor.PackCanvas();
  // Must come before Send, since the builder takes the body from this buffer and not from the
  // editor. Later strokes do not reach it until the next upload.
  UploadedEmblem() = Editor.Packed;
  if (FConnect) FConnect->Send(39, 18, 0);
  ShowTimedMessage("Upload icon", kEmblemMessageMs);
}

void TSocialEmblemPage::SaveEmblem() {
  Editor.PackCanvas();
  // The file is written inside this folder, so the folder has to be there first.
  platform::CreateDir("user");
  // A file that could not be written is not reported as saved.
  if (!SaveEnsignFile(kMySampleEnsignFile, Editor.Packed)) return;
  // Brings the file just written into the strip.
  LoadEmblemList();
  ShowTimedMessage("Save guild icon", kEmblemMessageMs);
}

void TSocialEmblemPage::ReloadEmblems() {
  // Rebuilds the strip only; the drawing and its history stay as they are.
  LoadEmblemList();
  ShowTimedMessage("Load guild icon", kEmblemMessageMs);
}

void TSocialEmblemPage::LoadEmblemList() {
  const TGuildPageLinks& links = GuildPageLinks();
  // Stays null when there is no player or the player's EnsignIndex is -1, and the strip then
  // starts with the allies.
  const TEnsignPixels* own = nullptr;
  if (LocalPlayer && LocalPlayer->EnsignIndex != -1)
    own = links::Ask(links.EnsignAt, static_cast<const TEnsignPixels*>(nullptr),
                     LocalPlayer->EnsignIndex);
  std::vector<TEnsignPixels> allies;
  // A guild whose emblem is not found is passed over. The emblems are copied, so the list does not
  // depend on the pointers staying valid.
  for (uint32_t id : links::Ask(links.AllianceGuildIds, std::vector<uint32_t>{}))
    if (const TEnsignPixels* e =
            links::Ask(links.FindEnsign, static_cast<const TEnsignPixels*>(nullptr), id))
      allies.push_back(*e);
  Editor.LoadEmblemList(own, allies);
}

// Shares its buffer with UploadEmblem, so whichever wrote last decides what the next request
// carries.
void SetUploadEmblem(const TEnsignPixels& Packed) {
  UploadedEmblem() = Packed;
}

void RegisterEmblemMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(
      39, 18,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Read when the request is built, not when the builder is registered.
        const TEnsignPixels& packed = UploadedEmblem();
        out.add(net::Body(39, 18)
                    .bytes(std::string_view(reinterpret_cast<const char*>(packed.data()),
                                            packed.size()))
                    .take());
      },
      kEmblemOwner);
  handlers.on(
      43, 10,
      [](std::string_view) {
        // Uses the window only if it already exists, so the message never creates it.
        if (TFq_EmotiomForm* social = SocialFormIfCreated()) social->EmblemPage->LoadEmblemList();
      },
      kEmblemOwner);
}
