// Every frame the painter sends, fed through a terminal emulator, shows what
// the screen model holds: each cell's character and colours, and the
// cursor. The programs play the fuzz targets' seeds, in each colour scheme,
// on each terminal type the suite supports; early on the terminal grows, is
// too small for a moment and comes back to 80 x 25, as resizes do.
#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_flow.h"
#include "core/program.h"
#include "estimate/estimate_flow.h"
#include "menu/menu.h"
#include "platform/cp437.h"
#include "platform/headless/headless_machine.h"
#include "platform/terminal/frame_writer.h"
#include "tests/fuzz/key_stream.h"
#include "tests/fuzz/log_fixture.h"
#include "tests/fuzz/menu_fixture.h"
#include "tests/fuzz/program_fuzz.h"
#include "tests/terminal/emulated_terminal.h"
#include "tests/terminal/terminfo_entry.h"
#include "vitallog/vitallog_flow.h"

namespace kov::terminal {
namespace {

namespace fs = std::filesystem;
using Input = std::span<const std::uint8_t>;
using test::EmulatedTerminal;
using test::ShownCell;

struct TerminalType {
  const char* name;
  const char* term;
  bool noColour;  // NO_COLOR is set
  ColourDepth depth;
};

constexpr TerminalType kTerminalTypes[] = {
    {"xterm-256color", "xterm-256color", false, ColourDepth::Sixteen},
    {"tmux-256color", "tmux-256color", false, ColourDepth::Sixteen},
    {"linux", "linux", false, ColourDepth::Eight},
    {"vt100", "vt100", false, ColourDepth::None},
    {"no-colour", "xterm-256color", true, ColourDepth::None},
};

// The scheme in the seed's first byte (its two low bits, in every target).
struct Scheme {
  const char* name;
  std::uint8_t bits;
};
constexpr Scheme kSchemes[] = {{"A", 0}, {"B", 1}, {"monochrome", 2}};

// Each target's seeds, played as the target plays them.
struct Target {
  const char* corpus;
  void (*play)(headless::HeadlessMachine& hm, Input input);
};

void playLog(headless::HeadlessMachine& hm, Input input, const std::string& mode) {
  const fuzz::RunSettings settings(input[0]);
  input = input.subspan(1);
  const fuzz::LogFolder folder(hm, settings, mode, input);
  fuzz::runProgram(hm, Program::VitalLog, runVitalLog, fuzz::keysFrom(input, fuzz::logFormKeys()));
}

constexpr Target kTargets[] = {
    {"vitallog_log", [](headless::HeadlessMachine& hm, Input input) { playLog(hm, input, "l"); }},
    {"vitallog_selection", [](headless::HeadlessMachine& hm, Input input) { playLog(hm, input, "p"); }},
    {"estimate",
     [](headless::HeadlessMachine& hm, Input input) {
       const fuzz::RunSettings settings(input[0]);
       input = input.subspan(1);
       const fuzz::LogFolder folder = fuzz::estimateFolder(hm, settings, input);
       fuzz::runProgram(hm, Program::Estimate, estimate::runEstimateProgram,
                        fuzz::keysFrom(input, fuzz::estimateKeys()));
     }},
    {"vor6ovl",
     [](headless::HeadlessMachine& hm, Input input) {
       const fuzz::RunSettings settings(input[0]);
       input = input.subspan(1);
       const fuzz::LogFolder folder = fuzz::analysisFolder(hm, settings, input);
       fuzz::runProgram(hm, Program::Analysis, analysis::runAnalysisProgram,
                        fuzz::keysFrom(input, fuzz::resultKeys()));
     }},
    {"vorn",
     [](headless::HeadlessMachine& hm, Input input) {
       fuzz::menuFolder(hm, input[0]);
       fuzz::queueKeys(hm, fuzz::keysFrom(input.subspan(1), fuzz::menuKeys()));
       hm.run([](Machine& m) { return runMenu(m).status; });
     }},
};

struct Seed {
  const Target* target;
  fs::path file;
};

std::vector<Seed> allSeeds() {
  std::vector<Seed> seeds;
  for (const Target& target : kTargets) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(KOV_CORPUS_DIR) / target.corpus))
      files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) seeds.push_back({&target, file});
  }
  return seeds;
}

