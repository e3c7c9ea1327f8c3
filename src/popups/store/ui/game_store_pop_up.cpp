/*
 * Builds the store pop-up and carries clicks out of it. The first frame opens and fills the
 * sections, which `params_` narrows for an event's board; once the pop-up is fully visible, a due
 * lesson runs or the list scrolls to where `params_` points. Packs, bundles and the daily deal go
 * through `buy`, which hides the store before it signals, while other sections forward their
 * signals or sell through the host that they are given. `params_` must therefore be set before the
 * first frame, which `createPopUp` does in its opening callback.
 */
#include "popups/store/ui/game_store_pop_up.h"

#include "app/config/game_features.h"
#include "board/offers/merge_demand_manager.h"
#include "board/tables/merge_item_transaction_item.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/payments/product_id.h"
#include "framework/patterns/provided.h"
#include "framework/ui/ui_kit_extensions.h"
#include "platform/scene/layouts.h"
#include "popups/store/build_bundle/build_bundle_manager.h"
#include "popups/store/ui/battle_pass_section.h"
#include "popups/store/ui/booster_store_offer.h"
#include "popups/store/ui/build_bundle/build_bundle_widgets.h"
#include "popups/store/ui/bundle_offer_widget.h"
#include "popups/store/ui/daily_deals_in_shop.h"
#include "popups/store/ui/flash_offer_section.h"
#include "popups/store/ui/free_loot_section.h"
#include "popups/store/ui/remove_ads.h"
#include "popups/store/ui/store_halloween_offer.h"
#include "popups/store/ui/store_lessons.h"
#include "popups/store/ui/store_vip.h"
#include "popups/store/ui/unlimited_crystals_for_rv.h"

#include <fmt/core.h>

REGISTER_COMPONENT(GameStorePopUp);

namespace {

constexpr float SCROLL_STRENGTH = 8;

/// Hands each offer to the next `Row` of the section, and hides the rows that are left over.
template <class Row, class Offer, class Fill>
void fillRows(SceneObject& section, const std::vector<Offer>& offers, Fill fill) {
    // The rows are the ones that the layout already holds, and none is created here. With 4 rows
    // and 2 offers, rows 2 and 3 are hidden; with 4 rows and 6 offers, the last two offers are not
    // shown.
    const std::vector<Row*> rows = section.findAll<Row>(true);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->sceneObject().setActive(i < offers.size());
        if (i < offers.size()) {
            fill(*rows[i], offers[i]);
        }
    }
    // An empty list hides the whole section again, although the callers have just opened it.
    section.setActive(!offers.empty());
}

/// Empty for none, and for the section of a feature that the store does not have.
std::string_view nameOf(StoreSection section) {
    switch (section) {
    case StoreSection::FlashSale:
        return "flashSale";
    case StoreSection::Crystals:
        // With the feature on, a player short of crystals is led to the section that gives them
        // for videos, even though the packs are shown as well.
        return GameFeatures::unlimitedCrystalsRv() ? "crystalsForVideo" : "crystalPacks";
    case StoreSection::Vip:
        return Provided<IStoreVip>::get().isOffered() ? "vip" : "";
    case StoreSection::RoyalBundle:
        return "royalBundle";
    default:
        return {};
    }
}

} // namespace

void GameStorePopUp::createPopUp(GameScene& parent, Params params,
                                 Callback<void(GameStorePopUp&)> callback, CallbackVoid onDropped) {
    // Copies both arguments, so that they are still there if the pop-up opens after this function
    // has returned. The parameters are stored first, so the caller's callback receives a store
    // that already knows its event.
    const auto onOpened = [=](GameStorePopUp& popUp) {
        popUp.params_ = params;
        callback(popUp);
    };
    openPopUp<GameStorePopUp>(parent, "GameStorePopUp", onOpened, std::move(onDropped));
}

void GameStorePopUp::prepareLayout() {
    // A template keeps what was read of its layout for every later build, the scene's own too.
    [[maybe_unused]] const LayoutTemplate layout("store/game_store_pop_up");
}

Task<void> GameStorePopUp::scrollToSection(StoreSection section) {
    if (const std::string_view name = nameOf(section); !name.empty()) {
        // The centre is read once, before the scroll starts, so the sections must be laid out by
        // then. A section that appears or hides during the scroll does not correct the target.
        const Vec2 target = sections_->get<Widget>(name).worldCenter();
        co_await scrollView_->springTo(
            UiKitExtensions::getTargetPosition(*scrollView_, target, true), SCROLL_STRENGTH);
    }
}

