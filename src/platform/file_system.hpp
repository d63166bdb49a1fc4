// The narrow interface through which all file access goes. Paths here are host
// paths; DOS paths and bare station names are resolved first (dos_path.hpp).
// The POSIX implementation is posix_file_system; tests use it on a temporary
// folder, wrapped by FaultyFileSystem to fail at a chosen step. A failed
// Status reads "cannot <do what> <host path>: <the system's reason>".
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.hpp"

namespace dz {

enum class FileKind { kMissing, kRegular, kDirectory, kOther };

// Sequential binary reading of a file that may be far larger than memory.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Up to size bytes into buf; 0 at the end; -1 on a read error (see error()).
  virtual long read(char* buf, std::size_t size) = 0;
  virtual std::string error() const = 0;
  // The size of a file that can be read from any offset, or 0 when it cannot
  // (the default): such a file is read from start to end only.
  virtual std::uint64_t seekable_size() { return 0; }
  // Goes to an offset of a seekable file; false when that fails.
  virtual bool seek(std::uint64_t) { return false; }
};

// A new file being written in some directory, not yet visible under its name.
// Destroying it closes it when still open; it does not remove the file.
class TempFile {
 public:
  virtual ~TempFile() = default;
  virtual const std::string& path() const = 0;
};

// An exclusive lock held on a directory; destroying it releases the lock.
class DirLock {
 public:
  virtual ~DirLock() = default;
};

enum class LockResult { kLocked, kHeld, kFailed };

// The lock file's bare name in a locked directory (FileSystem::lock_dir).
inline constexpr std::string_view kLockFileName = "DEZAZIV.LCK";
// How the name of a temporary file the suite makes begins: no mailer looks
// for such a name, and a leftover is known by it.
inline constexpr std::string_view kTempFilePrefix = ".dezaziv-";

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual FileKind kind(const std::string& path) = 0;
  // Whether path itself is a symbolic link (kind follows it).
  virtual bool is_symlink(const std::string& path) = 0;
  // Whether this user may read and write the file, into *allowed (false for
  // a missing file). A check that fails for another reason than a refusal
  // (EACCES, EROFS), such as an I/O error, is a failure: no answer.
  virtual Status can_read_write(const std::string& path, bool* allowed) = 0;
  // Whether the file is write-protected, into *is_protected: no write
  // permission bit allows it, or this user may not write it (EACCES, EROFS).
  // Left alone even by root, as DOS's read-only attribute protects it. A
  // missing file is not protected; a check that fails for any other reason
  // (an I/O error) is a failure, never taken for a protection.
  virtual Status write_protected(const std::string& path, bool* is_protected) = 0;
  // Takes the exclusive lock of a directory without waiting: flock on the
  // directory itself where the file system has it, and the lock file holding
  // the process id (posix_lock_file) as well wherever it can be written, so
  // that runs through mounts with and without flock exclude each other.
  // kHeld: another process holds either. kFailed: neither can be had, *error
  // says why. kLocked may leave a note in *error (a stale lock file taken
  // over).
  virtual LockResult lock_dir(const std::string& dir, std::unique_ptr<DirLock>* out,
                              std::string* error) = 0;
  virtual Status list_dir(const std::string& dir, std::vector<std::string>* names) = 0;
  virtual Status read_file(const std::string& path, std::string* out) = 0;
  virtual Status open_reader(const std::string& path, std::unique_ptr<FileReader>* out) = 0;

  // The steps of every replacement of a file, in order (see file_rewrite.hpp).
  virtual Status create_temp(const std::string& dir, std::unique_ptr<TempFile>* out) = 0;
  virtual Status write(TempFile& file, std::string_view bytes) = 0;
  virtual Status sync(TempFile& file) = 0;  // flush and fsync
  virtual Status close(TempFile& file) = 0;
  // The permission bits of from, and its group where that differs (a file
  // another program of that group must still change and remove).
  virtual Status copy_mode(const std::string& from, TempFile& to) = 0;
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  virtual Status sync_dir(const std::string& dir) = 0;
  virtual Status remove(const std::string& path) = 0;
  // Where a rename must land so that a symlink keeps pointing at the file.
  virtual std::string final_target(const std::string& path) = 0;

  // Creates a file that must not exist yet, holding bytes, whole: nobody
  // finds it without them (posix_whole_file). Of two takers exactly one
  // wins. A file already there (a symlink too) sets *already_there and is
  // no failure.
  virtual Status create_new(const std::string& path, std::string_view bytes,
                            bool* already_there) = 0;
  // The time a file was last written; nullopt when it cannot be read.
  virtual std::optional<std::time_t> modified_time(const std::string& path) = 0;
  // Appends whole lines of a log (one or several) in a single write,
  // creating the file when missing: lines that several processes append at
  // once never mix. A write cut short is a failure; its rest is not sent
  // after another's line.
  virtual Status append_line(const std::string& path, std::string_view lines) = 0;
  // Flushes a file written in place (the log) to the disk, its data with its
  // size, so that a power cut leaves neither lost lines nor NUL bytes.
  virtual Status sync_file(const std::string& path) = 0;
};

}  // namespace dz
