#include "board/offers/flash_sale_controller.h"
#include "board/offers/merge_demand_manager.h"
#include "economy/payments/price_list.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/files.h"
#include "platform/stand_ins/stand_ins.h"
#include "platform/ui/label.h"
#include "popups/store/ui/flash_offer_section.h"
#include "popups/store/ui/game_store_pop_up.h"
#include "support/loaded_game.h"
#include "support/open_board.h"
#include "world/task_manager.h"

#include <gmock/gmock.h>

namespace {

using enum InputEvent::Type;

/// The store of the main board's scene, opened by its route, with a flash sale on offer.
class GameStoreTest : public LoadedGameTest {
protected:
    GameStoreTest() {
        setPlayerLevel(7);
        sync();
        {
            OpenBoard board;
            board.clear();
            board.put({0, 2, 0}, "makeupspa-creator:3");
            board.put({1, 2, 0}, "clothes-creator:4");
            board.put({2, 2, 0}, "jewelry-creator:2");
        }
        mainBoard().openMergeLevelScene(TaskManager::Instance().mainTasks());
        runFor(3);
    }

    void openStore(GameStoreRoute::Params params) {
        GameScene::activeScene()->gameStoreRoute().startGameStoreRoute(
            std::move(params), {}, [this](bool bought) { results.push_back(bought); });
        runFor(2);
    }

    static GameStorePopUp& store() {
        for (const Ref<PopUp>& popUp : GameScene::activeScene()->popUps()) {
            if (auto* store = dynamic_cast<GameStorePopUp*>(popUp.get());
                store && !store->hideStarted()) {
                return *store;
            }
        }
        throw std::runtime_error("The store is not open");
    }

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

    std::vector<bool> results;
};

TEST_F(GameStoreTest, AFailedPurchaseReopensTheStoreOfTheSameBoard) {
    openStore({.mergeSceneType = MergeSceneType::Zovorozev});
    const std::vector<std::string> eventStore = shownSections();
    ASSERT_THAT(eventStore, testing::Not(testing::Contains("boosters")));

    StandIns::setAnswer("store", "fail");
    tapAt(store().sceneObject().get("pack1").get<Widget>("buyButton"));
    const auto& popUps = GameScene::activeScene()->popUps();
    tapAt(popUps.back()->sceneObject().get<Widget>("continueButton"));
    EXPECT_EQ(shownSections(), eventStore);
    EXPECT_TRUE(results.empty());
}

TEST_F(GameStoreTest, ARefreshRenewsOnlyTheSaleWhoseSectionAskedForIt) {
    CrystalsManager::Instance().cheatAddCrystals(30);
    openStore({.scrollTo = StoreSection::FlashSale});
    // As on an event's board: a second sale beside the flash sale.
    const auto other = makeRef<FlashSaleController>(TaskManager::Instance().mainTasks(), "other");
    FlashOfferSection& second = store().sceneObject().get<FlashOfferSection>("eventCoinsSale");
    second.signalOnRefreshClick.AddListener(&store(), store().signalOnRefreshSaleButtonClick);
    second.setUpFlashSale(store(), other);
    runFor(1);
    const JSONObject otherOffer = other->storeOffer().value().toJSON();
    const int crystals = CrystalsManager::Instance().crystals().value();

    tapAt(store().flashSaleSection().sceneObject().get<Widget>("refreshButton"));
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
        shown.push_back(row.isActive() ? row.get<Label>("quantity").text() : "hidden");
    }
    EXPECT_THAT(shown, testing::ElementsAre("100", "250", "550", "2 550", "5 200", "hidden"));
}

} // namespace
