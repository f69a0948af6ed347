// A host may import on a background thread and may run several plug-in
// objects at once; it may also count one object from any thread. Each
// object keeps nothing of an import beyond the call, and the module has no
// state of its own besides its objects, so objects running side by side
// must give the calls each gives alone, and the atomic count must end one
// object's life exactly once however its AddRef and Release calls
// interleave. These tests run natively under ThreadSanitizer as well
// (scripts/test-native.sh), where a data race fails them even when the
// calls come out right.
#include "tests/sdk/ObservedCounting.h"
#include "tests/support/FakeHost.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PluginDll.h"
#include "tests/support/TempFolder.h"

#include "hostkit/FileList.h"
#include "hostkit/Settings.h"

#include "gts7/DeviceType.h"
#include "plugin/ImportPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const int ThreadCount = 8;

// Lets a group of threads past together, as often as they come: each
// waits until all have come, so their next steps start at the same moment
// instead of one by one.
class Gate {
public:
    explicit Gate(int expected) : expected(expected), waiting(expected) {}

    // Waits asleep: for a start, where a few microseconds do not matter.
    void Pass()
    {
        std::unique_lock<std::mutex> lock(mutex);
        const unsigned long passage = passages;
        if (--waiting == 0) {
            waiting = expected;
            ++passages;
            opened.notify_all();
            return;
        }
        opened.wait(lock, [this, passage] { return passages != passage; });
    }

    // Waits awake, so that all leave within a few instructions of each
    // other, where waking from a sleep would spread them over microseconds.
    void Race()
    {
        const unsigned long passage = racePassages.load();
        if (raceWaiting.fetch_sub(1) == 1) {
            raceWaiting.store(expected);
            racePassages.fetch_add(1);
            return;
        }
        while (racePassages.load() == passage)
            std::this_thread::yield();
    }

private:
    std::mutex mutex;
    std::condition_variable opened;
    const int expected;
    int waiting;
    unsigned long passages = 0;
    std::atomic<int> raceWaiting{expected};
    std::atomic<unsigned long> racePassages{0};
};

// Runs `work(i, gate)` on ThreadCount threads of their own, all started at
// once, and waits for them; `gate` lets the work meet again.
template <class Work>
void RunTogether(Work work)
{
    Gate gate(ThreadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < ThreadCount; ++i)
        threads.emplace_back([&gate, &work, i] {
            gate.Pass();
            work(i, gate);
        });
    for (std::thread& thread : threads)
        thread.join();
}

std::string ReadSample(const std::string& name)
{
    std::ifstream in(std::filesystem::path(HostPath(std::string(GTS7_SAMPLES_DIR) + "/" + name)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reaches every record handler: resection observations held back over a
// station, both unit switches there and back, atmosphere, date, a keyword
// the reader skips.
const char* const EveryRecord =
    "JOB,THREADS\r\n"
    "DATE 15.03.07,09:44:26\r\n"
    "UNITS F,G\r\n"
    "TEMP 20.5,1013.2\r\n"
    "RES_OBS R1,5.000\r\n"
    "SD 100.0000,90.0000,300.000\r\n"
    "RES_OBS R2,4.900\r\n"
    "SD 200.0000,91.0000,250.000\r\n"
    "STN S1,4.950,BP\r\n"
    "XYZ 1000.000,2000.000,100.000\r\n"
    "BKB R1,0.0000,0.0000\r\n"
    "UNITS M,D\r\n"
    "BS R1,1.600,CP\r\n"
    "HV 45.3000,90.1500\r\n"
    "SD 12.3000,90.1500,100.000\r\n"
    "HD 180.0000,50.000,-1.250\r\n"
    "FS F1,1.700\r\n"
    "SS 100,1.600,OAK\r\n"
    "NOTE unknown keywords are skipped\r\n";

// A book and the device type its object is set to.
struct Book {
    std::string name;
    std::string bytes;
    int deviceType;
};

// Eight different books, each its source repeated often enough that an
// import lasts long enough for the others to run beside it.
std::vector<Book> EightBooks()
{
    const int repeats = 25;
    const std::vector<Book> sources = {
        {"closed-traverse.txt", ReadSample("closed-traverse.txt"), DeviceTypeTopcon},
        {"resection.txt", ReadSample("resection.txt"), DeviceTypeTopcon},
        {"feet-gon.txt", ReadSample("feet-gon.txt"), DeviceTypeTopcon},
        {"berger.txt", ReadSample("berger.txt"), DeviceTypeBerger},
        {"open-traverse.txt", ReadSample("open-traverse.txt"), DeviceTypeTopcon},
        {"unoriented-station.txt", ReadSample("unoriented-station.txt"), DeviceTypeTopcon},
        {"two-jobs.txt", ReadSample("two-jobs.txt"), DeviceTypeTopcon},
        {"every-record.txt", EveryRecord, DeviceTypeBerger},
    };
    std::vector<Book> books;
    for (const Book& source : sources) {
        Book book = source;
        book.bytes.clear();
        for (int i = 0; i < repeats; ++i)
            book.bytes += source.bytes;
        books.push_back(book);
    }
    return books;
}

// One plug-in object's import of one book into a fake host of its own:
// every call the host saw, conversions and counting included.
class Importer {
public:
    Importer(const PluginDll& dll, const std::wstring& path, int deviceType) : path(path)
    {
        plugin = dll.NewPlugin();
        HostKit::Settings settings(host.log);
        settings.SetInt(L"DeviceType", deviceType);
        if (plugin)
            plugin->LoadSettings(&settings);
        host.log.Clear();
    }
    ~Importer()
    {
        if (plugin)
            plugin->Release();
    }

    void Import()
    {
        HostKit::FileList files(host.log, {path});
        plugin->Import(&files, &host.target);
    }

    Plugin::IGroundBasedMIP* plugin = nullptr;
    std::wstring path;
    FakeHost host;

private:
    Importer(const Importer&) = delete;
    Importer& operator=(const Importer&) = delete;
};

// "" when both lists are equal, else the first place where they part.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    for (std::size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(end)";
        const std::string got = i < actual.size() ? actual[i] : "(end)";
        if (want != got)
            return "call " + std::to_string(i) + ": " + got + " where alone it was " + want;
    }
    return "";
}

class PluginThreads : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dll.Loaded()) << dll.Error(); }

    PluginDll dll;
};

