// The engine's side of the comparison with python-dateutil
// (rrule_oracle.py): one question a line on stdin, tab-separated, one
// answer a line on stdout. Dates are YYYYMMDD, "-" the empty date.
//   R rule start von bis  ->  OK <rule as written back> <dates, space-separated> | ERR <code> <part>
//   N rule start ab       ->  NaechstesVorkommen
//   V rule start vor      ->  VorigesVorkommen
//   L rule start          ->  LetztesVorkommen
//   I rule start date     ->  1 or 0 (IstVorkommen)
// N, V, L and I answer ERR as R does when the rule is refused.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "calendar/serien_regel.h"

namespace {

CDatum Lies(const std::string& s) {
  int y = 0, m = 0, d = 0;
  if (s == "-" || std::sscanf(s.c_str(), "%4d%2d%2d", &y, &m, &d) != 3) return CDatum();
  return CDatum(d, m, y);
}

std::string Text(const CDatum& d) {
  if (d.IsEmpty()) return "-";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.GetYear(), d.GetMonth(), d.GetDay());
  return buf;
}

std::vector<std::string> Felder(const std::string& line) {
  std::vector<std::string> out;
  size_t a = 0;
  for (;;) {
    const size_t b = line.find('\t', a);
    out.push_back(line.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) return out;
    a = b + 1;
  }
}

std::string Antwort(const std::vector<std::string>& f) {
  if (f.size() < 3) return "?";
  const CDatum start = Lies(f[2]);
  CSerienRegel r;
  std::string teil;
  const SerienFehler fehler = RegelAusRRule(f[1], start, r, teil);
  if (fehler != SerienFehler::kKeiner) return "ERR\t" + std::to_string(static_cast<int>(fehler)) + "\t" + teil;
  const CDatum a = f.size() > 3 ? Lies(f[3]) : CDatum();
  const std::string& was = f[0];
  if (was == "R" && f.size() == 5) {
    std::string out = "OK\t" + RegelAlsRRule(r) + "\t";
    bool erstes = true;
    ForEachVorkommen(r, start, a, Lies(f[4]), [&](const CDatum& d) {
      if (!erstes) out += ' ';
      erstes = false;
      out += Text(d);
      return true;
    });
    return out;
  }
  if (was == "N") return Text(NaechstesVorkommen(r, start, a));
  if (was == "V") return Text(VorigesVorkommen(r, start, a));
  if (was == "L") return Text(LetztesVorkommen(r, start));
  if (was == "I") return IstVorkommen(r, start, a) ? "1" : "0";
  return "?";
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) std::cout << Antwort(Felder(line)) << '\n';
  return 0;
}
