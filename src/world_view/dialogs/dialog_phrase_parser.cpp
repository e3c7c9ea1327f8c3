/*
 * Turns a phrase with its own small markup into a flat list of letters, coloured parts that cover
 * ranges of it, and a map of pauses. The constructor does all the reading; afterwards the object
 * only answers questions and writes label markup for a given number of visible letters. Parts are
 * half-open ranges that follow one another without gaps, which `getFormattedPhrase` relies on.
 * Letter numbers in the public methods count from 1, while the ranges count from 0.
 */
#include "world_view/dialogs/dialog_phrase_parser.h"

#include "backend/player/api.h"
#include "core/text/translation.h"
#include "framework/rich_labels/emoji_utilities.h"
#include "framework/rich_labels/rich_labels_manager.h"
#include "platform/base/strings.h"
#include "platform/text/markup.h"

#include <array>

namespace {

constexpr std::string_view NAME_PLACEHOLDER = "{name}";
constexpr std::string_view DOG_PLACEHOLDER = "{dog}";
constexpr std::string_view INVALID_CHARACTER = "\uFFFD";
constexpr std::string_view PAUSE_PREVIEW = "<color=grey>(pause)</color>";
/// Hidden letters keep their room, so that the lines stay put while they fill.
constexpr std::string_view HIDE_THE_REST = "<alpha=#00>";

// One entry for each digit that `colorNumber` can return; entry 0 is the ordinary colour.
constexpr std::array COLORS{"667685", "098200", "003d82", "820600", "590082",
                            "000000", "000000", "000000", "000000", "000000"};

std::string playerName(const Player& player) {
    return player.getDialogName().value_or(Translation::_("Friend"));
}

std::string petName(const Player& player) {
    return player.profile.petName.empty() ? Translation::_("Dog") : player.profile.petName;
}

/// The names are the player's own typing: each stands in the phrase as one letter of the private
/// use area until its own letters take its place, so that nothing in it reads as markup.
constexpr std::string_view NAME_LETTER = "\uE000";
constexpr std::string_view DOG_LETTER = "\uE001";

std::string withNameLetters(std::string_view text) {
    return Strings::replaceAll(Strings::replaceAll(text, NAME_PLACEHOLDER, NAME_LETTER),
                               DOG_PLACEHOLDER, DOG_LETTER);
}

std::string nameOf(std::string_view letter) {
    const Ref<Player> player = Api::Instance().currentPlayer();
    if (letter == NAME_LETTER) {
        return player ? playerName(*player) : "PLAYER_NAME";
    }
    return player ? petName(*player) : "DOG_NAME";
}

/// A letter of a name, written so that the label shows it as it stands.
std::string asTyped(const std::string& letter) {
    // Only a letter that could begin a tag is wrapped. The wrapped text still counts as one entry,
    // so lengths and pauses do not shift.
    const bool mayOpenTag = letter.find_first_of("<[") != std::string::npos;
    return mayOpenTag ? StyledText::asPlain(letter) : letter;
}

// Anything but a digit falls back to colour 0, which keeps the index within `COLORS`.
int colorNumber(const std::string& letter) {
    return letter[0] >= '0' && letter[0] <= '9' ? letter[0] - '0' : 0;
}

} // namespace

MDialogPhraseParser::MDialogPhraseParser(std::string_view text, Mode mode) : mode_(mode) {
    const std::string named = withNameLetters(text);
    readPhrase(
        mode == Mode::EngineText
            ? EmojiUtilities::splitIntoCharsSimple(named)
            : EmojiUtilities::splitIntoChars(RichLabelsManager::Instance().emojiDatabase(), named));
}

void MDialogPhraseParser::readPhrase(const std::vector<std::string>& letters) {
    // A position past the end is not a star, so the branches below may look ahead freely.
    const auto isStar = [&](size_t i) { return i < letters.size() && letters[i] == "*"; };

    // Opens a part at once, because the letters below extend `parts_.back()`.
    startPart(0);
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] == "|") {
            addPause();
        } else if (isStar(i) && isStar(i + 1)) {
            startPart(0);
            i += 1;
        } else if (isStar(i) && isStar(i + 2)) {
            startPart(colorNumber(letters[i + 1]));
            i += 2;
        } else if (letters[i] == NAME_LETTER || letters[i] == DOG_LETTER) {
            // The name's letters are added directly and skip the tests above, so a "|" or "*"
            // typed in a name is shown and not obeyed.
            for (const std::string& letter :
                 EmojiUtilities::splitIntoCharsSimple(nameOf(letters[i]))) {
                letters_.push_back(asTyped(letter));
            }
            parts_.back().max = getLength();
        } else if (letters[i] != INVALID_CHARACTER) {
            letters_.push_back(letters[i]);
            parts_.back().max = getLength();
        }
    }
    // Colour marks with no letters between them leave empty parts, which are dropped. Pause
    // previews are empty as well but carry their text in the prefix, so they stay.
    std::erase_if(parts_, [](const PhrasePart& part) {
        return part.min == part.max && part.prefix != PAUSE_PREVIEW;
    });
}

void MDialogPhraseParser::addPause() {
    // The pause is filed under the letter that comes next: in "Hi|!" the length is 2, so it
    // belongs to letter 3. Marks in a row add up.
    ++pauses_[getLength() + 1];
    if (mode_ == Mode::EngineText) {
        parts_.push_back({std::string(PAUSE_PREVIEW), "", getLength(), getLength()});
        // The preview interrupts the coloured part, so the same colour is opened again after it.
        startPart(color_);
    }
}

void MDialogPhraseParser::startPart(int color) {
    color_ = color;
    const std::string code = COLORS[color];
    if (mode_ == Mode::WidgetKit) {
        parts_.push_back({"[" + code + "]", "[-]", getLength(), getLength()});
    } else {
        parts_.push_back({"<color=#" + code + ">", "</color>", getLength(), getLength()});
    }
}

int MDialogPhraseParser::getPause(int letter) const {
    const auto found = pauses_.find(letter);
    return found == pauses_.end() ? 0 : found->second;
}

bool MDialogPhraseParser::getWaitLetter(int letter) const {
    return letter >= 1 && letter <= getLength() &&
           !EmojiUtilities::isWhiteSpace(letters_[letter - 1]);
}

bool MDialogPhraseParser::isEmojiOnly() const {
    return EmojiUtilities::containsEmojiOnly(text(0, getLength()));
}

// Writes whole parts until one reaches past the visible length, splits that one and stops. With
// parts 0 to 2 and 2 to 4 of "abcd" and 3 visible letters, "ab" and "c" come out in their colours,
// and "d" follows after the closing tag as the hidden rest.
std::string MDialogPhraseParser::getFormattedPhrase(int visibleLength) const {
    std::string markup;
    for (const PhrasePart& part : parts_) {
        markup += part.prefix + text(part.min, std::min(part.max, visibleLength)) + part.suffix;
        if (part.max > visibleLength) {
            markup += mode_ == Mode::RichLabels ? HIDE_THE_REST : "";
            return markup + text(visibleLength, getLength());
        }
    }
    return markup;
}

std::string MDialogPhraseParser::text(int from, int to) const {
    std::string joined;
    // Gives an empty string when `from` is not below `to`.
    for (int i = from; i < to; ++i) {
        joined += letters_[i];
    }
    return joined;
}
