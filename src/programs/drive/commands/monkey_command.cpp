#include "platform/device/application.h"
#include "platform/device/http.h"
#include "programs/drive/driver.h"
#include "programs/drive/screen_contents.h"
#include "programs/drive/script/phrase.h"

#include <numeric>

namespace {

Vec2 anywhere(Random& random) {
    return Vec2{random.value(), random.value()} * Screen::size();
}

/// Somewhere on a widget that takes touches, so that few are wasted.
Vec2 somewhereTappable(Random& random) {
    std::vector<ScreenContents::Item> items = ScreenContents::all();
    std::erase_if(items, [](const ScreenContents::Item& item) { return !item.tappable; });
    if (items.empty()) {
        return anywhere(random);
    }
    const Rect& rect = items[random.range(0, int(items.size()))].rect;
    return rect.min + Vec2{random.range(0.2f, 0.8f), random.range(0.2f, 0.8f)} * rect.size();
}

void doubleTap(Driver& driver) {
    const Vec2 position = anywhere(driver.random());
    driver.tap(position);
    driver.tap(position);
}

void drag(Driver& driver) {
    const Vec2 from = anywhere(driver.random());
    driver.drag(from, anywhere(driver.random()));
}

void goAway(Driver& driver) {
    constexpr int SECONDS[] = {1, 20, 240, 600, 7200};
    driver.goAway(1000LL * SECONDS[driver.random().range(0, int(std::size(SECONDS)))]);
}

void changeNetwork(Driver& driver) {
    using enum Http::Connectivity;
    constexpr Http::Connectivity MODES[] = {Online, Online, Online, Offline, LoseReplies};
    Http::setConnectivity(MODES[driver.random().range(0, int(std::size(MODES)))]);
}

struct Prank {
    int weight;
    void (*play)(Driver&);
};

constexpr Prank PRANKS[] = {
    {36, [](Driver& driver) { driver.tap(somewhereTappable(driver.random())); }},
    {14, [](Driver& driver) { driver.tap(anywhere(driver.random())); }},
    {8, doubleTap},
    {20, drag},
    {14, [](Driver& driver) { driver.wait(driver.random().range(50, 1500)); }},
    {4, [](Driver& driver) { driver.send({InputEvent::Type::Back}); }},
    {1, goAway},
    {3, changeNetwork},
};

const Prank& pickPrank(Random& random) {
    const int total = std::accumulate(std::begin(PRANKS), std::end(PRANKS), 0,
                                      [](int sum, const Prank& each) { return sum + each.weight; });
    const Prank* prank = PRANKS;
    for (int roll = random.range(0, total); roll >= prank->weight; ++prank) {
        roll -= prank->weight;
    }
    return *prank;
}

void letMonkeyPlay(Driver& driver, const Phrase& phrase) {
    const Http::Connectivity before = Http::connectivity();
    for (int i = 0; i < phrase.number(0); ++i) {
        pickPrank(driver.random()).play(driver);
    }
    Http::setConnectivity(before);
}

const Command MONKEY{"monkey N", letMonkeyPlay};

} // namespace
