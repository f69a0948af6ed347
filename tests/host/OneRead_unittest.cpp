// The host reads each book once, through the one place that opens a book,
// while the plug-in imports it; what the audit reports comes from that
// read. The plug-in is the real one, reached through CreatePlugin.
#include "tests/support/PluginDll.h"
#include "tests/support/TempFolder.h"

#include "host/audit/BookFile.h"
#include "host/session/Session.h"

#include <gtest/gtest.h>

namespace {

class Silent : public Host::ImportObserver {
public:
    void FileBegun(const std::wstring&) override {}
    void Progress(float) override {}
    void Message(const std::wstring&, const Host::Message&) override {}
};

TEST(OneRead, EachBookIsOpenedOnceByTheHost)
{
    PluginDll dll;
    ASSERT_TRUE(dll.Loaded()) << dll.Error();
    TempFolder folder;
    Host::ImportSetup setup;
    // Two books, one of them named twice, and one that does not exist.
    const std::wstring a = folder.Write("a.txt", "STN A,1.500\r\nBS B\r\nSD 12.3000,90.0000,10.000\r\n");
    const std::wstring b = folder.Write("b.txt", "STN C\r\nNOTE\r\n\x1A" "STN D\r\n");
    for (const std::wstring& path : {a, b, a, folder.PathOf("missing.txt")})
        setup.names.push_back(Host::BookName{path, path});

    HostKit::CallLog trace(false);
    Host::FieldBook book;
    Host::DeliveryAudit audit;
    Silent silent;
    const unsigned before = Host::BookFileOpens;
    {
        Host::Session session(dll.NewPlugin(), trace);
        std::string error;
        ASSERT_TRUE(session.Open(&error)) << error;
        ASSERT_TRUE(session.Import(book, audit, silent, setup, &error)) << error;
        session.Close();
    }
    EXPECT_EQ(4u, Host::BookFileOpens - before);

    ASSERT_EQ(4u, audit.Reports().size());
    EXPECT_EQ(3u, audit.Reports()[0].lines);
    EXPECT_EQ(3u, audit.Reports()[0].delivered);
    // The lines the plug-in read end at the mark, as the host's read does.
    EXPECT_EQ(2u, audit.Reports()[1].lines);
    ASSERT_TRUE(audit.Reports()[1].inputEnd);
    EXPECT_EQ(1u, audit.Reports()[1].inputEnd->linesAfter);
    EXPECT_EQ(3u, audit.Reports()[2].lines);
    EXPECT_FALSE(audit.Reports()[3].read);
    EXPECT_EQ(1u, book.files[3].messages.size());
}

} // namespace
