#include "menu/data_folder.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/files.h"
#include "core/leftovers.h"
#include "core/record_lock.h"
#include "history/unit_settings.h"
#include "menu/key_table.h"
#include "menu/member_roll.h"
#include "menu/menu_screen.h"
#include "menu/menu_settings.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace kov {
namespace {

constexpr int kPanelRow = 6;
constexpr int kPanelCol = 6;
// A panel row is "║ ", 64 columns of text and " ║", 68 in all. The top and bottom edges are
// written out as literals, so a change here means redrawing them.
constexpr std::size_t kTextWidth = 64;

// `text` broken into lines of at most `width` at blanks.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(pos, end - pos);
    // The 1 is the blank that would join the word to the line. With a width of 10, "kov.cnf" (7)
    // and "is" (2) just fit: 7 + 1 + 2 = 10. A word longer than the width is not cut but gets a
    // line of its own. Lengths are counted in bytes.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    pos = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// What the member answers a file problem: leave the menu, or go on with
// what the panel offers.
enum class Answer { Leave, GoOn };
using AnswerKeys = std::array<KeyRow<Answer>, 2>;

// Esc leaves; Enter leaves as well where nothing is offered.
constexpr AnswerKeys kLeaveKeys{
    {{plainKey(keys::kEsc), Answer::Leave, "Esc-Exit", 2}, {plainKey(keys::kEnter), Answer::Leave, ""}}};
// Esc leaves; Enter does what `offer` says, named at `column`.
constexpr AnswerKeys offerKeys(std::string_view offer, std::size_t column) {
  return {{{plainKey(keys::kEsc), Answer::Leave, "Esc-Exit", 2},
           {plainKey(keys::kEnter), Answer::GoOn, offer, column}}};
}

Answer waitForAnswer(MenuState& state, const AnswerKeys& answers) {
  for (;;) {
    if (const auto answer = actionOf<Answer>(answers, readKey(state.suite))) return *answer;
  }
}

// A framed panel that says which file cannot be used, why, and what to do.
void showFileProblem(MenuState& state, const std::string& title, const std::vector<std::string>& paragraphs,
                     const AnswerKeys& answers) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  const MenuColours colours = menuColours(suite);
  drawMenuScreen(state, "Data files");
  drawKeyHelp(suite, keyHelpLine<Answer>(answers));
  std::vector<std::string> lines;
  for (const auto& paragraph : paragraphs) {
    lines.emplace_back();
    for (auto& line : wrapped(paragraph, kTextWidth)) lines.push_back(std::move(line));
  }
  lines.emplace_back();
  setColour(suite, colours.panel);
  int row = kPanelRow;
  screen.writeAt(row++, kPanelCol, "╔══════════════════════════════════════════════════════════════════╗");
  for (const auto& line : lines) {
    screen.writeAt(row, kPanelCol, "║ ");
    screen.writeBytes(fitted(line, kTextWidth));
    screen.write(" ║");
    ++row;
  }
  screen.writeAt(row, kPanelCol, "╚══════════════════════════════════════════════════════════════════╝");
  setColour(suite, colours.heading);
  screen.writeBytesAt(kPanelRow, kPanelCol + 2, " " + title + " ");
  beep(suite);
}

// Settings are a line of text; control bytes (beyond the line ends, tabs
// and the old end-of-file mark) say the file is something else, or garbled.
bool holdsOnlyText(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) {
    // Where char is signed, a byte from 0x80 up would be negative and count as a control byte; as
    // unsigned it passes as text.
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != 0x1A) || b == 0x7F;
  });
}

DisplaySettings readFolderSettings(Suite& suite) {
  const std::string bytes =
      readWholeFile(suite.dataPath("kov.cnf"), suite.dataName("kov.cnf"), kOneLineFileLimit);
  if (!holdsOnlyText(bytes)) throw SuiteError(Failure::BadFileFormat, "kov.cnf is not a settings file");
  return parseDisplaySettings(bytes);
}

std::string settingsProblem(const SuiteError& error) {
  if (error.failure() == Failure::InputPastEnd)
    return "kov.cnf holds fewer than the five settings it should.";
  if (error.failure() == Failure::BadFileFormat && error.subject() == "kov.cnf is not a settings file")
    return "kov.cnf is not a settings file: it holds bytes that no line of settings holds.";
  // Any other format error already carries a sentence in its subject, which needs only the full
  // stop. The comparison with the fixed wording has to come before this.
  if (error.failure() == Failure::BadFileFormat) return error.subject() + ".";
  return "kov.cnf cannot be read: " + error.fullText() + ".";
}

// kov.cnf is there but cannot be used: a new one only when the member asks.
// A FIFO, a device or a folder in kov.cnf's place is no file to write over.
bool stopForSettingsInTheWay(MenuState& state, const SuiteError& error, ProgramEnd& end) {
  showFileProblem(state, "kov.cnf cannot be used",
                  {settingsProblem(error),
                   "Nothing was changed. Remove what stands there, or put a settings file in its place; then "
                   "start the menu again."},
                  kLeaveKeys);
  waitForAnswer(state, kLeaveKeys);
  end = {2, settingsProblem(error) + " Nothing was changed."};
  return false;
}

