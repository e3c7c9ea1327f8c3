/*
 * Pins down how JSON is read, converted, written and shared. Prize and Chest carry records through
 * a full round trip, tables of text against expected output fix what the lenient reader accepts,
 * and sharedPlaces tells whether reading against an earlier text reused its containers. Random
 * damage with fixed seeds then looks for input on which the two ways of reading differ or the
 * output cannot be read back. Tests that provoke errors collect them with takeErrors, without a
 * count where the number is of no interest.
 */
#include "core/json/json_support.h"

#include "framework/time/backend_time.h"
#include "platform/base/ordered.h"
#include "platform/base/random.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using JsonTest = GameTest;
using testing::ElementsAre;

// A plain struct without the JSONSupport base: the two methods are enough for it to be read and
// written, also as an element of a vector.
struct Prize {
    std::string item;
    int amount = 1;

    JSONObject toJSON() const { return {{"m", item}, {"a", amount}}; }
    // A key that is absent leaves its field alone, so amount stays 1.
    void fromJSON(const JSONObject& json) { json.read("m", item).read("a", amount); }
};

// The nested record uses the base class and holds a reference to its own kind, so writing and
// reading recurse through inner until it is null.
struct Chest : JSONSupport {
    enum class Kind { Wooden, Golden };

    JSONObject toJSON() const override {
        // The empty values differ on purpose in the expected text: a missing name is written as
        // null, a null inner leaves its key out, and setIfAny leaves out a time that was not set.
        return JSONObject{{"id", id},         {"kind", kind},   {"name", name},
                          {"prizes", prizes}, {"inner", inner}, {"keys", keys}}
            .setIfAny("opened", opened);
    }
    void fromJSON(const JSONObject& json) override {
        json.read("id", id).read("kind", kind).read("name", name).read("prizes", prizes);
        json.read("keys", keys).read("opened", opened);
        // Gives a null reference when the key is absent, which ends the recursion.
        inner = json.readOptionalKey<Chest>("inner");
    }

    Guid id;
    Kind kind = Kind::Wooden;
    std::optional<std::string> name;
    std::vector<Prize> prizes;
    Ref<Chest> inner;
    OrderedMap<std::string, int> keys;
    BackendTime opened;
};

TEST_F(JsonTest, RecordsComeBackAsTheyWereWritten) {
    // The nested chest shows the defaults as written: zero id, kind 0, null name and two empty
    // lists. The keys stand as pairs with "b" before "a", since the map keeps the order of
    // insertion and not of sorting.
    const std::string text =
        R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","kind":1,"name":"Big",)"
        R"("prizes":[{"m":"comb:2","a":3}],"inner":{"id":"00000000-0000-0000-0000-000000000000",)"
        R"("kind":0,"name":null,"prizes":[],"keys":[]},"keys":[["b",2],["a",1]],)"
        R"("opened":1772445600000})";
    // Comparing whole texts also checks the order of the keys and that kind is written as a
    // number.
    EXPECT_EQ(JSONObject::read<Chest>(JSONObject(text))->toJSON().ToString(), text);
}

TEST_F(JsonTest, MissingAndMistypedRecordsKeepTheirDefaults) {
    const JSONObject json(R"({"number":5,"list":[7,{"a":2}],"pairs":[[1,2],[1,3],[4],[5,6,7],8]})");
    EXPECT_EQ(json.readKey<Prize>("missing").amount, 1);
    EXPECT_FALSE(json.readOptionalKey<Prize>("number"));
    EXPECT_TRUE(json.readArray<Prize>("number").empty());
    // The 7 is no record, yet it still yields a default Prize at index 0, so the positions in the
    // list do not shift.
    EXPECT_EQ(json.readArray<Prize>("list").at(1).amount, 2);
    EXPECT_TRUE(json.getGuid("number").isEmpty());

    using Map = OrderedMap<int, int>;
    using Lists = OrderedMap<int, std::vector<int>>;
    // A later pair replaces an earlier one, so key 1 ends with 3. The entries [4] and 8 are passed
    // over, and the third number of [5,6,7] is ignored.
    EXPECT_EQ(json.get<Map>("pairs"), Map({{1, 3}, {5, 6}}));
    // Here equal keys gather their values, 1 holding 2 and 3, and are written as one pair for each
    // value. This reader is stricter than the one above: [5,6,7] is not exactly a pair and is
    // dropped.
    const auto lists = JSONArray::readDictionaryFromIntPairList<Lists>(json.getArray("pairs"));
    EXPECT_EQ(JSONArray::toIntPairArrayDictionary(lists).ToString(), "[[1,2],[1,3]]");
}

