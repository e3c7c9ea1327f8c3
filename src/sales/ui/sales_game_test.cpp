/*
 * Draws a debug page from the live state of the sale and event managers. While sales run, it lists
 * them with a cancel button; with none running, it offers a picker and a start button instead, and
 * the backend's events follow in both cases. The picked id is kept under a string key between
 * draws, while the note on the substitute duration is a flag that the two buttons write.
 */
#include "app/events/backend_events.h"
#include "app/loading/load_game.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/map_scene.h"
#include "backend/player/api.h"
#include "core/debug/game_test_widget.h"
#include "core/text/time_format.h"
#include "sales/sale_manager.h"

#include <algorithm>

namespace {

// One day in milliseconds, 24 * 3,600,000, for a sale whose own duration is negative and would put
// its end before its start.
constexpr int64_t TEST_SALE_DURATION = 86'400'000;
constexpr std::string_view SALE_ID_KEY = "Sales::saleId";

/// The debug menu's page on the running sales, which starts any kind at once.
class SalesGameTest : public UGameTestWidget {
    std::string getName() const override { return "Sales"; }
    bool isActive() const override {
        return parent().isPlaying() && dynamic_cast<MapScene*>(GameScene::activeScene()) &&
               Api::Instance().currentPlayer() && LoadGame::IsGameReady();
    }

    void drawWidget() override {
        SaleManager& sales = SaleManager::Instance();
        if (usedTestDuration_) {
            HelpBoxWarning("The sale was unable to start with original duration. Starting with "
                           "TEST_SALE_DURATION instead.");
        }
        // The page's own copy of the list, so that a Cancel inside the loop can finish a sale
        // without changing the vector being walked.
        const std::vector<Sale> active = sales.activeSales().value();
        for (const Sale& sale : active) {
            drawSale(sale);
        }
        if (active.empty()) {
            Label("No sale");
            drawStart(sales);
        }
        drawBackendEvents();
    }

    /// What the backend runs besides the game's own events, in device time.
    void drawBackendEvents() {
        const BackendEventsManager& events = BackendEventsManager::Instance();
        for (const std::string& type : events.getActiveEventsTypes()) {
            const BackendEventData* event = events.getActiveEventByType(type);
            if (!event) {
                continue;
            }
            Label("Type: " + event->type);
            Label("Id: " + std::to_string(event->id));
            Label("Start date: " + event->startDate.toDeviceDate().toString());
            Label("End date: " +
                  BackendEventDataExtensions::getEndTime(event).toDeviceDate().toString());
        }
    }

    void drawSale(const Sale& sale) {
        const std::optional<InAppPrice> price = SaleManager::getPrice(*sale.info);
        // A sale that ended 5 seconds ago gives -5000 here and is shown as 0.
        const int64_t left =
            std::max<int64_t>(sale.endTime.timeSince(BackendTime::BackendNow()), 0);
        Label("Sale id: " + sale.info->saleId());
        Label("Purchase id: " +
              sale.info->paymentProductId().value_or(PaymentProductId{}).ToString());
        Label("Purchase price: " + (price ? price->ToString() : ""));
        Label("Remaining time: " + TimeFormatMS::formatTime(left));
        if (Button("Cancel")) {
            // The warning goes away together with the sale it was about.
            usedTestDuration_ = false;
            SaleManager::Instance().finishActiveSale(sale);
        }
    }

    void drawStart(SaleManager& sales) {
        const std::vector<std::string> ids = sales.registeredSaleIds();
        const DropdownOptions options(ids.begin(), ids.end());
        const std::string chosen = Dropdown("Sale id", GetString(SALE_ID_KEY), options);
        if (!chosen.empty()) {
            SetString(SALE_ID_KEY, chosen);
        }
        if (!Button("Start Sale")) {
            return;
        }
        // Read from storage and not from `chosen`, which may be empty; the last stored id then
        // counts.
        const std::string id = GetString(SALE_ID_KEY);
        const Ref<ISaleInfo> info = sales.getSaleInfoById(id);
        if (!info) {
            DisplayDialog("Error",
                          "Sale with id not found: " + id + " Reason: Highest check is max.", "OK");
            return;
        }
        // A duration of -1 becomes now + 86,400,000, while 3,600,000 is kept and ends the sale in
        // an hour. Zero counts as the sale's own duration.
        usedTestDuration_ = info->duration() < 0;
        const int64_t duration = usedTestDuration_ ? TEST_SALE_DURATION : info->duration();
        if (sales.startNewSale(info, BackendTime::BackendNow() + duration)) {
            // Only a sale that did start opens the map, which shows the running sales as it opens.
            MapScene::openScene();
        }
    }

    bool usedTestDuration_ = false;
};

REGISTER_GAME_TEST_DEVICE_WIDGET(SalesGameTest, 60);

} // namespace
