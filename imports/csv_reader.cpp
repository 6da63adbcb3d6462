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
  for (;;) {
    CsvRecord record{line_, {std::string()}};
    std::size_t size = 0;
    bool quoted = false;
    bool any = false;  // a field was quoted or a character read
    int c = get();
    if (c == kEnd) return std::nullopt;
    for (; c != kEnd; c = get()) {
      if (++size > kLongestRecord)
        throw ImportError("line " + std::to_string(record.line) + " is longer than " +
                          std::to_string(kLongestRecord) + " bytes: this is no CSV file of readings");
      if (c == '\n' || c == '\r') ++line_;
      if (c == '\r' && peek() == '\n') get();
      std::string& field = record.fields.back();
      if (quoted) {
        if (c == '"' && peek() == '"') {
          field += static_cast<char>(get());
        } else if (c == '"') {
          quoted = false;
        } else {
          field += c == '\r' ? '\n' : static_cast<char>(c);
        }
        continue;
      }
      if (c == '\n' || c == '\r') break;
      any = true;
      if (c == separator_) {
        record.fields.emplace_back();
      } else if (c == '"' && field.empty()) {
        quoted = true;
      } else {
        field += static_cast<char>(c);
      }
    }
    if (in_.bad()) throw ImportError("the file could not be read on after line " + std::to_string(line_));
    // A quote left open at the end (a last line cut short) ends there,
    // without the line end it swallowed.
    if (quoted) {
      std::string& field = record.fields.back();
      while (!field.empty() && field.back() == '\n') field.pop_back();
    }
    if (any) return record;
  }
}

}  // namespace kov::imports
