/*
 * Replaces each letter found in a fixed table by its Latin spelling and copies the others through,
 * one code point at a time. The text is decoded first, because the table is searched by whole code
 * points and not by bytes. Each letter scans the rows from the top, so the first row that holds it
 * decides.
 */
#include "core/text/transliterate.h"

#include "platform/base/utf8.h"

#include <algorithm>

namespace {

// All the letters that share one Latin spelling. Both views point at string literals, which last
// as long as the program.
struct Spelling {
    std::string_view latin;
    std::u32string_view letters;
};

// An empty spelling drops its letters, so "объект" becomes "obekt". Several alphabets share a row
// when they share a spelling.
constexpr Spelling SPELLINGS[] = {
    {"", U"ЪЬъь"},
    {"(c)", U"©"},
    {"3", U"Ξξ"},
    {"8", U"Θθ"},
    {"A", U"ÀÁÂÃÄÅĄĀΑΆА"},
    {"AE", U"Æ"},
    {"B", U"ΒБ"},
    {"C", U"ÇĆČЦ"},
    {"Ch", U"Ч"},
    {"D", U"ÐĎΔД"},
    {"E", U"ÈÉÊËĚĒΕΈЕЭ"},
    {"F", U"ΦФ"},
    {"G", U"ĞĢΓГҐ"},
    {"H", U"ΗΉХ"},
    {"I", U"ÌÍÎÏİΙΊΪИІ"},
    {"J", U"Й"},
    {"K", U"ΚК"},
    {"L", U"ŁĻΛЛ"},
    {"M", U"ΜМ"},
    {"N", U"ÑŇŃŅΝН"},
    {"O", U"ÒÔÕŐØÖΟΌО"},
    {"P", U"ΠП"},
    {"PS", U"Ψ"},
    {"R", U"ŘΡР"},
    {"S", U"ŞŚŠΣС"},
    {"Sh", U"ШЩ"},
    {"T", U"ŤΤТ"},
    {"TH", U"Þ"},
    {"U", U"ÙÚÛŰÜŮУ"},
    {"V", U"В"},
    {"W", U"ΩΏ"},
    {"X", U"Χ"},
    {"Y", U"ÝΥΎΫЫ"},
    {"Ya", U"Я"},
    {"Ye", U"Є"},
    {"Yi", U"Ї"},
    {"Yo", U"Ё"},
    {"Yu", U"Ю"},
    {"Z", U"ŹŻŽΖЗ"},
    {"Zh", U"Ж"},
    {"a", U"àáâãäåąāαάа"},
    {"ae", U"æ"},
    {"b", U"βб"},
    {"c", U"çćčц"},
    {"ch", U"ч"},
    {"d", U"ðďδд"},
    {"e", U"èéêëěęēĘεέеэ"},
    {"f", U"φф"},
    {"g", U"ğģγгґ"},
    {"h", U"ηήх"},
    {"i", U"ìíîïıīĪιίϊΐиі"},
    {"j", U"й"},
    {"k", U"ķĶκк"},
    {"l", U"łļλл"},
    {"m", U"μм"},
    {"n", U"ñňńņνн"},
    {"o", U"òôõőøöóÓοόо"},
    {"p", U"πп"},
    {"ps", U"ψ"},
    {"r", U"řρр"},
    {"s", U"şśšσςс"},
    {"sh", U"шщ"},
    {"ss", U"ß"},
    {"t", U"ťτт"},
    {"th", U"þ"},
    {"u", U"ùúûűüůūŪу"},
    {"v", U"в"},
    {"w", U"ωώ"},
    {"x", U"χ"},
    {"y", U"ýÿυύΰϋы"},
    {"ya", U"я"},
    {"ye", U"є"},
    {"yi", U"ї"},
    {"yo", U"ё"},
    {"yu", U"ю"},
    {"z", U"źżžζз"},
    {"zh", U"ж"},
};

} // namespace

std::string Transliterate::transliterate(std::string_view text) {
    std::string result;
    for (const char32_t letter : Utf8::decode(text)) {
        const auto* spelling = std::ranges::find_if(SPELLINGS, [letter](const Spelling& row) {
            return row.letters.find(letter) != row.letters.npos;
        });
        // The end of the table means that no row holds the letter, which is then encoded back as
        // it was.
        result += spelling != std::end(SPELLINGS) ? spelling->latin : Utf8::encode(letter);
    }
    return result;
}
