#pragma once
#include <cstdint>

class THuman;

// The figure fields that only the layer drawing reads (placement on mounts
// and vehicles, dyes, flips, slices, highlight and hide states). Every actor
// carries them as THuman::RoleDraw; all start at zero. The rest of what the
// layer drawing reads are the actor's own fields: CharId (the actor id),
// TransformNpcId (the worn NPC look), BodyPicture (the figure), Action (the
// action base), FrameIndex / FrameCount (frame counter and total),
// FrameCapOn / FrameCapSet / FrameRange (the held pose), ShadowOn,
// FigureStyle (the size class), FigureScaleX / FigureScaleY, ScaleMark,
// PattDigits (the look digits), Lift, VehicleState (2 seated in a vehicle,
// 1 a parked vehicle), VehicleSeat, VehicleKind, Vehicle,
// FighterIndex, PreviewFlag and MouseOver (hovered).
struct TRoleDrawFields {
  // --- Placement ---------------------------------------------------------------
  int32_t DrawOffsetX = 0;
  int32_t DrawOffsetY = 0;
  uint8_t Riding = 0;  // a battle actor drawn at its ride offset
  int32_t RideOffsetX = 0;
  int32_t RideOffsetY = 0;
  uint8_t DisplayMode = 0;
  uint8_t UsePoseOffset = 0;
  uint8_t MountOff = 0;
  uint8_t MountOffOnListedMap = 0;
  uint8_t MountPause = 0;
  int32_t Altitude = 0;
  // --- Colours and flips ---------------------------------------------------------
  uint8_t Silhouette = 0;
  uint8_t ColourKind = 0;
  uint8_t LookMode = 0;
  uint8_t FlipV = 0;
  uint8_t FlipH = 0;
  // --- Showing ---------------------------------------------------------------------
  uint8_t FrameMode = 0;  // 1 and 3: a still pose on frame 0
  uint8_t HideState = 0;
  uint8_t HideCounter = 0;
  uint8_t ShowAnyway = 0;
  uint8_t SecondWindow = 0;  // drawn for the detachable second window
  uint8_t ZoneKind = 0;
  // --- Highlight and battle fighters ------------------------------------------------
  uint8_t Highlight = 0;
  uint8_t HighlightOnHover = 0;
  uint8_t EquipPreview = 0;
  uint8_t Fighter = 0;  // a battle fighter (TFightHum)
  uint8_t GhostFlag = 0;
  uint8_t ProtectA = 0;
  uint8_t ProtectB = 0;
  uint8_t Dead = 0;
  // --- Slices ------------------------------------------------------------------------
  uint8_t Sliced = 0;
  int32_t SliceOffset = 0;
  uint8_t SliceCount = 0;
  uint8_t SliceKind = 0;
  uint8_t SliceMode = 0;
};
