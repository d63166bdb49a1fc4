/*
 * Deletes the base files of one area per call, matching names against a directory listing that is
 * read once and then kept. delete_base_files splits the path, gets the listing, looks up each
 * extension in it and lets delete_entry decide on each match. The listing is not refreshed after a
 * deletion, so delete_entry asks the file system again before it removes anything.
 * sync_directories comes last and relies on the deleted marks set along the way.
 */
#include "area_files/removal_deletion.hpp"

#include <algorithm>
#include <optional>

#include "area_files/removal_line_filter.hpp"
#include "platform/dos_name_hash.hpp"
#include "platform/host_path.hpp"

namespace dz {
namespace {

// stem is a view into the path given to place_of, so that path must outlive the BasePlace.
struct BasePlace {
  std::string dir;        // the DOS directory, ready for a name behind it ("C:\MAIL\Msg\")
  std::string_view stem;  // the base name ("FIDO")
};

// "C:\MAIL\Msg\FIDO" has its last separator at 11, so it is cut at 12 into "C:\MAIL\Msg\" and
// "FIDO". Without a separator a drive prefix is the directory: "C:FIDO" gives "C:" and "FIDO",
// plain "FIDO" an empty directory.
BasePlace place_of(std::string_view path) {
  const std::size_t sep = path.find_last_of("\\/");
  std::size_t cut = sep == std::string_view::npos ? 0 : sep + 1;
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (sep == std::string_view::npos && drive) cut = 2;
  return {std::string(path.substr(0, cut)), path.substr(cut)};
}

// Whether a file is protected from deletion, into *kept: this user may not
// read and write it, or it is write-protected. Only a real protection keeps
// a file; a check that fails (an I/O error) is a failed deletion.
Status protected_from_deletion(const RunContext& ctx, const std::string& host, bool* kept) {
  bool allowed = false;
  Status st = ctx.fs.can_read_write(host, &allowed);
  *kept = st.ok && !allowed;
  // After a failed check *kept is false, so the caller reports the error instead of passing the
  // file over.
  if (!st || *kept) return st;
  return ctx.fs.write_protected(host, kept);
}

// Deletes the one entry; nullopt when it is to be passed over in silence.
std::optional<BaseFileDeletion> delete_entry(const RunContext& ctx, const std::string& host,
                                             const std::string& name) {
  const auto failed = [&](std::string why) {
    return BaseFileDeletion{BaseFileDeletion::kFailed, name, std::move(why)};
  };
  // A symbolic link is judged as the link itself: whatever it points at (or
  // nothing) stays as it is.
  const bool link = ctx.fs.final_target(host) != host;
  if (!link) {
    switch (ctx.fs.kind(host)) {
      case FileKind::kMissing:
        // The name was listed, but the file has gone since, perhaps through an earlier call for
        // the same path.
        return std::nullopt;
      case FileKind::kDirectory:
        return failed(host + " is a directory");
      case FileKind::kOther:
        return failed(host + " is not a file");
      case FileKind::kRegular: {
        bool kept = false;
        if (Status st = protected_from_deletion(ctx, host, &kept); !st) {
          return failed(std::move(st.error));
        }
        if (kept) return std::nullopt;
        break;
      }
    }
  }
  if (Status st = ctx.fs.remove(host); !st) return failed(std::move(st.error));
  return BaseFileDeletion{BaseFileDeletion::kDeleted, name, {}};
}

}  // namespace

// The upper-case key lets "C:\Mail\" and "C:\MAIL\" share one listing. A directory that is not
// found or cannot be listed is remembered too and not tried again. References into the map stay
// valid as more directories are added.
BaseFileDeleter::Listing& BaseFileDeleter::listing(const std::string& dos_dir) {
  const auto [it, fresh] = listings_.try_emplace(dos_upper(dos_dir));
  Listing& l = it->second;
  if (!fresh) return l;
  const ResolvedPath dir = ctx_.resolve(dos_dir);
  if (!dir.ok || ctx_.fs.kind(dir.host) != FileKind::kDirectory) return l;
  l.found = true;
  l.host = dir.host;
  std::vector<std::string> names;
  if (Status st = ctx_.fs.list_dir(dir.host, &names); !st) {
    l.error = std::move(st.error);
    return l;
  }
  l.listed = true;
  l.names = std::move(names);
  // The slots refer to positions in names, so names must be in place first and stay unchanged
  // afterwards.
  l.index();
  return l;
}

void BaseFileDeleter::Listing::index() {
  std::size_t size = 2;
  while (size < 2 * names.size()) size *= 2;
  // The size is a power of two, so that "& (size - 1)" wraps a hash into range, and at least twice
  // the number of names: 5 names give 16 slots. At least half the slots stay empty, which is what
  // ends the probing here and in named().
  slots.assign(size, 0);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::size_t at = DosNameHash()(names[i]) & (size - 1);
    while (slots[at] != 0) at = (at + 1) & (size - 1);
    slots[at] = i + 1;
  }
}

// Needs index() to have run, as the mask is meaningless without slots; delete_base_files checks
// listed first.
std::vector<std::string_view> BaseFileDeleter::Listing::named(std::string_view name) const {
  std::vector<std::string_view> out;
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = DosNameHash()(name) & mask; slots[at] != 0; at = (at + 1) & mask) {
    const std::string& entry = names[slots[at] - 1];
    // Neighbouring slots can hold other names, so each is compared. The search goes on after a
    // match, because a case-sensitive host can hold both FIDO.SQD and FIDO.sqd.
    if (same_name(entry, name)) out.push_back(entry);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<BaseFileDeletion> BaseFileDeleter::delete_base_files(std::string_view path) {
  if (is_personal_area(path)) return {{BaseFileDeletion::kRefused, std::string(path), {}}};
  const BasePlace place = place_of(path);
  // A path that ends in a separator names no base; going on would look for files called just
  // ".SQB" and so on.
  if (place.stem.empty()) return {};
  Listing& dir = listing(place.dir);
  if (!dir.found) return {};
  if (!dir.listed) return {{BaseFileDeletion::kFailed, std::string(path), dir.error}};

  std::vector<BaseFileDeletion> out;
  for (std::string_view ext : kBaseExtensions) {
    for (std::string_view entry : dir.named(std::string(place.stem) + std::string(ext))) {
      if (auto done = delete_entry(ctx_, join_path(dir.host, entry),
                                   std::string(path) + std::string(ext))) {
        // One deletion is enough to mark the directory for syncing, and a later failure does not
        // clear the mark.
        dir.deleted = dir.deleted || done->kind == BaseFileDeletion::kDeleted;
        out.push_back(std::move(*done));
      }
    }
  }
  return out;
}

std::vector<std::string> BaseFileDeleter::sync_directories() {
  std::vector<std::string> failures;
  for (const auto& [name, dir] : listings_) {
    if (!dir.deleted) continue;
    // A failure is collected and the remaining directories are still synced.
    if (Status st = ctx_.fs.sync_dir(dir.host); !st) failures.push_back(std::move(st.error));
  }
  return failures;
}

}  // namespace dz
