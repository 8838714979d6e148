/*
 * Checks the conversion of a plain year, month and day into an instant, given a day boundary, a
 * calendar and a time zone. Expected instants are built in UTC, where no clock change can disturb
 * them, and compared with the result for a zone with an offset. Days of 23 and 25 hours show that
 * boundaries follow the zone's clock. One test sets the process-wide current zone and resets it at
 * its end.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/extensions/VXDateOnly.h>

namespace {

using B = VXDateOnlyDateBoundary;
using platform::Calendar;
using platform::Date;
using platform::TimeZone;

// The identifier must be a known one, because the optional is dereferenced unchecked.
TimeZone zone(const char* identifier) { return *TimeZone::named(identifier); }

// Seconds since 1970 of a UTC date and time.
double utc(int y, int m, int d, int hour = 0, int minute = 0) {
    auto start = Calendar::gregorian();
    start.setTimeZone(zone("UTC"));
    // Hours and minutes can be added as plain seconds because UTC days have no clock changes: an
    // hour of 15 adds 54000. The date itself must exist.
    return start.startOfDay(y, m, d)->timeIntervalSince1970() + hour * 3600 + minute * 60;
}

TEST(DateOnly, ImpossibleDatesGiveNothing) {
    auto gregorian = Calendar::gregorian();
    // Construction takes any three numbers; whether they form a date is decided here, in the
    // conversion.
    EXPECT_TRUE(VXDateOnly(2024, 2, 29).toDate(B::startOfDay, gregorian, zone("UTC")));
    for (auto [y, m, d] : {std::tuple{2023, 2, 29}, {2024, 0, 1}, {2024, 13, 1}, {2024, 1, 0}, {2024, 4, 31}})
        EXPECT_FALSE(VXDateOnly(y, m, d).toDate(B::startOfDay, gregorian, zone("UTC"))) << y << "-" << m << "-" << d;
    static_assert(!std::is_default_constructible_v<VXDateOnly>);
}

TEST(DateOnly, BoundariesOfAnOrdinaryDay) {
    VXDateOnly day(2024, 3, 5);
    auto gregorian = Calendar::gregorian();
    auto tokyo = zone("Asia/Tokyo");  // +9, no clock changes
    // Midnight in Tokyo is nine hours ahead of UTC, so 5 March starts at 24 − 9 = 15:00 UTC on 4
    // March.
    EXPECT_EQ(day.toDate(B::startOfDay, gregorian, tokyo)->timeIntervalSince1970(), utc(2024, 3, 4, 15));
    // Compared with a tolerance because 0.001 has no exact binary value.
    EXPECT_NEAR(day.toDate(B::lastMillisecondOfDay, gregorian, tokyo)->timeIntervalSince1970(),
                utc(2024, 3, 5, 15) - 0.001, 1e-6);
    EXPECT_EQ(day.toDate(B::startOfNextDay, gregorian, tokyo)->timeIntervalSince1970(), utc(2024, 3, 5, 15));
    // The next day starts where this one ends.
    EXPECT_EQ(day.toDate(B::startOfNextDay, gregorian, tokyo),
              VXDateOnly(2024, 3, 6).toDate(B::startOfDay, gregorian, tokyo));
}

TEST(DateOnly, TwoZonesDifferByTheirOffsets) {
    VXDateOnly day(2024, 7, 1);
    auto gregorian = Calendar::gregorian();
    auto berlin = day.toDate(B::startOfDay, gregorian, zone("Europe/Berlin"));      // +2 in summer
    auto newYork = day.toDate(B::startOfDay, gregorian, zone("America/New_York"));  // -4 in summer
    // Berlin's midnight is 22:00 UTC on 30 June and New York's is 04:00 UTC on 1 July, six hours
    // later.
    EXPECT_EQ(newYork->timeIntervalSince(*berlin), 6 * 3600);
}

TEST(DateOnly, DaysWithAClockChangeFollowIt) {
    auto gregorian = Calendar::gregorian();
    auto berlin = zone("Europe/Berlin");
    // One day skips an hour, one repeats an hour and one is ordinary. Adding a fixed 24 hours to
    // the start would fail the first two.
    struct Case {
        VXDateOnly day;
        double hours;
    } cases[] = {{{2024, 3, 31}, 23}, {{2024, 10, 27}, 25}, {{2024, 3, 30}, 24}};
    for (const auto& c : cases) {
        auto start = c.day.toDate(B::startOfDay, gregorian, berlin);
        auto next = c.day.toDate(B::startOfNextDay, gregorian, berlin);
        EXPECT_DOUBLE_EQ(next->timeIntervalSince(*start), c.hours * 3600);
    }
}

TEST(DateOnly, ADayThatStartsAtOneAfterAClockChange) {
    // Santiago moved its clocks from 00:00 to 01:00 on 8 September 2024.
    auto santiago = zone("America/Santiago");
    auto gregorian = Calendar::gregorian();
    VXDateOnly day(2024, 9, 8);
    auto start = day.toDate(B::startOfDay, gregorian, santiago);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->timeIntervalSince1970(), utc(2024, 9, 8, 4));  // 01:00 at -3
    auto next = day.toDate(B::startOfNextDay, gregorian, santiago);
    EXPECT_EQ(next->timeIntervalSince(*start), 23 * 3600);
    // The day before ends at the same instant, so the missing hour leaves neither a gap nor an
    // overlap.
    EXPECT_EQ(VXDateOnly(2024, 9, 7).toDate(B::startOfNextDay, gregorian, santiago), start);
}

TEST(DateOnly, TheShortFormUsesTheCurrentZone) {
    TimeZone::setCurrent(zone("Asia/Kolkata"));  // +5:30
    VXDateOnly day(2024, 1, 10);
    EXPECT_EQ(day.toDateDynamic(B::startOfDay)->timeIntervalSince1970(), utc(2024, 1, 9, 18, 30));
    // 2 is the raw number of startOfNextDay; 3 names no boundary and gives nothing.
    EXPECT_EQ(day.toNSDateAtBoundary(2), day.toDateDynamic(B::startOfNextDay));
    EXPECT_FALSE(day.toNSDateAtBoundary(3));
    TimeZone::setCurrent(zone("America/Santiago"));
    EXPECT_EQ(VXDateOnly(2024, 9, 8).toDateDynamic(B::startOfDay)->timeIntervalSince1970(), utc(2024, 9, 8, 4));
    // Drops the override, which would otherwise affect later tests in the process.
    TimeZone::setCurrent(std::nullopt);
}

TEST(DateOnly, TheCallersCalendarIsNotChanged) {
    auto calendar = Calendar::gregorian();
    calendar.setTimeZone(zone("UTC"));
    // The zone argument decides the result, while the calendar passed in must keep its own zone,
    // UTC.
    VXDateOnly(2024, 1, 1).toDate(B::startOfDay, calendar, zone("Asia/Tokyo"));
    EXPECT_EQ(calendar.timeZone().identifier(), "UTC");
    EXPECT_FALSE(TimeZone::named("Nowhere/Special"));
    EXPECT_FALSE(Calendar::withIdentifier("nonsense"));
    EXPECT_TRUE(Calendar::withIdentifier("japanese"));
}

}  // namespace
