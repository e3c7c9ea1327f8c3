#include "server/payments/product_benefit.h"

#include "platform/base/clock.h"
#include "server/actions/benefits.h"
#include "server/event_tables.h"
#include "server/settings.h"

#include <algorithm>
#include <cmath>

namespace server {
namespace {

std::optional<std::string> variationOf(const JSONObject& payment) {
    std::optional<std::string> variation = payment.getString("variationId");
    return variation && !variation->empty() ? variation : std::nullopt;
}

JSONObject listedBenefit(const Settings& settings, const std::string& productId,
                         const std::optional<std::string>& variation) {
    const auto product =
        findIn(settings.priceList.get<JSONArray>("payments"), "productId", JSONType(productId));
    const auto listed = product && variation ? findIn(product->get<JSONArray>("extraBenefits"),
                                                      "productId", JSONType(*variation))
                                             : product;
    if (!listed) {
        throw Refusal("No such product");
    }
    return listed->get<JSONObject>("benefit").clone();
}

/// The item that the player's sale offered, as its history keeps it, when the rules let the
/// placeholder stand for it. A sale offers only what is rare enough, so that no history that a
/// client writes can turn the pack into any item it likes.
std::optional<JSONType> offeredItem(const Settings& settings, const std::string& placeholder,
                                    const JSONObject& player) {
    const auto rule =
        settings.purchaseRules.get<JSONObject>("saleOfferedItems").getObject(placeholder);
    if (!rule) {
        return std::nullopt;
    }
    const JSONArray history = player.get<JSONObject>("ongoingEvents")
                                  .get<JSONObject>("salesHistory")
                                  .get<JSONArray>("saleHistoryInfo");
    const auto entry = findIn(history, "saleId", (*rule)["saleId"]);
    const JSONType offered =
        entry ? entry->get<JSONObject>("customParameters")[rule->getString("parameter", "")]
              : JSONType();
    const JSONArray items = rule->get<JSONArray>("items");
    if (offered.text() && std::ranges::find(items, offered) != items.end()) {
        return offered;
    }
    return std::nullopt;
}

/// What the placeholder may stand for: the item that a sale offered, or else those of the rules.
JSONArray choicesFor(const Settings& settings, const std::string& placeholder,
                     const JSONObject& player) {
    if (std::optional<JSONType> offered = offeredItem(settings, placeholder, player)) {
        JSONArray only;
        only.Add(std::move(*offered));
        return only;
    }
    return settings.purchaseRules.get<JSONObject>("placeholderItems").get<JSONArray>(placeholder);
}

/// Puts the game's item in place of each placeholder of the list, where it is one of the items
/// that the placeholder may stand for. Whatever else differs is left for the comparison to find.
void fillPlaceholders(const Settings& settings, const JSONObject& listed, const JSONObject& asked,
                      const JSONObject& player) {
    const JSONArray items = listed.get<JSONArray>("mergeItems");
    const JSONArray chosen = asked.get<JSONArray>("mergeItems");
    for (int i = 0; i < std::min(items.Count(), chosen.Count()); ++i) {
        JSONObject item = items.getObject(i).value_or(JSONObject());
        const JSONArray choices = choicesFor(settings, item.getString("m", ""), player);
        const JSONType& choice = chosen.getObject(i).value_or(JSONObject())["m"];
        if (std::ranges::find(choices, choice) != choices.end()) {
            item.setValue("m", choice);
        }
    }
}

constexpr const char* SALE_CRYSTALS = "saleBonusInAppCrystals";
constexpr const char* SALE_ENERGY = "saleBonusInAppEnergy";
/// The player's weekend sale runs now: its length (content/events/weekend_sale.json) from the
/// start of its window.
bool isWeekendSaleRunning(const JSONObject& player) {
    const int64_t start =
        player.get<JSONObject>("ongoingEvents").get<JSONObject>("weekendSale").getLong("startTime");
    const int64_t now = Clock::nowMs();
    return start > 0 && start <= now &&
           now < start + eventTable("weekend_sale").getLong("lengthMs");
}

/// The sale's share of what the listed benefit holds, rounded up in single precision as the game
/// does.
int saleBonusOf(int amount) {
    const float share = eventTable("weekend_sale").getFloat("bonusShare");
    return amount > 0 ? static_cast<int>(std::ceil(static_cast<float>(amount) * share)) : 0;
}

/// Takes the weekend sale's balances out of the benefit, and gives their amounts.
std::pair<int, int> takeOutSaleBonus(const JSONObject& benefit) {
    JSONArray list = benefit.get<JSONObject>("balances").get<JSONArray>("list");
    std::vector<JSONType>& balances = list.root();
    int crystals = 0;
    int energy = 0;
    std::erase_if(balances, [&](const JSONType& balance) {
        const JSONObject entry = balance.as<JSONObject>();
        const std::string currency = entry.getString("currency", "");
        if (currency == SALE_CRYSTALS) {
            crystals += entry.getInt("amount");
        } else if (currency == SALE_ENERGY) {
            energy += entry.getInt("amount");
        } else {
            return false;
        }
        return true;
    });
    return {crystals, energy};
}

/// The weekend sale's bonus goes with a payment only while the sale runs, as half of the listed
/// crystals and energy. Asked for then, any other amount is refused; asked for when the sale has
/// ended meanwhile, it is left out.
void addSaleBonus(const JSONObject& benefit, std::pair<int, int> asked, const JSONObject& player) {
    if ((asked.first <= 0 && asked.second <= 0) || !isWeekendSaleRunning(player)) {
        return;
    }
    const int crystals = saleBonusOf(benefit.getInt("crystals"));
    const int energy = saleBonusOf(benefit.getInt("energy"));
    if (asked.first != crystals || asked.second != energy) {
        throw Refusal("The weekend sale's bonus is not that of the product");
    }
    JSONArray list = arrayAt(objectAt(benefit, "balances"), "list");
    if (crystals > 0) {
        list.Add(JSONObject{{"currency", SALE_CRYSTALS}, {"amount", crystals}});
    }
    if (energy > 0) {
        list.Add(JSONObject{{"currency", SALE_ENERGY}, {"amount", energy}});
    }
}

std::string bonusBalance(const Settings& settings) {
    return settings.purchaseRules.get<JSONObject>("firstPurchaseBonus").getString("balance", "");
}

/// Takes the bonus out of the benefit's balances, and answers whether it held any.
bool takeOutBonus(const Settings& settings, const JSONObject& benefit) {
    const JSONType currency(bonusBalance(settings));
    JSONArray list = benefit.get<JSONObject>("balances").get<JSONArray>("list");
    std::vector<JSONType>& balances = list.root();
    const auto bonus = std::ranges::remove_if(balances, [&](const JSONType& balance) {
        return balance.as<JSONObject>()["currency"] == currency;
    });
    const bool held = std::any_of(bonus.begin(), bonus.end(), [](const JSONType& balance) {
        return balance.as<JSONObject>().getInt("amount") > 0;
    });
    balances.erase(bonus.begin(), bonus.end());
    return held;
}

/// The crystals of the first-purchase bonus that a payment of the product would bring now.
int dueBonus(const Settings& settings, const std::string& productId,
             const std::optional<std::string>& variation, const JSONObject& player) {
    const int crystals = settings.purchaseRules.get<JSONObject>("firstPurchaseBonus")
                             .get<JSONObject>("crystals")
                             .getInt(productId);
    // While the weekend sale runs, its own bonus takes the place of this one.
    if (variation || crystals <= 0 || isWeekendSaleRunning(player)) {
        return 0;
    }
    const auto transactions = player.get<JSONObject>("coreData").get<JSONArray>("transactions");
    const bool boughtBefore = std::ranges::any_of(transactions, [&](const JSONType& payment) {
        const JSONObject brief = payment.as<JSONObject>();
        return brief.getString("gameProductId", "") == productId && !variationOf(brief);
    });
    return boughtBefore ? 0 : crystals;
}

void addBonus(const Settings& settings, JSONObject benefit, int crystals) {
    const JSONObject balances = objectAt(benefit, "balances");
    arrayAt(balances, "list")
        .Add(JSONObject{{"currency", bonusBalance(settings)}, {"amount", crystals}});
}

/// The chests that a bundle of that offer may hold at the player's purchase count, from the table
/// that tools/build_bundle_chests.py writes; none for a product that is no such bundle.
std::optional<JSONArray> bundleChests(const Settings& settings, const std::string& variation,
                                      const JSONObject& player) {
    const JSONObject rule = settings.purchaseRules.get<JSONObject>("buildBundle");
    const std::optional<JSONArray> byCount = rule.get<JSONObject>("chests").getArray(variation);
    if (!byCount || byCount->empty()) {
        return std::nullopt;
    }
    const std::int64_t count = balanceOf(player, rule.getString("countBalance", ""));
    const int step = static_cast<int>(std::clamp<std::int64_t>(count, 0, byCount->Count() - 1));
    return byCount->getArray(step).value_or(JSONArray());
}

/// A bundle that the player completes: the listed benefit followed by exactly that many chests,
/// each one that the table gives for the offer now. Takes the chests out of what was asked, adds
/// them to the listed benefit, and counts the purchase with its grant.
void completeBundle(const Settings& settings, const JSONArray& allowed, JSONObject listed,
                    const JSONObject& asked) {
    const JSONObject rule = settings.purchaseRules.get<JSONObject>("buildBundle");
    const int chests = rule.getInt("chestsPerBundle");
    std::vector<JSONType>& items = asked.get<JSONArray>("mergeItems").root();
    if (std::ssize(items) < chests) {
        throw Refusal("The bundle lacks its chests");
    }
    JSONArray listedItems = arrayAt(listed, "mergeItems");
    for (auto chest = items.end() - chests; chest != items.end(); ++chest) {
        const JSONObject item = chest->as<JSONObject>();
        const bool isAllowed = std::ranges::any_of(allowed, [&](const JSONType& variant) {
            const JSONObject choice = variant.as<JSONObject>();
            return item["m"] == choice["m"] && item.getInt("a") == choice.getInt("a") &&
                   item.getString("tableId", "") == "main";
        });
        if (!isAllowed) {
            throw Refusal("A chest that the bundle does not offer");
        }
        listedItems.addValue(JSONType(item.clone()));
    }
    items.erase(items.end() - chests, items.end());
    const JSONObject balances = objectAt(listed, "balances");
    arrayAt(balances, "list")
        .Add(JSONObject{{"currency", rule.getString("countBalance", "")}, {"amount", 1}});
}

} // namespace

JSONObject benefitOfRequest(const Settings& settings, const JSONObject& request,
                            const JSONObject& player) {
    const std::string productId = requireText(request, "storeProductId");
    // The store knows each product by its own id.
    if (requireText(request, "gameProductId") != productId) {
        throw Refusal("The product is not the one that the store sells");
    }
    const std::optional<std::string> variation = variationOf(request);
    const JSONObject benefit = listedBenefit(settings, productId, variation);
    const JSONObject asked = requireObject(request, "benefit").clone();

    fillPlaceholders(settings, benefit, asked, player);
    const bool asksForBonus = takeOutBonus(settings, asked);
    const std::optional<JSONArray> chests =
        variation ? bundleChests(settings, *variation, player) : std::nullopt;
    const JSONObject compared = benefit.clone();
    if (chests) {
        completeBundle(settings, *chests, benefit, asked);
    }
    const std::pair<int, int> saleBonus = takeOutSaleBonus(asked);
    if (withoutBlanks(JSONType(asked)) != withoutBlanks(JSONType(compared))) {
        throw Refusal("The benefit is not that of the product");
    }
    // One that is not due is left out, as the game may not have heard of the last payment yet.
    if (const int bonus = dueBonus(settings, productId, variation, player);
        asksForBonus && bonus > 0) {
        addBonus(settings, benefit, bonus);
    }
    addSaleBonus(benefit, saleBonus, player);
    return benefit;
}

JSONObject withoutUndueBonus(const Settings& settings, const JSONObject& info,
                             const JSONObject& player) {
    const JSONObject benefit = info.get<JSONObject>("benefit").clone();
    const std::string productId = info.getString("gameProductId", "");
    if (dueBonus(settings, productId, variationOf(info), player) == 0) {
        takeOutBonus(settings, benefit);
    }
    return benefit;
}

} // namespace server
