/*
 * Runs the dialog that turns an operator's choices into the lines of one node's outbound files.
 * run_poll_maker settles the form of the paths first, then repeats make_poll_files, whose
 * questions hand back an empty optional where the operator stops. ask_lines gathers the answers
 * into a list of extensions and lines, and write_files gives that list to append_in_outbound in a
 * single call, then turns the result into messages and log entries. Questions come first and
 * writing last, so a pass given up at a question has changed no file.
 */
#include "poll/poll_maker.hpp"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colors.hpp"
#include "platform/dos_path.hpp"
#include "platform/keys.hpp"
#include "poll/flag_files.hpp"
#include "poll/flow_lines.hpp"
#include "poll/node_address.hpp"
#include "poll/outbound_append.hpp"
#include "poll/send_path.hpp"
#include "station/change_texts.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"

namespace dz {
namespace {

constexpr int kAddressLimit = 10;

// The example is 250/107, whose name is 00fa006b.
constexpr std::string_view kHelpText =
    "\n\rINPUT EXAMPLE:  250/107"
    "\n\rOUTPUT RESULT:  00fa006b.?lo (and .req)"
    "\n\r"
    "\n\rUse RoruVod to create a standard poll, f/attach or f/req w/flo signal file"
    "\n\rin your Outbound directory. In the UNATTENDED mode, Binkley will scan your"
    "\n\rOutbound on intervals. By default, every 3 to 5 minutes or when some other"
    "\n\revent occurs to force a new scan. With RoruVod you may create a file which"
    "\n\rwhich will only be acknowledged on these intervals. This allows a flexible"
    "\n\rway of polling, sending or requesting from your Bossnode or another system"
    "\n\rThis  gets around the steady dial attempts caused by issuing requests from"
    "\n\rthe Binkley Manual, Get and Send function (Alt - M,G and S). When prompted"
    "\n\rfor an address, enter the NET/NODE address. RoruVod converts your response"
    "\n\rto an 8 place hexadecimal filename which Binkley interprets as a system to"
    "\n\rbe dialed. Designating the signal file as (N)ormal will append .flo to the"
    "\n\rfile. (C)rash appends .clo, (H)old, .hlo, and (D)irect, a .dlo. Under most"
    "\n\rcircumstances these files are zero byte in length. If you choose (S)end, a"
    "\n\rsignal file will contain the d\\path and filename with instructions such as"
    "\n\rthe '^' to delete or '#' to zero the length after completing the transfer."
    "\n\rWith (R)equest, a .req is generated containing the specified filename(s)."
    "\n\r"
    "\n\rAny address you enter MUST be in the nodelist for the telephone # lookup!";

// The job decides which files are written: a poll or a send has only the flow file, a request has
// a .req and a flow file with no line of its own.
enum class Job { kPoll, kRequest, kSend };

// Each question returns its answer, or nullopt when the operator ended the
// run there (Enter or Escape, an empty answer, a refusal to go on); the
// job's entry turns that into its end.
std::optional<Job> ask_job(Console& con) {
  // Leaves only with a job or with nullopt: help leads back to the question, and a key with no
  // meaning here beeps and brings the question up again.
  for (;;) {
    con.cputs("\n\rWill this be a (P)oll, (S)end, (R)equest or do you need (H)elp? ");
    const int k = read_answer_key(con);
    if (k == 'H') {
      con.clrscr();
      con.cputs(kHelpText);
      con.cputs("\n\rPress ENTER to continue ");
      con.getch();
      con.clrscr();
      continue;
    }
    if (k == key::kEnter || k == key::kEscape) return std::nullopt;
    if (k == 'P' || k == 'S' || k == 'R') {
      con.cprintf("%c\n\r", k);
      // Only P, S and R get this far, so the last arm can only mean S.
      return k == 'P' ? Job::kPoll : k == 'R' ? Job::kRequest : Job::kSend;
    }
    con.beep();
  }
}

// For 250/107.3, shown keeps the point for messages and the log, while base_name is 00fa006b, the
// same as for 250/107.
struct Target {
  std::string shown;  // the answer, after the boss substitution
  std::string base_name;
};

// There is one try only: unlike the key questions, a malformed address is not asked for again but
// ends the run after its message.
std::optional<Target> ask_address(const RunContext& ctx) {
  Console& con = ctx.con;
  con.cputs("\n\rIt is important to use the \"/\" (forward slash) between NET and NODE,");
  con.cputs("\n\rand to use digits, otherwise the output will be incorrect or aborted.\n\r");
  con.cputs("Important -- Use NO Zone .. Net/Node .. Only!");
  con.cputs("\n\rEnter address in the form #/# (NET/NODE) or B for bossnode ");
  std::string answer;
  const ShortAnswer read = read_short_answer(con, answer, kAddressLimit, true);
  if (read == ShortAnswer::kEscaped || (read == ShortAnswer::kEntered && answer.empty())) {
    return std::nullopt;
  }
  // The boss address takes the same way through the parser as a typed one, so boss settings that
  // do not form NET/NODE end in the format message too.
  if (same_name(answer, "B")) answer = ctx.cfg.boss_net + "/" + ctx.cfg.boss_node;
  // An answer longer than the field is refused, never cut into another node.
  const std::optional<NodeAddress> address =
      read == ShortAnswer::kTooLong ? std::nullopt : parse_node_address(answer);
  if (!address) {
    con.delline();
    con.cputs("\rImproper input format - press ENTER .. ");
    con.getch();
    return std::nullopt;
  }
  Target target{answer, flow_base_name(*address)};
  con.cprintf("\n\r%s hexadecimal address  =  %s\n\r", target.shown.c_str(),
              target.base_name.c_str());
  return target;
}

// Returns only a key for which flow_extension has an answer; make_poll_files counts on that when
// it dereferences the extension without a test.
std::optional<char> ask_flavour(Console& con) {
  for (;;) {
    con.cputs("\n\rMake this a (C)rash (N)ormal (H)old or (D)irect .. C N H or D? ");
    const int k = read_answer_key(con);
    if (k == key::kEnter || k == key::kEscape) return std::nullopt;
    // The range is tested before the cast, which would otherwise fold a larger key code onto a
    // letter: 323 is 256 + 67 and would pass as 'C'.
    if (k > 0 && k < 256 && flow_extension(static_cast<char>(k))) {
      con.cprintf("%c", k);
      return static_cast<char>(k);
    }
    con.beep();
  }
}

// This question cannot end the run, hence no optional: Enter means the file is left alone after
// the transfer, and Escape beeps like any other key.
AfterSend ask_after_send(Console& con) {
  for (;;) {
    con.cputs("\n\rPost transfer file action - (T)runcate, (D)elete or ENTER=[neither] ");
    const int k = read_answer_key(con);
    if (k == 'T' || k == 'D' || k == key::kEnter) {
      con.cprintf("%c\n\r", k);
      return k == 'T' ? AfterSend::kTruncate : k == 'D' ? AfterSend::kDelete : AfterSend::kKeep;
    }
    con.beep();
  }
}

// The name to send or to request; an empty answer ends the run. A name to
// send comes with the path for its send line.
struct FileName {
  // The answer as given. A request line holds it unchanged, while a send line takes its path from
  // send, which stays at its defaults for a request.
  std::string typed;
  SendPath send;
};

std::optional<FileName> ask_file_name(const RunContext& ctx, Job job, FlowPathForm form) {
  Console& con = ctx.con;
  const std::size_t limit = job == Job::kSend ? send_name_limit(form) : kDosPathMax;
  // An unusable name is refused with its reason and asked for again; only a name that passes or an
  // empty answer leaves the loop.
  for (;;) {
    con.cputs("\n\rExact ");
    if (job == Job::kSend) con.cputs("d\\path, ");
    con.cputs("filename and extension? ");
    FileName name{con.gets(), {}};
    if (name.typed.empty()) return std::nullopt;
    std::string refusal;
    if (name.typed.size() > limit) {
      refusal = "That name is longer than " + std::to_string(limit) + " characters.";
    } else if (job == Job::kSend) {
      // The first refusal stands: send_path sees only a name that is short enough and that
      // send_name_refusal let through. A name to request is checked for length alone.
      refusal = send_name_refusal(name.typed);
      if (refusal.empty()) {
        name.send = send_path(ctx, form, name.typed);
        refusal = name.send.refusal;
      }
    }
    if (refusal.empty()) return name;
    con.beep();
    con.cprintf("\n\r%s", refusal.c_str());
  }
}

// The path for the send line; when the file is not there the operator
// decides (the warning names it upper-cased, as DOS would show it).
std::optional<std::string> confirm_send(const RunContext& ctx, const FileName& name) {
  const SendPath& path = name.send;
  // The same path.line is returned in either case; found decides only whether the operator is
  // asked first.
  if (path.found) return path.line;
  Console& con = ctx.con;
  con.cputs("\n\rWarning: ");
  con.textcolor(colors::kWhite | colors::kBlink);
  con.cputs("*");
  con.textcolor(colors::kCyan);
  con.cprintf(" %s wasn't found .. Send anyway N/y? ", dos_upper(name.typed).c_str());
  // Enter and Escape have no default meaning here; it takes an explicit Y or N to go on.
  int k;
  while ((k = read_answer_key(con)) != 'Y' && k != 'N') con.beep();
  con.cprintf("%c\n\r", k);
  if (k == 'N') return std::nullopt;
  return path.line;
}

void give_up_busy(Console& con, const Target& target) {
  con.beep();
  con.cprintf("\n\rThe mailer still has %s busy - nothing written. Press ENTER .. ",
              target.shown.c_str());
  con.getch();
}

void flow_file_failure(const RunContext& ctx, const std::string& error) {
  ctx.con.cprintf("\n\r%s", error.c_str());
  file_creation_failure(ctx.con);
}

// Unlike flow_file_failure, this names the file, by its path in the station's form, before it
// gives the error.
void request_file_failure(const RunContext& ctx, std::string_view name, const std::string& error) {
  ctx.con.cprintf("\n\n\r%s open failed!", outbound_path(ctx.cfg, name).c_str());
  ctx.con.cprintf("\n\r%s\n\r", error.c_str());
}

// Writes the node's files, all under one hold of its busy flag; false when
// a busy node or a failure, said with its message, ends the run.
bool write_files(const RunContext& ctx, FlagFiles& flags, const Target& target,
                 const std::vector<OutboundLine>& lines) {
  Console& con = ctx.con;
  BusyFlagEvents events;
  // The callbacks hold references to this function's locals and parameters, so events must not be
  // kept beyond this call. The busy flag that uses them lives inside append_in_outbound and is
  // gone when that returns.
  events.on_wait = [&] {
    con.cprintf("\n\r%s is busy with the mailer - waiting ..", target.shown.c_str());
  };
  events.on_stale = [&](const std::string& why) {
    con.cprintf("\n\rRemoved the stale busy flag %s.bsy: %s.", target.base_name.c_str(),
                why.c_str());
  };
  events.on_dead_call = [&](const std::string& why) {
    con.cprintf("\n\rPassed over the mailer's flag %s.csy: %s.", target.base_name.c_str(),
                why.c_str());
  };
  events.on_unlocked = [&](const std::string& why) {
    con.cprintf(
        "\n\rNo stale busy flag is removed: the outbound directory could not be locked "
        "(%s).",
        why.c_str());
  };
  // The only event that goes to the log as well as to the screen.
  events.on_note = [&](const std::string& note) {
    con.cprintf("\n\r%s", note.c_str());
    log_change(ctx, LogMark::kNote, note);
  };
  const OutboundAppend done = append_in_outbound(ctx, flags, target.base_name, lines, events);
  const auto file = [&](const OutboundLine& line) {
    return outbound_path(ctx.cfg, target.base_name + line.extension);
  };
  if (done.kind == OutboundAppend::kBusy) {
    // The flow file is the last entry in every list ask_lines builds, so back() makes the log name
    // the flow file, also for a request. The list must not be empty.
    log_change(ctx, LogMark::kFailure,
               file(lines.back()) + " not written: the mailer has " + target.shown + " busy");
    give_up_busy(con, target);
    return false;
  }
  // Comes before the test for failure because the flag may fail to go away after a success or
  // after a failed write. A busy result carries no warning.
  warn(con, done.warning);
  if (done.kind == OutboundAppend::kFailed) {
    // done.failed indexes lines: for a request, 0 is the .req and 1 the flow file. A busy flag
    // that could not be created also comes back as 0 and is thus reported against the first file.
    log_change(ctx, LogMark::kFailure, file(lines[done.failed]) + " not written: " + done.error);
    const std::string name = target.base_name + lines[done.failed].extension;
    if (lines[done.failed].extension == ".req") {
      request_file_failure(ctx, name, done.error);
    } else {
      flow_file_failure(ctx, done.error);
    }
    return false;
  }
  // Reached only when all files are in place, so the log never claims a change that was put back.
  for (const OutboundLine& line : lines) {
    log_change(ctx, LogMark::kChange,
               outbound_written_text(target.shown, line.extension, file(line), line.line));
  }
  return true;
}

void report_created(const RunContext& ctx, std::string_view name) {
  // A string_view need not end in a NUL, so the length is passed along; the precision of %.*s has
  // to be an int.
  ctx.con.cprintf("\n\r%.*s - created in the %s directory.\n\r", static_cast<int>(name.size()),
                  name.data(), ctx.cfg.outbound.c_str());
}

// The lines for the node's files, the request first: a mailer that passes
// over the busy flag finds a lone .req, which it does not call for, rather
// than a poll without it. nullopt when the operator ended the run.
std::optional<std::vector<OutboundLine>> ask_lines(const RunContext& ctx, Job job,
                                                   const std::string& extension,
                                                   FlowPathForm form) {
  const std::string_view eol = ctx.cfg.line_end();
  // An empty line makes a file of zero bytes where none exists and leaves an existing flow file,
  // with lines still to be sent, as it is.
  if (job == Job::kPoll) return std::vector<OutboundLine>{{extension, {}}};
  if (job == Job::kRequest) {
    const std::optional<FileName> name = ask_file_name(ctx, job, form);
    if (!name) return std::nullopt;
    // Both entries travel in one list and so share one hold of the busy flag: when the flow file
    // fails, the .req written before it is put back.
    return std::vector<OutboundLine>{{".req", request_line(name->typed, eol)}, {extension, {}}};
  }
  const AfterSend after = ask_after_send(ctx.con);
  const std::optional<FileName> name = ask_file_name(ctx, job, form);
  if (!name) return std::nullopt;
  // A no to the warning ends the whole run; it does not lead back to the question for a name.
  const std::optional<std::string> path = confirm_send(ctx, *name);
  if (!path) return std::nullopt;
  return std::vector<OutboundLine>{{extension, send_line(after, *path, eol)}};
}

// kEnded covers a stop by the operator, a busy node, a failure and a finished last pass alike; the
// caller needs no difference, since each leads to the same end code.
enum class Pass { kAnother, kEnded };

// One pass of the dialog. Nothing is written until the last question is
// answered: the mailer must never find a flow file without the request or
// send line that goes with it.
Pass make_poll_files(const RunContext& ctx, FlagFiles& flags, FlowPathForm form) {
  Console& con = ctx.con;
  con.textcolor(colors::kCyan);
  con.window(1, 2, 80, 25);
  con.clrscr();
  const std::optional<Job> job = ask_job(con);
  if (!job) return Pass::kEnded;
  const std::optional<Target> target = ask_address(ctx);
  if (!target) return Pass::kEnded;
  const std::optional<char> flavour = ask_flavour(con);
  if (!flavour) return Pass::kEnded;
  const std::string extension(*flow_extension(*flavour));
  const std::optional<std::vector<OutboundLine>> lines = ask_lines(ctx, *job, extension, form);
  // The order of the two tests matters: write_files runs only when there are lines. It has already
  // shown its own message when it returns false.
  if (!lines || !write_files(ctx, flags, *target, *lines)) return Pass::kEnded;

  report_created(ctx, target->base_name + extension);
  if (*flavour == 'H') {
    con.cputs("On hold: the mailer does not call this node, it waits for its call.\n\r");
  }
  if (*job == Job::kRequest) report_created(ctx, target->base_name + ".req");
  con.cputs("\n\rChoose the UNATTND option from the menu for processing.\n\r");
  con.cputs("\n\rDo another? y/n ");
  const int k = con.getch();
  // The key comes straight from getch here, so both cases are tested.
  if (k == 'y' || k == 'Y') return Pass::kAnother;
  // An extended key has no character of its own to echo.
  if (k != key::kExtended) con.cprintf("%c", k);
  return Pass::kEnded;
}

}  // namespace

JobEnd run_poll_maker(RunContext& ctx) {
  // Settled once, before the first question, and kept for every pass. Both messages below
  // dereference setting, so they rely on flow_path_form giving their results only when the
  // variable is set.
  const std::optional<std::string> setting = ctx.host.getenv(kFlowPathsVariable);
  const std::optional<FlowPathForm> form = flow_path_form(setting, ctx.cfg.form);
  if (!form) {
    ctx.con.beep();
    ctx.con.cprintf("\n\r%s is \"%s\"; it must be dos or host. Press ENTER .. ", kFlowPathsVariable,
                    setting->c_str());
    ctx.con.getch();
    return 0;
  }
  // Only this mix is refused; host paths on a station in DOS form go through.
  if (*form == FlowPathForm::kDos && ctx.cfg.form == StationForm::kHost) {
    ctx.con.beep();
    ctx.con.cprintf(
        "\n\r%s is \"%s\"; Zut.Cfg names host paths,\n\rso flow lines hold host paths too. "
        "Press ENTER .. ",
        kFlowPathsVariable, setting->c_str());
    ctx.con.getch();
    return 0;
  }
  FileSystemFlagFiles flags(ctx.fs);
  // The body is empty because the pass does all the work in the condition. Another pass starts
  // again from the first question and carries over no answer.
  while (make_poll_files(ctx, flags, *form) == Pass::kAnother) {
  }
  return 0;
}

}  // namespace dz
