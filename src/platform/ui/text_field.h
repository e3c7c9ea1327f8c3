#pragma once

#include "platform/ui/label.h"

/// A one-line label that the player types into after tapping it.
class TextField : public Label {
public:
    TextField();

    /// The field that takes the keyboard, or null.
    static TextField* focused();
    void focus();
    void unfocus();

    /// In characters; 0 is no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }

    void type(std::string_view typed);
    void eraseLast();
    void submit();

    /// After each edit by the player.
    Event<> changed;
    /// On the enter key.
    Event<> submitted;

    void configure(const Attributes& attributes) override;
    void draw(Canvas& canvas) override;

private:
    void onClicked() override;
    void onDestroyed() override;
    void edit(const std::string& edited);
    void drawCaret(Canvas& canvas) const;

    TextBlock hint_;
    Color hintColor_{0.5f, 0.5f, 0.5f, 0.7f};
    int maxLength_ = 0;
};
