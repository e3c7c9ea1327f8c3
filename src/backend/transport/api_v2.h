#pragma once

#include "backend/auth/merge_profile_result.h"
#include "backend/transport/backend_config.h"
#include "backend/transport/backend_response.h"
#include "framework/patterns/manager.h"
#include "platform/base/callback.h"
#include "platform/base/cancellation.h"
#include "services/social/apple_token_exchange.h"
#include "services/social/social_auth_data.h"

class BackendClient;
class IGameEndpoint;

enum class ApiAuthenticateResult { Failed, UpdateNeeded, Success };

/// Who is logging in, and with what.
struct AuthenticationInformation {
    JSONObject toJSON() const;

    std::vector<SocialAuthData> providers;
    std::string platform;
    std::string version;
};

/// The backend's endpoints. It installs every player record that a reply brings, and lets only one
/// such request be under way at a time, so that an older record never follows a newer one.
class ApiV2 : public Manager<ApiV2>, public IAppleTokenExchange {
public:
    /// The roof's side of the endpoints, given once at start-up.
    static void setGame(const IGameEndpoint& game);

    static AuthenticationInformation
    createAuthenticationInformation(std::vector<SocialAuthData> providers);

    void init() override;
    /// Gives up the update in flight, so that the next log-in can carry its actions.
    void onRelogin() override;

    /// Posts until an attempt succeeds or none is left, and gives the last response.
    Task<BackendResponse> makeRequest(std::string endpoint, JSONObject request,
                                      BackendRequestConfig config = {},
                                      CancellationToken abort = {});

    Task<ApiAuthenticateResult> authenticate(AuthenticationInformation information);
    /// Sends the queued actions and installs the record that comes back; tells whether one did.
    Task<bool> updatePlayerFromBackend(int timeoutSeconds);
    /// On success the server time is invalid until the game has been reloaded. Without an answer
    /// the reset stays in doubt, and the next request that carries the queue settles it: see
    /// `settleResetInDoubt`.
    Task<bool> resetProgress();
    /// Whether a reset has been asked for and the server has not yet said whether it was done.
    static bool isResetInDoubt();
    /// Given a payment request, the payment's full info, or nothing if the call failed.
    Task<std::optional<JSONObject>> createPayment(JSONObject paymentRequest);
    Task<std::optional<SocialAuthData>>
    exchangeAppleLogInTemporaryToken(SocialAuthData temporaryToken) override;
    /// Asks the backend to join the social log-in with the device's record; nothing if the call
    /// failed.
    Task<std::optional<MergeProfileResult>> softMergeProfile(AuthenticationInformation logIn);
    /// Has both log-ins keep the chosen record.
    Task<std::optional<MergeProfileResult>> hardMergeProfile(AuthenticationInformation logIn,
                                                             MergeProfileDiff chosen);
    /// Tells whether the backend took the code of the player who invited this one.
    Task<bool> applyInviteCode(std::string inviteCode);

    /// Empty until the first successful authentication.
    const std::string& countryCode() const { return countryCode_; }
    /// The token of the last log-in, which every request carries; empty before one.
    std::string accessToken() const;

private:
    /// Tells whether a reply lets the actions that its request carried count as delivered.
    using IsDelivery = Callback<bool(const BackendResponse&)>;

    Task<bool> waitForTurn(int timeoutSeconds);
    Task<BackendResponse> sendWithPendingActions(std::string endpoint, JSONObject request,
                                                 BackendRequestConfig config,
                                                 IsDelivery isDelivery);
    /// Posts a reset under that id, which stays in doubt until an answer comes.
    Task<BackendResponse> askForReset(std::string resetId);
    /// Once the server has said whether the reset in doubt was done; if it was, the game drops
    /// its local progress and reloads.
    void settleResetInDoubt(const BackendResponse& reply, std::string_view resetId);
    void readAndSavePlayer(const JSONObject& data);
    Task<std::optional<MergeProfileResult>> mergeProfile(AuthenticationInformation logIn,
                                                         std::optional<std::string> preferedId);

    Ref<BackendClient> mainBackend_;
    CancellationSource lifetime_;
    std::string countryCode_;
    bool isTurnTaken_ = false;
};
