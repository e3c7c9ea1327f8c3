/*
 * Builds the catalog of reminders and looks them up by id. Each entry holds numbered wordings for
 * a player without a name, others for a player with one, and a timing. The three `add...Reminders`
 * functions state the content, and `Catalog::add` turns it into `PushInfo` entries by way of
 * `number`. All of it happens once, on the first `get`; later calls only search the finished
 * catalog.
 */
#include "app/notifications/notifications_info_holder.h"

#include "app/config/game_config.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"

#include <fmt/core.h>

namespace NotificationsInfoHolder {
namespace {

using LazyTranslation::_;
using TimeUtilsMS::days;
using TimeUtilsMS::hours;

// One text with its title, as the lists below write them. A bare text converts to this by itself
// and gets the game's name as title, which is why that constructor is not explicit and takes a
// `const char*`: from a `std::string_view` parameter the lists would need two conversions in a
// row, which the language does not allow.
struct Wording {
    Wording(std::string_view text, std::string_view title) : text(text), title(title) {}
    Wording(const char* text) : Wording(text, GameConfig::GameName) {}

    std::string text;
    std::string title;
    // Empty except for a wording made by `plural`.
    std::string pluralText;
};

/// A text that counts its replacement "count", in its forms for one and for more.
Wording plural(const char* one, const char* more) {
    // The title is the game's name here too, and both forms have to carry the same "{count}"
    // placeholder.
    Wording wording(one);
    wording.pluralText = more;
    return wording;
}

using Wordings = std::initializer_list<Wording>;

/// Numbers them "v1", "v2" and so on, before the suffix.
std::vector<VariantInfo> number(Wordings wordings, std::string_view suffix) {
    // The number comes from the position in the list: the five unnamed texts of "day0" become "v1"
    // to "v5", its three named ones "v1-per" to "v3-per". A text put in the middle renames those
    // after it, so a new one goes at the end if the others are to keep their names.
    std::vector<VariantInfo> variants;
    for (const Wording& each : wordings) {
        // The size is read before the new variant is added, hence the 1. The title goes before the
        // text, the other way round than in the constructor of `Wording`; both are strings, so a
        // swap would still compile.
        variants.push_back({fmt::format("v{}{}", variants.size() + 1, suffix), each.title,
                            each.text, each.pluralText});
    }
    return variants;
}

// The entries while they are put together. Unnamed and named wordings are numbered apart, so both
// series begin at 1. A `Wordings` does not own its texts and lasts no longer than the call, so
// `add` makes variants of it at once and never stores it.
struct Catalog {
    void add(std::string_view id, PushInfoParams timing, Wordings unnamed, Wordings named) {
        entries.set(id, {number(unnamed, ""), number(named, "-per"), timing});
    }
    /// With the same wordings for a player who has a name.
    void add(std::string_view id, PushInfoParams timing, Wordings wordings) {
        // Both series get the same texts but not the same names: a single wording becomes "v1" and
        // "v1-per".
        add(id, timing, wordings, wordings);
    }

