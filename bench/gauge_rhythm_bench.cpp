// Both programs' rating gauges against the rhythm they must keep: the wall
// time from the start of the analysis to the results display (which clears
// the wait message from row 9 first), on a real terminal with the real clock, against a time worked out
// here from the rhythm alone: the 5-second pause, the bar lengths of each
// band's gauge, the waits before Good (1 s) and Excellent (2 s), and the
// steps at 1.9 ticks (plain), 1 tick (quick, and 1 s more for Excellent's)
// and 6.5 ticks (stutter) with sound, or 0.1 s, 0.1 s and 0.5 s without.
//
// Nothing of the gauge's code goes into the expected time. What the bench
// observes is which kind each random step was: a stutter plays 700 Hz (with
// sound) or waits more than once (without), a quick step plays 1500 Hz
// without the silent gap; a step is the run of waits between two changes of
// the screen, its band the row the cursor is on.
//
// Run it through bench/gauge_rhythm.sh, which gives it a terminal; the
// figures go to the file named first.
// Usage: gauge-rhythm-bench RESULTS-FILE
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_flow.h"
#include "analysis/analysis_run.h"
#include "analysis/scoring.h"
#include "core/suite.h"
#include "estimate/estimate.h"
#include "estimate/estimate_flow.h"
#include "platform/terminal/terminal_machine.h"

namespace {

using Steady = std::chrono::steady_clock;
constexpr double kTick = 1 / 18.2;

// ---- The rhythm, from its description alone -------------------------------

enum Band { Bad, Poor, Fair, Good, Excellent };  // in the order the gauges run
constexpr std::array<const char*, 5> kBandNames = {"bad", "poor", "fair", "good", "exc"};
int bandOfRow(int row) {
  return row >= 3 && row <= 7 ? 7 - row : -1;
}

struct Rhythm {
  const char* program;
  std::array<int, 4> stopAbove;  // Bad, Poor, Fair, Good
  int badZeroAbove;
  int rows;  // table rows per band: scores 1 + rows * (4 - band) onwards
  bool excellentFullOnlyAtZero;
};
constexpr Rhythm kEstimate{"estimate", {40, 30, 20, 10}, 50, 10, false};
constexpr Rhythm kAnalysis{"vor6ovl", {20, 15, 10, 5}, 25, 5, true};

int lastBand(const Rhythm& r, int score) {
  for (int band = Bad; band < Excellent; ++band) {
    if (score > r.stopAbove[static_cast<std::size_t>(band)]) return band;
  }
  return Excellent;
}

// The level of a band's gauge: its table's row for the score, else the start.
int level(const Rhythm& r, int band, int score) {
  const int first = 1 + r.rows * (Excellent - band);
  if (score >= first && score < first + r.rows) {
    const int step = 100 / r.rows;
    const int top = band == Excellent && r.excellentFullOnlyAtZero ? 100 - step : 100;
    return top - (score - first) * step;
  }
  if (band == Bad && score > r.badZeroAbove) return 0;
  if (band == Excellent && r.excellentFullOnlyAtZero && score != 0) return 0;
  return 100;
}

int cells(int level) {
  return level == 0 ? 1 : level * 40 / 100;
}

struct Steps {
  std::array<int, 5> quick{};
  std::array<int, 5> stutter{};
};

double expectedSeconds(const Rhythm& r, int score, bool sound, const Steps& seen) {
  const double plain = sound ? 1.9 * kTick : 0.1;
  const double quick = sound ? 1 * kTick : 0.1;
  const double stutter = sound ? 6.5 * kTick : 0.5;
  double total = 5.0;  // the pause after the wait message
  for (int band = Bad; band <= lastBand(r, score); ++band) {
    const auto b = static_cast<std::size_t>(band);
    if (band == Good) total += 1.0;
    if (band == Excellent) total += 2.0;
    total += cells(level(r, band, score)) * plain + seen.quick[b] * (quick - plain) +
             seen.stutter[b] * (stutter - plain);
    if (band == Excellent) total += seen.quick[b] * 1.0;
  }
  return total;
}

// ---- Observing the run --------------------------------------------------

// What happened, in order: waits on the clock, tones, timed waits.
struct Event {
  enum Kind { Sleep, Tone, TimedWait } kind;
  int hz;
  int row;
  std::uint64_t version;
};

struct Done {};  // thrown at the results screen's first key read

class Watch {
 public:
  explicit Watch(kov::Screen& screen) : screen_(screen) {}
  // Every wait of the gauge comes here first; the first one after the wait
  // message has gone is the results display's, where the gauge has ended.
  void note(Event::Kind kind, int hz = 0) {
    if (resultsStarted) return;
    if (screen_.rowText(9).find("Please Wait") == std::string::npos) {
      if (sawMessage) {
        resultsStarted = Steady::now();
        return;
      }
    } else {
      sawMessage = true;
    }
    events.push_back({kind, hz, screen_.row(), screen_.version()});
  }
  std::vector<Event> events;
  bool sawMessage = false;
  std::optional<Steady::time_point> resultsStarted;

