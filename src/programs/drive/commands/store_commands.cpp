// The store's own offers.

#include "board/discoveries/discoveries_manager.h"
#include "core/json/json.h"
#include "economy/wallet/balances_manager.h"
#include "popups/store/build_bundle/build_bundle_manager.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

/// The Fashion bundle's chest variants for each offer of the price list at that path, by the
/// number of bundles bought before, up to the first that has no extra value.
void printBundleChests(Driver&, const Phrase& phrase) {
    DiscoveriesManager::Instance(); // which derives the rarities
    std::ifstream file(phrase.text(0));
    std::stringstream text;
    text << file.rdbuf();
    const JSONObject priceList(text.str());
    const std::vector<BuildBundleChestDefinition> definitions =
        BuildBundleManager::createChestDefinitions();
    JSONObject table;
    for (const JSONType& entry : priceList.get<JSONArray>("payments")) {
        const JSONObject product = entry.as<JSONObject>();
        for (const JSONType& extra : product.get<JSONArray>("extraBenefits")) {
            const JSONObject child = extra.as<JSONObject>();
            const std::string childId = child.getString("productId", "");
            if (child.get<JSONObject>("benefit").getString("category", "") != "royalBundle") {
                continue;
            }
            JSONArray byCount;
            for (int count = 0; count <= std::ssize(BuildBundleManager::BUNDLE_DISCOUNTS);
                 ++count) {
                const float slot = BuildBundleManager::slotMaxRarity(
                    static_cast<float>(product.getInt("dollarPrice")),
                    child.get<JSONObject>("benefit").getInt("crystals"),
                    BuildBundleManager::discountAt(count));
                JSONArray chests;
                for (const MergeItemQuantity& chest :
                     BuildBundleManager::chestsList(slot, definitions)) {
                    chests.Add(
                        JSONObject{{"m", chest.mergeItemSerializationId}, {"a", chest.amount}});
                }
                byCount.Add(chests);
            }
            table.set(childId, byCount);
        }
    }
    std::puts(table.ToString().c_str());
    std::fflush(stdout);
}

/// The Fashion bundles bought, and the extra value of the next in percent.
JSONObject bundle() {
    const int percent = static_cast<int>(BuildBundleManager::Instance().discount().value() * 100);
    return {{"bought", BalancesManager::Instance()
                           .getBalance(BuildBundleManager::PURCHASE_COUNT_BALANCE)
                           .value()},
            {"extraValue", percent}};
}

const Command PRINT_BUNDLE_CHESTS{"print bundle chests of TEXT", printBundleChests,
                                  Command::Role::Aside};
const StateKey BUNDLE{"bundle", bundle};

} // namespace
