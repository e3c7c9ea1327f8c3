#pragma once

#include "app/widgets/gg_button.h"
#include "economy/boosters/booster.h"
#include "platform/ui/widgets.h"

/// A button for one booster, with how many the player has or a tick in place of that.
class BoosterButton : public Component {
public:
    Booster booster() const { return booster_; }
    void setBooster(Booster booster);
    /// Ignored while it is unlimited.
    void setQuantity(int quantity);
    /// A blocked button stays disabled.
    void setEnabled(bool enabled) { button_->setEnabled(enabled && !isBlocked); }

    void makeUnlimited();
    void makeLimited();
    void setCheckboxChecked(bool checked);
    void startButtonPulse();
    void stopButtonPulse();
    SpriteWidget& getIcon() const { return *iconSprite_; }

    /// Set by the tutorials.
    bool isBlocked = false;
    Signal<Ref<BoosterButton>> signalOnClick;

private:
    void onCreated() override;
    void refreshCorner();

    Child<GGButton> button_{this};
    Child<SpriteWidget> iconSprite_{this, "icon"};
    Child<SceneObject> quantityPlace_{this, "quantityPlace"};
    Child<Label> quantityLabel_{this, "count"};
    Child<SceneObject> checkPlace_{this, "checkPlace"};
    Booster booster_ = Booster::Breakdown;
    bool isUnlimited_ = false;
    bool isChecked_ = false;
};
