// Checks the country holiday catalogue (data/countryHolidays.js, the compact
// lines described in page/holidays/catalogue.js) at build time: every line
// parses and its rule fields are in range, the countries come in the agreed
// order with their agreed row counts, names are unique within a country, and
// the totals by rule kind and observance option are the agreed ones.
//
//   holidays_check <countryHolidays.js>   exit 0 when the catalogue is sound
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Country names and row counts, in catalogue order.
const std::vector<std::pair<std::string, int>> kCountries = {
    {"Australia", 10},
    {"Austria", 14},
    {"Belgium", 10},
    {"Brazil", 11},
    {"Canada", 11},
    {"China", 15},
    {"Denmark", 10},
    {"Egypt", 17},
    {"Finland", 14},
    {"France", 11},
    {"Germany", 9},
    {"Greece", 14},
    {"Hungary", 13},
    {"India", 7},
    {"Indonesia", 15},
    {"Ireland", 11},
    {"Israel", 9},
    {"Italy", 13},
    {"Japan", 16},
    {"Jordan", 5},
    {"South Korea", 16},
    {"Mexico", 7},
    {"Netherlands", 11},
    {"New Zealand", 11},
    {"Norway", 12},
    {"Pakistan", 16},
    {"Philippines", 13},
    {"Poland", 14},
    {"Portugal", 13},
    {"Romania", 17},
    {"Russia", 14},
    {"Saudi Arabia", 10},
    {"South Africa", 12},
    {"Spain", 10},
    {"Sweden", 13},
    {"Switzerland", 12},
    {"Turkey", 16},
    {"Ukraine", 12},
    {"UAE", 14},
    {"United Kingdom", 8},
    {"United States", 11},
    {"Afghanistan", 4},
    {"Albania", 16},
    {"Algeria", 10},
    {"Argentina", 16},
    {"Armenia", 15},
    {"Azerbaijan", 19},
    {"Bangladesh", 16},
    {"Belarus", 10},
    {"Bolivia", 11},
    {"Bosnia and Herzegovina", 29},
    {"Bulgaria", 15},
    {"Cambodia", 12},
    {"Chile", 17},
    {"Colombia", 19},
    {"Croatia", 14},
    {"Czech Republic", 13},
    {"Ecuador", 11},
    {"Ethiopia", 14},
    {"Ghana", 13},
    {"Georgia", 17},
    {"Iran", 27},
    {"Iraq", 8},
    {"Kazakhstan", 15},
    {"Kenya", 13},
    {"Kosovo", 12},
    {"Laos", 8},
    {"Latvia", 13},
    {"Lebanon", 11},
    {"Libya", 14},
    {"Lithuania", 15},
    {"Malaysia", 20},
    {"Morocco", 15},
    {"Myanmar", 10},
    {"Nepal", 7},
    {"Nigeria", 14},
    {"North Macedonia", 15},
    {"Paraguay", 13},
    {"Peru", 17},
    {"Senegal", 14},
    {"Serbia", 12},
    {"Singapore", 11},
    {"Slovakia", 15},
    {"Slovenia", 15},
    {"Sri Lanka", 27},
    {"Sudan", 14},
    {"Syria", 9},
    {"Taiwan", 16},
    {"Tanzania", 17},
    {"Thailand", 19},
    {"Tunisia", 12},
    {"Uzbekistan", 9},
    {"Vietnam", 12},
    {"Yemen", 6},
    {"Zambia", 14},
    {"Zimbabwe", 12},
};

// Totals by rule kind and option. Israel's nine rows are Hebrew-calendar
// dates; weekend holidays mostly keep their day and carry a substitute law
// (only Australia Day moves to the next free weekday, Canada Day from Sunday
// to Monday); Argentina and Chile move some weekday holidays to a Monday; the
// Islamic, Chinese, solar-term and Hindu/Buddhist lunar rows and the rows with
// a substitute law or a first year are counted too; Iran's own-calendar rows
// are Solar Hijri dates.
const std::map<std::string, int> kTotals = {
    {"rows", 1269},     {"fixed", 785},      {"nth", 75},       {"goodFriday", 41},
    {"closest", 15},    {"easter", 115},     {"orthodox", 35},  {"hebrew", 9},
    {"moveSunday", 1},  {"nextFree", 1},     {"mondayMove", 6}, {"optional", 1},
    {"hijri", 164},     {"chinese", 37},     {"solarTerm", 5},  {"lunar", 19},
    {"solarHijri", 10}, {"substitute", 179}, {"from", 7},
};

