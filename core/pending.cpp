// Stand-ins for systems the core calls before they exist. Each one is
// deleted when its own system is built.
#include "core/game.h"

// Title scene: hands nothing on yet.
void UpdateTitleScene() {}
void StageScene() {}
void UpdateWorldMapScene() {}
void UpdateTownScene() {}
void UpdateEndingScene() {}
// Trophy banner.
void UpdateTrophyPopup() {}

// Item catalogue.
void BuildItemCatalog() {}
