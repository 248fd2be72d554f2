/*
 * Builds JSON text by appending to one string. Each value writer first calls Separate, which puts
 * a comma before every element but the first of the innermost open container and writes the quoted
 * key when one is given. The Begin and End calls push and pop the per-container "nothing written
 * yet" flag that Separate reads.
 */
#include "json_writer.h"

#include "platform/text.h"

#include <cmath>
#include <cstdio>

std::string JsonQuote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

void JsonWriter::Separate(const std::string& key) {
  // At top level first_ is empty, so nothing is separated there.
  if (!first_.empty()) {
    if (!first_.back()) out_ += ",";
    first_.back() = false;
  }
  if (!key.empty()) out_ += JsonQuote(key) + ":";
}

JsonWriter& JsonWriter::BeginObject(const std::string& key) {
  Separate(key);
  out_ += "{";
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += "}";
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray(const std::string& key) {
  Separate(key);
  out_ += "[";
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += "]";
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Number(const std::string& key, double value) {
  Separate(key);
  // NaN and infinities have no JSON form, so they are written as null.
  if (!std::isfinite(value)) {
    out_ += "null";
    return *this;
  }
  out_ += FormatDecimal(value, 12);
  return *this;
}

JsonWriter& JsonWriter::Integer(const std::string& key, long long value) {
  Separate(key);
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::String(const std::string& key, const std::string& value) {
  Separate(key);
  out_ += JsonQuote(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(const std::string& key, bool value) {
  Separate(key);
  out_ += value ? "true" : "false";
  return *this;
}