bool replaceDamagedSettings(MenuState& state, const SuiteError& error, ProgramEnd& end) {
  if (error.subject().ends_with(" is not a regular file")) return stopForSettingsInTheWay(state, error, end);
  constexpr AnswerKeys kAnswers = offerKeys("◄─┘ Write a new kov.cnf", 48);
  showFileProblem(state, "kov.cnf cannot be used",
                  {settingsProblem(error),
                   "Nothing was changed. Enter writes a new kov.cnf with colour scheme A and the sound on; "
                   "Esc leaves the file as it is and ends the menu."},
                  kAnswers);
  if (waitForAnswer(state, kAnswers) == Answer::Leave) {
    end = {2, settingsProblem(error) + " Nothing was changed."};
    return false;
  }
  try {
    writeMenuSettings(state.suite, newFolderSettings());
  } catch (const SuiteError& writeError) {
    end = {2, writeError.fullText()};
    return false;
  }
  useSettings(state.suite, newFolderSettings());
  return true;
}

bool stopForDamagedMembers(MenuState& state, const SuiteError& error, ProgramEnd& end) {
  const std::string problem = error.failure() == Failure::BadFileFormat
                                  ? error.subject() + "."
                                  : "kov.db2 cannot be read: " + error.fullText() + ".";
  showFileProblem(state, "kov.db2 cannot be used",
                  {problem,
                   "Nothing was changed. Put back a sound copy of kov.db2, or move the file away to start "
                   "with no members; then start the menu again."},
                  kLeaveKeys);
  waitForAnswer(state, kLeaveKeys);
  end = {2, problem + " Nothing was changed."};
  return false;
}

std::string recordsText(int records) {
  return std::to_string(records) + (records == 1 ? " whole record" : " whole records");
}

// The last record's adding was cut short (a crash, a full disk): the whole
// records are sound. Enter keeps the whole file beside it and cuts the tail.
bool repairUnfinishedRecord(MenuState& state, const MemberFileEnd& found, ProgramEnd& end) {
  const MemberFile file = state.suite.memberFile();
  const std::string kept = file.nextRepairCopyPath().filename().string();
  const long long size = found.wholeRecords * static_cast<long long>(MemberRecord::kSize) + found.tailBytes;
  const std::string problem = damagedMemberFileText(file.name(), size) + ".";
  constexpr AnswerKeys kAnswers = offerKeys("◄─┘ Keep a copy and repair", 46);
  showFileProblem(
      state, "kov.db2 ends in an unfinished record",
      {problem, "The programs use the " + recordsText(found.wholeRecords) +
                    " and leave the rest alone. Enter keeps the whole file as " + kept +
                    " and cuts the unfinished record off; Esc leaves the file as it is and ends the menu."},
      kAnswers);
  if (waitForAnswer(state, kAnswers) == Answer::Leave) {
    end = {2, problem + " Nothing was changed."};
    return false;
  }
  try {
    const std::filesystem::path copy = file.cutUnfinishedTail();
    if (!copy.empty()) {
      state.notice = "Unfinished record cut off; the whole file is kept as " + copy.filename().string();
      state.noticeIsRefusal = false;
    }
  } catch (const SuiteError& error) {
    end = {2, error.fullText() + ". Nothing was changed."};
    return false;
  }
  return true;
}

// Unfinished files of writes that were killed, and record copies whose
// writer is gone: the next start clears them up.
void clearUpAfterKilledWrites(Suite& suite) {
  try {
    const MemberFile file = suite.memberFile();
    const std::filesystem::path folder = file.path().parent_path();
    removeLeftovers(folder.empty() ? "." : folder,
                    {"kov.ovl", "kov.cnf", std::string(history::kSuiteSettingsFile), "kov.db2"});
    settleRecordCopies(file);
  } catch (const SuiteError&) {
    // A data drive that is not there: the reads below say so.
  }
}

bool stopForUnwritableFolder(MenuState& state, const SuiteError& error, ProgramEnd& end) {
  showFileProblem(state, "The data folder cannot be used",
                  {"The menu could not make its data files: " + error.fullText() + "."}, kLeaveKeys);
  waitForAnswer(state, kLeaveKeys);
  end = {2, error.fullText()};
  return false;
}

}  // namespace

bool openDataFolder(MenuState& state, ProgramEnd& end) {
  Suite& suite = state.suite;
  clearUpAfterKilledWrites(suite);
  bool settingsMissing = false;
  try {
    useSettings(suite, readFolderSettings(suite));
  } catch (const SuiteError& error) {
    if (error.failure() != Failure::FileNotFound) {
      if (!replaceDamagedSettings(state, error, end)) return false;
    } else {
      settingsMissing = true;
      useSettings(suite, newFolderSettings());
    }
  }

  bool membersMissing = false;
  try {
    state.members = readMemberRoll(suite.dataPath("kov.db2"), suite.dataName("kov.db2"));
  } catch (const SuiteError& error) {
    if (error.failure() != Failure::FileNotFound) return stopForDamagedMembers(state, error, end);
    membersMissing = true;
  }
  if (!membersMissing) {
    try {
      const MemberFileEnd found = suite.memberFile().end();
      if (found.tailBytes > 0 && !repairUnfinishedRecord(state, found, end)) return false;
      if (found.tailBytes > 0)
        state.members = readMemberRoll(suite.dataPath("kov.db2"), suite.dataName("kov.db2"));
    } catch (const SuiteError& error) {
      return stopForDamagedMembers(state, error, end);
    }
  }

  try {
    if (settingsMissing) writeMenuSettings(suite, newFolderSettings());
    if (membersMissing) replaceFileAtomically(suite.dataPath("kov.db2"), "", suite.dataName("kov.db2"));
  } catch (const SuiteError& error) {
    return stopForUnwritableFolder(state, error, end);
  }
  return true;
}

}  // namespace kov
