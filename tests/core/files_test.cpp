// kov.ovl and kov.cnf on real bytes.
#include "core/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/handoff.h"
#include "core/items.h"
#include "core/settings.h"
#include "platform/errors.h"
#include "platform/headless/headless_machine.h"

namespace kov {
namespace {

using Items = std::vector<std::string>;

// A line end separates items just as a comma does, but a final one adds no item, whereas a final
// comma adds an empty one. In "a,\r\nb" the comma opens an item that the line end closes empty.
// Blanks around an item are dropped and blanks inside quotes are kept. A quote left open ends at
// the line end, so it can't swallow the next line.
TEST(Items, SplitsQuotedAndUnquotedItemsOnCommasAndLineEnds) {
  const struct {
    const char* text;
    Items items;
  } cases[] = {
      {"\"a\",\"l\",\"\",3,\"Doe, Jane\",2\r\n", {"a", "l", "", "3", "Doe, Jane", "2"}},
      {"a,l,,3,Jane,2\n", {"a", "l", "", "3", "Jane", "2"}},
      {"  x  ,  \"  y \" ,z", {"x", "  y ", "z"}},
      {"one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
      {"a,\r\nb", {"a", "", "b"}},
      {"a,b,", {"a", "b", ""}},
      {"\"unterminated\nnext", {"unterminated", "next"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitItems(c.text), c.items) << c.text;
}

TEST(Items, IntegersFitSixteenBitsOrFail) {
  EXPECT_EQ(parseInteger16("32767", "n"), 32767);
  EXPECT_EQ(parseInteger16(" -32768", "n"), -32768);
  EXPECT_EQ(parseInteger16("+7", "n"), 7);
  // The last value does not fit in 64 bits either, so overflow has to be noticed during the
  // conversion and not only by a range check on the result.
  for (const char* tooLarge : {"32768", "-32769", "40000", "99999999999999999999"}) {
    try {
      parseInteger16(tooLarge, "n");
      // Reached only when nothing was thrown. ADD_FAILURE lets the loop go on to the remaining
      // values, where FAIL would leave the test.
      ADD_FAILURE() << tooLarge;
    } catch (const SuiteError& e) {
      EXPECT_EQ(e.failure(), Failure::Overflow) << tooLarge;
    }
  }
  // The whole item must be a number: "7x" is not read as 7, "1.5" is not cut to 1, and an empty
  // item is not 0.
  for (const char* notNumber : {"", "abc", "7x", "1.5"}) {
    try {
      parseInteger16(notNumber, "n");
      ADD_FAILURE() << notNumber;
    } catch (const SuiteError& e) {
      EXPECT_EQ(e.failure(), Failure::BadFileFormat) << notNumber;
    }
  }
}

TEST(Handoff, ReadsBothLineEndsAndWritesTheExactForm) {
  // Both forms give the same state and are written back the same way, with texts quoted, numbers
  // bare and CR LF at the end. The name needs its quotes even in the second form, as its comma
  // would otherwise make seven items.
  for (const char* text : {"\"x\",\"l\",\"\",7,\"Doe, Jane\",3\r\n", "x,l,,7,\"Doe, Jane\",3\n"}) {
    const HandoffState state = parseHandoff(text);
    EXPECT_EQ(state.text1, "x");
    EXPECT_EQ(state.modeLetter, "l");
    EXPECT_EQ(state.text3, "");
    EXPECT_EQ(state.recordNumber, 7);
    EXPECT_EQ(state.personName, "Doe, Jane");
    EXPECT_EQ(state.entryNumber, 3);
    EXPECT_EQ(formatHandoff(state), "\"x\",\"l\",\"\",7,\"Doe, Jane\",3\r\n");
  }
  HandoffState negative;
  negative.recordNumber = -4;
  EXPECT_EQ(formatHandoff(negative), "\"\",\"\",\"\",-4,\"\",0\r\n");
}

// A name from a damaged kov.db2, or a hand-edited kov.ovl, may hold a quote
// or a line end: the file written stays six items, each where it belongs.
TEST(Handoff, TextsThatTheWriteFormCannotHoldKeepTheItemsInPlace) {
  // Each double quote becomes a single quote and each CR or LF becomes one blank, so "Doe\r\n"
  // turns into "Doe" and two blanks. Other control characters, such as the escape in the name,
  // pass through unchanged.
  HandoffState state;
  state.text1 = "a\"b";
  state.modeLetter = "p";
  state.text3 = "\r";
  state.recordNumber = 2;
  state.personName = "Doe\r\n\"Jo\", Jane\x1b[2J";
  state.entryNumber = 5;
  const std::string written = formatHandoff(state);
  EXPECT_EQ(written, "\"a'b\",\"p\",\" \",2,\"Doe  'Jo', Jane\x1b[2J\",5\r\n");
  const HandoffState read = parseHandoff(written);
  EXPECT_EQ(read.text1, "a'b");
  EXPECT_EQ(read.recordNumber, 2);
  EXPECT_EQ(read.personName, "Doe  'Jo', Jane\x1b[2J");
  EXPECT_EQ(read.entryNumber, 5);
  // Writing again changes nothing, so repeated handoffs do not alter the texts further.
  EXPECT_EQ(formatHandoff(read), written);
}

TEST(Handoff, FewerThanSixItemsIsInputPastEnd) {
  try {
    parseHandoff("a,l,,7,Jane\r\n");
    FAIL();
  } catch (const SuiteError& e) {
    EXPECT_EQ(e.failure(), Failure::InputPastEnd);
    EXPECT_EQ(e.fullText(), "Input past end of file: kov.ovl");
  }
  // Anything after the sixth item is ignored.
  EXPECT_EQ(parseHandoff("a,l,,7,Jane,1,extra,more").entryNumber, 1);
}

TEST(Handoff, RewriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  headless::HeadlessMachine hm;
  // The old file is unquoted, so the exact comparison below also shows that a rewrite brings it to
  // the quoted form.
  hm.writeFile("kov.ovl", "old,l,,1,Jane,0\r\n");
  HandoffState state = readHandoff(hm.file("kov.ovl"), "kov.ovl");
  state.text3 = "v";
  writeHandoff(hm.file("kov.ovl"), state, "kov.ovl");
  EXPECT_EQ(hm.readFile("kov.ovl"), "\"old\",\"l\",\"v\",1,\"Jane\",0\r\n");
  int files = 0;
  // Counts the entries in the machine's folder; exactly one means that only kov.ovl is left there.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(hm.dir())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(Handoff, FailedRewriteLeavesWhatWasThereAndNoTemporaryFile) {
  headless::HeadlessMachine hm;
  // A folder in the file's place makes the final rename fail, even for root.
  std::filesystem::create_directories(hm.file("kov.ovl/inside"));
  EXPECT_THROW(writeHandoff(hm.file("kov.ovl"), HandoffState{}, "kov.ovl"), SuiteError);
  EXPECT_TRUE(std::filesystem::is_directory(hm.file("kov.ovl/inside")));
  // The iterator does not descend, so the kov.ovl folder counts as one and its inner folder is not
  // counted.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(hm.dir())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(Handoff, MissingFileIsFileNotFound) {
  headless::HeadlessMachine hm;
  try {
    readHandoff(hm.file("kov.ovl"), "kov.ovl");
    FAIL();
  } catch (const SuiteError& e) {
    EXPECT_EQ(e.fullText(), "File not found: kov.ovl");
  }
}

// Bytes handed over in pieces arrive whole; a source that fails half way
// (the history found damaged mid-export) leaves the old file, or no new
// one, and nothing else.
TEST(ReplaceFromPieces, ArriveWholeOrLeaveTheOldFileAndNoTemporary) {
  headless::HeadlessMachine hm;
  hm.writeFile("out.csv", "old");
  replaceFileAtomically(
      hm.file("out.csv"),
      [](const BytePut& put) {
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(put("piece" + std::to_string(k) + ";"));
      },
      "out.csv");
  EXPECT_EQ(hm.readFile("out.csv"), "piece0;piece1;piece2;");
  EXPECT_THROW(replaceFileAtomically(
                   hm.file("out.csv"),
                   [](const BytePut& put) {
                     put("half");
                     throw std::runtime_error("the source failed");
                   },
                   "out.csv"),
               std::runtime_error);
  EXPECT_EQ(hm.readFile("out.csv"), "piece0;piece1;piece2;");
  // A new file whose source fails gives its name back.
  EXPECT_THROW(writeNewFile(hm.dir(), "the folder", "history", ".csv",
                            [](const BytePut& put) {
                              put("half");
                              throw std::runtime_error("the source failed");
                            }),
               std::runtime_error);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(hm.dir())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(NewFileWhole, IsWrittenWhereTheNameIsFreeAndNeverOverAFileThere) {
  headless::HeadlessMachine hm;
  EXPECT_TRUE(createFileWhole(hm.file("copy"), "first", "copy", 0600));
  EXPECT_EQ(hm.readFile("copy"), "first");
  EXPECT_EQ(std::filesystem::status(hm.file("copy")).permissions(), std::filesystem::perms{0600});
  EXPECT_FALSE(createFileWhole(hm.file("copy"), "second", "copy", 0600));
  EXPECT_EQ(hm.readFile("copy"), "first");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(hm.dir())) ++files;
  EXPECT_EQ(files, 1);  // the second one's temporary file is gone
}

TEST(Settings, ReadsFiveItemsAndTheirCharacters) {
  // The scheme is the first character of the fourth item, so "21" gives '2', and the sound is that
  // of the fifth. An empty item gives a blank instead of failing, but fewer than five items throw.
  // Formatting writes the full "21" back, not just the character in use.
  const DisplaySettings s = parseDisplaySettings("\"1\",\"2\",\"3\",\"21\",\"0\"\r\n");
  EXPECT_EQ(s.schemeChar(), '2');
  EXPECT_EQ(s.soundChar(), '0');
  EXPECT_FALSE(s.soundOn());
  const DisplaySettings empty = parseDisplaySettings("1,2,3,,\n");
  EXPECT_EQ(empty.schemeChar(), ' ');
  EXPECT_EQ(empty.soundChar(), ' ');
  EXPECT_FALSE(empty.fixedMonochrome());
  EXPECT_THROW(parseDisplaySettings("1,2,3,4"), SuiteError);
  EXPECT_EQ(formatDisplaySettings(s), "\"1\",\"2\",\"3\",\"21\",\"0\"\r\n");
}

TEST(Palette, ColumnsDifferOnlyWhereTheSchemesDiffer) {
  const Palette a = Palette::forScheme('1');
  const Palette b = Palette::forScheme('2');
  const Palette mono = Palette::forScheme('3');
  for (int slot = 1; slot <= Palette::kSlots; ++slot) {
    // Slots count from 1. Any slot outside this list must hold the same colour in schemes 1 and 2,
    // so a palette change that touches only one of them has to be matched here.
    const bool differs = slot == 7 || slot == 8 || slot == 17 || slot == 19 || slot == 20 || slot == 23;
    EXPECT_EQ(a.slot(slot) != b.slot(slot), differs) << slot;
  }
  // Adding 16 to a foreground colour makes it blink, so slot 17 is the blinking form of slot 8 in
  // both schemes.
  EXPECT_EQ(a.slot(17), a.slot(8) + 16);
  EXPECT_EQ(b.slot(17), b.slot(8) + 16);
  EXPECT_EQ(a.slot(20), a.slot(19) + 2);
  EXPECT_EQ(b.slot(20), b.slot(19) + 2);
  EXPECT_EQ(a.slot(12), 31);
  EXPECT_EQ(mono.slot(12), 16);
  EXPECT_EQ(mono.slot(21), 7);
  EXPECT_EQ(mono.slot(9), 0);
  // Characters without a scheme of their own still give a usable palette. The blank matters most,
  // because schemeChar returns it for an empty item.
  for (char other : {'4', ' ', 'x'}) EXPECT_EQ(Palette::forScheme(other).slot(19), 7);
}

}  // namespace
}  // namespace kov
