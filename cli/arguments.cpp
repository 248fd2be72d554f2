/*
 * Splits a subcommand's argument list once, in the constructor, into option values keyed by option
 * name and plain arguments kept in their order. The accessors then only read those two containers,
 * throwing UsageError when an option is missing or its text does not parse, which main turns into
 * exit status 2.
 */
#include "arguments.h"

#include "platform/text.h"


Arguments::Arguments(const std::vector<std::string>& args, const std::map<std::string, int>& valueCounts,
                     const std::set<std::string>& repeatable) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only a leading "--" marks an option; "-x" and a lone "-" stay plain arguments.
    if (a.rfind("--", 0) != 0) {
      plain_.push_back(a);
      continue;
    }
    const auto known = valueCounts.find(a);
    if (known == valueCounts.end()) throw UsageError("unknown option " + a);
    // This check runs before values_[a] creates the entry. A zero-value option such as --map-only
    // still gets an empty entry, so Has finds it.
    if (values_.count(a) && !repeatable.count(a)) throw UsageError("option " + a + " given twice");
    std::vector<std::string>& vals = values_[a];
    for (int k = 0; k < known->second; ++k) {
      // Values are taken from the following arguments whatever they look like, so in "--lat --lon
      // 5" the text "--lon" becomes the value of --lat.
      if (i + 1 >= args.size()) throw UsageError("option " + a + " needs " + std::to_string(known->second) + " value(s)");
      vals.push_back(args[++i]);
    }
  }
}

const std::vector<std::string>& Arguments::Values(const std::string& option) const {
  const auto it = values_.find(option);
  if (it == values_.end()) throw UsageError("missing option " + option);
  return it->second;
}

double Arguments::ParseNumber(const std::string& option, const std::string& text) {
  double v = 0;
  if (!ParseDecimal(text, v)) throw UsageError("option " + option + " needs a number, not \"" + text + "\"");
  return v;
}

double Arguments::Number(const std::string& option) const { return ParseNumber(option, Text(option)); }

SystemTime Arguments::Time(const std::string& option) const {
  SystemTime t;
  const std::string text = Text(option);
  if (!ParseIsoTime(text.c_str(), t))
    throw UsageError("option " + option + " needs a real date as YYYY-MM-DDTHH:MM:SS, not \"" + text + "\"");
  return t;
}

void Arguments::NoPlainArguments() const {
  if (!plain_.empty()) throw UsageError("unexpected argument \"" + plain_.front() + "\"");
}
