// Loads glamfold-server from many clients of one process, each a player on a thread of its own with
// a keep-alive connection to every server, which it asks in turn as a balancer would. Each request
// is a real one, ciphered and zipped as the game sends it, and each answer is read as the game
// would read it. The timed requests are made before the clock starts, as many as a client can send
// in the time: zipping a board's update took half of this program's share of the machine, which
// the servers then lacked. A client that runs out makes the rest as it goes.
//
//   glamfold-server-load --clients N --seconds S --record FILE --name NAME HOST:PORT...
//
// Prints "timed" as the clock starts, for the caller to start its own counters, then one line of
// JSON: the requests made, the seconds they took, the latencies' percentiles, the failures, whether
// each player's coins add up to its requests, how many requests were made in the timed seconds for
// want of prepared ones, the processor time that this program took in them, and what the first
// failed requests of each client were told.

#include "core/codec/crypto.h"
#include "core/codec/gzip_compression.h"
#include "core/json/json.h"
#include "platform/base/files.h"
#include "platform/base/random.h"

#include <fmt/core.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int clients = 1;
    double seconds = 5;
    std::string record;
    std::string name = "load";
    std::vector<std::pair<std::string, int>> addresses;
};

struct Keys {
    std::string encryption;
    std::string device;
};

/// The most requests a second that the clients are made ready for, together and each.
constexpr double MOST_REQUESTS_A_SECOND = 12'000;
constexpr double MOST_REQUESTS_A_SECOND_EACH = 2'000;
/// How many failures' reasons each client keeps.
constexpr int MOST_REASONS = 3;

struct Outcome {
    std::vector<double> latencies;
    int failures = 0;
    /// What the first failed requests were told, for the caller to show.
    std::vector<std::string> reasons;
    bool counted = false;
    int madeLate = 0;
    std::string failure;
};

/// A request's id and its body, ciphered with the id.
struct Prepared {
    std::string requestId;
    std::string body;
};

/// The parcels' text, with a fresh id for each.
std::string parcelsText(const std::vector<std::pair<std::string, std::string>>& parcels) {
    std::string text;
    for (const auto& [kind, data] : parcels) {
        text += fmt::format(
            R"({}{{"actionType":"{}","apiVersion":"1.0","time":0,"id":"{}","data":{}}})",
            text.empty() ? "" : ",", kind, Guid::random().toString(), data);
    }
    return text;
}

class Player {
public:
    Player(const Options& options, const Keys& keys, std::string device)
        : keys_(keys), device_(std::move(device)) {
        for (const auto& [host, port] : options.addresses) {
            auto& connection =
                connections_.emplace_back(std::make_unique<httplib::Client>(host, port));
            connection->set_keep_alive(true);
            connection->set_tcp_nodelay(true);
            connection->set_read_timeout(10);
        }
        lastUsed_.resize(connections_.size(), Clock::now());
    }

    /// The request of an envelope, zipped and ciphered as the game sends it.
    Prepared prepare(const std::string& envelope) const {
        std::string requestId = Guid::random().toString();
        std::string body =
            Crypto::encode(GzipCompression::Zip(envelope).value(), requestId + keys_.encryption);
        return {std::move(requestId), std::move(body)};
    }

    /// Closes the connections, which the next requests open anew.
    void closeConnections() {
        for (const auto& connection : connections_) {
            connection->stop();
        }
    }

    /// The answer's text, which starts with success; throws for anything else.
    std::string post(const std::string& path, const Prepared& request) {
        const std::size_t turn = turn_++ % connections_.size();
        // How long the connection stood unused, which tells a keep-alive closed under a request.
        const double idle = std::chrono::duration<double>(Clock::now() - lastUsed_[turn]).count();
        const auto reply = connections_[turn]->Post(
            path, {{"RequestId", request.requestId}, {"Authorization", "Bearer " + token_}},
            request.body, "text/json");
        lastUsed_[turn] = Clock::now();
        if (!reply || reply->status != 200) {
            throw std::runtime_error(fmt::format("{} after {:.1f} s unused",
                                                 reply ? fmt::format("HTTP {}", reply->status)
                                                       : httplib::to_string(reply.error()),
                                                 idle));
        }
        const auto zipped =
            Crypto::decodeToBytes(reply->body, request.requestId + keys_.encryption);
        std::optional<std::string> text = zipped ? GzipCompression::Unzip(*zipped) : std::nullopt;
        if (!text || !text->starts_with(R"({"success":true)")) {
            throw std::runtime_error(text ? text->substr(0, 200) : "an answer that cannot be read");
        }
        return std::move(*text);
    }

