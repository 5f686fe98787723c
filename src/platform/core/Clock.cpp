/*
 * Converts between calendar fields, 100-ns ticks, text and a tagged 64-bit form, and supplies the
 * current time. Calendar work goes through a day count relative to 1970, which kUnixEpochDays
 * shifts to the year-1 origin of the ticks. The parsers check shape first and field ranges second,
 * and build a DateTime after both pass. Local values meet UTC through a Clock's offset in minutes.
 * The installed clock is one process-wide pointer, with a system clock behind it when the pointer
 * is null.
 */
#include "platform/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace gs {

namespace {

constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
constexpr int64_t kTicksPerMillisecond = kTicksPerSecond / 1000;
constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr uint64_t kTicksMask = kUtcBit - 1;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
constexpr int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: year -1 belongs to era
    // -1, as year 399 of it.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: 1 March gives 0 and 29 February gives 337 + 28 = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil.
void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999 gives year 399; without the final term it would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the shift of January and February into the previous year.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = -daysFromCivil(1, 1, 1);

// Rounds toward negative infinity, where plain division truncates: one tick before the origin is
// in day -1, not day 0, so the time within the day stays non-negative.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Reads exactly count ASCII digits at text[pos...]; false if any is not a digit or the text is too short.
bool readDigits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Written only on success, so a failed read leaves the caller's variable untouched.
    out = value;
    return true;
}

// A position past the end is simply false, so the parsers can probe for optional parts without
// checking the length.
bool hasChar(std::string_view text, size_t pos, char c) {
    return pos < text.size() && text[pos] == c;
}

// Reads "yyyy-MM-dd" at the start of text.
bool readDate(std::string_view text, int& year, int& month, int& day) {
    return readDigits(text, 0, 4, year) && hasChar(text, 4, '-') && readDigits(text, 5, 2, month) &&
           hasChar(text, 7, '-') && readDigits(text, 8, 2, day);
}

}  // namespace

// ---- DateTime ------------------------------------------------------------------------------------------

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind, int millisecond) {
    // Moves the 1970-based count to the ticks' origin: 0001-01-01 becomes day 0 and 1970-01-01 day
    // 719162.
    const int64_t days = daysFromCivil(year, month, day) + kUnixEpochDays;
    const int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    // Fields beyond their range carry over rather than fail: hour 24 gives midnight of the next
    // day.
    return DateTime{
        days * kTicksPerDay + seconds * kTicksPerSecond + int64_t{millisecond} * kTicksPerMillisecond, kind};
}

void DateTime::toCivil(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
    const int64_t days = floorDiv(ticks, kTicksPerDay);
    // The fraction of a second is dropped here, so going through calendar fields and back loses
    // it.
    const int64_t secondOfDay = (ticks - days * kTicksPerDay) / kTicksPerSecond;
    civilFromDays(days - kUnixEpochDays, year, month, day);
    hour = static_cast<int>(secondOfDay / 3600);
    minute = static_cast<int>(secondOfDay / 60 % 60);
    second = static_cast<int>(secondOfDay % 60);
}

