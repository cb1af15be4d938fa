/*
 * Groups an amount's digits through KesFormat, then puts that text into the translated per-minute
 * pattern.
 */
#include "core/AmountText.h"

#include "core/KesFormat.h"
#include "core/KesLocal.h"

namespace AmountText {

std::string amount(std::int64_t value) { return KesFormat::n0(value); }

std::string perMinute(std::int64_t gold) { return KesFormat::format(KesLocal::get("1분당 {0}"), amount(gold)); }

}  // namespace AmountText
