#pragma once

// The cry of the own figure when a game hurts it, by its body type; null
// for a body without one.
const char* PlayerHurtSound();
