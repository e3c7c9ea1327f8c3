/*
 * Draws a developer panel for the pending-action queue, saved player profiles, friend requests,
 * the invite code, the backend choice and the translation test mode. drawWidget runs the whole
 * panel on each draw, and a control's return value tells whether it was used, so actions happen in
 * the middle of drawing. Saved profiles live as JSON under one key and are read again on each
 * draw; the fields at the end of the class keep only what is typed or selected in between.
 */
#include "app/config/game_config.h"
#include "app/loading/load_game.h"
#include "backend/auth/api_user_id.h"
#include "backend/pending/api_pending_actions.h"
#include "core/debug/game_test_widget.h"
#include "core/text/translation.h"
#include "economy/wallet/wallet_actions.h"
#include "platform/base/lists.h"
#include "social/friends/friends_manager.h"
#include "social/friends/requests_manager.h"

namespace {

constexpr const char* PROFILES_KEY = "gametest.profiles";

/// A player that a developer can come back to.
struct ProfileSave {
    // The keys here and in fromJSON must stay the same, or profiles saved earlier no longer load.
    JSONObject toJSON() const { return {{"userId", userId}, {"name", name}}; }
    void fromJSON(const JSONObject& json) { json.read("userId", userId).read("name", name); }
    // Shows only the first six characters of the id; a shorter id is shown whole, as substr stops
    // at the end.
    std::string toString() const { return name + " (" + userId.substr(0, 6) + ")"; }

    std::string userId;
    std::string name;
};

/// Delivers the queue on demand, and switches between saved players and between backends.
class BackendGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Backend"; }
    bool isActive() const override { return true; }

    void drawWidget() override {
        // The queue, profile, request and invite tools work on a running game, so they appear only
        // while playing. The backend and translation switches below are there at any time.
        if (parent().isPlaying()) {
            showQueueButtons();
            Header("Profile Switcher");
            showProfileSaves();
            Header("Requests");
            if (Button("Clear request history")) {
                RequestsManager::Instance().clearHistory();
            }
            Header("Invite Link");
            inviteCode_ = TextField("Code", inviteCode_);
            if (Button("Set code")) {
                FriendsManager::Instance().setReferralCode(inviteCode_);
            }
        }
        Header("Backend picker");
        // Writes the toggle's result back on each draw, which changes nothing unless it was
        // clicked.
        GameConfig::setUseLocalBackend(
            Toggle("[Device] Use Local Backend", GameConfig::useLocalBackend()));

        Header("Translations");
        const bool wasTesting = Translation::debugMode();
        if (Toggle("Translation Test Mode", wasTesting) != wasTesting) {
            // Called only when the toggle differs from the current mode, so an unchanged draw
            // never sets it again.
            Translation::setDebugMode(!wasTesting);
        }
    }

private:
    void showQueueButtons() {
        ApiPendingActions& queue = ApiPendingActions::Instance();
        if (Button("Flush pending actions")) {
            queue.flush();
        }
        if (Button("Test pending actions")) {
            // Queues a real UseCoinsAction with the amount 1 and flushes right away, which sends
            // whatever else was waiting too.
            queue.addAction(makeRef<UseCoinsAction>(1));
            queue.flush();
        }
    }

    void showProfileSaves() {
        if (!ApiUserId::hasDeviceId()) {
            Label("Logged out");
            return;
        }
        auto saves = JSONObject(GetString(PROFILES_KEY)).get<std::vector<ProfileSave>>("saves");
        currentSave_ =
            Dropdown("Save", currentSave_, saves, [](const auto& save) { return save.toString(); });
        // Tested first, so the button is not drawn until a save is selected.
        if (currentSave_ && Button("Load Save")) {
            // The order matters: the queue is emptied before the id changes, so that actions of
            // the old player do not go out under the new one, and the reload comes last so that it
            // starts with the new id.
            ApiPendingActions::Instance().clear();
            ApiUserId::setUserDeviceId(currentSave_->userId);
            LoadGame::reloadGame();
        }
        showCurrentProfile(saves);
        if (Button("Log Out")) {
            ApiUserId::removeUserDeviceId();
        }
    }

    // Takes the list by reference because saving appends to it and then writes the whole list
    // back, which keeps the earlier profiles. An id that is already saved returns early, so it is
    // not added twice.
    void showCurrentProfile(std::vector<ProfileSave>& saves) {
        Header("Current profile");
        const std::string id = ApiUserId::getUserDeviceId();
        if (const auto* saved =
                Lists::findIf(saves, [&](auto& save) { return save.userId == id; })) {
            Label("Current Profile: " + saved->toString());
            return;
        }
        Label("Current profile not saved");
        profileName_ = TextField("Name", profileName_);
        // An empty name hides the button, so no profile is saved without one.
        if (!profileName_.empty() && Button("Save Profile")) {
            saves.push_back({id, profileName_});
            SetString(PROFILES_KEY, JSONObject{{"saves", saves}}.ToString());
        }
    }

    // Holds a copy of the save, since the list it was picked from is rebuilt on each draw.
    std::optional<ProfileSave> currentSave_;
    std::string profileName_;
    std::string inviteCode_;
};
REGISTER_GAME_TEST_DEVICE_WIDGET(BackendGameTest, 10);

} // namespace
