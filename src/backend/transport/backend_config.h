#pragma once

#include <string>

/// Where the backend is, and the key that the game shares with it.
struct BackendConfig {
    /// Scheme, host and port, with no trailing slash.
    std::string apiBaseUrl;
    std::string encryptionKey;
};

/// How patient one call is.
struct BackendRequestConfig {
    static constexpr int SHORT_TIMEOUT = 8;
    static constexpr int LONG_TIMEOUT = 12;

    /// Of the first attempt; each further one waits half as long again.
    int timeoutSeconds = LONG_TIMEOUT;
    /// The number of attempts, the first included.
    int retries = 1;
};
