#pragma once
// A reading as a row of the reading table: the columns read back and the
// columns an imported reading is stored in, in one order.
#include "history/reading.h"
#include "history/sqlite_handle.h"

namespace kov::history {

// The signs whose unit the table keeps (the others have only their own),
// in the order of their unit columns.
inline constexpr Sign kSignsWithUnit[] = {Sign::Weight, Sign::Cholesterol, Sign::Triglyceride};

// The columns readingAt() reads, in its order.
extern const char* const kReadingColumns;
// The reading whose columns (kReadingColumns) start at `first`.
Reading readingAt(const sql::Statement& row, int first = 0);

// The columns of what an import stores, in bindImported()'s order.
extern const char* const kImportedColumns;
inline constexpr int kImportedColumnCount = 17;
// Binds an imported reading's values from `first`; a column left unbound
// stays NULL. The reading's text is read in place: it must stay as it is
// until the statement is reset.
void bindImported(sql::Statement& statement, const Reading& reading, int first);

}  // namespace kov::history
