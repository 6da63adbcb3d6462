// The help text as data, and the help box that shows and scrolls it.
#include "vitallog/help_viewer.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/keys.h"
#include "tests/vitallog/log_test_support.h"
#include "vitallog/help_text.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

// Pins the help text line by line, then drives showHelp on a simulated machine and reads the
// result back from its screen cells. Keys are queued before the call, and the exception thrown
// when they run out is swallowed, so the box is still on the screen when the checks start.
// Expected windows are cut from the same text by line numbers that count from 1. The log form
// drawn behind the box shows what the box and its shadow cover and what they leave alone.
TEST(HelpText, SectionsAndLines) {
  const auto help = wholeHelp();
  ASSERT_EQ(help.size(), 109u);
  for (std::size_t k = 0; k < help.size(); ++k) EXPECT_EQ(help[k].size(), 40u) << "line " << k + 1;
  const struct {
    std::size_t line;
    const char* text;
  } firsts[] = {
      {1, "This screen allows you to keep a record "},   {24, "Think of the screen as a sheet of paper."},
      {30, "The screen serves as a vehicle for main-"},  {45, "Besides history the screen has another  "},
      {59, "Options:                                "},  {73, "Print option:                           "},
      {98, "Clear option:                           "},  {81, "gth of the printer page forms. These    "},
      {109, "                                        "},
  };
  for (const auto& f : firsts) EXPECT_EQ(help[f.line - 1], f.text) << "line " << f.line;

  const std::set<std::size_t> blank = {6,  22, 23, 28, 29, 35, 43, 44, 49, 56,  57,  58,  63,
                                       70, 71, 72, 76, 84, 91, 95, 96, 97, 104, 107, 108, 109};
  for (std::size_t k = 1; k <= help.size(); ++k) {
    // Compares both ways: a listed line must be 40 blanks, and an unlisted line must not be.
    EXPECT_EQ(help[k - 1] == std::string(40, ' '), blank.count(k) == 1) << "line " << k;
  }
  EXPECT_EQ(printOptionHelp().size(), 25u);
  EXPECT_EQ(printOptionHelp().front(), help[72]);
  EXPECT_EQ(clearOptionHelp().size(), 12u);
  EXPECT_EQ(clearOptionHelp().front(), help[97]);
}

class HelpViewer : public ::testing::Test {
 protected:
  // Shows `text` with these keys; the box stays open when they run out.
  void show(std::span<const std::string_view> text, const std::vector<std::string>& keys) {
    for (const auto& key : keys) hm.keyboard.press(key);
    // Without Esc, running out of keys is the way out of showHelp, so the exception is an expected
    // end here.
    try {
      showHelp(session.suite, text);
    } catch (const headless::KeysExhausted&) {
    }
  }
  // The lines shown in the window, from row 3.
  std::vector<std::string> window(int rows) const {
    std::vector<std::string> lines;
    for (int row = 3; row < 3 + rows; ++row) lines.push_back(hm.text(row, 3, 40));
    return lines;
  }
  static std::vector<std::string> lines(std::span<const std::string_view> text, std::size_t first,
                                        std::size_t last) {
    // Turns an inclusive range counted from 1 into iterators: first 1 and last 12 give elements 0
    // to 11.
    return {text.begin() + static_cast<std::ptrdiff_t>(first - 1),
            text.begin() + static_cast<std::ptrdiff_t>(last)};
  }

  // Must be declared before the session, which is initialised from it.
  HeadlessMachine hm;
  test::LogSession session{hm, test::sampleEntries(9)};
};

