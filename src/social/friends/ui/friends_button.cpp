/*
 * Ties the friends button to the feature's switches and required level in FriendsManager, and the
 * counter to the number of unread requests in RequestsManager.
 */
#include "social/friends/ui/friends_button.h"

#include "core/text/translation.h"
#include "social/friends/friends_manager.h"
#include "social/friends/requests_manager.h"

REGISTER_COMPONENT(FriendsButton);
REGISTER_COMPONENT(CounterRequests);

bool FriendsButton::isFeatureEnabled() const {
    return FriendsManager::isFeatureEnabled();
}

bool FriendsButton::isFeatureActive() const {
    return FriendsManager::isFeatureActive();
}

std::string FriendsButton::featureName() const {
    return Translation::_("Friends");
}

int FriendsButton::requiredLevel() const {
    return FriendsManager::REQUIRED_PLAYER_LEVEL;
}

bool CounterRequests::canShow() {
    return RequestsManager::Instance().unreadRequests().value() > 0;
}

void CounterRequests::onFirstFrame() {
    // From here on, changes of the unread number reach setCount without polling.
    RequestsManager::Instance().unreadRequests().subscribe(this,
                                                           [this](int count) { setCount(count); });
}

void CounterRequests::setCount(int count) {
    // Zero hides the whole object and leaves the old text in place; 3 shows it with "3".
    sceneObject().setActive(count >= 1);
    if (count >= 1) {
        counterLabel_->setText(std::to_string(count));
    }
}
