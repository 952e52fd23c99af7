/*
 * Does calendar arithmetic and date formatting on ICU objects, which are kept and copied because
 * they are slow to make. A new Calendar is a clone of a prototype kept by the thread, itself a
 * clone of one made once for the process under a lock. DateFormat's one-off calls go through a
 * per-thread list of DateFormatters. Calendar's const methods still set the time or fields of the
 * ICU calendar they own, so one Calendar must not be used by two threads at once.
 */
#include "Platform/Foundation/Calendar.h"

#include <unicode/basictz.h>
#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/tztrans.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <stdexcept>

#include "Platform/Foundation/Environment.h"

namespace quillet::Platform {

namespace {

// Gives ICU's name for the calendar, or nullptr for ofLocale, which tells withCalendar to leave
// the locale as it is.
const char* calendarKeyword(Calendar::Identifier identifier) {
    switch (identifier) {
        case Calendar::Identifier::gregorian:
            return "gregorian";
        case Calendar::Identifier::chinese:
            return "chinese";
        case Calendar::Identifier::islamicUmmAlQura:
            return "islamic-umalqura";
        case Calendar::Identifier::islamicCivil:
            return "islamic-civil";
        case Calendar::Identifier::islamicTabular:
            return "islamic-tbla";
        case Calendar::Identifier::islamic:
            return "islamic";
        case Calendar::Identifier::ofLocale:
            return nullptr;
    }
    return "gregorian";
}

// The year maps to ICU's extended year, a single count that runs on across eras, so adding years
// does not depend on the era. components reads UCAL_YEAR instead, which counts within the era.
UCalendarDateFields field(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnit::era:
            return UCAL_ERA;
        case CalendarUnit::year:
            return UCAL_EXTENDED_YEAR;
        case CalendarUnit::month:
            return UCAL_MONTH;
        case CalendarUnit::day:
            return UCAL_DATE;
        case CalendarUnit::hour:
            return UCAL_HOUR_OF_DAY;
        case CalendarUnit::minute:
            return UCAL_MINUTE;
        case CalendarUnit::second:
            return UCAL_SECOND;
        case CalendarUnit::weekday:
            return UCAL_DAY_OF_WEEK;
        case CalendarUnit::weekOfYear:
            return UCAL_WEEK_OF_YEAR;
    }
    return UCAL_DATE;
}

// The locale with its calendar keyword replaced (a device locale may name a calendar of its own); as it is for
// the locale's own calendar.
icu::Locale withCalendar(const std::string& locale, Calendar::Identifier identifier) {
    icu::Locale loc(locale.c_str());
    if (const char* calendar = calendarKeyword(identifier)) {
        UErrorCode status = U_ZERO_ERROR;
        loc.setKeywordValue("calendar", calendar, status);
    }
    return loc;
}

// Gregorian calendars (and those counting Gregorian years, such as the Buddhist one) are proleptic, as the
// platform's are.
void makeProleptic(icu::Calendar& calendar) {
    if (auto* greg = dynamic_cast<icu::GregorianCalendar*>(&calendar)) {
        UErrorCode status = U_ZERO_ERROR;
        // The change from Julian to Gregorian rules is put earlier than any date setTime accepts,
        // so the Julian rules never apply.
        greg->setGregorianChange(-1e300, status);
    }
}

// ICU counts milliseconds; dates far outside its range are refused.
constexpr double kMaxMillis = 1.0e17;
// The largest size of a field that date() accepts, in either direction.
constexpr int kMaxField = 1000000;

// Returns false, with the calendar's time untouched, for NaN, infinity or a date beyond
// kMaxMillis, which is about 3.2 million years either side of 1970. Callers must stop then, or
// they would read the fields of an earlier date.
bool setTime(icu::Calendar& cal, Date date) {
    double ms = date.timeIntervalSince1970 * 1000.0;
    if (!std::isfinite(ms) || std::fabs(ms) > kMaxMillis) return false;
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(ms, status);
    return U_SUCCESS(status);
}

// ICU works out the time from the set fields only here, so this is where fields it cannot resolve
// show up as a failure.
std::optional<Date> timeOf(icu::Calendar& cal) {
    UErrorCode status = U_ZERO_ERROR;
    UDate ms = cal.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date{ms / 1000.0};
}

}  // namespace

