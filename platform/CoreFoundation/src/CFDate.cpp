// CFDate.cpp - points in time, seconds since 2001-01-01 00:00:00 UTC.
#include "CFInternal.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

using namespace cf;
using namespace cf::impl;

namespace cf::impl {

bool Date::isEqual(const Object& other) const { return static_cast<const Date&>(other).at == at; }

// Hashes the bytes of the double while isEqual uses ==. The two zeros compare equal but differ in
// their bytes, so they must be brought to one form first to keep equal dates on equal hashes.
CFHashCode Date::hash() const {
    double v = at == 0 ? 0.0 : at;  // -0 and 0 are the same time
    return hashBytes(&v, sizeof v);
}

std::u16string Date::description() const {
    // Rounds toward the past, because a plain cast rounds toward zero. Half a second before 1970
    // is -0.5, which becomes -1 and prints as 23:59:59 of the day before, not as 00:00:00.
    double seconds = std::floor(at + kCFAbsoluteTimeIntervalSince1970);
    // Beyond ±2^62 s no calendar year fits an int; the cast would overflow too.
    constexpr double kLimit = 4611686018427387904.0;
    std::tm tm{};
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // refused as well.
    if (!(std::fabs(seconds) < kLimit)) return u"<invalid date>";
    std::time_t t = static_cast<std::time_t>(seconds);
    if (!gmtime_r(&t, &tm)) return u"<invalid date>";
    char buffer[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d +0000", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return asciiUnits(buffer);
}

}  // namespace cf::impl

CFTypeID CFDateGetTypeID(void) { return kDateTypeID; }

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void) {
    using namespace std::chrono;
    double now = duration<double>(system_clock::now().time_since_epoch()).count();
    // Moves the origin from 1970, where the system clock counts from, to 2001.
    return now - kCFAbsoluteTimeIntervalSince1970;
}

CFDateRef CFDateCreate(CFAllocatorRef, CFAbsoluteTime at) {
    return static_cast<CFDateRef>((new Date(at))->asCF());
}

CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef theDate) {
    Date* d = cast<Date>(theDate);
    return d ? d->at : 0;
}

CFComparisonResult CFDateCompare(CFDateRef theDate, CFDateRef otherDate, void*) {
    // Null or an object of another kind reads as 0, so it compares like the reference date itself.
    double a = CFDateGetAbsoluteTime(theDate), b = CFDateGetAbsoluteTime(otherDate);
    return a < b ? kCFCompareLessThan : a > b ? kCFCompareGreaterThan : kCFCompareEqualTo;
}
