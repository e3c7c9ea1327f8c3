/*
 * Pays, reports and displays the economy's own parts of a reward, with one link for each kind of
 * content: crystals, energy, coins, tickets, experience and named balances. A link picks its own
 * fields out of the shared `TransactionBenefit`, so the chain can hand the same reward to all of
 * them. There are two ways to pay: `applyBenefit` works on a `Player` record, while
 * `applyBenefitOnClient` goes through the live managers. The links hold no state besides the
 * currency that their common base keeps for analytics. The classes are local to this file, and the
 * factories at its end hand them out as `IBenefitProcessor`.
 */
#include "economy/rewards/benefit_processors.h"

#include "analytics/analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/merge_player.h"
#include "backend/player/player.h"
#include "economy/energy/energy_manager.h"
#include "economy/energy/player_energy_info.h"
#include "economy/experience/experience_manager.h"
#include "economy/rewards/benefit_processor.h"
#include "economy/rewards/own_confirmations.h"
#include "economy/rewards/transaction_items.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/patterns/provided.h"
#include "platform/base/log.h"

namespace {

using Benefit = TransactionBenefit;
using Confirmation = std::optional<PaymentConfirmationInfo>;
using OptionalId = std::optional<std::string>;

// An engaged but default-built info means "this link answers".
// `TransactionBenefitProcessor::getConfirmation` stops at the first such answer and attaches the
// reward to it, so a link has nothing to fill in.
Confirmation confirmIf(bool condition) {
    return condition ? Confirmation(std::in_place) : std::nullopt;
}

// Zero and negative amounts give an empty list, so a link can return the result as it is or go on
// appending to it: 5 gives one item built from 5, and 0 gives none.
template <class Item>
TransactionItems itemIfAny(int amount) {
    return amount > 0 ? TransactionItems{makeRef<Item>(amount)} : TransactionItems();
}

// For links that do not pay into a local record: a positive amount is logged and nothing is
// thrown, so the links after this one still run. Zero stays silent because the chain calls a link
// for every reward, including those that hold none of its currency.
void refuseLocalApply(int amount, std::string_view processor) {
    if (amount > 0) {
        Log::error("{} must use applyBenefitOnClient or backend processing", processor);
    }
}

/// A link with an amount that analytics count as a currency.
class ReportingProcessor : public IBenefitProcessor {
protected:
    explicit ReportingProcessor(PaymentCurrency currency) : currency_(currency) {}

    // The subclass chooses the field that counts; zero or less means that there is nothing to
    // report.
    virtual int reportedAmount(const Benefit& benefit) const = 0;

    // Sends at most one event per link and reward. What `reportedAmount` leaves out, such as
    // unlimited energy or a balance other than lollipops, is not logged here.
    void logBenefitToAnalytics(GameEconomyAnalyticsType analyticsType, const Benefit& benefit,
                               RefererCategory referer, const CurrentEvent& event,
                               const OptionalId& productId, GameEconomyType type) const override {
        // Experience events do not carry the caller's product id; the other currencies pass it on,
        // even when it is nullopt.
        const bool namesProduct = currency_ != PaymentCurrency::Experience;
        if (const int amount = reportedAmount(benefit); amount > 0) {
            AnalyticsManager::Instance().logGameEconomyEvent(analyticsType, type, currency_, amount,
                                                             referer, event,
                                                             namesProduct ? productId : "");
        }
    }

private:
    // Set at construction and used for reporting alone; how the content is paid is up to the
    // subclass.
    PaymentCurrency currency_;
};

struct CrystalsBenefitProcessor : ReportingProcessor {
    CrystalsBenefitProcessor() : ReportingProcessor(PaymentCurrency::Crystals) {}

    int reportedAmount(const Benefit& benefit) const override { return benefit.crystals; }

    void applyBenefit(Guid, Player& player, const Benefit& benefit, BackendTime) const override {
        // The clamp keeps a negative amount from taking crystals away: a record with 100 stays at
        // 100 for a benefit of -20, and goes to 120 for one of 20.
        player.coreData.crystals += std::max(benefit.crystals, 0);
    }

    void applyBenefitOnClient(GameEconomyAnalyticsType type, const Benefit& benefit,
                              RefererCategory referer, const CurrentEvent& event,
                              const OptionalId& productId) const override {
        if (benefit.crystals > 0) {
            // `SaveLater` goes with the `sendFromBuffer` call that `TransactionBenefitProcessor`
            // makes after the last link, so that one delivery can cover the whole reward.
            CrystalsManager::Instance().addCrystals(benefit.crystals, referer, type, event,
                                                    productId, PendingActionMode::SaveLater);
        }
    }

    // Without crystals the answer is nullopt, which lets the chain go on to the next link.
    Confirmation getConfirmation(const Benefit& gift) const override {
        return confirmIf(gift.crystals > 0);
    }

