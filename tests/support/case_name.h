#pragma once
// Names of parameterised test cases, so that a ctest line says which case ran:
//
//   INSTANTIATE_TEST_SUITE_P(Keys, GetKeyTest, ::testing::Values(...),
//                            test_support::NameBy(&KeyCase::keys));   // "<C-s>" gives Cs
//   INSTANTIATE_TEST_SUITE_P(Cases, ScrollTest, ::testing::Values(...),
//                            test_support::PrintedName());            // "up 2" gives up_2
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace test_support {

// A test name from a case's text: letters and digits stay; the names of keys in angle
// brackets run together ("<Down><Enter>" gives DownEnter); a minus sign before a digit
// becomes "minus"; anything else separates words with an underscore. At most 60
// characters; text without a letter or digit gives "Case" and the index.
inline std::string CaseName(std::string_view text, std::size_t index) {
  constexpr std::size_t kMaxLength = 60;
  const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  std::string name;
  bool gap = false;
  const auto add = [&](char c) {
    if (gap && !name.empty()) name.push_back('_');
    gap = false;
    name.push_back(c);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') {
      const std::size_t close = text.find('>', i);
      const std::string_view key =
          close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
      const bool keyName = !key.empty() && std::all_of(key.begin(), key.end(), [&](char k) {
        return alnum(k) || k == '-' || k == ':';
      });
      if (keyName) {
        for (const char k : key) {
          if (alnum(k)) add(k);
        }
        i = close;
        continue;
      }
    }
    if (alnum(c)) {
      add(c);
    } else if (c == '-' && i + 1 < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0) {
      gap = true;
      for (const char m : std::string_view("minus")) add(m);
    } else {
      gap = true;
    }
  }
  if (name.size() > kMaxLength) name.resize(kMaxLength);
  return name.empty() ? "Case" + std::to_string(index) : name;
}

// A name generator from a text member of the case.
template <class Case, class Text>
auto NameBy(Text Case::*member) {
  return [member](const ::testing::TestParamInfo<Case>& info) {
    return CaseName(std::string_view(info.param.*member), info.index);
  };
}

// A name generator from the case as GoogleTest prints it (its operator<<); numbered, the
// name ends in the case's index, for tables whose printed cases are not all different.
struct PrintedName {
  bool numbered = false;
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    const std::string name = CaseName(::testing::PrintToString(info.param), info.index);
    const bool fallback = name == "Case" + std::to_string(info.index);
    return numbered && !fallback ? name + "_" + std::to_string(info.index) : name;
  }
};

}  // namespace test_support