  // The steps of each band, sorted by kind.
  Steps steps(bool sound) const {
    Steps found;
    for (std::size_t i = 0; i < events.size();) {
      std::size_t end = i;
      while (end < events.size() && events[end].version == events[i].version &&
             events[end].kind != Event::TimedWait)
        ++end;
      if (end == i) {
        ++i;
        continue;
      }
      const int band = bandOfRow(events[i].row);
      if (band >= 0) {
        int tones700 = 0, tones1500 = 0, gaps = 0, sleeps = 0;
        for (std::size_t k = i; k < end; ++k) {
          if (events[k].kind == Event::Sleep) ++sleeps;
          if (events[k].hz == 700) ++tones700;
          if (events[k].hz == 1500) ++tones1500;
          if (events[k].hz == 32000) ++gaps;
        }
        const auto b = static_cast<std::size_t>(band);
        if (sound ? tones700 > 0 : sleeps > 1) {
          ++found.stutter[b];
        } else if (sound && tones1500 > 0 && gaps == 0) {
          ++found.quick[b];
        } else if (!sound && band == Excellent && end < events.size() &&
                   events[end].kind == Event::TimedWait) {
          ++found.quick[b];  // without sound only Excellent's wait tells a quick step
        }
      }
      i = end;
    }
    return found;
  }

 private:
  kov::Screen& screen_;
};

class WatchedClock : public kov::Clock {
 public:
  WatchedClock(kov::Clock& real, Watch& watch) : real_(real), watch_(watch) {}
  double now() override { return real_.now(); }
  void sleep(double seconds) override {
    watch_.note(Event::Sleep);
    real_.sleep(seconds);
  }
  std::uint32_t timeOfDaySeed() override { return real_.timeOfDaySeed(); }

 private:
  kov::Clock& real_;
  Watch& watch_;
};

class WatchedSpeaker : public kov::Speaker {
 public:
  WatchedSpeaker(kov::Speaker& real, Watch& watch) : real_(real), watch_(watch) {}
  void tone(int hz, double ticks) override {
    watch_.note(Event::Tone, hz);
    real_.tone(hz, ticks);
  }
  void beep() override { real_.beep(); }

 private:
  kov::Speaker& real_;
  Watch& watch_;
};

class WatchedKeyboard : public kov::Keyboard {
 public:
  WatchedKeyboard(kov::Keyboard& real, Watch& watch) : real_(real), watch_(watch) {}
  std::string poll() override { return real_.poll(); }
  std::string readKey() override { throw Done{}; }
  bool waitForKey(double seconds) override {
    watch_.note(Event::TimedWait);
    return real_.waitForKey(seconds);
  }

