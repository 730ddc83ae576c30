// The run of the main dialog as both front ends have it: a start refused while a run goes on,
// what the dialog shows in each state, the progress only after its delay, Cancel once, the
// focus after a run, and a run that throws. The view is a fake that records what it is told
// and holds the worker's news until the test hands them over, as a dialog's thread would.
#include "dialog/RunController.h"

#include "dialog/ControlTexts.h"
#include "dialog/RunMessage.h"
#include "tests/dialog/HeldRun.h"
#include "tests/support/Gate.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace std::chrono_literals;

struct SProgress
{
    std::size_t done;
    std::size_t total;
};

class CFakeRunView final : public IRunView
{
public:
    std::vector<RunStateLook> states;
    std::vector<ProgressLook> progress;
    std::vector<DialogMessage> presented;
    std::vector<int> focusGiven;
    std::vector<int> focusAtPresent; ///< the control last given the focus, as each message shows
    std::vector<std::chrono::milliseconds> timers;
    std::vector<RunFindings> asked;    ///< the findings each question showed
    std::vector<RunDecision> answers;  ///< given in turn; Cancel once they run out
    std::function<void()> whileAsking; ///< what happens while the window is up

    void ShowRunState(const RunStateLook& look) override { states.push_back(look); }
    void ShowProgress(const ProgressLook& look) override { progress.push_back(look); }
    void Present(const DialogMessage& message) override
    {
        presented.push_back(message);
        focusAtPresent.push_back(focusGiven.empty() ? 0 : focusGiven.back());
    }
    RunDecision AskDecision(const RunFindings& findings) override
    {
        asked.push_back(findings);
        if (whileAsking)
            whileAsking();
        return asked.size() <= answers.size() ? answers[asked.size() - 1] : RunDecision::Cancel;
    }
    void FocusControl(int id) override { focusGiven.push_back(id); }
    void StartDelayTimer(std::chrono::milliseconds delay) override { timers.push_back(delay); }

    RunHandOff HandOff() override
    {
        m_finished = std::make_shared<CGate>();
        m_asked = std::make_shared<CGate>();
        return {[this](std::size_t done, std::size_t total) {
                    std::lock_guard lock(m_mutex);
                    m_queued.push_back({done, total});
                },
                [finished = m_finished] { finished->Open(); }, [asked = m_asked] { asked->Open(); }};
    }

    /// Waits for the run's question and hands it to the controller.
    void DeliverQuestion(CRunController& controller)
    {
        m_asked->Wait();
        controller.OnDecisionAsked();
    }

    /// Hands the progress queued so far to the controller, in order.
    void DeliverProgress(CRunController& controller)
    {
        std::vector<SProgress> queued;
        {
            std::lock_guard lock(m_mutex);
            queued.swap(m_queued);
        }
        for (const SProgress& step : queued)
            controller.OnProgress(step.done, step.total);
    }

    /// Waits for the run's end and hands over its progress and then its end.
    void DeliverEnd(CRunController& controller)
    {
        m_finished->Wait();
        DeliverProgress(controller);
        controller.OnFinished();
    }

private:
    std::mutex m_mutex;
    std::vector<SProgress> m_queued;
    std::shared_ptr<CGate> m_finished;
    std::shared_ptr<CGate> m_asked;
};

BatchRequest Listing(std::size_t reports)
{
    BatchRequest request;
    for (std::size_t i = 0; i < reports; ++i)
        request.reportPaths.push_back(std::to_string(i) + ".rtf");
    return request;
}

const ButtonTexts kCompleteTexts{"Complete", "Close the program; both folders and the naming choice are kept",
                                 "Complete"};
const ButtonTexts kCancelTexts{"Cancel", "Stop the run after the current report; no import file is left behind",
                               "Cancel"};

TEST(RunLook, EachStateSaysWhatTheDialogShows)
{
    struct Case
    {
        RunState state;
        bool enabled;
        ButtonTexts complete;
    };
    for (const Case& c : {Case{RunState::Idle, true, kCompleteTexts}, Case{RunState::Running, false, kCancelTexts},
                          Case{RunState::Cancelling, false, kCancelTexts}})
    {
        SCOPED_TRACE(static_cast<int>(c.state));
        const RunStateLook look = LookOfRunState(c.state, 1);
        EXPECT_EQ(look.state, c.state);
        EXPECT_EQ(look.idleControlsEnabled, c.enabled);
        EXPECT_EQ(look.complete, c.complete);
    }
    // Only "Complete" stays usable during a run.
    for (const int id : kIdleOnlyControls)
        EXPECT_NE(id, kIdCancel);
}

