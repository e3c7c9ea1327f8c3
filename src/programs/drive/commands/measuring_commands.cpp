#include "app/scenes/game_scene.h"
#include "app/scenes/pop_up.h"
#include "board/rules/booster_manager.h"
#include "events/halloween/halloween_event_manager.h"
#include "events/halloween/ui/halloween_event_route.h"
#include "game/map/choose_level_scene.h"
#include "hero_decor/ui/decor_sale_pop_ups.h"
#include "payback/crystals_pay_back_event_manager.h"
#include "payback/ui/crystals_pay_back_event_routes.h"
#include "platform/audio/audio.h"
#include "platform/base/main_loop.h"
#include "platform/base/strings.h"
#include "platform/render/kept_pictures.h"
#include "platform/render/sprite.h"
#include "platform/scene/layouts.h"
#include "platform/scene/stage.h"
#include "popups/store/ui/booster_routes.h"
#include "popups/store/ui/build_bundle/build_bundle_routes.h"
#include "popups/store/ui/turn_off_ads_route.h"
#include "programs/drive/commands/pop_up_openers.h"
#include "programs/drive/driver.h"
#include "programs/drive/meter/meter.h"
#include "programs/drive/player/robot_player.h"
#include "programs/drive/screen_contents.h"
#include "programs/drive/script/phrase.h"
#include "sales/sale_manager.h"
#include "season/battle_pass_manager.h"
#include "season/battle_pass_seasons.h"
#include "tournament/ui/weekend_tournament_route.h"
#include "tournament/weekend_tournament_manager.h"
#include "world/content/episode_info.h"
#include "world/content/ser_task.h"
#include "world_view/map/episode_task_pin.h"
#include "world_view/map/task_pins_viewer.h"
#include "world_view/map/world_renderer.h"
#include "world_view/script/tasks_action_viewer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double FRAME_MS = 1000.0 / Driver::FRAME_RATE;
constexpr double MOVE_TARGET_MS = 2;
constexpr double OPENING_TARGET_MS = 16;
/// At rest, the game takes no more than 2 % of a core.
constexpr double REST_TARGET_MS = 20;

/// The driver owns it, so that its window outlives the game.
std::weak_ptr<Meter> currentMeter;

Meter& meter() {
    if (currentMeter.expired()) {
        Driver::fail("nothing is measured before 'measure on'");
    }
    return *currentMeter.lock();
}

/// A figure against its target; a miss fails the run at its end.
void report(std::string_view what, double figure, double target, std::string_view unit,
            std::string_view beside = "") {
    const bool isMet = figure <= target;
    if (!isMet) {
        Driver::noteMissedTarget(std::string(what));
    }
    fmt::print("{:<56}{:>7.2f} {}  at most {:>4} {}  {:<7}{}\n", what, figure, unit, target, unit,
               isMet ? "ok" : "MISSED", beside);
}

/// A cost in CPU, of the process against the target and of the main thread beside it.
void report(std::string_view what, const Meter::Cost& cost, double target) {
    report(what, cost.processMs, target, "ms",
           fmt::format("{:.0f}% of a frame; the main thread {:.2f} ms",
                       100 * cost.processMs / FRAME_MS, cost.mainMs));
}

/// What laying out took of the updates between two readings of the meter.
void reportLayout(std::string_view what, const Meter::Layout& now, const Meter::Layout& before) {
    const double updateMs = now.updateMs - before.updateMs;
    const double frames = double(std::max<int64_t>(now.frames - before.frames, 1));
    fmt::print("{:<56}{:>7.1f} %  {:.1f} objects a frame\n", what,
               100 * (now.layoutMs - before.layoutMs) / std::max(updateMs, 1e-9),
               double(now.objects - before.objects) / frames);
}

void startMeasuring(Driver& driver, const Phrase&) {
    const auto started = std::make_shared<Meter>();
    currentMeter = started;
    driver.setFrameRunner(std::bind_front(&Meter::runFrame, started));
    // A device that takes the sound as fast as it plays, as a real one does, so that what playing
    // costs is counted; the dummy device takes none.
    setenv("SDL_AUDIODRIVER", "disk", true);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", true);
    Audio::open();
}

