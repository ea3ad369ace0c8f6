-- C_Sound_exit while the projects load (the large one first, so that the calls below come
-- before it ends) gives 1, as with a system: the load then hands no system over (it gives
-- back the one it made, or makes none when the exit came before it began), so the music
-- that waited for it starts nothing and no sound plays; a later init loads anew.
local sound = ...
local check, dir = sound.check, sound.dir

check.eq("init gives 1", C_Sound_init({}, "big.fev", "game.fev", dir), 1)
check.eq("playMusic gives 1", C_Sound_playMusic("game/loop/theme"), 1)
check.eq("exit gives 1", C_Sound_exit(), 1)
check.eq("exit again gives nothing", sound.results(C_Sound_exit()), 0)
check.ok("  ...both before the large project has loaded", sound.loading("big.fev"))

local reloading = false
sound.steps({
  {name = "no system is handed over", hold = 300, run = function()
    check.eq("playSound gives nothing", sound.results(C_Sound_playSound("game/ui/tap")), 0)
    check.eq("the music did not start", sound.count("event-start game/loop/theme 0"), 0)
  end},
  {name = "a later init loads anew", limit = 1500, run = function()
    if not reloading then
      reloading = true
      check.eq("init gives 1", C_Sound_init({}, "game.fev", "broken.fev", dir), 1)
    end
    if sound.results(C_Sound_playSound("game/ui/tap")) == 0 then return false end
    check.ok("  ...from its projects", sound.count("sound-load " .. dir .. "/game.fev 0") >= 1)
  end},
})
