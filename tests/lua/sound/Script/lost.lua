-- A sound whose bank file is missing is found but does not start, and each try is given back,
-- so that the next try finds an instance again. The table argument of C_Sound_init is not
-- read: a string there changes nothing.
local sound = ...
local check, dir = sound.check, sound.dir

check.eq("init with a string for its table gives 1", C_Sound_init("not a table", "lost.fev", "broken.fev", dir), 1)
sound.steps({
  {name = "the projects load", run = function()
    if sound.count("sound-load " .. dir .. "/lost.fev 0") == 0 then return false end
  end},
  {name = "a sound without its bank file", run = function()
    -- The system is handed over once the second project has been tried too.
    if sound.results(C_Sound_init({}, "lost.fev", "lost.fev", dir)) ~= 0 then return false end
    for try = 1, 3 do
      check.eq("try " .. try .. " gives nothing", sound.results(C_Sound_playSound("lost/ui/tap")), 0)
    end
    check.eq("every try reached the bank", sound.count("event-start lost/ui/tap 23"), 3)
    check.eq("  ...the project's directory first", sound.count("bank-open " .. dir .. "/lostbank.fsb 23"), 3)
    check.eq("  ...then the current directory", sound.count("bank-open lostbank.fsb 23"), 3)
    check.eq("  ...each given back", sound.count("event-release lost/ui/tap"), 3)
  end},
})
