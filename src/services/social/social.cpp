/*
 * Holds one set of social services for the whole process and supplies the request service's
 * default answers. Social::init fills the set from a network's factory, and each Instance then
 * returns its slot. Before that, or where a factory makes no such service, the slot is an empty
 * Ref, so callers must check it.
 */
#include "services/social/social.h"

#include "core/util/process_wide.h"
#include "platform/stand_ins/social_sdks.h"

namespace {

struct SocialServices {
    Ref<SocialAuthenticate> authenticate;
    Ref<SocialFriends> friends;
    Ref<SocialRequests> requests;
    Ref<SocialShare> share;
};

} // namespace

void Social::init(const Social& factory) {
    // Instance returns a reference to the slot, so a caller that keeps the reference sees the new
    // service after another init, while a copied Ref keeps the old one alive.
    processWide<SocialServices>() = {factory.getAuthenticate(), factory.getFriends(),
                                     factory.getRequests(), factory.getShare()};
    SocialFriend::socialIdPrefix = factory.getSocialIdPrefix();
}

const Ref<SocialAuthenticate>& SocialAuthenticate::Instance() {
    return processWide<SocialServices>().authenticate;
}

const Ref<SocialFriends>& SocialFriends::Instance() {
    return processWide<SocialServices>().friends;
}

bool SocialFriends::isExternalSocialId(std::string_view id) const {
    return SocialFriend::hasRightSocialPrefix(id);
}

const Ref<SocialRequests>& SocialRequests::Instance() {
    return processWide<SocialServices>().requests;
}

// A network overrides only the requests it supports; the others end with false without sending.
Task<bool> SocialRequests::sendTurnRequest(std::string, Ids) {
    return completedTask(false);
}

Task<bool> SocialRequests::askForObject(std::string, Ids, std::string) {
    return completedTask(false);
}

Task<bool> SocialRequests::sendObject(std::string, Ids, std::string) {
    return completedTask(false);
}

Task<bool> SocialRequests::inviteFriends(std::string, Ids) {
    return completedTask(false);
}

Task<bool> SocialRequests::deleteRequests(std::vector<Request>) {
    return completedTask(false);
}

// An empty list here looks the same as having no pending requests.
Task<std::vector<SocialRequests::Request>> SocialRequests::getPendingRequests() {
    return completedTask(std::vector<Request>());
}

Task<std::vector<SocialRequests::ObjectRequest>> SocialRequests::getPendingRequestsWithPayload() {
    return completedTask(std::vector<ObjectRequest>());
}

const Ref<SocialShare>& SocialShare::Instance() {
    return processWide<SocialServices>().share;
}

void NativeShare::invite(const std::string& text, const std::string& url) {
    ShareSheet::shareText("Select sharing app", text + "\n" + url);
}