    TransactionItems getTransactionItems(const Benefit& gift) const override {
        return itemIfAny<CrystalsTransactionItem>(gift.crystals);
    }
};

// Covers three separate fields: plain energy, unlimited energy in milliseconds and the optional
// extra energy. All three are paid and displayed, but plain energy alone counts for analytics and
// for the confirmation.
struct EnergyBenefitProcessor : ReportingProcessor {
    EnergyBenefitProcessor() : ReportingProcessor(PaymentCurrency::Energy) {}

    int reportedAmount(const Benefit& benefit) const override { return benefit.energy; }

    void applyBenefit(Guid, Player& player, const Benefit& benefit,
                      BackendTime actionTime) const override {
        // Both pointers are followed without a check, and before any amount is looked at, so the
        // record must already hold `mergeData` and `energyInfo` even for a reward without energy.
        PlayerEnergyInfo& info = *player.mergeData->energyInfo;
        info.boughtEnergy += std::max(benefit.energy, 0);
        // The explicit type is needed because the field is 64-bit and the literal 0 is an int,
        // from which `std::max` could not deduce a single type.
        info.boughtEnergyTime += std::max<std::int64_t>(benefit.unlimitedEnergy, 0);
        if (benefit.extraEnergy) {
            // The start of the extra energy is tied to the time that the caller gives; this link
            // reads no clock of its own.
            info.extraEnergyInfo.addInfo(*benefit.extraEnergy, actionTime);
        }
    }

    void applyBenefitOnClient(GameEconomyAnalyticsType type, const Benefit& benefit,
                              RefererCategory referer, const CurrentEvent& event,
                              const OptionalId& productId) const override {
        EnergyManager& energy = EnergyManager::Instance();
        // Runs for every reward, with zero energy too, and passes the amount on unclamped; the two
        // calls below are made only when there is something to add.
        energy.addEnergy(benefit.energy, referer, type, event, productId);
        if (benefit.unlimitedEnergy > 0) {
            energy.addUnlimitedEnergy(benefit.unlimitedEnergy);
        }
        if (benefit.extraEnergy) {
            energy.buyExtraEnergy(*benefit.extraEnergy);
        }
    }

    // A gift of unlimited or extra energy alone gets no answer here, so the chain asks the links
    // that follow.
    Confirmation getConfirmation(const Benefit& gift) const override {
        return confirmIf(gift.energy > 0);
    }

    // The order matters to `BonusGiftExtensions::asTransactionItem`, which takes the first item of
    // the whole chain: a gift with both plain and unlimited energy puts the plain energy forward.
    TransactionItems getTransactionItems(const Benefit& gift) const override {
        TransactionItems items = itemIfAny<EnergyTransactionItem>(gift.energy);
        if (gift.unlimitedEnergy > 0) {
            items.push_back(makeRef<UnlimitedEnergyTransactionItem>(gift.unlimitedEnergy));
        }
        if (gift.extraEnergy) {
            items.push_back(makeRef<ExtraEnergyTransactionItem>(*gift.extraEnergy));
        }
        return items;
    }
};

struct CoinsBenefitProcessor : ReportingProcessor {
    CoinsBenefitProcessor() : ReportingProcessor(PaymentCurrency::Coins) {}

    int reportedAmount(const Benefit& benefit) const override { return benefit.coins; }

    // The record is left as it is; a positive amount leaves an error in the log and nothing else.
    void applyBenefit(Guid, Player&, const Benefit& benefit, BackendTime) const override {
        refuseLocalApply(benefit.coins, "CoinsBenefitProcessor");
    }

    void applyBenefitOnClient(GameEconomyAnalyticsType type, const Benefit& benefit,
                              RefererCategory referer, const CurrentEvent& event,
                              const OptionalId& productId) const override {
        if (benefit.coins > 0) {
            CoinsManager::Instance().addCoins(benefit.coins, referer, type, event, productId,
                                              PendingActionMode::SaveLater);
        }
    }

    /// Always, so that no link after this one is ever asked.
    Confirmation getConfirmation(const Benefit&) const override { return confirmIf(true); }

    TransactionItems getTransactionItems(const Benefit& gift) const override {
        return itemIfAny<CoinsTransactionItem>(gift.coins);
    }
};

struct TicketsBenefitProcessor : ReportingProcessor {
    TicketsBenefitProcessor() : ReportingProcessor(PaymentCurrency::Tickets) {}

    int reportedAmount(const Benefit& benefit) const override { return benefit.tickets; }

    void applyBenefit(Guid, Player&, const Benefit& benefit, BackendTime) const override {
        refuseLocalApply(benefit.tickets, "TicketsBenefitProcessor");
    }

    void applyBenefitOnClient(GameEconomyAnalyticsType type, const Benefit& benefit,
                              RefererCategory referer, const CurrentEvent& event,
                              const OptionalId& productId) const override {
        if (benefit.tickets > 0) {
            TicketsManager::Instance().addTickets(benefit.tickets, referer, type, event, productId);
        }
    }

    // Answers without looking at the gift, as coins do, so the chain ends here whenever it gets
    // this far.
    Confirmation getConfirmation(const Benefit&) const override { return confirmIf(true); }