void reportPopUps(Driver&, const Phrase&) {
    std::string worstName;
    Meter::Cost worst;
    for (const auto& [name, cost] : meter().openings()) {
        report("Worst frame of opening " + name, cost, OPENING_TARGET_MS);
        if (cost.processMs >= worst.processMs) {
            worstName = name;
            worst = cost;
        }
    }
    report(fmt::format("The worst of {} pop-ups, {}", meter().openings().size(), worstName), worst,
           OPENING_TARGET_MS);
    reportLayout("Layout's share of the updates", meter().layout(), {});
}

/// "StorePopUp" and "store_pop_up" are one pop-up.
std::string essenceOf(std::string_view name) {
    std::string letters = Strings::toLower(name.substr(name.rfind('/') + 1));
    std::erase_if(letters, [](char c) { return c == '_' || c == '-'; });
    return letters;
}

/// Every layout whose root is a pop-up, found by building each without bringing it to life.
std::vector<std::string> popUpLayouts() {
    std::vector<std::string> found;
    for (const std::string& name : Layouts::allTemplates()) {
        if (name.find('#') != std::string::npos) {
            continue;
        }
        const Ref<SceneObject> root = Layouts::preview(name);
        if (root->component<PopUp>()) {
            found.push_back(name);
        }
        root->setActive(false);
        root->destroy();
    }
    return found;
}

bool isAnyPopUpThere() {
    return PopUp::isOpenPending() ||
           std::ranges::any_of(Stage::roots(), [](const Ref<SceneObject>& root) {
               return root->component<PopUp>() != nullptr;
           });
}

/// As the edit pin of a done task starts a choice of decor, for the first task of the shown room
/// that has such a pin; false where there is none. Only those tasks have one whose choice the
/// chooser would not make by itself.
bool startDecorChoice() {
    const ChooseLevelScene* map = ChooseLevelScene::active();
    TasksActionViewer* player = TasksActionViewer::Instance();
    if (!map || map->hasLoadingError() || !player) {
        return false;
    }
    const WorldRenderer& world = map->worldRenderer();
    for (const Ref<SerTask>& task : world.episodeInfo()->tasks().tasksList.tasks) {
        const EpisodeTaskPin* pin = world.pinsViewer().getEpisodeTaskPin(task->fullTaskId);
        if (pin && pin->pinType() == EpisodeTaskPin::PinType::DecorEditPin) {
            player->showChangeVariationForTask(task);
            return true;
        }
    }
    return false;
}

/// As the season's sticker opens the season pop-up, which its route fills in; false where no
/// season runs.
bool startSeasonPass() {
    const BattlePassManager& manager = BattlePassManager::Instance();
    const Ref<BattlePassSeason> season = manager.getActiveBattlePassEvent();
    if (!manager.isBattlePassActive() || !season) {
        return false;
    }
    season->startBattlePassRoute(MergeBattlePassRoutePlacement::OnStickerClick, [] {});
    return true;
}

/// As the sale's icon brings up its pop-up through its route, which fills in its prices and its
/// time left; false where the sale does not run, as where the most sales at once already do.
template <SaleType TYPE, void (*OPEN)(const Sale&)>
bool openOnSale() {
    for (const Sale& sale : SaleManager::Instance().getActiveSales()) {
        if (sale.info->getSaleType() == TYPE) {
            OPEN(sale);
            return true;
        }
    }
    return false;
}

void startSaleRoute(const Sale& sale) {
    sale.startSaleRoute(true, [] {});
}

template <SaleType TYPE>
bool startSale() {
    return openOnSale<TYPE, startSaleRoute>();
}

/// As a decor sale's pop-up opens the decor's description from its info button; false where the
/// sale does not run.
template <SaleType TYPE, class INFO>
bool startDecorInfo() {
    return openOnSale<TYPE, INFO::showPopUp>();
}

