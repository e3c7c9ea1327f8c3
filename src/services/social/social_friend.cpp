/*
 * Takes prefixed ids apart and puts them together, and derives first names and search text from
 * names. The id methods and the first name share splitAt, whose 0 means that there is nothing to
 * split off.
 */
#include "services/social/social_friend.h"

#include "core/text/transliterate.h"
#include "platform/base/strings.h"

namespace {

/// Where the separator first stands, or 0 when nothing comes before it or it is missing.
std::size_t splitAt(std::string_view text, char separator) {
    // For "fb:123" and ':' this gives 2, while "123" and ":123" both give 0, so callers treat a
    // missing prefix and an empty one alike.
    const std::size_t position = text.find(separator);
    return position == std::string_view::npos ? 0 : position;
}

} // namespace

std::string SocialFriend::getSocialPrefix(std::string_view externalId) {
    return std::string(externalId.substr(0, splitAt(externalId, ':')));
}

std::string SocialFriend::getSocialId(std::string_view externalId) {
    const std::size_t colon = splitAt(externalId, ':');
    // Only the first colon separates, so "fb:1:2" gives "1:2".
    return colon == 0 ? std::string() : std::string(externalId.substr(colon + 1));
}

bool SocialFriend::hasRightSocialPrefix(std::string_view externalId) {
    return getSocialPrefix(externalId) == socialIdPrefix;
}

std::string SocialFriend::transliterate(std::string_view text) {
    return Strings::toLower(Transliterate::transliterate(text));
}

std::string SocialFriend::externalId() const {
    return socialIdPrefix + ":" + id;
}

std::string SocialFriend::firstNameFromName() const {
    const std::size_t space = splitAt(name, ' ');
    // "Ann Lee" gives "Ann"; a name without a space, or one that begins with it, comes back whole.
    return space == 0 ? name : name.substr(0, space);
}
