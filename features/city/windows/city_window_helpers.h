#pragma once
#include <cstdint>

// The sounds the city's windows and walkers play, and the record a building
// object shows.
void PlayRefuseSound();
void PlayClickSound();
void PlayTaskDoneSound();
void PlayPlaceSound();
void PlayProgressSound();

// The record slot 1..100 that building object 1..100 shows while the object
// is in use and its slot holds a building; 0 otherwise.
int32_t StructSlotOfObject(int32_t Object);

// The building pop-up for a kind under the mouse of a city window, anchored
// at (X, Y) of width W; kind 0 takes down a pop-up a city window put up.
void ShowCityBuildingHover(uint16_t Kind, int32_t X, int32_t Y, int32_t W);
// The city windows stand on a city map, out of battle, while no mini-game
// runs.
bool CityWindowsWanted();
