// The keyboard hook: once installed, Alt and F10 never reach the window.
#include <gtest/gtest.h>

#include "app/App.h"
#include "platform/headless.h"
#include "shell/Input.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;

class SysKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vm.game().Started());
    vm.game().Run(3);
    plat::Message m;
    while (plat::PeekMessage(&m, true)) {
    }
  }
  // The hook state is global and TheHookProcedure ends with the hook installed, so it is taken out
  // after each test.
  void TearDown() override { RemoveSysKeyHook(g_hMainWnd); }
  // The key messages that a press and a release of the key leave in the queue.
  static int MessagesFor(plat::WParam key) {
    // A key that gets through gives 2, its down and its up; one the hook swallows gives 0. The
    // loop empties the queue, so nothing carries over to the next count.
    h::PressKey(key);
    h::ReleaseKey(key);
    int count = 0;
    plat::Message m;
    while (plat::PeekMessage(&m, true)) {
      if ((m.message == plat::kMsgKeyDown || m.message == plat::kMsgKeyUp) && m.wparam == key) ++count;
    }
    return count;
  }

  testing_support::VmGame vm{"#Wait 100000\n#End\n"};
};

TEST_F(SysKeyTest, AltAndF10ReachTheWindowOnlyWithoutTheHook) {
  const plat::WParam keys[] = {plat::kKeyAlt, plat::kKeyF10, plat::kKeyReturn, plat::kKeyEscape};
  for (const plat::WParam key : keys) EXPECT_EQ(MessagesFor(key), 2) << "before the first name entry, key " << key;
  InstallSysKeyHook(g_hMainWnd);
  InstallSysKeyHook(g_hMainWnd);  // a second install changes nothing
  EXPECT_EQ(g_keyHook, 1);
  EXPECT_EQ(MessagesFor(plat::kKeyAlt), 0);
  EXPECT_EQ(MessagesFor(plat::kKeyF10), 0);
  EXPECT_EQ(MessagesFor(plat::kKeyReturn), 2);
  EXPECT_EQ(MessagesFor(plat::kKeyEscape), 2);
  // One removal undoes both installs, as they are not counted, and a further removal does nothing.
  RemoveSysKeyHook(g_hMainWnd);
  EXPECT_EQ(g_keyHook, 0);
  EXPECT_EQ(MessagesFor(plat::kKeyAlt), 2);
  RemoveSysKeyHook(g_hMainWnd);
  EXPECT_EQ(g_keyHook, 0);
}

// A result of 1 swallows the key and 0 lets it pass. Only Alt and F10 give 1, and only with the
// hook installed and a code of 0 or more: code 3 does, code -1 does not.
TEST_F(SysKeyTest, TheHookProcedure) {
  const struct {
    bool installed;
    int code;
    plat::WParam key;
    intptr_t result;
  } cases[] = {
      {false, 0, plat::kKeyAlt, 0}, {true, 0, plat::kKeyAlt, 1},     {true, 0, plat::kKeyF10, 1},
      {true, -1, plat::kKeyAlt, 0}, {true, 0, plat::kKeySpace, 0},   {true, 3, plat::kKeyF10, 1},
  };
  for (const auto& c : cases) {
    // Repeated installs and removals change nothing, so each row can set its own state whatever
    // the row before left.
    if (c.installed) InstallSysKeyHook(g_hMainWnd);
    else RemoveSysKeyHook(g_hMainWnd);
    EXPECT_EQ(SysKeyHookProc(c.code, c.key, 0), c.result) << c.installed << " " << c.code << " " << c.key;
  }
}

}  // namespace
