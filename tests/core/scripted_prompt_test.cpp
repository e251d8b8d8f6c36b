// The test prompt itself: a message a test waits for and never sees fails that test.
#include "tests/support/scripted_prompt.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

TEST(ScriptedPromptTest, AnExpectedMessageNeverShownFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            test::CScriptedPrompt prompt;
            prompt.Expect("Die Datei fehlt");
        },
        "expected message never shown: Die Datei fehlt");
}

TEST(ScriptedPromptTest, AShownExpectedMessageLeavesNothingBehind) {
    test::CScriptedPrompt prompt;
    prompt.Expect("Die Datei fehlt", MsgAnswer::Yes);
    EXPECT_EQ(prompt.ShowMessage("Die Datei fehlt: a.mit", MsgIcon::Warning, MsgButtons::YesNo),
              MsgAnswer::Yes);
    EXPECT_TRUE(prompt.AllExpectedShown());
}

} // namespace
} // namespace veltrona