TEST(RunLook, ProgressShowsAfterTheDelayAndWhileCancelling)
{
    constexpr int kIntMax = std::numeric_limits<int>::max();
    const std::size_t huge = static_cast<std::size_t>(kIntMax) + (sizeof(std::size_t) > sizeof(int) ? 5 : 0);
    struct Case
    {
        RunState state;
        bool delayPassed;
        std::size_t done;
        std::size_t total;
        ProgressLook expected;
    };
    const Case cases[] = {
        {RunState::Idle, true, 3, 120, {}},
        {RunState::Running, false, 3, 120, {}},
        {RunState::Running, true, 3, 120, {true, "3 of 120 reports", 3, 120}},
        {RunState::Running, true, 0, 1, {true, "0 of 1 report", 0, 1}},
        {RunState::Cancelling, false, 3, 120, {true, "Cancelling...", 3, 120}},
        {RunState::Running, true, huge, huge, {true, ProgressText(huge, huge), kIntMax, kIntMax}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected.text);
        EXPECT_EQ(LookOfProgress(c.state, c.delayPassed, c.done, c.total), c.expected);
    }
}

// Process is usable only with no run going and at least one report listed: a run of an empty
// list would change nothing a user wants. With nothing listed the dialog opens with the focus
// on the list, where Enter presses the disabled default button and does nothing.
TEST(RunLook, ProcessNeedsAReportAndNoRun)
{
    struct Case
    {
        RunState state;
        std::size_t listed;
        bool process;
    };
    for (const Case& c :
         {Case{RunState::Idle, 0, false}, Case{RunState::Idle, 1, true}, Case{RunState::Idle, 5000, true},
          Case{RunState::Running, 3, false}, Case{RunState::Cancelling, 3, false}, Case{RunState::Running, 0, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.state) * 10000 + static_cast<int>(c.listed));
        const RunStateLook look = LookOfRunState(c.state, c.listed);
        EXPECT_EQ(look.processEnabled, c.process);
        EXPECT_EQ(CanProcess(c.state, c.listed), c.process);
        EXPECT_EQ(IsEnabledIn(look, kIdOk), c.process);
        EXPECT_EQ(IsEnabledIn(look, kIdBrowse), c.state == RunState::Idle);
    }
    EXPECT_EQ(InitialFocus(0), kIdReportList);
    EXPECT_EQ(InitialFocus(2), kIdOk);
}

// An empty list starts nothing: the run is not called, the dialog does not change. The list's
// size, as the dialog reports it, enables Process while idle; during a run it waits for the
// run's end, which then shows the look of the list as it stands.
TEST(RunController, EmptyListStartsNothingAndTheListSizeEnablesProcess)
{
    CFakeRunView view;
    SHeldRun run;
    CRunController controller(view, run.Runner());
    EXPECT_FALSE(controller.Start(Listing(0)));
    EXPECT_EQ(controller.State(), RunState::Idle);
    EXPECT_TRUE(view.states.empty());
    EXPECT_TRUE(view.timers.empty());
    EXPECT_TRUE(view.focusGiven.empty());

    controller.OnReportsListed(0);
    ASSERT_EQ(view.states.size(), 1u);
    EXPECT_FALSE(view.states.back().processEnabled);
    EXPECT_TRUE(view.states.back().idleControlsEnabled);
    controller.OnReportsListed(2);
    ASSERT_EQ(view.states.size(), 2u);
    EXPECT_TRUE(view.states.back().processEnabled);

    ASSERT_TRUE(controller.Start(Listing(2)));
    run.reported.Wait();
    controller.OnReportsListed(2);
    EXPECT_EQ(view.states.size(), 3u); // only the running look: the list waits for the run
    EXPECT_FALSE(view.states.back().processEnabled);
    run.release.Open();
    view.DeliverEnd(controller);
    EXPECT_TRUE(view.states.back().processEnabled);
    EXPECT_TRUE(run.requests.size() == 1u);
}

// At the end of a session the run is stopped and waited for on the spot: afterwards it has
// ended, the dialog is as before, and its message is given back, not presented. The worker's
// own end, handed over late, does nothing, also once a later run has started.
TEST(RunController, StopAndWaitEndsTheRunWithoutPresenting)
{
    CFakeRunView view;
    CGate started;
    int runs = 0;
    CRunController controller(view, [&](const BatchRequest& request, const BatchProgress&) {
        ++runs;
        started.Open();
        while (!request.stop->load()) // stops only when asked, as the real run
            std::this_thread::yield();
        BatchResult result;
        result.interrupted = true;
        result.reportsListed = request.reportPaths.size();
        return result;
    });
    EXPECT_EQ(controller.StopAndWait(), std::nullopt);

    ASSERT_TRUE(controller.Start(Listing(3)));
    started.Wait();
    const std::optional<DialogMessage> message = controller.StopAndWait();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text.substr(0, kCancelledText.size()), kCancelledText);
    EXPECT_EQ(controller.State(), RunState::Idle);
    EXPECT_TRUE(view.states.back().idleControlsEnabled);
    EXPECT_TRUE(view.presented.empty());

    controller.OnFinished(); // the first run's end, late
    EXPECT_TRUE(view.presented.empty());
    ASSERT_TRUE(controller.Start(Listing(1)));
    controller.OnFinished(); // still the first run's, while the second goes on
    EXPECT_TRUE(controller.IsRunning());
    EXPECT_TRUE(view.presented.empty());
    controller.Cancel();
    view.DeliverEnd(controller);
    EXPECT_EQ(view.presented.size(), 1u);
    EXPECT_EQ(runs, 2);
}

