#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// Reads the markup of a phrase, and writes label markup in which only its first letters show.
///
/// "{name}" and "{dog}" are the player's and the pet's names, "|" is a pause, "*1*" starts colour 1
/// and "**" goes back to the ordinary one. An emoji counts as one letter.
class MDialogPhraseParser {
public:
    /// The label markup to write. `EngineText` is for previews, and spells the pauses out.
    enum class Mode { WidgetKit, EngineText, RichLabels };

    MDialogPhraseParser(std::string_view text, Mode mode);

    int getLength() const { return static_cast<int>(letters_.size()); }
    /// The pause marks just before a letter. Letters count from 1.
    int getPause(int letter) const;
    /// Whether a letter takes time to type, which white space does not.
    bool getWaitLetter(int letter) const;
    bool isEmojiOnly() const;

    std::string getFormattedPhrase(int visibleLength) const;
    std::string getFullPhrase() const { return getFormattedPhrase(getLength()); }

private:
    /// The letters from `min` up to `max`, in one colour.
    struct PhrasePart {
        std::string prefix;
        std::string suffix;
        int min = 0;
        int max = 0;
    };

    void readPhrase(const std::vector<std::string>& letters);
    void addPause();
    void startPart(int color);
    std::string text(int from, int to) const;

    Mode mode_;
    std::vector<std::string> letters_;
    std::vector<PhrasePart> parts_;
    std::map<int, int> pauses_;
    int color_ = 0;
};
