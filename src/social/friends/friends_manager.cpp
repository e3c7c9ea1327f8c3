/*
 * Handles the player's avatars and invitations. Unlocked avatars are compared with a stored list
 * of those already shown, and avatar changes leave as pending actions. A referral code, from
 * storage or from the attribution, is applied at the server by one refresh at a time and cleared
 * when nothing remains to apply. Invitation rewards are worked out from balances, whose changes
 * also feed the observable values that `init` connects.
 */
#include "social/friends/friends_manager.h"

#include "analytics/analytics_types.h"
#include "app/config/remote_defaults.h"
#include "app/icons/global_icon_storage.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "backend/transport/api_v2.h"
#include "core/json/json.h"
#include "core/storage/key_value.h"
#include "core/storage/secured_key_value.h"
#include "economy/avatar/avatar_actions.h"
#include "economy/referer.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/lists.h"
#include "platform/base/random.h"
#include "services/analytics/adjust_sdk_provider.h"
#include "social/friends/player_avatars_requirements.h"

namespace {

constexpr std::string_view INVITES_CONFIG = "invites";

std::string builtInId(int avatarId) {
    return std::to_string(avatarId);
}

// Without a player the list is empty, so the callers need no test of their own.
std::vector<std::string> ownedCustomAvatars() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    return player ? player->coreData.unlockedAvatars : std::vector<std::string>();
}

void addCrystals(int amount, RefererCategory category) {
    CrystalsManager::Instance().addCrystals(amount, category, GameEconomyAnalyticsType::Standalone,
                                            {}, std::nullopt, PendingActionMode::SaveImmediately);
}

} // namespace

JSONObject ShownAvatarsState::toJSON() const {
    return {{"shownAvatars", shownAvatars}};
}

void ShownAvatarsState::fromJSON(const JSONObject& json) {
    json.read("shownAvatars", shownAvatars);
}

// Keeps the list free of duplicates, so marking the same avatars again does not make the stored
// state grow.
void ShownAvatarsState::addAvatar(const std::string& avatarId) {
    if (!isAvatarShown(avatarId)) {
        shownAvatars.push_back(avatarId);
    }
}

bool ShownAvatarsState::isAvatarShown(const std::string& avatarId) const {
    return Lists::contains(shownAvatars, avatarId);
}

Task<void> FriendsManager::init() {
    co_await loadShownAvatarsState();
    if (const Ref<Player> player = Api::Instance().currentPlayer();
        player && player->profile.avatar == 0 && player->profile.photo.empty()) {
        setRandomFreeAvatar();
    }
    AdjustSdkProvider::currentAttribution().subscribe(
        LocalApi::ManagersContext(), {this, [this](const std::optional<AdjustAttribution>& value) {
                                          if (value) {
                                              onAttributionChange(*value);
                                          }
                                      }});
    // Picks up a code that an earlier session could not apply. `setReferralCode` writes the
    // storage together with the field, so a code that the attribution has just set is not lost by
    // this read.
    referralCode_ = KeyValue::readString(REFERRAL_CODE_KEY);
    refreshReferralCode();
    BalancesManager& balances = BalancesManager::Instance();
    balances.getBalance(BALANCE_ID_REFERRAL_BONUS)
        .subscribe(LocalApi::ManagersContext(),
                   {this, [this](const int& value) { onReferralBalance(value); }});
    balances.getBalance(BALANCE_ID_INVITED_COUNT)
        .subscribe(LocalApi::ManagersContext(),
                   {this, [this](const int& count) { onInvitedFriendsCountChange(count); }});
}

Task<void> FriendsManager::loadShownAvatarsState() {
    // With nothing stored the list stays empty, and every avatar whose requirements are met then
    // counts as just unlocked.
    if (auto stored = co_await SecuredKeyValue::readAsync<ShownAvatarsState>(
            std::string(SHOWN_AVATARS_STORAGE_KEY))) {
        shownAvatars_ = std::move(*stored);
    }
}

void FriendsManager::saveShownAvatarsState() {
    SecuredKeyValue::writeAsyncLater(SHOWN_AVATARS_STORAGE_KEY, shownAvatars_);
}

