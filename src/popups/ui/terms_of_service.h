#pragma once

#include "app/scenes/pop_up.h"
#include "platform/scene/state_layout.h"

NAMED_ENUM(TermsMode, Terms, Reconsider, UpdatedTermsShort, UpdatedTermsFull);

/// Asks for consent to the terms. Nothing but Accept closes it.
class TermsOfServicePopUp : public PopUp {
public:
    static void onTermsOfServiceClick();
    static void onPrivacyPolicyClick();

    /// Whether the player has accepted the first terms, and the updated ones.
    void init(bool showedPolicy, bool showedUpdatedPolicy);

private:
    void accept();
    bool tryToClose() override { return isAccepted_; }

    Child<GGButton> buttonAccept_{this, "buttonAccept"};
    Child<GGButton> buttonReject_{this, "buttonReject"};
    Child<GGButton> buttonReconsider_{this, "buttonReconsider"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<GGButton> linkTermsOfService_{this, "linkTermsOfService"};
    Child<GGButton> linkPrivacyPolicy_{this, "linkPrivacyPolicy"};
    Child<Label> labelTermsOfService_{this, "linkTermsOfService/label"};
    Child<Label> labelPrivacyPolicy_{this, "linkPrivacyPolicy/label"};
    Child<Label> updatedPrivacyFullText_{this, "updatedPrivacyFullText"};
    Child<StateLayout> stateLayout_{this};
    bool isAccepted_ = false;
};

/// Holds the loading until the player has accepted the terms, once on each device.
namespace EnsureTermsOfServiceRoute {

inline constexpr std::string_view TERMS_KEY = "terms.privacy.consent";
inline constexpr std::string_view UPGRADED_TERMS_KEY = "upgraded-terms.privacy.consent";

bool hasConsent();
void saveConsent();
/// Ends once there is consent.
Task<void> startRoute();
Ref<ILoadingTaskV2> showConsentLoadingTask();

} // namespace EnsureTermsOfServiceRoute
