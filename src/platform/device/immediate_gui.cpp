/*
 * Draws windows and controls with Dear ImGui on the game's own canvas, rebuilding them on each
 * pass from the listeners of `onPass`. In a frame, `takeInput` first notes the events, `runPass`
 * then lets the listeners declare their controls, and `draw` turns the resulting triangles into
 * canvas calls. The state between passes is in `gui`, which exists while the GUI is enabled and
 * has a listener. Input is judged by where the last pass put its windows. The library measures
 * from the top left and the game from the bottom left, so positions are flipped on the way in and
 * out.
 */
#include "platform/device/immediate_gui.h"

#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/device/application.h"
#include "platform/device/input.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "platform/text/font.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <memory>

namespace {

constexpr float BAKED_FONT_SIZE = 48;
constexpr int TEXT_AREA_LINES = 8;
const ImVec4 BOLD_COLOR{1, 0.9f, 0.54f, 1};
constexpr ImGuiWindowFlags FIXED_WINDOW = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_NoCollapse |
                                          ImGuiWindowFlags_NoSavedSettings;
// Indices into the library's `KeysDown`, tied to its keys in the constructor of `Gui`.
enum Key { BACKSPACE = 1, ENTER };

/// Runs a function when its scope ends, so that a control's exception leaves no window open.
template <class F>
struct AtScopeEnd {
    ~AtScopeEnd() { function(); }
    F function;
};

/// Everything that exists from the first pass on.
struct Gui {
    Gui();
    ~Gui() { ImGui::DestroyContext(); }

    Ref<Sprite> fontPicture;
    // Until a first pass has been rendered there is nothing to draw and no window to hit, so
    // `draw` and `takeInput` stand back.
    bool hasFrame = false;
    // Set by a press over a window and kept until release or cancel, so a drag that leaves the
    // window still belongs to it.
    bool ownsTouch = false;
    /// A press and its release may come within one frame, and the library must see both.
    bool isPressUnseen = false;
    bool isPressed = false;
    /// Where the last pass put its windows, from the bottom left.
    std::vector<Rect> windows;
    std::vector<ImmediateGui::ShownControl> controls;
    int nextControlId = 0;
};

bool isEnabled = true;
float fontSize = 16;
std::unique_ptr<Gui> gui;

Ref<Sprite> bakeFont(ImFontAtlas& atlas) {
    atlas.AddFontFromFileTTF(Font::find("regular")->path().c_str(), BAKED_FONT_SIZE);
    unsigned char* coverage = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    Image image(width, height);
    // The atlas has one byte of coverage per texel; the division gives each channel of a pixel
    // that same byte.
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = coverage[i / Image::CHANNELS];
    }
    return Sprite::fromImage("immediate GUI font", std::move(image));
}

Gui::Gui() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name the library does not store window layouts on disk.
    io.IniFilename = nullptr;
    io.KeyMap[ImGuiKey_Backspace] = BACKSPACE;
    io.KeyMap[ImGuiKey_Enter] = ENTER;
    // Both rely on single texels, which a picture drawn small does not keep apart.
    io.Fonts->Flags |= ImFontAtlasFlags_NoBakedLines | ImFontAtlasFlags_NoMouseCursors;
    io.Fonts->TexGlyphPadding = 4;
    fontPicture = bakeFont(*io.Fonts);
    ImGuiStyle& style = ImGui::GetStyle();
    style.FrameRounding = 4;
    style.WindowBorderSize = 0;
    style.Colors[ImGuiCol_WindowBg] = {0.16f, 0.09f, 0.19f, 0.97f};
    style.Colors[ImGuiCol_Button] = {0.48f, 0.29f, 0.52f, 0.9f};
}

// The corners swap roles as y is flipped: on a screen 1000 high, (10, 20) to (110, 70) becomes
// (10, 930) to (110, 980).
Rect fromBottomLeft(ImVec2 topLeft, ImVec2 bottomRight) {
    const float height = Screen::size().y;
    return {{topLeft.x, height - bottomRight.y}, {bottomRight.x, height - topLeft.y}};
}

// Asks about the library's last item, so it has to be called right after the control it records. A
// control scrolled out of sight is left out.
void noteControl(std::string_view text) {
    if (ImGui::IsItemVisible()) {
        gui->controls.push_back(
            {std::string(text), fromBottomLeft(ImGui::GetItemRectMin(), ImGui::GetItemRectMax())});
    }
}

/// Controls are told apart by their order, so that texts may repeat and change.
std::string withId(std::string_view text) {
    // The library takes the id from "###" on, so "Save###3" and "Saved###3" are one control. The
    // count restarts each pass; a control that appears or vanishes shifts the ids of those after
    // it.
    return fmt::format("{}###{}", text, gui->nextControlId++);
}