namespace {

std::unique_ptr<icu::Calendar> makeCalendar(Calendar::Identifier identifier, const std::string& timeZone,
                                            const std::string& locale) {
    icu::Locale loc = withCalendar(locale, identifier);
    UErrorCode status = U_ZERO_ERROR;
    // createInstance takes ownership of the zone. An unknown zone name does not fail here: ICU
    // gives a zone that behaves as GMT.
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::createTimeZone(timeZone.c_str()), loc, status));
    if (U_FAILURE(status) || !calendar) throw std::runtime_error("ICU calendar unavailable");
    if (identifier == Calendar::Identifier::gregorian || identifier == Calendar::Identifier::ofLocale) {
        makeProleptic(*calendar);
    }
    return calendar;
}

// ICU objects cost far more to make than to use, and a render uses a few kinds of them many times: each thread
// keeps, by key, the last few it used (its own, so that no object is used by two threads at once).
template <typename T, size_t kept>
T& keptForThread(std::string key, const std::function<T()>& make) {
    // Each pair of T and kept has its own list in each thread. The returned reference points into
    // that list, so it holds only until the thread's next call for the same pair, which may move
    // or drop entries.
    thread_local std::vector<std::pair<std::string, T>> entries;  // the most recently used last
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    if (it == entries.end()) {
        // Made before anything is dropped, so if make throws, the list stays as it was.
        T made = make();
        if (entries.size() == kept) entries.erase(entries.begin());
        entries.emplace_back(std::move(key), std::move(made));
    } else {
        // Moves the found entry to the end and keeps the others in order: with B found, A B C D
        // becomes A C D B. The front is thus the least recently used, the one dropped when the
        // list is full.
        std::rotate(it, it + 1, entries.end());
    }
    return entries.back().second;
}

// Making a calendar loads its zone and the locale's week data; a copy of a kept one is handed out instead. Every
// operation sets the time or clears the fields first, so a copy answers as a new calendar would. The process makes
// each kind once: a thread's first calendar of a kind is a copy of the process's (taken under its lock), so threads
// that read beside the calling one do not make their own from the data.
std::unique_ptr<icu::Calendar> copyOfProcessCalendar(const std::string& key, Calendar::Identifier identifier,
                                                     const std::string& timeZone, const std::string& locale) {
    static std::mutex lock;
    static std::vector<std::pair<std::string, std::unique_ptr<icu::Calendar>>> made;  // the most recently made last
    // Held while a calendar is made and while it is cloned, so two threads asking for the same new
    // kind make it once, and no clone is taken from an entry being erased.
    std::lock_guard guard(lock);
    auto it = std::find_if(made.begin(), made.end(), [&](const auto& e) { return e.first == key; });
    if (it == made.end()) {
        auto calendar = makeCalendar(identifier, timeZone, locale);
        // At 16 kinds the one made longest ago goes, however recently it was used. Threads that
        // hold copies are not affected.
        if (made.size() == 16) made.erase(made.begin());
        made.emplace_back(key, std::move(calendar));
        it = made.end() - 1;
    }
    std::unique_ptr<icu::Calendar> copy(it->second->clone());
    if (!copy) throw std::runtime_error("ICU calendar unavailable");
    return copy;
}

const icu::Calendar& prototypeCalendar(Calendar::Identifier identifier, const std::string& timeZone,
                                       const std::string& locale) {
    // The separator keeps the parts apart, so that a zone and locale whose texts join to the same
    // string do not share an entry. keptForThread takes its own copy of the key, which leaves this
    // one whole for the lambda.
    auto key = std::to_string(int(identifier)) + '\x1f' + timeZone + '\x1f' + locale;
    return *keptForThread<std::unique_ptr<icu::Calendar>, 8>(
        key, [&] { return copyOfProcessCalendar(key, identifier, timeZone, locale); });
}

}  // namespace

