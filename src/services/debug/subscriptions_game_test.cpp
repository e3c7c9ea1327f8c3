#include "core/debug/game_test_api.h"
#include "core/debug/game_test_widget.h"
#include "core/text/time_format.h"
#include "services/store/subscriptions_core_manager.h"

#include <fmt/core.h>

namespace {

template <class T>
Task<void> showLoadingDuring(Task<T> work) {
    const Ref<IGameTestLoadingApi> loading = GameTestApi::loading();
    if (loading) {
        loading->show();
        co_await work;
        loading->hide();
    }
}

/// The debug menu's page for inspecting, buying and restoring subscriptions.
class SubscriptionsGameTest : public UGameTestWidget {
    static SubscriptionsCoreManager& service() { return SubscriptionsCoreManager::Instance(); }

    std::string getName() const override { return "Subscriptions"; }
    bool isActive() const override { return parent().isPlaying() && service().isEnabled(); }

    void drawWidget() override {
        drawAvailable();
        drawActive();
        drawActions();
        if (currentSubscription_) {
            drawInfo(*currentSubscription_);
        }
    }

    void drawAvailable() {
        Header("Available Subscriptions");
        OrderedMap<std::string, std::vector<RealMoneySubscription>> groups;
        for (const RealMoneySubscription& product : service().subscriptions()) {
            groups[product.subscriptionId].push_back(product);
        }
        for (const auto& [id, products] : groups) {
            Label(id, StyleBoldLabel);
            for (const RealMoneySubscription& product : products) {
                Label(fmt::format("- {} / ${}", product.productId, product.dollarPrice));
            }
        }
    }

    void drawActive() {
        Header("Active Subscriptions");
        const std::vector<PlayerActiveSubscription> statuses = service().knownStatuses();
        if (statuses.empty()) {
            Label("NONE");
        }
        for (const PlayerActiveSubscription& status : statuses) {
            const std::int64_t left = status.validUntil.timeSince(BackendTime::Now());
            Label(fmt::format("- {} [{}]", status.subscriptionId,
                              status.isValid() ? TimeFormatMS::formatTime(left) : "Expired"));
        }
    }

    void drawActions() {
        Header("Test Subscriptions");
        if (Button("Restore Subscriptions")) {
            showLoadingDuring(service().restorePurchases());
        }
        const bool hasPending = service().hasUnprocessedSubscriptions();
        Label(fmt::format("Has pending active: {}", hasPending ? "True" : "False"));
        if (hasPending && Button("Process Pending")) {
            showLoadingDuring(service().processPendingSubscriptions());
        }

        DropdownOptions productIds;
        for (const RealMoneySubscription& product : service().subscriptions()) {
            productIds.push_back(product.productId);
        }
        productId_ = Dropdown("Product Id", productId_, productIds);
        const Ref<InAppSubscription> chosen = service().getSubscription(productId_);
        if (chosen && Button("Buy product")) {
            // The store's sheet would lie under the menu.
            parent().closeGameTest();
            showLoadingDuring(service().buySubscriptionAsync(chosen, ""));
        }
        if (chosen && Button("Show Info")) {
            currentSubscription_ = chosen;
        }
    }

    void drawInfo(const InAppSubscription& subscription) {
        const SubscriptionMetadata& metadata = subscription.subscriptionMetadata;
        Header("Subscription Info");
        Label("Id: " + subscription.id);
        Label("StoreId: " + subscription.storeId);
        Label("Price: " + subscription.price.ToString());
        Label("Duration:");
        drawDuration(metadata.subscriptionDuration);
        if (!metadata.trialDuration) {
            Label("NO TRIAL");
            return;
        }
        Label("Trial Price: " + (metadata.trialPrice ? metadata.trialPrice->ToString() : ""));
        Label("Trial Duration: ");
        drawDuration(*metadata.trialDuration);
    }

    void drawDuration(const SubscriptionDuration& duration) {
        Label("  ToString: " + duration.ToString());
        Label("  TimeFormatMS: " + TimeFormatMS::formatTimeSingleComponent(duration.durationMs()));
        Label("  displayText: " + duration.displayText());
    }

    std::string productId_;
    Ref<InAppSubscription> currentSubscription_;
};

REGISTER_GAME_TEST_DEVICE_WIDGET(SubscriptionsGameTest, 902);

} // namespace
