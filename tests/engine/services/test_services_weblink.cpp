/*
 * Checks which links are let through to the opener that would show them. A recording opener is
 * installed for each table row, so a refused link shows as an empty record plus a log message, and
 * an accepted one as the unchanged text. The check and the open call must agree on every row.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/WebLink.h"

namespace {

struct LinkCase {
    const char* name;
    std::string url;
    bool accepted;
};

class WebLinkTest : public ::testing::TestWithParam<LinkCase> {
  protected:
    // The opener is shared by the whole process, so the old one is kept and put back in TearDown;
    // otherwise it would point at a destroyed fixture.
    void SetUp() override { previous_ = engine::SetLinkOpener(&opener_); }
    void TearDown() override { engine::SetLinkOpener(previous_); }
    engine::RecordingLinkOpener opener_;
    engine::LinkOpener* previous_ = nullptr;
};

TEST_P(WebLinkTest, OnlyHttpAndHttpsLinksReachTheOpener) {
    const LinkCase& c = GetParam();
    engine::LogCapture log;
    EXPECT_EQ(engine::IsAcceptedWebLink(c.url), c.accepted);
    EXPECT_EQ(engine::OpenWebLink(c.url), c.accepted);
    if (c.accepted) {
        // Stops here if nothing was recorded, since the next line reads the first entry.
        ASSERT_EQ(opener_.opened().size(), 1u);
        EXPECT_EQ(opener_.opened()[0], c.url);
        EXPECT_EQ(log.errorCount(), 0);
    } else {
        EXPECT_TRUE(opener_.opened().empty());
        EXPECT_TRUE(log.contains("web link refused"));
    }
}

// The rows cover the scheme in either case, a missing host, whitespace, control and non-ASCII
// bytes, and length. The nul row gives its length, 20 characters of address plus the zero byte and
// x, because the literal would otherwise end at the zero. Row names become test names, so they use
// letters only.
INSTANTIATE_TEST_SUITE_P(
    Links, WebLinkTest,
    ::testing::Values(
        LinkCase{"https", "https://example.com/privacy", true}, LinkCase{"http", "http://example.com", true},
        LinkCase{"upperScheme", "HTTPS://example.com/a?b=c#d", true},
        LinkCase{"query", "https://example.com/p?q=a%20b&x=1", true}, LinkCase{"empty", "", false},
        LinkCase{"file", "file:///etc/passwd", false}, LinkCase{"javascript", "javascript:alert(1)", false},
        LinkCase{"ftp", "ftp://example.com", false}, LinkCase{"noScheme", "example.com", false},
        LinkCase{"schemeOnly", "https://", false}, LinkCase{"noHost", "https:///etc/passwd", false},
        LinkCase{"space", "https://x y", false}, LinkCase{"leadingSpace", " https://example.com", false},
        LinkCase{"newline", "https://example.com/\nrm -rf", false},
        LinkCase{"tab", "https://example.com/\t", false},
        LinkCase{"nul", std::string("https://example.com/\0x", 22), false},
        LinkCase{"delete", "https://example.com/\x7f", false},
        LinkCase{"nonAscii", "https://ex\xc3\xa4mple.com", false},
        LinkCase{"tooLong", "https://example.com/" + std::string(3000, 'a'), false}),
    [](const ::testing::TestParamInfo<LinkCase>& row) { return std::string(row.param.name); });

TEST(WebLinkDefault, WithoutAnInstalledOpenerLinksAreOnlyRecorded) {
    // The default opener outlives this test, so it is emptied before and after to keep the count
    // of one exact.
    engine::DefaultLinkOpener().clear();
    // Null means no opener of its own, which sends links to the default one.
    engine::LinkOpener* previous = engine::SetLinkOpener(nullptr);
    EXPECT_TRUE(engine::OpenWebLink("https://example.com/"));
    ASSERT_EQ(engine::DefaultLinkOpener().opened().size(), 1u);
    EXPECT_EQ(engine::DefaultLinkOpener().opened()[0], "https://example.com/");
    engine::DefaultLinkOpener().clear();
    engine::SetLinkOpener(previous);
}

} // namespace
