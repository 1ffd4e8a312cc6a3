// A library opened at run time: a real one (the C maths library) and a real call through its
// symbol, and what a missing library or a missing symbol reports.
#include "platform/SharedLibrary.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Cosine = double (*)(double);

TEST(SharedLibrary, ARealSymbolOfARealLibraryIsCalled)
{
    SharedLibrary library("libm.so.6");
    ASSERT_TRUE(library.isOpen()) << library.error().toStdString();
    Cosine cosine = nullptr;
    ASSERT_TRUE(library.resolve(cosine, "cos")) << library.error().toStdString();
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_NEAR(cosine(std::acos(-1.0)), -1.0, 1e-12);
    EXPECT_TRUE(library.error().isEmpty());
}

TEST(SharedLibrary, MissingLibrariesAndSymbolsAreReportedAsSuch)
{
    struct Case {
        const char *soname;
        const char *symbol;
        bool opens;
        const char *errorMentions;
    };
    const Case cases[] = {
        {"libclavimo-no-such-library.so.9", "cos", false, "libclavimo-no-such-library.so.9"},
        {"libm.so.6", "clavimo_no_such_symbol", true, "clavimo_no_such_symbol"},
    };
    for (const Case &c : cases) {
        SharedLibrary library(c.soname);
        EXPECT_EQ(library.isOpen(), c.opens) << c.soname;
        Cosine cosine = reinterpret_cast<Cosine>(1); // must be cleared
        EXPECT_FALSE(library.resolve(cosine, c.symbol)) << c.soname << " " << c.symbol;
        EXPECT_EQ(cosine, nullptr);
        EXPECT_TRUE(library.error().contains(QLatin1String(c.errorMentions))) << library.error().toStdString();
    }
}

} // namespace