FlashOfferSection& GameStorePopUp::flashSaleSection() const {
    return sections_->get<FlashOfferSection>("flashSale");
}

void GameStorePopUp::onNotEnoughCrystals() {
    GameScene::activeScene()->showToast(Translation::_("You do not have enough crystals."));
    // The returned task is not awaited: the caller goes on while the list scrolls.
    scrollToSection(StoreSection::Crystals);
}

void GameStorePopUp::showFlyAnimation(const Widget& from, const MergeItemQuantity& items) {
    PrizeDestinations::startAnimation(
        makeRef<MergeItemTransactionItem>(items),
        {.originPosition = from.worldCenter(), .size = from.size(), .endScale = 0.5f});
}

void GameStorePopUp::onFirstFrame() {
    initCrystals();
    // The store of this event's board ends here, with the crystal packs and its own two sales. Its
    // flash sale uses the same section as the main one, but with the event's controller and
    // without the level lock.
    if (params_.mergeSceneType == MergeSceneType::Zovorozev) {
        initFlashSale("flashSale",
                      MergeDemandManager::Instance().getZovorozevFlashSaleController());
        initFlashSale("eventCoinsSale",
                      MergeDemandManager::Instance().getZovorozevCoinsSaleController());
        return;
    }

    initBattlePass();
    initDailyDeal();
    initMainFlashSale();
    if (DailyRewardedVideoManager::isFeatureEnabled()) {
        openSection("freeLoot").component<FreeLootSection>()->init(*this);
    }
    if (GameFeatures::unlimitedCrystalsRv()) {
        openSection("crystalsForVideo").component<UnlimitedCrystalsForRV>()->init(currentEvent());
    }
    initBuildBundle();
    initBoosters();
    initBundles();
    initRemoveAds();
    initVip();
    initHalloweenOffer();
}

void GameStorePopUp::onPopUpFullyVisible() {
    // At most one of the lesson, the bundle tutorial and the scroll takes place, in this order, so
    // that they do not pull the view to different sections. A lesson that reports true ends the
    // method.
    if (!hideStarted() && Provided<IStoreLessons>::get().continueShopLesson(*this)) {
        return;
    }
    // The offer is tested because the section with the button that the tutorial points to is
    // opened only while there is one.
    if (!hideStarted() && BuildBundleManager::Instance().getCurrentOffer() &&
        Provided<IStoreLessons>::get().isRoyalBundleDueInStore(params_.mergeSceneType)) {
        startRoyalBundleTutorial();
        return;
    }
    // A shortage of crystals outranks `scrollTo`. A shortage of tickets has no branch of its own,
    // so the list then goes where `scrollTo` says.
    if (params_.notEnoughType == GameStoreRoute::NotEnoughCurrencyType::Crystals) {
        onNotEnoughCrystals();
    } else {
        scrollToSection(params_.scrollTo);
    }
}

SceneObject& GameStorePopUp::openSection(std::string_view name) {
    SceneObject& section = sections_->get(name);
    section.setActive(true);
    return section;
}

void GameStorePopUp::initCrystals() {
    fillRows<CrystalsPopUpOneRow>(
        openSection("crystalPacks"), PaymentsManager::Instance().getCrystalsList(),
        [this](CrystalsPopUpOneRow& row, const CoinsPurchase& pack) {
            row.createRow(pack);
            // The row passes the pack that was clicked, so the listener need not keep the one it
            // was filled with.
            row.signalCoinsClick.AddListener(this, [this](const CoinsPurchase& clicked) {
                buy(clicked.paymentProductId(), RefererCategory::GameStoreCrystals);
            });
        });
}

void GameStorePopUp::initBattlePass() {
    const std::optional<IStoreSeasonPass::GoldPassOffer> offer =
        Provided<IStoreSeasonPass>::get().goldPassOffer();
    if (!offer) {
        return;
    }
    SceneObject& section = openSection("battlePass");
    // Copied out, because `offer` ends with this method while the click comes later.
    const PaymentProductId product = offer->product;
    section.component<BattlePassSection>()->init(
        *offer, {this, [this, product] { signalOnBuyBattlePassClick.Invoke(product); }},
        {this, [this] { signalOnBattlePassInfoClick.Invoke(); }},
        {this, [section = Weak<SceneObject>(&section)] {
             // The callback may run after the section is gone, which is why it holds the section
             // weakly and tests it.
             if (section) {
                 section->setActive(false);
             }
         }});
}

