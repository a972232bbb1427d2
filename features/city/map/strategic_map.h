#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "features/city/world/village_attacker.h"
#include "gui/forms/form.h"
#include "platform/zero_pages.h"

namespace net {
class Composer;
}
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration
class TFq_Button;
class TFq_FixedButton;
class TMLight;

// The strategic world map: a 448 x 464 view into the 4,032 x 3,200 world
// picture and a 1/16 thumbnail of the whole world beside it. The world is
// 50 x 50 blocks of 80 x 64 pixels; cities and NPC bases stand on blocks.
// The view centre is kept in thumbnail pixels. Made once at loading, it
// reads the thumbnail and the block map there and keeps them for the life
// of the program; the world picture (25.8 MB) is read from the same cache,
// the file the first opening found, a 64-pixel cell at a time as the view
// first shows it, and kept from then on (only what was seen costs memory).
// It hides itself off the city maps, in battles and while a mini-game runs.
// The world picture's pixels, rows of kWorldWidth; empty until made. Its
// memory is taken as its cells are filled.
class TStratWorldPicture {
 public:
  TStratWorldPicture() = default;
  explicit TStratWorldPicture(size_t pixels) : pages_(pixels * 2) {}
  bool empty() const { return pages_.Bytes() == 0; }
  size_t size() const { return pages_.Bytes() / 2; }
  uint16_t* data() const { return static_cast<uint16_t*>(pages_.Data()); }
  uint16_t& operator[](size_t i) const { return data()[i]; }
  bool operator==(const std::vector<uint16_t>& pixels) const {
    return size() == pixels.size() && std::equal(pixels.begin(), pixels.end(), data());
  }

 private:
  platform::ZeroPages pages_;
};

