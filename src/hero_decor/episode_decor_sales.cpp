/*
 * Sells hero looks tied to episodes: once a trigger task is done, a timed sale offers a plain
 * bundle and one that also brings the decor. The constructors near the end supply values, while
 * the shared base classes do the work on them. An offer turns its task numbers into ids and builds
 * its single variant; a sale asks its line which triggers are done and compares them with those it
 * has already used. That used list travels through the sale history as custom parameters, so it
 * has to be written and read under the same key.
 */
#include "hero_decor/episode_decor_sales.h"

#include "app/config/game_features.h"
#include "core/json/json.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "economy/payments/product_id.h"
#include "platform/base/lists.h"
#include "sales/sale_manager.h"
#include "world/content/episode_info.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"

namespace {

using LazyTranslation::_;

// The sales receive this function rather than the line itself, so the line can be looked up after
// TaskManager has come into being. It gives null until then.
Ref<WorldTaskController> ravavizoVidoLine() {
    return TaskManager::hasInstance() ? TaskManager::Instance().ravavizoVidoTasks() : nullptr;
}

// The explicit conversion gives the conditional the base type, to which nullptr converts as well.
Ref<WorldTaskController> zodidavidIvedaLine() {
    return TaskManager::hasInstance()
               ? Ref<WorldTaskController>(TaskManager::Instance().zodidavidIvedaTasks())
               : nullptr;
}

// Groups missing from the list stay as a default HeroState has them.
HeroState heroStateOf(std::initializer_list<std::pair<const char*, const char*>> groups) {
    HeroState state;
    for (const auto& [group, stateId] : groups) {
        state.taskGroupStates.set(group, stateId);
    }
    return state;
}

/// The heroine in her towel, ready for the swimsuit.
HeroState ravavizoVidoEpisode1HeroState() {
    return heroStateOf({{"Joined-Bag", "removed"},
                        {"Joined-Bottom", "towel"},
                        {"Body", "event1-offer"},
                        {"Joined-Makeup", "event1-makeuplips"},
                        {"Shoes", "removed"},
                        {"Earring", "removed"},
                        {"Eyebrows", "event1-a"},
                        {"FloorBag", "removed"},
                        {"FloorBagItems", "items-out"},
                        {"Glasses", "removed"},
                        {"Hair", "event1-a"},
                        {"HandRight", "base"},
                        {"Hat", "removed"},
                        {"Top", "undress"},
                        {"Lips", "event1"},
                        {"Necklace", "event1"},
                        {"Pants", "towel"},
                        {"Pareo", "removed"}});
}

/// The heroine made up for the gala, ready for the dress.
HeroState zodidavidIvedaEpisode1HeroState() {
    return heroStateOf({{"makeup-joined", "makeup"},
                        {"bag-joined", "removed"},
                        {"clothes-joined", "dress-skind"},
                        {"body", "clean"},
                        {"accessory", "removed"},
                        {"bag", "removed"},
                        {"bandage", "off"},
                        {"belt", "remove"},
                        {"boots", "askin"},
                        {"earrings", "on"},
                        {"eyebrows", "trimmed"},
                        {"hair", "renovated"},
                        {"hands-joined", "ring-cskin-bagoff"},
                        {"lips", "makeup"},
                        {"necklace", "renovated"},
                        {"topcloth", "undress"}});
}

} // namespace

// The offers.

EpisodeDecorOffer::EpisodeDecorOffer(EpisodeDecorOfferValues values) : values_(std::move(values)) {
    // Both steps read values_, which the initializer list has already filled. The virtual call
    // resolves to this class's version, because a further subclass is not yet built at this point.
    triggerTasks_ = tasksOf(values_.triggerTasks);
    initDecorVariants();
}

// Pairs each number with the offer's episode, keeping order and duplicates: {12, 18} in the first
// Ravavizo offer becomes two ids of "episode-ravavizo-vido-1".
std::vector<EpisodeTaskId> EpisodeDecorOffer::tasksOf(const std::vector<int>& numbers) const {
    std::vector<EpisodeTaskId> tasks;
    for (const int number : numbers) {
        tasks.push_back({values_.episodeId, number});
    }
    return tasks;
}