TEST_F(JsonTest, TheReaderIsLenient) {
    // A repeated key keeps its first place but takes the last value, so b, a, b gives b:3 before
    // a:2. Numbers that make no sense or do not fit become 0. An unknown word is null as a
    // member's value but turns an enclosing array into null. A string may lack its closing quote,
    // while an object cut short is null as a whole.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {" [1,,2,] rest", "[1,2]"},
        {R"({"b":1 "a":2,"b":3})", R"({"b":3,"a":2})"},
        {R"({"a":word,"b":1})", R"({"a":null,"b":1})"},
        {"[-,1-2,99999999999999999999,1e2]", "[0,0,0,100]"},
        {"[-9223372036854775808,9223372036854775807,123456789012345678,-0,007,12ab,5]",
         "[-9223372036854775808,9223372036854775807,123456789012345678,0,7,0,5]"},
        {R"(["\/\q\u00E9\ud83d\ude00\ud83d\t"])", R"(["/\u00e9\ud83d\ude00\ufffd\t"])"},
        {R"("open)", R"("open")"},
        {R"({"a":1)", "null"},
        {R"({"a" 1})", "null"},
        {"[word]", "null"},
        {"[null,[word,1]", "[null,null,1]"},
        {"", "null"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(JSONType::parse(text).ToString(), expected) << text;
    }
    // A container asked for as the wrong kind comes out empty and logs nothing, unlike the
    // malformed escape below, which logs one error.
    EXPECT_TRUE(JSONObject("[1]").empty());
    EXPECT_TRUE(JSONArray("{}").empty());

    EXPECT_TRUE(JSONObject(R"({"a":"\u12G4"})").empty());
    EXPECT_THAT(takeErrors(), ElementsAre("[Json] Malformed \\u escape"));
}

TEST_F(JsonTest, GettersConvert) {
    const JSONObject json(R"({"half":2.5,"more":3.5,"big":5000000000,"digits":" +12 ",)"
                          R"("fraction":"1.5","word":" TRUE","none":null,"list":[1]})");
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Five billion does not
    // fit an int and gives 0. Text is trimmed and may carry a plus sign, but "1.5" is no integer
    // and gives 0.
    const std::pair<const char*, int> integers[] = {{"half", 2},    {"more", 4},     {"big", 0},
                                                    {"digits", 12}, {"fraction", 0}, {"list", 0}};
    for (const auto& [key, expected] : integers) {
        EXPECT_EQ(json.getInt(key), expected) << key;
    }
    EXPECT_EQ(json.getLong("big"), 5'000'000'000);
    EXPECT_EQ(json.getFloat("fraction"), 1.5F);
    EXPECT_TRUE(json.getBool("word"));
    // A key that holds null counts as present, and reads as false.
    EXPECT_TRUE(json.hasKey("none") && !json.getBool("none"));
    // The same text that getInt turned into 0 makes getLong throw, so the two cannot be exchanged
    // freely.
    EXPECT_THROW(json.getLong("fraction"), JsonConversionException);
    EXPECT_THROW(json.getBool("list"), JsonConversionException);
    EXPECT_EQ(json.getString("half"), std::nullopt);
    // A value that is no string gives nullopt, whereas an index past the end, here 1 in a list of
    // one, gives an empty string.
    EXPECT_EQ(json.getArray("list")->getString(0), std::nullopt);
    EXPECT_EQ(json.getArray("list")->getString(1), "");
}

TEST_F(JsonTest, FloatsAreWrittenAsShortAsReadsBack) {
    // A float is written with the digits that a float needs. Widened to double first, 0.1F would
    // come out as 0.10000000149011612. The double added last keeps its own 17 digits.
    const std::vector<float> floats{0.1F, 1e7F, 1.5e-5F, 16'777'216.F, -2};
    EXPECT_EQ(JSONArray::toArray(floats).Add(0.1 + 0.2).ToString(),
              "[0.1,1E+07,1.5E-05,16777216,-2,0.30000000000000004]");
}

TEST_F(JsonTest, ViewsShareAndClonesDoNot) {
    JSONObject child;
    const JSONObject parent{{"child", child}};
    const JSONObject copy = parent.clone();
    // The parent holds the same object as child and shows the change, while the copy was taken
    // before it and stays empty.
    child.set("x", 1);
    EXPECT_EQ(parent.ToString(), R"({"child":{"x":1}})");
    EXPECT_EQ(copy.ToString(), R"({"child":{}})");

    // An object that contains itself has no finite text, so the writer has to throw and name the
    // path instead of running on.
    child.set("self", child);
    EXPECT_THROW(parent.ToString(), JsonSerializationException);
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("at path .child.self.self")));
    child.remove("self");
}