const std::set<std::string> kHebrewMonths = {"Nisan",  "Iyyar",   "Sivan",    "Tamuz",  "Av",
                                             "Elul",   "Tishrei", "Cheshvan", "Kislev", "Tevet",
                                             "Sh'vat", "Adar I",  "Adar",     "Adar II"};

bool fail(const std::string& message) {
  std::cerr << "holidays_check: " << message << "\n";
  return false;
}

bool toInt(const std::string& text, int& value) {
  try {
    size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

bool inRange(const std::string& text, int low, int high) {
  int value;
  return toInt(text, value) && value >= low && value <= high;
}

// "m/d" with a day that exists in some year (29 February included).
// A Solar Hijri month/day: 31 days in the first six months, 30 in the others.
bool isSolarHijriMonthDay(const std::string& text) {
  const auto slash = text.find('/');
  int month, day;
  if (slash == std::string::npos || !toInt(text.substr(0, slash), month) ||
      !toInt(text.substr(slash + 1), day))
    return false;
  return month >= 1 && month <= 12 && day >= 1 && day <= (month <= 6 ? 31 : 30);
}

bool isMonthDay(const std::string& text) {
  static const int kLength[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const auto slash = text.find('/');
  int month, day;
  if (slash == std::string::npos || !toInt(text.substr(0, slash), month) ||
      !toInt(text.substr(slash + 1), day))
    return false;
  return month >= 1 && month <= 12 && day >= 1 && day <= kLength[month - 1];
}

bool isNumber(const std::string& text, double low, double high) {
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    return used == text.size() && value >= low && value <= high;
  } catch (...) {
    return false;
  }
}

// An optional day offset ("-1", "+2") at args[index].
bool optionalOffset(const std::vector<std::string>& args, size_t index) {
  return args.size() == index || (args.size() == index + 1 && inRange(args[index], -30, 30));
}

// "m/d" of a lunar month: month 1-12 (with leapPrefix "L" allowed), day 1-30
// (or "full" where fullAllowed).
bool isLunarMonthDay(std::string text, bool leapAllowed, bool fullAllowed) {
  if (leapAllowed && !text.empty() && text[0] == 'L') text = text.substr(1);
  const auto slash = text.find('/');
  if (slash == std::string::npos) return false;
  const std::string day = text.substr(slash + 1);
  return inRange(text.substr(0, slash), 1, 12) &&
         (inRange(day, 1, 30) || (fullAllowed && day == "full"));
}

// The substitute-law token: sub=sun or sub=we, optionally "+hol".
bool isSubstituteToken(const std::string& word) {
  return word == "sub=sun" || word == "sub=we" || word == "sub=sun+hol" || word == "sub=we+hol" ||
         word == "sub=near";
}

// Checks one rule (the words before " | ") and counts it in totals.
bool checkRule(std::vector<std::string> words, std::map<std::string, int>& totals) {
  std::vector<std::string> args;
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "opt") {
      totals["optional"]++;
    } else if (words[i].rfind("sub=", 0) == 0) {
      if (!isSubstituteToken(words[i])) return false;
      totals["substitute"]++;
    } else if (words[i].rfind("from=", 0) == 0) {
      if (!inRange(words[i].substr(5), 1, 9999)) return false;
      totals["from"]++;
    } else {
      args.push_back(words[i]);
    }
  }
  const std::string& kind = words[0];
  if (kind == "F") {
    if (args.empty() || !isMonthDay(args[0])) return false;
    const bool nextFree = args.size() > 1 && args[1] == "next";
    if (nextFree && args.size() > 2) return false;  // next-free replaces the other moves
    for (size_t i = 1; i < args.size(); ++i) {
      const std::string key = args[i] == "sun"                               ? "moveSunday"
                              : args[i] == "sat"                             ? "moveSaturday"
                              : args[i] == "next"                            ? "nextFree"
                              : args[i] == "mon=wed" || args[i] == "mon=thu" ? "mondayMove"
                                                                             : "";
      if (key.empty()) return false;
      totals[key]++;
    }
    totals["fixed"]++;
    return true;
  }
  if (kind == "GF") {
    totals["nth"]++;
    totals["goodFriday"]++;
    return args.empty();
  }
  if (kind == "N") {
    totals["nth"]++;
    return args.size() == 3 && (inRange(args[0], 1, 5) || args[0] == "-1") &&
           inRange(args[1], 0, 6) && inRange(args[2], 1, 12);
  }
  if (kind == "C") {
    totals["closest"]++;
    return args.size() == 3 && inRange(args[0], 0, 6) && isMonthDay(args[1]) &&
           (args[2] == "before" || args[2] == "after");
  }
  if (kind == "E" || kind == "O") {
    totals[kind == "E" ? "easter" : "orthodox"]++;
    return args.size() == 1 && inRange(args[0], -80, 80);
  }
  if (kind == "H") {
    totals["hebrew"]++;
    if (args.size() < 2 || !inRange(args[0], 1, 30)) return false;
    std::string month = args[1];
    for (size_t i = 2; i < args.size(); ++i) month += " " + args[i];
    return kHebrewMonths.count(month) == 1;
  }
  if (kind == "P") {
    totals["solarHijri"]++;
    return args.size() == 1 && isSolarHijriMonthDay(args[0]);
  }
  if (kind == "I") {
    totals["hijri"]++;
    return !args.empty() && isLunarMonthDay(args[0], false, false) && optionalOffset(args, 1);
  }
  if (kind == "K") {
    totals["chinese"]++;
    return args.size() >= 2 && inRange(args[0], 7, 9) && isLunarMonthDay(args[1], true, true) &&
           optionalOffset(args, 2);
  }
  if (kind == "S") {
    totals["solarTerm"]++;
    return args.size() >= 2 && isNumber(args[0], -12, 14) && inRange(args[1], 0, 359) &&
           optionalOffset(args, 2);
  }
  if (kind == "M") {
    totals["lunar"]++;
    return args.size() >= 3 && isNumber(args[0], -12, 14) &&
           (args[1] == "full" || args[1] == "new" || args[1] == "poya") &&
           (inRange(args[2], 1, 12) || args[2] == "A") && optionalOffset(args, 3);
  }
  return false;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool checkCatalogue(std::istream& in) {
  std::string line;
  while (std::getline(in, line) && line.find("String.raw`") == std::string::npos) {
  }
  std::vector<std::pair<std::string, int>> countries;
  std::set<std::string> names;
  std::map<std::string, int> totals;
  bool closed = false;
  while (std::getline(in, line)) {
    if (line.rfind("`;", 0) == 0) {
      closed = true;
      break;
    }
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("@ ", 0) == 0) {
      const auto bar = line.find('|');
      if (bar == std::string::npos) return fail("country key without '|': " + line);
      countries.emplace_back(line.substr(bar + 1), 0);
      names.clear();
      continue;
    }
    const auto sep = line.find(" | ");
    if (countries.empty() || sep == std::string::npos) return fail("line not understood: " + line);
    const std::string name = line.substr(sep + 3);
    const std::string where = countries.back().first + " \"" + name + "\": ";
    if (name.empty() || !names.insert(name).second) return fail(where + "name empty or repeated");
    if (!checkRule(words(line.substr(0, sep)), totals)) return fail(where + "bad rule");
    countries.back().second++;
    totals["rows"]++;
  }
  if (!closed) return fail("the catalogue text is not closed");
  if (countries != kCountries) {
    for (size_t i = 0; i < std::max(countries.size(), kCountries.size()); ++i) {
      if (i >= countries.size() || i >= kCountries.size() || countries[i] != kCountries[i])
        return fail("country " + std::to_string(i + 1) + " differs from the agreed list (" +
                    (i < countries.size()
                         ? countries[i].first + " " + std::to_string(countries[i].second)
                         : "missing") +
                    ")");
    }
  }
  for (const auto& [key, want] : kTotals) {
    if (totals[key] != want)
      return fail(key + ": " + std::to_string(totals[key]) + " rows, expected " +
                  std::to_string(want));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: holidays_check <countryHolidays.js>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) return fail(std::string("cannot read ") + argv[1]), 1;
  return checkCatalogue(in) ? 0 : 1;
}
