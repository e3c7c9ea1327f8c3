#pragma once

#include "platform/ui/widgets.h"

/// Makes the label on its object fade out and in again whenever its text changes.
class FadeInOutLabel : public Component {
public:
    /// Seconds, each way.
    static constexpr float FADE_DURATION = 0.2f;

    /// What it shows, or is about to.
    std::string text() const { return lastText_.value_or(""); }
    /// The first text appears at once.
    void setText(const std::string& newText);
    void setColor(Color color) { label_->setColor(color); }
    Label& label() const { return *label_; }

private:
    Child<Label> label_{this};
    std::optional<std::string> lastText_;
};
