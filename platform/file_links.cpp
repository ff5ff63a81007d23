// Which symbolic links a save follows: its player's own and root's alone,
// so that no other user can choose what a save reads or where it goes. The
// reads and the writes of saves both find their file here; the outputs'
// walk to a descriptor link takes its steps from here too.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/file.h"
#include "platform/file_replace.h"

namespace {

// Errors met past a link that make it one that leads nowhere.
bool LeadsNowhere(int error) {
  return error == ENOENT || error == ENOTDIR || error == ELOOP || error == EACCES || error == ENAMETOOLONG;
}

}  // namespace

bool OpenUnfollowed(int from, const std::string& path, OwnedDescriptor* folder, std::string* name,
                    OwnedDescriptor* at, struct stat* info) {
  std::string folderPath;
  SplitPath(path, &folderPath, name);
  if (name->empty()) *name = ".";
  *folder = OwnedDescriptor(::openat(from, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder->get() < 0) return false;
  *at = OwnedDescriptor(::openat(folder->get(), name->c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  return at->get() >= 0 && ::fstat(at->get(), info) == 0;
}

int ReadLinkText(int link, std::string* text) {
  char buffer[PATH_MAX];
  ssize_t size = ::readlinkat(link, "", buffer, sizeof buffer);
  if (size <= 0 || static_cast<size_t>(size) >= sizeof buffer) {
    if (size >= 0) errno = size == 0 ? ENOENT : ENAMETOOLONG;
    return -1;
  }
  text->assign(buffer, static_cast<size_t>(size));
  return 0;
}

int FollowOwnLinks(int folder, const std::string& name, Reached* reached) {
  if (!OpenUnfollowed(folder, name, &reached->folder, &reached->name, &reached->file, &reached->info)) return -1;
  const uid_t self = ::geteuid();
  for (int links = 0; S_ISLNK(reached->info.st_mode); ++links) {
    // The owner is judged on the link open here, and the text followed is
    // read from that same descriptor: a link put at the name after this
    // look is never followed.
    if (links == kMaxLinks) {
      errno = ELOOP;
      return 0;
    }
    if (reached->info.st_uid != self && reached->info.st_uid != 0) {
      errno = EACCES;
      return 0;
    }
    // Folders on the way are the kernel's to take; the name at the end is
    // looked at here. A relative text starts from the link's own folder.
    std::string text, next;
    OwnedDescriptor nextFolder, file;
    if (ReadLinkText(reached->file.get(), &text) != 0 ||
        !OpenUnfollowed(reached->folder.get(), text, &nextFolder, &next, &file, &reached->info)) {
      return LeadsNowhere(errno) ? 0 : -1;
    }
    reached->folder = std::move(nextFolder);
    reached->name = std::move(next);
    reached->file = std::move(file);
  }
  return 1;
}

int FileOpenThroughOwnLinks(const char* path, int flags) {
  std::string folderPath, name;
  SplitPath(path, &folderPath, &name);
  OwnedDescriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return -1;
  Reached reached;
  int followed = FollowOwnLinks(folder.get(), name, &reached);
  if (followed <= 0) return -1;
  if ((flags & O_PATH) != 0) return reached.file.Release();
  // Opened again by its name in the folder reached, never through a link:
  // one put there since the look is refused, as the kernel refuses it.
  return ::openat(reached.folder.get(), reached.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
}
