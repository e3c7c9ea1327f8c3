#include "platform/base/guid.h"

#include "platform/base/random.h"
#include "platform/base/strings.h"

#include <array>
#include <charconv>
#include <cstring>
#include <span>
#include <unistd.h>

namespace {

/// Random bytes drawn many identifiers at a time: each draw from the secure generator costs about
/// as much as a move's other bookkeeping, and a move makes several identifiers. A process that
/// forks draws afresh, so that parent and child never hand out the same ones.
class RandomPool {
public:
    void take(std::span<char> into) {
        if (left_ < into.size() || owner_ != getpid()) {
            const std::string drawn = SecureRandom::bytes(POOL_BYTES);
            drawn.copy(bytes_.data(), bytes_.size());
            left_ = bytes_.size();
            owner_ = getpid();
        }
        left_ -= into.size();
        std::memcpy(into.data(), bytes_.data() + left_, into.size());
        // What was handed out is not kept.
        std::memset(bytes_.data() + left_, 0, into.size());
    }

private:
    static constexpr std::size_t POOL_BYTES = 512;

    std::array<char, POOL_BYTES> bytes_{};
    std::size_t left_ = 0;
    pid_t owner_ = 0;
};

} // namespace

Guid Guid::random() {
    thread_local RandomPool pool;
    Guid guid;
    pool.take(guid.bytes_);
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
