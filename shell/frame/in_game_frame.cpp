// The in-game pass of the frame: the models tick in a fixed order, the scene
// is drawn back to front into the frame buffer, presented and flipped. The
// cut-scene view and the frozen view after a cut-scene replace the world
// view. Later steps draw over earlier ones and many ticks rely on the state
// earlier ones leave, so the order below is the contract.
#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "actors/battle_view.h"
#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "data/map_rules.h"
#include "features/events/avg_manage.h"
#include "features/events/door_lights.h"
#include "features/events/end_movie.h"
#include "features/events/event_manage.h"
#include "features/events/event_picture.h"
#include "features/events/movie.h"
#include "features/events/star_system.h"
#include "features/events/task_view.h"
#include "features/guild/fort_editor.h"
#include "features/guild/guild_manage.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/poto_book_form.h"
#include "features/housing/spec_floor_item.h"
#include "features/housing/utensil_manage.h"
#include "features/social/social_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/first_book_form.h"
#include "features/travel/map_frame.h"
#include "features/travel/mini_map_forms.h"
#include "features/travel/waymark_form.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/base/gr_basic.h"
#include "gui/base/gui_types.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "hud/account/refill_form.h"
#include "hud/chat_window.h"
#include "hud/main_buttons.h"
#include "hud/menus/system_menus.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/ground_items.h"
#include "login/robot_style.h"
#include "login/role_viewer.h"
#include "minigames/sport_manage.h"
#include "net/game_sockets.h"
#include "panels/inn_forms.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/tcp_socket.h"
#include "player/player.h"
#include "shell/dev/dev_console.h"
#include "shell/frame/display_helpers.h"
#include "shell/frame/frame_owners.h"
#include "shell/frame/in_game_links.h"
#include "shell/frame/shell_links.h"
#include "shell/input/input_common.h"
#include "shell/input/main_mouse.h"
#include "shell/main_form.h"
#include "shell/net/keep_alive.h"
#include "shell/world/game_control.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/draw_font.h"
#include "text/helpers.h"
#include "tools/gm_form.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/fireworks.h"
#include "world/inn_rest_scene.h"
#include "world/map.h"
#include "world/map_draw.h"
#include "world/scene_pass.h"
#include "world/weather.h"

