#include "platform/device/application.h"
#include "platform/device/http.h"
#include "platform/stand_ins/stand_ins.h"
#include "programs/drive/driver.h"
#include "programs/drive/monkey/monkey.h"
#include "programs/drive/monkey/way_out.h"
#include "programs/drive/script/phrase.h"

namespace {

/// A monkey that is shut in somewhere would spend the rest of its run there unnoticed.
constexpr int PRANKS_BETWEEN_PROOFS = 500;
constexpr float SHARE_BEFORE_RESET = 0.8f;

/// What the monkey changes around the game, and the script wants back.
struct Surroundings {
    void restore() const {
        Http::setConnectivity(network);
        Screen::setSize(screenSize);
        StandIns::setAnswer("store", store);
        StandIns::setAnswer("ads", ads);
    }

    Http::Connectivity network = Http::connectivity();
    Vec2 screenSize = Screen::size();
    std::string store = StandIns::answer("store");
    std::string ads = StandIns::answer("ads");
};

void letMonkeyPlay(Driver& driver, const Phrase& phrase) {
    const Surroundings before;
    const int count = phrase.number(0);
    Monkey monkey(driver);
    for (int done = 1; done <= count; ++done) {
        if (done > count * SHARE_BEFORE_RESET) {
            monkey.allowReset();
        }
        monkey.playPrank();
        if (done % PRANKS_BETWEEN_PROOFS == 0 || done == count) {
            before.restore();
            Http::setConnectivity(Http::Connectivity::Online);
            proveWayOut(driver);
        }
    }
    before.restore();
}

const Command MONKEY{"monkey N", letMonkeyPlay};

} // namespace
