#pragma once
// Writes one JSON document to a string, keys in the order they are given.
#include <string>
#include <vector>

class JsonWriter {
 public:
  JsonWriter& BeginObject(const std::string& key = "");
  JsonWriter& EndObject();
  JsonWriter& BeginArray(const std::string& key = "");
  JsonWriter& EndArray();
  JsonWriter& Number(const std::string& key, double value);
  JsonWriter& Integer(const std::string& key, long long value);
  JsonWriter& String(const std::string& key, const std::string& value);
  JsonWriter& Bool(const std::string& key, bool value);
  // Array elements (no key).
  JsonWriter& Number(double value) { return Number("", value); }
  JsonWriter& Integer(long long value) { return Integer("", value); }
  JsonWriter& String(const std::string& value) { return String("", value); }

  const std::string& Text() const { return out_; }

 private:
  void Separate(const std::string& key);
  std::string out_;
  std::vector<bool> first_;  // per open container: nothing written yet
};

std::string JsonQuote(const std::string& text);
