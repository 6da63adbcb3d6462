// The estimate's rating gauge on a real terminal with the real clock and the
// sound off: for each score, the wall time of the whole sequence against the
// time its rhythm asks for (each plain or quick step 0.1 s, each stutter
// 0.5 s, the waits before Good and Excellent and after an Excellent quick
// step). Run it through bench/estimate_gauge_timing.sh, which gives it a
// terminal; the figures go to the file named first.
// Usage: estimate-gauge-bench RESULTS-FILE SCORE...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/gauge.h"
#include "core/suite.h"
#include "estimate/estimate.h"
#include "estimate/results_screen.h"
#include "platform/terminal/terminal_machine.h"

namespace {

using Steady = std::chrono::steady_clock;

// The clock the gauge uses, counting what it is asked to wait.
class CountingClock : public kov::Clock {
 public:
  explicit CountingClock(kov::Clock& real) : real_(real) {}
  double now() override { return real_.now(); }
  void sleep(double seconds) override {
    asked += seconds;
    ++sleeps;
    real_.sleep(seconds);
  }
  std::uint32_t timeOfDaySeed() override { return real_.timeOfDaySeed(); }
  double asked = 0;
  int sleeps = 0;

 private:
  kov::Clock& real_;
};

class CountingKeyboard : public kov::Keyboard {
 public:
  explicit CountingKeyboard(kov::Keyboard& real) : real_(real) {}
  std::string poll() override { return real_.poll(); }
  std::string readKey() override { return real_.readKey(); }
  bool waitForKey(double seconds) override {
    asked += seconds;
    return real_.waitForKey(seconds);
  }
  double asked = 0;

 private:
  kov::Keyboard& real_;
};

struct Measured {
  int score;
  std::string band;
  int cells;
  int stutters;
  double waits;
  double rhythm;
  double wall;
};

// Cells of every gauge the sequence runs for this score.
int cellsFor(int score, const kov::GaugeProfile& profile, const kov::GaugeTables& tables) {
  int cells = 0;
  for (const auto band : {kov::RatingBand::Bad, kov::RatingBand::Poor, kov::RatingBand::Fair,
                          kov::RatingBand::Good, kov::RatingBand::Excellent}) {
    cells += kov::barLength(kov::gaugeLevel(band, score, profile, tables), profile);
    if (band == kov::bandOfScore(score, profile)) break;
  }
  return cells;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RESULTS-FILE SCORE...\n", argv[0]);
    return 2;
  }
  std::vector<Measured> results;
  {
    kov::terminal::TerminalMachine terminal("estimate-gauge-bench");
    kov::Machine& real = terminal.machine();
    CountingClock clock(real.clock);
    CountingKeyboard keyboard(real.keyboard);
    kov::Machine machine{real.screen, keyboard, clock, real.speaker, real.printer, real.launcher, real.disk};
    kov::Suite suite(machine, kov::Program::Estimate);
    suite.settings.fields[3] = "1";
    suite.settings.fields[4] = "0";  // sound off: every tone is a 0.1-second wait
    suite.palette = kov::Palette::forScheme('1');
    const kov::GaugeProfile& profile = kov::estimateGaugeProfile();
    const kov::GaugeTables tables = kov::buildGaugeTables(profile);

    for (int k = 2; k < argc; ++k) {
      const int score = std::atoi(argv[k]);
      kov::estimate::Estimate estimate(suite);
      kov::estimate::drawResultsFrame(estimate);
      terminal.present();
      clock.asked = 0;
      clock.sleeps = 0;
      keyboard.asked = 0;
      Steady::time_point end;
      const auto start = Steady::now();
      const kov::GaugeResult result = kov::runGaugeSequence(
          suite, score, profile, tables, [&end](const kov::GaugeResult&) { end = Steady::now(); });
      const int cells = cellsFor(score, profile, tables);
      // Each step waits once; a stutter waits four times more.
      const int stutters = (clock.sleeps - cells) / 4;
      const double rhythm = 0.1 * (cells + 4 * stutters) + keyboard.asked;
      results.push_back({score, result.bandWord, cells, stutters, keyboard.asked, rhythm,
                         std::chrono::duration<double>(end - start).count()});
      if (clock.asked + keyboard.asked - rhythm > 1e-6 || rhythm - clock.asked - keyboard.asked > 1e-6) {
        std::fprintf(stderr, "the waits asked for (%.3f s) are not the rhythm (%.3f s)\n",
                     clock.asked + keyboard.asked, rhythm);
      }
    }
    terminal.restore();
  }

  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "score band cells stutters waits(s) rhythm(s) wall(s) deviation\n");
  for (const Measured& m : results) {
    std::fprintf(out, "%5d %4s %5d %8d %8.1f %9.3f %7.3f %+8.2f%%\n", m.score, m.band.c_str(), m.cells,
                 m.stutters, m.waits, m.rhythm, m.wall, 100.0 * (m.wall - m.rhythm) / m.rhythm);
  }
  std::fclose(out);
  return 0;
}
