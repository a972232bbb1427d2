// The reel prize machine's reels: the run-up, the stops one after another
// on the server's frames, the win displays and the announcement.
#include <cstdint>

#include "minigames/prize_board/prize_board_game.h"
#include "platform/clock.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

namespace {

// Animates one spin, with each DrawReels call as one step. While SpinUp is 0 the three reels just
// turn; after that Stage runs 0, 1 and 2 for the stops of Reel1, Reel2 and Reel3, 3 to 40 for the
// win displays, 41 for the closing step and 42 for rest. Reel1 and Reel3 turn forward and Reel2
// backward. They share StepCount, which goes back to 0 whenever the turn passes on, so it counts
// the steps of the reel that is due to stop.
constexpr int32_t kBoardReelX = 175;
constexpr int32_t kBoardReelY[3] = {88, 158, 228};

// Forward or backward one call; answers whether the frame changed.
bool ReelForward(TPic& Reel, int32_t Y) {
  // The wrap helpers change Frame outside this comparison, so a jump from one end of the strip to
  // the other does not count as a step.
  const int32_t before = Reel.Frame;
  Reel.DrawAnimated(kBoardReelX, Y, true);
  return Reel.Frame != before;
}

bool ReelBackward(TPic& Reel, int32_t Y) {
  const int32_t before = Reel.Frame;
  Reel.DrawAnimatedBackward(kBoardReelX, Y);
  return Reel.Frame != before;
}

// A forward reel on its last frame whose tick is due starts over; a
// backward one on frame 0 goes to its last.
void WrapForward(TPic& Reel) {
  if (Reel.Frame >= Reel.LastFrame && Reel.Tick >= Reel.TicksPerFrame) Reel.Rewind();
}

void WrapBackward(TPic& Reel) {
  if (Reel.Frame <= 0 && Reel.Tick >= Reel.TicksPerFrame) {
    Reel.Frame = Reel.LastFrame;
    Reel.Tick = 0;
  }
}

bool OnTarget(const TPic& Reel, int32_t Target) {
  // The target frame must have been up for its full TicksPerFrame; testing the frame alone would
  // end the turn as soon as it appeared.
  return Reel.Frame == Target && Reel.Tick >= Reel.TicksPerFrame;
}

void PlayBoardSound(const char* Name) {
  PlaySoundByName(Name);
}

}  // namespace

void TSportPrizeBoard::DrawTargets() {
  Reel1.DrawFrame(kBoardReelX, kBoardReelY[0], Target1);
  Reel2.DrawFrame(kBoardReelX, kBoardReelY[1], Target2);
  Reel3.DrawFrame(kBoardReelX, kBoardReelY[2], Target3);
}