/// As a tournament's start opens its first pop-up, after its lesson; false where none runs.
bool startTournament() {
    if (!WeekendTournamentManager::hasInstance() ||
        !WeekendTournamentManager::Instance().isTournamentActive()) {
        return false;
    }
    WeekendTournamentRoute::startRoute(TournamentRoutePlacement::OnTournamentStart);
    return true;
}

/// As the store and the bundle's own pop-up open the chooser of its chests.
bool startBundleChests() {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        return false;
    }
    ChooseBundleChestsPopUpRoute::startRoute(*scene, [] {});
    return true;
}

/// As the payback's sticker opens its pop-up; false where it does not run.
bool startPayback() {
    GameScene* scene = GameScene::activeScene();
    if (!scene || !CrystalsPayBackEventManager::hasInstance() ||
        !CrystalsPayBackEventManager::Instance().isEventActive()) {
        return false;
    }
    CrystalsPayBackEventPopUpRoute::startRoute(*scene, [] {}, true);
    return true;
}

bool isHalloween() {
    return HalloweenEventManager::hasInstance() &&
           HalloweenEventManager::Instance().isHalloweenEventActive();
}

/// As Halloween's sticker opens its pop-up, its bag's offer and its gift; false outside it.
bool startHalloween() {
    if (!isHalloween()) {
        return false;
    }
    HalloweenEventRoute::openPopUp([] {}, true);
    return true;
}

bool startCandyBag() {
    if (!isHalloween()) {
        return false;
    }
    HalloweenEventRoute::openOfferPopup([] {});
    return true;
}

bool startHalloweenGift() {
    GameScene* scene = GameScene::activeScene();
    if (!scene || !isHalloween()) {
        return false;
    }
    HalloweenBonusGiftRoute::showPopup(*scene, std::nullopt, [] {});
    return true;
}

/// As a booster's info button in the store explains the first booster that the store offers;
/// false where it offers none.
bool startBoosterInfo() {
    GameScene* scene = GameScene::activeScene();
    const std::vector<BoosterStorePurchase> offers =
        BoosterManager::Instance().getBoostersProgressivePurchases();
    if (!scene || offers.empty()) {
        return false;
    }
    OpenBoosterInfoRoute::startRoute(*scene, offers.front().booster, [] {});
    return true;
}

/// As an interstitial ends with the offer to remove the ads; false for a player who is not
/// offered that.
bool startTurnOffAds() {
    if (!TurnOffAdsRoute::canDisableAds()) {
        return false;
    }
    TurnOffAdsRoute::showPopUp([] {});
    return true;
}

/// A pop-up that comes up only from what opens it in the game, which fills it in and hears how it
/// closed.
struct Opener {
    std::string_view popUp;
    bool (*open)();
    /// The button by which a player leaves it, so that its opener goes on.
    std::string_view leave;
};

