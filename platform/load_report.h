// Naming the asset files that a load could not use. A file that exists but
// cannot be read or decoded, or whose whole path is longer than the system
// takes, is named once on standard error with the reason, when the game's
// load takes it; a missing file stays silent, since the loader's numbered
// series end at their first missing number. Internal.
#pragma once

enum class LoadFailure {
  kNone,
  kNotOpened,   // missing, or there but refused or too long: told apart when reported
  kUnreadable,  // there, but its bytes could not be read
  kNotPng,
  kBadData,  // read, but it does not decode
};

// Names path once per run unless why is kNone or the file is missing.
void ReportLoadFailure(const char* path, LoadFailure why);
