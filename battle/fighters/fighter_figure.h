#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class THuman;

// A 24 x 24 RGB565 picture owned by the fighter (its effect icon).
struct TIconSurface {
  static constexpr int32_t kSize = 24;
  std::array<uint16_t, kSize * kSize> Pixels{};
};

// How a fighter's figure looks and is drawn: its look, pose locks, the
// highlight, the companion and the head panel's face (fight_hum_draw.cpp,
// fight_hum_pose.cpp, head_panel.cpp, fighter_overlays.cpp).
struct TFighterFigure {
  // --- Figure-side fields the base does not carry -----------------------
  uint8_t FShown = 0;
  uint8_t FArrived = 0;
  uint8_t FActionBase = 8;
  uint8_t FExtraHpBars = 0;
  uint16_t FLookId = 0;
  uint8_t FLookByte = 0;
  uint8_t FNoBob = 0;
  int32_t FStepOffsetX = 0;
  int32_t FStepOffsetY = 0;
  uint8_t FUnderMouse = 0;
  uint8_t FModeMark = 0;
  // The two values a partner's name change carries (11/14 sub-kind 9).
  uint8_t FPartnerByte = 0;
  int32_t FPartnerValue = 0;
  uint8_t FOutline = 0;
  uint8_t FDrawable = 1;  // the figure may be drawn
  uint8_t FPetRow = 0;
  uint8_t FFighterMark = 0;
  // Set while a lasting motion carries the figure: drawn over everything up
  // to one screen height deeper, and even below the screen.
  uint8_t FDrawOnTop = 0;

  // --- The fighter's own look ----------------------------------------------
  uint8_t FLeaveMarked = 0;
  uint8_t FPoseLocked = 0;
  uint8_t FHitLightOn = 0;
  uint32_t FDrawParam = 0;
  uint8_t FNoHighlight = 0;
  uint8_t FHighlight = 0;
  uint16_t FFaceWord = 0;
  uint8_t FWeaponPose = 0;
  struct TBattleLook {
    uint8_t LookByte = 0;
    std::array<uint8_t, 45> Digits{};
    uint8_t Tail = 0;
  };
  TBattleLook FBattleLook;
  // The figure the status bar draws through when the program made no shared
  // one; made on first use, as most fighters never need it.
  std::unique_ptr<THuman> FCopyFigure;
  uint8_t FStandBase = 0;  // 0, 80, 48 or 8
  int32_t FBlinkInterval = 0;
  double FBlinkTime = 0;
  uint8_t FBlinking = 0;
  std::string FActionPicName;
  int32_t FNpcFacePic = 0;
  int32_t FNpcFaceKind = 0;
  uint16_t FLookNpcId = 0;
  uint16_t FRobotId = 0;
  uint8_t FFloating = 0;
  uint8_t FSplinterFrame = 0;
  uint8_t FShattered = 0;
  // The effect icon's picture, made on first use: few fighters ever show one.
  TIconSurface& IconSurface() {
    if (!FIconSurface) FIconSurface = std::make_unique<TIconSurface>();
    return *FIconSurface;
  }
  std::unique_ptr<TIconSurface> FIconSurface;
  uint8_t FNpcPose = 0;
  // The look an ended action returns the fighter to: its home look, or the
  // saved look while a stepper or another fighter's lock holds it.
  struct TLook {
    uint8_t Action = 0;
    double Speed = 0.16;
    uint8_t FrameSet = 0;
    uint8_t AnimState = 0;
  };
  TLook FHomeLook;
  TLook FSavedLook;
  uint8_t FLockSlot = 0;  // the slot whose action holds this fighter; 0 none
  uint8_t FShowHeadTexts = 0;
  // Equipment looks (columns 1..6) restored when an action ends.
  struct TPendingLook {
    uint8_t Set = 0;
    uint16_t Item = 0;
  };
  std::array<TPendingLook, 7> FPendingLooks{};
  // A hurt pose blends from the reaction's previous frame into its current
  // one: on/off, the level, and the tick the blend started (0: not yet).
  uint8_t FPoseBlend = 0;
  int32_t FPoseBlendLevel = 0;
  double FPoseBlendClock = 0;
  // Set once the fighter moved by the server's word: no automatic command,
  // no side icon.
  uint8_t FAutoHold = 0;
  // The HP bar shows over the fighter.
  uint8_t FShowHpBar = 1;
  // The commanded fighter's target marks are hidden.
  uint8_t FMarksHidden = 0;
  // The companion figure (none: nullptr) and the NPC it shows (0: a copy of
  // the fighter).
  std::unique_ptr<THuman> FCompanion;
  uint16_t FCompanionNpcId = 0;
};
