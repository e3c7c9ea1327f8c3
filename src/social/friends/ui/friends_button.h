#pragma once

#include "economy/experience/ui/level_locked_button.h"

/// Opens the friends; locked until the level that opens them.
class FriendsButton : public LevelLockedFeatureButton {
public:
    bool isFeatureEnabled() const override;
    bool isFeatureActive() const override;
    std::string featureName() const override;

private:
    int requiredLevel() const override;
};

/// The red counter of the requests that wait in the friends' messages; hidden while there are
/// none. Its label is named "count".
class CounterRequests : public Component {
public:
    static bool canShow();
    void setCount(int count);

private:
    void onFirstFrame() override;

    Child<Label> counterLabel_{this, "count"};
};
