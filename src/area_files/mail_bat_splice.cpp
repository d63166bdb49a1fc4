/*
 * Finds the two label lines in one forward scan and joins the text above, the block, a line end
 * and the text below; without both labels the old text comes back whole.
 */
#include "area_files/mail_bat_splice.hpp"

#include <vector>

#include "platform/text_lines.hpp"
#include "station/config_words.hpp"

namespace dz {

Splice mail_bat_with(std::string_view old_text, std::string_view block) {
  const std::vector<TextLine> lines = split_lines(old_text);
  std::size_t i = 0;
  while (i < lines.size() && !same_name(lines[i].body, ":sqp")) ++i;
  if (i == lines.size()) return {Splice::kNoSqp, std::string(old_text)};
  // The next scan goes on from here, so a ":dos" line above ":sqp" does not count.
  const std::size_t sqp = i;
  while (i < lines.size() && !begins_with_nocase(lines[i].body, ":dos")) ++i;
  if (i == lines.size()) return {Splice::kNoDos, std::string(old_text)};

  // The line bodies are views into old_text, so their offsets cut it.
  const auto offset = [&](std::size_t line) {
    return static_cast<std::size_t>(lines[line].body.data() - old_text.data());
  };
  std::string text(old_text.substr(0, offset(sqp)));
  text += block;
  text += line_end_of(old_text);
  text += old_text.substr(offset(i));
  return {Splice::kDone, std::move(text)};
}

}  // namespace dz