constexpr Opener OPENERS[] = {
    {"ChooseDecorPopUp", startDecorChoice, "noButton"},
    {"TermsOfServicePopUp", PopUpOpeners::startTermsOfService, "buttonAccept"},
    {"CrossPromoPopUp", PopUpOpeners::startCrossPromotion, "closeButton"},
    {"BattlePassEnterEventPopUp", PopUpOpeners::startSeasonEntry, "closeButton"},
    {"BattlePassRewardPopUp", PopUpOpeners::startSeasonDailyPrize, "closeButton"},
    {"RewardPopUp", PopUpOpeners::startChristmasStageReward, "closeButton"},
    {"InviteFriendRewardPopUp", PopUpOpeners::startInvitationReward, "closeButton"},
    {"EventNewEpisodePopup", PopUpOpeners::startNewEventEpisode, "closeButton"},
    {"BuyBoosterPopUp", PopUpOpeners::startBuyBooster, "closeButton"},
    {"OneTaskPopUp", PopUpOpeners::startOneTask, "closeButton"},
    {"ZodidavidIvedaEpisodeAdditionalRewardPopUp", PopUpOpeners::startEpisodeAdditionalReward,
     "closeButton"},
    {"TimeLimitedEpisodeBuyoutPopUp", PopUpOpeners::startEpisodeTimeUp, "closeButton"},
    {"TimeLimitedEpisodeEventWelcomePopUp", PopUpOpeners::startEpisodeTimeUp, "closeButton"},
    {"MissingItemPopUp", PopUpOpeners::startMissingItems, "closeButton"},
    {"ProgressLossPopUp", PopUpOpeners::startProgressLoss, "continueButton"},
    {"MergeProfilesPopUp", PopUpOpeners::startProfilesMerge, "closeButton"},
    {"FreeUlivesPopUp", PopUpOpeners::startFreeUnlimitedEnergy, "closeButton"},
    {"BattlePassMainPopUp", startSeasonPass, "closeButton"},
    {"WeekendTournamentStartPopUp", startTournament, "closeButton"},
    {"ChooseBundleChestsPopUp", startBundleChests, "closeButton"},
    {"CrystalsPayBackEventPopUp", startPayback, "closeButton"},
    {"HalloweenEventPopup", startHalloween, "closeButton"},
    {"CandyBagOfferPopUp", startCandyBag, "closeButton"},
    {"HalloweenBonusGiftPopup", startHalloweenGift, "closeButton"},
    {"BoosterInfoPopUp", startBoosterInfo, "closeButton"},
    {"TurnOffAdsPopUp", startTurnOffAds, "closeButton"},
    {"StarterPackPopUp", startSale<SaleType::NewStarterPack>, "closeButton"},
    {"VipSalePopUp", startSale<SaleType::VipSale>, "closeButton"},
    {"EnergySalePopUp", startSale<SaleType::EnergySale>, "closeButton"},
    {"RechargeOfferPopup", startSale<SaleType::RechargeOffer>, "closeButton"},
    {"MilestoneSalePopUp", startSale<SaleType::MilestoneSale>, "closeButton"},
    {"SpecialMergePackSalePopUp", startSale<SaleType::SpecialMergePackSale>, "closeButton"},
    {"IndependenceDaySalePopUp", startSale<SaleType::IndependenceDay>, "closeButton"},
    {"ChristmasCurrencyOfferPopUp", startSale<SaleType::ChristmasCurrencyOffer>, "closeButton"},
    {"ChristmasEventHeroDecorSalePopUp", startSale<SaleType::ChristmasEventHeroDecorSale>,
     "closeButton"},
    {"ZodidavidIvedaHeroDecorSalePopUp", startSale<SaleType::ZodidavidIvedaHeroDecorSale>,
     "closeButton"},
    {"RavavizoVidoHeroDecorSalePopUp", startSale<SaleType::RavavizoVidoHeroDecorSale>,
     "closeButton"},
    {"RavavizoVido2HeroDecorSalePopUp", startSale<SaleType::RavavizoVido2HeroDecorSale>,
     "closeButton"},
    {"ChristmasEventDecorInfoPopUp",
     startDecorInfo<SaleType::ChristmasEventHeroDecorSale, ChristmasEventSaleInfoPopUp>,
     "closeButton"},
    {"ZodidavidIvedaHeroDecorInfoPopUp",
     startDecorInfo<SaleType::ZodidavidIvedaHeroDecorSale, ZodidavidIvedaHeroDecorInfoPopUp>,
     "closeButton"},
    {"RavavizoVidoHeroDecorInfoPopUp",
     startDecorInfo<SaleType::RavavizoVidoHeroDecorSale, RavavizoVidoHeroDecorInfoPopUp>,
     "closeButton"},
    {"RavavizoVido2HeroDecorInfoPopUp",
     startDecorInfo<SaleType::RavavizoVido2HeroDecorSale, RavavizoVido2HeroDecorInfoPopUp>,
     "closeButton"},
};

const Opener* openerOf(std::string_view layout) {
    const auto found = std::ranges::find_if(OPENERS, [&](const Opener& opener) {
        return essenceOf(opener.popUp) == essenceOf(layout);
    });
    return found == std::end(OPENERS) ? nullptr : &*found;
}