// While a run goes on the dialog shows the running look and a second Start is refused; at
// the end it is as before and presents the run's message.
TEST(RunController, StartRefusedWhileARunGoesOn)
{
    CFakeRunView view;
    SHeldRun run;
    CRunController controller(view, run.Runner(), 250ms);
    ASSERT_TRUE(controller.Start(Listing(3)));
    run.reported.Wait();
    EXPECT_EQ(controller.State(), RunState::Running);
    ASSERT_EQ(view.states.size(), 1u);
    EXPECT_EQ(view.states.back().complete, kCancelTexts);
    EXPECT_FALSE(view.states.back().idleControlsEnabled);
    EXPECT_EQ(view.timers, std::vector<std::chrono::milliseconds>{250ms});

    EXPECT_FALSE(controller.Start(Listing(1)));
    EXPECT_EQ(view.states.size(), 1u);
    EXPECT_EQ(view.timers.size(), 1u);

    run.release.Open();
    view.DeliverEnd(controller);
    EXPECT_EQ(controller.State(), RunState::Idle);
    EXPECT_EQ(run.requests.size(), 1u);
    EXPECT_EQ(run.requests.front().reportPaths.size(), 3u);
    ASSERT_EQ(view.states.size(), 2u);
    EXPECT_EQ(view.states.back().complete, kCompleteTexts);
    EXPECT_TRUE(view.states.back().idleControlsEnabled);
    ASSERT_EQ(view.presented.size(), 1u);
    EXPECT_EQ(view.presented.front().text, MessageOfRun(Converted(2)).text);
    EXPECT_FALSE(view.progress.empty());
    EXPECT_FALSE(view.progress.back().visible);
}

// The progress stays hidden until the delay has passed, also while reports are done; then it
// follows each report. A run that ends within its delay never shows it.
TEST(RunController, ProgressShowsOnlyAfterTheDelay)
{
    CFakeRunView view;
    SHeldRun run;
    CRunController controller(view, run.Runner());
    ASSERT_TRUE(controller.Start(Listing(3)));
    run.reported.Wait();
    view.DeliverProgress(controller);
    EXPECT_TRUE(view.progress.empty());

    controller.OnDelayPassed();
    ASSERT_EQ(view.progress.size(), 1u);
    EXPECT_EQ(view.progress.back(), (ProgressLook{true, "1 of 3 reports", 1, 3}));
    controller.OnDelayPassed(); // a second time changes nothing
    EXPECT_EQ(view.progress.size(), 1u);

    run.release.Open();
    view.DeliverEnd(controller);
    ASSERT_EQ(view.progress.size(), 3u);
    EXPECT_EQ(view.progress[1], (ProgressLook{true, "2 of 3 reports", 2, 3}));
    EXPECT_FALSE(view.progress[2].visible);

    // A short run, and a late timer after it.
    view.progress.clear();
    CRunController quick(view, [](const BatchRequest&, const BatchProgress& progress) {
        progress(1, 1);
        return Converted(1);
    });
    ASSERT_TRUE(quick.Start(Listing(1)));
    view.DeliverEnd(quick);
    quick.OnDelayPassed();
    for (const ProgressLook& look : view.progress)
        EXPECT_FALSE(look.visible) << look.text;
}

// Cancel asks the run to stop once and says so at once; further presses only keep the dialog
// open. Once the run is over, Cancel lets the dialog close.
TEST(RunController, CancelsOnce)
{
    CFakeRunView view;
    SHeldRun run;
    CRunController controller(view, run.Runner());
    EXPECT_FALSE(controller.Cancel());
    ASSERT_TRUE(controller.Start(Listing(3)));
    run.reported.Wait();

    EXPECT_TRUE(controller.Cancel());
    EXPECT_EQ(controller.State(), RunState::Cancelling);
    ASSERT_NE(run.requests.front().stop, nullptr);
    EXPECT_TRUE(run.requests.front().stop->load());
    ASSERT_EQ(view.progress.size(), 1u);
    EXPECT_EQ(view.progress.back(), (ProgressLook{true, "Cancelling...", 0, 3}));

    EXPECT_TRUE(controller.Cancel());
    EXPECT_EQ(view.progress.size(), 1u);
    controller.OnDelayPassed();
    view.DeliverProgress(controller);
    EXPECT_EQ(view.progress.back(), (ProgressLook{true, "Cancelling...", 1, 3}));
    EXPECT_EQ(view.states.size(), 1u); // still the running look, with "Cancel"

    run.release.Open();
    view.DeliverEnd(controller);
    EXPECT_EQ(controller.State(), RunState::Idle);
    EXPECT_FALSE(view.progress.back().visible);
    EXPECT_FALSE(controller.Cancel());
}

