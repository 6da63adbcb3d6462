#pragma once
// A file's rows in the shape of its format: what the importer reads.
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imports/format.h"
#include "imports/imported_reading.h"

namespace kov::imports {

// What the command line adds to a format's declaration, and where the
// time zone module lies.
struct ReadOptions {
  // --map COLUMN=SIGN: the header's column COLUMN holds SIGN (a sign's CSV
  // column name, or date, time, datetime, note).
  struct Mapping {
    std::string column;
    std::string target;
  };
  std::vector<Mapping> mappings;
  // --date-format F: tried before the format's own shapes.
  std::optional<std::string> dateFormat;
  // Where kov-zones, the time zone module, lies; empty: beside the running
  // program. Tests and fuzz targets, which run from folders of their own,
  // name the build's.
  std::filesystem::path zoneModuleFolder;
};

// The rows of `in` read as `format` (a CSV file, or an Apple Health
// export by its own reader). Throws ImportError when the columns
// cannot be read (it names the columns found and what is missing) or the
// options do not fit the file.
std::unique_ptr<RowSource> openRows(const Format& format, std::istream& in, const ReadOptions& options);

}  // namespace kov::imports