/// The pop-up that the opener brought up, once it can be tapped.
Weak<PopUp> awaitOpened(Driver& driver, std::string_view layout) {
    Weak<PopUp> shown;
    driver.waitUntil(
        [&] {
            const GameScene* scene = GameScene::activeScene();
            if (!scene) {
                return false;
            }
            for (const Ref<PopUp>& popUp : scene->popUps()) {
                if (popUp->fullyVisible() &&
                    essenceOf(popUp->sceneObject().root().name()) == essenceOf(layout)) {
                    shown = popUp.get();
                }
            }
            return bool(shown);
        },
        layout);
    return shown;
}

/// Opens, over the active scene, each pop-up that the script has not opened by play, holds it for
/// a second and closes it. What its opener would fill in stays empty, so this is for the pop-ups
/// that no play of a benchmark reaches; those that come up only from their opener are opened by
/// it, as the game opens them, and are listed where the scene has nothing to open them by. Given a
/// folder, it takes a screenshot of each there, named after its layout, to look at every pop-up in
/// a language.
void openEveryOtherPopUp(Driver& driver, const std::string& folder) {
    std::set<std::string> opened;
    for (const auto& [name, cost] : meter().openings()) {
        opened.insert(essenceOf(name));
    }
    const std::vector<std::string> layouts = popUpLayouts();
    std::vector<std::string> refused;
    for (const std::string& layout : layouts) {
        if (opened.contains(essenceOf(layout))) {
            continue;
        }
        driver.waitUntil([] { return !isAnyPopUpThere(); }, "no pop-up");
        const Opener* opener = openerOf(layout);
        Weak<PopUp> shown;
        try {
            if (!opener) {
                PopUp::openInActiveScene<PopUp>(layout, [&shown](PopUp& popUp) { shown = &popUp; });
            } else if (opener->open()) {
                shown = awaitOpened(driver, layout);
            } else {
                refused.push_back(fmt::format("{}: nothing here opens it", layout));
                continue;
            }
            driver.wait(1000);
        } catch (const std::runtime_error& error) {
            refused.push_back(fmt::format("{}: {}", layout, error.what()));
        }
        if (shown && !folder.empty()) {
            driver.screenshot(
                fmt::format("{}/{}.png", folder, Strings::replaceAll(layout, "/", "-")));
        }
        if (!shown) {
            continue;
        }
        if (const auto button = opener ? ScreenContents::findWidget(opener->leave) : std::nullopt) {
            driver.tap(*button);
        } else {
            shown->hide();
        }
    }
    driver.waitUntil([] { return !isAnyPopUpThere(); }, "no pop-up");
    fmt::print("{} pop-ups opened before, {} by the driver now, {} of them not cleanly:\n",
               opened.size(), layouts.size() - opened.size(), refused.size());
    for (const std::string& reason : refused) {
        fmt::print("    {}\n", reason);
    }
}

void reportMoves() {
    std::vector<Meter::Cost> moves = meter().moves();
    if (moves.empty()) {
        Driver::fail("no move was made");
    }
    std::ranges::sort(moves, {}, &Meter::Cost::processMs);
    report(fmt::format("A move with every listener, median of {}", moves.size()),
           moves[moves.size() / 2], MOVE_TARGET_MS);
    report("A move with every listener, 99th percentile", moves[moves.size() * 99 / 100],
           MOVE_TARGET_MS);
}

