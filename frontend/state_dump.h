// The state dump's front-end part.
#pragma once

#include <string>

// The title, stage and trophy members, each followed by a comma.
void DumpFrontendState(std::string& json);