void GameStorePopUp::initDailyDeal() {
    DailyDealsInShop& deal = *openSection("dailyDeal").component<DailyDealsInShop>();
    deal.init();
    deal.onBuyOutClick.AddListener(this, [this](const DailyOffer& offer) {
        // The clicked offer must carry a product, since the id is taken out without a test.
        buy(offer.productId.value(), RefererCategory::DailyDeals);
    });
}

void GameStorePopUp::initMainFlashSale() {
    openSection("flashSale");
    // The lock comes before the subscription. In the reverse order, a level reported during
    // `subscribe` could set the sale up and then have the lock laid over it.
    flashSaleSection().showLocked(MergeDemandManager::MIN_LEVEL_FOR_FLASH_SALE);
    ExperienceManager::Instance().currentLevel().subscribe(this, [this](int level) {
        // The level can be reached while the store is open, and each later level comes through
        // here again; `initFlashSale` ignores the repeats.
        if (level >= MergeDemandManager::MIN_LEVEL_FOR_FLASH_SALE) {
            initFlashSale("flashSale", MergeDemandManager::Instance().flashSaleController());
        }
    });
}

void GameStorePopUp::initFlashSale(std::string_view name,
                                   const Ref<FlashSaleControllerBase>& sale) {
    FlashOfferSection& section = sections_->get<FlashOfferSection>(name);
    // A missing controller leaves the section as it is, so a later call can still set it up. Once
    // it is set up, further calls do nothing, which keeps a second refresh listener from being
    // added and one click from counting twice.
    if (sale && !section.isSetUp()) {
        section.signalOnRefreshClick.AddListener(this, signalOnRefreshSaleButtonClick);
        section.setUpFlashSale(*this, sale);
    }
}

void GameStorePopUp::initBoosters() {
    // A booster row gets the store itself as its host. Nothing here listens for its click, so it
    // does not pass through `buy` as packs and bundles do.
    fillRows<BoosterStoreOffer>(openSection("boosters"),
                                BoosterManager::Instance().getBoostersProgressivePurchases(),
                                [this](BoosterStoreOffer& row, const BoosterStorePurchase& offer) {
                                    row.initBoosterOffer(*this, offer);
                                });
}

void GameStorePopUp::initBundles() {
    fillRows<BundleOfferWidget>(
        openSection("bundles"), ShopBundleOffers::getShopBundlesList(),
        [this](BundleOfferWidget& row, const ShopBundleOffer& bundle) {
            row.initBundle(bundle);
            row.signalOnBundleClick.AddListener(this, [this](const ShopBundleOffer& clicked) {
                buy(clicked.paymentProductId(), RefererCategory::ShopBundle);
            });
        });
}

void GameStorePopUp::initRemoveAds() {
    SceneObject& section = openSection("removeAds");
    const std::vector<PaymentProductId> offers{ProductId::RemoveAdsCrystalsOffer,
                                               ProductId::RemoveAdsBundleOffer};
    fillRows<RemoveAds>(section, offers, [this](RemoveAds& row, const PaymentProductId& id) {
        row.init(id, weakly(this, [this, id] { signalOnBuyRemoveAdsClick.Invoke(id); }));
    });
    // Must follow `fillRows`: the list above is never empty, so filling always shows the section,
    // and only this subscription hides it when ads may not be disabled.
    MonetizationManager::Instance().allowDisableAds().subscribe(this,
                                                                [this, &section](bool isAllowed) {
                                                                    // The listener refers to the section directly, so
                                                                    // this section may be hidden but must not be
                                                                    // destroyed while the subscription lives.
                                                                    section.setActive(isAllowed);
                                                                    // A section that comes or goes changes the length of
                                                                    // the list, so the old scroll position no longer
                                                                    // fits.
                                                                    scrollView_->resetPosition();
                                                                });
}

void GameStorePopUp::initVip() {
    Provided<IStoreVip>::get().initSection(openSection("vip"), *this,
                                           [this] { scrollView_->resetPosition(); });
}

