/*
 * Brings doubles, 64-bit integers and text into range, and writes integers as text. The narrowing
 * functions stop at the nearest limit instead of wrapping, and the text reader gives a finite
 * double whatever it is handed. Nothing is kept between calls, though rounding follows the current
 * floating-point rounding mode.
 */
#include "platform/numbers.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>

double RoundHalfEven(double value) {
    // nearbyint rounds in the current mode, which is round-to-nearest-even unless changed.
    return std::nearbyint(value);
}

int32_t RoundToInt32(double value) {
    // NaN compares false with both limits below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(value)) return 0;
    double r = RoundHalfEven(value);
    // The limits are tested before the cast because converting an out-of-range double is
    // undefined. Both are exact as doubles.
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int32_t SaturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double TextToNumber(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    auto isDigit = [&](size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < n && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
    bool anyDigit = false;
    while (isDigit(i)) {
        number.push_back(text[i++]);
        anyDigit = true;
    }
    if (i < n && text[i] == '.') {
        number.push_back(text[i++]);
        while (isDigit(i)) {
            number.push_back(text[i++]);
            anyDigit = true;
        }
    }
    // A lone sign or point, such as "-" or ".", ends here as 0.
    if (!anyDigit) return 0.0;
    // The exponent is gathered apart and joined only once it has a digit, so "12E+" reads 12 and
    // "12E+2" reads 1200.
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        size_t k = i + 1;
        std::string exponent = "e";
        if (k < n && (text[k] == '+' || text[k] == '-')) exponent.push_back(text[k++]);
        if (isDigit(k)) {
            while (isDigit(k)) exponent.push_back(text[k++]);
            number += exponent;
        }
    }
    double value = std::strtod(number.c_str(), nullptr);
    // An exponent too large for a double makes strtod return infinity; "1e999" becomes the largest
    // double and "-1e999" the lowest.
    return std::isfinite(value) ? value : (value > 0 ? std::numeric_limits<double>::max()
                                                     : std::numeric_limits<double>::lowest());
}

std::string NumberText(int64_t value) {
    std::string text = std::to_string(value);
    if (value >= 0) text.insert(text.begin(), ' ');
    return text;
}

std::string GroupedNumberText(int64_t value) {
    // Adding 1 before negating keeps the lowest int64_t from overflowing: it becomes 2^63 - 1, and
    // the last 1 is added unsigned.
    uint64_t magnitude = value < 0 ? uint64_t(-(value + 1)) + 1 : uint64_t(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Digits arrive from the right, so 1234567 gets its commas before the 4 and before the 1:
        // "1,234,567".
        if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return value < 0 ? "-" + out : out;
}
