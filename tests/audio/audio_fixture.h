// Helpers for running the real mixer without speakers: SDL's "disk" driver
// writes the mix to a file we can read back, "dummy" plays into nothing,
// and an unknown driver name stands for a machine without sound.
#pragma once

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tavoru::audio_test {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The audio driver the next Mixer opens, as environment settings.
using DriverSettings = std::vector<std::pair<const char*, std::string>>;

struct Driver {
  // The mix goes to `file`; each buffer of about 23 ms takes `delayMs` of
  // wall time, so a small delay renders faster than real time.
  static DriverSettings Disk(const std::string& file, int delayMs) {
    return {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", file}, {"SDL_DISKAUDIODELAY", std::to_string(delayMs)}};
  }
  static DriverSettings Dummy() { return {{"SDL_AUDIODRIVER", "dummy"}}; }
  // A machine without sound: no driver of that name exists.
  static DriverSettings NoDevice() { return {{"SDL_AUDIODRIVER", "no-such-audio-device"}}; }
};

class ScopedDriver {
 public:
  explicit ScopedDriver(const DriverSettings& settings) {
    for (const auto& [name, value] : settings) env_.push_back(std::make_unique<ScopedEnv>(name, value));
  }
  ~ScopedDriver() {
    while (!env_.empty()) env_.pop_back();  // undone in reverse
  }

 private:
  std::vector<std::unique_ptr<ScopedEnv>> env_;
};

// A fresh folder removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("tavoru-audio-") + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = fs::temp_directory_path() / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The WAVE data the window takes from its resources.
inline std::vector<uint8_t> EffectResource(const char* name) {
  QFile f(QString(":/sounds/") + name + ".wav");
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  return std::vector<uint8_t>(b.begin(), b.end());
}

// The mixed output: interleaved 16-bit frames as the device was opened.
struct Output {
  int rate = 44100, channels = 2;
  std::vector<int16_t> samples;

  // Seconds from the first to the last frame louder than the threshold;
  // 0 when the output never rises above it.
  double SoundingSeconds(int threshold = 200) const {
    long first = -1, last = -1;
    for (size_t i = 0; i < samples.size(); ++i)
      if (std::abs(samples[i]) > threshold) {
        const long frame = static_cast<long>(i) / channels;
        if (first < 0) first = frame;
        last = frame;
      }
    return first < 0 ? 0.0 : static_cast<double>(last - first + 1) / rate;
  }
};

// Waits (at most a few seconds) until the disk driver has written `seconds`
// more of output, at the device's rate, than it had at the call.
inline void WaitForOutput(const std::string& file, double seconds) {
  int rate = 44100, channels = 2;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  std::error_code ec;
  const uintmax_t had = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
  const uintmax_t want = had + static_cast<uintmax_t>(seconds * rate * channels * 2);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (fs::exists(file, ec) && fs::file_size(file, ec) >= want) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Reads the file the disk driver wrote (call once the mixer is closed).
inline Output ReadOutput(const std::string& file, int rate = 44100, int channels = 2) {
  Output out;
  out.rate = rate;
  out.channels = channels;
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  out.samples.resize(bytes.size() / 2);
  std::memcpy(out.samples.data(), bytes.data(), out.samples.size() * 2);
  return out;
}

// Seconds from the first to the last sample louder than the threshold in
// the data chunk of a 16-bit mono WAVE file; 0 when there is none.
inline double WaveSoundingSeconds(const std::vector<uint8_t>& wave, int threshold = 200) {
  auto le = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | wave.at(at + i);
    return v;
  };
  const uint32_t rate = le(24, 4);
  for (size_t at = 12; at + 8 <= wave.size(); at += 8 + le(at + 4, 4)) {
    if (std::string(wave.begin() + at, wave.begin() + at + 4) != "data") continue;
    const size_t end = std::min<size_t>(wave.size(), at + 8 + le(at + 4, 4));
    long first = -1, last = -1;
    for (size_t i = at + 8; i + 1 < end; i += 2)
      if (std::abs(static_cast<int16_t>(le(i, 2))) > threshold) {
        const long n = static_cast<long>(i - at - 8) / 2;
        if (first < 0) first = n;
        last = n;
      }
    return first < 0 ? 0.0 : static_cast<double>(last - first + 1) / rate;
  }
  return 0.0;
}

// A standard MIDI file of one short note (about a tenth of a second).
inline std::vector<uint8_t> ShortMidi() {
  // Header (format 0, one track, 480 ticks a beat), then the track: note on,
  // note off 96 ticks later, end of track.
  return {'M', 'T', 'h', 'd', 0,  0, 0,    6,  0,   0,    0,    1,  0x01, 0xE0, 'M',  'T',  'r',
          'k', 0,   0,   0,   12, 0, 0x90, 60, 100, 0x60, 0x80, 60, 0,    0x00, 0xFF, 0x2F, 0x00};
}

inline void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tavoru::audio_test