namespace {

using shell::TInGameLinks;

constexpr uint32_t kIdleMs = 30'000;
constexpr uint32_t kGlyphCacheMs = 60'000;
constexpr int32_t kIdleActionSlot = 9;
constexpr uint16_t kBattleSetupMap = 60016;
constexpr uint8_t kTransFieldRemain = 16;
constexpr uint8_t kTransRobotZoom = 17;
constexpr uint8_t kTransBattleLeave = 2;
constexpr uint8_t kBattleWatcher = 4;
constexpr uint8_t kMiniGameNoCentreLight = 18;

using links::Ask;
using links::Call;

// The battle field stands (it exists only during a battle).
bool FightFieldExists() {
  return FightFieldShown();
}

// The window manager's passes lose only their own work when a window fails.
void UpdateWindows() {
  if (!UIHandler) return;
  try {
    UIHandler->UpdateWindows();
  } catch (...) {
  }
}

void DrawWindows() {
  if (!UIHandler) return;
  try {
    UIHandler->DrawWindows();
  } catch (...) {
  }
}

void FreeMovie() {
  delete Movie;
  Movie = nullptr;
}

void PlayMovie(TForm1& form, const std::string& name) {
  if (FCtrl) FCtrl->ViewMode = 1;
  FreeMovie();
  Movie = new TMovie(form.DXDraw1);
  Movie->PlayMovie(MovieFilePath(name));
}

uint16_t PlayerMap() {
  return LocalPlayer ? LocalPlayer->SceneNumber : 0;
}

bool InBattle() {
  return LocalPlayer && LocalPlayer->InBattle();
}

bool MiniGameRuns() {
  return SportManage && SportManage->GameType != 0;
}

void TakeStorySnapshot(TForm1& form, const TInGameLinks& h) {
  if (!Ask(h.StorySnapshotRequested, false)) return;
  // A screenshot that cannot be saved (no photo folder) still clears the
  // request, so it is not tried again in every frame.
  try {
    form.GetPicAndSave2();
  } catch (const std::exception&) {
    form.HandleExcepts(std::current_exception());
  }
  Call(h.ClearStorySnapshot);
}

// --- Ticks of every in-game frame ------------------------------------------------

void EveryFrameTicks(TForm1& form, const TInGameLinks& h) {
  if (!IsAppMinimised() && SoundReady) {
    const bool active = Ask(h.MainWindowActive, true) || (Form6 && Form6->Active);
    HoldSoundForFocus(active);
  }

  if (GmForm && LocalPlayer && AccountAllows(int32_t(LocalPlayer->Id), 101))
    GmForm->AutoShoutTick();

  // Unsigned differences: a wrapped tick count still measures the interval.
  const uint32_t now = GetTickCount();
  if (LocalPlayer) {
    if (now - form.LastInputTick > kIdleMs) {
      if (!LocalPlayer->IdleFlag) {
        LocalPlayer->IdleFlag = 1;
        TFq_EmotiomForm* social = SocialFormIfCreated();
        if (social && social->EmotionSlotHasAction(kIdleActionSlot)) {
          social->UseActionSlot(kIdleActionSlot);
          social->ClearEmotionPending();
        }
      }
    } else {
      LocalPlayer->IdleFlag = 0;
    }
  }

  if (now - form.GlyphCacheTick > kGlyphCacheMs) {
    form.GlyphCacheTick = now;
    TDrawFont::FreeGlyphCaches();
  }

  Call(h.DelayedSceneMusic);
  if (EventManage) EventManage->FrameUpdate();
  if (DupMisForm) DupMisForm->TickMinute();
}

// --- Cut-scene view ----------------------------------------------------------------

// The cut-scene has ended (view mode 0 or 2): the photo book takes the view
// back, or the world returns, playing the next queued cut-scene first.
void CutSceneEnd(TForm1& form) {
  if (LocalPlayer && LocalPlayer->PhotoBookFlag) {
    FreeMovie();
    const std::string name = PhotoBook ? PhotoBook->AlternateFilm : std::string();
    if (!name.empty()) {
      PhotoBook->AlternateFilm.clear();
      if (IsPlainMovieName(name)) {
        PlayMovie(form, name);
        return;
      }
    }
    if (PhotoBook) PhotoBook->Open();
    return;
  }

  ShowGameUi(1, false);
  ReturnFromCutScene(form.DXDraw1);
}

void CutSceneView(TForm1& form, const TInGameLinks& h) {
  SettleFrameBuffer(false);
  if (AvgManage) AvgManage->StopCutScene(0);
  if (form.TransKind == kTransFieldRemain) form.ClearRemainFieldTrans();
  UpdateWindows();
  if (Movie) Movie->Update();
  if (Movie) Movie->Draw();
  if (!Ask(h.StoryBoxHidden, false)) UpdateWindows();
  // Ended during this frame: its last picture stays on screen.
  if (FCtrl->ViewMode == 2) {
    form.CopyBufToStillBuf(true);
    form.MovieFrozen = 1;
  }
  if (Movie) Movie->DrawOverlay();
  DrawWindows();
  form.ApplyZoom(Rect(0, 0, ScreenWidth, ScreenHeight));
  form.PresentBuffer(true);
  form.Marker = "e5";
  HideHudWindows();
  form.FlipMain();
  if (FCtrl->ViewMode == 0 || FCtrl->ViewMode == 2) {
    CutSceneEnd(form);
    return;
  }
  form.FlipMain();
  form.Marker = "e6";
  TakeStorySnapshot(form, h);
}

// --- World view: updates ---------------------------------------------------------------

void HeldMouseWalk(TForm1& form, const TInGameLinks& h) {
  if (!fMouse || !fMouse->Elapsed(400)) return;
  if (InputDevice && InputDevice->StopObject()) return;
  if (MiniGameRuns() || Ask(h.PlayerMode, uint8_t(0)) == 2 || Ask(h.WalkBlocked, false)) return;
  if (IsHouseMap(PlayerMap()) && UtensilManage && UtensilManage->FindCraftJob() != 0) return;
  // While the fort editor is open a held button pans the field instead.
  if (FindCastleScene(PlayerMap()) && CastleEdit && CastleEdit->Mode != 0) return;
  const int32_t mouseX = InputDevice ? InputDevice->MouseX : 0;
  const int32_t mouseY = InputDevice ? InputDevice->MouseY : 0;
  const int32_t viewX = SceneMap ? SceneMap->ViewX : 0;
  const int32_t viewY = SceneMap ? SceneMap->ViewY : 0;
  shell::input::StartClickArrow(mouseX + viewX, mouseY + viewY);
  if (!form.HoldWalkActive && TimePassed(1'000, form.HoldWalkSince)) {
    form.HoldWalkActive = 1;
    if (Cursor) Cursor->SetCursor(0);
  }
}

void WorldUpdates(TForm1& form, const TInGameLinks& h) {
  Call(h.InteractionTick);
  if (LocalPlayer) LocalPlayer->UpdateGpsWalk();
  if (!InBattle()) {
    if (HumManage) HumManage->SetHoverTarget(-1);
  } else if (FightManage) {
    FightManage->SetHoverFighter(0);
  }
  HeldMouseWalk(form, h);

  form.Marker = "e7";
  // The automatic use waits for no answer while a battle is set up.
  if (FightFieldExists() && LocalPlayer) LocalPlayer->AutoUsePending = 0;
  const uint16_t map = PlayerMap();
  if (SceneMap && IsCityMap(map)) SceneMap->KeyScroll();
  if (SceneMap && FindCastleScene(map)) {
    SceneMap->KeyScroll();
    SceneMap->CastleEditScroll();
  }

  if (HumManage) HumManage->UpdateActors();
  if (LocalPlayer) {
    // A battle ends any far walk; otherwise it goes on to its next leg.
    if (FightFieldExists()) LocalPlayer->MapWalkActive = 0;
    LocalPlayer->MapWalkTick();
    LocalPlayer->FishingAreaTick();
    LocalPlayer->ChatArchiveTick();
  }
  if (GdThingManage) GdThingManage->UpdateAll();
  if (SportManage) SportManage->UpdateGame();
  Call(h.FollowTick);
  Call(h.StandStillTick);
  form.Marker = "e7";

  if (MainMapFrame && MainMapFrame->Visible) Tfq_MapFrame::BuildAll();
}

// --- World view: the scene -----------------------------------------------------------------

// The still picture stands in for the scene; with a battle field it is the
// battle being set up, drawn over a darkened map.
void StillScene(TForm1& form) {
  if (form.TransKind != 0) return;
  if (!FightFieldExists()) {
    form.DrawStillBuf();
    return;
  }
  const uint16_t map = PlayerMap();
  if (MemoryMode != ShortMemory) HideMarkedMiniMaps(map, false);
  if (map == kBattleSetupMap && BattleGround && BattleGround->Mode() == 2 &&
      FightField() != nullptr) {
    if (SceneMap) SceneMap->DrawGround();
    const bool flightMap = map == FlightMaps[1] || map == FlightMaps[2];
    if (flightMap && LocalPlayer && LocalPlayer->RobotStyle && PicDB) {
      const int32_t sky = PicDB->IndexOfName("Sky_2");
      if (sky >= 0) PicDB->DrawAddRect(sky, 0, 0, 20, Rect(0, 0, ScreenWidth, 200));
    }
    if (FrameBuffer) {
      FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, ScreenWidth * 2, 0, 0, ScreenWidth,
                     ScreenHeight, MakeARGB(60, 0, 0, 0));
    }
  }
  if (BattleGround) BattleGround->Update();
  if (TFightField* f = FightField()) f->DrawFade();
  if (MainMapFrame && !MainMapFrame->Visible) MainMapFrame->Show();
}

void WorldScene(const TInGameLinks& h) {
  const bool minimised = IsAppMinimised();
  const uint16_t map = PlayerMap();
  const uint8_t view = FCtrl->ViewMode;

  // The second frame would show here on maps that mark the mini map; no map
  // file carries that mark, so the world view only hides.
  const bool mapsMayShow = !shell::frame::RoleViewerVisible() && (view == 0 || view == 2) &&
                           !MiniGameRuns() && StarSkyState() == 0;
  if (!mapsMayShow && MemoryMode != ShortMemory) HideMarkedMiniMaps(map, true);

  // The ground, or the event picture that replaces it.
  if (Ask(h.EventSceneShown, false) && EventPictureShown && EventPictureIndex != -1) {
    SettleFrameBuffer(false);
    if (PicDB) PicDB->DrawJpg(EventPictureIndex, -EventPictureX, -EventPictureY, 0);
  } else {
    EventPictureShown = 0;
    EventPictureIndex = -1;
    if (!minimised && SceneMap) SceneMap->DrawGround();
  }
  // No ground drew: the clear is due before anything else draws, unless a
  // mini-game paints the whole screen over all of it at the end.
  SettleFrameBuffer(SportManage && SportManage->DrawCoversScreen());
  const bool sceneShown = !EventPictureShown;

  Tfq_MapFrame::BuildAll();

  const bool furnished = IsHouseMap(map) && LocalPlayer && IsKind0156(LocalPlayer->FloorKind);
  if (furnished && !minimised) {
    if (UtensilManage) UtensilManage->DrawCoverings();
    if (PillarManage) PillarManage->DrawWallRow();
    if (UtensilManage) UtensilManage->HoverPass();
  }
  if (!minimised && SpecFloorItem && InputDevice) SpecFloorItem->PaintTree(*InputDevice);
  if (!minimised && sceneShown && HumManage) GatherDepthList(*HumManage);
  if (!minimised) {
    if (EffectManage) EffectManage->DrawUnderLayer(0);
  }
  if (minimised) {
    if (LocalPlayer) LocalPlayer->UpdateAndDraw();
  } else if (sceneShown && HumManage) {
    DrawActorsByDepth(*HumManage);
  }
  if (FCtrl->InWorld && FindCastleScene(map) && CastleEdit) CastleEdit->DrawForts();
  // The robot transformation plays over the world once a frame.
  if (!minimised && RobotStyleForm) RobotStyleForm->TickEffects();
  if (!minimised && sceneShown) {
    try {
      Call(h.DrawFloorHover);
    } catch (...) {
    }
    Call(h.DrawEventIndicators);
  }
  if (!minimised && !(LocalPlayer && LocalPlayer->NoCloudFlag)) shell::frame::DrawClouds();
  if (!minimised && sceneShown && DoorLights) DoorLights->DrawAll();
  if (furnished && WaymarkForm) WaymarkForm->Paint();
  if (!minimised && EffectManage) {
    EffectManage->DrawOverLayer(0);
    EffectManage->PouchFrame();
  }
  if (EventManage) EventManage->DrawEventLights();
  if (SportManage) SportManage->DrawGame();
  if (FirstBookForm && FirstBookForm->Visible) FirstBookForm->DrawPages();
  if (Form1) Form1->MouseArrowPlay();
  if (StarSystem && StarSystem->Active()) StarSystem->DrawState(StarSystem->State);
}

// --- World view: battle, transitions ------------------------------------------------------

// Taken out before the call: a switch that asks for the next one keeps it.
void RunDeferredSceneSwitch(TForm1& form) {
  if (!form.DeferredSceneSwitch) return;
  const std::function<void()> run = std::move(form.DeferredSceneSwitch);
  form.DeferredSceneSwitch = nullptr;
  try {
    run();
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("deferred scene switch: ") + e.what());
  }
}

