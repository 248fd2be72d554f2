#pragma once
// The options of one subcommand: "--name value" pairs and plain arguments.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system_time.h"

// A bad command line; main prints its text as one line and exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Arguments {
 public:
  // `valueCounts` names every option the subcommand knows with the number of values
  // it takes; anything else is a UsageError. An option may be given more than once
  // only when `repeatable` names it; its values then follow each other in Values.
  Arguments(const std::vector<std::string>& args, const std::map<std::string, int>& valueCounts,
            const std::set<std::string>& repeatable = {});

  bool Has(const std::string& option) const { return values_.count(option) > 0; }
  // The option's values; a UsageError when it is missing.
  const std::vector<std::string>& Values(const std::string& option) const;
  std::string Text(const std::string& option) const { return Values(option).at(0); }
  std::string TextOr(const std::string& option, const std::string& def) const { return Has(option) ? Text(option) : def; }
  // A number; a UsageError when missing or not a number.
  double Number(const std::string& option) const;
  double NumberOr(const std::string& option, double def) const { return Has(option) ? Number(option) : def; }
  // A UTC instant written YYYY-MM-DDTHH:MM:SS; a UsageError when missing or bad.
  SystemTime Time(const std::string& option) const;
  // A UsageError when plain arguments were given.
  void NoPlainArguments() const;
  const std::vector<std::string>& Plain() const { return plain_; }

  static double ParseNumber(const std::string& option, const std::string& text);

 private:
  std::map<std::string, std::vector<std::string>> values_;
  std::vector<std::string> plain_;
};
