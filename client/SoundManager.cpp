// The sound service's operations, its initialisation and music threads, the per-frame
// update and the finished callback.
#include "client/SoundManager.h"

#include <chrono>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/platform/FileUtils.h"

namespace {

// How long process exit waits for a project load that is under way, and then for the
// music threads it wakes.
constexpr std::chrono::seconds EXIT_WAIT_FOR_INIT{5};
constexpr std::chrono::seconds EXIT_WAIT_FOR_MUSIC{1};

}  // namespace

SoundManager* SoundManager::getInstance() {
  static SoundManager instance;
  return &instance;
}

SoundManager::SoundManager() {
  cocos2d::Director::getInstance()->getScheduler()->schedule([](float) { SoundManager::getInstance()->update(); }, 0);
}

SoundManager::~SoundManager() {
  _closing = true;
  bool initsEnded;
  {
    std::unique_lock<std::mutex> state(_stateMutex);
    initsEnded = _workersDone.wait_for(state, EXIT_WAIT_FOR_INIT, [this] { return _initsRunning == 0; });
  }
  if (initsEnded) {
    // Under _mutex, so that a music thread between its check and its wait cannot miss it.
    {
      std::lock_guard<std::mutex> hold(_mutex);
      _initCondition.notify_all();
    }
    std::unique_lock<std::mutex> state(_stateMutex);
    _workersDone.wait_for(state, EXIT_WAIT_FOR_MUSIC, [this] { return _workers == 0; });
  } else {
    // A load that outlasts the wait holds _mutex, so no music thread is between its check
    // and its wait: waking the waiters without it is enough to take them off the condition
    // before it goes. The process then ends with the loading thread still in its load.
    _initCondition.notify_all();
  }
  exit();
  std::lock_guard<std::mutex> state(_stateMutex);
  _sounds.clear();
}

int SoundManager::init(const std::string& project1, const std::string& project2, const std::string& directory) {
  std::lock_guard<std::mutex> state(_stateMutex);
  if (systemExistsLocked()) return 0;
  const uint64_t load = ++_loadsStarted;
  if (!startWorkerLocked([this, path1 = directory + "/" + project1, path2 = directory + "/" + project2, load] {
        initThread(path1, path2, load);
      })) {
    return 0;
  }
  _loadUnderWay = load;
  ++_initsRunning;
  return 1;
}

bool SoundManager::startWorkerLocked(std::function<void()> run) {
  try {
    std::thread(std::move(run)).detach();
  } catch (const std::system_error&) {
    return false;
  }
  ++_workers;
  return true;
}

void SoundManager::initThread(std::string path1, std::string path2, uint64_t load) {
  {
    std::unique_lock<std::mutex> hold(_mutex);
    _started = true;
    bool wanted;
    {
      std::lock_guard<std::mutex> state(_stateMutex);
      // An exit since init ended this load before it began.
      wanted = _eventSystem == nullptr && _loadUnderWay == load;
    }
    FMOD::EventSystem* system = nullptr;
    if (wanted && !_closing && FMOD_EventSystem_Create(&system) == FMOD_OK) {
      if (system->init(CHANNELS, 0, nullptr, 0) != FMOD_OK) {
        system->release();
        system = nullptr;
      }
    }
    if (system != nullptr) {
      // The system is this thread's own until both loads have ended; their results are
      // not looked at (a project that does not load leaves its events unfound).
      cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
      system->load(files->fullPathForFilename(path1).c_str(), nullptr, nullptr);
      system->load(files->fullPathForFilename(path2).c_str(), nullptr, nullptr);
    }
    {
      std::lock_guard<std::mutex> state(_stateMutex);
      // An exit during the load, or process exit, takes the hand-over away.
      if (_loadUnderWay == load) {
        _loadUnderWay = 0;
        if (system != nullptr && !_closing) {
          _eventSystem = system;
          system = nullptr;
        }
      }
    }
    if (system != nullptr) system->release();
    _initCondition.notify_all();
  }
  std::lock_guard<std::mutex> state(_stateMutex);
  --_initsRunning;
  --_workers;
  _workersDone.notify_all();
}

int SoundManager::playSound(const std::string& name) {
  std::lock_guard<std::mutex> state(_stateMutex);
  if (_paused || _eventSystem == nullptr) return 0;
  FMOD::Event* event = nullptr;
  if (_eventSystem->getEvent(name.c_str(), FMOD_EVENT_DEFAULT, &event) != FMOD_OK) return 0;
  event->setCallback(&SoundManager::eventCallback, nullptr);
  if (event->start() != FMOD_OK) {
    // Given back, or the event's instances would run out one failed start at a time.
    event->release();
    return 0;
  }
  _sounds.push_back(event);
  return 1;
}

