-- The service from start to exit: calls without a system, music asked for before init, two
-- inits, a project that does not load, one-shot and looping sounds, music changes, pause,
-- stop and exit.
local sound = ...
local check, dir = sound.check, sound.dir
local n, v

n = sound.results(C_Sound_pause())
check.eq("pause without a system gives nothing", n, 0)
check.eq("resue without a system gives nothing", sound.results(C_Sound_resue()), 0)
check.eq("stop without a system gives nothing", sound.results(C_Sound_stop()), 0)
n, v = sound.results(C_Sound_exit())
check.eq("exit without a system gives nothing", n, 0)
check.eq("playSound without a system gives nothing", sound.results(C_Sound_playSound("game/ui/tap")), 0)
check.eq("stopMusic without music gives 1", C_Sound_stopMusic(), 1)
check.eq("stopSound gives 1", C_Sound_stopSound(), 1)
check.eq("  ...and nothing happened", sound.lineCount(), 1)  -- "accelerometer off" alone

check.eq("playMusic before init gives 1", C_Sound_playMusic("game/loop/theme"), 1)
check.eq("init gives 1", C_Sound_init({}, "game.fev", "broken.fev", dir), 1)
-- Whether the first is still loading or has handed its system over.
check.eq("init again gives nothing", sound.results(C_Sound_init({}, "game.fev", "broken.fev", dir)), 0)

local tapStart
sound.steps({
  {name = "the music starts once the projects have loaded", run = function()
    if sound.count("event-start game/loop/theme 0") == 0 then return false end
    check.eq("the first project loaded once", sound.count("sound-load " .. dir .. "/game.fev 0"), 1)
    check.eq("  ...and the second init loaded nothing", #sound.log(), 5)
  end},
  {name = "calls once the system exists", run = function()
    check.eq("init once the system exists gives nothing", sound.results(C_Sound_init({}, "game.fev", "game.fev", dir)), 0)
    local broken = 0
    for _, line in ipairs(sound.log()) do
      if line:match("^sound%-load " .. dir:gsub("%p", "%%%0") .. "/broken%.fev %d+$") and not line:match(" 0$") then
        broken = broken + 1
      end
    end
    check.eq("the project that is not one did not load", broken, 1)
    check.eq("its events are not found", sound.results(C_Sound_playSound("broken/ui/tap")), 0)
    check.eq("an unknown event gives nothing", sound.results(C_Sound_playSound("game/ui/nothing")), 0)
    check.eq("playSound of a one-shot event gives 1", C_Sound_playSound("game/ui/tap"), 1)
    _, tapStart = sound.count("event-start game/ui/tap 0")
    check.eq("playSound of a looping event gives 1", C_Sound_playSound("game/loop/hum"), 1)
  end},
  {name = "the one-shot sound finishes after its length and is given back", run = function()
    local finished, at = sound.count("event-finish game/ui/tap")
    if finished == 0 then return false end
    -- 0.25 s is 15 frames; the service's update runs before this script's in a frame, so the
    -- frame of the start is not one of them.
    check.eq("  ...15 frames of 1/60 s after its start", at - tapStart, 15)
    check.eq("  ...released once", sound.count("event-release game/ui/tap"), 1)
  end},
  {name = "the looping sound plays on", hold = 100, run = function()
    check.eq("no finish of the looping sound", sound.count("event-finish game/loop/hum"), 0)
  end},
  {name = "music of an unknown name", run = function()
    check.eq("playMusic of an unknown name gives 1", C_Sound_playMusic("game/loop/nothing"), 1)
  end},
  {name = "it stops the current music and leaves none", run = function()
    if sound.count("event-release game/loop/theme") == 0 then return false end
    local before = sound.lineCount()
    check.eq("stopMusic then gives 1", C_Sound_stopMusic(), 1)
    check.eq("  ...and finds no music to stop", sound.lineCount(), before)
    check.eq("playMusic gives 1", C_Sound_playMusic("game/loop/other"), 1)
  end},
  {name = "the new music plays", run = function()
    if sound.count("event-start game/loop/other 0") == 0 then return false end
    check.eq("pause gives nothing", sound.results(C_Sound_pause()), 0)
    check.eq("  ...the music paused", sound.count("event-pause game/loop/other on"), 1)
    check.eq("  ...the looping sound paused", sound.count("event-pause game/loop/hum on"), 1)
    check.eq("playSound while paused gives nothing", sound.results(C_Sound_playSound("game/ui/tap")), 0)
    check.eq("playMusic while paused gives nothing", sound.results(C_Sound_playMusic("game/loop/theme")), 0)
    check.eq("resue gives nothing", sound.results(C_Sound_resue()), 0)
    check.eq("  ...the music resumed", sound.count("event-pause game/loop/other off"), 1)
    check.eq("  ...the looping sound resumed", sound.count("event-pause game/loop/hum off"), 1)
    check.eq("stop gives nothing", sound.results(C_Sound_stop()), 0)
    check.eq("  ...the music given back", sound.count("event-release game/loop/other"), 1)
    check.eq("  ...the looping sound given back", sound.count("event-release game/loop/hum"), 1)
    local before = sound.lineCount()
    check.eq("stopMusic after stop gives 1", C_Sound_stopMusic(), 1)
    check.eq("  ...and finds no music to stop", sound.lineCount(), before)
    check.eq("stopSound gives 1", C_Sound_stopSound(), 1)
    check.eq("  ...and changes nothing", sound.lineCount(), before)
    check.eq("exit gives 1", C_Sound_exit(), 1)
    check.eq("exit again gives nothing", sound.results(C_Sound_exit()), 0)
    check.eq("pause after exit gives nothing", sound.results(C_Sound_pause()), 0)
    check.eq("resue after exit gives nothing", sound.results(C_Sound_resue()), 0)
    check.eq("stop after exit gives nothing", sound.results(C_Sound_stop()), 0)
    check.eq("  ...and none of them did anything", sound.lineCount(), before)
    check.eq("playMusic after exit gives 1", C_Sound_playMusic("game/loop/theme"), 1)
  end},
  {name = "music asked for after exit starts nothing", hold = 60, run = function()
    check.eq("no new music", sound.count("event-start game/loop/theme 0"), 1)
    check.eq("no new project loads", sound.count("sound-load " .. dir .. "/game.fev 0"), 1)
  end},
})
