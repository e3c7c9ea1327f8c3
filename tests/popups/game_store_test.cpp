/*
 * Drives the store through its route and its buttons on a loaded game, and reads back what its
 * scene objects show. The fixture prepares the player and the board and opens the main board's
 * scene; each test then calls openStore and finds the pop-up again through store(). Tests that
 * need other prices replace the PricelistManager's list before they open the store. Taps and
 * openings let game time pass, so that what they set off has settled before the checks.
 */
#include "board/offers/flash_sale_controller.h"
#include "board/offers/merge_demand_manager.h"
#include "economy/payments/price_list.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/files.h"
#include "platform/render/sprite.h"
#include "platform/scene/state_layout.h"
#include "platform/stand_ins/stand_ins.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_widget.h"
#include "popups/store/ui/flash_offer_section.h"
#include "popups/store/ui/game_store_pop_up.h"
#include "support/loaded_game.h"
#include "support/open_board.h"
#include "tutorials/tutorial_manager.h"
#include "world/task_manager.h"

#include <gmock/gmock.h>

namespace {

using enum InputEvent::Type;

/// The store of the main board's scene, opened by its route, with a flash sale on offer.
class GameStoreTest : public LoadedGameTest {
protected:
    // The order matters: level, lesson and board items are all in place before the scene opens on
    // them.
    GameStoreTest() {
        setPlayerLevel(7);
        // Its lesson would hold the store's controls from the first opening on.
        TutorialManager::Instance().TutorialRoyalBundle->markAsFinished();
        sync();
        {
            // The inner block ends the OpenBoard's life before the scene opens on the main tasks.
            OpenBoard board;
            board.clear();
            board.put({0, 2, 0}, "makeupspa-creator:3");
            board.put({1, 2, 0}, "clothes-creator:4");
            board.put({2, 2, 0}, "jewelry-creator:2");
        }
        mainBoard().openMergeLevelScene(TaskManager::Instance().mainTasks());
        runFor(3);
    }

    // Each call back from the route adds its answer to results; the wait lets the pop-up appear,
    // so that store() can find it.
    void openStore(GameStoreRoute::Params params) {
        GameScene::activeScene()->gameStoreRoute().startGameStoreRoute(
            std::move(params), {}, [this](bool bought) { results.push_back(bought); });
        runFor(2);
    }

    // A store that has begun to hide is passed over, so after a reopening this finds the new one
    // and not the one on its way out. It throws when there is none, which spares callers a null
    // check. A reference from it is good only while that pop-up lives, hence the tests ask again
    // after each change.
    static GameStorePopUp& store() {
        for (const Ref<PopUp>& popUp : GameScene::activeScene()->popUps()) {
            if (auto* store = dynamic_cast<GameStorePopUp*>(popUp.get());
                store && !store->hideStarted()) {
                return *store;
            }
        }
        throw std::runtime_error("The store is not open");
    }

    // Names come in the order of the scene's children, so comparing two lists compares the order
    // of the sections too.
    static std::vector<std::string> shownSections() {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& section : store().sceneObject().get("sections").children()) {
            if (section->isActive()) {
                names.push_back(section->name());
            }
        }
        return names;
    }

    void tapAt(const Widget& widget) {
        touch(Press, widget.worldCenter());
        touch(Release, widget.worldCenter());
        runFor(2);
    }

    // One entry for each time a route has called back, true if something was bought; empty while
    // the route still runs.
    std::vector<bool> results;
};

TEST_F(GameStoreTest, AFailedPurchaseReopensTheStoreOfTheSameBoard) {
    openStore({.mergeSceneType = MergeSceneType::Zovorozev});
    // Taken before the purchase as the pattern for the reopened store. The missing boosters mark
    // it as the event's store.
    const std::vector<std::string> eventStore = shownSections();
    ASSERT_THAT(eventStore, testing::Not(testing::Contains("boosters")));

    StandIns::setAnswer("store", "fail");
    tapAt(store().sceneObject().get("pack1").get<Widget>("buyButton"));
    // The pop-up opened last is on top: here the message about the failed purchase, whose button
    // leads back to the store.
    const auto& popUps = GameScene::activeScene()->popUps();
    tapAt(popUps.back()->sceneObject().get<Widget>("continueButton"));
    EXPECT_EQ(shownSections(), eventStore);
    // The failure did not end the route: it went back to the store without calling its caller.
    EXPECT_TRUE(results.empty());
}

