// A program's outputs (screenshots, state dumps). The kernel opens the
// name, with every check of its own (permissions, the protections of links
// in shared folders), and what it opened decides how the bytes go: into the
// descriptor of this process that the name leads to, at its offset;
// straight into a stream; or into a regular file, made whole beside it
// where a new file can stand at its name as the old one did, else written
// into in place as a plain write would.
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_replace.h"
#include "platform/internal.h"

namespace {

bool ParseNumber(const std::string& text, long* value) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *value = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

constexpr int kNoDescriptor = -1;      // a name that leads to no descriptor
constexpr int kOthersDescriptor = -2;  // a descriptor of another process

// The descriptor a link (opened O_PATH | O_NOFOLLOW) stands for when it is
// one of the kernel's descriptor links, PID/fd/N or PID/task/TID/fd/N in
// its process file system: N when PID is this process.
int DescriptorOfLink(int link) {
  std::string at;
  if (!InProcessFileSystem(link) || !KernelPath(link, &at)) return kNoDescriptor;
  std::vector<std::string> parts;
  for (size_t from = 0, slash; from <= at.size(); from = slash + 1) {
    slash = at.find('/', from);
    if (slash == std::string::npos) slash = at.size();
    parts.push_back(at.substr(from, slash - from));
  }
  size_t n = parts.size();
  long number = 0, owner = 0;
  if (n < 3 || parts[n - 2] != "fd" || !ParseNumber(parts[n - 1], &number) || !ParseNumber(parts[n - 3], &owner)) {
    return kNoDescriptor;
  }
  if (n >= 5 && parts[n - 4] == "task" && !ParseNumber(parts[n - 5], &owner)) return kNoDescriptor;
  return owner == ::getpid() ? static_cast<int>(number) : kOthersDescriptor;
}

// Which descriptor the name, which the kernel has just resolved with its
// checks from the folder `from`, leads to. Most names pass through no
// descriptor link at all, as the kernel tells at once; for the others the
// last links of the name are looked at (never for access: the kernel has
// judged that) until one is a descriptor link, or the name ends in
// something else (a file in a folder reached through a descriptor, say).
int DescriptorAt(int from, const char* path) {
  open_how how{};
  how.flags = O_PATH | O_CLOEXEC;
  how.resolve = RESOLVE_NO_MAGICLINKS;
  OwnedDescriptor plain(static_cast<int>(::syscall(SYS_openat2, from, path, &how, sizeof how)));
  if (plain.get() >= 0) return kNoDescriptor;
  // ELOOP: a descriptor link on the way; ENOSYS, or EPERM from a filter of
  // system calls: no answer, so the links are looked at all the same.
  OwnedDescriptor linkFolder;
  std::string at = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    OwnedDescriptor folder, link;
    std::string name;
    struct stat info {};
    if (!OpenUnfollowed(linkFolder.get() >= 0 ? linkFolder.get() : from, at, &folder, &name, &link, &info) ||
        !S_ISLNK(info.st_mode)) {
      return kNoDescriptor;
    }
    int descriptor = DescriptorOfLink(link.get());
    if (descriptor != kNoDescriptor) return descriptor;
    if (ReadLinkText(link.get(), &at) != 0) return kNoDescriptor;
    linkFolder = std::move(folder);  // a relative target is taken from the link's folder
  }
  return kNoDescriptor;
}

enum class Way {
  kDescriptor,   // this process's descriptor, written into at its offset
  kStream,       // not a regular file: written straight into
  kFile,         // a regular file, opened for writing
  kNewFile,      // nothing at the name: made whole in its folder
  kThroughLink,  // a link to nothing: the kernel makes the file it names
};

struct Output {
  Way way = Way::kNewFile;
  int descriptor = -1;     // kDescriptor
  OwnedDescriptor opened;  // kFile: opened for writing
  bool inPlace = false;    // kFile: reached through another process's descriptor
  OwnedDescriptor folder;  // kNewFile, kThroughLink: the folder holding the name
  std::string name;
};