void beginWindow(const std::string& name, Vec2 position, Vec2 size, ImGuiWindowFlags flags) {
    const ImVec2 topLeft{position.x, position.y};
    ImGui::SetNextWindowPos(topLeft);
    ImGui::SetNextWindowSize({size.x, size.y});
    ImGui::Begin(name.c_str(), nullptr, FIXED_WINDOW | flags);
    // Each window goes in front as it begins, so later ones cover earlier ones. Controls recorded
    // so far whose centre lies under the new window are dropped, as a press there would no longer
    // reach them.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    const Rect area = fromBottomLeft(topLeft, {position.x + size.x, position.y + size.y});
    std::erase_if(gui->controls,
                  [&](const auto& under) { return area.contains(under.rect.center()); });
    gui->windows.push_back(area);
}

void scrollByDragging() {
    const bool isOnScrollbar =
        ImGui::GetActiveID() == ImGui::GetWindowScrollbarID(ImGui::GetCurrentWindow(), ImGuiAxis_Y);
    // A drag begins past the library's small threshold, so a slightly unsteady press still clicks.
    // The flag lets the view count as hovered although a button in it is held.
    if (!isOnScrollbar && ImGui::IsMouseDragging(ImGuiMouseButton_Left) &&
        ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
        // Lets go of the button under the pointer, so that ending the drag does not click it. The
        // content follows the pointer: at scroll 100, dragging 30 down gives 70.
        ImGui::ClearActiveID();
        ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
    }
}

MeshVertex toMeshVertex(const ImDrawVert& vertex) {
    const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
    return {{vertex.pos.x, Screen::size().y - vertex.pos.y},
            {vertex.uv.x, 1 - vertex.uv.y},
            {color.x, color.y, color.z, color.w}};
}

void drawCommand(Canvas& canvas, const ImDrawList& list, const ImDrawCmd& command) {
    const ImVec4& clip = command.ClipRect;
    canvas.pushClip({}, fromBottomLeft({clip.x, clip.y}, {clip.z, clip.w}));
    // Three indices make a triangle. The font's picture serves solid shapes as well, since the
    // atlas holds a white spot for them.
    for (unsigned first = 0; first < command.ElemCount; first += 3) {
        const auto corner = [&](unsigned i) {
            return toMeshVertex(list.VtxBuffer[list.IdxBuffer[int(command.IdxOffset + first + i)]]);
        };
        const MeshVertex triangle[] = {corner(0), corner(1), corner(2)};
        canvas.drawTriangles(*gui->fontPicture, {}, triangle);
    }
    canvas.popClip();
}

} // namespace

Event<>& ImmediateGui::onPass() {
    static Event<> event;
    return event;
}

void ImmediateGui::setEnabled(bool enabled) {
    isEnabled = enabled;
}

void ImmediateGui::setFontSize(float pixels) {
    fontSize = pixels;
}

bool ImmediateGui::floatingButton(std::string_view text, Vec2 position, Vec2 size) {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    beginWindow(withId(""), position, size,
                ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                    ImGuiWindowFlags_NoFocusOnAppearing);
    // The padding is read when the window begins, so it can be restored before the button is made.
    ImGui::PopStyleVar();
    const bool isPressed = button(text, size);
    ImGui::End();
    return isPressed;
}

void ImmediateGui::window(int id, std::string_view title, Vec2 position, Vec2 size,
                          const Callback<void()>& content) {
    // The id rests on the number alone, so a window keeps its state when its title changes.
    beginWindow(fmt::format("{}###window {}", title, id), position, size, 0);
    const AtScopeEnd end{ImGui::End};
    content();
}

void ImmediateGui::scrollView(const Callback<void()>& content) {
    ImGui::BeginChild("scroll view");
    const AtScopeEnd end{ImGui::EndChild};
    content();
    // Comes after the content, when a pressed button has become the active item that a drag must
    // release, and before the child ends, since it scrolls the current window.
    scrollByDragging();
}

void ImmediateGui::columns(int count, const Callback<void(int)>& content) {
    ImGui::Columns(count, nullptr, false);
    const AtScopeEnd end{[] { ImGui::Columns(1); }};
    for (int column = 0; column < count; ++column) {
        content(column);
        ImGui::NextColumn();
    }
}

bool ImmediateGui::button(std::string_view text, Vec2 size) {
    // A width of 0 becomes -1, which fills the space left in the row; a height of 0 lets the
    // library fit the text.
    const bool isPressed = ImGui::Button(withId(text).c_str(), {size.x > 0 ? size.x : -1, size.y});
    noteControl(text);
    return isPressed;
}

