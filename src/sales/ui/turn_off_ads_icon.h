#pragma once

#include "sales/ui/sale_widgets.h"

/// The map button of the ad-removal sale, shown while the ads can be removed.
class TurnOffAdsIcon : public SaleIcon {
public:
    void init(const Sale& sale) override;
};
