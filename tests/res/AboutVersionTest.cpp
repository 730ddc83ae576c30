// The About box and `rtf2qastor11-batch --version` show one version, the whole of it, and the
// dialog program's own version is the same.
#include "cli/BatchCli.h"
#include "dialog/DialogTemplates.h"
#include "res/Version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace
{
std::string AboutText()
{
    const auto& controls = kAboutBox.controls;
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [](const ControlTemplate& control) { return control.name == "staticVersion"; });
    return found == controls.end() ? std::string() : std::string(found->caption);
}

TEST(AboutVersionTest, AboutBoxAndVersionOptionAgree)
{
    const std::string about = AboutText();
    const std::string aboutPrefix = "RTF2Qastor11 Version ";
    ASSERT_EQ(about.rfind(aboutPrefix, 0), 0u) << about;
    const std::string aboutVersion = about.substr(aboutPrefix.size());

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunBatchCli({"--version"}, out, err), 0);
    const std::string cliPrefix = std::string(kBatchProgramName) + " ";
    const std::string printed = out.str();
    ASSERT_EQ(printed.rfind(cliPrefix, 0), 0u) << printed;
    ASSERT_EQ(printed.back(), '\n');
    const std::string cliVersion = printed.substr(cliPrefix.size(), printed.size() - cliPrefix.size() - 1);

    EXPECT_EQ(cliVersion, kProductVersion);
    // Not "1.0" for 1.0.1: a user who reports a fault names the version the About box shows.
    EXPECT_EQ(aboutVersion, cliVersion);
}
} // namespace
