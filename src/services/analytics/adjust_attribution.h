#pragma once

#include <string>

/// Where an installation came from. What the attribution service does not know is empty.
struct AdjustAttribution {
    bool operator==(const AdjustAttribution&) const = default;

    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string trackerName;
    std::string trackerToken;
    /// Carries the referral code of an invite link.
    std::string clickLabel;
};