void BattleStep(TForm1& form) {
  const bool fightField = FightFieldExists();
  // A watcher's battle runs on too: it ends with the watcher's own leave.
  const bool watching = LocalPlayer && LocalPlayer->BattleRole == kBattleWatcher;
  if (InBattle() || (watching && fightField)) {
    if (form.StillMode && FCtrl->BattleStarting) FCtrl->BattleStarting = 0;
    if (TFightField* f = FightField()) {
      f->Update();
      if (!IsAppMinimised()) f->Draw();
    }
    form.BattleArrowPlay();
  } else if (fightField && (form.TransKind == kTransBattleLeave ||
                            (FightManage && FightManage->LeaveUnderway()))) {
    FCtrl->BattleStarting = 0;
  } else if (fightField) {
    // The battle has ended: its scene is left once the transition is over,
    // and the worn-equipment check runs again.
    if (LocalPlayer) LocalPlayer->TakeOffChecked = 0;
    FCtrl->DispatchPause = 0;
    FCtrl->BattleStarting = 0;
    if (FightManage) FightManage->StartLeaveTransition(FightManage->FLeaveTransition);
  }
}

// --- World view: overlays, windows and presentation ----------------------------------------

void Overlays(TForm1& form, const TInGameLinks& h, bool cgPlaying) {
  const bool minimised = IsAppMinimised();
  const uint8_t view = FCtrl->ViewMode;
  shell::frame::DrawFurnitureLayer();
  if (EventBubbleShown && EventManage) EventManage->DrawEventBubble();
  shell::PumpDevConsole();
  if (!InBattle()) form.AboutTest();
  if (HumManage && !minimised) DrawGuildEmblemPass(*HumManage);
  if (!minimised && (view == 0 || view == 2) && !form.StillMode && form.TransKind == 0 &&
      !EventPictureShown && !cgPlaying) {
    if (HumManage) DrawActorTexts(*HumManage);
    if (FindCastleScene(PlayerMap())) {
      Call(h.DrawCastleTexts);
    } else {
      Call(h.DrawPlayerTexts);
    }
  }
  if (PillarManage) PillarManage->UpdateFrame();
  if (SportManage) SportManage->DrawGameOverlay();
  if (!minimised && InBattle()) shell::frame::DrawBattleOverlays();
  if (GdThingManage) GdThingManage->DrawHoverLabel();
  if (SpecFloorItem && !minimised) SpecFloorItem->DrawLabel();
  if (HumManage && !minimised) {
    HumManage->DrawMapCoordinates();
    // A running game covers the whole screen and hides the button bar the
    // name sits on; the name would stand over the game.
    if (!MiniGameRuns()) HumManage->DrawMapName();
  }
  // The bag is rebuilt before the windows draw, also in a frame that draws
  // only the marked windows, so the slot gate always reads this frame's bag.
  if (EquipForm) EquipForm->SyncFromInventory();
  DrawWindows();
  if (TFq_EmotiomForm* social = SocialFormIfCreated()) social->FrameTick();
  TFq_GrBasic* drag = DragItem;
  if (drag && InputDevice) drag->PaintTree(*InputDevice);
}

