#include "imports/csv_reader.h"

#include "imports/import_error.h"

namespace kov::imports {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();

std::string firstLineOf(std::istream& in) {
  std::string line;
  std::streambuf& buffer = *in.rdbuf();
  bool quoted = false;
  for (int c = buffer.sbumpc(); c != kEnd; c = buffer.sbumpc()) {
    line += static_cast<char>(c);
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) break;
    if (line.size() > CsvReader::kLongestRecord) break;
  }
  return line;
}

}  // namespace

char separatorOf(std::string_view line) {
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  if (tabs > commas && tabs > semicolons) return '\t';
  return semicolons > commas ? ';' : ',';
}

CsvReader::CsvReader(std::istream& in) : in_(in) {
  // Read ahead, so that only a whole byte-order mark is passed over
  // (a stream cannot always give back what was read).
  firstLine_ = firstLineOf(in_);
  if (firstLine_.starts_with("\xEF\xBB\xBF")) firstUsed_ = 3;
  separator_ = separatorOf(firstLine_);
}

int CsvReader::get() {
  if (firstUsed_ < firstLine_.size()) return static_cast<unsigned char>(firstLine_[firstUsed_++]);
  return in_.rdbuf()->sbumpc();
}

int CsvReader::peek() {
  if (firstUsed_ < firstLine_.size()) return static_cast<unsigned char>(firstLine_[firstUsed_]);
  return in_.rdbuf()->sgetc();
}

std::optional<CsvRecord> CsvReader::next() {
  CsvRecord record;
  if (!next(record)) return std::nullopt;
  return record;
}

bool CsvReader::next(CsvRecord& record) {
  for (;;) {
    const Got got = readRecord(record);
    if (got != Got::Blank) return got == Got::Record;
  }
}

// The next field made empty, added when the record has none there (a
// record read before leaves its fields' room).
void CsvReader::Filling::nextField() {
  if (used == record.fields.size()) {
    field = &record.fields.emplace_back();
  } else {
    field = &record.fields[used];
    field->clear();
  }
  ++used;
}

bool CsvReader::takeQuoted(int c, std::string& field) {
  if (c != '"') {
    field += c == '\r' ? '\n' : static_cast<char>(c);
  } else if (peek() == '"') {
    field += static_cast<char>(get());  // a doubled quote is one
  } else {
    return false;
  }
  return true;
}

bool CsvReader::takePlain(int c, Filling& filling) const {
  if (c == separator_) {
    filling.nextField();
  } else if (c == '"' && filling.field->empty()) {
    return true;
  } else {
    *filling.field += static_cast<char>(c);
  }
  return false;
}

CsvReader::Got CsvReader::readRecord(CsvRecord& record) {
  record.line = line_;
  Filling filling{record, 0};
  filling.nextField();
  int c = get();
  if (c == kEnd) return Got::End;
  std::size_t size = 0;
  bool quoted = false;
  bool any = false;  // a character read outside quotes
  for (; c != kEnd; c = get()) {
    if (++size > kLongestRecord)
      throw ImportError("line " + std::to_string(record.line) + " is longer than " +
                        std::to_string(kLongestRecord) + " bytes: this is no CSV file of readings");
    const bool lineEnd = c == '\n' || c == '\r';
    if (lineEnd) ++line_;
    if (c == '\r' && peek() == '\n') get();
    if (quoted) {
      quoted = takeQuoted(c, *filling.field);
    } else if (lineEnd) {
      break;
    } else {
      any = true;
      quoted = takePlain(c, filling);
    }
  }
  if (in_.bad()) throw ImportError("the file could not be read on after line " + std::to_string(line_));
  // A quote left open at the end (a last line cut short) ends there,
  // without the line end it swallowed.
  std::string& field = *filling.field;
  if (quoted)
    while (!field.empty() && field.back() == '\n') field.pop_back();
  record.fields.resize(filling.used);
  return any ? Got::Record : Got::Blank;
}

}  // namespace kov::imports
