// The thread's message queue, shared by both backends. At most one cursor
// move waits in it (a newer one replaces it, as the system does), and the
// quit message comes out only once nothing else is waiting.
#pragma once
#include <deque>
#include <mutex>

#include "platform/window.h"

namespace plat {

// The procedure of a live window; null for a destroyed one or none (each
// backend keeps its windows).
WndProc LiveWindowProc(Window* window);

class MessageQueue {
 public:
  void Post(const Message& message);
  void PostQuit(int exitCode);
  bool Peek(Message* out, bool remove);
  void RemoveRange(uint32_t first, uint32_t last);
  // Drops the messages of a destroyed window.
  void RemoveWindow(Window* window);
  bool Empty();
  void Clear();

 private:
  std::mutex m_mutex;
  std::deque<Message> m_messages;
  bool m_quit = false;
  int m_quitCode = 0;
};

MessageQueue& TheQueue();

}  // namespace plat
