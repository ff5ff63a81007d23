// A strict reader of the JSON the state dump writes: objects, arrays,
// numbers, strings and the three literals, with every object's keys unique.
// Check() gives "" for a valid text, else what is wrong and where.
#pragma once

#include <cctype>
#include <cstring>
#include <set>
#include <string>

namespace json_check {

// Reader makes one pass over the text with the cursor at_. Only the first Fail is kept, so the
// message names the earliest fault found.
class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  std::string Check() {
    Value("");
    Space();
    // Only whitespace may follow the top-level value. For example, "{} x" gives "text after the
    // value at 3: x".
    if (error_.empty() && at_ != s_.size()) Fail("text after the value");
    return error_;
  }

 private:
  void Fail(const std::string& why) {
    // The message quotes up to 40 bytes from the cursor. substr stops at the end of the text.
    if (error_.empty()) error_ = why + " at " + std::to_string(at_) + ": " + s_.substr(at_, 40);
  }
  void Space() {
    while (at_ < s_.size() && std::strchr(" \t\r\n", s_[at_]) != nullptr) ++at_;
  }
  bool Take(char c) {
    Space();
    if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
    return false;
  }
  void Digits() {
    size_t from = at_;
    while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
    if (at_ == from) Fail("digit expected");
  }
  void Number() {
    Take('-');
    // A leading 0 takes no more digits. So "012" reads the value 0, and Check then fails with
    // "text after the value at 1: 12".
    if (at_ < s_.size() && s_[at_] == '0') ++at_;
    else Digits();
    if (Take('.')) Digits();
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      Digits();
    }
  }
  std::string String() {
    std::string out;
    if (!Take('"')) return Fail("string expected"), out;
    while (at_ < s_.size() && s_[at_] != '"') {
      if (static_cast<unsigned char>(s_[at_]) < 0x20) return Fail("control character in a string"), out;
      // A backslash is copied together with the byte after it, so \" does not end the string. The
      // escape letter itself is not checked.
      if (s_[at_] == '\\') out += s_[at_++];
      if (at_ < s_.size()) out += s_[at_++];
    }
    if (!Take('"')) Fail("unterminated string");
    return out;
  }
  void Value(const std::string& path) {
    Space();
    if (!error_.empty() || at_ >= s_.size()) return Fail("value expected");
    char c = s_[at_];
    if (c == '{') {
      ++at_;
      std::set<std::string> keys;
      if (Take('}')) return;
      do {
        std::string key = String();
        // keys belongs to a single object, so the same key in sibling objects is allowed. In
        // {"a":{"b":1,"b":2}} the message names key .a.b.
        if (!keys.insert(key).second) Fail("key " + path + "." + key + " twice");
        if (!Take(':')) Fail("':' expected");
        Value(path + "." + key);
      } while (error_.empty() && Take(','));
      if (!Take('}')) Fail("'}' expected");
    } else if (c == '[') {
      ++at_;
      if (Take(']')) return;
      do Value(path + "[]");
      while (error_.empty() && Take(','));
      if (!Take(']')) Fail("']' expected");
    } else if (c == '"') {
      String();
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      Number();
    } else {
      for (const char* word : {"true", "false", "null"}) {
        // Literals are matched as prefixes. "nullx" takes null, and the x then fails as text after
        // the value.
        if (s_.compare(at_, std::strlen(word), word) == 0) return void(at_ += std::strlen(word));
      }
      Fail("value expected");
    }
  }

  // s_ is a reference, so the text must outlive the Reader. Check() at namespace level keeps its
  // argument alive for the whole expression.
  const std::string& s_;
  size_t at_ = 0;
  std::string error_;
};

inline std::string Check(const std::string& text) { return Reader(text).Check(); }

}  // namespace json_check