    // The keys are views and own no characters. The ids are constants over string literals, which
    // live as long as the program; an id from a temporary string would be left dangling.
    OrderedMap<std::string_view, PushInfo> entries;
};

// Reminders whose id names a day. From "day1" on, the first timing value is that same number of
// days, so the two should change together; "day0" comes after 8 hours.
void addLaunchReminders(Catalog& catalog) {
    catalog.add(PUSH_ID_PLANNED_REMINDER_0, {hours(8)},
                {_("Are you ready for new challenges?"),
                 _("Visit your studio for new challenges.💋"),
                 _("Zidavi is coming to review the show. Let's earn a ten!"),
                 _("Your favorite show needs some design advice!🖌"),
                 _("Our show isn't the same without you!")},
                {_("Are you ready to merge?"), _("Nominee was waiting for your help!"),
                 _("It's time to make a real Show!")});
    catalog.add(PUSH_ID_PLANNED_REMINDER_1, {days(1), days(1), 2},
                {_("How about a relaxing merge?"), _("Our show misses you!"),
                 _("Do you have a minute to merge?"),
                 _("Let's renovate, design, and decorate the places of our nominees!"),
                 _("Discover the diverse stories of our nominees!")},
                {_("The show received a lot of applications. Can you help?"),
                 _("Zidavi's lilac pen is ready. Will the show get a ten?"),
                 _("Could you provide Diri with some design ideas?")});
    catalog.add(PUSH_ID_PLANNED_REMINDER_4, {days(4), days(2), 2},
                {_("Immerse yourself in a relaxing world of beauty and fashion!"),
                 _("Continue your adventure today!")},
                {_("Enjoy collaborating with Glamfold on our numerous tasks!")});
    // The last, empty list leaves a player who has a name without any variant for this id. It is
    // not the same as leaving the argument out, which would reuse the first list.
    catalog.add(PUSH_ID_PLANNED_REMINDER_10, {days(10), days(4), 4},
                {_("We can change the lives of nominees together!"),
                 _("Meet plenty of colorful characters along the way in our show!")},
                {});
    catalog.add(
        PUSH_ID_PLANNED_REMINDER_30, {days(30), days(4), 16},
        {_("Ruvodo needs help in choosing between several makeup looks!"),
         _("Glamfold has a new secret for you to reveal!")},
        {_("We need your advice on a new design."), _("We need to get things done in our show!")});
}

// Reminders about bonuses, energy, chests, tasks, generators and videos. An empty timing, as for
// full energy, leaves the `PushInfoParams` at their defaults.
void addPlayReminders(Catalog& catalog) {
    catalog.add(PUSH_ID_DAILY_BONUS, {DAILY_BONUS_USAGE_INTERVAL},
                {_("🎁Start your day with a gift!"),
                 _("You've got a great gift waiting for you!🎉"),
                 _("Visit Glamfold to collect it!")},
                {_("🎁The Wheel of Fortune is waiting for you!"),
                 _("Come back to get your rewards from the Wheel of Fortune!🎉"),
                 _("Don't miss your chance to earn free rewards!")});
    catalog.add(PUSH_ID_COINS_POPUP_REWARDED, {COINS_POPUP_REWARDED_USAGE_INTERVAL},
                {_("Claim your free bonus!")}, {});
    catalog.add(PUSH_ID_FULL_ENERGY, {}, {_("⚡Time to merge!")},
                {_("Transform the lives of project nominees!")});
    catalog.add(PUSH_ID_HALF_ENERGY, {}, {_("Accomplish your design goals!")},
                {_("Discover and combine hundreds of unique objects!")});
    catalog.add(PUSH_ID_CHEST, {}, {_("Your chest is open and waiting for you!🎁")},
                {_("Time to earn fantastic rewards!")});
    catalog.add(PUSH_ID_UNCOMPLETED_TASK, {hours(1)}, {_("Oh! You forgot to complete a task!")},
                {_("You can complete a task right now!")});
    catalog.add(PUSH_ID_GENERATOR, {}, {_("All your generators are charged!")},
                {_("Start your merging marathon!")});

    catalog.add(PUSH_ID_PROGRESSIVE_RV_REMIND, {hours(6)},
                {_("Watch rewarded videos to get more rewards 📼 🎁")});
    // Two texts but one variant, since `plural` joins them: the first is for a count of one, the
    // second for more.
    catalog.add(PUSH_ID_PROGRESSIVE_RV_MAIN_PRIZE, {hours(3)},
                {plural("Only {count} more video to the main prize! 📺 😍",
                        "Only {count} more videos to the main prize! 📺 😍")});
    catalog.add(PUSH_ID_PROGRESSIVE_RV_RESTART, {},
                {_("The cooldown is over! Return for more rewarded videos 📽️ 🔄")});

    catalog.add(PUSH_ID_FREE_RV, {}, {_("Claim your reward after watching a video! ✨")});
}

void addEventReminders(Catalog& catalog) {
    // The inner braces make one wording out of a text and its own title. With a single pair, the
    // two strings would be two variants, each titled with the game's name. Here the text is the
    // same for both kinds of player, and only the title differs.
    catalog.add(PUSH_ID_WEEKEND_TOURNAMENT_START, {},
                {{_("Compete with other players and earn prizes!"), _("Weekend Tournament")}},
                {{_("Compete with other players and earn prizes!"), _("It’s tournament time!")}});
    catalog.add(PUSH_ID_WEEKEND_TOURNAMENT_REMIND, {},
                {_("Challenge yourself and win valuable prizes 🏅"),
                 _("Become the leader in the tournament rankings 📈")});
    catalog.add(PUSH_ID_WEEKEND_TOURNAMENT_FINISH, {},
                {_("Check the leaderboard to see your results 🥇 🥈 🥉 👀")});

    catalog.add(PUSH_ID_PIGGY_BANK_LAST_SESSION, {hours(7)},
                {_("You can merge more items to fill the Gems Bank 🤩")});
    catalog.add(PUSH_ID_PIGGY_BANK_HOURS_48, {}, {_("Earn more crystals from the Gems Bank 💎")});
    catalog.add(PUSH_ID_PIGGY_BANK_HOURS_24, {},
                {_("Hurry up to enjoy the perks of the Gems Bank 😍")});

    catalog.add(PUSH_ID_BATTLE_PASS_UNCLAIMED_REWARD, {hours(10)},
                {_("Claim exquisite rewards 🏆"), _("Claim your rewards for the merges 🌟")});
    catalog.add(PUSH_ID_BATTLE_PASS_LAST_SESSION, {hours(7)},
                {_("Merge to come closer to fantastic awards 😉")});
    catalog.add(PUSH_ID_BATTLE_PASS_10_DAYS_LEFT, {}, {_("10 days left to win the main award 🕰️")});
    catalog.add(PUSH_ID_BATTLE_PASS_5_DAYS_LEFT, {}, {_("Just 5 days before the event ends 🕗")});
    catalog.add(PUSH_ID_BATTLE_PASS_1_DAY_LEFT, {}, {_("Only 1 day before the pass expires! ⏰")});

    // Both ways of writing in one list: the first wording brings its own title, the other two take
    // the game's name.
    catalog.add(
        PUSH_ID_ENERGY_LOTTERY, {},
        {{_("Come back to the game and win some free energy!"), _("Energy Lottery is available!")},
         _("Play Energy Lottery to get more energy 🎟"),
         _("Play now and win up to 150 energy in Lottery! 🤩")});
    // The two texts differ by an unseen character after the ⚡, so they are separate strings, and
    // the form with a single list would lose one of them.
    catalog.add(PUSH_ID_ENERGY_LOTTERY_RV_ENCOURAGE, {},
                {_("Get additional coupons and win more energy! ⚡️")},
                {_("Get additional coupons and win more energy! ⚡")});

    catalog.add(PUSH_ID_GIFT_RUSH_START, {},
                {_("The Gift Rush is here! Hurry up and unlock free rewards ✨💎")});
    catalog.add(PUSH_ID_GIFT_RUSH_RV_REMIND, {},
                {_("Watch rewarded videos to get unlimited energy ⚡️")});
    catalog.add(PUSH_ID_GIFT_RUSH_2_DAYS_LEFT, {},
                {_("Only 2 days left to unlock Gift Rush rewards 🕰️")});
    catalog.add(PUSH_ID_GIFT_RUSH_1_DAY_LEFT, {}, {_("Just 1 day before the Gift Rush Ends! ⏰")});

    catalog.add(PUSH_ID_TRAIN_SHIPMENTS_RV_ENCOURAGE, {},
                {_("Watch a rewarded video to fill the last slot and send the truck 📼")});
    catalog.add(PUSH_ID_TRAIN_SHIPMENTS_TRACK_RETURNED, {},
                {_("The truck is back! Collect your prizes! 🎁️")});
    catalog.add(PUSH_ID_TRAIN_SHIPMENTS_SEND_TRUCK, {},
                {_("Send more trucks to get more prizes! 🚚")});
}

// A new group of reminders has to be called from here, or `get` throws for its ids.
Catalog makeCatalog() {
    Catalog catalog;
    addLaunchReminders(catalog);
    addPlayReminders(catalog);
    addEventReminders(catalog);
    return catalog;
}

} // namespace

const PushInfo& get(std::string_view pushId) {
    // Built on the first call and constant from then on, so the returned reference stays valid
    // while the program runs. The language makes sure that calls from several threads build it
    // only once.
    static const Catalog CATALOG = makeCatalog();
    return CATALOG.entries.at(pushId);
}

} // namespace NotificationsInfoHolder