TEST_F(JsonTest, LargeObjectsKeepOrderAndFindEveryKey) {
    std::string text = "{";
    // The keys repeat after 100, so k0 to k49 are given twice and end with 100 to 149, while k50
    // to k99 keep their own number. The trailing comma relies on the lenient reader.
    for (int i = 0; i < 150; ++i) {
        text += fmt::format(R"("k{}":{},)", i % 100, i);
    }
    JSONObject json(text + "}");
    json.remove("k0");
    json.set("k99", -1).set("last", 7);
    // 100 different keys, less k0, plus "last". Setting k99 replaces its value and adds nothing.
    EXPECT_EQ(json.size(), 100);
    EXPECT_EQ(json.Keys().front(), "k1");
    EXPECT_EQ(json.getInt("k49"), 149);
    EXPECT_EQ(json.getInt("k50"), 50);
    EXPECT_EQ(json.getInt("k99") + json.getInt("last"), 6);
}

// Plain text is read and written many characters at a time: a character to escape is found
// wherever it falls in a run, and at either end of one.
TEST_F(JsonTest, TextIsEscapedWhereverTheCharacterFalls) {
    const std::pair<std::string_view, std::string_view> characters[] = {
        {"\"", R"(\")"},       {"\\", R"(\\)"},           {"\n", R"(\n)"}, {"\x01", R"(\u0001)"},
        {"\x7f", R"(\u007f)"}, {"\xc3\xa9", R"(\u00e9)"}, {" ", " "},      {"~", "~"},
    };
    // Texts shorter than half a word, of two halves that overlap or meet, as long as words, and
    // with a shorter word's tail.
    for (const auto& [character, escaped] : characters) {
        for (const size_t length : {1, 3, 4, 5, 7, 8, 9, 16, 18}) {
            // The character takes each position in turn, with letters around it making up the
            // length. The length counts characters, so a text with the two-byte "é" is one byte
            // longer.
            for (size_t before = 0; before < length; ++before) {
                const std::string after(length - 1 - before, 'b');
                const std::string text = std::string(before, 'a') + std::string(character) + after;
                const std::string written = JSONType(text).ToString();
                EXPECT_EQ(written,
                          "\"" + std::string(before, 'a') + std::string(escaped) + after + "\"")
                    << length << " " << before;
                // Writing, reading and writing again must change nothing, and the text in between
                // must equal the one begun with.
                EXPECT_EQ(JSONType::parse(written).ToString(), written) << length << " " << before;
                EXPECT_EQ(*JSONType::parse(written).text(), text) << length << " " << before;
            }
        }
    }
}

