#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "popups/store/ui/weekend_sale_stickers.h"
#include "sales/sale_manager.h"
#include "sales/ui/offer_pop_ups.h"
#include "world_view/hero/hero_world_viewer.h"

class IEpisodeDecorSale;

/// A bundle of a hero-decor sale: its contents, and the weekend sale's bonus while that sale runs.
class HeroDecorSubOffer : public SaleSubOffer {
public:
    void init(const SalePurchaseInfo& salePurchaseInfo) override;

private:
    OptionalChild<PrizeViewersHolder> contents_{this, "prizeHolder"};
    OptionalChild<WeekendSalePurchaseBonus> weekendSaleBonusSticker_{this};
};

class RavavizoVidoHeroDecorSubOffer final : public HeroDecorSubOffer {};
class ZodidavidIvedaHeroDecorSubOffer final : public HeroDecorSubOffer {};

/// The pop-up of a sale of a few bundles, one of which brings a decor: it counts down to the
/// sale's end, and asks its route to buy the bundle chosen.
class DecorSalePopUp : public PopUp {
public:
    /// Hides at once without a sale or with more bundles than it shows.
    void init(const Sale& sale);
    void onBuyClick(const SalePurchaseInfo& purchaseInfo);

    Signal<SalePurchaseInfo> signalOnBuyClick;
    SignalVoid signalOnDecorInfoClick;

protected:
    /// Opens the pop-up of that name on the active scene, and hands it over filled.
    template <class PopUpType>
    static void show(std::string name, const Sale& sale, Callback<void(PopUpType&)> callback,
                     CallbackVoid onDropped) {
        PopUp::openInActiveScene<PopUpType>(
            std::move(name),
            [sale, callback](PopUpType& popUp) {
                popUp.init(sale);
                if (callback) {
                    callback(popUp);
                }
            },
            std::move(onDropped));
    }

    virtual std::string titleOf(const Sale& sale) const;

private:
    /// The decor's picture shows only on the bundle that brings it, and a plain picture, where the
    /// layout has one, in its place on the others: which of the Christmas sale's dearer bundles
    /// brings the pet depends on the player's payments.
    static void showDecor(SaleSubOffer& subOffer, bool isShown);
    virtual const char* sceneName() const = 0;

    Child<BackwardTimer> timer_{this};
};

/// A sale pop-up of its own scene name.
template <class Self>
class DecorSalePopUpOf : public DecorSalePopUp {
public:
    static void showPopUp(const Sale& sale, Callback<void(Self&)> callback,
                          CallbackVoid onDropped) {
        show<Self>(Self::SCENE_NAME, sale, std::move(callback), std::move(onDropped));
    }

private:
    const char* sceneName() const override { return Self::SCENE_NAME; }
};

class RavavizoVidoHeroDecorSalePopUp final
    : public DecorSalePopUpOf<RavavizoVidoHeroDecorSalePopUp> {
public:
    static constexpr const char* SCENE_NAME = "RavavizoVidoHeroDecorSalePopUp";
};

class RavavizoVido2HeroDecorSalePopUp final
    : public DecorSalePopUpOf<RavavizoVido2HeroDecorSalePopUp> {
public:
    static constexpr const char* SCENE_NAME = "RavavizoVido2HeroDecorSalePopUp";
};

class ZodidavidIvedaHeroDecorSalePopUp final
    : public DecorSalePopUpOf<ZodidavidIvedaHeroDecorSalePopUp> {
public:
    static constexpr const char* SCENE_NAME = "ZodidavidIvedaHeroDecorSalePopUp";
};

/// The Christmas pet's sale, titled after its offer.
class ChristmasEventSalePopUp final : public DecorSalePopUpOf<ChristmasEventSalePopUp> {
public:
    static constexpr const char* SCENE_NAME = "ChristmasEventHeroDecorSalePopUp";

private:
    std::string titleOf(const Sale& sale) const override;
};

/// Whether an info pop-up tells of an offer, or of a decor that has been paid for.
NAMED_ENUM(DecorSaleStatus, Active = 0, Purchased = 1);

