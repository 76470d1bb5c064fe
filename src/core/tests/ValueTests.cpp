/*
 * Checks the value types of the core against fixed expected results: dates, addresses, text and
 * digests. Many cases sit at a limit, where a simpler method would overflow, wrap, split a
 * character or decode twice. Failed parsing is expected to give an empty optional rather than an
 * exception.
 */
#include "core/Crypto.h"
#include "core/DateTime.h"
#include "core/Text.h"
#include "core/Uri.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::ElementsAre;

TEST(DateTime, SpansTheCalendarAndSaturatesAtItsEnds) {
    const auto midsummer = DateTime::FromCivil({2021, 6, 21, 12});
    // Ticks are 100 nanoseconds long and count from the start of year 1: 737961.5 days of
    // 864,000,000,000 ticks, the half day being noon.
    EXPECT_EQ(midsummer.Ticks(), 637598736000000000);
    EXPECT_EQ(midsummer.DayOfYear(), 172);
    EXPECT_EQ(DateTime::Min().ToIso8601(), "0001-01-01T00:00:00Z");
    EXPECT_EQ(DateTime::Max().ToIso8601(), "9999-12-31T23:59:59Z");
    // A day past the month's end carries over: 60 - 31 = 29 February in a leap year.
    EXPECT_EQ(DateTime::FromCivil({2020, 1, 60}).ToIso8601(), "2020-02-29T00:00:00Z");

    EXPECT_EQ(midsummer + Duration::max(), DateTime::Max());
    EXPECT_EQ(midsummer - Duration::max(), DateTime::Min());
    EXPECT_EQ(DateTime::FromUnix(INT64_MAX), DateTime::Max());
    // This is 0.75 seconds before the epoch: seconds round down to -1 and the fraction stays
    // positive, where truncation would give 0.
    EXPECT_EQ(DateTime::FromUnix(-1, 250'000'000).UnixSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnix(-1, 250'000'000).SubsecondNanoseconds(), 250'000'000);
}

TEST(Uri, LowersSchemeAndHostAndLeavesTheRestEscaped) {
    const auto uri = Uri::Parse("Morvane://OpenProject:81/s/A%2Fb?x&jwt=a%2Bb+c&jwt=2#top");
    ASSERT_TRUE(uri);
    // Decoding `%2F` here would turn one path segment into two.
    EXPECT_EQ(uri->ToString(), "morvane://openproject:81/s/A%2Fb?x&jwt=a%2Bb+c&jwt=2#top");
    EXPECT_EQ(uri->QueryValue("jwt"), "a+b+c");
    // A parameter without an equals sign is present with an empty value, unlike `jw`, which only
    // begins another name and gives none.
    EXPECT_EQ(uri->QueryValue("x"), "");
    EXPECT_EQ(uri->QueryValue("jw"), std::nullopt);
    EXPECT_EQ(PercentEncode("A&B 1/~"), "A%26B%201%2F~");

    // Among these are a single slash, an empty host and a port above 65535.
    for (const char* text : {"", "abc", "host:80", "http:/a", "http:///a", "http://", "http://a b", "http://a:99999"})
        EXPECT_FALSE(Uri::Parse(text)) << text;
}

TEST(Uri, OnlyThisMachineIsLoopback) {
    for (const char* text : {"http://127.0.0.1:1", "http://127.8.0.1", "http://LOCALHOST", "http://[::1]", "https://a"})
        EXPECT_TRUE(Uri::Parse(text)->IsSecureHttp()) << text;
    // The host is judged whole: neither a name that begins like a loopback address nor such text
    // before an @ counts.
    for (const char* text : {"http://127.0.0.1.evil.invalid", "http://127.0.0.1@evil.invalid", "ftp://localhost"})
        EXPECT_FALSE(Uri::Parse(text)->IsSecureHttp()) << text;
}

TEST(Uri, ReadsAnEscapedHostAsTheAddressItNames) {
    // The first host decodes to 127.1, whose last part fills the remaining bytes. The second
    // decodes to the single number 39994 = 156 * 256 + 58.
    const std::pair<const char*, const char*> cases[] = {{"http://%31%32%37.1:8", "http://127.0.0.1:8/"},
                                                         {"h://%339994", "h://0.0.156.58/"},
                                                         {"http://%41b.c/", "http://ab.c/"}};
    for (const auto& [text, expected] : cases) {
        const auto uri = Uri::Parse(text);
        ASSERT_TRUE(uri) << text;
        EXPECT_EQ(uri->ToString(), expected);
        // Printing and reading again must change nothing, or a check made on one reading would not
        // hold for the next.
        EXPECT_EQ(Uri::Parse(uri->ToString()), uri);
    }
    EXPECT_TRUE(Uri::Parse("http://%31%32%37.1:8")->IsSecureHttp());

    // An escape that is still there once decoded would be decoded again by the next reading.
    for (const char* text : {"h://%3%3388", "https://a%2525252e.test/x", "http://%2531%2532%2537.1/", "http://a%25/"})
        EXPECT_FALSE(Uri::Parse(text)) << text;
}

TEST(Text, FindsAndSortsWithoutRegardToCase) {
    EXPECT_THAT(FindAllIgnoringCase("Banana", "AN"), ElementsAre(TextRange{1, 2}, TextRange{3, 2}));
    // Ranges are a start and a length in bytes of the original text: ß and ü take two each, so the
    // match is 2 + 1 + 1 + 1 + 2 = 7 long.
    EXPECT_THAT(FindAllIgnoringCase("Große Tür", "SSE TÜ"), ElementsAre(TextRange{3, 7}));
    // ß folds to "ss"; matching half of it yields the whole character, once.
    EXPECT_THAT(FindAllIgnoringCase("ß", "s"), ElementsAre(TextRange{0, 2}));
    // The final sigma ς must equal the ordinary one, which lowering each letter alone would miss.
    EXPECT_TRUE(EqualsIgnoringCase("ΟΔΟΣ", "οδος"));
    EXPECT_LT(Collate("éclair", "Zinc"), 0);
    EXPECT_EQ(CollateIgnoringCase("door", "DOOR"), 0);
}

TEST(Text, ToleratesInvalidBytesAndOddSpaces) {
    // The stray byte gives one replacement character, and the cut-off sequence of two bytes gives
    // one as well.
    EXPECT_EQ(DecodeUtf8("a\xFF\xE2\x82"), U"a\uFFFD\uFFFD");
    EXPECT_EQ(Trim("\u00A0 a b\n"), "a b");
    EXPECT_EQ(Trim("  "), "");
    EXPECT_EQ(ParseNumber<int>("12x"), std::nullopt);
    // A value out of range gives none instead of wrapping to 0.
    EXPECT_EQ(ParseNumber<uint8_t>("256"), std::nullopt);
}

TEST(Crypto, MatchesPublishedDigests) {
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // The fixed 4 is the version digit; [89ab] follows from the variant, whose top two bits are
    // 10.
    EXPECT_THAT(RandomUuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(RandomUuid(), RandomUuid());
}

} // namespace
} // namespace Quarn
