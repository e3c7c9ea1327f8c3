#pragma once

#include "framework/subjects/subject.h"
#include "platform/scene/component.h"

/// Publishes the back key.
class DeviceInput : public Component {
public:
    static DeviceInput& Instance();

    /// Once for each press.
    const ISubject<>& onBackPressed() const { return onBackPressed_; }

private:
    void onCreated() override;

    Subject<> onBackPressed_;
};