// Clones the prototype rather than sharing it, so a changed first weekday or time stays with this
// object and does not reach later calendars of the same kind.
Calendar::Calendar(Identifier identifier, const std::string& timeZone, const std::string& locale)
    : identifier_(identifier), calendar_(prototypeCalendar(identifier, timeZone, locale).clone()) {
    if (!calendar_) throw std::runtime_error("ICU calendar unavailable");
}

Calendar::Calendar(const Calendar& other) : identifier_(other.identifier_), calendar_(other.calendar_->clone()) {}

Calendar& Calendar::operator=(const Calendar& other) {
    if (this != &other) {
        identifier_ = other.identifier_;
        calendar_.reset(other.calendar_->clone());
    }
    return *this;
}

// Defined here because the header only declares icu::Calendar, and unique_ptr needs the complete
// type to delete it. The same goes for DateFormatter and its format.
Calendar::~Calendar() = default;

Calendar Calendar::current() {
    const auto& env = Environment::current();
    return Calendar(Identifier::gregorian, env.timeZone, env.locale);
}

std::string Calendar::timeZone() const {
    icu::UnicodeString id;
    calendar_->getTimeZone().getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

int Calendar::firstWeekday() const {
    return static_cast<int>(calendar_->getFirstDayOfWeek());
}

void Calendar::setFirstWeekday(int weekday) {
    // ICU numbers weekdays from 1 for Sunday as this class does, so no conversion is needed. Other
    // numbers are ignored.
    if (weekday >= 1 && weekday <= 7) calendar_->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(weekday));
}

// Reads the year and the day of the year, clears everything and sets only those two, so the hour
// and all smaller fields fall to zero. Where clocks jump from 00:00 to 01:00, the day starts at
// 01:00. A date that cannot be handled is returned unchanged.
Date Calendar::startOfDay(Date date) const {
    auto& cal = *calendar_;
    if (!setTime(cal, date)) return date;
    UErrorCode status = U_ZERO_ERROR;
    int year = cal.get(UCAL_EXTENDED_YEAR, status);
    int dayOfYear = cal.get(UCAL_DAY_OF_YEAR, status);
    cal.clear();
    cal.set(UCAL_EXTENDED_YEAR, year);
    cal.set(UCAL_DAY_OF_YEAR, dayOfYear);
    // Midnight that does not exist (a DST gap at 00:00) resolves to the first instant of the day.
    cal.setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    cal.setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    auto start = timeOf(cal);
    return U_SUCCESS(status) && start ? *start : date;
}