/// The places in `value` of the containers that it shares with `earlier`, outermost only.
std::vector<std::string> sharedPlaces(const JSONType& value, const JSONType& earlier) {
    // Containers are told apart by the address of their first element. This holds while the
    // earlier value is alive, since freed memory could be given out again.
    std::set<const void*> earlierContainers;
    // A lambda cannot name itself, so it is handed to itself as its first argument in order to
    // recurse.
    const auto collect = [&](const auto& self, const JSONType& each) -> void {
        // An empty container has no first element to know it by, so it is left out and does not
        // count as shared.
        if (const auto object = each.toObject(); object && !object->empty()) {
            earlierContainers.insert(object->begin());
            for (const auto& [key, member] : *object) {
                self(self, member);
            }
        } else if (const auto array = each.toArray(); array && !array->empty()) {
            earlierContainers.insert(array->begin());
            for (const JSONType& element : *array) {
                self(self, element);
            }
        }
    };
    collect(collect, earlier);
    std::vector<std::string> places;
    const auto find = [&](const auto& self, const JSONType& each,
                          const std::string& place) -> void {
        const auto object = each.toObject();
        const auto array = each.toArray();
        const void* first = object  ? static_cast<const void*>(object->begin())
                            : array ? static_cast<const void*>(array->begin())
                                    : nullptr;
        // The search does not go into a shared container, which is why just the outermost places
        // are listed.
        if (first && earlierContainers.contains(first)) {
            places.push_back(place.empty() ? "whole" : place);
        } else if (object) {
            for (const auto& [key, member] : *object) {
                self(self, member, place + "." + key);
            }
        } else if (array) {
            for (int i = 0; i < array->Count(); ++i) {
                self(self, (*array)[i], fmt::format("{}[{}]", place, i));
            }
        }
    };
    find(find, value, "");
    return places;
}

// A record read again against the text that it was written as reads exactly as it reads alone, and
// shares with the earlier record what stands unchanged in the same place.
TEST_F(JsonTest, AnEarlierTextSparesReadingWhatItHoldsTheSame) {
    struct Case {
        std::string_view earlier;
        std::string_view text;
        std::vector<std::string> shared;
    };
    // An added first member still lets the others be matched, but with the first one removed
    // nothing is shared. Blanks around the same content prevent "whole" while its parts are still
    // found. Where "a" is given twice, only ".b" is shared. Brackets and quotes inside a string
    // must not be taken for structure. A text cut short reads as null and shares nothing.
    const Case cases[] = {
        {R"({"a":{"x":1},"b":2})", R"({"a":{"x":1},"b":2})", {"whole"}},
        {R"({"a":{"x":1},"b":2})", R"({"a":{"x":1},"b":3})", {".a"}},
        {R"({"a":{"x":[1,2],"y":{"z":1}},"b":[{"c":1},{"c":2}]})",
         R"({"a":{"x":[1,2],"y":{"z":5}},"b":[{"c":1},{"c":2}]})",
         {".a.x", ".b"}},
        {R"({"a":{"x":1},"b":[2]})", R"({"n":{"x":1},"a":{"x":1},"b":[2]})", {".a", ".b"}},
        {R"({"a":[1],"b":[2],"c":[3]})", R"({"b":[2],"c":[3]})", {}},
        {R"([[1],[2],[3]])", R"([[1],[9],[3]])", {"[0]", "[2]"}},
        {R"([[1],[2]])", R"([[1],[2],[3]])", {"[0]", "[1]"}},
        {R"([[1],[2],[3]])", R"([[1]])", {"[0]"}},
        {R"({"a":{"x":1}})", R"({"a":[1]})", {}},
        {R"({"a":[1],"b":{}})", R"({"a":{},"b":[1]})", {}},
        {R"({"s":"}]\"{[\\","t":{"u":"\u0001"},"w":[]})",
         R"({"s":"}]\"{[\\","t":{"u":"\u0001"},"w":[],"v":1})",
         {".t"}},
        {R"({"a":{"x":1},"b":{"y":2}})", R"({"a":{"x":1},"b":{"y":2},"a":{"x":1}})", {".b"}},
        {R"({"a":{"x":1},"b":[1]})", R"({"a":{"x":1},"b":[1)", {}},
        {R"({"a":{"x":1},"b":[1]})", R"( {"a":{"x":1}, "b":[1]} )", {".a", ".b"}},
    };
    // Measured from the text alone, or from the outline noted as it was written.
    for (const auto& [earlierText, text, shared] : cases) {
        const JSONType earlier = JSONType::parse(earlierText);
        JsonOutline outline;
        // The outline is noted while this text is written, so it describes the earlier text only
        // if the two are the same letter for letter.
        ASSERT_EQ(earlier.ToString(outline), earlierText);
        for (const JsonOutline* known : std::array<const JsonOutline*, 2>{nullptr, &outline}) {
            const JSONType read = JSONType::parse(text, earlier, earlierText, known);
            EXPECT_EQ(read.ToString(), JSONType::parse(text).ToString()) << text;
            EXPECT_EQ(sharedPlaces(read, earlier), shared) << text;
        }
    }

    // Nor does any damage to the text read differently.
    const std::string whole =
        R"({"a":[1,2.5,{"b":"\u00e9\n"}],"c":{"d":[true,null],"e":{"f":"x]"}},"g":[[1],[2]]})";
    const JSONType earlier = JSONType::parse(whole);
    ASSERT_EQ(earlier.ToString(), whole);
    constexpr char ALPHABET[] = "{}[]\":,\\u0d8-e.t \xff";
    Random random(2);
    for (int round = 0; round < 3000; ++round) {
        std::string text = whole;
        for (int change = random.range(1, 4); change > 0; --change) {
            const auto at = static_cast<size_t>(random.range(0, static_cast<int>(text.size())));
            const char c = ALPHABET[random.range(0, int{sizeof ALPHABET} - 1)];
            const int kind = random.range(0, 3);
            // The place may be the end of the text, or the text may have shrunk to nothing.
            // Replacing and erasing need a character there, but inserting does not.
            if (kind == 0 && at < text.size()) {
                text[at] = c;
            } else if (kind == 1) {
                text.insert(at, 1, c);
            } else if (at < text.size()) {
                text.erase(at, 1);
            }
        }
        // The plain reader is the measure here. Damaged text may well read as null, as long as
        // both ways agree.
        EXPECT_EQ(JSONType::parse(text, earlier, whole).ToString(),
                  JSONType::parse(text).ToString())
            << text;
    }
    takeErrors();

    // What the reader refuses as nested too deeply it refuses all the same.
    JSONType deep(int64_t{1});
    for (int i = 0; i < 201; ++i) {
        deep = JSONType(JSONArray({deep}));
    }
    // Both values are 201 levels deep: the first is arrays alone, the second an object around the
    // inner 200. Since the text is identical to the earlier one, it could be reused outright, yet
    // the limit must still apply. The writer has no such limit.
    for (const JSONType& earlier : {deep, JSONType(JSONObject{{"a", deep.as<JSONArray>()[0]}})}) {
        const std::string text = earlier.ToString();
        EXPECT_TRUE(JSONType::parse(text, earlier, text).isNull());
    }
    EXPECT_THAT(takeErrors(), ElementsAre("[Json] The text is nested too deeply",
                                          "[Json] The text is nested too deeply"));
}

