/*
 * Builds the batch text in one string: put appends fixed templates, and per_area repeats a
 * template for each catalogue entry, in catalogue order. Templates are written with "\n" and get
 * the caller's line end as they are copied. Each section ends by jumping to sqmnt, a label the
 * block itself does not define.
 */
#include "area_files/maintenance_block.hpp"

namespace dz {
namespace {

// Appends text with every "\n" written as eol, and "%s" as arg.
void put(std::string& out, std::string_view text, std::string_view eol, std::string_view arg = {}) {
  // An inserted arg is not scanned again, so a "%" inside a path stays as it is. With the arg
  // C:\MAIL\Msg\FIDO, "SQInfo %s -q\n" becomes "SQInfo C:\MAIL\Msg\FIDO -q" and eol.
  for (std::size_t at = text.find_first_of("\n%"); at != std::string_view::npos;
       at = text.find_first_of("\n%")) {
    out += text.substr(0, at);
    if (text[at] == '\n') {
      out += eol;
      text.remove_prefix(at + 1);
    } else if (text.substr(at, 2) == "%s") {
      out += arg;
      text.remove_prefix(at + 2);
    } else {
      out += '%';
      text.remove_prefix(at + 1);
    }
  }
  out += text;
}

}  // namespace

std::string maintenance_block(const AreaCatalogue& areas, std::string_view bad_files, bool os2,
                              std::string_view eol) {
  std::string out;
  std::size_t paths = 0;
  for (const CatalogueEntry& e : areas) paths += e.path.size();
  // Five lines of each area, each its path, its line end and at most 12
  // bytes more.
  out.reserve(2048 + 5 * (paths + areas.size() * (12 + eol.size())));
  const auto per_area = [&](std::string_view dos, std::string_view os2_form) {
    for (const CatalogueEntry& e : areas) put(out, os2 ? os2_form : dos, eol, e.path);
  };
  // mail_bat_with finds the old block by a line that is just ":sqp" and ends it at the first line
  // beginning ":dos", so this label must open the block and no line inside may begin with ":dos".
  put(out, ":sqp\ncls\n", eol);
  per_area("SQPack  %s\n", "SQPackP  %s\n");
  put(out, "echo.\nPAUSE\ngoto sqmnt\n", eol);
  put(out, "REM  for SQInfo (structural information) on all message areas *\n:sqi\ncls\n", eol);
  per_area("SQInfo %s -q\n", "SQInfoP %s -q\n");
  put(out, "PAUSE\ngoto sqmnt\n", eol);
  put(out,
      "REM  for SQFix (fixing) all message areas * lastread pointer will be lost!\n:sqf\ncls\n",
      eol);
  per_area("SQFix %s\n", "SQFixP %s\n");
  put(out, "echo.\n", eol);
  put(out, "if not exist %s goto keepem\n", eol, bad_files);
  // In a batch file "if errorlevel 2" holds for 2 and above, so only 0 or 1 goes on to the Del.
  put(out,
      "echo Delete bad area (*.XX?) msg files? n/y\nDAZUV N2 Y1\nif errorlevel 2 goto keepem\n"
      "echo.\necho Deleting *.XX? files .. Standby ..\n",
      eol);
  put(out, "Del %s\n", eol, bad_files);
  put(out, ":keepem\nPAUSE\ngoto sqmnt\n", eol);
  put(out, "REM  for SQREIDX (fixing) all message areas * Index structure\n:sqr\ncls\n", eol);
  per_area("SQReidx %s\n", "SQReidxP %s\n");
  put(out, "PAUSE\ngoto sqmnt\n", eol);
  put(out, "REM  for SQSET (setting) squish msg areas *\n:sqs\ncls\n", eol);
  per_area("SQSet %s\n", "SQSetP %s\n");
  put(out, "echo.\necho SQSet operation(s) complete. Please run SQPack\nPAUSE\ngoto sqmnt\n", eol);
  return out;
}

}  // namespace dz
