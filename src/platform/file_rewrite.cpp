#include "platform/file_rewrite.hpp"

#include <memory>

#include "platform/critical_section.hpp"
#include "platform/host_path.hpp"

namespace dz {
namespace {

Status failed_to(const std::string& what, const Status& st) {
  return Status::failure("cannot " + what + ": " + st.reason, st.reason);
}

// Everything up to and including the close of the temporary file, then the
// read-back that proves the bytes reached it.
Status fill(FileSystem& fs, TempFile& temp, const std::string& bytes, const std::string& mode_from,
            const std::string& what) {
  if (Status st = fs.write(temp, bytes); !st) return failed_to("write " + what, st);
  // The permissions before the sync, so that they reach the disk with the
  // bytes: a menu program that lost its execute bit in a power cut would not start.
  if (!mode_from.empty()) {
    if (Status st = fs.copy_mode(mode_from, temp); !st) {
      return failed_to("give " + what + " the permissions of " + mode_from, st);
    }
  }
  if (Status st = fs.sync(temp); !st) return failed_to("flush " + what + " to disk", st);
  if (Status st = fs.close(temp); !st) return failed_to("finish writing " + what, st);
  std::string back;
  if (Status st = fs.read_file(temp.path(), &back); !st) return failed_to("read back " + what, st);
  if (back != bytes) return Status::failure(what + " did not read back as written");
  return Status::success();
}

// Puts bytes in place of target (a final target, not a symlink) through a
// temporary file in its directory. On failure target is as it was and the
// temporary file is gone. what names the file in messages; mode_from, when
// not empty, is the file whose permission bits the new one gets. *in_place,
// when given, tells whether the new file got its name (a failure then only
// concerns flushing the directory).
Status replace(FileSystem& fs, const std::string& target, const std::string& bytes,
               const std::string& mode_from, const std::string& what, bool* in_place = nullptr) {
  const std::string dir = parent_dir(target);
  {
    const CriticalSection guard;
    std::unique_ptr<TempFile> temp;
    if (Status st = fs.create_temp(dir, &temp); !st) {
      return failed_to("create a temporary file in " + dir + " for " + what, st);
    }
    Status st = fill(fs, *temp, bytes, mode_from, what);
    if (st) {
      st = fs.rename(temp->path(), target);
      if (!st) st = failed_to("put " + what + " in place", st);
    }
    if (!st) {
      const std::string temp_path = temp->path();
      temp.reset();
      if (Status rm = fs.remove(temp_path); !rm) {
        st.error += "; the temporary file " + temp_path + " is left behind: " + rm.reason;
      }
      return st;
    }
  }
  if (in_place != nullptr) *in_place = true;
  if (Status st = fs.sync_dir(dir); !st) {
    return Status::failure(
        what + " was written, but " + dir + " could not be flushed to disk: " + st.reason,
        st.reason);
  }
  return Status::success();
}

RewriteResult failed(std::string why) {
  return {RewriteResult::kFailed, std::move(why)};
}

}  // namespace

Status read_for_rewrite(FileSystem& fs, const std::string& live, std::string* old) {
  if (Status st = fs.read_file(live, old); !st) return failed_to("read " + live, st);
  return Status::success();
}

RewriteResult replace_read_file(FileSystem& fs, const std::string& live, const std::string& backup,
                                const std::string& old, const std::string& text) {
  if (!backup.empty()) {
    // The backup is the program's own file: a link in its place is replaced,
    // never written through.
    Status st = replace(fs, backup, old, live, "the backup " + backup);
    if (!st) return failed(std::move(st.error));
  }
  bool in_place = false;
  if (Status st = replace(fs, fs.final_target(live), text, live, live, &in_place); !st) {
    if (in_place) return {RewriteResult::kDone, std::move(st.error)};
    return failed(std::move(st.error));
  }
  return {RewriteResult::kDone, {}};
}

RewriteResult rewrite_file(
    FileSystem& fs, const std::string& live, const std::string& backup,
    const std::function<std::optional<std::string>(const std::string&)>& build) {
  std::string old;
  if (Status st = read_for_rewrite(fs, live, &old); !st) return failed(std::move(st.error));
  const std::optional<std::string> text = build(old);
  if (!text) return {RewriteResult::kUnchanged, {}};
  return replace_read_file(fs, live, backup, old, *text);
}

Status write_own_file(FileSystem& fs, const std::string& path, const std::string& text) {
  return replace(fs, path, text, std::string(), path);
}

Status write_file_atomic(FileSystem& fs, const std::string& path, const std::string& text) {
  const std::string mode_from = fs.kind(path) == FileKind::kMissing ? std::string() : path;
  return replace(fs, fs.final_target(path), text, mode_from, path);
}

Status replace_file(FileSystem& fs, const std::string& path, const std::string& text,
                    bool* in_place) {
  const std::string mode_from = fs.kind(path) == FileKind::kRegular ? path : std::string();
  return replace(fs, path, text, mode_from, path, in_place);
}

}  // namespace dz