// The next frame starts with the ground, which may spare the clear.
void Present(TForm1& form) {
  if (form.ZoomStep == 0) {
    if (shell::frame::RoleViewerVisible()) ShowHumInfoForm->Draw();
    form.PresentBufferClearDue();
  } else if (LocalPlayer && LocalPlayer->RobotStyle && form.TransKind == kTransRobotZoom) {
    ZoomRect.Left = std::max<int32_t>(ZoomRect.Left, 0);
    ZoomRect.Top = std::max<int32_t>(ZoomRect.Top, 0);
    ZoomRect.Right = std::min<int32_t>(ZoomRect.Right, ScreenWidth);
    ZoomRect.Bottom = std::min<int32_t>(ZoomRect.Bottom, ScreenHeight);
    form.ApplyZoom(ZoomRect);
    form.PresentBufferClearDue();
    form.PanZoomAtEdges();
  } else {
    form.PresentBufferClearDue();
  }
}

void WorldView(TForm1& form, const TInGameLinks& h) {
  const bool minimised = IsAppMinimised();
  WorldUpdates(form, h);
  shell::RestoreMainButtonBar();

  bool cgPlaying = false;
  if (form.StillMode) {
    SettleFrameBuffer(false);
    StillScene(form);
    form.Marker = "e8";
  } else {
    cgPlaying = CgPresentationOn();
    if (!cgPlaying) WorldScene(h);
  }
  SettleFrameBuffer(false);

  form.Marker = "e9";
  if (INNAnsForm && INNAnsForm->Resting) {
    DrawInnRestScene();
    Call(h.DrawPlayerLight);
  }
  if (!InBattle() && form.TransKind == kTransFieldRemain) form.DrawStillBuf();
  BattleStep(form);
  if (form.TransKind != 0) form.Transition();
  if (!SportManage || SportManage->GameType != kMiniGameNoCentreLight) DrawCenterLight();
  if (OrganManage) OrganManage->Tick();
  if (FireworksManage) FireworksManage->Update();
  cgPlaying = CgPresentationOn();
  const bool storyHidden = Ask(h.StoryBoxHidden, false);
  if (cgPlaying || !storyHidden) UpdateWindows();

  form.Marker = "e10";
  form.KeyboardWalk();
  Call(h.AutoPathTick);
  Call(h.QuarterHourTick);
  if (form.DXDraw1) Overlays(form, h, cgPlaying);
  if (PicDB) PicDB->AgeSurfaces();
  Present(form);
  if (!minimised) form.AboutSound();
  if (Ask(h.PlayerMode, uint8_t(0)) != 2 && !(ReFillForm && ReFillForm->Visible))
    if (EventManage) EventManage->CheckTriggers();
  if (Xe_GamePlatform && Xe_GamePlatform->Moving) Xe_GamePlatform->Slide();
  // The quest log follows the quest state, shown or not.
  if (Ux_TaskView) Ux_TaskView->RefreshQuests();
  if (INNAnsForm) INNAnsForm->FrameStep();

  // The CG picture goes over the frame presented above; the flip shows it.
  if (CgPresentationOn()) {
    if (FightMapFrame && FightMapFrame->Visible) FightMapFrame->Hide();
    SettleFrameBuffer(false);
    AvgManage->UpdateFrame();
    // The update may end the presentation.
    if (AvgManage) AvgManage->DrawBackground();
    if (AvgManage) AvgManage->DrawActors();
    if (!Ask(h.StoryBoxHidden, false)) UpdateWindows();
    DrawWindows();
    form.PresentBuffer(true);
    HideHudWindows();
  }
  if (!Ask(h.EventSceneShown, false) && LocalPlayer) LocalPlayer->ShowDeferredLevelUp();
  if (Cursor) Cursor->Update();
  if (!CgPresentationOn() && Ask(h.StoryBoxHidden, false)) UpdateWindows();
  form.FlipMain();
  TakeStorySnapshot(form, h);
  if (InBattle() && FightFieldExists() && MouseInfo && MouseInfo->Shift == ssRight &&
      MouseInfo->ButtonDown) {
    if (Cursor) Cursor->SetCursor(20);
  }

  if (ClientSocket1 && ClientSocket1->Connected())
    CheckKeepAlive(form, [] { ClientSocket1->Close(); });
}

}  // namespace

void TForm1::InGameFrame() {
  if (!FCtrl) return;
  const TInGameLinks& h = shell::InGameLinks();
  RunDeferredSceneSwitch(*this);
  Marker = "e3";
  EveryFrameTicks(*this, h);

  Marker = "e4";
  const uint8_t view = FCtrl->ViewMode;
  const bool cutSceneView = view == 1 || view == 3 || view == 4 || (view == 2 && MovieFrozen);
  if (cutSceneView) {
    // After a cut-scene that ended in mode 2 the screen stays as it was
    // until the next scene change.
    if (MovieFrozen) return;
    CutSceneView(*this, h);
    return;
  }
  WorldView(*this, h);
}