int SoundManager::playMusic(const std::string& name) {
  std::lock_guard<std::mutex> state(_stateMutex);
  if (_paused) return 0;
  _musicRequest = name;
  if (_musicWaiting) return 1;
  if (!startWorkerLocked([this] { musicThread(); })) return 0;
  _musicWaiting = true;
  return 1;
}

void SoundManager::musicThread() {
  {
    std::unique_lock<std::mutex> hold(_mutex);
    _initCondition.wait(hold, [this] { return _started || _closing; });
    std::lock_guard<std::mutex> state(_stateMutex);
    // The request as the last playMusic left it.
    const std::string name = std::move(_musicRequest);
    _musicRequest.clear();
    _musicWaiting = false;
    if (!_closing) {
      stopMusicLocked();
      // After exit there is no system: the request starts nothing.
      if (_eventSystem != nullptr && _eventSystem->getEvent(name.c_str(), FMOD_EVENT_DEFAULT, &_music) == FMOD_OK) {
        _music->start();  // a failed start stays in _music until the next stop
        // Asked for before a pause, it holds as the events paused then do.
        if (_paused) _music->setPaused(true);
      }
    }
  }
  std::lock_guard<std::mutex> state(_stateMutex);
  --_workers;
  _workersDone.notify_all();
}

void SoundManager::stopMusicLocked() {
  if (_music == nullptr) return;
  _music->stop(false);
  _music->release();
  _music = nullptr;
}

int SoundManager::stopMusic() {
  std::lock_guard<std::mutex> state(_stateMutex);
  stopMusicLocked();
  return 1;
}

int SoundManager::stopSound() { return 1; }

int SoundManager::pause() {
  std::lock_guard<std::mutex> state(_stateMutex);
  if (!systemExistsLocked()) return 0;
  if (_music != nullptr) _music->setPaused(true);
  for (FMOD::Event* event : _sounds) event->setPaused(true);
  _paused = true;
  return 1;
}

int SoundManager::resume() {
  std::lock_guard<std::mutex> state(_stateMutex);
  if (!systemExistsLocked()) return 0;
  if (_music != nullptr) _music->setPaused(false);
  for (FMOD::Event* event : _sounds) event->setPaused(false);
  _paused = false;
  return 1;
}

int SoundManager::stopAllLocked() {
  if (!systemExistsLocked()) return 0;
  if (_music != nullptr) {
    _music->setPaused(false);
    _music->release();
    _music = nullptr;
  }
  // The list owns its events: each is given back once, here, and the kit runs no
  // callback for an event given back.
  for (FMOD::Event* event : _sounds) {
    event->setPaused(false);
    event->release();
  }
  _sounds.clear();
  return 1;
}

int SoundManager::stopAll() {
  std::lock_guard<std::mutex> state(_stateMutex);
  return stopAllLocked();
}

int SoundManager::exit() {
  std::lock_guard<std::mutex> state(_stateMutex);
  // A load under way gives its system back when it ends instead of handing it over.
  const bool loading = _loadUnderWay != 0;
  _loadUnderWay = 0;
  if (_eventSystem == nullptr) return loading ? 1 : 0;
  stopAllLocked();
  _eventSystem->release();
  _eventSystem = nullptr;
  return 1;
}

void SoundManager::update() {
  std::lock_guard<std::mutex> state(_stateMutex);
  if (_eventSystem == nullptr) return;
  _eventSystem->update(cocos2d::Director::getInstance()->getAnimationInterval());
}

FMOD_RESULT SoundManager::eventCallback(FMOD::Event* event, FMOD_EVENT_CALLBACKTYPE type, void*, void*, void*) {
  if (type != FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED) return FMOD_OK;
  // Runs inside update, which holds _stateMutex.
  SoundManager* self = getInstance();
  for (auto it = self->_sounds.begin(); it != self->_sounds.end(); ++it) {
    if (*it != event) continue;
    self->_sounds.erase(it);
    // Only a listed event is still the service's to give back.
    event->release();
    break;
  }
  return FMOD_OK;
}

size_t SoundManager::soundCount() {
  std::lock_guard<std::mutex> state(_stateMutex);
  return _sounds.size();
}

bool SoundManager::hasMusic() {
  std::lock_guard<std::mutex> state(_stateMutex);
  return _music != nullptr;
}

bool SoundManager::hasEventSystem() {
  std::lock_guard<std::mutex> state(_stateMutex);
  return _eventSystem != nullptr;
}

bool SoundManager::waitForWorkers(int timeoutMs) {
  std::unique_lock<std::mutex> state(_stateMutex);
  return _workersDone.wait_for(state, std::chrono::milliseconds(timeoutMs), [this] { return _workers == 0; });
}
