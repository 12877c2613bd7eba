/*
 * Drives TimerProc by hand, and in one test from a real plat::TimerThread, and checks what a tick
 * does to the shared counters: countdowns fall by one and stop at zero, the script timer rises by
 * one, and g_tickPending is set. The fixture stores 7 in g_timerId so that Tick's call matches it.
 * The counters are globals that SetUp does not clear, so a test stores the ones it is about to
 * read.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/headless.h"
#include "platform/timer_thread.h"
#include "shell/ErrorBox.h"
#include "shell/Timer.h"

namespace {

void Tick() { TimerProc(g_timerId, 0, 0, 0, 0); }

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    g_timerId = 7;
    g_quitRequest = 0;
  }
};

TEST_F(TimerTest, CountersFallToZeroAndStayThere) {
  g_transCounter = 3;
  g_waitCounter = -5;
  g_animCounters[47] = 2;
  g_timerCounters[127] = 1;
  g_scriptTimer = 10;
  g_tickPending = 0;
  Tick();
  EXPECT_EQ(g_tickPending, 1);
  EXPECT_EQ(g_transCounter, 2);
  EXPECT_EQ(g_waitCounter, 0) << "a negative counter reads 0 after one tick";
  EXPECT_EQ(g_animCounters[47], 1);
  EXPECT_EQ(g_timerCounters[127], 0);
  Tick();
  Tick();
  Tick();
  // Four ticks have run by now: 3 fell to 0 on the third and the fourth left it there, while the
  // script timer went from 10 to 14.
  EXPECT_EQ(g_transCounter, 0);
  EXPECT_EQ(g_animCounters[47], 0);
  EXPECT_EQ(g_scriptTimer, 14);
}

TEST_F(TimerTest, CallsForAnotherTimerChangeNothing) {
  g_msgDelay = 4;
  g_tickPending = 0;
  TimerProc(8, 0, 0, 0, 0);
  EXPECT_EQ(g_msgDelay, 4);
  EXPECT_EQ(g_tickPending, 0);
  // Here the id passed and the stored id are equal, so only a check for 0 itself can stop the
  // tick.
  g_timerId = 0;
  TimerProc(0, 0, 0, 0, 0);
  EXPECT_EQ(g_msgDelay, 4) << "no timer runs when the id is 0";
}

TEST_F(TimerTest, ScriptTimerWrapsWithoutOverflow) {
  g_scriptTimer = INT32_MAX;
  Tick();
  EXPECT_EQ(g_scriptTimer, INT32_MIN);
}

TEST_F(TimerTest, PoolHandsOutEveryCounterOnceThenReports) {
  G_TIMER pool;
  for (int i = 0; i < 128; ++i) ASSERT_EQ(pool.SecureTimer(), &g_timerCounters[i]);
  EXPECT_EQ(pool.SecureTimer(), nullptr);
  ASSERT_EQ(plat::headless::Boxes().size(), 1u);
  EXPECT_EQ(plat::headless::Boxes()[0].caption, "G_TIMER::SecureTimer");
  EXPECT_EQ(plat::headless::Boxes()[0].text, "汎用タイマーに空きがありません");
  EXPECT_EQ(g_quitRequest, 1);
  pool.Clear();
  EXPECT_EQ(pool.SecureTimer(), &g_timerCounters[0]);
}

TEST_F(TimerTest, DisposeAcceptsOnlyPoolCounters) {
  G_TIMER pool;
  SharedInt* last = nullptr;
  for (int i = 0; i < 128; ++i) last = pool.SecureTimer();
  EXPECT_EQ(pool.DisposeTimer(last), 1);
  EXPECT_EQ(pool.SecureTimer(), last) << "index 127 was freed";
  EXPECT_TRUE(plat::headless::Boxes().empty());
  SharedInt outside;
  // The first pointer is one past the end, index 128 of a pool that ends at 127.
  for (SharedInt* p : {&g_timerCounters[0] + 128, &outside, static_cast<SharedInt*>(nullptr)}) {
    EXPECT_EQ(pool.DisposeTimer(p), 0);
  }
  ASSERT_EQ(plat::headless::Boxes().size(), 3u);
  EXPECT_EQ(plat::headless::Boxes()[0].caption, "G_TIMER::DisposeTimer");
  EXPECT_EQ(plat::headless::Boxes()[0].text, "解放するタイマーポインターが不正です");
}

// The real timer thread: counters fall in real time, and a value the main
// thread stores meanwhile is stepped, not overwritten by the step.
TEST_F(TimerTest, RealThreadCountsInTenMillisecondSteps) {
  g_transCounter = 1000000;
  g_waitCounter = 20;
  {
    plat::TimerThread thread(7, 10, [](unsigned id, void*) { TimerProc(id, 0, 0, 0, 0); }, nullptr);
    const auto start = std::chrono::steady_clock::now();
    while (g_waitCounter.load() != 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      g_transCounter.store(1000000);
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      // The store is repeated about every 50 microseconds, so few ticks can fall between it and
      // this read; the bound leaves room for nine.
      EXPECT_GT(g_transCounter.load(), 999990);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(g_waitCounter, 0);
    // Twenty steps of 10 ms take 200 ms; the bound allows the first step to come up to one period
    // early.
    EXPECT_GE(elapsed, std::chrono::milliseconds(190));
  }
}

}  // namespace