void EpisodeDecorOffer::initDecorVariants() {
    // Must come before the variants, since the variant below copies its tasks from decorTasks().
    decorTasks(tasksOf(values_.decorTasks));
    // The single variant has offerId 0, which matches its place in the list, as the lookup by
    // index requires.
    decorVariants({DecorVariantData{.offerId = 0,
                                    .paymentProductId = values_.product,
                                    .balanceId = values_.balanceId,
                                    .decorId = values_.decorId,
                                    .tasks = decorTasks()}});
}

// The stored title is a lazy one and is translated at each call, so the offer can be built before
// the text is needed.
std::string EpisodeDecorOffer::offerTitle() const {
    return Translation::_(values_.title);
}

std::string EpisodeDecorOffer::offerDescription() const {
    return Translation::_(values_.description);
}

// Task 12 is both a trigger and the task that wears the swimsuit. Task 18 is a trigger alone,
// which gives the sale a second chance to start later in the episode.
RavavizoVidoHeroDecorOfferEpisode1::RavavizoVidoHeroDecorOfferEpisode1()
    : EpisodeDecorOffer({
          .episodeId = "episode-ravavizo-vido-1",
          .triggerTasks = {12, 18},
          .decorTasks = {12},
          .decorId = 15,
          .product = ProductId::RavavizoVidoEpisode1HeroDecorOffer2,
          .balanceId = BALANCE_ID_DECOR,
          .storageId = "ravavizo_vido_ep1_hero_decor_offer",
          .productId = "ravavizo-vido-ep1-hero-decor",
          .referer = RefererCategory::RavavizoVidoEpisode1HeroDecorSale,
          .eventInfo = {"RavavizoVidoDecorOffer", "RavavizoVidoEpisode1"},
          .title = _("Zoriv’s Unique Look"),
          .description =
              _("Get a unique swimsuit for FREE with the purchase of the selected bundle!"),
      }) {}

// With one trigger, the sale has a single task to use up.
RavavizoVidoHeroDecorOfferEpisode2::RavavizoVidoHeroDecorOfferEpisode2()
    : EpisodeDecorOffer({
          .episodeId = "episode-ravavizo-vido-2",
          .triggerTasks = {7},
          .decorTasks = {7},
          .decorId = 15,
          .product = ProductId::RavavizoVidoEpisode2HeroDecorOffer2,
          .balanceId = BALANCE_ID_DECOR,
          .storageId = "ravavizo_vido_ep2_hero_decor_offer",
          .productId = "ravavizo-vido-ep2-hero-decor",
          .referer = RefererCategory::RavavizoVidoEpisode2HeroDecorSale,
          .eventInfo = {"RavavizoVidoDecorOffer", "RavavizoVidoEpisode2"},
          .title = _("Zoriv’s Unique Bag"),
          .description = _("Get a unique bag for FREE with the purchase of the selected bundle!"),
      }) {}

ZodidavidIvedaHeroDecorOfferEpisode1::ZodidavidIvedaHeroDecorOfferEpisode1()
    : EpisodeDecorOffer({
          .episodeId = "episode-zodidavid-iveda-1",
          .triggerTasks = {20},
          .decorTasks = {20},
          .decorId = 15,
          .product = ProductId::ZodidavidIvedaEpisode1HeroDecorOffer2,
          .balanceId = BALANCE_ID_DECOR,
          .storageId = "zodidavid_iveda_ep1_hero_decor_offer",
          .productId = "zodidavid-iveda-ep1-hero-decor",
          .referer = RefererCategory::ZodidavidIvedaEpisode1HeroDecorSale,
          .eventInfo = {"ZodidavidIvedaDecorOffer", "ZodidavidIvedaEpisode1"},
          .title = _("Gala Style"),
          .description = _("Get unique dress for FREE with purchase of a select bundle!"),
      }) {}

// The achieved tasks.

JSONObject SaleData::toJSON() const {
    JSONArray achieved;
    for (const EpisodeTaskId& task : achievedTasks) {
        achieved.Add(task.toJSON());
    }
    return {{"achievedTasks", achieved}};
}

// The key must stay the same as in toJSON(), or the used triggers are not found again.
void SaleData::fromJSON(const JSONObject& json) {
    achievedTasks = EpisodeTaskIdExtensions::readEpisodeIdArray(json, "achievedTasks");
}

// The sales.

