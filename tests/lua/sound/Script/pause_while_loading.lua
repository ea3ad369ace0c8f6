-- Paused while the projects load (the large one first, so that the calls below come while
-- it runs): the service answers as it does with a system, refusing a second load and new
-- sounds and music; the music asked for before the pause starts, paused, once the system is
-- handed over, and a resume lets it play.
local sound = ...
local check, dir = sound.check, sound.dir

check.eq("init gives 1", C_Sound_init({}, "big.fev", "game.fev", dir), 1)
check.eq("playMusic gives 1", C_Sound_playMusic("game/loop/theme"), 1)
check.eq("pause gives nothing", sound.results(C_Sound_pause()), 0)
check.eq("init again gives nothing", sound.results(C_Sound_init({}, "big.fev", "game.fev", dir)), 0)
check.eq("playMusic while paused gives nothing", sound.results(C_Sound_playMusic("game/loop/other")), 0)
check.eq("playSound while paused gives nothing", sound.results(C_Sound_playSound("game/ui/tap")), 0)
check.ok("  ...all while the large project loads", sound.loading("big.fev"))

sound.steps({
  {name = "the music starts once the projects have loaded", limit = 1500, run = function()
    local started = sound.place("event-start game/loop/theme 0")
    if started == nil then return false end
    local paused = sound.place("event-pause game/loop/theme on")
    check.ok("  ...and is paused", paused ~= nil and paused > started)
    check.eq("each project loaded once", sound.count("sound-load " .. dir .. "/big.fev 0"), 1)
    check.eq("no other music", sound.count("event-start game/loop/other 0"), 0)
    check.eq("playSound while paused gives nothing", sound.results(C_Sound_playSound("game/ui/tap")), 0)
    check.eq("resue gives nothing", sound.results(C_Sound_resue()), 0)
    check.eq("  ...the music resumed", sound.count("event-pause game/loop/theme off"), 1)
    check.eq("playSound then gives 1", C_Sound_playSound("game/ui/tap"), 1)
  end},
})
