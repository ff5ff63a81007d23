// Nothing a test starts writes into the home folder: the GL driver keeps a
// shader cache under the home it finds in the user database, whatever HOME
// says, so a windowed game or test would leave it there. The cache is off
// for each test program and every program it starts.
#include <cstdlib>

namespace {

const bool kCacheOff = [] { return setenv("MESA_SHADER_CACHE_DISABLE", "true", 1) == 0; }();

}  // namespace