void FriendsManager::markAllUnlockedAvatarsAsShown() {
    for (const PlayerAvatarRequirements& row : PlayerAvatarsRequirements::avatarsRequirements()) {
        // Avatars still locked are left out, so that they can be announced once their requirements
        // are met.
        if (row.isDone()) {
            shownAvatars_.addAvatar(builtInId(row.avatarId));
        }
    }
    for (const std::string& custom : ownedCustomAvatars()) {
        shownAvatars_.addAvatar(custom);
    }
    saveShownAvatarsState();
}

bool FriendsManager::hasAnyJustUnlockedAvatar() const {
    for (const PlayerAvatarRequirements& row : PlayerAvatarsRequirements::avatarsRequirements()) {
        if (isAvatarJustUnlocked(row.avatarId)) {
            return true;
        }
    }
    return std::ranges::any_of(ownedCustomAvatars(), [this](const std::string& custom) {
        return isCustomAvatarJustUnlocked(custom);
    });
}

bool FriendsManager::isAvatarJustUnlocked(int avatarId) const {
    const PlayerAvatarRequirements* row =
        PlayerAvatarsRequirements::getAvatarRequirements(avatarId);
    // An avatar without a row was never locked, and the null test has to come before `isDone`.
    // Avatar 3 is just unlocked if its row is done and "3" is not in the shown list.
    return row && row->isDone() && !shownAvatars_.isAvatarShown(builtInId(avatarId));
}

// Ownership is not checked here; `hasAnyJustUnlockedAvatar` passes only ids that the player owns.
bool FriendsManager::isCustomAvatarJustUnlocked(const std::string& customAvatarId) const {
    return !shownAvatars_.isAvatarShown(customAvatarId);
}

void FriendsManager::setAvatar(int avatarId) {
    ApiPendingActions::Instance().addAction(makeRef<ChangeAvatarAction>(avatarId));
}

Ref<Sprite> FriendsManager::getCustomAvatar(const std::string& customAvatarId) const {
    return GlobalIconStorage::Instance().customAvatars.getIcon(customAvatarId);
}

void FriendsManager::setCustomAvatar(const std::string& customAvatarId) {
    if (getCustomAvatar(customAvatarId)) {
        ApiPendingActions::Instance().addAction(ChangeAvatarAction::custom(customAvatarId));
    }
}

void FriendsManager::unlockCustomAvatar(const std::string& customAvatarId) {
    ApiPendingActions::Instance().addAction(makeRef<UnlockAvatarAction>(customAvatarId));
}

void FriendsManager::setRandomFreeAvatar() {
    std::vector<int> free;
    // Numbers start at 1 because 0 in the profile stands for no built-in avatar. Having no
    // requirements row is what makes an avatar free.
    for (int avatarId = 1; avatarId <= PlayerAvatarsRequirements::TOTAL_AVATARS; ++avatarId) {
        if (!PlayerAvatarsRequirements::getAvatarRequirements(avatarId)) {
            free.push_back(avatarId);
        }
    }
    // Avatar 1 is the fallback when every avatar has requirements, since an empty list cannot be
    // indexed. The bound passed is the size, which relies on `range` excluding it: four free
    // avatars give the indices 0 to 3.
    setAvatar(free.empty() ? 1 : free[Random::shared().range(0, static_cast<int>(free.size()))]);
}

void FriendsManager::updateAvatarOnLogOut() {
    // The photo is not looked at, so a player who had nothing but a photo gets a built-in avatar
    // in its place.
    if (const Ref<Player> player = Api::Instance().currentPlayer();
        player && player->profile.avatar == 0 && player->profile.customAvatar.empty()) {
        setRandomFreeAvatar();
    }
}

int FriendsManager::maxInvitedFriends() const {
    return RemoteDefaults::getInt(INVITES_CONFIG, "maxFriends");
}

int FriendsManager::rewardForBeingInvited() const {
    return RemoteDefaults::getInt(INVITES_CONFIG, "acceptedReward");
}

int FriendsManager::rewardForInvite() const {
    return RemoteDefaults::getInt(INVITES_CONFIG, "invitedReward");
}

