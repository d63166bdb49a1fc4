// The FileSystem of the real host, over POSIX calls. Temporary files are
// created beside their target as ".dezaziv-XXXXXX" with the permissions a new
// file gets (0666 less the umask); messages carry strerror's reason.
#pragma once

#include "platform/file_system.hpp"

namespace dz {

class PosixFileSystem final : public FileSystem {
 public:
  FileKind kind(const std::string& path) override;
  bool is_symlink(const std::string& path) override;
  Status can_read_write(const std::string& path, bool* allowed) override;
  Status write_protected(const std::string& path, bool* is_protected) override;
  LockResult lock_dir(const std::string& dir, std::unique_ptr<DirLock>* out,
                      std::string* error) override;
  Status list_dir(const std::string& dir, std::vector<std::string>* names) override;
  Status read_file(const std::string& path, std::string* out) override;
  Status open_reader(const std::string& path, std::unique_ptr<FileReader>* out) override;

  Status create_temp(const std::string& dir, std::unique_ptr<TempFile>* out) override;
  Status write(TempFile& file, std::string_view bytes) override;
  Status sync(TempFile& file) override;
  Status close(TempFile& file) override;
  Status copy_mode(const std::string& from, TempFile& to) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status sync_dir(const std::string& dir) override;
  Status remove(const std::string& path) override;
  std::string final_target(const std::string& path) override;

  Status create_new(const std::string& path, std::string_view bytes, bool* already_there) override;
  std::optional<std::time_t> modified_time(const std::string& path) override;
  Status append_line(const std::string& path, std::string_view lines) override;
  Status sync_file(const std::string& path) override;
};

}  // namespace dz
