#pragma once

class THuman;

// A click on a character of the map: the local player, another player, a
// map NPC or a pet. The caller has made it the actor set's selected target;
// the click acts by the selected kind. ShowFarMessage is false only for the
// re-click of a tool action.
void ClickTargetActor(THuman& Actor, bool ShowFarMessage);
