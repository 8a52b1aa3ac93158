// Shared core of the data generators: the command line "[--check] <inputs…>
// <output>", CSV tables with a checked header, number cells, error reports
// prefixed with the tool's name, and writing the generated module (or, with
// --check, comparing it with the committed file).
#ifndef TALVO_TOOLS_GEN_CORE_H_
#define TALVO_TOOLS_GEN_CORE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// Names the tool in every report; call once at the start of main.
void setToolName(const std::string& name);

// Prints "<tool>: <message>" on stderr and returns false, for `return fail(...)`.
bool fail(const std::string& message);

// The parsed command line: --check or not, the input paths and the output path.
struct Invocation {
  bool check = false;
  std::vector<std::string> inputs;
  std::string output;
};

// Reads "[--check] <input>×inputCount <output>"; on a wrong count prints
// "usage: <tool> [--check] <usageArgs>" and returns false.
bool parseInvocation(int argc, char** argv, size_t inputCount, const std::string& usageArgs,
                     Invocation& invocation);

struct CsvRow {
  int line = 0;  // 1-based line number in the file, for reports
  std::vector<std::string> fields;
};

// Reads a comma-separated file whose header begins with `columns` (further
// columns may follow). Empty lines are skipped, a trailing CR is dropped.
// Reports and returns false when the file cannot be read or the header differs.
bool readCsv(const std::string& path, const std::string& columns, std::vector<CsvRow>& rows);

// Splits one line at commas (no quoting: the data sources use none).
std::vector<std::string> splitCsv(const std::string& line);

// Whole-cell numbers: false when the text has anything besides the number.
bool parseInteger(const std::string& text, int64_t& value);
bool parseNumber(const std::string& text, double& value);

// Writes `content` to the invocation's output (through a temporary file renamed
// into place, so a failed write leaves the old file whole), or with --check
// compares it with that file. Reports the outcome; returns the exit status.
int writeOrCheck(const Invocation& invocation, const std::string& content,
                 const std::string& summary);

}  // namespace gen

#endif  // TALVO_TOOLS_GEN_CORE_H_