// Eight objects, made and set up on this thread, import eight different
// books on eight threads at once: each host sees exactly what it sees when
// its object imports alone.
TEST_F(PluginThreads, ObjectsImportingAtOnceGiveTheirSingleThreadedCalls)
{
    const std::vector<Book> books = EightBooks();
    ASSERT_EQ(static_cast<std::size_t>(ThreadCount), books.size());
    TempFolder folder;
    std::vector<std::wstring> paths;
    for (const Book& book : books) {
        ASSERT_GT(book.bytes.size(), 1000u) << book.name << " was not read from " << GTS7_SAMPLES_DIR;
        paths.push_back(folder.Write(book.name, book.bytes));
    }

    std::vector<std::vector<std::string> > alone;
    for (int i = 0; i < ThreadCount; ++i) {
        Importer importer(dll, paths[i], books[i].deviceType);
        ASSERT_NE(nullptr, importer.plugin);
        importer.Import();
        alone.push_back(importer.host.log.All());
    }

    // Twice, so that the threads meet at other places of their books.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<Importer> > importers;
        for (int i = 0; i < ThreadCount; ++i) {
            importers.emplace_back(new Importer(dll, paths[i], books[i].deviceType));
            ASSERT_NE(nullptr, importers.back()->plugin);
        }
        RunTogether([&importers](int i, Gate&) { importers[i]->Import(); });
        for (int i = 0; i < ThreadCount; ++i) {
            const std::vector<std::string>& together = importers[i]->host.log.All();
            EXPECT_EQ("", FirstDifference(alone[i], together)) << books[i].name << ", round " << round;
            EXPECT_EQ("", importers[i]->host.Unbalanced()) << books[i].name;
        }
    }
}

// What hammering the counts of plug-in objects from ThreadCount threads did.
struct Hammered {
    int destroyingReleases; // Release calls that answered true
    int earlyDestroys;      // of them, ones made while the thread still held a reference
};

// Each object arrives with one reference, the caller's. Each thread gets a
// reference of its own to it, then takes and drops references many times,
// by AddRef and by Cast; then all threads drop their own at the same
// moment. The caller's reference goes first, so the object's life ends on
// whichever thread comes last, and often two come nearly together: a
// Release that judged by a second read of the count would then destroy the
// object twice.
template <class Object>
Hammered HammerCounts(const std::vector<Object*>& objects)
{
    const int rounds = 400;
    for (Object* object : objects) {
        for (int i = 0; i < ThreadCount; ++i)
            object->AddRef();
        EXPECT_FALSE(object->Release());
    }
    std::atomic<int> destroying(0);
    std::atomic<int> early(0);
    RunTogether([&](int thread, Gate& gate) {
        for (Object* object : objects) {
            gate.Pass();
            bool gone = false;
            for (int round = 0; round < rounds && !gone; ++round) {
                if ((round + thread) % 2 == 0) {
                    object->AddRef();
                } else {
                    Plugin::IPlugin* cast = object->Cast(round % 3);
                    if (cast != object)
                        ++early;
                }
                if (object->Release()) {
                    ++destroying;
                    ++early;
                    gone = true; // nothing more may touch it
                }
            }
            gate.Race();
            if (!gone && object->Release())
                ++destroying;
        }
    });
    return {destroying.load(), early.load()};
}

const int HammeredObjects = 100;

// Plug-in objects made by CreatePlugin: for each, exactly one Release
// answers true, the last one.
TEST_F(PluginThreads, CountFromManyThreadsEndsEachObjectOnce)
{
    std::vector<Plugin::IGroundBasedMIP*> objects;
    for (int i = 0; i < HammeredObjects; ++i) {
        objects.push_back(dll.NewPlugin());
        ASSERT_NE(nullptr, objects.back());
    }
    const Hammered result = HammerCounts(objects);
    EXPECT_EQ(HammeredObjects, result.destroyingReleases);
    EXPECT_EQ(0, result.earlyDestroys);
}

// The same with each object's destructor observed: it runs exactly once.
TEST(PluginObjectThreads, CountFromManyThreadsRunsEachDestructorOnce)
{
    std::vector<int> destroyed(HammeredObjects, 0);
    std::vector<CImportPluginImpl*> objects;
    for (int i = 0; i < HammeredObjects; ++i) {
        objects.push_back(new ObservedCounting<CImportPluginImpl>(&destroyed[i]));
        objects.back()->AddRef();
    }
    const Hammered result = HammerCounts(objects);
    EXPECT_EQ(HammeredObjects, result.destroyingReleases);
    EXPECT_EQ(0, result.earlyDestroys);
    EXPECT_EQ(std::vector<int>(HammeredObjects, 1), destroyed);
}

} // namespace
