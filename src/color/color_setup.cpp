/*
 * Loads the menu program's file into memory, finds the color record in it and hands both to the
 * color editor. The checks go from the file to its content: it must open, read without error, hold
 * something, fit the size limit and contain the record. A failed check ends the job with 0, except
 * that an empty file leads on to the orphan scan.
 */
#include "color/color_setup.hpp"

#include <memory>
#include <string>

#include "color/color_editor.hpp"
#include "color/menu_program.hpp"
#include "platform/host_path.hpp"
#include "station/prompts.hpp"

namespace dz {
namespace {

const char* const kTitle = "ZUT Menu Color Utility - the colors of the three DAZUV menus";

// A menu program of this kind is far smaller; a larger file is refused
// rather than written back cut.
constexpr std::size_t kLargestImage = 1024 * 1024;
// Free memory the job wants beyond the image.
constexpr std::size_t kMemoryReserve = 2048;

enum class Read { kDone, kTooLarge, kFailed };

// The whole file, but never more than one byte past kLargestImage.
Read read_image(FileReader& reader, std::string* image) {
  char chunk[64 * 1024];
  for (;;) {
    const long n = reader.read(chunk, sizeof chunk);
    if (n < 0) return Read::kFailed;
    if (n == 0) return Read::kDone;
    image->append(chunk, static_cast<std::size_t>(n));
    if (image->size() > kLargestImage) return Read::kTooLarge;
  }
}

int refuse(Console& con, const std::string& why) {
  con.printf("%s .. exiting ZUTCOLOR\n", why.c_str());
  wait_for_key(con, "Press any key ");
  return 0;
}

}  // namespace

JobEnd run_color_setup(RunContext& ctx) {
  Console& con = ctx.con;
  const std::string path = ctx.file(StationFile::kMenuProgram);
  std::unique_ptr<FileReader> reader;
  if (ctx.fs.kind(path) != FileKind::kRegular || !ctx.fs.open_reader(path, &reader)) {
    con.out("Couldn't open file .. exiting program.\n");
    return 0;
  }
  con.clrscr();
  con.gotoxy(1, 24);
  con.printf("%s\n", kTitle);
  con.gotoxy(1, 1);

  const std::string name = base_name(path);
  std::string bytes;
  const Read read = read_image(*reader, &bytes);
  // The error text comes from the reader, so this test stands before the reader is released.
  if (read == Read::kFailed) {
    con.printf("Couldn't read file .. exiting program.\n%s\n", reader->error().c_str());
    return 0;
  }
  reader.reset();
  // Tested before the record search, which would refuse an empty image.
  if (bytes.empty()) return JobEnd::then_orphan_scan();
  if (read == Read::kTooLarge) {
    return refuse(con, name + " is larger than 1 MiB, too large for a menu program");
  }
  if (ctx.host.free_memory() < bytes.size() + kMemoryReserve) {
    con.out("Insufficient available memory .. exiting ZUTCOLOR\n");
    return 0;
  }
  // A marker at byte 13000 counts only in a file of at least 13048 bytes, as the 48-byte record
  // must fit whole.
  const std::optional<std::size_t> record = find_color_record(bytes);
  if (!record) {
    return refuse(con, name + " holds no \"AttribData:\" color record from byte 13000 on");
  }
  // Image and on_disk start equal; edits touch only the image, and the save compares on_disk with
  // the live file.
  MenuProgram program{path, name, ColorImage(bytes, *record), bytes};
  return run_color_editor(ctx, program);
}

}  // namespace dz
