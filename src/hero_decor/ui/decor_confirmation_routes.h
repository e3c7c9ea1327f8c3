#pragma once

#include "app/routes/route.h"
#include "app/story/decor_id.h"
#include "hero_decor/christmas_decor_sale.h"
#include "hero_decor/decor_offer.h"
#include "hero_decor/episode_decor_sales.h"
#include "hero_decor/ui/decor_sale_pop_ups.h"
#include "platform/base/weak.h"
#include "sales/sale_manager.h"
#include "sales/ui/sales_route.h"

class MapScene;
class SerTask;
class WorldRenderer;

/// Hands out a bought decor variant: grants its decor, spends the balance that the purchase
/// credited, and shows the new look on the hero behind a cloud.
class HeroDecorConfirmationRouteBase : public Object {
public:
    /// Grants, spends, then shows the look and calls back.
    void onFinished();
    /// Shows the look on the map, opening the offer's episode if it is not shown, then calls
    /// `finalCallback`. Elsewhere it only calls back.
    virtual void tryToOpenEpisode(CallbackVoid finalCallback);

    /// Ends at once without the hero's cloud.
    Task<void> applyDecorStatesAnimation(Ref<WorldRenderer> worldRenderer);
    void applyDecorStates(WorldRenderer& worldRenderer);
    void approveAllDecor();
    std::vector<DecorId> getAllDecors() const;

    Weak<GameScene> scene;
    Sale sale;
    /// Called once at the end.
    CallbackVoid callback;
    DecorVariantData decorVariant;
    Ref<DecorOffer> savedOffer;
    IEpisodeDecorSale* decorSale = nullptr;

protected:
    struct PaidVariant {
        Sale sale;
        DecorVariantData variant;
    };

    /// The sale of kind `Info` on a scene that hosts sales, with the first variant of its offer
    /// that was paid for and not yet handed out.
    template <class Info>
    static std::optional<PaidVariant> findPaidVariant(GameScene& scene) {
        const Ref<ISaleInfo> info = dynamic_cast<ISaleScene*>(&scene) && SaleManager::hasInstance()
                                        ? SaleManager::Instance().getSaleInfoById(Info::SALE_ID)
                                        : nullptr;
        const auto* decorInfo = dynamic_cast<const Info*>(info.get());
        const std::optional<DecorVariantData> variant =
            decorInfo ? paidVariant(*decorInfo->decorOffer()) : std::nullopt;
        if (!variant) {
            return std::nullopt;
        }
        return PaidVariant{.sale = {.info = info}, .variant = *variant};
    }

    /// Fills the fields.
    void prepare(GameScene& scene, const Sale& sale, Ref<DecorOffer> offer,
                 DecorVariantData variantData, CallbackVoid callback);
    /// The first variant of the offer whose balance is above 0.
    static std::optional<DecorVariantData> paidVariant(const DecorOffer& offer);

private:
    Task<void> showLook(Ref<MapScene> map, CallbackVoid finalCallback);
};

/// The map's start route of hero decor, which has nothing left to do: each kind's own hands out
/// what was paid.
namespace HeroDecorConfirmationRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

} // namespace HeroDecorConfirmationRoute

/// The confirmation of an episode's decor sale `Info`, whose info pop-up `InfoPopUp` says
/// "Purchase success!" when the decor is handed out later.
template <class Self, class Info, class InfoPopUp>
class EpisodeDecorConfirmationRoute : public HeroDecorConfirmationRouteBase {
public:
    static void startRoute(GameScene& scene, const Sale& sale, Ref<DecorOffer> offer,
                           DecorVariantData variantData, bool showConfirmationPopUp,
                           CallbackVoid callback) {
        const auto route = makeRef<Self>();
        route->prepare(scene, sale, std::move(offer), std::move(variantData), std::move(callback));
        if (showConfirmationPopUp) {
            route->openPopUp();
        } else {
            route->onFinished();
        }
    }

    /// Right after the purchase, without a pop-up.
    static void confirmPurchase(GameScene& scene, const Sale& sale, Ref<DecorOffer> offer,
                                DecorVariantData variantData, CallbackVoid callback) {
        startRoute(scene, sale, std::move(offer), std::move(variantData), false,
                   std::move(callback));
    }

    /// Hands out a decor that was paid for but not yet given.
    static void miniRoute(GameScene& scene, MiniRouteParams& /*args*/, CallbackVoid callback) {
        const auto paid = findPaidVariant<Info>(scene);
        if (!paid) {
            callback();
            return;
        }
        startRoute(scene, paid->sale, paid->sale.info.template as<Info>()->decorOffer(),
                   paid->variant, true, std::move(callback));
    }

    void openPopUp() {
        const Ref<HeroDecorConfirmationRouteBase> self(this);
        InfoPopUp::showConfirmationPopUp(sale, [self] { self->onFinished(); });
    }
};

class RavavizoVidoHeroDecorSaleConfirmationRoute final
    : public EpisodeDecorConfirmationRoute<RavavizoVidoHeroDecorSaleConfirmationRoute,
                                           RavavizoVidoHeroDecorSaleInfo,
                                           RavavizoVidoHeroDecorInfoPopUp> {};

class RavavizoVido2HeroDecorSaleConfirmationRoute final
    : public EpisodeDecorConfirmationRoute<RavavizoVido2HeroDecorSaleConfirmationRoute,
                                           RavavizoVido2HeroDecorSaleInfo,
                                           RavavizoVido2HeroDecorInfoPopUp> {};

class ZodidavidIvedaHeroDecorSaleConfirmationRoute final
    : public EpisodeDecorConfirmationRoute<ZodidavidIvedaHeroDecorSaleConfirmationRoute,
                                           ZodidavidIvedaHeroDecorSaleInfo,
                                           ZodidavidIvedaHeroDecorInfoPopUp> {};

/// Hands out the Christmas pet: grants it at once, opens the avatar's episode, and lets the player
/// place the pet on each of its tasks.
class ChristmasEventSaleConfirmationRoute final : public HeroDecorConfirmationRouteBase {
public:
    static void startRoute(GameScene& scene, const Sale& sale, Ref<DecorOffer> offer,
                           DecorVariantData variantData, CallbackVoid callback);
    static void confirmPurchase(GameScene& scene, const Sale& sale, Ref<DecorOffer> offer,
                                DecorVariantData variantData, CallbackVoid callback) {
        startRoute(scene, sale, std::move(offer), std::move(variantData), std::move(callback));
    }
    /// Tells of a pet that was paid for but not yet given, then hands it out.
    static void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

    void tryToOpenEpisode(CallbackVoid finalCallback) override;
    void tryToOpenAvatarScene(CallbackVoid finalCallback, TransactionBenefit benefit);
    Task<void> openVariationPopupForEveryTask(TransactionBenefit benefit);
    static Task<void> showChangeVariationAsync(Ref<SerTask> task, std::vector<int> serverIds);

private:
    /// Then calls back.
    Task<void> placePets(TransactionBenefit benefit, CallbackVoid finalCallback);
};
