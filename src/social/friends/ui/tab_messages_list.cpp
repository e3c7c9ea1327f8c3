/*
 * Lists the incoming requests as rows and lets the player accept or decline them, singly or by
 * accepting all. updateMessagesList rebuilds the grid together with messagesRows_, which finds a
 * row by its request id. The answers are coroutines that wait for RequestsManager behind a
 * SceneSpinner and then pass the settled requests to onRequestProcessed. That method starts the
 * reward flights and removes the rows, so the map and the grid have to change together.
 */
#include "social/friends/ui/friends_pop_up.h"

#include "backend/player/player_short.h"
#include "board/ui/prizes/merge_item_prize_viewer.h"
#include "catalog/items_list.h"
#include "core/text/translation.h"
#include "economy/avatar/player_avatar_viewer.h"
#include "social/friends/requests_manager.h"
#include "social/friends/super_friend_manager.h"
#include "world_view/task_popup/task_pop_up_scene.h"

REGISTER_COMPONENT(OneFarmMessage);
REGISTER_COMPONENT(TabMessagesList);

namespace {

constexpr const char* MESSAGE_ROW_TEMPLATE = "messageRow";
/// The most rewards that fly out of the rows at once.
constexpr int MAX_FLIGHTS = 5;

std::string descriptionOf(FarmMessageType design) {
    switch (design) {
    case FarmMessageType::SendLife:
        return Translation::_("I am out of energy. Can you send me some?");
    case FarmMessageType::NewLife:
        return Translation::_("I am sending you some energy!");
    case FarmMessageType::BeFriends:
        break;
    }
    // Stands outside the switch so that BeFriends, and a value that matches no case, still gets a
    // text.
    return Translation::_("Let's become friends!");
}

/// The sender's name as the rows of the friends show it.
std::string senderName(const RequestInfo& request) {
    // The super friend's nickname goes through the translation; other senders get the name that
    // displayName builds.
    if (SuperFriendManager::isSuperFriendRequest(request)) {
        return Translation::_(request.profile.nickname);
    }
    // displayName takes a player, and a request has just an id and a profile, so a temporary
    // player carries these two.
    PlayerShort sender;
    sender.fullId = request.fromId;
    sender.profile = request.profile;
    return SuperFriendManager::displayName(sender);
}

/// Shows the overlay of the active scene until it goes out of scope.
class SceneSpinner {
public:
    SceneSpinner() : scene_(GameScene::activeScene()) {
        if (scene_) {
            scene_->loading().show();
        }
    }
    ~SceneSpinner() {
        // The scene may have gone during the wait, hence the weak reference. It also makes sure
        // that the overlay is hidden on the scene where it was shown, even if another scene is
        // active by now.
        if (scene_) {
            scene_->loading().hide();
        }
    }
    // A copy would hide the overlay a second time when it is destroyed.
    SceneSpinner(const SceneSpinner&) = delete;
    SceneSpinner& operator=(const SceneSpinner&) = delete;

private:
    Weak<GameScene> scene_;
};

} // namespace

// A type that is neither of the two energy requests counts as BeFriends.
FarmMessageType OneFarmMessage::getDesign(const RequestInfo& request) {
    if (request.requestType == RequestsManager::ASK_ENERGY) {
        return FarmMessageType::SendLife;
    }
    if (request.requestType == RequestsManager::SEND_ENERGY) {
        return FarmMessageType::NewLife;
    }
    return FarmMessageType::BeFriends;
}

void OneFarmMessage::createRow(RequestInfo request) {
    request_ = std::move(request);
    avatarViewer_->changeAvatar(request_.profile);
    // The buttons are told apart by their object names, so renaming one in the row's template
    // leaves it without a listener.
    for (GGButton* button : sceneObject().findAll<GGButton>(true)) {
        const std::string& name = button->sceneObject().name();
        if (name == "acceptButton") {
            button->signalOnClick().AddListener(this, [this] { signalAcceptClick.Invoke(this); });
        } else if (name == "declineButton") {
            button->signalOnClick().AddListener(this, [this] { signalCancelClick.Invoke(this); });
        }
    }
    titleLabel_->setText(senderName(request_));
    const FarmMessageType design = getDesign(request_);
    descriptionLabel_->setText(descriptionOf(design));
    farmMessageTypeLayout_->setState(design);
    // Both pointers can be null: a request may bring no prize, and a row may have no viewer. The
    // texts are already set by then, so such a row still shows its message.
    if (const MergeItem* prize = RequestsManager::getRequestPrize(request_)) {
        if (MergeItemPrizeViewer* viewer = prizeViewer()) {
            viewer->init(*prize);
        }
    }
}

MergeItemPrizeViewer* OneFarmMessage::prizeViewer() {
    return sceneObject().findInChildren<MergeItemPrizeViewer>();
}

void TabMessagesList::init(FriendsPopUp& popUp) {
    friendsPopUp_ = &popUp;
    acceptAllButton_->signalOnClick().AddListener(this, [this] { acceptAllRequestsAsync(); });
}

