#include "platform/stand_ins/ads_plugin.h"

#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/stand_ins/plugin_host.h"
#include "platform/stand_ins/stand_ins.h"
#include "platform/stand_ins/ui/placeholder_ad.h"
#include "platform/stand_ins/ui/system_sheet.h"

namespace {

struct AdNetwork {
    bool hasRewardedUnit = false;
    bool hasInterstitialUnit = false;
};

// Only "none" leaves a unit without an ad. With "silent" the game is told that an ad is ready, and
// then gets no reply when it shows one.
bool isFilled(bool hasUnit) {
    return hasUnit && StandIns::answer("ads") != "none";
}

// `method` is taken by value because the caller's string is gone once the parcel is handled, while
// the placeholder may still be playing.
Task<void> showAd(std::string method, int resultId, int clickId, int startId) {
    const std::string answer = StandIns::answer("ads");
    if (answer == "silent") {
        co_return;
    }
    bool success = answer == "ok";
    if (answer == "ask") {
        PluginHost::reply(startId, method, {});
        // A rewarded ad closed early has `isWatched` false and `isRewarded` true, so it fails; an
        // interstitial closed early succeeds through `!isRewarded`.
        const bool isRewarded = method == "showVideo";
        const bool isWatched = co_await PlaceholderAd::play(
            isRewarded, [method, clickId] { PluginHost::reply(clickId, method, {}); });
        // An interstitial counts once it has been seen at all.
        success = isWatched || !isRewarded;
    }
    PluginHost::reply(resultId, method, {{"success", success}});
}

void showDebugger(const AdNetwork& network) {
    using SystemSheet::_;
    const auto describe = [](bool hasUnit) { return isFilled(hasUnit) ? _("ready") : _("no ad"); };
    std::string detail = _("Rewarded: {rewarded}, interstitial: {interstitial}");
    detail = Strings::replaceAll(detail, "{rewarded}", describe(network.hasRewardedUnit));
    detail = Strings::replaceAll(detail, "{interstitial}", describe(network.hasInterstitialUnit));
    SystemSheet::show({.service = _("Ad network"),
                       .icon = "icons/video",
                       .title = _("Mediation debugger"),
                       .detail = detail,
                       .note = _("No ad network is connected. Every ad is a placeholder."),
                       .confirm = _("Close")});
}

void onGameParcel(const std::string& text) {
    const JSONObject parcel(text);
    const std::string method = parcel.getString("method", "");
    const auto arguments = parcel.get<JSONObject>("arguments");
    auto& network = processWide<AdNetwork>();
    if (method == "init") {
        // Only the presence of the keys counts. Both flags are replaced, so a second "init" that
        // names no rewarded unit takes the rewarded ads away.
        network = {arguments.hasKey("rewardedUnit"), arguments.hasKey("interstitialUnit")};
    } else if (method == "showVideo" || method == "showInterstitial") {
        showAd(method, arguments.getInt("callback"), arguments.getInt("videoClick"),
               arguments.getInt("videoStart"));
    } else if (method == "enableDebug") {
        showDebugger(network);
    }
}

} // namespace

void AdsPlugin::install() {
    const std::string ads = "com/zorvana/ads/RewardedAds";
    PluginHost::define(ads, "onGameParcel", PluginClass::VoidString(&onGameParcel));
    // Worked out at each call, so a later "init" or a changed answer shows at once.
    PluginHost::define(ads, "isVideoAvailable", PluginClass::Bool([] {
                           return isFilled(processWide<AdNetwork>().hasRewardedUnit);
                       }));
    PluginHost::define(ads, "isInterstitialAvailable", PluginClass::Bool([] {
                           return isFilled(processWide<AdNetwork>().hasInterstitialUnit);
                       }));
    // The player takes part in no experiment.
    PluginHost::define("com/zorvana/ads/AppLovinMaxAbTests", "getValue",
                       PluginClass::StringString([](const std::string&) { return std::nullopt; }));
}
