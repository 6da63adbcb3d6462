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
    std::optional<Read> read = readRecord();
    if (!read) return std::nullopt;
    if (read->any) return std::move(read->record);
  }
}

bool CsvReader::takeQuoted(int c, std::string& field) {
  if (c == '"' && peek() == '"') {
    field += static_cast<char>(get());
    return true;
  }
  if (c == '"') return false;
  field += c == '\r' ? '\n' : static_cast<char>(c);
  return true;
}

bool CsvReader::takePlain(int c, CsvRecord& record) const {
  std::string& field = record.fields.back();
  if (c == separator_) {
    record.fields.emplace_back();
  } else if (c == '"' && field.empty()) {
    return true;
  } else {
    field += static_cast<char>(c);
  }
  return false;
}

std::optional<CsvReader::Read> CsvReader::readRecord() {
  Read read{{line_, {std::string()}}};
  int c = get();
  if (c == kEnd) return std::nullopt;
  std::size_t size = 0;
  bool quoted = false;
  for (; c != kEnd; c = get()) {
    if (++size > kLongestRecord)
      throw ImportError("line " + std::to_string(read.record.line) + " is longer than " +
                        std::to_string(kLongestRecord) + " bytes: this is no CSV file of readings");
    const bool lineEnd = c == '\n' || c == '\r';
    if (lineEnd) ++line_;
    if (c == '\r' && peek() == '\n') get();
    if (quoted) {
      quoted = takeQuoted(c, read.record.fields.back());
    } else if (lineEnd) {
      break;
    } else {
      read.any = true;
      quoted = takePlain(c, read.record);
    }
  }
  if (in_.bad()) throw ImportError("the file could not be read on after line " + std::to_string(line_));
  // A quote left open at the end (a last line cut short) ends there,
  // without the line end it swallowed.
  if (quoted) {
    std::string& field = read.record.fields.back();
    while (!field.empty() && field.back() == '\n') field.pop_back();
  }
  return read;
}

}  // namespace kov::imports
