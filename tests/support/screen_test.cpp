/*
 * Gives each test a screen of the reference size and feeds touches to the stage as input events.
 * Taps and drags are built from single events, each of them turned from world units into pixels on
 * its way. The former screen size returns when the fixture goes.
 */
#include "support/screen_test.h"

#include "platform/device/application.h"
#include "platform/render/sprite.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"

ScreenTest::ScreenTest() : screenSizeBefore_(Screen::size()) {
    Screen::setSize(UiRoot::REFERENCE_SIZE);
    UiRoot::setMaxSafeAspect(UiRoot::REFERENCE_SIZE.x / UiRoot::REFERENCE_SIZE.y);
}

ScreenTest::~ScreenTest() {
    Screen::setSize(screenSizeBefore_);
}

Ref<SceneObject> ScreenTest::load(std::string xml) {
    // The count lasts for the whole process, so layouts are named test/layout1, test/layout2 and
    // so on, and no two calls share a name.
    static int count = 0;
    const std::string name = "test/layout" + std::to_string(++count);
    Layouts::define(name, std::move(xml));
    return Layouts::loadScene(name);
}

void ScreenTest::giveBlankSprites(SceneObject& scene, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        scene.get<SpriteWidget>(name).setSprite(
            makeRef<Sprite>(name, Vec2{8, 8}, Picture(8, 8, [] { return Image(8, 8); })));
    }
}

Canvas ScreenTest::drawStage() {
    Canvas canvas;
    canvas.begin(Screen::size());
    UiRoot::draw(canvas);
    return canvas;
}

void ScreenTest::send(InputEvent::Type type, Vec2 position) {
    InputEvent event;
    event.type = type;
    event.position = UiRoot::toPixels(position);
    UiRoot::handleInput(event);
}

void ScreenTest::tap(Vec2 position) {
    send(InputEvent::Type::Press, position);
    send(InputEvent::Type::Release, position);
}

void ScreenTest::drag(Vec2 from, Vec2 to) {
    constexpr int STEPS = 10;
    send(InputEvent::Type::Press, from);
    for (int step = 1; step <= STEPS; ++step) {
        // Starts a tenth of the way in and ends exactly at the target: from x 0 to 100 the moves
        // land on 10, 20 and so on up to 100, with frames run after each.
        send(InputEvent::Type::Move, lerp(from, to, static_cast<float>(step) / STEPS));
        runFrames();
    }
    send(InputEvent::Type::Release, to);
}

void PrintTo(Vec2 vector, std::ostream* out) {
    *out << "(" << vector.x << ", " << vector.y << ")";
}

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << testing::PrintToString(rect.min) << " to " << testing::PrintToString(rect.max);
}