void PrintTo(const Seed& seed, std::ostream* out) {
  *out << seed.target->corpus << "/" << seed.file.filename().string();
}

std::vector<std::uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The character a cell of the model should show.
char32_t glyphShown(Cell cell, const CellStyle& style) {
  if (style.blank) return U' ';
  const std::string text = glyphText(cell.ch, inLocaleCharset);
  wchar_t wide = 0;
  std::mbstate_t state{};
  std::mbrtowc(&wide, text.data(), text.size(), &state);
  return static_cast<char32_t>(wide);
}

std::string describe(char32_t ch, bool defaultColours, int fg, int bg, bool bold, bool blink, bool reverse,
                     bool underline) {
  std::ostringstream out;
  out << "'" << cp437::encodeUtf8(ch) << "' ";
  if (defaultColours)
    out << "default colours";
  else
    out << "colours " << fg << " on " << bg;
  out << (bold ? " bold" : "") << (blink ? " blink" : "") << (reverse ? " reverse" : "")
      << (underline ? " underline" : "");
  return out.str();
}

std::string describe(const ShownCell& c) {
  return describe(c.ch, c.defaultColours, c.foreground, c.background, c.bold, c.blink, c.reverse,
                  c.underline);
}

// What is wrong with one cell, or "".
std::string cellDifference(Cell cell, const ShownCell& shown, ColourDepth depth) {
  const CellStyle style = styleOf(cell.attr, depth);
  const bool coloured = depth != ColourDepth::None;
  const char32_t ch = glyphShown(cell, style);
  const bool same =
      shown.ch == ch && shown.defaultColours == !coloured &&
      (!coloured || (shown.foreground == style.foreground && shown.background == style.background)) &&
      shown.bold == style.bold && shown.blink == style.blink && shown.reverse == style.reverse &&
      shown.underline == style.underline;
  if (same) return {};
  return "shows " + describe(shown) + ", the screen holds " +
         describe(ch, !coloured, style.foreground, style.background, style.bold, style.blink, style.reverse,
                  style.underline);
}

// Columns `left` to `left + width - 1` of a line as the emulator shows it.
std::string shownText(const EmulatedTerminal& vt, int y, int left, int width) {
  std::string text;
  for (int x = left; x < left + width; ++x) text += cp437::encodeUtf8(vt.cell(y, x).ch);
  return text;
}

// What differs between the emulator and the screen, or "".
std::string difference(const EmulatedTerminal& vt, const Screen& screen, ColourDepth depth, int top, int left,
                       bool cursorCanHide) {
  if (vt.linesScrolledOff() > 0)
    return "the terminal scrolled " + std::to_string(vt.linesScrolledOff()) + " lines";
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const std::string wrong =
          cellDifference(screen.cell(row, col), vt.cell(top + row - 1, left + col - 1), depth);
      if (!wrong.empty()) {
        return "row " + std::to_string(row) + ", column " + std::to_string(col) + " " + wrong +
               "\n  shown: " + shownText(vt, top + row - 1, left, Screen::kCols) +
               "\n  model: " + screen.rowText(row);
      }
    }
  }
  if (cursorCanHide && vt.cursorVisible() != screen.cursorShown()) return "the cursor is shown wrongly";
  if (screen.cursorShown() &&
      (vt.cursorY() != top + screen.row() - 1 || vt.cursorX() != left + screen.col() - 1))
    return "the cursor is at line " + std::to_string(vt.cursorY() + 1) + ", column " +
           std::to_string(vt.cursorX() + 1) + ", the screen's at row " + std::to_string(screen.row()) +
           ", column " + std::to_string(screen.col());
  return {};
}

// What differs from the request to enlarge the terminal, or "".
std::string tooSmallDifference(const EmulatedTerminal& vt, int lines, int columns) {
  if (vt.linesScrolledOff() > 0)
    return "the terminal scrolled " + std::to_string(vt.linesScrolledOff()) + " lines";
  std::string shown;
  for (int y = 0; y < lines; ++y) {
    std::string line = shownText(vt, y, 0, columns);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) shown += (shown.empty() ? "" : " ") + line;
  }
  const std::string wanted = tooSmallMessage(columns, lines);
  return shown == wanted ? "" : "the terminal shows \"" + shown + "\", not \"" + wanted + "\"";
}

