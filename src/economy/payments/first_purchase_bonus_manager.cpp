/*
 * Carries the first-purchase bonus from the payment request to the player's crystals. The request
 * gets the bonus as a named balance, and once the record lists the payment, givePurchaseBonus
 * takes that amount off the balance and adds it as crystals. A payment that the record does not
 * list yet waits in owed_ until the balance changes and payOwedBonuses tries again. What an
 * earlier session left on the balance is turned into crystals by init.
 */
#include "economy/payments/first_purchase_bonus_manager.h"

#include "app/config/game_features.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/product_id.h"
#include "economy/payments/weekend_sale_bonus.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/balances_manager.h"
#include "framework/patterns/provided.h"
#include "framework/util/later.h"

#include <algorithm>

namespace {

constexpr const char* BALANCE_ID = FirstPurchaseBonusManager::PURCHASE_CRYSTALS_BONUS_BALANCE_ID;

struct PurchaseBonusInfo {
    std::string_view productId;
    int crystals;
};

// A product that is not in this table earns no bonus.
constexpr PurchaseBonusInfo BONUSES[] = {
    {ProductId::InApp_Crystals5, 125},   {ProductId::InApp_Crystals10, 275},
    {ProductId::InApp_Crystals20, 625},  {ProductId::InApp_Crystals40, 1275},
    {ProductId::InApp_Crystals80, 2600},
};

IBehaviorSubjectReadonly<int> heldBonus() {
    return BalancesManager::Instance().getBalance(BALANCE_ID);
}

bool isInRecord(const PaymentFullInfo& payment) {
    const auto& listed = *Api::Instance().currentPlayer()->coreData.transactions;
    return std::ranges::count(listed, payment.transactionId, &PaymentBriefInfo::transactionId) > 0;
}

// Both steps use the same amount, so the balance falls by exactly what the crystals rise.
void turnIntoCrystals(int amount, const std::optional<std::string>& productId) {
    BalancesManager::Instance().subtractFromBalance(BALANCE_ID, amount,
                                                    PendingActionMode::SaveImmediately);
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::PartOfEvent, {.crystals = amount},
        RefererCategory::FirstPurchaseBonus, {}, productId);
}

} // namespace

bool FirstPurchaseBonusManager::isFeatureEnabled() {
    return GameFeatures::firstPurchaseBonusFeature();
}

void FirstPurchaseBonusManager::init() {
    // Paid before the subscription below exists, so this withdrawal does not set off
    // payOwedBonuses. The balance does not tell which payments it came from, hence no product id.
    if (const int leftOver = heldBonus().value(); leftOver > 0) {
        turnIntoCrystals(leftOver, std::nullopt);
    }
    // Later, since the record that raised the balance is still being announced.
    heldBonus().subscribe(LocalApi::ManagersContext(),
                          {this, [this] { Later::run({this, [this] { payOwedBonuses(); }}); }},
                          SKIP_INITIAL);
}

std::optional<TransactionBenefit>
FirstPurchaseBonusManager::getPurchaseBonusBenefit(const PaymentProductId& id) const {
    if (Provided<IWeekendSaleBonus>::get().isRunning()) {
        return std::nullopt; // The weekend sale's own bonus takes its place.
    }
    const auto* bonus = std::ranges::find(BONUSES, id.productId, &PurchaseBonusInfo::productId);
    // A child product earns no bonus, and one listed payment for the product ends it: the first
    // InApp_Crystals10 brings 275 crystals, the second none.
    if (bonus == std::end(BONUSES) || id.childProductId ||
        PayerStatistics::getProductTransactionsCount(id) > 0) {
        return std::nullopt;
    }
    return TransactionBenefit::crystalsBenefit(bonus->crystals);
}

void FirstPurchaseBonusManager::appendFirstPurchaseBonus(TransactionBenefit& benefit,
                                                         const PaymentProductId& id) const {
    if (const auto bonus = getPurchaseBonusBenefit(id)) {
        BonusGiftExtensions::addBalance(benefit, BALANCE_ID, bonus->crystals);
    }
}

std::optional<TransactionBenefit>
FirstPurchaseBonusManager::givePurchaseBonus(const PaymentFullInfo& payment) {
    // Read from the payment and not from BONUSES, so that what is paid out is what this payment
    // carried.
    const int amount = payment.benefit.balances.getBalance(BALANCE_ID);
    if (amount <= 0) {
        return std::nullopt;
    }
    if (!isInRecord(payment)) {
        owed_.push_back(payment);
        return std::nullopt;
    }
    if (heldBonus().value() < amount) {
        return std::nullopt; // It was paid out at the log-in.
    }
    turnIntoCrystals(amount, payment.fullGameProductId());
    return TransactionBenefit::crystalsBenefit(amount);
}

void FirstPurchaseBonusManager::payOwedBonuses() {
    // The call was put off by Later, and the manager may have been replaced in the meantime.
    if (!isInstanceActive()) {
        return;
    }
    // The list is emptied before the loop, because givePurchaseBonus puts a payment that is still
    // not in the record back into owed_, and growing the vector while walking it would break the
    // loop.
    for (const PaymentFullInfo& payment : std::exchange(owed_, {})) {
        givePurchaseBonus(payment);
    }
}