void GameStorePopUp::initHalloweenOffer() {
    const IStoreHalloweenOffer& event = Provided<IStoreHalloweenOffer>::get();
    // Looked up with a test, since an earlier call may have destroyed the section when the event
    // ended.
    SceneObject* section = sections_->find("halloween");
    if (!section) {
        return;
    }
    if (!event.isOffered()) {
        // Destroyed and not just hidden, so later calls stop at the test above. The list is
        // cleared with it, or it would keep references to widgets of a section that is gone.
        section->destroy();
        halloweenItems_.clear();
        return;
    }
    section->setActive(true);
    const std::vector<MergeOfferItem> offers = event.offerItems();
    section->get<BackwardTimer>("halloweenTimer").startTimer(event.offerEnd());
    // With an unchanged count the widgets are reused, so the one just bought from survives and its
    // fly animation has a starting point. Three bags followed by three are refilled in place;
    // three followed by two are built anew.
    if (halloweenItems_.size() == offers.size()) {
        for (std::size_t i = 0; i < offers.size(); ++i) {
            halloweenItems_[i]->setOfferItem(offers[i]);
        }
        return;
    }
    Grid& table = section->get<Grid>("halloweenItems");
    // Empties the grid of whatever it holds, be it children from the layout or bags of an earlier
    // count.
    for (const Ref<SceneObject>& child : table.children()) {
        child->destroy();
    }
    halloweenItems_.clear();
    for (const MergeOfferItem& offer : offers) {
        const Ref<FlashSaleItem> item = instantiate<FlashSaleItem>("flashSaleItem", table);
        // The number is the count of bags added so far, as the item joins the list only at the end
        // of the loop: the first is `halloweenBag0`, the second `halloweenBag1`.
        item->sceneObject().setName(fmt::format("halloweenBag{}", halloweenItems_.size()));
        // The widget is captured by plain reference. A `Ref` to it inside its own signal would
        // form a cycle and keep it alive.
        item->signalOnClick.AddListener(this,
                                        [this, &widget = *item] { buyHalloweenOfferItem(widget); });
        item->signalOnNotEnoughCurrency.AddListener(this, [this] { onNotEnoughCrystals(); });
        item->setOfferItem(offer);
        halloweenItems_.push_back(item);
    }
}

void GameStorePopUp::buyHalloweenOfferItem(const FlashSaleItem& widget) {
    // Copied before the purchase, because the refresh afterwards may put the next offer into the
    // same widget, and the animation must show what was bought.
    const MergeOfferItem wanted = widget.activeItem();
    const Weak<const FlashSaleItem> bought(&widget);
    Provided<IStoreHalloweenOffer>::get().buy(
        wanted, weakly(this, [this, wanted, bought] {
            // The refresh comes before the test of `bought`, since it can rebuild the grid and
            // destroy the widget. The animation is then left out.
            initHalloweenOffer();
            if (bought) {
                showFlyAnimation(bought->itemLogo(),
                                 {wanted.itemQuantity.mergeItemSerializationId, 1});
            }
        }));
}

void GameStorePopUp::initBuildBundle() {
    // Without the feature or a current offer the section is neither opened nor connected.
    if (!BuildBundleManager::isFeatureEnabled() ||
        !BuildBundleManager::Instance().getCurrentOffer()) {
        return;
    }
    BuildBundleStoreSection& section =
        *openSection("royalBundle").component<BuildBundleStoreSection>();
    section.init();
    section.signalOnBuildBundleClick.AddListener(this, signalOnBuildBundleClick);
    section.signalOnBuyBundleClick.AddListener(this, signalOnBuyBuildBundleClick);
}

Task<void> GameStorePopUp::startRoyalBundleTutorial() {
    // Keeps the object alive across the scroll, so that its state can still be asked for
    // afterwards.
    const Ref<GameStorePopUp> self(this);
    co_await scrollToSection(StoreSection::RoyalBundle);
    // The player can close the store during the scroll, and the tutorial must not start on a
    // button that is leaving the screen.
    if (self->isGone() || self->hideStarted()) {
        co_return;
    }
    BuildBundleStoreSection& section = self->sections_->get<BuildBundleStoreSection>("royalBundle");
    Provided<IStoreLessons>::get().startRoyalBundleInStore(*self, section.buildBundleButton(),
                                                           [] {});
}

void GameStorePopUp::buy(const PaymentProductId& id, RefererCategory referer) {
    // A second tap while it slides away must not start a second purchase.
    if (!hideStarted()) {
        // Hidden before the signal goes out, so the guard above already holds while the listeners
        // run. If the purchase fails, the route opens a new store instead of bringing this one
        // back.
        hide();
        signalOnPurchaseClick.Invoke({referer, id});
    }
}
