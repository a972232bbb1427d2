#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "features/events/movie_cast.h"
#include "features/events/movie_parts.h"
#include "features/events/movie_script.h"

namespace platform {
class Display;
}

// The cut-scene player: plays a script of sty\<id>.sty frame by frame. A
// frame lasts until every actor, picture and the camera taking part in it
// has reached its target and its minimum time has passed; then the next
// frame begins with its screen effect, shakes and music. At the end it sets
// the view mode to 2 (a cut-scene an event started) or 0 and hands the
// screen back to the frame, which frees it.
class TMovie {
 public:
  explicit TMovie(platform::Display* display = nullptr);
  virtual ~TMovie();
  TMovie(const TMovie&) = delete;
  TMovie& operator=(const TMovie&) = delete;

  platform::Display* DXDraw = nullptr;
  std::string Name;  // the cut-scene file playing
  // The music that played when the cut-scene started, and where it had got.
  std::string MusicName;
  int32_t MusicPosition = 0;
  // The shake offset: the cut-scene's map view is the ground's view plus this.
  int32_t CameraX = 0;
  int32_t CameraY = 0;
  // The weather code of the current frame (0 none).
  uint8_t EffectKind = 0;
  // The ids of the cut-scene's roles.
  std::vector<uint32_t> RoleIds;

  TMovieHeader Header;
  uint8_t Playing = 0;
  Tkq_Ground Ground;
  std::vector<std::string> GroundNames;  // kind 2: one per camera key
  Tkq_Role Lead{1};
  std::vector<Tkq_Role> Actors;       // 0..20, the file fills 1..actor count
  std::vector<Tkq_Picture> Pictures;  // 0..30
  std::array<Tkq_Talk, 101> Talks;
  Tkq_Crunode Nodes;
  Tkq_Efficacy Effects;
  // The depth-ordered drawing: kind 1 lead, 2 actor, 3 picture, 4 map object.
  struct DrawEntry {
    int32_t Kind = 0;
    int32_t Index = 0;
    int64_t Key = 0;
  };
  std::vector<DrawEntry> DrawList;
  int32_t CurrentFrame = 0;
  int32_t LastFrame = 0;
  uint8_t WaitingTalk = 0;
  uint8_t GroundVisible = 1;
  uint8_t Fading = 0;
  uint8_t ShakeAOn = 0;
  uint8_t ShakeBOn = 0;
  uint8_t ShakeStep = 0;
  int32_t ShakeInterval = 180;
  // The animation sets this cut-scene loaded for its pictures; freed with it.
  std::vector<std::string> LoadedSets;

  // Plays a file (ExeDir + "sty\<name>.sty"), or queues it while one plays.
  virtual void PlayMovie(const std::string& fileName);
  void LoadMovie(const std::string& fileName);
  // The script's sections become the actors, pictures, ground and tables.
  void TakeScript(const TMovieScript& script);
  void Start();
  virtual void Update();
  virtual void Draw();
  // After the game windows: the draw list is rebuilt and sorted.
  virtual void DrawOverlay() { Resort(); }
  void Resort();
  void Reset();

  // What the actors, pictures and the ground read while they draw.
  TMovieStage Stage() const;

  // The actor, picture and talk counts the file gave, within their tables.
  int32_t ActorCount() const;
  int32_t PictureCount() const;
  int32_t LastTalk() const;

 private:
  void ApplyFrameStart(int32_t frame);
  void FadeStep();
  void ShakeStepOf(uint8_t code, int32_t clock);
  bool WaitForTalk();
  void EndFrame();
  void End();
  void BuildDrawList();
  void RestartMoveClocks();
  // Loads the animation set an animation-set picture names, unless a set of
  // that name is already there or the name is no plain file name.
  void LoadPictureSet(const Tkq_Picture& picture);
};

// The cut-scene's fade brightness (0..255).
extern int32_t MovieBrightness;
// Set while a player other than the viewer is shown by a shuffled party
// actor: character figures draw as plain figures.
extern uint8_t MovieOtherPlayerShown;
// Names of pictures a cut-scene loaded on demand; freed with it.
extern std::vector<std::string>* MoviePicNames;

// Starts a cut-scene by number or name in a view mode (1, 3 or 4): the view
// mode is set, the player made when there is none, and the file played (or
// queued behind the one playing). A name that is not a plain file name plays
// nothing.
void StartMovie(const std::string& name, uint8_t viewMode, platform::Display* display = nullptr);

// Cut-scene names come from data and messages: only a plain file name (no
// separator, drive or "..") may become the path of a cut-scene file.
bool IsPlainMovieName(std::string_view name);
// ExeDir + "sty\" + name + ".sty".
std::string MovieFilePath(std::string_view name);

// The playing cut-scene, or none.
extern TMovie* Movie;
// Set while a cut-scene whose ground name begins with "JRP" plays: the
// dialogue boxes take their wide frame.
extern uint8_t MovieJrpFlag;
// A role of the playing cut-scene (ids 99901 to 99904) puts the dialogue
// speakers in the movie pose.
bool MovieHasPoseRole();
// Set while the playing cut-scene shows a map of its own (MovieMap).
extern uint8_t MovieOwnMap;
// Cut-scene files waiting to be played; the in-game frame takes them.
extern std::deque<std::string>* MovieQueue;

// What the end of a cut-scene changes in the main window and the game
// control above it.
struct TMovieLinks {
  // The game windows back (kind 1) or away.
  std::function<void(int32_t kind, int32_t arg)> ShowGameUi;
  // The main window's zoom: steps left to grow back, and one step.
  std::function<int32_t()> ZoomStep;  // neutral: 0
  std::function<void()> GrowZoomRect;
  // The game control's view mode: 1 a cut-scene plays, 0 the world.
  std::function<void(uint8_t mode)> SetViewMode;
  // The main message box gets a left press at the pointer.
  std::function<void()> PressMessageBox;
  // One zoom-in step of the main window (at most 8), and the zoom state that
  // a cut-scene's one-off close-up sets to 9.
  std::function<void()> ShrinkZoomRect;
  std::function<void(int32_t step)> SetZoomStep;
  // Line n of the sound table (from 1); empty outside it.
  std::function<std::string(int32_t n)> SoundName;  // neutral: ""
};
TMovieLinks& MovieLinks();
