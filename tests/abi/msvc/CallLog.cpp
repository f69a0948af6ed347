/*
 * Keeps one shared log of the host's calls as lines of text. Begin starts a line and Continue
 * extends the last one. Expect checks the lines against a list, reports each mismatch through
 * Fail, then empties the log so the next check starts fresh.
 */
#include "tests/abi/msvc/CallLog.h"

#include "tests/abi/msvc/Report.h"

static CallLog theLog;

CallLog& Log()
{
    return theLog;
}

Text& CallLog::Begin()
{
    // When full, the last line is cleared and reused, and overflow makes Expect report that calls
    // were lost.
    if (count == Capacity) {
        overflow = true;
        lines[Capacity - 1].Clear();
        return lines[Capacity - 1];
    }
    return lines[count++];
}

Text& CallLog::Continue()
{
    // With no line yet, this starts one instead of reading lines[-1].
    if (count == 0)
        return Begin();
    return lines[count - 1] << " ";
}

void CallLog::Expect(const char* what, const char* const* expected, int expectedCount)
{
    if (overflow)
        Fail(Text() << what << ": more than " << Capacity << " lines of calls, the last ones lost");
    const int common = count < expectedCount ? count : expectedCount;
    for (int i = 0; i < common; ++i) {
        if (!lines[i].Equals(expected[i])) {
            Fail(Text() << what << ": line " << i << " of the calls differs");
            PrintErrorLine(Text() << "    seen:     " << lines[i].Bytes());
            PrintErrorLine(Text() << "    expected: " << expected[i]);
            // Only the first differing line is shown.
            break;
        }
    }
    if (count > expectedCount)
        Fail(Text() << what << ": " << count << " lines of calls, expected " << expectedCount
                    << "; the first extra: " << lines[expectedCount].Bytes());
    if (count < expectedCount)
        Fail(Text() << what << ": " << count << " lines of calls, expected " << expectedCount
                    << "; the first missing: " << expected[count]);
    // Only the used lines need clearing; the rest are already empty.
    for (int i = 0; i < count; ++i)
        lines[i].Clear();
    count = 0;
    overflow = false;
}
