#pragma once

#include "server/database.h"
#include "server/settings.h"

#include <mutex>

namespace server {

/// The parts of an HTTP request that matter here.
struct Request {
    std::string path;
    std::string requestId;
    std::string authorization;
    std::string body;
};

/// Turns an encrypted request into its encrypted reply, in one transaction. A request that is
/// refused or fails gets an error reply and changes nothing. Safe from any thread.
class Backend {
public:
    explicit Backend(const std::string& dataFolder);

    std::string answer(const Request& request);

private:
    JSONObject decode(const Request& request) const;
    JSONObject run(const Request& request, const JSONObject& data);

    const Settings settings_;
    const std::string encryptionKey_;
    std::mutex databaseMutex_;
    Database database_;
};

} // namespace server
