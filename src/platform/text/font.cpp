/*
 * Finds and opens fonts and decides which face draws a character. faceFor() asks in turn the
 * Russian-forms face, the font itself, the emoji font, the fallbacks and the last resort; those
 * looked up by file name are opened once and kept. The language, the character sprites and a
 * revision number are shared by all fonts. Setting either of the first two, or a font's fallbacks,
 * raises the number, which tells that laid-out text may be stale.
 */
#include "platform/text/font.h"

#include "platform/base/log.h"
#include "platform/text/font_face.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace {

constexpr const char* FONT_FOLDERS[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
constexpr std::string_view FONT_EXTENSIONS[] = {".ttf", ".otf", ".ttc"};
struct GameFont {
    std::string_view name;
    std::string_view file;
    /// Of the same weight and feel, with the Cyrillic that Russian and Ukrainian readers know:
    /// Comfortaa draws д, т, л, и and п as in Bulgarian, so that "Рада" would read "Paga".
    std::string_view russianFormsFile;
};
constexpr GameFont GAME_FONTS[] = {
    {"bold", "Comfortaa-Bold.ttf", "Manrope-Bold.ttf"},
    {"regular", "Comfortaa-Regular.ttf", "Manrope-Regular.ttf"},
    {"light", "Comfortaa-Light.ttf", "Manrope-Light.ttf"},
};
/// The languages that read Cyrillic in its Russian forms.
constexpr std::string_view RUSSIAN_FORMS_LANGUAGES[] = {"ru", "uk"};
constexpr std::string_view EMOJI_FONT = "NotoColorEmoji.ttf";
constexpr std::string_view LAST_RESORT_FONT = "NotoSansCJK-Bold.ttc";
/// Below it the emoji font has only the digits and signs that begin its key caps.
constexpr char32_t FIRST_EMOJI = 0x2300;

uint32_t currentRevision = 0;
std::string currentLanguage = "en";
std::map<char32_t, std::string> characterSprites;

/// The installed font of that file name, opened once; empty when there is none.
const Ref<Font>& installedFont(std::string_view fileName) {
    // Never freed, and a map does not move its entries, so the references handed out stay good
    // while more fonts are added. The keys are views: a file name passed in must live as long as
    // the program, as the constants above do.
    static auto& fonts = *new std::map<std::string_view, Ref<Font>>;
    const auto [entry, isNew] = fonts.try_emplace(fileName);
    // A font that is missing, or whose opening throws, leaves its empty entry behind, so the
    // folders are not searched for it again in this run.
    if (isNew) {
        const std::vector<std::string> paths = Font::systemFontPaths();
        const auto path = std::ranges::find_if(
            paths, [fileName](const std::string& each) { return each.ends_with(fileName); });
        if (path != paths.end()) {
            entry->second = Font::open(*path, {});
        }
    }
    return entry->second;
}

bool covers(const Ref<Font>& font, char32_t character) {
    return font && font->hasCharacter(character);
}

} // namespace

Ref<Font> Font::standard() {
    return find("bold");
}

Ref<Font> Font::find(std::string_view name) {
    for (const GameFont& font : GAME_FONTS) {
        if (name != font.name) {
            continue;
        }
        const Ref<Font>& found = installedFont(font.file);
        const Ref<Font>& russianForms = installedFont(font.russianFormsFile);
        if (!found || !russianForms) {
            throw std::runtime_error(std::string(found ? font.russianFormsFile : font.file) +
                                     " is not installed: it is in the package " +
                                     (found ? "fonts-manrope" : "fonts-comfortaa"));
        }
        // Set here alone, so a font opened by its path has no such face.
        found->russianForms_ = russianForms;
        return found;
    }
    return {};
}

Ref<Font> Font::open(const std::string& path, Sampling sampling) {
    return makeRef<Font>(path, sampling);
}

Ref<Font> Font::openWhenNeeded(const std::string& path, Sampling sampling) {
    return makeRef<Font>(path, sampling, true);
}

std::vector<std::string> Font::systemFontPaths() {
    std::vector<std::string> paths;
    for (const char* folder : FONT_FOLDERS) {
        // With an error code to fill, a folder that does not exist gives an empty walk instead of
        // an exception.
        std::error_code missing;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, missing)) {
            const std::string& path = entry.path().native();
            if (std::ranges::any_of(FONT_EXTENSIONS,
                                    [&](auto end) { return path.ends_with(end); })) {
                paths.push_back(path);
            }
        }
    }
    // Folders are walked in no set order; sorting makes the first match for a file name the same
    // on each run.
    std::ranges::sort(paths);
    return paths;
}

void Font::setCharacterSprite(char32_t character, std::string spriteName) {
    characterSprites[character] = std::move(spriteName);
    ++currentRevision;
}

// The pointer leads into the table: a later sprite for the same character changes the string
// behind it.
const std::string* Font::characterSprite(char32_t character) {
    const auto found = characterSprites.find(character);
    return found == characterSprites.end() ? nullptr : &found->second;
}

const std::string& Font::language() {
    return currentLanguage;
}

void Font::setLanguage(std::string tag) {
    currentLanguage = std::move(tag);
    ++currentRevision;
}

uint32_t Font::revision() {
    return currentRevision;
}

// The member path_ is declared before face_, so it is ready when the face is opened; the parameter
// has been moved from by then.
Font::Font(std::string path, Sampling sampling, bool opensWhenNeeded)
    : path_(std::move(path)), sampling_(sampling),
      face_(opensWhenNeeded ? nullptr : std::make_unique<FontFace>(path_, sampling)) {}

// Defined here, where FontFace is a complete type, as its unique_ptr needs.
Font::~Font() = default;

std::string Font::name() const {
    return std::filesystem::path(path_).stem();
}

bool Font::hasCharacter(char32_t character) const {
    const FontFace* face = openedFace();
    return face && face->hasCharacter(character);
}

FontFace& Font::face() const {
    FontFace* face = openedFace();
    if (!face) {
        throw std::runtime_error("Cannot open the font " + path_);
    }
    return *face;
}

FontFace* Font::openedFace() const {
    // A failure is remembered, so a bad file is tried and logged once and not for each character.
    if (!face_ && !hasFailed_) {
        try {
            face_ = std::make_unique<FontFace>(path_, sampling_);
        } catch (const std::exception& error) {
            hasFailed_ = true;
            Log::error("{}", error.what());
        }
    }
    return face_.get();
}

void Font::setFallbacks(std::vector<Ref<Font>> fallbacks) {
    fallbacks_ = std::move(fallbacks);
    ++currentRevision;
}

FontFace& Font::faceFor(char32_t character) const {
    // The whole text in the one face, so that its digits and signs match its letters.
    if (russianForms_ && std::ranges::count(RUSSIAN_FORMS_LANGUAGES, currentLanguage) > 0 &&
        russianForms_->hasCharacter(character)) {
        return russianForms_->face();
    }
    // Control characters, such as a line break, stop here: a search for them could open the
    // deferred fallbacks in vain.
    if (character < ' ' || hasCharacter(character)) {
        return face();
    }
    if (character >= FIRST_EMOJI && covers(installedFont(EMOJI_FONT), character)) {
        return installedFont(EMOJI_FONT)->face();
    }
    for (const Ref<Font>& fallback : fallbacks_) {
        if (covers(fallback, character)) {
            return fallback->face();
        }
    }
    const Ref<Font>& lastResort = installedFont(LAST_RESORT_FONT);
    // When nothing has the character, this font draws its own sign for a missing glyph. face()
    // throws here if this font was deferred and its file failed to open.
    return covers(lastResort, character) ? lastResort->face() : face();
}
