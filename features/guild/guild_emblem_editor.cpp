// The guild window's emblem editor page.
#include "features/guild/guild_emblem_editor.h"

#include "features/guild/guild_manage.h"
#include "features/social/emblem_page.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr int32_t kGuildEmblemMessageMs = 3000;
// The grid's side in pixels, 24 cells of 10 making 240. Both mouse handlers test against it before
// turning a position into a cell.
constexpr int32_t kGuildEmblemGridSide = kEnsignSide * TGuildEmblemEditor::kCell;
constexpr const char* kGuildEmblemSample = "sample255";

struct TGuildEmblemTool {
  const char* Icon;
  const char* Hint;
};
// In ToolClick order: the five tools, then Undo, Redo and Delete.
constexpr TGuildEmblemTool kGuildEmblemTools[TGuildEmblemEditor::kTools] = {
    {"icon_pen", "Point"},         {"icon_drawLine", "Line"}, {"icon_DrawRect", "Box"},
    {"icon_DrawCircle", "Circle"}, {"icon_fill", "Fill"},     {"icon_Undo", "Previous"},
    {"icon_Redo", "Next"},         {"icon_Del", "Delete all"}};
// ToolClick's k for tools 0..4 against the core's tool numbers.
constexpr uint8_t kGuildEmblemCoreTool[5] = {TEmblemEditor::kPoint, TEmblemEditor::kLine,
                                             TEmblemEditor::kSquare, TEmblemEditor::kCircle,
                                             TEmblemEditor::kFill};

// The frame behind the grid: drawn, but the presses go to the window, whose
// handler passes them on to the page.
class TGuildEmblemGridFrame : public TFq_panel {
 public:
  using TFq_panel::TFq_panel;
  bool HitTest(int32_t, int32_t) override { return false; }
};

// The left and top edges belong to the rectangle, the right and bottom ones do not, so
// neighbouring cells never both claim a pixel.
bool GuildEmblemInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t w, int32_t h) {
  return x >= left && x < left + w && y >= top && y < top + h;
}

// The button becomes a child of the host and starts hidden; Open and Close switch it afterwards.
TFq_FixedButton* GuildEmblemButton(TFq_GrBasic& host, const char* icon, const char* hint, int32_t x,
                                   int32_t y, int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(&host);
  b->SetPicture("btn_module1", x, y, w, h, true, 0, 0, w, h);
  b->SetIcon(icon, 0, 0, 16, 16);
  b->SetHint(hint);
  b->Focusable = false;
  b->Visible = false;
  return b;
}