void TabMessagesList::updateMessagesList() {
    FriendsPopUp::clearGrid(*messagesGrid_);
    // Cleared along with the grid, as its entries point to the rows just removed.
    messagesRows_.clear();
    for (RequestInfo& request : RequestsManager::Instance().getIncomingRequests()) {
        const Ref<OneFarmMessage> row =
            instantiate<OneFarmMessage>(MESSAGE_ROW_TEMPLATE, *messagesGrid_);
        // The size is read before the row is entered in the map, so the first row is "message0".
        row->sceneObject().setName("message" + std::to_string(messagesRows_.size()));
        // Passes a copy, because requestId is still needed as the map key below.
        row->createRow(request);
        row->signalAcceptClick.AddListener(
            this, [this](OneFarmMessage* each) { acceptOneRequest(each->request()); });
        row->signalCancelClick.AddListener(
            this, [this](OneFarmMessage* each) { cancelRequest(each->request()); });
        messagesRows_[request.requestId] = row;
    }
    setLayout();
    messagesGrid_->reposition();
    scrollViewMessages_->resetPosition();
}

// Reads the map, so it has to be called after rows were added or removed.
void TabMessagesList::setLayout() {
    mainLayout_->setState(messagesRows_.empty() ? Layout::NoMessages : Layout::MessageList);
}

// The built-in friend's gift is cleared by the requests manager once its energy is given, so an
// acceptance that fails keeps it.

Task<void> TabMessagesList::acceptAllRequestsAsync() {
    // Holds the tab across the wait, during which the pop-up may close.
    const Ref<TabMessagesList> self = this;
    std::vector<RequestInfo> accepted;
    {
        // The inner block ends the spinner before the rows are processed.
        const SceneSpinner spinner;
        accepted = co_await RequestsManager::Instance().acceptAllRequests();
    }
    // Works on the returned list, so a request missing from it keeps its row.
    self->onRequestProcessed(accepted, true);
}

// info is taken by value: the row that owns the request can be destroyed while the coroutine
// waits.
Task<void> TabMessagesList::acceptOneRequest(RequestInfo info) {
    const Ref<TabMessagesList> self = this;
    bool accepted = false;
    {
        const SceneSpinner spinner;
        accepted = co_await RequestsManager::Instance().acceptRequest(info);
    }
    // After a failure the row stays and can be clicked again.
    if (accepted) {
        self->onRequestProcessed({info}, true);
    }
}

Task<void> TabMessagesList::cancelRequest(RequestInfo info) {
    const Ref<TabMessagesList> self = this;
    bool declined = false;
    {
        const SceneSpinner spinner;
        declined = co_await RequestsManager::Instance().cancelRequest(info);
    }
    if (declined) {
        // false means that the row goes without a reward flight.
        self->onRequestProcessed({info}, false);
    }
}

void TabMessagesList::onRequestProcessed(const std::vector<RequestInfo>& requests, bool accepted) {
    // The answer can arrive after the tab was closed, when its rows and grid must not be touched.
    if (requests.empty() || sceneObject().isDoomed() || sceneObject().isGone()) {
        return;
    }
    int flights = 0;
    for (const RequestInfo& request : requests) {
        const auto found = messagesRows_.find(request.requestId);
        // The list may have been rebuilt during the wait, so a request need not have a row any
        // more.
        if (found == messagesRows_.end() || !found->second) {
            continue;
        }
        // showOnAcceptAnimation stands last because calling it starts the flight. With eight
        // accepted prizes, five fly and three rows just disappear; a row that returns false uses
        // up no flight.
        if (accepted && flights < MAX_FLIGHTS && showOnAcceptAnimation(*found->second)) {
            ++flights;
        }
        // Comes after the animation, which needs the viewer inside the row.
        hideMessage(request.requestId);
    }
    setLayout();
}

bool TabMessagesList::showOnAcceptAnimation(OneFarmMessage& row) {
    const MergeItem* prize = RequestsManager::getRequestPrize(row.request());
    MergeItemPrizeViewer* viewer = row.prizeViewer();
    // The cast also yields null when there is no active scene, so that case returns false as well.
    if (!prize || !viewer || !dynamic_cast<ITaskPopUpScene*>(GameScene::activeScene())) {
        return false;
    }
    MergeItemPrizeViewer::showItemsFlyAnimation({viewer}, {ItemsList::getItemQuantity(*prize, 1)});
    return true;
}

void TabMessagesList::hideMessage(const std::string& requestId) {
    const auto found = messagesRows_.find(requestId);
    if (found == messagesRows_.end()) {
        return;
    }
    // Taken before the erase, which makes found invalid.
    const Weak<OneFarmMessage> row = found->second;
    messagesRows_.erase(found);
    if (row) {
        // Switched off first, so the row is already inactive when the grid is laid out again
        // below.
        row->sceneObject().setActive(false);
        row->sceneObject().destroy();
    }
    messagesGrid_->reposition();
}
