-- Entering the background pauses every event of the service (the music and each sound) and
-- entering the foreground resumes them; frames do not run in between, so the kit's clock
-- holds too. sound-background.events sends the application to the background at 200 and
-- back at 210.
local sound = ...
local check, dir = sound.check, sound.dir

check.eq("init gives 1", C_Sound_init({}, "game.fev", "game.fev", dir), 1)
check.eq("playMusic gives 1", C_Sound_playMusic("game/loop/theme"), 1)

local BACKGROUND, FOREGROUND = 200, 210
sound.steps({
  {name = "music and a looping sound play", run = function()
    if sound.count("event-start game/loop/theme 0") == 0 then return false end
    check.eq("playSound gives 1", C_Sound_playSound("game/loop/hum"), 1)
  end},
  {name = "back from the background", limit = 400, run = function(frame)
    if frame <= FOREGROUND then return false end
    local n, at = sound.count("event-pause game/loop/theme on")
    check.eq("the music paused once", n, 1)
    check.eq("  ...on entering the background", at, BACKGROUND)
    n, at = sound.count("event-pause game/loop/hum on")
    check.eq("the sound paused once", n, 1)
    check.eq("  ...on entering the background", at, BACKGROUND)
    n, at = sound.count("event-pause game/loop/theme off")
    check.eq("the music resumed once", n, 1)
    check.eq("  ...on entering the foreground", at, FOREGROUND)
    n, at = sound.count("event-pause game/loop/hum off")
    check.eq("the sound resumed once", n, 1)
    check.eq("  ...on entering the foreground", at, FOREGROUND)
    check.eq("playSound after the foreground gives 1", C_Sound_playSound("game/ui/tap"), 1)
  end},
})
