#pragma once

#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"

#include <string>

/// The link that opened the game, until something has dealt with it. The desktop delivers none.
class DeepLinks : public Singleton<DeepLinks> {
public:
    using Link = std::optional<std::string>;

    const IBehaviorSubjectReadonly<Link>& deepLinkUrl() const { return deepLinkUrl_; }

    void setLink(const std::string& link) { deepLinkUrl_.setValue(link.empty() ? Link() : link); }
    void markAsHandled() { setLink(""); }
    /// Marks the link as handled, unless another has replaced it.
    void handleDeepLink(const std::string& link) {
        if (deepLinkUrl_.value() == link) {
            markAsHandled();
        }
    }

private:
    BehaviorSubject<Link> deepLinkUrl_;
};
