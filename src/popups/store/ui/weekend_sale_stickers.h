#pragma once

#include "app/widgets/gg_button.h"
#include "platform/scene/component.h"

class PrizeViewersHolder;
struct TransactionBenefit;

// The weekend sale's bonus, as the store's rows and the sales' pop-ups show it while the sale runs.

/// What a purchase brings more while the sale runs.
class WeekendSalePurchaseBonus : public Component {
public:
    /// Shows itself with the bonus, or hides itself and returns false.
    bool init(const TransactionBenefit& benefit);
    void setActive(bool isActive) { sceneObject().setActive(isActive); }

private:
    Child<PrizeViewersHolder> purchaseBonusViewer_{this};
};

/// A sticker that shows the bonus when tapped.
class WeekendSaleInfoSticker : public Component {
public:
    bool init(const TransactionBenefit& benefit);
    void switchPurchaseBonusVisibility();
    void setActive(bool isActive) { sceneObject().setActive(isActive); }

private:
    Child<GGButton> infoButton_{this, "weekendSaleInfoButton"};
    Child<WeekendSalePurchaseBonus> purchaseBonusWidget_{this};
    bool isInfoDisplayed_ = false;
};

/// Shows itself while the sale runs.
class WeekendSaleStoreSticker : public Component {
private:
    void onFirstFrame() override;
};
