// The world map: the choice between the town and the first blocks of the
// regions. The selected destination is held in gBlock itself.
#pragma once

#include <cstdint>

enum {
  MAP_TOWN = 0,
  MAP_FOREST = 1,
  MAP_ICE_MOUNTAIN = 2,
  MAP_SHRINE = 7,
  MAP_STORM_PLAIN = 18,
};

// By area id (= block number): marker x, marker y, plate x, plate y.
extern float gMapPoints[32][4];
extern char gMapNames[32][256];
extern int32_t gMapMoveFrames;
extern int32_t gMapEntered;

void UpdateWorldMapScene();
