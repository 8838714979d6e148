/*
 * Answers time zone and calendar date questions through ICU, building a fresh ICU object from the
 * stored identifier for each query. TimeZone::current() prefers the zone given to setCurrent() and
 * otherwise detects the host's, and calendars made here start out with that zone. Day boundaries
 * come from asking ICU for midnight in the calendar's zone, never from adding 24 hours, so clock
 * changes are respected. ICU counts in milliseconds and numbers months from 0, while the interface
 * here uses seconds and months from 1, so values are converted at each crossing.
 */
#include <OrvexSDKKit/platform/values/Calendar.h>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/ucal.h>
#include <unicode/unistr.h>

#include <cmath>
#include <mutex>

namespace platform {

namespace {

std::mutex& currentZoneMutex() {
    static auto& mutex = *new std::mutex;
    return mutex;
}

std::optional<TimeZone>& currentZoneOverride() {
    static auto& zone = *new std::optional<TimeZone>;
    return zone;
}

std::unique_ptr<icu::TimeZone> icuZone(const std::string& identifier) {
    // For a name it does not recognise, ICU returns its unknown zone rather than null, which is
    // why named() also checks knownZone().
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(identifier)));
}

bool knownZone(const icu::TimeZone& zone) { return zone != icu::TimeZone::getUnknown(); }

// A calendar of the type in the zone that places skipped wall times after
// the gap (a day starting at 01:00 after a clock change at midnight) and
// repeated ones at their first occurrence.
std::unique_ptr<icu::Calendar> icuCalendar(const std::string& identifier, const std::string& zone, bool lenient) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(("en_US@calendar=" + identifier).c_str());
    // createInstance() takes ownership of the zone even when it fails, hence release().
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icuZone(zone).release(), locale, status));
    if (U_FAILURE(status) || !calendar) return nullptr;
    calendar->setLenient(lenient);
    // Takes effect only in a lenient calendar; a strict one reports an error for a skipped wall
    // time.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    return calendar;
}

Date fromICU(UDate milliseconds) { return Date::fromTimeIntervalSince1970(milliseconds / 1000.0); }

}  // namespace

std::optional<TimeZone> TimeZone::named(const std::string& identifier) {
    auto zone = icuZone(identifier);
    if (!zone || !knownZone(*zone)) return std::nullopt;
    return TimeZone(identifier);
}

TimeZone TimeZone::current() {
    {
        std::lock_guard lock(currentZoneMutex());
        // The override is copied out while the lock is held; detecting the host zone below needs
        // no lock.
        if (currentZoneOverride()) return *currentZoneOverride();
    }
    std::unique_ptr<icu::TimeZone> system(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    // An undetected or unknown host zone leaves the id empty, which becomes "UTC" below.
    if (system && knownZone(*system)) system->getID(id);
    std::string identifier;
    id.toUTF8String(identifier);
    return TimeZone(identifier.empty() ? "UTC" : identifier);
}

void TimeZone::setCurrent(std::optional<TimeZone> zone) {
    std::lock_guard lock(currentZoneMutex());
    // An empty optional removes the override, and current() goes back to detecting the host's
    // zone.
    currentZoneOverride() = std::move(zone);
}

double TimeZone::secondsFromGMT(Date date) const {
    auto zone = icuZone(identifier_);
    std::int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false says that the moment is in UTC, not local wall time. Both offsets come back in
    // milliseconds: New York in summer gives -18000000 + 3600000, so -14400 seconds.
    zone->getOffset(date.timeIntervalSince1970() * 1000.0, false, raw, dst, status);
    return U_FAILURE(status) ? 0 : (raw + dst) / 1000.0;
}

Calendar Calendar::gregorian() { return Calendar("gregorian", TimeZone::current()); }

std::optional<Calendar> Calendar::withIdentifier(const std::string& identifier) {
    // UTC serves only this probe of the identifier; the returned calendar gets the current zone.
    auto calendar = icuCalendar(identifier, "UTC", true);
    if (!calendar) return std::nullopt;
    // ICU falls back to Gregorian for a type it does not know.
    if (std::string(calendar->getType()) != identifier) return std::nullopt;
    return Calendar(identifier, TimeZone::current());
}

bool Calendar::isValidDate(int year, int month, int day) const {
    // Checked in UTC: whether a date exists does not depend on the zone, but a
    // strict calendar refuses a midnight that a clock change skips.
    auto calendar = icuCalendar(identifier_, "UTC", false);
    if (!calendar) return false;
    // A new ICU calendar holds the present moment, so its fields are cleared before the date is
    // set.
    calendar->clear();
    calendar->set(year, month - 1, day);
    UErrorCode status = U_ZERO_ERROR;
    // set() only stores the fields; computing the time is what makes the strict calendar reject a
    // date such as 30 February.
    calendar->getTime(status);
    if (U_FAILURE(status)) return false;
    // Non-lenient ICU refuses out-of-range fields; make sure nothing was moved.
    const bool same = calendar->get(UCAL_MONTH, status) == month - 1 && calendar->get(UCAL_DATE, status) == day;
    return same && U_SUCCESS(status);
}

std::optional<Date> Calendar::startOfDay(int year, int month, int day) const {
    // The lenient calendar below would roll 30 February 2023 over to 2 March, so impossible dates
    // are turned away first.
    if (!isValidDate(year, month, day)) return std::nullopt;
    auto calendar = icuCalendar(identifier_, timeZone_.identifier(), true);
    if (!calendar) return std::nullopt;
    // Also resets the milliseconds, which the set() below does not touch.
    calendar->clear();
    calendar->set(year, month - 1, day, 0, 0, 0);
    UErrorCode status = U_ZERO_ERROR;
    UDate start = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return fromICU(start);
}

std::optional<std::pair<Date, Date>> Calendar::dayInterval(Date date) const {
    auto calendar = icuCalendar(identifier_, timeZone_.identifier(), true);
    if (!calendar || !std::isfinite(date.timeIntervalSince1970())) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(date.timeIntervalSince1970() * 1000.0, status);
    // The year counts within its era, so without the era a date in 44 BC would come back as AD 44.
    // ICU calls do nothing once status holds a failure, so one check after the four reads is
    // enough.
    const std::int32_t era = calendar->get(UCAL_ERA, status);
    const std::int32_t year = calendar->get(UCAL_YEAR, status);
    const std::int32_t month = calendar->get(UCAL_MONTH, status);
    const std::int32_t day = calendar->get(UCAL_DATE, status);
    if (U_FAILURE(status)) return std::nullopt;
    // Reuses the calendar, which is possible because the date's fields were read out before
    // clear() wipes them.
    auto startOf = [&](std::int32_t dayOffset) -> std::optional<UDate> {
        calendar->clear();
        calendar->set(UCAL_ERA, era);
        // The month came from ICU and already counts from 0. Being lenient, the calendar carries
        // an overflowing day onward: 31 January plus 1 is day 32, which becomes 1 February.
        calendar->set(year, month, day + dayOffset, 0, 0, 0);
        UErrorCode error = U_ZERO_ERROR;
        UDate moment = calendar->getTime(error);
        if (U_FAILURE(error)) return std::nullopt;
        return moment;
    };
    auto start = startOf(0);
    // The end is the next day's own start, so a day with a clock change comes out at, say, 23 or
    // 25 hours.
    auto end = startOf(1);
    if (!start || !end) return std::nullopt;
    return std::make_pair(fromICU(*start), fromICU(*end));
}

}  // namespace platform
