#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rect.h"

class THuman;

// The draw parameters a figure is drawn with.
struct TDrawParams {
  uint8_t Hit = 1;
  uint8_t Blend = 1;
  int32_t Alpha = 255;
  int32_t Tint = 0;
  uint8_t Selector = 255;  // 255: the frame advances by time
};

// The role drawing as the figure code uses it. Sets are named ("001",
// "001_b02"); the default forwards to the animation sets (Trole_show), tests
// install a recording one.
class TRoleDrawer {
 public:
  virtual ~TRoleDrawer() = default;
  // One layer; true when the mouse hit it. Nothing for a missing set.
  virtual bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet,
                        uint8_t& frameCount, uint8_t& frameIndex, THuman& actor, uint8_t hit,
                        uint8_t selector, uint8_t blend, int32_t alpha, int32_t tint, int32_t dx,
                        int32_t dy);
  // The member of the family named `family` that holds the picture; empty
  // when none.
  virtual std::string_view SelectRoleShowPart(int32_t picture, std::string_view family);
  // The pictures a set holds; 0 for a missing set.
  virtual int32_t PictureCount(std::string_view set);
  // Loads frame `frame` of a frame set; false when the set is missing. The
  // loaded frame's height and width.
  virtual bool LoadActionFrames(std::string_view set, int32_t picture, uint8_t frame,
                                uint8_t frameSet, int32_t& height, int32_t& width);
  // Marks the set hovered again after the layers over a hit body.
  virtual void MarkHovered(std::string_view set);
  // Loads frame 0 of a picture's frame set in a set ("004", "005", or the
  // member of the "001" family holding the picture, the family itself when
  // none) and gives the empty rows above the figure and its width metric;
  // false when the set or the frames are missing.
  virtual bool FrameValues(std::string_view set, int32_t picture, uint8_t frameSet,
                           int32_t& topRows, int32_t& widthMetric);
};

TRoleDrawer& RoleDrawer();
// nullptr puts the forwarding drawer back.
void SetRoleDrawer(TRoleDrawer* drawer);

// The picture database as the figure code uses it; the default is PicDB.
class TFigurePictures {
 public:
  virtual ~TFigurePictures() = default;
  virtual int32_t IndexOfName(std::string_view name);
  virtual void LoadFromPacks(std::string_view name);
  virtual int32_t PicWidth(int32_t index);
  virtual int32_t PicHeight(int32_t index);
  virtual std::string PicName(int32_t index);
  virtual void DrawToBuffer(int32_t index, int32_t x, int32_t y);
  virtual void DrawRectToBuffer(int32_t index, int32_t x, int32_t y, const TRect& source);
  virtual void DrawAdd(int32_t index, int32_t x, int32_t y, uint8_t level);
  // A keyed rectangle through the database's general draw (DrawRect).
  virtual void DrawRect(int32_t index, int32_t x, int32_t y, const TRect& source);
  // A word in the picture letters of a named set (graphics/digit_pictures.h).
  virtual void DrawLetterText(int32_t x, int32_t y, std::string_view text, std::string_view set,
                              float scale, int32_t step, bool centre);
  // A number in digit set 1..17 at natural size, starting at x.
  virtual void DrawNumber(int32_t x, int32_t y, int32_t number, uint8_t set);
  // A text on the back surface of the display.
  virtual void DrawBackText(int32_t x, int32_t y, std::string_view text, uint32_t colour,
                            uint32_t colour2, int32_t style, int32_t lineStep, int32_t wrap);
};

TFigurePictures& FigurePictures();
void SetFigurePictures(TFigurePictures* pictures);

// A furniture object of the house as the figure drawing reads it.
struct TFurnitureView {
  uint16_t ItemId = 0;
  int32_t Picture = -1;  // picture index; pictures are named by a number
  int32_t X = 0;         // screen position and size of the object
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Hover = false;
};

// Services of other subsystems that the figure drawing calls. Every slot is
// empty until its owner fills it; its neutral answer is noted beside it.
struct TFigureLinks {
  // --- Shell and windows ----------------------------------------------------
  // Developer check boxes: every figure a robot placeholder; "80%".
  bool ShowRobot = false;
  bool Ratio80 = false;
  // The player info window's effect options: the lights of the local player
  // and its own pets, and those of everyone else.
  bool ShowOwnEffects = true;
  bool ShowOthersEffects = true;
  // The game-control object's battle-shown flag; neutral: false.
  std::function<bool()> BattleShown;
  // The role-picture viewer window is visible; neutral: false.
  std::function<bool()> ViewerShown;
  // The actor is the speaker figure of the main message box; neutral: false.
  std::function<bool(const THuman&)> IsSpeakerFigure;
  // The login screens (not logged in yet) and the local account is a game
  // master's: portraits of look 0 draw the game-master picture; neutral: false.
  std::function<bool()> LoginScreenGameMaster;

  // --- Guild wars (neutral: false) -------------------------------------------
  std::function<bool()> InBattleRoyale;
  std::function<bool(uint32_t id)> IsFoe;
  std::function<bool(uint32_t id)> IsWarEnemy;

  // --- Speech bubbles ---------------------------------------------------------
  // The game control's word filter; neutral: true (every text clean).
  std::function<bool(const std::string& text)> IsTextClean;
  // The local player takes part in the castle war; neutral: false.
  std::function<bool()> InCastleWar;

  // --- The house ----------------------------------------------------------------
  // The furniture object a figure uses (by its number); neutral: none.
  std::function<std::optional<TFurnitureView>(uint32_t number)> Furniture;

  // --- Equipment and costume layers ------------------------------------------
  // Replace the layer loops (tests); neutral: the loops of equip_layers.h.
  std::function<void(THuman&, const TDrawParams&)> DrawCostumeLayers;
  std::function<void(THuman&, const TDrawParams&)> DrawLayersType3;
  std::function<void(THuman&, const TDrawParams&)> DrawLayersType4;
  std::function<void(THuman&, const TDrawParams&)> DrawNpcWeaponLayers;
};

TFigureLinks& FigureLinks();
