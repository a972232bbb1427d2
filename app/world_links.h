#pragma once

// Connects the actor set and the depth-ordered pass to the actors that
// exist: the local player, the players in their slots and the map NPCs.
void RegisterWorldLinks();
