#pragma once
// Calendar date-times, their binary and text forms, and the replaceable service that says what time it is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gs {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

// Which frame a DateTime's ticks are counted in.
enum class DateTimeKind { Unspecified, Utc, Local };

// A point in time as 100-ns ticks since 0001-01-01 00:00:00 of the proleptic Gregorian calendar.
struct DateTime {
    int64_t ticks = 0;  // in the DateTime's own frame (UTC or local wall time)
    DateTimeKind kind = DateTimeKind::Unspecified;

    // Builds a DateTime from calendar fields; the fields are taken as given, so validate them first
    // (isValidCivil) when they come from outside.
    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified, int millisecond = 0);
    void toCivil(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
    // The same kind of DateTime s seconds later (earlier if negative), rounded to the nearest tick.
    DateTime addSeconds(double s) const;

    bool operator==(const DateTime&) const = default;
};

bool isLeapYear(int year);
// The number of days in month (1-12) of year; 0 for a month out of range.
int daysInMonth(int year, int month);
// True when the fields name a real instant from year 1 on (seconds 0-59, no leap seconds).
bool isValidCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Whole seconds from from to to, truncated toward zero; kinds are ignored, like plain tick arithmetic.
int64_t secondsBetween(const DateTime& from, const DateTime& to);
// Days from from to to, with the fraction.
double daysBetween(const DateTime& from, const DateTime& to);

// Formats as "yyyy-MM-dd HH:mm:ss", e.g. "2026-12-27 14:05:09".
std::string formatDateTime(const DateTime& dt);
// Parses exactly the formatDateTime form, rejecting anything malformed or out of range.
std::optional<DateTime> parseDateTime(std::string_view text, DateTimeKind kind = DateTimeKind::Local);

// A moment given on the command line: the instant in UTC and the zone offset it was written with.
struct ParsedInstant {
    DateTime utc;
    int offsetMinutes = 0;
};

// Parses "2026-12-27T14:05:09Z", "2026-12-27T14:05:09+02:00", "2026-12-27T14:05" or "2026-12-27"; a
// missing zone means UTC.
std::optional<ParsedInstant> parseIso8601(std::string_view text);

// Where "now" comes from, so tests and replays can pin time down.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime nowUtc() const = 0;
    // The local zone's offset: local = utc + offset.
    virtual int utcOffsetMinutes() const = 0;
    // The current local wall time, kind Local.
    DateTime nowLocal() const;
};

// The machine's real time and time zone.
class SystemClock final : public Clock {
  public:
    DateTime nowUtc() const override;
    int utcOffsetMinutes() const override;
};

// A clock that moves only when told to.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(DateTime utc = DateTime::fromCivil(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc),
                       int offsetMinutes = 0);

    DateTime nowUtc() const override;
    int utcOffsetMinutes() const override;

    void set(DateTime utc);
    void advanceSeconds(double s);
    void advanceTicks(int64_t ticks);
    void setUtcOffsetMinutes(int offsetMinutes);

  private:
    DateTime utc_;
    int offsetMinutes_;
};

// The 64-bit stored form: the low 62 bits hold ticks, bit 62 marks UTC and bit 63 marks local. A local value
// is stored as its UTC equivalent under the clock's offset, so it survives a change of zone.
int64_t toBinary(const DateTime& dt, const Clock& clock);
// Reverses toBinary; a local value is brought back to wall time with the clock's current offset.
DateTime fromBinary(int64_t data, const Clock& clock);

// The current clock service: a SystemClock unless another was installed.
Clock& clock();
// Installs c as the clock service (nullptr restores the system clock); the caller keeps ownership and must
// keep c alive while installed.
void setClock(Clock* c);

}  // namespace gs
