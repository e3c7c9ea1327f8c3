#pragma once

#include "platform/device/input.h"
#include "platform/render/canvas.h"
#include "platform/ui/widgets.h"
#include "support/game_test.h"

/// The fixture of tests that build layouts and touch them. World units are pixels of a
/// 1080 x 1920 screen, counted from its centre.
class ScreenTest : public GameTest {
protected:
    ScreenTest();
    ~ScreenTest() override;

    /// Loads that text as a scene of its own.
    static Ref<SceneObject> load(std::string xml);

    static void send(InputEvent::Type type, Vec2 position = {});
    static void tap(Vec2 position);
    static void tap(const Widget& widget) { tap(widget.worldCenter()); }
    /// Presses, moves over ten frames and releases.
    void drag(Vec2 from, Vec2 to);

    /// Gives each named sprite widget of the scene a blank picture of its own.
    static void giveBlankSprites(SceneObject& scene, std::initializer_list<const char*> names);
    /// What the stage draws now, as a window would.
    static Canvas drawStage();

private:
    Vec2 screenSizeBefore_;
};

void PrintTo(Vec2 vector, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
