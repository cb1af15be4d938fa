/*
 * Fills the placeholders of a pattern from a list of typed values. formatList scans the pattern
 * once and hands each valid placeholder to formatOne, which picks fixed-point, zero-padded or
 * plain text from the format letter. Fixed-point output is built as an unsigned body first;
 * grouping and the sign are added afterwards. Format texts that are not understood fall back to
 * the plain form, and unusable placeholders are copied through with a warning, so a bad pattern
 * still yields text.
 */
#include "core/KesFormat.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace {

// Puts a comma between every three digits of a run of decimal digits.
std::string groupDigits(std::string_view digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left. For 1234567 that is before the
    // 2 (six left) and the 5 (three left), giving 1,234,567. The test on i keeps 123 from starting
    // with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      out.push_back(',');
    }
    out.push_back(digits[i]);
  }
  return out;
}

// Fixed-point text of |value| with `decimals` digits, halves rounded away from zero
// (1.25 with one decimal shows 1.3), which is how the screens round.
std::string fixedMagnitude(double value, int decimals) {
  // Twenty spare digits decide the rounding; fmt prints them correctly rounded.
  std::string exact = fmt::format("{:.{}f}", std::fabs(value), decimals + 20);
  // The point is always found, because at least twenty decimals are printed; the value must be
  // finite, which formatFixed checks beforehand.
  std::size_t point = exact.find('.');
  // The point is dropped so that a carry can run from the decimals into the whole part.
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
  // The first dropped digit alone decides. 0.25 with one decimal keeps "02", sees 5 and becomes
  // 0.3.
  bool roundUp = exact[point + 1 + decimals] >= '5';
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') {
      digits[i] = '0';
      --i;
    }
    // All digits were nines, so the number grows by one: 9.96 with one decimal goes from "99" to
    // "00" to "100" and shows as 10.0.
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  // Counted from the right after rounding, so a digit added by the carry lands in the whole part.
  std::size_t intLength = digits.size() - static_cast<std::size_t>(decimals);
  std::string out = digits.substr(0, intLength);
  if (decimals > 0) {
    out += '.';
    out += digits.substr(intLength);
  }
  return out;
}

bool isZeroText(std::string_view text) {
  return text.find_first_not_of("0.,") == std::string_view::npos;
}

// "n"/"N" groups digits, "F"/"f" does not; both take a count of decimals.
std::string formatFixed(const KesFormat::Arg& arg, bool grouped, int decimals) {
  std::string sign;
  std::string body;
  if (const auto* i = std::get_if<std::int64_t>(&arg)) {
    // Through unsigned so the most negative value has a magnitude too.
    std::uint64_t magnitude = *i < 0 ? 0 - static_cast<std::uint64_t>(*i) : static_cast<std::uint64_t>(*i);
    body = fmt::format("{}", magnitude);
    if (decimals > 0) {
      body += '.' + std::string(static_cast<std::size_t>(decimals), '0');
    }
    sign = *i < 0 ? "-" : "";
  } else if (const auto* u = std::get_if<std::uint64_t>(&arg)) {
    body = fmt::format("{}", *u);
    if (decimals > 0) {
      body += '.' + std::string(static_cast<std::size_t>(decimals), '0');
    }
  } else {
    // A float is widened exactly and its own digits are rounded: 0.15f is slightly above 0.15 and
    // shows 0.2 under F1, while the double 0.15 is slightly below and shows 0.1.
    double value = std::holds_alternative<float>(arg) ? static_cast<double>(std::get<float>(arg))
                                                      : std::get<double>(arg);
    // Must come before fixedMagnitude, which expects digits and a point.
    if (!std::isfinite(value)) {
      return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    }
    body = fixedMagnitude(value, decimals);
    // A value that rounds to zero shows without a minus sign.
    sign = (value < 0 && !isZeroText(body)) ? "-" : "";
  }
  // Only the whole part is grouped. The sign is still apart at this stage; counted as a digit it
  // would turn -123 into "-,123".
  if (grouped) {
    std::size_t point = body.find('.');
    std::string intPart = body.substr(0, point);
    std::string rest = point == std::string::npos ? "" : body.substr(point);
    body = groupDigits(intPart) + rest;
  }
  return sign + body;
}

