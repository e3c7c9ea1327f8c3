#include "core/text/time_utils.h"
#include "framework/time/backend_time_manager.h"
#include "sales/energy_sales.h"
#include "sales/ui/sale_route_base.h"
#include "support/economy_test.h"

namespace {

/// A route whose pop-up is closed as soon as it opens.
class ClosedAtOnceRoute final : public SaleRouteBase {
public:
    static inline int opened = 0;

protected:
    PurchaseReferer saleReferer() const override { return {RefererCategory::EnergySale}; }
    void openPopUp() override {
        ++opened;
        onClose();
    }
};

class SaleRoutesTest : public EconomyTest {
protected:
    SaleRoutesTest() {
        SaleManager::Instance().init();
        ClosedAtOnceRoute::opened = 0;
    }

    /// Runs the route, and tells how often it called back.
    static int run(const Sale& sale, bool force) {
        int ends = 0;
        SaleRouteBase::startRoute<ClosedAtOnceRoute>(force, sale, [&ends] { ++ends; });
        return ends;
    }
};

TEST_F(SaleRoutesTest, APopUpOpensByItselfOncePerLevelAndAlwaysWhenForced) {
    SaleManager& sales = SaleManager::Instance();
    const Ref<ISaleInfo> info = sales.getSaleInfoById(FlashEnergySaleInfo::SALE_ID);
    const Sale sale = *sales.startNewSale(info, BackendTime::BackendNow() + info->duration());

    EXPECT_EQ(run(sale, false), 1);
    EXPECT_EQ(run(sale, false), 1);
    EXPECT_EQ(ClosedAtOnceRoute::opened, 1);
    EXPECT_EQ(run(sale, true), 1);
    EXPECT_EQ(ClosedAtOnceRoute::opened, 2);
    setLevel(4);
    runFrames(1);
    EXPECT_EQ(run(sale, false), 1);
    EXPECT_EQ(ClosedAtOnceRoute::opened, 3);
    EXPECT_EQ(sales.activeSales().value().size(), 1u);

    // Closed after its end while the time reloads (as when a pop-up finds no scene), it runs on,
    // and nothing reads the time that cannot be trusted.
    skip(info->duration() + 1);
    BackendTimeManager::start();
    EXPECT_EQ(run(sale, true), 1);
    EXPECT_EQ(sales.activeSales().value().size(), 1u);
    EXPECT_TRUE(takeErrors().empty());
    BackendTimeManager::startWithoutBackend();

    // Closed after its end, it ends unbought.
    EXPECT_EQ(run(sale, true), 1);
    EXPECT_TRUE(sales.activeSales().value().empty());
    EXPECT_FALSE(SaleManager::getSaleHistoryInfo(FlashEnergySaleInfo::SALE_ID)->hasSaleBought);
}

} // namespace