EpisodeHeroDecorSaleInfo::EpisodeHeroDecorSaleInfo(EpisodeDecorSaleValues values,
                                                   Ref<DecorOffer> offer,
                                                   std::optional<HeroState> customHeroState)
    : DecorSaleHolder(std::move(offer)), values_(std::move(values)),
      customHeroState_(std::move(customHeroState)) {
    // The used triggers are restored first; init() needs values_.saleId, which is set by now. The
    // call after it starts reading the remembered variant, and its result is dropped.
    init();
    decorOffer()->getCurrentDecorVariant();
}

void EpisodeHeroDecorSaleInfo::init() {
    // Cleared first, so that a sale without history or without saved parameters begins with no
    // used triggers.
    saleData_ = {};
    const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(values_.saleId);
    if (entry && entry->customParameters) {
        if (const std::optional<JSONObject> saved =
                entry->customParameters->getObject(SALE_DATA_KEY)) {
            saleData_.fromJSON(*saved);
        }
    }
}

std::string EpisodeHeroDecorSaleInfo::saleTitle() const {
    return Translation::_(values_.title);
}

std::optional<PaymentProductId> EpisodeHeroDecorSaleInfo::paymentProductId() const {
    if (!decorOffer()) {
        return PaymentProductId{"", ""};
    }
    // Comes from the chosen variant, so it names the bundle with the decor and not the plain one.
    return decorOffer()->getCurrentDecorVariant().paymentProductId;
}

// A fixed length counted in milliseconds: 5 hours give 18,000,000.
int64_t EpisodeHeroDecorSaleInfo::duration() const {
    return TimeUtilsMS::hours(values_.durationHours);
}

// False when there is no line, when the line has no current episode, or when the player is in
// another episode. A true result tells canStart() and onStart() that the line exists.
bool EpisodeHeroDecorSaleInfo::isCurrentEpisode() const {
    const Ref<WorldTaskController> line = taskController();
    return line && line->currentEpisodeInfo() &&
           line->currentEpisodeInfo()->episodeId() == decorOffer()->episodeId();
}

bool EpisodeHeroDecorSaleInfo::isAchieved(const EpisodeTaskId& task) const {
    return Lists::contains(saleData_.achievedTasks, task);
}

bool EpisodeHeroDecorSaleInfo::canStart() {
    // This check has to stay ahead of the trigger test below, which uses the line without testing
    // it for null.
    if (!GameFeatures::RemoteSwitch{values_.featureSwitch}() || !isCurrentEpisode()) {
        return false;
    }
    if (const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(values_.saleId);
        entry && entry->hasSaleBought) {
        return false;
    }
    const Ref<WorldTaskController> line = taskController();
    // One done and unused trigger is enough. In the first Ravavizo episode, finishing 12 allows a
    // start that records 12; the sale then waits until 18 is done, and the next start records
    // both. If both are done before the first start, that start uses up both.
    return std::ranges::any_of(decorOffer()->triggerTasks(), [&](const EpisodeTaskId& task) {
        return line->isMapTaskDone(task) && !isAchieved(task);
    });
}

void EpisodeHeroDecorSaleInfo::onStart() {
    // Leaves the recorded triggers untouched when the episode has changed, instead of clearing
    // them without a line to ask.
    if (!isCurrentEpisode()) {
        return;
    }
    const Ref<WorldTaskController> line = taskController();
    // Rebuilt from the line rather than added to, so no task is listed twice across starts.
    saleData_.achievedTasks.clear();
    for (const EpisodeTaskId& task : decorOffer()->triggerTasks()) {
        if (line->isMapTaskDone(task)) {
            saleData_.achievedTasks.push_back(task);
        }
    }
    decorOffer()->getCurrentDecorVariant();
}

void EpisodeHeroDecorSaleInfo::onFinish() {
    SaleManager::Instance().setSaleFinishedTime(BackendTime::BackendNow(), values_.saleId);
    // Goes back to what the history holds, dropping anything in memory that was not saved there.
    init();
}

// The counterpart of init(): what is returned under SALE_DATA_KEY is what init() looks for in the
// entry's custom parameters.
JSONObject EpisodeHeroDecorSaleInfo::getSaleParameters() {
    return JSONObject{{SALE_DATA_KEY, saleData_}};
}

