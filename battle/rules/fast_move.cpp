/*
 * Holds one option object, built on first call and shared afterwards.
 */
#include "battle/rules/fast_move.h"

TFastMoveOption& FastMove() {
  static TFastMoveOption option;
  return option;
}