class TVillageStrategicMap : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 763;
  static constexpr int32_t kHeight = 558;
  static constexpr int32_t kWorldWidth = 4032;
  static constexpr int32_t kWorldHeight = 3200;
  static constexpr int32_t kMapScale = 16;
  static constexpr int32_t kThumbWidth = kWorldWidth / kMapScale;    // 252
  static constexpr int32_t kThumbHeight = kWorldHeight / kMapScale;  // 200
  static constexpr int32_t kViewWidth = 448;
  static constexpr int32_t kViewHeight = 464;
  static constexpr TPoint kThumbOrigin{496, 47};
  static constexpr TPoint kViewOrigin{27, 53};
  static constexpr int32_t kBlockWidth = 80;
  static constexpr int32_t kBlockHeight = 64;
  static constexpr int32_t kBlocks = 50;
  static constexpr int32_t kTilesAcross = 63;
  static constexpr int32_t kTilesDown = 50;
  static constexpr int32_t kTile = 64;
  static constexpr int32_t kCities = 2000;
  static constexpr int32_t kBases = 10;

  // The picture cache and the block map, as the installation names them.
  static constexpr std::string_view kCacheFile = "Data\\S62332V.dat";
  static constexpr std::string_view kBlockFile = "Data\\VillMapBlock.dat";
  static constexpr size_t kThumbPartBytes = 100'800;
  static constexpr size_t kWorldPartBytes = 25'804'800;
  static constexpr size_t kCacheBytes = kThumbPartBytes + kWorldPartBytes;
  static constexpr size_t kBlockMapBytes = 2'500;

  // Reads the files and asks for the city list (dropped while the socket is
  // closed, and always when made off the main thread).
  TVillageStrategicMap();
  ~TVillageStrategicMap() override;

  // --- Pictures and obstacles ------------------------------------------------------
  TStratWorldPicture WorldPicture;
  std::vector<uint16_t> ThumbPicture;  // rows of kThumbWidth pixels
  // BlockMap[x][y] for blocks 1..50; 0 free, anything else an obstacle.
  std::array<std::array<uint8_t, kBlocks + 1>, kBlocks + 1> BlockMap{};
  std::array<int32_t, kBlocks + 1> ColumnEdges{};
  std::array<int32_t, kBlocks + 1> RowEdges{};

  // --- View state --------------------------------------------------------------------
  int32_t ViewCentreX = 98;
  int32_t ViewCentreY = 62;
  TRect ViewRect{};       // thumbnail pixels, recomputed every frame
  uint8_t ScrollDir = 0;  // 0 none, 1 up, 2 right, 3 down, 4 left, 5..8 the diagonals
  bool Dragging = false;
  bool BlinkOn = false;
  bool BlinkBases = false;
  double BlinkTime = 0;
  bool RecentreOnShow = true;

  // --- Overlays and modes ----------------------------------------------------------
  bool ShowGrid = false;
  bool ShowBarriers = false;
  bool ShowGuildCities = false;
  bool EditBarriers = false;
  bool AddCityMode = false;
  bool DeleteCityMode = false;
  bool MoveCityMode = false;
  bool ManagementMode = false;
  int32_t FoundKind = 0;
  uint8_t FoundSlot = 0;
  bool SearchHighlight = false;
  uint16_t SearchCity = 0;
  bool SallyMode = false;
  bool OwnCityUnderAttack = false;
  bool CacheDirty = false;
  std::array<bool, 3> AllianceFilter{};  // 1..2

  // --- Selection ---------------------------------------------------------------------
  uint16_t SelectedCity = 0;
  uint16_t SelectedBase = 0;
  uint8_t BlockX = 0;
  uint8_t BlockY = 0;
  uint16_t PickX = 0;
  uint16_t PickY = 0;
  uint8_t ClickedSlot = 0;
  uint16_t OwnCity = 0;
  uint8_t FromSoldierMenu = 0;
  // The mail window was opened from the map for a city's owner.
  bool MailFromMap = false;

  // --- The player's own marches: slots 1..3 (0 is never used) ----------------------
  static constexpr double kMarchSpeed = 0.8333333333333334;
  std::array<uint8_t, 4> MarchActive{};
  std::array<uint16_t, 4> MarchTarget{};
  std::array<uint8_t, 4> MarchKind{};
  std::array<uint8_t, 4> MarchToBase{};
  std::array<uint8_t, 4> MarchReady{};
  std::array<uint8_t, 4> MarchForces{};
  std::array<TMarchFigure, 4> MarchFigures{
      TMarchFigure(TVillageAttacker::kCityLook), TMarchFigure(TVillageAttacker::kCityLook),
      TMarchFigure(TVillageAttacker::kCityLook), TMarchFigure(TVillageAttacker::kCityLook)};
  std::array<double, 4> MarchX{};
  std::array<double, 4> MarchY{};
  double MarchSpeed = kMarchSpeed;
  std::array<int32_t, 4> MarchTotal{};
  std::array<int32_t, 4> MarchElapsed{};
  std::array<int32_t, 4> MarchFrames{};
  std::array<int32_t, 4> MarchScreenX{};
  std::array<int32_t, 4> MarchScreenY{};
  double MarchClock = 0;
  // The protection light over protected, built cities (loops).
  std::unique_ptr<TMLight> AlarmLight;

  // --- Controls ----------------------------------------------------------------------
  TFq_FixedButton* BtnCloseSmall = nullptr;
  TFq_FixedButton* BtnClose = nullptr;
  TFq_FixedButton* ChkGrid = nullptr;
  TFq_FixedButton* ChkBarriers = nullptr;
  TFq_FixedButton* ChkGuildCities = nullptr;
  std::array<TFq_FixedButton*, 3> ChkAlliance{};  // 1..2
  TFq_FixedButton* BtnSearch = nullptr;
  TFq_Button* BtnBarrier = nullptr;
  TFq_Button* BtnSaveBarriers = nullptr;
  TFq_Button* BtnNewCity = nullptr;
  TFq_Button* BtnDelCity = nullptr;
  TFq_Button* BtnNewVillage = nullptr;
  TFq_Button* BtnRobTown = nullptr;
  TFq_Button* BtnAttack = nullptr;
  TFq_Button* BtnDefend = nullptr;
  TFq_Button* BtnGuest = nullptr;
  TFq_Button* BtnWatch = nullptr;
  TFq_Button* BtnAlliance = nullptr;
  TFq_Button* BtnCancel = nullptr;
  TFq_Button* BtnBaseAttack = nullptr;
  TFq_Button* BtnBaseCancel = nullptr;
  TFq_Button* BtnBaseGuest = nullptr;
  TFq_Button* BtnRetreat = nullptr;
  TFq_Button* BtnBaseRetreat = nullptr;
  TFq_FixedButton* BtnSendMail = nullptr;
  TFq_Button* BtnMove = nullptr;

  // --- Window operations -------------------------------------------------------------
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  // Sends [92][11], shows, sends [90][1], recentres on the own city.
  void Show() override;
  void Hide() override;
  void Click() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  // Arrow keys (virtual keys 37 left .. 40 down) held and released.
  void ScrollKeyDown(uint16_t Key);
  void ScrollKeyUp(uint16_t Key);
  // Moves the centre 2 thumbnail pixels in ScrollDir (once a frame).
  void ScrollStep();
  void CentreOnCity(int32_t Index);
  void CentreOnOwnCity();
  // Centres on the block (x, y) of the world grid, as for a city there.
  void CentreOnBlock(int32_t X, int32_t Y);
  // True, with Last := now, when more than IntervalMs passed since Last.
  bool TickElapsed(double IntervalMs, double& Last) const;
  // At the return to the server list.
  void Reset();
  // At every world entry.
  void ClearAlarms();
  // The chat lines of the armies marching on the player's cities and bases
  // (the own city's building list asks for them).
  void ReportCityAttacks();
  void ReportBaseAttacks();
  // The alarms are the icons' own (TMapVillage::Alarm): set for a non-zero
  // flag, cleared for 0; each restarts the blink's 500 ms.
  void SetCityAlarm(uint16_t Id, uint8_t Flag);
  void SetBaseAlarm(uint16_t Index, uint8_t Flag);
  bool CityAlarm(int32_t Id) const;
  bool BaseAlarm(int32_t Index) const;
  // City Id's icon to its cell, its alarm cleared; every owned city's icon
  // after a list, then the view on the own city.
  void RefreshCityIcon(int32_t Id);
  void RefreshCityIcons();
  // Brings a visible map to the front; false when hidden.
  bool ActivateIfShown();
  void ToggleManagementMode() { ManagementMode = !ManagementMode; }
  void ToggleAllianceFilter(int32_t Tag);
  // Box i is shown while the player's guild has an alliance with an i-th
  // other member guild; a box that loses its guild is unticked and hidden.
  void RefreshAllianceFilters();
  // The item that moves the own city: the map shows on the own city and
  // the next click in the view chooses the block.
  void StartCityPlacement();
  // The move button: refused without the fort at level 2, while the city
  // fights or attacks, or while it is about to be attacked.
  void MoveCityClick();
  // ViewRect from the centre (every frame).
  void UpdateViewRect();

  // --- Icons and labels (every frame, from Paint) -------------------------------------
  void PlaceCityIcons();
  void PlaceOccupyImages();
  void DrawNpcBases();
  void DrawLabels();
  // The hovered city's panel and its lines at the icon.
  void DrawCityInfo(int32_t Id);
  void DrawBaseInfo(int32_t Index);
  // The emblem of city Id's guild beside its icon; true when the city has
  // one to show, drawn or still asked for.
  bool DrawCityEnsign(int32_t Id);
  // March seconds from the own city to city Id (or to base Id): 0 without
  // an own city, for the own city itself and for two icons on one block.
  int32_t MarchSecondsTo(int32_t Id, bool ToBase) const;

  // --- Own marches -------------------------------------------------------------------
  void BeginMarch(int32_t Own, int32_t Target, uint8_t Slot, uint8_t Kind, uint8_t Forces);
  void BeginBaseMarch(int32_t Own, int32_t Base, uint8_t Slot, uint8_t Kind, uint8_t Forces);
  void ResumeMarch(uint8_t Slot, int32_t Own, int32_t Target, int32_t X, int32_t Y, uint8_t Forces);
  void ResumeBaseMarch(uint8_t Slot, int32_t Own, int32_t Base, int32_t X, int32_t Y,
                       uint8_t Forces);
  void ResetMarch(uint8_t Slot);
  // The slot ended by the server; its ready mark and soldiers stay.
  void EndMarchKeepReady(uint8_t Slot);
  uint8_t FreeMarchSlot() const;
  // One of the slots marches with the player in person (kind 9 or 26).
  bool MarchesBusy() const;
  void StartMarch(uint8_t Slot, bool KeepStart);
  void MarchScreenPos();
  // Every frame, also while the map is closed: the arrival display and at
  // most one step a second.
  void MarchTick();
  // The own marches' remaining times and the armies marching on the own
  // city, listed over the view; sets OwnCityUnderAttack.
  void DrawWarOverlay();

  // --- Clicks, menus and actions ------------------------------------------------------
  bool CheckFoundPlace(uint16_t X, uint16_t Y);
  void BeginFoundCity(int32_t Kind, uint8_t Slot);
  // Kind 1 a city's menu, 2 an NPC base's, anything else closes it.
  void ShowActionMenu(int32_t Kind, int32_t Index);
  void ShowBlockMenu(int32_t X, int32_t Y);
  void RetreatFromCity();
  void RetreatFromBase();
  void WatchCity();
  void RobTown();
  void MailToOwner();
  void ConfirmFoundCity();
  void ConfirmFoundCityPaid();
  void ConfirmMoveCity();
  void ConfirmMoveCityByItem();
  void CloseMenuCallback() { ShowActionMenu(0, 0); }
  void CityButtonClick(int32_t Tag);
  void CityAction(int32_t Action, bool FromMenu);
  void DefendConfirmed();
  void BlockAction(int32_t Action, bool FromMenu);
  void BaseButtonClick(int32_t Tag);
  void VisitBase(int32_t Base);
  void AttackBase(bool FromMenu);
  void CancelClick();
  void ConfirmCancelCityAttack();
  void BaseCancelClick();
  void ConfirmCancelBaseAttack();
  void FigureClick();
  void ConfirmCancelMarch();
  void SearchClick();
  // The city search's highlight of a guild's cities: on for City's guild,
  // off for City 0.
  void SetSearchHighlight(uint16_t City);
  // The soldier menu's sally press: the action it was opened for, on the
  // selected city, base or block.
  void SallyFromSoldierMenu();

  // --- Tool buttons and check boxes --------------------------------------------------
  void GridBoxClick();
  void BarriersBoxClick();
  void GuildCitiesBoxClick();
  void BarrierClick();
  void NewCityClick();
  void DeleteCityClick();

  // --- Files and obstacles -----------------------------------------------------------
  // The thumbnail, and the world picture once it is made.
  void LoadMapCache();
  // Makes the world picture, blank, and opens the cache for its cells,
  // unless it is made already.
  void MakeWorldPicture();
  // Reads the cells of the world picture that touch a world rectangle and
  // were not read yet (nothing for a cell the cache lacks: it stays blank).
  void ReadWorldCells(const TRect& World);
  void ReadWholeWorld();
  void SaveMapCache();
  void LoadBlockMap();
  void SaveBlockMap();
  // True for blocks outside 1..50 and for obstacle blocks.
  bool IsBlocked(uint16_t X, uint16_t Y) const;
  void DrawBarriers();
  void DrawGridLines();
  // The editor's click: toggles the block under (MouseX, MouseY) when it
  // lies in the view; false when the point is outside the view.
  bool ToggleBarrierAt(int32_t MouseX, int32_t MouseY);

  // The view's world origin and its screen corner.
  TPoint ViewWorldOrigin() const { return {ViewRect.Left * kMapScale, ViewRect.Top * kMapScale}; }
  TPoint ViewScreenCorner() const;
  TPoint ThumbScreenCorner() const;

  // The thread that runs the frames; the list request of a map made on any
  // other thread is dropped. Unset: every thread counts as the main one.
  static inline std::thread::id MainThread{};

 private:
  TFq_HInputDevice* paintDevice_ = nullptr;  // this frame's, for the icons' hit tests
  // The cache the world's cells come from (open until every cell is read),
  // and which cells were read, in the file's order.
  std::FILE* worldFile_ = nullptr;
  std::vector<bool> worldCellRead_;
  size_t worldCellsLeft_ = 0;
  void CloseWorldFile();
  // The strategic rules every action checks first: the war line and the
  // city map (each shows its own text).
  bool LineRule() const;
  bool CityRule() const;
  bool FindOwnCity();
  bool FoodFor(int32_t Units) const;
  void PlaceIconAt(TFq_GrBasic& Icon);
  void InitMap();
  void RequestCityList();
  void CentreClamped(int32_t X, int32_t Y, int32_t MaxX, int32_t MaxY);
  void CloseActionMenu();
  bool ThumbPoint(int32_t& X, int32_t& Y) const;
  bool ShouldHide() const;
  void SetCheckPicture(TFq_FixedButton* Box, bool On);
  void DrawModeCaption();
  void DrawViewFrame();
};

