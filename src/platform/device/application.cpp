/*
 * Keeps the state of the program and its screen in variables of this file, and passes what needs a
 * desktop on to the current window. Without a window those requests do nothing, while quitting,
 * the frame rate, the last link and the screen's size still work. Quitting only sets a flag for
 * others to poll through isQuitting.
 */
#include "platform/device/application.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/data_folder.h"
#include "platform/device/window.h"
#include "platform/stand_ins/placeholder_links.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr std::string_view FILE_SCHEME = "file://";

// Nothing here sets this back to false, so a quit cannot be called off.
bool isQuitAsked = false;
int frameRate = 60;
std::string failureReason;
std::string lastUrl;
Vec2 screenSize{540, 960};
std::optional<Rect> safeAreaPixels;

// Both paths are made canonical first, so that ".." and symbolic links are resolved before the
// prefix is compared. The added slash keeps a sibling folder such as "content-old" from matching.
bool isShippedPage(const std::string& path) {
    std::error_code missing;
    const std::string content =
        std::filesystem::canonical(Files::besideProgram("content"), missing);
    const std::string page = std::filesystem::canonical(path, missing);
    return page.starts_with(content + "/") && page.ends_with(".html");
}

/// Links also come from the server, and the desktop would run a program for some schemes.
bool isSafeToOpen(const std::string& url) {
    if (url.starts_with(FILE_SCHEME)) {
        return isShippedPage(url.substr(FILE_SCHEME.size()));
    }
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

} // namespace

const std::string& Application::persistentDataPath() {
    return DataFolder::current();
}

void Application::quit() {
    isQuitAsked = true;
}

// An empty reason would read as no failure, since failure() returns just this text.
void Application::quitWithFailure(std::string reason) {
    failureReason = std::move(reason);
    quit();
}

const std::string& Application::failure() {
    return failureReason;
}

bool Application::isQuitting() {
    return isQuitAsked;
}

void Application::moveToBackground() {
    if (Window* window = Window::current()) {
        window->minimize();
    }
}

int Application::targetFrameRate() {
    return frameRate;
}

void Application::setTargetFrameRate(int framesPerSecond) {
    frameRate = std::max(1, framesPerSecond);
}

void Application::setScreenSleepAllowed(bool allowed) {
    if (Window* window = Window::current()) {
        window->setScreenSaverAllowed(allowed);
    }
}

void Application::openUrl(const std::string& url) {
    // Recorded before any check, so lastOpenedUrl also returns links that were refused or had no
    // window.
    lastUrl = url;
    Log::info("[Application] Open {}", url);
    Window* window = Window::current();
    if (!window) {
        return;
    }
    if (PlaceholderLinks::isPlaceholder(url)) {
        PlaceholderLinks::show(url);
    } else if (isSafeToOpen(url)) {
        window->openOnDesktop(url);
    }
}

const std::string& Application::lastOpenedUrl() {
    return lastUrl;
}

std::string Application::clipboardText() {
    const Window* window = Window::current();
    return window ? window->clipboardText() : std::string();
}

void Application::setClipboardText(const std::string& text) {
    if (Window* window = Window::current()) {
        window->setClipboardText(text);
    }
}

Event<>& Application::focusGained() {
    // Built on the first call, so subscribers need not care about the order in which files
    // initialise their statics.
    static Event<> event;
    return event;
}

Vec2 Screen::size() {
    return screenSize;
}

int Screen::width() {
    return int(screenSize.x);
}

int Screen::height() {
    return int(screenSize.y);
}

void Screen::setSize(Vec2 pixels) {
    // A side of zero or less becomes one pixel, so the screen always has an area.
    screenSize = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
}

Rect Screen::safeArea() {
    const Rect whole{{}, screenSize};
    // Clipped on each read rather than when set, so a safe area given before the screen shrinks
    // still fits it.
    return safeAreaPixels ? safeAreaPixels->intersected(whole) : whole;
}

void Screen::setSafeArea(std::optional<Rect> pixels) {
    safeAreaPixels = pixels;
}