    void logIn() {
        const JSONObject provider{
            {"id", "device"}, {"user", device_}, {"token", Crypto::hash64(device_ + keys_.device)}};
        const JSONObject information{
            {"providers", std::vector{provider}}, {"platform", "Linux"}, {"version", "1.00.001"}};
        const JSONObject data{{"authenticationInformation", information},
                              {"pendingActions", JSONArray()}};
        const JSONObject reply(
            post("/api/authenticate/", prepare(JSONObject{{"data", data}}.ToString())));
        token_ = reply.get<JSONObject>("data").get<std::string>("accessToken");
    }

    /// An update that delivers the parcels, whose text is given.
    Prepared prepareUpdate(const std::string& parcels) const {
        return prepare(R"({"data":{"pendingActions":[)" + parcels + "]}}");
    }

    /// The answer, which has been seen to start with success.
    std::string update(const Prepared& request) { return post("/api/update-me/", request); }

    /// The player's coins, as an update without parcels finds them.
    int coins() {
        return JSONObject(update(prepareUpdate("")))
            .get<JSONObject>("data")
            .get<JSONObject>("player")
            .get<JSONObject>("coreData")
            .getInt("coins");
    }

private:
    const Keys& keys_;
    std::string device_;
    std::vector<std::unique_ptr<httplib::Client>> connections_;
    std::vector<Clock::time_point> lastUsed_;
    std::size_t turn_ = 0;
    std::string token_;
};

using Parcels = std::vector<std::pair<std::string, std::string>>;

Parcels parcelsOf(const JSONObject& sample, std::string_view key) {
    Parcels parcels;
    for (const JSONArray& each : sample.get<std::vector<JSONArray>>(key)) {
        const std::vector<JSONType>& pair = JSONArray(each).root();
        parcels.emplace_back(*pair.at(0).text(), pair.at(1).ToString());
    }
    return parcels;
}

