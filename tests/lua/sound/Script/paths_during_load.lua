-- The projects named by a directory that the search paths find, while the script replaces
-- those paths: the loading thread resolves both names through them as they change, and must
-- find the projects there.
local sound = ...
local check, dir = sound.check, sound.dir
local files = cc.FileUtils:getInstance()
local parent, folder = dir:match("^(.*)/([^/]+)$")

-- Many absent directories before the one that holds the projects' folder, so that each
-- resolution walks a long list while it is being replaced.
local paths = {}
for i = 1, 200 do paths[i] = parent .. "/absent" .. i end
paths[#paths + 1] = parent
local added = 0
local function changePaths(times)
  for _ = 1, times do files:setSearchPaths(paths) end
  added = added + 1
  files:addSearchPath(parent .. "/added" .. added, added % 2 == 0)
end

local function loadsLogged()
  local n = 0
  for _, line in ipairs(sound.log()) do
    if line:match("^sound%-load ") then n = n + 1 end
  end
  return n
end

changePaths(1)
check.eq("init gives 1", C_Sound_init({}, "big.fev", "game.fev", folder), 1)
-- The loading thread resolves the first name as it starts and the second after the first
-- load, so the paths keep changing until both loads are logged.
for _ = 1, 5000 do
  changePaths(20)
  if loadsLogged() == 2 then break end
end
check.eq("the first project loaded from the folder the paths find", sound.count("sound-load " .. dir .. "/big.fev 0"), 1)
check.eq("the second too", sound.count("sound-load " .. dir .. "/game.fev 0"), 1)
sound.steps({
  {name = "their events play", run = function()
    -- The system is handed over once the second project has been tried too.
    if sound.results(C_Sound_init({}, "big.fev", "game.fev", folder)) ~= 0 then return false end
    check.eq("playSound gives 1", C_Sound_playSound("game/ui/tap"), 1)
  end},
})
