#include "area_files/mail_bat_splice.hpp"

#include "platform/text_lines.hpp"
#include "station/config_words.hpp"

namespace dz {
namespace {

// The outcome with the offsets of the ":sqp" line and of the ":dos" line.
struct Places {
  Splice::Outcome outcome = Splice::kNoSqp;
  std::size_t sqp = 0;
  std::size_t dos = 0;
};

Places places_in(std::string_view old_text) {
  Places p;
  for_each_line(old_text, [&](const TextLine& l) {
    // The line bodies are views into old_text, so their offsets cut it.
    const auto offset = static_cast<std::size_t>(l.body.data() - old_text.data());
    if (p.outcome == Splice::kNoSqp && same_name(l.body, ":sqp")) {
      p.outcome = Splice::kNoDos;
      p.sqp = offset;
    } else if (p.outcome == Splice::kNoDos && begins_with_nocase(l.body, ":dos")) {
      p.outcome = Splice::kDone;
      p.dos = offset;
    }
  });
  return p;
}

}  // namespace

Splice mail_bat_with(std::string_view old_text, std::string_view block) {
  const Places p = places_in(old_text);
  if (p.outcome != Splice::kDone) return {p.outcome, std::string(old_text)};
  const std::string_view eol = line_end_of(old_text);
  std::string text;
  text.reserve(p.sqp + block.size() + eol.size() + (old_text.size() - p.dos));
  text = old_text.substr(0, p.sqp);
  text += block;
  text += eol;
  text += old_text.substr(p.dos);
  return {Splice::kDone, std::move(text)};
}

Splice::Outcome mail_bat_splice_outcome(std::string_view old_text) {
  return places_in(old_text).outcome;
}

}  // namespace dz
