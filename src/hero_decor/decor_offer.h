#pragma once

#include "app/scenes/in_game_event_info.h"
#include "app/story/episode_task_id.h"
#include "economy/referer.h"
#include "framework/bootstrap/payment_product_id.h"
#include "platform/base/object.h"
#include "platform/base/task.h"
#include "world/hero/hero_state.h"

#include <optional>
#include <string>
#include <vector>

class JSONObject;
class WorldTaskController;
enum class EpisodeMainSceneTabType;

/// One variant that a hero-decor offer sells: the product that buys it, the balance that the
/// purchase credits, and the decor it sets on its tasks.
struct DecorVariantData {
    /// The variant's place in its offer's list; the only field that is stored.
    int offerId = 0;
    PaymentProductId paymentProductId;
    /// The grant of the decor spends one of it.
    std::string balanceId;
    int decorId = 0;
    std::vector<EpisodeTaskId> tasks;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// A new look for the hero of an episode, sold for money. Each kind gives its values, and its
/// choice of a variant is remembered on the device.
class DecorOffer : public Object {
public:
    /// The translated title and description.
    virtual std::string offerTitle() const = 0;
    virtual std::string offerDescription() const = 0;
    virtual std::string episodeId() const = 0;
    /// Finishing one of them lets the sale start.
    virtual std::vector<EpisodeTaskId> triggerTasks() const = 0;
    /// The key of the chosen variant in the encrypted store.
    virtual std::string storageId() const = 0;
    virtual const std::vector<EpisodeTaskId>& decorTasks() const = 0;
    virtual void decorTasks(std::vector<EpisodeTaskId> tasks) = 0;
    /// Never empty.
    virtual const std::vector<DecorVariantData>& decorVariants() const = 0;
    virtual void decorVariants(std::vector<DecorVariantData> variants) = 0;
    /// Passed with the grant of the decor.
    virtual RefererCategory refererCategory() const = 0;
    virtual InGameEventInfo eventInfo() const = 0;
    virtual std::string productId() const = 0;

    /// The remembered variant, or else the first, which is then remembered. Also reads the stored
    /// choice in the background, which decides from then on.
    DecorVariantData getCurrentDecorVariant();
    /// Writes the choice in the background.
    void cacheCurrentDecorVariant(int offerIndex);
    Task<void> loadCurrentDecorVariant();
    /// An index outside the list gives the first variant.
    const DecorVariantData& getDecorVariantByIdOrDefault(int offerId) const;

    std::optional<DecorVariantData> currentDecorVariant;

protected:
    virtual void initDecorVariants() = 0;
};

/// A pin of a decor sale: the name of a custom pin of the episode's hero, on one tab.
struct DecorSaleTabPin {
    std::string pinId;
    EpisodeMainSceneTabType tabType;
};

/// What the sale of a hero-decor offer tells the map and its confirmation routes.
class IEpisodeDecorSale {
public:
    virtual ~IEpisodeDecorSale() = default;

    virtual const Ref<DecorOffer>& decorOffer() const = 0;
    virtual void decorOffer(Ref<DecorOffer> offer) = 0;
    /// The template of the map pins, or none for no pin.
    virtual std::optional<std::string> salePinTemplateId() const = 0;
    virtual const std::optional<std::vector<DecorSaleTabPin>>& decorSalePins() const = 0;
    virtual void decorSalePins(std::optional<std::vector<DecorSaleTabPin>> pins) = 0;
    /// What the info pop-up shows in place of the player's own look.
    virtual std::optional<HeroState> customHeroState() const = 0;
    /// The line that owns the offer's episode.
    virtual Ref<WorldTaskController> taskController() const = 0;
};

/// Holds a decor sale's offer and its pins. No kind places pins, so none names a pin template.
class DecorSaleHolder : public IEpisodeDecorSale {
public:
    const Ref<DecorOffer>& decorOffer() const override { return decorOffer_; }
    void decorOffer(Ref<DecorOffer> offer) override { decorOffer_ = std::move(offer); }
    std::optional<std::string> salePinTemplateId() const override { return std::nullopt; }
    const std::optional<std::vector<DecorSaleTabPin>>& decorSalePins() const override {
        return decorSalePins_;
    }
    void decorSalePins(std::optional<std::vector<DecorSaleTabPin>> pins) override {
        decorSalePins_ = std::move(pins);
    }

protected:
    explicit DecorSaleHolder(Ref<DecorOffer> offer) : decorOffer_(std::move(offer)) {}

private:
    Ref<DecorOffer> decorOffer_;
    std::optional<std::vector<DecorSaleTabPin>> decorSalePins_;
};