DateTime DateTime::addSeconds(double s) const {
    return DateTime{ticks + std::llround(s * static_cast<double>(kTicksPerSecond)), kind};
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which would otherwise be indexed out of bounds.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidCivil(int year, int month, int day, int hour, int minute, int second) {
    // The month is checked before daysInMonth is asked for the limit of the day. Years have no
    // upper bound here.
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

int64_t secondsBetween(const DateTime& from, const DateTime& to) {
    return (to.ticks - from.ticks) / kTicksPerSecond;  // C++ division truncates toward zero
}

double daysBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>(to.ticks - from.ticks) / static_cast<double>(kTicksPerDay);
}

// ---- Text forms ----------------------------------------------------------------------------------------

std::string formatDateTime(const DateTime& dt) {
    int year, month, day, hour, minute, second;
    dt.toCivil(year, month, day, hour, minute, second);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buffer;
}

std::optional<DateTime> parseDateTime(std::string_view text, DateTimeKind kind) {
    // The exact length of the form, which also rules out trailing text.
    if (text.size() != 19) return std::nullopt;
    int year, month, day, hour, minute, second;
    const bool shaped = readDate(text, year, month, day) && hasChar(text, 10, ' ') &&
                        readDigits(text, 11, 2, hour) && hasChar(text, 13, ':') &&
                        readDigits(text, 14, 2, minute) && hasChar(text, 16, ':') &&
                        readDigits(text, 17, 2, second);
    // The shape is tested first because a failed read stops the chain and leaves the later fields
    // unset.
    if (!shaped || !isValidCivil(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime::fromCivil(year, month, day, hour, minute, second, kind);
}

std::optional<ParsedInstant> parseIso8601(std::string_view text) {
    // The time fields start at zero, so a bare date means midnight and "14:05" means 14:05:00.
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (!readDate(text, year, month, day)) return std::nullopt;
    size_t pos = 10;
    if (pos < text.size()) {
        // A time of day must follow the date before any zone.
        if (!hasChar(text, pos, 'T') || !readDigits(text, pos + 1, 2, hour) || !hasChar(text, pos + 3, ':') ||
            !readDigits(text, pos + 4, 2, minute)) {
            return std::nullopt;
        }
        // Steps over "T14:05"; the seconds that may follow are optional.
        pos += 6;
        if (hasChar(text, pos, ':')) {
            if (!readDigits(text, pos + 1, 2, second)) return std::nullopt;
            pos += 3;
        }
    }
    int offset = 0;
    if (hasChar(text, pos, 'Z')) {
        pos += 1;
    } else if (hasChar(text, pos, '+') || hasChar(text, pos, '-')) {
        const int sign = text[pos] == '-' ? -1 : 1;
        int offHours, offMinutes;
        if (!readDigits(text, pos + 1, 2, offHours) || !hasChar(text, pos + 3, ':') ||
            !readDigits(text, pos + 4, 2, offMinutes) || offHours > 23 || offMinutes > 59) {
            return std::nullopt;
        }
        offset = sign * (offHours * 60 + offMinutes);
        pos += 6;
    }
    // Anything left over fails the parse, such as the ".5" of "14:05:09.5".
    if (pos != text.size() || !isValidCivil(year, month, day, hour, minute, second)) return std::nullopt;
    const DateTime wall = DateTime::fromCivil(year, month, day, hour, minute, second);
    // Local is UTC plus offset, so the offset is subtracted: 14:05:09+02:00 becomes 12:05:09 UTC
    // with offset 120.
    return ParsedInstant{DateTime{wall.ticks - offset * kTicksPerMinute, DateTimeKind::Utc}, offset};
}

// ---- Binary form ---------------------------------------------------------------------------------------

int64_t toBinary(const DateTime& dt, const Clock& clock) {
    switch (dt.kind) {
        case DateTimeKind::Utc:
            // Masking keeps the ticks out of the two tag bits.
            return static_cast<int64_t>((static_cast<uint64_t>(dt.ticks) & kTicksMask) | kUtcBit);
        case DateTimeKind::Local: {
            int64_t utc = dt.ticks - clock.utcOffsetMinutes() * kTicksPerMinute;
            if (utc < 0) utc = 0;  // a wall time in year 1 ahead of UTC has no UTC tick to store
            return static_cast<int64_t>((static_cast<uint64_t>(utc) & kTicksMask) | kLocalBit);
        }
        case DateTimeKind::Unspecified:
            break;
    }
    // Both tag bits clear means Unspecified.
    return static_cast<int64_t>(static_cast<uint64_t>(dt.ticks) & kTicksMask);
}

DateTime fromBinary(int64_t data, const Clock& clock) {
    const uint64_t bits = static_cast<uint64_t>(data);
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // Tested before the UTC bit, so a value with both bits set reads as local.
    if (bits & kLocalBit) {
        // Uses the offset at reading time: 10:00 stored at +60 minutes comes back as 11:00 at
        // +120.
        return DateTime{ticks + clock.utcOffsetMinutes() * kTicksPerMinute, DateTimeKind::Local};
    }
    if (bits & kUtcBit) return DateTime{ticks, DateTimeKind::Utc};
    return DateTime{ticks, DateTimeKind::Unspecified};
}

// ---- Clocks --------------------------------------------------------------------------------------------

DateTime Clock::nowLocal() const {
    return DateTime{nowUtc().ticks + utcOffsetMinutes() * kTicksPerMinute, DateTimeKind::Local};
}

DateTime SystemClock::nowUtc() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    // Counts from the 1970 epoch of system_clock, cut to whole 100-ns ticks.
    const int64_t sinceUnix =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    return DateTime{kUnixEpochDays * kTicksPerDay + sinceUnix, DateTimeKind::Utc};
}

int SystemClock::utcOffsetMinutes() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    // tm_gmtoff is in seconds east of UTC and includes daylight saving, so the offset can change
    // during a run.
    return static_cast<int>(local.tm_gmtoff / 60);
}

// The ticks are taken as UTC whatever kind the argument carries; a local time is relabelled, not
// converted.
FakeClock::FakeClock(DateTime utc, int offsetMinutes)
    : utc_{utc.ticks, DateTimeKind::Utc}, offsetMinutes_(offsetMinutes) {}

DateTime FakeClock::nowUtc() const {
    return utc_;
}

int FakeClock::utcOffsetMinutes() const {
    return offsetMinutes_;
}

void FakeClock::set(DateTime utc) {
    utc_ = DateTime{utc.ticks, DateTimeKind::Utc};
}

// Each call rounds to the nearest tick, so many tiny steps can add up differently from one large
// one; advanceTicks is exact.
void FakeClock::advanceSeconds(double s) {
    utc_ = utc_.addSeconds(s);
}

void FakeClock::advanceTicks(int64_t ticks) {
    utc_.ticks += ticks;
}

void FakeClock::setUtcOffsetMinutes(int offsetMinutes) {
    offsetMinutes_ = offsetMinutes;
}

namespace {

std::atomic<Clock*> gInstalledClock{nullptr};

}  // namespace

Clock& clock() {
    static SystemClock systemClock;
    // Pairs with the release store in setClock: a thread that sees the new pointer also sees the
    // clock's state from before it was installed.
    Clock* const installed = gInstalledClock.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : systemClock;
}

// References already obtained from clock() still point at the previous clock, so that one must
// outlive their use.
void setClock(Clock* c) {
    gInstalledClock.store(c, std::memory_order_release);
}

}  // namespace gs