// A leader id of 0 is refused before the comparison, otherwise a player whose own id is still 0
// would pass as leader.
bool GuildEmblemOwnLeader() {
  return LocalPlayer && OrganManage && OrganManage->GuildLeaderId != 0 &&
         OrganManage->GuildLeaderId == LocalPlayer->CharId;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> GuildEmblemStripFiles(
    const std::vector<std::string>& Listed) {
  // Two lists keep the listing order within each group: "sample255.ens", "a.ens", "b.ENS" come out
  // as a, b, sample255. The file name is kept beside the shown name because loading needs it with
  // its extension.
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<std::pair<std::string, std::string>> samples;
  for (const std::string& file : Listed) {
    // Only the extension goes: "my.icon.ens" is "my.icon", not "my".
    std::string name = file;
    // A shorter name would make size() - 4 wrap around. The tail is lowered in a copy, so ".ENS"
    // is recognised while the shown name keeps its own case.
    if (name.size() >= 4) {
      std::string tail = name.substr(name.size() - 4);
      for (char& c : tail)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      if (tail == ".ens") name.resize(name.size() - 4);
    }
    (name == kGuildEmblemSample ? samples : out).emplace_back(name, file);
  }
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

TGuildEmblemEditor::TGuildEmblemEditor(TFq_GrBasic& Host) : host_(Host) {
  InitEnsignPalette();
  GridFrame = new TGuildEmblemGridFrame(&Host);
  GridFrame->SetPicture("panel9", 21, 121, 247, 247, true, 0, 0, 50, 50);
  GridFrame->SetBorders(8, 8, 8, 8);
  GridFrame->HoverLook = false;
  GridFrame->Visible = false;
  for (int32_t k = 0; k < kTools; ++k) {
    const TGuildEmblemTool& t = kGuildEmblemTools[k];
    TFq_FixedButton* b =
        GuildEmblemButton(Host, t.Icon, t.Hint, 23 + 29 * (k % 4), 372 + 25 * (k / 4), 29, 25);
    // k is captured by value, so each button keeps its own number after the loop has moved on.
    b->OnLeftUp = [this, k] { ToolClick(k); };
    ToolButtons[size_t(k)] = b;
  }
  LoadButton = GuildEmblemButton(Host, "icon_loadFile", "Loading", 78, 98, 44, 20);
  LoadButton->OnLeftUp = [this] { LoadClick(); };
  StoreButton = GuildEmblemButton(Host, "icon_SaveFile", "Store", 128, 98, 44, 20);
  StoreButton->OnLeftUp = [this] { SaveEnsignFile(); };
  UploadButton = GuildEmblemButton(Host, "icon_UpLoad", "Upload", 232, 98, 44, 20);
  UploadButton->OnLeftUp = [this] { UploadEnsign(); };
  LeftArrow = NewActionButton(&Host, "Arrow_L2", 20, 70, 27, 19, [this] { ScrollFilesLeft(); });
  RightArrow = NewActionButton(&Host, "Arrow_R2", 200, 70, 27, 19, [this] { ScrollFilesRight(); });
  LeftArrow->Visible = RightArrow->Visible = false;
  // This has to come after the loop above, because ToolClick(0) reaches into ToolButtons.
  ResetEditor();
}

// UploadButton is left out on purpose: it depends on who leads the guild, so Open and Close set it
// separately.
std::vector<TFq_GrBasic*> TGuildEmblemEditor::Controls() const {
  std::vector<TFq_GrBasic*> all(ToolButtons.begin(), ToolButtons.end());
  for (TFq_GrBasic* c :
       {static_cast<TFq_GrBasic*>(LoadButton), static_cast<TFq_GrBasic*>(StoreButton),
        static_cast<TFq_GrBasic*>(LeftArrow), static_cast<TFq_GrBasic*>(RightArrow),
        static_cast<TFq_GrBasic*>(GridFrame)})
    all.push_back(c);
  return all;
}

void TGuildEmblemEditor::Open() {
  open_ = true;
  for (TFq_GrBasic* c : Controls())
    c->Visible = true;
  // Leadership is checked at this moment only; a change while the page is open shows at the next
  // Open.
  UploadButton->Visible = GuildEmblemOwnLeader();
  ListEnsignFiles();
}

void TGuildEmblemEditor::Close() {
  open_ = false;
  Core.Leave();
  for (TFq_GrBasic* c : Controls())
    c->Visible = false;
  UploadButton->Visible = false;
}

void TGuildEmblemEditor::ResetEditor() {
  Core.Reset();
  // Selecting tool 0 through ToolClick sets the core's tool and the pressed look of the buttons
  // together.
  ToolClick(0);
}

void TGuildEmblemEditor::ToolClick(int32_t K) {
  // The first five are lasting choices, with exactly one button held down. Numbers 5 to 7 act once
  // and leave the chosen tool alone; any other number does nothing.
  if (K >= 0 && K <= 4) {
    Core.Tool = kGuildEmblemCoreTool[K];
    for (int32_t k = 0; k <= 4; ++k)
      ToolButtons[size_t(k)]->StayDown = k == K;
    return;
  }
  if (K == 5) Core.Undo();
  if (K == 6) Core.Redo();
  if (K == 7) Core.Clear();
}

void TGuildEmblemEditor::ListEnsignFiles() {
  // The strip is rebuilt from nothing, so the guild's own emblem must be added first to stand at
  // its head. It is skipped when the player has no emblem index or the index lies outside the
  // list.
  Core.ClearEmblemList();
  if (LocalPlayer && LocalPlayer->EnsignIndex != -1 && OrganManage)
    if (const TOrgEnsignRec* own = OrganManage->EnsignAt(LocalPlayer->EnsignIndex))
      Core.AddEmblem(own->Picture, "Guild Icon");
  // A file that cannot be read as a whole emblem is left out.
  for (const auto& [name, file] : GuildEmblemStripFiles(::ListEnsignFiles())) {
    TEnsignPixels emblem{};
    // Each file starts from a blank picture, so nothing from the file before it can show through.
    emblem.fill(0xFF);
    if (!LoadEnsignFile("user\\" + file, emblem)) continue;
    Core.AddEmblem(emblem, name);
  }
  // A shorter list can leave the strip starting past its end, where no cell would be drawn: with
  // StripStart 6 and 4 emblems left it goes back to 0.
  if (Core.StripStart > 0 && size_t(Core.StripStart) >= Core.EmblemList.size()) Core.StripStart = 0;
}

void TGuildEmblemEditor::LoadClick() {
  // Loading refreshes the strip and leaves the canvas alone. A picture reaches the canvas when its
  // strip cell is pressed, through TakeEmblem.
  ListEnsignFiles();
  ShowTimedMessage("Load guild icon", kGuildEmblemMessageMs);
}

void TGuildEmblemEditor::SaveEnsignFile() {
  // The file is written from Core.Packed, so the canvas has to be packed first or an older state
  // would be saved.
  Core.PackCanvas();
  platform::CreateDir("user");
  // A file that could not be written is not reported as saved.
  if (!::SaveEnsignFile(kMySampleEnsignFile, Core.Packed)) return;
  // Listing again makes the saved file appear in the strip, or replaces its former picture there.
  ListEnsignFiles();
  ShowTimedMessage("Save guild icon", kGuildEmblemMessageMs);
}

void TGuildEmblemEditor::UploadEnsign() {
  Core.PackCanvas();
  // The upload carries this page's picture, not the social window's.
  SetUploadEmblem(Core.Packed);
  // The picture must be handed over before this, since the message itself is given no picture
  // here.
  if (FConnect) FConnect->Send(39, 18, 0);
  ShowTimedMessage("Upload icon", kGuildEmblemMessageMs);
}

void TGuildEmblemEditor::ScrollFilesLeft() {
  Core.StripLeft();
}

void TGuildEmblemEditor::ScrollFilesRight() {
  // With 7 emblems and 5 cells the start moves 0, 1, 2 and stops, as 6 >= 2 + 5 fails and the last
  // picture is in view. The signed 64-bit form keeps an empty list at -1 instead of a huge number.
  if (int64_t(Core.EmblemList.size()) - 1 >= int64_t(Core.StripStart) + kEmblemStripCells)
    ++Core.StripStart;
}

void TGuildEmblemEditor::Paint() {
  if (!open_ || !PicDB) return;
  const TPoint at = host_.AbsolutePos();
  // A found index is kept for later paints; a failed lookup stays -1 and is tried again next time.
  if (palette_ < 0) palette_ = PicDB->IndexOfName("icon_mixpaints_1");
  if (previewFrame_ < 0) previewFrame_ = PicDB->IndexOfName("Icon_PreviewFrame");
  if (palette_ >= 0) PicDB->Draw(palette_, at.X + kPaletteX, at.Y + kPaletteY, true, 0);
  if (previewFrame_ >= 0) PicDB->Draw(previewFrame_, at.X + 237, at.Y + 63, true, 0);
}

void TGuildEmblemEditor::DrawSwatch(uint8_t Colour, int32_t X, int32_t Y) {
  if (!PicDB) return;
  if (palette_ < 0) palette_ = PicDB->IndexOfName("icon_mixpaints_1");
  if (palette_ < 0) return;
  // The palette picture holds 8 colours to a row, 15 pixels apart. Colour 10 is column 2, row 1,
  // so its piece is taken from (34, 19), 9 pixels square.
  const int32_t sx = 4 + kSwatchStep * (Colour % 8), sy = 4 + kSwatchStep * (Colour / 8);
  PicDB->DrawRect(palette_, X, Y, TRect{sx, sy, sx + 9, sy + 9}, true, 0);
}

void TGuildEmblemEditor::PaintOverlay(const TFq_HInputDevice& Device) {
  if (!open_) return;
  const TPoint at = host_.AbsolutePos();
  const uint8_t c = Core.Colour;
  // The mark starts one pixel above and left of the area LeftButtonDown accepts for the same
  // colour, which starts at (144, 376). Move the two together.
  const int32_t mx = at.X + 143 + kSwatchStep * (c % 8), my = at.Y + 375 + kSwatchStep * (c / 8);
  TRect mark{mx, my, mx + 17, my + 17};
  FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, mark, 0xFFE0, 2);
  // The canvas is stored column by column: cell (2, 5) is entry 2 * 24 + 5 = 53. Swapping x and y
  // would draw the picture mirrored across its diagonal.
  for (int32_t x = 0; x < kEnsignSide; ++x)
    for (int32_t y = 0; y < kEnsignSide; ++y)
      DrawSwatch(Core.Canvas[size_t(x * kEnsignSide + y)], at.X + kGridX + kCell * x,
                 at.Y + kGridY + kCell * y);
  // Packing on each paint keeps the small preview in step with the canvas.
  Core.PackCanvas();
  DrawEnsign(Core.Packed, at.X + kPreviewX, at.Y + kPreviewY);
  for (int32_t i = 0; i < kEmblemStripCells; ++i) {
    const size_t index = size_t(Core.StripStart) + size_t(i);
    if (index >= Core.EmblemList.size()) break;
    TEnsignPixels packed{};
    PackEmblem(Core.EmblemList[index], packed);
    DrawEnsign(packed, at.X + kStripX + kStripStep * i, at.Y + kStripY);
  }
  // A line, box or circle being dragged is drawn over the grid without touching the canvas. Its
  // cells can fall outside the grid, so each one is tested before it is drawn.
  if (Core.Drawing && Core.DrawStart.X >= 0 && Core.Tool != TEmblemEditor::kPoint &&
      Core.Tool != TEmblemEditor::kFill)
    for (const TEmblemCell& cell : Core.ShapeCells())
      if (cell.X >= 0 && cell.X < kEnsignSide && cell.Y >= 0 && cell.Y < kEnsignSide)
        DrawSwatch(Core.Colour, at.X + kGridX + kCell * cell.X, at.Y + kGridY + kCell * cell.Y);
  // A second pass, so the tip lies over the whole strip and the stroke preview. Cells are 24 wide
  // and 28 apart, so at most one holds the mouse and the loop can stop there.
  for (int32_t i = 0; i < kEmblemStripCells; ++i) {
    const size_t index = size_t(Core.StripStart) + size_t(i);
    if (index >= Core.EmblemList.size()) break;
    const int32_t left = at.X + kStripX + kStripStep * i, top = at.Y + kStripY;
    if (!GuildEmblemInRect(Device.MouseX, Device.MouseY, left, top, kEnsignSide, kEnsignSide))
      continue;
    // EmblemNames is read with the index of EmblemList, so the two must stay the same length and
    // order.
    DrawTipBox(left + 60, top, Core.EmblemNames[index], 0xFFFFFF, 0xF98A3D, 0xFF0000);
    break;
  }
}

bool TGuildEmblemEditor::LeftButtonDown(int32_t X, int32_t Y) {
  if (!open_) return false;
  const TPoint at = host_.AbsolutePos();
  const int32_t x = X - at.X, y = Y - at.Y;
  // The strip, the palette and the grid are tried in turn. A press on none of them returns false
  // and is left to the window.
  for (int32_t i = 0; i < kEmblemStripCells; ++i) {
    const size_t index = size_t(Core.StripStart) + size_t(i);
    if (index >= Core.EmblemList.size()) break;
    if (GuildEmblemInRect(x, y, kStripX + kStripStep * i, kStripY, kEnsignSide, kEnsignSide)) {
      Core.TakeEmblem(index);
      return true;
    }
  }
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 8; ++c)
      if (GuildEmblemInRect(x, y, 144 + kSwatchStep * c, 376 + kSwatchStep * r, 14, 14)) {
        // The reverse of the split in DrawSwatch: row 1, column 2 gives 8 + 2 = 10.
        Core.Colour = uint8_t(8 * r + c);
        return true;
      }
  if (!GuildEmblemInRect(x, y, kGridX, kGridY, kGuildEmblemGridSide, kGuildEmblemGridSide))
    return false;
  // The test above keeps both results within 0..23: x = 47 gives (47 - 25) / 10 = cell 2.
  Core.Press({(x - kGridX) / kCell, (y - kGridY) / kCell});
  return true;
}

bool TGuildEmblemEditor::MouseMove(int32_t X, int32_t Y) {
  if (!open_) return false;
  const TPoint at = host_.AbsolutePos();
  const int32_t x = X - at.X, y = Y - at.Y;
  if (GuildEmblemInRect(x, y, kGridX, kGridY, kGuildEmblemGridSide, kGuildEmblemGridSide)) {
    Core.Move({(x - kGridX) / kCell, (y - kGridY) / kCell});
    return true;
  }
  // Off the grid the core is told that the pointer left. The strip and the palette still answer
  // true, so moving over them does not drag the window; 52 + 140 = 192 is exactly the right edge
  // of the fifth cell.
  Core.Leave();
  return GuildEmblemInRect(x, y, 52, 64, 140, 28) ||
         GuildEmblemInRect(x, y, kPaletteX, kPaletteY, 120, 30);
}

void TGuildEmblemEditor::LeftButtonUp() {
  // No position is needed: the release goes to the core wherever the mouse is, as long as the page
  // is open.
  if (open_) Core.Release();
}