// Where an output named path, taken from the folder `from`, goes, as the
// kernel finds it: 0, or -1 with the kernel's errno. Nothing at the name is
// changed.
int FindOutput(int from, const char* path, Output* out) {
  size_t length = std::strlen(path);
  if (length == 0 || path[length - 1] == '/') {
    errno = length == 0 ? ENOENT : EISDIR;  // a name ending in '/' is a folder's
    return -1;
  }
  OwnedDescriptor found(::openat(from, path, O_PATH | O_CLOEXEC));
  if (found.get() < 0) {
    if (errno != ENOENT) return -1;
    // Nothing there, or a link to nothing; the folder must be there.
    std::string folderPath;
    SplitPath(path, &folderPath, &out->name);
    out->folder = OwnedDescriptor(::openat(from, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (out->folder.get() < 0) return -1;
    struct stat info {};
    // Nothing can be made in the process file system (a descriptor not
    // open, say), nor in a folder deleted since it was reached.
    if (InProcessFileSystem(out->folder.get()) || (::fstat(out->folder.get(), &info) == 0 && info.st_nlink == 0)) {
      errno = ENOENT;
      return -1;
    }
    if (::fstatat(out->folder.get(), out->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      out->way = Way::kThroughLink;
      return 0;
    }
    if (errno != ENOENT) return -1;
    out->way = Way::kNewFile;
    return 0;
  }
  int descriptor = DescriptorAt(from, path);
  if (descriptor >= 0) {
    // One closed at the start holds /dev/null, which would swallow it.
    int flags = StandardDescriptorFoundClosed(descriptor) ? -1 : ::fcntl(descriptor, F_GETFL);
    if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) {
      errno = EBADF;
      return -1;
    }
    out->way = Way::kDescriptor;
    out->descriptor = descriptor;
    return 0;
  }
  struct stat info {};
  if (::fstat(found.get(), &info) != 0) return -1;
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return -1;
  }
  if (S_ISSOCK(info.st_mode)) {
    errno = ENXIO;  // what an open of it for writing says
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    // A stream is opened only to be written: an open for a look alone would
    // show a FIFO's reader an end, or wake a device.
    out->way = Way::kStream;
    return 0;
  }
  // Opened as a plain write opens it, O_CREAT bringing the checks that guard
  // others' files in shared folders, but never truncated here.
  out->opened = OwnedDescriptor(::openat(from, path, O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
  if (out->opened.get() < 0) return -1;
  out->way = Way::kFile;
  out->inPlace = descriptor == kOthersDescriptor;
  return 0;
}

// Whether name in folder is, without following it, the regular file whose
// status is file.
bool SameFile(int folder, const std::string& name, const struct stat& file) {
  struct stat info {};
  return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
         info.st_dev == file.st_dev && info.st_ino == file.st_ino;
}

// The folder and name where the regular file open at file (status info)
// stands, as the kernel says: false unless they hold that very file (one
// deleted or renamed since it was opened has no such place).
bool LocateOpened(int file, const struct stat& info, OwnedDescriptor* folder, std::string* name) {
  std::string at, folderPath;
  if (!KernelPath(file, &at) || at.empty() || at[0] != '/') return false;
  SplitPath(at, &folderPath, name);
  *folder = OwnedDescriptor(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return folder->get() >= 0 && SameFile(folder->get(), *name, info);
}

// The folder and name where the file opened from path stands: path's own,
// or, reached through a link, where the kernel says it is; each checked to
// hold that very file.
bool Locate(int from, const char* path, int file, const struct stat& info, OwnedDescriptor* folder,
            std::string* name) {
  std::string folderPath;
  SplitPath(path, &folderPath, name);
  *folder = OwnedDescriptor(::openat(from, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder->get() >= 0 && SameFile(folder->get(), *name, info)) return true;
  return LocateOpened(file, info, folder, name);
}

// Whether a new file could take the place of the one open at file, as far
// as the file itself tells: it has no other hard link, no set-id or sticky
// bit (which only a write in place keeps, and only as a plain write keeps
// them), and no mount stands on it.
bool CouldBeReplaced(int file, const struct stat& info) {
  if (info.st_nlink != 1 || (info.st_mode & (S_ISUID | S_ISGID | S_ISVTX)) != 0) return false;
  struct statx mount {};
  return ::statx(file, "", AT_EMPTY_PATH, 0, &mount) != 0 ||
         (mount.stx_attributes & mount.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) == 0;
}

// Writes a regular file open for writing in place, as a plain write does:
// truncated first, then every byte.
int WriteInPlace(OwnedDescriptor& file, const void* bytes, size_t size) {
  if (::ftruncate(file.get(), 0) != 0 || !WriteAll(file.get(), bytes, size)) return -1;
  return file.Close();
}

// A regular file opened for writing: made whole beside itself where the new
// file can stand at its name as this one does (see CouldBeReplaced; its
// owner, group, attributes and flags carried over; a folder that lets the
// temporary file be renamed and removed); else written into in place,
// truncated first, as a plain write would. made: the kernel has just made
// it empty, through a link, and it goes again should the write fail.
int WriteFile(int from, const char* path, OwnedDescriptor& file, bool inPlace, bool made, const void* bytes,
              size_t size) {
  auto hold = HoldWholeWrite();
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return -1;
  OwnedDescriptor folder;
  std::string name;
  if (!inPlace && CouldBeReplaced(file.get(), info) && Locate(from, path, file.get(), info, &folder, &name) &&
      WhyNoTemporaryIn(folder.get()) == 0) {
    Replaced replaced =
        ReplaceInFolder(folder.get(), name, bytes, size, false, Keeping::kEverything, &info, file.get());
    if (replaced == Replaced::kDone) return 0;
    if (replaced == Replaced::kFailed) {
      if (made && SameFile(folder.get(), name, info)) {
        int error = errno;
        ::unlinkat(folder.get(), name.c_str(), 0);
        errno = error;
      }
      return -1;
    }
  }
  return WriteInPlace(file, bytes, size);
}

// Opens path for writing as a plain write does, waiting for a FIFO's reader,
// and writes it: a stream straight, a regular file as WriteFile does.
// throughLink: the name was a link to nothing, and the kernel makes the
// file it names.
int OpenAndWrite(int from, const char* path, bool throughLink, const void* bytes, size_t size) {
  OwnedDescriptor opened(::openat(from, path, O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
  struct stat info {};
  if (opened.get() < 0 || ::fstat(opened.get(), &info) != 0) return -1;
  if (S_ISREG(info.st_mode)) {
    return WriteFile(from, path, opened, false, throughLink && info.st_size == 0, bytes, size);
  }
  bool ok = WriteAll(opened.get(), bytes, size);
  return opened.Close() == 0 && ok ? 0 : -1;
}

}  // namespace

int FileWriteOutput(int from, const char* path, const void* bytes, size_t size) {
  Output out;
  if (FindOutput(from, path, &out) != 0) return -1;
  switch (out.way) {
    case Way::kDescriptor:
      // Written into as the process holds it, after what stdio still keeps
      // for it; never reopened, so that nothing written before is lost.
      if (out.descriptor == STDOUT_FILENO) std::fflush(stdout);
      if (out.descriptor == STDERR_FILENO) std::fflush(stderr);
      return WriteAll(out.descriptor, bytes, size) ? 0 : -1;
    case Way::kStream:
    case Way::kThroughLink:
      return OpenAndWrite(from, path, out.way == Way::kThroughLink, bytes, size);
    case Way::kFile:
      return WriteFile(from, path, out.opened, out.inPlace, false, bytes, size);
    case Way::kNewFile: {
      auto hold = HoldWholeWrite();
      if (WhyNoTemporaryIn(out.folder.get()) != 0) {
        // No temporary file may stand there: the name is made at once, as a
        // plain write makes it.
        OwnedDescriptor made(::openat(out.folder.get(), out.name.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC,
                                      0666));
        return made.get() < 0 ? -1 : WriteInPlace(made, bytes, size);
      }
      return ReplaceInFolder(out.folder.get(), out.name, bytes, size, false, Keeping::kNothing, nullptr, -1) ==
                     Replaced::kDone
                 ? 0
                 : -1;
    }
  }
  return -1;
}

int FileCheckOutput(int from, const char* path) {
  Output out;
  if (FindOutput(from, path, &out) != 0) return -1;
  // A new file goes into its folder, which must take it; a stream, not
  // opened yet, must be one the user may write.
  if (out.way == Way::kNewFile && ::faccessat(out.folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) return -1;
  if (out.way == Way::kStream && ::faccessat(from, path, W_OK, AT_EACCESS) != 0) return -1;
  return 0;
}
