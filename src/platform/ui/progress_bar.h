#pragma once

#include "platform/ui/sprite_widget.h"

/// A track whose child sprite named "bar" is filled as far as the value says.
class ProgressBar : public SpriteWidget {
public:
    float value() const { return value_; }
    /// Kept between 0 and 1.
    void setValue(float value);

    void configure(const Attributes& attributes) override;

private:
    void onBuilt() override;

    Ref<SpriteWidget> bar_;
    float value_ = 0;
};
