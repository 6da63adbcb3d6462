/*
 * Shows each key the keyboard delivers as decimal byte values, with a running count and a list of
 * the latest keys. runKeyEcho draws the fixed frame once, then loops: it reads a key, puts it at
 * the front of the list and redraws only the changing lines. The list is cut to the number of rows
 * it has on the screen. Two Escs in a row or a "q" end the loop, and F10 tries to start the
 * program again through the launcher.
 */
#include "tools/keyecho/key_echo.h"

#include <deque>

#include "platform/errors.h"
#include "platform/keys.h"

namespace kov::tools {
namespace {

constexpr int kBoxTop = 3;
constexpr int kBoxBottom = 22;
constexpr int kBoxLeft = 3;
constexpr int kBoxRight = 78;
constexpr int kCountRow = 9;
constexpr int kKeyRow = 10;
// Eight rows from here reach row 20, just above the message row and inside the box, whose bottom
// edge is row 22. A longer list would overwrite the message.
constexpr int kListRow = 13;
constexpr std::size_t kListLength = 8;
constexpr int kMessageRow = 21;
constexpr int kTextCol = 7;
constexpr int kInnerWidth = kBoxRight - kBoxLeft - 1;

// Colours: PC numbers, foreground first.
constexpr int kBrightWhite = 15, kYellow = 14, kBlue = 1, kRed = 4, kGrey = 7, kBlack = 0, kBlink = 16;

// Cuts text that is too long as well as filling short text. The width counts bytes, so a character
// of several bytes uses up more than one.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

void drawFrame(Screen& screen) {
  screen.setColour(kGrey, kBlack);
  screen.clear();
  screen.setColour(kYellow, kRed);
  screen.writeAt(1, 1, padded(" kov-keyecho: what the suite receives from each key", Screen::kCols));
  screen.setColour(kYellow + kBlink, kRed);
  screen.writeAt(1, 78, "♥");

  screen.setColour(kBrightWhite, kBlue);
  std::string border;
  // "═" is several bytes long in UTF-8, so the line is built by appending strings; the fill
  // constructor of std::string repeats a single char.
  for (int k = 0; k < kInnerWidth; ++k) border += "═";
  screen.writeAt(kBoxTop, kBoxLeft, "╔" + border + "╗");
  for (int row = kBoxTop + 1; row < kBoxBottom; ++row) {
    screen.writeAt(row, kBoxLeft, "║" + std::string(static_cast<std::size_t>(kInnerWidth), ' ') + "║");
  }
  screen.writeAt(kBoxBottom, kBoxLeft, "╚" + border + "╝");
  screen.writeAt(kBoxTop, kBoxLeft + 3, " Key echo ");
  screen.writeAt(5, kTextCol, "Press keys: each shows as the bytes a PC would deliver.");
  screen.writeAt(kListRow - 1, kTextCol, "last keys, newest first:");

  screen.setColour(kGrey, kBlack);
  screen.writeAt(24, 3, "Esc Esc or q: quit    F10: start kov-keyecho anew (hand-over check)");
}

void drawKeys(Screen& screen, long count, const std::deque<std::string>& recent) {
  screen.setColour(kBrightWhite, kBlue);
  screen.writeAt(kCountRow, kTextCol, padded("keys read: " + std::to_string(count), 30));
  // All eight rows are written, empty ones as blanks, so nothing from an earlier drawing stays
  // behind.
  for (std::size_t k = 0; k < kListLength; ++k) {
    const std::string text = k < recent.size() ? keyBytes(recent[k]) : "";
    screen.writeAt(kListRow + static_cast<int>(k), kTextCol + 2, padded(text, 12));
  }
  const std::string line = "key: " + (recent.empty() ? std::string{} : keyBytes(recent.front()));
  screen.writeAt(kKeyRow, kTextCol, padded(line, 30));
  // Puts the cursor just after the text: "key: 0 59" has 9 characters, which gives column 7 + 9 =
  // 16.
  screen.locate(kKeyRow, kTextCol + static_cast<int>(line.size()));
}

void showMessage(Screen& screen, const std::string& text) {
  screen.setColour(kYellow, kBlue);
  screen.writeAt(kMessageRow, kTextCol, padded(text, static_cast<std::size_t>(kBoxRight - kTextCol)));
}

}  // namespace

std::string keyBytes(const std::string& key) {
  std::string text;
  for (const char c : key) {
    if (!text.empty()) text += ' ';
    // Without the cast, a byte such as 200 would print as -56 where char is signed.
    text += std::to_string(static_cast<unsigned char>(c));
  }
  return text;
}

int runKeyEcho(Machine& machine) {
  Screen& screen = machine.screen;
  drawFrame(screen);
  screen.showCursor(true);
  long count = 0;
  std::deque<std::string> recent;
  drawKeys(screen, count, recent);
  bool lastWasEsc = false;
  for (;;) {
    const std::string key = machine.keyboard.readKey();
    ++count;
    recent.push_front(key);
    if (recent.size() > kListLength) recent.pop_back();
    drawKeys(screen, count, recent);
    // The keys are drawn before this test, so the key that quits is still shown and counted. Any
    // other key between two Escs resets the flag.
    if (key == "q" || (key == keys::Esc && lastWasEsc)) return 0;
    lastWasEsc = key == keys::Esc;
    if (key == keys::extended(keys::kF10)) {
      try {
        // On success this does not return. A SuiteError is shown in the box and the loop goes on
        // reading keys.
        machine.launcher.replaceWith("kov-keyecho");
      } catch (const SuiteError& error) {
        showMessage(screen, error.fullText());
      }
    }
  }
}

}  // namespace kov::tools
