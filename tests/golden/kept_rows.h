// The rows kept in golden_run.tsv, as the golden tests read them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "golden/record/golden.h"

namespace golden {

// The kept rows, in the order golden_record writes them (the header line
// left out). A table that cannot be read, and each line that is not a row,
// fail the test that reads them.
inline std::vector<Row> kept_rows() {
  std::ifstream in(GOLDEN_TABLE);
  if (!in) ADD_FAILURE() << "cannot read the kept table " << GOLDEN_TABLE;
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    Row row;
    if (!parse(line, row)) {
      ADD_FAILURE() << "unreadable row: " << line;
      continue;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace golden
