// scripts/check-layers run for real on small trees of folders: each case
// plants one fault (or one allowed exception) in a tree that passes and
// checks the exit code and that the report names the fault.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game/core_fixture.h"

namespace {

using Files = std::vector<std::pair<const char*, const char*>>;

// Namespaces, classes, overloads and extern "C" in the shapes the real
// headers use, none of which is a fault.
const Files kCleanTree = {
    {"platform/sys.h",
     "#pragma once\n"
     "namespace sys {\nint Ticks();\n}  // namespace sys\n"
     "class Clock {\n public:\n  int Now() const;\n  static Clock& Get();\n};\n"
     "extern \"C\" {\nint CEntry(void);\n}\n"},
    {"platform/sys.cpp",
     "#include \"platform/sys.h\"\n"
     "namespace sys {\nint Ticks() { return 0; }\n}  // namespace sys\n"},
    {"core/world.h",
     "#pragma once\n#include \"platform/sys.h\"\n"
     "extern int gBlock;  // the block in play\n"
     "void Tick();\nvoid Tick(int frames,\n          int step);\n"
     "struct Pool {\n  void Tick();\n  int count;\n};\n"
     "inline int CurrentBlock() { return gBlock; }\n"},
    {"core/world.cpp",
     "#include \"core/world.h\"\n"
     "int gBlock = 0;\nnamespace {\nint gHidden;\n}\nvoid Tick() {}\nvoid Tick(int, int) {}\n"},
    {"combat/enemy.h", "#pragma once\n#include \"core/world.h\"\nnamespace fx {\nvoid Tick();\n}\n"},
    {"combat/enemy.cpp", "#include \"combat/enemy.h\"\nnamespace fx {\nvoid Tick() {}\n}\n"},
    {"stage/stage.h", "#pragma once\n#include \"combat/enemy.h\"\nvoid StageScene();\n"},
    {"stage/stage.cpp", "#include \"stage/stage.h\"\nvoid StageScene() { Tick(); }\n"},
};

int RunChecker(const core_test::TempDir& tree, std::string& out) {
  const std::string log = (tree.path() / "out.txt").string();
  // LANTERNS_SOURCE_DIR is a string literal joined to its neighbours at compile time; each path is
  // put in single quotes for the shell.
  const std::string command =
      "python3 '" LANTERNS_SOURCE_DIR "/scripts/check-layers' '" + tree.path().string() + "' > '" + log + "' 2>&1";
  // std::system gives a wait status, not the exit code, so WIFEXITED and WEXITSTATUS decode it
  // below.
  int status = std::system(command.c_str());
  out = core_test::ReadBytes(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each case builds a fresh tree from kCleanTree, then writes its planted files, and expects both
// the exit code and a phrase of the report.
TEST(CheckLayers, PassesACleanTreeAndNamesEachPlantedFault) {
  const char* kUpwardInclude = "#include \"core/world.h\"\n#include \"combat/enemy.h\"\nint gBlock = 0;\n";
  struct Case {
    const char* what;
    // A planted path already in kCleanTree replaces that file, and a new path such as
    // scripts/layers.allow is added.
    Files planted;  // written over the clean tree
    // 0 when the tree passes, 1 when the checker reports a fault.
    int code;
    const char* named;
  } cases[] = {
      {"clean tree", {}, 0, "every arrow points down"},
      {"upward include", {{"core/world.cpp", kUpwardInclude}}, 1,
       "core/world.cpp:2: includes combat/, a floor above core/"},
      {"allowed upward include",
       {{"core/world.cpp", kUpwardInclude}, {"scripts/layers.allow", "# why\ncore/world.cpp -> combat  # reason\n"}},
       0, "allowlist lines: 1"},
      {"stale allowlist line", {{"scripts/layers.allow", "\ncore/world.h -> stage\n"}}, 1,
       "scripts/layers.allow:2: core/world.h no longer includes stage/"},
      {"malformed allowlist line", {{"scripts/layers.allow", "core/world.h stage\n"}}, 1, "scripts/layers.allow:1: not a"},
      {"function declared in two headers", {{"stage/stage.h", "#pragma once\nvoid StageScene();\nvoid Tick();\n"}}, 1,
       "core/world.h:4: Tick is declared again in stage/stage.h:3"},
      {"global declared in two headers",
       {{"combat/enemy.h", "#pragma once\n#include \"core/world.h\"\nextern int gBlock;\n"}}, 1,
       "gBlock is declared again in combat/enemy.h:3"},
      {"global declared in core, defined in stage",
       {{"core/world.h", "#pragma once\nextern int gStageFrame;\n"},
        {"stage/stage.cpp", "#include \"stage/stage.h\"\nint gStageFrame;\n"}},
       1, "core/world.h:2: gStageFrame is defined in stage/stage.cpp:2, outside core/"},
      {"extern const table of core defined in combat",
       {{"core/world.h", "#pragma once\nextern void (*const kEnemyUpdates[])(int slot);\n"},
        {"combat/enemy.cpp", "#include \"combat/enemy.h\"\nvoid (*const kEnemyUpdates[])(int) = {\n    nullptr,\n};\n"}},
       0, "every arrow points down"},
      {"extern defined nowhere", {{"core/world.h", "#pragma once\nextern int gBlock;\nextern int gStale[4];\n"}}, 1,
       "core/world.h:3: gStale is declared but defined in no source file"},
  };
  for (const Case& c : cases) {
    // A new TempDir per case, so no planted file carries over into the next case.
    core_test::TempDir tree;
    for (const auto& [path, text] : kCleanTree) tree.Write(path, text);
    // Written after the clean tree so that planted files win.
    for (const auto& [path, text] : c.planted) tree.Write(path, text);
    std::string out;
    // The case's name and the whole report go with each failure, to show which case broke and why.
    EXPECT_EQ(RunChecker(tree, out), c.code) << c.what << "\n" << out;
    EXPECT_NE(out.find(c.named), std::string::npos) << c.what << "\n" << out;
  }
}

}  // namespace
