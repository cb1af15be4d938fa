/*
 * Pulls the texts that contain Hangul out of C++ code, JSON and tab-separated tables. fromCpp is a
 * small lexer: it steps over comments and character literals, decodes each string literal, joins
 * neighbouring ones and only then tests for Hangul. fromJson and fromTsv reach their texts by
 * walking values and splitting cells. All three rely on hasHangul, which decodes UTF-8 and steps
 * over broken bytes.
 */
#include "KoreanTextScanner.h"

#include <cctype>
#include <optional>

namespace korean_text {

namespace {

// Next code point of UTF-8 text, or none at a broken byte (skipped by the caller).
std::optional<char32_t> decode(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. A
  // continuation byte in this place gives -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // A sequence cut off by the end of the text counts as broken too. Moving on by one byte keeps
  // the caller's loop going forward.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return std::nullopt;
  }
  // The mask keeps the payload bits of the lead byte. For "가", bytes EA B0 80, it leaves 0xA;
  // adding six bits from each further byte gives 0x2B0 and then 0xAC00.
  char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    cp = (cp << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Skips whitespace and comments; returns where the next token starts.
std::size_t skipGap(std::string_view code, std::size_t i) {
  while (i < code.size()) {
    if (std::isspace(static_cast<unsigned char>(code[i]))) {
      ++i;
    } else if (code.substr(i, 2) == "//") {
      std::size_t end = code.find('\n', i);
      i = end == std::string_view::npos ? code.size() : end;
    } else if (code.substr(i, 2) == "/*") {
      std::size_t end = code.find("*/", i + 2);
      i = end == std::string_view::npos ? code.size() : end + 2;
    } else {
      break;
    }
  }
  return i;
}

// One literal starting at `i` (at its opening quote, or at R for a raw one); moves `i`
// past it.
std::string readLiteral(std::string_view code, std::size_t& i) {
  std::string out;
  if (code[i] == 'R') {
    std::size_t open = code.find('(', i + 2);
    // The delimiter between the quote and the parenthesis is part of the end mark: R"x(...)x" ends
    // at )x", so a plain quote inside does not end it.
    std::string closing = ")" + std::string(code.substr(i + 2, open - i - 2)) + "\"";
    std::size_t end = code.find(closing, open);
    out = std::string(code.substr(open + 1, end - open - 1));
    i = end + closing.size();
    return out;
  }
  ++i;
  while (i < code.size() && code[i] != '"') {
    if (code[i] == '\\' && i + 1 < code.size()) {
      char e = code[i + 1];
      // \n and \t become the real characters; otherwise the character after the backslash is kept,
      // so \" gives a quote.
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      i += 2;
    } else {
      out += code[i++];
    }
  }
  ++i;
  return out;
}

// Where a string literal starts at `i`: a quote, or R" / u8" / u8R" not inside a name.
std::optional<std::size_t> literalStart(std::string_view code, std::size_t i) {
  if (code[i] == '"') {
    return i;
  }
  // An R that ends a longer name does not start a raw literal.
  if (i > 0 && identifierChar(code[i - 1])) {
    return std::nullopt;
  }
  for (std::string_view prefix : {"u8R\"", "R\"", "LR\"", "uR\"", "UR\""}) {
    if (code.substr(i, prefix.size()) == prefix) {
      // Points at the R, two characters before the end of the prefix, because readLiteral knows a
      // raw literal by it. For u8R" that is i + 2.
      return i + prefix.size() - 2;
    }
  }
  return std::nullopt;
}

}  // namespace

bool hasHangul(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::optional<char32_t> cp = decode(text, i);
    // Hangul syllables, then the jamo and compatibility jamo blocks, so single letters such as ㄱ
    // count as well.
    if (cp && ((*cp >= 0xAC00 && *cp <= 0xD7A3) || (*cp >= 0x1100 && *cp <= 0x11FF) ||
               (*cp >= 0x3130 && *cp <= 0x318F))) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> fromCpp(std::string_view code) {
  std::vector<std::string> found;
  std::size_t i = 0;
  while (i < code.size()) {
    std::size_t next = skipGap(code, i);
    // Going round the loop again checks for the end of the code before code[i] is read.
    if (next != i) {
      i = next;
      continue;
    }
    if (code[i] == '\'') {
      // A digit separator (1'000) or a character literal.
      if (i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1]))) {
        ++i;
        continue;
      }
      i += code[i + 1] == '\\' ? 2 : 1;
      // Stepping over the contents keeps the quote mark in '"' from opening a string.
      while (i < code.size() && code[i] != '\'') {
        ++i;
      }
      ++i;
      continue;
    }
    std::optional<std::size_t> start = literalStart(code, i);
    if (!start) {
      ++i;
      continue;
    }
    i = *start;
    std::string text = readLiteral(code, i);
    // "a" "b" is one literal "ab".
    for (;;) {
      // Comments between the pieces are skipped as well. If no literal follows, i stays right
      // behind the last one.
      std::size_t after = skipGap(code, i);
      std::optional<std::size_t> more = after < code.size() ? literalStart(code, after) : std::nullopt;
      if (!more) {
        break;
      }
      i = *more;
      text += readLiteral(code, i);
    }
    if (hasHangul(text)) {
      found.push_back(text);
    }
  }
  return found;
}

std::vector<std::string> fromJson(const nlohmann::json& value) {
  std::vector<std::string> found;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (hasHangul(text)) {
      found.push_back(text);
    }
  } else if (value.is_structured()) {
    // Iterating over an object gives its values, not its keys. Numbers, booleans and null hold no
    // text and add nothing.
    for (const auto& item : value) {
      for (std::string& text : fromJson(item)) {
        found.push_back(std::move(text));
      }
    }
  }
  return found;
}

std::vector<std::string> fromTsv(std::string_view text) {
  std::vector<std::string> found;
  std::string cell;
  // Ends the current cell: a written \n becomes a newline, carriage returns are dropped, and the
  // cell is kept only if it has Hangul. It then empties the cell for the next one.
  auto close = [&]() {
    std::string decoded;
    for (std::size_t i = 0; i < cell.size(); ++i) {
      if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
        decoded += '\n';
        ++i;
      } else if (cell[i] != '\r') {
        decoded += cell[i];
      }
    }
    if (hasHangul(decoded)) {
      found.push_back(decoded);
    }
    cell.clear();
  };
  for (char c : text) {
    if (c == '\t' || c == '\n') {
      close();
    } else {
      cell += c;
    }
  }
  // The last cell may have no newline after it. If the text does end in one, this cell is empty
  // and adds nothing.
  close();
  return found;
}

}  // namespace korean_text