// "Cancel" takes the focus for the run; at its end Process has it before the message shows,
// so that closing the message leaves it there and not on "Complete", whose Enter would end the
// program. A cancelled run ends the same way.
TEST(RunController, FocusGoesToProcessAfterTheRun)
{
    for (const bool cancel : {false, true})
    {
        SCOPED_TRACE(cancel);
        CFakeRunView view;
        CRunController controller(view, [](const BatchRequest&, const BatchProgress&) { return Converted(0); });
        ASSERT_TRUE(controller.Start(Listing(1)));
        EXPECT_EQ(view.focusGiven, std::vector<int>{kIdCancel});
        if (cancel)
            controller.Cancel();
        view.DeliverEnd(controller);
        EXPECT_EQ(view.focusGiven, (std::vector<int>{kIdCancel, kIdOk}));
        EXPECT_EQ(view.focusAtPresent, std::vector<int>{kIdOk});
    }
}

// A run that throws ends like any other: the dialog is usable again and says why it stopped.
TEST(RunController, ThrowingRunIsToldAndTheNextOneStarts)
{
    CFakeRunView view;
    int runs = 0;
    CRunController controller(view, [&](const BatchRequest&, const BatchProgress&) -> BatchResult {
        if (++runs == 1)
            throw std::runtime_error("disk gone");
        return Converted(0);
    });
    ASSERT_TRUE(controller.Start(Listing(1)));
    view.DeliverEnd(controller);
    EXPECT_EQ(controller.State(), RunState::Idle);
    ASSERT_EQ(view.presented.size(), 1u);
    EXPECT_EQ(view.presented.front().text, "The run stopped: disk gone");
    EXPECT_EQ(view.presented.front().icon, MessageIcon::Warning);
    EXPECT_TRUE(view.states.back().idleControlsEnabled);

    ASSERT_TRUE(controller.Start(Listing(1)));
    view.DeliverEnd(controller);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(view.presented.size(), 2u);
}
// A run that asks shows its findings in the window, and the run goes on with the choice. The
// end of a session while the window is up answers Cancel for the user: the run ends at once,
// and the window's own answer, when it closes, finds no question and changes nothing.
TEST(RunController, TheFindingsWindowAnswersTheRun)
{
    struct Case
    {
        const char* name;
        RunDecision answer;
        bool sessionEnds;
        RunDecision decided;
    };
    for (const Case& c : {Case{"replace", RunDecision::Replace, false, RunDecision::Replace},
                          Case{"add to it", RunDecision::Append, false, RunDecision::Append},
                          Case{"cancel", RunDecision::Cancel, false, RunDecision::Cancel},
                          Case{"the session ends", RunDecision::Replace, true, RunDecision::Cancel}})
    {
        SCOPED_TRACE(c.name);
        CFakeRunView view;
        view.answers = {c.answer};
        std::optional<RunDecision> decided;
        CRunController controller(view, [&](const BatchRequest& request, const BatchProgress&) {
            BatchResult findings = Converted(1);
            findings.waiting.present = true;
            decided = request.decide(findings);
            return Converted(1);
        });
        std::optional<DialogMessage> unseen;
        if (c.sessionEnds)
            view.whileAsking = [&] { unseen = controller.StopAndWait(); };
        ASSERT_TRUE(controller.Start(Listing(1)));
        view.DeliverQuestion(controller);
        ASSERT_EQ(view.asked.size(), 1u);
        EXPECT_EQ(view.asked.front().waiting.rfind("QASTOR11.TMP waits", 0), 0u) << view.asked.front().waiting;
        if (c.sessionEnds)
        {
            EXPECT_TRUE(unseen.has_value());
            EXPECT_EQ(controller.State(), RunState::Idle);
            controller.OnDecisionAsked(); // a late hand-off finds no question
            EXPECT_EQ(view.asked.size(), 1u);
        }
        else
            view.DeliverEnd(controller);
        EXPECT_EQ(decided, c.decided);
        EXPECT_EQ(view.presented.size(), c.sessionEnds ? 0u : 1u);
    }
}
} // namespace