void play(const Options& options, const Keys& keys, const JSONObject& sample, int number,
          std::barrier<>& ready, Outcome& outcome) {
    Player player(options, keys, fmt::format("{}-{}", options.name, number));
    Parcels update = parcelsOf(sample, "update");
    // A coin of the lowest level, tapped on the board.
    update.emplace_back("economics.coins.add-coins",
                        R"({"coins":1,"source":"MergePickFromBoard","sourceId":"coins-item:0"})");
    bool isReady = false;
    std::vector<Prepared> ahead;
    try {
        player.logIn();
        player.update(player.prepareUpdate(parcelsText(parcelsOf(sample, "record"))));
        // The connections would stand unused while the requests are made ready, for about as long
        // as the server keeps a connection that stands unused: one that it closes just as the
        // first timed request goes out on it fails that request. Closed now, and so counted off
        // the server's connections of this address well before the next ones are opened.
        player.closeConnections();
        const double rate =
            std::min(MOST_REQUESTS_A_SECOND / options.clients, MOST_REQUESTS_A_SECOND_EACH);
        ahead.resize(static_cast<std::size_t>(std::ceil(rate * options.seconds)));
        for (Prepared& each : ahead) {
            each = player.prepareUpdate(parcelsText(update));
        }
        isReady = true;
    } catch (const std::exception& failure) {
        outcome.failure = failure.what();
    }
    ready.arrive_and_wait();
    if (!isReady) {
        return;
    }
    const auto end = Clock::now() + std::chrono::duration<double>(options.seconds);
    int made = 0;
    std::size_t sent = 0;
    for (auto start = Clock::now(); start < end; start = Clock::now()) {
        Prepared request;
        if (sent < ahead.size()) {
            request = std::move(ahead[sent++]);
        } else {
            request = player.prepareUpdate(parcelsText(update));
            ++outcome.madeLate;
        }
        try {
            player.update(request);
            ++made;
            outcome.latencies.push_back(
                std::chrono::duration<double>(Clock::now() - start).count());
        } catch (const std::exception& failure) {
            if (++outcome.failures <= MOST_REASONS) {
                outcome.reasons.emplace_back(failure.what());
            }
        }
    }
    try {
        outcome.counted = player.coins() == made;
    } catch (const std::exception& failure) {
        outcome.failure = failure.what();
    }
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto value = [&] {
            if (i + 1 >= argc) {
                throw std::invalid_argument(fmt::format("{} takes a value", argument));
            }
            return std::string(argv[++i]);
        };
        if (argument == "--clients") {
            options.clients = std::stoi(value());
        } else if (argument == "--seconds") {
            options.seconds = std::stod(value());
        } else if (argument == "--record") {
            options.record = value();
        } else if (argument == "--name") {
            options.name = value();
        } else {
            const std::string address(argument);
            const auto colon = address.rfind(':');
            if (colon == std::string::npos) {
                throw std::invalid_argument("Not HOST:PORT: " + address);
            }
            options.addresses.emplace_back(address.substr(0, colon),
                                           std::stoi(address.substr(colon + 1)));
        }
    }
    if (options.addresses.empty() || options.record.empty() || options.clients < 1) {
        throw std::invalid_argument(
            "glamfold-server-load --clients N --seconds S --record FILE --name NAME HOST:PORT...");
    }
    return options;
}

/// The processor time that this program has taken so far, all its threads together.
double processorSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

double percentile(const std::vector<double>& sorted, double share) {
    const auto index = static_cast<std::size_t>(static_cast<double>(sorted.size()) * share);
    return sorted.empty() ? 0 : 1000 * sorted[std::min(sorted.size() - 1, index)];
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        const JSONObject config(Files::read(Files::besideProgram("config/glamfold.json")).value());
        const Keys keys{config.get<std::string>("encryptionKey"),
                        config.get<std::string>("deviceIdKey")};
        const JSONObject sample(Files::read(options.record).value());

        std::vector<Outcome> outcomes(options.clients);
        std::barrier ready(options.clients + 1);
        std::vector<std::jthread> players;
        for (int number = 0; number < options.clients; ++number) {
            players.emplace_back(play, std::cref(options), std::cref(keys), std::cref(sample),
                                 number, std::ref(ready), std::ref(outcomes[number]));
        }
        ready.arrive_and_wait();
        const auto started = Clock::now();
        const double processorBefore = processorSeconds();
        std::cout << "timed" << std::endl;
        players.clear();
        const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        const double processor = processorSeconds() - processorBefore;

        std::vector<double> latencies;
        JSONArray reasons;
        JSONObject summary{{"failures", 0}, {"counted", true}, {"madeLate", 0}};
        for (const Outcome& outcome : outcomes) {
            latencies.insert(latencies.end(), outcome.latencies.begin(), outcome.latencies.end());
            summary.set("failures", summary.getInt("failures") + outcome.failures);
            summary.set("counted", summary.getBool("counted") && outcome.counted);
            summary.set("madeLate", summary.getInt("madeLate") + outcome.madeLate);
            for (const std::string& reason : outcome.reasons) {
                reasons.Add(reason);
            }
            if (!outcome.failure.empty()) {
                summary.set("failed", outcome.failure);
            }
        }
        std::ranges::sort(latencies);
        summary.set("requests", static_cast<int>(latencies.size()))
            .set("seconds", elapsed)
            .set("p50", percentile(latencies, 0.5))
            .set("p99", percentile(latencies, 0.99))
            .set("cpu", processor)
            .set("reasons", reasons);
        std::cout << summary.ToString() << std::endl;
        return summary.hasKey("failed") ? 1 : 0;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << "\n";
        return 2;
    }
}