TEST_F(JsonTest, HostileTextNeverCrashesTheReader) {
    const std::string whole = R"({"a":[1,2.5,{"b":"\u00e9\n"}],"c":{"d":[true,null]}})";
    for (size_t length = 0; length < whole.size(); ++length) {
        // An exact copy, so that the sanitizer sees a read past its end.
        const std::vector<char> cut(whole.data(), whole.data() + length);
        EXPECT_TRUE(JSONObject(std::string_view(cut.data(), cut.size())).empty()) << length;
    }
    // The depth is far more than recursion without a limit could bear on the stack, so the reader
    // has to give up early.
    for (const std::string_view opener : {"[", R"({"a":)"}) {
        std::string nested;
        for (int i = 0; i < 100'000; ++i) {
            nested += opener;
        }
        EXPECT_TRUE(JSONType::parse(nested + std::string(100'000, ']')).isNull());
    }
    constexpr char ALPHABET[] = "{}[]\":,\\u0d8-e.t \xff\xc3";
    Random random(1);
    for (int round = 0; round < 3000; ++round) {
        std::string noise(random.range(0, 40), ' ');
        for (char& c : noise) {
            c = ALPHABET[random.range(0, int{sizeof ALPHABET})];
        }
        const std::string written = JSONType::parse(noise).ToString();
        // What the reader accepted must be readable once written. Without the first condition a
        // plain null would look like a failure to read.
        EXPECT_TRUE(written == "null" || !JSONType::parse(written).isNull()) << written;
    }
    takeErrors();
}

} // namespace
