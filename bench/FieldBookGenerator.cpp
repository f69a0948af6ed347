/*
 * Builds a synthetic field book as one string of CR LF-terminated lines, drawing every choice from
 * a seeded splitmix64 generator. CBookWriter writes a job header, then repeats stations until the
 * wanted count is reached. Every line passes through Line, which counts it and drops any line once
 * the count is full, so a station cut short still leaves the requested number. Point numbers start
 * at 1000 and are shared by targets, backsights and resection observations.
 */
#include "bench/FieldBookGenerator.h"

#include <cstdio>

namespace {

// splitmix64: tiny, fast and fully specified, so a seed gives the same
// book everywhere (the standard distributions are not portable).
class CRandom {
public:
    explicit CRandom(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next()
    {
        // Each call advances the state by a fixed step and then mixes it, so the whole sequence
        // follows from the seed.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. bound-1
    unsigned Below(unsigned bound) { return static_cast<unsigned>(Next() % bound); }
    // E.g. Chance(10) is true when Below(100) lands in 0..9.
    bool Chance(unsigned percent) { return Below(100) < percent; }

private:
    std::uint64_t state;
};

// Point codes as surveyors key them in; the last ones hold ANSI letters.
const char* const Codes[] = {
    "",      "",     "",       "CP",    "TREE", "FENCE", "KERB",        "BLDG", "MH",
    "EDGE",  "LP",   "WALL",   "GATE",  "epsarok", "\xCA\xC0\xCD\xC0\xC2\xC0",
    "\xD1\xD2\xCE\xCB\xC1", "B\xC9TON", "ARBRE \xC0 ABATTRE",
};
// Code() picks uniformly among all entries, repeated ones included.
const unsigned CodeCount = sizeof(Codes) / sizeof(Codes[0]);

class CBookWriter {
public:
    CBookWriter(std::size_t lines, std::uint64_t seed) : wanted(lines), random(seed) {}

    std::string Write()
    {
        // About 33 bytes a line; one reserve keeps the big books cheap.
        book.reserve(wanted * 36);
        Header();
        // Each station writes at least its STN line while space remains, so the loop always ends.
        while (!Full())
            Station();
        return book;
    }

private:
    bool Full() const { return written >= wanted; }

    // Keyword padded to the column instruments use, then the fields.
    void Line(const char* keyword, const char* fields)
    {
        // Lines asked for after the book is full are discarded, while their random draws still
        // happen.
        if (Full())
            return;
        char text[160];
        // %-8s left-aligns the keyword in eight columns, e.g. "SD" followed by six spaces and then
        // the fields.
        std::snprintf(text, sizeof text, "%-8s%s\r\n", keyword, fields);
        book += text;
        ++written;
    }

    void Header()
    {
        Line("JOB", "BENCH,Synthetic job");
        Line("INST", "GTS-7");
        Line("UNITS", "M,D");
        Date();
        Temperature();
    }

    void Date()
    {
        char fields[32];
        // Day 1..28, month 1..12, two-digit year 00..29, hour 07..17, minute and second 00..59, so
        // every date is a valid one.
        std::snprintf(fields, sizeof fields, "%02u/%02u/%02u,%02u:%02u:%02u", 1 + random.Below(28),
                      1 + random.Below(12), random.Below(30), 7 + random.Below(11), random.Below(60),
                      random.Below(60));
        Line("DATE", fields);
    }

    void Temperature()
    {
        char fields[32];
        // The first value falls in 5.0..29.9 and the second in 990.0..1029.9, each with one
        // decimal digit.
        std::snprintf(fields, sizeof fields, "%u.%u,%u.%u", 5 + random.Below(25), random.Below(10),
                      990 + random.Below(40), random.Below(10));
        Line("TEMP", fields);
    }

    // DDD.MMSSt: degrees, minutes, seconds, tenths of a second.
    void Angle(char* out, std::size_t size, unsigned degreesFrom, unsigned degreesSpan)
    {
        // E.g. degreesFrom 80 with span 20 gives degrees 80..99, and a result such as 93.27415
        // reads as 93 degrees, 27 minutes, 41 seconds and 5 tenths.
        std::snprintf(out, size, "%u.%02u%02u%u", degreesFrom + random.Below(degreesSpan), random.Below(60),
                      random.Below(60), random.Below(10));
    }

    void Length(char* out, std::size_t size, unsigned metresFrom, unsigned metresSpan)
    {
        // Whole metres run from metresFrom to metresFrom+span-1, followed by four decimals; e.g.
        // (1, 2) gives 1.0000..2.9999.
        std::snprintf(out, size, "%u.%04u", metresFrom + random.Below(metresSpan), random.Below(10000));
    }

    const char* Code() { return Codes[random.Below(CodeCount)]; }

    // Horizontal angle and zenith angle of one sight.
    struct CSight {
        char horizontal[16];
        char vertical[16];
    };

    CSight Sight()
    {
        CSight sight;
        Angle(sight.horizontal, sizeof sight.horizontal, 0, 360);
        // Zenith angles of 80..99 degrees keep sights close to level.
        Angle(sight.vertical, sizeof sight.vertical, 80, 20);
        return sight;
    }

    void SlopeObservation(const CSight& sight, unsigned metresFrom, unsigned metresSpan)
    {
        char distance[16];
        char fields[64];
        Length(distance, sizeof distance, metresFrom, metresSpan);
        std::snprintf(fields, sizeof fields, "%s,%s,%s", sight.horizontal, sight.vertical, distance);
        Line("SD", fields);
    }

    void Target(const char* keyword, unsigned point)
    {
        char height[16];
        char fields[96];
        Length(height, sizeof height, 1, 2);
        std::snprintf(fields, sizeof fields, "%u,%s,%s", point, height, Code());
        Line(keyword, fields);

        const CSight sight = Sight();
        // In about 70 of 100 targets a single SD line follows; otherwise HV and HD follow, so each
        // target takes two or three lines.
        if (random.Below(100) < 70) {
            SlopeObservation(sight, 2, 400);
            return;
        }
        std::snprintf(fields, sizeof fields, "%s,%s", sight.horizontal, sight.vertical);
        Line("HV", fields);
        char distance[16];
        char difference[16];
        Length(distance, sizeof distance, 2, 400);
        Length(difference, sizeof difference, 0, 5);
        // HD repeats the horizontal angle, then gives the distance and a height difference of
        // 0..4.9999 that is negative about half the time.
        std::snprintf(fields, sizeof fields, "%s,%s,%s%s", sight.horizontal, distance, random.Chance(50) ? "-" : "",
                      difference);
        Line("HD", fields);
    }

    // Observations to known points taken before the station is set up on
    // a free point.
    void ResectionSet()
    {
        // Two to four observations per set, each followed by an SD line.
        const unsigned count = 2 + random.Below(3);
        for (unsigned i = 0; i < count; ++i) {
            char height[16];
            char fields[64];
            Length(height, sizeof height, 1, 2);
            std::snprintf(fields, sizeof fields, "%u,%s", 1 + random.Below(nextPoint), height);
            Line("RES_OBS", fields);
            SlopeObservation(Sight(), 20, 500);
        }
    }

    void Station()
    {
        // Before its STN line a station may get a resection set (10 in 100), then a new DATE (5 in
        // 100), then a TEMP (15 in 100).
        if (random.Chance(10))
            ResectionSet();
        if (random.Chance(5))
            Date();
        if (random.Chance(15))
            Temperature();

        char fields[96];
        char height[16];
        const unsigned station = nextStation++;
        Length(height, sizeof height, 1, 1);
        // About one station in five is marked BP; the others end with an empty field after the
        // last comma.
        std::snprintf(fields, sizeof fields, "S%u,%s,%s", station, height, random.Chance(20) ? "BP" : "");
        Line("STN", fields);

        char y[24];
        char x[24];
        char z[24];
        // Coordinates fall in fixed boxes: 4000000..4899999, 400000..489999 and 50..349 metres.
        Length(y, sizeof y, 4000000, 900000);
        Length(x, sizeof x, 400000, 90000);
        Length(z, sizeof z, 50, 300);
        std::snprintf(fields, sizeof fields, "%s,%s,%s", y, x, z);
        Line("XYZ", fields);

        char azimuth[16];
        Angle(azimuth, sizeof azimuth, 0, 360);
        // The backsight is a point in 1..nextPoint-1, or 1 when nextPoint is 1 or less; BKB then
        // gives the same azimuth twice.
        const unsigned backsight = nextPoint > 1 ? 1 + random.Below(nextPoint - 1) : 1;
        std::snprintf(fields, sizeof fields, "%u,%s,%s", backsight, azimuth, azimuth);
        Line("BKB", fields);
        Target("BS", backsight);

        // Each station gets 10..59 targets, about one in ten written as FS and the rest as SS,
        // each taking a new point number; the loop stops as soon as the book is full.
        const unsigned targets = 10 + random.Below(50);
        for (unsigned i = 0; i < targets && !Full(); ++i)
            Target(random.Chance(10) ? "FS" : "SS", nextPoint++);
    }

    std::size_t wanted;
    std::size_t written = 0;
    unsigned nextStation = 1;
    // Only ever grows, so every target point gets a number not used before.
    unsigned nextPoint = 1000;
    CRandom random;
    std::string book;
};

} // namespace

std::string GenerateFieldBook(std::size_t lines, std::uint64_t seed)
{
    return CBookWriter(lines, seed).Write();
}
