#pragma once

class THuman;

// Display-only figures that windows and panels set up and draw in place of
// an actor: ScratchHuman (made at start-up), ScratchHuman2..5 (made by the
// loading routine; the last an NPC figure). Nobody owns what they show;
// every user sets the look and position it needs before drawing.
extern THuman* ScratchHuman;
extern THuman* ScratchHuman2;
extern THuman* ScratchHuman3;
extern THuman* ScratchHuman4;
extern THuman* ScratchHuman5;

// Each makes only the figures that do not exist yet.
void CreateScratchHuman();
void CreateScratchHumans();
