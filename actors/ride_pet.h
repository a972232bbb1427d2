#pragma once
#include <cstdint>

class THuman;

// The robot a player rides in place of a pet: its NPC and the body picture
// its ride figure shows.
inline constexpr uint32_t kRideRobotNpc = 11500;
inline constexpr int32_t kRideFigureTarget = 1900;

// The figure number (word 18) of the robot record named by word 22 of the
// item the rider wears in costume slot 12; record 0's for an unknown robot,
// 0 without a robot table.
uint16_t RobotRideBody(const THuman& rider);