TEST_F(HelpViewer, WholeHelpOpensOnItsFirstTwelveLines) {
  show(wholeHelp(), {});
  EXPECT_EQ(hm.text(1, 1, 14), "  F1-Help     ");
  EXPECT_EQ(hm.screen.attrAt(1, 1), makeAttribute(3, 0));  // slot 3 on slot 22
  EXPECT_EQ(hm.text(1, 15, 66), std::string(54, ' ') + "F2-Options  ");
  EXPECT_EQ(hm.row(25), std::string(39, ' ') + "Esc" + std::string(38, ' '));
  EXPECT_EQ(hm.text(2, 1, 44), "╔══════════════════════════════════════════╗");
  EXPECT_EQ(hm.text(15, 1, 44), "╚═══════════════[ ↑↓ Scroll ]══════════════╝");
  // The twelve text rows lie between the frame rows 2 and 15; the text takes columns 3 to 42, with
  // a blank and a frame cell on either side.
  for (int row = 3; row <= 14; ++row) {
    EXPECT_EQ(hm.text(row, 1, 2), "║ ") << row;
    EXPECT_EQ(hm.text(row, 43, 2), " ║") << row;
    EXPECT_EQ(hm.screen.attrAt(row, 3), makeAttribute(0, 3)) << row;  // slot 1 on slot 20
  }
  EXPECT_EQ(window(12), lines(wholeHelp(), 1, 12));
  // The shadow is two columns wide at the right and starts one row below the top of the box.
  for (int row = 3; row <= 16; ++row) {
    EXPECT_EQ(hm.screen.attrAt(row, 45), 0x00) << row;
    EXPECT_EQ(hm.screen.attrAt(row, 46), 0x00) << row;
  }
  EXPECT_EQ(hm.text(16, 3, 44), std::string(44, ' '));
  EXPECT_EQ(hm.screen.attrAt(16, 3), 0x00);
  EXPECT_EQ(hm.text(16, 1, 2), "  ");  // left of the shadow: the form
  EXPECT_EQ(hm.screen.attrAt(16, 2), makeAttribute(7, 1));
  // Entry k is drawn on row 5 + 2k, so row 17 shows the month of entry 6, untouched by the box.
  EXPECT_EQ(hm.text(17, 6, 2), "06");
}

TEST_F(HelpViewer, ScrollLimits) {
  const std::vector<std::string> down(100, keys::Down);
  const auto times = [](int n, const std::string& key) { return std::vector<std::string>(n, key); };
  const auto then = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Scrolling stops with the last two lines of the text still below the window: 109 lines end at
  // 107, 25 at 23, and the 12 of the clear option at 10, which fit without scrolling.
  const struct {
    const char* what;
    std::span<const std::string_view> text;
    std::vector<std::string> keys;
    std::size_t first, last;
  } cases[] = {
      {"Up on the first page does nothing", wholeHelp(), {keys::Up, "H"}, 1, 12},
      {"95 Downs reach the last window", wholeHelp(), times(95, keys::Down), 96, 107},
      {"further Downs change nothing", wholeHelp(), down, 96, 107},
      {"Up after the end", wholeHelp(), then(down, {keys::Up}), 95, 106},
      {"typed P scrolls like Down", wholeHelp(), {"P", "P"}, 3, 14},
      {"other keys do nothing", wholeHelp(), {keys::Down, "x", keys::F1, keys::Enter, keys::PageDown}, 2, 13},
      {"the print option scrolls 11 lines", printOptionHelp(), times(11, keys::Down), 12, 23},
      {"and no further", printOptionHelp(), times(30, keys::Down), 12, 23},
      {"the clear option does not scroll", clearOptionHelp(), {keys::Down, keys::Down, keys::Up}, 1, 10},
  };
  for (const auto& c : cases) {
    // A new machine for each case, so that neither the scroll position nor unread keys carry over.
    HeadlessMachine fresh;
    test::LogSession s(fresh, {});
    for (const auto& key : c.keys) fresh.keyboard.press(key);
    try {
      showHelp(s.suite, c.text);
    } catch (const headless::KeysExhausted&) {
    }
    std::vector<std::string> shown;
    // The window height follows from the expected range: 96 to 107 is 12 rows, 1 to 10 is 10 rows.
    for (int row = 3; row < 3 + static_cast<int>(c.last - c.first + 1); ++row)
      shown.push_back(fresh.text(row, 3, 40));
    EXPECT_EQ(shown, lines(c.text, c.first, c.last)) << c.what;
  }
}

TEST_F(HelpViewer, TheClearOptionsBoxIsShorterAndHasNoScrollMark) {
  show(clearOptionHelp(), {});
  EXPECT_EQ(window(10), lines(clearOptionHelp(), 1, 10));
  EXPECT_EQ(hm.text(2, 1, 44), "╔══════════════════════════════════════════╗");
  EXPECT_EQ(hm.text(13, 1, 44), "╚══════════════════════════════════════════╝");
  // With ten text rows the frame ends on row 13, so the shadow falls on row 14.
  EXPECT_EQ(hm.text(14, 3, 44), std::string(44, ' '));
  EXPECT_EQ(hm.screen.attrAt(14, 46), 0x00);
  EXPECT_EQ(hm.text(15, 1, 10), "   ║ 05-15");  // the log below the box is left alone
}

TEST_F(HelpViewer, EscCloses) {
  show(wholeHelp(), {keys::Down, keys::Esc, "x"});
  // The "x" is still waiting, which shows that showHelp returned on Esc and did not read on.
  EXPECT_EQ(hm.keyboard.pending(), 1u);
}

}  // namespace
}  // namespace kov
