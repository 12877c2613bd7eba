/*
 * Holds the messages waiting for windows and carries them to the window procedures. Posted
 * messages enter a deque under a mutex, Peek hands out the oldest, and DispatchMessage passes it
 * on through SendMessage. Quitting is a flag beside the deque, not an entry in it. SendMessage
 * uses neither the queue nor its lock, so a procedure may post, peek or send again while it runs.
 */
#include "platform/message_queue.h"

#include <algorithm>

namespace plat {

void MessageQueue::Post(const Message& message) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (message.message == kMsgMouseMove) {
    for (Message& m : m_messages) {
      if (m.message == kMsgMouseMove && m.window == message.window) {
        // The newer move takes the old one's place in the order: a move to 1,1, a button press and
        // a move to 5,5 come out as the move to 5,5 and then the press. Moves for different
        // windows are kept apart.
        m = message;
        return;
      }
    }
  }
  m_messages.push_back(message);
}

void MessageQueue::PostQuit(int exitCode) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_quit = true;
  m_quitCode = exitCode;
}

bool MessageQueue::Peek(Message* out, bool remove) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_messages.empty()) {
    *out = m_messages.front();
    if (remove) m_messages.pop_front();
    return true;
  }
  if (m_quit) {
    *out = Message{nullptr, kMsgQuit, static_cast<WParam>(m_quitCode), 0};
    // A peek without removal leaves the flag set, so the quit message is seen again next time.
    if (remove) m_quit = false;
    return true;
  }
  return false;
}

void MessageQueue::RemoveRange(uint32_t first, uint32_t last) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Both ends are included. A pending quit survives any range, since it is not in the deque.
  std::erase_if(m_messages, [&](const Message& m) { return m.message >= first && m.message <= last; });
}

void MessageQueue::RemoveWindow(Window* window) {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::erase_if(m_messages, [&](const Message& m) { return m.window == window; });
}

bool MessageQueue::Empty() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_messages.empty() && !m_quit;
}

void MessageQueue::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_messages.clear();
  m_quit = false;
  m_quitCode = 0;
}

MessageQueue& TheQueue() {
  static MessageQueue queue;
  return queue;
}

void PostMessage(Window* window, uint32_t message, WParam wparam, LParam lparam) {
  TheQueue().Post(Message{window, message, wparam, lparam});
}

void PostQuitMessage(int exitCode) { TheQueue().PostQuit(exitCode); }

intptr_t SendMessage(Window* window, uint32_t message, WParam wparam, LParam lparam) {
  const WndProc proc = LiveWindowProc(window);
  return proc ? proc(window, message, wparam, lparam) : 0;
}

intptr_t DispatchMessage(const Message& message) {
  return SendMessage(message.window, message.message, message.wparam, message.lparam);
}

}  // namespace plat