// Both bundles belong to one sale id and are told apart by their offer ids.
std::vector<SalePurchaseInfo> EpisodeHeroDecorSaleInfo::getPurchaseInfos() {
    return {SalePurchaseInfo::product(values_.saleId, OFFER_ID, values_.offer),
            SalePurchaseInfo::product(values_.saleId, DECOR_OFFER_ID, values_.decorOffer)};
}

// Reads the same switch that canStart() reaches through values_.featureSwitch. The name is written
// out in both places, so a change to one must be made to the other.
bool RavavizoVidoHeroDecorSaleInfo::isFeatureEnabled() {
    return GameFeatures::RemoteSwitch{"disableRavavizoVidoHeroDecorSale"}();
}

// decorOffer has to be the product given to the offer class, here
// RavavizoVidoEpisode1HeroDecorOffer2. paymentProductId() takes it from the offer and
// getPurchaseInfos() from these values, and the two must agree.
RavavizoVidoHeroDecorSaleInfo::RavavizoVidoHeroDecorSaleInfo()
    : EpisodeHeroDecorSaleInfo(
          {
              .saleId = SALE_ID,
              .saleType = SaleType::RavavizoVidoHeroDecorSale,
              .featureSwitch = "disableRavavizoVidoHeroDecorSale",
              .line = ravavizoVidoLine,
              .title = _("Cruise Voyage"),
              .durationHours = 5,
              .buttonTemplateId = "RavavizoVidoEpisode1HeroDecorSaleIcon",
              .offer = ProductId::RavavizoVidoEpisode1HeroDecorOffer1,
              .decorOffer = ProductId::RavavizoVidoEpisode1HeroDecorOffer2,
          },
          makeRef<RavavizoVidoHeroDecorOfferEpisode1>(), ravavizoVidoEpisode1HeroState()) {}

bool RavavizoVido2HeroDecorSaleInfo::isFeatureEnabled() {
    return GameFeatures::RemoteSwitch{"disableRavavizoVido2HeroDecorSale"}();
}

// Shares its line with the first Ravavizo sale; the episode id in the offer keeps the two apart,
// since a line has one current episode. No custom hero state is given, so the player's own look is
// shown.
RavavizoVido2HeroDecorSaleInfo::RavavizoVido2HeroDecorSaleInfo()
    : EpisodeHeroDecorSaleInfo(
          {
              .saleId = SALE_ID,
              .saleType = SaleType::RavavizoVido2HeroDecorSale,
              .featureSwitch = "disableRavavizoVido2HeroDecorSale",
              .line = ravavizoVidoLine,
              .title = _("Zoriv’s Exhibition"),
              .durationHours = 7,
              .buttonTemplateId = "RavavizoVidoEpisode2HeroDecorSaleIcon",
              .offer = ProductId::RavavizoVidoEpisode2HeroDecorOffer1,
              .decorOffer = ProductId::RavavizoVidoEpisode2HeroDecorOffer2,
          },
          makeRef<RavavizoVidoHeroDecorOfferEpisode2>(), std::nullopt) {}

bool ZodidavidIvedaHeroDecorSaleInfo::isFeatureEnabled() {
    return GameFeatures::RemoteSwitch{"disableZodidavidIvedaHeroDecorSale"}();
}

// The sale's single trigger, task 20, is also the task that wears the dress. The prepared hero
// state replaces the player's own look in the info pop-up.
ZodidavidIvedaHeroDecorSaleInfo::ZodidavidIvedaHeroDecorSaleInfo()
    : EpisodeHeroDecorSaleInfo(
          {
              .saleId = SALE_ID,
              .saleType = SaleType::ZodidavidIvedaHeroDecorSale,
              .featureSwitch = "disableZodidavidIvedaHeroDecorSale",
              .line = zodidavidIvedaLine,
              .title = _("Gala Style"),
              .durationHours = 5,
              .buttonTemplateId = "ZodidavidIvedaEpisode1HeroDecorSaleIcon",
              .offer = ProductId::ZodidavidIvedaEpisode1HeroDecorOffer1,
              .decorOffer = ProductId::ZodidavidIvedaEpisode1HeroDecorOffer2,
          },
          makeRef<ZodidavidIvedaHeroDecorOfferEpisode1>(), zodidavidIvedaEpisode1HeroState()) {}
