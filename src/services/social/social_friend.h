#pragma once

#include <string>
#include <string_view>

/// One account on the social network. Outside the network its id has a prefix: "fb:123".
struct SocialFriend {
    /// The installed provider's prefix.
    static inline std::string socialIdPrefix;

    /// These two give the empty text for an id without a prefix.
    static std::string getSocialPrefix(std::string_view externalId);
    static std::string getSocialId(std::string_view externalId);
    static bool hasRightSocialPrefix(std::string_view externalId);
    /// In lower-case Latin letters, for searching.
    static std::string transliterate(std::string_view text);

    std::string externalId() const;
    std::string firstNameFromName() const;
    std::string transliterateName() const { return transliterate(name); }

    std::string id;
    std::string name;
    std::string firstName;
    std::string photo;
};
