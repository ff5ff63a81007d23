// contentgen OUTDIR: writes the demo content tree OUTDIR/img, the same bytes
// on every run.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/contentgen/files.h"
#include "tools/contentgen/modules.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fprintf(stderr, "usage: contentgen OUTDIR\nWrites the demo content tree OUTDIR/img.\n");
    return argc == 2 ? 0 : 2;
  }
  const std::string root = argv[1];
  // A fresh tree: nothing left over from an earlier generator.
  content::RemoveTree(root + "/img");
  content::WriteImages(root);
  content::WriteBackdrops(root);
  content::WriteSounds(root);
  content::WriteMovie(root);
  content::WriteBlocks(root);
  content::WriteTables(root);  // last: its ring table marks a complete tree
  return 0;
}