std::optional<Date> Calendar::dateByAdding(CalendarUnit unit, int64_t value, Date date) const {
    // ICU adds a 32-bit amount; a larger value would be cut to a different number by the cast
    // below.
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    auto& cal = *calendar_;
    if (!setTime(cal, date)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // ICU pins a day that the new month lacks: January 31 plus one month gives the last day of
    // February.
    cal.add(field(unit), static_cast<int32_t>(value), status);
    if (U_FAILURE(status)) return std::nullopt;
    auto result = timeOf(cal);
    // The result must meet the same limit as the input, so that it can be passed to the other
    // methods again.
    if (!result || std::fabs(result->timeIntervalSince1970 * 1000.0) > kMaxMillis) return std::nullopt;
    return result;
}

DateComponents Calendar::components(Date date) const {
    auto& cal = *calendar_;
    DateComponents c;
    // A date out of range gives components with no field set.
    if (!setTime(cal, date)) return c;
    // An ICU call does nothing once status holds a failure, so the single check at the end covers
    // every get.
    UErrorCode status = U_ZERO_ERROR;
    c.era = cal.get(UCAL_ERA, status);
    c.year = cal.get(UCAL_YEAR, status);
    // ICU counts months from 0, so January is 0 there and 1 here; date() takes the 1 off again.
    c.month = cal.get(UCAL_MONTH, status) + 1;
    c.day = cal.get(UCAL_DATE, status);
    c.hour = cal.get(UCAL_HOUR_OF_DAY, status);
    c.minute = cal.get(UCAL_MINUTE, status);
    c.second = cal.get(UCAL_SECOND, status);
    // ICU keeps whole milliseconds: 250 ms becomes 250000000 ns, and anything finer is lost.
    c.nanosecond = cal.get(UCAL_MILLISECOND, status) * 1000000;
    c.weekday = cal.get(UCAL_DAY_OF_WEEK, status);
    c.isLeapMonth = cal.get(UCAL_IS_LEAP_MONTH, status) != 0;
    c.weekdayOrdinal = cal.get(UCAL_DAY_OF_WEEK_IN_MONTH, status);
    c.weekOfYear = cal.get(UCAL_WEEK_OF_YEAR, status);
    if (U_FAILURE(status)) return DateComponents{};
    return c;
}

std::optional<Date> Calendar::date(const DateComponents& c) const {
    // ICU's field arithmetic is 32-bit; fields this large would overflow inside it.
    for (const auto& f : {c.era, c.year, c.month, c.day, c.hour, c.minute, c.second}) {
        // The nanosecond needs no check, since even the largest int divided by 1000000 is only
        // 2147 ms.
        if (f && (*f > kMaxField || *f < -kMaxField)) return std::nullopt;
    }
    auto& cal = *calendar_;
    // Without this, fields left from an earlier call would mix with the ones set below.
    cal.clear();
    // Lenient fields roll over instead of failing: month 13 of 2024 becomes January 2025, and day
    // 0 becomes the last day of the month before.
    cal.setLenient(true);
    if (c.era) cal.set(UCAL_ERA, *c.era);
    if (c.year) cal.set(UCAL_YEAR, *c.year);
    cal.set(UCAL_MONTH, c.month.value_or(1) - 1);
    if (c.isLeapMonth) cal.set(UCAL_IS_LEAP_MONTH, *c.isLeapMonth ? 1 : 0);
    cal.set(UCAL_DATE, c.day.value_or(1));
    cal.set(UCAL_HOUR_OF_DAY, c.hour.value_or(0));
    cal.set(UCAL_MINUTE, c.minute.value_or(0));
    cal.set(UCAL_SECOND, c.second.value_or(0));
    cal.set(UCAL_MILLISECOND, c.nanosecond.value_or(0) / 1000000);
    // A wall time that occurs twice, when clocks go back, gives the earlier instant. One that is
    // skipped gives the first instant after the gap: 02:30 becomes 03:00 where clocks jump from
    // 02:00 to 03:00.
    cal.setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    cal.setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    return timeOf(cal);
}

// The days are those of this calendar's time zone, so two instants may share a day in one zone and
// not in another.
bool Calendar::isDate(Date a, Date inSameDayAs) const {
    return startOfDay(a) == startOfDay(inSameDayAs);
}

int Calendar::daysInMonth(Date date) const {
    auto& cal = *calendar_;
    if (!setTime(cal, date)) return 0;
    UErrorCode status = U_ZERO_ERROR;
    // The length of this very month, not the longest it can have: 29 for February 2024, 28 for
    // February 2023. A failure gives 0.
    int days = cal.getActualMaximum(UCAL_DATE, status);
    return U_SUCCESS(status) ? days : 0;
}

int Calendar::secondsFromGMT(Date date) const {
    double ms = date.timeIntervalSince1970 * 1000.0;
    if (!std::isfinite(ms) || std::fabs(ms) > kMaxMillis) return 0;
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false marks ms as UTC rather than local time. Offsets come in milliseconds: a zone one
    // hour ahead, in summer time, gives 3600000 + 3600000, so 7200 seconds. The calendar's own
    // time is not touched.
    calendar_->getTimeZone().getOffset(ms, false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

std::optional<Date> Calendar::nextDaylightSavingTransition(Date after) const {
    double ms = after.timeIntervalSince1970 * 1000.0;
    if (!std::isfinite(ms) || std::fabs(ms) > kMaxMillis) return std::nullopt;
    // Only ICU's BasicTimeZone types can list their transitions; a zone of another type gives
    // none. The false below leaves out a transition exactly at ms.
    const auto* zone = dynamic_cast<const icu::BasicTimeZone*>(&calendar_->getTimeZone());
    icu::TimeZoneTransition transition;
    if (!zone || !zone->getNextTransition(ms, false, transition)) return std::nullopt;
    return Date{transition.getTime() / 1000.0};
}

namespace {

// Returns null for a pattern or locale ICU refuses, where makeCalendar throws; DateFormatter
// checks for that null on each use.
std::unique_ptr<icu::SimpleDateFormat> makeFormat(const std::string& pattern, const std::string& locale,
                                                  const std::string& timeZone, Calendar::Identifier calendar) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = withCalendar(locale, calendar);
    auto fmt = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), loc, status);
    if (U_FAILURE(status)) return nullptr;
    fmt->adoptTimeZone(icu::TimeZone::createTimeZone(timeZone.c_str()));
    if (calendar == Calendar::Identifier::gregorian || calendar == Calendar::Identifier::ofLocale) {
        // getCalendar returns the format's own calendar as const. It is changed in place so that
        // old dates format by the same rules as Calendar's.
        makeProleptic(*const_cast<icu::Calendar*>(fmt->getCalendar()));
    }
    // Strict reading refuses a field out of range, such as day 32, instead of rolling it into the
    // next month.
    fmt->setLenient(false);
    return fmt;
}

// ICU skips white space before a field and reads an empty text as the epoch; neither is a date.
bool hasTextToParse(const icu::UnicodeString& text) {
    // The last character is found by stepping back one code point from the end, so a surrogate
    // pair is tested whole. The empty check must come first, as there is no character to look at
    // otherwise.
    return !text.isEmpty() && !u_isUWhiteSpace(text.char32At(0)) &&
           !u_isUWhiteSpace(text.char32At(text.moveIndex32(text.length(), -1)));
}

std::optional<Date> parseWhole(const icu::SimpleDateFormat& format, const icu::UnicodeString& text) {
    icu::ParsePosition pos(0);
    UDate ms = format.parse(text, pos);
    // ICU stops quietly at the first text it does not need: "2024-01-05x" read with yyyy-MM-dd
    // ends at index 10 of 11, and is refused here.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != text.length()) return std::nullopt;
    return Date{ms / 1000.0};
}

}  // namespace