void ImmediateGui::label(std::string_view text, float size, bool bold) {
    // There is one weight of the font, so what is bold stands out by its colour.
    ImGui::PushStyleColor(ImGuiCol_Text, bold ? BOLD_COLOR : ImVec4{1, 1, 1, 1});
    // Multiplies with the global scale: a label of 24 at font size 16 gives 48 * (16 / 48) * (24 /
    // 16) = 24.
    ImGui::SetWindowFontScale(size / fontSize);
    // The length is passed because a view need not end in a zero byte, and the fixed format keeps
    // a "%" in the text from being read as one.
    ImGui::TextWrapped("%.*s", int(text.size()), text.data());
    ImGui::SetWindowFontScale(1);
    ImGui::PopStyleColor();
    noteControl(text);
}

// Keeps no text for the caller, who passes the result in again on the next pass.
std::string ImmediateGui::textField(std::string_view text) {
    std::string edited(text);
    ImGui::SetNextItemWidth(-1);
    ImGui::InputText(withId("").c_str(), &edited);
    noteControl(edited);
    return edited;
}

std::string ImmediateGui::textArea(std::string_view text) {
    std::string edited(text);
    ImGui::InputTextMultiline(withId("").c_str(), &edited, {-1, fontSize * TEXT_AREA_LINES});
    noteControl(edited);
    return edited;
}

void ImmediateGui::space(float pixels) {
    ImGui::Dummy({0, pixels});
}

const std::vector<ImmediateGui::ShownControl>& ImmediateGui::shownControls() {
    static const std::vector<ShownControl> none;
    return gui ? gui->controls : none;
}

// True keeps the event from the game's own UI. Controls react in the `runPass` that follows, not
// here.
bool ImmediateGui::takeInput(const InputEvent& event) {
    if (!gui || !gui->hasFrame) {
        return false;
    }
    ImGuiIO& io = ImGui::GetIO();
    const bool isOverWindow = std::ranges::any_of(
        gui->windows, [&](const Rect& window) { return window.contains(event.position); });
    switch (event.type) {
    case InputEvent::Type::Press:
        gui->ownsTouch = gui->isPressed = gui->isPressUnseen = isOverWindow;
        [[fallthrough]];
    case InputEvent::Type::Move:
        io.MousePos = {event.position.x, Screen::size().y - event.position.y};
        return gui->ownsTouch;
    case InputEvent::Type::Release:
    case InputEvent::Type::Cancel:
        // `isPressUnseen` is left as it is, so a press released within the same frame still
        // reaches the next pass.
        gui->isPressed = false;
        return std::exchange(gui->ownsTouch, false);
    case InputEvent::Type::Wheel:
        io.MouseWheel += event.wheel.y;
        return isOverWindow;
    case InputEvent::Type::Text:
        io.AddInputCharactersUTF8(event.text.c_str());
        return io.WantTextInput;
    case InputEvent::Type::Backspace:
    case InputEvent::Type::Enter:
        // Stays down until `runPass` clears it at its end, so several presses within one frame
        // count as one.
        io.KeysDown[event.type == InputEvent::Type::Enter ? ENTER : BACKSPACE] = true;
        return io.WantTextInput;
    case InputEvent::Type::Back:
        break;
    }
    return false;
}

void ImmediateGui::runPass() {
    // Dropping the GUI loses its scroll positions and its font picture; both start afresh when a
    // listener returns.
    if (!isEnabled || onPass().isEmpty()) {
        gui.reset();
        return;
    }
    if (!gui) {
        gui = std::make_unique<Gui>();
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {Screen::size().x, Screen::size().y};
    // The library requires a time step above zero.
    io.DeltaTime = std::max(MainLoop::deltaTime(), 0.0001f);
    io.FontGlobalScale = fontSize / BAKED_FONT_SIZE;
    // After a press and release in one frame, `isPressed` is false but the button counts as down
    // for this pass and as up in the next, which completes the click.
    io.MouseDown[ImGuiMouseButton_Left] =
        std::exchange(gui->isPressUnseen, false) || gui->isPressed;
    gui->windows.clear();
    gui->controls.clear();
    gui->nextControlId = 0;

    ImGui::NewFrame();
    Log::guard([] { onPass().emit(); });
    ImGui::Render();
    gui->hasFrame = true;
    io.KeysDown[BACKSPACE] = io.KeysDown[ENTER] = false;
}

void ImmediateGui::draw(Canvas& canvas) {
    if (!gui || !gui->hasFrame) {
        return;
    }
    canvas.setView({});
    const ImDrawData& frame = *ImGui::GetDrawData();
    for (const ImDrawList* list : std::span(frame.CmdLists, frame.CmdListsCount)) {
        for (const ImDrawCmd& command : list->CmdBuffer) {
            drawCommand(canvas, *list, command);
        }
    }
}

void ImmediateGui::shutDown() {
    onPass().clear();
    gui.reset();
}
