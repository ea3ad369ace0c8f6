-- The run ends while the projects are still loading, with music waiting for them: the exit
-- waits for the load and releases the system it made, without a crash.
local sound = ...
sound.check.eq("init gives 1", C_Sound_init({}, "big.fev", "game.fev", sound.dir), 1)
sound.check.eq("playMusic gives 1", C_Sound_playMusic("game/loop/theme"), 1)
sound.check.eq("playSound before the system exists gives nothing", select("#", C_Sound_playSound("game/ui/tap")), 0)
sound.check.finish()