std::string formatPlain(const KesFormat::Arg& arg) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          // Booleans need their own branch, since fmt would print them in lower case.
          return v ? "True" : "False";
        } else {
          return fmt::format("{}", v);
        }
      },
      arg);
}

bool isNumber(const KesFormat::Arg& arg) {
  return !std::holds_alternative<std::string>(arg) && !std::holds_alternative<bool>(arg);
}

// One value by its format text ("", "n0", "F1", "f2", "N2", "D3").
std::string formatOne(const KesFormat::Arg& arg, std::string_view spec) {
  if (spec.empty() || !isNumber(arg)) {
    return formatPlain(arg);
  }
  char kind = spec[0];
  std::optional<int> decimals;
  if (spec.size() > 1) {
    int n = 0;
    for (char c : spec.substr(1)) {
      // The limit is tested before the next digit is added, so the count stays at 999 or below and
      // cannot overflow. Anything but digits after the letter gives the plain form.
      if (c < '0' || c > '9' || n > 99) {
        return formatPlain(arg);
      }
      n = n * 10 + (c - '0');
    }
    decimals = n;
  }
  switch (kind) {
    case 'n':
    case 'N':
      return formatFixed(arg, true, decimals.value_or(2));
    case 'f':
    case 'F':
      return formatFixed(arg, false, decimals.value_or(2));
    case 'd':
    case 'D': {
      std::string text = formatPlain(arg);
      if (!std::holds_alternative<std::int64_t>(arg) && !std::holds_alternative<std::uint64_t>(arg)) {
        return text;
      }
      bool negative = !text.empty() && text[0] == '-';
      std::string digits = negative ? text.substr(1) : text;
      // Zeros go between sign and digits, and the sign does not count towards the width: -5 under
      // D3 gives -005.
      if (decimals && digits.size() < static_cast<std::size_t>(*decimals)) {
        digits.insert(0, static_cast<std::size_t>(*decimals) - digits.size(), '0');
      }
      return (negative ? "-" : "") + digits;
    }
    default:
      return formatPlain(arg);
  }
}

}  // namespace

std::string KesFormat::formatList(std::string_view pattern, const std::vector<Arg>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    // Doubled braces are handled before placeholders, so "{{0}}" comes out as the literal {0}.
    // Inserted values are not scanned again, so braces inside them stay as they are.
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out.push_back('}');
      i += 2;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    std::size_t close = pattern.find('}', i);
    std::string_view inner =
        close == std::string_view::npos ? std::string_view{} : pattern.substr(i + 1, close - i - 1);
    std::size_t colon = inner.find(':');
    std::string_view indexText = inner.substr(0, colon);
    std::string_view spec = colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1);
    std::size_t index = 0;
    // An index has one to three digits. For other text the sum below may wrap, but valid is false
    // by then and the index is not used.
    bool valid = close != std::string_view::npos && !indexText.empty() && indexText.size() < 4;
    for (char d : indexText) {
      valid = valid && d >= '0' && d <= '9';
      index = index * 10 + static_cast<std::size_t>(d - '0');
    }
    if (!valid || index >= args.size()) {
      spdlog::warn("format \"{}\": placeholder at {} has no value", pattern, i);
      // Without a closing brace, the rest of the pattern is copied as written and the loop ends.
      std::size_t end = close == std::string_view::npos ? pattern.size() : close + 1;
      out.append(pattern.substr(i, end - i));
      i = end;
      continue;
    }
    out += formatOne(args[index], spec);
    i = close + 1;
  }
  return out;
}

std::string KesFormat::n0(std::int64_t value) { return formatFixed(Arg{value}, true, 0); }

std::string KesFormat::shortest(float value) { return fmt::format("{}", value); }