TEST_F(GameStoreTest, ARefreshRenewsOnlyTheSaleWhoseSectionAskedForIt) {
    // Enough for the refresh below, which costs 10.
    CrystalsManager::Instance().cheatAddCrystals(30);
    openStore({.scrollTo = StoreSection::FlashSale});
    // As on an event's board: a second sale beside the flash sale.
    const auto other = makeRef<FlashSaleController>(TaskManager::Instance().mainTasks(), "other");
    FlashOfferSection& second = store().sceneObject().get<FlashOfferSection>("eventCoinsSale");
    // Hands the second section's click on to the store's own signal, so that clicks from both
    // sections reach the same listeners. Only what the signal carries can then tell which sale is
    // meant.
    second.signalOnRefreshClick.AddListener(&store(), store().signalOnRefreshSaleButtonClick);
    second.setUpFlashSale(store(), other);
    runFor(1);
    // The offer is kept as JSON, a snapshot by content that a later renewal cannot change.
    const JSONObject otherOffer = other->storeOffer().value().toJSON();
    const int crystals = CrystalsManager::Instance().crystals().value();

    tapAt(store().flashSaleSection().sceneObject().get<Widget>("refreshButton"));
    // The tapped sale takes its 10 crystals and its next refresh goes up to 20, while the other
    // sale keeps both its price of 10 and its offer.
    EXPECT_EQ(CrystalsManager::Instance().crystals().value(), crystals - 10);
    EXPECT_EQ(MergeDemandManager::Instance().flashSaleController()->getRefreshSaleCrystalsPrice(),
              20);
    EXPECT_EQ(other->getRefreshSaleCrystalsPrice(), 10);
    EXPECT_EQ(other->storeOffer().value().toJSON(), otherOffer);
}

TEST_F(GameStoreTest, ThePacksCloseUpOverOneMissingFromThePriceList) {
    JSONObject prices =
        *JSONType::parse(*Files::read(Files::besideProgram("content/server/price_list.json")))
             .toObject();
    // The array shares its contents with the object it came from, so erasing here changes prices
    // itself.
    std::erase_if(prices.get<JSONArray>("payments").root(), [](const JSONType& product) {
        return product.toObject()->getString("productId") == "crystals_20";
    });
    FullPriceList priceList;
    priceList.fromJSON(prices);
    PricelistManager::Instance().setNewPriceList(priceList);

    openStore({.scrollTo = StoreSection::Crystals});
    std::vector<std::string> shown;
    for (const char* name : {"pack1", "pack2", "pack3", "pack4", "pack5", "pack6"}) {
        SceneObject& row = store().sceneObject().get(name);
        // The rows are fixed and the packs are dealt out to them in order. With one pack gone the
        // later ones move up a row, and it is the last row that hides, not the one whose pack is
        // missing.
        shown.push_back(row.isActive() ? row.get<Label>("quantity").text() : "hidden");
    }
    EXPECT_THAT(shown, testing::ElementsAre("100", "250", "550", "2 550", "5 200", "hidden"));
}

/// What a bundle's card shows: each prize as its picture and its caption, and the look it takes.
struct ShownBundle {
    // The sprite's name, a space and the caption, such as "icons/crystals 300".
    std::vector<std::string> prizes;
    // The active state of the card's StateLayout, or "none" if the card has no such component.
    std::string layout;
};

// Bundles are children of a product, listed under its extraBenefits, so the search goes two levels
// deep. The local copies of arrays and objects share their contents with prices, which is why
// setValue on entry reaches the list. An id that is not found changes nothing and raises no error.
void replaceBundleBenefit(JSONObject& prices, const std::string& id, const std::string& benefit) {
    JSONArray products = prices.get<JSONArray>("payments");
    for (const JSONType& product : products.root()) {
        JSONArray children = product.toObject()->get<JSONArray>("extraBenefits");
        for (const JSONType& child : children.root()) {
            if (JSONObject entry = *child.toObject(); entry.getString("productId") == id) {
                entry.setValue("benefit", JSONType::parse(benefit));
            }
        }
    }
}