/// Tells what a decor offer gives; once the decor is paid for, it tells the player so and hands
/// it out.
class DecorInfoPopUp : public PopUp {
public:
    using DecorSaleStatus = ::DecorSaleStatus;

    void init(const Sale& sale);
    void initOfferDescription(const Sale& sale);
    void initConfirmation(const Sale& sale);
    /// A close by the player or a claim: `onClaim` runs once either way.
    void bindClaim(CallbackVoid onClaim);

protected:
    template <class PopUpType>
    static void show(std::string name, const Sale& sale, CallbackVoid onDropped = {}) {
        PopUp::openInActiveScene<PopUpType>(
            std::move(name), [sale](PopUpType& popUp) { popUp.init(sale); }, std::move(onDropped));
    }
    template <class PopUpType>
    static void showConfirmation(std::string name, const Sale& sale, CallbackVoid onClaim) {
        PopUp::openInActiveScene<PopUpType>(
            std::move(name),
            [sale, onClaim](PopUpType& popUp) {
                popUp.initConfirmation(sale);
                popUp.bindClaim(onClaim);
            },
            onClaim);
    }

    /// Shows the heroine as the decor would dress her, when the pop-up has a place for her.
    virtual void initHero(const Sale& /*sale*/) {}

    Child<CandyButton> claimButton_{this, "claimButton"};
    Child<CandyLabel> description_{this, "description"};
    OptionalChild<StateLayout> saleStatusLayout_{this, "saleStatus"};
};

/// An info pop-up with the heroine in the new look.
class HeroDecorInfoPopUp : public DecorInfoPopUp {
private:
    void initHero(const Sale& sale) override;

    Child<HeroPopUpViewer> heroViewer_{this};
};

/// An info pop-up of its own scene name.
template <class Self, class Base>
class DecorInfoPopUpOf : public Base {
public:
    static void showPopUp(const Sale& sale) { Base::template show<Self>(Self::SCENE_NAME, sale); }
    static void showConfirmationPopUp(const Sale& sale, CallbackVoid onClaim) {
        Base::template showConfirmation<Self>(Self::SCENE_NAME, sale, std::move(onClaim));
    }
};

class RavavizoVidoHeroDecorInfoPopUp final
    : public DecorInfoPopUpOf<RavavizoVidoHeroDecorInfoPopUp, HeroDecorInfoPopUp> {
public:
    static constexpr const char* SCENE_NAME = "RavavizoVidoHeroDecorInfoPopUp";
};

class RavavizoVido2HeroDecorInfoPopUp final
    : public DecorInfoPopUpOf<RavavizoVido2HeroDecorInfoPopUp, DecorInfoPopUp> {
public:
    static constexpr const char* SCENE_NAME = "RavavizoVido2HeroDecorInfoPopUp";
};

class ZodidavidIvedaHeroDecorInfoPopUp final
    : public DecorInfoPopUpOf<ZodidavidIvedaHeroDecorInfoPopUp, HeroDecorInfoPopUp> {
public:
    static constexpr const char* SCENE_NAME = "ZodidavidIvedaHeroDecorInfoPopUp";
};

/// The Christmas pet's description. A pet paid for but not handed out at once is announced by
/// it on the next map visit.
class ChristmasEventSaleInfoPopUp final : public DecorInfoPopUp {
public:
    static constexpr const char* SCENE_NAME = "ChristmasEventDecorInfoPopUp";
    static void showPopUp(const Sale& sale) {
        PopUp::openInActiveScene<ChristmasEventSaleInfoPopUp>(
            SCENE_NAME,
            [sale](ChristmasEventSaleInfoPopUp& popUp) { popUp.initOfferDescription(sale); });
    }
    static void showConfirmationPopUp(const Sale& sale, CallbackVoid onClaim) {
        showConfirmation<ChristmasEventSaleInfoPopUp>(SCENE_NAME, sale, std::move(onClaim));
    }
};
