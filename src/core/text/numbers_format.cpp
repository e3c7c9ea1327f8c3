/*
 * Walks back from the end of the decimal text, so that an inserted space never shifts the gaps
 * still to come.
 */
#include "core/text/numbers_format.h"

std::string NumbersFormat::formatLongNumber(int64_t number) {
    constexpr int GROUP_SIZE = 3;
    std::string text = std::to_string(number);
    const int firstDigit = number < 0 ? 1 : 0;
    for (auto gap = std::ssize(text) - GROUP_SIZE; gap > firstDigit; gap -= GROUP_SIZE) {
        text.insert(gap, " ");
    }
    return text;
}
