/*
 * Appends a digest as an object's last member, and checks it by cutting that member off and
 * hashing what is left. The digest covers the exact characters, so a text reformatted after
 * sealing no longer counts as sound.
 */
#include "core/storage/sealed_text.h"

#include "core/codec/crypto.h"

#include <stdexcept>

namespace SealedText {
namespace {

constexpr std::string_view MEMBER = "\"check\":\"";
constexpr std::string_view END = "\"}";
constexpr size_t DIGEST_LENGTH = 28;
// 9 + 28 + 2 = 39 characters; the digest's length must match what Crypto::hash64 returns.
constexpr size_t SEAL_LENGTH = MEMBER.size() + DIGEST_LENGTH + END.size();

} // namespace

std::string seal(std::string_view objectText) {
    if (!objectText.ends_with('}')) {
        throw std::invalid_argument("Only an object's text can be sealed");
    }
    std::string sealed(objectText.substr(0, objectText.size() - 1));
    // {"a":1} needs a comma before the new member, {} does not.
    if (!sealed.ends_with('{')) {
        sealed += ',';
    }
    return sealed + std::string(MEMBER) + Crypto::hash64(objectText) + std::string(END);
}

State stateOf(std::string_view text) {
    // The extra character is the opening brace; checking the size first keeps the subtraction
    // below from wrapping.
    if (text.size() < SEAL_LENGTH + 1 || !text.ends_with(END) ||
        text.substr(text.size() - SEAL_LENGTH, MEMBER.size()) != MEMBER) {
        return State::Unsealed;
    }
    std::string rest(text.substr(0, text.size() - SEAL_LENGTH));
    if (rest.ends_with(',')) {
        rest.pop_back();
    } else if (!rest.ends_with('{')) {
        return State::Damaged;
    }
    rest += '}';
    const std::string_view digest =
        text.substr(text.size() - END.size() - DIGEST_LENGTH, DIGEST_LENGTH);
    return Crypto::hash64(rest) == digest ? State::Sound : State::Damaged;
}

} // namespace SealedText
