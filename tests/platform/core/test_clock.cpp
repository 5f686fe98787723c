/*
 * These tests pin down date and time handling: conversion between calendar fields and ticks, the
 * packed 64-bit form, text parsing and printing, and the spans between instants. Expected values
 * come from fixed constants, a calendar counted alongside, or the C library. Conversions that
 * depend on a time zone are given a FakeClock directly, so the machine's own zone does not affect
 * them. One test replaces the process-wide clock and has to restore it before its fake goes out of
 * scope.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace gs {
namespace {

constexpr int64_t kTicksPerHour = kTicksPerSecond * 3600;

DateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::fromCivil(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

TEST(Clock, CivilTicksMatchKnownInstants) {
    // Ticks count from the start of year 1, so the earliest date is zero.
    EXPECT_EQ(DateTime::fromCivil(1, 1, 1).ticks, 0);
    EXPECT_EQ(utc(2020, 1, 1).ticks, 637134336000000000);
    EXPECT_EQ(utc(1970, 1, 1).ticks, 621355968000000000);  // the Unix epoch
    // Milliseconds come last, after the kind. One second and 250 ms make 12,500,000 ticks at ten
    // million a second.
    EXPECT_EQ(DateTime::fromCivil(2020, 1, 1, 0, 0, 1, DateTimeKind::Utc, 250).ticks,
              637134336000000000 + 12'500'000);

    // Walking day by day across centuries keeps fields and ticks in step, through every leap rule.
    DateTime day = DateTime::fromCivil(1899, 12, 25, 13, 7, 42);
    int expectedYear = 1899, expectedMonth = 12, expectedDay = 25;
    for (int i = 0; i < 80000; ++i) {
        int y, mo, d, h, mi, s;
        day.toCivil(y, mo, d, h, mi, s);
        ASSERT_EQ(y, expectedYear);
        ASSERT_EQ(mo, expectedMonth);
        ASSERT_EQ(d, expectedDay);
        ASSERT_EQ(h * 3600 + mi * 60 + s, 13 * 3600 + 7 * 60 + 42);
        // The opposite direction is checked as well: the fields just read must give back the same
        // ticks.
        ASSERT_EQ(DateTime::fromCivil(y, mo, d, h, mi, s).ticks, day.ticks);
        day.ticks += kTicksPerDay;
        // The expected date is counted up on its own with daysInMonth(), so a wrong toCivil()
        // cannot hide behind the value it produced.
        if (++expectedDay > daysInMonth(expectedYear, expectedMonth)) {
            expectedDay = 1;
            if (++expectedMonth > 12) expectedMonth = 1, ++expectedYear;
        }
    }
}

TEST(Clock, LeapYears) {
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_FALSE(isLeapYear(2023));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    // A month outside 1 to 12 has no days and gives 0, which a caller has to expect.
    EXPECT_EQ(daysInMonth(2023, 13), 0);
    EXPECT_EQ(daysBetween(utc(2024, 2, 28), utc(2024, 3, 1)), 2.0);
    EXPECT_EQ(daysBetween(utc(2023, 2, 28), utc(2023, 3, 1)), 1.0);
    EXPECT_EQ(daysBetween(utc(1900, 2, 28), utc(1900, 3, 1)), 1.0);
    EXPECT_EQ(daysBetween(utc(2000, 2, 28), utc(2000, 3, 1)), 2.0);
    EXPECT_EQ(daysBetween(utc(2023, 1, 1), utc(2024, 1, 1)), 365.0);
    EXPECT_EQ(daysBetween(utc(2024, 1, 1), utc(2025, 1, 1)), 366.0);
}

TEST(Clock, BinaryFormMarksKindAndStoresLocalAsUtc) {
    const FakeClock zeroOffset;
    const DateTime local = DateTime::fromCivil(2020, 1, 1, 0, 0, 0, DateTimeKind::Local);
    const int64_t encoded = toBinary(local, zeroOffset);
    // The top bit marks local time and makes the number negative: 637134336000000000 - 2^63 gives
    // this value.
    EXPECT_EQ(std::to_string(encoded), "-8586237700854775808");
    EXPECT_EQ(fromBinary(encoded, zeroOffset), local);

    // Two hours ahead of UTC: stored as the UTC instant, read back as wall time in whatever zone reads it.
    const FakeClock plusTwo(utc(2020, 1, 1), 120);
    const DateTime noon = DateTime::fromCivil(2020, 6, 1, 12, 0, 0, DateTimeKind::Local);
    const int64_t stored = toBinary(noon, plusTwo);
    // The top two bits hold the kind, and 2 (binary 10) is local. The cast to unsigned keeps the
    // shift from copying the sign bit down.
    EXPECT_EQ(static_cast<uint64_t>(stored) >> 62, 2u);
    // The lower 62 bits hold the UTC instant: noon at two hours ahead is stored as 10:00.
    EXPECT_EQ(stored & ((int64_t{1} << 62) - 1), noon.ticks - 2 * kTicksPerHour);
    EXPECT_EQ(fromBinary(stored, plusTwo), noon);
    const FakeClock minusFive(utc(2020, 1, 1), -300);
    // The stored 10:00 UTC reads as 05:00 five hours behind. Wall time changes with the reader's
    // zone while the instant stays the same.
    EXPECT_EQ(fromBinary(stored, minusFive), DateTime::fromCivil(2020, 6, 1, 5, 0, 0, DateTimeKind::Local));

    // UTC carries bit 62 and ignores the zone; unspecified carries no mark and is taken as is.
    const DateTime instant = utc(2026, 12, 27, 14, 5, 9);
    const int64_t utcBits = toBinary(instant, plusTwo);
    EXPECT_EQ(static_cast<uint64_t>(utcBits) >> 62, 1u);
    EXPECT_EQ(utcBits & ((int64_t{1} << 62) - 1), instant.ticks);
    EXPECT_EQ(fromBinary(utcBits, minusFive), instant);
    const DateTime plain = DateTime::fromCivil(2026, 12, 27, 14, 5, 9);
    // With no kind bits set, the packed form equals the plain tick count, and neither zone shifts
    // it.
    EXPECT_EQ(toBinary(plain, plusTwo), plain.ticks);
    EXPECT_EQ(fromBinary(plain.ticks, minusFive), plain);
}

TEST(Clock, FakeClockMovesOnlyWhenTold) {
    FakeClock fake(utc(2026, 12, 27, 14, 5, 9), 60);
    const DateTime before = fake.nowUtc();
    // Real time must pass here, or a fake that secretly followed the system clock could go
    // unnoticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(fake.nowUtc(), before);
    EXPECT_EQ(before.kind, DateTimeKind::Utc);

    fake.advanceSeconds(1.5);
    EXPECT_EQ(fake.nowUtc().ticks - before.ticks, 15'000'000);
    fake.advanceTicks(7);
    fake.advanceSeconds(-0.25);
    // 15,000,000 + 7 - 2,500,000 ticks. The negative step shows that the fake can also move
    // backwards.
    EXPECT_EQ(fake.nowUtc().ticks - before.ticks, 12'500'007);

    fake.set(utc(2030, 1, 1));
    EXPECT_EQ(fake.nowUtc(), utc(2030, 1, 1));
    const DateTime local = fake.nowLocal();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    // The offset of 60 minutes given to the constructor outlives set(), so local time is 01:00.
    EXPECT_EQ(local.ticks, utc(2030, 1, 1, 1).ticks);
    fake.setUtcOffsetMinutes(-90);
    // 90 minutes behind midnight falls on the previous day, month and year.
    EXPECT_EQ(fake.nowLocal().ticks, utc(2029, 12, 31, 22, 30).ticks);
}

TEST(Clock, ServiceCanBeReplacedAndRestored) {
    FakeClock fake(utc(2001, 2, 3, 4, 5, 6));
    // The service keeps the address of this local object, so it must be reset before the test
    // returns. The checks in between are EXPECTs, which carry on after a failure and still reach
    // the reset. An ASSERT there could leave a dangling pointer for later tests.
    setClock(&fake);
    EXPECT_EQ(&clock(), &fake);
    fake.advanceSeconds(10.0);
    EXPECT_EQ(clock().nowUtc(), utc(2001, 2, 3, 4, 5, 16));
    // Passing null puts the system clock back.
    setClock(nullptr);
    ASSERT_NE(dynamic_cast<SystemClock*>(&clock()), nullptr);

    // The real clock agrees with the C library to the second, in UTC, and has a plausible zone.
    const int64_t unixNow = static_cast<int64_t>(std::time(nullptr));
    const int64_t fromClock = secondsBetween(utc(1970, 1, 1), clock().nowUtc());
    // The two clocks are read one after the other and cut to whole seconds, so a small difference
    // is allowed.
    EXPECT_LE(std::llabs(fromClock - unixNow), 2);
    EXPECT_EQ(clock().nowUtc().kind, DateTimeKind::Utc);
    // Zones reach as far as 14 hours ahead of UTC.
    EXPECT_LE(std::abs(clock().utcOffsetMinutes()), 14 * 60);
}

TEST(Clock, TextFormRoundTrips) {
    EXPECT_EQ(formatDateTime(DateTime::fromCivil(2026, 12, 27, 14, 5, 9)), "2026-12-27 14:05:09");
    EXPECT_EQ(formatDateTime(DateTime{}), "0001-01-01 00:00:00");
    // The samples include the first and last representable-looking dates of a four-digit year, and
    // leap days in 2024 and in 2000, a century year that has one.
    for (const char* text : {"2026-12-27 14:05:09", "0001-01-01 00:00:00", "9999-12-31 23:59:59",
                             "2024-02-29 12:00:00", "2000-02-29 00:00:00", "1970-01-01 00:00:00"}) {
        const std::optional<DateTime> parsed = parseDateTime(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        // Without a second argument the text is taken as local time.
        EXPECT_EQ(parsed->kind, DateTimeKind::Local);
        EXPECT_EQ(formatDateTime(*parsed), text);
    }
    EXPECT_EQ(parseDateTime("2026-12-27 14:05:09", DateTimeKind::Utc), utc(2026, 12, 27, 14, 5, 9));
    // Milliseconds are not part of the text form.
    EXPECT_EQ(formatDateTime(DateTime::fromCivil(2026, 1, 2, 3, 4, 5, DateTimeKind::Local, 999)),
              "2026-01-02 03:04:05");
}

TEST(Clock, TextFormRejectsMalformedInput) {
    // The form is fixed at 19 characters, so each field is checked in its place. Several entries
    // have the right length and still fail: a one-digit month padded with a space at the end, a
    // letter O among the digits, and signs that a general number parser would accept. The rest are
    // missing parts, wrong separators, extra characters, fields out of range and days that the
    // month lacks.
    const char* const bad[] = {
        "",
        "2026-12-27",
        "2026-12-27 14:05",
        "2026-12-27T14:05:09",
        "2026/12/27 14:05:09",
        " 2026-12-27 14:05:09",
        "2026-12-27 14:05:09 ",
        "2026-12-27 14:05:09Z",
        "2026-1-27 14:05:09 ",
        "2O26-12-27 14:05:09",
        "+026-12-27 14:05:09",
        "2026-12-27 -1:05:09",
        "0000-01-01 00:00:00",
        "2026-00-10 00:00:00",
        "2026-13-01 00:00:00",
        "2026-12-00 00:00:00",
        "2026-12-32 00:00:00",
        "2026-04-31 00:00:00",
        "2026-02-30 00:00:00",
        "2023-02-29 00:00:00",
        "1900-02-29 00:00:00",
        "2026-12-27 24:00:00",
        "2026-12-27 23:60:00",
        "2026-12-27 23:59:60",
    };
    for (const char* text : bad) EXPECT_FALSE(parseDateTime(text).has_value()) << '"' << text << '"';
}

TEST(Clock, Iso8601GivesTheUtcInstantAndOffset) {
    struct Case {
        const char* text;
        const char* utcText;
        int offsetMinutes;
    };
    // The offset is subtracted to reach UTC: 14:05:09 at -05:30 becomes 19:35:09. The conversion
    // may cross into another year or onto a leap day. Missing seconds count as zero, a missing
    // zone as UTC, and a date alone as midnight.
    const Case cases[] = {
        {"2026-12-27T14:05:09Z", "2026-12-27 14:05:09", 0},
        {"2026-12-27T14:05:09+02:00", "2026-12-27 12:05:09", 120},
        {"2026-12-27T14:05:09-05:30", "2026-12-27 19:35:09", -330},
        {"2026-12-31T23:30:00-01:00", "2027-01-01 00:30:00", -60},
        {"2024-03-01T01:00:00+02:00", "2024-02-29 23:00:00", 120},
        {"2026-12-27T14:05", "2026-12-27 14:05:00", 0},
        {"2026-12-27T14:05+01:00", "2026-12-27 13:05:00", 60},
        {"2026-12-27", "2026-12-27 00:00:00", 0},
    };
    for (const Case& c : cases) {
        const std::optional<ParsedInstant> parsed = parseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(formatDateTime(parsed->utc), c.utcText) << c.text;
        EXPECT_EQ(parsed->utc.kind, DateTimeKind::Utc) << c.text;
        EXPECT_EQ(parsed->offsetMinutes, c.offsetMinutes) << c.text;
    }

    // Optional parts may be left off the end but not cut short: an hour needs its minutes, a zone
    // needs a time before it, and an offset needs its colon and minutes. Fractions of a second and
    // text after the zone are refused.
    const char* const bad[] = {
        "",
        "2026-12-27T",
        "2026-12-27Z",
        "2026-12-27T14",
        "2026-12-27T14:5",
        "2026-12-27 14:05:09",
        "2026-12-27T14:05:09+0200",
        "2026-12-27T14:05:09+02",
        "2026-12-27T14:05:09+24:00",
        "2026-12-27T14:05:09Zjunk",
        "2026-12-27T14:05:09.5Z",
        "2026-12-27T25:00",
        "2026-12-27T14:05:60",
        "2026-02-30",
        "27-12-2026",
    };
    for (const char* text : bad) EXPECT_FALSE(parseIso8601(text).has_value()) << '"' << text << '"';
}

TEST(Clock, SpansBetweenInstants) {
    const DateTime start = utc(2026, 12, 27, 14, 5, 9);
    struct Case {
        double seconds;
        int64_t wholeSeconds;
        double days;
    };
    // Whole seconds drop the fraction, while days keep it. In the last row 0.999 s past 400 days
    // adds nothing to the seconds but still shows in the days.
    const Case cases[] = {
        {1.9, 1, 1.9 / 86400.0},
        {-1.9, -1, -1.9 / 86400.0},  // truncated toward zero, not floored
        {0.0, 0, 0.0},
        {43200.0, 43200, 0.5},
        {-43200.0, -43200, -0.5},
        {86400.0 * 400 + 0.999, 86400 * 400, 400.0 + 0.999 / 86400.0},
    };
    for (const Case& c : cases) {
        const DateTime end = start.addSeconds(c.seconds);
        EXPECT_EQ(secondsBetween(start, end), c.wholeSeconds) << c.seconds;
        // Swapping the ends must just flip the sign. Truncation toward zero allows that; flooring
        // would give 1 one way and -2 the other for 1.9 s.
        EXPECT_EQ(secondsBetween(end, start), -c.wholeSeconds) << c.seconds;
        EXPECT_NEAR(daysBetween(start, end), c.days, 1e-12) << c.seconds;
    }
    // A ten-millionth of a second is one tick, the smallest step, and must not be rounded away.
    EXPECT_EQ(start.addSeconds(1e-7).ticks, start.ticks + 1);
    EXPECT_EQ(start.addSeconds(-3.0).kind, DateTimeKind::Utc);
}

}  // namespace
}  // namespace gs
