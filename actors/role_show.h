#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "actors/role_draw_palette.h"
#include "graphics/jma_set.h"

class THuman;

// A layered animation set (graphics/jma_set.h) as the figures are drawn
// from it: the layer drawing of a figure and the hover state of the set.
class Trole_show : public TJmaSet {
 public:
  using TJmaSet::TJmaSet;

  // Set by the hit test of the layer drawing.
  uint8_t Hit = 0;
  uint8_t Hovered = 0;
  // Scratch bytes of the layer drawing (flipped pixel blocks); kept between
  // calls so drawing allocates nothing once warm.
  std::vector<uint8_t> ScratchStream;
  // Dyed palettes of the layer drawing, by stored palette and look.
  role_draw::TDyeCache DyeCache;

  // What the layer drawing asks of the set's name every frame, worked out
  // once per name (actors/role_draw_layer.cpp).
  struct TNameClass {
    std::string Of;  // the name it was worked out for
    // The lift family: 0 none; 1 the 001/003 bodies, 2 the 002 bodies, 3 set
    // "009", 4 the w bodies, 5 the vehicles ("006", "006_a01").
    uint8_t LiftFamily = 0;
    // 3, 4 or 5 for the 003, 004 and 005 hover groups, else 0.
    uint8_t HoverGroup = 0;
    // Whether the name shares the hover of "001" for NPC bodies 3 and 4.
    bool Body3Shares = false;
    bool Body4Shares = false;
    // The slot of the set whose hover this set takes back when the mouse is
    // off it (nullptr: none), and the slot of "001". Slots never move.
    Trole_show* const* TakeBackFrom = nullptr;
    Trole_show* const* Slot001 = nullptr;
  };
  const TNameClass& NameClass() const {
    if (nameClassed_ && nameClass_.Of == Name) return nameClass_;
    return ClassifyName();
  }

  // The stored frame count, left uncapped as well in the view mode when the
  // level is above 4.
  uint8_t FrameCount(int32_t id, uint8_t action, uint8_t noCap = 0, uint8_t level = 0);

  // --- Drawing (actors/role_draw*.cpp) ----------------------------------------
  // One layer of a figure: frame-set choice, frame counts, shadow, the frame
  // and the hover hit. True when the mouse hit the layer.
  bool DrawRole(int32_t id, uint8_t action, uint8_t* pFrameCount, uint8_t* pFrame, THuman& actor,
                uint8_t scaled, uint8_t fixedFrame, uint8_t blend, uint8_t alpha, uint32_t tint,
                uint8_t warm, int32_t dx, int32_t dy);
  // The frame set this set can show for the actor, or 255.
  uint8_t ResolveFrameSet(int32_t id, THuman& actor);
  bool UsesBase2000() const;
  static bool IsExcludedSpecialId(int32_t id);
  // Draws the current frame; true when the mouse hit an opaque pixel.
  bool DrawLayer(int32_t id, THuman& actor, uint8_t scaled, uint8_t blend, uint8_t alpha,
                 uint32_t tint, uint8_t warm, int32_t dx, int32_t dy);
  void ShiftPalette(uint8_t first, uint8_t last, int32_t addRed, int32_t addGreen, int32_t addBlue);
  static std::array<uint16_t, 256> PaletteTo16(const std::array<uint8_t, 1024>& palette);
  void ApplyColourKind(uint8_t kind);
  static void FixZeroLook(THuman& actor);
  static std::array<uint8_t, 45> LookDigitsFor(int32_t id, const THuman& actor);
  static bool KeysEntry254(int32_t id);
  bool IsSimpleDyeSet() const;
  static bool CanHighlight(int32_t id);

 private:
  const TNameClass& ClassifyName() const;
  mutable TNameClass nameClass_;
  mutable bool nameClassed_ = false;
};

// RoleShowSets: one global per animation set, by set name (nil until made).
// The reference stays valid for the whole run.
Trole_show*& RoleShowSet(std::string_view Name);

// --- Choosing a set -------------------------------------------------------------
// The member of the family of `family` that holds picture number `picture`;
// nullptr for picture <= 0, a set outside every family or a missing set.
Trole_show* SelectRoleShowPart(int32_t picture, Trole_show* family);
// The set of an actor's role-show picture, with its frame loaded; nullptr
// when the actor has none.
Trole_show* RoleShowOfHuman(THuman& actor);
// The set of part 0..13 of an NPC figure, with its frame loaded.
Trole_show* PartRoleShowOfHuman(THuman& actor, uint8_t part);

// What a set shows of frame 0 of a picture's frame set: the figure's
// height, the empty rows above it and its width metric. The NPC setup and
// the head texts read their heights from these.
struct TRoleFrameMetrics {
  int32_t Height = 0;
  int32_t TopRows = 0;
  int32_t WidthMetric = 0;
  int32_t CanvasHeight = 0;  // the frame's whole box, empty rows included
};
// False when the set is missing, the picture has no frames in the frame set,
// loading failed, or the load did not make the picture current (the set's
// values then belong to another figure).
bool LoadRoleFrameMetrics(Trole_show* set, int32_t picture, uint8_t frameSet,
                          TRoleFrameMetrics& out);

// --- Vehicles and riders ---------------------------------------------------------
uint8_t VehicleKindOfItem(int32_t id);
uint8_t VehicleClass(uint8_t kind);
struct TRiderPoint {
  int32_t X = 0;
  int32_t Y = 0;
};
// The rider's drawing position on a vehicle of the kind (seat 1 the driver,
// 2..4 passengers). False (Out untouched) when body type or step lies outside
// the seat tables: the layer is then not drawn.
bool RiderOffset(uint8_t bodyType, uint8_t frameSet, uint8_t seat, uint8_t vehicleKind,
                 int32_t baseX, int32_t baseY, TRiderPoint& Out);

// The frame tables of the role pictures that the animation clock reads. The
// default answers from the animation sets once they are made.
class TRoleFrames {
 public:
  virtual ~TRoleFrames() = default;
  // Frames of a frame set of a picture; 0 when the picture has none.
  virtual int32_t FrameCount(int32_t Picture, uint8_t FrameSet);
  // Whether the picture's frames are held to a range (the capped ids).
  virtual bool IsLayeredPicture(int32_t Picture);
  // The last (High) and first (Low) frame of a held frame range.
  virtual void FrameRange(uint8_t FrameSet, uint8_t FrameCount, uint8_t Range, int32_t& High,
                          int32_t& Low);
};

// The tables in force; nullptr puts the default back.
TRoleFrames& RoleFrames();
void SetRoleFrames(TRoleFrames* Frames);