// The arguments are kept beside the format because parse may have to build a second format from
// them in UTC.
DateFormatter::DateFormatter(const std::string& pattern, const std::string& locale, const std::string& timeZone,
                             Calendar::Identifier calendar)
    : pattern_(pattern),
      locale_(locale),
      timeZone_(timeZone),
      calendar_(calendar),
      format_(makeFormat(pattern, locale, timeZone, calendar)) {}

DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;
DateFormatter::~DateFormatter() = default;

std::string DateFormatter::format(Date date) const {
    double ms = date.timeIntervalSince1970 * 1000.0;
    if (!format_ || !std::isfinite(ms)) return {};
    icu::UnicodeString text;
    format_->format(ms, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<Date> DateFormatter::parse(const std::string& text) const {
    if (!format_) return std::nullopt;
    auto input = icu::UnicodeString::fromUTF8(text);
    if (!hasTextToParse(input)) return std::nullopt;
    // The UTC reading below is reached only when this one fails. It is just as strict, so a text
    // with month 13 fails there as well.
    if (auto date = parseWhole(*format_, input)) return date;
    // A strict calendar refuses a wall time that a daylight-saving change skips. Read the fields where no time is
    // skipped, then take the first valid instant at them in the zone.
    auto utcFormat = makeFormat(pattern_, locale_, "UTC", calendar_);
    if (!utcFormat) return std::nullopt;
    auto utc = parseWhole(*utcFormat, input);
    if (!utc) return std::nullopt;
    auto fields = Calendar(calendar_, "UTC", locale_).components(*utc);
    fields.weekday.reset();
    // The fields are resolved again in the real zone, where date() moves a skipped time forward: a
    // midnight missing from a day that starts at 01:00 gives 01:00.
    return Calendar(calendar_, timeZone_, locale_).date(fields);
}

namespace {

// The reference is good only until the thread asks for another formatter, so format and parse
// below use it at once and do not keep it.
const DateFormatter& sharedFormatter(const std::string& pattern, const std::string& locale, const std::string& timeZone,
                                     Calendar::Identifier calendar) {
    return keptForThread<DateFormatter, 16>(
        pattern + '\x1f' + locale + '\x1f' + timeZone + '\x1f' + std::to_string(int(calendar)),
        [&] { return DateFormatter(pattern, locale, timeZone, calendar); });
}

}  // namespace

std::string DateFormat::format(Date date, const std::string& pattern, const std::string& locale,
                               const std::string& timeZone, Calendar::Identifier calendar) {
    return sharedFormatter(pattern, locale, timeZone, calendar).format(date);
}

std::optional<Date> DateFormat::parse(const std::string& text, const std::string& pattern, const std::string& locale,
                                      const std::string& timeZone, Calendar::Identifier calendar) {
    return sharedFormatter(pattern, locale, timeZone, calendar).parse(text);
}

std::string DateFormat::patternFromTemplate(const std::string& dateTemplate, const std::string& locale,
                                            Calendar::Identifier calendar) {
    UErrorCode status = U_ZERO_ERROR;
    // A generator is made anew on each call, unlike calendars and formatters, so repeated callers
    // pay for it each time.
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(withCalendar(locale, calendar), status));
    if (U_FAILURE(status) || !generator) return dateTemplate;
    auto pattern = generator->getBestPattern(icu::UnicodeString::fromUTF8(dateTemplate), status);
    if (U_FAILURE(status) || pattern.isEmpty()) return dateTemplate;
    std::string out;
    pattern.toUTF8String(out);
    return out;
}

namespace {

// The locale's stand-alone weekday names of one width, Sunday first; empty when the locale data has none.
std::vector<std::string> standaloneWeekdaySymbols(const std::string& locale,
                                                  icu::DateFormatSymbols::DtWidthType width) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale(locale.c_str()), status);
    if (U_FAILURE(status)) return {};
    int32_t count = 0;
    const icu::UnicodeString* names = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
    // ICU's list starts with an empty entry so that UCAL_SUNDAY (1) indexes Sunday.
    std::vector<std::string> out;
    // Stops at the shorter of ICU's list and Saturday, and adds nothing when the list is null.
    for (int32_t day = UCAL_SUNDAY; names && day <= UCAL_SATURDAY && day < count; ++day) {
        std::string name;
        names[day].toUTF8String(name);
        out.push_back(std::move(name));
    }
    // Callers get seven names or none, so a weekday from 1 to 7 less one is a valid index into any
    // list that is not empty.
    if (out.size() != 7) return {};
    return out;
}

}  // namespace

std::vector<std::string> DateFormat::shortStandaloneWeekdaySymbols(const std::string& locale) {
    return standaloneWeekdaySymbols(locale, icu::DateFormatSymbols::ABBREVIATED);
}

std::vector<std::string> DateFormat::veryShortStandaloneWeekdaySymbols(const std::string& locale) {
    return standaloneWeekdaySymbols(locale, icu::DateFormatSymbols::NARROW);
}

}  // namespace quillet::Platform
