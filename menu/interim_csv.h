#pragma once
// INTERIM, to be deleted when reports/csv_export.h lands: the CSV writer's
// declared shape, so that the History screen's export can be built.
#include <ostream>
#include <vector>

#include "history/reading.h"

namespace kov {

void writeCsv(std::ostream& out, const std::vector<history::Reading>& readings);

}  // namespace kov
