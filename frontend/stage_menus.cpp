// The front end's side of the stage's link-time table: the pause menu that
// runs over the frozen stage.
#include "frontend/pause.h"

const StageMenus kStageMenus = {UpdatePauseMenu};