extern TVillageStrategicMap* VillageStrategicMap;

// The guild alliance filter box Box (1..2) stands for: the guild id of the
// Box-th other member of the player's alliance; 0 without a guild, an
// alliance or that member.
int32_t AllianceFilterGuild(int32_t Box);

// Where an icon standing at world (X, Y) is placed in the view whose world
// origin is ViewWorld and screen corner ViewScreen, and how the view's
// edges cut it. A few pixels over an edge still count as whole.
struct TIconPlacement {
  bool Visible = false;
  int32_t Left = 0;
  int32_t Top = 0;
  uint8_t ClipKind = 0;
  uint8_t ClipX = 0;
  uint8_t ClipY = 0;
};
TIconPlacement PlaceStrategicIcon(int32_t X, int32_t Y, TPoint ViewWorld, TPoint ViewScreen);
// The uncut placement of NPC bases and occupation flags: whole or hidden.
bool PlaceWholeIcon(int32_t X, int32_t Y, TPoint ViewWorld, TPoint ViewScreen, TPoint& At);

// Readers of the two files into the map's buffers. A short picture cache
// stops each part at its first incomplete cell (a short thumbnail part
// leaves the world part black too); a short block map keeps the bytes read.
// Pixels and blocks not read stay as they were. A null Thumb reads past the
// thumbnail part; a null World stops after it.
void ReadStrategicMapCache(std::string_view Bytes, uint16_t* Thumb, uint16_t* World);
// The same from a source that copies the file's next n bytes, false when
// fewer remain.
void ReadStrategicMapCache(const std::function<bool(char*, size_t)>& Next, uint16_t* Thumb,
                           uint16_t* World);
std::string WriteStrategicMapCache(const uint16_t* Thumb, const uint16_t* World);
void ReadStrategicBlockMap(std::string_view Bytes, std::array<std::array<uint8_t, 51>, 51>& Blocks);
std::string WriteStrategicBlockMap(const std::array<std::array<uint8_t, 51>, 51>& Blocks);

// The map's window class, its city-list request 90/1, its alarms cleared at
// world entry and its reset at the return to the server list.
void RegisterWindowClasses_strategicMap(registration::WindowRegistry& Factories);
void RegisterStrategicMapRequests(net::Composer& Builders);
void RegisterStrategicMapWorldEntry(registration::StepRegistry& Entry);
void RegisterStrategicMapReturn(registration::StepRegistry& Return);
