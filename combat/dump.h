// The state dump's combat part.
#pragma once

#include <string>

// Live effects by kind, react, combo step, release: a JSON member list.
void DumpCombatState(std::string& json);
