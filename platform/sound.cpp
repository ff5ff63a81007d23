// The sound handles: MP3 files read through the stream functions, played by
// the mixer on the SDL audio callback. Without a device (headless runs, or a
// machine with no sound) the mixer is moved on by the clock instead, so
// SndIsPlaying and loops keep the same time frame for frame.
#include "platform/sound.h"

#include <SDL.h>
#include <dlfcn.h>

#include <memory>
#include <vector>

#include "platform/file.h"
#include "platform/internal.h"
#include "platform/load_report.h"
#include "platform/sound_decode.h"
#include "platform/sound_internal.h"
#include "platform/sound_mixer.h"
#include "platform/sys.h"
#include "platform/video_internal.h"

namespace {

// No asset comes near this; it keeps a broken stream from eating memory.
constexpr size_t kMaxSoundFileBytes = size_t{256} << 20;

// The sound library beneath SDL's ALSA driver prints its own lines for every
// device it fails to find (eight on a machine without sound) before SDL gives
// up; the game's one line says the same. Its error handler is set by name in
// the library the process already holds, so nothing new is linked, and only
// while the device is opened.
class QuietSoundLibrary {
 public:
  QuietSoundLibrary() {
    library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (library_) set_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (set_) set_(Silent);
  }
  ~QuietSoundLibrary() {
    if (set_) set_(nullptr);  // the library's own handler again
    if (library_) dlclose(library_);
  }
  QuietSoundLibrary(const QuietSoundLibrary&) = delete;
  QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

 private:
  using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
  using SetHandler = int (*)(Handler);
  static void Silent(const char*, int, const char*, int, const char*, ...) {}
  void* library_ = nullptr;
  SetHandler set_ = nullptr;
};

class AudioDevice {
 public:
  static std::unique_ptr<AudioDevice> Open(Mixer* mixer) {
    QuietSoundLibrary quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      SysLogError("lanterns: no audio (%s); sound stays silent\n", SDL_GetError());
      return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = mixer;
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
      SysLogError("lanterns: no audio device (%s); sound stays silent\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id));
  }
  ~AudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

 private:
  explicit AudioDevice(SDL_AudioDeviceID id) : id_(id) {}
  static void Callback(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
  }
  SDL_AudioDeviceID id_;
};

struct SoundSystem {
  std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>();
  std::unique_ptr<AudioDevice> device;  // closed before the mixer goes
  bool deviceTried = false;
  // The clock that moves the mixer when there is no device.
  bool clockStarted = false;
  uint32_t lastTick = 0;
  int64_t clockMs = 0;
  int64_t clockFrames = 0;
};

SoundSystem& System() {
  static SoundSystem system;
  return system;
}

void OpenDeviceOnce(SoundSystem& s) {
  if (s.deviceTried) return;
  s.deviceTried = true;
  if (!PlatformIsHeadless()) s.device = AudioDevice::Open(s.mixer.get());
}

// Brings the mixer up to the clock when no device drives it.
SoundSystem& Sync() {
  SoundSystem& s = System();
  if (s.device) return s;
  uint32_t now = SysGetTickMs();
  if (!s.clockStarted) {
    s.clockStarted = true;
    s.lastTick = now;
    return s;
  }
  s.clockMs += uint32_t(now - s.lastTick);
  s.lastTick = now;
  int64_t target = s.clockMs * kMixRate / 1000;
  s.mixer->Advance(target - s.clockFrames);
  s.clockFrames = target;
  return s;
}

}  // namespace

int SndLoad(const char* path, int bufferCount, int) {
  if (!path) return -1;
  SoundSystem& s = Sync();
  OpenDeviceOnce(s);
  // A read that fails partway plays what was read, as a damaged tail does.
  std::vector<uint8_t> bytes;
  StreamFileRead read = ReadStreamFile(path, bytes, kMaxSoundFileBytes);
  if (read == StreamFileRead::kNotOpened) {
    ReportLoadFailure(path, LoadFailure::kNotOpened);
    return -1;
  }
  auto data = LoadSoundData(std::move(bytes));
  if (!data) {
    ReportLoadFailure(path, read == StreamFileRead::kReadFailed ? LoadFailure::kUnreadable : LoadFailure::kBadData);
    return -1;
  }
  return s.mixer->Add(std::move(data), bufferCount);
}

int SndPlay(int sound, int playType, int fromStart) {
  SoundSystem& s = Sync();
  std::unique_ptr<Mp3Stream> decoder;
  // Opening a decoder scans the whole file: do it here, not on the audio thread.
  if (s.device && s.mixer->NeedsDecoder(sound)) {
    if (auto data = s.mixer->Data(sound)) decoder = Mp3Stream::Open(data->mp3);
  }
  return s.mixer->Play(sound, playType == PLAY_LOOP, fromStart != 0, std::move(decoder)) ? 0 : -1;
}

int SndStop(int sound) { return Sync().mixer->Stop(sound) ? 0 : -1; }

int SndDelete(int sound, int) { return Sync().mixer->Remove(sound) ? 0 : -1; }

int SndIsPlaying(int sound) { return Sync().mixer->IsPlaying(sound); }

int SndSetLoopPoint(int ms, int sound) {
  return Sync().mixer->SetLoopPoint(sound, int64_t{ms} * kMixRate / 1000) ? 0 : -1;
}

int SndSetVolume(int volume, int sound) { return Sync().mixer->SetVolume(sound, volume) ? 0 : -1; }

void SndShutdown() {
  SoundSystem& s = System();
  s.device.reset();
  s.deviceTried = false;
  s.mixer = std::make_unique<Mixer>();
  s.clockStarted = false;
  s.clockMs = 0;
  s.clockFrames = 0;
}
