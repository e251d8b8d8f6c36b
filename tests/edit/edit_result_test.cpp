/*
 * Checks that a success is Ok, and that a Refused failure is not Ok and keeps the message it was
 * given.
 */
#include "edit/edit_result.h"

#include <gtest/gtest.h>

namespace veltrona {

TEST(EditResult, FailureCarriesItsMessage) {
    EXPECT_TRUE(EditResult::Success().Ok());
    const auto refused = EditResult::Failure(EditResult::Code::Refused, "Keine Stationsnummern mehr frei");
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(refused.message, "Keine Stationsnummern mehr frei");
}

} // namespace veltrona
