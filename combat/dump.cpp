// The combat part of the runner's state dump: live effects by kind and the
// heroine's combat counters, the boss phase and the boss's hp.
#include <cstdio>
#include <string>

#include "combat/attacks.h"
#include "combat/player.h"
#include "combat/combat_common.h"

void DumpCombatState(std::string& json) {
  int32_t counts[FX_KIND_COUNT] = {};
  for (int32_t s = 0; s < OBJECT_CAPACITY; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.category == CAT_EFFECT && o.type >= 0 && o.type < FX_KIND_COUNT) counts[o.type] += 1;
  }
  char text[64];
  json += "\"liveByEffectKind\":{";
  bool first = true;
  for (int32_t k = 0; k < FX_KIND_COUNT; ++k) {
    if (counts[k] == 0) continue;
    std::snprintf(text, sizeof text, "%s\"%d\":%d", first ? "" : ",", k, counts[k]);
    json += text;
    first = false;
  }
  json += "},";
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
}
