/*
 * Keeps the loading waiting until both consent keys hold a date. The route opens the pop-up, waits
 * for it to hide and then looks at the stored keys again, so it is the storage and not the
 * pop-up's own result that ends the loop. Accept lets the pop-up close, its close signal runs the
 * saving, and the saving fills the keys that the next check reads. Where the rewarded ads have a
 * consent flow of their own, no pop-up is opened.
 */
#include "popups/ui/terms_of_service.h"

#include "app/config/game_config.h"
#include "core/loading/loading_task_v2.h"
#include "core/storage/key_value.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "core/util/is_package_installed.h"
#include "platform/base/main_loop.h"
#include "platform/base/strings.h"
#include "services/ads/rewarded_ads.h"

REGISTER_COMPONENT(TermsOfServicePopUp);

namespace {

std::string createLink(const std::string& text) {
    return "[u]" + text + "[/u]";
}

std::string listOfUpdates() {
    return Strings::join(
        {
            Translation::_("Please note, we’ve updated our Terms of Service and Privacy Notice "
                           "(the “Terms”)."),
            Translation::_("Updates include:"),
            Translation::_("- Updates to the code of conduct and dispute resolution process"),
            Translation::_(
                "- Updates to include disclosures and notices required by applicable law"),
            Translation::_(
                "- Additional descriptions of our privacy practices and your privacy choices"),
        },
        "\n");
}

// With the first terms accepted but not the updated ones, (true, false), the short notice of the
// update comes up. A new player, (false, false), gets the full terms.
TermsMode chooseCorrectState(bool showedPolicy, bool showedUpdatedPolicy) {
    return showedPolicy && !showedUpdatedPolicy ? TermsMode::UpdatedTermsShort : TermsMode::Terms;
}

// Any text under the key counts as consent; the date in it is not read.
bool isPolicyShowed(std::string_view key) {
    return !KeyValue::readString(key).empty();
}

/// The date of the first consent stays.
void updatePolicyValue(const CivilTime& time, std::string_view key) {
    if (!isPolicyShowed(key)) {
        KeyValue::writeString(key, TimeUtilsMS::getGeneralString(time));
    }
}

} // namespace

void TermsOfServicePopUp::onTermsOfServiceClick() {
    IsPackageInstalled::openUrl(GameConfig::TermsOfServiceUrl());
}

void TermsOfServicePopUp::onPrivacyPolicyClick() {
    IsPackageInstalled::openUrl(GameConfig::PrivacyPolicyUrl());
}

void TermsOfServicePopUp::init(bool showedPolicy, bool showedUpdatedPolicy) {
    // The returned listener runs long after this call has ended, so it holds its own copy of the
    // mode.
    const auto show = [this](TermsMode mode) {
        return [this, mode] { stateLayout_->setState(mode); };
    };
    linkTermsOfService_->signalOnClick().AddListener(this, &onTermsOfServiceClick);
    linkPrivacyPolicy_->signalOnClick().AddListener(this, &onPrivacyPolicyClick);
    buttonAccept_->signalOnClick().AddListener(this, [this] { accept(); });
    // Rejecting closes nothing. It leads to the Reconsider state, whose button goes on to Terms,
    // even for a player who began at the short notice.
    buttonReject_->signalOnClick().AddListener(this, show(TermsMode::Reconsider));
    buttonReconsider_->signalOnClick().AddListener(this, show(TermsMode::Terms));
    infoButton_->signalOnClick().AddListener(this, show(TermsMode::UpdatedTermsFull));

    labelTermsOfService_->setText(createLink(Translation::_("Terms of Service")));
    labelPrivacyPolicy_->setText(createLink(Translation::_("Privacy Policy")));
    updatedPrivacyFullText_->setText(listOfUpdates());
    stateLayout_->setState(chooseCorrectState(showedPolicy, showedUpdatedPolicy));
}

void TermsOfServicePopUp::accept() {
    // Set before the hiding begins, because tryToClose answers with this flag.
    isAccepted_ = true;
    hideInitiated();
}

bool EnsureTermsOfServiceRoute::hasConsent() {
    // Both keys are needed, so a player who holds only the first one is asked again.
    return RewardedAds::hasConsentFlow() ||
           (isPolicyShowed(TERMS_KEY) && isPolicyShowed(UPGRADED_TERMS_KEY));
}

void EnsureTermsOfServiceRoute::saveConsent() {
    // Read once, so that a player who accepts both terms together gets the same date under both
    // keys.
    const CivilTime now = CivilTime::local(TimeUtilsMS::DeviceNow());
    updatePolicyValue(now, TERMS_KEY);
    updatePolicyValue(now, UPGRADED_TERMS_KEY);
    KeyValue::flush();
}

Task<void> EnsureTermsOfServiceRoute::startRoute() {
    // The request is made again if another pop-up was opening just then.
    while (!hasConsent()) {
        const auto popUp = co_await PopUp::open<TermsOfServicePopUp>(*GameScene::activeScene(),
                                                                     "TermsOfServicePopUp");
        if (popUp) {
            popUp->init(isPolicyShowed(TERMS_KEY), isPolicyShowed(UPGRADED_TERMS_KEY));
            // Connected before the wait, so that the keys are written by the time the loop asks
            // hasConsent again.
            popUp->signalOnClose.AddListener(popUp.get(), &saveConsent);
            co_await popUp->whenHidden();
        }
        // Gives the engine a frame between tries; without it the loop could spin when no pop-up
        // was opened.
        co_await nextFrame();
    }
}

Ref<ILoadingTaskV2> EnsureTermsOfServiceRoute::showConsentLoadingTask() {
    return LoadingTaskV2::create("EnsureTermsRoute", &startRoute);
}
