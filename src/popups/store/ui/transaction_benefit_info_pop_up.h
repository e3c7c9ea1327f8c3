#pragma once

#include "app/scenes/pop_up.h"
#include "economy/rewards/transaction_benefit.h"
#include "platform/ui/widgets.h"

/// Lists what a product contains: its currencies in one row, then a row for each item with what
/// that item can produce.
class TransactionBenefitInfoPopUp : public PopUp {
public:
    /// On the active scene. The title is translated already.
    static void createPopUp(TransactionBenefit benefit, std::string benefitTitle);

private:
    void init(TransactionBenefit benefit);
    /// As tall as its rows, up to the height of its layout, past which they scroll.
    void fitFrameToRows();

    Child<Widget> frame_{this, "frame"};
    Child<ScrollView> scrollView_{this};
    Child<Table> table_{this, "rows"};
};