 private:
  kov::Keyboard& real_;
  Watch& watch_;
};

struct Measured {
  const Rhythm* rhythm;
  int score;
  bool sound;
  Steps steps;
  double expected;
  double wall;
};

void useSettings(kov::Suite& suite, bool sound) {
  suite.settings.fields[3] = "1";
  suite.settings.fields[4] = sound ? "1" : "0";
  suite.palette = kov::Palette::forScheme('1');
}

// Log entries of one member whose analysis scores each of `scores`.
std::map<int, kov::MemberRecord> membersScoring(kov::Machine& machine, const std::vector<int>& scores) {
  std::map<int, kov::MemberRecord> found;
  kov::Suite suite(machine, kov::Program::Analysis);
  suite.selectedEntry = 1;
  // Coarse steps over the six signs, until every score has an entry.
  const auto search = [&](auto&& self, std::array<int, 6>& value, std::size_t sign) -> void {
    static constexpr std::array<int, 6> kFrom = {150, 50, 120, 80, 150, 150};
    static constexpr std::array<int, 6> kTo = {400, 150, 220, 130, 400, 400};
    static constexpr std::array<int, 6> kStep = {25, 10, 20, 10, 50, 50};
    if (found.size() == scores.size()) return;
    if (sign == value.size()) {
      char entry[64];
      std::snprintf(entry, sizeof entry, "01152020030%03d%3d%3d%3d%03d%03d", value[0], value[1], value[2],
                    value[3], value[4], value[5]);
      kov::MemberRecord record;
      record.setTypeLetter('r');
      record.setSexLetter('m');
      record.setHeight(5, 10);
      record.setLogArea(entry);
      suite.record = record;
      kov::analysis::AnalysisRun run = kov::analysis::fetchEntry(suite);
      const int score = kov::analysis::scoreAnalysis(run.record);
      for (const int wanted : scores) {
        if (wanted == score && !found.count(score)) found.emplace(score, record);
      }
      return;
    }
    for (value[sign] = kFrom[sign]; value[sign] <= kTo[sign]; value[sign] += kStep[sign])
      self(self, value, sign + 1);
  };
  std::array<int, 6> value{};
  search(search, value, 0);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESULTS-FILE\n", argv[0]);
    return 2;
  }
  const std::vector<int> estimateScores = {0, 25, 55};
  const std::vector<int> analysisScores = {0, 12, 22};
  std::vector<Measured> results;
  std::vector<std::string> notes;
  {
    kov::terminal::TerminalMachine terminal("gauge-rhythm-bench");
    kov::Machine& real = terminal.machine();
    const auto analysisMembers = membersScoring(real, analysisScores);
    for (const bool sound : {true, false}) {
      for (const Rhythm* rhythm : {&kEstimate, &kAnalysis}) {
        for (const int score : rhythm == &kEstimate ? estimateScores : analysisScores) {
          if (rhythm == &kAnalysis && !analysisMembers.count(score)) {
            notes.push_back("vor6ovl: no log entry found that scores " + std::to_string(score));
            continue;
          }
          Watch watch(real.screen);
          WatchedClock clock(real.clock, watch);
          WatchedSpeaker speaker(real.speaker, watch);
          WatchedKeyboard keyboard(real.keyboard, watch);
          kov::Machine machine{real.screen, keyboard, clock, speaker, real.printer, real.launcher, real.disk};
          const auto start = Steady::now();
          try {
            if (rhythm == &kEstimate) {
              kov::Suite suite(machine, kov::Program::Estimate);
              useSettings(suite, sound);
              kov::estimate::Estimate estimate(suite);
              estimate.state.heightFeet = 5;
              estimate.state.heightInches = 10;
              estimate.state.weight = 100;  // no excess weight: the score stays as set
              estimate.state.score = static_cast<std::int16_t>(score);
              kov::estimate::runAnalysis(estimate);
            } else {
              kov::Suite suite(machine, kov::Program::Analysis);
              useSettings(suite, sound);
              suite.record = analysisMembers.at(score);
              suite.selectedEntry = 1;
              kov::analysis::runAnalysisProgram(suite);
            }
          } catch (const Done&) {
          }
          const Steps steps = watch.steps(sound);
          results.push_back(
              {rhythm, score, sound, steps, expectedSeconds(*rhythm, score, sound, steps),
               std::chrono::duration<double>(watch.resultsStarted.value_or(start) - start).count()});
        }
      }
    }
    terminal.restore();
  }

  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "program  sound score band cells quick stutter expected(s) wall(s) deviation\n");
  for (const Measured& m : results) {
    const int last = lastBand(*m.rhythm, m.score);
    int allCells = 0, quick = 0, stutter = 0;
    for (int band = Bad; band <= last; ++band) {
      allCells += cells(level(*m.rhythm, band, m.score));
      quick += m.steps.quick[static_cast<std::size_t>(band)];
      stutter += m.steps.stutter[static_cast<std::size_t>(band)];
    }
    std::fprintf(out, "%-8s %-5s %5d %4s %5d %5d %7d %11.3f %7.3f %+8.2f%%\n", m.rhythm->program,
                 m.sound ? "on" : "off", m.score, kBandNames[static_cast<std::size_t>(last)], allCells, quick,
                 stutter, m.expected, m.wall, 100.0 * (m.wall - m.expected) / m.expected);
  }
  for (const std::string& note : notes) std::fprintf(out, "%s\n", note.c_str());
  std::fclose(out);
  return 0;
}