    TransactionItems getTransactionItems(const Benefit& gift) const override {
        return itemIfAny<TicketsTransactionItem>(gift.tickets);
    }
};

struct ExperienceBenefitProcessor : ReportingProcessor {
    ExperienceBenefitProcessor() : ReportingProcessor(PaymentCurrency::Experience) {}

    int reportedAmount(const Benefit& benefit) const override { return benefit.experience; }

    void applyBenefit(Guid, Player&, const Benefit& benefit, BackendTime) const override {
        refuseLocalApply(benefit.experience, "ExperienceBenefitProcessor");
    }

    // The product id is dropped, just as this link's analytics do not carry it, and the amount
    // reaches the manager without a check for zero.
    void applyBenefitOnClient(GameEconomyAnalyticsType type, const Benefit& benefit,
                              RefererCategory referer, const CurrentEvent& event,
                              const OptionalId&) const override {
        ExperienceManager::Instance().addExperience(benefit.experience, referer, type, event);
    }

    Confirmation getConfirmation(const Benefit&) const override { return confirmIf(true); }

    TransactionItems getTransactionItems(const Benefit& gift) const override {
        return itemIfAny<ExperienceTransactionItem>(gift.experience);
    }
};

// One link serves every named balance, so a new name is paid without a new class. Reporting and
// display go by fixed names instead: analytics count lollipops, and `getTransactionItems` has a
// branch for each name that it can show.
struct BalancesBenefitProcessor : ReportingProcessor {
    BalancesBenefitProcessor() : ReportingProcessor(PaymentCurrency::Lollipops) {}

    int reportedAmount(const Benefit& benefit) const override {
        return benefit.balances.getBalance("lollipop");
    }

    void applyBenefit(Guid, Player& player, const Benefit& benefit, BackendTime) const override {
        // The names come from the reward, so balances that it does not mention are not touched.
        // Amounts are added unclamped, unlike crystals and energy. The record must already have
        // its `balances`.
        for (const std::string& name : benefit.balances.currencies()) {
            player.coreData.balances->addToBalance(name, benefit.balances.getBalance(name));
        }
    }

    void applyBenefitOnClient(GameEconomyAnalyticsType, const Benefit& benefit, RefererCategory,
                              const CurrentEvent&, const OptionalId&) const override {
        for (const std::string& name : benefit.balances.currencies()) {
            BalancesManager::Instance().addToBalance(name, benefit.balances.getBalance(name));
        }
    }

    /// A bought Gems Bank is paid and shown by the bank's own pop-up.
    Confirmation getConfirmation(const Benefit& gift) const override {
        // The feature is reached through an interface, so the economy need not depend on it. A
        // nullopt from it sends the chain on to the next link, if there is one.
        return Provided<IOwnConfirmations>::get().confirmation(gift);
    }

    // Items come in the order of the branches below, not in that of the balances. A name without a
    // branch is still paid, but adds nothing to the list.
    TransactionItems getTransactionItems(const Benefit& gift) const override {
        const PlayerBalances& balances = gift.balances;
        TransactionItems items;
        // Presence alone decides here; the amount is not read, so one item appears whatever it is.
        if (balances.contains("battlePassGold")) {
            items.push_back(makeRef<GoldTicketTransactionItem>());
        }
        // Two balances are shown as one item: 2 of the first and 1 of the second appear as 3
        // slots.
        const int slots = balances.getBalance("inventorySlotItem") +
                          balances.getBalance("inventorySlotItemOverMax");
        if (slots > 0) {
            items.push_back(makeRef<InventorySlotTransactionItem>(slots));
        }
        if (const int days = balances.getBalance("vipPass"); days > 0) {
            items.push_back(makeRef<VipPassTransactionItem>(days));
        }
        // The amount decides only whether the item appears: 1 and 3 both give a single item.
        if (balances.getBalance("rechargeOffer") > 0) {
            items.push_back(makeRef<GeneratorsRechargeTransactionItem>());
        }
        if (const int lollipops = balances.getBalance("lollipop"); lollipops > 0) {
            items.push_back(makeRef<LollipopTransactionItem>(lollipops));
        }
        return items;
    }
};

} // namespace

namespace BenefitProcessors {

// Like the factories below, builds a new link on each call and hands its sole ownership to the
// caller.
std::unique_ptr<IBenefitProcessor> crystals() {
    return std::make_unique<CrystalsBenefitProcessor>();
}

std::unique_ptr<IBenefitProcessor> energy() {
    return std::make_unique<EnergyBenefitProcessor>();
}

std::unique_ptr<IBenefitProcessor> coins() {
    return std::make_unique<CoinsBenefitProcessor>();
}

std::unique_ptr<IBenefitProcessor> tickets() {
    return std::make_unique<TicketsBenefitProcessor>();
}

std::unique_ptr<IBenefitProcessor> experience() {
    return std::make_unique<ExperienceBenefitProcessor>();
}

std::unique_ptr<IBenefitProcessor> balances() {
    return std::make_unique<BalancesBenefitProcessor>();
}

} // namespace BenefitProcessors
