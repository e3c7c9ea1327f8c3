#pragma once

#include "platform/base/event.h"
#include "platform/base/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The running program, as a phone's system would see it.
namespace Application {

inline constexpr std::string_view IDENTIFIER = "com.zorvana.glamfold";

/// The open `DataFolder`; the empty text while there is none.
const std::string& persistentDataPath();

/// Asks the main loop to pause, flush and end after this frame.
void quit();
bool isQuitting();
/// Quits because the game cannot go on. The program then shows the reason and fails.
void quitWithFailure(std::string reason);
/// Empty unless that has happened.
const std::string& failure();
/// Minimises the window.
void moveToBackground();

int targetFrameRate();
void setTargetFrameRate(int framesPerSecond);
void setScreenSleepAllowed(bool allowed);

/// Hands a web or mail link, or a page that ships with the game, to the desktop: as one argument,
/// never through a shell. Any other link is only logged, as every link is without a window.
void openUrl(const std::string& url);
/// The last link given to `openUrl`.
const std::string& lastOpenedUrl();

/// Empty without a window.
std::string clipboardText();
void setClipboardText(const std::string& text);

/// The window came to the front again.
Event<>& focusGained();

} // namespace Application

/// The surface that the game is shown on.
namespace Screen {

/// In pixels; 540 x 960 until a window or the driver says otherwise.
Vec2 size();
int width();
int height();
void setSize(Vec2 pixels);
/// What a phone's cut-outs and bars leave of the screen, in pixels from its bottom left corner. A
/// window has none: the whole of it, unless told otherwise.
Rect safeArea();
/// Empty for the whole screen.
void setSafeArea(std::optional<Rect> pixels);

} // namespace Screen

/// What the machine tells about itself. A desktop gives a phone's questions honest answers.
namespace Device {

/// The user's locale as a tag, such as "en-US" or "zh-TW"; "en-US" when none is set.
std::string locale();
/// The lower-case language of the locale: "en".
std::string language();
/// The upper-case region of the locale, or the empty text.
std::string country();
/// Overrides the environment's locale; the empty text returns to it.
void setLocale(std::string tag);

/// "Linux x86_64".
std::string model();
/// "Linux 6.1.0".
std::string operatingSystem();
int memoryMegabytes();

/// The phone apps installed here, as the stand-in names them: none unless told.
std::vector<std::string> installedPackages();
/// Starts an installed phone app, which a stand-in's sheet plays; false for one not installed.
bool launchPackage(std::string_view package);
/// The store that installed the game: the empty text, since none did.
std::string installerStore();
/// The Android API level that the platform layer behaves like.
int apiLevel();

} // namespace Device
