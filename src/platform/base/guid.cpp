#include "platform/base/guid.h"

#include "platform/base/random.h"
#include "platform/base/strings.h"

#include <charconv>

Guid Guid::random() {
    Guid guid;
    SecureRandom::bytes(guid.bytes_.size()).copy(guid.bytes_.data(), guid.bytes_.size());
    // The version and variant marks of a random identifier.
    guid.bytes_[6] = static_cast<char>((guid.bytes_[6] & 0x0F) | 0x40);
    guid.bytes_[8] = static_cast<char>((guid.bytes_[8] & 0x3F) | 0x80);
    return guid;
}

std::optional<Guid> Guid::parse(std::string_view text) {
    const std::string digits = Strings::replaceAll(text, "-", "");
    Guid guid;
    if (digits.size() != 2 * guid.bytes_.size()) {
        return std::nullopt;
    }
    const char* pair = digits.data();
    for (char& byte : guid.bytes_) {
        unsigned char value = 0;
        if (std::from_chars(pair, pair + 2, value, 16).ptr != pair + 2) {
            return std::nullopt;
        }
        byte = static_cast<char>(value);
        pair += 2;
    }
    return guid;
}

std::string Guid::toString() const {
    std::string text = Strings::toHex({bytes_.data(), bytes_.size()});
    for (const std::size_t dash : {8, 13, 18, 23}) {
        text.insert(dash, 1, '-');
    }
    return text;
}
