-- Music asked for when no initialisation ever comes waits for one; the process still ends
-- when the run does.
local sound = ...
sound.check.eq("playMusic before any init gives 1", C_Sound_playMusic("game/loop/theme"), 1)
sound.check.eq("another one gives 1", C_Sound_playMusic("game/loop/other"), 1)
sound.check.finish()
