// The bottom row of each menu screen names the keys the screen takes.
#include <gtest/gtest.h>

#include "tests/menu/menu_run.h"

namespace kov {
namespace {

// R-PDF is offered only where the PDF maker is (built with KOV_PDF).
#ifdef KOV_TEST_HAS_PDF_MAKER
constexpr const char* kReportKey = " R-PDF";
#else
constexpr const char* kReportKey = "";
#endif

std::string withoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(KeyHelp, EachScreenNamesItsKeysOnTheBottomRow) {
  const struct {
    const char* screen;
    std::vector<std::string> keys;
    std::string help;
  } cases[] = {
      {"main menu", {}, "  Esc-Exit        ↑↓-Choose        M, E, V, P, H, S               ◄─┘ Select "},
      {"members", {"m"}, "  Esc-Prev Menu   ↑↓-Choose   F2-Add   F3-Change          ◄─┘ Choose member "},
      {"member form",
       {"m", keys::F3},
       "  Esc-Cancel    Tab, Shift+Tab, ↑↓-Field    F2-Save       ◄─┘ Next field / Save "},
      {"settings", {"s"}, "  Esc-Prev Menu     ↑↓-Choose     ←→-Change                      ◄─┘ Change "},
      {"estimate for a guest",
       {"e"},
       "  Esc-Cancel                                                 ◄─┘ Start estimate "},
      {"estimate",
       {"m", keys::Enter, "e"},
       "  Esc-Prev Menu        ↑↓-Choose                                  ◄─┘ Select "},
      {"history",
       {"m", keys::Enter, "h"},
       std::string(" Esc-Back ◄─┘-Edit P-Period A-Averages T-Trends E-CSV I-Import Del-Remove") + kReportKey},
      {"averages", {"m", keys::Enter, "h", "a"}, "  Esc-Back    ↑↓-Scroll     W-Weekly    M-Monthly"},
      {"trends",
       {"m", keys::Enter, "h", "t"},
       "  Esc-Table      ←→-Sign      ↑↓-Readings: all, last 60, 30 or 10             "},
  };
  for (const auto& c : cases) {
    headless::HeadlessMachine hm;
    test::writeMembers(hm, {test::makeRecord({})});
    test::pressKeys(hm, c.keys);
    test::runMenuOn(hm);
    EXPECT_EQ(withoutTrailingBlanks(hm.row(25)), withoutTrailingBlanks(c.help)) << c.screen << "\n"
                                                                                << hm.snapshot();
  }
}

}  // namespace
}  // namespace kov
