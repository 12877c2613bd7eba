// The manual output device: nothing is mixed until RenderManual asks.
#include <mutex>

#include "platform/audio_backend.h"
#include "platform/audio_headless.h"

namespace plat::audio {
namespace {

// The list falls back to this one name at start and after ResetManualDevice.
const char kDefaultName[] = "Manual output";

struct ManualState {
  std::mutex lock;
  bool open = false;
  ManualFailure failure = ManualFailure::kNone;
  std::vector<std::string> names{kDefaultName};
};

// The state is allocated on first use and never deleted, so a call made during static destruction
// still finds a live mutex.
ManualState& Manual() {
  static ManualState* state = new ManualState();
  return *state;
}

}  // namespace

// Gives two samples per frame, so 3 frames make 6 values. A closed device yields that many zeros,
// and a zero or negative count an empty vector. Render runs with the lock held, and std::mutex is
// not recursive, so nothing below Render may call back into the functions here.
std::vector<int16_t> RenderManual(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames > 0 ? frames : 0) * 2, 0);
  std::lock_guard<std::mutex> guard(Manual().lock);
  if (Manual().open && frames > 0) Render(out.data(), frames);
  return out;
}

bool IsManualDeviceOpen() {
  std::lock_guard<std::mutex> guard(Manual().lock);
  return Manual().open;
}

void SetManualFailure(ManualFailure failure) {
  std::lock_guard<std::mutex> guard(Manual().lock);
  Manual().failure = failure;
}

void SetManualDeviceNames(const std::vector<std::string>& names) {
  std::lock_guard<std::mutex> guard(Manual().lock);
  Manual().names = names;
}

void ResetManualDevice() {
  std::lock_guard<std::mutex> guard(Manual().lock);
  Manual().failure = ManualFailure::kNone;
  Manual().names = {kDefaultName};
}

namespace backend {

bool ListDevices(std::vector<std::string>* names) {
  std::lock_guard<std::mutex> guard(Manual().lock);
  if (Manual().failure == ManualFailure::kNoSoundSystem) return false;
  *names = Manual().names;
  return true;
}

// Any failure value stops Open, while ListDevices fails only for kNoSoundSystem. A second Open
// without a Close also returns false.
bool Open() {
  std::lock_guard<std::mutex> guard(Manual().lock);
  if (Manual().failure != ManualFailure::kNone || Manual().open) return false;
  Manual().open = true;
  return true;
}

void Close() {
  std::lock_guard<std::mutex> guard(Manual().lock);
  Manual().open = false;
}

}  // namespace backend
}  // namespace plat::audio
