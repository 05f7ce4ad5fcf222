/*
 * Checks korvel_setting: an unset, empty or all-white-space variable gives nullopt, and ASCII
 * white space around a value is removed while inner spaces stay.
 */
#include "os/environment.hpp"

#include <gtest/gtest.h>

#include "os/os_test_support.hpp"

namespace korvel {
namespace {

TEST(Environment, BlankIsUnsetAndSurroundingWhiteSpaceIsIgnored) {
    const struct {
        std::optional<std::string> value;
        std::optional<std::string> setting;
    } cases[] = {
        {std::nullopt, std::nullopt}, {"", std::nullopt},      {" \t\r\n\v\f", std::nullopt},
        {"cpu", "cpu"},               {"  cpu\n", "cpu"},      {"two words", "two words"},
        {" /a b/ ", "/a b/"},         {"\xC2\xA0x", "\xC2\xA0x"},  // only ASCII white space is ignored
    };
    for (const auto& c : cases) {
        test::EnvOverride env{{"KORVEL_SETTING_TEST", c.value}};
        // Each case sets the variable only for its own iteration; EnvOverride restores it
        // afterwards.
        EXPECT_EQ(korvel_setting("KORVEL_SETTING_TEST"), c.setting) << c.value.value_or("unset");
    }
}

}  // namespace
}  // namespace korvel
