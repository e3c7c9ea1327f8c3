#pragma once

#include "platform/ui/label.h"

/// A label, `<richLabel>` in layouts, that draws markup such as ":high_voltage:" as emoji in any
/// text. A plain label does so only in translated ones.
class UIRichLabel : public Label {
public:
    /// As it was set, with the markup.
    const std::string& text() const { return source_; }
    void setText(std::string_view text) override;

private:
    std::string source_;
};
