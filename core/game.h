// Everything the core declares, in one include, with the platform services
// every game file calls. Each header declares what its own source defines;
// this one declares nothing itself.
#pragma once

#include "platform/platform.h"

#include "core/anim_draw.h"
#include "core/assets.h"
#include "core/camera.h"
#include "core/dump_json.h"
#include "core/fade.h"
#include "core/input.h"
#include "core/kinds.h"
#include "core/objects.h"
#include "core/pacing.h"
#include "core/save.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/tables.h"
#include "core/terrain.h"
#include "core/trophies.h"
#include "core/update.h"
#include "core/world.h"
#include "core/world_tick.h"