void FriendsManager::onAttributionChange(const AdjustAttribution& attribution) {
    // An attribution without a click label leaves a stored code untouched.
    if (!attribution.clickLabel.empty()) {
        setReferralCode(attribution.clickLabel);
        refreshReferralCode();
    }
}

void FriendsManager::refreshReferralCode() {
    if (!referralCode_.empty()) {
        refreshReferralCodeAsync();
    }
}

Task<void> FriendsManager::refreshReferralCodeAsync() {
    // Sets the flag and tests its old value in one step, ahead of the first wait, so a second call
    // that comes while the server is being asked returns at once and the code is not sent twice.
    if (std::exchange(isReferralCodeRefreshInProgress_, true)) {
        co_return;
    }
    try {
        // The code is cleared only on true. After a refusal or an exception it stays in storage,
        // and the next refresh tries it again.
        if (co_await getReferralReward()) {
            setReferralCode({});
            co_await forceReloadFriends();
        }
    } catch (const std::exception& failure) {
        Log::exception(failure);
    }
    // Reached after a caught exception too; otherwise one failed request would block every later
    // refresh.
    isReferralCodeRefreshInProgress_ = false;
}

Task<bool> FriendsManager::getReferralReward() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    // A player who already has an inviter keeps that one: the server is not asked, and the caller
    // drops the code.
    if (!player || !player->coreData.invitedBy.empty() || referralCode_.empty()) {
        co_return true;
    }
    if (!co_await ApiV2::Instance().applyInviteCode(referralCode_)) {
        co_return false;
    }
    // The server has counted the invitation on both players: fetch this one's new balance.
    co_await ApiPendingActions::Instance().updatePlayerFromBackendAsync(Api::SHORT_TIMEOUT);
    co_return true;
}

// Pays one fixed reward, whatever the size of the balance, then takes the whole balance away so
// that it ends at zero. The balance is not tested here, so call this only while `hasReferralBonus`
// is true.
void FriendsManager::acceptReferralBonus() {
    addCrystals(rewardForBeingInvited(), RefererCategory::AcceptInvite);
    BalancesManager& balances = BalancesManager::Instance();
    balances.subtractFromBalance(BALANCE_ID_REFERRAL_BONUS,
                                 balances.getBalance(BALANCE_ID_REFERRAL_BONUS).value(),
                                 PendingActionMode::SaveImmediately);
}

int FriendsManager::getPendingInvitedFriendsReward() const {
    BalancesManager& balances = BalancesManager::Instance();
    // The limit is applied before the rewards already given are subtracted, so it caps the total
    // over time. With 12 invited, a limit of 10 and 7 rewarded, 3 are pending. If the limit later
    // drops to 5, the difference is -2 and the result 0.
    const int counted =
        std::min(balances.getBalance(BALANCE_ID_INVITED_COUNT).value(), maxInvitedFriends());
    return std::max(0, counted - balances.getBalance(BALANCE_ID_REFERRAL_REWARD_GIVEN).value());
}

void FriendsManager::giveInvitedFriendReward() {
    // Read once, so that the crystals and the recorded count rest on the same number: 3 friends at
    // 20 crystals pay 60 and add 3 to the rewards given. Without that record the same friends
    // would be paid for again.
    const int friends = getPendingInvitedFriendsReward();
    if (friends < 1) {
        return;
    }
    addCrystals(friends * rewardForInvite(), RefererCategory::FriendInvite);
    BalancesManager::Instance().addToBalance(BALANCE_ID_REFERRAL_REWARD_GIVEN, friends);
}

// Field and storage change together. Clearing writes an empty string, which `init` reads back as
// no code to apply.
void FriendsManager::setReferralCode(std::string code) {
    referralCode_ = std::move(code);
    KeyValue::writeString(REFERRAL_CODE_KEY, referralCode_);
}

void FriendsManager::onReferralBalance(int value) {
    hasReferralBonus_.setValue(value > 0);
}

void FriendsManager::onInvitedFriendsCountChange(int count) {
    totalFriendsInvited_.setValue(count);
    // The total is published as counted, but the free places stop at zero: 12 invited with a limit
    // of 10 gives 0, not -2.
    invitedRemainingSlots_.setValue(std::max(0, maxInvitedFriends() - count));
}
