#pragma once
// A CSV file read record by record, as a stream: the separator (',', ';'
// or tab) told from the first line, a UTF-8 byte-order mark passed over,
// fields in double quotes (quotes doubled inside, line breaks allowed),
// lines ending in LF, CR LF or CR. Each record knows the line it starts on.
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kov::imports {

struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

// The separator of a line: whichever of ',', ';' and tab stands most often
// outside quotes (',' when none does).
char separatorOf(std::string_view line);

class CsvReader {
 public:
  // A record longer than this is no CSV a health app writes.
  static constexpr std::size_t kLongestRecord = 1 << 16;

  explicit CsvReader(std::istream& in);
  char separator() const { return separator_; }
  // The next record that holds anything (blank lines are passed over), or
  // nothing at the end. Throws ImportError on a record past kLongestRecord
  // or a file that cannot be read on.
  std::optional<CsvRecord> next();
  // The same into `record`, whose room is used again (a file of many rows
  // then takes no new memory for each); false at the end.
  bool next(CsvRecord& record);

 private:
  int get();
  int peek();
  enum class Got { End, Blank, Record };
  // One record up to its line end; Blank for a line with nothing outside
  // quotes.
  Got readRecord(CsvRecord& record);
  // The record being read and its field being filled.
  struct Filling {
    CsvRecord& record;
    std::size_t used = 1;
    std::string* field = nullptr;
    void nextField();
  };
  // A character inside quotes: false when it closes them.
  bool takeQuoted(int c, std::string& field);
  // A character outside quotes: true when it opens a quoted field.
  bool takePlain(int c, Filling& filling) const;

  std::istream& in_;
  std::string firstLine_;  // read ahead to find the separator
  std::size_t firstUsed_ = 0;
  char separator_ = ',';
  int line_ = 1;
};

}  // namespace kov::imports
