/*
 * Sets up the common sale icon, then shows or hides its object as the permission to disable ads
 * changes.
 */
#include "sales/ui/turn_off_ads_icon.h"

#include "economy/monetization/monetization_manager.h"

REGISTER_COMPONENT(TurnOffAdsIcon);

void TurnOffAdsIcon::init(const Sale& sale) {
    SaleIcon::init(sale);
    MonetizationManager::Instance().allowDisableAds().subscribe(
        this, [this](const bool& allowed) { sceneObject().setActive(allowed); });
}
