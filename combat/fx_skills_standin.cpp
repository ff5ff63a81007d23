// Stand-in for the item-use state until item use itself is built; this file
// goes when it lands.
#include "combat/fx_skills.h"

int32_t gItemUseId;