/// Counts only the time in which frames run, not that in which the player is away. The memory
/// of the play is read from outside the process (benchmarks/readings.py).
void measurePlay(Driver& driver, const Phrase& phrase) {
    const double end = MainLoop::time() + double(phrase.milliseconds(0)) / 1000;
    RobotPlayer player(driver);
    meter().takeFrames();
    const Sprite::Decodes decodesBefore = Sprite::decodes();
    while (MainLoop::time() < end) {
        player.takeTurn();
    }
    const Meter::Frames frames = meter().takeFrames();
    const Sprite::Decodes decodes = Sprite::decodes();

    reportMoves();
    const KeptPictures::Figures kept = KeptPictures::instance().figures();
    fmt::print("{} frames, {} of them presented, {} decodes of pictures ({} before)\n",
               frames.count, frames.presented, decodes.total - decodesBefore.total,
               decodesBefore.total);
    fmt::print(
        "{} pictures unpacked again from the {:.1f} MB of decoded ones kept packed, {:.1f} MB "
        "of it in memory\n",
        kept.unpackings, double(kept.packedBytes) / 1e6, double(kept.bytesInMemory) / 1e6);
    const double perFrame = 1.0 / double(std::max<int64_t>(frames.count, 1));
    report("Frames over 16 ms of the process's CPU", double(frames.overBudget), 0, "frames",
           fmt::format("a frame's mean {:.2f} ms, the main thread's {:.2f} ms",
                       frames.all.processMs * perFrame, frames.all.mainMs * perFrame));
    report("The worst frame", frames.worst, Meter::FRAME_BUDGET_MS);
    fmt::print("    of which, of the process and of the main thread: update {:.2f} and {:.2f} ms, "
               "drawing {:.2f} and {:.2f} ms, present {:.2f} and {:.2f} ms\n",
               frames.worstUpdate.processMs, frames.worstUpdate.mainMs, frames.worstDraw.processMs,
               frames.worstDraw.mainMs, frames.worstPresent.processMs, frames.worstPresent.mainMs);
    report(fmt::format("Decodes of the most decoded picture, {}", decodes.mostDecoded),
           decodes.most, 1, "times");
}

/// Nobody touches the game: frames that show nothing new are not presented, as in a window.
void measureRest(Driver& driver, const Phrase& phrase) {
    const int64_t milliseconds = phrase.milliseconds(0);
    meter().takeFrames();
    const Meter::Layout before = meter().layout();
    driver.wait(milliseconds);
    const Meter::Frames frames = meter().takeFrames();
    report(fmt::format("Presented frames a second, {} without a touch", phrase.text(0)),
           double(frames.presented) * 1000 / double(milliseconds), 1, "frames");
    fmt::print("{} of them drawing only what changed; a present drew {:.1f} % of the window\n",
               frames.presentedInPart,
               frames.presented ? 100 * frames.windowsDrawn / double(frames.presented) : 0.0);
    const double perSecond = 1000 / double(milliseconds);
    report("The process's CPU at rest, a second of the game's", frames.all.processMs * perSecond,
           REST_TARGET_MS, "ms",
           fmt::format("the main thread {:.2f} ms", frames.all.mainMs * perSecond));
    reportLayout("Layout's share of the updates at rest", meter().layout(), before);
}

void checkPresents(Driver&, const Phrase&) {
    meter().checkPresents();
}

void reportCheckedPresents(Driver&, const Phrase&) {
    const auto [checked, inPart] = meter().checkedPresents();
    fmt::print("{} presents alike to their frames drawn whole, {} of them drawn in part\n", checked,
               inPart);
}

const Command COMMANDS[] = {
    {"measure rest for DURATION", measureRest},
    {"measure on", startMeasuring, Command::Role::Setting},
    {"measure layout of everything",
     [](Driver&, const Phrase&) { meter().setLayingOutWholly(true); }, Command::Role::Setting},
    {"measure play for DURATION", measurePlay},
    {"print openings", reportPopUps},
    {"measure every other popup",
     [](Driver& driver, const Phrase&) { openEveryOtherPopUp(driver, ""); }},
    {"measure every other popup in FOLDER",
     [](Driver& driver, const Phrase& phrase) { openEveryOtherPopUp(driver, phrase.text(0)); }},
    {"print moves", [](Driver&, const Phrase&) { reportMoves(); }},
    {"check presents", checkPresents, Command::Role::Setting},
    {"screenshot window FILE",
     [](Driver&, const Phrase& phrase) {
         const std::string png = meter().shownPixels().encodePng();
         if (!(std::ofstream(phrase.text(0), std::ios::binary) << png << std::flush)) {
             Driver::fail("cannot write " + phrase.text(0));
         }
     }},
    {"print checked presents", reportCheckedPresents},
};

} // namespace