// Three bundles get made-up contents with four, five and seven prizes that could be shown, and one
// opening of the store then checks all three cards.
TEST_F(GameStoreTest, ABundleShowsItsCrystalsUnlimitedEnergyAndItemsInFourOrSixPlaces) {
    JSONObject prices =
        *JSONType::parse(*Files::read(Files::besideProgram("content/server/price_list.json")))
             .toObject();
    // Coins and plain energy have no place on the card.
    replaceBundleBenefit(prices, "shop_bundle_1",
                         R"({"crystals": 300, "unlimitedEnergy": 7200000, "coins": 500,
                             "energy": 40, "mergeItems": [
                             {"m": "booster-split-item:2", "a": 2, "tableId": "main"},
                             {"m": "chest-gift-energy:0", "a": 1, "tableId": "main"}]})");
    // Five prizes fit neither look, so the card keeps the one it has.
    replaceBundleBenefit(prices, "shop_bundle_2",
                         R"({"crystals": 200, "mergeItems": [
                             {"m": "booster-split-item:2", "a": 1, "tableId": "main"},
                             {"m": "booster-supercharger-item:2", "a": 2, "tableId": "main"},
                             {"m": "chest-gift-energy:0", "a": 3, "tableId": "main"},
                             {"m": "chest-gift-boosters:0", "a": 4, "tableId": "main"}]})");
    // Items beyond the sixth place are left out.
    replaceBundleBenefit(prices, "shop_bundle_3",
                         R"({"unlimitedEnergy": 600000, "mergeItems": [
                             {"m": "booster-split-item:2", "a": 1, "tableId": "main"},
                             {"m": "booster-supercharger-item:2", "a": 2, "tableId": "main"},
                             {"m": "chest-gift-energy:0", "a": 3, "tableId": "main"},
                             {"m": "chest-gift-energy:1", "a": 4, "tableId": "main"},
                             {"m": "chest-gift-boosters:0", "a": 5, "tableId": "main"},
                             {"m": "next-generator-chest:0", "a": 6, "tableId": "main"}]})");
    FullPriceList priceList;
    priceList.fromJSON(prices);
    PricelistManager::Instance().setNewPriceList(priceList);

    openStore({});
    const auto shown = [](const char* name) {
        SceneObject& bundle = store().sceneObject().get(name);
        const StateLayout* looks = bundle.component<StateLayout>();
        ShownBundle result{.layout = looks ? looks->activeState() : "none"};
        for (const Ref<SceneObject>& holder : bundle.get("prizes").children()) {
            // A place counts only if its parents are active too, which leaves out places that the
            // look hides, and if its icon is on, which leaves out places without a prize.
            if (holder->isActiveInTree() && holder->get("icon").isActive()) {
                result.prizes.push_back(holder->get<SpriteWidget>("icon").sprite()->name() + " " +
                                        holder->get<Label>("label").text());
            }
        }
        return result;
    };

    const ShownBundle first = shown("bundle1");
    // The order is crystals, unlimited energy, then the items as listed. The energy is given in
    // milliseconds: 7200000 is two hours.
    EXPECT_THAT(first.prizes, testing::ElementsAre(
                                  "icons/crystals 300", "icons/energy_unlimited 2h",
                                  "items/booster-split-item/2 x2", "items/chest-gift-energy/0 x1"));
    EXPECT_EQ(first.layout, "FourPrizesLayout");

    const ShownBundle second = shown("bundle2");
    // Crystals and four items make five prizes, of which four find a place; no look is chosen, so
    // the state stays empty.
    EXPECT_EQ(second.prizes.size(), 4u);
    EXPECT_EQ(second.layout, "");

    const ShownBundle third = shown("bundle3");
    // The energy, 600000 ms or ten minutes, takes the first place and leaves five for the six
    // items, so next-generator-chest drops out.
    EXPECT_THAT(third.prizes,
                testing::ElementsAre("icons/energy_unlimited 10m", "items/booster-split-item/2 x1",
                                     "items/booster-supercharger-item/2 x2",
                                     "items/chest-gift-energy/0 x3", "items/chest-gift-energy/1 x4",
                                     "items/chest-gift-boosters/0 x5"));
    EXPECT_EQ(third.layout, "SixPrizesLayout");
}

} // namespace
