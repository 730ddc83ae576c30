/*
 * Turns a run's state and counts into plain values for the view to show; it keeps no state, so
 * equal inputs give equal looks.
 */
#include "dialog/RunLook.h"

#include "dialog/ControlTexts.h"
#include "dialog/RunMessage.h"

#include <limits>

namespace
{
// The limit is applied before the cast: with a 32-bit int, 3000000000 becomes 2147483647. Only the
// bar's numbers are clamped, while the text keeps the full counts.
int ClampedToInt(std::size_t value)
{
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return static_cast<int>(value > kMax ? kMax : value);
}

constexpr ButtonTexts kCancelTexts{kCancelCaption, kCancelTooltip, kCancelCaption};
} // namespace

RunStateLook LookOfRunState(RunState state, std::size_t reportsListed)
{
    const bool process = CanProcess(state, reportsListed);
    if (state != RunState::Idle)
        return {state, false, process, kCancelTexts};
    const ControlTexts& texts = *FindControlTexts("buttonComplete");
    return {state,
            true,
            process,
            {FindControl(kMainDialog, "buttonComplete")->caption, texts.tooltip, texts.accessibleName}};
}

ProgressLook LookOfProgress(RunState state, bool delayPassed, std::size_t done, std::size_t total)
{
    switch (state)
    {
    case RunState::Idle:
        break;
    case RunState::Running:
        if (delayPassed)
            return {true, ProgressText(done, total), ClampedToInt(done), ClampedToInt(total)};
        break;
    case RunState::Cancelling:
        return {true, std::string(kCancellingText), ClampedToInt(done), ClampedToInt(total)};
    }
    // Idle, or running before the delay, ends here with visible false, which is how the end of a
    // run hides the bar.
    return {};
}