void TSportPrizeBoard::DrawReels() {
  if (!Spinning) {
    Reel1.DrawFrame(kBoardReelX, kBoardReelY[0], Reel1.Frame);
    Reel2.DrawFrame(kBoardReelX, kBoardReelY[1], Reel2.Frame);
    Reel3.DrawFrame(kBoardReelX, kBoardReelY[2], Reel3.Frame);
    return;
  }
  if (SpinSoundOn && TicksPassed(800, SoundTick)) {
    PlayBoardSound("sound\\9912.wav");
    SoundTick = double(GetTickCount());
  }
  if (SpinUp == 0) {
    // StepCount rises just on calls where the frame changed, so the run-up lasts four frame
    // changes of Reel1, however many draws a frame takes.
    if (ReelForward(Reel1, kBoardReelY[0]) && ++StepCount >= 4) {
      StepCount = 0;
      SpinUp = 1;
    }
    WrapForward(Reel1);
    WrapBackward(Reel2);
    ReelBackward(Reel2, kBoardReelY[1]);
    ReelForward(Reel3, kBoardReelY[2]);
    WrapForward(Reel3);
    return;
  }
  switch (Stage) {
    case 0:
      // Four counted steps are needed besides the target, so a reel already standing on its target
      // when its turn comes moves on instead of stopping at once.
      if (OnTarget(Reel1, Target1) && StepCount >= 4) {
        Reel1.DrawFrame(kBoardReelX, kBoardReelY[0], Target1);
        StepCount = 0;
        Stage = 1;
        PlayBoardSound("sound\\9911.wav");
      } else {
        if (ReelForward(Reel1, kBoardReelY[0])) ++StepCount;
        WrapForward(Reel1);
      }
      WrapBackward(Reel2);
      ReelBackward(Reel2, kBoardReelY[1]);
      ReelForward(Reel3, kBoardReelY[2]);
      WrapForward(Reel3);
      return;
    case 1:
      Reel1.DrawFrame(kBoardReelX, kBoardReelY[0], Target1);
      if (OnTarget(Reel2, Target2) && StepCount >= 4) {
        Reel2.DrawFrame(kBoardReelX, kBoardReelY[1], Target2);
        StepCount = 0;
        Stage = 2;
        PlayBoardSound("sound\\9911.wav");
      } else {
        WrapBackward(Reel2);
        if (ReelBackward(Reel2, kBoardReelY[1])) ++StepCount;
      }
      ReelForward(Reel3, kBoardReelY[2]);
      WrapForward(Reel3);
      return;
    case 2:
      Reel1.DrawFrame(kBoardReelX, kBoardReelY[0], Target1);
      Reel2.DrawFrame(kBoardReelX, kBoardReelY[1], Target2);
      if (OnTarget(Reel3, Target3) && StepCount >= 4) {
        Reel3.DrawFrame(kBoardReelX, kBoardReelY[2], Target3);
        StepCount = 0;
        Stage = 3;
        // The effects are stopped before the last stop sound starts, so that sound is not cut off
        // with them.
        StopEffects(0);
        PlayBoardSound("sound\\9911.wav");
        SpinSoundOn = 0;
      } else {
        if (ReelForward(Reel3, kBoardReelY[2])) ++StepCount;
        WrapForward(Reel3);
      }
      return;
    default:
      break;
  }
  DrawTargets();
  // Stage goes up by one a call: from 3 it reaches 10 on the seventh call and 41 on the
  // thirty-eighth, so a win display shows for 32 calls. WinA goes before WinB if both are set.
  if (Stage >= 3 && Stage <= 40) {
    ++Stage;
    if (WinA) {
      if (Stage >= 10) {
        if (WinPic.IsLastFrame())
          WinPic.DrawAnimatedBackward(280, 88);
        else
          WinPic.DrawAnimated(280, 88, true);
      }
    } else if (WinB) {
      if (Stage >= 10) DrawWinB();
    } else {
      Stage = 41;
    }
    return;
  }
  if (Stage == 41) {
    Announce();
    Finished = 1;
    PrizePending = 0;
    TPic* reels[3] = {&Reel1, &Reel2, &Reel3};
    const int32_t targets[3] = {Target1, Target2, Target3};
    for (int32_t i = 0; i < 3; ++i) {
      // The branch for a resting machine draws Reel.Frame and not the targets, so without this
      // copy the reels would jump once Spinning is cleared.
      reels[i]->Frame = targets[i];
      reels[i]->Tick = 0;
    }
    // Stage is set before PlayAgain, so whatever that call changes stays in force.
    Stage = 42;
    PlayAgain();
  }
}

void TSportPrizeBoard::DrawWinB() {
  // Phase 1 takes source rows 0-70 and 140-210, phase 0 rows 210-280 and 350-420. The two strips
  // land at 158 and 228, the heights of the second and third reel, and the phase flips every five
  // calls.
  const int32_t top = BlinkPhase == 1 ? 0 : 210;
  WinTopPic.SrcRect = TRect{0, top, 210, top + 70};
  WinBottomPic.SrcRect = TRect{0, top + 140, 210, top + 210};
  if (++BlinkTick >= 5) {
    BlinkTick = 0;
    BlinkPhase ^= 1;
  }
  WinTopPic.Draw(280, 158);
  WinBottomPic.Draw(280, 228);
}
