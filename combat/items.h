// Item use as the pause menu requests it. The catalogue (ItemCatalog,
// gItemCatalog) and gItemUseFrame are declared with the stage's names; the
// item that a requested use applies to is this one.
#pragma once

#include "core/game.h"
#include "core/pending.h"

extern int32_t gItemUseId;
