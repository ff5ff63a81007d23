// The combat part of the runner's state dump: the heroine's combat counters,
// the boss phase and the boss's hp, and every live enemy and boss.
#include <cstdio>

#include "combat/dump.h"

#include "combat/attacks.h"
#include "combat/player.h"
#include "combat/combat_common.h"

void DumpCombatState(std::string& json) {
  char text[192];
  std::snprintf(text, sizeof text, "\"combat\":{\"react\":%d,\"comboStep\":%d,", gReact, gComboStep);
  json += text;
  std::snprintf(text, sizeof text, "\"swordRelease\":%d,\"gameOver\":%d},", gSwordRelease, gGameOver);
  json += text;
  // The boss slot's hp only while a boss holds it; -1 otherwise.
  bool bossLive = gBossSlot >= 0 && gBossSlot < OBJECT_CAPACITY && gObjects[gBossSlot].category == CAT_BOSS;
  const GameObject& b = gObjects[bossLive ? gBossSlot : 0];
  std::snprintf(text, sizeof text, "\"boss\":{\"phase\":%d,\"slot\":%d,\"hp\":%d,\"posX\":%d,\"state\":%d},",
                gBossPhase, gBossSlot, bossLive ? b.hp : -1, bossLive ? static_cast<int>(b.posX) : 0,
                bossLive ? b.state : -1);
  json += text;
  json += "\"foes\":[";
  bool first = true;
  for (int32_t s = 0; s < OBJECT_CAPACITY; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp <= 0 || (o.category != CAT_ENEMY && o.category != CAT_BOSS)) continue;
    std::snprintf(text, sizeof text,
                  "%s{\"slot\":%d,\"category\":%d,\"type\":%d,\"x\":%.9g,\"y\":%.9g,\"hp\":%d,\"state\":%d}",
                  first ? "" : ",", s, o.category, o.type, static_cast<double>(o.posX),
                  static_cast<double>(o.posY), o.hp, o.state);
    json += text;
    first = false;
  }
  json += "],";
}
