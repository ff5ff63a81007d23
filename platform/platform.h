// Every platform operation the game calls, declared once. The game includes
// this header only; no SDL or library header is ever visible above platform/.
#pragma once

#include "platform/file.h"
#include "platform/gfx.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/sys.h"
#include "platform/text.h"
