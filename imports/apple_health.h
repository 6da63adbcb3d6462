#pragma once
// Apple Health's export.xml, read as a stream: blood pressures (a
// correlation of one systolic and one diastolic record), heart rates and
// body masses, each value with its unit. Memory grows with the
// blood-pressure records alone, never with the size of the file.
#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "imports/format.h"
#include "imports/imported_reading.h"

namespace kov::imports {

// The rows of the export in `in`, read `chunk` bytes at a time, each with
// the line of its element. Heart rates and body masses come as they are
// found; the blood-pressure records that stand alone come at the end, once
// it is known which of them a correlation holds too (those count once),
// a systolic and a diastolic of the same moment as one reading. next()
// throws ImportError when the file is no well-formed XML or cannot be read;
// the rows it gave before belong to a broken file then, to be dropped.
std::unique_ptr<RowSource> openAppleHealth(std::istream& in, std::size_t chunk = std::size_t{1} << 16);

// True when `start` (the first bytes of a file) looks like an Apple
// Health export.
bool looksLikeAppleHealth(std::string_view start);

// What the reader takes from the export, as a preview lists it:
// "HeartRate - pulse", one a kind of record.
std::vector<std::string> appleHealthRecords();

}  // namespace kov::imports
