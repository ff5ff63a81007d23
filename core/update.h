// The update check at start-up.
#pragma once

void CheckForUpdate();
