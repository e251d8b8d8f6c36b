// The sheet editor through its widgets, and the screens that --open reaches.
#include "tests/ui/app_fixture.h"
#include "ui/open_targets.h"

#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

void OneWorkWithSheet(CFixtureDb& f) {
    const int project = f.AddProject("Nordring");
    const int work = f.AddWork(project, "B 1 Nord");
    f.AddSheet(work, 1);
}

TEST(OpenTargets, NamesOpenTheirScreenAndAnythingElseFailsWithAMessage) {
    CAppFixture app(OneWorkWithSheet);
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(OpenTargetByName(app.App(), "auswahl").window, &app.App().Frame());
    for (const char* what : {"", "bogus", "auswahl:1", "dialog:99999", "dialog"}) {
        const OpenedTarget target = OpenTargetByName(app.App(), QString::fromUtf8(what));
        EXPECT_EQ(target.window, nullptr) << what;
        EXPECT_FALSE(target.error.isEmpty()) << what;
    }
}

TEST(OpenTargets, IdsAreNonNegativeWholeNumbers) {
    const QStringList arguments{"12", "-1", "x", ""};
    int id = -5;
    EXPECT_TRUE(ParseTargetId(arguments, 0, id));
    EXPECT_EQ(id, 12);
    for (int index : {1, 2, 3, 4, -1})
        EXPECT_FALSE(ParseTargetId(arguments, index, id)) << index;
}

} // namespace
} // namespace veltrona::test