// The terminal's size for each frame: 80 x 25, larger for a while (the
// screen centred), too small for one frame, then 80 x 25 again.
struct Size {
  int lines;
  int columns;
};
Size sizeAtFrame(int frame) {
  if (frame >= 3 && frame < 6) return {27, 82};
  if (frame == 6) return {24, 79};
  return {Screen::kRows, Screen::kCols};
}

// One program's frames on one terminal type: each frame sent is fed to the
// emulator and compared, and the terminal changes size between them.
class MirrorRun {
 public:
  MirrorRun(const TerminalStrings& strings, ColourDepth depth)
      : depth_(depth), cursorCanHide_(!strings.civis.empty()), writer_(strings, depth, inLocaleCharset) {
    writer_.resize(size_.lines, size_.columns);
  }

  // The terminal front end shows the screen: compare what it sent.
  void show(const Screen& screen) {
    if (!failure_.empty()) return;
    const bool tooSmall = writer_.tooSmall();
    const std::string sent = writer_.frame(screen);
    // While the terminal is too small nothing more is sent: the frame counts.
    if (sent.empty() && !tooSmall) return;
    vt_.feed(sent);
    const std::string wrong = tooSmall ? tooSmallDifference(vt_, size_.lines, size_.columns)
                                       : difference(vt_, screen, depth_, (size_.lines - Screen::kRows) / 2,
                                                    (size_.columns - Screen::kCols) / 2, cursorCanHide_);
    if (!wrong.empty()) {
      failure_ = "frame " + std::to_string(frame_) + " at " + std::to_string(size_.columns) + " x " +
                 std::to_string(size_.lines) + ": " + wrong;
      return;
    }
    resizeTo(sizeAtFrame(++frame_));
  }

  // The first difference, or "".
  std::string failure() const { return frame_ == 0 && failure_.empty() ? "no frame was sent" : failure_; }

 private:
  void resizeTo(Size next) {
    if (next.lines == size_.lines && next.columns == size_.columns) return;
    size_ = next;
    vt_.resize(size_.lines, size_.columns);
    writer_.resize(size_.lines, size_.columns);
  }

  ColourDepth depth_;
  bool cursorCanHide_;
  FrameWriter writer_;
  Size size_ = sizeAtFrame(0);
  EmulatedTerminal vt_{size_.lines, size_.columns};
  int frame_ = 0;
  std::string failure_;
};

// Plays the seed and compares each frame; the first difference, or "".
std::string mirror(const Seed& seed, const TerminalType& type, const Scheme& scheme) {
  std::vector<std::uint8_t> bytes = bytesOf(seed.file);
  if (bytes.empty()) return {};
  bytes[0] = static_cast<std::uint8_t>((bytes[0] & ~3) | scheme.bits);
  const test::TerminfoEntry terminfo(type.term);
  if (!terminfo.found()) return std::string("no terminfo entry for ") + type.term;
  if (!type.noColour && depthFor(true, tigetnum("colors")) != type.depth)
    return std::string(type.term) + " shows another number of colours";

  headless::HeadlessMachine hm;
  hm.machine().noColour = type.noColour;
  MirrorRun run(terminalStrings(), type.depth);
  hm.watchWaits([&] { run.show(hm.screen); });
  seed.target->play(hm, bytes);
  // The screen is shown once more as a program hands over to the next.
  run.show(hm.screen);
  return run.failure();
}

class Mirror : public testing::TestWithParam<Seed> {
 protected:
  static void SetUpTestSuite() {
    // Glyphs as a UTF-8 terminal gets them; the headless folders in memory.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    fuzz::useFoldersInMemory();
  }
};

TEST_P(Mirror, EveryFrameShowsTheScreen) {
  for (const TerminalType& type : kTerminalTypes) {
    for (const Scheme& scheme : kSchemes) {
      EXPECT_EQ(mirror(GetParam(), type, scheme), "") << "TERM " << type.name << ", scheme " << scheme.name;
    }
  }
}

std::string seedName(const testing::TestParamInfo<Seed>& seed) {
  std::string name = std::string(seed.param.target->corpus) + "_" + seed.param.file.filename().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Mirror, testing::ValuesIn(allSeeds()), seedName);

}  // namespace
}  // namespace kov::terminal
