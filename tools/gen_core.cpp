/*
 * Shared routines for the generator tools. parseInvocation turns the command line into an
 * Invocation, readCsv gathers rows after checking the header prefix, and parseInteger and
 * parseNumber accept whole cells only. writeOrCheck then either compares the generated text with
 * the output file or writes it through a temporary file and a rename. Every report goes through
 * fail, prefixed with the name kept in toolName, so setToolName has to run before the first report
 * for the tool to be named.
 */
#include "gen_core.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace gen {

namespace {

// Used by every report until setToolName replaces it.
std::string toolName = "gen";

bool readWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  // Only a hard read error on the input counts as failure; reaching the end of the file does not.
  return !in.bad();
}

std::string joinInputs(const std::vector<std::string>& inputs) {
  std::string joined;
  // {"a.csv", "b.csv"} gives "a.csv and b.csv"; a single input is returned as it is.
  for (const auto& input : inputs) joined += (joined.empty() ? "" : " and ") + input;
  return joined;
}

}  // namespace

void setToolName(const std::string& name) { toolName = name; }

bool fail(const std::string& message) {
  std::cerr << toolName << ": " << message << "\n";
  return false;
}

bool parseInvocation(int argc, char** argv, size_t inputCount, const std::string& usageArgs,
                     Invocation& invocation) {
  // With inputCount 2, plain use needs argc 4, and --check needs argc 5 with the flag in argv[1].
  // The flag in any other place gives the usage line.
  const size_t plainCount = inputCount + 2;  // program name, inputs, output
  const bool check =
      static_cast<size_t>(argc) == plainCount + 1 && std::string(argv[1]) == "--check";
  if (static_cast<size_t>(argc) != plainCount && !check) {
    std::cerr << "usage: " << toolName << " [--check] " << usageArgs << "\n";
    return false;
  }
  const int first = check ? 2 : 1;
  invocation.check = check;
  invocation.inputs.assign(argv + first, argv + first + inputCount);
  // The output is the last argument in both forms.
  invocation.output = argv[argc - 1];
  return true;
}

std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, ',')) fields.push_back(field);
  return fields;
}

bool readCsv(const std::string& path, const std::string& columns, std::vector<CsvRow>& rows) {
  std::ifstream in(path);
  if (!in) return fail("cannot read " + path);
  std::string line;
  if (!std::getline(in, line)) return fail(path + ": unexpected header");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // The prefix must end at a column boundary. With columns "id,name", "id,name" and "id,name,x"
  // pass, but "id,names" fails.
  const bool headerFits = line.compare(0, columns.size(), columns) == 0 &&
                          (line.size() == columns.size() || line[columns.size()] == ',');
  if (!headerFits) return fail(path + ": unexpected header");
  int lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    rows.push_back(CsvRow{lineNo, splitCsv(line)});
  }
  if (in.bad()) return fail("cannot read " + path);
  return true;
}

bool parseInteger(const std::string& text, int64_t& value) {
  try {
    size_t used = 0;
    value = std::stoll(text, &used);
    // stoll throws when there are no digits or the value is out of range. used == size refuses
    // trailing text such as "12x" or "12 ".
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

bool parseNumber(const std::string& text, double& value) {
  try {
    size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

int writeOrCheck(const Invocation& invocation, const std::string& content,
                 const std::string& summary) {
  const std::string& path = invocation.output;
  const std::string sources = joinInputs(invocation.inputs);
  // --check compares bytes exactly and writes nothing. A mismatch or an unreadable file gives exit
  // status 1.
  if (invocation.check) {
    std::string existing;
    if (!readWholeFile(path, existing)) {
      fail("cannot read " + path);
      return 1;
    }
    if (existing != content) {
      fail(path + " is not what " + sources + " gives");
      return 1;
    }
    std::cout << toolName << ": " << path << " matches " << sources << "\n";
    return 0;
  }
  // The temporary file sits beside the output, so the rename stays within one folder. On any
  // failure it is removed and the old output is left as it was.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      {
        fail("cannot write " + path);
        return 1;
      }
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::remove(temporary.c_str());
    {
      fail("cannot write " + path + ": " + error.message());
      return 1;
    }
  }
  std::cout << toolName << ": wrote " << summary << " to " << path << "\n";
  return 0;
}

}  // namespace gen
