// The sound service: one process-wide SoundManager that loads two event projects on a
// background thread, starts sound events by name and one music event at a time, pauses,
// resumes and stops them. The scripts reach it through the C_Sound_ functions.
//
// How it is driven and kept apart from its threads:
// - FMOD::EventSystem::update runs once per frame on the main thread, from the engine's
//   scheduler (scheduled when the service is first used), advancing the kit's clock by the
//   director's frame interval; the finished callback (type 4) therefore runs on the main
//   thread, inside update.
// - _mutex and _initCondition order the workers as always: an initialisation holds _mutex
//   for its whole run, and a music thread waits for one to have run. The main thread never
//   takes _mutex. Everything the main thread shares with the workers (_eventSystem, _music,
//   _sounds, _paused and every call into the kit, which has one thread of play) is guarded
//   by a second lock, _stateMutex, that is only ever held for a short step: the
//   initialisation thread loads its projects into a system of its own and takes the lock
//   only to look for a system and to hand its ready system over, so the main thread never
//   waits for a project file to load.
// - From the moment init starts a load until that load ends, the service answers as it
//   does with a system: a second init gives 0 and loads nothing, pause and resume set and
//   clear _paused (there are no events yet; music that starts while paused is paused at
//   once), stopAll gives 1, and exit gives 1 and ends the load's hand-over: the loading
//   thread then gives its system back, and music waiting for it finds none.
// - Music waits as one request: the name of the last playMusic, taken by the one music
//   thread that waits for it; a playMusic while that thread still waits only replaces the
//   name. A thread that the system cannot start is refused (init and playMusic give 0).
// - At process exit the destructor waits (bounded) for a running initialisation before it
//   releases the system, and wakes the music threads that still wait for one, which then
//   start nothing.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>

#include "platform/audiokit/fmod_event.h"

class SoundManager {
 public:
  // The channel count the event system is initialised with.
  static constexpr int CHANNELS = 256;

  static SoundManager* getInstance();

  // 0 when an event system exists or a load is under way; else 1 after starting an
  // initialisation thread.
  int init(const std::string& project1, const std::string& project2, const std::string& directory);
  // 1 when the event was started and listed; 0 while paused, when no event of that name
  // is found, or when it does not start.
  int playSound(const std::string& name);
  // 0 while paused; else 1 once the request waits for a music thread.
  int playMusic(const std::string& name);
  int stopMusic();
  int stopSound();
  int pause();
  int resume();
  int stopAll();
  int exit();

  // One frame of the kit's clock (the scheduler calls it); the finished callbacks run here.
  void update();

  // What a test may look at, taken under the short lock.
  size_t soundCount();
  bool hasMusic();
  bool hasEventSystem();
  // Waits up to timeoutMs for every initialisation and music thread to have ended.
  bool waitForWorkers(int timeoutMs);

  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

 private:
  SoundManager();
  ~SoundManager();

  void initThread(std::string path1, std::string path2, uint64_t load);
  void musicThread();
  // Callers hold _stateMutex.
  // A system handed over, or one that the load under way will hand over.
  bool systemExistsLocked() const { return _eventSystem != nullptr || _loadUnderWay != 0; }
  // Starts a detached worker and counts it; false when the system cannot start a thread.
  bool startWorkerLocked(std::function<void()> run);
  void stopMusicLocked();
  int stopAllLocked();
  static FMOD_RESULT eventCallback(FMOD::Event* event, FMOD_EVENT_CALLBACKTYPE type, void* param1, void* param2,
                                   void* userdata);

  bool _started = false;  // under _mutex
  bool _paused = false;
  std::mutex _mutex;
  std::condition_variable _initCondition;
  FMOD::EventSystem* _eventSystem = nullptr;
  FMOD::Event* _music = nullptr;
  std::list<FMOD::Event*> _sounds;

  std::mutex _stateMutex;
  std::condition_variable _workersDone;  // with _stateMutex: a worker has ended
  int _workers = 0;                      // initialisation and music threads not yet ended
  int _initsRunning = 0;
  uint64_t _loadUnderWay = 0;  // the number of the load whose system is to be handed over; 0: none
  uint64_t _loadsStarted = 0;
  std::string _musicRequest;   // what the waiting music thread is to play
  bool _musicWaiting = false;  // a music thread has not yet taken _musicRequest
  std::atomic<bool> _closing{false};
};
